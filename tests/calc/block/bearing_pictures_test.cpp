// The pictures of the bearing-capacity check: the extents of the cross-section and their
// fit, the caption of a result record (colours at the limits, the field too narrow for no
// result, the position of a second record) and the design resultant's arrow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/block_test_support.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using core::program_state;
using gino::primitive_kind;

using block_test::set_line;

class BearingPictures : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    const int colours[] = {15, 14, 10, 9, 15, 13, 14, 15, 16};
    for (int i = 1; i <= 9; ++i) program_state.sketch_state.drawing_colours[i] = colours[i - 1];
    task::soil_layer_table.layer_count = 1;
    task::groundwater_work_lines = {};
  }
};

TEST_F(BearingPictures, ExtentsOfTheCrossSection) {
  struct Case {
    const char* what;
    std::vector<std::pair<real, real>> ground, bottom;
    int32 code;
    real x_min, x_max, y_min, y_max;
  };
  const std::vector<Case> cases = {
      // All points on x = 5: a box 2 m wide.
      {"vertical", {{5, 0}, {5, 4}}, {{5, -2}, {5, -1}}, -1, 4, 6, -2, 4},
      // One point: 2 m by 2 m.
      {"one point", {{5, 3}}, {{5, 3}}, -1, 4, 6, 2, 4},
      // Code 2: a third of the height more room above (6 + 6/6*2 = 8).
      {"room above", {{0, 0}, {12, 0}}, {{0, -6}, {12, -6}}, -2, 0, 12, -6, 2},
  };
  for (const Case& c : cases) {
    task::LayerLines& l = task::layer_lines;
    l.point_count[0] = l.point_count[1] = 0;
    for (const auto& [x, y] : c.ground) {
      ++l.point_count[0];
      l.line_x[0][l.point_count[0]] = x;
      l.line_y[0][l.point_count[0]] = y;
    }
    for (const auto& [x, y] : c.bottom) {
      ++l.point_count[1];
      l.line_x[1][l.point_count[1]] = x;
      l.line_y[1][l.point_count[1]] = y;
    }
    real x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    calc::bearing_picture_extents(c.code, x_min, x_max, y_min, y_max);
    EXPECT_FLOAT_EQ(x_min, c.x_min) << c.what;
    EXPECT_FLOAT_EQ(x_max, c.x_max) << c.what;
    EXPECT_FLOAT_EQ(y_min, c.y_min) << c.what;
    EXPECT_FLOAT_EQ(y_max, c.y_max) << c.what;
  }

  // The fit to a frame of shape r = 0.75 (screen output).
  graphics::PlotState& p = graphics::plot_state;
  p.device_xmin = 0;
  p.device_xmax = 1000;
  p.device_ymin = 0;
  p.device_ymax = 750;
  program_state.output_mode = 0;
  // Wide and flat: w = 40, h = 1.1 * 4 = 4.4, w r = 30 > h: W = 40, H = 30.
  //   x: 40 - 40 - 4 = -4 .. 44; y: -4 - 3 = -7 .. -7 + 30 + 6 = 29.
  set_line(0, {{0, 0}, {40, 0}});
  set_line(1, {{0, -4}, {40, -4}});
  real x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  calc::bearing_picture_extents(1, x_min, x_max, y_min, y_max);
  EXPECT_FLOAT_EQ(x_min, -4.0f);
  EXPECT_FLOAT_EQ(x_max, 44.0f);
  EXPECT_FLOAT_EQ(y_min, -7.0f);
  EXPECT_FLOAT_EQ(y_max, 29.0f);
  // Tall: w = 3, h = 1.1 * 30 = 33, w r = 2.25 < h: H = 33, W = 44.
  //   x: 3 - 44 - 4.4 = -45.4 .. 7.4; y: -30 - 3.3 = -33.3 .. -33.3 + 33 + 6.6 = 6.3.
  set_line(0, {{0, 0}, {3, 0}});
  set_line(1, {{0, -30}, {3, -30}});
  calc::bearing_picture_extents(1, x_min, x_max, y_min, y_max);
  EXPECT_FLOAT_EQ(x_min, -45.4f);
  EXPECT_FLOAT_EQ(x_max, 7.4f);
  EXPECT_NEAR(y_min, -33.3f, 1e-5f);
  EXPECT_NEAR(y_max, 6.3f, 1e-5f);
}

