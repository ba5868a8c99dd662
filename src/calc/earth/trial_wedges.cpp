// The walk of the trial wedges down the wall back: per sub-step the critical wedge,
// its earth-pressure force, the loads it carries and the section forces of the wall;
// the slip envelope; and the redistribution of the result by the pressure figure.
//
// Rounding and kept values: the sub-step points walked down the back in double; a piece of the back
// split off by load points keeps the inclination of its whole segment; the layer levels at a
// sub-step worked out only where the minimum earth pressure of the second phase reads them, else
// the lines only checked to hold it; the loads a sub-step of the second phase sums set out once per
// walk (`wedge_load_levels`); the envelope merge sets aside only the old points that stay.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "calc/earth/earth_pressure.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

int32 layer_count() { return std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers); }

bool failed() { return core::program_state.run_status > 0; }

// A wall-back segment shorter than this (m) takes no sub-step. Its ends carry the rounding
// of where the task lies, so a segment within a tenth of a millimetre of the length counts
// as that long: a layer line 1 cm above the foot of the back gives a last segment of 1 cm
// wherever the task lies.
constexpr real shortest_back_segment = 0.01f;
constexpr real back_segment_tie = 0.0001f;
// The angle (rad) an earth force of no angle counts with for the point of the resultant.
constexpr real smallest_force_angle = 5e-7f;

// Whether list load i counts as variable: the flag of table entry i, where there is one.
bool line_load_variable(int32 i) {
  return i <= task::line_load_table.load_count && task::line_load_table.load_variable[i] == 1;
}
bool area_load_variable(int32 i) {
  return i <= std::min(task::area_load_table.load_count, task::max_area_loads) &&
         task::area_load_table.load_variable[i] == 1;
}

}  // namespace

WedgeLoadLevels wedge_load_levels() {
  const EarthPressureWork& w = earth_pressure_work;
  WedgeLoadLevels levels;
  for (int32 i = 1; i <= std::min(w.line_load_count, task::max_line_loads); ++i) {
    levels.loads[levels.count++] = {
        w.line_load_levels[1][i], w.line_load_levels[3][i], w.line_load_intensity[i], w.line_load_intensity[i], false,
        line_load_variable(i)};
  }
  for (int32 i = 1; i <= std::min(w.area_load_count, max_spread_strips); ++i) {
    levels.loads[levels.count++] = {w.area_load_levels[1][i],
                                    w.area_load_levels[3][i],
                                    w.area_load_intensity[1][i],
                                    w.area_load_intensity[2][i],
                                    true,
                                    area_load_variable(i)};
  }
  return levels;
}

void wedge_load_sums_at(const WedgeLoadLevels& levels, real y, real& q_all, real& q_perm) {
  q_all = 0.0f;
  q_perm = 0.0f;
  for (std::size_t i = 0; i < levels.count; ++i) {
    const WedgeLoadLevels::Load& load = levels.loads[i];
    if (!(load.top >= y && y >= load.entry)) continue;
    const real q = !load.area || load.top == load.entry
                       ? load.start_intensity
                       : core::interpolate_linear(load.start_intensity, load.end_intensity, load.top, load.entry, y);
    q_all += q;
    if (!load.variable) q_perm += q;
  }
}

namespace {

// Area of the pressure figure above the level yf.
real figure_area_above(real yf) {
  const PressureFigure& p = pressure_figure;
  real area = 0.0f;
  for (int32 i = 1; i <= p.figure_count - 1; ++i) {
    const real top = p.figure_level[i];
    const real ft = p.figure_factor[i];
    real bottom = p.figure_level[i + 1];
    real fb = p.figure_factor[i + 1];
    if (top <= yf) continue;
    if (bottom < yf) {
      fb = core::interpolate_linear(ft, fb, top, bottom, yf);
      bottom = yf;
    }
    area += (ft + fb) / 2.0f * (top - bottom);
  }
  return area;
}

// Ordinate of the pressure figure at y; below the figure f keeps its value.
void figure_ordinate_at(real y, real& f) {
  const PressureFigure& p = pressure_figure;
  if (p.figure_count < 2) return;
  if (y > p.figure_level[1]) {
    f = core::interpolate_linear(p.figure_factor[2], p.figure_factor[1], p.figure_level[2], p.figure_level[1], y);
  }
  for (int32 i = 2; i <= p.figure_count; ++i) {
    if (p.figure_level[i - 1] >= y && y >= p.figure_level[i]) {
      f = core::interpolate_linear(p.figure_factor[i], p.figure_factor[i - 1], p.figure_level[i], p.figure_level[i - 1],
                                   y);
    }
  }
}

}  // namespace

