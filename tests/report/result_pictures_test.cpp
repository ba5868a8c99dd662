// The result pictures of the report: the scale bar's value and length, the force
// polygon's values (design values with the set's factors) and its chains of arrows, and
// every picture leaving the task, the results and the working areas as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/run/run_steps.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "gui/section_geometry.h"
#include "kit/display_list.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "report/result_pictures.h"
#include "support/graphics_fixture.h"
#include "support/picture_layout.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;

TEST(ScaleBar, ValueAndLengthOfTheBar) {
  struct Case {
    float v, lv;
    const char* label;
    float length;  // share of the window width
  };
  // V = 37: P = 10, r = 3.7. L_V = W/2 gives L = W/7.4 = 0.1351 W, within W/10 .. W/5: the bar
  // shows 10. L_V = 2 W gives 0.5405 W, halved twice to 0.1351 W: 2.5.
  // V = 0.004: P = 0.01, r = 0.4, L_V = 0.3 W gives 0.75 W, halved twice: 0.0025 (E10.2).
  // V = 250: P = 100, r = 2.5, L_V = W/2 gives W/5 itself, which is kept: 100.
  const Case cases[] = {{37.0f, 0.5f, "10.0 kN/m", 0.1351f},
                        {37.0f, 2.0f, "2.5 kN/m", 0.1351f},
                        {0.004f, 0.3f, "0.25E-02 kN/m", 0.1875f},
                        {250.0f, 0.5f, "100.0 kN/m", 0.2f}};
  const float w = 40.0f;
  for (const Case& c : cases) {
    float length = -1.0f;
    EXPECT_EQ(report::scale_bar_label(c.v, c.lv * w, w, "kN/m", &length), c.label) << c.v << " " << c.lv;
    EXPECT_NEAR(length / w, c.length, 1e-3f) << c.v << " " << c.lv;
  }
  // Nothing to show: no bar and a length of 0.
  for (float v : {0.0f, -3.0f, INFINITY, NAN}) {
    float length = -1.0f;
    EXPECT_EQ(report::scale_bar_label(v, 20.0f, w, "kN/m", &length), "") << v;
    EXPECT_EQ(length, 0.0f);
  }
}

class ResultPictures : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    app::load_task_defaults(1);
    core::program_paths.program_code = "PELO";
    sketch_frame(400, 300);
    task::current_wall_section.horizontal_spacing = 1.5f;
    // The final state of set 1: G1 100, P1G 20, P1Q 0, W1 5, earth pressure H 10 + 2, V 5 + 0,
    // Q1 80 (design 90), C 3 and 2 on A-B (phi 0.5), A (0, 0), B (4, 2), T_k 30, A_d 36.
    calc::StageRecord& v = calc::polygonal_stage_results.values[1][0];
    v[calc::sq_safety] = 1.4f;
    v[calc::sq_unit_value] = 1.0f;
    v[calc::sq_body_weight] = 100.0f;
    v[calc::sq_body_permanent_load] = 20.0f;
    v[calc::sq_body_water] = 5.0f;
    v[calc::sq_earth_h_permanent] = 10.0f;
    v[calc::sq_earth_v_permanent] = 5.0f;
    v[calc::sq_earth_h_variable] = 2.0f;
    v[calc::sq_reaction_ab] = 80.0f;
    v[calc::sq_reaction_ab_design] = 90.0f;
    v[calc::sq_cohesion_ab] = 3.0f;
    v[calc::sq_mobilised_ab] = 2.0f;
    v[calc::sq_friction_ab] = 0.5f;
    v[calc::sq_kink_x] = 4.0f;
    v[calc::sq_kink_y] = 2.0f;
    v[calc::sq_total_force] = 30.0f;
    v[calc::sq_required_force] = 36.0f;
    v[calc::sq_mean_row_angle] = 0.2f;
    // Set 2 the same first body, a second body and the interface.
    calc::StageRecord& w = calc::polygonal_stage_results.values[2][0];
    w = v;
    w[calc::sq_earth_h_permanent] = 0.0f;
    w[calc::sq_second_weight] = 60.0f;
    w[calc::sq_second_permanent_load] = 10.0f;
    w[calc::sq_second_variable_load] = 4.0f;
    w[calc::sq_second_water] = 3.0f;
    w[calc::sq_reaction_bf] = 50.0f;
    w[calc::sq_reaction_bf_design] = 55.0f;
    w[calc::sq_friction_bf] = 0.6f;
    w[calc::sq_cohesion_bf] = 1.0f;
    w[calc::sq_mobilised_bf] = 1.5f;
    w[calc::sq_cohesion_be] = 2.0f;
    w[calc::sq_mobilised_be] = 2.5f;
    w[calc::sq_friction_be] = 0.4f;
    w[calc::sq_interface_force] = 12.0f;
    w[calc::sq_interface_force_design] = 14.0f;
    w[calc::sq_wedge_end_x] = 9.0f;
    w[calc::sq_wedge_end_y] = 5.0f;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& p : items())
      if (p.kind == primitive_kind::text) out.push_back(p.text.substr(0, p.text.find_last_not_of(' ') + 1));
    return out;
  }
  long count_ending(const std::string& tail) const {
    const auto t = texts();
    return std::count_if(t.begin(), t.end(), [&](const std::string& s) {
      return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    });
  }
  bool has_text(const std::string& s) const {
    const auto t = texts();
    return std::find(t.begin(), t.end(), s) != t.end();
  }
};

