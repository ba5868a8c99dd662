// The plotting layer: fit of world windows with equal scales on frames of
// several shapes, report windows with margins and the large form, guarded
// empty windows, transforms there and back, design-screen scaling and zoom.
#include <gtest/gtest.h>

#include "core/program_state.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"

namespace {

using graphics::plot_state;

class PlottingLayer : public test_support::GraphicsTest {};

TEST_F(PlottingLayer, FrameChoiceSetsPixelBoxDeviceBoxAndBackground) {
  const auto frame = sketch_frame(400, 300);
  const auto& s = core::program_state.sketch_state;
  EXPECT_EQ(s.pixel_width, 400);
  EXPECT_EQ(s.pixel_height, 300);
  EXPECT_EQ(plot_state.device_xmax, 400.0f);
  EXPECT_EQ(plot_state.selected_frame_ymax, 300.0f);
  EXPECT_EQ(gm::graphics_frame_picture(frame)->background, (gino::Rgb{0.5f, 0.5f, 0.5f}));
  core::program_state.sketch_state.graphic_editor_open = 1;
  core::program_state.sketch_state.editor_frame = frame;
  graphics::select_drawing_frame(5, 0);
  EXPECT_EQ(gm::graphics_frame_picture(frame)->background, (gino::Rgb{0.4f, 0.4f, 0.4f}));
  // The library picture frame: white, window 0..100 by 0..100 / ratio.
  plot_state.picture_height_ratio = 0.5f;
  graphics::set_graphics_frame(frame, 2);
  EXPECT_EQ(gm::graphics_frame_picture(frame)->background, (gino::Rgb{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(plot_state.world_xmax, 100.0f);
  EXPECT_EQ(plot_state.world_ymax, 200.0f);
}

TEST_F(PlottingLayer, WorldWindowGetsTheFrameShapeWithEqualScales) {
  struct Case {
    std::int32_t width, height;
    real xmin, xmax, ymin, ymax;
    real scale, offset_x, offset_y, new_width, new_height;
  };
  const Case cases[] = {
      {400, 300, 0, 10, 0, 2, 40.0f, 0.0f, 0.0f, 10.0f, 7.5f},          // wider window: grows upward
      {400, 300, 0, 2, 0, 10, 30.0f, 0.0f, 0.0f, 13.333333f, 10.0f},    // taller window: centred
      {300, 300, -5, 5, 0, 20, 15.0f, 0.0f, 0.0f, 20.0f, 20.0f},        // square frame
      {200, 600, 0, 30, 0, 30, 6.6666665f, 0.0f, 0.0f, 30.0f, 90.0f},   // tall frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    sketch_frame(c.width, c.height);
    graphics::set_world_window(c.xmin, c.xmax, c.ymin, c.ymax);
    EXPECT_NEAR(plot_state.plot_scale, c.scale, 1e-4);
    EXPECT_NEAR(plot_state.offset_x, c.offset_x, 1e-3);
    EXPECT_NEAR(plot_state.offset_y, c.offset_y, 1e-3);
    EXPECT_NEAR(plot_state.world_xmax - plot_state.world_xmin, c.new_width, 1e-3);
    EXPECT_NEAR(plot_state.world_ymax - plot_state.world_ymin, c.new_height, 1e-3);
    // Equal scales: the fitted window covers the frame in both directions, no more.
    EXPECT_NEAR((plot_state.world_ymax - plot_state.world_ymin) * plot_state.plot_scale, c.height, 1e-2);
    EXPECT_NEAR((plot_state.world_xmax - plot_state.world_xmin) * plot_state.plot_scale, c.width, 1e-2);
    // A taller window is centred: its middle is the frame's middle; a wider one keeps its left edge.
    const real middle = graphics::world_to_screen_x((c.xmin + c.xmax) / 2.0f);
    const real frame_middle = plot_state.device_xmin + static_cast<real>(c.width) / 2.0f;
    if (c.new_width > c.xmax - c.xmin) {
      EXPECT_NEAR(middle, frame_middle, 1e-2);
    } else {
      EXPECT_NEAR(plot_state.world_xmin, c.xmin, 1e-4);
    }
    EXPECT_EQ(plot_state.window_empty, 0);
  }
}

TEST_F(PlottingLayer, WorldToScreenAndBack) {
  sketch_frame(400, 300);
  graphics::set_world_window(-10, 30, 5, 35);  // exactly the frame's shape: no offsets
  for (const real x : {-10.0f, 0.0f, 12.5f, 30.0f}) {
    const real px = graphics::world_to_screen_x(x);
    EXPECT_NEAR(graphics::device_to_world_x(static_cast<int32>(px)), x, 0.1f);
  }
  for (const real y : {5.0f, 20.0f, 35.0f}) {
    // The screen y grows upward; the inverse counts pixels downward from the top of the box.
    const real py = graphics::world_to_screen_y(y);
    EXPECT_NEAR(graphics::device_to_world_y(300 - static_cast<int32>(py)), y, 0.1f);
  }
  EXPECT_FLOAT_EQ(graphics::world_to_screen_x(30.0f), 400.0f);
  EXPECT_FLOAT_EQ(graphics::world_to_screen_y(35.0f), 300.0f);
}

TEST_F(PlottingLayer, ReportWindowGetsFrameShapeAndMargins) {
  sketch_frame(400, 300);
  real xmin = 0, xmax = 20, ymin = 0, ymax = 5;
  graphics::fit_world_window(xmin, xmax, ymin, ymax);
  // 20 x 5 becomes 20 x 15, then 24 x 18 with 2 and 1.5 of margin on each side.
  EXPECT_NEAR(xmin, -2.0f, 1e-4);
  EXPECT_NEAR(xmax, 22.0f, 1e-4);
  EXPECT_NEAR(ymin, -1.5f, 1e-4);
  EXPECT_NEAR(ymax, 16.5f, 1e-4);
  EXPECT_EQ(plot_state.world_xmin, xmin);
  EXPECT_EQ(plot_state.world_ymax, ymax);

  // The large form at 1:100: the page of 21.7 x 16.05, right and lower edge kept.
  core::program_state.sketch_state.large_picture = 1;
  core::program_state.sketch_state.large_picture_scale = 100;
  xmin = 0, xmax = 20, ymin = 0, ymax = 5;
  graphics::fit_world_window(xmin, xmax, ymin, ymax);
  EXPECT_NEAR(xmax, 22.0f, 1e-4);
  EXPECT_NEAR(xmax - xmin, 21.7f, 1e-4);
  EXPECT_NEAR(ymin, -1.5f, 1e-4);
  EXPECT_NEAR(ymax - ymin, 16.05f, 1e-4);
}

TEST_F(PlottingLayer, OnePointOrZeroWidthPictureDrawsNothingAndReportsNothing) {
  const auto frame = sketch_frame(400, 300);
  core::program_state.messages_enabled = 1;
  struct Case {
    real xmin, xmax, ymin, ymax;
  };
  for (const Case c : {Case{3, 3, 1, 1}, Case{3, 3, 0, 10}, Case{0, 10, 4, 4}}) {
    real xmin = c.xmin, xmax = c.xmax, ymin = c.ymin, ymax = c.ymax;
    graphics::fit_world_window(xmin, xmax, ymin, ymax);
    EXPECT_EQ(plot_state.window_empty, 1);
    graphics::plot_move_to(3, 1);
    graphics::plot_line_to(5, 5, 1);
    graphics::draw_text_label(0, 0, 3, 1, 2, "Text", 1, 1, 1, 4);
    EXPECT_TRUE(gm::graphics_frame_picture(frame)->items.empty());
  }
  graphics::set_world_window(2, 2, 0, 0);
  EXPECT_EQ(plot_state.window_empty, 1);
  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(core::program_state.run_message_list.message_count, 0);
  // The next usable window draws again.
  graphics::set_world_window(0, 10, 0, 10);
  graphics::plot_line_to(5, 5, 1);
  EXPECT_EQ(gm::graphics_frame_picture(frame)->items.size(), 1u);
}

TEST_F(PlottingLayer, DesignScreenScalingInDocumentOutputOnly) {
  core::program_state.sketch_state.pixel_width = 1600;
  core::program_state.sketch_state.pixel_height = 1104;
  EXPECT_EQ(graphics::scale_design_x(320), 320);
  core::program_state.output_mode = 2;
  EXPECT_EQ(graphics::scale_design_x(320), 800);
  EXPECT_EQ(graphics::scale_design_y(175), 552);
}

TEST_F(PlottingLayer, EditorZoomInAndOut) {
  sketch_frame(400, 300);
  auto& s = core::program_state.sketch_state;
  s.graphic_editor_open = 1;
  graphics::set_world_window(0, 40, 0, 30);
  const real factors[] = {2, 4, 2, 1};
  const int32 steps[] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    graphics::set_graphics_zoom(steps[i], 0);
    EXPECT_EQ(plot_state.zoom_factor, factors[i]);
    EXPECT_EQ(s.view_held, factors[i] != 1.0f ? 1 : 0);
    graphics::set_world_window(0, 40, 0, 30);
    EXPECT_NEAR(plot_state.world_xmax - plot_state.world_xmin, 40.0f / factors[i], 1e-4);
  }
  EXPECT_EQ(plot_state.world_xmin, 0.0f) << "at 1 the sketch's own window again";
  graphics::set_graphics_zoom(10, 0);
  EXPECT_EQ(plot_state.zoom_factor, 1.0f);
  EXPECT_EQ(s.view_held, 0);
  graphics::set_graphics_zoom(1, 0);
  graphics::set_graphics_zoom(0, 0);
  EXPECT_EQ(plot_state.zoom_factor, 1.0f);
  EXPECT_EQ(s.view_held, 0);
  EXPECT_EQ(s.graphic_editor_open, 1);
}

}  // namespace
