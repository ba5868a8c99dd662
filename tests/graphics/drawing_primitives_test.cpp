// Drawing primitives and colours: program colours and their document twins,
// layer colours, polygons solid and hatched with their outline, rectangles,
// dashed lines, and the small helpers of the drawing code.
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

// Gives each test a frame of 400 by 300 pixels showing a world of 40 by 30, so expected device
// positions can be worked out by hand: world (11, 1) lies at device (110, 10).
class Primitives : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    sketch_frame(400, 300);
    graphics::set_world_window(0, 40, 0, 30);  // 10 pixels per metre, no offsets
  }
};

// Runs one colour number through the three output settings. On screen the index is the number plus
// 1 without its sign, so -14 gives 15, except that -1 gives 0, the background. In documents 25
// goes to 46 instead of 26, while 91 stays at 92; in black and white 12 falls back to index 1.
TEST_F(Primitives, ProgramColoursOnScreenAndInDocuments) {
  struct Case {
    int32 output_mode, colour_output, colour, index;
  };
  const Case cases[] = {
      {0, 1, 0, 1}, {0, 1, -1, 0}, {0, 1, -14, 15}, {0, 1, 25, 26}, {0, 1, 91, 92},  // screen
      {2, 1, 9, 2}, {2, 1, 14, 7}, {2, 1, 15, 1},   {2, 1, 16, 16}, {2, 1, 25, 46},  // document, colour
      {2, 2, 7, 8}, {2, 2, 8, 9},  {2, 2, 12, 1},   {2, 2, 25, 46}, {2, 2, 91, 92},  // black and white
  };
  for (const Case& c : cases) {
    core::program_state.output_mode = c.output_mode;
    core::program_state.sketch_state.colour_output = c.colour_output;
    graphics::set_plot_colour(c.colour, 1);
    EXPECT_EQ(gino::graphics_device.line_colour, c.index)
        << "mode " << c.output_mode << " output " << c.colour_output << " colour " << c.colour;
  }
}

// Text does not use the index of its colour directly: index 18 is redefined to that colour and
// then selected. Number 30 leaves the definition alone, so the red set before is still there.
TEST_F(Primitives, TextColourGoesThroughIndexEighteen) {
  graphics::set_plot_colour(12, 2);  // light red, kit 13
  EXPECT_EQ(gino::graphics_device.line_colour, 18);
  EXPECT_EQ(gino::enq_rgb(18), (gino::Rgb{1.0f, 0.0f, 0.0f}));
  graphics::set_plot_colour(30, 2);  // above 16: 18 keeps its colour
  EXPECT_EQ(gino::enq_rgb(18), (gino::Rgb{1.0f, 0.0f, 0.0f}));
}

// Layer 1 owns three indices, 20 apart: 22, 42 and 62. With the other colour scheme 22 and 42 come
// out the same.
TEST_F(Primitives, LayerColoursPlainAndIntensive) {
  const real phi[] = {30.0f};
  const real c[] = {10.0f};
  graphics::define_layer_colours(1, phi, c);
  EXPECT_NEAR(gino::enq_rgb(22).red, 144.0f / 255.0f, 1e-6);
  EXPECT_NEAR(gino::enq_rgb(22).green, 0.5f, 1e-6);
  EXPECT_NEAR(gino::enq_rgb(22).blue, 80.0f / 255.0f, 1e-6);
  EXPECT_NEAR(gino::enq_rgb(42).red, 227.25f / 255.0f, 1e-6);
  EXPECT_NEAR(gino::enq_rgb(42).blue, 144.0f / 255.0f, 1e-6);
  EXPECT_NEAR(gino::enq_rgb(62).green, 0.85f, 1e-6);
  core::program_state.colour_scheme = 1;
  graphics::define_layer_colours(1, phi, c);
  for (const int32 index : {22, 42}) {
    EXPECT_NEAR(gino::enq_rgb(index).red, 0.0f, 1e-6);
    // 159.375 is 0.625 times 255, but the divisor is 256, so the result is about 0.6226. The
    // tolerance of 1e-5 is narrow enough to tell it from 0.625.
    EXPECT_NEAR(gino::enq_rgb(index).green, 159.375f / 256.0f, 1e-5);
    EXPECT_NEAR(gino::enq_rgb(index).blue, 95.625f / 256.0f, 1e-5);
  }
  EXPECT_NEAR(gino::enq_rgb(62).red, 0.85f, 1e-6);
}

