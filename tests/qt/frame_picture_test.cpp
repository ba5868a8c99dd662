// The kept picture of a graphics frame: painted in steps, as a calculation draws and flushes,
// it shows what one paint of the whole list shows, also after the list was extended at its
// end, cleared and drawn anew, or given another box or background; the frame widget forgets
// what it painted when the frame is cleared; a circle search whose cross-section the frame keeps
// once looks as it would with a cross-section drawn for every trial circle.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <vector>

#include "calc/run/picture_hooks.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/slope_task.h"
#include "task/task_data.h"
#include "kit/qt/display_list_painter.h"
#include "kit/qt/frame_picture.h"
#include "qt/qt_fixture.h"

namespace {

using qt_test::QtViewTest;

constexpr int width = 200;
constexpr int height = 150;

gino::Primitive line(float x0, float y0, float x1, float y1, gino::Rgb colour,
                     gino::line_style style = gino::line_style::solid) {
  gino::Primitive p;
  p.kind = gino::primitive_kind::line;
  p.points = {{x0, y0}, {x1, y1}};
  p.colour = colour;
  p.style = style;
  p.line_width = 0.01f;
  return p;
}

gino::Primitive square(float x, float y, float side, gino::Rgb colour) {
  gino::Primitive p;
  p.kind = gino::primitive_kind::polygon;
  p.points = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
  p.colour = colour;
  return p;
}

gino::Primitive text(float x, float y, const char* s, gino::Rgb colour) {
  gino::Primitive p;
  p.kind = gino::primitive_kind::text;
  p.points = {{x, y}};
  p.text = s;
  p.colour = colour;
  p.char_height = 12.0f;
  p.char_width = 6.0f;
  return p;
}

const gino::Rgb red{1.0f, 0.0f, 0.0f};
const gino::Rgb blue{0.0f, 0.0f, 1.0f};
const gino::Rgb green{0.0f, 0.5f, 0.0f};

QImage painted_whole(const gino::DisplayList& list) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  gm::qt::paint_display_list(painter, list, QRectF(0, 0, width, height));
  return image;
}

QImage painted_kept(gm::qt::FramePicture& kept, const gino::DisplayList& list) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);  // the kept picture covers everything
  QPainter painter(&image);
  kept.paint(painter, list, QSize(width, height), 1.0);
  return image;
}

gino::DisplayList first_picture() {
  gino::DisplayList list;
  list.x1 = 400.0f;
  list.y1 = 300.0f;
  list.items = {line(0, 150, 400, 150, red), square(300, 200, 60, blue), text(20, 40, "Gleitkreis", green)};
  return list;
}

struct StepCase {
  const char* name;
  std::function<void(gino::DisplayList&, gm::qt::FramePicture&)> change;
};

