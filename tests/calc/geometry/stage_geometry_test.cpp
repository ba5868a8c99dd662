// Construction-stage geometry on the sample task and on small variants of it: the
// stage's wall base, ground surface, cut layer and groundwater lines and load flags,
// the final state, and restores that give the cells back bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "app/app.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "support/polylines.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using test_support::Points;
using test_support::set_points;

template <typename T>
bool same_bits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The geometry cells a stage set-up changes, apart from the load flags.
struct Cells {
  task::LayerLines layer_lines;
  task::InitialSurface initial_surface;
  task::GroundwaterWorkLines groundwater_work_lines;
  calc::WallOutline wall_outline;
};

Cells cells_now() {
  return {task::layer_lines, task::ground_surface_lines.initial_surface, task::groundwater_work_lines,
          calc::wall_outline};
}

void expect_cells_bitwise(const Cells& before) {
  EXPECT_TRUE(same_bits(task::layer_lines, before.layer_lines));
  EXPECT_TRUE(same_bits(task::ground_surface_lines.initial_surface, before.initial_surface));
  EXPECT_TRUE(same_bits(task::groundwater_work_lines, before.groundwater_work_lines));
  EXPECT_TRUE(same_bits(calc::wall_outline, before.wall_outline));
}

void expect_line(int count, const task::PointCoords& x, const task::PointCoords& y, const Points& expected) {
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  for (int p = 1; p <= count; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(x[p], expected[static_cast<std::size_t>(p - 1)].first, 1e-4f);
    EXPECT_NEAR(y[p], expected[static_cast<std::size_t>(p - 1)].second, 1e-4f);
  }
}

class StageGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    prepare_section();
  }

  // The section in the working copy and its outline, as the section loop prepares them;
  // then the run's copy of the terrain.
  static void prepare_section() {
    task::get_wall_section_data(1);
    calc::build_wall_outline(1);
    calc::save_stage_terrain();
  }

  static void set_wall(float foot_x, float foot_y, float head_x, float head_y) {
    auto& v = task::wall_section_table.section_values[1];
    v[task::sv_foot_x] = foot_x;
    v[task::sv_foot_y] = foot_y;
    v[task::sv_head_x] = head_x;
    v[task::sv_head_y] = head_y;
    prepare_section();
  }

  static void set_ground_line(const Points& points) {
    set_points(task::layer_lines.point_count[0], task::layer_lines.line_x[0], task::layer_lines.line_y[0], points);
  }

  static void set_initial_surface(const Points& points) {
    auto& s = task::ground_surface_lines.initial_surface;
    set_points(s.point_count, s.x, s.y, points);
  }

  static void set_groundwater(const Points& points) {
    auto& w = task::groundwater_work_lines;
    set_points(w.point_count[1], w.x[1], w.y[1], points);
  }
};

