// The export files of the two sibling programs: the sample and the terraced example after
// their calculation as golden files with values checked by hand, the framing of every record,
// and the rules of both layouts on small tasks of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "calc/block/block_results_data.h"
#include "calc/calc.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "export_file_walk.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "report/report.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "report/export_files.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using namespace task;
using namespace report;
using export_test::walk_drx;
using export_test::walk_kvl;

// An example task read from its file and calculated as the compute command runs it.
class CalculatedExample : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gm::headless::set_box_echo(false);
    folder_ = test_support::fresh_folder("export");
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.data_root = folder_.string();
    core::program_paths.program_code = "PELO";
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    std::filesystem::copy_file(std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / GetParam(),
                               folder_ / "wand1.plx");
    app::open_task_file();
    ASSERT_EQ(core::program_state.run_status, 0);
    const int32 window = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    const int32 text = gm::create_text_entry(window, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    const int32 tree = gm::create_tree_view(window, 600, 0, 200, 500);
    core::program_state.messages_enabled = 1;
    core::program_state.run_status = 0;
    app::perform_calculation(77, window, text, tree);
    ASSERT_EQ(core::program_state.calculation_done, 1);
    ASSERT_LE(core::program_state.run_status, 0);
    // The title the reader made from the temporary folder would differ from run to run.
    project_text.project_title = "Beispiel";
  }
  void TearDown() override { report::close_document_files(); }

  std::string name() const { return std::filesystem::path(GetParam()).stem().string(); }

  std::filesystem::path folder_;
};

TEST_P(CalculatedExample, BothFilesAsGoldenWithEveryRecordFramed) {
  export_choices.export_section = wall_section_table.section_count;
  const TaskData before = capture_task_data();
  const std::string kvl = kova_export_bytes();
  EXPECT_TRUE(capture_task_data() == before) << "the bearing-capacity export changes no task data";
  export_choices.export_section = 1;
  const TaskData before_drx = capture_task_data();
  const std::string drx = drux_export_bytes();
  EXPECT_TRUE(capture_task_data() == before_drx) << "the retaining-structure export changes no task data";
  EXPECT_TRUE(walk_kvl(kvl).complete);
  EXPECT_TRUE(walk_drx(drx).complete);
  EXPECT_TRUE(test_support::matches_golden(kvl, "task/golden/" + name() + ".kvl"));
  EXPECT_TRUE(test_support::matches_golden(drx, "task/golden/" + name() + ".drx"));
}

INSTANTIATE_TEST_SUITE_P(Examples, CalculatedExample, ::testing::Values("sample.plx", "terrassen.plx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return info.index == 0 ? std::string("sample") : std::string("terraced");
                         });

// The sample as calculated, checked by hand against its task: the final ground surface
// (0, 30.2) (25, 30.2) (31.91, 30.2) (33, 36) (60, 40), groundwater at 28, the one layer
// "Boden" (20, 10, 7.5, 30) with its bottom at 0, the variable area load of 10 kN/m2 from 35
// to 60 m, and the nail wall from the foot (32, 30) to the head (33, 36) with rows 1.5 m apart,
// 5 degrees down, N = 15 kN/m.
class CalculatedSample : public CalculatedExample {};

