// The sample task and the cleared task of the defaults, the fields a new task
// keeps from the one before, the program-start task and the colour setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/app.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using namespace task;

// Starts each test from value-initialised areas, so a field that the defaults do not set reads as
// its initial value and not as something left by an earlier test.
class TaskDefaults : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// The value is a function, so it is read when the loop reaches the case; the name tells in a
// failure which field was wrong.
struct RealCase {
  const char* name;
  std::function<real()> value;
  real expected;
};

// The same for whole numbers, kept apart so that counts and switches are compared as integers.
struct IntCase {
  const char* name;
  std::function<int32()> value;
  int32 expected;
};

TEST_F(TaskDefaults, SampleTaskHoldsTheValuesOfTheSample) {
  // Set beforehand so that the 0 expected in the table below shows that loading the sample clears
  // the flag.
  core::program_state.data_modified = 1;
  app::load_task_defaults(1);

  // References into the shared areas, not copies, so the cases read what the load left there.
  const InitialSurface& ini = ground_surface_lines.initial_surface;
  const Polyline& fin = ground_surface_lines.final_surface;
  const CurrentWallSection& c = current_wall_section;
  const BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
  // The real values are compared exactly. The stored pi, 3.1415925, is one float step below the
  // float nearest to pi, so putting the nearest one in its place would fail this table.
  const RealCase reals[] = {
      {"initial x3", [&] { return ini.x[3]; }, 31.91f},
      {"initial y3", [&] { return ini.y[3]; }, 35.5f},
      {"initial y5", [&] { return ini.y[5]; }, 40.0f},
      {"final y3", [&] { return fin.y[3]; }, 30.2f},
      {"final x4", [&] { return fin.x[4]; }, 33.0f},
      {"groundwater x2", [&] { return groundwater_lines.x[2]; }, 60.0f},
      {"groundwater y1", [&] { return groundwater_lines.y[1]; }, 28.0f},
      {"foot x", [&] { return c.foot_x; }, 32.0f},
      {"foot y", [&] { return c.foot_y; }, 30.0f},
      {"head x", [&] { return c.head_x; }, 33.0f},
      {"head y", [&] { return c.head_y; }, 36.0f},
      {"thickness", [&] { return c.wall_thickness; }, 0.25f},
      {"unit weight", [&] { return c.wall_unit_weight; }, 0.0f},
      {"first row", [&] { return c.first_row_distance; }, 0.85f},
      {"row spacing", [&] { return c.row_spacing; }, 1.1f},
      {"horizontal spacing", [&] { return c.horizontal_spacing; }, 1.5f},
      {"nail length", [&] { return c.nail_length; }, 4.5f},
      {"nail inclination", [&] { return c.nail_inclination; }, 5.0f},
      {"bond limit", [&] { return c.bond_limit_force; }, 15.0f},
      {"slot 1 foot x", [&] { return wall_section_table.section_values[1][sv_foot_x]; }, 32.0f},
      {"slot 1 head y", [&] { return wall_section_table.section_values[1][sv_head_y]; }, 36.0f},
      {"slot 1 nail length", [&] { return wall_section_table.section_values[1][sv_nail_length]; }, 4.5f},
      {"layer 1 bottom x2", [&] { return layer_lines.line_x[1][2]; }, 60.0f},
      {"layer 1 bottom y2", [&] { return layer_lines.line_y[1][2]; }, 0.0f},
      {"line 0 y3 (final surface)", [&] { return layer_lines.line_y[0][3]; }, 30.2f},
      {"unit weight of soil", [&] { return soil_layer_table.layer_parameters[1][1]; }, 20.0f},
      {"buoyant unit weight", [&] { return soil_layer_table.layer_parameters[1][2]; }, 10.0f},
      {"cohesion", [&] { return soil_layer_table.layer_parameters[1][3]; }, 7.5f},
      {"friction angle", [&] { return soil_layer_table.layer_parameters[1][4]; }, 30.0f},
      {"area load x start", [&] { return area_load_table.x_start[1]; }, 35.0f},
      {"area load x end", [&] { return area_load_table.x_end[1]; }, 60.0f},
      {"area load end", [&] { return area_load_table.load_end[1]; }, 10.0f},
      {"stage level", [&] { return construction_stage_table.stage_level[1]; }, 32.0f},
      {"active pressure reduction", [&] { return earth_pressure_options.active_pressure_reduction; }, 0.85f},
      {"earth resistance factor", [&] { return circle_search_input.earth_resistance_factor; }, 1.0f},
      {"bearing phi", [&] { return b.bearing_gamma_phi; }, 1.3f},
      {"bearing c", [&] { return b.bearing_gamma_c; }, 1.3f},
      {"bearing R", [&] { return b.bearing_gamma_r; }, 1.0f},
      {"cover earth 1", [&] { return facing_design_input.cover_earth[1]; }, 0.05f},
      {"pi", [&] { return program_identity.pi_value; }, 3.1415925f},
  };
  for (const RealCase& r : reals) EXPECT_EQ(r.value(), r.expected) << r.name;

  // In the "present" switches 1 means yes and 2 means no: one area load goes with 1, no line loads
  // with 2. The row count case is a difference, so 0 means that slot and working copy agree. The
  // water case packs two flags into one number, 21 for a first flag of 2 and a second of 1. Large
  // graphic 8 expects 0 because the load leaves it at its initial value.
  const IntCase ints[] = {
      {"initial points", [&] { return ini.point_count; }, 5},
      {"final points", [&] { return fin.point_count; }, 5},
      {"groundwater points", [&] { return groundwater_lines.point_count; }, 2},
      {"surfaces identical", [&] { return ground_surface_lines.surfaces_identical; }, 2},
      {"sections", [&] { return wall_section_table.section_count; }, 1},
      {"current section", [&] { return wall_section_table.current_section; }, 1},
      {"wall type 1 (was 0)", [&] { return wall_section_table.wall_type[1]; }, 1},
      {"row count = working rows",
       [&] { return wall_section_table.nail_row_count[1] - current_wall_section.current_row_count; }, 0},
      {"layer count", [&] { return soil_layer_table.layer_count; }, 1},
      {"line 0 points", [&] { return layer_lines.point_count[0]; }, 5},
      {"layer 1 points", [&] { return layer_lines.point_count[1]; }, 2},
      {"area loads", [&] { return area_load_table.load_count; }, 1},
      {"area load variable", [&] { return area_load_table.load_variable[1]; }, 1},
      {"area load 2 permanent", [&] { return area_load_table.load_variable[2]; }, 2},
      {"line loads", [&] { return line_load_table.load_count; }, 0},
      {"groundwater present", [&] { return option_switches[switch_groundwater_present]; }, 1},
      {"line loads present", [&] { return option_switches[switch_line_loads_present]; }, 2},
      {"area loads present", [&] { return option_switches[switch_area_loads_present]; }, 1},
      {"bearing method", [&] { return option_switches[switch_bearing_method]; }, 4},
      {"circle centres", [&] { return option_switches[switch_circle_centres]; }, 2},
      {"switch 10", [&] { return option_switches[10]; }, 1},
      {"switch 17", [&] { return option_switches[17]; }, 2},
      {"switch 20", [&] { return option_switches[20]; }, 1},
      {"stages", [&] { return construction_stage_table.stage_count; }, 1},
      {"stage nail rows", [&] { return construction_stage_table.stage_nail_rows[1]; }, 3},
      {"stage anchor rows", [&] { return construction_stage_table.stage_anchor_rows[1]; }, 0},
      {"safety standard", [&] { return slip_surface_options.safety_standard; }, 1},
      {"slip surface mode", [&] { return slip_surface_options.slip_surface_mode; }, 1},
      {"sliding bodies", [&] { return recalculation_input.sliding_bodies; }, 1},
      {"optimise lengths", [&] { return slip_surface_options.optimise_lengths; }, 2},
      {"kink point", [&] { return slip_surface_options.kink_point_position; }, 1},
      {"variable loads", [&] { return slip_surface_options.variable_loads; }, 1},
      {"safety definition", [&] { return slip_surface_options.safety_definition; }, 1},
      {"capacity lengths", [&] { return slip_surface_options.capacity_lengths; }, 1},
      {"redistribution", [&] { return earth_pressure_options.redistribution; }, 1},
      {"arc wedges", [&] { return circle_search_input.arc_wedges; }, 1},
      {"bearing selection", [&] { return load_case_selections.bearing_situation; }, 1},
      {"export selection", [&] { return load_case_selections.retaining_export_selection; }, 1},
      {"facing design", [&] { return facing_design_input.facing_design_on; }, 2},
      {"design code", [&] { return facing_design_input.design_code; }, 4},
      {"concrete grade", [&] { return facing_design_input.concrete_grade[1]; }, 5},
      {"steel grade", [&] { return facing_design_input.steel_grade[1]; }, 1},
      {"report flag 20", [&] { return report_section_flags[20]; }, 1},
      {"report flag 22", [&] { return report_section_flags[22]; }, 2},
      {"report flag 28", [&] { return report_section_flags[28]; }, 2},
      {"report flag 38", [&] { return report_section_flags[38]; }, 2},
      {"report flag 40", [&] { return report_section_flags[40]; }, 1},
      {"large graphic 7", [&] { return report_graphic_options.large_graphic[7]; }, 2},
      {"large graphic 8 (kept)", [&] { return report_graphic_options.large_graphic[8]; }, 0},
      {"water flags", [&] { return water_pressure_flags[1] * 10 + water_pressure_flags[2]; }, 21},
      {"export target", [&] { return export_choices.export_target; }, 0},
      {"program number", [&] { return program_identity.program_number; }, 9},
      {"data modified", [&] { return core::program_state.data_modified; }, 0},
  };
  for (const IntCase& i : ints) EXPECT_EQ(i.value(), i.expected) << i.name;

  EXPECT_GT(current_wall_section.current_row_count, 0);  // the rows are laid out
  EXPECT_EQ(wall_section_table.section_names[1], "A 1");
  EXPECT_EQ(soil_layer_table.layer_names[0], "GOK");
  EXPECT_EQ(soil_layer_table.layer_names[1], "Boden");
  EXPECT_EQ(core::program_paths.program_code, "PELO");
  EXPECT_EQ(core::program_paths.yes_word, "ja");
  EXPECT_EQ(core::program_paths.no_word, "nein");
  // "/pelo.rtf" has 9 characters, so only the end of the path is compared and the folder before it
  // may differ from one installation to another.
  EXPECT_EQ(core::program_paths.help_text_path.substr(core::program_paths.help_text_path.size() - 9), "/pelo.rtf");
  // The working copy and its slot agree on all 25 values and the rows.
  for (int n = 1; n <= section_value_count; ++n) {
    // section_value picks the working copy's field that belongs to table index n, so a wrong
    // pairing of field and index shows here.
    EXPECT_EQ(wall_section_table.section_values[1][n], section_value(current_wall_section, n)) << n;
  }
  for (int r = 1; r <= current_wall_section.current_row_count; ++r) {
    // Compares whole rows, up to the row count only; what lies beyond it is not part of the
    // layout.
    EXPECT_EQ(wall_section_table.nail_tables[1][r], current_wall_section.nail_row_table[r]) << r;
  }
}

