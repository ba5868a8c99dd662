// The section overview: the titles by section count and kind, the extreme moments of two
// sections scaled to the largest of all and labelled, and the axis of a battered wall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/facing/facing_results_data.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;
using graphics::plot_state;

// Writes made-up geometry and facing results into the global tables, lets
// pictures::draw_section_overview read them, and checks the primitives then found in the frame.
// The expected positions are worked out from the world window that the drawing leaves in
// plot_state, so the drawing call must come first.
class SectionOverview : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    frame_ = graphics_frame(400, 300);
    core::program_state.sketch_state.calculation_frame = frame_;
  }
  // Section s from (fx, 0) to (hx, 10), 0.3 m thick, with three beam points at 10, 5 and 0
  // whose first moment line is 0, m, 0 and whose force lines are 0, f, 0.
  static void section(int s, float fx, float hx, float m, float f) {
    auto& t = task::wall_section_table;
    // The count only grows: section(2, ...) after section(1, ...) turns a one-section picture into
    // a two-section one, and a test that needs a lower count has to set it itself.
    t.section_count = std::max(t.section_count, s);
    t.section_names[s] = s == 1 ? "Oben" : "Unten";
    t.section_values[s][task::sv_foot_x] = fx, t.section_values[s][task::sv_foot_y] = 0;
    t.section_values[s][task::sv_head_x] = hx, t.section_values[s][task::sv_head_y] = 10;
    t.section_values[s][task::sv_wall_thickness] = 0.3f;
    auto& r = calc::facing_force_results;
    r.facing_node_count[s] = 3;
    const float levels[] = {10, 5, 0};
    for (int k = 1; k <= 3; ++k) {
      r.facing_node_level[s][k] = levels[k - 1];
      // Only the middle point, at level 5, carries a value, so the tests look for the extreme at y
      // = 5.
      r.facing_moment[1][s][k] = k == 2 ? m : 0;
      r.facing_shear[1][s][k] = k == 2 ? f : 0;
    }
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    // Trailing blanks are cut and leading ones kept, so an expected label must include its padding
    // in front; a text of blanks alone becomes empty, since npos + 1 is 0.
    for (const auto& p : items())
      if (p.kind == primitive_kind::text) out.push_back(p.text.substr(0, p.text.find_last_not_of(' ') + 1));
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  // The x (device) where the line starting at the device point of (x, y) ends.
  float line_end_from(float x, float y) const {
    const float dx = graphics::world_to_screen_x(x), dy = graphics::world_to_screen_y(y);
    for (const auto& p : items())
      if (p.kind == primitive_kind::line && std::fabs(p.points[0].x - dx) < 0.01f &&
          std::fabs(p.points[0].y - dy) < 0.01f && p.points[1].y == p.points[0].y)
        return p.points[1].x;
    // NAN fails each EXPECT_NEAR it reaches, as no comparison with it holds, so a missing line
    // cannot pass unnoticed.
    return NAN;
  }
};

TEST_F(SectionOverview, ExtremeMomentsOfTwoSectionsScaledToTheLargest) {
  section(1, 0, 0, -40, 10);
  section(2, 0, 0, 25, 5);
  pictures::draw_section_overview(1, 1);
  EXPECT_EQ(core::program_state.sketch_state.graphic_kind, 10);
  const auto shown = texts();
  EXPECT_TRUE(has(shown, "Momente der Spritzbetonschale (kNm)")) << "title 7233";
  // The label carries the opposite sign of the stored moment: -40 is written as 40,00 and +25 as
  // -25,00.
  EXPECT_TRUE(has(shown, "  40,00"));
  EXPECT_TRUE(has(shown, " -25,00"));
  EXPECT_TRUE(has(shown, "Oben"));
  EXPECT_TRUE(has(shown, "Unten"));
  // The screen window of step 3: ymax = 10.5 + 11.55 / 15, d = (ymax + 1.05) / 3, L = 4 d / 6.
  const float ymax = 10.5f + 11.55f / 15.0f;
  // With ymax = 11.27 this gives L = 4 * 12.32 / 18 = 2.74 m for the moment 40, hence 1.71 m for
  // 25.
  const float length = 4.0f * (ymax + 1.05f) / 3.0f / 6.0f;
  const float ww = plot_state.world_xmax - plot_state.world_xmin;
  // Two sections have their axes at 1/20 + 1/6 = 0.217 and at 0.55 of the window width from its
  // left edge.
  const float b1 = plot_state.world_xmin + ww / 20 + ww / 6;
  const float b2 = b1 + ww / 3;
  EXPECT_NEAR(line_end_from(b1, 5), graphics::world_to_screen_x(b1 + length), 0.05f) << "-40 lies L right";
  EXPECT_NEAR(line_end_from(b2, 5), graphics::world_to_screen_x(b2 - 25.0f / 40.0f * length), 0.05f)
      << "+25 lies 25/40 L left";
}

TEST_F(SectionOverview, TitlesBySectionCountAndKind) {
  section(1, 0, 0, -40, 10);
  pictures::draw_section_overview(1, 2);
  auto shown = texts();
  EXPECT_TRUE(has(shown, "Schnittkräfte der Spritzbetonschale")) << "one section: 7169";
  EXPECT_TRUE(has(shown, "Momente (kNm)"));
  EXPECT_TRUE(has(shown, "Kräfte (kN)"));
  EXPECT_TRUE(has(shown, "  10,00")) << "the largest force sum";
  section(2, 0, 0, 25, 5);
  pictures::draw_section_overview(1, 2);
  shown = texts();
  EXPECT_TRUE(has(shown, "Kräfte der Spritzbetonschale (kN)")) << "two sections, kind 2: 7234";
  EXPECT_FALSE(has(shown, "  40,00")) << "no moments in the force picture";
}

TEST_F(SectionOverview, BatteredWallLeansByItsBatterAndZeroForcesLieOnTheAxis) {
  section(1, 0, 1, 0, 0);
  task::wall_section_table.section_count = 1;
  pictures::draw_section_overview(1, 1);
  const float ww = plot_state.world_xmax - plot_state.world_xmin;
  // A single section stands at 1/20 + 1/4 = 0.3 of the window width, not at 0.217 as the first of
  // two does.
  const float b = plot_state.world_xmin + ww / 20 + ww / 4;
  bool axis = false;
  for (const auto& p : items()) {
    // All moments and forces are 0 here, so the largest value to scale by is 0 too; a division by
    // it would show up as a point that is not finite.
    for (const auto& q : p.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    if (p.kind == primitive_kind::line && std::fabs(p.points[0].x - graphics::world_to_screen_x(b)) < 0.01f &&
        std::fabs(p.points[1].x - graphics::world_to_screen_x(b + 1)) < 0.01f &&
        std::fabs(p.points[1].y - graphics::world_to_screen_y(10)) < 0.01f)
      axis = true;
  }
  EXPECT_TRUE(axis) << "the axis leans 1 m over its 10 m height";
}

}  // namespace