TEST_F(StageGeometry, SampleTaskStageThenFinalStateRestoreBitForBit) {
  const Cells saved = cells_now();
  ASSERT_EQ(task::construction_stage_table.stage_count, 1);
  ASSERT_EQ(task::construction_stage_table.stage_level[1], 32.0f);

  calc::set_stage_geometry(1);
  // The wall ends at the excavation level: point 2 on the face, point 3 one horizontal wall width in front.
  EXPECT_NEAR(calc::wall_outline.x[2], 32.33333f, 1e-4f);
  EXPECT_EQ(calc::wall_outline.y[2], 32.0f);
  EXPECT_NEAR(calc::wall_outline.x[3], 32.07988f, 1e-4f);
  EXPECT_EQ(calc::wall_outline.y[3], 32.0f);
  EXPECT_EQ(calc::wall_outline.x[1], saved.wall_outline.x[1]);
  EXPECT_EQ(calc::wall_outline.x[4], saved.wall_outline.x[4]);
  // Initial surface down to the level, the excavation floor 0.75 t / cos a in front of the face, the ground behind the
  // head.
  expect_line(task::layer_lines.point_count[0], task::layer_lines.line_x[0], task::layer_lines.line_y[0],
              {{0, 30.2f}, {25, 30.2f}, {27.34679f, 32}, {32.14325f, 32}, {33, 36}, {60, 40}});
  expect_line(task::layer_lines.point_count[1], task::layer_lines.line_x[1], task::layer_lines.line_y[1],
              {{0, 0}, {25, 0}, {27.34679f, 0}, {32.14325f, 0}, {33, 0}, {60, 0}});
  expect_line(task::groundwater_work_lines.point_count[1], task::groundwater_work_lines.x[1],
              task::groundwater_work_lines.y[1],
              {{0, 28}, {25, 28}, {27.34679f, 28}, {32.14325f, 28}, {33, 28}, {60, 28}});
  EXPECT_EQ(task::area_load_table.load_variable[1], 1);  // the load lies behind the wall
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);

  calc::set_stage_geometry(0);
  // Final state: the whole wall; the initial surface is the ground line; the lines are cut at it.
  EXPECT_TRUE(same_bits(calc::wall_outline, saved.wall_outline));
  EXPECT_TRUE(same_bits(task::layer_lines.line_x[0], saved.layer_lines.line_x[0]));
  const auto& initial = task::ground_surface_lines.initial_surface;
  EXPECT_EQ(initial.point_count, 5);
  EXPECT_TRUE(initial.x == task::layer_lines.line_x[0] && initial.y == task::layer_lines.line_y[0]);
  expect_line(task::layer_lines.point_count[1], task::layer_lines.line_x[1], task::layer_lines.line_y[1],
              {{0, 0}, {25, 0}, {31.91f, 0}, {33, 0}, {60, 0}});
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
  // A second restore with nothing changed in between changes nothing.
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
  EXPECT_EQ(core::program_state.run_status, 0);
}

// The final state takes the saved ground line, not what line 0 holds when it is set
// up; the restore then gives back the saved line.
TEST_F(StageGeometry, FinalStateTakesTheSavedGroundLine) {
  const Cells saved = cells_now();
  calc::set_stage_geometry(1);
  calc::set_stage_geometry(-1);
  // Line 0 is changed between the stage and the final state.
  task::layer_lines.line_y[0][3] = 31.0f;
  task::layer_lines.point_count[0] = 4;
  calc::set_stage_geometry(0);
  EXPECT_EQ(task::layer_lines.point_count[0], 5);
  EXPECT_TRUE(same_bits(task::layer_lines.line_x[0], saved.layer_lines.line_x[0]));
  EXPECT_TRUE(same_bits(task::layer_lines.line_y[0], saved.layer_lines.line_y[0]));
  const auto& initial = task::ground_surface_lines.initial_surface;
  EXPECT_EQ(initial.point_count, 5);
  EXPECT_EQ(initial.y[3], 30.2f);
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
}

// A section in which no stage is set up (its height holds none) has its final state first:
// the restore gives back the initial surface as entered, not the ground line the final state
// put in force, and a stage of the next section is built from that surface. The same after
// the final state of a second run.
TEST_F(StageGeometry, FinalStateFirstRestoresTheEnteredInitialSurface) {
  const Cells saved = cells_now();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    calc::set_stage_geometry(0);
    calc::set_stage_geometry(-1);
    expect_cells_bitwise(saved);
    calc::set_stage_geometry(1);
    expect_line(task::layer_lines.point_count[0], task::layer_lines.line_x[0], task::layer_lines.line_y[0],
                {{0, 30.2f}, {25, 30.2f}, {27.34679f, 32}, {32.14325f, 32}, {33, 36}, {60, 40}});
    calc::set_stage_geometry(-1);
    expect_cells_bitwise(saved);
    prepare_section();
  }
}

