// The page "Nachweise" and the task data: the fill and read over every standard, situation and
// class; every field with a value of its own, shown in its widget and read back; the stage table's end; the reactions to a changed choice, each one undo step; the loads
// of a recalculation; the facing design that follows the earth pressure; the stage count that
// remaps the final-state loads; list positions beyond the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/calc.h"
#include "calc/factors/partial_factors.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/methods_fields.h"
#include "gui/undo_recorders.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using task::load_case_selections;
using task::partial_factor_sets;
using task::slip_surface_options;

core::ChecksPageWidgets& page() { return core::checks_page_widgets; }

// The sample task in the masks, read back, unmodified and with an empty undo buffer.
class MethodsMask : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    settle();
  }
  static void settle() {
    gui::fill_all_masks(1);
    gui::read_all_masks();
    core::empty_undo_buffer();
    core::program_state.data_modified = 0;
  }
  // The masks read back: the task must not change, nothing recorded.
  static void expect_round_trip(const std::string& where) {
    const task::TaskData before = task::capture_task_data();
    gui::fill_all_masks(1);
    gui::read_all_masks();
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
    EXPECT_EQ(core::program_state.data_modified, 0) << where;
    EXPECT_TRUE(task::capture_task_data() == before) << where;
  }
  static void choose(int32 list, int32 position) { gm::set_list_entry(list, gm::list_select, position); }
};

// Three construction stages at -2, -4 and -6 m with one row each.
void three_stages() {
  task::ConstructionStageTable& t = task::construction_stage_table;
  t.stage_count = 3;
  for (int32 j = 1; j <= 3; ++j) {
    t.stage_level[j] = -2.0f * static_cast<real>(j);
    t.stage_nail_rows[j] = j;
    t.stage_anchor_rows[j] = 0;
  }
}

// The factor sets the pages show.
void expect_shown_factors_equal(const task::PartialFactorSets& a, const task::PartialFactorSets& b,
                                const std::string& where) {
  EXPECT_EQ(a.polygon1_factor_set, b.polygon1_factor_set) << where;
  EXPECT_EQ(a.polygon2_factor_set, b.polygon2_factor_set) << where;
  EXPECT_EQ(a.circle_factor_set, b.circle_factor_set) << where;
  EXPECT_EQ(a.capacity_factor_set, b.capacity_factor_set) << where;
  EXPECT_EQ(a.bearing_partial_factors, b.bearing_partial_factors) << where;
}

// Distinct factors with two decimals in every cell of the pages, so that a value read from a
// wrong entry shows.
void distinct_factors() {
  real v = 1.01f;
  const auto next = [&v] {
    v += 0.01f;
    return static_cast<real>(static_cast<int>(v * 100.0f + 0.5f)) / 100.0f;
  };
  for (int s : {1, 2}) {
    task::Polygon1FactorSet& a = partial_factor_sets.polygon1_factor_set[s];
    for (real* c : {&a.polygon1_gamma_g, &a.polygon1_gamma_q, &a.polygon1_gamma_phi, &a.polygon1_gamma_c,
                    &a.polygon1_gamma_anchor, &a.polygon1_gamma_nail, &a.polygon1_gamma_water})
      *c = next();
    task::Polygon2FactorSet& b = partial_factor_sets.polygon2_factor_set[s];
    for (real* c :
         {&b.polygon2_gamma_g, &b.polygon2_gamma_q, &b.polygon2_gamma_water, &b.polygon2_gamma_phi, &b.polygon2_gamma_c,
          &b.polygon2_gamma_anchor, &b.polygon2_gamma_nail, &b.polygon2_gamma_e_g, &b.polygon2_gamma_e_q})
      *c = next();
    task::CircleFactorSet& c = partial_factor_sets.circle_factor_set[s];
    for (real* x :
         {&c.circle_gamma_g, &c.circle_gamma_q, &c.circle_gamma_phi, &c.circle_gamma_c, &c.circle_gamma_anchor,
          &c.circle_gamma_nail, &c.circle_gamma_water, &c.circle_gamma_e_g, &c.circle_gamma_e_q})
      *x = next();
    task::CapacityFactorSet& d = partial_factor_sets.capacity_factor_set[s];
    for (real* x : {&d.capacity_gamma_g_nail, &d.capacity_gamma_q_nail, &d.capacity_gamma_g_anchor,
                    &d.capacity_gamma_q_anchor, &d.capacity_gamma_phi, &d.capacity_gamma_c, &d.capacity_gamma_anchor,
                    &d.capacity_gamma_nail, &d.capacity_eta_anchor, &d.capacity_eta_nail, &d.capacity_gamma_steel})
      *x = next();
  }
  task::BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
  for (real* x : {&b.bearing_gamma_phi, &b.bearing_gamma_c, &b.bearing_gamma_g, &b.bearing_gamma_q, &b.bearing_gamma_r,
                  &b.bearing_gamma_sliding, &b.bearing_gamma_water})
    *x = next();
}

