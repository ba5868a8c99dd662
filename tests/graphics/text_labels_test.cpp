// Text labels and annotations: character sizes from the picture size, positions,
// angles, decimal commas made on a copy (the task data stays as it is), axis
// ticks, angle arcs and dimension lines.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/headless.h"
#include "pictures/pictures.h"
#include "report/report.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using graphics::plot_state;

class TextLabels : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    use_frame(400, 300);
  }
  void use_frame(std::int32_t width, std::int32_t height) {
    sketch_frame(width, height);
    graphics::set_world_window(0, 40, 0, 30);
  }
  std::vector<std::string> texts(float angle) const {
    std::vector<std::string> out;
    for (const auto& p : items())
      if (p.kind == gino::primitive_kind::text && p.angle == angle) out.push_back(p.text);
    return out;
  }
  std::size_t lines() const {
    std::size_t n = 0;
    for (const auto& p : items()) n += p.kind == gino::primitive_kind::line ? 1 : 0;
    return n;
  }
};

TEST_F(TextLabels, CharacterSizeFollowsThePicture) {
  struct Case {
    int32 output_mode, preview, pixel_height, size_class;
    float width, height;
  };
  const Case cases[] = {
      {0, 0, 300, 1, 5.625f, 9.375f},                                // screen frame of 300 pixels
      {2, 0, 1104, 1, 14.4f, 18.0f},                                 // document picture
      {2, 1, 276, 1, 0.8f * 6.21f, 6.21f},                           // preview picture
      {0, 0, 80, 0, 0.6f * 6.0f / 1.3f / 1.2f, 6.0f / 1.3f / 1.2f},  // small frame: 3 is below 4
  };
  for (const Case& c : cases) {
    core::program_state.output_mode = c.output_mode;
    auto& s = core::program_state.sketch_state;
    s.preview_picture = c.preview;
    s.pixel_height = c.pixel_height;
    s.pixel_width = 400;
    graphics::draw_text_label(0, 0, 10, 10, 2, "1.5", 0, c.size_class, 1, 3);
    EXPECT_NEAR(gino::graphics_device.char_height, c.height, 1e-4) << c.pixel_height;
    EXPECT_NEAR(gino::graphics_device.char_width, c.width, 1e-4) << c.pixel_height;
  }
}

TEST_F(TextLabels, DrawingALabelNeverChangesTheTaskData) {
  auto& names = task::wall_section_table.section_names;
  names[1] = "Kies 0.5";
  graphics::draw_text_label(0, 0, 10, 10, 2, names[1], 3, 1, 1, 8);
  EXPECT_EQ(names[1], "Kies 0.5");
  ASSERT_EQ(items().size(), 1u);
  EXPECT_EQ(items()[0].text, "Kies 0,5");
  EXPECT_EQ(items()[0].points[0], (gino::DevicePoint{100, 100}));
  EXPECT_EQ(items()[0].colour, (gino::Rgb{0.0f, 0.75f, 0.75f})) << "colour 3 through index 18";
}

TEST_F(TextLabels, RecordLabelShowsTheOutputTextAndATitleShowsTheScale) {
  graphics::draw_text_record_label(0, 0, 10, 10, 2, 2, 0, 1, 1);
  ASSERT_EQ(items().size(), 1u);
  EXPECT_EQ(items()[0].text, "Eingabedaten");
  // In the large form the title is the drawing scale.
  gm::clear_graphics_frame(frame_);
  core::program_state.sketch_state.large_picture = 1;
  core::program_state.sketch_state.large_picture_scale = 250;
  graphics::draw_picture_title(2, 0);
  bool found = false;
  for (const auto& p : items()) found = found || (p.kind == gino::primitive_kind::text && p.text == "M 1:250");
  EXPECT_TRUE(found);
}

// Labels of a document picture when the output text file is missing: the first ends the
// document output with the file's one box; on the screen each label still says so.
TEST_F(TextLabels, MissingOutputTextsEndTheDocumentOutputOnce) {
  const auto root = test_support::fresh_folder("program");
  std::filesystem::create_directories(root / "90");
  core::program_paths.prog_root = root.string() + "/";
  core::program_state.output_mode = 2;
  gino::suspend_device();
  gino::wmf(80, 640, 480);
  graphics::draw_text_record_label(0, 0, 10, 10, 2, 2, 0, 1, 1);
  graphics::draw_text_record_label(0, 0, 10, 20, 2, 3, 0, 1, 1);
  graphics::draw_picture_title(2, 0);
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_TRUE(report::document_output_ended());
  EXPECT_EQ(core::program_state.run_status, 1);

  gino::gui_win();
  core::program_state.output_mode = 0;
  graphics::draw_text_record_label(0, 0, 10, 10, 2, 2, 0, 1, 1);
  EXPECT_EQ(gm::headless::boxes().size(), 2u);
}