TEST_F(Primitives, LinesKeepTheirColourWhenTheLayerColourIsRedefined) {
  const real phi[] = {30.0f};
  const real c[] = {10.0f};
  graphics::define_layer_colours(1, phi, c);
  graphics::plot_move_to(1, 1);
  graphics::plot_line_to(5, 5, 21);  // layer 1, strong colour (kit 22)
  // Copied by value at the time of drawing, to compare with the same item after index 22 has been
  // redefined.
  const gino::Rgb drawn = items().back().colour;
  const real phi2[] = {45.0f};
  graphics::define_layer_colours(1, phi2, c);
  // Makes sure the redefinition really changed index 22; otherwise the check below would hold even
  // for items that follow the index.
  EXPECT_NE(gino::enq_rgb(22), drawn);
  EXPECT_EQ(items().back().colour, drawn);
}

TEST_F(Primitives, LinesDashedLinesAndTheCurrentPoint) {
  graphics::plot_move_to(1, 1);
  graphics::plot_line_to(1, 1, 0);
  graphics::plot_line_to(1, 1, 0);
  ASSERT_EQ(items().size(), 2u) << "zero-length lines are drawn";
  graphics::draw_dashed_line(1, 1, 1, 0);
  EXPECT_EQ(items().size(), 2u) << "a dashed line to the current point draws nothing";
  // Each line starts where the one before ended, so the three run from (1, 1) over (11, 1) and
  // (11, 11) to (1, 11). The third argument picks the style: 1 dashed, 2 dotted, 3 solid.
  graphics::draw_dashed_line(11, 1, 1, 0);
  graphics::draw_dashed_line(11, 11, 2, 0);
  graphics::draw_dashed_line(1, 11, 3, 0);
  ASSERT_EQ(items().size(), 5u);
  EXPECT_EQ(items()[2].style, gino::line_style::dashed);
  EXPECT_EQ(items()[3].style, gino::line_style::dotted);
  EXPECT_EQ(items()[4].style, gino::line_style::solid);
  EXPECT_EQ(gino::graphics_device.broken_line, 0) << "later lines are solid";
  EXPECT_EQ(items()[2].points[1], (gino::DevicePoint{110.0f, 10.0f}));
  EXPECT_EQ(plot_state.current_x, 1.0f);
  EXPECT_EQ(plot_state.current_y, 11.0f);
}