TEST_F(TaskDefaults, ClearedTaskSetsTheWallUnitWeightAndClearsTheTables) {
  // The sample is loaded first so that the clearing has filled tables to work on. From a fresh
  // state most of the zeros below would hold without it.
  app::load_task_defaults(1);
  // Has to come after the sample load, which sets the flag to 0. The clearing must leave this 1
  // alone.
  core::program_state.data_modified = 1;
  // The 25 expected below can then only come from the clearing.
  current_wall_section.wall_unit_weight = 0.0f;
  app::load_task_defaults(0);

  EXPECT_EQ(current_wall_section.wall_unit_weight, 25.0f);
  EXPECT_EQ(core::program_state.data_modified, 1);  // not touched
  EXPECT_EQ(ground_surface_lines.initial_surface.point_count, 0);
  EXPECT_EQ(ground_surface_lines.final_surface.point_count, 0);
  EXPECT_EQ(groundwater_lines.point_count, 0);
  EXPECT_EQ(soil_layer_table.layer_count, 0);
  EXPECT_EQ(soil_layer_table.layer_names[1], "");
  EXPECT_EQ(soil_layer_table.layer_names[0], "GOK");
  EXPECT_EQ(soil_layer_table.layer_parameters[1][4], 0.0f);
  EXPECT_EQ(layer_lines.line_y[0][3], 0.0f);
  EXPECT_EQ(area_load_table.load_count, 0);
  // The sample had 1 here; a cleared load goes back to 2, permanent.
  EXPECT_EQ(area_load_table.load_variable[1], 2);
  EXPECT_EQ(area_load_table.x_start[1], 0.0f);
  EXPECT_EQ(wall_section_table.section_names[1], "");
  EXPECT_EQ(wall_section_table.nail_row_count[1], 0);
  // The slot is cleared while the working copy keeps its foot at 32, as checked further down.
  // After a clearing the two do not agree until one is copied to the other.
  EXPECT_EQ(wall_section_table.section_values[1][sv_foot_x], 0.0f);
  EXPECT_EQ(current_wall_section.nail_row_table[1][col_length], 0.0f);
  EXPECT_EQ(option_switches[switch_area_loads_present], 2);
  EXPECT_EQ(option_switches[switch_groundwater_present], 2);
  EXPECT_EQ(option_switches[switch_bearing_method], 4);
  EXPECT_EQ(facing_design_input.design_code, 1);
  EXPECT_EQ(facing_design_input.cover_air[1], 0.05f);
  // The two flags swap against the sample, where flag 20 is 1 and flag 22 is 2, so a clearing that
  // skipped them would be noticed.
  EXPECT_EQ(report_section_flags[20], 2);
  EXPECT_EQ(report_section_flags[22], 1);
  // What the sample sets and the clearing does not: kept from before.
  EXPECT_EQ(current_wall_section.foot_x, 32.0f);
  EXPECT_EQ(construction_stage_table.stage_count, 1);
  EXPECT_EQ(slip_surface_options.optimise_lengths, 2);
}

