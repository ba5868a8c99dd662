// The page "Bemessung" between the task and its widgets: the round trip under each design code,
// positions the lists do not offer, the reactions of the reader (design switch, design code,
// load-case class of DIN 1045-1, the refused design without earth pressure), each one undo
// group that one Undo takes back, the plates of the punching check, and the help of each field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/factors/partial_factors_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/design_fields.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "mask_fixture.h"
#include "support/random_task.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using task::toggle_off;
using task::toggle_on;

const core::DesignPageWidgets& page() { return core::design_page_widgets; }
task::FacingDesignInput& design() { return task::facing_design_input; }
task::DesignFactorSet& factors() { return task::partial_factor_sets.design_factor_set; }

int32 entry_count(int32 list) {
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  return highest;
}

int32 page_widget(const gui::DesignField& f) { return core::design_page_widgets.*f.widget; }

std::string cell_text(int32 table, int32 column, int32 row) {
  std::string text;
  gm::enq_cell_setting_text(table, column, row, text);
  return text;
}

bool reported(int32 number, int32 value) {
  const core::RunMessageList& m = core::program_state.run_message_list;
  for (int32 k = 1; k <= m.message_count; ++k)
    if ((m.message_numbers[k] == number || m.message_numbers[k] == -number) && m.message_int_values[k] == value)
      return true;
  return false;
}

// The terraced example (two wall sections) with the design switched on and valid choices on
// every sub-page, shown in the masks and read back; the undo buffer empty.
class DesignMask : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    core::program_state.messages_enabled = 1;
    app::load_task_defaults(1);
    core::program_paths.task_path = std::string(PELLISTO_SOURCE_ROOT) + "/examples/terrassen.plx";
    app::open_task_file();
    ASSERT_EQ(core::program_state.run_status, 0);
    ASSERT_EQ(task::wall_section_table.section_count, 2);
    task::option_switches[task::switch_earth_pressure_and_forces] = toggle_on;
    task::FacingDesignInput& f = design();
    f.facing_design_on = toggle_on;
    f.design_code = task::code_on_b_4700;
    f.reinforcement_layout = 2;
    f.result_extent = 2;
    f.din_symmetric = 2;
    f.din_minimum_mode = 2;
    f.din_minimum_size = 2;
    f.din_minimum_value = 0.15f;
    f.din_neutral_axis_limit = 3;
    f.bar_diameter = 12.0f;
    f.punching_check = toggle_on;
    for (int32 s = 1; s <= 2; ++s) {
      f.concrete_grade[s] = 4 + s;
      f.steel_grade[s] = 1;
      f.cover_earth[s] = 0.045f;
      f.cover_air[s] = 0.035f;
      f.min_row_spacing[s] = 1.25f;
      f.nail_plate_shape[s] = task::plate_rectangle;
      f.nail_plate_size[s] = 15.0f;
      f.nail_plate_width[s] = 12.0f;
      f.anchor_plate_shape[s] = task::plate_rectangle;
      f.anchor_plate_size[s] = 30.0f;
      f.anchor_plate_width[s] = 25.0f;
    }
    task::load_case_selections.design_situation_din = 1;
    factors().design_gamma_g = 1.35f;
    factors().design_gamma_q = 1.5f;
    factors().design_gamma_c = 1.5f;
    factors().design_gamma_s = 1.15f;
    show();
  }
  void TearDown() override { gm::flush_callback_queue(); }

  // The records into the widgets and back, as opening a task does.
  static void show() {
    show_task();
    core::program_state.run_message_list.message_count = 0;
    core::program_state.reported_messages.reported_count = 0;
  }
  static void act(int32 widget, int32 kind = 1) {
    gm::flush_callback_queue();
    gui::handle_design_tab(widget, kind);
  }
  // One Undo: the whole reaction goes, and the task is the one before it.
  static void expect_one_undo_restores(const task::TaskData& before, const std::string& where) {
    ASSERT_GT(core::undo_buffer.entry_count, 0) << where;
    const int32 group = core::undo_buffer.group[core::undo_buffer.entry_count];
    EXPECT_NE(group, 0) << where;
    for (int32 n = 1; n <= core::undo_buffer.entry_count; ++n)
      EXPECT_EQ(core::undo_buffer.group[n], group) << where << ": entry " << n << " outside the reaction's group";
    app::undo_last_input();
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
    EXPECT_TRUE(task::capture_task_data() == before) << where << ": Undo left the task changed";
  }
};

