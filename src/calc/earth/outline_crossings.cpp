// Where the layer boundaries and the groundwater line cross the outline of the
// earth-pressure body: the points are inserted into the outline and marked, and the
// wall back gets the wall friction angle of the layer it runs through.
//
// Rounding: layer and water lines crossing the wall back; a first crossing within 0.1 mm of an end
// of the crossed back segment is that end.
#include <algorithm>
#include <cmath>

#include "calc/earth/earth_pressure.h"
#include "calc/geometry/intersections.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 groundwater_mark = 21;
constexpr real crossing_closeness = 0.001f;

int32 layer_count() { return std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers); }

// The crossing (xs, ys) of the second search lies within 1e-4 of P1 or within
// 0.0005 m of one of the outline points k0..wall_back_end.
bool second_crossing_coincides(real p1x, real p1y, real xs, real ys, int32 k0) {
  const EarthPressureWork& w = earth_pressure_work;
  if (std::fabs(xs - p1x) < 1e-4f && std::fabs(ys - p1y) < 1e-4f) return true;
  for (int32 j = k0; j <= w.wall_back_end; ++j) {
    const real dx = xs - w.body_outline_x[j];
    const real dy = ys - w.body_outline_y[j];
    if (std::sqrt(dx * dx + dy * dy) < 0.0005f) return true;
  }
  return false;
}

// A crossing within 0.1 mm of an end of the crossed segment from..to of the wall back is
// that end. A boundary through a point of the back, cut with its rounded slope, crosses a
// few micrometres beside the point, which rounds onto it or a float step off it as the task
// lies. From a point a float step off, the next boundary through the same point that meets
// the back at a shallow angle is cut up to a millimetre down the back and seems to cross it
// twice.
void crossing_onto_segment_end(real& px, real& py, int32 from, int32 to) {
  const EarthPressureWork& w = earth_pressure_work;
  real nearest = 1e-4f;
  int32 end = 0;
  for (const int32 j : {from, to}) {
    const real dx = px - w.body_outline_x[j];
    const real dy = py - w.body_outline_y[j];
    const real d = std::sqrt(dx * dx + dy * dy);
    if (d < nearest) {
      nearest = d;
      end = j;
    }
  }
  if (end == 0) return;
  px = w.body_outline_x[end];
  py = w.body_outline_y[end];
}

}  // namespace

void layer_outline_intersections() {
  EarthPressureWork& w = earth_pressure_work;
  const task::LayerLines& l = task::layer_lines;
  for (int32 j = 1; j <= w.body_outline_count; ++j) {
    w.outline_wall_friction[j] = -1.0f;
    w.outline_marks[j] = -1;
  }
  w.outline_marks[1] = 0;
  w.outline_wall_friction[1] = layer_wall_friction(1);

  for (int32 line = layer_count(); line >= 0; --line) {
    const int32 n = l.point_count[line];
    if (n < 2) continue;
    int32 b_from = 1;
    int32 b_to = w.wall_back_end;
    int32 a_from = 1;
    int32 a_to = n;
    real p1x = 0.0f;
    real p1y = 0.0f;
    int32 flag = no_crossing;
    // Both crossings are read only where there is one.
    find_polylines_crossing(b_from, b_to, outline_x_span(), outline_y_span(), a_from, a_to, line_span(l.line_x[line]),
                            line_span(l.line_y[line]), p1x, p1y, flag);
    if (flag != crossing_found) continue;
    crossing_onto_segment_end(p1x, p1y, b_from, b_to);
    const int32 k0 = b_to;
    int32 b2_from = k0;
    int32 b2_to = w.wall_back_end;
    real xs = 0.0f;
    real ys = 0.0f;
    int32 flag2 = no_crossing;
    find_polylines_crossing(b2_from, b2_to, outline_x_span(), outline_y_span(), a_from, a_to, line_span(l.line_x[line]),
                            line_span(l.line_y[line]), xs, ys, flag2);
    if (flag2 == crossing_found && !second_crossing_coincides(p1x, p1y, xs, ys, k0)) {
      core::report_message_with_int(message_layer_crosses_twice, line);
      core::raise_run_status(1);
      return;
    }
    if (line == 0) continue;
    if (!shift_outline_up(k0)) return;
    w.body_outline_x[k0] = p1x;
    w.body_outline_y[k0] = p1y;
    w.outline_marks[k0] = line;
    w.outline_wall_friction[k0] = -1.0f;
    ++w.wall_back_end;
    ++w.wall_base_end;
    ++w.body_outline_count;
    for (int32 p = 1; p <= n; ++p) {
      if (l.line_x[line][p] <= p1x) continue;
      if (line < layer_count() && task::wall_section_table.section_count <= 1) {
        const real rise = std::atan((l.line_y[line][p] - p1y) / (l.line_x[line][p] - p1x));
        const real phi_below = task::soil_layer_table.layer_parameters[line + 1][4] / 180.0f * core::pi;
        if (rise > phi_below) core::report_message_with_int(message_boundary_rises_steeply, line);
      }
      break;
    }
    remove_duplicate_outline_points();
  }
  for (int32 k = 2; k <= w.wall_back_end; ++k) {
    if (w.outline_marks[k] > 0) {
      w.outline_wall_friction[k] = layer_wall_friction(w.outline_marks[k] + 1);
    } else if (w.outline_marks[k] == -1) {
      w.outline_wall_friction[k] = w.outline_wall_friction[k - 1];
    }
  }
}