TEST_F(Primitives, PolygonFilledRaisedByOnePixelOnScreenWithItsOutline) {
  // The corners are passed through the shared plot state, counted from 1, and not as arguments;
  // plot_polygon gets just their number, the colours and the fill kind.
  plot_state.polygon_x[1] = 1, plot_state.polygon_y[1] = 1;
  plot_state.polygon_x[2] = 11, plot_state.polygon_y[2] = 1;
  plot_state.polygon_x[3] = 11, plot_state.polygon_y[3] = 11;
  graphics::plot_polygon(3, 0, 12, 1);
  ASSERT_EQ(items().size(), 3u);  // the fill, the outline's polyline and its closing line
  const auto& fill = items()[0];
  ASSERT_EQ(fill.kind, gino::primitive_kind::polygon);
  EXPECT_EQ(fill.colour, (gino::Rgb{1.0f, 0.0f, 0.0f}));
  ASSERT_EQ(fill.points.size(), 4u);
  // The first point stays in place while the next two lie one unit higher: world (11, 1) would be
  // (110, 10) but is filled at (110, 11).
  EXPECT_EQ(fill.points[0], (gino::DevicePoint{10, 10}));
  EXPECT_EQ(fill.points[1], (gino::DevicePoint{110, 11})) << "raised by one device unit";
  EXPECT_EQ(fill.points[2], (gino::DevicePoint{110, 111}));
  const auto& outline = items()[1];
  EXPECT_EQ(outline.kind, gino::primitive_kind::polyline);
  ASSERT_EQ(outline.points.size(), 3u);
  EXPECT_EQ(outline.points[1], (gino::DevicePoint{110, 10})) << "the outline at the true positions";
  EXPECT_EQ(items()[2].points[1], (gino::DevicePoint{10, 10}));
  EXPECT_EQ(outline.colour, (gino::Rgb{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(plot_state.current_x, 1.0f);
}

TEST_F(Primitives, HatchedPolygonEndsWithSolidLines) {
  // Colour 91 ends up as index 92, which is why it is written as 92 - 1.
  graphics::plot_rectangle(20, 15, 10, 10, -1, 92 - 1, 10);
  // Four sides in the background colour, hatch pieces, then the outline is skipped (-1).
  EXPECT_GT(items().size(), 8u);
  EXPECT_EQ(items()[0].colour, gino::enq_rgb(0)) << "outline colour -1 is the background";
  EXPECT_EQ(gino::graphics_device.broken_line, 0);
  // Runs to the very last item, so an outline drawn after the hatching would be caught by its
  // colour.
  for (std::size_t i = 4; i < items().size(); ++i) EXPECT_EQ(items()[i].colour, gino::enq_rgb(92));
}

// Each chord spans 5 degrees. Corner 72 is thus the full turn, at x = 20 + 5, and corner 18 the
// quarter turn, at y = 15 + 5.
TEST_F(Primitives, CircleHasSeventyTwoChords) {
  graphics::draw_circle(20, 15, 5, 0, 0, 0);
  EXPECT_EQ(items().size(), 72u);
  EXPECT_NEAR(plot_state.polygon_x[72], 25.0f, 1e-4);
  EXPECT_NEAR(plot_state.polygon_y[18], 20.0f, 1e-4);
}

TEST_F(Primitives, Helpers) {
  // The three x values come first, then the three y values: (0, 0), (1, 0), (0, 1) run
  // counter-clockwise and give +0.5. Swapping the first two corners turns the sign.
  EXPECT_FLOAT_EQ(graphics::triangle_area(0, 1, 0, 0, 0, 1), 0.5f);
  EXPECT_FLOAT_EQ(graphics::triangle_area(1, 0, 0, 0, 0, 1), -0.5f);
  std::string text = "1 2 3xyz";
  // Works on the first 5 characters alone: the digits close up and blanks fill the freed places,
  // so the text keeps its length and "xyz" its position.
  graphics::remove_blanks(text, 5);
  EXPECT_EQ(text, "123  xyz");
  real a = 1, b = 2;
  graphics::swap_reals(a, b);
  EXPECT_EQ(a, 2.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(Primitives, PointMarkersOfTheEditor) {
  graphics::EditPoints points{};
  points.count = 2;
  points.x[1] = 5, points.y[1] = 5;
  points.x[2] = 10, points.y[2] = 10;
  // Each marker: four sides and the filled square with its outline; the selected one once more on
  // top. No selection (a pan) and a selection past the points mark none.
  struct Case {
    int32 selected;
    int cyan;
  };
  for (const Case c : {Case{2, 1}, Case{1, 1}, Case{0, 0}, Case{3, 0}}) {
    // Cleared for each case, or the markers of the earlier cases would be counted again.
    gm::clear_graphics_frame(frame_);
    graphics::draw_point_markers(points, c.selected);
    int yellow = 0, cyan = 0;
    for (const auto& p : items()) {
      // Only the filled squares count; the sides and outlines are lines and are passed over. A
      // selected point keeps its yellow square below the cyan one, so yellow stays at 2 in every
      // case.
      if (p.kind != gino::primitive_kind::polygon) continue;
      if (p.colour == (gino::Rgb{1, 1, 0})) ++yellow;
      if (p.colour == (gino::Rgb{0, 1, 1})) ++cyan;
    }
    EXPECT_EQ(yellow, 2) << c.selected;
    EXPECT_EQ(cyan, c.cyan) << c.selected;
  }
}

}  // namespace
