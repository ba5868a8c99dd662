// The dialogs and secondary windows in the Qt view: each shown, its window and every placed
// widget where the model puts it, and a screenshot of each written to the build folder
// (screenshots/<window>.png) for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "qt/qt_fixture.h"
#include "support/program_windows.h"
#include "task/task.h"

namespace {

using qt_test::QtViewTest;

// Widgets the view places at the model's geometry (a combo box keeps the height of its field).
bool placed(const gm::Widget& w) {
  switch (w.kind) {
    case gm::widget_kind::panel:
    case gm::widget_kind::text_entry:
    case gm::widget_kind::value_entry:
    case gm::widget_kind::toggle_button:
    case gm::widget_kind::push_button:
    case gm::widget_kind::icon:
    case gm::widget_kind::tree_view:
      return true;
    default:
      return false;
  }
}

void expect_model_geometry(int32 handle) {
  for (int32 child : gm::children_of(handle)) {
    const gm::Widget* w = gm::find_widget(child);
    QWidget* q = gm::qt::widget_of(child);
    if (w != nullptr && q != nullptr && placed(*w)) {
      EXPECT_EQ(q->geometry(), QRect(w->x, w->y, w->width, w->height)) << gui::widget_name(child);
    }
    expect_model_geometry(child);
  }
}

TEST_F(QtViewTest, EveryDialogShowsAtTheModelsGeometryAndIsPhotographed) {
  test_support::build_program_windows();
  // Two recent tasks in the window's tree, shortened.
  core::program_state.recent_task_count = 2;
  core::program_paths.recent_tasks[1] = "/home/anwender/Projekte/Hang/wand.plx";
  core::program_paths.recent_tasks[2] = "/home/anwender/Projekte/Baugrube 1/baugrube.plx";
  core::program_state.recent_full_path_option = 2;
  gui::fill_recent_tasks_tree(2);
  gm::manage();
  gm::check_callback();

  const std::filesystem::path folder = test_support::build_data_dir().parent_path().parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  for (const test_support::ProgramWindow& s : test_support::dialog_windows()) {
    const int32 handle = core::dialog_widgets.*s.window;
    gm::draw_window(handle);
    gm::check_callback();
    QWidget* window = gm::qt::widget_of(handle);
    ASSERT_NE(window, nullptr) << s.name;
    EXPECT_TRUE(window->isVisible()) << s.name;
    const gm::Widget* model = gm::find_widget(handle);
    EXPECT_EQ(window->width(), model->width) << s.name;
    EXPECT_EQ(window->height(), model->height) << s.name;
    EXPECT_EQ(window->windowTitle().toStdString(), model->title) << s.name;
    // A window that fits the screen with a usual frame opens wholly on it (the recent-task
    // window's place ran 220 pixels past the bottom of a 600 pixel screen).
    const QRect room = window->screen()->availableGeometry();
    const QRect framed(window->pos(), window->size() + QSize(8, 34));
    if (framed.width() <= room.width() && framed.height() <= room.height()) {
      EXPECT_TRUE(room.contains(framed)) << s.name << " at " << framed.x() << "," << framed.y();
    }
    expect_model_geometry(handle);
    EXPECT_TRUE(window->grab().save(QString::fromStdString((folder / (std::string(s.name) + ".png")).string())))
        << s.name;
    gm::remove_window(handle);
    gm::check_callback();
    EXPECT_FALSE(window->isVisible()) << s.name;
  }
}

// "ProgrammInfo": the about box stays open when it shows and its one button takes the focus;
// the button's select code is its click, and only a click closes the box.
TEST_F(QtViewTest, TheAboutBoxStaysOpenWhenItsButtonTakesTheFocus) {
  test_support::build_program_windows();
  gm::manage();
  gm::flush_callback_queue();
  const core::DialogWidgets& d = core::dialog_widgets;
  gm::draw_window(d.about_box);
  gm::check_callback();
  QWidget* box = gm::qt::widget_of(d.about_box);
  ASSERT_NE(box, nullptr);
  QApplication::setActiveWindow(box);
  gm::qt::widget_of(d.about_ok_button)->setFocus(Qt::ActiveWindowFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(gm::qt::widget_of(d.about_ok_button)->hasFocus());
  EXPECT_EQ(gm::check_callback(), 0) << "the focus pressed " << gm::action();
  qobject_cast<QPushButton*>(gm::qt::widget_of(d.about_ok_button))->click();
  EXPECT_EQ(gm::action(), d.about_ok_button + gm::select_code_offset);
}

// The notice's own loop in the windowed view: shown with the version on offer, photographed,
// and ended by its button "Fenster Schließen" with the toggle's state kept.
TEST_F(QtViewTest, TheNewVersionNoticeRunsItsLoopUntilItIsClosed) {
  test_support::build_program_windows();
  gm::manage();
  const core::DialogWidgets& d = core::dialog_widgets;
  const std::filesystem::path shot =
      test_support::build_data_dir().parent_path().parent_path() / "screenshots" / "new_version_notice.png";
  std::filesystem::create_directories(shot.parent_path());
  bool saved = false;
  QTimer::singleShot(100, [&] {
    QWidget* notice = gm::qt::widget_of(d.new_version_dialog);
    saved = notice != nullptr && notice->isVisible() && notice->grab().save(QString::fromStdString(shot.string()));
    // As a user clicks: through the view's own widgets.
    qobject_cast<QCheckBox*>(gm::qt::widget_of(d.new_version_toggle))->click();
    qobject_cast<QPushButton*>(gm::qt::widget_of(d.new_version_close_button))->click();
  });
  // Should the loop not end, closing the master window ends it (the timer goes with the test).
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* master = gm::qt::widget_of(core::master_window_widgets.master_window)) master->close();
  });
  guard.start(5000);
  app::run_new_version_dialog("8.28.14");
  EXPECT_TRUE(saved);
  EXPECT_EQ(core::program_state.remind_flag, 1);
  EXPECT_FALSE(gm::master_window_closed()) << "ended by its own button";
  EXPECT_FALSE(gm::qt::widget_of(d.new_version_dialog)->isVisible());
}

}  // namespace
