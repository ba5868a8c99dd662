// Every caption whole at the default GUI font: each page, sub-page and dialog shown in turn in
// the Qt view laid out for that font, and for every label, heading, button, toggle and group
// title the text measured against the room its widget gives it; every tab of each tab row shown
// without scrolling.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <string>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "qt/qt_fixture.h"
#include "support/program_windows.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

// The program's GUI font size when the settings hold none.
constexpr int32 start_font_size = 12;

QString name_of(QWidget* w) {
  const int32 handle = w->property("gm_handle").toInt();
  const std::string name = handle > 0 ? gui::widget_name(handle) : std::string();
  return name.empty() ? QString::fromLatin1(w->metaObject()->className()) : QString::fromStdString(name);
}

QString plain_caption(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed(); }

// Why the caption of w does not fit, or an empty text when it does.
QString misfit(QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  auto report = [&](const QString& text, int need_width, int need_height, const QRect& room) {
    if (need_width <= room.width() && need_height <= room.height()) return QString();
    return QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
        .arg(text)
        .arg(need_width)
        .arg(need_height)
        .arg(room.width())
        .arg(room.height());
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QString text = label->text().trimmed();
    if (text.isEmpty() || label->textFormat() == Qt::RichText) return {};
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
      // A wrapped label by its height for its width; a word wider than the label runs past it.
      const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
      return report(text, need.width(), need.height(), room);
    }
    return report(text, fm.horizontalAdvance(text), fm.height(), room);
  }
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    const QString text = plain_caption(box->text());
    if (text.isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return report(text, fm.horizontalAdvance(text), fm.height(), room);
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    const QString text = plain_caption(button->text());
    if (text.isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return report(text, fm.horizontalAdvance(text), fm.height(), room);
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    const QString text = plain_caption(group->title());
    if (text.isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const QRect room = group->rect().intersected(QRect(label.x(), label.y(), group->width() - label.x(), label.height()));
    return report(text, fm.horizontalAdvance(text), fm.height(), room);
  }
  return {};
}

// Every tab of the row shown whole without the scroll arrows, while the first tab is current.
QString hidden_tabs(QTabWidget* tabs) {
  QTabBar* bar = tabs->tabBar();
  QStringList out;
  for (QToolButton* arrow : bar->findChildren<QToolButton*>())
    if (arrow->isVisible()) out << QStringLiteral("scroll arrows shown");
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
      out << QStringLiteral("tab \"%1\" outside its row").arg(tabs->tabText(i));
  return out.join(QStringLiteral(", "));
}

class CaptionsFit : public qt_test::QtViewTest {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    kept_font_ = QApplication::font();  // the application's own, put back for the tests after
    // As the start-up without stored font settings: the windows laid out for the GUI font.
    core::set_layout_font_from_settings(start_font_size);
    test_support::build_program_windows();
    app::build_export_dialog();
    gui::relayout_input_tables(0);
    core::program_state.masks_ready = 1;
    gui::fill_choice_lists();
    core::program_state.font_size = start_font_size;
    app::load_task_defaults(1);
    core::program_paths.task_path = std::string(PELLISTO_SOURCE_ROOT) + "/examples/terrassen.plx";
    app::open_task_file();
    gm::manage();
    gm::check_callback();
  }
  void TearDown() override {
    QtViewTest::TearDown();
    QApplication::setFont(kept_font_);
  }

  // Every visible caption of the window as it stands now.
  void check_window(QWidget* window, const QString& where) {
    QApplication::processEvents();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window)) continue;
      const QString why = misfit(w);
      if (!why.isEmpty()) misfits_.emplace(name_of(w), where + ": " + why);
    }
  }

  // The window shown with each tab of every tab row in front in turn, rows inside pages too.
  void check_tabs(QWidget* window, QTabWidget* tabs, const QString& where) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      const QString page = where + " / " + tabs->tabText(i);
      check_window(window, page);
      for (QTabWidget* inner : tabs->widget(i)->findChildren<QTabWidget*>())
        if (inner->parentWidget() != nullptr) check_tabs(window, inner, page);
    }
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    const QString hidden = hidden_tabs(tabs);
    if (!hidden.isEmpty()) misfits_.emplace(name_of(tabs), where + ": " + hidden);
  }

  void check_master_window() {
    QWidget* window = gm::qt::widget_of(core::master_window_widgets.master_window);
    ASSERT_NE(window, nullptr);
    auto* main_tabs = qobject_cast<QTabWidget*>(gm::qt::widget_of(core::master_window_widgets.main_tab_box));
    ASSERT_NE(main_tabs, nullptr);
    check_window(window, QStringLiteral("Hauptfenster"));
    check_tabs(window, main_tabs, QStringLiteral("Hauptfenster"));
  }

  void check_dialogs() {
    std::vector<std::pair<std::string, int32>> windows;
    for (const test_support::ProgramWindow& s : test_support::dialog_windows())
      windows.emplace_back(s.name, core::dialog_widgets.*s.window);
    windows.emplace_back("results_window", core::dialog_widgets.results_window);
    windows.emplace_back("export_dialog", core::dialog_widgets.export_dialog);
    for (const auto& [name, handle] : windows) {
      gm::draw_window(handle);
      gm::check_callback();
      QWidget* window = gm::qt::widget_of(handle);
      ASSERT_NE(window, nullptr) << name;
      check_window(window, QString::fromStdString(name));
      for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) check_tabs(window, tabs, QString::fromStdString(name));
      gm::remove_window(handle);
      gm::check_callback();
    }
  }

  void expect_all_fit() {
    QStringList lines;
    for (const auto& [name, why] : misfits_) lines << name + " (" + why + ")";
    EXPECT_TRUE(lines.isEmpty()) << lines.size() << " captions do not fit:\n" << lines.join('\n').toStdString();
  }

  std::multimap<QString, QString> misfits_;
  QFont kept_font_;
};