TEST_F(ResultPictures, ForcePolygonValuesCharacteristicOrWithTheSetsFactors) {
  struct Case {
    int32 standard;
    int32 set;
    bool design;
  };
  const Case cases[] = {{task::standard_global, 1, false}, {task::standard_global, 2, false},
                        {task::standard_ec7_2009, 1, false}, {task::standard_ec7_2009, 2, true},
                        {task::standard_ec7_2014, 2, true}, {task::standard_din_1054, 1, true}};
  // Final-state factors of both sets: gamma_G 1.35, gamma_Q 1.5, gamma_phi 1.25, gamma_c 1.6.
  for (int state : {task::stages_state, task::final_state}) {
    task::Polygon1FactorSet& p1 = task::partial_factor_sets.polygon1_factor_set[state];
    task::Polygon2FactorSet& p2 = task::partial_factor_sets.polygon2_factor_set[state];
    p1.polygon1_gamma_g = p2.polygon2_gamma_g = 1.35f;
    p1.polygon1_gamma_q = p2.polygon2_gamma_q = 1.5f;
    p1.polygon1_gamma_phi = p2.polygon2_gamma_phi = 1.25f;
    p1.polygon1_gamma_c = p2.polygon2_gamma_c = 1.6f;
    task::load_case_selections.polygon1_situation[state] = 1;
    task::load_case_selections.polygon2_situation[state] = 1;
  }
  for (const Case& c : cases) {
    task::slip_surface_options.safety_standard = c.standard;
    calc::active_partial_factors = {};
    calc::active_partial_factors.active_polygon_gamma_g = 7.0f;  // the factors in force stay
    const report::ForcePolygonValues f = report::force_polygon_values(c.set);
    EXPECT_EQ(calc::active_partial_factors.active_polygon_gamma_g, 7.0f);
    EXPECT_EQ(f.design, c.design) << c.standard << " " << c.set;
    const float g = c.design ? 1.35f : 1.0f;
    const float q = c.design ? 1.0f / 1.6f : 1.0f;
    // G1 100 x 1.35 = 135, P1G 20 x 1.35 = 27, C 3 / 1.6 = 1.875.
    EXPECT_FLOAT_EQ(f.g1, 100.0f * g);
    EXPECT_FLOAT_EQ(f.p1g, 20.0f * g);
    EXPECT_FLOAT_EQ(f.w1, 5.0f);  // W1 is never factored
    EXPECT_FLOAT_EQ(f.c1_first, 3.0f * q);
    EXPECT_FLOAT_EQ(f.q1, c.design ? 90.0f : 80.0f);
    // atan(tan 0.5 / 1.25) = atan(0.43704) = 0.41205.
    EXPECT_NEAR(f.phi1, c.design ? 0.41205f : 0.5f, 1e-4f);
    // T per metre of wall: A_d 36 or T_k 30 over the spacing 1.5.
    EXPECT_FLOAT_EQ(f.t, c.design ? 24.0f : 20.0f);
    // Slip line 1 from A (0, 0) to B (4, 2): atan(0.5).
    EXPECT_FLOAT_EQ(f.beta1, std::atan(0.5f));
    if (c.set == 1) {
      EXPECT_FLOAT_EQ(f.earth_h_permanent, 10.0f * g);
    } else {
      EXPECT_EQ(f.earth_h_permanent, 0.0f);  // two bodies: no earth pressure
    }
  }
  // A vertical slip line and a point.
  EXPECT_FLOAT_EQ(report::slip_line_inclination(2.0f, 0.0f), 1.5707964f);
  EXPECT_EQ(report::slip_line_inclination(0.0f, 0.0f), 0.0f);
}

