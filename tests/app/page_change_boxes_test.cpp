// The help and the boxes of the pages in the running program: F1 shows the help of the field in
// focus (its own topic, else its page's), and after the box of a page check the sub-page the
// user chose stays in front.
#include <gtest/gtest.h>

#include <string>

#include "app/main_program_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "gui/main_window.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "task/task_data.h"

namespace {

using app_test::Session;
namespace headless = gm::headless;

class PageHelpAndBoxes : public Session {
 protected:
  static std::string shown_key() { return core::trim_right(core::program_paths.last_help_key); }
  static std::string pane() {
    std::string text;
    gm::enq_text_setting(core::master_window_widgets.help_text, text);
    return text;
  }
};

TEST_F(PageHelpAndBoxes, F1ShowsTheHelpOfTheFieldInFocusAgain) {
  const core::MasterWindowWidgets& m = core::master_window_widgets;
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  headless::set_box_echo(false);
  const auto task = copy_task();
  std::string field_key, field_pane, after_f1, after_f1_pane, page_key;
  headless::add_step([&] { headless::choose_page(m.main_tab_box, wall.wall_page); });
  headless::add_step([&] { headless::choose_page(wall.wall_tab_box, wall.geometry_subpage); });
  headless::add_step([&] { headless::focus(wall.thickness_field); });
  headless::add_step([&] {
    field_key = shown_key();
    field_pane = pane();
    // Another topic in the pane, as the mouse over another field leaves it.
    gui::show_help_topic(core::program_paths.help_text_path, "[HELP AllgemText]");
  });
  headless::add_step([&] { ASSERT_TRUE(headless::press_key(app::key_help)); });
  headless::add_step([&] {
    after_f1 = shown_key();
    after_f1_pane = pane();
    // No field of the pages in focus: F1 shows the topic of the page in front.
    gm::set_active_widget(m.main_tab_box);
    gui::show_help_topic(core::program_paths.help_text_path, "[HELP AllgemText]");
  });
  headless::add_step([&] { ASSERT_TRUE(headless::press_key(app::key_help)); });
  headless::add_step([&] { page_key = shown_key(); });
  run({task.string()});
  ASSERT_FALSE(field_key.empty());
  EXPECT_NE(field_key, "[HELP AllgemText]");
  EXPECT_EQ(after_f1, field_key);
  EXPECT_EQ(after_f1_pane, field_pane);
  EXPECT_EQ(page_key, "[HELP WandAllgem]");
}

TEST_F(PageHelpAndBoxes, TheSubPageChosenStaysInFrontAfterTheBox) {
  const core::MasterWindowWidgets& m = core::master_window_widgets;
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  headless::set_box_echo(false);
  const auto task = copy_task();
  int32 front = 0;
  std::string key;
  headless::add_step([&] { headless::choose_page(m.main_tab_box, c.checks_page); });
  headless::add_step([&] { headless::focus(c.standard_list); });
  headless::add_step([&] { headless::choose_list_entry(c.standard_list, task::standard_ec7_2014); });
  headless::add_step([&] {
    headless::clear_boxes();
    headless::choose_page(c.checks_tab_box, c.capacity_subpage);
  });
  headless::add_step([&] {
    front = gm::enq_tab_page(c.checks_tab_box);
    key = shown_key();
  });
  run({task.string()});
  ASSERT_TRUE(box_titled("Fehler in der Eingabe")) << "the check of \"Nachweise\" found errors";
  EXPECT_EQ(front, c.capacity_subpage);
  EXPECT_EQ(key, "[HELP LastBem2]");
}

}  // namespace