// Each code shows and reads back its own sub-page; nothing moves, nothing is recorded, and a
// second fill and read leaves the task bit for bit as it was.
TEST_F(DesignMask, EveryCodeClassAndSwitchRoundTripsUnchanged) {
  for (int32 code = task::code_on_b_4700; code <= task::code_ec2_d; ++code) {
    for (int32 on : {toggle_on, toggle_off}) {
      design().design_code = code;
      design().facing_design_on = on;
      // The load-case classes of DIN 1045-1 in turn.
      task::load_case_selections.design_situation_din = 1 + (code + on) % 3;
      const task::TaskData entered = task::capture_task_data();
      gui::fill_all_masks(1);
      gui::read_all_masks();
      const std::string where = "code " + std::to_string(code) + " switch " + std::to_string(on) + " class " +
                                std::to_string(task::load_case_selections.design_situation_din);
      EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
      EXPECT_EQ(core::program_state.data_modified, 0) << where;
      EXPECT_EQ(task::facing_design_input, entered.facing_design_input) << where;
      EXPECT_EQ(task::partial_factor_sets.design_factor_set, entered.partial_factor_sets.design_factor_set) << where;
      EXPECT_EQ(task::load_case_selections, entered.load_case_selections) << where;
      EXPECT_EQ(gm::enq_list_status(page().design_code_list), code - 3) << where;
      const task::TaskData once = task::capture_task_data();
      gui::fill_all_masks(1);
      gui::read_all_masks();
      EXPECT_TRUE(task::capture_task_data() == once) << where;
      EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
    }
  }
}

// Every field of the page under each code, each holding a value of its own (a list position its
// list offers, a number no other field holds): the fill shows it in the field's own widget, and
// the read takes the task back unchanged, without an undo entry.
TEST_F(DesignMask, EveryFieldShowsItsOwnValueAndReadsItBackUnchanged) {
  for (int32 code = task::code_on_b_4700; code <= task::code_ec2_d; ++code) {
    design().design_code = code;
    design().punching_check = toggle_on;
    design().din_minimum_size = 2;
    gui::fill_all_masks(1);  // the grade lists of the code, so that their positions are known
    const int32 page = gui::design_code_page(code);
    int32 k = 0;
    for (const gui::DesignField& f : gui::design_fields) {
      ++k;
      if (f.code_page != 0 && f.code_page != page) continue;
      const int32 widget = page_widget(f);
      for (int32 s = f.column == 0 ? 0 : 1; s <= (f.column == 0 ? 0 : 2); ++s) {
        if (f.value != nullptr) {
          // Two decimals for the entries and cells, whole numbers for the bar diameter.
          const int32 decimals = f.column == 0 ? gm::enq_value_decimals(widget) : 2;
          f.value(s) = decimals == 0 ? static_cast<real>(10 + k + s) : 1.0f + 0.01f * static_cast<real>(k + 50 * s);
        } else if (f.undo_kind == core::undo_kind_toggle) {
          f.choice(s) = toggle_on;
        } else if (f.list_offset == 0) {
          const int32 list = f.cell_list != nullptr ? f.cell_list(s) : widget;
          f.choice(s) = 1 + (k + s) % entry_count(list);
        }
      }
    }
    // Under DIN 1045-1 a circular plate holds no width.
    for (int32 s = 1; s <= 2; ++s) {
      if (code != task::code_din_1045_1) continue;
      if (design().nail_plate_shape[s] == task::plate_circle) design().nail_plate_width[s] = 0.0f;
      if (design().anchor_plate_shape[s] == task::plate_circle) design().anchor_plate_width[s] = 0.0f;
    }
    const task::TaskData entered = task::capture_task_data();
    core::undo_buffer.entry_count = 0;
    core::program_state.data_modified = 0;
    gui::fill_all_masks(1);
    const std::string where = "code " + std::to_string(code);
    for (const gui::DesignField& f : gui::design_fields) {
      if (f.code_page != 0 && f.code_page != page) continue;
      const int32 widget = page_widget(f);
      const std::string field = where + " " + gui::widget_name(widget) + " column " + std::to_string(f.column);
      if (f.column == 0) {
        if (f.value != nullptr) {
          EXPECT_EQ(gm::enq_held_value(widget), f.value(0)) << field;
        }
        if (f.undo_kind == core::undo_kind_list) {
          EXPECT_EQ(gm::enq_list_status(widget), f.choice(0) - f.list_offset) << field;
        }
        if (f.undo_kind == core::undo_kind_toggle) {
          int32 state = 0;
          gm::enq_toggle_switch(widget, state);
          EXPECT_EQ(state, 1) << field;
        }
        continue;
      }
      for (int32 s = 1; s <= 2; ++s) {
        if (f.cell_list != nullptr) {
          EXPECT_EQ(gm::enq_list_status(f.cell_list(s)), f.choice(s)) << field << " section " << s;
          std::string entry;
          gm::enq_list_entry(f.cell_list(s), f.choice(s), entry);
          EXPECT_EQ(cell_text(widget, f.column, s), entry) << field << " section " << s;
        } else {
          real shown = -1.0f;
          gm::enq_cell_setting_real(widget, f.column, s, shown);
          EXPECT_EQ(shown, f.value(s)) << field << " section " << s;
        }
      }
    }
    gui::read_all_masks();
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
    EXPECT_EQ(core::program_state.data_modified, 0) << where;
    EXPECT_EQ(task::facing_design_input, entered.facing_design_input) << where;
    EXPECT_EQ(task::partial_factor_sets.design_factor_set, entered.partial_factor_sets.design_factor_set) << where;
    EXPECT_EQ(task::load_case_selections, entered.load_case_selections) << where;
  }
}