// The arrows as drawn: each shaft runs from its tip to its tail; a chain's next arrow starts
// at the tip of the one before.
struct Shaft {
  gino::DevicePoint tip, tail;
};

TEST_F(ResultPictures, OneBodyPolygonChainsHeadToTailAndSkipsZeroArrows) {
  task::slip_surface_options.safety_standard = task::standard_global;
  task::recalculation_input.sliding_bodies = 1;
  report::draw_force_polygon();
  // P1Q = 0 is left out; G1 is always drawn; Ea is the resultant of (12, 5): 13; T shows T_k / 1.5.
  EXPECT_EQ(count_ending("(P1Q)"), 0);
  EXPECT_TRUE(has_text("100,00   (G1)"));
  EXPECT_TRUE(has_text("20,00  (P1G)"));
  EXPECT_TRUE(has_text("13,00   (Ea)"));
  EXPECT_TRUE(has_text("5,00   (W1)"));
  EXPECT_TRUE(has_text("80,00   (Q1)"));
  EXPECT_TRUE(has_text("2,00   (C1)"));  // the smaller cohesion value
  EXPECT_TRUE(has_text("20,00    (T)"));
  // Seven arrows in one chain: P1G, G1, Ea, W1, Q1, C1, T.
  // A shaft is a line from the tip to the tail followed by the arrowhead's first leg, which
  // ends at the tip.
  std::vector<Shaft> chain;
  const auto& all = items();
  for (std::size_t i = 0; i + 2 < all.size(); ++i) {
    const auto& a = all[i];
    const auto& b = all[i + 1];
    if (a.kind == primitive_kind::line && a.points.size() == 2 && b.kind == primitive_kind::line &&
        b.points.size() == 2 && all[i + 2].kind == primitive_kind::line &&
        std::fabs(b.points[1].x - a.points[0].x) < 1e-3f && std::fabs(b.points[1].y - a.points[0].y) < 1e-3f &&
        std::hypot(a.points[1].x - a.points[0].x, a.points[1].y - a.points[0].y) > 1e-3f)
      chain.push_back({a.points[0], a.points[1]});
  }
  ASSERT_EQ(chain.size(), 7u);
  for (std::size_t k = 1; k < chain.size(); ++k) {
    EXPECT_NEAR(chain[k].tail.x, chain[k - 1].tip.x, 1e-2f) << k;
    EXPECT_NEAR(chain[k].tail.y, chain[k - 1].tip.y, 1e-2f) << k;
  }
}

TEST_F(ResultPictures, TwoBodyPolygonHasTwoChainsInDesignValues) {
  task::slip_surface_options.safety_standard = task::standard_din_1054;
  task::recalculation_input.sliding_bodies = 2;
  report::draw_force_polygon();
  EXPECT_EQ(count_ending("(Ea)"), 0);
  EXPECT_EQ(count_ending("(C12)"), 2);  // down in the first chain, up in the second
  EXPECT_EQ(count_ending("(Q12)"), 2);
  EXPECT_TRUE(has_text("14,00  (Q12)"));  // the design value
  EXPECT_TRUE(has_text("55,00   (Q2)"));
  EXPECT_TRUE(has_text("24,00    (T)"));  // A_d / 1.5, shown as T / stage value 1
  EXPECT_EQ(count_ending("(G2)"), 1);
}

// The force labels of both chains of the two-body polygon, in frames of several shapes: none
// over another.
bool is_force_label(const gino::Primitive& p) { return p.text.find(" (") != std::string::npos; }

