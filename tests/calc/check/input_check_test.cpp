// The input check: the sample task and valid tasks of each standard pass; a
// table of single faults, each with the one message it must give and the page
// it belongs to; the mends; and counts or indices at their limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/calc.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/stacked_sections.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using core::program_state;
using namespace task;

// ---- set-up --------------------------------------------------------------------------------------
// The sample task with the build's message file, messages recorded as in a calculation run.
void sample_task() {
  // Tests call sample_task() several times in one body and compare the message lists of the runs,
  // so each call has to start from a state with nothing left of the run before, neither mended
  // input values nor recorded messages.
  test_support::fresh_state();
  app::load_task_defaults(1);
  // The directory's string gets its closing slash here, because prog_root is held as plain text.
  core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
  program_state.messages_enabled = 1;
  // Mode 2 puts the messages into the run's list, which messages() and value_of() read. The test
  // of the box texts sets mode 0 after this call, so the order of the two matters there.
  program_state.output_mode = 2;
  // Tests read a run_status above 0 as "an error was found", so it must be 0 before the check
  // runs.
  program_state.run_status = 0;
}

// Signed numbers of the run's message list (+ error, - warning).
std::vector<int32> messages() {
  // Copies the numbers in the order they were recorded, repeats included. Some tests compare this
  // whole vector, so order and number of entries count.
  std::vector<int32> out;
  // The message list is filled from index 1, so the last entry is at message_count itself, not one
  // below it.
  for (int32 i = 1; i <= program_state.run_message_list.message_count; ++i) {
    out.push_back(program_state.run_message_list.message_numbers[i]);
  }
  return out;
}

// The sign is part of the number: has(list, 5558) does not find the warning -5558.
bool has(const std::vector<int32>& list, int32 signed_number) {
  return std::find(list.begin(), list.end(), signed_number) != list.end();
}

// The integer value recorded with a message, -999 when it is not listed.
int32 value_of(int32 signed_number) {
  const core::RunMessageList& l = program_state.run_message_list;
  // The first entry with this number wins, so a second entry with another value goes unseen;
  // entries_of() collects them all.
  for (int32 i = 1; i <= l.message_count; ++i) {
    if (l.message_numbers[i] == signed_number) return l.message_int_values[i];
  }
  // A message recorded with the value -999 could not be told from one that is not listed. The
  // fault table uses the same number for "do not compare the value".
  return -999;
}

// Only numbers above 0 are errors, so a list of warnings passes, and so does an empty list.
bool no_errors(const std::vector<int32>& list) {
  return std::none_of(list.begin(), list.end(), [](int32 n) { return n > 0; });
}

using Change = std::function<void()>;

// A profile is called without a test for emptiness, and calling an empty std::function throws. A
// task that needs no change therefore gets this function, which does nothing.
void none() {}

// ---- valid tasks of each standard ------------------------------------------------------------------
void select_all(int32 v) {
  LoadCaseSelections& s = load_case_selections;
  // Index 1 stands for the construction stages and index 2 for the final state, as the fault cases
  // for the two factor sets show. Faults later clear one of the two, so both must be sound here.
  for (int st = 1; st <= 2; ++st) {
    s.polygon1_load_case[st] = s.polygon2_load_case[st] = v;
    s.polygon1_situation[st] = s.polygon2_situation[st] = v;
    s.polygon1_class[st] = s.polygon2_class[st] = v;
    s.circle_load_case[st] = s.circle_situation[st] = s.circle_class[st] = v;
    s.capacity_load_case[st] = s.capacity_situation[st] = s.capacity_class[st] = v;
  }
  // The bearing check has one choice for both states, so it stands outside the loop.
  s.bearing_situation = v;
}

// Both polygonal methods and a grid of circle centres above the ground.
void all_methods(int32 standard, int32 bearing_method) {
  // Standard and bearing method have to fit each other: 2 goes with 9, 3 with 5 and 4 with 8. A
  // standard given with the method of another is an error, for instance 7085 for standard 2 with
  // method 8.
  slip_surface_options.safety_standard = standard;
  option_switches[switch_bearing_method] = bearing_method;
  // One selection is made for load case, situation and class alike, so the same set-up serves
  // standards that ask for different ones of them.
  select_all(1);
  slip_surface_options.method_one_body = 1;
  slip_surface_options.method_two_bodies = 1;
  slip_surface_options.method_circles = 1;
  slip_surface_options.capacity_check = 1;
  // The value 1 chooses the grid of centres; ec7_a_automatic() overwrites it afterwards.
  option_switches[switch_circle_centres] = 1;
  CircleSearchInput& c = circle_search_input;
  // Only corners 1 (35, 40) and 3 (45, 50) are given. The check itself works out corners 2 and 4
  // from them.
  c.grid_x[1] = 35.0f;
  c.grid_y[1] = 40.0f;
  c.grid_x[3] = 45.0f;
  c.grid_y[3] = 50.0f;
  c.grid_divisions_h = 2;
  c.grid_divisions_v = 2;
  c.arc_wedges = 1;
  c.lengths_used = 1;
  // The step belongs to the automatic search and is not checked under the grid. It is set all the
  // same, so that the automatic profile only has to turn the switch.
  c.centre_step = 0.5f;
  for (int st = 1; st <= 2; ++st) {
    // With 1.3 the warning -7116 about low factors stays away. The case circle_low_factors lowers
    // one factor to 1.2 and expects that warning as something new, so it must not be in the run
    // without the fault.
    partial_factor_sets.circle_factor_set[st].circle_gamma_phi = 1.3f;
    partial_factor_sets.circle_factor_set[st].circle_gamma_c = 1.3f;
  }
}

void ec7_a() { all_methods(2, 9); }
// The same with the automatic search of the centres ("autom. Suche").
void ec7_a_automatic() {
  // This must come first: it sets the switch for the centres to the grid, which the next line then
  // changes.
  ec7_a();
  option_switches[switch_circle_centres] = centres_automatic;
}
void din_1054() { all_methods(3, 5); }
void ec7_d() { all_methods(4, 8); }

void recalculation() {
  slip_surface_options.slip_surface_mode = 2;
  // The kink (34, 33) lies right of and above the wall foot (32, 30) and below the ground, and the
  // end at x = 40 lies right of the kink. Three fault cases each break one of these relations:
  // kink y to 29.9, kink y to 37, end x to 33.
  recalculation_input.kink_x = 34.0f;
  recalculation_input.kink_y = 33.0f;
  recalculation_input.sliding_bodies = 2;
  recalculation_input.end_x = 40.0f;
}

void facing(int32 code) {
  FacingDesignInput& f = facing_design_input;
  f.facing_design_on = 1;
  f.design_code = code;
  f.reinforcement_layout = 1;
  f.result_extent = 1;
  // These choices are set for every code, though the fault cases ask for them only under code 5,
  // so one function can serve all three codes.
  f.din_symmetric = f.din_minimum_mode = f.din_minimum_size = f.din_neutral_axis_limit = 1;
  load_case_selections.design_situation_din = 1;
  // Code 6 also turns on the punching check, which needs a shape and sizes for the plates of both
  // nails and anchors. Without them the valid profile would itself bring the errors that the plate
  // cases expect.
  if (code == 6) {
    f.punching_check = 1;
    f.nail_plate_shape[1] = f.anchor_plate_shape[1] = 1;
    // Plate sizes are in centimetres while the wall is in metres: 20 gives a half width of 0.1 m.
    f.nail_plate_size[1] = f.anchor_plate_size[1] = 20.0f;
    f.nail_plate_width[1] = f.anchor_plate_width[1] = 20.0f;
  }
}
void facing_onb() { facing(4); }
void facing_din() { facing(5); }
void facing_ec2_a() { facing(6); }

// A line load that fits the sample task.
void line_load(real x, real load) {
  option_switches[switch_line_loads_present] = 1;
  // The count is raised first, so the first load goes to index 1 and a second call adds the next
  // row. Nothing here limits the count to the table's size.
  const int32 i = ++line_load_table.load_count;
  line_load_table.x[i] = x;
  line_load_table.load[i] = load;
  // A variable flag of 2 and a start stage of 1 are set values. A flag left at 0 would bring the
  // warning -7152, which would then show up beside the message of the case.
  line_load_table.load_variable[i] = 2;
  line_load_table.from_stage[i] = 1;
}

// Row r of the working copy becomes an anchor row with sound values.
void anchor_row(int32 r) {
  // Only the working copy is changed, not the table of all sections, since the check reads the
  // current section from the working copy.
  RowValues& row = current_wall_section.nail_row_table[r];
  row[col_body_length] = 3.0f;
  row[col_anchor_force] = 100.0f;
  // The section's general anchor length and force are set along with the row. Some cases call this
  // within the fault and not in the profile, so any message it caused would count as an additional
  // one and fail the case.
  current_wall_section.anchor_length = 6.0f;
  current_wall_section.anchor_force = 100.0f;
}

// Replaces the points of line k, where 0 is the final ground surface and k from 1 on the lower
// boundary of layer k. Points beyond the new count keep their old values, and the caller has to
// stay within max_points.
void set_line(int k, std::initializer_list<std::pair<real, real>> points) {
  layer_lines.point_count[k] = static_cast<int32>(points.size());
  // The counter is raised before use because points are numbered from 1.
  int32 p = 0;
  for (const auto& [x, y] : points) {
    ++p;
    layer_lines.line_x[k][p] = x;
    layer_lines.line_y[k][p] = y;
  }
}

void set_water(std::initializer_list<std::pair<real, real>> points) {
  groundwater_work_lines.point_count[1] = static_cast<int32>(points.size());
  int32 p = 0;
  for (const auto& [x, y] : points) {
    ++p;
    groundwater_work_lines.x[1][p] = x;
    groundwater_work_lines.y[1][p] = y;
  }
}

// Gives a reference, so a case can write row(2)[col_length] = 0.0f and change the current section
// in place. Rows count from 1.
RowValues& row(int32 r) { return current_wall_section.nail_row_table[r]; }