TEST_F(StageGeometry, StageLevelAtTheHeadOrFootRebuildsOutsideItDoesNot) {
  const Cells saved = cells_now();
  task::construction_stage_table.stage_level[1] = 36.0f;
  calc::set_stage_geometry(1);
  expect_line(task::layer_lines.point_count[0], task::layer_lines.line_x[0], task::layer_lines.line_y[0],
              {{0, 30.2f}, {25, 30.2f}, {31.91f, 35.5f}, {33, 36}, {32.80991f, 36}, {33, 36}, {60, 40}});
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);

  task::construction_stage_table.stage_level[1] = 30.0f;
  calc::set_stage_geometry(1);
  // The initial surface does not reach the foot level in front of the wall: the floor from x(1).
  expect_line(task::layer_lines.point_count[0], task::layer_lines.line_x[0], task::layer_lines.line_y[0],
              {{0, 30}, {31.8125f, 30}, {33, 36}, {60, 40}});
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);

  task::construction_stage_table.stage_level[1] = 36.5f;
  calc::set_stage_geometry(1);
  EXPECT_TRUE(same_bits(task::layer_lines.line_x[0], saved.layer_lines.line_x[0]));
  EXPECT_EQ(task::layer_lines.point_count[0], 5);
  EXPECT_EQ(calc::wall_outline.y[2], 36.5f);  // the outline follows the stage all the same
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
}

