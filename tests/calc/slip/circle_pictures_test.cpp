// The pictures of the circle analysis: drawn into the calculation frame when there is one,
// nothing without one, and in both cases the same results, bit for bit; the caption and the
// record of the critical circle.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "calc/earth/earth_pressure_data.h"
#include "calc/run/picture_hooks.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/text.h"
#include "core/worker_pool.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "support/slope_task.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;

class CirclePictures : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    slip_test::set_slope_task({{20, 25}, {30, 25}, {50, 35}, {70, 35}}, 1, 20.0f, {20.0f, 3.0f, 19.6f});
    task::CircleSearchInput& g = task::circle_search_input;
    g.grid_x[1] = 28.0f;
    g.grid_y[1] = 50.0f;
    g.grid_x[3] = 32.0f;
    g.grid_y[3] = 56.0f;
    g.grid_divisions_h = g.grid_divisions_v = 1;
    task::option_switches[task::switch_circle_centres] = 1;
    // The drawing colours of a new task (a caption colour of 0 draws no caption).
    const int colours[] = {15, 14, 10, 9, 15, 13, 14, 15, 16};
    for (int i = 1; i <= 9; ++i) core::program_state.sketch_state.drawing_colours[i] = colours[i - 1];
  }
  void open_frame() {
    frame_ = graphics_frame(400, 300);
    core::program_state.sketch_state.calculation_frame = frame_;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& p : items())
      if (p.kind == primitive_kind::text) out.push_back(p.text);
    return out;
  }
  static int count_of(const std::vector<std::string>& v, const std::string& part) {
    int n = 0;
    for (const auto& s : v) n += s.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  // The centre-grid search of the final state; its minimum.
  static calc::MinimumCircle search() {
    calc::set_circle_parameters(0);
    calc::slip_circle_data.call_counter = 0;
    calc::search_circles_centre_grid(0, 0);
    return calc::slip_circle_data.minimum_circle;
  }
  // The critical circle evaluated with output.
  static calc::SlipCircleData critical() {
    calc::set_circle_parameters(0);
    pictures::set_circle_search_window();
    calc::SlipCircleData& d = calc::slip_circle_data;
    d.trial_centre_x = 30.0f;
    d.trial_centre_y = 53.0f;
    d.trial_radius = 27.9f;
    d.circle_caption_position[1] = 10;
    d.circle_caption_position[2] = 35;
    calc::evaluate_slip_circle(0, calc::evaluation_mode, calc::output_critical, calc::pass_on_default);
    return d;
  }
};

void expect_same(const calc::MinimumCircle& a, const calc::MinimumCircle& b) {
  EXPECT_EQ(a.found, 1);
  EXPECT_EQ(a.safety, b.safety);
  EXPECT_EQ(a.centre_x, b.centre_x);
  EXPECT_EQ(a.centre_y, b.centre_y);
  EXPECT_EQ(a.radius, b.radius);
  EXPECT_EQ(a.resisting_moment, b.resisting_moment);
  EXPECT_EQ(a.driving_moment, b.driving_moment);
  for (int j = 1; j <= calc::max_slices; ++j) {
    EXPECT_EQ(a.resisting_record[j], b.resisting_record[j]) << "slice " << j;
    EXPECT_EQ(a.driving_record[j], b.driving_record[j]) << "slice " << j;
  }
}

TEST_F(CirclePictures, SearchDrawsIntoTheFrameAndKeepsItsResults) {
  // Run twice headless, so that the drawn run starts from the same leftovers of a search.
  search();
  const calc::MinimumCircle headless = search();
  EXPECT_FALSE(calc::circle_picture_open()) << "no frame: nothing to draw into";
  open_frame();
  const task::LayerLines before = task::layer_lines;
  const calc::MinimumCircle drawn = search();
  expect_same(drawn, headless);
  EXPECT_EQ(task::layer_lines.point_count[0], before.point_count[0]);
  // The window holds the layers and the grid of centres.
  const graphics::PlotState& p = graphics::plot_state;
  EXPECT_LT(p.world_xmin, 20.0f);
  EXPECT_GT(p.world_xmax, 70.0f);
  EXPECT_GT(p.world_ymax, 56.0f);
  EXPECT_LT(p.world_ymin, 20.0f);
  int lines = 0;
  for (const auto& item : items()) lines += item.kind != primitive_kind::text ? 1 : 0;
  EXPECT_GT(lines, 100) << "layers, wall, grid, centre markers and arcs";
  // A search trial draws no caption of its own; the caption lines come with the first trial only.
  EXPECT_EQ(count_of(texts(), "veränd.Einw."), 0);
}