// Only the old points that stay are set aside before the slip line takes their places.
void merge_slip_envelope(int32 slip_count) {
  EarthPressureWork& w = earth_pressure_work;
  std::array<real, max_slip_envelope_points> kept_x;
  std::array<real, max_slip_envelope_points> kept_y;
  const int32 old_count = std::min(w.slip_envelope_count, max_slip_envelope_points);
  const real last_x = w.wedge_slip_x[slip_count];
  const real* old_x = w.slip_envelope_x.range(1, old_count);
  const real* old_y = w.slip_envelope_y.range(1, old_count);
  std::size_t kept = 0;
  for (int32 j = 0; j < old_count; ++j) {
    if (!(old_x[j] > last_x)) continue;
    kept_x[kept] = old_x[j];
    kept_y[kept] = old_y[j];
    ++kept;
  }
  int32 n = 0;
  for (int32 j = 1; j <= slip_count; ++j) {
    ++n;
    w.slip_envelope_x[n] = w.wedge_slip_x[j];
    w.slip_envelope_y[n] = w.wedge_slip_y[j];
  }
  for (std::size_t j = 0; j < kept; ++j) {
    if (n == max_slip_envelope_points) {
      core::report_message_with_int(message_earth_pressure_capacity, max_slip_envelope_points);
      core::raise_run_status(1);
      break;
    }
    ++n;
    w.slip_envelope_x[n] = kept_x[j];
    w.slip_envelope_y[n] = kept_y[j];
  }
  w.slip_envelope_count = n;
}

namespace {

// Whether an outline mark is that of a load point: where the spread line of line load i or
// area load i reaches the wall back (200 + i, 300 + i), or where the walk put the wall point
// whose wedge first reaches it (-200 - i, -300 - i).
bool load_point_mark(int32 mark) {
  const int32 m = std::abs(mark);
  return m >= 201 && m <= 399;
}

// The inclination of the wall back along the piece from point k-1 to point k, taken from
// the ends of the segment that load points split it from: a load point lies on the back at
// a rounded position, and a short piece beside it would turn with that rounding wherever
// the task lies, and with it the wedges from the piece.
real back_inclination(int32 k) {
  const EarthPressureWork& w = earth_pressure_work;
  int32 a = k - 1;
  while (a > 1 && load_point_mark(w.outline_marks[a])) --a;
  int32 b = k;
  while (b < w.wall_back_end && load_point_mark(w.outline_marks[b])) ++b;
  const real dx = w.body_outline_x[b] - w.body_outline_x[a];
  if (dx == 0.0f) return 0.0f;
  const real rise = std::atan((w.body_outline_y[b] - w.body_outline_y[a]) / dx);
  const real half_pi = core::pi / 2.0f;
  return rise <= 0.0f ? rise + half_pi : rise - half_pi;
}

// A segment of a layer line this near (m) to the soil-side face of a wall section runs along it.
constexpr double along_face = 0.001;

// Whether the segment (x1, y1)-(x2, y2) runs along the soil-side face of a wall section.
bool along_section_face(real x1, real y1, real x2, real y2) {
  const task::WallSectionTable& t = task::wall_section_table;
  for (int32 s = 1; s <= std::clamp(t.section_count, 0, task::max_sections); ++s) {
    const auto& v = t.section_values[s];
    const real fx = v[task::sv_foot_x], fy = v[task::sv_foot_y], hx = v[task::sv_head_x], hy = v[task::sv_head_y];
    if (distance_from_segment(x1, y1, fx, fy, hx, hy) <= along_face &&
        distance_from_segment(x2, y2, fx, fy, hx, hy) <= along_face) {
      return true;
    }
  }
  return false;
}

// The abscissa from which layer line l runs on as ground behind the wall, for the top of the back
// at xb: where the line runs from there up the soil-side face of a wall section standing on the
// body (the ground of a stacked wall runs up the faces of the sections above the joint to their
// heads), the end of the last such stretch; else xb. The slope of the ground at the top of the
// back is that of the line from there.
real ground_behind_wall_from(int32 l, real xb) {
  if (l < 0 || l > layer_count()) return xb;
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = std::min(lines.point_count[l], task::max_points);
  real x = xb;
  for (int32 p = 2; p <= n; ++p) {
    const real x1 = lines.line_x[l][p - 1], x2 = lines.line_x[l][p];
    if (!(x1 <= x && x < x2)) continue;
    if (!along_section_face(x1, lines.line_y[l][p - 1], x2, lines.line_y[l][p])) break;
    x = x2;
  }
  return x;
}

void reset_water_force_pair() {
  EarthPressureWork& w = earth_pressure_work;
  w.water_force_pair.fill(0.0f);
  w.water_force_pair[1] = wall_outline.x[1];
  w.water_force_pair[2] = wall_outline.y[1];
  w.water_force_pair[3] = wall_outline.x[1];
  w.water_force_pair[4] = wall_outline.y[1];
}

}  // namespace