// Random tasks under each design code: the first read takes the page as the fill showed it,
// but for the width of a circular plate, which DIN 1045-1 does not have.
TEST_F(DesignMask, RandomTasksRoundTripUnderEachCode) {
  for (std::uint32_t seed : {5u, 23u, 911u}) {
    for (int32 code = task::code_on_b_4700; code <= task::code_ec2_d; ++code) {
      app::load_task_defaults(1);
      test_support::generate_random_task(seed);
      design().design_code = code;
      task::FacingDesignInput expected = design();
      const task::DesignFactorSet expected_factors = factors();
      if (code == task::code_din_1045_1) {
        for (int32 s = 1; s <= task::max_sections; ++s) {
          if (s > task::wall_section_table.section_count) continue;
          if (expected.nail_plate_shape[s] == task::plate_circle) expected.nail_plate_width[s] = 0.0f;
          if (expected.anchor_plate_shape[s] == task::plate_circle) expected.anchor_plate_width[s] = 0.0f;
        }
      }
      core::undo_buffer.entry_count = 0;
      core::program_state.data_modified = 0;
      gui::fill_all_masks(1);
      gui::read_all_masks();
      const std::string where = "seed " + std::to_string(seed) + " code " + std::to_string(code);
      EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
      EXPECT_EQ(core::program_state.data_modified, 0) << where;
      EXPECT_EQ(design(), expected) << where;
      EXPECT_EQ(factors(), expected_factors) << where;
      const task::TaskData once = task::capture_task_data();
      gui::fill_all_masks(1);
      gui::read_all_masks();
      EXPECT_TRUE(task::capture_task_data() == once) << where;
      EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
      EXPECT_EQ(core::program_state.data_modified, 0) << where;
    }
  }
}

// A new code's sub-page shows the task's choices before it is read: what it showed before (the
// last task, the construction) never replaces them.
TEST_F(DesignMask, ANewCodesSubPageKeepsTheTasksChoices) {
  const core::DesignPageWidgets& d = page();
  // What the DIN sub-page showed of another task.
  gm::set_list_entry(d.din_arrangement_list, gm::list_select, 1);
  gm::set_list_entry(d.din_neutral_axis_list, gm::list_select, 1);
  gm::set_list_entry(d.din_nail_plate_lists[1], gm::list_select, task::plate_circle);
  gm::set_cell_setting(d.din_plate_table, 2, 1, 99.0f);
  gm::set_value_setting_real(d.din_permanent_field, 1.0f);
  const task::FacingDesignInput kept = design();
  ASSERT_TRUE(gm::input::choose_list_entry(d.design_code_list, 2));
  act(d.design_code_list);
  EXPECT_EQ(design().design_code, task::code_din_1045_1);
  EXPECT_EQ(design().din_symmetric, kept.din_symmetric);
  EXPECT_EQ(design().din_neutral_axis_limit, kept.din_neutral_axis_limit);
  EXPECT_EQ(design().nail_plate_shape[1], kept.nail_plate_shape[1]);
  EXPECT_EQ(design().nail_plate_size[1], kept.nail_plate_size[1]);
  EXPECT_EQ(factors().design_gamma_g, 1.35f);
  EXPECT_EQ(gm::enq_list_status(d.din_arrangement_list), kept.din_symmetric);
}

