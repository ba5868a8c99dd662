// Small helpers of the earth-pressure run on the body outline, the layer lines and
// the loads: layer crossings on the face, boundary slopes, the area of a closed
// polyline, inserting and merging outline points, and the spread of a surface load.
//
// Kept values and rounding: `KeptLayerLines`: what depends on the layer and groundwater lines
// alone, kept while a run of the trial wedges lives, in which they do not change: a rising line's
// segment holding an abscissa walked to from the last answer, the abscissae all layer lines hold,
// the crossing bounds of a line's first points, the slope angles of a rising line's segments;
// `KeptLoadTraces`: the traces of the loads' spreading lines through the layers, kept from run to
// run while the layer lines and friction angles are the same bit for bit, each with the point where
// it met the last wall back it was followed to, under that back's points; `layer_slope_ahead_at`:
// the slope a slip end hands on, a kink met 0.1 mm before it; `polyline_area_centroid`: a soil
// body's area and centroid summed in double from its first corner; `find_layer_crossings`: a load's
// spreading line traced from layer crossing to layer crossing in double, its point on the back
// rounded once, the walk to the back made again only where the line's start moved.
#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "calc/earth/earth_pressure.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/zeroed_block.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

EarthPressureWork& work() { return earth_pressure_work; }

constexpr real unset_point = -1e10f;
constexpr real real_point_limit = -1e8f;
// The face end a load's spreading line is given where it passes above the top of the back: the
// load acts from point 1 down, and no point is inserted.
constexpr int32 at_top_of_back = 0;

int32 layer_count() { return std::clamp(task::own_soil_layer_table().layer_count, 0, task::max_layers); }

template <typename A>
real clamped_layer_entry(const A& values, int32 j) {
  const int32 n = layer_count();
  if (j < 1 || n < 1) return 0.0f;
  return values[std::min(j, n)];
}

// What a run of the trial wedges keeps of one line: whether it rises, the bounds of the
// crossings on its first points, each worked out where first asked for, and where the last
// searches along it ended (the sub-steps and the slip ends move little).
struct KeptLine {
  bool rises = false;
  real first_x = 0.0f, last_x = 0.0f;  // of a rising line
  int32 level_from = 2;                // the last segment found for a sub-step's level
  int32 slope_from = 2;                // the last segment found for a slope
  std::bitset<task::max_points + 1> bound_known;
  std::array<double, task::max_points + 1> bound{};
  // The slope angles of a rising line's segments (p - 1, p), each worked out where first asked for.
  std::bitset<task::max_points + 1> slope_known;
  std::array<real, task::max_points + 1> slope{};
};
struct KeptLines {
  bool held = false;
  std::uint64_t serial = 0;  // counts the runs that held the lines
  // Where lines 0 to the last layer's all rise: the abscissae they all hold.
  bool all_rise = false;
  real all_from = 0.0f, all_to = 0.0f;
  std::array<KeptLine, task::max_layers + 1> layers{};
  KeptLine water;
};
thread_local KeptLines kept_lines;
PELLISTO_RESET_AREA(kept_lines);

// The layer lines and the layer count the runs held last, by their bits, and a number that
// changes whenever a run holds others (0 before the first run).
struct HeldLines {
  int32 layer_count = 0;
  std::uint64_t generation = 0;
  task::LayerLines lines{};
};
thread_local HeldLines held_lines;
PELLISTO_RESET_AREA(held_lines);

}  // namespace

bool line_rises(const task::PointCoords& x, const task::PointCoords& y, int32 n) {
  if (n < 2 || n > task::max_points) return false;
  const real* px = x.begin();
  const real* py = y.begin();
  for (int32 i = 0; i < n; ++i) {
    if (!std::isfinite(px[i]) || !std::isfinite(py[i])) return false;
    if (i > 0 && px[i] < px[i - 1]) return false;
  }
  return true;
}