void layer_levels_at_abscissa(real x, real y) {
  (void)y;
  EarthPressureWork& w = earth_pressure_work;
  const task::LayerLines& l = task::layer_lines;
  for (int32 line = 0; line <= layer_count(); ++line) {
    const int32 p = layer_segment_holding(line, x);
    if (p == 0) {
      core::report_message_with_int(message_layer_line_level, line);
      core::raise_run_status(1);
      return;
    }
    w.layer_level_at_x[line] =
        core::interpolate_linear(l.line_y[line][p - 1], l.line_y[line][p], l.line_x[line][p - 1], l.line_x[line][p], x);
  }
  if (task::option_switches[task::switch_groundwater_present] == 2) return;
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  const int32 p = water_segment_holding(x);
  if (p != 0) {
    w.groundwater_level_at_x = core::interpolate_linear(g.y[1][p - 1], g.y[1][p], g.x[1][p - 1], g.x[1][p], x);
    return;
  }
  core::report_message(message_water_line_level);
  core::raise_run_status(1);
}

void check_layer_levels_at_abscissa(real x) {
  if (!layer_lines_hold(x)) {
    for (int32 line = 0; line <= layer_count(); ++line) {
      if (!layer_line_holds(line, x)) {
        core::report_message_with_int(message_layer_line_level, line);
        core::raise_run_status(1);
        return;
      }
    }
  }
  if (task::option_switches[task::switch_groundwater_present] == 2) return;
  if (water_line_holds(x)) return;
  core::report_message(message_water_line_level);
  core::raise_run_status(1);
}

void close_outline_and_resultants(real& px, real& py, real& fx, real& fy) {
  EarthPressureWork& w = earth_pressure_work;
  px = 0.0f;
  py = 0.0f;
  fx = 0.0f;
  fy = 0.0f;
  const int32 n = w.body_outline_count;
  w.body_outline_x[n + 1] = wall_outline.x[1];
  w.body_outline_y[n + 1] = wall_outline.y[1];
  int32 last = n + 1;
  if (w.body_outline_x[1] != wall_outline.x[1] || w.body_outline_y[1] != wall_outline.y[1]) {
    w.body_outline_x[n + 2] = w.body_outline_x[1];
    w.body_outline_y[n + 2] = w.body_outline_y[1];
    last = n + 2;
  }
  bool started = false;
  for (int32 j = std::max(w.water_outline_start, 1); j + 1 <= last; ++j) {
    real xa = w.body_outline_x[j], ya = w.body_outline_y[j];
    real xb = w.body_outline_x[j + 1], yb = w.body_outline_y[j + 1];
    real pa = 0.0f, pb = 0.0f, xr = 0.0f, yr = 0.0f, h = 0.0f, v = 0.0f;
    water_pressure_between_points(xa, ya, xb, yb, pa, pb, xr, yr, h, v);
    if (h == 0.0f && v == 0.0f) continue;
    if (!started) {
      px = xr;
      py = yr;
      fx = h;
      fy = v;
      started = true;
      continue;
    }
    real rx = 0.0f;
    real ry = wall_outline.y[1];
    combine_two_forces(px, py, fx, fy, xr, yr, h, v, resultant_at_level, rx, ry, fx, fy);
    px = rx;
    py = ry;
  }
}

