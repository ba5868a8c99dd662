// The sweep of typed numbers through the program: the sample task open with every method, the
// facing design and every output on, each text that is no admissible number typed into every
// value entry and every column of every value table of the master window, one after the other,
// each followed by the handler it calls. Every handler returns, no value that is no number gets
// into the task, and the task saved afterwards reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/every_method.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "window_widgets.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

namespace fs = std::filesystem;
using app_test::Session;

const char* const texts[] = {"nan", "NaN", "inf", "-inf", "1e38", "1e308", "5e9", "abc", "", "-0"};

using app_test::takes_input;
using app_test::window_of;

struct Target {
  std::string name;
  int32 handle = 0;
  bool table = false;
};

// Every value entry and value table of the master window, by the name table.
std::vector<Target> targets() {
  std::vector<Target> out;
  const int32 master = core::master_window_widgets.master_window;
  for (const std::string& name : gui::widget_names()) {
    const int32 h = gui::widget_by_name(name);
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr || window_of(h) != master) continue;
    if (w->kind == gm::widget_kind::value_entry) out.push_back({name, h, false});
    if (w->kind == gm::widget_kind::value_array) out.push_back({name, h, true});
  }
  return out;
}

// The first value of the task that is no number, or empty.
std::string non_finite_value() {
  std::string name;
  int32 message = 0;
  int32 index = 0;
  return task::find_non_finite_value(name, message, index) ? name : std::string();
}

// One text typed into an entry or a cell, and afterwards the value it held put back as the
// user would type it, so that the next case meets the sample task again.
struct Typing {
  int32 handle = 0;
  int32 column = 0;  // 0: the entry itself
  bool had_value = false;
  real value = 0.0f;

  void remember() {
    if (column == 0) {
      had_value = true;
      value = gm::enq_value_setting(handle);
      return;
    }
    std::string text;
    gm::enq_cell_setting_text(handle, column, 1, text);
    had_value = text.find_first_not_of(' ') != std::string::npos;
    if (had_value) gm::enq_cell_setting_real(handle, column, 1, value);
  }
  // True when the text was taken or refused with a line in the status bar; false when the entry
  // or cell took no input at all.
  bool type(const std::string& text) const {
    const int32 bar = core::master_window_widgets.status_bar;
    gm::set_status_bar_text(bar, 0, "");
    const bool taken =
        column == 0 ? gm::input::type_value(handle, text) : gm::input::edit_cell(handle, column, 1, text);
    return taken || !gm::enq_status_bar_text(bar, 0).empty();
  }
  void put_back() const {
    if (column == 0) {
      if (gm::enq_value_setting(handle) != value && !gm::input::type_value(handle, value)) {
        gm::set_value_setting_real(handle, value);  // a value the program set beyond the limits
        gm::queue_widget_callback(handle, gm::action_kind::own);
      }
      return;
    }
    if (!had_value) {
      gm::input::edit_cell(handle, column, 1, std::string());
    } else if (!gm::input::edit_cell(handle, column, 1, value)) {
      gm::set_cell_setting(handle, column, 1, value);
      gm::ActionState state;
      state.column = column;
      state.row = 1;
      gm::queue_widget_callback(handle, gm::action_kind::change, state);
    }
  }
};

// The set-ups the sweep runs under, each on the sample task with every method, the capacity
// check and every output on, and but for the last the facing design: between them every entry is
// usable in one at least (the partial factors by standard and bearing method, the recalculated
// surfaces, the design codes' pages, the earth-pressure factors without the design, the scales).
struct SetUp {
  const char* name;
  int32 standard;
  int32 slip_surface_mode;
  int32 design_code;
  int32 centres;
  int32 bearing_method;
  int32 facing_design;
};