void select_everywhere(int32 position) {
  task::LoadCaseSelections& l = load_case_selections;
  for (task::SelectionPair* p : {&l.polygon1_load_case, &l.polygon2_load_case, &l.polygon1_situation, &l.polygon1_class,
                                 &l.polygon2_situation, &l.polygon2_class, &l.circle_load_case, &l.circle_situation,
                                 &l.circle_class, &l.capacity_load_case, &l.capacity_situation, &l.capacity_class}) {
    (*p)[1] = position;
    (*p)[2] = position;
  }
  l.bearing_situation = position;
}

// Every standard, situation and class, every method switched on and off, both modes, every
// bearing method: the task shows in the pages and reads back bit for bit.
TEST_F(MethodsMask, EveryStandardSituationAndClassReadsBackUnchanged) {
  for (int32 standard = 1; standard <= 4; ++standard) {
    for (int32 position = 1; position <= 3; ++position) {
      for (int32 methods : {task::toggle_on, task::toggle_off}) {
        app::load_task_defaults(1);
        slip_surface_options.safety_standard = standard;
        slip_surface_options.slip_surface_mode = methods == task::toggle_on ? 1 : 2;
        task::recalculation_input.sliding_bodies = methods == task::toggle_on ? 1 : 2;
        slip_surface_options.method_one_body = methods == task::toggle_on ? 1 : 2;
        slip_surface_options.method_two_bodies = methods == task::toggle_on ? 2 : 1;
        slip_surface_options.method_circles = methods;
        slip_surface_options.capacity_check = methods;
        task::option_switches[task::switch_bearing_method] = 3 * (position - 1) + standard % 3 + 1;
        task::option_switches[task::switch_earth_pressure_and_forces] = methods;
        task::circle_search_input.arc_wedges = position + 1;
        select_everywhere(position);
        distinct_factors();
        const std::string where = "standard " + std::to_string(standard) + " position " + std::to_string(position) +
                                  " methods " + std::to_string(methods);
        settle();
        const task::PartialFactorSets entered = partial_factor_sets;
        const task::LoadCaseSelections chosen = load_case_selections;
        settle();
        EXPECT_EQ(partial_factor_sets.polygon1_factor_set, entered.polygon1_factor_set) << where;
        EXPECT_EQ(partial_factor_sets.polygon2_factor_set, entered.polygon2_factor_set) << where;
        EXPECT_EQ(partial_factor_sets.circle_factor_set, entered.circle_factor_set) << where;
        EXPECT_EQ(partial_factor_sets.capacity_factor_set, entered.capacity_factor_set) << where;
        EXPECT_EQ(partial_factor_sets.bearing_partial_factors, entered.bearing_partial_factors) << where;
        EXPECT_EQ(load_case_selections, chosen) << where;
        expect_round_trip(where);
      }
    }
  }
}

