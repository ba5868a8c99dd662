// The default partial factors of the factor panels: per panel and safety standard the values of
// the factor tables in the task's cells and in the panel's entries, one undo group per call,
// the other polygonal page kept, and the calculation's circle factors that leave the entries
// and the undo buffer alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using task::partial_factor_sets;

// An entry of a panel and the task cell it shows.
struct Shown {
  int32 entry;
  real* cell;
};

std::vector<Shown> frame_fields(const core::PartialFactorFrame& f, std::vector<real*> cells) {
  const std::vector<int32> entries = {f.permanent_field, f.variable_field,        f.water_field,
                                      f.friction_field,  f.cohesion_field,        f.anchor_field,
                                      f.nail_field,      f.gam_e_permanent_field, f.gam_e_variable_field};
  std::vector<Shown> out;
  for (std::size_t i = 0; i < cells.size(); ++i) out.push_back({entries[i], cells[i]});
  return out;
}

// The entries and cells of a mode's panel, in the order the panel shows them.
std::vector<Shown> panel_of(int32 mode) {
  core::ChecksPageWidgets& w = core::checks_page_widgets;
  const int state = mode % 2 == 1 ? task::stages_state : task::final_state;
  switch (mode) {
    case 1: {
      core::DesignPageWidgets& d = core::design_page_widgets;
      task::DesignFactorSet& f = partial_factor_sets.design_factor_set;
      const int32 code = task::facing_design_input.design_code;
      if (code == task::code_on_b_4700)
        return {{d.onorm_permanent_field, &f.design_gamma_g},
                {d.onorm_variable_field, &f.design_gamma_q},
                {d.onorm_concrete_field, &f.design_gamma_c},
                {d.onorm_steel_field, &f.design_gamma_s}};
      if (code == task::code_din_1045_1)
        return {{d.din_permanent_field, &f.design_gamma_g},
                {d.din_variable_field, &f.design_gamma_q},
                {d.din_concrete_field, &f.design_gamma_c},
                {d.din_steel_field, &f.design_gamma_s}};
      return {{d.ec2_permanent_field, &f.design_gamma_g},
              {d.ec2_variable_field, &f.design_gamma_q},
              {d.ec2_concrete_field, &f.design_gamma_c},
              {d.ec2_steel_field, &f.design_gamma_s}};
    }
    case 2: {
      task::BearingPartialFactors& f = partial_factor_sets.bearing_partial_factors;
      return {{w.bearing_phi_factor_entry, &f.bearing_gamma_phi},
              {w.bearing_c_factor_entry, &f.bearing_gamma_c},
              {w.bearing_g_factor_entry, &f.bearing_gamma_g},
              {w.bearing_q_factor_entry, &f.bearing_gamma_q},
              {w.bearing_water_factor_entry, &f.bearing_gamma_water},
              {w.bearing_resistance_factor_entry, &f.bearing_gamma_r},
              {w.sliding_resistance_factor_entry, &f.bearing_gamma_sliding}};
    }
    case 3:
    case 4: {
      task::Polygon1FactorSet& f = partial_factor_sets.polygon1_factor_set[state];
      return frame_fields(state == 1 ? w.material_stage : w.material_final,
                          {&f.polygon1_gamma_g, &f.polygon1_gamma_q, &f.polygon1_gamma_water, &f.polygon1_gamma_phi,
                           &f.polygon1_gamma_c, &f.polygon1_gamma_anchor, &f.polygon1_gamma_nail});
    }
    case 5:
    case 6: {
      task::CircleFactorSet& f = partial_factor_sets.circle_factor_set[state];
      return frame_fields(
          state == 1 ? w.circle_stage : w.circle_final,
          {&f.circle_gamma_g, &f.circle_gamma_q, &f.circle_gamma_water, &f.circle_gamma_phi, &f.circle_gamma_c,
           &f.circle_gamma_anchor, &f.circle_gamma_nail, &f.circle_gamma_e_g, &f.circle_gamma_e_q});
    }
    case 7:
    case 8: {
      const core::CapacityFactorBlock& b = state == 1 ? w.capacity_stage : w.capacity_final;
      task::CapacityFactorSet& f = partial_factor_sets.capacity_factor_set[state];
      return {{b.nail_permanent_field, &f.capacity_gamma_g_nail},
              {b.nail_variable_field, &f.capacity_gamma_q_nail},
              {b.anchor_permanent_field, &f.capacity_gamma_g_anchor},
              {b.anchor_variable_field, &f.capacity_gamma_q_anchor},
              {b.friction_field, &f.capacity_gamma_phi},
              {b.cohesion_field, &f.capacity_gamma_c},
              {b.anchor_field, &f.capacity_gamma_anchor},
              {b.nail_field, &f.capacity_gamma_nail},
              {b.steel_field, &f.capacity_gamma_steel},
              {b.eta_anchor_field, &f.capacity_eta_anchor},
              {b.eta_nail_field, &f.capacity_eta_nail}};
    }
    default: {
      task::Polygon2FactorSet& f = partial_factor_sets.polygon2_factor_set[state];
      return frame_fields(state == 1 ? w.pullout_stage : w.pullout_final,
                          {&f.polygon2_gamma_g, &f.polygon2_gamma_q, &f.polygon2_gamma_water, &f.polygon2_gamma_phi,
                           &f.polygon2_gamma_c, &f.polygon2_gamma_anchor, &f.polygon2_gamma_nail, &f.polygon2_gamma_e_g,
                           &f.polygon2_gamma_e_q});
    }
  }
}