// Every read puts the factor on permanent actions into the cells the earth-pressure calculation
// applies to permanent actions, whichever code's sub-page is read.
TEST_F(DesignMask, ThePermanentFactorStandsInThePermanentActionCells) {
  struct Case {
    int32 code;
    int32 entry;
  } cases[] = {{task::code_on_b_4700, page().onorm_permanent_field},
               {task::code_din_1045_1, page().din_permanent_field},
               {task::code_ec2_d, page().ec2_permanent_field}};
  for (const Case& c : cases) {
    design().design_code = c.code;
    show();
    calc::active_partial_factors = {};
    ASSERT_TRUE(gm::input::type_value(c.entry, 1.25f)) << c.code;
    act(c.entry);
    const calc::ActivePartialFactors& a = calc::active_partial_factors;
    EXPECT_EQ(factors().design_gamma_g, 1.25f) << c.code;
    for (real slot : {a.gamma_g_weight, a.gamma_g_water, a.gamma_g_earth_pressure, a.gamma_g_e0, a.gamma_g_resultant,
                      a.gamma_g_loads})
      EXPECT_EQ(slot, 1.25f) << c.code;
    EXPECT_EQ(a.gamma_q_loads, 1.0f) << c.code;
  }
}

// A stored position that a list does not offer is brought into the list when the page is
// filled, so that the reader never takes it back and the design never meets it.
TEST_F(DesignMask, PositionsBeyondTheListsAreClampedWhenShown) {
  task::FacingDesignInput& f = design();
  f.design_code = task::design_code_cleared;  // position -2
  f.reinforcement_layout = 0;
  f.result_extent = 7;
  gui::fill_all_masks(1);
  EXPECT_EQ(f.design_code, task::code_on_b_4700);
  EXPECT_EQ(f.reinforcement_layout, 1);
  EXPECT_EQ(f.result_extent, 3);
  EXPECT_EQ(core::program_state.data_modified, 1);
  gui::read_all_masks();
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(f.result_extent, 3);

  // EC 2 offers two result extents and plates of two shapes.
  f.design_code = task::code_ec2_a;
  f.result_extent = 3;
  f.nail_plate_shape[2] = 5;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_EQ(f.result_extent, 2);
  EXPECT_EQ(f.nail_plate_shape[2], task::plate_rectangle);
  EXPECT_EQ(cell_text(page().ec2_plate_table, 1, 2), "Rechteck");
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
}

// The code list's choice rebuilds every section's grade lists; a grade the new code does not
// offer becomes its first, with the notice (the steel of the two codes with one steel grade too).
// One Undo takes back the code and every grade.
TEST_F(DesignMask, TheDesignCodeRefillsTheGradeListsAndOneUndoTakesItBack) {
  struct Case {
    int32 from, to;
    int32 concrete[2], steel[2];              // section 1 and 2 before
    int32 concrete_after[2], steel_after[2];  // after the switch
    int32 concrete_entries, steel_entries;
    const char* steel_text_2;
    bool notice[2];  // the notice for section 1 and 2
  } cases[] = {
      {4, 5, {5, 6}, {3, 2}, {5, 6}, {1, 1}, 9, 1, "Bst 500", {true, true}},
      {4, 6, {5, 6}, {3, 2}, {5, 6}, {3, 2}, 9, 3, "BSt 550A/B", {false, false}},
      {4, 7, {5, 6}, {1, 2}, {5, 6}, {1, 1}, 9, 1, "B500A/B", {false, true}},
      {4, 6, {1, 2}, {1, 5}, {1, 2}, {1, 1}, 9, 3, "BSt 500A/B", {false, true}},
      {5, 4, {2, 9}, {1, 1}, {2, 1}, {1, 1}, 6, 5, "Bst 220", {false, true}},
      {6, 4, {3, 1}, {3, 3}, {3, 1}, {3, 3}, 6, 5, "Bst 500", {false, false}},
  };
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.from) + " to " + std::to_string(c.to);
    design().design_code = c.from;
    for (int s = 0; s < 2; ++s)
      design().concrete_grade[s + 1] = c.concrete[s], design().steel_grade[s + 1] = c.steel[s];
    show();
    const task::TaskData before = task::capture_task_data();
    ASSERT_TRUE(gm::input::choose_list_entry(page().design_code_list, c.to - 3)) << where;
    act(page().design_code_list);
    EXPECT_EQ(design().design_code, c.to) << where;
    for (int32 s = 1; s <= 2; ++s) {
      EXPECT_EQ(design().concrete_grade[s], c.concrete_after[s - 1]) << where << " section " << s;
      EXPECT_EQ(design().steel_grade[s], c.steel_after[s - 1]) << where << " section " << s;
      EXPECT_EQ(entry_count(page().concrete_grade_lists[s]), c.concrete_entries) << where;
      EXPECT_EQ(entry_count(page().steel_grade_lists[s]), c.steel_entries) << where;
      EXPECT_EQ(gm::enq_list_status(page().steel_grade_lists[s]), c.steel_after[s - 1]) << where;
    }
    EXPECT_EQ(cell_text(page().design_section_table, 2, 2), c.steel_text_2) << where;
    EXPECT_EQ(reported(9993, 1), c.notice[0]) << where;
    EXPECT_EQ(reported(9993, 2), c.notice[1]) << where;
    EXPECT_EQ(core::program_state.data_modified, 1) << where;
    expect_one_undo_restores(before, where);
    EXPECT_EQ(entry_count(page().steel_grade_lists[2]), c.from == 4 ? 5 : (c.from == 6 ? 3 : 1)) << where;
    EXPECT_EQ(gm::enq_list_status(page().steel_grade_lists[2]), c.steel[1]) << where;
  }
}