// Each field written between the two loads gets a value that the sample does not give it. A second
// load that reset one of them would therefore show.
TEST_F(TaskDefaults, NewTaskKeepsWhatTheDefaultsLeaveUntouched) {
  app::load_task_defaults(1);
  wall_section_table.wall_type[1] = anchor_wall;
  wall_section_table.wall_type[3] = anchor_wall;
  wall_section_table.section_values[2][sv_anchor_yield] = 1570.0f;
  wall_section_table.nail_tables[1][2][col_area] = 491.0f;
  // Set in the working copy only. The check on slot 1 below expects the same 8, which shows that
  // the load carries the working copy over into the table.
  current_wall_section.anchor_length = 8.0f;
  soil_layer_table.layer_parameters[1][6] = 12.0f;
  ground_surface_lines.initial_surface.y_e[2] = 3.0f;
  line_load_table.from_stage[4] = 3;
  partial_factor_sets.polygon1_factor_set[final_state].polygon1_gamma_phi = 1.25f;
  load_case_selections.polygon1_class[stages_state] = 2;
  slip_surface_options.required_safety = 1.4f;
  project_text.project_title = "Baugrube";
  facing_design_input.punching_check = 1;

  app::load_task_defaults(1);

  // From a fresh state the load turns wall type 0 into 1, but a type that is already set stays.
  // Code that relies on a nail wall after loading the sample has to set the type itself.
  EXPECT_EQ(wall_section_table.wall_type[1], anchor_wall);
  EXPECT_EQ(wall_section_table.wall_type[3], anchor_wall);
  EXPECT_EQ(wall_section_table.section_values[2][sv_anchor_yield], 1570.0f);
  EXPECT_EQ(current_wall_section.anchor_length, 8.0f);
  EXPECT_EQ(wall_section_table.section_values[1][sv_anchor_length], 8.0f);
  EXPECT_EQ(soil_layer_table.layer_parameters[1][6], 12.0f);
  EXPECT_EQ(ground_surface_lines.initial_surface.y_e[2], 3.0f);
  EXPECT_EQ(line_load_table.from_stage[4], 3);
  EXPECT_EQ(partial_factor_sets.polygon1_factor_set[final_state].polygon1_gamma_phi, 1.25f);
  EXPECT_EQ(load_case_selections.polygon1_class[stages_state], 2);
  EXPECT_EQ(slip_surface_options.required_safety, 1.4f);
  EXPECT_EQ(project_text.project_title, "Baugrube");
  EXPECT_EQ(facing_design_input.punching_check, 1);
}