const SetUp set_ups[] = {
    {"global", task::standard_global, task::search_slip_surfaces, task::code_on_b_4700, task::centres_grid,
     task::bearing_global_pregl, task::toggle_on},
    {"EC 7 (A)", task::standard_ec7_2009, task::search_slip_surfaces, task::code_din_1045_1,
     task::centres_automatic, task::bearing_partial_on_b_4435, task::toggle_on},
    {"DIN 1054", task::standard_din_1054, task::recalculate_slip_surfaces, task::code_ec2_a, task::centres_automatic,
     task::bearing_partial_din_4017_2006, task::toggle_on},
    {"EC 7 (D)", task::standard_ec7_2014, task::search_slip_surfaces, task::code_ec2_d, task::centres_grid,
     task::bearing_ec7_a_on_b_1997, task::toggle_off},
};

void set_up_task(const SetUp& s) {
  bench::switch_every_method_on();
  bench::switch_every_output_on();
  task::SlipSurfaceOptions& o = task::slip_surface_options;
  o.safety_standard = s.standard;
  o.slip_surface_mode = s.slip_surface_mode;
  o.capacity_check = task::toggle_on;
  task::FacingDesignInput& f = task::facing_design_input;
  f.design_code = s.design_code;
  f.facing_design_on = s.facing_design;
  f.din_minimum_size = 2;
  task::option_switches[task::switch_circle_centres] = s.centres;
  task::option_switches[task::switch_bearing_method] = s.bearing_method;
  task::circle_search_input.arc_wedges = task::arc_passive_and_active;
  for (int p = 1; p <= task::report_graphic_count; ++p) task::report_graphic_options.large_graphic[p] = task::toggle_on;
  gui::fill_all_masks(1);
  gui::read_all_masks();
}

class TypedNumbersSweep : public Session {};

TEST_F(TypedNumbersSweep, NoHandlerHangsAndNoValueThatIsNoNumberGetsIn) {
  const fs::path path = copy_task();
  std::set<std::string> typed;
  std::vector<std::string> faults;
  std::size_t cases = 0;
  bool saved = false;
  // Each set-up's step adds the steps of its cases, then the step of the next set-up.
  std::function<void(std::size_t)> sweep = [&](std::size_t k) {
    if (k == std::size(set_ups)) {
      gm::headless::add_step([&] {
        core::program_state.data_modified = 1;
        gm::headless::click(core::master_window_widgets.menu_save_task);
      });
      gm::headless::add_step([&] { saved = core::program_state.data_modified == 0; });
      return;
    }
    set_up_task(set_ups[k]);
    for (const Target& t : targets()) {
      if (!takes_input(t.handle)) continue;
      typed.insert(t.name);
      const int32 columns = t.table ? gm::find_widget(t.handle)->columns : 0;
      for (int32 column = t.table ? 1 : 0; column <= columns; ++column) {
        for (const char* text : texts) {
          auto typing = std::make_shared<Typing>(Typing{t.handle, column});
          const std::string where = std::string(set_ups[k].name) + ", " + t.name +
                                    (t.table ? " column " + std::to_string(column) : "") + " \"" + text + "\"";
          gm::headless::add_step([&, typing, text, where] {
            typing->remember();
            if (!typing->type(text)) faults.push_back(where + ": takes no input");
          });
          gm::headless::add_step([&, typing, where] {
            ++cases;
            const std::string bad = non_finite_value();
            if (!bad.empty()) faults.push_back(where + ": " + bad);
            typing->put_back();
          });
        }
      }
    }
    gm::headless::add_step([&sweep, k] { sweep(k + 1); });
  };
  gm::headless::add_step([&] { sweep(0); });
  run({path.string()});
  std::vector<std::string> untyped;
  for (const Target& t : targets())
    if (typed.count(t.name) == 0) untyped.push_back(t.name);
  EXPECT_TRUE(untyped.empty()) << untyped.size() << " entries took no input under any set-up, the first: "
                               << (untyped.empty() ? "" : untyped[0]);
  EXPECT_GT(cases, 1000u);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults[0]);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(task::task_file_reads(path.string()));
}

}  // namespace
