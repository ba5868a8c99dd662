// The slope task of the circle tests.
#include "support/slope_task.h"

#include <gtest/gtest.h>

#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace slip_test {

// Builds small slope problems for circle tests directly in the global records of `task` and
// `calc`. The base slope goes in first; water and area loads are added after it, because writing
// the slope switches both off. A circle can then be evaluated as a whole, or a slice case can be
// prepared and worked through step by step as far as the water loads. The functions pass
// everything on through those shared records, and only the slice case starts from a fresh state by
// itself.
void set_slope_task(const Points& ground, int toe, float bottom, const Soil& soil, float facing) {
  task::LayerLines& lines = task::layer_lines;
  lines.point_count[0] = 0;
  for (const auto& [x, y] : ground) {
    const int p = ++lines.point_count[0];
    lines.line_x[0][p] = x;
    lines.line_y[0][p] = y;
  }
  // The lower boundary of the single layer is level at `bottom` and spans the first to the last
  // ground point, so `ground` must not be empty.
  lines.point_count[1] = 2;
  lines.line_x[1][1] = ground.front().first;
  lines.line_x[1][2] = ground.back().first;
  lines.line_y[1][1] = lines.line_y[1][2] = bottom;
  task::SoilLayerTable& soils = task::soil_layer_table;
  soils.layer_count = 1;
  soils.layer_parameters[1][1] = soil.gamma;
  // The second parameter is the first less 10: a gamma of 20 gives 10.
  soils.layer_parameters[1][2] = soil.gamma - 10.0f;
  soils.layer_parameters[1][3] = soil.cohesion;
  soils.layer_parameters[1][4] = soil.friction_degrees;
  task::option_switches[task::switch_groundwater_present] = 2;
  task::option_switches[task::switch_line_loads_present] = 2;
  task::option_switches[task::switch_area_loads_present] = 2;
  task::option_switches[task::switch_circle_centres] = 1;
  task::slip_surface_options.slip_surface_mode = 1;
  task::slip_surface_options.safety_standard = 1;
  task::slip_surface_options.variable_loads = 1;
  // `toe` counts from 0 in `ground`, while the records count points from 1. In the slice cases,
  // toe 1 is the point (30, 25), stored as ground point 2.
  const float tx = ground[toe].first, ty = ground[toe].second;
  task::WallSectionTable& sections = task::wall_section_table;
  sections.section_count = 1;
  sections.current_section = 1;
  auto& v = sections.section_values[1];
  v[task::sv_foot_x] = tx;
  v[task::sv_foot_y] = ty;
  v[task::sv_head_x] = tx;
  v[task::sv_head_y] = ty + facing;
  v[task::sv_wall_thickness] = facing;
  v[task::sv_horizontal_spacing] = 1.0f;
  // The current section repeats the geometry of table entry 1, so a change to one belongs in the
  // other too. The wall weight is zero here; a case with a heavy facing sets it afterwards.
  task::CurrentWallSection& w = task::current_wall_section;
  w.foot_x = w.head_x = tx;
  w.foot_y = ty;
  w.head_y = ty + facing;
  w.wall_thickness = facing;
  w.wall_unit_weight = 0.0f;
  w.horizontal_spacing = 1.0f;
  // The outline is a square of side `facing` standing on the toe and reaching towards smaller x.
  // With the toe at (30, 25) and a facing of 1.2 its corners are (30, 26.2), (30, 25), (28.8, 25)
  // and (28.8, 26.2); points 2 and 3 form the base.
  calc::WallOutline& o = calc::wall_outline;
  o.point_count = 4;
  o.first_base_index = 2;
  o.second_base_index = 3;
  o.x[1] = tx;
  o.y[1] = ty + facing;
  o.x[2] = tx;
  o.y[2] = ty;
  o.x[3] = tx - facing;
  o.y[3] = ty;
  o.x[4] = tx - facing;
  o.y[4] = ty + facing;
  calc::slip_circle_data.maximum_slice_width = 0.25f;
  calc::set_circle_parameters(0);
}

// Appends one nail row to section 1. Rows accumulate over calls, since neither this function nor
// the slope setup clears the count.
void add_row(float head_x, float head_y, float length, float body, float per_metre, float anchor_force,
             float inclination) {
  task::AllNailRows& rows = task::all_nail_rows;
  const int e = ++rows.entry_count;
  rows.entry_section[e] = 1;
  rows.entry_row[e] = e;
  // The way back from section 1 and row e to its entry; both numbers are equal because all rows go
  // into one section.
  rows.position[1][e] = e;
  auto& row = rows.rows[e];
  row[task::col_length] = length;
  row[task::col_body_length] = body;
  row[task::col_inclination] = inclination;
  row[task::col_nail_force] = per_metre;
  row[task::col_anchor_force] = anchor_force;
  row[task::col_head_x] = head_x;
  row[task::col_head_x + 1] = head_y;
  // The section's own row count has to follow the number of entries.
  task::wall_section_table.nail_row_count[1] = rows.entry_count;
}