TEST_F(TaskDefaults, ProgramStartTaskIsTheSampleFromValueInitialisedRecords) {
  // An open task that differs from the sample in a kept field.
  app::load_task_defaults(1);
  // The sample load keeps this factor, so 2.5 would turn up in the start task if that were
  // computed on top of the open task instead of on value-initialised records.
  partial_factor_sets.capacity_factor_set[stages_state].capacity_gamma_steel = 2.5f;
  wall_section_table.wall_type[1] = anchor_wall;
  core::program_state.data_modified = 1;
  // Captured after the edits, so the comparison at the end covers them too.
  const TaskData open = capture_task_data();

  const TaskData& start = program_start_task();

  // The neutral 1 of a value-initialised record, not the 2.5 of the open task.
  EXPECT_EQ(start.partial_factor_sets.capacity_factor_set[stages_state].capacity_gamma_steel, 1.0f);
  EXPECT_EQ(start.partial_factor_sets.circle_factor_set[final_state].circle_gamma_water, 1.0f);
  EXPECT_EQ(start.wall_section_table.wall_type[1], nail_wall);
  // Only section 1 gets a wall type from the sample; the unused section stays at 0.
  EXPECT_EQ(start.wall_section_table.wall_type[2], 0);
  EXPECT_EQ(start.current_wall_section.foot_x, 32.0f);
  // The sample sets no required safety, so the initial 0 shows through.
  EXPECT_EQ(start.slip_surface_options.required_safety, 0.0f);
  EXPECT_EQ(start.load_case_selections.capacity_class[final_state], 0);
  // The open task and the program state are as they were.
  EXPECT_TRUE(capture_task_data() == open);
  EXPECT_EQ(core::program_state.data_modified, 1);
}

