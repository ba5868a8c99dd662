// Construction-stage geometry: the wall base at the excavation level, the stage's
// ground surface rebuilt from the initial surface, the excavation floor and the
// ground line behind the wall head, the layer boundaries and the groundwater line cut
// at it, and the restore of all of it from the saved copies.
#include "calc/geometry/stage_geometry.h"

#include <algorithm>
#include <cmath>

#include "calc/geometry/polyline_combination.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/unit_areas.h"
#include "core/messages.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

thread_local constinit StageGeometry stage_geometry{};
PELLISTO_RESET_AREA(stage_geometry);
PELLISTO_UNIT_AREA(stage_geometry);
thread_local constinit OutlineFootBackup outline_foot_backup{};
PELLISTO_RESET_AREA(outline_foot_backup);
PELLISTO_UNIT_AREA(outline_foot_backup);

namespace {

using task::PointCoords;

int32 clamped_count(int32 n) { return std::clamp<int32>(n, 0, task::max_points); }

int32 clamped_layer_count() { return std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers); }

// x of the soil-side wall face of `w` at a level; the foot's x for a wall without height.
real wall_face_x(const task::CurrentWallSection& w, real level) {
  if (w.head_y == w.foot_y) return w.foot_x;
  return core::interpolate_linear(w.head_x, w.foot_x, w.head_y, w.foot_y, level);
}
real wall_face_x(real level) { return wall_face_x(task::current_wall_section, level); }

// Inclination of the wall face of `w` against the vertical (radians); 0 for a wall without height.
real wall_inclination(const task::CurrentWallSection& w) {
  if (w.head_y == w.foot_y) return 0.0f;
  return std::atan((w.head_x - w.foot_x) / (w.head_y - w.foot_y));
}
real wall_inclination() { return wall_inclination(task::current_wall_section); }

bool valid_stage(int32 k) { return k >= 1 && k <= task::construction_stage_table.stage_count && k <= task::max_stages; }

void save_ground_line() {
  stage_geometry.saved_line_x[0] = task::layer_lines.line_x[0];
  stage_geometry.saved_line_y[0] = task::layer_lines.line_y[0];
  stage_geometry.saved_line_counts[0] = task::layer_lines.point_count[0];
}

void save_initial_surface() {
  const task::InitialSurface& s = task::ground_surface_lines.initial_surface;
  stage_geometry.saved_initial_x = s.x;
  stage_geometry.saved_initial_y = s.y;
  stage_geometry.saved_initial_count = s.point_count;
}

void save_boundaries_and_groundwater() {
  for (int32 l = 1; l <= clamped_layer_count(); ++l) {
    stage_geometry.saved_line_x[l] = task::layer_lines.line_x[l];
    stage_geometry.saved_line_y[l] = task::layer_lines.line_y[l];
    stage_geometry.saved_line_counts[l] = task::layer_lines.point_count[l];
  }
  const task::GroundwaterWorkLines& w = task::groundwater_work_lines;
  stage_geometry.saved_groundwater_x = w.x[1];
  stage_geometry.saved_groundwater_y = w.y[1];
  stage_geometry.saved_groundwater_count = w.point_count[1];
}

bool same_line(int32 na, const PointCoords& xa, const PointCoords& ya, int32 nb, const PointCoords& xb,
               const PointCoords& yb) {
  if (na != nb) return false;
  for (int32 p = 1; p <= clamped_count(na); ++p) {
    if (xa[p] != xb[p] || ya[p] != yb[p]) return false;
  }
  return true;
}

// The first point of the ground line (x, y, c0 points) behind the head of `w`: the last point
// at the head itself, or else the first one whose x lies behind the head (c0 + 1: none).
int32 head_point_on_ground_line(const task::CurrentWallSection& w, int32 c0, const PointCoords& sx,
                                const PointCoords& sy) {
  int32 d = 0;
  for (int32 p = 1; p <= c0; ++p) {
    if (std::fabs(sx[p] - w.head_x) < head_match_tolerance && std::fabs(sy[p] - w.head_y) < head_match_tolerance) {
      d = p;
    }
  }
  if (d > 0) return d;
  for (int32 p = 1; p <= c0; ++p) {
    if (sx[p] > w.head_x - head_match_tolerance) return p;
  }
  return c0 + 1;
}

