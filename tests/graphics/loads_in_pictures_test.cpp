// The forces of the force table in the pictures: what the force family draws of the point
// forces and of the nails and anchors after them, its scale and labels, and the point forces
// in the scale of the surface loads. A picture changes neither the task nor the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/earth/earth_pressure_data.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/display_list.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;

constexpr gino::Rgb colour_0{0, 0, 0};
constexpr gino::Rgb colour_6{0.6f, 0.35f, 0};
constexpr gino::Rgb colour_7{0.75f, 0.75f, 0.75f};
constexpr gino::Rgb colour_12{1, 0, 0};
constexpr gino::Rgb colour_14{1, 1, 0};

// A window of 40 m by 30 m at 10 pixels per metre, the force table switched on and filled
// with two point forces and three entries appended after them:
//   1 point force at (10, 20), F = (30, -40), |F| = 50, variable
//   2 point force at (20, 20), F = (0, -20), |F| = 20, permanent
//   3 nail at (15, 15), F = (-80, 60), |F| = 100, length 6, kind 2 (the facing's nail code)
//   4 anchor at (15, 10), F = (-40, 30), |F| = 50, length 0, plate 0.5, kind 1
//   5 nail without force
// Kind 5: scale = 0.25 x 30 / 100 = 0.075 m per kN; spacing 40 / 80 = 0.5 m.
class ForceTablePictures : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    sketch_frame(400, 300);
    graphics::set_world_window(0, 40, 0, 30);
    task::option_switches[task::switch_nail_forces_present] = task::toggle_on;
    task::slip_surface_options.variable_loads = task::toggle_on;
    core::program_state.sketch_state.current_element = 0;
    core::program_state.sketch_state.current_subelement = 0;
    core::program_state.sketch_state.drawing_colours[2] = 14;
    calc::NailLoadArrays& f = calc::nail_load_arrays;
    f.nail_force_count = 5;
    f.point_force_count = 2;
    entry(1, 10, 20, 30, -40, 0, 2, 1);
    entry(2, 20, 20, 0, -20, 0, 2, 2);
    entry(3, 15, 15, -80, 60, 6, 2, 2);
    entry(4, 15, 10, -40, 30, 0, 1, 2);
    f.nail_force_plate_size[4] = 0.5f;
    entry(5, 30, 10, 0, 0, 6, 2, 2);
  }
  static void entry(int k, float x, float y, float fx, float fy, float length, int kind, int variable) {
    calc::NailLoadArrays& f = calc::nail_load_arrays;
    f.nail_force_x[k] = x, f.nail_force_y[k] = y;
    f.nail_force_hv[1][k] = fx, f.nail_force_hv[2][k] = fy;
    f.nail_force_length[k] = length;
    f.nail_force_kind[k] = kind;
    f.nail_force_variable[k] = variable;
  }
  std::vector<gino::Primitive> of_kind(primitive_kind kind) const {
    std::vector<gino::Primitive> out;
    for (const auto& p : items())
      if (p.kind == kind) out.push_back(p);
    return out;
  }
  // The line from device point a to b, or nullptr.
  const gino::Primitive* line(float ax, float ay, float bx, float by) const {
    for (const auto& p : items()) {
      if (p.kind != primitive_kind::line) continue;
      if (std::fabs(p.points[0].x - ax) < 1e-3f && std::fabs(p.points[0].y - ay) < 1e-3f &&
          std::fabs(p.points[1].x - bx) < 1e-3f && std::fabs(p.points[1].y - by) < 1e-3f)
        return &p;
    }
    return nullptr;
  }
  static void ground_from_0_to_40_at(float y) {
    auto& l = task::layer_lines;
    l.point_count[0] = 2;
    l.line_x[0][1] = 0, l.line_y[0][1] = y;
    l.line_x[0][2] = 40, l.line_y[0][2] = y;
  }
};