TEST_F(StageGeometry, ExcavationFloorPoint) {
  struct Case {
    const char* name;
    float foot_x, head_x;
    Points initial;
    float floor_x;
  };
  const Case cases[] = {
      {"inclined wall, initial surface reaches the level: 0.75 t / cos a",
       32,
       33,
       {{0, 30.2f}, {25, 30.2f}, {31.91f, 35.5f}, {33, 36}, {60, 40}},
       32.14325f},
      {"inclined wall, initial surface does not reach it: 0.75 t", 32, 33, {{0, 36}, {33, 36}, {60, 40}}, 32.14583f},
      {"vertical wall, initial surface reaches the level",
       33,
       33,
       {{0, 30.2f}, {25, 30.2f}, {31.91f, 35.5f}, {33, 36}, {60, 40}},
       32.8125f},
      {"vertical wall, initial surface does not reach it", 33, 33, {{0, 36}, {33, 36}, {60, 40}}, 32.8125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set_initial_surface(c.initial);
    set_wall(c.foot_x, 30, c.head_x, 36);
    calc::set_stage_geometry(1);
    const int n = task::layer_lines.point_count[0];
    ASSERT_GE(n, 4);
    // The floor point is the last one before the head point (33, 36) and the point behind it.
    EXPECT_NEAR(task::layer_lines.line_x[0][n - 2], c.floor_x, 1e-4f);
    EXPECT_EQ(task::layer_lines.line_y[0][n - 2], 32.0f);
    EXPECT_EQ(task::layer_lines.line_x[0][n - 1], 33.0f);
  }
}

TEST_F(StageGeometry, IdenticalSurfacesKeepTheGroundLine) {
  const auto& line0 = task::layer_lines;
  set_initial_surface({{0, 30.2f}, {25, 30.2f}, {31.91f, 30.2f}, {33, 36}, {60, 40}});
  prepare_section();
  const Cells saved = cells_now();
  calc::set_stage_geometry(1);
  EXPECT_EQ(line0.point_count[0], 5);
  EXPECT_TRUE(same_bits(line0.line_y[0], saved.layer_lines.line_y[0]));
  EXPECT_EQ(calc::wall_outline.y[3], 32.0f);
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
}

TEST_F(StageGeometry, LoadsInFrontOfTheWallBecomePermanent) {
  auto& line_loads = task::line_load_table;
  line_loads.load_count = 3;
  line_loads.x[1] = 20.0f;
  line_loads.x[3] = 40.0f;
  line_loads.load_variable.fill(1);
  auto& area_loads = task::area_load_table;
  area_loads.load_count = 2;
  area_loads.x_start[2] = 0.0f;
  area_loads.x_end[2] = 10.0f;
  area_loads.load_variable[2] = 1;
  calc::set_stage_geometry(1);
  line_loads.x[2] = calc::wall_outline.x[2];  // exactly at the new wall foot: strict comparison
  line_loads.load_variable[2] = 1;
  calc::set_stage_geometry(-1);
  calc::set_stage_geometry(1);
  EXPECT_EQ(line_loads.load_variable[1], 2);
  EXPECT_EQ(line_loads.load_variable[2], 1);
  EXPECT_EQ(line_loads.load_variable[3], 1);
  EXPECT_EQ(area_loads.load_variable[1], 1);
  EXPECT_EQ(area_loads.load_variable[2], 2);
  calc::set_stage_geometry(-1);
  // The restore does not give the flags back; the section loop keeps its own copies.
  EXPECT_EQ(line_loads.load_variable[1], 2);
}

TEST_F(StageGeometry, GroundwaterPointsAtTheLevelAfterTheFirstAreRaised) {
  set_groundwater({{0, 32}, {15, 32}, {60, 32}});
  prepare_section();
  const Cells saved = cells_now();
  calc::set_stage_geometry(1);
  const auto& w = task::groundwater_work_lines;
  expect_line(w.point_count[1], w.x[1], w.y[1],
              {{0, 30.2f}, {15, 30.2f}, {25, 30.2f}, {27.34679f, 32}, {32.14325f, 32.01f}, {33, 32.01f}, {60, 32.01f}});
  EXPECT_EQ(w.y[1][4], 32.0f);
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
}

TEST_F(StageGeometry, GroundLineEndingLeftOfTheFirstSectionsHeadIsNotCut) {
  set_ground_line({{0, 40}, {20, 40}});
  task::layer_lines.point_count[1] = 2;
  task::layer_lines.line_y[1][2] = 50.0f;
  calc::save_stage_terrain();
  const task::LayerLines before = task::layer_lines;
  calc::cut_layers_at_excavation(1, 0.0f);
  EXPECT_TRUE(same_bits(task::layer_lines, before));
  task::layer_lines.line_y[1][1] = 7.0f;  // a restore does nothing either
  calc::cut_layers_at_excavation(0, 0.0f);
  EXPECT_EQ(task::layer_lines.line_y[1][1], 7.0f);
}

TEST_F(StageGeometry, EmptyLayerLineStaysEmpty) {
  task::soil_layer_table.layer_count = 2;
  calc::save_stage_terrain();
  const Cells saved = cells_now();
  calc::set_stage_geometry(1);
  EXPECT_EQ(task::layer_lines.point_count[2], 0);
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
}

TEST_F(StageGeometry, StageGroundLineBeyondThirtyPointsIsRefused) {
  Points initial;
  for (int i = 0; i <= 26; ++i) initial.push_back({static_cast<float>(i) * 25.0f / 26.0f, 30.2f});
  initial.push_back({31.91f, 35.5f});
  initial.push_back({33, 36});
  initial.push_back({60, 40});
  ASSERT_EQ(initial.size(), 30u);
  set_initial_surface(initial);
  prepare_section();
  const Cells saved = cells_now();
  calc::set_stage_geometry(1);
  EXPECT_TRUE(same_bits(task::layer_lines.line_x[0], saved.layer_lines.line_x[0]));
  EXPECT_EQ(task::layer_lines.point_count[0], 5);
  const core::ReportedMessages& reported = core::program_state.reported_messages;
  ASSERT_EQ(reported.reported_count, 1);
  EXPECT_EQ(reported.reported_numbers[1], calc::message_stage_surface_too_long);
  EXPECT_EQ(reported.reported_values[1], 1);
  EXPECT_EQ(core::program_state.run_status, 1);
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
}

TEST_F(StageGeometry, WithoutStagesTheFinalStateOnlyCutsTheLines) {
  task::construction_stage_table.stage_count = 0;
  set_initial_surface({{0, 50}, {60, 50}});
  task::layer_lines.line_y[1][2] = 45.0f;  // the boundary rises above the ground line behind the wall
  calc::save_stage_terrain();
  const Cells saved = cells_now();
  calc::set_stage_geometry(0);
  EXPECT_TRUE(same_bits(task::layer_lines.line_x[0], saved.layer_lines.line_x[0]));
  EXPECT_TRUE(same_bits(task::ground_surface_lines.initial_surface, saved.initial_surface));
  const auto& lines = task::layer_lines;
  ASSERT_GE(lines.point_count[1], 3);
  EXPECT_EQ(lines.line_x[1][lines.point_count[1]], 60.0f);
  EXPECT_EQ(lines.line_y[1][lines.point_count[1]], 40.0f);  // follows the ground line there
  calc::set_stage_geometry(-1);
  expect_cells_bitwise(saved);
}

// A boundary or groundwater line that cannot be laid under the ground line (here: more than 30
// points of the two together) keeps its points. Where it lies under the ground everywhere that
// is the cut line and the run goes on without a message; where it rises above the ground the
// run ends with a message that names the line, for it would count soil or water above the
// excavation floor.
TEST_F(StageGeometry, ALineThatCannotBeCutStopsTheRunOnlyWhereItRisesAboveTheGround) {
  struct Case {
    const char* name;
    bool water;
    float peak;  // the level of one point in the middle; the others lie at 45, the ground at 50
    int32 message;
  };
  const Case cases[] = {{"boundary under the ground", false, 49.0f, 0},
                        {"boundary touching the ground", false, 50.0005f, 0},
                        {"boundary above the ground", false, 51.0f, calc::message_boundary_not_cut},
                        {"water under the ground", true, 49.0f, 0},
                        {"water above the ground", true, 51.0f, calc::message_groundwater_not_cut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    task::construction_stage_table.stage_count = 0;
    task::soil_layer_table.layer_count = 1;
    Points ground, line;
    for (int i = 0; i <= 15; ++i) ground.push_back({static_cast<float>(i) * 4.0f, 50.0f});
    for (int i = 0; i <= 14; ++i) line.push_back({2.0f + static_cast<float>(i) * 4.0f, i == 7 ? c.peak : 45.0f});
    set_ground_line(ground);
    set_initial_surface(ground);
    set_points(task::layer_lines.point_count[1], task::layer_lines.line_x[1], task::layer_lines.line_y[1],
               c.water ? Points{{0, 40}, {60, 40}} : line);
    set_groundwater(c.water ? line : Points{{0, 30}, {60, 30}});
    calc::save_stage_terrain();
    const Cells saved = cells_now();
    calc::set_stage_geometry(0);
    const auto& lines = task::layer_lines;
    const auto& water = task::groundwater_work_lines;
    EXPECT_TRUE(c.water ? same_bits(water.y[1], saved.groundwater_work_lines.y[1])
                        : same_bits(lines.line_y[1], saved.layer_lines.line_y[1]))
        << "the line keeps its points";
    EXPECT_EQ(c.water ? water.point_count[1] : lines.point_count[1], 15);
    const core::ReportedMessages& reported = core::program_state.reported_messages;
    if (c.message == 0) {
      EXPECT_EQ(reported.reported_count, 0);
      EXPECT_EQ(core::program_state.run_status, 0);
    } else {
      ASSERT_EQ(reported.reported_count, 1);
      EXPECT_EQ(reported.reported_numbers[1], c.message);
      if (!c.water) {
        EXPECT_EQ(reported.reported_values[1], 1) << "the boundary's number";
      }
      EXPECT_EQ(core::program_state.run_status, 1);
    }
    calc::set_stage_geometry(-1);
    expect_cells_bitwise(saved);
  }
}

// The cut a picture draws is the one a stage lays into the task, bit for bit, with the lines it
// cannot lay under the ground named; it writes neither the task nor the saved terrain and
// reports nothing until asked to.
TEST_F(StageGeometry, ExcavationCutIsTheStagesCutWithoutTouchingTheTask) {
  for (bool boundary_above : {false, true}) {
    SCOPED_TRACE(boundary_above);
    SetUp();
    task::soil_layer_table.layer_count = 2;
    Points ground, line;
    for (int i = 0; i <= 15; ++i) ground.push_back({static_cast<float>(i) * 4.0f, 50.0f});
    for (int i = 0; i <= 14; ++i)
      line.push_back({2.0f + static_cast<float>(i) * 4.0f, i == 7 && boundary_above ? 51.0f : 45.0f});
    set_ground_line(ground);
    set_initial_surface(ground);
    set_points(task::layer_lines.point_count[1], task::layer_lines.line_x[1], task::layer_lines.line_y[1],
               {{0, 52}, {30, 48}, {60, 52}});
    set_points(task::layer_lines.point_count[2], task::layer_lines.line_x[2], task::layer_lines.line_y[2], line);
    set_groundwater({{0, 50}, {30, 50}, {60, 53}});
    calc::save_stage_terrain();
    const Cells saved = cells_now();
    const calc::StageGeometry stage_before = calc::stage_geometry;

    const calc::ExcavationCut cut = calc::excavation_cut(50.0f);
    expect_cells_bitwise(saved);
    EXPECT_TRUE(same_bits(calc::stage_geometry, stage_before));
    EXPECT_EQ(core::program_state.reported_messages.reported_count, 0);
    EXPECT_EQ(cut.boundaries_not_cut, boundary_above ? std::vector<int32>{2} : std::vector<int32>{});
    EXPECT_FALSE(cut.groundwater_not_cut);

    calc::cut_layers_at_excavation(1, 50.0f);
    EXPECT_TRUE(same_bits(cut.lines, task::layer_lines));
    EXPECT_TRUE(same_bits(cut.water, task::groundwater_work_lines));
    EXPECT_NE(task::layer_lines.point_count[1], saved.layer_lines.point_count[1]) << "the cut changed line 1";
    EXPECT_EQ(core::program_state.reported_messages.reported_count, boundary_above ? 1 : 0);
    calc::cut_layers_at_excavation(0, 50.0f);
    expect_cells_bitwise(saved);

    core::program_state.reported_messages.reported_count = 0;
    calc::report_uncut_lines(cut);
    ASSERT_EQ(core::program_state.reported_messages.reported_count, boundary_above ? 1 : 0);
    if (boundary_above) {
      EXPECT_EQ(core::program_state.reported_messages.reported_numbers[1], calc::message_boundary_not_cut);
      EXPECT_EQ(core::program_state.reported_messages.reported_values[1], 2);
    }
  }
}

// What a picture draws of a state is what the set-up lays into the task, found without touching
// the task or the saved terrain, with the same messages: a stage whose ground line is rebuilt,
// one whose initial surface is the ground line, one whose line would need more than 30 points,
// and the final state.
TEST_F(StageGeometry, StageTerrainIsTheSetUpsTerrainWithoutTouchingTheTask) {
  Points long_initial;
  for (int i = 0; i <= 26; ++i) long_initial.push_back({static_cast<float>(i) * 25.0f / 26.0f, 30.2f});
  long_initial.insert(long_initial.end(), {{31.91f, 35.5f}, {33, 36}, {60, 40}});
  struct Case {
    const char* name;
    int32 stage;
    int initial;  // 0 as entered, 1 the ground line, 2 thirty points in front of the wall
    int32 messages;
  };
  for (const Case& c : {Case{"stage rebuilt", 1, 0, 0}, Case{"stage on the ground line", 1, 1, 0},
                        Case{"stage line too long", 1, 2, 1}, Case{"final state", 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_GE(task::construction_stage_table.stage_count, 1);
    task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
    if (c.initial == 1) {
      initial.point_count = task::layer_lines.point_count[0];
      initial.x = task::layer_lines.line_x[0];
      initial.y = task::layer_lines.line_y[0];
    }
    if (c.initial == 2) set_initial_surface(long_initial);
    prepare_section();
    const Cells saved = cells_now();
    const calc::StageGeometry stage_before = calc::stage_geometry;

    const calc::ExcavationCut terrain = calc::stage_terrain(c.stage, task::current_wall_section, calc::wall_outline);
    expect_cells_bitwise(saved);
    EXPECT_TRUE(same_bits(calc::stage_geometry, stage_before));
    const core::ReportedMessages& reported = core::program_state.reported_messages;
    EXPECT_EQ(reported.reported_count, c.messages);
    const core::ReportedMessages by_picture = reported;
    core::program_state.reported_messages = {};

    calc::set_stage_geometry(c.stage);
    EXPECT_TRUE(same_bits(terrain.lines, task::layer_lines));
    EXPECT_TRUE(same_bits(terrain.water, task::groundwater_work_lines));
    EXPECT_TRUE(same_bits(reported, by_picture)) << "the set-up's messages";
    if (c.stage == 1 && c.initial == 0) {
      EXPECT_FALSE(same_bits(terrain.lines.line_x[0], saved.layer_lines.line_x[0])) << "line 0 is the stage's";
    }
    calc::set_stage_geometry(calc::restore_stage);
  }
}

TEST_F(StageGeometry, OtherStageCodesDoNothing) {
  const Cells saved = cells_now();
  for (int k : {-2, 2, 26}) {
    calc::set_stage_geometry(k);
    expect_cells_bitwise(saved);
  }
}

}  // namespace