TEST_F(ResultPictures, TwoBodyPolygonLabelsLieOffOneAnother) {
  task::slip_surface_options.safety_standard = task::standard_din_1054;
  task::recalculation_input.sliding_bodies = 2;
  for (const auto& z : {std::pair{400, 300}, std::pair{260, 420}, std::pair{700, 220}}) {
    SCOPED_TRACE(testing::Message() << z.first << " x " << z.second);
    sketch_frame(z.first, z.second);
    report::draw_force_polygon();
    const auto& drawn = items();
    for (const auto& c : test_support::label_clashes(drawn, 0.5f))
      if (c.what == "text" && is_force_label(drawn[c.text]) && is_force_label(drawn[c.other]))
        ADD_FAILURE() << test_support::describe(drawn, c);
  }
}

// Every picture leaves the task, the results and the working areas as they were.
TEST_F(ResultPictures, TaskAndResultsAsBeforeAfterEveryPicture) {
  for (int32 sections : {1, 2}) {
    if (sections == 2) {
      // A second wall section below the first and a second stage.
      task::WallSectionTable& t = task::wall_section_table;
      t.section_count = 2;
      t.section_values[2] = t.section_values[1];
      t.nail_row_count[2] = t.nail_row_count[1];
      t.nail_tables[2] = t.nail_tables[1];
      task::construction_stage_table.stage_count = 2;
      task::construction_stage_table.stage_level[2] = task::construction_stage_table.stage_level[1] - 1.0f;
      calc::rebuild_all_nail_rows();
    }
    const int32 rows = std::max(task::all_nail_rows.entry_count, 1);
    for (int32 m = 1; m <= 2; ++m) {
      for (int32 s = 0; s <= 2; ++s) {
        calc::polygonal_stage_results.values[m][s][calc::sq_safety] = 1.3f + 0.1f * s;
        for (int32 r = 1; r <= rows; ++r) {
          calc::polygonal_row_results.row_length[m][s][r] = 7.5f + r;
          calc::polygonal_row_results.row_force[m][s][r] = 40.0f + r;
        }
      }
    }
    for (int32 s = 0; s <= 2; ++s) {
      calc::CircleStageRecord& c = calc::circle_stage_results.stages[s];
      c.centre_x = -2.0f, c.centre_y = 20.0f + s, c.radius = 12.0f, c.safety = 1.5f - 0.1f * s;
      c.arc_end_x[1] = -8.0f, c.arc_end_x[2] = 8.0f;
    }
    calc::facing_pressure_results.point_count[1] = 2;
    for (int32 j = 1; j <= 2; ++j) {
      auto& p = calc::facing_pressure_results.values[1][j];
      p[1] = 0.0f, p[2] = 30.0f - j, p[3] = 0.0f, p[4] = -1.0f, p[5] = 10.0f * j, p[6] = 0.1f, p[10] = 0.1f;
    }
    auto& summary = calc::facing_pressure_results.summary[1];
    summary[1] = 0.0f, summary[2] = 28.5f, summary[3] = 20.0f, summary[4] = 5.0f;
    task::circle_search_input.lengths_used = 3;
    task::slip_surface_options.optimise_lengths = task::toggle_on;
    task::report_section_flags[19] = task::toggle_on;
    task::option_switches[task::switch_bearing_check] = task::toggle_on;

    using Picture = void (*)();
    const Picture pictures[] = {report::draw_slip_surface_final_picture, report::draw_slip_surface_stage_picture,
                                report::draw_force_polygon, [] { report::draw_circle_picture(0); },
                                [] { report::draw_circle_picture(1); }, report::draw_earth_pressure_picture};
    for (int32 m = 1; m <= 2; ++m) {
      task::recalculation_input.sliding_bodies = m;
      int n = 0;
      for (Picture picture : pictures) {
        ++n;
        const task::TaskData task_before = task::task_records;
        const calc::PolygonalStageResults polygonal_before = calc::polygonal_stage_results;
        const calc::PolygonalRowResults rows_before = calc::polygonal_row_results;
        const calc::PictureExtents extents_before = calc::picture_extents;
        const calc::WallOutline outline_before = calc::wall_outline;
        const calc::StageGeometry stage_before = calc::stage_geometry;
        const calc::ActivePartialFactors factors_before = calc::active_partial_factors;
        const core::SketchState sketch_before = core::program_state.sketch_state;
        const int32 extreme_before = core::program_state.show_extreme;
        picture();
        EXPECT_TRUE(task::task_records == task_before) << sections << " sections, set " << m << ", picture " << n;
        EXPECT_TRUE(calc::polygonal_stage_results.values == polygonal_before.values) << n;
        EXPECT_TRUE(calc::polygonal_row_results.row_length == rows_before.row_length) << n;
        EXPECT_TRUE(calc::picture_extents.slip_extent_x == extents_before.slip_extent_x) << n;
        EXPECT_TRUE(calc::picture_extents.slip_extent_y == extents_before.slip_extent_y) << n;
        EXPECT_TRUE(std::memcmp(&calc::wall_outline, &outline_before, sizeof outline_before) == 0) << n;
        EXPECT_TRUE(std::memcmp(&calc::stage_geometry, &stage_before, sizeof stage_before) == 0) << n;
        EXPECT_TRUE(std::memcmp(&calc::active_partial_factors, &factors_before, sizeof factors_before) == 0) << n;
        EXPECT_EQ(core::program_state.sketch_state.current_subelement, sketch_before.current_subelement) << n;
        EXPECT_EQ(core::program_state.sketch_state.section_drawn, sketch_before.section_drawn) << n;
        EXPECT_EQ(core::program_state.show_extreme, extreme_before) << n;
      }
    }
  }
}