TEST_F(QtViewTest, AKeptPictureShowsWhatOnePaintOfTheWholeListShows) {
  const StepCase cases[] = {
      {"primitives appended",
       [](gino::DisplayList& l, gm::qt::FramePicture&) {
         for (int i = 0; i < 20; ++i) l.items.push_back(line(0, 10.0f * i, 400, 300 - 10.0f * i, blue));
         l.items.push_back(text(200, 250, "E", red));
       }},
      {"the last line drawn on",
       [](gino::DisplayList& l, gm::qt::FramePicture&) {
         l.items.push_back(line(10, 10, 100, 100, red));
         l.items.back().kind = gino::primitive_kind::polyline;
         l.items.back().points.push_back({390, 20});
       }},
      {"a dashed line and a degenerate one in the same style",
       [](gino::DisplayList& l, gm::qt::FramePicture&) {
         l.items.push_back(line(0, 100, 400, 100, red, gino::line_style::dashed));
         gino::Primitive single = line(5, 5, 5, 5, blue);
         single.points.resize(1);
         l.items.push_back(single);
         l.items.push_back(line(50, 0, 50, 300, blue));
         l.items.push_back(line(60, 0, 60, 300, blue));
       }},
      {"cleared and drawn anew, frame told",
       [](gino::DisplayList& l, gm::qt::FramePicture& kept) {
         l.items.clear();
         kept.forget();
         for (int i = 0; i < 6; ++i) l.items.push_back(square(10.0f + 60 * i, 10, 40, green));
       }},
      {"cleared and drawn anew, frame not told",
       [](gino::DisplayList& l, gm::qt::FramePicture&) {
         l.items.clear();
         for (int i = 0; i < 6; ++i) l.items.push_back(line(10.0f + 60 * i, 0, 10.0f + 60 * i, 300, red));
       }},
      {"another box", [](gino::DisplayList& l, gm::qt::FramePicture&) { l.x1 = 800.0f; }},
      {"another background",
       [](gino::DisplayList& l, gm::qt::FramePicture&) {
         l.background = {0.5f, 0.5f, 0.5f};
       }},
  };
  for (const StepCase& c : cases) {
    gm::qt::FramePicture kept;
    gino::DisplayList list = first_picture();
    EXPECT_EQ(painted_kept(kept, list), painted_whole(list)) << c.name << ": first paint";
    c.change(list, kept);
    EXPECT_EQ(painted_kept(kept, list), painted_whole(list)) << c.name;
    list.items.push_back(line(0, 0, 400, 300, green));
    EXPECT_EQ(painted_kept(kept, list), painted_whole(list)) << c.name << ", then a line more";
  }
}

// A line drawn on from the pen is one polyline of the list; on screen it looks as its pieces
// drawn one by one, also where it is broken and each piece begins its dashes anew.
TEST_F(QtViewTest, AJoinedLineIsPaintedAsThePiecesItWasDrawnIn) {
  for (const gino::line_style style : {gino::line_style::solid, gino::line_style::dashed, gino::line_style::dotted}) {
    gino::DisplayList list = first_picture();
    gino::Primitive joined = line(10, 20, 37, 20, blue, style);
    joined.kind = gino::primitive_kind::polyline;
    for (const gino::DevicePoint next : {gino::DevicePoint{64, 20}, {64, 290}, {300, 290}}) {
      joined.joins.push_back(static_cast<std::uint32_t>(joined.points.size() - 1));
      joined.points.push_back(next);
    }
    list.items.push_back(joined);
    gino::DisplayList pieces = list;
    pieces.items = gino::drawn_primitives(list);
    ASSERT_EQ(pieces.items.size(), list.items.size() + 3);
    EXPECT_EQ(painted_whole(list), painted_whole(pieces)) << static_cast<int>(style);
  }
}

TEST_F(QtViewTest, AClearedFrameShowsNothingOfItsEarlierPicture) {
  const std::int32_t window = gm::create_master_window(0, 0, 500, 400, "Berechnung");
  const std::int32_t frame = gm::create_graphics_frame(window, 20, 20, 400, 300, 0.0f, 400.0f, 0.0f, 300.0f);
  gm::manage();
  QCoreApplication::processEvents();
  gino::open_gino();
  gm::activate_graphics_frame(frame);
  gm::set_graphics_frame_bounds(frame, 0.0f, 400.0f, 0.0f, 300.0f);
  auto draw_line = [](std::int32_t colour, float y) {
    gino::set_line_colour(colour);
    gino::move_to_2d(0.0f, y);
    gino::draw_line_to_2d(400.0f, y);
  };
  gino::define_rgb(5, 1.0f, 0.0f, 0.0f);
  gino::define_rgb(6, 0.0f, 0.0f, 1.0f);
  gino::define_rgb(7, 0.0f, 0.5f, 0.0f);
  draw_line(5, 250.0f);  // red, near the top
  draw_line(6, 40.0f);
  draw_line(6, 30.0f);
  gino::flush_graphics();
  QWidget* shown = gm::qt::widget_of(frame);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->grab().toImage().pixelColor(200, 50), QColor(Qt::red));

  // The next method clears the frame and draws anew: another first line, then the same blue
  // lines as before and one more.
  gm::clear_graphics_frame(frame);
  draw_line(7, 100.0f);
  draw_line(6, 40.0f);
  draw_line(6, 30.0f);
  draw_line(6, 20.0f);
  gino::flush_graphics();
  const QImage image = shown->grab().toImage();
  EXPECT_EQ(image.pixelColor(200, 50), QColor(Qt::white)) << "the red line of the earlier picture is gone";
  EXPECT_EQ(image.pixelColor(200, 200), QColor(0, 128, 0)) << "the first line of the new picture";
  EXPECT_EQ(image.pixelColor(200, 280), QColor(Qt::blue));
}