// Every field of the pages with a value of its own (distinct reals within every field's limits,
// counts, toggles on and off, list positions the lists offer), under each standard and in both
// modes: each widget the page shows holds its field's value, and the task reads back unchanged
// with nothing recorded.
TEST_F(MethodsMask, EveryFieldShowsItsOwnValueAndReadsBackUnchanged) {
  for (int32 standard = 1; standard <= 4; ++standard) {
    for (int32 mode : {task::search_slip_surfaces, task::recalculate_slip_surfaces}) {
      app::load_task_defaults(1);
      const std::string where = "standard " + std::to_string(standard) + " mode " + std::to_string(mode);
      int k = 0;
      for (const gui::ChecksField& f : gui::checks_fields) {
        const std::vector<int> states = f.per_state() ? std::vector<int>{1, 2} : std::vector<int>{0};
        for (int state : states) {
          ++k;
          if (f.recorder == gui::Recorder::value) f.value(state) = 0.11f + 0.0071f * static_cast<real>(k);
          if (f.recorder == gui::Recorder::count) f.code(state) = 2 + k % 3;
          if (f.recorder == gui::Recorder::toggle) f.code(state) = k % 2 == 0 ? task::toggle_on : task::toggle_off;
          if (f.recorder != gui::Recorder::list) continue;
          int32 highest = 0, lowest = 0, selected = 0;
          gm::enq_list_status(gui::field_widget(f, state), highest, lowest, selected);
          f.code(state) = highest > 0 ? 1 + k % highest : 1;
        }
      }
      // Each row has a task value and a widget of its own: a value set by two rows, or a widget
      // named twice, would show here.
      k = 0;
      std::vector<int32> widgets;
      for (const gui::ChecksField& f : gui::checks_fields) {
        const std::vector<int> states = f.per_state() ? std::vector<int>{1, 2} : std::vector<int>{0};
        for (int state : states) {
          ++k;
          const int32 w = gui::field_widget(f, state);
          EXPECT_EQ(std::count(widgets.begin(), widgets.end(), w), 0) << gui::widget_name(w);
          widgets.push_back(w);
          if (f.recorder == gui::Recorder::value) {
            EXPECT_EQ(f.value(state), 0.11f + 0.0071f * static_cast<real>(k)) << gui::widget_name(w);
          }
          if (f.recorder == gui::Recorder::count) {
            EXPECT_EQ(f.code(state), 2 + k % 3) << gui::widget_name(w);
          }
        }
      }
      slip_surface_options.safety_standard = standard;
      slip_surface_options.slip_surface_mode = mode;
      // The methods the standard and the recalculation prescribe.
      task::recalculation_input.sliding_bodies = task::two_sliding_bodies;
      slip_surface_options.method_one_body = task::toggle_off;
      slip_surface_options.method_two_bodies = task::toggle_on;
      const task::TaskData entered = task::capture_task_data();
      core::empty_undo_buffer();
      core::program_state.data_modified = 0;
      gui::fill_all_masks(1);
      for (const gui::ChecksField& f : gui::checks_fields) {
        if (f.shown != nullptr && !f.shown()) continue;
        const std::vector<int> states = f.per_state() ? std::vector<int>{1, 2} : std::vector<int>{0};
        for (int state : states) {
          const int32 w = gui::field_widget(f, state);
          const std::string field = where + " " + gui::widget_name(w);
          int32 shown = 0, highest = 0, lowest = 0;
          switch (f.recorder) {
            case gui::Recorder::value:
              EXPECT_EQ(gui::held_value(w), f.value(state)) << field;
              break;
            case gui::Recorder::count:
              EXPECT_EQ(gui::held_value(w), static_cast<real>(f.code(state))) << field;
              break;
            case gui::Recorder::toggle:
              gm::enq_toggle_switch(w, shown);
              EXPECT_EQ(shown, f.code(state) == task::toggle_on ? 1 : 0) << field;
              break;
            case gui::Recorder::list:
              gm::enq_list_status(w, highest, lowest, shown);
              EXPECT_EQ(shown, f.code(state)) << field;
              break;
            case gui::Recorder::stage_table:
              break;
          }
        }
      }
      gui::read_all_masks();
      EXPECT_TRUE(task::capture_task_data() == entered) << where;
      EXPECT_EQ(core::undo_buffer.entry_count, 0) << where;
      EXPECT_EQ(core::program_state.data_modified, 0) << where;
    }
  }
}