// The value of a stored surface in the final-state picture: eta, or the utilisation 1/eta; no
// utilisation is shown for a surface without a safety factor.
TEST_F(ResultPictures, ValueTextOfTheStoredSurface) {
  struct Case {
    int32 standard;
    float eta;
    const char* text;
  };
  // 1 / 1.4 = 0.714.
  const Case cases[] = {{task::standard_global, 1.4f, "Eta = 1,40"},
                        {task::standard_global, -2.0f, "Eta = 0,00"},
                        {task::standard_ec7_2009, 1.4f, "My = 0,71"},
                        {task::standard_ec7_2009, 0.0f, "My =*****"}};
  task::recalculation_input.sliding_bodies = 1;
  // As the report pictures draw it: no redraw of the calculation's cross-section first.
  core::program_state.output_mode = 2;
  for (const Case& c : cases) {
    task::slip_surface_options.safety_standard = c.standard;
    calc::polygonal_stage_results.values[1][0][calc::sq_safety] = c.eta;
    graphics::plot_state.window_empty = 0;
    graphics::set_world_window(-10.0f, 20.0f, 0.0f, 40.0f);
    const std::size_t before = items().size();
    pictures::draw_polygonal_slip_result(0, 3);
    bool found = false;
    for (std::size_t i = before; i < items().size(); ++i) found = found || items()[i].text.rfind(c.text, 0) == 0;
    EXPECT_TRUE(found) << c.text;
  }
}

// The rows of the final-state picture with their used share and their labels: every label is
// drawn after every bar, so no bar of a row below covers the label of the row above.
TEST_F(ResultPictures, NoBarOfTheRowsCoversTheirLabels) {
  gui::compute_section_geometry(-1);
  const int32 rows = task::all_nail_rows.entry_count;
  ASSERT_GE(rows, 2);
  for (int32 r = 1; r <= rows; ++r) {
    calc::polygonal_row_results.row_force[1][0][r] = 10.0f;
    calc::polygonal_row_results.utilisation_force[1][0][r] = 7.25f;
  }
  task::recalculation_input.sliding_bodies = 1;
  core::program_state.output_mode = 2;
  graphics::plot_state.window_empty = 0;
  graphics::set_world_window(20.0f, 50.0f, 20.0f, 45.0f);
  const std::size_t before = items().size();
  pictures::draw_polygonal_slip_result(0, 1);
  std::size_t last_bar = 0, first_label = items().size(), labels = 0;
  for (std::size_t i = before; i < items().size(); ++i) {
    const gino::Primitive& p = items()[i];
    if (p.kind == primitive_kind::polygon) last_bar = i;
    if (p.kind == primitive_kind::text && p.text.find("7,25") != std::string::npos) {
      first_label = std::min(first_label, i);
      ++labels;
    }
  }
  EXPECT_EQ(labels, static_cast<std::size_t>(rows));
  EXPECT_GT(last_bar, before) << "the bars are drawn";
  EXPECT_LT(last_bar, first_label) << "a bar drawn over a label";
}