// Trials drawn into two frames alike, but for the backdrop calls in the first: the first keeps
// its backdrop once. Painted at the flushes, inside the backdrop too, and after a change of the
// backdrop, the first frame looks as the second, which keeps every copy.
TEST_F(QtViewTest, AMovedBackdropPaintsAsTheCopiesItStandsFor) {
  const std::int32_t window = gm::create_master_window(0, 0, 500, 400, "Berechnung");
  const std::int32_t kept_frame = gm::create_graphics_frame(window, 0, 0, 400, 300, 0.0f, 400.0f, 0.0f, 300.0f);
  const std::int32_t copies_frame = gm::create_graphics_frame(window, 0, 0, 400, 300, 0.0f, 400.0f, 0.0f, 300.0f);
  gino::open_gino();
  gino::define_rgb(5, 1.0f, 0.0f, 0.0f);
  gino::define_rgb(6, 0.0f, 0.0f, 1.0f);
  gino::define_rgb(7, 0.0f, 0.5f, 0.0f);
  gm::qt::FramePicture kept;
  const gino::DisplayList& list = *gm::graphics_frame_picture(kept_frame);
  auto fill = [](float x, float y, float side) {
    const float xs[] = {x + side, x + side, x, x};
    const float ys[] = {y, y + side, y + side, y};
    gino::move_to_2d(x, y);
    gino::fill_polygon_to_2d_1(0, 4, xs, ys);
  };
  for (int trial = 0; trial < 12; ++trial) {
    for (const std::int32_t frame : {kept_frame, copies_frame}) {
      gm::activate_graphics_frame(frame);
      const bool backdrop = frame == kept_frame;
      if (backdrop) gino::begin_backdrop();
      gino::set_line_colour(trial < 6 ? 6 : 7);  // the backdrop changes after six trials
      fill(100.0f, 50.0f, 200.0f);
      gino::flush_graphics();
      if (backdrop && trial % 4 == 1) painted_kept(kept, list);  // inside the backdrop
      gino::set_line_colour(5);
      gino::move_to_2d(0.0f, 150.0f);
      gino::draw_line_to_2d(400.0f, 150.0f);
      if (backdrop) gino::end_backdrop();
      // The trial's own drawing: an arc across the backdrop and a marker beside it.
      gino::set_line_colour(trial % 2 == 0 ? 5 : 7);
      gino::move_to_2d(20.0f * static_cast<float>(trial), 0.0f);
      gino::draw_line_to_2d(20.0f * static_cast<float>(trial) + 150.0f, 300.0f);
      fill(10.0f + 20.0f * static_cast<float>(trial), 270.0f, 8.0f);
      gino::flush_graphics();
    }
    if (trial % 3 != 1) {
      EXPECT_EQ(painted_kept(kept, list), painted_whole(*gm::graphics_frame_picture(copies_frame)))
          << "after trial " << trial;
    }
  }
  EXPECT_EQ(list.items.size(), 2 * 2 + 12 * 2) << "the two backdrops once each, and each trial's own";
  EXPECT_EQ(painted_whole(list), painted_whole(*gm::graphics_frame_picture(copies_frame)));
}

