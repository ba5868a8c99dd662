// The outline of the wall body: the quadrilateral of the soil-side face, the
// base, the excavation-side face (parallel at the wall thickness) and the top.
#include "calc/geometry/wall_outline.h"

#include <cmath>

#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/unit_areas.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

thread_local constinit WallOutline wall_outline{};
PELLISTO_RESET_AREA(wall_outline);
PELLISTO_UNIT_AREA(wall_outline);

void build_wall_outline(int32 section) {
  const auto& values = task::wall_section_table.section_values[section];
  const real xf = values[task::sv_foot_x];
  const real yf = values[task::sv_foot_y];
  const real xh = values[task::sv_head_x];
  const real yh = values[task::sv_head_y];
  const real t = values[task::sv_wall_thickness];

  wall_outline.point_count = 4;
  wall_outline.first_base_index = 2;
  wall_outline.second_base_index = 3;
  wall_outline.x[1] = xh;
  wall_outline.y[1] = yh;
  wall_outline.x[2] = xf;
  wall_outline.y[2] = yf;

  // Inclination against the vertical; a wall without height has none.
  const bool has_height = std::fabs(yh - yf) > 0.0f;
  const real a = has_height ? std::atan((xh - xf) / (yh - yf)) : 0.0f;

  // Stage view: the construction stage the sketch shows, when its level cuts the wall.
  const int32 stage = core::program_state.sketch_state.current_subelement;
  const auto& stages = task::construction_stage_table;
  bool stage_view = false;
  real level = 0.0f;
  if (stage > 0 && stage <= stages.stage_count) {
    level = stages.stage_level[stage];
    if (yf < level && level <= yh) {
      stage_view = true;
      wall_outline.x[2] = core::interpolate_linear(xh, xf, yh, yf, level);
      wall_outline.y[2] = level;
    }
  }

  const real c = has_height ? t * std::cos(a) : t;
  const real h = has_height ? t * std::sin(a) : 0.0f;
  if (stage_view) {
    wall_outline.x[3] = wall_outline.x[2] - t / std::cos(a);
    wall_outline.y[3] = level;
  } else {
    wall_outline.x[3] = wall_outline.x[2] - c;
    wall_outline.y[3] = wall_outline.y[2] + h;
  }
  wall_outline.x[4] = xh - c;
  wall_outline.y[4] = yh + h;
}

}  // namespace calc