// The selections a panel is read with: load-case class, design situation, consequence class.
void select(int32 mode, int32 load_case, int32 situation, int32 consequence_class) {
  task::LoadCaseSelections& l = task::load_case_selections;
  const int s = mode % 2 == 1 ? task::stages_state : task::final_state;
  switch (mode) {
    case 1:
      l.design_situation_din = load_case;
      break;
    case 2:
      l.bearing_situation = situation;
      break;
    case 3:
    case 4:
      l.polygon1_load_case[s] = load_case, l.polygon1_situation[s] = situation, l.polygon1_class[s] = consequence_class;
      break;
    case 5:
    case 6:
      l.circle_load_case[s] = load_case, l.circle_situation[s] = situation, l.circle_class[s] = consequence_class;
      break;
    case 7:
    case 8:
      l.capacity_load_case[s] = load_case, l.capacity_situation[s] = situation, l.capacity_class[s] = consequence_class;
      break;
    default:
      l.polygon2_load_case[s] = load_case, l.polygon2_situation[s] = situation, l.polygon2_class[s] = consequence_class;
      break;
  }
}

class DefaultFactors : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
    gui::build_input_panels();
    core::undo_buffer.undo_button = core::master_window_widgets.undo_button;
  }
  void TearDown() override { gm::flush_callback_queue(); }

  // Gives every entry of the panel and its cell a value the defaults never hold.
  static void show_before(const std::vector<Shown>& panel, real value) {
    for (const Shown& s : panel) {
      gm::set_value_setting_real(s.entry, value);
      *s.cell = value;
    }
  }
};

struct DefaultsCase {
  const char* name;
  int32 mode;
  int32 standard;     // safety_standard
  int32 load_case;    // or the DIN load class of the facing design
  int32 situation;    // or the bearing choice
  int32 consequence;  // consequence class
  int32 extra;        // the design code (mode 1) or the bearing method (mode 2)
  std::vector<real> expected;
};

class DefaultsTable : public DefaultFactors, public ::testing::WithParamInterface<DefaultsCase> {};