namespace {

// The kept layer line k where the lines are kept and it rises, else none.
KeptLine* rising_layer(int32 k) {
  if (!kept_lines.held || k < 0 || k > task::max_layers) return nullptr;
  KeptLine& kept = kept_lines.layers[static_cast<std::size_t>(k)];
  return kept.rises ? &kept : nullptr;
}

// The first p in [2, n] whose segment (p-1, p) holds x as the scan from point 2 finds it:
// x(p-1) <= x <= x(p), or x(p-1) <= x < x(p) with `open_end`; 0 for none.
int32 segment_holding(const task::PointCoords& x_of, int32 n, real x, bool open_end) {
  for (int32 p = 2; p <= n; ++p) {
    if (x_of[p - 1] <= x && (open_end ? x < x_of[p] : x <= x_of[p])) return p;
  }
  return 0;
}

// The same on a rising line of n points (point p at px[p - 1]), walked from `from`, the last
// answer, which it keeps: only the first point at or beyond x can end the segment, and every
// point before it lies before x; with an open end at most one segment holds x.
template <bool OpenEnd>
[[gnu::always_inline]] inline int32 rising_segment_holding(const real* px, int32 n, int32& from, real x) {
  const int32 p = first_reached_from(from, 2, n, [&](int32 q) { return OpenEnd ? px[q - 1] > x : px[q - 1] >= x; });
  from = p;
  return p <= n && px[p - 2] <= x ? p : 0;
}

// The traces of the spreading lines of the loads through the layers: per layer the crossing
// (in double) of the line with the layer's bottom line, unset where it misses it. A trace
// depends on its start on the ground, the layer lines and the friction angles alone, not on the
// body outline, which only says where it ends: the loads of a stage are traced alike for every
// trial body, so the traces are kept for as long as the lines and angles are the same.
struct LoadTrace {
  std::uint32_t start = 0;  // the bits of the abscissa on the ground
  int32 traced = 0;         // the layers 1..traced are known
  std::array<double, task::max_layers + 1> crossing_x{};
  std::array<double, task::max_layers + 1> crossing_y{};
  // Where the trace met the wall back of the last body it was followed to: the back is all the
  // rest reads, and the bodies of a stage have the same back before the same loads.
  static constexpr int32 back_capacity = 128;
  int32 back_points = 0;  // 0 for none kept
  std::array<real, back_capacity> back_x{};
  std::array<real, back_capacity> back_y{};
  double back_crossing_x = 0.0, back_crossing_y = 0.0;
  int32 back_segment_end = 0;
};
struct KeptTraces {
  bool held = false;
  bool known = false;  // lines, count and angles below are those the traces were made with
  task::LayerLines lines{};
  int32 layer_count = 0;
  std::array<real, task::max_layers + 1> friction{};
  std::array<real, task::max_layers + 2> slope{};  // the tangent of the friction angle of layer j
  static constexpr std::size_t capacity = 128;
  // Made at the first trace kept: a thread holds the traces it keeps alone in memory.
  core::ZeroedBlock<std::array<LoadTrace, capacity>> traces;
  std::size_t count = 0;
};
thread_local KeptTraces kept_traces;
PELLISTO_RESET_AREA(kept_traces);

// The kept trace from the abscissa x, a new one where there is room; none where the traces are not kept.
LoadTrace* kept_trace(real x) {
  if (!kept_traces.held) return nullptr;
  const auto b = std::bit_cast<std::uint32_t>(x);
  for (std::size_t t = 0; t < kept_traces.count; ++t) {
    if ((*kept_traces.traces)[t].start == b) return &(*kept_traces.traces)[t];
  }
  if (kept_traces.count == KeptTraces::capacity) return nullptr;
  if (!kept_traces.traces) kept_traces.traces = core::make_zeroed<std::array<LoadTrace, KeptTraces::capacity>>();
  LoadTrace& trace = (*kept_traces.traces)[kept_traces.count++];
  trace.start = b;
  trace.traced = 0;
  trace.back_points = 0;
  return &trace;
}

// Whether the wall back of the work record, points 1..wall_back_end, is the one kept with the trace.
bool same_back(const LoadTrace& trace) {
  const EarthPressureWork& w = work();
  const int32 n = w.wall_back_end;
  if (trace.back_points == 0 || trace.back_points != n) return false;
  const auto bytes = static_cast<std::size_t>(n) * sizeof(real);
  return std::memcmp(trace.back_x.data(), w.body_outline_x.range(1, n), bytes) == 0 &&
         std::memcmp(trace.back_y.data(), w.body_outline_y.range(1, n), bytes) == 0;
}

void keep_back(LoadTrace& trace, double wx, double wy, int32 wt) {
  const EarthPressureWork& w = work();
  const int32 n = w.wall_back_end;
  trace.back_points = 0;
  if (n < 1 || n > LoadTrace::back_capacity) return;
  const auto bytes = static_cast<std::size_t>(n) * sizeof(real);
  std::memcpy(trace.back_x.data(), w.body_outline_x.range(1, n), bytes);
  std::memcpy(trace.back_y.data(), w.body_outline_y.range(1, n), bytes);
  trace.back_crossing_x = wx;
  trace.back_crossing_y = wy;
  trace.back_segment_end = wt;
  trace.back_points = n;
}

}  // namespace