// Switching the design on or off puts its results into the report; one Undo takes both back.
TEST_F(DesignMask, TheDesignSwitchBringsTheDesignResultsIntoTheReport) {
  for (int32 start : {toggle_on, toggle_off}) {
    design().facing_design_on = start;
    task::report_section_flags[22] = toggle_off;
    show();
    ASSERT_EQ(task::report_section_flags[22], toggle_off);
    const task::TaskData before = task::capture_task_data();
    ASSERT_TRUE(gm::input::set_toggle(page().design_toggle, start == toggle_on ? 0 : 1));
    act(page().design_toggle);
    EXPECT_EQ(design().facing_design_on, start == toggle_on ? toggle_off : toggle_on);
    EXPECT_EQ(task::report_section_flags[22], toggle_on);
    int32 shown = 0;
    gm::enq_toggle_switch(core::output_page_widgets.results_design_toggle, shown);
    EXPECT_EQ(shown, 1);
    // The design pages follow the switch at once.
    EXPECT_EQ(gm::enq_widget_status(page().onorm_subpage), start == toggle_on ? 0 : 1);
    expect_one_undo_restores(before, "from " + std::to_string(start));
    gm::enq_toggle_switch(core::output_page_widgets.results_design_toggle, shown);
    EXPECT_EQ(shown, 0);
  }
}

// Without the earth pressure and internal forces of the facing there is nothing to design: the
// switch is refused with message 7137, and the design and its results stay off.
TEST_F(DesignMask, TheDesignIsRefusedWithoutEarthPressure) {
  design().facing_design_on = toggle_off;
  task::report_section_flags[22] = toggle_off;
  task::option_switches[task::switch_earth_pressure_and_forces] = toggle_off;
  show();
  const task::TaskData before = task::capture_task_data();
  ASSERT_TRUE(gm::input::set_toggle(page().design_toggle, 1));
  act(page().design_toggle);
  EXPECT_TRUE(reported(7137, 0));
  EXPECT_EQ(design().facing_design_on, toggle_off);
  EXPECT_EQ(task::report_section_flags[22], toggle_off);
  int32 shown = 1;
  gm::enq_toggle_switch(page().design_toggle, shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(task::capture_task_data() == before);
  // A task stored with the design on but no earth pressure is read with the design off.
  design().facing_design_on = toggle_on;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_EQ(design().facing_design_on, toggle_off);
}

// Another load-case class of DIN 1045-1 replaces the four factors by its initial values; the
// class and the factors (the e0 factor without an entry too, as it was, which need not be the
// class's) go back with one Undo.
TEST_F(DesignMask, TheDinLoadCaseClassSetsItsFactorsAndOneUndoTakesThemBack) {
  design().design_code = task::code_din_1045_1;
  factors().design_gamma_g_e0 = 1.05f;
  show();
  const task::TaskData before = task::capture_task_data();
  ASSERT_TRUE(gm::input::choose_list_entry(page().din_load_case_list, 2));
  act(page().din_load_case_list);
  EXPECT_EQ(task::load_case_selections.design_situation_din, 2);
  EXPECT_EQ(factors().design_gamma_g, 1.2f);
  EXPECT_EQ(factors().design_gamma_q, 1.3f);
  EXPECT_EQ(factors().design_gamma_c, 1.3f);
  EXPECT_EQ(factors().design_gamma_s, 1.0f);
  EXPECT_EQ(factors().design_gamma_g_e0, 1.1f);
  EXPECT_EQ(gm::enq_value_setting(page().din_variable_field), 1.3f);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Lastfb]");
  expect_one_undo_restores(before, "class 1 to 2");
  EXPECT_EQ(gm::enq_value_setting(page().din_permanent_field), 1.35f);
}