TEST_F(ForceTablePictures, PointForcesAsArrowsNailsAndAnchorsWithTheirBodies) {
  pictures::draw_loads_scaled(5, 6, 3);
  // Per force its shaft and two wings; the nail its body and two strokes, the anchor without
  // length its body of no length and its plate, filled and outlined (a polyline closed by a
  // line); the force of zero magnitude nothing.
  EXPECT_EQ(of_kind(primitive_kind::line).size(), 3u + 3u + 6u + 5u);
  EXPECT_EQ(of_kind(primitive_kind::polygon).size(), 1u);
  EXPECT_EQ(of_kind(primitive_kind::polyline).size(), 1u);
  EXPECT_TRUE(of_kind(primitive_kind::text).empty()) << "nothing is selected";
  struct Line {
    const char* what;
    float ax, ay, bx, by;
    gino::Rgb colour;
  };
  const Line lines[] = {
      // 1: E = (10 + 0.075 x 30, 20 - 0.075 x 40) = (12.25, 17); variable: colour 6 + 1.
      {"shaft 1", 100, 200, 122.5f, 170, colour_7},
      // d = (S - E) / 10 = (-0.225, 0.3): W1 = (10 + 0.225 + 0.15, 20 - 0.3 + 0.1125).
      {"wing 1", 103.75f, 198.125f, 100, 200, colour_7},
      {"shaft 2", 200, 200, 200, 185, colour_6},
      // 3: E = (15 - 6, 15 + 4.5); body u = (-0.8, 0.6), B = S - 6u = (19.8, 11.4).
      {"shaft 3", 150, 150, 90, 195, colour_6},
      {"body 3", 150, 150, 198, 114, colour_6},
      // T1 = (19.8 - 0.075 - 0.4, 11.4 - 0.1 + 0.3) to T1 - u; T2 = (19.8 + 0.075 - 0.4, 11.4 + 0.1 + 0.3).
      {"stroke 3a", 193.25f, 116, 201.25f, 110, colour_6},
      {"stroke 3b", 194.75f, 118, 202.75f, 112, colour_6},
      {"shaft 4", 150, 100, 120, 122.5f, colour_6},
  };
  for (const Line& l : lines) {
    const gino::Primitive* p = line(l.ax, l.ay, l.bx, l.by);
    ASSERT_NE(p, nullptr) << l.what;
    EXPECT_EQ(p->colour, l.colour) << l.what;
  }
  // The plate of 4: phi = atan(40 / 30), (cos, sin) = (0.6, 0.8); V1 = (15 - 0.075, 10 - 0.1),
  // V3 = (15 + 0.075 + 0.3, 10 + 0.1 - 0.4). On screen the fill beyond V1 is raised by a pixel.
  const gino::Primitive plate = of_kind(primitive_kind::polygon)[0];
  const auto has = [&](float x, float y) {
    for (const auto& q : plate.points)
      if (std::fabs(q.x - x) < 1e-3f && std::fabs(q.y - y) < 1e-3f) return true;
    return false;
  };
  EXPECT_TRUE(has(149.25f, 99)) << "V1";
  EXPECT_TRUE(has(153.75f, 98)) << "V3";
  EXPECT_EQ(plate.colour, colour_6);
}

TEST_F(ForceTablePictures, TheSelectedForceIsLabelledWithItsComponents) {
  struct Case {
    int32 selected, variable_loads, subelement;
    const char* label;
    float x, y;  // pixels
    gino::Rgb shaft_1, label_colour;
  };
  // The label of 12 characters at (Ex - 12 x 0.5 / 1.5, Ey + 0.25): force 1 at (12.25 - 4, 17.25),
  // the nail at (9 - 4, 19.75).
  const Case cases[] = {
      {1, task::toggle_on, 0, "30,00/-40,00", 82.5f, 172.5f, colour_12, colour_12},
      {1, task::toggle_on, 10, "30,00/-40,00", 82.5f, 172.5f, colour_12, colour_14},  // in drawing colour 2
      {3, task::toggle_on, 0, "-80,00/60,00", 50, 197.5f, colour_7, colour_12},  // the number of point forces + 1
      {3, task::toggle_off, 0, "-80,00/60,00", 50, 197.5f, colour_0, colour_12},  // variable loads left out: colour 0
  };
  for (const Case& c : cases) {
    gm::clear_graphics_frame(frame_);
    core::program_state.sketch_state.current_element = c.selected;
    core::program_state.sketch_state.current_subelement = c.subelement;
    task::slip_surface_options.variable_loads = c.variable_loads;
    pictures::draw_loads_scaled(5, 6, 3);
    const auto texts = of_kind(primitive_kind::text);
    ASSERT_EQ(texts.size(), 1u) << c.selected;
    EXPECT_EQ(texts[0].text.substr(0, texts[0].text.find_last_not_of(' ') + 1), c.label);
    EXPECT_EQ(texts[0].colour, c.label_colour) << c.selected << " " << c.subelement;
    EXPECT_NEAR(texts[0].points[0].x, c.x, 1e-3f);
    EXPECT_NEAR(texts[0].points[0].y, c.y, 1e-3f);
    const gino::Primitive* shaft = line(100, 200, 122.5f, 170);
    ASSERT_NE(shaft, nullptr);
    EXPECT_EQ(shaft->colour, c.shaft_1) << c.selected << " " << c.variable_loads;
  }
}