KeptLayerLines::KeptLayerLines() {
  kept_lines.held = true;
  ++kept_lines.serial;
  const task::LayerLines& l = task::layer_lines;
  // Compared by their bits: counts and coordinates, no padding between them.
  static_assert(std::is_trivially_copyable_v<task::LayerLines> &&
                sizeof(task::LayerLines) % sizeof(real) == 0);
  HeldLines& held = held_lines;
  if (held.generation == 0 || held.layer_count != layer_count() || std::memcmp(&held.lines, &l, sizeof l) != 0) {
    held.layer_count = layer_count();
    held.lines = l;
    ++held.generation;
  }
  const auto keep = [](KeptLine& kept, const task::PointCoords& x, const task::PointCoords& y, int32 n) {
    kept.rises = line_rises(x, y, n);
    kept.first_x = kept.rises ? x[1] : 0.0f;
    kept.last_x = kept.rises ? x[n] : 0.0f;
    kept.level_from = 2;
    kept.slope_from = 2;
    kept.bound_known.reset();
    kept.slope_known.reset();
  };
  for (int32 k = 0; k <= task::max_layers; ++k) {
    keep(kept_lines.layers[static_cast<std::size_t>(k)], l.line_x[k], l.line_y[k], l.point_count[k]);
  }
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  keep(kept_lines.water, g.x[1], g.y[1], g.point_count[1]);
  kept_lines.all_rise = true;
  for (int32 k = 0; k <= layer_count(); ++k) {
    const KeptLine& kept = kept_lines.layers[static_cast<std::size_t>(k)];
    kept_lines.all_rise = kept_lines.all_rise && kept.rises;
    kept_lines.all_from = k == 0 ? kept.first_x : std::max(kept_lines.all_from, kept.first_x);
    kept_lines.all_to = k == 0 ? kept.last_x : std::min(kept_lines.all_to, kept.last_x);
  }
}

KeptLayerLines::~KeptLayerLines() { kept_lines.held = false; }

KeptLoadTraces::KeptLoadTraces() {
  KeptTraces& kept = kept_traces;
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = layer_count();
  std::array<real, task::max_layers + 1> friction{};
  for (int32 j = 1; j <= n; ++j) friction[static_cast<std::size_t>(j)] = layer_friction(j);
  // Compared by their bits: a line or an angle that differs in a bit only gives traces of its own.
  // A trace reads the points 1..point_count of lines 0..n.
  const auto same_line = [&](int32 k) {
    const std::size_t points = static_cast<std::size_t>(std::clamp(lines.point_count[k], 0, task::max_points));
    return kept.lines.point_count[k] == lines.point_count[k] &&
           std::memcmp(kept.lines.line_x[k].begin(), lines.line_x[k].begin(), points * sizeof(real)) == 0 &&
           std::memcmp(kept.lines.line_y[k].begin(), lines.line_y[k].begin(), points * sizeof(real)) == 0;
  };
  bool same =
      kept.known && kept.layer_count == n && std::memcmp(kept.friction.data(), friction.data(), sizeof friction) == 0;
  for (int32 k = 0; k <= n && same; ++k) same = same_line(k);
  if (!same) {
    kept.lines = lines;
    kept.layer_count = n;
    kept.friction = friction;
    for (int32 j = 1; j <= n + 1; ++j) kept.slope[static_cast<std::size_t>(j)] = std::tan(layer_friction(j));
    kept.count = 0;
    kept.known = true;
  }
  kept.held = true;
}

KeptLoadTraces::~KeptLoadTraces() { kept_traces.held = false; }

std::uint64_t kept_layer_lines_serial() { return kept_lines.held ? kept_lines.serial : 0; }

std::uint64_t kept_layer_lines_generation() { return kept_lines.held ? held_lines.generation : 0; }

bool layer_line_rises(int32 k) { return rising_layer(k) != nullptr; }

