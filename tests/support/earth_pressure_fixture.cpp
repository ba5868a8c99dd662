// The common set-up of the earth-pressure tests.
#include "support/earth_pressure_fixture.h"

#include "calc/earth/earth_pressure.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace test_support {

void set_layer_line(int k, const Points& points) {
  task::LayerLines& l = task::layer_lines;
  set_points(l.point_count[k], l.line_x[k], l.line_y[k], points);
}

// The five values go into slots 1 to 5 of the layer's row; slot 0 is left as it stands.
void set_layer_values(int j, float gamma, float gamma_b, float cohesion, float phi, float delta) {
  auto& p = task::soil_layer_table.layer_parameters[j];
  p[1] = gamma;
  p[2] = gamma_b;
  p[3] = cohesion;
  p[4] = phi;
  p[5] = delta;
}

// Points are numbered from 1, since the count is raised before each write. `back` must hold at
// least one point, because its first and last points give the front face. With the back (10, 6),
// (10, 0) and thickness 0.3 the outline is 1 (10, 6), 2 (10, 0), 3 (9.7, 0), 4 (9.7, 6), with base
// indices 2 and 3.
void set_wall_outline(const Points& back, float thickness) {
  calc::WallOutline& o = calc::wall_outline;
  o.point_count = 0;
  for (const auto& [x, y] : back) {
    ++o.point_count;
    o.x[o.point_count] = x;
    o.y[o.point_count] = y;
  }
  o.first_base_index = o.point_count;
  ++o.point_count;
  o.x[o.point_count] = back.back().first - thickness;
  o.y[o.point_count] = back.back().second;
  o.second_base_index = o.point_count;
  ++o.point_count;
  o.x[o.point_count] = back.front().first - thickness;
  o.y[o.point_count] = back.front().second;
}

// The reset must come first: it clears the shared areas that the rest of the set-up fills. A test
// changes single values after this and before its run.
void EarthPressureTest::SetUp() {
  fresh_state();
  core::program_state.messages_enabled = 1;
  core::program_state.output_mode = 2;
  task::wall_section_table.section_count = 1;
  task::soil_layer_table.layer_count = 1;
  set_layer_values(1, 20, 10, 0, 30, 0);
  set_layer_line(0, {{0, 6}, {30, 6}});
  set_layer_line(1, {{0, -5}, {30, -5}});
  set_wall_outline({{10, 6}, {10, 0}}, 0.3f);
  task::current_wall_section.wall_unit_weight = 25.0f;
  auto& s = task::option_switches;
  s[task::switch_groundwater_present] = 2;
  s[task::switch_earth_pressure_rules] = 1;
  s[task::switch_line_loads_present] = 2;
  s[task::switch_area_loads_present] = 2;
  s[task::switch_nail_forces_present] = 2;
  s[task::switch_wall_face_loads_present] = 2;
  s[task::switch_pressure_redistribution] = 2;
  calc::PressureFigure& f = calc::pressure_figure;
  f.wall_step_length = 0.2f;
  f.slip_angle_factor = 1.0f;
  f.wedge_percent = 100.0f;
  f.cohesion_wedge_percent = 0.0f;
  f.minimum_pressure_active = 0;
}

// The sign of the code is dropped to find the record, so code -2 gives record 2. The run status is
// cleared first so that the outcome of an earlier run does not carry over. The result refers to
// the shared record itself, so copy the values needed before running the same case again.
const calc::EarthPressureCaseRecord& EarthPressureTest::run(int code) {
  core::program_state.run_status = 0;
  calc::calculate_earth_pressure(code, 0);
  return calc::earth_pressure_cases[code < 0 ? -code : code];
}

}  // namespace test_support