TEST_P(CalculatedSample, BearingCapacityFileHoldsTheTaskCutOneBlockWidthBeyondTheBlock) {
  const export_test::KvlFile f = walk_kvl(kova_export_bytes());
  ASSERT_TRUE(f.complete);
  const real x_a = f.base[0], y_b = f.base[3], x_b = f.base[2];
  EXPECT_FLOAT_EQ(x_a, calc::block_base_points.base_x1);
  EXPECT_FLOAT_EQ(x_b, calc::block_base_points.base_x2);
  const real x_limit = x_b + (x_b - x_a);
  // The points right of A above B's level (33, 36 and the cut of 33..60 at the limit) take
  // the height 30.2 of the point before them.
  ASSERT_EQ(f.ground.size(), 5u);
  for (const auto& [x, y] : f.ground) EXPECT_FLOAT_EQ(y, 30.2f) << x;
  EXPECT_FLOAT_EQ(f.ground[3].first, 33.0f);
  EXPECT_FLOAT_EQ(f.ground[4].first, x_limit);
  EXPECT_LT(y_b, 30.2f);
  ASSERT_EQ(f.water.size(), 2u);
  EXPECT_FLOAT_EQ(f.water[1].first, x_limit);
  EXPECT_FLOAT_EQ(f.water[1].second, 28.0f);
  ASSERT_EQ(f.layers.size(), 1u);
  EXPECT_FLOAT_EQ(f.layers[0][1].second, 0.0f);
  EXPECT_EQ(f.names[0], "Boden");
  EXPECT_EQ(f.soil[0], (std::array<real, 4>{20.0f, 10.0f, 7.5f, 30.0f}));
  EXPECT_TRUE(f.strips.empty()) << "the only area load is variable";
  EXPECT_EQ(f.switches[3], 1);
  EXPECT_EQ(f.switches[4], 1);
  EXPECT_EQ(f.switches[10], 1);
  EXPECT_EQ(f.switches[18], 2);
  EXPECT_TRUE(f.has_factors) << "ON B 4435-2 is a method with partial factors";
  EXPECT_EQ(f.bearing_factors, (std::array<real, 4>{1.0f, 1.0f, 1.3f, 1.3f}));
  // All loads carry more than the permanent ones alone: the area load lies partly on the block.
  EXPECT_GT(f.all_loads[2], f.permanent[2]);
  EXPECT_FLOAT_EQ(f.permanent[2], calc::block_base_resultants.permanent_resultant.v);
  EXPECT_EQ(f.deltas[0], (std::array<real, 2>{20.0f, 20.0f}));
}

TEST_P(CalculatedSample, RetainingStructureFileHoldsTheWallAndItsRowsPerMetre) {
  export_choices.export_section = 1;
  const export_test::DrxFile f = walk_drx(drux_export_bytes());
  ASSERT_TRUE(f.complete);
  ASSERT_EQ(f.ground.size(), 5u);
  EXPECT_EQ(f.ground[3], (std::pair<real, real>{33.0f, 36.0f}));
  EXPECT_EQ(f.ground[4], (std::pair<real, real>{60.0f, 40.0f}));
  // The layer bottom below the middle of the wall base: 2/3 of 30 degrees.
  EXPECT_FLOAT_EQ(f.unit_weight_and_friction[1], 20.0f);
  ASSERT_EQ(f.outline.size(), 4u);
  EXPECT_EQ(f.outline[0], (std::pair<real, real>{33.0f, 36.0f}));
  EXPECT_EQ(f.outline[1], (std::pair<real, real>{32.0f, 30.0f}));
  EXPECT_EQ(f.soil[0], (std::array<real, 7>{20.0f, 10.0f, 7.5f, 30.0f, 20.0f, 20.0f, 0.0f}));
  EXPECT_EQ(f.switches[1], 1) << "global safety";
  EXPECT_TRUE(f.has_area_loads);
  EXPECT_EQ(f.area_load_count, 1);
  EXPECT_EQ(f.area_ends, std::vector<real>{10.0f});
  // Each nail row: F = 0.5 x L x 15 along 5 degrees below the wall normal turned by the wall's
  // inclination atan(1/6); per metre of wall over 1.5 m.
  const CurrentWallSection& c = current_wall_section;
  ASSERT_EQ(f.rows.size(), static_cast<std::size_t>(c.current_row_count));
  const double alpha = (5.0 + std::atan(1.0 / 6.0) * 180.0 / 3.14159265358979) * 3.14159265358979 / 180.0;
  for (std::size_t r = 0; r < f.rows.size(); ++r) {
    const export_test::DrxRow& row = f.rows[r];
    const double force = 0.5 * row.length * 15.0;
    EXPECT_NEAR(row.h, -force * std::cos(alpha) / 1.5, 0.01) << r;
    EXPECT_NEAR(row.v, force * std::sin(alpha) / 1.5, 0.01) << r;
    EXPECT_FLOAT_EQ(row.length, c.nail_row_table[static_cast<int>(r) + 1][col_length]) << r;
    EXPECT_EQ(row.kind, 2) << "a nail";
  }
  EXPECT_EQ(f.row_kind_records, c.current_row_count);
  EXPECT_EQ(f.row_zero_records, c.current_row_count);
}

INSTANTIATE_TEST_SUITE_P(Sample, CalculatedSample, ::testing::Values("sample.plx"));

// ---- the rules of the bearing-capacity file on tasks of their own ---------------------------------