// Warnings are allowed here; only an error fails a combination.
TEST(InputCheckValidTasks, TheSampleTaskAndEachStandardPassWithoutError) {
  // The last profile joins two of the others, so that circles, capacity and facing design are all
  // on in the same task.
  const Change profiles[] = {none, ec7_a, din_1054, ec7_d, recalculation, facing_onb, facing_din, facing_ec2_a, [] {
                               ec7_a();
                               facing_ec2_a();
                             }};
  for (const Change& profile : profiles) {
    // Mode 0 is the full check and 1 to 6 are the pages. With nine profiles this makes 63 runs.
    for (int32 mode = 0; mode <= 6; ++mode) {
      // The check mends values in the task itself, so each mode needs a fresh one; otherwise a
      // later mode would see input that an earlier one had already changed.
      sample_task();
      profile();
      calc::check_input_data(mode);
      const std::vector<int32> list = messages();
      // The first entry is shown only if there is one, since the message text is also built from
      // an empty list on failure.
      EXPECT_TRUE(no_errors(list)) << "mode " << mode << ", first entry " << (list.empty() ? 0 : list[0]);
      EXPECT_LE(program_state.run_status, 0);
    }
  }
}

TEST(InputCheckValidTasks, TheSampleTaskIsSilentOnceItsLoadActsInAllStages) {
  sample_task();
  // At program start the sample's area load has no stage code, which alone would bring the warning
  // -7152.
  area_load_table.from_stage[1] = 1;  // "für alle", as the loads mask shows it
  report_section_flags[25] = 2;       // no capacity report under global safety factors
  calc::check_input_data(0);
  EXPECT_EQ(messages(), std::vector<int32>{});
  EXPECT_EQ(program_state.run_status, 0);
}

// ---- single faults --------------------------------------------------------------------------------
struct FaultCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  int32 mode;  // the page being left, 0 for the checks of a full check only
  // The profile is applied in the runs with and without the fault, so a message it causes by
  // itself cancels out. The fault is applied only after it and may overwrite what it set.
  Change profile;
  Change fault;
  int32 expected;             // + error, - warning
  // With -999 the value is not compared at all, which does not claim that the message has none.
  int32 value;                // integer value of the message, -999 for none
  // The set is exact: a further number that the fault gives and that is not listed here fails the
  // case, as does a listed one that does not come.
  std::set<int32> also = {};  // further numbers the same fault must give
};

class InputCheckFault : public ::testing::TestWithParam<FaultCase> {};

// The same page is checked twice, first without and then with the fault, and only the numbers that
// are new in the second run are judged. The sample's own -7152 is in both runs and so drops out,
// without each case having to name it.
TEST_P(InputCheckFault, GivesItsOwnMessageOnItsPage) {
  const FaultCase& c = GetParam();
  sample_task();
  // This run comes first because its messages have to be copied before the task is set up again.
  c.profile();
  calc::check_input_data(c.mode);
  const std::vector<int32> base = messages();

  // Set up anew, because the run before may have mended values of the task.
  sample_task();
  c.profile();
  c.fault();
  calc::check_input_data(c.mode);
  const std::vector<int32> list = messages();
  std::set<int32> added;
  for (int32 n : list) {
    // A number that is already in the list without the fault is not counted as new. The expected
    // message must therefore be absent there, or the comparison below fails. Repeats of a number
    // fall together in the set.
    if (!has(base, n)) added.insert(n);
  }
  std::set<int32> expected = c.also;
  expected.insert(c.expected);
  EXPECT_EQ(added, expected);
  // Only the value of the main message is compared, not those of the numbers in also.
  if (c.value != -999) {
    EXPECT_EQ(value_of(c.expected), c.value);
  }
  // A page is marked for errors only, and the full check has no page, so warnings and cases of
  // mode 0 are left out.
  if (c.mode > 0 && c.expected > 0) {
    EXPECT_TRUE(calc::input_check_marks_page(c.mode));
  }

  // A full check finds it too.
  sample_task();
  c.profile();
  c.fault();
  calc::check_input_data(0);
  // Only the main message is asked for here. Other pages may add their own numbers in a full
  // check, so the exact set is not compared.
  EXPECT_TRUE(has(messages(), c.expected));
}

// The same number that value_of() gives for a message that is not listed; the two have to stay
// equal to the -999 tested in the fault test.
constexpr int32 no_value = -999;
// These are the mode numbers of check_input_data, named after the page being left.
constexpr int32 wall = 1, terrain = 2, loads = 3, design = 4, checks = 5, output = 6, full = 0;