int32 layer_segment_holding(int32 k, real x) {
  const task::LayerLines& l = task::layer_lines;
  if (KeptLine* kept = rising_layer(k)) {
    return rising_segment_holding<false>(l.line_x[k].begin(), l.point_count[k], kept->level_from, x);
  }
  return segment_holding(l.line_x[k], l.point_count[k], x, false);
}

int32 water_segment_holding(real x) {
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  if (kept_lines.held && kept_lines.water.rises) {
    return rising_segment_holding<false>(g.x[1].begin(), g.point_count[1], kept_lines.water.level_from, x);
  }
  return segment_holding(g.x[1], g.point_count[1], x, false);
}

// A rising line holds x in a segment where its first point lies at or before x and its last
// at or beyond: then the first point at or beyond x ends one.
bool layer_line_holds(int32 k, real x) {
  if (const KeptLine* kept = rising_layer(k)) return kept->first_x <= x && x <= kept->last_x;
  return layer_segment_holding(k, x) != 0;
}

bool layer_lines_hold(real x) {
  return kept_lines.held && kept_lines.all_rise && kept_lines.all_from <= x && x <= kept_lines.all_to;
}

bool water_line_holds(real x) {
  if (kept_lines.held && kept_lines.water.rises) return kept_lines.water.first_x <= x && x <= kept_lines.water.last_x;
  return water_segment_holding(x) != 0;
}

double layer_crossings_x_bound(int32 k, int32 next) {
  const task::LayerLines& l = task::layer_lines;
  const auto bound = [&] {
    return polyline_crossings_x_bound(next, 1, line_span(l.line_x[k]), line_span(l.line_y[k]));
  };
  if (!kept_lines.held || k < 0 || k > task::max_layers || next < 1 || next > task::max_points) return bound();
  KeptLine& kept = kept_lines.layers[static_cast<std::size_t>(k)];
  const auto p = static_cast<std::size_t>(next);
  if (!kept.bound_known[p]) {
    kept.bound[p] = bound();
    kept.bound_known[p] = true;
  }
  return kept.bound[p];
}

real layer_friction(int32 j) { return clamped_layer_entry(work().layer_friction_angle, j); }
real layer_wall_friction(int32 j) { return clamped_layer_entry(work().layer_wall_friction_angle, j); }

real layer_parameter(int32 j, int32 column) {
  const task::SoilLayerTable& soil = task::own_soil_layer_table();
  const int32 n = std::clamp(soil.layer_count, 0, task::max_layers);
  if (j < 1 || n < 1) return 0.0f;
  return soil.layer_parameters[std::min(j, n)][column];
}

std::span<const real> line_span(const core::fixed_array<real, 1, 30, "points">& a) { return points_from_one(a); }
std::span<const real> outline_x_span() { return points_from_one(work().body_outline_x); }
std::span<const real> outline_y_span() { return points_from_one(work().body_outline_y); }

bool shift_outline_up(int32 from) {
  EarthPressureWork& w = work();
  if (w.body_outline_count + 1 > max_body_outline_points) {
    core::report_message_with_int(message_earth_pressure_capacity, max_body_outline_points);
    core::raise_run_status(1);
    return false;
  }
  for (int32 j = w.body_outline_count; j >= from; --j) {
    w.body_outline_x[j + 1] = w.body_outline_x[j];
    w.body_outline_y[j + 1] = w.body_outline_y[j];
    w.outline_marks[j + 1] = w.outline_marks[j];
    w.outline_wall_friction[j + 1] = w.outline_wall_friction[j];
  }
  return true;
}

void shift_outline_down(int32 from, int32 n) {
  EarthPressureWork& w = work();
  for (int32 j = from; j + n <= w.body_outline_count; ++j) {
    w.body_outline_x[j] = w.body_outline_x[j + n];
    w.body_outline_y[j] = w.body_outline_y[j + n];
    w.outline_marks[j] = w.outline_marks[j + n];
    w.outline_wall_friction[j] = w.outline_wall_friction[j + n];
  }
}

int32 count_outline_points_in_layers(int32 j) {
  int32 k = 0;
  for (int32 p = 1; p <= j - 1; ++p) {
    const int32 mark = work().outline_marks[p];
    if (mark >= 1 && mark <= 20) ++k;
  }
  return k;
}

