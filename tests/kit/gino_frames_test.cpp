// Drawing into graphics frames: colours captured when drawn, clamped colour
// definitions, broken lines and hatching, texts, clearing, and mouse input
// in a frame reaching the event queue in frame coordinates (y up).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

// Draws through the gino calls and inspects the list of primitives that the active graphics frame
// has kept. Drawing uses shared state, namely the pen, the current colour, width and line style,
// and the palette, and each primitive stores the values valid when it was drawn. The library has
// to be opened and a frame activated before anything is kept. The later tests go the other way and
// turn mouse pixels into frame positions and queued callback codes.
class GinoFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gm::initialize_menu();
    gino::open_gino();
    window_ = gm::create_master_window(0, 0, 800, 600, "Test");
    frame_ = gm::create_graphics_frame(window_, 10, 10, 400, 300, 0.0f, 1000.0f, 0.0f, 750.0f);
    gm::activate_graphics_frame(frame_);
    // The bounds are set to the frame's size of 400 x 300, replacing the 1000 x 750 given at
    // creation, so one unit is one pixel and the expected points equal the drawn coordinates.
    gm::set_graphics_frame_bounds(frame_, 0.0f, 400.0f, 0.0f, 300.0f);
  }
  // Valid only while the frame exists: graphics_frame_picture() returns null once the frame has
  // been forgotten, and this dereferences the result.
  const gino::DisplayList& picture() const { return *gm::graphics_frame_picture(frame_); }

  std::int32_t window_ = 0;
  std::int32_t frame_ = 0;
};

TEST_F(GinoFrames, PixelBoundsAndCoordinateBounds) {
  // The start values of -1 make sure that the zeros expected below were really written.
  std::int32_t x0 = -1, x1 = -1, y0 = -1, y1 = -1;
  gm::enq_graphics_pixel_bounds(frame_, x0, x1, y0, y1);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 400);
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(y1, 300);
  // For handle 0 the outputs are overwritten with zero and do not keep the 400 from the call
  // before.
  gm::enq_graphics_pixel_bounds(0, x0, x1, y0, y1);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(gm::graphics_frame_picture(window_), nullptr) << "a window is no frame";
  // A new frame starts with the world box given at creation.
  const auto other = gm::create_graphics_frame(window_, 0, 0, 100, 50, 0.0f, 1000.0f, 0.0f, 750.0f);
  float bx0, bx1, by0, by1;
  gm::enq_graphics_frame_bounds(other, bx0, bx1, by0, by1);
  EXPECT_EQ(bx1, 1000.0f);
  EXPECT_EQ(by1, 750.0f);
}

