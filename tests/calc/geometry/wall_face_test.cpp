// Where the loads on the wall face meet the wall outline: the soil-side face first, the
// back segments where the face does not reach, and levels no segment spans.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "calc/geometry/wall_outline_data.h"
#include "calc/geometry/wall_outline.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

void set_outline(std::initializer_list<std::pair<float, float>> points, int first_base, int second_base) {
  calc::WallOutline& o = calc::wall_outline;
  o.point_count = static_cast<int>(points.size());
  o.first_base_index = first_base;
  o.second_base_index = second_base;
  int i = 0;
  for (const auto& [x, y] : points) {
    ++i;
    o.x[i] = x;
    o.y[i] = y;
  }
}

struct FaceCase {
  float top;
  float bottom;
  float x_top;  // 99 = left as it was
  float x_bottom;
};

TEST(WallFaceAtHeight, InterpolatesAlongTheFaceAndLeavesLevelsOutsideIt) {
  // Head (33, 36) and foot (32, 30) on the soil side, 0.25 m thick.
  const FaceCase cases[] = {
      {33.0f, 31.5f, 32.5f, 32.25f},  // on the face: x = 33 - (36 - y) / 6
      {36.0f, 30.0f, 33.0f, 32.0f},   // head and foot themselves
      {37.0f, 29.0f, 99.0f, 99.0f},   // above and below the wall
  };
  for (const FaceCase& c : cases) {
    test_support::fresh_state();
    set_outline({{33.0f, 36.0f}, {32.0f, 30.0f}, {31.75f, 30.0f}, {32.75f, 36.0f}}, 2, 3);
    task::wall_face_loads.load_count = 1;
    task::wall_face_loads.top_height[1] = c.top;
    task::wall_face_loads.bottom_height[1] = c.bottom;
    float x_top = 99.0f;
    float x_bottom = 99.0f;
    calc::wall_face_x_at_height(1, x_top, x_bottom);
    EXPECT_FLOAT_EQ(x_top, c.x_top) << "top " << c.top;
    EXPECT_FLOAT_EQ(x_bottom, c.x_bottom) << "bottom " << c.bottom;
  }
}

TEST(WallFaceAtHeight, ALevelAboveTheFaceIsFoundOnARisingBackSegment) {
  test_support::fresh_state();
  // The face runs from 36 m down to 33 m; the back rises from the base at 31.5 m up to 37 m.
  set_outline({{33.0f, 36.0f}, {32.0f, 33.0f}, {31.5f, 33.0f}, {31.5f, 37.0f}}, 2, 3);
  task::wall_face_loads.top_height[2] = 36.5f;
  task::wall_face_loads.bottom_height[2] = 34.5f;
  float x_top = 99.0f;
  float x_bottom = 99.0f;
  calc::wall_face_x_at_height(2, x_top, x_bottom);
  EXPECT_FLOAT_EQ(x_top, 31.5f);
  EXPECT_FLOAT_EQ(x_bottom, 32.5f);
}

}  // namespace