// A factor with more decimals than its entry shows is taken rounded on the first read, without
// an undo entry; a switched-off method keeps its factors.
TEST_F(MethodsMask, FactorsOfASwitchedOffMethodAndTheGlobalStandardAreKept) {
  slip_surface_options.safety_standard = task::standard_global;
  slip_surface_options.method_one_body = task::toggle_off;
  partial_factor_sets.polygon1_factor_set[2].polygon1_gamma_phi = 1.254f;
  partial_factor_sets.capacity_factor_set[1].capacity_gamma_steel = 1.15f;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
  // Shown as 1.25, held and kept as stored.
  EXPECT_EQ(partial_factor_sets.polygon1_factor_set[2].polygon1_gamma_phi, 1.254f);
  EXPECT_FLOAT_EQ(partial_factor_sets.capacity_factor_set[1].capacity_gamma_steel, 1.15f);
}

// The stage list ends before the first row whose level is 0; that row is stored, the rows
// below it are not read.
TEST_F(MethodsMask, TheFirstLevelOfZeroEndsTheStages) {
  three_stages();
  settle();
  const int32 table = page().stage_table;
  task::ConstructionStageTable& t = task::construction_stage_table;
  t.stage_nail_rows[4] = 9;
  gm::set_cell_setting(table, 1, 3, 0.0f);
  gm::set_cell_setting(table, 2, 3, 3.7f);
  gm::set_cell_setting(table, 1, 4, -7.0f);
  gm::set_cell_setting(table, 2, 4, 2.0f);
  gui::read_methods_mask();
  EXPECT_EQ(t.stage_count, 2);
  EXPECT_EQ(t.stage_nail_rows[3], 3);  // truncated toward zero
  EXPECT_EQ(t.stage_nail_rows[4], 9);  // not read

  gm::set_cell_setting(table, 1, 1, 0.0f);
  gui::read_methods_mask();
  EXPECT_EQ(t.stage_count, 0);
}

// The defaults the reader puts in after a changed standard are those of the factor tables for
// the stored situations and classes; one Undo brings back the standard and every factor.
struct StandardCase {
  int32 standard;
  int32 table_code;
};

class StandardChange : public MethodsMask, public ::testing::WithParamInterface<StandardCase> {};

TEST_P(StandardChange, PutsInTheTablesDefaultsAsOneUndoStep) {
  const StandardCase c = GetParam();
  slip_surface_options.method_one_body = task::toggle_on;
  slip_surface_options.method_two_bodies = task::toggle_on;
  select_everywhere(2);
  distinct_factors();
  settle();
  const task::TaskData before = task::capture_task_data();

  // What the tables give for the new standard, worked out on a copy.
  slip_surface_options.safety_standard = c.standard;
  calc::set_partial_safety_factors(calc::factors_polygon_stages, 0, c.table_code, 2, 2);
  const task::Polygon1FactorSet one_body = partial_factor_sets.polygon1_factor_set[1];
  calc::set_partial_safety_factors(calc::factors_circle_final, 0, c.table_code, 2, 2);
  const task::CircleFactorSet circle = partial_factor_sets.circle_factor_set[2];
  task::install_task_data(before);

  choose(page().standard_list, c.standard);
  gui::read_methods_mask();
  EXPECT_EQ(slip_surface_options.safety_standard, c.standard);
  EXPECT_EQ(partial_factor_sets.polygon1_factor_set[1], one_body);
  EXPECT_EQ(partial_factor_sets.circle_factor_set[2], circle);
  // The bearing and capacity factors stay.
  EXPECT_EQ(partial_factor_sets.bearing_partial_factors, before.partial_factor_sets.bearing_partial_factors);
  EXPECT_EQ(partial_factor_sets.capacity_factor_set, before.partial_factor_sets.capacity_factor_set);
  const core::UndoBuffer& u = core::undo_buffer;
  ASSERT_GT(u.entry_count, 1);
  for (int32 n = 1; n <= u.entry_count; ++n) EXPECT_EQ(u.group[n], u.group[1]) << n;

  app::undo_last_input();
  EXPECT_EQ(u.entry_count, 0);
  EXPECT_EQ(slip_surface_options.safety_standard, before.slip_surface_options.safety_standard);
  expect_shown_factors_equal(partial_factor_sets, before.partial_factor_sets, "after Undo");
}