namespace {

// The slope angle of the segment (p - 1, p) of layer line k.
real segment_slope(int32 k, int32 p) {
  const task::LayerLines& l = task::layer_lines;
  return kept_arc_tangent((l.line_y[k][p] - l.line_y[k][p - 1]) / (l.line_x[k][p] - l.line_x[k][p - 1]));
}

// The same on the kept rising line k, from its table.
real rising_segment_slope(KeptLine& kept, int32 k, int32 p) {
  const auto q = static_cast<std::size_t>(p);
  if (!kept.slope_known[q]) {
    kept.slope[q] = segment_slope(k, p);
    kept.slope_known[q] = true;
  }
  return kept.slope[q];
}

// The slope of layer line k at x (layer_boundary_slope_at), k one of the task's lines.
real boundary_slope_at(int32 k, real x) {
  real angle = 0.0f;
  const task::LayerLines& l = task::layer_lines;
  if (KeptLine* kept = rising_layer(k)) {
    const int32 p = rising_segment_holding<true>(l.line_x[k].begin(), l.point_count[k], kept->slope_from, x);
    return p == 0 ? angle : rising_segment_slope(*kept, k, p);
  }
  for (int32 p = 2; p <= l.point_count[k]; ++p) {
    if (l.line_x[k][p - 1] <= x && x < l.line_x[k][p]) angle = segment_slope(k, p);
  }
  return angle;
}

}  // namespace

real layer_boundary_slope_at(int32 k, real x) {
  if (k < 0 || k > layer_count()) return 0.0f;
  return boundary_slope_at(k, x);
}

real layer_slope_ahead_at(int32 k, real x) {
  if (k < 0 || k > layer_count()) return 0.0f;
  const task::LayerLines& l = task::layer_lines;
  const int32 n = l.point_count[k];
  const auto ahead = [&](int32 p) { return l.line_x[k][p] - x < layer_vertex_tie && p < n; };
  if (KeptLine* kept = rising_layer(k)) {
    // The one segment that can hold x; where it takes x, it is the one whose slope x takes.
    const int32 p = rising_segment_holding<true>(l.line_x[k].begin(), n, kept->slope_from, x);
    if (p != 0 && ahead(p)) return boundary_slope_at(k, l.line_x[k][p]);
    return p == 0 ? 0.0f : rising_segment_slope(*kept, k, p);
  }
  for (int32 p = 2; p <= n; ++p) {
    if (l.line_x[k][p - 1] <= x && x < l.line_x[k][p] && ahead(p)) return boundary_slope_at(k, l.line_x[k][p]);
  }
  return boundary_slope_at(k, x);
}

int32 layer_of_outline_point(int32 j) {
  const task::LayerLines& l = task::layer_lines;
  const real xj = work().body_outline_x[j];
  const real yj = work().body_outline_y[j];
  for (int32 k = layer_count(); k >= 1; --k) {
    for (int32 p = 2; p <= l.point_count[k]; ++p) {
      if (l.line_x[k][p - 1] <= xj && xj <= l.line_x[k][p]) {
        const real yb =
            core::interpolate_linear(l.line_y[k][p - 1], l.line_y[k][p], l.line_x[k][p - 1], l.line_x[k][p], xj);
        if (yb - 1e-4f <= yj) return k;
      }
    }
  }
  return 0;
}

void polyline_area_centroid(int32& n, real& area, real& cx, real& cy) {
  EarthPressureWork& w = work();
  for (int32 j = 1; j <= n - 1;) {
    if (w.wedge_work_x[j + 1] == w.wedge_work_x[j] && w.wedge_work_y[j + 1] == w.wedge_work_y[j]) {
      for (int32 m = j + 1; m < n; ++m) {
        w.wedge_work_x[m] = w.wedge_work_x[m + 1];
        w.wedge_work_y[m] = w.wedge_work_y[m + 1];
      }
      --n;
      j = 1;
      continue;
    }
    ++j;
  }
  // The triangles of the fan are summed in double from the first point: in the task's
  // coordinates a thin body's area is a small remainder of large products, and its
  // centroid, the moments divided by it, could fall metres away from the body.
  const double ox = w.wedge_work_x[1];
  const double oy = w.wedge_work_y[1];
  double a = 0.0, sx = 0.0, sy = 0.0;
  for (int32 j = 2; j <= n - 2; ++j) {
    const double ax = w.wedge_work_x[j] - ox, ay = w.wedge_work_y[j] - oy;
    const double bx = w.wedge_work_x[j + 1] - ox, by = w.wedge_work_y[j + 1] - oy;
    const double t = 0.5 * (ax * by - bx * ay);
    a += t;
    sx += t * (ax + bx) / 3.0;
    sy += t * (ay + by) / 3.0;
  }
  area = static_cast<real>(a);
  if (a != 0.0 && area != 0.0f) {
    cx = static_cast<real>(ox + sx / a);
    cy = static_cast<real>(oy + sy / a);
  }
}

