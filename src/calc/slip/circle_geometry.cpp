// Geometry of a trial circle: its cuts with a layer line, the test whether it forms a slip
// surface and where its arc meets the ground, the table of drawn arcs, and the start and
// end radius of a radius sweep.
#include <cmath>
#include <utility>

#include "calc/geometry/segment_slopes_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

// A segment at least this steep is cut in the form x = g y + l.
constexpr real steep_slope = 1000.0f;
// Two cuts closer than this in x and in y are one.
constexpr real same_cut = 0.001f;

// Appends a cut unless it repeats one already found; false when it was a repeat.
bool append_cut(int32& count, real x, real y) {
  SlipCircleData& d = slip_circle_data;
  const int32 stored = count < max_ground_cuts ? count : max_ground_cuts;
  for (int32 p = 1; p <= stored; ++p) {
    if (std::fabs(d.ground_cut_x[p] - x) < same_cut && std::fabs(d.ground_cut_y[p] - y) < same_cut) return false;
  }
  ++count;
  if (count <= max_ground_cuts) {
    d.ground_cut_x[count] = x;
    d.ground_cut_y[count] = y;
  }
  return true;
}

// Replaces the cut just appended by the circle's side point when it lies above the centre;
// drops it when that point lies beyond the row. False when it was dropped.
bool settle_cut(int32& count, real side_x, bool beyond) {
  SlipCircleData& d = slip_circle_data;
  if (count > max_ground_cuts || d.ground_cut_y[count] <= d.trial_centre_y) return true;
  if (beyond) {
    --count;
    return false;
  }
  d.ground_cut_x[count] = side_x;
  d.ground_cut_y[count] = d.trial_centre_y;
  return true;
}

}  // namespace

void intersect_circle_with_row(int32 row, int32& count) {
  SlipCircleData& d = slip_circle_data;
  for (int32 p = 1; p <= max_ground_cuts; ++p) d.ground_cut_x[p] = d.ground_cut_y[p] = 0.0f;
  count = 0;
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = lines.point_count[row];
  const task::PointCoords& px = lines.line_x[row];
  const task::PointCoords& py = lines.line_y[row];
  const real cx = d.trial_centre_x;
  const real cy = d.trial_centre_y;
  const real r = d.trial_radius;
  for (int32 j = 2; j <= n; ++j) {
    const real a = segment_slope_tables.layer_segment_slopes[row][j];
    // The cuts of the segment's line, solved from the centre in double: in coordinates of
    // the task the squares of the quadratic cancel and the cuts move with the origin.
    const double ux = static_cast<double>(px[j - 1]) - cx, uy = static_cast<double>(py[j - 1]) - cy;
    const double dx = static_cast<double>(px[j]) - px[j - 1], dy = static_cast<double>(py[j]) - py[j - 1];
    const double qa = dx * dx + dy * dy;
    const double qb = ux * dx + uy * dy;
    const double disc = qb * qb - qa * (ux * ux + uy * uy - static_cast<double>(r) * r);
    if (!(qa > 0.0) || !(disc > 0.0)) continue;
    double t1 = (-qb - std::sqrt(disc)) / qa;
    double t2 = (-qb + std::sqrt(disc)) / qa;
    // The first cut is the left one, on a segment at least as steep as steep_slope the
    // lower one (a vertical segment falling from left to right is cut like a rising one).
    const bool steep = !(std::fabs(a) < steep_slope);
    if ((steep ? dy : dx) < 0.0) std::swap(t1, t2);
    const real x1 = static_cast<real>(px[j - 1] + t1 * dx), y1 = static_cast<real>(py[j - 1] + t1 * dy);
    const real x2 = static_cast<real>(px[j - 1] + t2 * dx), y2 = static_cast<real>(py[j - 1] + t2 * dy);
    const real lo = px[j - 1] < px[j] ? px[j - 1] : px[j];
    const real hi = px[j - 1] < px[j] ? px[j] : px[j - 1];
    if (x1 >= lo && x1 <= hi && append_cut(count, x1, y1)) {
      if (!settle_cut(count, cx - r, cx - r < px[1])) continue;
    }
    if (x2 >= lo && x2 <= hi && append_cut(count, x2, y2)) settle_cut(count, cx + r, cx + r > px[n]);
  }
}

void find_circle_ground_intersections(int32 /*mode*/, int32 colour, int32& count) {
  SlipCircleData& d = slip_circle_data;
  const task::LayerLines& lines = task::layer_lines;
  count = circle_no_slip_surface;
  // The centre must lie on or above the ground surface.
  bool spanned = false;
  real ground = 0.0f;
  for (int32 j = 2; j <= lines.point_count[0]; ++j) {
    const real xa = lines.line_x[0][j - 1];
    const real xb = lines.line_x[0][j];
    if (xa <= d.trial_centre_x && d.trial_centre_x <= xb) {
      ground = core::interpolate_linear(lines.line_y[0][j - 1], lines.line_y[0][j], xa, xb, d.trial_centre_x);
      spanned = true;
      break;
    }
  }
  if (!spanned || d.trial_centre_y < ground) return;
  // The circle must not reach the lowest layer boundary.
  int32 lowest = 0;
  intersect_circle_with_row(task::soil_layer_table.layer_count, lowest);
  if (lowest > 0) return;
  intersect_circle_with_row(0, count);
  if (count < 2 || count == 3 || count > 4) return;
  if (d.marker_flag == 1) draw_circle_centre_marker(colour);
  const int32 first = count == 4 ? 3 : 1;
  d.arc_end_x[1] = d.ground_cut_x[first];
  d.arc_end_x[2] = d.ground_cut_x[first + 1];
  const real head_x = task::current_wall_section.head_x;
  if (d.arc_end_x[1] <= head_x && d.arc_end_x[2] <= head_x) {
    count = circle_no_slip_surface;
    return;
  }
  draw_slip_arc(colour);
}

