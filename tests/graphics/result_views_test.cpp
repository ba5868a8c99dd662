// Result picture frames: ground and layer lines that stop at the wall, the window a
// caller set for kind 8, the soil legend of kind 14, and the sketch window's margins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;
using graphics::plot_state;

// Sets up the smallest geometry in which a layer line can cross the wall: one section, a ground
// line and one layer boundary, all running from x = 0 to 20.
class ResultViews : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    sketch_frame(400, 300);
    // A vertical wall 0.3 m thick from level 0 to 10 at x = 10, and a layer boundary at 5.
    auto& o = calc::wall_outline;
    // The outline runs from the front head down to the front foot, then to the back foot and up.
    // Points count from 1, so the base lies between points 2 and 3.
    o.point_count = 4, o.first_base_index = 2, o.second_base_index = 3;
    const float xs[] = {10, 10, 10.3f, 10.3f}, ys[] = {10, 0, 0, 10};
    for (int i = 1; i <= 4; ++i) o.x[i] = xs[i - 1], o.y[i] = ys[i - 1];
    auto& t = task::wall_section_table;
    t.section_count = 1, t.current_section = 1;
    // The section table repeats the axis and thickness of the outline; both have to describe the
    // same wall.
    t.section_values[1][task::sv_foot_x] = 10, t.section_values[1][task::sv_head_x] = 10;
    t.section_values[1][task::sv_head_y] = 10, t.section_values[1][task::sv_wall_thickness] = 0.3f;
    auto& l = task::layer_lines;
    task::soil_layer_table.layer_count = 1;
    l.point_count[0] = 2, l.line_x[0][1] = 0, l.line_y[0][1] = 10, l.line_x[0][2] = 20, l.line_y[0][2] = 10;
    l.point_count[1] = 2, l.line_x[1][1] = 0, l.line_y[1][1] = 5, l.line_x[1][2] = 20, l.line_y[1][2] = 5;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& p : items())
      if (p.kind == primitive_kind::text) out.push_back(p.text.substr(0, p.text.find_last_not_of(' ') + 1));
    return out;
  }
};

TEST_F(ResultViews, LayerLinesStopAtTheWallInTheResultPictures) {
  for (int32 kind : {3, 10, 12, 13}) {
    gm::clear_graphics_frame(frame_);
    pictures::set_result_picture_window(kind, 1, 3, 2);
    // Screen positions are computed after the window has been set, since the call changes the
    // scale and each kind can have its own.
    const float y5 = graphics::world_to_screen_y(5);
    const float wall_left = graphics::world_to_screen_x(10), wall_right = graphics::world_to_screen_x(10.3f);
    int pieces = 0;
    for (const auto& p : items()) {
      if (p.kind != primitive_kind::line || std::fabs(p.points[0].y - y5) > 0.01f ||
          std::fabs(p.points[1].y - y5) > 0.01f)
        continue;
      const float x0 = graphics::world_to_screen_x(0), x20 = graphics::world_to_screen_x(20);
      // Only the first point is tested, so a piece has to be drawn from its outer end towards the
      // wall to be counted.
      const bool from_an_end = std::fabs(p.points[0].x - x0) < 0.01f || std::fabs(p.points[0].x - x20) < 0.01f;
      if (!from_an_end) continue;  // the scale axes' ticks
      ++pieces;
      const float a = std::min(p.points[0].x, p.points[1].x), b = std::max(p.points[0].x, p.points[1].x);
      EXPECT_TRUE(b <= wall_left + 0.01f || a >= wall_right - 0.01f) << "kind " << kind << ": through the wall";
    }
    // The count is needed as well: a picture without any layer line would pass the check above.
    EXPECT_EQ(pieces, 2) << "kind " << kind << ": in front of the wall and behind it";
  }
}

// The limits are compared exactly, because they must be left untouched and not computed again to
// nearly the same values.
TEST_F(ResultViews, KindEightKeepsTheCallersWindow) {
  graphics::set_world_window(0, 40, 0, 30);
  const float before[] = {plot_state.world_xmin, plot_state.world_xmax, plot_state.world_ymin, plot_state.world_ymax};
  pictures::set_result_picture_window(8, 1, 3, 2);
  EXPECT_EQ(plot_state.world_xmin, before[0]);
  EXPECT_EQ(plot_state.world_xmax, before[1]);
  EXPECT_EQ(plot_state.world_ymin, before[2]);
  EXPECT_EQ(plot_state.world_ymax, before[3]);
}

TEST_F(ResultViews, KindFourteenListsOneLegendLinePerLayer) {
  auto& p = task::soil_layer_table.layer_parameters[1];
  // The four parameters of the layer have different values, so each expected text can come from
  // one column only.
  p[1] = 20, p[2] = 10, p[3] = 7.5f, p[4] = 30;
  core::program_state.sketch_state.colour_output = 1;
  pictures::set_result_picture_window(14, 1, 3, 2);
  const auto shown = texts();
  for (const char* t : {" 20,00", " 10,00", "     7,50", " 30,00"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << t;
  EXPECT_EQ(core::program_state.sketch_state.current_element, -1);
}

TEST_F(ResultViews, SketchWindowMarginsAndFixedScaleCaption) {
  auto& s = core::program_state.sketch_state;
  // The picture is 400 wide against 0.75 · 1200 = 900, so the wide margins apply.
  s.window_width = 1200, s.window_height = 900;
  s.pixel_width = 400, s.pixel_height = 300;
  s.large_picture = 1, s.large_picture_scale = 250;
  real xmin = 0, ymin = 10, ymax = 0;
  // The limits are changed in place. From x = 0 to 16 the left margin is 16 / 8 = 2; the y pair 10
  // and 0 is put in order and gets 10 / 4 = 2.5 below.
  pictures::set_sketch_window(xmin, 16, ymin, ymax, 7, 14);
  EXPECT_FLOAT_EQ(xmin, -2.0f) << "1/8 of the width at the left";
  EXPECT_FLOAT_EQ(ymin, -2.5f) << "the y pair swapped, 1/4 of the height below";
  EXPECT_FLOAT_EQ(ymax, 10.0f);
  const auto shown = texts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "M 1:250"), shown.end());
  s.pixel_width = 1000;  // wider than 0.75 of the window
  // The first call has overwritten the limits, so they are set again. In the wider picture the
  // margins are halved: 16 / 16 = 1 at the left and 8 / 8 = 1 below.
  xmin = 0, ymin = 0, ymax = 8;
  pictures::set_sketch_window(xmin, 16, ymin, ymax, 7, 14);
  EXPECT_FLOAT_EQ(xmin, -1.0f);
  EXPECT_FLOAT_EQ(ymin, -1.0f);
}

}  // namespace