// Each panel under each standard: the cells hold the table's defaults and the entries show them.
// The standard codes of the factor tables: global 1, EC 7 (A) 3, DIN 1054 2, EC 7 (D) 4; the
// two-body panels read the situations 4 to 6 of the tables.
TEST_P(DefaultsTable, CellsAndEntriesHoldTheDefaults) {
  const DefaultsCase& c = GetParam();
  task::slip_surface_options.safety_standard = c.standard;
  if (c.mode == 1) task::facing_design_input.design_code = c.extra;
  if (c.mode == 2) task::option_switches[task::switch_bearing_method] = c.extra;
  select(c.mode, c.load_case, c.situation, c.consequence);
  const std::vector<Shown> panel = panel_of(c.mode);
  // The circle panels keep their water factor: the tables do not write it.
  show_before(panel, 1.77f);
  gui::set_default_factors(c.mode, 0);
  ASSERT_EQ(panel.size(), c.expected.size());
  for (std::size_t i = 0; i < panel.size(); ++i) {
    EXPECT_FLOAT_EQ(*panel[i].cell, c.expected[i]) << c.name << " field " << i + 1;
    EXPECT_FLOAT_EQ(gm::enq_value_setting(panel[i].entry), c.expected[i]) << c.name << " entry " << i + 1;
  }
  EXPECT_EQ(core::program_state.data_modified, 1);
}

constexpr real kept_water = 1.77f;