// Each fault is one change that breaks one rule. Where a rule is looked at only under some option,
// the fault or its profile turns that option on too, and all that is set beside the fault must
// itself be sound.
const FaultCase fault_cases[] = {
    // Wall sections.
    {"wall_type", wall, none, [] { wall_section_table.wall_type[1] = 3; }, 7108, 1},
    {"negative_unit_weight", wall, none, [] { current_wall_section.wall_unit_weight = -1.0f; }, 7004, 1},
    {"thickness", wall, none, [] { current_wall_section.wall_thickness = 0.0f; }, 7005, 1},
    {"foot_right_of_head", wall, none, [] { current_wall_section.foot_x = 33.5f; }, 7006, 1},
    {"foot_not_below_head", wall, none, [] { current_wall_section.foot_y = 36.0f; }, 7007, 1, {9911}},
    {"first_row_distance", wall, none, [] { current_wall_section.first_row_distance = 0.0f; }, 7008, 1},
    {"row_spacing", wall, none, [] { current_wall_section.row_spacing = 0.0f; }, 7009, 1},
    {"horizontal_spacing", wall, none, [] { current_wall_section.horizontal_spacing = 0.0f; }, 7010, 1},
    {"no_row_of_its_kind", wall, none, [] { wall_section_table.wall_type[1] = anchor_wall; }, 7150, 1},
    {"nail_length", wall, none, [] { current_wall_section.nail_length = 0.0f; }, 7011, no_value},
    {"nail_inclination", wall, none, [] { current_wall_section.nail_inclination = 61.0f; }, 7012, 1},
    {"bond_limit_force", wall, none, [] { current_wall_section.bond_limit_force = 0.0f; }, 7013, no_value},
    {"back_face", wall, none, [] { current_wall_section.body_back_inclination = -61.0f; }, 7014, 1},
    {"no_rows", wall, none, [] { current_wall_section.current_row_count = 0; }, 7016, 1, {7150}},
    {"plate_over_first_row", wall, none,
     [] {
       facing_design_input.punching_check = 1;
       // The half width of 0.55 m is just more than the 0.5 m set below for the first row, so the
       // plate reaches beyond the wall's head.
       facing_design_input.nail_plate_size[1] = 110.0f;  // half width 0.55 m
       current_wall_section.first_row_distance = 0.5f;
     },
     -7117, no_value},
    {"plate_under_last_row", wall, none,
     [] {
       facing_design_input.punching_check = 1;
       // The half width must be more than the last row's distance from the foot, but not more than
       // the first row's from the head; otherwise -7117 would come as well.
       facing_design_input.nail_plate_size[1] = 160.0f;  // half width 0.8 m
     },
     -7118, no_value},
    {"first_row", wall, none, [] { row(1)[col_distance] = 0.0f; }, 7017, 1},
    {"row_distance", wall, none, [] { row(2)[col_distance] = 0.0f; }, 7018, 2},
    {"row_length", wall, none, [] { row(3)[col_length] = 0.0f; }, 7019, 3},
    {"body_length", wall, none, [] { row(2)[col_body_length] = -1.0f; }, 7020, 2},
    {"row_inclination", wall, none, [] { row(2)[col_inclination] = 70.0f; }, 7021, 2},
    {"nail_force", wall, none, [] { row(4)[col_nail_force] = 0.0f; }, 7022, 4},
    {"anchor_force", wall, none,
     [] {
       // The row is first made a sound anchor row and then spoiled in one value. The other way
       // round, anchor_row() would put the force back to 100.
       anchor_row(2);
       row(2)[col_anchor_force] = 0.0f;
     },
     7023, 2},
    {"prestress", wall, none,
     [] {
       // The prestress is a value of anchors, so the row must become an anchor row for the check
       // to look at it.
       anchor_row(2);
       row(2)[col_prestress] = -1.0f;
     },
     7024, 2},
    {"spring", wall, none,
     [] {
       anchor_row(2);
       row(2)[col_spring] = -1.0f;
     },
     7025, 2},
    {"second_section_right", wall,
     [] {
       // A sound second section is the profile: its head (32, 30) is the foot of the first one.
       // The fault then moves the head 0.5 m to the right. Section 2 is not the current one, so
       // its values go into the section table and not into the working copy.
       wall_section_table.section_count = 2;
       wall_section_table.wall_type[2] = nail_wall;
       wall_section_table.nail_row_count[2] = 1;
       auto& v = wall_section_table.section_values[2];
       v[sv_head_x] = 32.0f;
       v[sv_head_y] = 30.0f;
       v[sv_foot_x] = 31.5f;
       v[sv_foot_y] = 26.0f;
       // The one row of section 2 needs a length, since a row length of 0 is an error of its own.
       wall_section_table.nail_tables[2][1][col_length] = 3.0f;
     },
     [] { wall_section_table.section_values[2][sv_head_x] = 32.5f; }, 7105, 2},
    {"second_section_above", wall,
     [] {
       // The same sound second section as in the case before; here the fault lifts its head from
       // 30 to 30.5 m, above the foot it should join.
       wall_section_table.section_count = 2;
       wall_section_table.wall_type[2] = nail_wall;
       wall_section_table.nail_row_count[2] = 1;
       auto& v = wall_section_table.section_values[2];
       v[sv_head_x] = 32.0f;
       v[sv_head_y] = 30.0f;
       v[sv_foot_x] = 31.5f;
       v[sv_foot_y] = 26.0f;
       wall_section_table.nail_tables[2][1][col_length] = 3.0f;
     },
     [] { wall_section_table.section_values[2][sv_head_y] = 30.5f; }, 7106, 2},

    // Terrain and layers.
    {"layer_count", terrain, none, [] { soil_layer_table.layer_count = 0; }, 1, no_value},
    {"initial_below_final", terrain, none, [] { ground_surface_lines.initial_surface.y[4] = 35.0f; }, 7026,
     no_value},
    {"point_count", terrain, none, [] { layer_lines.point_count[1] = 1; }, 2, 1, {3}},
    {"line_ends", terrain, none, [] { layer_lines.line_x[1][2] = 59.0f; }, 3, 1},
    {"head_not_on_ground", terrain, none, [] { current_wall_section.head_x = 33.01f; }, 7079, no_value},
    {"ground_through_foot", terrain, none,
     [] {
       // Point 3 of the final ground is put exactly on the wall foot (32, 30). The value 1 of the
       // message is the section whose foot it is.
       layer_lines.line_x[0][3] = 32.0f;
       layer_lines.line_y[0][3] = 30.0f;
     },
     9934, 1},
    {"first_points_equal_x", terrain, none, [] { set_line(1, {{0, 0}, {0, 0.5f}, {60, 0}}); }, 14, 1},
    {"x_decreasing", terrain, none, [] { set_line(1, {{0, 0}, {40, 0}, {30, 0}, {60, 0}}); }, 4, 1},
    // A point repeated as a copy of the one before: after the first two points, as a vertical
    // step of no height, which no other check sees.
    {"point_repeated", terrain, none, [] { set_line(1, {{0, 0}, {30, 0}, {30, 0}, {60, 0}}); }, 9930, 1},
    {"surface_point_repeated", terrain, none,
     [] {
       layer_lines.point_count[0] += 1;
       // A copy of point 3 is put in as point 4. The loop runs from the end downwards so that each
       // point is moved before its place is overwritten; at p = 4 it copies point 3 and stops. The
       // value 0 of the message is the number of the line.
       for (int32 p = layer_lines.point_count[0]; p > 3; --p) {
         layer_lines.line_x[0][p] = layer_lines.line_x[0][p - 1];
         layer_lines.line_y[0][p] = layer_lines.line_y[0][p - 1];
       }
     },
     9930, 0},
    {"initial_x_not_increasing", terrain, none, [] { ground_surface_lines.initial_surface.x[3] = 25.0f; }, 7126,
     no_value},
    {"negative_coordinate", full, none, [] { set_line(1, {{0, -1}, {60, -1}}); }, 15, 1},
    {"boundary_above_boundary", full, none,
     [] {
       soil_layer_table.layer_count = 2;
       soil_layer_table.layer_parameters[2] = soil_layer_table.layer_parameters[1];  // a soil with weight
       // A rise of 0.006 m over boundary 1 is just beyond what the check lets pass; the clipping
       // cases below show that 0.004 m is still accepted.
       set_line(2, {{0, 0.006f}, {60, 0.006f}});
     },
     -5558, 2},
    {"boundary_not_clipped", full, none,
     [] {
       // Boundary 2 crosses the zigzag of boundary 1 too often to be laid under it.
       soil_layer_table.layer_count = 2;
       soil_layer_table.layer_parameters[2] = soil_layer_table.layer_parameters[1];
       // Boundary 1 uses all 30 points it can have. The level line at 10.5 crosses each of its 29
       // pieces, and the line laid under it would also need the 15 low points at 10, so at least
       // 44 corners, more than a line can hold.
       layer_lines.point_count[1] = max_points;
       for (int p = 1; p <= max_points; ++p) {
         // Point 1 comes to x = 0 and the last one to x = 60, since p - 1 is divided by max_points
         // - 1. The ends must fit the task's width, or the error 3 would join the expected
         // numbers.
         layer_lines.line_x[1][p] = 60.0f * static_cast<real>(p - 1) / static_cast<real>(max_points - 1);
         layer_lines.line_y[1][p] = p % 2 == 1 ? 10.0f : 11.0f;
       }
       set_line(2, {{0, 10.5f}, {60, 10.5f}});
     },
     6, 2, {-5558, 9950}},
    {"lowest_layer_above_base", full, none,
     [] { set_line(1, {{0, 0}, {31.5f, 0}, {32, 30.1f}, {33, 30.1f}, {34, 0}, {60, 0}}); }, 7027, 1},
    {"ground_far_from_foot", full, none, [] { layer_lines.line_y[0][3] = 28.5f; }, -7101, no_value},
    {"unit_weight", terrain, none, [] { soil_layer_table.layer_parameters[1][1] = -1.0f; }, 7028, 1},
    {"cohesion", terrain, none, [] { soil_layer_table.layer_parameters[1][3] = -1.0f; }, 7029, 1},
    {"friction_negative", terrain, none, [] { soil_layer_table.layer_parameters[1][4] = -1.0f; }, 7029, 1},
    {"friction_90", terrain, none, [] { soil_layer_table.layer_parameters[1][4] = 90.0f; }, 9992, 1},
    {"friction_1000", terrain, none, [] { soil_layer_table.layer_parameters[1][4] = 1000.0f; }, 9992, 1},
    {"wall_steeper_than_friction", terrain, [] { option_switches[switch_earth_pressure_and_forces] = 1; },
     [] { soil_layer_table.layer_parameters[1][4] = 5.0f; }, -7111, 1},

    // Groundwater.
    {"water_points", terrain, none, [] { groundwater_work_lines.point_count[1] = 1; }, 9, no_value, {10}},
    {"water_ends", terrain, none, [] { groundwater_work_lines.x[1][2] = 59.0f; }, 10, no_value},
    {"water_x_decreasing", terrain, none, [] { set_water({{0, 28}, {40, 28}, {30, 28}, {60, 28}}); }, 11, no_value},
    {"water_point_repeated", terrain, none, [] { set_water({{0, 28}, {40, 28}, {40, 28}, {60, 28}}); }, 9930, -1},
    {"water_below_lowest_layer", terrain, none, [] { groundwater_work_lines.y[1][2] = -1.0f; }, 12, no_value},
    {"water_above_foot", terrain, none, [] { set_water({{0, 31}, {60, 31}}); }, 7151, 1},

    // Loads.
    {"line_load_outside", loads, none, [] { line_load(61.0f, 10.0f); }, 7031, 1},
    {"line_load_negative", loads, none, [] { line_load(40.0f, -5.0f); }, 7032, 1},
    {"area_loads_over_20", full, none,
     [] {
       area_load_table.load_count = 21;
       for (int i = 2; i <= 21; ++i) {
         // The starts run from 38 m for load 2 to 57 m for load 21, all left of the end at 60 m.
         // Every added load is sound in itself, so only the count is at fault.
         area_load_table.x_start[i] = 36.0f + static_cast<real>(i);
         area_load_table.x_end[i] = 60.0f;
         area_load_table.load_start[i] = area_load_table.load_end[i] = 5.0f;
         area_load_table.load_variable[i] = 2;
         area_load_table.from_stage[i] = 1;
       }
     },
     7033, no_value},
    {"area_load_outside", loads, none, [] { area_load_table.x_end[1] = 61.0f; }, 7034, 1},
    {"area_load_reversed", loads, none, [] { area_load_table.x_end[1] = 35.0f; }, 7035, 1},
    {"area_load_negative", loads, none, [] { area_load_table.load_end[1] = -1.0f; }, 7036, 1},
    {"line_loads_close", loads, none,
     [] {
       line_load(40.0f, 5.0f);
       // The two loads stand 0.01 m apart, closer than the check accepts without a warning.
       line_load(40.01f, 5.0f);
     },
     -4074, no_value},
    {"line_load_at_area_start", loads, none, [] { line_load(35.01f, 5.0f); }, -4075, no_value},
    {"variable_loads_ignored", loads, none, [] { slip_surface_options.variable_loads = 2; }, -4050, no_value},

    // Facing design.
    {"design_code", design, none, [] { facing_design_input.design_code = 1; }, 7073, no_value},
    {"concrete_grade", design, none, [] { facing_design_input.concrete_grade[1] = 0; }, 7074, 1},
    {"steel_grade", design, facing_onb, [] { facing_design_input.steel_grade[1] = 0; }, 7075, 1},
    {"cover", design, facing_onb, [] { facing_design_input.cover_air[1] = 0.0f; }, 7076, 1},
    {"cover_thick", design, facing_onb, [] { facing_design_input.cover_earth[1] = 0.2f; }, 7088, 1},
    {"onb_layout", design, facing_onb, [] { facing_design_input.reinforcement_layout = 0; }, 3807, no_value},
    {"onb_extent", design, facing_onb, [] { facing_design_input.result_extent = 0; }, 3808, no_value},
    {"din_symmetry", design, facing_din, [] { facing_design_input.din_symmetric = 0; }, 3820, no_value},
    {"din_minimum_mode", design, facing_din, [] { facing_design_input.din_minimum_mode = 0; }, 3821, no_value},
    {"din_minimum_size", design, facing_din, [] { facing_design_input.din_minimum_size = 0; }, 3822, no_value},
    {"din_lightweight", design, facing_din, [] { facing_design_input.lightweight_concrete = 2; }, 3823, no_value},
    {"din_neutral_axis", design, facing_din, [] { facing_design_input.din_neutral_axis_limit = 0; }, 3824, no_value},
    {"din_given_minimum", design, facing_din, [] { facing_design_input.din_minimum_size = 2; }, 3825, no_value},
    {"din_load_case", design, facing_din, [] { load_case_selections.design_situation_din = 0; }, 3826, no_value},
    {"gamma_g", design, facing_onb, [] { partial_factor_sets.design_factor_set.design_gamma_g = 0.0f; }, 3812,
     no_value},
    {"gamma_q", design, facing_onb, [] { partial_factor_sets.design_factor_set.design_gamma_q = -1.0f; }, 3813,
     no_value},
    {"gamma_c", design, facing_onb, [] { partial_factor_sets.design_factor_set.design_gamma_c = 0.0f; }, 3814,
     no_value},
    {"gamma_s", design, facing_onb, [] { partial_factor_sets.design_factor_set.design_gamma_s = 0.0f; }, 3815,
     no_value},
    {"nail_plate_shape", design, facing_ec2_a, [] { facing_design_input.nail_plate_shape[1] = 0; }, 3827, no_value},
    {"nail_plate_size", design, facing_ec2_a, [] { facing_design_input.nail_plate_size[1] = 0.0f; }, 3828,
     no_value},
    {"nail_plate_width", design, facing_ec2_a,
     [] {
       // The width is asked for with shape 2, so the shape is changed from the profile's 1 before
       // the width is cleared.
       facing_design_input.nail_plate_shape[1] = 2;
       facing_design_input.nail_plate_width[1] = 0.0f;
     },
     3829, no_value},
    {"anchor_plate_shape", design, [] { facing_ec2_a(); anchor_row(5); },
     [] { facing_design_input.anchor_plate_shape[1] = 0; }, 3830, no_value},
    {"anchor_plate_size", design, [] { facing_ec2_a(); anchor_row(5); },
     [] { facing_design_input.anchor_plate_size[1] = 0.0f; }, 3831, no_value},
    {"anchor_plate_width", design, [] { facing_ec2_a(); anchor_row(5); },
     [] {
       // As with the nail plate, the shape 2 makes the width count. The profile has made row 5 an
       // anchor row, so that the anchor plate is looked at too.
       facing_design_input.anchor_plate_shape[1] = 2;
       facing_design_input.anchor_plate_width[1] = 0.0f;
     },
     3832, no_value},

    // Verification options and stages.
    {"standard", checks, none, [] { slip_surface_options.safety_standard = 0; }, 7037, no_value},
    {"slip_surface_mode", checks, none, [] { slip_surface_options.slip_surface_mode = 0; }, 7093, no_value},
    {"kink_point", checks, none, [] { slip_surface_options.kink_point_position = 0; }, 7082, no_value},
    {"required_safety", checks, none,
     [] {
       slip_surface_options.optimise_lengths = 1;
       // Nails of 4 m are short enough to keep the warning -7090 away, which the sample's own
       // length brings once lengths are optimised. That leaves 7046 for the required safety alone.
       current_wall_section.nail_length = 4.0f;
     },
     7046, no_value},
    {"long_nails_optimised", checks, none,
     [] {
       slip_surface_options.optimise_lengths = 1;
       // The counterpart of the case before: the required safety is given, so 7046 stays away and
       // only the sample's long nails are left to report.
       slip_surface_options.required_safety = 1.5f;
     },
     -7090, 1},
    {"long_nails_at_edge", checks, none, [] { slip_surface_options.kink_point_position = 2; }, -7091, no_value},
    {"redistribution", checks, none, [] { earth_pressure_options.redistribution = 0; }, 7038, no_value},
    {"reduction_zero", checks, none, [] { earth_pressure_options.active_pressure_reduction = 0.0f; }, 7039,
     no_value},
    {"reduction_over_1", checks, none, [] { earth_pressure_options.active_pressure_reduction = 1.1f; }, 7040,
     no_value},
    {"stage_levels", checks, none,
     [] {
       construction_stage_table.stage_count = 2;
       construction_stage_table.stage_level[2] = 33.0f;
     },
     7042, no_value},
    {"stage_outside_sections", checks, none, [] { construction_stage_table.stage_level[1] = 29.5f; }, 7100, 1},
    {"stage_more_rows", checks, none, [] { construction_stage_table.stage_nail_rows[1] = 6; }, 7044, 1, {7110}},
    {"stage_negative_rows", checks, none, [] { construction_stage_table.stage_anchor_rows[1] = -1; }, 7045, 1},
    {"stage_rows_below_level", checks, none, [] { construction_stage_table.stage_nail_rows[1] = 4; }, 7110, 1},
    {"one_body_load_case", checks, din_1054, [] { load_case_selections.polygon1_load_case[2] = 0; }, 7048,
     no_value},
    {"one_body_situation", checks, ec7_a, [] { load_case_selections.polygon1_situation[1] = 0; }, 7049, no_value},
    {"one_body_class", checks, ec7_a, [] { load_case_selections.polygon1_class[2] = 0; }, 7050, no_value},
    {"one_body_stage_factor", checks, ec7_a,
     [] { partial_factor_sets.polygon1_factor_set[1].polygon1_gamma_c = 0.0f; }, 7051, no_value},
    {"one_body_final_factor", checks, ec7_a,
     [] { partial_factor_sets.polygon1_factor_set[2].polygon1_gamma_g = 0.0f; }, 7052, no_value},
    {"two_bodies_load_case", checks, din_1054, [] { load_case_selections.polygon2_load_case[1] = 0; }, 7127,
     no_value},
    {"two_bodies_situation", checks, ec7_d, [] { load_case_selections.polygon2_situation[2] = 0; }, 7128, no_value},
    {"two_bodies_class", checks, ec7_a, [] { load_case_selections.polygon2_class[1] = 0; }, 7129, no_value},
    {"two_bodies_stage_factor", checks, ec7_a,
     [] { partial_factor_sets.polygon2_factor_set[1].polygon2_gamma_e_q = 0.0f; }, 7130, no_value},
    {"two_bodies_final_factor", checks, ec7_a,
     [] { partial_factor_sets.polygon2_factor_set[2].polygon2_gamma_nail = 0.0f; }, 7131, no_value},
    {"recalc_foot_beyond_kink", checks, recalculation, [] { recalculation_input.kink_y = 29.9f; }, 7094, no_value},
    {"recalc_kink_above_ground", checks, recalculation, [] { recalculation_input.kink_y = 37.0f; }, 7095, no_value},
    {"recalc_end_left_of_kink", checks, recalculation, [] { recalculation_input.end_x = 33.0f; }, 7096, no_value},

    // Circular slip surfaces.
    {"centres", checks, ec7_a, [] { option_switches[switch_circle_centres] = 0; }, 7053, no_value},
    {"grid_outside", checks, ec7_a, [] { circle_search_input.grid_x[3] = 61.0f; }, 7054, no_value},
    {"grid_corners", checks, ec7_a, [] { circle_search_input.grid_y[3] = 39.0f; }, 7055, no_value},
    {"grid_below_ground", checks, ec7_a, [] { circle_search_input.grid_y[1] = 36.5f; }, 7056, no_value},
    {"grid_divisions", checks, ec7_a, [] { circle_search_input.grid_divisions_h = -1; }, 7057, no_value},
    // More divisions than a grid search ends on in reasonable time; the value of a damaged file.
    {"grid_too_fine", checks, ec7_a, [] { circle_search_input.grid_divisions_v = 251; }, 9931, 251},
    {"grid_of_a_damaged_file", checks, ec7_a,
     [] { circle_search_input.grid_divisions_h = circle_search_input.grid_divisions_v = 1900671690; }, 9931,
     1900671690},
    {"arc_wedges", checks, ec7_a, [] { circle_search_input.arc_wedges = 0; }, 7058, no_value},
    {"lengths_used", checks, ec7_a,
     [] {
       // Turning on the optimisation with the sample's nail length also brings -7090, which is why
       // that number is listed in also.
       slip_surface_options.optimise_lengths = 1;
       circle_search_input.lengths_used = 0;
     },
     7059, no_value, {-7090}},
    {"resistance_negative", checks, ec7_a,
     [] {
       // The profile leaves one arc wedge. The fault raises the number together with the bad
       // factor; a negative factor gives 7060 here, while a factor of 0 in the next case gives
       // 7061.
       circle_search_input.arc_wedges = 2;
       circle_search_input.earth_resistance_factor = -1.0f;
     },
     7060, no_value},
    {"resistance_zero", checks, ec7_a,
     [] {
       circle_search_input.arc_wedges = 4;
       circle_search_input.earth_resistance_factor = 0.0f;
     },
     7061, no_value},
    {"centre_step", checks, ec7_a_automatic, [] { circle_search_input.centre_step = -1.0f; }, 7062, no_value},
    {"circle_situation", checks, ec7_d, [] { load_case_selections.circle_situation[2] = 0; }, 7063, no_value},
    {"circle_class", checks, ec7_a, [] { load_case_selections.circle_class[1] = 0; }, 7064, no_value},
    {"circle_load_case", checks, din_1054, [] { load_case_selections.circle_load_case[1] = 0; }, 7065, no_value},
    {"circle_stage_factor", checks, ec7_a,
     [] { partial_factor_sets.circle_factor_set[1].circle_gamma_anchor = 0.0f; }, 7066, no_value},
    {"circle_low_factors", checks, ec7_a, [] { partial_factor_sets.circle_factor_set[2].circle_gamma_phi = 1.2f; },
     -7116, no_value},
    {"circle_final_factor", checks, ec7_a,
     [] { partial_factor_sets.circle_factor_set[2].circle_gamma_e_q = 0.0f; }, 7067, no_value},

    // Bearing capacity.
    {"bearing_method", checks, none, [] { option_switches[switch_bearing_method] = 0; }, 7068, no_value},
    {"bearing_load_case", checks, none, [] { load_case_selections.bearing_situation = 0; }, 7069, no_value},
    {"bearing_situation", checks, ec7_a, [] { load_case_selections.bearing_situation = 0; }, 7070, no_value},
    {"bearing_phi_c", checks, none,
     [] { partial_factor_sets.bearing_partial_factors.bearing_gamma_c = 0.0f; }, 7071, no_value},
    {"bearing_factor", checks, din_1054,
     [] { partial_factor_sets.bearing_partial_factors.bearing_gamma_water = 0.0f; }, 7072, no_value},
    {"global_partial_method", checks, none, [] { option_switches[switch_bearing_method] = 5; }, 7084, no_value},
    {"ec7_a_method", checks, ec7_a, [] { option_switches[switch_bearing_method] = 8; }, 7085, no_value},
    {"din_method", checks, din_1054, [] { option_switches[switch_bearing_method] = 4; }, 7086, no_value},
    {"ec7_d_method", checks, ec7_d, [] { option_switches[switch_bearing_method] = 9; }, 7098, no_value},
    {"overturning_alone", checks, ec7_a, [] { option_switches[switch_bearing_check] = 2; }, 1079, no_value},

    // Nail and anchor capacity.
    {"capacity_load_case", checks, din_1054, [] { load_case_selections.capacity_load_case[1] = 0; }, 7123,
     no_value},
    {"capacity_situation", checks, ec7_d, [] { load_case_selections.capacity_situation[2] = 0; }, 7124, no_value},
    {"capacity_class", checks, ec7_a, [] { load_case_selections.capacity_class[1] = 0; }, 7125, no_value},
    {"capacity_final_factor", checks, ec7_a,
     [] { partial_factor_sets.capacity_factor_set[2].capacity_gamma_steel = 0.0f; }, 7122, no_value},
    {"capacity_with_national_facing", checks, ec7_a, [] { facing_design_input.facing_design_on = 1; }, -22,
     no_value},
    {"pullout_capacity_stage", checks, ec7_a, [] { load_case_selections.polygon2_situation[1] = 2; }, -7141,
     no_value, {-7145}},
    {"pullout_capacity_final", checks, ec7_a, [] { load_case_selections.polygon2_situation[2] = 2; }, -7142,
     no_value, {-7146}},
    {"circle_capacity_stage", checks, ec7_a, [] { load_case_selections.circle_situation[1] = 2; }, -7143, no_value,
     {-7145}},
    {"circle_capacity_final", checks, ec7_a, [] { load_case_selections.circle_situation[2] = 2; }, -7144, no_value,
     {-7146}},
    {"circle_pullout_stage", checks, [] { ec7_a(); slip_surface_options.capacity_check = 2; },
     [] { load_case_selections.circle_situation[1] = 2; }, -7145, no_value},
    {"circle_pullout_final", checks, [] { ec7_a(); slip_surface_options.capacity_check = 2; },
     [] { load_case_selections.circle_situation[2] = 2; }, -7146, no_value},

    // Output.
    {"nothing_to_print", output, none,
     [] {
       // The value 2 leaves a section out of the report. All twelve flags of the list are set, so
       // that none of them is left to be printed.
       for (int f : {15, 16, 18, 19, 20, 21, 22, 30, 31, 32, 33, 34}) report_section_flags[f] = 2;
     },
     -13, no_value},
};