INSTANTIATE_TEST_SUITE_P(Standards, StandardChange,
                         ::testing::Values(StandardCase{task::standard_ec7_2009, 3},
                                           StandardCase{task::standard_din_1054, 2},
                                           StandardCase{task::standard_ec7_2014, 4}));

// A panel's list changed: that panel's defaults, the choice and the values one undo step.
TEST_F(MethodsMask, APanelsChangedSituationIsOneUndoStepWithItsDefaults) {
  slip_surface_options.safety_standard = task::standard_ec7_2009;
  slip_surface_options.method_circles = task::toggle_on;
  select_everywhere(1);
  distinct_factors();
  settle();
  const task::TaskData before = task::capture_task_data();
  choose(page().circle_final.design_situation_list, 3);
  gui::read_methods_mask();
  EXPECT_EQ(load_case_selections.circle_situation[2], 3);
  EXPECT_NE(partial_factor_sets.circle_factor_set[2], before.partial_factor_sets.circle_factor_set[2]);
  EXPECT_EQ(partial_factor_sets.circle_factor_set[1], before.partial_factor_sets.circle_factor_set[1]);
  app::undo_last_input();
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(load_case_selections, before.load_case_selections);
  expect_shown_factors_equal(partial_factor_sets, before.partial_factor_sets, "after Undo");
}

// Under EC 7:2009 a load-case class list left from another task is neither shown nor read.
TEST_F(MethodsMask, AListTheStandardDoesNotUseIsNotRead) {
  slip_surface_options.safety_standard = task::standard_ec7_2009;
  distinct_factors();
  settle();
  const task::TaskData before = task::capture_task_data();
  choose(page().material_stage.load_case_class_list, 3);
  gui::read_methods_mask();
  EXPECT_EQ(load_case_selections.polygon1_load_case, before.load_case_selections.polygon1_load_case);
  EXPECT_EQ(partial_factor_sets.polygon1_factor_set, before.partial_factor_sets.polygon1_factor_set);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
}

// A stored position beyond a list's entries shows as the last entry and is stored so; the
// panel's factors stay, as the choice was no choice of the user's.
TEST_F(MethodsMask, APositionBeyondTheEntriesIsClampedAndKeepsTheFactors) {
  slip_surface_options.safety_standard = task::standard_din_1054;
  distinct_factors();
  load_case_selections.capacity_load_case[1] = 7;
  task::option_switches[task::switch_bearing_method] = 12;
  const task::PartialFactorSets entered = partial_factor_sets;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_EQ(load_case_selections.capacity_load_case[1], 3);
  EXPECT_EQ(task::option_switches[task::switch_bearing_method], 9);
  EXPECT_EQ(partial_factor_sets.capacity_factor_set, entered.capacity_factor_set);
  EXPECT_EQ(partial_factor_sets.bearing_partial_factors, entered.bearing_partial_factors);
  core::empty_undo_buffer();
  core::program_state.data_modified = 0;
  expect_round_trip("after the clamp");
}

// "nachrechnen": every load row acts from the start, each code one undo entry of one step;
// "ermitteln" again leaves the codes and greys the recalculation page.
TEST_F(MethodsMask, RecalculationPutsEveryLoadIntoEveryStage) {
  three_stages();
  task::line_load_table.load_count = 1;
  task::line_load_table.x[1] = 2.0f;
  task::line_load_table.load[1] = 10.0f;
  task::line_load_table.load_variable[1] = task::toggle_off;
  task::line_load_table.from_stage[1] = 3;
  task::area_load_table.from_stage[1] = 4;
  settle();
  const task::TaskData before = task::capture_task_data();
  choose(page().slip_surface_list, 2);
  gui::read_methods_mask();
  EXPECT_EQ(gm::enq_widget_status(page().recalc_subpage), 1);
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  for (int32 k = 1; k <= core::line_load_rows; ++k) {
    EXPECT_EQ(task::line_load_table.from_stage[k], 1) << k;
    std::string text;
    gm::enq_cell_setting_text(w.line_load_table, 4, k, text);
    EXPECT_EQ(text, "für alle") << k;
  }
  for (int32 k = 1; k <= core::area_load_rows; ++k) {
    EXPECT_EQ(task::area_load_table.from_stage[k], 1) << k;
    EXPECT_EQ(gm::enq_list_status(w.area_load_stage_lists[k]), 1) << k;
  }
  EXPECT_EQ(core::program_state.data_modified, 1);
  const core::UndoBuffer& u = core::undo_buffer;
  for (int32 n = 1; n <= u.entry_count; ++n) EXPECT_EQ(u.group[n], u.group[1]) << n;

  choose(page().slip_surface_list, 1);
  gui::read_methods_mask();
  EXPECT_EQ(gm::enq_widget_status(page().recalc_subpage), 0);
  EXPECT_EQ(task::area_load_table.from_stage[1], 1);

  app::undo_last_input();
  app::undo_last_input();
  EXPECT_EQ(slip_surface_options.slip_surface_mode, before.slip_surface_options.slip_surface_mode);
  EXPECT_EQ(task::line_load_table.from_stage[1], 3);
  EXPECT_EQ(task::area_load_table.from_stage[1], 4);
}