// Lays a level water line over the full width of the ground, whose end points it reads, so the
// ground must already be set. A second call replaces the level.
void add_level_water(float level) {
  task::option_switches[task::switch_groundwater_present] = task::toggle_on;
  task::GroundwaterWorkLines& w = task::groundwater_work_lines;
  const task::LayerLines& lines = task::layer_lines;
  w.point_count[1] = 2;
  w.x[1][1] = lines.line_x[0][1];
  w.x[1][2] = lines.line_x[0][lines.point_count[0]];
  w.y[1][1] = w.y[1][2] = level;
}

// Appends a uniform load between two x values; unlike the water level, a second call adds another
// load.
void add_area_load(float x_start, float x_end, float q, bool variable) {
  task::option_switches[task::switch_area_loads_present] = 1;
  task::AreaLoadTable& a = task::area_load_table;
  const int i = ++a.load_count;
  a.x_start[i] = x_start;
  a.x_end[i] = x_end;
  a.load_start[i] = a.load_end[i] = q;
  a.load_variable[i] = variable ? 1 : 2;
}

// Writes only grid points 1 and 3, and the same number of divisions both ways; the other grid
// points keep what they held.
void set_grid(float x1, float y1, float x3, float y3, int divisions) {
  task::CircleSearchInput& g = task::circle_search_input;
  g.grid_x[1] = x1;
  g.grid_y[1] = y1;
  g.grid_x[3] = x3;
  g.grid_y[3] = y3;
  g.grid_divisions_h = g.grid_divisions_v = divisions;
}