// A block from A (2, 0) to B (6, -1): the lines are cut at 6 + 4 = 10 m.
class KovaRules : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    calc::block_base_points = {2.0f, 0.0f, 6.0f, -1.0f, 1.0f};
    set_line(0, {{0, 0}, {4, 3}, {8, 1}, {12, 5}});
    soil_layer_table.layer_count = 3;
    set_line(1, {{0, -5}, {20, -3}});
    set_line(2, {{0, -8}, {9, -7}});
    set_line(3, {{11, -9}, {15, -9}});
    line_load_table.load_count = 0;
    area_load_table.load_count = 0;
    groundwater_work_lines.point_count[1] = 0;
  }
  static void set_line(int k, std::initializer_list<std::pair<real, real>> points) {
    layer_lines.point_count[k] = static_cast<int32>(points.size());
    int p = 0;
    for (const auto& [x, y] : points) {
      ++p;
      layer_lines.line_x[k][p] = x;
      layer_lines.line_y[k][p] = y;
    }
  }
};

TEST_F(KovaRules, LinesAreCutAtOneBlockWidthBeyondTheBlock) {
  const export_test::KvlFile f = walk_kvl(kova_export_bytes());
  ASSERT_TRUE(f.complete);
  // The first point above B stays; later ones right of A above B take the height before them,
  // the cut at the limit too.
  EXPECT_EQ(f.ground, (export_test::Points{{0, 0}, {4, 0}, {8, 0}, {10, 0}}));
  // A bottom beyond the limit ends there at its interpolated height.
  EXPECT_EQ(f.layers[0], (export_test::Points{{0, -5}, {10, -4}}));
  // One that ends before it is copied whole.
  EXPECT_EQ(f.layers[1], (export_test::Points{{0, -8}, {9, -7}}));
  // One that starts beyond it keeps its first height at the limit: no undefined value.
  EXPECT_EQ(f.layers[2], (export_test::Points{{10, -9}}));
  EXPECT_TRUE(f.water.empty()) << "no groundwater: a count 0 and no points";
}

struct StripCase {
  const char* what;
  bool line;  // a line load at x_start, else an area load
  real x_start, x_end;
  int32 variable;
  bool kept;
};

class KovaStrips : public KovaRules, public ::testing::WithParamInterface<StripCase> {};