void groundwater_outline_intersection() {
  EarthPressureWork& w = earth_pressure_work;
  w.water_crosses_body = 2;
  w.water_crossing_x.fill(0.0f);
  w.water_crossing_level.fill(0.0f);
  // The crossings are sought on a copy of the groundwater line, which a second attempt shifts.
  const int32 nw = task::groundwater_work_lines.point_count[1];
  task::PointCoords gx = task::groundwater_work_lines.x[1];
  const task::PointCoords& gy = task::groundwater_work_lines.y[1];

  int32 c = 0;
  bool overflow = false;
  const auto close_to_listed = [&](real xs, real ys) {
    for (int32 m = 1; m <= c; ++m) {
      if (std::fabs(xs - w.water_crossing_x[m]) < crossing_closeness &&
          std::fabs(ys - w.water_crossing_level[m]) < crossing_closeness)
        return true;
    }
    return false;
  };
  const auto insert_after = [&](int32 k, real xs, real ys) {
    if (c == max_water_crossings) {
      overflow = true;
      return false;
    }
    if (!shift_outline_up(k + 1)) return false;
    w.body_outline_x[k + 1] = xs;
    w.body_outline_y[k + 1] = ys;
    w.outline_marks[k + 1] = groundwater_mark;
    w.outline_wall_friction[k + 1] = -1.0f;
    ++w.body_outline_count;
    w.body_outline_x[w.body_outline_count + 1] = w.body_outline_x[1];
    w.body_outline_y[w.body_outline_count + 1] = w.body_outline_y[1];
    ++c;
    w.water_crossing_x[c] = xs;
    w.water_crossing_level[c] = ys;
    return true;
  };
  const auto cut = [&](int32 i, int32 k, real& xs, real& ys) {
    if (crossing_beyond_reach(gx[i - 1], gx[i], w.body_outline_x[k], w.body_outline_y[k], w.body_outline_x[k + 1],
                              w.body_outline_y[k + 1])) {
      return false;
    }
    const real slope = (gy[i] - gy[i - 1]) / (gx[i] - gx[i - 1]);
    int32 flag = no_crossing;
    intersect_slope_line_segment(gx[i - 1], gy[i - 1], slope, w.body_outline_x[k], w.body_outline_y[k],
                                 w.body_outline_x[k + 1], w.body_outline_y[k + 1], xs, ys, flag);
    return flag == crossing_found && gx[i - 1] <= xs && xs <= gx[i];
  };

  for (int32 attempt = 0;; ++attempt) {
    if (task::option_switches[task::switch_groundwater_present] == 2) return;
    c = 0;
    overflow = false;
    int32 start = 1;
    w.water_crosses_body = 1;
    w.body_outline_x[w.body_outline_count + 1] = w.body_outline_x[1];
    w.body_outline_y[w.body_outline_count + 1] = w.body_outline_y[1];
    // The highest point; the search starts below every level so that the origin does not matter.
    real ytop = core::undefined_value;
    real xtop = core::undefined_value;
    int32 ktop = 0;
    for (int32 k = 1; k <= w.body_outline_count; ++k) {
      if (w.body_outline_y[k] > ytop) {
        ytop = w.body_outline_y[k];
        xtop = w.body_outline_x[k];
        ktop = k;
      } else if (w.body_outline_y[k] == ytop && w.body_outline_x[k] > xtop) {
        xtop = w.body_outline_x[k];
        ktop = k;
      }
    }
    w.water_outline_active = 2;
    w.water_outline_start = ktop;
    if (w.body_outline_y[1] < ytop && ktop > w.wall_base_end && nw >= 2) {
      for (int32 i = nw; i >= 2; --i) {
        const int32 m = w.body_outline_count;
        for (int32 k = ktop; k <= m; ++k) {
          real xs = 0.0f;
          real ys = 0.0f;
          if (!cut(i, k, xs, ys)) continue;
          const real xk = w.body_outline_x[k];
          const real xk1 = w.body_outline_x[k + 1];
          if (!(xk1 <= xk || (xk <= xs && xs <= xk1))) continue;
          if (close_to_listed(xs, ys)) continue;
          if (insert_after(k, xs, ys)) {
            w.water_outline_active = 1;
          } else if (core::program_state.run_status > 0) {
            return;
          }
        }
      }
    }
    if (nw >= 2) {
      for (int32 i = nw; i >= 2; --i) {
        for (int32 k = start; k <= w.body_outline_count; ++k) {
          real xs = 0.0f;
          real ys = 0.0f;
          if (!cut(i, k, xs, ys)) continue;
          const real xk = w.body_outline_x[k];
          const real xk1 = w.body_outline_x[k + 1];
          if (xs < std::min(xk, xk1) || xs > std::max(xk, xk1)) continue;
          if (xk == xk1) {
            const real yk = w.body_outline_y[k];
            const real yk1 = w.body_outline_y[k + 1];
            if (ys < std::min(yk, yk1) || ys > std::max(yk, yk1)) continue;
          }
          if (close_to_listed(xs, ys)) continue;
          if (!insert_after(k, xs, ys)) {
            if (core::program_state.run_status > 0) return;
            continue;
          }
          if (k + 1 <= w.wall_back_end) ++w.wall_back_end;
          if (k + 1 <= w.wall_base_end) ++w.wall_base_end;
          start = k + 2;
          k = start - 1;
        }
      }
    }
    if (c == 2 && !overflow) return;
    if (c == 0) {
      w.water_crosses_body = 2;
      return;
    }
    if (attempt == 0) {
      for (int32 i = 2; i <= nw - 1; ++i) gx[i] -= 0.001f;
      continue;
    }
    core::report_message(message_water_crossings);
    draw_wedge_system_picture(0, 0, 0);
    graphics::plot_move_to(w.body_outline_x[1], w.body_outline_y[1]);
    for (int32 k = 2; k <= w.body_outline_count; ++k)
      graphics::plot_line_to(w.body_outline_x[k], w.body_outline_y[k], 0);
    if (nw >= 1) {
      graphics::plot_move_to(gx[1], gy[1]);
      for (int32 i = 2; i <= nw; ++i) graphics::plot_line_to(gx[i], gy[i], 4);
    }
    gino::flush_graphics();
    core::raise_run_status(1);
    return;
  }
}

}  // namespace calc
