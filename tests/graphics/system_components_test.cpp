// System components, load arrows and loads in the pictures: layer fills and names,
// groundwater, the wall outline, picture extents, the load symbols with their labels and
// the scaled load families with the nail rows of a construction stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/block/block_results_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "graphics/force_labels_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;

// Fills the global task and calculation tables by hand, calls the drawing functions and checks the
// primitives left in the frame. The tables and the sketch state are shared between calls, so the
// selection and the switches a picture depends on are set before it is drawn, and loops that count
// primitives clear the frame or reset the whole state for each case. SetUp() fixes the scale,
// which lets expected device coordinates be written as metres times ten.
class SystemPictures : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    sketch_frame(400, 300);
    graphics::set_world_window(0, 40, 0, 30);  // 10 pixels per metre, no offsets
  }
  std::vector<gino::Primitive> of_kind(primitive_kind kind) const {
    std::vector<gino::Primitive> out;
    for (const auto& p : items())
      if (p.kind == kind) out.push_back(p);
    return out;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& p : of_kind(primitive_kind::text)) out.push_back(p.text);
    return out;
  }
  // Vertical lines (arrow shafts) with their device length.
  std::vector<float> shafts() const {
    std::vector<float> out;
    // The exact comparison of x keeps slanted strokes out, and the test on y drops horizontal
    // lines such as the ground surface.
    for (const auto& p : items())
      if (p.kind == primitive_kind::line && p.points[0].x == p.points[1].x && p.points[0].y != p.points[1].y)
        out.push_back(std::fabs(p.points[0].y - p.points[1].y));
    return out;
  }
  static void line(int k, std::vector<std::pair<float, float>> points) {
    auto& l = task::layer_lines;
    l.point_count[k] = static_cast<int32>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      l.line_x[k][static_cast<long>(i) + 1] = points[i].first;
      l.line_y[k][static_cast<long>(i) + 1] = points[i].second;
    }
  }
  static void ground_from_0_to_40_at(float y) { line(0, {{0, y}, {40, y}}); }
};

TEST_F(SystemPictures, LayerNamesSitAtTheMeanOfTheThickPartOfTheLayer) {
  auto& layers = task::soil_layer_table;
  layers.layer_count = 2;
  layers.layer_names[1] = "Kies 0.5";
  layers.layer_names[2] = "Ton";
  ground_from_0_to_40_at(20);
  line(1, {{0, 10}, {20, 20}, {40, 20}});  // pinches out at x = 20
  line(2, {{0, 10}, {20, 20}, {40, 20}});  // layer 2 has no thickness anywhere
  // A colour output of 0 would leave the layers unfilled, and a current element of 0 would number
  // the surface's points, which would add to the labels counted below.
  core::program_state.sketch_state.colour_output = 1;
  core::program_state.sketch_state.current_element = -1;
  pictures::draw_soil_layers(0, 15);
  const auto fills = of_kind(primitive_kind::polygon);
  EXPECT_EQ(fills.size(), 2u) << "one filled polygon per layer, also of zero area";
  const auto labels = of_kind(primitive_kind::text);
  ASSERT_EQ(labels.size(), 1u) << "layer 2 is nowhere thicker than 0.001: no name";
  EXPECT_EQ(layers.layer_names[1], "Kies 0.5") << "the name is kept";
  // The decimal point becomes a comma in the picture alone; the stored name keeps its point.
  EXPECT_EQ(labels[0].text.substr(0, 8), "Kies 0,5");
  // Samples x = 0, 0.4, ... up to the last below 20: the mean of x and of the mid-depths.
  EXPECT_NEAR(labels[0].points[0].x, 98.0f, 1.0f);
  // The 50 samples from 0 to 19.6 have the mean x = 9.8, hence 98 pixels. The bottom there is 10 +
  // x / 2, so the mid-depth is 15 + x / 4, on average 17.45 m or 174.5 pixels.
  EXPECT_NEAR(labels[0].points[0].y, 174.5f, 1.0f);
}