// Keeps the arc in the table of drawn arcs and draws it.
void draw_slip_arc(int32 colour) {
  SlipCircleData& d = slip_circle_data;
  if (d.drawn_arc_count < max_drawn_arcs) ++d.drawn_arc_count;
  if (d.drawn_arc_count < 1) return;
  const real cx = d.trial_centre_x;
  const real cy = d.trial_centre_y;
  const real r = d.trial_radius;
  const auto end_level = [&](real x) {
    const real s = (x - cx) / r;
    const real c2 = 1.0f - s * s;
    return cy - r * std::sqrt(c2 > 0.0f ? c2 : 0.0f);
  };
  auto& arc = d.drawn_arc_ends[d.drawn_arc_count];
  arc[1] = d.arc_end_x[1];
  arc[2] = end_level(d.arc_end_x[1]);
  arc[3] = d.arc_end_x[2];
  arc[4] = end_level(d.arc_end_x[2]);
  arc[5] = 0.0f;
  draw_slip_arc_line(colour);
}

void circle_search_start_values(int32 stage, real start_radius, real& end_radius, real& radius_step, int32& cut_count) {
  SlipCircleData& d = slip_circle_data;
  const task::WallSectionTable& sections = task::wall_section_table;
  if (stage > 0) {
    const real level = task::construction_stage_table.stage_level[stage];
    for (int32 s = sections.section_count; s >= 1; --s) {
      const auto& v = sections.section_values[s];
      if (v[task::sv_foot_y] <= level && level <= v[task::sv_head_y]) {
        const real px = v[task::sv_foot_x] - d.trial_centre_x;
        const real py = v[task::sv_foot_y] - 1.5f * (v[task::sv_head_y] - v[task::sv_foot_y]) - d.trial_centre_y;
        end_radius = std::sqrt(px * px + py * py);
        break;
      }
    }
  }
  const task::LayerLines& lines = task::layer_lines;
  const int32 layers = task::soil_layer_table.layer_count;
  // Minima start at 1e11 and maxima at -1e11, so that the origin does not matter.
  real x_min = core::big_value, y_min = core::big_value, x_max = -core::big_value;
  for (int32 l = 0; l <= layers; ++l) {
    for (int32 p = 1; p <= lines.point_count[l]; ++p) {
      x_min = std::fmin(x_min, lines.line_x[l][p]);
      x_max = std::fmax(x_max, lines.line_x[l][p]);
      y_min = std::fmin(y_min, lines.line_y[l][p]);
    }
  }
  if (radius_step == 0.0f) {
    real y_max = -core::big_value;
    for (int32 l = 0; l <= layers; ++l) {
      for (int32 p = 1; p <= lines.point_count[l]; ++p) y_max = std::fmax(y_max, lines.line_y[l][p]);
    }
    radius_step = (y_max - y_min) / 40.0f;
  }
  if (stage > 0) return;
  end_radius = 0.0f;
  d.trial_radius = start_radius;
  const real ground_extent = lines.line_x[0][lines.point_count[0]] - lines.line_x[0][1];
  const int32 last = sections.section_count;
  const auto& v = sections.section_values[last];
  const real mirror_x = 2.0f * v[task::sv_foot_x] - v[task::sv_head_x] - d.trial_centre_x;
  const real mirror_y = 2.0f * v[task::sv_foot_y] - v[task::sv_head_y] - d.trial_centre_y;
  const real mirror_distance = std::sqrt(mirror_x * mirror_x + mirror_y * mirror_y);
  for (;;) {
    d.trial_radius += radius_step / 4.0f;
    if (d.trial_radius > 10.0f * ground_extent) {
      core::report_message(message_sweep_radius_too_large);
      core::raise_run_status(1);
      return;
    }
    if (y_min > d.trial_centre_y - d.trial_radius) break;
    intersect_circle_with_row(0, cut_count);
    if (cut_count < 2) continue;
    int32 lowest = 0;
    for (int32 guard = 0; guard < 100000; ++guard) {
      intersect_circle_with_row(layers, lowest);
      if (lowest >= 1) break;
      d.trial_radius += radius_step;
    }
    const real cx = d.trial_centre_x;
    const real cy = d.trial_centre_y;
    if (cx + d.trial_radius > x_max && d.ground_cut_y[2] >= cy) d.trial_radius = x_max - cx;
    if (cx - d.trial_radius < x_min && d.ground_cut_y[1] >= cy) d.trial_radius = cx - x_min;
    if (d.trial_radius > mirror_distance) d.trial_radius = mirror_distance + radius_step;
    break;
  }
  end_radius = d.trial_radius - radius_step;
  if (end_radius == start_radius) {
    core::report_message(message_sweep_without_radii);
    core::raise_run_status(1);
  }
}

}  // namespace calc