// The final-state picture with its rows' bars and length labels: the lowest row reaches below
// the wall's foot, and its bar ran out of the frame's bottom. Each bar lies inside the frame,
// for rows of the sample as they are, inclined steeply and long.
TEST_F(ResultPictures, TheRowsBarsOfTheFinalStateLieInsideTheFrame) {
  struct Case {
    const char* what;
    float inclination;  // degrees; 0 keeps the rows' own
    float length;       // m; 0 keeps the rows' own
  };
  const Case cases[] = {{"as entered", 0.0f, 0.0f}, {"inclined 30", 30.0f, 0.0f}, {"long and inclined", 25.0f, 14.0f}};
  core::program_state.output_mode = 2;
  task::recalculation_input.sliding_bodies = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gui::compute_section_geometry(-1);
    task::AllNailRows& all = task::all_nail_rows;
    const int32 rows = all.entry_count;
    ASSERT_GE(rows, 2);
    // The picture takes the rows' lengths from the results.
    for (int32 r = 1; r <= rows; ++r) {
      if (c.inclination > 0.0f) all.rows[r][task::col_inclination] = c.inclination;
      const real length = c.length > 0.0f ? c.length : all.rows[r][task::col_length];
      calc::polygonal_row_results.row_length[1][0][r] = length;
      calc::polygonal_row_results.row_force[1][0][r] = 0.9f * length * all.rows[r][task::col_nail_force];
    }
    gm::clear_graphics_frame(frame_);
    report::draw_slip_surface_final_picture();
    const gino::DisplayList* list = gm::graphics_frame_picture(frame_);
    ASSERT_NE(list, nullptr);
    // The ground's lines run on beyond the window, cut where the frame is painted; a bar is
    // drawn whole.
    int bars = 0;
    for (const gino::Primitive& p : items()) {
      if (p.kind != primitive_kind::polygon) continue;
      ++bars;
      for (const gino::DevicePoint& q : p.points) {
        EXPECT_GE(q.y, list->y0 - 0.5f) << "below the frame";
        EXPECT_LE(q.y, list->y1 + 0.5f) << "above the frame";
        EXPECT_GE(q.x, list->x0 - 0.5f) << "left of the frame";
        EXPECT_LE(q.x, list->x1 + 0.5f) << "right of the frame";
      }
    }
    EXPECT_GE(bars, rows) << "the rows' bars are drawn";
  }
}