TEST_P(KovaStrips, PermanentLoadsBeforeTheBlockEndBecomeStrips) {
  const StripCase& c = GetParam();
  if (c.line) {
    line_load_table.load_count = 1;
    line_load_table.x[1] = c.x_start;
    line_load_table.load[1] = 3.0f;
    line_load_table.load_variable[1] = c.variable;
  } else {
    area_load_table.load_count = 1;
    area_load_table.x_start[1] = c.x_start;
    area_load_table.x_end[1] = c.x_end;
    area_load_table.load_start[1] = 4.0f;
    area_load_table.load_end[1] = 6.0f;
    area_load_table.load_variable[1] = c.variable;
  }
  const export_test::KvlFile f = walk_kvl(kova_export_bytes());
  ASSERT_TRUE(f.complete);
  ASSERT_EQ(f.strips.size(), c.kept ? 1u : 0u) << c.what;
  if (!c.kept) return;
  if (c.line) {
    EXPECT_NEAR(f.strips[0][0], c.x_start - 0.1f, 1e-5f);
    EXPECT_NEAR(f.strips[0][1], c.x_start + 0.1f, 1e-5f);
    EXPECT_NEAR(f.strips[0][2], 15.0f, 1e-4f) << "3 kN/m over 0.2 m";
    EXPECT_NEAR(f.strips[0][3], 15.0f, 1e-4f);
  } else {
    EXPECT_EQ(f.strips[0], (std::array<real, 4>{c.x_start, c.x_end, 4.0f, 6.0f}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, KovaStrips,
    ::testing::Values(StripCase{"area load ending before B", false, 2.0f, 5.0f, toggle_off, true},
                      StripCase{"area load reaching beyond B", false, 5.0f, 7.0f, toggle_off, false},
                      StripCase{"variable area load", false, 2.0f, 5.0f, toggle_on, false},
                      StripCase{"line load 0.1 m short of B and more", true, 5.5f, 0.0f, toggle_off, true},
                      StripCase{"line load closer to B", true, 5.95f, 0.0f, toggle_off, false},
                      StripCase{"variable line load", true, 3.0f, 0.0f, toggle_on, false}));

TEST_F(KovaRules, BearingFactorsOnlyForMethodsWithPartialFactors) {
  for (int32 method = bearing_global_on_b_4432; method <= bearing_ec7_a_on_b_1997; ++method) {
    option_switches[switch_bearing_method] = method;
    const export_test::KvlFile f = walk_kvl(kova_export_bytes());
    EXPECT_TRUE(f.complete) << method;
    EXPECT_EQ(f.has_factors, method > bearing_global_pregl) << method;
  }
}

TEST_F(KovaRules, TwentyLayersGiveTwentyOfEachLayerRecord) {
  soil_layer_table.layer_count = max_layers;
  for (int k = 1; k <= max_layers; ++k) {
    set_line(k, {{0, -1.0f - k}, {5, -1.0f - k}});
    soil_layer_table.layer_parameters[k][4] = 3.0f * k;
  }
  const export_test::KvlFile f = walk_kvl(kova_export_bytes());
  ASSERT_TRUE(f.complete);
  EXPECT_EQ(f.layers.size(), 20u);
  EXPECT_EQ(f.soil.size(), 20u);
  ASSERT_EQ(f.deltas.size(), 20u);
  EXPECT_FLOAT_EQ(f.deltas[19][0], 40.0f);
}

// Without a block base, or when the last calculation checked no external stability (its block
// base would be an earlier task's), the export is refused and nothing is written.
TEST_F(KovaRules, WithoutResultsOfTheBlockTheExportIsRefusedAndNothingWritten) {
  gm::headless::set_box_echo(false);
  EXPECT_TRUE(kova_export_refusal().empty());
  const auto path = test_support::fresh_folder("kova") / "a.kvl";
  for (int step = 1; step <= 2; ++step) {
    if (step == 1) {
      calc::block_base_points = {};
    } else {
      calc::block_base_points = {2.0f, 0.0f, 6.0f, -1.0f, 1.0f};
      for (int s : {switch_bearing_check, switch_sliding_check, switch_overturning_check})
        option_switches[s] = toggle_off;
    }
    core::program_state.run_status = 0;
    export_kova_task(path.string());
    EXPECT_FALSE(std::filesystem::exists(path)) << step;
    ASSERT_FALSE(gm::headless::boxes().empty());
    EXPECT_EQ(gm::headless::boxes().back().title, "Export-Fehler") << step;
    EXPECT_EQ(core::program_state.run_status, 1) << step;
  }
}

// ---- the rules of the retaining-structure file -----------------------------------------------------

// One section with a vertical wall from (0, 0) to (0, 6), rows 1.5 m apart.
class DruxRules : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    gm::headless::set_box_echo(false);
    export_choices.export_section = 1;
    auto& v = wall_section_table.section_values[1];
    v[sv_foot_x] = 0.0f;
    v[sv_foot_y] = 0.0f;
    v[sv_head_x] = 0.0f;
    v[sv_head_y] = 6.0f;
    v[sv_horizontal_spacing] = 1.5f;
    wall_section_table.nail_row_count[1] = 0;
  }
  static void add_row(real length, real body, real nail_force, real anchor_force) {
    const int32 r = ++wall_section_table.nail_row_count[1];
    auto& row = wall_section_table.nail_tables[1][r];
    row[col_length] = length;
    row[col_body_length] = body;
    row[col_inclination] = 0.0f;
    row[col_nail_force] = nail_force;
    row[col_anchor_force] = anchor_force;
    row[col_head_x] = 0.0f;
    row[col_head_y] = 5.0f - r;
    all_nail_rows.position[1][r] = r;
  }
};

TEST_F(DruxRules, NailAndAnchorRowsBecomeForcesPerMetreOfWall) {
  add_row(8.0f, 0.0f, 10.0f, 0.0f);
  add_row(10.0f, 4.0f, 0.0f, 100.0f);
  slip_surface_options.method_one_body = toggle_on;
  slip_surface_options.method_two_bodies = toggle_off;
  calc::governing_row_lengths.lengths[1][0][2] = 6.0f;
  const export_test::DrxFile f = walk_drx(drux_export_bytes());
  ASSERT_TRUE(f.complete);
  ASSERT_EQ(f.rows.size(), 2u);
  // A nail without circle force: 0.5 x 8 x 10 = 40 kN over 1.5 m.
  EXPECT_NEAR(f.rows[0].h, -26.67f, 0.005f);
  EXPECT_NEAR(f.rows[0].v, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(f.rows[0].length, 8.0f);
  EXPECT_EQ(f.rows[0].kind, 2);
  // An anchor: its force A; the larger of m = 6 and L = 10, plus half the body: 12 m.
  EXPECT_NEAR(f.rows[1].h, -66.67f, 0.005f);
  EXPECT_FLOAT_EQ(f.rows[1].length, 12.0f);
  EXPECT_EQ(f.rows[1].kind, 1);
  EXPECT_EQ(f.rows[0].one, 1);
  EXPECT_EQ(f.row_kind_records, 2);
  EXPECT_EQ(f.row_zero_records, 2);
}

TEST_F(DruxRules, ACircleForceTakesThePlaceOfHalfTheNailCapacity) {
  add_row(8.0f, 0.0f, 10.0f, 0.0f);
  calc::circle_row_results.characteristic_force[0][1] = 30.0f;
  const export_test::DrxFile f = walk_drx(drux_export_bytes());
  ASSERT_EQ(f.rows.size(), 1u);
  EXPECT_NEAR(f.rows[0].h, -20.0f, 1e-4f);
}

TEST_F(DruxRules, ASectionWithoutRowsAndATaskWithoutLayers) {
  soil_layer_table.layer_count = 0;
  const export_test::DrxFile f = walk_drx(drux_export_bytes());
  ASSERT_TRUE(f.complete);
  EXPECT_TRUE(f.rows.empty());
  EXPECT_TRUE(f.names.empty());
  EXPECT_TRUE(f.soil.empty());
}

TEST_F(DruxRules, SafetyStandardDecidesSwitchTwo) {
  for (const auto& [standard, expected] :
       {std::pair{standard_global, 1}, {standard_ec7_2009, 1}, {standard_din_1054, 2}, {standard_ec7_2014, 2}}) {
    slip_surface_options.safety_standard = standard;
    const export_test::DrxFile f = walk_drx(drux_export_bytes());
    EXPECT_EQ(f.switches[1], expected) << standard;
  }
}

TEST_F(DruxRules, LoadGroupsFollowTheirSwitches) {
  line_load_table.load_count = 2;
  area_load_table.load_count = 1;
  area_load_table.load_end[1] = 7.0f;
  option_switches[switch_line_loads_present] = toggle_off;
  option_switches[switch_area_loads_present] = toggle_on;
  export_test::DrxFile f = walk_drx(drux_export_bytes());
  ASSERT_TRUE(f.complete);
  EXPECT_FALSE(f.has_line_loads) << "line loads switched off, though the table holds two";
  EXPECT_TRUE(f.has_area_loads);
  EXPECT_EQ(f.area_ends, std::vector<real>{7.0f}) << "the end value again at the end of the file";
  option_switches[switch_line_loads_present] = toggle_on;
  option_switches[switch_area_loads_present] = toggle_off;
  f = walk_drx(drux_export_bytes());
  ASSERT_TRUE(f.complete);
  EXPECT_TRUE(f.has_line_loads);
  EXPECT_EQ(f.line_load_count, 2);
  EXPECT_FALSE(f.has_area_loads);
}

TEST_F(DruxRules, AWallWithHeadAndFootAtOneLevelGivesFiniteForces) {
  auto& v = wall_section_table.section_values[1];
  v[sv_head_x] = 2.0f;
  v[sv_head_y] = 0.0f;
  add_row(8.0f, 0.0f, 10.0f, 0.0f);
  const export_test::DrxFile f = walk_drx(drux_export_bytes());
  ASSERT_EQ(f.rows.size(), 1u);
  EXPECT_TRUE(std::isfinite(f.rows[0].h));
  EXPECT_TRUE(std::isfinite(f.rows[0].v));
  // The wall lies along x: the row's force points straight down.
  EXPECT_NEAR(f.rows[0].h, 0.0f, 1e-4f);
  EXPECT_NEAR(f.rows[0].v, 26.67f, 0.005f);
}

TEST_F(DruxRules, RowsWithoutSpacingAreRefusedAndNothingWritten) {
  add_row(8.0f, 0.0f, 10.0f, 0.0f);
  wall_section_table.section_values[1][sv_horizontal_spacing] = 0.0f;
  const auto path = test_support::fresh_folder("drux") / "a.drx";
  export_drux_task(path.string());
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().back().title, "Export-Fehler");
}

TEST_F(DruxRules, AFileThatCannotBeWrittenIsReportedAndTheTaskKept) {
  const TaskData before = capture_task_data();
  const auto path = test_support::fresh_folder("drux") / "missing" / "a.drx";
  export_drux_task(path.string());
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().back().title, "Fehler mit Datei");
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_TRUE(capture_task_data() == before);
}

}  // namespace