void wedge_loads(int32 k, real& x, real& y, real& dx, real& dy, real& dl, real& q_all, real& q_perm, real& line_end,
                 real& area_end, int32& status) {
  EarthPressureWork& w = earth_pressure_work;
  status = 0;
  if (w.line_load_count + w.area_load_count == 0) return;
  const real xe = w.wedge_layer_end_x[0];
  // A slip line that found no end on the ground passes no load.
  if (!(xe < 1e8f)) return;
  const real foot = w.body_outline_y[w.wall_back_end];
  const int32 line_count = w.line_load_count;
  const int32 area_count = std::min(w.area_load_count, max_spread_strips);
  if (w.wedge_phase != 1) {
    // Only the first phase passes loads: here every load's lower level is set to the foot.
    std::fill_n(w.line_load_levels[2].range(1, line_count), std::max(line_count, 0), foot);
    std::fill_n(w.area_load_levels[2].range(1, area_count), std::max(area_count, 0), foot);
    line_end = xe;
    area_end = xe;
    q_all = std::max(q_all, 0.0f);
    q_perm = std::max(q_perm, 0.0f);
    return;
  }
  // Inserts the sub-step point as outline point k with the given mark.
  const auto insert_point = [&](int32 mark) {
    if (!shift_outline_up(k)) return false;
    ++w.body_outline_count;
    ++w.wall_back_end;
    ++w.wall_base_end;
    w.body_outline_x[k] = x;
    w.body_outline_y[k] = y;
    w.outline_wall_friction[k] = w.outline_wall_friction[k - 1];
    w.outline_marks[k] = mark;
    return true;
  };
  const auto passed = [&](real end, real xl) { return (end < xl && xl < xe) || end == xl || (end > xl && xl >= xe); };
  const auto refine = [&](real end, real xl) {
    if (end < xl && xl < xe && xe - xl >= 0.005f && dy > 1e-4f) {
      x -= dx;
      y -= dy;
      dx /= 2.0f;
      dy /= 2.0f;
      dl /= 2.0f;
      status = 2;
      return true;
    }
    return false;
  };
  for (int32 i = 1; i <= line_count; ++i) {
    w.line_load_levels[2][i] = foot;
    if (!passed(line_end, w.line_load_x[i])) continue;
    if (refine(line_end, w.line_load_x[i])) return;
    if (!insert_point(-200 - i)) return;
    const real height = w.line_load_levels[1][i] - y;
    w.line_load_intensity[i] = height > 0.0f ? std::max(w.line_load_value[i] / height, 0.0f) : 0.0f;
    line_end = xe;
    w.line_load_levels[2][i] = y;
    w.line_load_levels[3][i] = y;
    status = 1;
    return;
  }
  for (int32 i = 1; i <= area_count; ++i) {
    w.area_load_levels[2][i] = foot;
    const real end = w.area_load_x[2][i];
    if (!passed(area_end, end)) continue;
    if (refine(area_end, end)) return;
    if (!insert_point(-300 - i)) return;
    const real height = w.area_load_levels[1][i] - y;
    for (int32 j = 1; j <= 2; ++j) {
      w.area_load_intensity[j][i] = height != 0.0f ? w.area_load_value[j][i] * w.area_load_share[i] / height : 0.0f;
    }
    area_end = xe;
    w.area_load_levels[2][i] = y;
    w.area_load_levels[3][i] = y;
    status = 1;
    return;
  }
  line_end = xe;
  area_end = xe;
  q_all = std::max(q_all, 0.0f);
  q_perm = std::max(q_perm, 0.0f);
}

namespace {

// The trigonometry of the direction of the earth force on the wall back, kept for the angle of
// the last sub-step (by its bits).
struct ForceDirection {
  std::uint32_t bits = 0;
  bool known = false;
  bool tan_known = false;
  real cos = 0.0f;
  real sin = 0.0f;
  real tan = 0.0f;

  const ForceDirection& of(real a, bool with_tan) {
    std::uint32_t b = 0;
    std::memcpy(&b, &a, sizeof b);
    if (!known || b != bits) {
      bits = b;
      known = true;
      tan_known = false;
      cos = std::cos(a);
      sin = std::sin(a);
    }
    if (with_tan && !tan_known) {
      tan = std::tan(a);
      tan_known = true;
    }
    return *this;
  }
};

// What a step of the walk down the back tells the walk to do next: go on, take the sub-step again
// (or the next one, without what follows in this one), end the segment, or stop the run.
enum class WalkOutcome { go_on, again, segment_end, stop };

// The level of the first sub-step whose slip line reached the ground, and where it did.
struct GroundEnd {
  bool known = false;
  real y = 0.0f;
  real x = 0.0f;
};

// A segment of the back as its sub-steps walk it: its layer, inclination and steps, the bound of
// the crossings with the back above, and where the walk is on it.
struct BackSegment {
  int32 k = 0;
  int32 l = 0;
  real alpha = 0.0f;
  real ls = 0.0f;
  real dx = 0.0f, dy = 0.0f, dl = 0.0f;
  double back_x_bound = 0.0;
  // The sub-step points, walked in double.
  double x_walk = 0.0, y_walk = 0.0;
  real x = 0.0f, y = 0.0f, s = 0.0f;
};

// The walk of the trial wedges down the back, once or, with the redistribution, twice (pass 1
// the sums for the figure, pass 2 the redistributed forces; 0 a single walk): what it reads once,
// the sums of its forces, the segment in hand and the force of the sub-step in hand.
struct TrialWedgeWalk {
  TrialWedgeWalk(int32& warned_, int32& clamp_seen_) : warned(warned_), clamp_seen(clamp_seen_) {}

  int32& warned;
  int32& clamp_seen;
  EarthPressureWork& w = earth_pressure_work;
  WallOutline& o = wall_outline;
  const int32 e_case = earth_pressure_case;
  EarthPressureCaseRecord& rec = earth_pressure_cases[e_case];
  const PressureFigure& pf = pressure_figure;
  const int32 closing = o.point_count + 1;