// The picture of the construction stages: one window for the rows of every stage, each stage
// drawing all rows at the lengths of its own results. The window was fitted to the rows'
// entered lengths: a stage whose rows were longer ran out of the frame. Every row of the two
// stages lies inside the frame, as entered and with either stage's rows 14 m long at 25 degrees.
TEST_F(ResultPictures, TheRowsOfEveryStageLieInsideTheFrame) {
  struct Case {
    const char* what;
    float first, second;  // the stages' row lengths in m; 0 keeps the rows' own
  };
  const Case cases[] = {{"as entered", 0.0f, 0.0f}, {"stage 1 long", 14.0f, 0.0f}, {"stage 2 long", 0.0f, 14.0f}};
  core::program_state.output_mode = 2;
  task::recalculation_input.sliding_bodies = 1;
  task::ConstructionStageTable& stages = task::construction_stage_table;
  stages.stage_count = 2;
  stages.stage_level[2] = stages.stage_level[1] - 2.0f;
  stages.stage_nail_rows[2] = stages.stage_nail_rows[1] + 1;
  gui::compute_section_geometry(-1);
  task::AllNailRows& all = task::all_nail_rows;
  const int32 rows = all.entry_count;
  ASSERT_GE(rows, 2);
  for (int32 r = 1; r <= rows; ++r) all.rows[r][task::col_inclination] = 25.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32 s = 1; s <= 2; ++s) {
      calc::polygonal_stage_results.values[1][s][calc::sq_safety] = 1.3f;
      const float length = s == 1 ? c.first : c.second;
      for (int32 r = 1; r <= rows; ++r)
        calc::polygonal_row_results.row_length[1][s][r] = length > 0.0f ? length : all.rows[r][task::col_length];
    }
    gm::clear_graphics_frame(frame_);
    report::draw_slip_surface_stage_picture();
    const gino::DisplayList* list = gm::graphics_frame_picture(frame_);
    ASSERT_NE(list, nullptr);
    // The ground's and layers' lines run on beyond the window, cut where the frame is painted;
    // a row is drawn whole. Each row's far end in each stage, taken to the frame through the
    // picture's window, is the end of a line drawn, and lies inside the frame.
    const graphics::PlotState& w = graphics::plot_state;
    ASSERT_GT(w.world_xmax, w.world_xmin);
    ASSERT_GT(w.world_ymax, w.world_ymin);
    const real beta = std::atan((task::wall_section_table.section_values[1][task::sv_head_x] -
                                 task::wall_section_table.section_values[1][task::sv_foot_x]) /
                                (task::wall_section_table.section_values[1][task::sv_head_y] -
                                 task::wall_section_table.section_values[1][task::sv_foot_y]));
    for (int32 s = 1; s <= 2; ++s) {
      for (int32 r = 1; r <= rows; ++r) {
        const real theta = beta + all.rows[r][task::col_inclination] * core::pi / 180.0f;
        const real l = calc::polygonal_row_results.row_length[1][s][r];
        const real ex = all.rows[r][task::col_head_x] + l * std::cos(theta);
        const real ey = all.rows[r][task::col_head_y] - l * std::sin(theta);
        const float dx = list->x0 + (ex - w.world_xmin) / (w.world_xmax - w.world_xmin) * (list->x1 - list->x0);
        const float dy = list->y0 + (ey - w.world_ymin) / (w.world_ymax - w.world_ymin) * (list->y1 - list->y0);
        bool drawn = false;
        for (const gino::Primitive& p : items())
          if (p.kind == primitive_kind::line)
            for (const gino::DevicePoint& q : p.points) drawn = drawn || std::hypot(q.x - dx, q.y - dy) < 0.5f;
        EXPECT_TRUE(drawn) << "stage " << s << ", row " << r << ": no line ends at " << dx << ", " << dy;
        EXPECT_TRUE(dx >= list->x0 - 0.5f && dx <= list->x1 + 0.5f && dy >= list->y0 - 0.5f && dy <= list->y1 + 0.5f)
            << "stage " << s << ", row " << r << " ends outside the frame at " << dx << ", " << dy;
      }
    }
  }
}

// The legend of the circle picture: the final state first, then the state of the smallest eta;
// a state without a circle shows no value.
TEST_F(ResultPictures, CircleLegendLines) {
  struct Case {
    float final_eta, stage_eta;
    bool final_line, stage_line;
  };
  const Case cases[] = {{1.5f, 1.3f, true, true},    // the stage governs: two circles
                        {1.2f, 1.3f, true, false},   // the final state governs: one circle
                        {1.2f, 1.2f, true, false},   // a tie keeps the earlier state
                        {1e11f, 1.3f, false, true},  // no final circle
                        {9999.0f, 9999.0f, false, false}};
  task::construction_stage_table.stage_count = 1;
  for (const Case& c : cases) {
    for (int32 s = 0; s <= 1; ++s) {
      calc::CircleStageRecord& r = calc::circle_stage_results.stages[s];
      r.centre_x = -2.0f, r.centre_y = 22.0f, r.radius = 12.0f, r.safety = s == 0 ? c.final_eta : c.stage_eta;
      r.arc_end_x[1] = -8.0f, r.arc_end_x[2] = 8.0f;
    }
    const std::size_t before = items().size();
    report::draw_circle_picture(0);
    bool final_line = false, stage_line = false, no_value = true;
    for (std::size_t i = before; i < items().size(); ++i) {
      const std::string& t = items()[i].text;
      // Mark (I2 or " E"), radius F6.2 and eta F7.2.
      final_line = final_line || t.rfind(" E  12,00", 0) == 0;
      stage_line = stage_line || t.rfind(" 1  12,00", 0) == 0;
      no_value = no_value && t.find("9999") == std::string::npos && t.find("E+11") == std::string::npos;
    }
    EXPECT_EQ(final_line, c.final_line) << c.final_eta << " " << c.stage_eta;
    EXPECT_EQ(stage_line, c.stage_line) << c.final_eta << " " << c.stage_eta;
    EXPECT_TRUE(no_value);
  }
}