// A circle search drawing into a frame, each trial circle's picture going through this hook:
// with `every_copy` the frame forgets its backdrop after each picture, so the list keeps a
// cross-section per trial, as the search drew before; `kept` (when set) paints the list every
// `paint_every` trials, as the window's paints during a run. On one thread, where each picture
// reaches the frame as it is drawn.
struct TrialHook {
  static inline std::int32_t frame = 0;
  static inline bool every_copy = false;
  static inline gm::qt::FramePicture* kept = nullptr;
  static inline int paint_every = 1;
  static inline int trials = 0;
  static void draw(int32 stage, int32 output) {
    pictures::draw_trial_circle_picture(stage, output);
    gino::DisplayList& list = gino::graphics_device.frames[frame].picture;
    if (every_copy) list.backdrop_count = 0;
    ++trials;
    if (kept != nullptr && trials % paint_every == 0) painted_kept(*kept, list);
  }
};

TEST_F(QtViewTest, ACircleSearchLooksAsWithACrossSectionForEveryTrialCircle) {
  slip_test::set_slope_task({{20, 25}, {30, 25}, {50, 35}, {70, 35}}, 1, 20.0f, {20.0f, 3.0f, 19.6f});
  slip_test::set_grid(26.0f, 50.0f, 34.0f, 58.0f, 4);
  task::option_switches[task::switch_circle_centres] = 1;
  core::SketchState& sketch = core::program_state.sketch_state;
  const int colours[] = {15, 14, 10, 9, 15, 13, 14, 15, 16};
  for (int i = 1; i <= 9; ++i) sketch.drawing_colours[i] = colours[i - 1];
  sketch.colour_output = 1;  // the layers filled: a new cross-section hides the arcs under it
  gino::open_gino();
  graphics::init_graphics();
  const std::int32_t window = gm::create_master_window(0, 0, 1200, 900, "Berechnung");
  TrialHook::frame = gm::create_graphics_frame(window, 0, 0, 400, 300, 0, 1000, 0, 750);
  sketch.calculation_frame = TrialHook::frame;
  calc::picture_hooks().draw_trial_circle_picture = &TrialHook::draw;
  core::set_calculation_threads(1);
  auto search = [](bool every_copy, gm::qt::FramePicture* kept, int paint_every) {
    TrialHook::every_copy = every_copy;
    TrialHook::kept = kept;
    TrialHook::paint_every = paint_every;
    TrialHook::trials = 0;
    calc::set_circle_parameters(0);
    calc::slip_circle_data.call_counter = 0;
    calc::search_circles_centre_grid(0, 0);
    return *gm::graphics_frame_picture(TrialHook::frame);
  };
  search(true, nullptr, 1);  // the leftovers of a search, as each search below starts from
  const gino::DisplayList every_copy = search(true, nullptr, 1);
  const int trials = TrialHook::trials;
  ASSERT_GT(trials, 20);
  const QImage before = painted_whole(every_copy);
  std::size_t once_size = 0;
  for (const int paint_every : {1, 3, 1000}) {
    gm::qt::FramePicture kept;
    const gino::DisplayList once = search(false, &kept, paint_every);
    once_size = once.items.size();
    EXPECT_EQ(TrialHook::trials, trials);
    EXPECT_LT(once.items.size() * 3, every_copy.items.size()) << "one cross-section, not one per trial";
    EXPECT_EQ(painted_kept(kept, once), before) << "painted as the search ran, every " << paint_every << " trials";
    EXPECT_EQ(painted_whole(once), before) << "painted at once";
  }
  // On several threads the trials' pictures reach the frame as each step ends (drawn on the
  // workers, without the hook): the same list.
  calc::picture_hooks().draw_trial_circle_picture = &pictures::draw_trial_circle_picture;
  core::set_calculation_threads(8);
  calc::set_circle_parameters(0);
  calc::slip_circle_data.call_counter = 0;
  calc::search_circles_centre_grid(0, 0);
  core::set_calculation_threads(0);
  const gino::DisplayList& shared = *gm::graphics_frame_picture(TrialHook::frame);
  EXPECT_EQ(shared.items.size(), once_size) << "one cross-section on 8 threads too";
  EXPECT_EQ(painted_whole(shared), before);
}

}  // namespace