// "Anfangswerte" of a sub-page puts the code's initial factors into its entries, as one group.
TEST_F(DesignMask, TheInitialValuesButtonsSetTheCodesFactors) {
  // The factors without an entry (e0 and the two further permanent ones) are set by the
  // defaults too; they hold values here that no code's defaults hold, and Undo gives them back.
  struct Case {
    int32 code;
    int32 button;
    int32 variable_entry;
  } cases[] = {{task::code_on_b_4700, page().onorm_initial_values_button, page().onorm_variable_field},
               {task::code_din_1045_1, page().din_initial_values_button, page().din_variable_field},
               {task::code_ec2_a, page().ec2_initial_values_button, page().ec2_variable_field}};
  for (const Case& c : cases) {
    design().design_code = c.code;
    factors().design_gamma_q = 1.7f;
    factors().design_gamma_g_e0 = 1.05f;
    factors().design_gamma_g_aux1 = 1.06f;
    factors().design_gamma_g_aux2 = 1.07f;
    show();
    const task::TaskData before = task::capture_task_data();
    ASSERT_TRUE(gm::input::click(c.button)) << c.code;
    act(c.button, 0);
    EXPECT_EQ(factors().design_gamma_q, 1.5f) << c.code;
    EXPECT_EQ(gm::enq_value_setting(c.variable_entry), 1.5f) << c.code;
    expect_one_undo_restores(before, "button of code " + std::to_string(c.code));
  }
}

// Under DIN 1045-1 a circular plate has no width; on the EC 2 sub-page the width entered stays.
TEST_F(DesignMask, ACircularPlateHasNoWidthUnderDinOnly) {
  for (int32 code : {task::code_din_1045_1, task::code_ec2_a}) {
    design().design_code = code;
    show();
    const core::DesignPageWidgets& d = page();
    const int32 table = code == task::code_din_1045_1 ? d.din_plate_table : d.ec2_plate_table;
    const int32 list = code == task::code_din_1045_1 ? d.din_nail_plate_lists[2] : d.ec2_nail_plate_lists[2];
    ASSERT_TRUE(gm::input::choose_list_entry(list, task::plate_circle)) << code;
    act(table, 2);
    EXPECT_EQ(design().nail_plate_shape[2], task::plate_circle) << code;
    EXPECT_EQ(cell_text(table, 1, 2), "Kreis") << code;
    EXPECT_EQ(design().nail_plate_width[2], code == task::code_din_1045_1 ? 0.0f : 12.0f) << code;
    EXPECT_EQ(design().anchor_plate_width[2], 25.0f) << code;
    app::undo_last_input();
    EXPECT_EQ(design().nail_plate_shape[2], task::plate_rectangle) << code;
    EXPECT_EQ(cell_text(table, 1, 2), "Rechteck") << code;
  }
}