bool insert_outline_point(int32 t, int32& i) {
  if (t < i) return true;
  EarthPressureWork& w = work();
  if (!shift_outline_up(i)) return false;
  ++w.body_outline_count;
  ++w.wall_back_end;
  ++w.wall_base_end;
  ++i;
  return true;
}

void store_results_at_wall_heights() {
  EarthPressureCaseRecord& c = earth_pressure_cases[earth_pressure_case];
  const WallOutline& o = wall_outline;
  for (int32 n = 1; n <= c.soil_body_count; ++n) {
    for (int32 q = 2; q <= o.first_base_index; ++q) {
      const real bx = c.soil_body_x[n];
      if (o.x[q - 1] <= bx && bx <= o.x[q] && c.soil_body_y[n] > o.y[q]) {
        // A vertical segment has no level at one abscissa: the body keeps its level.
        if (o.x[q] != o.x[q - 1])
          c.soil_body_y[n] = core::interpolate_linear(o.y[q], o.y[q - 1], o.x[q], o.x[q - 1], bx);
        break;
      }
    }
  }
}

void remove_duplicate_outline_points() {
  EarthPressureWork& w = work();
  bool restart = true;
  while (restart) {
    restart = false;
    const int32 n = w.body_outline_count;
    for (int32 j = 1; j <= n - 1 && j + 1 <= w.body_outline_count; ++j) {
      const bool coincident = std::fabs(w.body_outline_x[j] - w.body_outline_x[j + 1]) < 0.001f &&
                              std::fabs(w.body_outline_y[j] - w.body_outline_y[j + 1]) < 0.001f;
      if (!coincident) continue;
      const int32 a = w.outline_marks[j];
      const int32 b = w.outline_marks[j + 1];
      if (a == b || a == -1 || b == -1) {
        if (a != -1 && b != -1) return;
        if (a == -1) {
          w.outline_marks[j] = b;
          w.outline_wall_friction[j] = w.outline_wall_friction[j + 1];
        }
        shift_outline_down(j + 1, 1);
        --w.body_outline_count;
        if (j + 1 <= w.wall_back_end) {
          --w.wall_back_end;
          --w.wall_base_end;
        }
      } else if (b < a) {
        std::swap(w.outline_marks[j], w.outline_marks[j + 1]);
        std::swap(w.outline_wall_friction[j], w.outline_wall_friction[j + 1]);
        restart = true;
        break;
      }
    }
  }
}