// Overwrites the trial circle in the shared record and returns the factor from that same record,
// so the slope and its loads must be in place before the call.
float evaluate_circle(float x0, float y0, float radius) {
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = x0;
  d.trial_centre_y = y0;
  d.trial_radius = radius;
  calc::evaluate_slip_circle(0, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
  return d.circle_safety;
}

// Starts from a fresh state, then sets slope, layers, water and factors before the circle is cut
// with the ground. The slices themselves are not made here.
void set_slice_case(const SliceCase& c) {
  test_support::fresh_state();
  set_slope_task({{20, 25}, {30, 25}, {50, 35}, {70, 35}}, 1, 20.0f, Soil{20.0f, 3.0f, 19.6f}, c.facing);
  task::current_wall_section.wall_unit_weight = 25.0f;
  task::LayerLines& lines = task::layer_lines;
  task::SoilLayerTable& soils = task::soil_layer_table;
  if (c.layers >= 2) {
    const int bottom = c.layers;
    lines.point_count[bottom] = lines.point_count[1];
    lines.line_x[bottom] = lines.line_x[1];
    lines.line_y[bottom] = lines.line_y[1];
    for (int p = 1; p <= lines.point_count[1]; ++p) lines.line_y[1][p] = 31.0f;
    soils.layer_count = c.layers;
    // Further layers start as copies of layer 1, so layer 2 keeps its cohesion of 3 and differs in
    // the values set below.
    for (int l = 2; l <= c.layers; ++l) soils.layer_parameters[l] = soils.layer_parameters[1];
    soils.layer_parameters[2][1] = 21.0f;
    soils.layer_parameters[2][4] = 30.0f;
  }
  if (c.layers == 3) {
    // The upper boundary sloping over the slope in three segments, the middle one at y 31.
    const Points upper{{20, 24}, {33, 26.5f}, {41, 29.25f}, {70, 33.5f}};
    lines.point_count[1] = static_cast<int>(upper.size());
    for (int p = 1; p <= lines.point_count[1]; ++p) {
      lines.line_x[1][p] = upper[static_cast<std::size_t>(p - 1)].first;
      lines.line_y[1][p] = upper[static_cast<std::size_t>(p - 1)].second;
    }
    const Points middle{{20, 19}, {70, 31}};
    for (int p = 1; p <= 2; ++p) {
      lines.line_x[2][p] = middle[static_cast<std::size_t>(p - 1)].first;
      lines.line_y[2][p] = middle[static_cast<std::size_t>(p - 1)].second;
    }
    lines.point_count[2] = 2;
    soils.layer_parameters[3][1] = 19.0f;
    soils.layer_parameters[3][3] = 8.0f;
    soils.layer_parameters[3][4] = 25.0f;
  }
  calc::layer_boundary_slopes();
  // The slope rises 10 over 20 from (30, 25), so level 26 meets it at x 32 and level 32.5 at x 45.
  // Without water the switch stays as the slope setup left it.
  if (c.water == SliceWater::toe) add_level_water(26.0f);
  if (c.water == SliceWater::high) add_level_water(32.5f);
  calc::water_line_slopes();
  if (c.partial) {
    task::slip_surface_options.safety_definition = 3;
    task::CircleStepSet& f = task::partial_factor_sets.circle_step_set;
    f.circle_step_gamma_g = 1.35f;
    f.circle_step_gamma_q = 1.5f;
    f.circle_step_gamma_water = 1.2f;
    f.circle_step_gamma_water2 = 1.1f;
    f.circle_step_gamma_phi = f.circle_step_gamma_c = 1.25f;
    f.circle_step_gamma_anchor = f.circle_step_gamma_nail = f.circle_step_gamma_ep = 1.0f;
  }
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = c.x0;
  d.trial_centre_y = c.y0;
  d.trial_radius = c.radius;
  // Replaces the width of 0.25 from the slope setup, so it has to follow that call.
  d.maximum_slice_width = c.widest;
  int cuts = 0;
  calc::find_circle_ground_intersections(calc::evaluation_mode, 0, cuts);
  // A failed check is reported but does not stop the setup.
  EXPECT_TRUE(cuts == 2 || cuts == 4);
  // Moves both arc ends outwards from the cuts just found: a widening of 1.3 makes the arc 2.6
  // wider in all, and 0 leaves it alone.
  d.arc_end_x[1] -= c.arc_widen;
  d.arc_end_x[2] += c.arc_widen;
  // A lowest boundary that the circle reaches, set once its arc is found.
  for (int p = 1; p <= lines.point_count[c.layers]; ++p) lines.line_y[c.layers][p] = c.bottom;
  // The slopes are worked out again because the lowest line has moved since the first call.
  calc::layer_boundary_slopes();
}

// Runs the slice steps in sequence on the state that the slice case left, beginning with the
// division into slices that the later steps work on.
void slice_steps_before_weights() {
  calc::divide_into_slices();
  int below = 0;
  calc::find_slice_layer_boundaries(below);
  calc::find_slice_groundwater();
  calc::slice_base_geometry_without_angles();
  calc::slice_water_loads();
}

// Circles through the toe and the crest, one that barely dips under the surface, ones cut by
// one or two boundaries (groups of slices in several layers), one below the lowest boundary,
// arcs reaching past the ground cuts (bases above the ground), a heavy facing that several
// slices cross next to ones that do not, with and without water, and slice counts that leave
// a rest after groups of 16, 8 and 4.
const std::vector<SliceCase>& slice_cases() {
  using Water = SliceWater;
  // Built once and returned by reference. The circle through the toe has its centre at (36, 45), 6
  // across and 20 up from (30, 25), hence the radius √436 = 20.880613. The one below the lowest
  // boundary reaches down to 45 - 24 = 21, under the bottom at 23.
  static const std::vector<SliceCase> cases{
      {"toe and crest", 30.0f, 53.0f, 27.9f, 1, 20.0f, 0.01f, 0.0f, 0.25f, Water::none, false},
      {"toe and crest, water", 30.0f, 53.0f, 27.9f, 1, 20.0f, 0.01f, 0.0f, 0.25f, Water::toe, false},
      {"through the toe", 36.0f, 45.0f, 20.880613f, 1, 20.0f, 0.01f, 0.0f, 0.25f, Water::high, false},
      {"barely under the surface", 40.0f, 34.0f, 4.2f, 1, 20.0f, 0.01f, 0.0f, 0.07f, Water::none, false},
      {"under water", 40.0f, 34.0f, 4.2f, 1, 20.0f, 0.01f, 0.0f, 0.07f, Water::high, true},
      {"under water, wider slices", 40.0f, 34.0f, 4.2f, 1, 20.0f, 0.01f, 0.0f, 0.09f, Water::high, false},
      {"two layers", 38.0f, 48.0f, 21.0f, 2, 20.0f, 0.01f, 0.0f, 0.25f, Water::none, false},
      {"two layers, water", 38.0f, 48.0f, 21.0f, 2, 20.0f, 0.01f, 0.0f, 0.3f, Water::high, true},
      {"three layers", 38.0f, 48.0f, 21.0f, 3, 12.0f, 0.01f, 0.0f, 0.23f, Water::none, false},
      {"three layers, water", 36.0f, 45.0f, 20.880613f, 3, 12.0f, 0.01f, 0.0f, 0.17f, Water::toe, true},
      {"below the lowest boundary", 36.0f, 45.0f, 24.0f, 2, 23.0f, 0.01f, 0.0f, 0.25f, Water::toe, false},
      {"below the lowest of three", 38.0f, 48.0f, 21.0f, 3, 29.0f, 0.01f, 0.0f, 0.21f, Water::high, false},
      {"bases above the ground", 38.0f, 48.0f, 21.0f, 1, 20.0f, 0.01f, 1.3f, 0.25f, Water::none, false},
      {"bases above the ground, water", 38.0f, 48.0f, 21.0f, 1, 20.0f, 0.01f, 1.3f, 0.25f, Water::high, true},
      {"heavy facing", 33.0f, 47.0f, 23.0f, 1, 20.0f, 1.2f, 0.0f, 0.1f, Water::none, false},
      {"heavy facing, water", 33.0f, 47.0f, 23.0f, 2, 20.0f, 1.2f, 0.0f, 0.1f, Water::high, true},
      {"heavy facing, three layers", 33.0f, 47.0f, 23.0f, 3, 12.0f, 1.2f, 0.0f, 0.13f, Water::toe, false},
      {"few slices", 45.0f, 36.0f, 6.0f, 1, 20.0f, 0.01f, 0.0f, 3.0f, Water::toe, false},
  };
  return cases;
}

}  // namespace slip_test