// In recalculation mode the sliding bodies decide the two polygonal methods at every read, and
// the page switches show them, so that the next read takes no switch for a change.
TEST_F(MethodsMask, TheSlidingBodiesDecideThePolygonalMethods) {
  slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
  task::recalculation_input.sliding_bodies = task::one_sliding_body;
  slip_surface_options.method_one_body = task::toggle_on;
  slip_surface_options.method_two_bodies = task::toggle_off;
  distinct_factors();
  settle();
  const task::PartialFactorSets kept = partial_factor_sets;
  choose(page().sliding_bodies_list, 2);
  gui::read_methods_mask();
  EXPECT_EQ(slip_surface_options.method_one_body, task::toggle_off);
  EXPECT_EQ(slip_surface_options.method_two_bodies, task::toggle_on);
  const int32 entries = core::undo_buffer.entry_count;
  gui::read_methods_mask();
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
  EXPECT_EQ(slip_surface_options.method_two_bodies, task::toggle_on);
  EXPECT_TRUE(partial_factor_sets == kept);
}

// The earth pressure switched off with the design on: the design goes off, the output section
// "Bemessung" on, and one Undo switches both back; no box for the design reader to show.
TEST_F(MethodsMask, TheEarthPressureSwitchedOffTakesTheDesignWithIt) {
  task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_on;
  task::facing_design_input.facing_design_on = task::toggle_on;
  task::report_section_flags[22] = task::toggle_off;
  settle();
  gm::set_toggle_switch(core::design_page_widgets.design_toggle, 1);
  gm::set_toggle_switch(core::output_page_widgets.results_design_toggle, 0);
  gm::headless::clear_boxes();

  gm::set_toggle_switch(page().earth_pressure_forces_toggle, 0);
  gui::read_methods_mask();
  EXPECT_EQ(task::option_switches[task::switch_earth_pressure_and_forces], task::toggle_off);
  EXPECT_EQ(task::facing_design_input.facing_design_on, task::toggle_off);
  int32 on = -1;
  gm::enq_toggle_switch(core::design_page_widgets.design_toggle, on);
  EXPECT_EQ(on, 0);
  gm::enq_toggle_switch(core::output_page_widgets.results_design_toggle, on);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(task::report_section_flags[22], task::toggle_on);
  const core::UndoBuffer& u = core::undo_buffer;
  ASSERT_EQ(u.entry_count, 4);
  EXPECT_EQ(u.kind[4], 40);
  for (int32 n = 1; n <= u.entry_count; ++n) EXPECT_EQ(u.group[n], u.group[1]);
  EXPECT_TRUE(gm::headless::boxes().empty());

  app::undo_last_input();
  EXPECT_EQ(u.entry_count, 0);
  EXPECT_EQ(task::option_switches[task::switch_earth_pressure_and_forces], task::toggle_on);
  EXPECT_EQ(task::facing_design_input.facing_design_on, task::toggle_on);
  gm::enq_toggle_switch(core::design_page_widgets.design_toggle, on);
  EXPECT_EQ(on, 1);
  gm::enq_toggle_switch(core::output_page_widgets.results_design_toggle, on);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(task::report_section_flags[22], task::toggle_off);
}