// The help of a table cell follows its column and the design code; the grades are those of the
// clicked section.
TEST_F(DesignMask, TableCellsShowTheHelpOfTheirColumnAndCode) {
  struct Case {
    int32 code;
    int32 column;
    const char* key;
  } cases[] = {
      {4, 1, "[HELP B47Bet]"},  {5, 1, "[HELP D451Bet]"}, {7, 1, "[HELP EC2ABet]"}, {4, 2, "[HELP B47Sta]"},
      {5, 2, "[HELP D451Sta]"}, {6, 2, "[HELP EC2ASta]"}, {7, 2, "[HELP EC2DSta]"}, {6, 3, "[HELP Randab]"},
      {4, 4, "[HELP Randab]"},  {5, 5, "[HELP Abstst]"},
  };
  for (const Case& c : cases) {
    design().design_code = c.code;
    show();
    core::program_paths.last_help_key.clear();
    const int32 table = page().design_section_table;
    gm::flush_callback_queue();
    ASSERT_TRUE(gm::input::click_cell(table, c.column, 2));
    gm::action();
    gui::handle_design_tab(table, 0);
    EXPECT_EQ(core::program_state.active_row, 2);
    EXPECT_EQ(core::program_state.active_column, c.column);
    EXPECT_EQ(core::program_state.active_widget, table);
    EXPECT_EQ(core::program_paths.last_help_key, c.key) << c.code << " column " << c.column;
  }
  design().design_code = task::code_din_1045_1;
  show();
  for (int32 column = 1; column <= 6; ++column) {
    gm::flush_callback_queue();
    ASSERT_TRUE(gm::input::click_cell(page().din_plate_table, column, 1));
    gm::action();
    gui::handle_design_tab(page().din_plate_table, 0);
    EXPECT_EQ(core::program_paths.last_help_key, column <= 3 ? "[HELP Stanz2]" : "[HELP Stanz3]") << column;
  }
  act(page().din_bar_diameter_field);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP LangsDIN2]");
  act(page().ec2_concrete_field);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP TeilsiBeton]");
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
}

}  // namespace

// The design switched off hands the facing design's factors to the earth-pressure factors of
// "Grundbr./Erddr.", switched on back to the code's sub-page. Under every code and in every
// sequence of switches, from "Bemessung" or by the earth pressure switched off: after each step
// and a read of all masks the file differs from the one before only in the switches, and one
// Undo of a step gives the file before it.
namespace switch_steps {

enum Step { design_off, design_on, earth_pressure_off };

// The stored task with the switches of the steps as they were in `from`.
std::string file_with_switches_of(const task::TaskData& from) {
  const int32 design_on = design().facing_design_on;
  const int32 results = task::report_section_flags[22];
  const int32 earth = task::option_switches[task::switch_earth_pressure_and_forces];
  design().facing_design_on = from.facing_design_input.facing_design_on;
  task::report_section_flags[22] = from.report_section_flags[22];
  task::option_switches[task::switch_earth_pressure_and_forces] =
      from.option_switches[task::switch_earth_pressure_and_forces];
  std::string bytes = task::task_file_bytes();
  design().facing_design_on = design_on;
  task::report_section_flags[22] = results;
  task::option_switches[task::switch_earth_pressure_and_forces] = earth;
  return bytes;
}

// Where two stored files first differ ("" when they are equal), to keep a failure short.
std::string difference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  return "files differ from byte " + std::to_string(k) + " of " + std::to_string(a.size()) + "/" +
         std::to_string(b.size());
}

}  // namespace switch_steps