TEST_F(TextLabels, PositionsAndAngles) {
  // Design screen on the screen: 320 x 250 units over the frame, counted from the upper left.
  graphics::draw_text_label(160, 50, 0, 0, 1, "A", 0, 1, 2, 1);
  ASSERT_EQ(items().size(), 1u);
  EXPECT_FLOAT_EQ(items()[0].points[0].x, 200.0f);
  EXPECT_FLOAT_EQ(items()[0].points[0].y, 240.0f);
  EXPECT_EQ(items()[0].angle, 90.0f);
  // The turned large form adds a quarter turn.
  core::program_state.sketch_state.large_picture = 1;
  graphics::draw_text_label(0, 0, 1, 1, 2, "B", 0, 1, 4, 1);
  EXPECT_EQ(items().back().angle, 360.0f);
  // The text is cut to its length; what follows its trimmed end is blank.
  graphics::draw_text_label(0, 0, 1, 1, 2, std::string("Ton\0zz", 6), 0, 1, 1, 6);
  EXPECT_EQ(items().back().text, "Ton");
}

TEST_F(TextLabels, DesignScreenInDocumentOutput) {
  core::program_state.output_mode = 2;
  gino::suspend_device();
  gino::wmf(80, 640, 480);
  auto& s = core::program_state.sketch_state;
  s.pixel_x0 = s.pixel_y0 = 0;
  s.pixel_width = 1600;
  s.pixel_height = 1104;
  real xmin = 0, xmax = 20, ymin = 0, ymax = 5;
  graphics::fit_world_window(xmin, xmax, ymin, ymax);
  graphics::draw_text_label(320, 175, 0, 0, 1, "M", 0, 1, 1, 1);
  const auto& picture = gino::metafile_picture();
  ASSERT_EQ(picture.items.size(), 1u);
  EXPECT_NEAR(picture.items[0].points[0].x, 800.0f, 0.01f);
  EXPECT_NEAR(picture.items[0].points[0].y, 552.0f, 0.01f);
}

TEST_F(TextLabels, AxisTicksAtPowersOfTen) {
  // 0..23 in a window 30 wide: step 4, ticks 0, 4, ..., 20.
  real xa = 0, xb = 23, ya = 0, yb = 20, dx = 0.5f, dy = 0.5f;
  graphics::set_world_window(0, 30, 0, 22.5f);
  graphics::draw_axes_with_scale(1, xa, xb, ya, yb, dx, dy, 0);
  const std::vector<std::string> expected = {"0,0", "4,0", "8,0", "12,0", "16,0", "20,0"};
  EXPECT_EQ(texts(90.0f), expected);
  EXPECT_FLOAT_EQ(xa, -0.5f) << "mode 1 returns the y axis position";
  EXPECT_FLOAT_EQ(ya, -0.5f) << "and the x axis position";

  // A range starting at -7 starts its ticks at 0.
  gm::clear_graphics_frame(frame_);
  xa = -7, xb = 23, ya = 0, yb = 20;
  graphics::draw_axes_with_scale(1, xa, xb, ya, yb, dx, dy, 0);
  ASSERT_FALSE(texts(90.0f).empty());
  EXPECT_EQ(texts(90.0f).front(), "0,0");

  // An empty range is widened in the caller's variables.
  xa = 5, xb = 5, ya = 2, yb = 2;
  graphics::draw_axes_with_scale(2, xa, xb, ya, yb, dx, dy, 0);
  EXPECT_EQ(xb, 6.0f);
  EXPECT_EQ(yb, 3.0f);
}