// The program-start task is computed on the task records alone: the wall page's
// nail table gets no cell, the undo buffer no entry, and nothing else changes.
TEST_F(TaskDefaults, ProgramStartTaskWritesNoWidgetAndNoUndoEntry) {
  // An open task that is not the sample, with a wall outline of its own.
  app::load_task_defaults(1);
  // With 2.0 in place of the sample's 0.85, and one row in the slot, a sample left in the records
  // after the computation would differ from the open task.
  current_wall_section.first_row_distance = 2.0f;
  wall_section_table.nail_row_count[1] = 1;
  // A value the outline of the sample wall does not have by chance; the outline is compared on its
  // own below.
  calc::wall_outline.x[1] = 7.0f;
  // A table with 10 columns and 20 rows, matching the loops below. It has to exist and be
  // registered as the wall page's table, otherwise a stray write to the page would leave no trace
  // to find.
  const int32 table = gm::create_value_array(0, 0, 0, 600, 400, 10, 20, 30, 20,
                                             "Abst.|L|L-AK|Neig.|N-Kraft|A-Kraft|V-Kraft|F-Steif.|A_t|f0,x,k", "*1");
  core::wall_page_widgets.row_table = table;
  const TaskData open = capture_task_data();
  const calc::WallOutline outline = calc::wall_outline;
  // Only the change in this count matters, so the test does not depend on what the load above put
  // into the buffer.
  const int32 entries = core::undo_buffer.entry_count;

  // Computed anew by this call. The order matters: the table, the open task, the outline and the
  // undo count must be in place before it.
  const TaskData start = compute_program_start_task();

  for (int32 r = 1; r <= 20; ++r) {
    for (int32 c = 1; c <= 10; ++c) {
      // Starts at -1 so that a read which leaves the variable alone does not pass for an empty
      // cell.
      real v = -1.0f;
      // The cell is addressed by column first, then row.
      gm::enq_cell_setting_real(table, c, r, v);
      EXPECT_EQ(v, 0.0f) << "cell " << c << ", " << r;
    }
  }
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
  // The load at the top left the flag at 0, and the computation must not mark the open task as
  // changed.
  EXPECT_EQ(core::program_state.data_modified, 0);
  EXPECT_TRUE(capture_task_data() == open);
  // One changed coordinate and the point count stand for the outline: a recomputed outline would
  // overwrite the 7.
  EXPECT_EQ(calc::wall_outline.x[1], outline.x[1]);
  EXPECT_EQ(calc::wall_outline.point_count, outline.point_count);

  // It is the sample task as app::load_task_defaults(1) makes it from value-initialised records.
  core::wall_page_widgets.row_table = 0;
  // Without this reset the fields that a load keeps would carry over from the open task, and the
  // comparison would no longer be against a sample made from value-initialised records.
  reset_task_areas();
  app::load_task_defaults(1);
  // With the first row at 0.85 and a spacing of 1.1 the fifth row lies at 0.85 + 4 x 1.1 = 5.25. A
  // sixth at 6.35 would pass the wall's height of 6.
  EXPECT_EQ(start.current_wall_section.current_row_count, 5);
  EXPECT_TRUE(capture_task_data() == start);
}

