// The nailed block as a gravity body: the end points of the rows, the block base from the
// wall to the nail ends (moved down where it is steeper than the soil's friction), the
// permanent and variable resultants on the base, and the loads of the bearing model.
#include <algorithm>
#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/sliding_body.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "task/task_data.h"

namespace calc {

namespace {

real system_pi() { return task::program_identity.pi_value; }

// The angle of a wall section's face from the vertical; 0 when head and foot lie level.
real face_angle(const task::CurrentWallSection& s) {
  return s.head_y != s.foot_y ? std::atan((s.head_x - s.foot_x) / (s.head_y - s.foot_y)) : 0.0f;
}

// The layer that holds a corner: scanning the boundaries from the last one upwards, the
// first at or above the corner gives the layer below it; below the last boundary the
// last layer.
int32 layer_at_corner(real x, real y) {
  const int32 layers = std::min<int32>(task::soil_layer_table.layer_count, task::max_layers);
  const task::LayerLines& lines = task::layer_lines;
  for (int32 l = layers; l >= 0; --l) {
    real level = 0.0f;
    if (polyline_level_at(lines.point_count[l], lines.line_x[l], lines.line_y[l], x, level) && level >= y) {
      return std::clamp<int32>(l + 1, 1, std::max(layers, 1));
    }
  }
  return 1;
}

// Mean friction angle (radians) of the layers from the one at W to the one at K.
real mean_friction(real x_w, real y_w, real x_k, real y_k) {
  int32 a = layer_at_corner(x_w, y_w), b = layer_at_corner(x_k, y_k);
  if (a > b) std::swap(a, b);
  real sum = 0.0f;
  for (int32 l = a; l <= b; ++l) sum += task::soil_layer_table.layer_parameters[l][4];
  return sum / static_cast<real>(b - a + 1) * system_pi() / 180.0f;
}

// A resultant on the base: the y on the base line at its x for a vertical force, else
// the crossing of its line of action with the line through the base corners
// (`on_segment_only`: taken only when it lies on the base).
void place_on_base(BaseForce& f, bool on_segment_only) {
  const BlockBasePoints& b = block_base_points;
  if (f.h == 0.0f) {
    if (b.base_x2 != b.base_x1) {
      f.y = b.base_y1 + (b.base_y2 - b.base_y1) / (b.base_x2 - b.base_x1) * (f.x - b.base_x1);
    }
    return;
  }
  real xs = 0.0f, ys = 0.0f;
  int32 on_base = 0;
  intersect_line_segment(f.x, f.y, f.v / f.h, b.base_x1, b.base_y1, b.base_x2, b.base_y2, xs, ys, on_base);
  if (on_segment_only && on_base != 1) return;
  f.x = xs;
  f.y = ys;
}

// Adds the force (x, y, H, V) to the resultant; the first force is taken as it is.
void add_force(BaseForce& sum, bool& first, real x, real y, real h, real v) {
  if (first) {
    sum = {x, y, h, v};
    first = false;
    return;
  }
  combine_two_forces(sum.x, sum.y, sum.h, sum.v, x, y, h, v, 0, sum.x, sum.y, sum.h, sum.v);
}

}  // namespace

void nail_end_point(real level, int32 r, real& x_face, real& x_end, real& y_end, real& inclination) {
  const task::CurrentWallSection& s = task::current_wall_section;
  const real omega = face_angle(s);
  x_face =
      s.head_y != s.foot_y ? s.foot_x + (s.head_x - s.foot_x) * (level - s.foot_y) / (s.head_y - s.foot_y) : s.foot_x;
  const int32 row = std::abs(r);
  if (row < 1 || row > task::max_all_rows) return;
  const task::RowValues& v = task::all_nail_rows.rows[row];
  const real psi = omega + v[task::col_inclination] * system_pi() / 180.0f;
  const real distance =
      r > 0 ? v[task::col_length] + v[task::col_body_length] / 2.0f : v[task::col_length] + v[task::col_body_length];
  x_end = v[task::col_head_x] + distance * std::cos(psi);
  y_end = v[task::col_head_y] - distance * std::sin(psi);
  const task::RecalculationInput& given = task::recalculation_input;
  if (task::slip_surface_options.slip_surface_mode == 2 && y_end >= given.kink_y) {
    x_end = given.kink_x;
    y_end = given.kink_y;
  }
  if (std::fabs(x_end - x_face) > 0.0001f) inclination = std::atan((y_end - level) / (x_end - x_face));
  if (r < 0 && inclination > 0.0f) {
    x_end -= (y_end - level) * std::tan(s.body_back_inclination * system_pi() / 180.0f);
    y_end = level;
    inclination = 0.0f;
  }
}

void block_geometry(real x_k, real y_k, real& x_w, real& w_w) {
  x_w = w_w = 0.0f;
  const int32 last = task::wall_section_table.section_count;
  build_wall_outline(last);
  const WallOutline& o = wall_outline;
  const task::CurrentWallSection& s = task::current_wall_section;
  const task::LayerLines& lines = task::layer_lines;

  // The ground point nearest to the foot (the first of equal distances).
  int32 nearest = 0;
  real best = core::big_value;
  for (int32 p = 1; p <= std::min(lines.point_count[0], task::max_points); ++p) {
    const real d = std::hypot(lines.line_x[0][p] - s.foot_x, lines.line_y[0][p] - s.foot_y);
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  real wx = o.x[3], wy = o.y[3];
  if (nearest > 0) {
    const real gx = lines.line_x[0][nearest], gy = lines.line_y[0][nearest];
    const real bottom = o.x[3] != o.x[2] ? o.y[2] + (o.y[3] - o.y[2]) / (o.x[3] - o.x[2]) * (gx - o.x[2]) : o.y[2];
    if (!(gy > bottom)) {
      wx = gx;
      wy = gy;
    }
  }
  BlockBasePoints& b = block_base_points;
  BlockCheckWork& w = block_check_work;
  b.base_x1 = wx;
  b.base_y1 = wy;
  b.base_x2 = x_k;
  b.base_y2 = y_k;

  // A base steeper than the soil's friction: the wall-side corner moves down the wall.
  const real omega = face_angle(s);
  w.base_inclination = std::atan2(b.base_y1 - b.base_y2, b.base_x2 - b.base_x1);
  bool moved = false;
  constexpr int32 max_steps = 10000;  // 500 m down the wall
  for (int32 step = 0; step < max_steps && w.base_inclination > mean_friction(b.base_x1, b.base_y1, x_k, y_k); ++step) {
    b.base_x1 -= 0.05f * std::sin(omega);
    b.base_y1 -= 0.05f * std::cos(omega);
    w.base_inclination = std::atan2(b.base_y1 - b.base_y2, b.base_x2 - b.base_x1);
    moved = true;
  }
  if (!moved) return;

  real phi = 0.0f;
  // The wedge's centroid is its own: the sums still hold the soil weighed before it.
  w.weight_sum = 0.0f;
  w.weight_moment_sum = 0.0f;
  if (!weigh_triangle(x_k, y_k, b.base_x1, b.base_y1, o.x[3], o.y[3], w_w, &phi)) return;
  if (w.weight_sum > 0.0f) x_w = w.weight_moment_sum / w.weight_sum;
  block_check_settings.block_base_friction = phi * 180.0f / core::pi;
}

void block_base_resultant(real facing_weight, real x_facing, real x_g, real y_g, real r_g, real d_g, real x_s, real y_s,
                          real g_s, real soil_weight, real x_soil, real x_e, real y_e, real e_g, real d_e, real x_w,
                          real w_w) {
  const WallOutline& o = wall_outline;
  const BlockBasePoints& b = block_base_points;
  BaseForce sum{};
  bool first = true;
  add_force(sum, first, x_facing, (o.y[1] + o.y[2] + o.y[3] + o.y[4]) / 4.0f, 0.0f, facing_weight);
  add_force(sum, first, x_g, y_g, r_g * std::sin(d_g), r_g * std::cos(d_g));
  add_force(sum, first, x_s, y_s, 0.0f, g_s);
  add_force(sum, first, x_soil, (o.y[1] + o.y[2]) / 2.0f, 0.0f, soil_weight);
  add_force(sum, first, x_e, y_e, e_g * std::sin(d_e), e_g * std::cos(d_e));
  if (std::fabs(w_w) > 0.0001f) add_force(sum, first, x_w, (b.base_y1 + b.base_y2) / 2.0f, 0.0f, w_w);
  place_on_base(sum, false);
  block_base_resultants.permanent_resultant = sum;
}

void block_base_resultant_variable(real x_q, real y_q, real r_q, real d_q, real x_s, real y_s, real q_s, real x_e,
                                   real y_e, real e_q, real d_e) {
  BaseForce sum{};
  bool first = true;
  add_force(sum, first, x_q, y_q, r_q * std::sin(d_q), r_q * std::cos(d_q));
  add_force(sum, first, x_s, y_s, 0.0f, q_s);
  add_force(sum, first, x_e, y_e, e_q * std::sin(d_e), e_q * std::cos(d_e));
  place_on_base(sum, true);
  block_base_resultants.variable_resultant = sum;
}

void convert_loads_to_strip_loads(int32 mode) {
  BlockCheckSettings& settings = block_check_settings;
  auto& sw = task::option_switches;
  if (mode == 12) {
    for (int32 i = 1; i <= task::option_switch_count; ++i) {
      if (i != task::switch_bearing_check) sw[i] = settings.saved_switches[i];
    }
    return;
  }
  if (mode != 2) return;
  const real x1 = block_base_points.base_x1;
  StripLoadList& list = strip_load_list;
  list.count = 0;
  const task::LineLoadTable& lines = task::line_load_table;
  for (int32 i = 1; i <= std::min<int32>(lines.load_count, task::max_line_loads); ++i) {
    if (lines.load_variable[i] != 2 || !(lines.x[i] < x1) || list.count >= max_strip_loads) continue;
    const real half = std::min(0.01f, x1 - lines.x[i]);
    const real q = lines.load[i] / (2.0f * half);
    list.strips[++list.count] = {lines.x[i] - half, lines.x[i] + half, q, q, 0.0f, 0.0f};
  }
  const task::AreaLoadTable& areas = task::area_load_table;
  for (int32 i = 1; i <= std::min<int32>(areas.load_count, task::max_area_loads); ++i) {
    if (areas.load_variable[i] != 2 || !(areas.x_start[i] < x1) || list.count >= max_strip_loads) continue;
    const real end = std::min(areas.x_end[i], x1);
    const real span = areas.x_end[i] - areas.x_start[i];
    const real q_end =
        span != 0.0f ? areas.load_start[i] + (areas.load_end[i] - areas.load_start[i]) * (end - areas.x_start[i]) / span
                     : areas.load_end[i];
    list.strips[++list.count] = {areas.x_start[i], end, areas.load_start[i], q_end, 0.0f, 0.0f};
  }
  settings.saved_switches = sw;
  sw[task::switch_line_loads_present] = list.count > 0 ? task::toggle_on : task::toggle_off;
  sw[task::switch_area_loads_present] = 1;
  sw[5] = 1;
  sw[task::switch_coefficient_mode] = 1;
  wall_outline.x[base_friction_slot] = settings.block_base_friction;
}

}  // namespace calc