// Line 0 of `lines` rebuilt for excavation level L: the initial surface in front of the wall of
// `w` down to L, the excavation floor and line 0 from the wall head on. False (line 0 untouched)
// when it would need more than 30 points.
bool rebuild_stage_ground_line(task::LayerLines& lines, const task::InitialSurface& initial,
                               const task::CurrentWallSection& w, real L) {
  const PointCoords& xi = initial.x;
  const PointCoords& yi = initial.y;
  const PointCoords& x0 = lines.line_x[0];
  const PointCoords& y0 = lines.line_y[0];
  const int32 n = clamped_count(initial.point_count);
  const int32 c0 = clamped_count(lines.point_count[0]);
  const int32 d = head_point_on_ground_line(w, c0, x0, y0);
  const int32 tail = c0 - d + 1;

  int32 j_found = 0;
  real xx = 0.0f;
  for (int32 j = 2; j <= n; ++j) {
    const real x = core::interpolate_linear(xi[j], xi[j - 1], yi[j], yi[j - 1], L);
    if (xi[j - 1] < x && x <= xi[j]) {
      j_found = j;
      xx = x;
      break;
    }
  }

  PointCoords nx{};
  PointCoords ny{};
  int32 count = 0;
  const real xw = wall_face_x(w, L);
  if (j_found > 0) {
    if ((j_found - 1) + 2 + tail > task::max_points) return false;
    for (int32 p = 1; p <= j_found - 1; ++p) {
      ++count;
      nx[count] = xi[p];
      ny[count] = yi[p];
    }
    ++count;
    nx[count] = xx;
    ny[count] = L;
    ++count;
    nx[count] = xw - floor_point_share * w.wall_thickness / std::cos(wall_inclination(w));
    ny[count] = L;
  } else {
    if (2 + tail > task::max_points) return false;
    count = 2;
    nx[1] = xi[1];
    ny[1] = L;
    nx[2] = xw - floor_point_share * w.wall_thickness;
    ny[2] = L;
  }
  for (int32 p = d; p <= c0; ++p) {
    ++count;
    nx[count] = x0[p];
    ny[count] = y0[p];
  }
  for (int32 p = 1; p <= count; ++p) {
    lines.line_x[0][p] = nx[p];
    lines.line_y[0][p] = ny[p];
  }
  lines.point_count[0] = count;
  return true;
}

// The lowest and the highest level of a line at x, over every segment that holds x (both ends
// of a vertical step); false when x lies outside the line.
bool line_levels_at(int32 count, const PointCoords& x, const PointCoords& y, real at, real& low, real& high) {
  bool found = false;
  for (int32 p = 2; p <= clamped_count(count); ++p) {
    if (at < x[p - 1] || at > x[p]) continue;
    real lo = std::min(y[p - 1], y[p]), hi = std::max(y[p - 1], y[p]);
    if (x[p] > x[p - 1]) lo = hi = y[p - 1] + (y[p] - y[p - 1]) * (at - x[p - 1]) / (x[p] - x[p - 1]);
    low = found ? std::min(low, lo) : lo;
    high = found ? std::max(high, hi) : hi;
    found = true;
  }
  return found;
}

// True when a line rises above line 0 of `lines` (by more than the combination's tolerance) anywhere both
// lines reach. Both are straight between their points, so their points are where to look.
bool rises_above_ground(const task::LayerLines& lines, int32 count, const PointCoords& x, const PointCoords& y) {
  const int32 c0 = lines.point_count[0];
  auto rises_at = [&](real at) {
    real line_low = 0.0f, line_high = 0.0f, ground_low = 0.0f, ground_high = 0.0f;
    return line_levels_at(count, x, y, at, line_low, line_high) &&
           line_levels_at(c0, lines.line_x[0], lines.line_y[0], at, ground_low, ground_high) &&
           line_high > ground_low + combination_tolerance;
  };
  for (int32 p = 1; p <= clamped_count(count); ++p) {
    if (rises_at(x[p])) return true;
  }
  for (int32 p = 1; p <= clamped_count(c0); ++p) {
    if (rises_at(lines.line_x[0][p])) return true;
  }
  return false;
}

// Lays one line under line 0 of `lines`; true when it was replaced, had no points, or lies nowhere above
// line 0. A combination that fails (too many points, a crossing not found) leaves the line as
// it was: that is the cut line where it lies under the ground everywhere; where it rises above
// the ground of a stage it would keep the excavated soil in it (false).
bool cut_line_at_ground(const task::LayerLines& lines, int32& count, PointCoords& x, PointCoords& y) {
  int32 result_count = 0;
  PointCoords rx{};
  PointCoords ry{};
  int32 status = combination_done;
  clip_boundary_to_upper(lines.point_count[0], lines.line_x[0], lines.line_y[0], count, x, y, result_count, rx, ry,
                         status);
  if (status == combination_line_empty) return true;
  if (status != combination_done) return !rises_above_ground(lines, count, x, y);
  for (int32 p = 1; p <= result_count; ++p) {
    x[p] = rx[p];
    y[p] = ry[p];
  }
  count = result_count;
  return true;
}

}  // namespace