TEST_F(MethodsMask, TheEarthPressureSwitchedOffWithTheDesignOffChangesOnlyTheSwitch) {
  task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_on;
  task::facing_design_input.facing_design_on = task::toggle_off;
  settle();
  gm::set_toggle_switch(core::design_page_widgets.design_toggle, 0);
  const task::TaskData before = task::capture_task_data();
  gm::set_toggle_switch(page().earth_pressure_forces_toggle, 0);
  gui::read_methods_mask();
  EXPECT_EQ(core::undo_buffer.entry_count, 1);
  task::TaskData after = task::capture_task_data();
  after.option_switches[task::switch_earth_pressure_and_forces] = task::toggle_on;
  EXPECT_TRUE(after == before);
}

// A changed stage count: a load acting in the final state keeps acting there, and the load
// rows' stage lists offer the new stages.
TEST_F(MethodsMask, AChangedStageCountKeepsFinalStateLoadsAndRebuildsTheStageLists) {
  three_stages();
  task::ConstructionStageTable& t = task::construction_stage_table;
  const int32 count = t.stage_count;
  task::line_load_table.load_count = 1;
  task::line_load_table.x[1] = 2.0f;
  task::line_load_table.load[1] = 10.0f;
  task::line_load_table.load_variable[1] = task::toggle_off;
  task::line_load_table.from_stage[1] = count + 2;  // "Endzust."
  settle();
  gm::set_cell_setting(page().stage_table, 1, count, 0.0f);
  gui::read_methods_mask();
  ASSERT_EQ(t.stage_count, count - 1);
  EXPECT_EQ(task::line_load_table.from_stage[1], count + 1);
  const int32 list = core::loads_page_widgets.line_load_stage_lists[1];
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  EXPECT_EQ(highest, count + 1);
  EXPECT_EQ(selected, count + 1);
  std::string last;
  gm::enq_list_entry(list, highest, last);
  EXPECT_EQ(last, "Endzust.");
  EXPECT_EQ(core::program_state.sketch_state.current_element, count);
  // The loads reader finds its lists as the task holds them.
  const int32 entries = core::undo_buffer.entry_count;
  gui::read_load_tables();
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
  EXPECT_EQ(task::line_load_table.from_stage[1], count + 1);
}

// One Undo of a removed stage brings back the stage, and the final-state load acts in the final
// state of three stages again; a table emptied from row 1 leaves no stage and lists of two
// entries.
TEST_F(MethodsMask, UndoOfAChangedStageCountRestoresTheLoadsStageCodes) {
  three_stages();
  task::line_load_table.load_count = 1;
  task::line_load_table.x[1] = 2.0f;
  task::line_load_table.load[1] = 10.0f;
  task::line_load_table.load_variable[1] = task::toggle_off;
  task::line_load_table.from_stage[1] = 5;  // "Endzust." of three stages
  settle();
  const task::TaskData before = task::capture_task_data();
  gm::set_cell_setting(page().stage_table, 1, 3, 0.0f);
  gui::read_all_masks();
  ASSERT_EQ(task::construction_stage_table.stage_count, 2);
  EXPECT_EQ(task::line_load_table.from_stage[1], 4);
  app::undo_last_input();
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(task::construction_stage_table, before.construction_stage_table);
  EXPECT_EQ(task::line_load_table, before.line_load_table);
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(core::loads_page_widgets.line_load_stage_lists[1], highest, lowest, selected);
  EXPECT_EQ(highest, 5);
  EXPECT_EQ(selected, 5);

  gm::set_cell_setting(page().stage_table, 1, 1, 0.0f);
  gui::read_all_masks();
  EXPECT_EQ(task::construction_stage_table.stage_count, 0);
  EXPECT_EQ(task::line_load_table.from_stage[1], 2);
  gm::enq_list_status(core::loads_page_widgets.line_load_stage_lists[1], highest, lowest, selected);
  EXPECT_EQ(highest, 2);
  EXPECT_EQ(selected, 2);
}