  real line_end = 0.0f, area_end = 0.0f;
  real px = 0.0f, py = 0.0f, fx = 0.0f, fy = 0.0f;
  int32 pass = 0;
  real sum_h = 0.0f, sum_v = 0.0f, sum2_h = 0.0f, sum2_v = 0.0f;
  int32 counted = 0;
  real q_all = 0.0f, q_perm = 0.0f;
  real delta = 0.0f;
  real scale = 0.0f, ratio = 1.0f, figure_f = 0.0f;
  real e1 = 0.0f, e2 = 0.0f, emin1 = 0.0f, emin2 = 0.0f;
  real big_e2 = 0.0f;
  int32 slip_count = 1;
  // The variable share of case 2 by the position of the sub-step on the wall back, which only the
  // walk of the redistribution reads.
  std::array<real, max_wall_steps + 1> variable_share;
  std::array<bool, max_wall_steps + 1> share_set;
  real yf = 0.0f;
  WedgeLoadLevels loads;
  // The wall with its closing point: the loads on it and on the body in front of its back.
  WallBodyLoads wall_loads;
  // The direction of the earth force at the last sub-step: the force polygons change the angles
  // of a segment only where they limit them to the friction of a layer.
  ForceDirection direction;
  GroundEnd first_on_ground;

  // The position of the sub-step on the back in this walk.
  int32 position = 0;
  BackSegment seg;
  // The force of the sub-step in hand, and what its loads told (1 the segment ends at a load
  // point after it, 2 the step is halved).
  real eh = 0.0f, ev = 0.0f;
  int32 load_status = 0;

  // Closes the outline, clears the envelope and the angles, and sets out the loads.
  void begin() {
    o.x[closing] = o.x[1];
    o.y[closing] = o.y[1];
    reset_water_force_pair();
    w.slip_envelope_count = 0;
    for (int32 l = 0; l <= layer_count(); ++l) {
      w.wedge_layer_angle[l] = 0.0f;
      w.layer_top_slope[l] = 0.0f;
    }
    w.top_ground_slope = 0.0f;
    w.wedge_end_x = 0.0f;
    w.wedge_end_y = 0.0f;
    w.cohesion_wedge_end_x = 0.0f;
    w.cohesion_wedge_end_y = 0.0f;
    for (int32 i = 1; i <= task::max_line_loads; ++i) w.line_load_copy[i] = task::line_load_table.load[i];
    w.cohesion_wedge_top = w.body_outline_y[1];
    line_end = w.body_outline_x[1];
    area_end = w.body_outline_x[1];
    if (w.water_outline_active == 1) close_outline_and_resultants(px, py, fx, fy);
    pass = task::option_switches[task::switch_pressure_redistribution] == 1 ? 1 : 0;
    if (pass == 1) share_set.fill(false);
    yf = w.body_outline_y[w.wall_back_end];
    if (w.wedge_phase != 1) loads = wedge_load_levels();
    wall_loads = wall_body_loads();
  }

  // Opens the outline's closing point again.
  void finish() {
    o.x[closing] = 0.0f;
    o.y[closing] = 0.0f;
  }

  // Segment k of the back, its layer, critical angle and sub-steps: false where it takes none.
  [[gnu::always_inline]] bool start_segment(int32 k) {
    const real half_pi = core::pi / 2.0f;
    const real dxs = w.body_outline_x[k] - w.body_outline_x[k - 1];
    const real dys = w.body_outline_y[k] - w.body_outline_y[k - 1];
    const real ls = std::hypot(dxs, dys);
    if (ls < shortest_back_segment - back_segment_tie) return false;
    const int32 l = count_outline_points_in_layers(k);
    const real phi = std::max(layer_friction(l + 1), smallest_friction_angle);
    real alpha = back_inclination(k);
    if (w.outline_wall_friction[k - 1] != -1.0f) delta = w.outline_wall_friction[k - 1];
    if (std::fabs(alpha) > 1.0f) return false;
    const real alpha_c = std::fabs(alpha) >= phi ? angle_inside_friction(alpha, phi) : alpha;
    if (k == 2) {
      const real xb = std::max(w.body_outline_x[k], w.body_outline_x[1]);
      w.top_ground_slope = layer_boundary_slope_at(l, ground_behind_wall_from(l, xb));
    }
    w.layer_top_slope[l] = w.top_ground_slope;
    if (std::fabs(w.top_ground_slope) > phi) {
      if (warned == 0 && w.wedge_phase == 1) core::report_message(message_top_slope_limited);
      w.top_ground_slope = (phi - core::pi / 720.0f) * (w.top_ground_slope >= 0.0f ? 1.0f : -1.0f);
      ++warned;
    }
    real theta = 0.0f;
    critical_wedge_angle(phi, delta, w.top_ground_slope, alpha_c, theta);
    theta *= pf.slip_angle_factor;
    const real alpha_n = alpha < -phi ? alpha : 0.0f;
    if (theta > half_pi + alpha_n) return false;
    // A step length that is not positive gives the segment one sub-step.
    const real steps = pf.wall_step_length > 0.0f ? ls / pf.wall_step_length + 0.5f : 1.0f;
    const int32 m =
        std::clamp(static_cast<int32>(std::min(steps, static_cast<real>(max_wall_steps))), 1, max_wall_steps);
    BackSegment& g = seg;
    g.k = k;
    g.l = l;
    g.alpha = alpha;
    g.ls = ls;
    // The back above the segment stays as it is while its sub-steps are walked (a load point
    // is inserted below it, and ends the segment).
    g.back_x_bound = k > 2 ? polyline_crossings_x_bound(1, k - 1, outline_x_span(), outline_y_span())
                           : std::numeric_limits<double>::infinity();
    g.dx = dxs / static_cast<real>(m);
    g.dy = dys / static_cast<real>(m);
    g.dl = ls / static_cast<real>(m);
    // The sub-step points are walked in double: a float step added to a coordinate of the
    // task rounds alike at every sub-step, and the drift made the depths of the wedges
    // below the top, and so the earth force, depend on where the task lies.
    g.x_walk = static_cast<double>(w.body_outline_x[k - 1]) - static_cast<double>(g.dx) / 2.0;
    g.y_walk = static_cast<double>(w.body_outline_y[k - 1]) - static_cast<double>(g.dy) / 2.0;
    if (w.wedge_phase == 1 && pass != 2) {
      g.x_walk = w.body_outline_x[k - 1];
      g.y_walk = w.body_outline_y[k - 1];
    }
    g.x = 0.0f;
    g.y = 0.0f;
    g.s = 0.0f;
    return true;
  }