TEST_F(TaskDefaults, ValueInitialisedFactorsAreNeutral) {
  // The ones come from the record's own initial values, with no load before. A factor of 1 leaves
  // what it multiplies or divides unchanged, so a task without factors calculates with its plain
  // values.
  const PartialFactorSets f{};
  EXPECT_EQ(f.polygon2_factor_set[final_state].polygon2_gamma_e_q, 1.0f);
  EXPECT_EQ(f.capacity_factor_set[stages_state].capacity_eta_nail, 1.0f);
  EXPECT_EQ(f.design_factor_set.design_gamma_s, 1.0f);
  // The DIN 1045-1 factors are not stored: 0 marks them unset, for the reader to give them their values.
  EXPECT_EQ(f.din_concrete_factor, 0.0f);
  EXPECT_EQ(f.din_steel_factor, 0.0f);
}

TEST_F(TaskDefaults, ColourSettingDecidesTheSchemeOnlyWhenItIsZeroOrOne) {
  const std::filesystem::path file = gino::registry_key_file(core::settings_key);
  // The text "10" also gives 1, and "x" leaves the scheme as it was. A missing value is tried with
  // both schemes before, because one case alone could not tell a kept scheme from one set to that
  // number.
  struct Case {
    const char* value;  // nullptr: no value at all
    int32 before;
    int32 after;
  } cases[] = {{"1", 0, 1}, {"0", 1, 0}, {"10", 0, 1}, {"x", 1, 1}, {"", 0, 0}, {nullptr, 1, 1}, {nullptr, 0, 0}};
  for (const Case& c : cases) {
    // Removed before each case, so that the cases without a value do not find the one written by
    // the case before.
    std::filesystem::remove(file);
    if (c.value != nullptr) {
      ASSERT_EQ(gino::create_registry_value(0, core::settings_key, "Farben", 1, c.value), 0);
    }
    // Set just before the call, as each case needs its own starting scheme to show whether it was
    // kept or replaced.
    core::program_state.colour_scheme = c.before;
    app::reset_task_and_read_colour_mode();
    // The missing value is a null pointer, which must not be streamed as text, hence the
    // replacement.
    EXPECT_EQ(core::program_state.colour_scheme, c.after) << (c.value ? c.value : "(missing)");
  }
  std::filesystem::remove(file);
}

TEST_F(TaskDefaults, ReadingTheMasksBackCompletesTheTaskInMemory) {
  app::load_task_defaults(1);
  // A second section made current and edited in the working copy.
  wall_section_table.section_count = 2;
  // Only the number is changed and get_wall_section_data is not called. The working copy therefore
  // still holds section 1's values with the edits below, and reading the masks back must store
  // them in slot 2.
  wall_section_table.current_section = 2;
  current_wall_section.foot_x = 40.0f;
  current_wall_section.current_row_count = 1;
  current_wall_section.nail_row_table[1][col_length] = 6.0f;
  const struct {
    int32 points;
    int32 present;
  } cases[] = {{0, 2}, {1, 2}, {2, 1}, {30, 1}};
  // Groundwater counts as present from two points on, since one point makes no line: 0 and 1
  // points give 2, while 2 and 30 give 1. The work line takes over the count in each case, also
  // when the water is absent.
  for (const auto& c : cases) {
    groundwater_lines.point_count = c.points;
    gui::read_all_masks();
    EXPECT_EQ(option_switches[switch_groundwater_present], c.present) << c.points;
    EXPECT_EQ(groundwater_work_lines.point_count[1], c.points);
  }
  // The working copy's edits have reached the slot of the current section: its foot, its row count
  // and its row.
  EXPECT_EQ(wall_section_table.section_values[2][sv_foot_x], 40.0f);
  EXPECT_EQ(wall_section_table.nail_row_count[2], 1);
  EXPECT_EQ(wall_section_table.nail_tables[2][1][col_length], 6.0f);
  EXPECT_EQ(wall_section_table.section_values[1][sv_foot_x], 32.0f);  // the other slot untouched
  EXPECT_EQ(layer_lines.point_count[0], ground_surface_lines.final_surface.point_count);
}

}  // namespace
