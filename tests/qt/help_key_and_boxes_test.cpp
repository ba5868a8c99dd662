// F1 and the boxes of a change of page, given as a person gives them in the Qt view: F1 in a
// value entry brings that field's topic back into the help pane; a click on a sub-page tab of
// "Nachweise" whose page check shows a box leaves that sub-page in front once the box is closed,
// and the warnings of the check come with the warning sign.
#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "qt/qt_fixture.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

class HelpKeyAndBoxesQt : public qt_test::MasksQtTest {
 protected:
  void SetUp() override {
    MasksQtTest::SetUp();
    gm::headless::set_box_echo(false);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.help_text_path = (test_support::build_data_dir() / "Hilf" / "pelo.rtf").string();
    core::program_paths.picture_library_path = (test_support::build_data_dir() / "Hilf" / "pelo.stg").string();
    core::program_state.sketch_state.picture_frame = core::master_window_widgets.graphic_help_frame;
    core::program_state.sketch_state.sketch_frame = core::master_window_widgets.geometry_frame;
    core::program_state.messages_enabled = 1;
    gm::define_key_callback(app::key_help, gm::key_code_offset + app::key_help);
    app::load_task_defaults(1);
    window = gm::qt::widget_of(core::master_window_widgets.master_window);
    window->resize(1600, 981);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
    gm::flush_callback_queue();
  }

  // Every action the view queued, through the chain and the tail as the event loop runs them
  // (F1 as its key callback).
  static void run_queued() {
    QApplication::processEvents();
    for (int guard = 0; guard < 20 && gm::check_callback() != 0; ++guard) {
      const int32 code = gm::action();
      if (code == gm::key_code_offset + app::key_help) {
        gui::show_focused_widget_help();
      } else {
        gui::dispatch_page_widgets(code);
        gui::dispatch_page_tail(code);
      }
      QApplication::processEvents();
    }
  }

  // A click on the tab of `page` in its tab box.
  void click_tab(int32 tab_box, int32 page) {
    auto* tabs = qobject_cast<QTabWidget*>(gm::qt::widget_of(tab_box));
    ASSERT_NE(tabs, nullptr);
    const int index = tabs->indexOf(gm::qt::widget_of(page));
    ASSERT_GE(index, 0);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }

  void click_centre(int32 widget) {
    QWidget* q = gm::qt::widget_of(widget);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, q->mapTo(window, q->rect().center()));
  }

  static std::string shown_key() { return core::trim_right(core::program_paths.last_help_key); }

  QWidget* window = nullptr;
};

TEST_F(HelpKeyAndBoxesQt, F1InAFieldShowsItsTopicAgain) {
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  click_tab(core::master_window_widgets.main_tab_box, wall.wall_page);
  run_queued();
  click_tab(wall.wall_tab_box, wall.geometry_subpage);
  run_queued();
  click_centre(wall.thickness_field);
  run_queued();
  ASSERT_EQ(QApplication::focusWidget(), gm::qt::widget_of(wall.thickness_field));
  const std::string field_key = shown_key();
  ASSERT_FALSE(field_key.empty());
  // Another topic in the pane, then F1 in the field.
  gui::show_help_topic(core::program_paths.help_text_path, "[HELP AllgemText]");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  run_queued();
  EXPECT_EQ(shown_key(), field_key);
  EXPECT_EQ(QApplication::focusWidget(), gm::qt::widget_of(wall.thickness_field)) << "F1 leaves the focus";
}

TEST_F(HelpKeyAndBoxesQt, TheSubPageClickedStaysInFrontAfterTheBoxes) {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  click_tab(core::master_window_widgets.main_tab_box, c.checks_page);
  run_queued();
  // Partial factors of EC 7 without a situation chosen, the capacity output on: the check of
  // "Nachweise" finds errors and warnings.
  task::slip_surface_options.safety_standard = task::standard_ec7_2014;
  task::report_section_flags[25] = task::toggle_on;
  gui::fill_all_masks(1);
  gui::update_widget_states(6);
  QApplication::processEvents();
  std::vector<QMessageBox::Icon> icons;
  std::vector<std::string> keys_beside_box;
  for (int i = 0; i < 2; ++i) {
    qt_test::when_shown<QMessageBox>([&](QMessageBox* box) {
      icons.push_back(box->icon());
      keys_beside_box.push_back(shown_key());
      box->accept();
    });
  }
  click_tab(c.checks_tab_box, c.capacity_subpage);
  run_queued();
  QApplication::processEvents();
  auto* tabs = qobject_cast<QTabWidget*>(gm::qt::widget_of(c.checks_tab_box));
  EXPECT_EQ(tabs->currentWidget(), gm::qt::widget_of(c.capacity_subpage)) << "the sub-page clicked shows";
  EXPECT_EQ(gm::enq_tab_page(c.checks_tab_box), c.capacity_subpage);
  EXPECT_EQ(shown_key(), "[HELP LastBem2]");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0], QMessageBox::Critical);
  EXPECT_EQ(icons[1], QMessageBox::Warning);
  EXPECT_EQ(keys_beside_box, (std::vector<std::string>{"[HELP LastBem2]", "[HELP LastBem2]"}))
      << "the pane beside the boxes describes the sub-page clicked";
}

// From a layer's page to "GOK, GW" with a box of the check of "Schichten": beside the box and
// after it the pane shows the topic of "GOK, GW", not the layer bottom's.
TEST_F(HelpKeyAndBoxesQt, ThePaneBesideTheBoxDescribesThePageChosen) {
  const core::TerrainPageWidgets& t = core::terrain_page_widgets;
  const int32 layer_page = core::soil_layer_mask_widgets.layer_pages[1];
  core::program_state.messages_enabled = 0;  // no box on the way to the layer's page
  click_tab(core::master_window_widgets.main_tab_box, t.terrain_page);
  run_queued();
  click_tab(t.terrain_tab_box, layer_page);
  run_queued();
  ASSERT_EQ(shown_key(), "[HELP UK]");
  // The sample's line load, whose variable kind is not chosen: the check of "Schichten" warns.
  core::program_state.messages_enabled = 1;
  core::program_state.reported_messages = {};
  std::string key_beside_box;
  qt_test::when_shown<QMessageBox>([&](QMessageBox* box) {
    key_beside_box = shown_key();
    box->accept();
  });
  click_tab(t.terrain_tab_box, t.surface_subpage);
  run_queued();
  EXPECT_EQ(key_beside_box, "[HELP GOK]");
  EXPECT_EQ(shown_key(), "[HELP GOK]");
  EXPECT_EQ(gm::enq_tab_page(t.terrain_tab_box), t.surface_subpage);
}

}  // namespace