StageGroundLine stage_ground_line(int32 k, const task::LayerLines& lines, const task::InitialSurface& initial,
                                  const task::CurrentWallSection& wall) {
  StageGroundLine g{lines, unset_point, false};
  if (!valid_stage(k)) return g;
  const real L = task::construction_stage_table.stage_level[k];
  if (L > wall.head_y || L < wall.foot_y) return g;
  const bool identical =
      same_line(lines.point_count[0], lines.line_x[0], lines.line_y[0], initial.point_count, initial.x, initial.y);
  // A ground line that does not fit leaves line 0 as it was and sets no level.
  if (!identical && !rebuild_stage_ground_line(g.lines, initial, wall, L)) {
    g.too_long = true;
    return g;
  }
  g.level = L;
  return g;
}

void report_stage_surface_too_long(int32 k) {
  core::report_message_with_int(message_stage_surface_too_long, k);
  core::raise_run_status(1);
}

void final_state_cut_level(const task::LayerLines& lines, const WallOutline& outline, real& level) {
  const int32 c = clamped_count(lines.point_count[0]);
  if (c < 1) return;
  const real xa = outline.x[3];
  const real xb = outline.x[1];
  const real lo = std::min(xa, xb);
  const real hi = std::max(xa, xb);
  for (int32 p = 1; p <= c; ++p) {
    if (lo < lines.line_x[0][p] && lines.line_x[0][p] < hi) level = lines.line_y[0][p];
  }
}

void save_stage_terrain() {
  save_ground_line();
  save_initial_surface();
  save_boundaries_and_groundwater();
}

void set_stage_ground_surface(int32 k, real& level) {
  task::LayerLines& lines = task::layer_lines;
  task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  const int32 stage_count = task::construction_stage_table.stage_count;

  if (k > 0) {
    if (!valid_stage(k)) return;
    save_ground_line();
    save_initial_surface();
    const StageGroundLine g = stage_ground_line(k, lines, initial, task::current_wall_section);
    if (g.too_long) report_stage_surface_too_long(k);
    lines.line_x[0] = g.lines.line_x[0];
    lines.line_y[0] = g.lines.line_y[0];
    lines.point_count[0] = g.lines.point_count[0];
    if (g.level != unset_point) level = g.level;
    return;
  }

  if (k == final_state_stage) {
    if (stage_count > 0) {
      // The final state's ground line and initial surface are both the ground line saved
      // at the start of the run (or by the latest stage), whatever line 0 holds now. The
      // initial surface is saved first, as a stage saves it, so that the restore puts back
      // the entered one also in a section in which no stage was set up before.
      save_initial_surface();
      const int32 c0 = stage_geometry.saved_line_counts[0];
      lines.line_x[0] = stage_geometry.saved_line_x[0];
      lines.line_y[0] = stage_geometry.saved_line_y[0];
      lines.point_count[0] = c0;
      initial.x = stage_geometry.saved_line_x[0];
      initial.y = stage_geometry.saved_line_y[0];
      initial.point_count = c0;
    }
    final_state_cut_level(lines, wall_outline, level);
    return;
  }

  if (k == restore_stage && stage_count >= 1) {
    lines.line_x[0] = stage_geometry.saved_line_x[0];
    lines.line_y[0] = stage_geometry.saved_line_y[0];
    lines.point_count[0] = stage_geometry.saved_line_counts[0];
    initial.x = stage_geometry.saved_initial_x;
    initial.y = stage_geometry.saved_initial_y;
    initial.point_count = stage_geometry.saved_initial_count;
  }
}

namespace {

// Whether line 0 lets the layers be cut: it has a point and reaches the head of wall section 1.
bool ground_line_cuts(const task::LayerLines& lines) {
  const int32 c0 = clamped_count(lines.point_count[0]);
  return c0 >= 1 && lines.line_x[0][c0] >= task::wall_section_table.section_values[1][task::sv_head_x];
}

// Lays the layer boundaries and the groundwater work line of `cut` under its line 0, in place.
void cut_lines_under_ground(ExcavationCut& cut, real level) {
  task::LayerLines& lines = cut.lines;
  task::GroundwaterWorkLines& water = cut.water;
  for (int32 l = 1; l <= clamped_layer_count(); ++l) {
    if (!cut_line_at_ground(lines, lines.point_count[l], lines.line_x[l], lines.line_y[l])) {
      cut.boundaries_not_cut.push_back(l);
    }
  }
  if (water.point_count[1] >= 1) {
    if (!cut_line_at_ground(lines, water.point_count[1], water.x[1], water.y[1])) cut.groundwater_not_cut = true;
    if (level < real_coordinate_limit) {
      bool first_seen = false;
      for (int32 p = 1; p <= clamped_count(water.point_count[1]); ++p) {
        if (water.y[1][p] != level) continue;
        if (first_seen) water.y[1][p] += groundwater_raise;
        first_seen = true;
      }
    }
  }
}

}  // namespace