  // The next sub-step point of the segment, its loads and the start of its slip line: false
  // past the segment's end.
  [[gnu::always_inline]] bool advance_sub_step() {
    BackSegment& g = seg;
    g.x_walk += g.dx;
    g.y_walk += g.dy;
    g.x = static_cast<real>(g.x_walk);
    g.y = static_cast<real>(g.y_walk);
    if (w.wedge_phase != 1) wedge_load_sums_at(loads, g.y, q_all, q_perm);
    if (pass != 2) {
      slip_count = 1;
      w.wedge_slip_x[1] = g.x;
      w.wedge_slip_y[1] = g.y;
    }
    g.s += g.dl;
    return !(g.s > g.ls + g.dl / 4.0f);
  }

  // The force of the sub-step from its critical wedge, with the loads the wedge carries and its
  // cohesion wedge (eh, ev and big_e2 in the second phase); in the redistributed walk from the
  // figure. again: the step was halved at a load point, the walk goes back to the point before.
  [[gnu::always_inline]] WalkOutcome sub_step_force() {
    BackSegment& g = seg;
    // The loads of the sub-step may move its point.
    real& x = g.x;
    real& y = g.y;
    eh = 0.0f;
    ev = 0.0f;
    load_status = 0;
    if (pass == 2) {
      figure_ordinate_at(y, figure_f);
      eh = figure_f * scale * std::fabs(g.dy);
      ev = eh * ratio;
      return WalkOutcome::go_on;
    }
    // Only the minimum earth pressure of a piece in the second phase reads the levels at
    // the sub-step; elsewhere the lines are only checked to hold it.
    if (w.wedge_phase != 1 && pf.minimum_pressure_active == 1) {
      layer_levels_at_abscissa(std::max(x, w.body_outline_x[1]), y);
    } else {
      check_layer_levels_at_abscissa(std::max(x, w.body_outline_x[1]));
    }
    real xp = x;
    real yp = y;
    wedge_force_polygons(g.k, g.l, slip_count, g.alpha, xp, yp, g.dy, delta, q_all, q_perm, e1, e2, emin1, emin2,
                         clamp_seen, g.back_x_bound);
    if (failed()) return WalkOutcome::stop;
    if (w.wedge_end_kind == -1) return WalkOutcome::segment_end;
    if (w.wedge_end_kind == 1 && !first_on_ground.known) first_on_ground = {true, y, w.wedge_layer_end_x[0]};
    if (w.wedge_end_kind == 1) {
      const real dl_before = g.dl;
      const real dx_before = g.dx;
      const real dy_before = g.dy;
      wedge_loads(g.k, x, y, g.dx, g.dy, g.dl, q_all, q_perm, line_end, area_end, load_status);
      if (failed()) return WalkOutcome::stop;
      if (load_status == 2) {
        // Back to the point before, to go on with half the step.
        g.x_walk -= dx_before;
        g.y_walk -= dy_before;
        g.s -= dl_before;
        return WalkOutcome::again;
      }
    }
    if (load_status != 1) {
      real cx = 0.0f, cy = 0.0f;
      wedge_with_cohesion(g.k, g.l, x, y, g.dl, cx, cy);
      if (w.wedge_phase != 1) {
        const ForceDirection& d = direction.of(delta + g.alpha, pf.minimum_pressure_active == 1);
        real e1h = e1 * w.wedge_share * d.cos, e1v = e1 * w.wedge_share * d.sin;
        real e2h = e2 * w.wedge_share * d.cos, e2v = e2 * w.wedge_share * d.sin;
        if (pf.minimum_pressure_active == 1 && emin1 * w.wedge_share > e1h) {
          e1h = emin1 * w.wedge_share;
          e1v = e1h * d.tan;
        }
        if (pf.minimum_pressure_active == 1 && emin2 * w.wedge_share > e2h) {
          e2h = emin2 * w.wedge_share;
          e2v = e2h * d.tan;
        }
        eh = e1h + w.cohesion_wedge_share * cx;
        ev = e1v + w.cohesion_wedge_share * cy;
        big_e2 = std::hypot(e2h + w.cohesion_wedge_share * cx, e2v + w.cohesion_wedge_share * cy);
      }
    }
    return WalkOutcome::go_on;
  }

