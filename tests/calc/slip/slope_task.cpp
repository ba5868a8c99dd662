// The slope task of the circle tests.
#include "slope_task.h"

#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "task/task_data.h"

namespace slip_test {

// Fills the shared task tables with a small slope problem and evaluates single trial circles on
// it. Call set_slope_task first: it switches groundwater and area loads off, and add_level_water
// and add_area_load switch them on again. It restarts the ground points but leaves the row and
// load counts alone, so the functions that append rows and loads carry on from whatever the tables
// already hold.
void set_slope_task(const Points& ground, int toe, float bottom, const Soil& soil, float facing) {
  task::LayerLines& lines = task::layer_lines;
  lines.point_count[0] = 0;
  for (const auto& [x, y] : ground) {
    // Stored points count from 1, so the count is raised before it serves as the index.
    const int p = ++lines.point_count[0];
    lines.line_x[0][p] = x;
    lines.line_y[0][p] = y;
  }
  // The layer's bottom is a level line from the first to the last ground x, so the ground must not
  // be empty.
  lines.point_count[1] = 2;
  lines.line_x[1][1] = ground.front().first;
  lines.line_x[1][2] = ground.back().first;
  lines.line_y[1][1] = lines.line_y[1][2] = bottom;
  task::SoilLayerTable& soils = task::soil_layer_table;
  soils.layer_count = 1;
  soils.layer_parameters[1][1] = soil.gamma;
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
  // The toe counts from 0 in the vector but from 1 in the stored line: toe 1 is line_x[0][2].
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
  // Repeats the geometry of section 1 just stored; the two must agree.
  task::CurrentWallSection& w = task::current_wall_section;
  w.foot_x = w.head_x = tx;
  w.foot_y = ty;
  w.head_y = ty + facing;
  w.wall_thickness = facing;
  w.wall_unit_weight = 0.0f;
  w.horizontal_spacing = 1.0f;
  // The corners run head, foot, then foot and head again on the side of smaller x. A toe at (10,
  // 0) with facing 0.5 gives (10, 0.5), (10, 0), (9.5, 0), (9.5, 0.5), so points 2 and 3 form the
  // base.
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

void add_row(float head_x, float head_y, float length, float body, float per_metre, float anchor_force,
             float inclination) {
  task::AllNailRows& rows = task::all_nail_rows;
  // The entry number also serves as row number and position, which holds because every row added
  // here belongs to section 1.
  const int e = ++rows.entry_count;
  rows.entry_section[e] = 1;
  rows.entry_row[e] = e;
  rows.position[1][e] = e;
  auto& row = rows.rows[e];
  row[task::col_length] = length;
  row[task::col_body_length] = body;
  row[task::col_inclination] = inclination;
  row[task::col_nail_force] = per_metre;
  row[task::col_anchor_force] = anchor_force;
  row[task::col_head_x] = head_x;
  // The head's y lies in the column right after its x.
  row[task::col_head_x + 1] = head_y;
  task::wall_section_table.nail_row_count[1] = rows.entry_count;
}

void add_level_water(float level) {
  task::option_switches[task::switch_groundwater_present] = task::toggle_on;
  task::GroundwaterWorkLines& w = task::groundwater_work_lines;
  const task::LayerLines& lines = task::layer_lines;
  w.point_count[1] = 2;
  w.x[1][1] = lines.line_x[0][1];
  w.x[1][2] = lines.line_x[0][lines.point_count[0]];
  w.y[1][1] = w.y[1][2] = level;
}

void add_area_load(float x_start, float x_end, float q, bool variable) {
  task::option_switches[task::switch_area_loads_present] = 1;
  task::AreaLoadTable& a = task::area_load_table;
  const int i = ++a.load_count;
  a.x_start[i] = x_start;
  a.x_end[i] = x_end;
  // Equal values at both ends make the load uniform.
  a.load_start[i] = a.load_end[i] = q;
  a.load_variable[i] = variable ? 1 : 2;
}

float evaluate_circle(float x0, float y0, float radius) {
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = x0;
  d.trial_centre_y = y0;
  d.trial_radius = radius;
  // The trial circle goes in and the safety comes back through the shared slip_circle_data.
  calc::evaluate_slip_circle(0, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
  return d.circle_safety;
}

}  // namespace slip_test