ExcavationCut excavation_cut(const task::LayerLines& lines, const task::GroundwaterWorkLines& water, real level) {
  ExcavationCut cut{lines, water, {}, false};
  if (ground_line_cuts(cut.lines)) cut_lines_under_ground(cut, level);
  return cut;
}

ExcavationCut excavation_cut(real level) {
  return excavation_cut(task::layer_lines, task::groundwater_work_lines, level);
}

ExcavationCut stage_terrain(int32 k, const task::CurrentWallSection& wall, const WallOutline& outline) {
  real level = unset_point;
  if (k > 0) {
    const StageGroundLine g =
        stage_ground_line(k, task::layer_lines, task::ground_surface_lines.initial_surface, wall);
    if (g.too_long) report_stage_surface_too_long(k);
    const ExcavationCut cut = excavation_cut(g.lines, task::groundwater_work_lines, g.level);
    report_uncut_lines(cut);
    return cut;
  }
  final_state_cut_level(task::layer_lines, outline, level);
  const ExcavationCut cut = excavation_cut(level);
  report_uncut_lines(cut);
  return cut;
}

void report_uncut_lines(const ExcavationCut& cut) {
  for (int32 l : cut.boundaries_not_cut) {
    core::report_message_with_int(message_boundary_not_cut, l);
    core::raise_run_status(1);
  }
  if (cut.groundwater_not_cut) {
    core::report_message(message_groundwater_not_cut);
    core::raise_run_status(1);
  }
}

void cut_layers_at_excavation(int32 mode, real level) {
  if (!ground_line_cuts(task::layer_lines)) return;
  task::LayerLines& lines = task::layer_lines;
  task::GroundwaterWorkLines& water = task::groundwater_work_lines;
  const int32 layer_count = clamped_layer_count();

  if (mode == 0) {
    for (int32 l = 1; l <= layer_count; ++l) {
      lines.point_count[l] = stage_geometry.saved_line_counts[l];
      lines.line_x[l] = stage_geometry.saved_line_x[l];
      lines.line_y[l] = stage_geometry.saved_line_y[l];
    }
    water.point_count[1] = stage_geometry.saved_groundwater_count;
    water.x[1] = stage_geometry.saved_groundwater_x;
    water.y[1] = stage_geometry.saved_groundwater_y;
    return;
  }
  if (mode != 1) return;

  save_boundaries_and_groundwater();
  const ExcavationCut cut = excavation_cut(level);
  lines = cut.lines;
  water = cut.water;
  report_uncut_lines(cut);
}

void set_stage_geometry(int32 k) {
  WallOutline& outline = wall_outline;
  real level = unset_point;

  if (k > 0) {
    if (!valid_stage(k)) return;
    const real L = task::construction_stage_table.stage_level[k];
    outline_foot_backup = {outline.x[2], outline.y[2], outline.x[3], outline.y[3]};
    const real xw = wall_face_x(L);
    outline.x[2] = xw;
    outline.y[2] = L;
    outline.x[3] = xw - task::current_wall_section.wall_thickness / std::cos(wall_inclination());
    outline.y[3] = L;
    set_stage_ground_surface(k, level);
    cut_layers_at_excavation(1, level);

    // Loads in front of the wall act permanently in the stage.
    const real x2 = outline.x[2];
    task::LineLoadTable& line_loads = task::line_load_table;
    for (int32 i = 1; i <= std::clamp<int32>(line_loads.load_count, 0, task::max_line_loads); ++i) {
      if (line_loads.x[i] < x2) line_loads.load_variable[i] = task::toggle_off;
    }
    task::AreaLoadTable& area_loads = task::area_load_table;
    for (int32 i = 1; i <= std::clamp<int32>(area_loads.load_count, 0, task::max_area_loads); ++i) {
      if (area_loads.x_end[i] < x2) area_loads.load_variable[i] = task::toggle_off;
    }
    return;
  }

  if (k == final_state_stage) {
    set_stage_ground_surface(final_state_stage, level);
    cut_layers_at_excavation(1, level);
    outline_foot_backup = {outline.x[2], outline.y[2], outline.x[3], outline.y[3]};
    return;
  }

  if (k == restore_stage) {
    outline.x[2] = outline_foot_backup.point2_x;
    outline.y[2] = outline_foot_backup.point2_y;
    outline.x[3] = outline_foot_backup.point3_x;
    outline.y[3] = outline_foot_backup.point3_y;
    set_stage_ground_surface(restore_stage, level);
    cut_layers_at_excavation(0, level);
  }
}

}  // namespace calc