TEST_F(BearingPictures, CaptionColoursAndPositions) {
  struct Case {
    const char* what;
    int32 method, record, mode;
    real ratio;        // governing ratio (methods 1 to 3)
    real n;            // design_check_n over a design resistance of 1 (methods 4 to 9)
    int32 colour;      // drawing colour 1 is 15
    std::string tail;  // the value field at the end of the text
    int32 column, row;
  };
  const std::vector<Case> cases = {
      {"safety at the limit", 3, 1, 0, 0.995f, 0, 15, "  1.00", 10, 35},
      {"safety below", 3, 1, 0, 0.994f, 0, 4, "  0.99", 10, 35},
      {"no result", 3, 1, 0, 1e11f, 0, 15, "******", 10, 35},
      {"utilisation at the limit", 6, 1, 0, 0, 1.0049f, 15, "  1.00", 10, 35},
      {"utilisation above", 6, 1, 0, 0, 1.005f, 4, "  1.00", 10, 35},
      {"second record emphasised", 6, 2, 1, 0, 0.5f, 7, "  0.50", 10, 50},
      {"results report", 6, 1, -3, 0, 0.5f, 15, "  0.50", 50, 80},
  };
  for (const Case& c : cases) {
    task::option_switches[task::switch_bearing_method] = c.method;
    calc::BlockCheckRecord& r = calc::block_check_results.records[c.record];
    r.governing_ratio = c.ratio;
    r.design_check_n = c.n;
    r.design_check_t = 0.0f;
    r.design_resistance = 1.0f;
    const calc::BearingCaption caption = pictures::bearing_caption(c.record, c.mode);
    EXPECT_EQ(caption.colour, c.colour) << c.what;
    ASSERT_GE(caption.text.size(), 6u) << c.what;
    EXPECT_EQ(caption.text.substr(caption.text.size() - 6), c.tail) << c.what << ": " << caption.text;
    EXPECT_EQ(caption.column, c.column) << c.what;
    EXPECT_EQ(caption.row, c.row) << c.what;
  }
}

// The design resultant: an arrow with the label H/V, nothing for V = 0.
TEST_F(BearingPictures, TheDesignResultantArrow) {
  frame_ = graphics_frame(400, 300);
  program_state.sketch_state.calculation_frame = frame_;
  set_line(0, {{-10, 0}, {20, 0}});
  set_line(1, {{-10, -10}, {20, -10}});
  calc::block_base_points = {0.0f, -2.0f, 6.0f, -2.0f, 1.0f};
  calc::block_base_resultants.permanent_resultant = {3.0f, -2.0f, 0.0f, 500.0f};
  auto texts_after = [&](real h, real v) {
    calc::block_check_work.design_check = {3.0f, -2.0f, h, v};
    graphics::select_drawing_frame(6, 0);
    graphics::set_world_window(-10, 20, -10, 10);
    const std::size_t before = items().size();
    pictures::draw_bearing_system(0, 3, 13, 14, 15, 15);
    std::vector<std::string> out;
    int lines = 0;
    for (std::size_t i = before; i < items().size(); ++i) {
      if (items()[i].kind == primitive_kind::text) out.push_back(items()[i].text);
      if (items()[i].kind != primitive_kind::text) ++lines;
    }
    return std::make_pair(out, lines);
  };
  const auto [with_load, arrow_lines] = texts_after(12.5f, 310.25f);
  ASSERT_EQ(with_load.size(), 1u);
  EXPECT_NE(with_load[0].find("12,50/310,25"), std::string::npos) << with_load[0];

  const auto [vertical, vertical_lines] = texts_after(0.0f, 100.0f);
  ASSERT_EQ(vertical.size(), 1u);
  EXPECT_EQ(vertical[0].rfind("0,00/", 0), 0u) << vertical[0];
  const auto [none, none_lines] = texts_after(10.0f, 0.0f);
  EXPECT_TRUE(none.empty());
  // The shaft and the two strokes of the head come on top of the system's lines.
  EXPECT_GE(arrow_lines - none_lines, 3);
  EXPECT_GE(vertical_lines - none_lines, 3);
}