TEST_F(SystemPictures, EditedLineNumbersItsPointsAndLabelColourZeroWritesNoNames) {
  auto& layers = task::soil_layer_table;
  layers.layer_count = 1;
  layers.layer_names[1] = "Sand";
  ground_from_0_to_40_at(20);
  line(1, {{0, 10}, {40, 10}});
  core::program_state.sketch_state.current_element = 0;
  // Element 0 selects the ground surface, so its two points get the numbers; the last argument is
  // the label colour, and its 0 suppresses the name Sand.
  pictures::draw_soil_layers(0, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{" 1", " 2"}));
  EXPECT_EQ(of_kind(primitive_kind::polygon).size(), 0u) << "colour_output 0 fills nothing";
}

TEST_F(SystemPictures, OnePointGroundSurfaceGetsNoNames) {
  auto& layers = task::soil_layer_table;
  layers.layer_count = 1;
  layers.layer_names[1] = "Sand";
  // One point spans no width over which a thickness could be sampled. Layer 1 has a name and a
  // proper bottom, so the missing text is due to the surface alone.
  line(0, {{5, 20}});
  line(1, {{0, 10}, {40, 10}});
  core::program_state.sketch_state.current_element = -1;
  pictures::draw_soil_layers(0, 15);
  EXPECT_TRUE(texts().empty());
  for (const auto& p : items())
    for (const auto& q : p.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

TEST_F(SystemPictures, GroundwaterOnlyWhenPresentAndNumberedWhileEdited) {
  auto& w = task::groundwater_work_lines;
  w.point_count[1] = 2;
  w.x[1][1] = 0, w.y[1][1] = 28, w.x[1][2] = 40, w.y[1][2] = 28;
  // The water line is already filled in at this point, so the empty picture comes from the switch.
  task::option_switches[task::switch_groundwater_present] = task::toggle_off;
  pictures::draw_groundwater(9);
  EXPECT_TRUE(items().empty());
  task::option_switches[task::switch_groundwater_present] = task::toggle_on;
  core::program_state.sketch_state.current_subelement = 2;
  pictures::draw_groundwater(9);
  ASSERT_EQ(of_kind(primitive_kind::line).size(), 1u);
  EXPECT_EQ(items()[0].style, gino::line_style::dashed);
  EXPECT_EQ(items()[0].points[0].y, 280.0f);
  EXPECT_EQ(texts(), (std::vector<std::string>{" 1", " 2"})) << "numbered; highlighted only for element 1";
}

TEST_F(SystemPictures, WallOutlineClosedAndFilledOnlyWithABackFace) {
  auto& o = calc::wall_outline;
  // The outline runs down the front face from (10, 20) to point 2, across the base to point 3 and
  // up the back face to point 4.
  o.point_count = 4, o.first_base_index = 2, o.second_base_index = 3;
  const float xs[] = {10, 10, 11, 11}, ys[] = {20, 10, 10, 20};
  for (int i = 1; i <= 4; ++i) o.x[i] = xs[i - 1], o.y[i] = ys[i - 1];
  pictures::draw_wall_outline(16, -1);
  EXPECT_EQ(of_kind(primitive_kind::polygon).size(), 3u) << "the wall and its two middle-third bands";
  const float fx[] = {10, 10}, fy[] = {20, 10};
  // The frame is not cleared, so the second drawing is measured by what it adds. fx and fy hold
  // their points from index 0, unlike the outline, which is filled from index 1.
  const auto before = items().size();
  pictures::draw_polyline_markers(fx, fy, 2, 2, 3, 0, 1);
  EXPECT_EQ(items().size(), before + 2) << "a front face alone: an open line from point 1, no fill";
}

TEST_F(SystemPictures, ExtentsOfTheDrawingModes) {
  struct Case {
    int32 mode;
    float xmin, xmax, ymin, ymax;
  };
  // Outline and layers spanning 0..10 m in height and 0..20 m across.
  auto& o = calc::wall_outline;
  o.point_count = 4, o.first_base_index = 2, o.second_base_index = 3;
  const float xs[] = {5, 5, 6, 6}, ys[] = {10, 0, 0, 10};
  for (int i = 1; i <= 4; ++i) o.x[i] = xs[i - 1], o.y[i] = ys[i - 1];
  line(0, {{0, 10}, {20, 10}});
  auto& t = task::wall_section_table;
  t.section_count = 1, t.current_section = 1;
  t.section_values[1][task::sv_foot_x] = 5, t.section_values[1][task::sv_foot_y] = 0;
  t.section_values[1][task::sv_head_x] = 5, t.section_values[1][task::sv_head_y] = 10;
  // The wall is 10 m high: mode -2 reaches 10 + 10 / 2 = 15, while mode -1 stops at 10. Mode -13
  // runs from the foot at x = 5 to the end of the ground at x = 20.
  const Case cases[] = {
      {-2, 0, 20, 0, 15},   // mode 2 adds half the height above
      {-1, 0, 20, 0, 10},   // mode 1 adds nothing
      {-12, 5, 10, 0, 12},  // one section: its box, no margins
      {-13, 5, 20, 0, 10},  // the current section's foot to the last ground point
  };
  for (const Case& c : cases) {
    // The four start without a value, so the call has to set each of them in every mode.
    float xmin, xmax, ymin, ymax;
    pictures::wall_drawing_extents(c.mode, xmin, xmax, ymin, ymax);
    EXPECT_FLOAT_EQ(xmin, c.xmin) << c.mode;
    EXPECT_FLOAT_EQ(xmax, c.xmax) << c.mode;
    EXPECT_FLOAT_EQ(ymin, c.ymin) << c.mode;
    EXPECT_FLOAT_EQ(ymax, c.ymax) << c.mode;
  }
}

TEST_F(SystemPictures, LoadSymbolsAndTheirLabels) {
  struct Case {
    int32 kind;
    float x1, x2, p1, p2;
    int32 colour;
    std::size_t arrows;
    std::vector<std::string> labels;
  };
  // Equal end values give one label, different ones two. The sign of the colour governs the unit:
  // with 6 the second value is a bare 8,00 and the line load a bare 25,00, with -6 both carry
  // their unit.
  const Case cases[] = {
      {1, 10, 12, 5, 5, 6, 2, {"5,00 (kN/m2)"}},                 // shorter than four spacings: two arrows
      {1, 12, 10, 5, 5, 6, 2, {"5,00 (kN/m2)"}},                 // x2 < x1: the arrows stay on the load
      {-1, 10, 20, 5, 5, 6, 10, {}},                             // kind -1 writes nothing
      {1, 10, 20, 12.57f, 8, 6, 10, {"12,57 (kN/m2)", "8,00"}},  // the second value without unit
      {1, 10, 20, 12.57f, 8, -6, 10, {"12,57 (kN/m2)", "8,00 (kN/m2)"}},
      {1, 15, 15, 25, 25, -6, 1, {"25,00 (kN/m)"}},  // line load: unit only for a negative colour
      {1, 15, 15, 25, 25, 6, 1, {"25,00"}},
  };
  for (const Case& c : cases) {
    // The counts below cover the whole frame, so every case starts from a fresh state; SetUp() has
    // to follow, as it sets up the sketch frame and the window of 10 pixels per metre again.
    test_support::fresh_state();
    SetUp();
    graphics::draw_loads(c.kind, c.x1, 10, c.x2, 10, c.p1, c.p2, 0, 0.5f, 0.2f, c.colour);
    EXPECT_EQ(shafts().size(), c.arrows) << c.x1 << " " << c.x2;
    for (const auto& p : of_kind(primitive_kind::line)) {
      EXPECT_GE(p.points[0].x, 100.0f - 2.6f);
      EXPECT_LE(p.points[0].x, 200.0f + 2.6f);
    }
    std::vector<std::string> shown;
    for (const auto& t : texts()) shown.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
    EXPECT_EQ(shown, c.labels) << c.p1 << " " << c.colour;
  }
}

TEST_F(SystemPictures, ForceLabelsByDesignationCode) {
  struct Case {
    float code;
    std::string label;
  };
  // The code picks the text: 2 and -24 put a designation after the value, 31 writes the
  // designation in place of the value, and 17 and 39 leave the value alone.
  const Case cases[] = {
      {2, "12,50  (P1G)"}, {31, "(W,r)"}, {17, "12,50"}, {39, "12,50"}, {-24, "12,50    (W)"},
  };
  for (const Case& c : cases) {
    test_support::fresh_state();
    SetUp();
    // For kind 6 the two value arguments are the force and its designation code, not the loads at
    // the two ends, and the coordinates are the ends of a single arrow.
    graphics::draw_loads(6, 10, 10, 20, 20, 12.5f, c.code, 0, 0.5f, 1, 3);
    ASSERT_EQ(texts().size(), 1u) << c.code;
    const std::string t = texts()[0];
    EXPECT_EQ(t.substr(0, t.find_last_not_of(' ') + 1), c.label);
    EXPECT_EQ(graphics::force_label_state.last_label_code, c.code);
  }
  // The 7 is a marker: an arrow without length must leave the remembered label position alone as
  // well as the frame.
  graphics::force_label_state.last_label_y = 7;
  const auto before = items().size();
  graphics::draw_loads(6, 10, 10, 10, 10, 12.5f, 2, 0, 0.5f, 1, 3);
  EXPECT_EQ(items().size(), before) << "an arrow of length zero draws nothing";
  EXPECT_EQ(graphics::force_label_state.last_label_y, 7);
  graphics::draw_loads(6, 10, 10, 20, 20, 12.5f, 0, 0, 0.5f, 1, 3);
  // The one text is left over from the loop's last case, code -24, so code 0 has added none.
  EXPECT_EQ(texts().size(), 1u) << "code 0: the arrow without label";
}

TEST_F(SystemPictures, SurfaceLoadsScaledToTheLargest) {
  ground_from_0_to_40_at(10);
  task::option_switches[task::switch_line_loads_present] = task::toggle_on;
  task::option_switches[task::switch_area_loads_present] = task::toggle_on;
  auto& lines = task::line_load_table;
  lines.load_count = 3;
  lines.x[1] = 5, lines.load[1] = 10;
  lines.x[2] = 6, lines.load[2] = 0.0001f;  // below 0.0005: not drawn
  lines.x[3] = 50, lines.load[3] = 10;      // beyond the ground surface: not drawn
  auto& areas = task::area_load_table;
  areas.load_count = 1;
  areas.x_start[1] = 20, areas.x_end[1] = 24, areas.load_start[1] = 20, areas.load_end[1] = 20;
  core::program_state.sketch_state.current_element = -1;
  pictures::draw_loads_scaled(2, 6, 15);
  // H = 30 m = 300 pixels: the area load's arrows H/8, the line load's H/16.
  std::vector<float> lengths = shafts();
  // The line load is drawn before the area load, so lengths[0] is its arrow. The area load's 20 is
  // the largest value and gets 300 / 8 = 37.5 pixels; the line load's 10 gets half of that, 18.75.
  ASSERT_EQ(lengths.size(), 4u) << "one line load and three arrows of the area load";
  EXPECT_FLOAT_EQ(lengths[0], 18.75f);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(lengths[i], 37.5f);
  EXPECT_TRUE(texts().empty()) << "only a selected load is labelled";
}

TEST_F(SystemPictures, StripLoadsOfTheBearingModel) {
  ground_from_0_to_40_at(10);
  // The strips are drawn whatever the line-load switch says.
  task::option_switches[task::switch_line_loads_present] = task::toggle_off;
  auto& list = calc::strip_load_list;
  list.count = 3;
  list.strips[1] = {5, 5, 20, 20, 0, 0};
  list.strips[2] = {20, 24, 10, 10, 0, 0};
  list.strips[3] = {50, 52, 40, 40, 0, 0};  // beyond the ground surface: not drawn, yet counts for the scale
  pictures::draw_loads_scaled(1, 6, 15);
  // H = 30 m = 300 pixels; scale H / 10 / 40: the strip of 20 gets 1.5 m, that of 10 0.75 m.
  std::vector<float> lengths = shafts();
  // Strip 3 sets the scale with its 40. Were it left out of the scale as well as the picture, 20
  // would be the largest and the first arrow 30 pixels long instead of 15.
  ASSERT_EQ(lengths.size(), 4u) << "one arrow of the narrow strip and three of the wide one";
  EXPECT_FLOAT_EQ(lengths[0], 15.0f);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(lengths[i], 7.5f);
  EXPECT_EQ(texts().size(), 2u) << "every strip is labelled";
  ASSERT_FALSE(items().empty());
  EXPECT_EQ(items()[0].points[0].y, items()[0].points[1].y) << "the ground surface first";
}

TEST_F(SystemPictures, VariableAndSelectedLoadColours) {
  ground_from_0_to_40_at(10);
  task::option_switches[task::switch_line_loads_present] = task::toggle_on;
  task::option_switches[task::switch_area_loads_present] = task::toggle_off;
  auto& lines = task::line_load_table;
  lines.load_count = 1, lines.x[1] = 5, lines.load[1] = 10, lines.load_variable[1] = 1;
  struct Case {
    int32 variable_loads, selected;
    gino::Rgb colour;
    std::size_t labels;
  };
  // The load is marked variable, so its colour hangs on variable_loads: when considered it takes
  // the given colour plus one, otherwise 0. Selection outranks this, since the last case has
  // variable loads off too and still gets colour 12.
  const Case cases[] = {
      {task::toggle_on, -1, {0.75f, 0.75f, 0.75f}, 0},  // colour 6 + 1 = 7, light grey
      {task::toggle_off, -1, {0, 0, 0}, 0},             // variable loads not considered: colour 0
      {task::toggle_off, 1, {1, 0, 0}, 1},              // selected: colour 12 and labelled
  };
  for (const Case& c : cases) {
    gm::clear_graphics_frame(frame_);
    task::slip_surface_options.variable_loads = c.variable_loads;
    core::program_state.sketch_state.current_element = c.selected;
    pictures::draw_loads_scaled(2, 6, 15);
    ASSERT_FALSE(items().empty());
    EXPECT_EQ(items()[0].colour, c.colour) << c.variable_loads << " " << c.selected;
    EXPECT_EQ(texts().size(), c.labels);
  }
}

TEST_F(SystemPictures, NailRowsOfAConstructionStage) {
  auto& all = task::all_nail_rows;
  all.entry_count = 3;
  const float heads[] = {18, 15, 12};
  for (int r = 1; r <= 3; ++r) {
    all.entry_section[r] = 1;
    all.rows[r][2] = 6, all.rows[r][9] = 10, all.rows[r][10] = heads[r - 1];
  }
  all.rows[3][3] = 3;  // row 3 an anchor
  auto& t = task::wall_section_table;
  t.section_count = 1;
  t.section_values[1][task::sv_foot_y] = 10, t.section_values[1][task::sv_head_y] = 20;
  t.section_values[1][task::sv_foot_x] = 10, t.section_values[1][task::sv_head_x] = 10;
  auto& st = task::construction_stage_table;
  st.stage_count = 2;
  // Stage 1 reaches down to 16, which leaves just the row at 18 above it; stage 2 goes to 14 and
  // brings in the row at 15. The anchor at 12 is counted for stage 2, yet lies below 14 and is not
  // drawn.
  st.stage_level[1] = 16, st.stage_nail_rows[1] = 1;
  st.stage_level[2] = 14, st.stage_nail_rows[2] = 2, st.stage_anchor_rows[2] = 1;
  struct Case {
    int32 stage, kind;
    std::size_t lines;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {0, 7, 8, {}},            // every row, the anchor body as a rectangle, no labels
      {1, 7, 1, {" 1"}},        // stage 1: one row in place
      {2, 7, 2, {" 2", " 1"}},  // stage 2: row 3 lies below the excavation level 14
      {2, -7, 2, {" 2", " 1"}},
  };
  for (const Case& c : cases) {
    gm::clear_graphics_frame(frame_);
    // The stage is chosen through current_subelement; 0 stands for no stage and shows all three
    // rows.
    core::program_state.sketch_state.current_subelement = c.stage;
    core::program_state.sketch_state.section_drawn = 0;
    core::program_state.sketch_state.current_element = 0;
    pictures::draw_loads_scaled(c.kind, 2, 6);
    EXPECT_EQ(of_kind(primitive_kind::line).size(), c.lines) << c.stage;
    EXPECT_EQ(texts(), c.labels) << c.stage;
    const auto bars = of_kind(primitive_kind::line);
    // The EXPECT on the line count does not stop the test, so bars may be empty here, and bars[0]
    // would then read past its end.
    if (c.stage > 0 && !bars.empty()) {
      const gino::Rgb expected = c.kind == -7 ? gino::Rgb{0, 0, 0} : gino::Rgb{1, 0, 0};
      EXPECT_EQ(bars[0].colour, expected) << "rows of the stage shown in colour 12, kind -7 in colour 0";
    }
  }
  // After four drawings the table still holds the 6 entered above: picking out the rows of a stage
  // must leave no change in the task.
  EXPECT_EQ(all.rows[1][2], 6.0f);
}

}  // namespace