// A system below zero (a parallel shift downward) labels its levels with their signs; the
// modes that negate the values show them negated.
TEST_F(TextLabels, AxisLabelsOfNegativeLevelsKeepTheirSigns) {
  struct Case {
    int32 mode;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {3, {"-30,0", "-20,0", "-10,0", "0,0", "10,0"}},
      {4, {"-30,0", "-20,0", "-10,0", "0,0", "10,0"}},
      {1, {"-30,0", "-20,0", "-10,0", "0,0", "10,0"}},
      {-3, {"30,0", "20,0", "10,0", "0,0", "-10,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    gm::clear_graphics_frame(frame_);
    graphics::set_world_window(0, 40, -35, 15);
    real xa = 1, xb = 39, ya = -30, yb = 10, dx = 0.5f, dy = 0.5f;
    graphics::draw_axes_with_scale(c.mode, xa, xb, ya, yb, dx, dy, 0);
    EXPECT_EQ(texts(0.0f), c.labels);
  }
}

// In a zoomed picture the ticks not clear of the window's edge are passed over; the axis then
// starts at the first tick kept: each stroke of it runs along the axis or across it.
TEST_F(TextLabels, AxisLinesRunStraightFromTheFirstTickKept) {
  struct Case {
    const char* what;
    int32 mode;
    real world_xmin, world_ymin;
  };
  const Case cases[] = {
      {"x axis, window from 3.3", 2, 3.3f, 0.0f},
      {"y axis, window from 2.5", 3, 0.0f, 2.5f},
      {"y axis of mode 4, window from 2.5", 4, 0.0f, 2.5f},
  };
  for (const Case& c : cases) {
    gm::clear_graphics_frame(frame_);
    graphics::set_world_window(c.world_xmin, 40, c.world_ymin, 30);
    real xa = 0, xb = 40, ya = 0, yb = 30, dx = 0.5f, dy = 0.5f;
    graphics::draw_axes_with_scale(c.mode, xa, xb, ya, yb, dx, dy, 0);
    std::size_t strokes = 0;
    for (const auto& p : items()) {
      if (p.kind != gino::primitive_kind::line && p.kind != gino::primitive_kind::polyline) continue;
      for (std::size_t i = 1; i < p.points.size(); ++i) {
        const auto& a = p.points[i - 1];
        const auto& b = p.points[i];
        ++strokes;
        EXPECT_TRUE(std::fabs(a.x - b.x) < 1e-3f || std::fabs(a.y - b.y) < 1e-3f)
            << c.what << ": (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
      }
    }
    EXPECT_GT(strokes, 4u) << c.what;
  }
}

TEST_F(TextLabels, AngleArcOfThirtyDegrees) {
  graphics::draw_angle_arc(20, 15, 30.0f * 3.1415925f / 180.0f, 1, 1.0f);
  // Base leg, an arc of 31 points (30 chords), the second leg.
  EXPECT_EQ(lines(), 32u);
  const auto labels = texts(0.0f);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0], " 30,0 (\u00B0)");
}

TEST_F(TextLabels, DimensionLines) {
  // An empty text still draws the lines: two extension lines, the line, two ticks.
  graphics::draw_dimension_line(1, 5, 10, 15, 10, 5, 0, "", 0);
  EXPECT_EQ(lines(), 5u);
  EXPECT_TRUE(texts(0.0f).empty());
  gm::clear_graphics_frame(frame_);
  // Vertical with a length label to the left.
  graphics::draw_dimension_line(4, 10, 20, 10, 5, 8, 0, "15.00 (m)", 9);
  EXPECT_EQ(lines(), 5u);
  ASSERT_EQ(texts(0.0f).size(), 1u);
  EXPECT_EQ(texts(0.0f)[0], "15,00 (m)");
}

TEST_F(TextLabels, WallDimensionsLabelOnlyTheLastOfEqualRows) {
  auto& wall = task::current_wall_section;
  wall.head_x = 10, wall.head_y = 10, wall.foot_x = 10, wall.foot_y = 0;
  wall.wall_thickness = 0.2f;
  wall.current_row_count = 3;
  for (int r = 1; r <= 3; ++r) {
    wall.nail_row_table[r][task::col_distance] = 1.5f;
    wall.nail_row_table[r][task::col_length] = 6.0f;
    wall.nail_row_table[r][task::col_head_x] = 10;
    wall.nail_row_table[r][task::col_head_y] = 10 - 1.5f * r;
  }
  // Points of the wall outline, head and foot on both faces.
  calc::wall_outline.point_count = 4;
  const real ox[] = {10, 10, 10.2f, 10.2f}, oy[] = {10, 0, 0, 10};
  for (int i = 1; i <= 4; ++i) calc::wall_outline.x[i] = ox[i - 1], calc::wall_outline.y[i] = oy[i - 1];
  graphics::set_world_window(0, 30, -5, 15);
  pictures::draw_wall_dimensions(1, 0);
  int length_labels = 0;
  for (const auto& t : texts(0.0f)) length_labels += t == " 6,00 (m)" ? 1 : 0;
  EXPECT_EQ(length_labels, 1);
  // A vertical wall has no batter arc and no division by zero for a wall without height.
  wall.foot_y = 10;
  pictures::draw_wall_dimensions(1, 0);
}

}  // namespace