TEST_F(CaptionsFit, EveryCaptionOfEveryPageAndDialogFitsAtTheDefaultFont) {
  EXPECT_GT(gm::qt::layout_scale(), 1.0) << "the default font is wider than the one the geometry was drawn for";
  // All twenty layer pages in their row.
  for (int32 k = 1; k <= 20; ++k) gm::set_widget_status(core::soil_layer_mask_widgets.layer_pages[k], gm::status_available);
  check_master_window();
  check_dialogs();
  expect_all_fit();
  gm::flush_callback_queue();
}

// "Schriftgröße" > "größer", twice: the whole window follows, the labels without a font of their
// own as the sub-tab captions, and every caption of the main window stays whole.
TEST_F(CaptionsFit, AChosenFontSizeEnlargesTheWholeWindowWithCaptionsWhole) {
  const core::DialogWidgets& d = core::dialog_widgets;
  auto* label = gm::qt::widget_of(core::wall_page_widgets.thickness_label);
  ASSERT_NE(label, nullptr);
  const int label_before = label->fontInfo().pixelSize();
  const double scale_before = gm::qt::layout_scale();
  for (int step = 0; step < 2; ++step) {
    gm::set_list_entry(d.font_size_choice, gm::list_select, 2);
    app::invoke_font_size_dialog(d.font_size_ok_button);
    gm::check_callback();
  }
  QApplication::processEvents();
  EXPECT_GT(label->fontInfo().pixelSize(), label_before) << "a mask label follows the size";
  EXPECT_GT(gm::qt::layout_scale(), scale_before) << "the places grow with the font";
  check_master_window();
  expect_all_fit();
  gm::flush_callback_queue();
}

// The sub-pages of "Nachweise" word some captions after the safety standard.
TEST_F(CaptionsFit, TheChecksPagesFitUnderEverySafetyStandard) {
  for (int32 standard = 1; standard <= 4; ++standard) {
    task::slip_surface_options.safety_standard = standard;
    gui::fill_all_masks(1);
    check_master_window();
  }
  expect_all_fit();
  gm::flush_callback_queue();
}

}  // namespace