  // The force of the sub-step, its sums and moments, the stored distribution and the section
  // forces of the wall it adds to. again: the redistributed walk goes on with the next sub-step.
  [[gnu::always_inline]] WalkOutcome add_sub_step_force() {
    const real x = seg.x, y = seg.y, dx = seg.dx, dy = seg.dy;
    ++position;
    real e = std::hypot(eh, ev);
    if (eh < 0.0f) e = -e;
    real ang = 0.0f;
    if (e != 0.0f) ang = std::atan(ev / eh);
    const real sin_ang = std::sin(ang);
    const real cos_ang = std::cos(ang);
    if (e != 0.0f) {
      if (pass == 2 && e_case == 2 && position <= max_wall_steps && share_set[static_cast<std::size_t>(position)])
        e += variable_share[static_cast<std::size_t>(position)];
      sum_v += e * sin_ang;
      sum_h += e * cos_ang;
      sum2_v += big_e2 * sin_ang;
      sum2_h += big_e2 * cos_ang;
    }
    if (pass != 1) {
      auto& ms = w.wedge_moment_sums;
      ms[1] += e * cos_ang * y;
      ms[2] += e * sin_ang * x;
      // A force or an angle of 0 counts as a small one for the point of the resultant.
      const real ep = e == 0.0f ? 1e-6f : e;
      const bool no_angle = ang == 0.0f;
      const real sin_ap = no_angle ? std::sin(smallest_force_angle) : sin_ang;
      const real cos_ap = no_angle ? std::cos(smallest_force_angle) : cos_ang;
      ms[3] += ep * sin_ap * x;
      ms[4] += ep * cos_ap * y;
      ms[5] += ep * sin_ap;
      ms[6] += ep * cos_ap;
      if (ms[5] != 0.0f) w.pressure_resultant_x = ms[3] / ms[5];
      if (ms[6] != 0.0f) w.pressure_resultant_y = ms[4] / ms[6];
    }
    if (counted > 0 || e >= 0.001f) {
      if (counted == max_wall_steps) {
        core::report_message_with_int(message_earth_pressure_capacity, max_wall_steps);
        core::raise_run_status(1);
        return WalkOutcome::stop;
      }
      ++counted;
      wedge_body_forces(wall_loads, counted, x, y, dx, dy, w.pressure_resultant_x, w.pressure_resultant_y, px, py, fx,
                        fy);
      if (failed()) return WalkOutcome::stop;
      if (w.wedge_phase == 0 && pass != 1) {
        rec.step_count = counted;
        rec.step_x[counted] = x;
        rec.step_y[counted] = y;
        rec.step_dx[counted] = dx;
        rec.step_dy[counted] = dy;
        rec.step_force[counted] = e;
        rec.step_angle[counted] = ang;
        rec.step_mid_level[counted] = y + dy / 2.0f;
      }
      if (pass == 1 && e_case == 2 && w.wedge_phase == 0) {
        rec.step_force_variable[counted] = e - big_e2;
        // Case 1 keeps its own redistributed forces, so that without variable loads
        // case 2 equals case 1.
        rec.step_force[counted] = big_e2;
        if (position <= max_wall_steps) {
          variable_share[static_cast<std::size_t>(position)] = e - big_e2;
          share_set[static_cast<std::size_t>(position)] = true;
        }
      }
    }
    return pass == 2 ? WalkOutcome::again : WalkOutcome::go_on;
  }