TEST_F(CirclePictures, CriticalCircleCaptionLabelsAndRecord) {
  const calc::SlipCircleData headless = critical();
  EXPECT_FALSE(calc::circle_picture_open()) << "no frame: nothing to draw into";
  open_frame();
  const calc::SlipCircleData drawn = critical();
  EXPECT_EQ(drawn.circle_safety, headless.circle_safety);
  EXPECT_EQ(drawn.resisting_moment, headless.resisting_moment);
  EXPECT_EQ(drawn.driving_moment, headless.driving_moment);
  EXPECT_EQ(drawn.slice_count, headless.slice_count);
  EXPECT_NEAR(drawn.circle_safety, 0.985f, 0.00985f);
  const auto shown = texts();
  EXPECT_EQ(count_of(shown, "veränd.Einw."), 1);
  bool caption = false;
  for (const auto& s : shown) caption = caption || s.find("27.90  ") == 1 || s.find("27,90  ") == 1;
  EXPECT_TRUE(caption) << "radius F6.2, two blanks, then the safety";
  // The arc ends of the critical circle go into the governing record.
  const calc::SlipResultElement& e = calc::slip_result_record.elements[1];
  EXPECT_EQ(e.arc_end_x[1], drawn.arc_end_x[1]);
  EXPECT_EQ(e.arc_end_x[2], drawn.arc_end_x[2]);
  EXPECT_LT(e.arc_end_x[1], e.arc_end_x[2]);
  EXPECT_EQ(e.passive_wedge_state, 0);
  // A search trial leaves the record alone.
  calc::slip_result_record = {};
  calc::slip_circle_data.trial_radius = 27.9f;
  calc::evaluate_slip_circle(0, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
  EXPECT_EQ(calc::slip_result_record.elements[1].arc_end_x[1], 0.0f);
}

// The title and the stage caption share a line: the caption stands at column 100 of the
// 320 columns, or behind the title where a narrow frame would make them run into each other;
// the record's text is whole, its umlaut included.
TEST_F(CirclePictures, TheStageCaptionNeverRunsIntoTheTitle) {
  for (const int width : {400, 1400}) {
    frame_ = graphics_frame(width, 300);
    core::program_state.sketch_state.calculation_frame = frame_;
    critical();
    const gino::Primitive* title = nullptr;
    const gino::Primitive* stage = nullptr;
    for (const auto& p : items()) {
      if (p.kind != primitive_kind::text) continue;
      if (p.text.starts_with("Kritische Gleitkreise")) title = &p;
      if (p.text.starts_with("Polygonale Gleitfl")) stage = &p;
    }
    ASSERT_NE(title, nullptr) << width;
    ASSERT_NE(stage, nullptr) << width;
    EXPECT_EQ(core::trim_right(stage->text), "Polygonale Gleitflächen, Bauzustand  E") << width;
    const float title_end = title->points[0].x + title->char_width * core::char_count(core::trim_right(title->text));
    EXPECT_GT(stage->points[0].x, title_end) << width;
    EXPECT_GE(stage->points[0].x, static_cast<float>(width) * 100.0f / 320.0f - 0.5f) << width;
    if (width == 1400) {
      EXPECT_NEAR(stage->points[0].x, 1400.0f * 100.0f / 320.0f, 0.5f) << "room enough: column 100";
    }
  }
}

TEST_F(CirclePictures, ExtentsOfAFlatModelAreWidened) {
  open_frame();
  graphics::select_drawing_frame(6, 0);
  slip_test::set_slope_task({{0, 10}, {40, 10}}, 1, 10.0f, {20.0f, 3.0f, 30.0f});
  float x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  calc::layer_drawing_extents(1, x_min, x_max, y_min, y_max);
  // 40 m wide, 1 m widened above and below, fitted to the frame's 3:4: w 40, h 30.
  EXPECT_NEAR(x_min, -4.0f, 1e-4f);
  EXPECT_NEAR(x_max, 44.0f, 1e-4f);
  EXPECT_NEAR(y_min, 9.0f, 1e-4f) << "mode 1 keeps the lower edge of the widened model";
  EXPECT_NEAR(y_max, 45.0f, 1e-4f);
  calc::layer_drawing_extents(11, x_min, x_max, y_min, y_max);
  // The grid reaches up to 56: h = 1.1 x 46, and modes above 1 lower the bottom by h/10.
  EXPECT_NEAR(y_min, 10.0f - 0.1f * 1.1f * 46.0f, 1e-4f);
  EXPECT_NEAR(y_max, y_min + 1.2f * 1.1f * 46.0f, 1e-4f);
}

TEST_F(CirclePictures, AutomaticSearchDrawsItsWindowAndMarkersAndKeepsItsResults) {
  task::option_switches[task::switch_circle_centres] = 2;
  task::circle_search_input.centre_step = 2.0f;
  const auto automatic = [] {
    calc::set_circle_parameters(0);
    calc::slip_circle_data.call_counter = 0;
    calc::search_circles_automatic(0, 0);
    return calc::slip_circle_data.minimum_circle;
  };
  automatic();
  const calc::MinimumCircle headless = automatic();
  ASSERT_EQ(core::program_state.run_status, 0);
  open_frame();
  const auto drawn_items = [&](int32 markers) {
    gm::clear_graphics_frame(frame_);
    task::option_switches[10] = markers;
    const calc::MinimumCircle drawn = automatic();
    expect_same(drawn, headless);
    return items().size();
  };
  const std::size_t without = drawn_items(2);
  // The window holds the layers, widened to the left and below.
  const graphics::PlotState& p = graphics::plot_state;
  EXPECT_LT(p.world_xmin, 20.0f);
  EXPECT_GE(p.world_xmax, 70.0f);
  EXPECT_LT(p.world_ymin, 20.0f);
  const std::size_t with = drawn_items(1);
  EXPECT_GT(with, without) << "option switch 10 marks each new best centre";
}

TEST_F(CirclePictures, CriticalCircleEvaluationDrawsAndKeepsItsResult) {
  const auto evaluate = [] {
    search();
    calc::evaluate_critical_circle(0, 0);
    return calc::circle_stage_results.stages[0];
  };
  evaluate();
  const calc::CircleStageRecord headless = evaluate();
  open_frame();
  const calc::CircleStageRecord drawn = evaluate();
  EXPECT_EQ(drawn.safety, headless.safety);
  EXPECT_EQ(core::program_state.sketch_state.graphic_kind, 10);
  EXPECT_GE(count_of(texts(), "veränd.Einw."), 1) << "the captions of the critical circle";
}

// Circles evaluated together draw what they draw one after the other, also where one of them
// takes the stored slices and all are evaluated once more.
TEST_F(CirclePictures, GroupedCirclesDrawWhatTheCirclesOneByOneDraw) {
  open_frame();
  calc::set_circle_parameters(0);
  pictures::set_circle_search_window();
  std::vector<calc::TrialCircle> circles;
  for (int k = 0; k < 24; ++k) circles.push_back({30.0f, 53.0f, 27.5f + 0.25f * static_cast<float>(k)});
  for (int k = 0; k < 24; ++k) circles.push_back({33.0f, 41.0f, 17.0f - 0.25f * static_cast<float>(k)});
  const auto draw = [&](bool paired) {
    const std::size_t first = items().size();
    calc::SlipCircleData& d = calc::slip_circle_data;
    d.call_counter = 0;
    d.minimum_circle.safety = core::big_value;
    calc::critical_circle_slices.slots[calc::final_circle_slot].safety = core::big_value;
    for (std::size_t i = 0; i < circles.size();) {
      if (paired) {
        // Groups of five: their ends fall on different circles than the sweeps' ends.
        const int count = static_cast<int>(std::min<std::size_t>(5, circles.size() - i));
        calc::TrialResult results[5];
        int evaluated = 0;
        EXPECT_TRUE(calc::evaluate_counted_trial_group(0, &circles[i], count, false, 0, results, evaluated));
        i += static_cast<std::size_t>(evaluated);
      } else {
        d.trial_centre_x = circles[i].centre_x;
        d.trial_centre_y = circles[i].centre_y;
        d.trial_radius = circles[i].radius;
        EXPECT_TRUE(calc::evaluate_counted_trial(0));
        ++i;
      }
    }
    return std::vector<gino::Primitive>(items().begin() + static_cast<std::ptrdiff_t>(first), items().end());
  };
  draw(false);
  const std::vector<gino::Primitive> one_by_one = draw(false);
  const std::vector<gino::Primitive> paired = draw(true);
  EXPECT_GT(one_by_one.size(), circles.size()) << "an arc and a centre marker for each trial";
  ASSERT_EQ(paired.size(), one_by_one.size());
  for (std::size_t i = 0; i < paired.size(); ++i) {
    EXPECT_EQ(paired[i].kind, one_by_one[i].kind) << i;
    EXPECT_EQ(paired[i].points, one_by_one[i].points) << i;
    EXPECT_EQ(paired[i].colour.red, one_by_one[i].colour.red) << i;
    EXPECT_EQ(paired[i].colour.green, one_by_one[i].colour.green) << i;
    EXPECT_EQ(paired[i].colour.blue, one_by_one[i].colour.blue) << i;
    EXPECT_EQ(paired[i].text, one_by_one[i].text) << i;
  }
}

// Counts the trial circles' pictures and the changes each makes to the frame's list (a
// cross-section drawn is a change per primitive, one raised a single change).
struct CountedTrials {
  static inline int count = 0;
  static inline int raised = 0;
  static inline std::int32_t frame = 0;
  static void draw(int32 stage, int32 output) {
    const std::int64_t before = gm::graphics_frame_picture(frame)->revision;
    ++count;
    pictures::draw_trial_circle_picture(stage, output);
    raised += gm::graphics_frame_picture(frame)->revision == before + 1 ? 1 : 0;
  }
};

// The frame keeps one cross-section for the trial circles of a search (and the first one's, with
// its caption lines): each trial adds its arc, its end line and its centre marker, and the
// cross-section is drawn again only where what it shows changed. A new window, as the critical
// circle's picture after the search (where step mode pauses), draws the cross-section anew, once.
// On one thread, where each picture changes the frame as it is drawn (on more, the frame gets
// the same list: below).
TEST_F(CirclePictures, TrialCirclesAddTheirArcsToOneCrossSection) {
  core::set_calculation_threads(1);
  core::program_state.sketch_state.colour_output = 1;
  calc::picture_hooks().draw_trial_circle_picture = &CountedTrials::draw;
  open_frame();
  CountedTrials::frame = frame_;
  const gino::DisplayList& list = *gm::graphics_frame_picture(frame_);
  auto copies = [&] {
    int n = 0;
    for (const gino::Primitive& p : list.items) n += p == list.items[list.backdrop_first] ? 1 : 0;
    return n;
  };
  for (const int divisions : {1, 4}) {
    slip_test::set_grid(26.0f, 50.0f, 34.0f, 58.0f, divisions);
    CountedTrials::count = CountedTrials::raised = 0;
    search();
    const auto trials = static_cast<std::size_t>(CountedTrials::count);
    // The first trial's cross-section has the caption lines; the second is drawn without them.
    EXPECT_EQ(CountedTrials::raised, CountedTrials::count - 2) << divisions;
    ASSERT_GT(trials, 8u) << divisions;
    ASSERT_GT(list.backdrop_count, 5u) << "the layer, the wall, the grid";
    EXPECT_LE(copies(), 2) << divisions << ": the first trial's cross-section and the one kept";
    EXPECT_LE(list.items.size(), 2 * list.backdrop_count + 4 + 3 * trials) << divisions << ", " << trials << " trials";
  }
  // A layer line moved: the next trial's cross-section is drawn anew, and then kept again.
  task::layer_lines.line_y[1][1] -= 1.0f;
  const std::size_t before = list.items.size();
  for (const int redrawn : {1, 0}) {
    CountedTrials::raised = 0;
    calc::draw_trial_circle_picture(0, calc::output_search_trial);
    EXPECT_EQ(CountedTrials::raised, 1 - redrawn);
  }
  EXPECT_EQ(list.items.size(), before + list.backdrop_count) << "the new cross-section over the old";
  calc::slip_result_record = {};
  critical();
  EXPECT_EQ(copies(), 1) << "the critical circle's window";
  EXPECT_EQ(count_of(texts(), "veränd.Einw."), 1);
  core::set_calculation_threads(0);
}

// The search of the grid on several threads draws into the frame what the serial search draws, in
// its order: the captions of the first trial, every arc and centre marker, and the one kept
// cross-section (a worker notes a cross-section with what it was drawn from, and the calling
// thread raises the frame's where that is the same).
TEST_F(CirclePictures, TheGridSharedOverThreadsDrawsWhatTheSerialSearchDraws) {
  task::CircleSearchInput& g = task::circle_search_input;
  g.grid_x[1] = 26.0f;
  g.grid_y[1] = 40.0f;
  g.grid_x[3] = 40.0f;
  g.grid_y[3] = 58.0f;
  g.grid_divisions_h = g.grid_divisions_v = 4;
  open_frame();
  const auto drawn = [&](int32 threads) {
    core::set_calculation_threads(threads);
    gm::clear_graphics_frame(frame_);
    calc::critical_circle_slices.slots[calc::final_circle_slot].safety = core::big_value;
    const calc::MinimumCircle lowest = search();
    core::set_calculation_threads(0);
    EXPECT_EQ(lowest.found, 1);
    return std::vector<gino::Primitive>(items());
  };
  const std::vector<gino::Primitive> serial = drawn(1);
  EXPECT_GT(serial.size(), 36u * 10u) << "arcs and a marker at each of the 36 centres";
  const std::vector<std::string> serial_texts = texts();
  ASSERT_FALSE(serial_texts.empty()) << "the first trial draws the captions";
  for (const int32 threads : {2, 3, 8}) {
    SCOPED_TRACE(threads);
    const std::vector<gino::Primitive> shared = drawn(threads);
    EXPECT_EQ(texts(), serial_texts);
    ASSERT_EQ(shared.size(), serial.size());
    for (std::size_t i = 0; i < shared.size(); ++i) {
      EXPECT_EQ(shared[i].kind, serial[i].kind) << i;
      EXPECT_EQ(shared[i].points, serial[i].points) << i;
      EXPECT_EQ(shared[i].joins, serial[i].joins) << i;
      EXPECT_TRUE(shared[i].colour == serial[i].colour) << i;
      EXPECT_EQ(shared[i].text, serial[i].text) << i;
    }
  }
}

// The automatic search on several threads draws what the serial search draws, with the marker of
// each new best centre, tries the same centres and finds its circle.
TEST_F(CirclePictures, TheAutomaticSearchSharedOverThreadsDrawsWhatTheSerialSearchDraws) {
  task::option_switches[task::switch_circle_centres] = 2;
  task::option_switches[10] = 1;
  task::circle_search_input.centre_step = 2.0f;
  open_frame();
  const auto drawn = [&](int32 threads, calc::MinimumCircle& lowest) {
    core::set_calculation_threads(threads);
    gm::clear_graphics_frame(frame_);
    calc::critical_circle_slices.slots[calc::final_circle_slot].safety = core::big_value;
    calc::set_circle_parameters(0);
    calc::SlipCircleData& d = calc::slip_circle_data;
    d.call_counter = 0;
    d.valid_circle_count = d.failed_circle_count = 0;
    calc::search_circles_automatic(0, 0);
    core::set_calculation_threads(0);
    lowest = calc::slip_circle_data.minimum_circle;
    return std::vector<gino::Primitive>(items());
  };
  calc::MinimumCircle serial_lowest{};
  const std::vector<gino::Primitive> serial = drawn(1, serial_lowest);
  ASSERT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(serial_lowest.found, 1);
  const int32 serial_valid = calc::slip_circle_data.valid_circle_count;
  EXPECT_GT(serial_valid, 30);
  const int32 serial_visited = calc::slip_circle_data.visited_count;
  const auto serial_x = calc::slip_circle_data.visited_centre_x;
  const auto serial_y = calc::slip_circle_data.visited_centre_y;
  EXPECT_GT(serial_visited, 9) << "more than one step of the walk";
  for (const int32 threads : {2, 3, 8}) {
    SCOPED_TRACE(threads);
    calc::MinimumCircle lowest{};
    const std::vector<gino::Primitive> shared = drawn(threads, lowest);
    EXPECT_EQ(lowest.safety, serial_lowest.safety);
    EXPECT_EQ(lowest.centre_x, serial_lowest.centre_x);
    EXPECT_EQ(lowest.centre_y, serial_lowest.centre_y);
    EXPECT_EQ(lowest.radius, serial_lowest.radius);
    EXPECT_EQ(calc::slip_circle_data.valid_circle_count, serial_valid);
    // The centres tried, in their order.
    EXPECT_EQ(calc::slip_circle_data.visited_count, serial_visited);
    for (int32 k = 1; k <= serial_visited && k <= calc::max_visited_centres; ++k) {
      EXPECT_EQ(calc::slip_circle_data.visited_centre_x[k], serial_x[k]) << k;
      EXPECT_EQ(calc::slip_circle_data.visited_centre_y[k], serial_y[k]) << k;
    }
    ASSERT_EQ(shared.size(), serial.size());
    for (std::size_t i = 0; i < shared.size(); ++i) {
      EXPECT_EQ(shared[i].kind, serial[i].kind) << i;
      EXPECT_EQ(shared[i].points, serial[i].points) << i;
      EXPECT_TRUE(shared[i].colour == serial[i].colour) << i;
      EXPECT_EQ(shared[i].text, serial[i].text) << i;
    }
  }
}

}  // namespace