TEST_F(DesignMask, SwitchingTheDesignKeepsTheFactorsUnderEveryCode) {
  using switch_steps::Step;
  const std::vector<std::vector<Step>> sequences = {
      {Step::design_off},
      {Step::design_off, Step::design_on},
      {Step::design_off, Step::design_on, Step::design_off},
      {Step::earth_pressure_off},
  };
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  for (int32 code = task::code_on_b_4700; code <= task::code_ec2_d; ++code) {
    for (std::size_t n = 0; n < sequences.size(); ++n) {
      design().facing_design_on = toggle_on;
      task::option_switches[task::switch_earth_pressure_and_forces] = toggle_on;
      design().design_code = code;
      factors().design_gamma_g = 1.35f;
      factors().design_gamma_q = 1.5f;
      show();
      for (std::size_t k = 0; k < sequences[n].size(); ++k) {
        const std::string where =
            "code " + std::to_string(code) + " sequence " + std::to_string(n) + " step " + std::to_string(k);
        const Step step = sequences[n][k];
        const task::TaskData before = task::capture_task_data();
        const std::string before_bytes = task::task_file_bytes();
        core::undo_buffer.entry_count = 0;
        if (step == Step::earth_pressure_off) {
          ASSERT_TRUE(gm::input::set_toggle(checks.earth_pressure_forces_toggle, 0)) << where;
          gm::flush_callback_queue();
          gui::handle_methods_tab(checks.earth_pressure_forces_toggle, 1);
        } else {
          ASSERT_TRUE(gm::input::set_toggle(page().design_toggle, step == Step::design_on ? 1 : 0)) << where;
          act(page().design_toggle);
        }
        EXPECT_EQ(design().facing_design_on, step == Step::design_on ? toggle_on : toggle_off) << where;
        for (int reads = 0; reads < 2; ++reads) gui::read_all_masks();
        EXPECT_EQ(factors().design_gamma_g, 1.35f) << where;
        EXPECT_EQ(factors().design_gamma_q, 1.5f) << where;
        EXPECT_EQ(switch_steps::difference(switch_steps::file_with_switches_of(before), before_bytes), "") << where;
        // Every factor entry that is read shows the task's factors.
        if (design().facing_design_on == toggle_off) {
          EXPECT_EQ(gm::enq_value_setting(checks.earth_pressure_permanent_field), 1.35f) << where;
          EXPECT_EQ(gm::enq_value_setting(checks.earth_pressure_variable_field), 1.5f) << where;
        }
        const task::TaskData after = task::capture_task_data();
        app::undo_last_input();
        EXPECT_EQ(switch_steps::difference(task::task_file_bytes(), before_bytes), "") << where << ": Undo";
        gui::read_all_masks();
        EXPECT_EQ(switch_steps::difference(task::task_file_bytes(), before_bytes), "") << where << ": read after Undo";
        if (HasFailure()) return;
        // The step again, for the next one to start from.
        if (step == Step::earth_pressure_off) {
          ASSERT_TRUE(gm::input::set_toggle(checks.earth_pressure_forces_toggle, 0)) << where;
          gm::flush_callback_queue();
          gui::handle_methods_tab(checks.earth_pressure_forces_toggle, 1);
        } else {
          ASSERT_TRUE(gm::input::set_toggle(page().design_toggle, step == Step::design_on ? 1 : 0)) << where;
          act(page().design_toggle);
        }
        gui::read_all_masks();
        EXPECT_TRUE(task::capture_task_data() == after) << where << ": the step again";
      }
    }
  }
}

// A factor typed into "Grundbr./Erddr." while the design is off is the design's when it is
// switched on again: the code's entry shows it, and reading "Bemessung" keeps it.
TEST_F(DesignMask, AFactorTypedWhileTheDesignIsOffPassesToTheDesign) {
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  for (int32 code = task::code_on_b_4700; code <= task::code_ec2_d; ++code) {
    const std::string where = "code " + std::to_string(code);
    design().facing_design_on = toggle_off;
    design().design_code = code;
    factors().design_gamma_g = 1.35f;
    factors().design_gamma_q = 1.5f;
    show();
    ASSERT_TRUE(gm::input::type_value(checks.earth_pressure_variable_field, 1.4f)) << where;
    gm::flush_callback_queue();
    gui::handle_methods_tab(checks.earth_pressure_variable_field, 1);
    EXPECT_EQ(factors().design_gamma_q, 1.4f) << where;
    // Reading "Bemessung" alone, as its own handler does, keeps the typed factor.
    gui::read_design_mask();
    gui::read_all_masks();
    EXPECT_EQ(factors().design_gamma_q, 1.4f) << where;
    ASSERT_TRUE(gm::input::set_toggle(page().design_toggle, 1)) << where;
    act(page().design_toggle);
    gui::read_all_masks();
    EXPECT_EQ(factors().design_gamma_q, 1.4f) << where;
    EXPECT_EQ(factors().design_gamma_g, 1.35f) << where;
    // Undo of the switch keeps the typed factor, Undo of the typing gives the one before, in
    // both places.
    app::undo_last_input();
    gui::read_all_masks();
    EXPECT_EQ(design().facing_design_on, toggle_off) << where;
    EXPECT_EQ(factors().design_gamma_q, 1.4f) << where;
    app::undo_last_input();
    gui::read_all_masks();
    EXPECT_EQ(factors().design_gamma_q, 1.5f) << where;
    EXPECT_EQ(gm::enq_value_setting(checks.earth_pressure_variable_field), 1.5f) << where;
    for (const gui::DesignField& f : gui::design_fields) {
      if (f.code_page == gui::design_code_page(code) && f.initial_factor) {
        EXPECT_EQ(gm::enq_value_setting(page_widget(f)), f.value(0)) << where;
      }
    }
  }
}