void find_layer_crossings(int32 i, int32 kind, real x) {
  EarthPressureWork& w = work();
  const task::LayerLines& l = task::layer_lines;
  const int32 code = kind * 100 + i;
  real ys = 0.0f;
  bool on_ground = false;
  for (int32 p = 2; p <= l.point_count[0]; ++p) {
    if (l.line_x[0][p - 1] <= x && x <= l.line_x[0][p]) {
      ys = core::interpolate_linear(l.line_y[0][p - 1], l.line_y[0][p], l.line_x[0][p - 1], l.line_x[0][p], x);
      on_ground = true;
      break;
    }
  }
  if (!on_ground) {
    core::report_message(message_load_outside_ground);
    core::raise_run_status(1);
    return;
  }
  LoadTrace* const trace = kept_trace(x);
  const auto slope_of_layer = [&](int32 j) {
    return trace != nullptr ? kept_traces.slope[static_cast<std::size_t>(j)] : std::tan(layer_friction(j));
  };
  real m = slope_of_layer(1);
  // The line is traced on from crossing to crossing in double and its point on the face is
  // rounded once: each crossing rounded to a float in the task's coordinates moved the next
  // start, and the face point, by float steps, a different way wherever the task lay (a
  // crossing below 32 m rounds to half the step of one above).
  double sx = x;
  double sy = ys;
  double wx = unset_point;
  double wy = unset_point;
  int32 wt = 0;
  // Whether the start and the slope changed since the last walk to the wall back: below a
  // layer line that the spreading line does not cross it goes on from where it was, and meets
  // the back where it did.
  bool moved = true;
  const bool back_known = trace != nullptr && same_back(*trace);
  if (back_known) {
    wx = trace->back_crossing_x;
    wy = trace->back_crossing_y;
    wt = trace->back_segment_end;
  }
  // Whether the piece of the line from (sx, sy) at slope m towards the wall, ending at the abscissa
  // `to`, passes the top of the back above it: the line then reaches the wall above the body, as it
  // does from a load behind a section that stands on this one, and the load acts from the top of
  // the back down.
  const double top_x = w.body_outline_x[1];
  const double top_y = w.body_outline_y[1];
  const auto passes_above_top = [&](double to) {
    return sx > top_x && to <= top_x && sy - double{m} * (sx - top_x) > top_y;
  };
  for (int32 layer = 1; !back_known && layer <= layer_count(); ++layer) {
    // Where a walk finds a crossing, it is worked out again in double; without one, what the
    // walk leaves in xs and ys2 is not read.
    double ex = unset_point;
    double ey = unset_point;
    int32 from = 1;
    int32 to = l.point_count[layer];
    int32 flag = no_crossing;
    real xs = 0.0f;
    real ys2 = 0.0f;
    const real start_x = static_cast<real>(sx);
    const real start_y = static_cast<real>(sy);
    const auto kept_layer = static_cast<std::size_t>(layer);
    if (trace != nullptr && layer <= trace->traced) {
      ex = trace->crossing_x[kept_layer];
      ey = trace->crossing_y[kept_layer];
    } else {
      if (to >= 2) {
        find_slope_line_polyline_crossing(start_x, start_y, m, from, to, line_span(l.line_x[layer]),
                                          line_span(l.line_y[layer]), xs, ys2, flag);
        if (flag == crossing_found) {
          slope_line_crossing_in_double(sx, sy, m, l.line_x[layer][from], l.line_y[layer][from], l.line_x[layer][to],
                                        l.line_y[layer][to], ex, ey);
        }
      }
      if (trace != nullptr) {
        trace->crossing_x[kept_layer] = ex;
        trace->crossing_y[kept_layer] = ey;
        trace->traced = layer;
      }
    }
    if (moved) {
      from = 1;
      to = w.wall_back_end;
      flag = no_crossing;
      wx = unset_point;
      wy = unset_point;
      find_slope_line_polyline_crossing(start_x, start_y, m, from, to, outline_x_span(), outline_y_span(), xs, ys2,
                                        flag);
      if (flag == crossing_found) {
        slope_line_crossing_in_double(sx, sy, m, w.body_outline_x[from], w.body_outline_y[from], w.body_outline_x[to],
                                      w.body_outline_y[to], wx, wy);
        wt = to;
      }
    }
    moved = ex >= real_point_limit;
    if (moved) {
      if (wx > ex) break;
      if (passes_above_top(ex)) {
        wx = top_x;
        wy = top_y;
        wt = at_top_of_back;
        break;
      }
      sx = ex;
      sy = ey;
      m = slope_of_layer(layer + 1);
    }
  }
  if (!back_known && wx == unset_point && layer_count() >= 1 && passes_above_top(-1e30)) {
    wx = top_x;
    wy = top_y;
    wt = at_top_of_back;
  }
  if (trace != nullptr && !back_known) keep_back(*trace, wx, wy, wt);
  if (wx == unset_point) return;
  real level = w.body_outline_y[1];
  if (wt != at_top_of_back) {
    if (!shift_outline_up(wt)) return;
    w.body_outline_x[wt] = static_cast<real>(wx);
    w.body_outline_y[wt] = static_cast<real>(wy);
    w.outline_marks[wt] = code;
    w.outline_wall_friction[wt] = w.outline_wall_friction[wt - 1];
    ++w.body_outline_count;
    ++w.wall_back_end;
    ++w.wall_base_end;
    level = w.body_outline_y[wt];
  }
  if (kind == 2) {
    w.line_load_levels[1][i] = level;
  } else {
    w.area_load_levels[1][i] = level;
    const real start = w.area_load_x[1][i];
    const real end = w.area_load_x[2][i];
    w.area_load_share[i] =
        (start < w.body_outline_x[1] && w.body_outline_x[1] < end) ? end - w.body_outline_x[1] : end - start;
  }
}

}  // namespace calc
