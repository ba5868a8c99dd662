// Clicks and the tab key on the pages of the master window, as a person gives them: a click at a
// place of the window goes to the widget Qt finds there, so every value entry, table, list, toggle
// and button of every page filled with the sample must be the widget under its own centre (no
// panel, frame or hidden page's widget over it), and a click there must give a value entry the
// focus. The tab key walks the page's fields and never stops on a tool-bar button, whose focus
// would run its command (paste, clear, export, print, Word).
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/widget_handles.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "qt/qt_fixture.h"

namespace {

using gm::widget_kind;

class PageClicksQt : public qt_test::MasksQtTest {
 protected:
  void SetUp() override {
    MasksQtTest::SetUp();
    app::load_task_defaults(1);  // the sample task
    window = gm::qt::widget_of(core::master_window_widgets.master_window);
    ASSERT_NE(window, nullptr);
    window->resize(1600, 981);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
  }

  // Brings a tab page and the pages holding it to the front.
  static void bring_to_front(std::int32_t page) {
    std::vector<std::int32_t> chain;
    for (std::int32_t h = page; h > 0; h = gm::find_widget(h)->parent)
      if (gm::find_widget(h)->kind == widget_kind::tab_page) chain.insert(chain.begin(), h);
    for (std::int32_t h : chain) gm::set_widget_status(h, gm::status_selected);
    gm::qt::sync();
    QApplication::processEvents();
  }

  // The tab pages the user can bring to the front (not hidden, not greyed).
  static std::vector<std::int32_t> open_pages() {
    std::vector<std::int32_t> pages;
    for (std::size_t h = 1; h < gm::widget_model.widgets.size(); ++h) {
      const gm::Widget& w = gm::widget_model.widgets[h];
      if (w.kind == widget_kind::tab_page && (w.status == gm::status_available || w.status == gm::status_selected))
        pages.push_back(static_cast<std::int32_t>(h));
    }
    return pages;
  }

  static bool takes_input(const gm::Widget& w) {
    switch (w.kind) {
      case widget_kind::value_entry:
      case widget_kind::combo_box:
      case widget_kind::toggle_button:
      case widget_kind::push_button:
      case widget_kind::value_array:
      case widget_kind::text_array:
      case widget_kind::tree_view:
        return true;
      case widget_kind::text_entry:
        return w.mode == gm::text_mode_edit;
      default:
        return false;
    }
  }

  static std::string name_of(std::int32_t h) {
    const std::string name = gui::widget_name(h);
    return name.empty() ? "handle " + std::to_string(h) : name;
  }

  QWidget* window = nullptr;
};

TEST_F(PageClicksQt, EveryInputOfEveryPageIsUnderItsCentreAndAClickFocusesAValueEntry) {
  int value_entries = 0;
  for (const std::int32_t page : open_pages()) {
    bring_to_front(page);
    QWidget* shown = gm::qt::widget_of(page);
    ASSERT_NE(shown, nullptr);
    if (!shown->isVisible()) continue;  // a page of a tab box on a page not in front
    for (std::size_t h = 1; h < gm::widget_model.widgets.size(); ++h) {
      const gm::Widget& w = gm::widget_model.widgets[h];
      if (!takes_input(w)) continue;
      QWidget* q = gm::qt::widget_of(static_cast<std::int32_t>(h));
      if (q == nullptr || !q->isVisible() || !q->isEnabled() || !shown->isAncestorOf(q)) continue;
      const std::string name = name_of(static_cast<std::int32_t>(h));
      const QPoint centre = q->mapTo(window, q->rect().center());
      ASSERT_TRUE(window->rect().contains(centre)) << name << " lies outside the window";
      QWidget* found = window->childAt(centre);
      EXPECT_TRUE(found == q || q->isAncestorOf(found))
          << name << ": the click at its centre goes to "
          << (found ? found->metaObject()->className() + (" " + name_of(found->property("gm_handle").toInt()))
                    : std::string("nothing"));
      if (w.kind != widget_kind::value_entry) continue;
      ++value_entries;
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
      QWidget* focus = QApplication::focusWidget();
      EXPECT_TRUE(focus == q || q->isAncestorOf(focus)) << name << ": a click leaves the focus in "
                                                        << (focus ? name_of(focus->property("gm_handle").toInt())
                                                                  : std::string("nothing"));
    }
  }
  EXPECT_GT(value_entries, 50);  // the value entries of the pages were found and clicked
}

TEST_F(PageClicksQt, TheTabKeyWalksThePageFieldsAndPressesNoToolBarButton) {
  const core::WallPageWidgets& p = core::wall_page_widgets;
  bring_to_front(p.geometry_subpage);
  QWidget* thickness = gm::qt::widget_of(p.thickness_field);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, thickness->mapTo(window, thickness->rect().center()));
  ASSERT_EQ(QApplication::focusWidget(), thickness);
  QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), gm::qt::widget_of(p.unit_weight_field));

  // Back from the first field of the page, past the tab bars (a table keeps the tab key to walk
  // its cells, so the walk goes backwards, where no table stands before the tool bar): the focus
  // never rests on a tool-bar button and none is pressed.
  QWidget* first = gm::qt::widget_of(p.foot_x_field);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, first->mapTo(window, first->rect().center()));
  ASSERT_EQ(QApplication::focusWidget(), first);
  gm::flush_callback_queue();
  for (int i = 0; i < 10; ++i) {
    QTest::keyClick(window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(qobject_cast<QToolButton*>(focus), nullptr)
        << "Shift+Tab " << i + 1 << " stops on " << name_of(focus->property("gm_handle").toInt());
  }
  for (const gm::QueuedAction& a : gm::widget_model.queue) {
    const gm::Widget* w = gm::find_widget(a.state.widget);
    EXPECT_FALSE(w != nullptr && w->kind == widget_kind::tool_bar_button) << name_of(a.state.widget) << " pressed";
  }
}

}  // namespace