TEST_F(GinoFrames, AColourRedefinedAfterDrawingDoesNotRecolourWhatWasDrawn) {
  gino::define_rgb(22, 1.0f, 0.0f, 0.0f);
  gino::set_line_colour(22);
  gino::move_to_2d(10, 10);
  gino::draw_line_to_2d(100, 100);
  const float x[] = {50, 50};
  const float y[] = {10, 60};
  gino::fill_polygon_to_2d_1(0, 2, x, y);
  // Index 22 changes while two items drawn with it are already in the list. They hold the red
  // itself, not the index, so only the next line turns blue.
  gino::define_rgb(22, 0.0f, 0.0f, 1.0f);
  gino::draw_line_to_2d(200, 100);
  ASSERT_EQ(picture().items.size(), 3u);
  EXPECT_EQ(picture().items[0].colour, (gino::Rgb{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(picture().items[1].colour, (gino::Rgb{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(picture().items[1].kind, gino::primitive_kind::polygon);
  EXPECT_EQ(picture().items[2].colour, (gino::Rgb{0.0f, 0.0f, 1.0f}));
}

TEST_F(GinoFrames, ColourComponentsAreClampedToZeroToOne) {
  // One component for each case: 1.05 comes down to 1, -0.2 goes up to 0 and NaN becomes 0. NaN
  // compares false with both limits, so a plain pair of comparisons would let it through.
  gino::define_rgb(42, 1.05f, -0.2f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(gino::enq_rgb(42), (gino::Rgb{1.0f, 0.0f, 0.0f}));
  gino::define_rgb(300, 0.5f, 0.5f, 0.5f);  // outside the palette: nothing
  EXPECT_EQ(gino::enq_rgb(300), (gino::Rgb{}));
}

TEST_F(GinoFrames, ClearFillsWithIndexZeroAsDefinedNow) {
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(10, 10);
  gino::define_rgb(0, 0.5f, 0.5f, 0.5f);
  gm::clear_graphics_frame(frame_);
  EXPECT_TRUE(picture().items.empty());
  EXPECT_EQ(picture().background, (gino::Rgb{0.5f, 0.5f, 0.5f}));
}

TEST_F(GinoFrames, BrokenLinesOfTheKitAndUserDashes) {
  gino::set_broken_line(1);
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(100, 0);
  gino::set_broken_line(2);
  gino::draw_line_to_2d(100, 100);
  ASSERT_EQ(picture().items.size(), 2u);
  // Styles 1 and 2 stay whole lines that carry a style mark, whereas the user style below is cut
  // into separate solid lines.
  EXPECT_EQ(picture().items[0].style, gino::line_style::dashed);
  EXPECT_EQ(picture().items[1].style, gino::line_style::dotted);
  // User style 32: dashes of 20, gaps of 10 along 100 units give four pieces.
  gm::clear_graphics_frame(frame_);
  gino::define_broken_line_style(32, 1.0f, 20.0f, 10.0f, 0.0f);
  gino::set_broken_line(32);
  gino::move_to_2d(0, 50);
  gino::draw_line_to_2d(100, 50);
  gino::set_broken_line(0);
  ASSERT_EQ(picture().items.size(), 4u);
  // Dash and gap repeat every 30 units: 0 to 20, 30 to 50, 60 to 80, and a last dash from 90 that
  // is cut off at the line's end at 100.
  const float starts[] = {0, 30, 60, 90}, ends[] = {20, 50, 80, 100};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(picture().items[i].points[0].x, starts[i], 1e-4);
    EXPECT_NEAR(picture().items[i].points[1].x, ends[i], 1e-4);
    EXPECT_EQ(picture().items[i].style, gino::line_style::solid);
  }
}

// Lines drawn on from the pen in one colour, style and width are one polyline in the frame's
// list, remembering where each drawn piece began; anything else starts a new primitive.
TEST_F(GinoFrames, LinesDrawnOnFromThePenJoinIntoOnePolyline) {
  gino::define_rgb(21, 1.0f, 0.0f, 0.0f);
  gino::define_rgb(22, 0.0f, 0.0f, 1.0f);
  gino::set_line_colour(21);
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(10, 0);
  gino::draw_line_to_2d(10, 10);
  const float px[] = {20, 30};
  const float py[] = {10, 20};
  gino::draw_polyline_to_2d(2, px, py);
  gino::draw_line_to_2d(40, 20);
  ASSERT_EQ(picture().items.size(), 1u);
  const gino::Primitive& joined = picture().items[0];
  EXPECT_EQ(joined.kind, gino::primitive_kind::polyline);
  ASSERT_EQ(joined.points.size(), 6u);
  EXPECT_EQ(joined.points[5], (gino::DevicePoint{40, 20}));
  // The joins are the indexes of the points where the second and later pieces begin. The polyline
  // call added two points at once, so index 3 is missing.
  EXPECT_EQ(joined.joins, (std::vector<std::uint32_t>{1, 2, 4}));
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  gino::for_each_drawn_piece(joined, [&](std::size_t first, std::size_t count) { pieces.emplace_back(first, count); });
  // Each pair is a first point and a count. Neighbouring pieces share their joining point: the
  // piece from 2 to 4 has 3 points, and the next one starts at 4 again.
  EXPECT_EQ(pieces, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {1, 2}, {2, 3}, {4, 2}}));

  // Each entry makes one change between two lines that would otherwise join. The flush alters
  // neither pen nor style and still ends the polyline.
  const struct {
    const char* what;
    void (*change)();
  } breaks[] = {
      {"another colour", [] { gino::set_line_colour(22); }},
      {"another width", [] { gino::set_line_width(0.05f); }},
      {"another style", [] { gino::set_broken_line(1); }},
      {"the pen moved", [] { gino::move_to_2d(41, 20); }},
      {"a flush", [] { gino::flush_graphics(); }},
  };
  for (const auto& b : breaks) {
    // Picture, colour, width and style are set back for every entry, so a change made by an
    // earlier one cannot be what separates the lines.
    gm::clear_graphics_frame(frame_);
    gino::set_line_colour(21);
    gino::set_line_width(0.01f);
    gino::set_broken_line(0);
    gino::move_to_2d(0, 0);
    gino::draw_line_to_2d(40, 20);
    b.change();
    gino::draw_line_to_2d(50, 20);
    ASSERT_EQ(picture().items.size(), 2u) << b.what;
    // A single piece is a line without joins; it becomes a polyline only when something is added
    // to it.
    EXPECT_EQ(picture().items[0].kind, gino::primitive_kind::line) << b.what;
    EXPECT_TRUE(picture().items[0].joins.empty()) << b.what;
  }
  gino::set_broken_line(0);
  gino::set_line_width(0.01f);

  // Drawn pieces split out again are the primitives drawn one by one.
  gm::clear_graphics_frame(frame_);
  gino::set_line_colour(21);
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(10, 0);
  gino::draw_polyline_to_2d(2, px, py);
  // Splitting repeats the shared point: (10, 0) ends the first primitive and begins the second.
  // Two points come back as a line, three as a polyline.
  const std::vector<gino::Primitive> drawn = gino::drawn_primitives(picture());
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, gino::primitive_kind::line);
  EXPECT_EQ(drawn[0].points, (std::vector<gino::DevicePoint>{{0, 0}, {10, 0}}));
  EXPECT_EQ(drawn[1].kind, gino::primitive_kind::polyline);
  EXPECT_EQ(drawn[1].points, (std::vector<gino::DevicePoint>{{10, 0}, {20, 10}, {30, 20}}));
  EXPECT_TRUE(drawn[1].joins.empty());
}

// Frames no one will see keep nothing drawn into them; the pen still moves, and a reset sees
// them again.
TEST_F(GinoFrames, UnseenFramesKeepNothing) {
  gino::set_screen_unseen(true);
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(10, 10);
  const float x[] = {20, 20, 0};
  const float y[] = {0, 20, 20};
  gino::fill_polygon_to_2d_1(0, 3, x, y);
  gino::fill_polygon_to_2d_1(1, 3, x, y);
  gino::display_str("abc", 3);
  EXPECT_TRUE(picture().items.empty());
  // This line is not kept, but it takes the pen to (30, 30), where the first visible line has to
  // start.
  gino::draw_line_to_2d(30, 30);
  gino::set_screen_unseen(false);
  gino::draw_line_to_2d(40, 30);
  ASSERT_EQ(picture().items.size(), 1u);
  EXPECT_EQ(picture().items[0].points[0], (gino::DevicePoint{30, 30}));
  gino::set_screen_unseen(true);
  // The reset also clears the unseen switch. The library is then opened and the frame activated
  // again before the drawing below.
  gino::reset_graphics();
  gino::open_gino();
  gm::activate_graphics_frame(frame_);
  gino::draw_line_to_2d(50, 30);
  EXPECT_FALSE(picture().items.empty());
}

TEST_F(GinoFrames, HatchLinesAreSpacedAndStayInsideThePolygon) {
  std::array<float, gino::hatch_record_size> record{};
  // The built-in style 1 serves as a template: its record is read, spacing and one more field are
  // changed, and the result is stored as style 32, leaving style 1 alone.
  gino::enq_hatch_style(1, record);
  EXPECT_EQ(record[1], 45.0f);
  record[0] = 10.0f;
  record[5] = 0.0f;
  gino::define_hatch_style(32, record);
  gino::move_to_2d(0, 0);
  const float x[] = {100, 100, 0, 0};
  const float y[] = {0, 100, 100, 0};
  gino::fill_polygon_to_2d_1(32, 4, x, y);
  // 45-degree lines 10 apart across a 100 x 100 square: 15 of them (|t| <= 70.7).
  ASSERT_EQ(picture().items.size(), 15u);
  for (const auto& item : picture().items) {
    ASSERT_EQ(item.points.size(), 2u);
    for (const auto& p : item.points) {
      EXPECT_GE(p.x, -1e-3);
      EXPECT_LE(p.x, 100.001);
      EXPECT_GE(p.y, -1e-3);
      EXPECT_LE(p.y, 100.001);
    }
    // Equal differences in x and y mean a slope of 1, whichever end of the line is stored first.
    EXPECT_NEAR(item.points[1].y - item.points[0].y, item.points[1].x - item.points[0].x, 1e-3) << "45 degrees";
  }
  // A silly spacing never floods the picture.
  gm::clear_graphics_frame(frame_);
  // At this spacing the square, 141 units across its diagonal, would take about 141 million lines,
  // so the number has to be capped.
  record[0] = 1e-6f;
  gino::define_hatch_style(33, record);
  gino::fill_polygon_to_2d_1(33, 4, x, y);
  EXPECT_LE(picture().items.size(), 200001u);
}

TEST_F(GinoFrames, TextsStopAtTheirLengthAndAtAZeroCharacter) {
  gino::set_char_size(5.625f, 9.375f);
  gino::set_str_angle(270.0f);
  gino::move_to_2d(20, 30);
  // The text has 11 characters but 12 bytes in UTF-8, and the two blanks at its end are not
  // stored.
  gino::display_str("Sand \u00FCber  ", 12);
  // The length is given to std::string because the literal alone would end at the zero character;
  // the drawing call has to do the stopping itself.
  gino::display_str(std::string("12,5\0xyz", 8), 8);
  gino::display_str("abcdef", 3);
  gino::display_str("      ", 6);
  // Four calls leave three items, since a text of blanks alone adds none.
  ASSERT_EQ(picture().items.size(), 3u);
  EXPECT_EQ(picture().items[0].text, "Sand \u00FCber");
  EXPECT_EQ(picture().items[0].angle, 270.0f);
  EXPECT_EQ(picture().items[0].char_height, 9.375f);
  EXPECT_EQ(picture().items[0].points[0], (gino::DevicePoint{20, 30}));
  EXPECT_EQ(picture().items[1].text, "12,5");
  EXPECT_EQ(picture().items[2].text, "abc");
}

TEST_F(GinoFrames, NothingIsDrawnWhileTheScreenIsSuspendedOrIntoAnErasedFrame) {
  gino::suspend_device();
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(10, 10);
  EXPECT_TRUE(picture().items.empty());
  // Makes the screen the drawing target again after the suspension; the line that follows is kept.
  gino::gui_win();
  gino::draw_line_to_2d(20, 20);
  EXPECT_EQ(picture().items.size(), 1u);
  gm::erase_widget(frame_);
  gm::forget_graphics_frame(frame_);
  gino::draw_line_to_2d(30, 30);  // no frame: nothing, no crash
  // Asked directly and not through picture(), which would dereference the null pointer.
  EXPECT_EQ(gm::graphics_frame_picture(frame_), nullptr);
}

TEST_F(GinoFrames, MouseInAFrameQueuesItsCodesWithTheFramePosition) {
  gm::define_callback(frame_, frame_);
  gm::define_select_callback(frame_, frame_ + 50000);
  gm::define_move_callback(frame_, frame_ + 100000);
  struct Case {
    gm::action_kind kind;
    std::int32_t code;
  };
  for (const Case c : {Case{gm::action_kind::select, frame_ + 50000}, Case{gm::action_kind::move, frame_ + 100000},
                       Case{gm::action_kind::own, frame_}}) {
    // Pixel (100, 75) from the upper left corner of a 400 x 300 frame is (100, 225) with y up.
    ASSERT_TRUE(gm::deliver_frame_mouse(frame_, c.kind, 100.0f, 75.0f));
    EXPECT_EQ(gm::action(), c.code);
    gm::ActionState state;
    gm::enq_action_state(state);
    EXPECT_EQ(state.widget, frame_);
    EXPECT_FLOAT_EQ(state.x, 100.0f);
    EXPECT_FLOAT_EQ(state.y, 225.0f);
  }
  // Bounds other than the pixels scale the position.
  gm::set_graphics_frame_bounds(frame_, 0.0f, 1000.0f, 0.0f, 750.0f);
  float x = 0, y = 0;
  // The upper right pixel corner maps to the upper bounds: x = 400 / 400 * 1000 and y = (300 - 0)
  // / 300 * 750.
  gm::frame_position_of_pixel(frame_, 400.0f, 0.0f, x, y);
  EXPECT_FLOAT_EQ(x, 1000.0f);
  EXPECT_FLOAT_EQ(y, 750.0f);
  // Without a move code nothing is queued.
  gm::define_move_callback(frame_, 0);
  EXPECT_FALSE(gm::deliver_frame_mouse(frame_, gm::action_kind::move, 1.0f, 1.0f));
}

TEST_F(GinoFrames, GrabCursorOnAndOff) {
  EXPECT_EQ(gm::enq_gui_cursor(frame_), gino::cursor_normal);
  gm::set_gui_cursor(frame_, 2, 1);
  EXPECT_EQ(gm::enq_gui_cursor(frame_), gino::cursor_grab);
  // The last argument switches the shape on or off; switching it off brings back the normal
  // cursor.
  gm::set_gui_cursor(frame_, 2, 0);
  EXPECT_EQ(gm::enq_gui_cursor(frame_), gino::cursor_normal);
}

}  // namespace