// The earth-pressure picture draws the slip envelope that a section kept as one chain of lines,
// a tick up from the wedge end of case 1 with the label "1" and a tick down from that of case 2,
// labelled "2" only when it does not lie in front of the first; a section without a kept
// envelope draws none of it.
TEST_F(ResultPictures, EarthPressurePictureDrawsTheKeptSlipEnvelopeAndTheWedgeEnds) {
  calc::build_wall_outline(1);
  const float top_x = calc::wall_outline.x[1], top_y = calc::wall_outline.y[1];
  const float foot_x = calc::wall_outline.x[2], foot_y = calc::wall_outline.y[2];
  const float h = top_y - foot_y;
  ASSERT_GT(h, 0.0f);
  struct Case {
    int count;         // envelope points kept
    float second_end;  // x of the wedge end of case 2 beyond that of case 1
    bool label_two;
  };
  const Case cases[] = {{3, 1.0f, true}, {3, 0.0f, true}, {3, -0.5f, false}, {0, 1.0f, false}};
  for (const Case& c : cases) {
    sketch_frame(400, 300);
    calc::FacingPressureResults& r = calc::facing_pressure_results;
    r.slip_polygon_count[1] = c.count;
    // From the foot of the wall up to the ground 0.6 h behind its top; case 1 ends there.
    const float xs[] = {foot_x, foot_x + 0.3f * h, top_x + 0.6f * h, top_x + 0.6f * h, top_x + 0.6f * h + c.second_end};
    const float ys[] = {foot_y, foot_y + 0.5f * h, top_y, top_y, top_y};
    const int n = c.count;
    for (int j = 1; j <= 3; ++j) r.slip_polygon_x[1][j] = xs[j - 1], r.slip_polygon_y[1][j] = ys[j - 1];
    for (int e = 1; e <= 2; ++e) r.slip_polygon_x[1][n + e] = xs[2 + e], r.slip_polygon_y[1][n + e] = ys[2 + e];
    report::draw_earth_pressure_picture();
    const auto& all = items();
    auto is_line = [&](std::size_t i) { return all[i].kind == primitive_kind::line && all[i].points.size() == 2; };
    auto is_text = [&](std::size_t i, const char* t) {
      return all[i].kind == primitive_kind::text && all[i].text.substr(0, all[i].text.find_last_not_of(' ') + 1) == t;
    };
    // The chain of two segments and the tick up from its end, followed by "1".
    int ones = 0, twos = 0, ticks_down = 0;
    for (std::size_t i = 3; i < all.size(); ++i) {
      if (is_text(i, "1") && is_line(i - 1) && is_line(i - 2) && is_line(i - 3)) {
        const auto& s1 = all[i - 3].points;
        const auto& s2 = all[i - 2].points;
        const auto& tick = all[i - 1].points;
        if (s2[0].x == s1[1].x && s2[0].y == s1[1].y && tick[0].x == s2[1].x && tick[0].y == s2[1].y &&
            tick[1].x == tick[0].x && tick[1].y > tick[0].y)
          ++ones;
      }
      if (is_text(i, "2") && is_line(i - 1) && all[i - 1].points[1].x == all[i - 1].points[0].x &&
          all[i - 1].points[1].y < all[i - 1].points[0].y)
        ++twos;
      if (is_text(i - 1, "1") && is_line(i) && all[i].points[1].x == all[i].points[0].x &&
          all[i].points[1].y < all[i].points[0].y)
        ++ticks_down;
    }
    EXPECT_EQ(ones, n > 0 ? 1 : 0) << n << " " << c.second_end;
    EXPECT_EQ(twos, c.label_two ? 1 : 0) << n << " " << c.second_end;
    EXPECT_EQ(ticks_down, n > 0 ? 1 : 0) << n << " " << c.second_end;
  }
}

}  // namespace