// The name of the case replaces the running number, so a failure shows which fault it was.
INSTANTIATE_TEST_SUITE_P(Faults, InputCheckFault, ::testing::ValuesIn(fault_cases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// What the masks hide for the chosen way of finding circle centres is not checked: the grid's
// corners and divisions under the automatic search, its step under the grid.
struct HiddenCase {
  // Used in the test's name and so bound by the same rules as the names of the fault table.
  const char* name;
  Change profile;
  Change fault;
};

// Keeps no state of its own; each test sets up the task itself.
class InputCheckHiddenCircleFields : public ::testing::TestWithParam<HiddenCase> {};

// Proves that a check is left out, by showing that the fault changes nothing. Most of these faults
// give errors in the table above when the other way of finding centres is chosen, such as 7054 for
// grid_x[3] = 61 under the grid.
TEST_P(InputCheckHiddenCircleFields, AreNotChecked) {
  sample_task();
  GetParam().profile();
  // The full check is used, so the field would be noticed on whichever page it is looked at.
  calc::check_input_data(0);
  const std::vector<int32> base = messages();
  sample_task();
  GetParam().profile();
  GetParam().fault();
  calc::check_input_data(0);
  // The whole lists are compared with order and repeats, which is stricter than the sets of the
  // fault test: a message that disappears would fail here too.
  EXPECT_EQ(messages(), base);
}

// Each fault is paired with the choice of centres that does not use its field. With the other
// profile these cases would expect messages.
const HiddenCase hidden_cases[] = {
    {"grid_outside", ec7_a_automatic, [] { circle_search_input.grid_x[3] = 61.0f; }},
    {"grid_p3_not_right_above_p1", ec7_a_automatic,
     [] {
       // Corner 3 goes to (30, 39), left of and below corner 1 at (35, 40), which the grid would
       // refuse.
       circle_search_input.grid_x[3] = 30.0f;
       circle_search_input.grid_y[3] = 39.0f;
     }},
    {"grid_below_ground", ec7_a_automatic, [] { circle_search_input.grid_y[1] = 20.0f; }},
    {"grid_divisions", ec7_a_automatic, [] { circle_search_input.grid_divisions_h = -1; }},
    {"grid_too_fine", ec7_a_automatic, [] { circle_search_input.grid_divisions_v = 251; }},
    {"centre_step_under_grid", ec7_a, [] { circle_search_input.centre_step = -1.0f; }},
};

INSTANTIATE_TEST_SUITE_P(Hidden, InputCheckHiddenCircleFields, ::testing::ValuesIn(hidden_cases),
                         [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

// ---- pages and modes -------------------------------------------------------------------------------
// The messages of a line's points out of order name the point: the one whose x falls back, or that
// repeats the point before it.
TEST(InputCheckLines, AMessageOfAPointNamesThePoint) {
  // The number of the point is expected as a real, because it is recorded among the reals of the
  // message; its integer value holds the line for layers.
  const struct {
    const char* name;
    Change fault;
    int32 message;
    real point;
  } cases[] = {
      {"layer",
       [] {
         // The x values run 0, 40, 50, 30, 60. The first one that is less than the one before is
         // 30, the fourth.
         set_line(1, {{0, 0}, {40, 0}, {50, 0}, {30, 0}, {60, 0}});
       },
       4, 4.0f},
      {"initial surface", [] { ground_surface_lines.initial_surface.x[3] = 25.0f; }, 7126, 3.0f},
      {"water",
       [] {
         // Here 30 after 40 makes point 3 the one that falls back.
         set_water({{0, 28}, {40, 28}, {30, 28}, {60, 28}});
       },
       11, 3.0f},
      {"repeated",
       [] {
         // Points 3 and 4 are both (45, 0); the message names the second of the pair.
         set_line(1, {{0, 0}, {30, 0}, {45, 0}, {45, 0}, {60, 0}});
       },
       9930, 4.0f},
  };
  for (const auto& c : cases) {
    sample_task();
    c.fault();
    calc::check_input_data(0);
    const core::RunMessageList& l = program_state.run_message_list;
    // No point has the number -1, so a message that does not come fails the comparison.
    real named = -1.0f;
    for (int32 i = 1; i <= l.message_count; ++i) {
      // If the number was recorded more than once, the last entry decides, unlike in value_of().
      if (l.message_numbers[i] == c.message) named = l.message_real_values[i];
    }
    EXPECT_EQ(named, c.point) << c.name;
  }
}

// ---- rows outside their section; messages that name a section -------------------------------------
// What one entry of a message names: the section and the two reals recorded with it.
struct Named {
  // For message 9911 the two reals are the first row outside the section and the number of such
  // rows; other messages may use them differently.
  int32 section;
  real first;
  real second;
  // Needed to compare whole vectors. The reals are compared exactly, which suits the small whole
  // numbers expected here.
  bool operator==(const Named&) const = default;
};

// Returns every entry with the number, in the order recorded, so a test also notices a second
// message for the same section.
std::vector<Named> entries_of(int32 signed_number) {
  std::vector<Named> out;
  const core::RunMessageList& l = program_state.run_message_list;
  for (int32 i = 1; i <= l.message_count; ++i) {
    if (l.message_numbers[i] == signed_number) {
      out.push_back({l.message_int_values[i], l.message_real_values[i], l.message_second_real_values[i]});
    }
  }
  return out;
}

// The top of the sample's centre line, from which its first row's distance is measured.
real sample_centre_top() { return 36.0f + 0.5f * 0.25f * std::sin(std::atan(1.0f / 6.0f)); }

// A row whose head lies below its section's foot or above the top of its centre line is refused:
// one message per section, naming the section, the first such row and how many there are.
TEST(InputCheckRows, ARowWhoseHeadLiesOutsideItsSectionIsRefused) {
  // An empty list of refused rows means that the message must not come at all. The cases sit on
  // both sides of the limit: a head exactly on the foot passes, one 1 cm below it does not.
  const struct {
    const char* name;
    Change change;
    std::vector<Named> refused;
  } cases[] = {
      {"as laid out", none, {}},
      {"foot raised by 2 m, rows left as they were", [] { current_wall_section.foot_y = 32.0f; }, {{1, 4.0f, 2.0f}}},
      {"foot on the lowest row's head", [] { current_wall_section.foot_y = row(5)[col_head_y]; }, {}},
      {"foot 1 cm above the lowest row's head",
       [] { current_wall_section.foot_y = row(5)[col_head_y] + 0.01f; }, {{1, 5.0f, 1.0f}}},
      {"first row 3 cm above the top of the centre line",
       [] { row(1)[col_head_y] = sample_centre_top() + 0.03f; }, {{1, 1.0f, 1.0f}}},
      {"first row on the top of the centre line", [] { row(1)[col_head_y] = sample_centre_top(); }, {}},
      // The working copy of the current section is checked, not its copy in the section table.
      {"stale copy of the current section", [] { wall_section_table.section_values[1][sv_foot_y] = 33.0f; }, {}},
      {"stacked sections as laid out", [] { test_support::make_stacked_sections(1); }, {}},
      {"a row of the lower section, not current, below its foot",
       [] {
         // The argument chooses which of the two sections is current. With 1 the lower section is
         // read from the table, so the row is changed there; 27.9 m is just below its foot at 28
         // m.
         test_support::make_stacked_sections(1);
         wall_section_table.nail_tables[2][1][col_head_y] = 27.9f;
       },
       {{2, 1.0f, 1.0f}}},
      // The upper section holds three rows (at 35.17, 34.07 and 32.97 m).
      {"the upper section's rows below its foot, the lower current",
       [] {
         // With the lower section current, the upper one is the one that is read from the table.
         test_support::make_stacked_sections(2);
         // An ASSERT in this function only leaves the function, not the test. The rows would then
         // stay as they were and the comparison of the refused rows would fail as well.
         ASSERT_EQ(wall_section_table.nail_row_count[1], 3);
         // Row 1 stays where it is and rows 2 and 3 go below the upper foot, so the message names
         // section 1, row 2 and a count of 2.
         wall_section_table.nail_tables[1][2][col_head_y] = 31.9f;
         wall_section_table.nail_tables[1][3][col_head_y] = 30.8f;
       },
       {{1, 2.0f, 2.0f}}},
  };
  for (const auto& c : cases) {
    sample_task();
    c.change();
    // The page of the wall sections is enough, since 9911 is given there.
    calc::check_input_data(wall);
    EXPECT_EQ(entries_of(9911), c.refused) << c.name;
    // The status must rise above 0 exactly when a row is refused, so the cases with an empty list
    // also prove that no other error was found.
    EXPECT_EQ(program_state.run_status > 0, !c.refused.empty()) << c.name;
  }
}

// The text a box shows, its runs of blanks made one.
std::string shown_text(const gm::BoxRecord& box) {
  // Numbers in the box texts can be padded with blanks. With runs of blanks made one, the expected
  // texts need not repeat the widths of the fields.
  std::string out;
  for (char ch : box.text) {
    // A blank is dropped only after another blank, so a single one at the start stays. Line ends
    // and all other characters pass unchanged.
    if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
    out += ch;
  }
  return out;
}

// Each message about a section names the section, and the point it expects or finds there; each
// message about a point of a line names the line and the point.
TEST(InputCheckTexts, AMessageNamesTheSectionOrLineAndThePointItIsAbout) {
  const struct {
    const char* name;
    Change fault;
    const char* title;
    const char* text;
  } cases[] = {
      {"ground point on the foot",
       [] {
         // The same fault as ground_through_foot in the table; here the wording is tested and not
         // only the number.
         layer_lines.line_x[0][3] = 32.0f;
         layer_lines.line_y[0][3] = 30.0f;
       },
       "Bodenschichten, GOK",
       "Der Punkt der End-GOK bei x = 32.00 m, y = 30.00 m fällt genau mit dem Fußpunkt des Wandabschnitts 1 "
       "zusammen."},
      {"ground point on the lower foot of stacked sections",
       [] {
         // The lower foot is at (32, 28) and the upper section is current, so the text must take
         // its section number from the section found and not from the current one.
         test_support::make_stacked_sections(1);
         layer_lines.line_x[0][2] = 32.0f;
         layer_lines.line_y[0][2] = 28.0f;
       },
       "Bodenschichten, GOK",
       "Der Punkt der End-GOK bei x = 32.00 m, y = 28.00 m fällt genau mit dem Fußpunkt des Wandabschnitts 2 "
       "zusammen."},
      {"head off the ground", [] { current_wall_section.head_x = 33.01f; }, "Bodenschichten, GOK",
       "Die End-GOK hat keinen Punkt im Wandkopfpunkt des Wandabschnitts 1 (x = 33.01 m, y = 36.00 m)."},
      // With two sections the point missing is the lower section's head, the upper one current.
      {"lower head off the ground", [] {
         test_support::make_stacked_sections(1);
         // Point 3 of the ground is the lower section's head (32.50, 32.00); a lift of 1 cm is
         // enough to part them.
         layer_lines.line_y[0][3] = 32.01f;
       },
       "Bodenschichten, GOK",
       "Die End-GOK hat keinen Punkt im Wandkopfpunkt des Wandabschnitts 2 (x = 32.50 m, y = 32.00 m)."},
      {"ground far below the foot", [] { layer_lines.line_y[0][3] = 28.5f; }, "Bodenschichten, GOK",
       "Der Punkt der End-GOK, der dem Wandfuß des Wandabschnitts 1 (x = 32.00 m, y = 30.00 m) am nächsten liegt, "
       "weicht in der Höhe um mehr als 1/5 der Wandhöhe vom Wandfuß ab."},
      // The lower section's foot, the upper one current: the message names the lower one.
      {"ground far below the lower foot", [] {
         test_support::make_stacked_sections(1);
         // The ground goes to 26 m, 2 m below the lower foot. That is more than a fifth of the
         // lower section's 4 m, and also of the whole 8 m between 28 and 36 m.
         layer_lines.line_y[0][1] = 26.0f;
         layer_lines.line_y[0][2] = 26.0f;
       },
       "Bodenschichten, GOK",
       "Der Punkt der End-GOK, der dem Wandfuß des Wandabschnitts 2 (x = 32.00 m, y = 28.00 m) am nächsten liegt, "
       "weicht in der Höhe um mehr als 1/5 der Wandhöhe vom Wandfuß ab."},
      {"water above the lower foot", [] {
         test_support::make_stacked_sections(1);
         // Water at 29 m stands above the lower foot at 28 m but below the upper section, so only
         // section 2 can be named.
         set_water({{0, 29}, {60, 29}});
       },
       "Grundwasser", "Das Grundwasser steht am Wandfuß des Wandabschnitts 2 über dem Wandfuß an."},
      // A message about a point of a line names the line and the point.
      {"point repeated in a layer line", [] { set_line(1, {{0, 0}, {30, 0}, {45, 0}, {45, 0}, {60, 0}}); },
       "Bodenschichten, GOK",
       "In der Linie 1 (0 = End-GOK, -1 = Grundwasserlinie) liegt der Punkt 4 auf dem Punkt davor."},
      {"final ground point left of the one before",
       [] {
         // Point 4 is moved to the left of point 3, so the x values fall at point 4.
         layer_lines.line_x[0][4] = 31.0f;
         layer_lines.line_y[0][4] = 31.0f;
       },
       "Bodenschichten, GOK", "Der Punkt 4 der End-GOK hat einen kleineren x-Wert als der Punkt davor."},
      {"rows below a raised foot", [] { current_wall_section.foot_y = 32.0f; }, "Wandabschnitte",
       "Im Wandabschnitt 1 liegt der Kopfpunkt der Reihe 4 nicht zwischen Fußpunkt und Kopfpunkt der Wand; "
       "außerhalb liegen 2 Reihe(n) dieses Abschnitts."},
  };
  for (const auto& c : cases) {
    sample_task();
    c.fault();
    // Emptied after the set-up, so that only boxes of the check itself are searched.
    gm::headless::clear_boxes();
    // This has to follow sample_task(), which sets mode 2. With 0 the messages go to boxes, whose
    // text can be read here.
    program_state.output_mode = 0;
    calc::check_input_data(0);
    bool found = false;
    std::string seen;
    for (const gm::BoxRecord& box : gm::headless::boxes()) {
      const std::string text = shown_text(box);
      seen += "\n  " + text;
      // A fault may show several boxes, and one that fits is enough. The title must be equal,
      // while the text need only contain the expected sentence.
      found = found || (box.title == c.title && text.find(c.text) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.name << ", the boxes shown:" << seen;
  }
}

TEST(InputCheckModes, APageChecksOnlyItsOwnInputAndTheFullCheckAll) {
  // One error for each of four pages: 7004 for the wall, 7029 for the terrain, 7032 for the loads
  // and 7037 for the verification options.
  auto faults = [] {
    current_wall_section.wall_unit_weight = -1.0f;
    soil_layer_table.layer_parameters[1][3] = -1.0f;
    line_load(40.0f, -5.0f);
    slip_surface_options.safety_standard = 0;
  };
  sample_task();
  faults();
  calc::check_input_data(1);
  std::vector<int32> errors;
  for (int32 n : messages()) {
    // Warnings are left out, because the sample's area load without a stage code brings -7152 on
    // this page too.
    if (n > 0) errors.push_back(n);
  }
  // Exactly one error, so the faults of the other three pages must not have been looked at.
  EXPECT_EQ(errors, std::vector<int32>{7004});

  sample_task();
  // The faults are made again after the fresh start, since line_load() adds a row at each call and
  // the first run must leave none behind.
  faults();
  calc::check_input_data(0);
  const std::vector<int32> all = messages();
  for (int32 n : {7004, 7029, 7032, 7037}) EXPECT_TRUE(has(all, n)) << n;
}

TEST(InputCheckModes, OnlyAPageWithAnErrorIsMarked) {
  sample_task();
  calc::check_input_data(1);
  EXPECT_FALSE(calc::input_check_marks_page(1));
  // The task is not set up again: the same state is first unmarked, and the next check has to mark
  // it because of this one change.
  current_wall_section.wall_thickness = 0.0f;
  calc::check_input_data(1);
  EXPECT_TRUE(calc::input_check_marks_page(1));
  // The full check marks no page.
  calc::check_input_data(0);
  // The thickness is still 0 at this point, so the full check does find an error and yet leaves no
  // mark.
  EXPECT_FALSE(calc::input_check_marks_page(0));
}

TEST(InputCheckModes, StageCodesAndVariableFlagsThatWereNeverSet) {
  sample_task();
  area_load_table.from_stage[1] = 1;
  calc::check_input_data(3);
  // With a stage code for the area load nothing is unset, so the warning must stay away. This is
  // the counterpart of the two runs that follow.
  EXPECT_FALSE(has(messages(), -7152));

  sample_task();
  area_load_table.from_stage[1] = 1;
  line_load(40.0f, 5.0f);
  // Overwrites the flag 2 that line_load() has just set, so that the flag alone brings the
  // warning.
  line_load_table.load_variable[1] = 0;
  calc::check_input_data(3);
  EXPECT_TRUE(has(messages(), -7152));

  sample_task();  // the sample's area load has no stage code at program start
  // The page of the wall is checked, though the unset code belongs to a load: the warning is not
  // bound to the loads page.
  calc::check_input_data(1);
  EXPECT_TRUE(has(messages(), -7152));
}

// ---- mends -----------------------------------------------------------------------------------------
TEST(InputCheckMends, ZeroWeightsAndFrictionBecomeSmallValuesWithoutMessage) {
  // Zero is treated differently from a negative value: a negative weight gives 7004 or 7028, while
  // zero is replaced without an error.
  sample_task();
  current_wall_section.wall_unit_weight = 0.0f;
  soil_layer_table.layer_parameters[1][1] = 0.0f;
  soil_layer_table.layer_parameters[1][2] = 0.0f;
  soil_layer_table.layer_parameters[1][4] = 0.0f;
  calc::check_input_data(1);  // the mends are made on every page
  EXPECT_FLOAT_EQ(current_wall_section.wall_unit_weight, 0.001f);
  // The mended weight must also reach the copy of the current section in the table, or the two
  // would differ from here on.
  EXPECT_FLOAT_EQ(wall_section_table.section_values[1][sv_wall_unit_weight], 0.001f);
  EXPECT_FLOAT_EQ(soil_layer_table.layer_parameters[1][1], 0.001f);
  EXPECT_FLOAT_EQ(soil_layer_table.layer_parameters[1][2], 0.001f);
  // The friction angle gets a smaller value than the weights: 0.0001 and not 0.001.
  EXPECT_FLOAT_EQ(soil_layer_table.layer_parameters[1][4], 0.0001f);
  EXPECT_FLOAT_EQ(soil_layer_table.layer_extra_parameter[1], 0.001f);
  const std::vector<int32> list = messages();
  for (int32 n : {7004, 7028, 7029}) EXPECT_FALSE(has(list, n)) << n;
}

// A layer of unit weight 0 is mended as before but no longer silently: a warning names the layer,
// on the terrain page and in the full check, also once the mend has stored its 0.001. The weight
// under buoyancy, the seventh parameter and the wall's unit weight stay silent.
TEST(InputCheckMends, ALayerWithoutWeightIsNamedByAWarning) {
  for (int32 mode : {0, 2}) {
    SCOPED_TRACE(mode);
    sample_task();
    // Layer 2 must be in use, because the expected value 2 tells it apart from layer 1, whose
    // other zeros are meant to stay silent.
    soil_layer_table.layer_count = std::max<int32>(soil_layer_table.layer_count, 2);
    soil_layer_table.layer_parameters[2][1] = 0.0f;
    // These three zeros are mended as well but must not be named; the count of exactly one warning
    // below proves it.
    soil_layer_table.layer_parameters[1][2] = 0.0f;
    soil_layer_table.layer_extra_parameter[1] = 0.0f;
    current_wall_section.wall_unit_weight = 0.0f;
    calc::check_input_data(mode);
    EXPECT_EQ(value_of(-9928), 2);
    const std::vector<int32> list = messages();
    EXPECT_EQ(std::count(list.begin(), list.end(), -9928), 1);
    EXPECT_FLOAT_EQ(soil_layer_table.layer_parameters[2][1], 0.001f);

    // The second run keeps the mended task, so the list and the record of reported messages are
    // emptied by hand. What is found afterwards then comes from this run, in which the weight is
    // the stored 0.001 and no longer 0.
    program_state.run_message_list.message_count = 0;
    core::clear_reported_messages();
    calc::check_input_data(mode);
    EXPECT_EQ(value_of(-9928), 2);
  }
  sample_task();
  // A weight of 0.0001 is less than the mended value but is neither 0 nor 0.001, and it gives no
  // warning.
  soil_layer_table.layer_parameters[1][1] = 0.0001f;
  calc::check_input_data(0);
  EXPECT_FALSE(has(messages(), -9928));
}

// The layers of the example tasks all have weight: none gets the warning.
TEST(InputCheckMends, NoExampleTaskHasALayerWithoutWeight) {
  for (const char* name : {"sample.plx", "terrassen.plx"}) {
    SCOPED_TRACE(name);
    sample_task();
    core::program_paths.task_path = std::string(PELLISTO_SOURCE_ROOT) + "/examples/" + name;
    app::open_task_file();
    // If the file could not be read, the rest would prove nothing about the example, so the test
    // stops here.
    ASSERT_EQ(program_state.run_status, 0);
    calc::check_input_data(0);
    EXPECT_FALSE(has(messages(), -9928));
  }
}

// A value that is no number, set in memory (no typed text gets one in): the check ends at once
// with the error of its part of the input and the section, row, layer, line, point, load or
// stage as its value, in every mode; nothing is mended or sorted with it.
TEST(InputCheckLimits, AValueThatIsNoNumberIsNamedBeforeAnythingUsesIt) {
  // Both kinds are used below, as a value that is no number and as one without limit; the check
  // has to refuse them alike.
  const real nan = std::numeric_limits<real>::quiet_NaN();
  const real inf = std::numeric_limits<real>::infinity();
  struct Case {
    const char* what;
    std::function<void()> set;
    int32 message;
    int32 value;
  };
  // The functions hold references to nan and inf of this test, so the table may not outlive it.
  const std::vector<Case> cases = {
      {"wall foot x", [&] { current_wall_section.foot_x = nan; }, 9920, 1},
      {"row length", [&] { row(2)[col_length] = inf; }, 9921, 2},
      {"layer unit weight", [&] { soil_layer_table.layer_parameters[1][1] = nan; }, 9922, 1},
      {"final surface x", [&] { layer_lines.line_x[0][2] = nan; }, 9923, 0},
      {"layer bottom y", [&] { layer_lines.line_y[1][1] = -inf; }, 9923, 1},
      {"groundwater x", [&] { groundwater_lines.x[3] = nan; }, 9924, 3},
      {"area load", [&] { area_load_table.load_end[1] = nan; }, 9925, 1},
      {"stage level", [&] { construction_stage_table.stage_level[1] = nan; }, 9926, 1},
      {"a factor", [&] { partial_factor_sets.circle_factor_set[2].circle_gamma_c = nan; }, 9927, 0},
      {"required safety", [&] { slip_surface_options.required_safety = inf; }, 9927, 0},
  };
  for (const Case& c : cases) {
    // Mode 0 and two pages are run for each value, so most values are checked from a page to which
    // they do not belong. They must be found there too.
    for (int32 mode : {0, 1, 3}) {
      SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(mode));
      sample_task();
      c.set();
      // Copied after the bad value is set, so the comparison below shows only what the check
      // itself has changed.
      const LayerLines lines = layer_lines;
      calc::check_input_data(mode);
      // The list must hold this one message and nothing else, which also shows that the check
      // ended before the sample's usual -7152.
      EXPECT_EQ(messages(), std::vector<int32>{c.message});
      EXPECT_EQ(value_of(c.message), c.value);
      EXPECT_GT(program_state.run_status, 0);
      std::string name;
      int32 message = 0;
      int32 index = 0;
      // The search is also called directly. It must still find the value after the check, so the
      // check has not replaced it.
      EXPECT_TRUE(find_non_finite_value(name, message, index));
      EXPECT_FALSE(name.empty());
      // The working copy and the table must still hold the same weight, so no mend has touched one
      // of them.
      EXPECT_EQ(current_wall_section.wall_unit_weight, wall_section_table.section_values[1][sv_wall_unit_weight]);
      // Compared byte by byte, because a value that is no number is not equal to itself and an
      // ordinary comparison would fail on lines left untouched.
      EXPECT_TRUE(std::memcmp(&lines, &layer_lines, sizeof lines) == 0);
    }
  }
  sample_task();
  std::string name;
  int32 message = 0;
  int32 index = 0;
  // A sound task must give false; otherwise the check would end at once for every task.
  EXPECT_FALSE(find_non_finite_value(name, message, index));
  soil_layer_table.layer_parameters[3][4] = nan;
  ASSERT_TRUE(find_non_finite_value(name, message, index));
  EXPECT_EQ(name, "Schicht 3, Reibungswinkel");
  // The layer's bad value is still in place, yet the row of the wall is named now. The search
  // therefore takes the wall sections before the layers and stops at the first find.
  row(1)[col_body_length] = nan;
  ASSERT_TRUE(find_non_finite_value(name, message, index));
  EXPECT_EQ(name, "Wandabschnitt 1, Reihe 1 der Nagel-/Ankertabelle, L-AK");
}

TEST(InputCheckMends, EqualAbscissaeArePartedALittle) {
  sample_task();
  // Points 2 and 3 share x = 30, a vertical step of 1 m; in the layer line it is points 3 and 4 at
  // x = 40.
  set_water({{0, 28}, {30, 28}, {30, 29}, {60, 29}});
  set_line(1, {{0, 0}, {20, 0}, {40, 0}, {40, 1}, {60, 1}});
  calc::check_input_data(2);
  EXPECT_FLOAT_EQ(groundwater_work_lines.x[1][2], 30.0f);
  // In the groundwater line the second point of the pair moves to the right, by 0.001.
  EXPECT_FLOAT_EQ(groundwater_work_lines.x[1][3], 30.001f);
  // In the layer line it is the first point that moves, to the left and by 0.0001, while the
  // second keeps its place.
  EXPECT_FLOAT_EQ(layer_lines.line_x[1][3], 39.9999f);
  EXPECT_FLOAT_EQ(layer_lines.line_x[1][4], 40.0f);
  const std::vector<int32> list = messages();
  // Equal x values are parted before the order is judged, so none of the messages about points out
  // of order may come.
  for (int32 n : {4, 11, 14}) EXPECT_FALSE(has(list, n)) << n;
}

TEST(InputCheckMends, AVerticalGroundStepEndingAtTheWallFootIsTilted) {
  sample_task();
  // The ground falls vertically onto the wall foot (32, 30).
  set_line(0, {{0, 30.2f}, {25, 30.2f}, {32, 30.2f}, {32, 30}, {33, 36}, {60, 40}});
  calc::check_input_data(2);
  // The upper point of the step gives way by 0.0005 m and the lower one stays at x = 32, so the
  // ground still meets the wall foot exactly.
  EXPECT_FLOAT_EQ(layer_lines.line_x[0][3], 31.9995f);
  EXPECT_FLOAT_EQ(layer_lines.line_x[0][4], 32.0f);
}

TEST(InputCheckMends, WaterOnTheBottomOfTheLowestLayerIsSwitchedOff) {
  sample_task();
  // The lowest boundary of the sample lies at y = 0, so this water has no depth above it.
  set_water({{0, 0}, {60, 0}});
  calc::check_input_data(2);
  // The value 2 means that there is no groundwater. The count of points goes to 0 with it, so that
  // switch and line agree.
  EXPECT_EQ(option_switches[switch_groundwater_present], 2);
  EXPECT_EQ(groundwater_work_lines.point_count[1], 0);
}

TEST(InputCheckMends, TheCornersOfTheCentreGridFollowCorners1And3) {
  sample_task();
  ec7_a();
  // Corners 2 and 4 are cleared, so the values found below can only come from the check.
  circle_search_input.grid_x[2] = circle_search_input.grid_y[2] = 0.0f;
  circle_search_input.grid_x[4] = circle_search_input.grid_y[4] = 0.0f;
  calc::check_input_data(1);
  // Corner 2 takes x from corner 3 and y from corner 1, giving (45, 40); corner 4 takes them the
  // other way round, giving (35, 50).
  EXPECT_FLOAT_EQ(circle_search_input.grid_x[2], 45.0f);
  EXPECT_FLOAT_EQ(circle_search_input.grid_y[2], 40.0f);
  EXPECT_FLOAT_EQ(circle_search_input.grid_x[4], 35.0f);
  EXPECT_FLOAT_EQ(circle_search_input.grid_y[4], 50.0f);
}

struct ClipCase {
  const char* name;
  // In metres; the two cases lie at 4 mm and 6 mm, on either side of the limit.
  real rise;  // how far boundary 2 lies above boundary 1
  bool clipped;
};

// Keeps no state of its own; each test sets up the task itself.
class InputCheckClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(InputCheckClipping, ABoundaryAboveTheOneOverItIsLaidUnderIt) {
  const ClipCase& c = GetParam();
  sample_task();
  soil_layer_table.layer_count = 2;
  // Layer 2 takes the sound values of layer 1, weight included, so it causes no messages about its
  // soil.
  soil_layer_table.layer_parameters[2] = soil_layer_table.layer_parameters[1];
  set_line(1, {{0, 10}, {60, 10}});
  set_line(2, {{0, 10 + c.rise}, {60, 10 + c.rise}});
  const int32 shown_again = calc::check_input_data(0);
  const std::vector<int32> list = messages();
  EXPECT_EQ(has(list, -5558), c.clipped);
  // The lines to show again in their point tables: line 0 and both layers after a clipping.
  EXPECT_EQ(shown_again, c.clipped ? 2 : 0);
  EXPECT_FALSE(has(list, 6));
  if (c.clipped) {
    EXPECT_EQ(value_of(-5558), 2);
    EXPECT_FLOAT_EQ(layer_lines.line_y[2][1], 10.0f);
    // The last point is found by the count and not as point 2, since the clipping may change the
    // number of points.
    EXPECT_FLOAT_EQ(layer_lines.line_y[2][layer_lines.point_count[2]], 10.0f);
  } else {
    // Within the limit the line stays 4 mm above the other one: it is left as entered and not
    // quietly lowered.
    EXPECT_FLOAT_EQ(layer_lines.line_y[2][1], 10.0f + c.rise);
  }
}

INSTANTIATE_TEST_SUITE_P(Rises, InputCheckClipping,
                         ::testing::Values(ClipCase{"within_tolerance", 0.004f, false},
                                           ClipCase{"beyond_tolerance", 0.006f, true}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// Layer 1's bottom may lie above the excavated final ground: each construction stage
// cuts it at its own ground. Only boundaries from the second on are tested and clipped.
TEST(InputCheckMends, TheFirstBoundaryAboveTheFinalGroundStaysAsEntered) {
  // The first round has one layer, the second adds a boundary that does need clipping. So the
  // first boundary is shown to stay the same also when the clipping is at work.
  for (const bool second_crosses : {false, true}) {
    SCOPED_TRACE(second_crosses ? "boundary 2 above boundary 1" : "one layer");
    sample_task();
    // Layer 1's bottom at 31 m rises above the excavated ground (30.2 m) in front of the wall.
    set_line(1, {{0, 31}, {60, 31}});
    if (second_crosses) {
      soil_layer_table.layer_count = 2;
      soil_layer_table.layer_parameters[2] = soil_layer_table.layer_parameters[1];
      set_line(2, {{0, 31.5f}, {60, 31.5f}});
    }
    // Taken after all lines are set and just before the check, as the state that boundary 1 must
    // keep.
    const LayerLines before = layer_lines;
    calc::check_input_data(0);
    const std::vector<int32> list = messages();
    EXPECT_EQ(has(list, -5558), second_crosses);
    if (second_crosses) {
      EXPECT_EQ(value_of(-5558), 2);
    }
    EXPECT_FALSE(has(list, 6));
    EXPECT_EQ(layer_lines.point_count[1], before.point_count[1]);
    // The whole arrays are compared, unused places included, so nothing may be written behind the
    // last point either.
    EXPECT_TRUE(layer_lines.line_x[1] == before.line_x[1]);
    EXPECT_TRUE(layer_lines.line_y[1] == before.line_y[1]);
    if (second_crosses) {
      // Boundary 2 ends level on boundary 1, from 31.5 down to 31 m, and needs only its two ends
      // for that. The count must be right before the points are read.
      ASSERT_EQ(layer_lines.point_count[2], 2);
      EXPECT_FLOAT_EQ(layer_lines.line_y[2][1], 31.0f);
      EXPECT_FLOAT_EQ(layer_lines.line_y[2][2], 31.0f);
    }
  }
}

// ---- counts and indices at their limits ---------------------------------------------------------------
TEST(InputCheckLimits, EveryAbscissaOfAFullTaskIsLookedAt) {
  sample_task();
  soil_layer_table.layer_count = max_layers;
  // 21 lines of 30 points each, all interior abscissae distinct.
  for (int k = 0; k <= max_layers; ++k) {
    // Every line has its full number of points, so the list of abscissae is as long as the tables
    // allow.
    layer_lines.point_count[k] = max_points;
    for (int p = 1; p <= max_points; ++p) {
      // Lines differ by 0.05 m at the same point number. The largest shift, 20 times 0.05 = 1 m,
      // is less than the 2 m between points, so no two lines share an abscissa between the ends;
      // the last inner point, 56 + 1 = 57, stays left of 60.
      layer_lines.line_x[k][p] = p == 1 ? 0.0f : p == max_points ? 60.0f : 2.0f * (p - 1) + 0.05f * k;
      // The lines lie level and 1 m apart, from 50 m for the ground down to 30 m for boundary 20,
      // so at first none rises above another.
      layer_lines.line_y[k][p] = 50.0f - static_cast<real>(k);
    }
  }
  // The lowest boundary rises above the one over it only at its own abscissa 21 m,
  // which comes late in the list of abscissae.
  PointCoords& x = layer_lines.line_x[20];
  PointCoords& y = layer_lines.line_y[20];
  const real bump[] = {20.999f, 21.0f, 21.001f};
  for (int p = 2; p <= 4; ++p) x[p] = bump[p - 2];
  // Boundary 19 lies at 31 m, so this point rises 0.5 m above it. Its neighbours 1 mm to either
  // side are back at 30 m, so the peak does not show at the abscissa of any other line.
  y[3] = 31.5f;
  // The other points go from 40.501 to 52.501 m, right of the peak and in rising order, so they do
  // not disturb it.
  for (int p = 5; p < max_points; ++p) x[p] = 40.0f + 0.5f * (p - 4) + 0.001f;
  EXPECT_NO_THROW(calc::check_input_data(0));
  EXPECT_TRUE(has(messages(), -5558));
  // The value is the boundary that was too high, not the one it rises above.
  EXPECT_EQ(value_of(-5558), 20);
  const core::RunMessageList& l = program_state.run_message_list;
  for (int32 i = 1; i <= l.message_count; ++i) {
    if (l.message_numbers[i] == -5558) {
      // The abscissa recorded must be the peak's own, which shows that the list was gone through
      // as far as that.
      EXPECT_FLOAT_EQ(l.message_real_values[i], 21.0f);
    }
  }
}

TEST(InputCheckLimits, CountsBeyondTheTablesAreReportedAndNeverIndexed) {
  sample_task();
  option_switches[switch_line_loads_present] = 1;
  line_load_table.load_count = 21;
  for (int i = 1; i <= max_line_loads; ++i) {
    // The loads within the table stand at 70 m, outside the task's 60 m. So 7031 proves that the
    // sound rows are still checked although the count is too large.
    line_load_table.x[i] = 70.0f;
    line_load_table.load[i] = 1.0f;
    line_load_table.load_variable[i] = 2;
  }
  EXPECT_NO_THROW(calc::check_input_data(3));
  std::vector<int32> list = messages();
  // The page of the loads does not report the count; 7030 is expected from the full check further
  // down.
  EXPECT_FALSE(has(list, 7030));
  EXPECT_TRUE(has(list, 7031));

  // Every count beyond its table at once; then the counts of the loads, layers, stages and water
  // alone, whose messages the empty sections' own would push out of the full list of 100.
  for (const bool sections : {true, false}) {
    sample_task();
    option_switches[switch_line_loads_present] = 1;
    line_load_table.load_count = 21;
    soil_layer_table.layer_count = 25;
    construction_stage_table.stage_count = 30;
    groundwater_work_lines.point_count[1] = 31;
    // The counts of rows and sections are put out of range only in the first round, where the list
    // fills up. That round can therefore ask only for a status above 0 and no exception.
    if (sections) {
      current_wall_section.current_row_count = 21;
      wall_section_table.section_count = 6;
    }
    EXPECT_NO_THROW(calc::check_input_data(0));
    list = messages();
    if (sections) {
      EXPECT_GT(program_state.run_status, 0);
    } else {
      // One message for each count: 7030 for the line loads, 1 for the layers, 7041 for the stages
      // and 9 for the water points.
      for (int32 n : {7030, 1, 7041, 9}) EXPECT_TRUE(has(list, n)) << n;
    }
  }
}

TEST(InputCheckLimits, ACurrentSectionOutsideTheTableIsNeverIndexed) {
  // One number below the first section and one above the last place of the table.
  for (int32 section : {0, 6}) {
    sample_task();
    wall_section_table.current_section = section;
    // These two options turn on checks that are off in the sample, for the plates and for a kink
    // point at the edge. Both need values of the current section, so they too must cope with a
    // number outside the table.
    facing_design_input.punching_check = 1;
    slip_surface_options.kink_point_position = 2;
    EXPECT_NO_THROW(calc::check_input_data(0)) << section;
  }
}

TEST(InputCheckLimits, AWallWithoutHeightSkipsTheChecksThatDivideByIt) {
  sample_task();
  // The options set here turn on the checks behind -7117, -7118 and -7111, so that their absence
  // below has a reason other than a switch that is off.
  facing_design_input.punching_check = 1;
  facing_design_input.nail_plate_size[1] = 20.0f;
  option_switches[switch_earth_pressure_and_forces] = 1;
  // Head and foot at the same level give a height of 0, by which an inclination or a distance
  // cannot be divided.
  current_wall_section.foot_y = current_wall_section.head_y;
  calc::check_input_data(1);
  const std::vector<int32> list = messages();
  // The missing height is itself reported as an error, so leaving out the other checks hides
  // nothing.
  EXPECT_TRUE(has(list, 7007));
  EXPECT_FALSE(has(list, -7117));
  EXPECT_FALSE(has(list, -7118));
  EXPECT_FALSE(has(list, -7111));
}

}  // namespace