// A record's failure body into the work area, its counts kept to the lines' capacity, and
// its embedment band: the outline E, E + h, L + h, L and the strokes of height h before L,
// at least 1/200 of the window apart when asked.
TEST_F(BearingPictures, FailureBodyOfARecordAndItsEmbedmentBand) {
  calc::BlockCheckRecord r{};
  r.eff_left_x = 15.0f, r.eff_left_y = 3.0f, r.eff_right_x = 21.0f, r.eff_right_y = 3.0f;
  r.failure_scratch[1] = 18.0f, r.failure_scratch[2] = -2.0f;
  r.failure_line_count = 2;
  r.failure_line_x[1] = 18.0f, r.failure_line_y[1] = -2.0f;
  r.failure_line_x[2] = 0.0f, r.failure_line_y[2] = 0.0f;
  r.failure_extent[1] = 0.0f, r.failure_extent[2] = 0.0f;
  r.footing_line_count = 2;
  r.footing_line_x[1] = -40.0f, r.footing_line_y[1] = 0.0f;
  r.footing_line_x[2] = 15.0f, r.footing_line_y[2] = 3.0f;
  r.embedment_depth = 1.5f;
  calc::BlockCheckWork& w = calc::block_check_work;
  pictures::failure_body_into_work(r);
  EXPECT_EQ(w.eff_left_x, 15.0f);
  EXPECT_EQ(w.eff_right_x, 21.0f);
  EXPECT_EQ(w.failure_scratch[2], 18.0f);
  EXPECT_EQ(w.failure_scratch[3], -2.0f);
  ASSERT_EQ(w.failure_line_count, 2);
  EXPECT_EQ(w.failure_line_x[1], 18.0f);
  EXPECT_EQ(w.failure_line_y[2], 0.0f);
  EXPECT_EQ(w.footing_line_count, 2);
  EXPECT_EQ(w.footing_line_x[1], -40.0f);

  r.failure_line_count = calc::failure_line_points + 5;
  r.footing_line_count = -1;
  pictures::failure_body_into_work(r);
  EXPECT_EQ(w.failure_line_count, calc::failure_line_points);
  EXPECT_EQ(w.footing_line_count, 0);

  frame_ = graphics_frame(400, 300);
  program_state.sketch_state.calculation_frame = frame_;
  graphics::select_drawing_frame(6, 0);
  graphics::set_world_window(-100, 100, -75, 75);
  ASSERT_FLOAT_EQ(graphics::plot_state.world_xmax - graphics::plot_state.world_xmin, 200.0f);
  auto lines_of_band = [&](bool least_step) {
    const std::size_t before = items().size();
    pictures::draw_embedment_band(r, 13, least_step);
    int lines = 0;
    for (std::size_t i = before; i < items().size(); ++i)
      if (items()[i].kind != primitive_kind::text) ++lines;
    return lines;
  };
  // E = (0, 0), L = (15, 3): a step of 15 / 30 = 0.5, strokes at 0.5 .. 14.5; the least step
  // 200 / 200 = 1 leaves those at 1 .. 14.
  const int plain = lines_of_band(false);
  const int spaced = lines_of_band(true);
  EXPECT_EQ(plain - spaced, 29 - 14);
  EXPECT_EQ(w.failure_extent[5], 1.5f);
}

}  // namespace
