// The tab pages' widgets through the event loop: every code a page widget defines, posted as
// the kit posts it, reaches the page handler of its row (the handler takes the widget as the
// active one); every code it does not define reaches none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/widget_names.h"
#include "gui/widget_table.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "support/page_rows.h"

namespace {

using app_test::Session;
using gui::row_handler;

constexpr int32 untouched = -7;

// The handlers that take the widget whose code arrived as the active widget of the edit commands.
bool takes_the_widget(row_handler h) {
  switch (h) {
    case row_handler::wall_sections_mask:
    case row_handler::terrain_tab:
    case row_handler::loads_tab:
    case row_handler::design_tab:
    case row_handler::output_tab:
    case row_handler::output_page_frame:
    case row_handler::layer_fields:
    case row_handler::methods_tab:
    case row_handler::bearing_factor_field:
      return true;
    default:
      return false;
  }
}

struct PostedCode {
  gui::NamedHandle row;
  unsigned callback;
  int32 offset;
};

class PageWidgetsInTheLoop : public Session {};

TEST_F(PageWidgetsInTheLoop, ReachTheirHandlerAndNoOtherCodeDoes) {
  std::vector<gui::NamedHandle> rows = test_support::chain_page_rows();
  const std::vector<gui::NamedHandle> layers = test_support::layer_page_rows();
  for (const gui::NamedHandle& row : layers)
    if (row.element == 1 || row.element == 11 || row.element == 20) rows.push_back(row);
  std::vector<PostedCode> codes;
  for (const gui::NamedHandle& row : rows) {
    if (row.callbacks == gui::no_callbacks) continue;
    codes.push_back({row, gui::plain, 0});
    codes.push_back({row, gui::select, gm::select_code_offset});
    codes.push_back({row, gui::change, gm::change_code_offset});
    codes.push_back({row, gui::move, gm::move_code_offset});
  }
  std::vector<std::string> faults;
  std::size_t seen = 0;
  for (const PostedCode& c : codes) {
    gm::headless::add_step([&c] {
      core::program_state.active_widget = untouched;
      // The kit names the widget that acted in the action state, as a table's handler reads it.
      gm::ActionState state;
      state.widget = *c.row.slot;
      gm::queue_action(*c.row.slot + c.offset, state);
    });
    gm::headless::add_step([&c, &faults, &seen] {
      ++seen;
      const int32 handle = *c.row.slot;
      const bool defined = (c.row.callbacks & c.callback) != 0 && c.callback != gui::move;
      int32 expected = untouched;
      if (defined && takes_the_widget(c.row.handler)) expected = handle;
      if (defined && c.row.handler == row_handler::design_factor_frame)
        expected = core::design_page_widgets.onorm_permanent_field;
      const bool checked = !defined || expected != untouched;
      if (checked && core::program_state.active_widget != expected)
        faults.push_back(c.row.name + " offset " + std::to_string(c.offset) + ": active widget " +
                         gui::widget_name(core::program_state.active_widget));
    });
  }
  // A load row's toggle reaches the loads handler with its own code.
  gm::headless::add_step([] {
    core::program_state.active_widget = untouched;
    gm::queue_action(core::loads_page_widgets.area_load_variable_toggles[50], gm::ActionState{});
  });
  int32 toggle_active = 0;
  gm::headless::add_step([&] { toggle_active = core::program_state.active_widget; });
  run();
  EXPECT_GT(codes.size(), 1000u);
  EXPECT_EQ(seen, codes.size());
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults.front());
  EXPECT_EQ(toggle_active, core::loads_page_widgets.area_load_variable_toggles[50]);
}

}  // namespace
