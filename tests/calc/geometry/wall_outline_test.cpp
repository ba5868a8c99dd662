// The wall outline of a section: vertical and inclined walls, the stage view of
// the sketch, a wall without height, and the sample task's section.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using calc::wall_outline;

// Outline, task tables and sketch state are globals, so a fresh state comes before each test;
// otherwise a stage or section set by one test would shape the next.
class WallOutline : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }

  static void section(int s, float foot_x, float foot_y, float head_x, float head_y, float t) {
    auto& v = task::wall_section_table.section_values[s];
    v[task::sv_foot_x] = foot_x;
    v[task::sv_foot_y] = foot_y;
    v[task::sv_head_x] = head_x;
    v[task::sv_head_y] = head_y;
    v[task::sv_wall_thickness] = t;
    // The count only grows, so sections may be set in any order.
    task::wall_section_table.section_count = std::max(task::wall_section_table.section_count, s);
  }

  // A stage view needs a selected stage that exists, so the count, the level and the sketch's
  // selection are set together.
  static void stage_shown(float level) {
    task::construction_stage_table.stage_count = 1;
    task::construction_stage_table.stage_level[1] = level;
    core::program_state.sketch_state.current_subelement = 1;
  }

  // The tolerance covers the five decimals of the expected values plus a few float steps, which
  // are about 4e-6 near 32.
  static void expect_point(int p, float x, float y) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(wall_outline.x[p], x, 2e-5f);
    EXPECT_NEAR(wall_outline.y[p], y, 2e-5f);
  }
};

TEST_F(WallOutline, VerticalWall) {
  section(1, 32, 30, 32, 36, 0.25f);
  calc::build_wall_outline(1);
  EXPECT_EQ(wall_outline.point_count, 4);
  EXPECT_EQ(wall_outline.first_base_index, 2);
  EXPECT_EQ(wall_outline.second_base_index, 3);
  // Points run from the head down the soil side to the foot, then across the base and up the back.
  expect_point(1, 32, 36);
  expect_point(2, 32, 30);
  expect_point(3, 31.75f, 30);
  expect_point(4, 31.75f, 36);
}

TEST_F(WallOutline, InclinedWall) {
  section(1, 32, 30, 33, 36, 0.25f);
  calc::build_wall_outline(1);
  expect_point(1, 33, 36);
  expect_point(2, 32, 30);
  // The thickness is laid off square to the face: its direction (1, 6) has length 6.08276, so the
  // back is shifted by 0.25 * (-6, 1) / 6.08276 = (-0.24660, 0.04110).
  expect_point(3, 31.75340f, 30.04110f);
  expect_point(4, 32.75340f, 36.04110f);
}

TEST_F(WallOutline, StageViewPutsTheBaseAtTheStageLevel) {
  section(1, 32, 30, 33, 36, 0.25f);
  stage_shown(32);
  calc::build_wall_outline(1);
  expect_point(1, 33, 36);
  // On the face at level 32, x = 32 + (32 - 30) / 6. The back is cut at the same level, so the
  // base is the horizontal width 0.25 * 6.08276 / 6 = 0.25345, not 0.25.
  expect_point(2, 32.33333f, 32);
  expect_point(3, 32.07988f, 32);
  expect_point(4, 32.75340f, 36.04110f);
}

TEST_F(WallOutline, StageLevelAtTheFootOrHead) {
  section(1, 32, 30, 33, 36, 0.25f);
  stage_shown(30);  // at the foot: no stage view
  calc::build_wall_outline(1);
  expect_point(2, 32, 30);
  expect_point(3, 31.75340f, 30.04110f);
  stage_shown(36);  // at the head: the stage view, point 2 is the head itself
  calc::build_wall_outline(1);
  expect_point(2, 33, 36);
  EXPECT_FLOAT_EQ(wall_outline.y[3], 36.0f);
}

TEST_F(WallOutline, StageNumberBeyondTheStagesGivesNoStageView) {
  section(1, 32, 30, 33, 36, 0.25f);
  stage_shown(32);
  // The selection stays at stage 1 with its level still stored, so only the count can rule the
  // stage view out.
  task::construction_stage_table.stage_count = 0;
  calc::build_wall_outline(1);
  expect_point(2, 32, 30);
}

TEST_F(WallOutline, WallWithoutHeightHasNoInclination) {
  // Foot and head share a level, so an inclination taken as run over height would divide by zero.
  // The thickness then goes straight sideways: 32 - 0.5 and 34 - 0.5.
  section(1, 32, 30, 34, 30, 0.5f);
  calc::build_wall_outline(1);
  expect_point(3, 31.5f, 30);
  expect_point(4, 33.5f, 30);
  for (int p = 1; p <= 4; ++p) EXPECT_FALSE(std::isnan(wall_outline.x[p]) || std::isnan(wall_outline.y[p]));
}

TEST_F(WallOutline, AnotherSectionLeavesNoTrace) {
  section(1, 32, 30, 33, 36, 0.25f);
  section(2, 10, 20, 10, 24, 0.3f);
  wall_outline.x[5] = 99.0f;
  wall_outline.x[0] = 30.0f;
  // The inclined section goes first, so any offset it left behind would show in the vertical one.
  calc::build_wall_outline(1);
  calc::build_wall_outline(2);
  expect_point(1, 10, 24);
  expect_point(2, 10, 20);
  expect_point(3, 9.7f, 20);
  expect_point(4, 9.7f, 24);
  EXPECT_EQ(wall_outline.x[5], 99.0f);  // points beyond 4 are not touched
  EXPECT_EQ(wall_outline.x[0], 30.0f);  // nor the base friction angle
}

TEST_F(WallOutline, SampleTaskSection) {
  app::load_task_defaults(1);
  calc::build_wall_outline(1);
  expect_point(1, 33, 36);
  expect_point(2, 32, 30);
  expect_point(3, 31.75340f, 30.04110f);
  expect_point(4, 32.75340f, 36.04110f);
}

}  // namespace