// "Erdwid.Bwt." is read only with passive wedges; the optimised lengths only with both the
// optimisation and the bearing check.
TEST_F(MethodsMask, FieldsReadOnlyUnderTheirChoices) {
  task::circle_search_input.arc_wedges = task::arc_without_wedges;
  task::circle_search_input.earth_resistance_factor = 1.4f;
  slip_surface_options.optimise_lengths = task::toggle_off;
  task::option_switches[task::switch_bearing_check] = task::toggle_on;
  task::option_switches[task::switch_use_optimised_lengths] = task::toggle_off;
  settle();
  gm::set_value_setting_real(page().earth_resistance_field, 2.0f);
  gm::set_toggle_switch(page().bearing_optimised_lengths_toggle, 1);
  gui::read_methods_mask();
  EXPECT_FLOAT_EQ(task::circle_search_input.earth_resistance_factor, 1.4f);
  EXPECT_EQ(task::option_switches[task::switch_use_optimised_lengths], task::toggle_off);

  choose(page().arc_wedges_list, task::arc_passive_pressure);
  gm::set_value_setting_real(page().earth_resistance_field, 2.0f);
  gui::read_methods_mask();
  EXPECT_FLOAT_EQ(task::circle_search_input.earth_resistance_factor, 2.0f);
}

// The bearing method changed: the defaults of the new method; the bearing choice changed: the
// defaults of the new choice.
TEST_F(MethodsMask, TheBearingMethodAndItsChoiceBringTheirDefaults) {
  task::option_switches[task::switch_bearing_method] = task::bearing_global_pregl;
  load_case_selections.bearing_situation = 1;
  distinct_factors();
  settle();
  choose(page().bearing_method_list, task::bearing_partial_din_4017_2006);
  gui::read_methods_mask();
  task::BearingPartialFactors expected = partial_factor_sets.bearing_partial_factors;
  calc::set_bearing_factor_defaults(task::bearing_partial_din_4017_2006, 1);
  EXPECT_EQ(partial_factor_sets.bearing_partial_factors, expected);
  choose(page().bearing_load_case_list, 2);
  gui::read_methods_mask();
  expected = partial_factor_sets.bearing_partial_factors;
  calc::set_bearing_factor_defaults(task::bearing_partial_din_4017_2006, 2);
  EXPECT_EQ(partial_factor_sets.bearing_partial_factors, expected);
  EXPECT_EQ(load_case_selections.bearing_situation, 2);
}

}  // namespace

namespace {

// Another bearing method brings the list of its bearing choice onto the page: the list shows the
// task's choice, so that reading it changes neither the choice nor the factors, and one Undo
// gives the task before the change.
TEST_F(MethodsMask, ANewBearingMethodsListShowsTheTasksChoice) {
  const int32 partial[] = {task::bearing_partial_on_b_4435,     task::bearing_partial_din_4017_1979,
                           task::bearing_partial_din_4017_2006, task::bearing_ec7_a_on_b_4435,
                           task::bearing_ec7_d_din_1054,        task::bearing_ec7_a_on_b_1997};
  for (int32 from : partial) {
    for (int32 to : partial) {
      if (from == to) continue;
      const std::string where = "method " + std::to_string(from) + " to " + std::to_string(to);
      task::option_switches[task::switch_bearing_method] = from;
      load_case_selections.bearing_situation = 2;
      distinct_factors();
      settle();
      ASSERT_EQ(load_case_selections.bearing_situation, 2) << where;
      const task::TaskData before = task::capture_task_data();
      choose(page().bearing_method_list, to);
      gui::read_methods_mask();
      EXPECT_EQ(load_case_selections.bearing_situation, 2) << where;
      task::BearingPartialFactors expected = partial_factor_sets.bearing_partial_factors;
      calc::set_bearing_factor_defaults(to, 2);
      EXPECT_EQ(partial_factor_sets.bearing_partial_factors, expected) << where;
      const task::TaskData changed = task::capture_task_data();
      gui::read_all_masks();
      EXPECT_TRUE(task::capture_task_data() == changed) << where << ": a second read";
      app::undo_last_input();
      EXPECT_TRUE(task::capture_task_data() == before) << where << ": Undo";
    }
  }
}

}  // namespace