  // The sub-steps of segment k: stop where the run ends.
  [[gnu::always_inline]] WalkOutcome walk_segment(int32 k) {
    if (!start_segment(k)) return WalkOutcome::go_on;
    while (advance_sub_step()) {
      const WalkOutcome force = sub_step_force();
      if (force == WalkOutcome::stop) return force;
      if (force == WalkOutcome::segment_end) break;
      if (force == WalkOutcome::again) continue;
      if (pass == 2 || (w.wedge_phase != 1 && load_status != 1)) {
        const WalkOutcome added = add_sub_step_force();
        if (added == WalkOutcome::stop) return added;
        if (added == WalkOutcome::again) continue;
      }
      merge_slip_envelope(slip_count);
      if (failed()) return WalkOutcome::stop;
      if (load_status == 1) break;
    }
    return WalkOutcome::go_on;
  }

  // After a walk of the first pass: the figure takes its horizontal sum, and the redistributed
  // walk follows (false where the walks are done).
  [[gnu::always_inline]] bool next_pass() {
    rec.step_count = counted;
    if (pass != 1) return false;
    // Redistribution: the figure takes the horizontal sum of the first walk.
    const real area = figure_area_above(yf);
    if (!(area > 0.0f)) {
      // A figure without area above the foot cannot carry the sum: the walk is made unredistributed.
      pass = 0;
      w.slip_envelope_count = 0;
    } else {
      const bool permanent_part = e_case == 2 && w.wedge_phase == 0;
      const real h = permanent_part ? sum2_h : sum_h;
      const real v = permanent_part ? sum2_v : sum_v;
      scale = h / area;
      ratio = h == 0.0f ? 1.0f : v / h;
      pass = 2;
    }
    sum_h = 0.0f;
    sum_v = 0.0f;
    counted = 0;
    reset_water_force_pair();
    return true;
  }

  // Where the wedge begins on the ground, and its height over its width there: from the top of
  // the back, which lies on the ground; below a section standing on the body, from where the slip
  // line of the top of the back reaches the ground behind it, on the line through the ends of the
  // first and the farthest slip line. In the first phase the loads in front of the wedge are
  // spread again; after the second the wedge's end is kept for the case and the loads cleared.
  void wedge_start_and_loads() {
    const real b1 = w.body_outline_x[1];
    real wedge_start = b1;
    w.load_share_ratio = 1.0f;
    if (w.wedge_end_x > b1) w.load_share_ratio = (w.body_outline_y[1] - yf) / (w.wedge_end_x - b1);
    const bool below_section = ground_behind_wall_from(0, b1) > b1;
    if (below_section && first_on_ground.known && first_on_ground.y > yf && w.wedge_end_x > first_on_ground.x) {
      w.load_share_ratio = (first_on_ground.y - yf) / (w.wedge_end_x - first_on_ground.x);
      wedge_start = std::max(b1, first_on_ground.x - (w.body_outline_y[1] - first_on_ground.y) / w.load_share_ratio);
    }
    if (w.wedge_phase == 1) {
      for (int32 i = 1; i <= std::min(w.area_load_count, max_spread_strips); ++i) {
        const real xe = w.wedge_layer_end_x[0];
        const real start = w.area_load_x[1][i];
        real xs = start;
        const real end = w.area_load_x[2][i];
        if (xs < wedge_start && wedge_start < end) xs = wedge_start + 0.001f;
        const real height = w.area_load_levels[1][i] - yf;
        if (xs < xe && xe <= end && height != 0.0f) {
          for (int32 j = 1; j <= 2; ++j) w.area_load_intensity[j][i] = w.area_load_value[j][i] * (xe - xs) / height;
        } else if (wedge_start > b1 && start < wedge_start) {
          // A strip the wedge passed was spread with its width behind the top of the back: the part
          // in front of the wedge bears on the sections above.
          const real share = w.area_load_share[i];
          const real factor = share > 0.0f ? std::max(end - wedge_start, 0.0f) / share : 0.0f;
          for (int32 j = 1; j <= 2; ++j) w.area_load_intensity[j][i] *= std::min(factor, 1.0f);
        }
      }
      // So does a line load in front of the wedge.
      for (int32 i = 1; i <= w.line_load_count && wedge_start > b1; ++i) {
        if (w.line_load_x[i] <= wedge_start) w.line_load_intensity[i] = 0.0f;
      }
    }
    if (w.wedge_phase != 1) {
      rec.case_wedge_end_x = w.wedge_end_x;
      rec.case_wedge_end_y = w.wedge_end_y;
      w.line_load_intensity.fill(0.0f);
      for (int32 j = 1; j <= 2; ++j) w.area_load_intensity[j].fill(0.0f);
    }
  }
};

}  // namespace

void trial_wedge_earth_pressure(int32& warned, int32& clamp_seen) {
  TrialWedgeWalk walk{warned, clamp_seen};
  walk.begin();
  do {
    walk.position = 0;
    for (int32 k = 2; k <= walk.w.wall_back_end; ++k) {
      if (walk.walk_segment(k) == WalkOutcome::stop) return walk.finish();
    }
  } while (walk.next_pass());
  walk.wedge_start_and_loads();
  walk.finish();
}

}  // namespace calc