INSTANTIATE_TEST_SUITE_P(
    PanelsAndStandards, DefaultsTable,
    ::testing::Values(
        DefaultsCase{"one_body_ec7a_bs2_cc1", 3, 2, 0, 2, 1, 0, {1.2f, 1.3f, 1.2f, 1.0f, 1.0f, 1.1f, 1.4f}},
        DefaultsCase{"one_body_final_ec7a_bs1_cc3", 4, 2, 0, 1, 3, 0, {1.35f, 1.5f, 1.35f, 1.0f, 1.0f, 1.25f, 1.6f}},
        DefaultsCase{"one_body_din1054_all_one", 3, 3, 2, 0, 0, 0, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        DefaultsCase{"one_body_final_ec7d_bs3", 4, 4, 0, 3, 0, 0, {1.1f, 1.1f, 1.1f, 1.0f, 1.0f, 1.1f, 1.2f}},
        DefaultsCase{"one_body_global_all_one", 3, 1, 1, 1, 1, 0, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        DefaultsCase{"two_body_ec7a_bs2_is_situation_5",
                     9,
                     2,
                     0,
                     2,
                     1,
                     0,
                     {1.0f, 1.1f, 1.0f, 1.05f, 1.05f, 1.0f, 1.0f, 1.2f, 1.3f}},
        DefaultsCase{
            "two_body_final_din1054_lf2", 10, 3, 2, 0, 0, 0, {1.0f, 1.2f, 1.0f, 1.15f, 1.15f, 1.1f, 1.3f, 1.0f, 1.0f}},
        DefaultsCase{"two_body_ec7d_bs1", 9, 4, 0, 1, 0, 0, {1.0f, 1.3f, 1.0f, 1.25f, 1.25f, 1.1f, 1.4f, 1.0f, 1.0f}},
        DefaultsCase{
            "circle_ec7a_bs3_cc3", 5, 2, 0, 3, 3, 0, {1.0f, 1.1f, kept_water, 1.1f, 1.1f, 1.0f, 1.0f, 1.0f, 1.0f}},
        DefaultsCase{"circle_final_din1054_lf1",
                     6,
                     3,
                     1,
                     0,
                     0,
                     0,
                     {1.0f, 1.3f, kept_water, 1.25f, 1.25f, 1.1f, 1.4f, 1.0f, 1.0f}},
        DefaultsCase{"capacity_ec7a_bs2_cc3",
                     7,
                     2,
                     0,
                     2,
                     3,
                     0,
                     {1.2f, 1.3f, 1.35f, 1.5f, 1.0f, 1.0f, 1.25f, 1.6f, 1.15f, 1.15f, 1.5f}},
        DefaultsCase{"capacity_final_ec7d_bs1",
                     8,
                     4,
                     0,
                     1,
                     0,
                     0,
                     {1.35f, 1.5f, 1.35f, 1.5f, 1.0f, 1.0f, 1.1f, 1.4f, 1.15f, 1.0f, 1.0f}},
        DefaultsCase{"capacity_final_global_all_one",
                     8,
                     1,
                     1,
                     1,
                     1,
                     0,
                     {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        DefaultsCase{"bearing_on_b_4435_case_2", 2, 2, 0, 2, 0, 4, {1.2f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        DefaultsCase{"bearing_ec7d_bs3", 2, 4, 0, 3, 0, 8, {1.0f, 1.0f, 1.1f, 1.1f, 1.1f, 1.2f, 1.1f}},
        DefaultsCase{"facing_on_b_4700", 1, 2, 0, 0, 0, 4, {1.35f, 1.5f, 1.5f, 1.15f}},
        DefaultsCase{"facing_din_1045_1_exceptional", 1, 3, 2, 0, 0, 5, {1.2f, 1.3f, 1.3f, 1.0f}},
        DefaultsCase{"facing_ec2_d", 1, 4, 0, 0, 0, 7, {1.35f, 1.5f, 1.5f, 1.15f}}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

// A polygonal page's defaults leave the cells of the other page of that state as they were, so
// that the next read of the page records no change there.
TEST_F(DefaultFactors, OnePolygonalPageKeepsTheOtherPagesCells) {
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  select(3, 0, 2, 1);
  select(9, 0, 2, 1);
  task::Polygon1FactorSet& one = partial_factor_sets.polygon1_factor_set[task::stages_state];
  task::Polygon2FactorSet& two = partial_factor_sets.polygon2_factor_set[task::stages_state];
  two.polygon2_gamma_g = 1.7f;
  two.polygon2_gamma_e_q = 1.8f;
  gui::set_default_factors(3, 0);
  EXPECT_FLOAT_EQ(one.polygon1_gamma_g, 1.2f);
  EXPECT_FLOAT_EQ(two.polygon2_gamma_g, 1.7f);
  EXPECT_FLOAT_EQ(two.polygon2_gamma_e_q, 1.8f);
  one.polygon1_gamma_nail = 1.9f;
  gui::set_default_factors(9, 0);
  EXPECT_FLOAT_EQ(two.polygon2_gamma_e_g, 1.2f);
  EXPECT_FLOAT_EQ(one.polygon1_gamma_nail, 1.9f);
  EXPECT_FLOAT_EQ(one.polygon1_gamma_g, 1.2f);
}

// The entries a call changed form one undo group: one Undo shows the old values again. A second
// call finds the defaults shown and records nothing, and the task stays unmodified.
TEST_F(DefaultFactors, OneCallIsOneUndoGroupAndARepeatRecordsNothing) {
  task::slip_surface_options.safety_standard = task::standard_ec7_2014;
  select(8, 0, 1, 0);
  const std::vector<Shown> panel = panel_of(8);
  show_before(panel, 2.0f);
  gui::set_default_factors(8, 0);
  const core::UndoBuffer& u = core::undo_buffer;
  ASSERT_EQ(u.entry_count, 11);
  for (int32 n = 1; n <= u.entry_count; ++n) {
    EXPECT_EQ(u.group[n], u.group[1]);
    EXPECT_FLOAT_EQ(u.old_value[n], 2.0f);
  }
  EXPECT_NE(u.group[1], 0);
  EXPECT_EQ(u.group_open, 0);

  core::program_state.data_modified = 0;
  gui::set_default_factors(8, 0);
  EXPECT_EQ(u.entry_count, 11);
  EXPECT_EQ(core::program_state.data_modified, 0);

  app::undo_last_input();
  EXPECT_EQ(u.entry_count, 0);
  for (const Shown& s : panel) EXPECT_FLOAT_EQ(gm::enq_value_setting(s.entry), 2.0f);
}

// Inside a group the caller opened, the entries join the caller's group.
TEST_F(DefaultFactors, EntriesJoinTheCallersGroup) {
  task::slip_surface_options.safety_standard = task::standard_din_1054;
  select(10, 2, 0, 0);
  show_before(panel_of(10), 2.0f);
  core::undo_group_begin();
  const int32 group = core::undo_buffer.group_counter;
  gui::set_default_factors(10, 0);
  EXPECT_EQ(core::undo_buffer.group_open, 1);
  core::undo_group_end();
  ASSERT_GT(core::undo_buffer.entry_count, 0);
  for (int32 n = 1; n <= core::undo_buffer.entry_count; ++n) EXPECT_EQ(core::undo_buffer.group[n], group);
}

// Both circle panels give the circle step both water factors of their own water value.
TEST_F(DefaultFactors, CirclePanelsSetBothWaterFactorsOfTheStep) {
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  partial_factor_sets.circle_factor_set[task::final_state].circle_gamma_water = 1.35f;
  gui::set_default_factors(6, 0);
  EXPECT_FLOAT_EQ(partial_factor_sets.circle_step_set.circle_step_gamma_water, 1.35f);
  EXPECT_FLOAT_EQ(partial_factor_sets.circle_step_set.circle_step_gamma_water2, 1.35f);
}

// During a calculation the circle modes give the analysis its factors and the water factors of
// the step, and nothing else: the entries keep the user's values, no undo entry is recorded and
// the task is not marked modified, so that the task read back after the run is the stored one.
TEST_F(DefaultFactors, TheCalculationsCircleDefaultsLeaveEntriesAndUndoAlone) {
  task::slip_surface_options.safety_standard = task::standard_din_1054;
  select(5, 1, 0, 0);
  const std::vector<Shown> panel = panel_of(5);
  show_before(panel, 1.6f);
  partial_factor_sets.circle_factor_set[task::stages_state].circle_gamma_water = 1.05f;
  core::program_state.calculation_running = 1;
  gui::set_default_factors(5, 0);
  core::program_state.calculation_running = 0;
  const task::CircleFactorSet& f = partial_factor_sets.circle_factor_set[task::stages_state];
  EXPECT_FLOAT_EQ(f.circle_gamma_q, 1.3f);
  EXPECT_FLOAT_EQ(f.circle_gamma_phi, 1.25f);
  EXPECT_FLOAT_EQ(f.circle_gamma_water, 1.05f);
  EXPECT_FLOAT_EQ(partial_factor_sets.circle_step_set.circle_step_gamma_water, 1.05f);
  EXPECT_FLOAT_EQ(partial_factor_sets.circle_step_set.circle_step_gamma_water2, 1.05f);
  for (const Shown& s : panel) EXPECT_FLOAT_EQ(gm::enq_value_setting(s.entry), 1.6f);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::undo_buffer.group_counter, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// A mode outside 1 to 10 changes nothing; a design code below 4 shows no entry of the facing
// panels and leaves the facing factors at 1.
TEST_F(DefaultFactors, OtherModesAndDesignCodesBelowFourShowNothing) {
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  const task::TaskData before = task::task_records;
  gui::set_default_factors(0, 0);
  gui::set_default_factors(11, 0);
  EXPECT_TRUE(task::task_records == before);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);

  task::facing_design_input.design_code = task::design_code_cleared;
  partial_factor_sets.design_factor_set.design_gamma_g = 1.4f;
  gm::set_value_setting_real(core::design_page_widgets.onorm_permanent_field, 1.4f);
  gui::set_default_factors(1, 0);
  EXPECT_FLOAT_EQ(partial_factor_sets.design_factor_set.design_gamma_g, 1.0f);
  EXPECT_FLOAT_EQ(gm::enq_value_setting(core::design_page_widgets.onorm_permanent_field), 1.4f);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
}

// Without the windows (the calculation's tests) every handle is 0: the cells get the defaults
// and nothing else is touched.
TEST(DefaultFactorsWithoutWindows, CellsGetTheDefaults) {
  test_support::fresh_state();
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  select(3, 0, 1, 1);
  gui::set_default_factors(3, 0);
  EXPECT_FLOAT_EQ(partial_factor_sets.polygon1_factor_set[task::stages_state].polygon1_gamma_g, 1.35f);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

}  // namespace