TEST_F(ForceTablePictures, SwitchedOffOrEmptyTheTableDrawsNothing) {
  task::option_switches[task::switch_nail_forces_present] = 2;
  pictures::draw_loads_scaled(5, 6, 3);
  EXPECT_TRUE(items().empty());
  task::option_switches[task::switch_nail_forces_present] = task::toggle_on;
  calc::nail_load_arrays.nail_force_count = 0;
  pictures::draw_loads_scaled(5, 6, 3);
  EXPECT_TRUE(items().empty());
}

TEST_F(ForceTablePictures, ThePointForcesJoinTheScaleOfTheSurfaceLoads) {
  ground_from_0_to_40_at(10);
  task::option_switches[task::switch_line_loads_present] = task::toggle_on;
  task::option_switches[task::switch_area_loads_present] = task::toggle_on;
  auto& lines = task::line_load_table;
  lines.load_count = 1, lines.x[1] = 5, lines.load[1] = 10;
  auto& areas = task::area_load_table;
  areas.load_count = 1;
  areas.x_start[1] = 20, areas.x_end[1] = 24, areas.load_start[1] = 20, areas.load_end[1] = 20;
  struct Case {
    int32 table_switch, point_forces;
    float line_arrow, area_arrow;  // pixels
  };
  const Case cases[] = {
      // The largest point force 50: scale 0.125 x 30 / 50; the nail of 100 after them does not count.
      {task::toggle_on, 2, 7.5f, 15},
      // Without point forces the area load of 20 sets it: 0.125 x 30 / 20.
      {task::toggle_off, 2, 18.75f, 37.5f},
      {task::toggle_on, 0, 18.75f, 37.5f},
  };
  for (const Case& c : cases) {
    gm::clear_graphics_frame(frame_);
    task::option_switches[task::switch_nail_forces_present] = c.table_switch;
    calc::nail_load_arrays.point_force_count = c.point_forces;
    pictures::draw_loads_scaled(2, 6, 15);
    std::vector<float> shafts;
    for (const auto& p : items())
      if (p.kind == primitive_kind::line && p.points[0].x == p.points[1].x && p.points[0].y != p.points[1].y)
        shafts.push_back(std::fabs(p.points[0].y - p.points[1].y));
    // The forces themselves are not drawn here (point force 2 would be one more vertical shaft).
    ASSERT_EQ(shafts.size(), 4u) << c.table_switch << " " << c.point_forces;
    EXPECT_FLOAT_EQ(shafts[0], c.line_arrow);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(shafts[i], c.area_arrow);
  }
}

TEST_F(ForceTablePictures, APictureChangesNeitherTheTaskNorTheForceTable) {
  ground_from_0_to_40_at(10);
  task::option_switches[task::switch_line_loads_present] = task::toggle_on;
  task::line_load_table.load_count = 1, task::line_load_table.x[1] = 5, task::line_load_table.load[1] = 10;
  core::program_state.sketch_state.current_element = 3;
  const task::TaskData task_before = task::task_records;
  const calc::NailLoadArrays table_before = calc::nail_load_arrays;
  for (int32 kind : {5, 2}) pictures::draw_loads_scaled(kind, 6, 3);
  EXPECT_FALSE(items().empty());
  EXPECT_TRUE(task::task_records == task_before);
  EXPECT_TRUE(calc::nail_load_arrays == table_before);
}

}  // namespace
