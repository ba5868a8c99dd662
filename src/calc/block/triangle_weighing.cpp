// The weight of the soil of a sliding body by triangles, with the strength along its slip
// planes: each triangle parted into a mesh of cells, each cell weighed by the layer and the water
// side of its centroid, and the sums of a triangle kept for the next weighing of the same
// triangle under the same reads of the task.
//
// Rounding, speed and kept values: a cell centroid within 0.1 mm of a layer or water line counts as
// on it, a triangle's mesh points and the centroid's level and abscissa in double; each triangle's
// weight, moment and per-layer areas and lengths summed in double, the cells of a row that share a
// layer and a water side added together in their order where each line's segments decide it for the
// whole range, by their exact levels or across their slope, the layer and the water side decided
// apart, a range parted where the undecided line crosses a row of cells of one kind, the mesh rows
// and centroids four lanes at a time with AVX2; a weighed triangle's sums kept with what its
// weighing read of the task (of a rising line only the points around the triangle's window) and
// taken again wherever the task reads the same, up to four versions per triangle; the searches
// weigh for the layer sums alone (no weight, moment or failure-line forces), a triangle whose cells
// clear every line by a margin weighed without its rows; a body whose back plane meets the wall
// face below the head is the triangle up to that corner (`back_plane_meets_face`, which also ends
// the water on the face there).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>
#include "calc/block/block_check_work_data.h"
#include "calc/block/sliding_body.h"
#include "calc/geometry/levels.h"
#include "core/area_registry.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "graphics/graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

using task::toggle_on;
// Triangles smaller than this are not weighed (m2).
constexpr real smallest_triangle = 0.001f;
// Points of a body this close to the wall face or to each other count as one (m).
constexpr real face_point_tie = 0.001f;
// Divisions of each side of a weighed triangle.
constexpr int32 triangle_divisions = 50;
// Round corners and round levels put cell centroids on a layer or water line; the
// rounding of the task's coordinates then put them above it or below by some
// micrometres, as the task lay. A centroid this close to a line counts as on it (m).
constexpr real cell_level_tie = 1e-4f;

bool failed() { return core::program_state.run_status > 0; }

// The lengths of first sides and the squares of the cosines of their inclinations, for their two
// components: the cells along a triangle's first side have a few pairs of them, as their corners
// round to float. The last four pairs are held.
struct SideShape {
  struct Entry {
    bool known = false;
    std::uint32_t dx_bits = 0, dy_bits = 0;
    real length = 0.0f, cos2 = 0.0f;
  };
  std::array<Entry, 4> entries{};
  int32 next = 0;
};

std::uint32_t float_bits(real v) {
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The normal force on the piece of the bearing check's failure line that is the first
// side of a sub-triangle, added to its layer (bearing methods 4 and 7); `shape` holds the
// last side's length and inclination, taken again where the components differ.
void add_failure_line_normal_force(const real xs[3], const real ys[3], int32 layer, SideShape& shape) {
  BlockCheckWork& work = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const real xm = (xs[0] + xs[1]) / 2.0f, ym = (ys[0] + ys[1]) / 2.0f;
  const real dx = xs[1] - xs[0], dy = ys[1] - ys[0];
  const std::uint32_t dx_bits = float_bits(dx), dy_bits = float_bits(dy);
  const SideShape::Entry* held = nullptr;
  for (const SideShape::Entry& e : shape.entries)
    if (e.known && e.dx_bits == dx_bits && e.dy_bits == dy_bits) held = &e;
  if (held == nullptr) {
    const real alpha = dx == 0.0f ? core::pi / 2.0f : std::abs(std::atan(dy / dx));
    SideShape::Entry& e = shape.entries[static_cast<std::size_t>(shape.next)];
    shape.next = (shape.next + 1) % static_cast<int32>(shape.entries.size());
    e = {true, dx_bits, dy_bits, std::hypot(dx, dy), std::cos(alpha) * std::cos(alpha)};
    held = &e;
  }
  const real length = held->length;
  const real cos2 = held->cos2;
  real sigma = 0.0f;
  if (work.eff_left_x <= xm && xm <= work.eff_right_x) {
    const real base_y = b.base_x2 != b.base_x1
                            ? b.base_y1 + (b.base_y2 - b.base_y1) * (xm - b.base_x1) / (b.base_x2 - b.base_x1)
                            : b.base_y1;
    const real pressure = work.eff_area != 0.0f ? work.char_check.v / work.eff_area : 0.0f;
    sigma = (pressure + work.mean_gamma * (base_y - ym)) * cos2;
  } else if (xm < b.base_x1) {
    real ground = ym;
    int32 flag = 0;
    ground_level_at(xm, ground, flag);
    sigma = work.mean_gamma * (ground - ym) * cos2;
  } else {
    return;
  }
  work.failure_line_normal_sums[layer] += sigma * length * b.footing_length;
}

// The layer parameters that the weighing reads, and the layers, of the soil table: the loops take
// the table once, as each reach of a thread's task record goes through its access wrapper.
[[gnu::always_inline]] inline real layer_value(const task::SoilLayerTable& soils, int32 l, int32 column) {
  return soils.layer_parameters[l][column];
}
int32 layer_count(const task::SoilLayerTable& soils = task::soil_layer_table) {
  return std::clamp<int32>(soils.layer_count, 0, task::max_layers);
}

void clear_layer_sums() {
  BlockCheckWork& w = block_check_work;
  w.dry_area_sums.fill(0.0f);
  w.submerged_area_sums.fill(0.0f);
  w.layer_length_sums.fill(0.0f);
}

}  // namespace

namespace {

// The levels that a line gives at every abscissa of a range, as an interval that holds each
// level polyline_level_at computes there, rounding included. Known only for a line whose
// abscissae never decrease and that spans the whole range, so that no lookup in the range
// fails; a cell whose centroid lies clearly above or below the interval needs no lookup.
struct LevelBounds {
  bool known = false;
  double low = 0.0;
  double high = 0.0;
};

LevelBounds level_bounds(const PolylineWalk& walk, double x_low, double x_high) {
  LevelBounds b;
  const int32 n = std::min<int32>(walk.count, task::max_points);
  if (!walk.ascending || n < 2) return b;
  const task::PointCoords& px = *walk.px;
  const task::PointCoords& py = *walk.py;
  if (!(px[1] <= x_low && x_high <= px[n])) return b;
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  // The abscissae never decrease: no segment after one that starts beyond x_high reaches the range.
  for (int32 i = 2; i <= n && !(px[i - 1] > x_high); ++i) {
    if (px[i] < x_low) continue;
    for (const real y : {py[i - 1], py[i]}) {
      if (!std::isfinite(y)) return b;
      low = std::min(low, double{y});
      high = std::max(high, double{y});
    }
  }
  if (!(low <= high)) return b;
  // A level on a segment lies between its ends but for the rounding of the slope, the
  // offset and the sum, a few float steps of the largest level.
  const double rounding = 1e-5 * (1.0 + std::max(std::fabs(low), std::fabs(high)));
  b.known = true;
  b.low = low - rounding;
  b.high = high + rounding;
  return b;
}

// What every cell of one triangle reads from the task, taken once for the triangle: the
// groundwater line to look at (if any), the layer lines 0..layer_count as walks from
// cell to cell, and whether the bearing method wants the normal forces on the failure line.
struct CellLevels {
  bool groundwater = false;
  PolylineWalk water;
  int32 last_line = 0;
  std::array<PolylineWalk, task::max_layers + 1> lines;
  bool failure_line_normals = false;
  // The shape of the last first side that took a normal force.
  SideShape side_shape;
  // Bounds of the levels a line gives anywhere in the weighed triangle, where they are known.
  LevelBounds water_bounds;
  std::array<LevelBounds, task::max_layers + 1> line_bounds;
  // Where range_side starts its search on each line.
  int32 water_hint = 2;
  std::array<int32, task::max_layers + 1> line_hints{};
  // The lines a cell of the triangle has to test, in order, and the layer of the first line
  // that lies below every cell (-1 when none does): the lines known to lie above every cell
  // are left out, and no line after that one is reached.
  std::array<int32, task::max_layers + 1> tested{};
  int32 tested_count = 0;
  int32 layer_below_all = -1;
  // Whether every cell of the triangle lies above the water line (dry), every one below it
  // (submerged), or each has to be looked at.
  enum class Water { per_cell, dry, submerged } water_state = Water::per_cell;
  // The weight of one cell in each layer, dry and below the water line.
  std::array<real, task::max_layers + 1> dry_weight{};
  std::array<real, task::max_layers + 1> submerged_weight{};
};

// The cell weights of the layers for cells of the given area.
void set_cell_weights(CellLevels& c, real area) {
  const task::SoilLayerTable& soils = task::soil_layer_table;
  for (int32 l = 1; l <= c.last_line; ++l) {
    c.dry_weight[l] = area * layer_value(soils, l, 1);
    c.submerged_weight[l] = area * layer_value(soils, l, 2);
  }
}

// The areas and first-side lengths of weighed cells per layer, summed in double and added
// once: added cell by cell in float, the 2500 equal cell areas of a triangle were off by up
// to a ten-thousandth of a square metre, a different amount for each last bit of the cell area,
// and a corner's rounding where the task lay elsewhere moved the weight forty times further
// than it moves the area.
struct CellSums {
  std::array<double, task::max_layers + 1> dry{};
  std::array<double, task::max_layers + 1> submerged{};
  std::array<double, task::max_layers + 1> length{};
  // Adds the sums once to the layer sums of block_check_work.
  void add_to_work() const {
    BlockCheckWork& work = block_check_work;
    const int32 layers = layer_count();
    for (int32 l = 1; l <= layers; ++l) {
      work.dry_area_sums[l] += static_cast<real>(dry[l]);
      work.submerged_area_sums[l] += static_cast<real>(submerged[l]);
      work.layer_length_sums[l] += static_cast<real>(length[l]);
    }
  }
};

// Whether the bearing method wants the normal forces on the failure line.
bool failure_line_normals_wanted() {
  const int32 method = task::option_switches[task::switch_bearing_method];
  return method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435;
}

// The walk on layer line l.
void start_line_walk(CellLevels& c, int32 l) {
  const task::LayerLines& lines = task::layer_lines;
  start_polyline_walk(c.lines[l], lines.point_count[l], lines.line_x[l], lines.line_y[l]);
}

// The water line's walk and what the cells read besides the layer lines; the walks on these
// are started where they are needed: every one for a single cell, those down to the first line
// below a whole triangle for its cells (set_cell_bounds).
void set_cell_levels(CellLevels& c) {
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  // Without a groundwater line (switched off, or no line entered) the soil is dry.
  c.groundwater = task::option_switches[task::switch_groundwater_present] == toggle_on && g.point_count[1] >= 1;
  if (c.groundwater) start_polyline_walk(c.water, g.point_count[1], g.x[1], g.y[1]);
  c.last_line = layer_count();
  c.failure_line_normals = failure_line_normals_wanted();
}

// Where a triangle's cells lie: the abscissae a lookup for one of them may read the lines at
// (the range their bounds are taken over) and the range of their centroids' levels. The mesh
// points are the corners plus multiples of rounded divisions and may lie a little beyond them: the
// ranges are widened well beyond that.
struct CellWindow {
  double a = 0.0, b = 0.0;
  double lowest = 0.0, highest = 0.0;
  CellWindow(real x_low, real x_high, real y_low, real y_high) {
    const double margin = 0.01 + 1e-3 * (double{x_high} - x_low);
    a = x_low - margin;
    b = x_high + margin;
    const double y_margin = 0.01 + 1e-3 * (double{y_high} - y_low);
    lowest = y_low - y_margin;
    highest = y_high + y_margin;
  }
  // The window of the triangle p1-p2-p3.
  static CellWindow of(real x1, real y1, real x2, real y2, real x3, real y3) {
    return {std::min({x1, x2, x3}), std::max({x1, x2, x3}), std::min({y1, y2, y3}), std::max({y1, y2, y3})};
  }
  // Whether line l of the lines 0..last_line lies below every cell, by its bounds: no cell reads
  // a line after it.
  bool line_below_all(const LevelBounds& bl, int32 l, int32 last_line) const {
    const real tie = l < last_line ? cell_level_tie : 0.0f;
    return bl.known && lowest - tie > bl.high;
  }
};

// The level bounds of the lines over a triangle's window.
void set_cell_bounds(CellLevels& c, const CellWindow& window) {
  const double a = window.a;
  const double b = window.b;
  if (c.groundwater) c.water_bounds = level_bounds(c.water, a, b);
  const double lowest = window.lowest;
  const double highest = window.highest;
  c.tested_count = 0;
  c.layer_below_all = -1;
  c.water_state = CellLevels::Water::per_cell;
  const LevelBounds& w = c.water_bounds;
  if (c.groundwater && w.known && lowest + cell_level_tie > w.high) c.water_state = CellLevels::Water::dry;
  if (c.groundwater && w.known && highest + cell_level_tie < w.low) c.water_state = CellLevels::Water::submerged;
  // No cell reads a line after the first one below them all: its walk and bounds are not taken.
  for (int32 l = 0; l <= c.last_line; ++l) {
    start_line_walk(c, l);
    c.line_bounds[l] = level_bounds(c.lines[l], a, b);
    const LevelBounds& bl = c.line_bounds[l];
    const real tie = l < c.last_line ? cell_level_tie : 0.0f;
    if (window.line_below_all(bl, l, c.last_line)) {
      c.layer_below_all = l;
      return;
    }
    if (bl.known && highest - tie < bl.low) continue;
    c.tested[c.tested_count++] = l;
  }
}

// What a range of cells decided for all of them, and so for each of its parts: whether they lie
// below the water line, where that was decided, that the lines of the tested list before
// first_tested lie above none of them, and their layer, where that was decided. The water and
// the layer are decided each by itself: cells on either side of the water line may share a layer.
struct RangeKnown {
  bool water_known = false;
  bool submerged = false;
  int32 first_tested = 0;
  bool layer_known = false;
  int32 layer = 0;
};

// The layer that a range holding the cells decided for them all, where it did.
bool layer_decided_before(const RangeKnown& known, int32& layer) {
  if (!known.layer_known) return false;
  layer = known.layer;
  return true;
}

// The layer of a cell's centroid (0 above the ground surface) and whether it lies below the
// water line, as unit_weight_at_point finds them; false after a lookup outside a line, which
// is reported. y_sum is the sum of the three corners' ordinates in double: the centroid's level
// y_sum / 3 is divided only for a lookup, as the lines' bounds decide most cells with an
// estimate that lies much closer to it than the bounds' own margin.
[[gnu::always_inline]] inline bool cell_layer(CellLevels& c, real x_c, double y_sum, int32& layer, bool& submerged,
                                              const RangeKnown& known = {}) {
  // The centroid's level, summed and divided in double: the float sum of three ordinates
  // rounds to the float step of the sum, which changes with where the task lies (7.6e-6 m
  // for a sum of 107 m, 1.5e-5 m for 144 m), and a centroid a tenth of a millimetre off a
  // line fell on the one side of the tie or the other as the task lay.
  const double y_estimate = y_sum * (1.0 / 3.0);
  double y_c = 0.0;
  bool divided = false;
  auto level_of_centroid = [&] {
    if (!divided) y_c = y_sum / 3.0;
    divided = true;
    return y_c;
  };
  submerged = known.water_known ? known.submerged : c.water_state == CellLevels::Water::submerged;
  if (c.groundwater && c.water_state == CellLevels::Water::per_cell && !known.water_known) {
    // A centroid on the water line is dry.
    const LevelBounds& b = c.water_bounds;
    if (b.known && y_estimate + cell_level_tie > b.high) {
      submerged = false;
    } else if (b.known && y_estimate + cell_level_tie < b.low) {
      submerged = true;
    } else {
      real level = 0.0f;
      if (!polyline_walk_level_at(c.water, x_c, level)) {
        core::report_message(message_outside_groundwater_line);
        core::raise_run_status(1);
        return false;
      }
      submerged = level > level_of_centroid() + cell_level_tie;
    }
  }
  if (layer_decided_before(known, layer)) return true;
  for (int32 t = known.first_tested; t < c.tested_count; ++t) {
    const int32 l = c.tested[t];
    // A centroid on a line belongs to the layer below it; the lowest line takes none below.
    const real tie = l < c.last_line ? cell_level_tie : 0.0f;
    const LevelBounds& b = c.line_bounds[l];
    if (b.known && y_estimate - tie > b.high) {
      layer = l;
      return true;
    }
    if (b.known && y_estimate - tie < b.low) continue;
    real level = 0.0f;
    if (!polyline_walk_level_at(c.lines[l], x_c, level)) {
      core::report_message(message_outside_layer_line);
      core::raise_run_status(1);
      return false;
    }
    if (level < level_of_centroid() - tie) {
      layer = l;
      return true;
    }
  }
  if (c.layer_below_all >= 0) {
    layer = c.layer_below_all;
    return true;
  }
  core::report_message(message_no_layer_below);
  core::raise_run_status(1);
  return false;
}

// Whether a cell's first side of length s takes a normal force on the failure line.
bool side_takes_normal_force(real s) { return std::abs(s) > 1e-4f; }

// The side's normal force of a cell of the given layer where the bearing method asks for it (the
// corners in double, as a triangle's mesh points are exact).
[[gnu::always_inline]] inline void add_side_normal_force(const double xs[3], const double ys[3], real s, int32 layer,
                                                         bool failure_line_normals, SideShape& shape) {
  if (!failure_line_normals || !side_takes_normal_force(s)) return;
  const real fx[3] = {static_cast<real>(xs[0]), static_cast<real>(xs[1]), static_cast<real>(xs[2])};
  const real fy[3] = {static_cast<real>(ys[0]), static_cast<real>(ys[1]), static_cast<real>(ys[2])};
  add_failure_line_normal_force(fx, fy, layer, shape);
}

// The weight of a cell of the given layer (none above the ground surface), its area and
// first-side length added to the layer's sums, and the normal force on that side where the
// bearing method asks for it (the corners in double, as a triangle's mesh points are exact).
[[gnu::always_inline]] inline real add_cell(const double xs[3], const double ys[3], real area, real s, int32 layer,
                                            bool submerged, CellLevels& c, CellSums& sums) {
  if (layer == 0) return 0.0f;  // above the ground surface
  if (submerged) {
    sums.submerged[layer] += area;
  } else {
    sums.dry[layer] += area;
  }
  sums.length[layer] += s;
  add_side_normal_force(xs, ys, s, layer, c.failure_line_normals, c.side_shape);
  return submerged ? c.submerged_weight[layer] : c.dry_weight[layer];
}

// The abscissa of a cell's centroid, summed and divided in double and rounded once: the lines'
// levels are read there, and on a steep line the float sum's rounding moved the level by
// several times itself.
real centroid_abscissa(double a, double b, double c) { return static_cast<real>((a + b + c) / 3.0); }

// Two lanes of doubles, each taken with the operations of one number alone.
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));

void store_pair(double* p, DoublePair v) { std::memcpy(p, &v, sizeof v); }

// Whether every mesh point of a weighed triangle and every sum of three of them is finite: its
// corners are finite and far from the largest float.
bool finite_mesh(real x1, real y1, real x2, real y2, real x3, real y3) {
  constexpr real far = 1e30f;
  for (const real v : {x1, y1, x2, y2, x3, y3})
    if (!(std::fabs(v) < far)) return false;
  return true;
}

// What the weighing of a triangle in `window` reads from the task, as bits in reading order,
// each handed to `take`: whether the soil has a water line and that line, the layer count, the
// layer lines down to the first one below every cell (set_cell_bounds reads no line after it, and
// no cell has a layer below it) and the two unit weights of the layers down to it. Of a line whose
// abscissae never decrease, the lookups, the level bounds and the range tests within the window
// read no point but those from the last one before the window to the first one beyond it, and of
// the line's ends only whether they are among them: those points are taken, with those two facts.
// Of any other line every point is read (a lookup scans it from its first point). Two triangles
// of the same corners weighed under the same bits give the same sums, whatever the lines hold
// elsewhere.
template <class Take>
void visit_weighing_reads(const CellWindow& window, Take&& take) {
  auto add = [&](auto value) {
    std::uint32_t b = 0;
    static_assert(sizeof value == sizeof b);
    std::memcpy(&b, &value, sizeof b);
    take(b);
  };
  auto add_points = [&](const task::PointCoords& x, const task::PointCoords& y, int32 from, int32 to) {
    for (int32 p = from; p <= to; ++p) {
      add(x[p]);
      add(y[p]);
    }
  };
  // The line of a walk started on it, which tells whether its abscissae never decrease.
  auto add_line = [&](const PolylineWalk& walk) {
    const task::PointCoords& x = *walk.px;
    const task::PointCoords& y = *walk.py;
    const int32 n = std::min<int32>(walk.count, task::max_points);
    add(int32{walk.ascending});
    if (!walk.ascending) {
      add(walk.count);
      add_points(x, y, 1, n);
      return;
    }
    int32 first = 1;
    while (first < n && x[first + 1] < window.a) ++first;
    int32 last = first;
    while (last < n && !(x[last] > window.b)) ++last;
    add(int32{first == 1});
    add(int32{last == n});
    add(last - first);
    add_points(x, y, first, last);
  };
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  const bool groundwater =
      task::option_switches[task::switch_groundwater_present] == toggle_on && g.point_count[1] >= 1;
  add(int32{groundwater});
  PolylineWalk walk;
  if (groundwater) {
    start_polyline_walk(walk, g.point_count[1], g.x[1], g.y[1]);
    add_line(walk);
  }
  const int32 last_line = layer_count();
  add(last_line);
  const task::LayerLines& lines = task::layer_lines;
  int32 lowest_read = last_line;
  for (int32 l = 0; l <= last_line; ++l) {
    start_polyline_walk(walk, lines.point_count[l], lines.line_x[l], lines.line_y[l]);
    add_line(walk);
    if (window.line_below_all(level_bounds(walk, window.a, window.b), l, last_line)) {
      lowest_read = l;
      break;
    }
  }
  const task::SoilLayerTable& soils = task::soil_layer_table;
  for (int32 l = 1; l <= lowest_read; ++l) {
    add(layer_value(soils, l, 1));
    add(layer_value(soils, l, 2));
  }
}

void weighing_reads(const CellWindow& window, std::vector<std::uint32_t>& bits) {
  bits.clear();
  visit_weighing_reads(window, [&](std::uint32_t b) { bits.push_back(b); });
}

// The sums of one weighed triangle before they are added to block_check_work, and the layer of
// each first cell of its first row whose side on the failure line takes a normal force where the
// bearing method asks for it (0 for none): those forces read the block check's state of the
// moment and are added again, in the cells' order, each time the triangle is weighed.
struct TriangleSums {
  double weight = 0.0;
  double moment = 0.0;
  CellSums cells;
  std::array<std::int8_t, triangle_divisions + 1> side_layers{};
  // Whether weight and moment hold the triangle's sums: a weighing for the layer sums alone
  // does not take them.
  bool totals = false;
};
static_assert(task::max_layers <= 127, "a layer fits a side_layers entry");

// The mesh of a weighed triangle: a corner and the two float divisions of the sides from it.
struct TriangleMesh {
  real x1 = 0.0f, y1 = 0.0f, d1x = 0.0f, d1y = 0.0f, d2x = 0.0f, d2y = 0.0f;
  TriangleMesh(real ax, real ay, real bx, real by, real cx, real cy)
      : x1(ax),
        y1(ay),
        d1x((bx - ax) / triangle_divisions),
        d1y((by - ay) / triangle_divisions),
        d2x((cx - ax) / triangle_divisions),
        d2y((cy - ay) / triangle_divisions) {}
  // Points 0..count - 1 of mesh row j, each x1 + j d2x + k d1x as one point alone is taken, two
  // at a time (the arrays hold one lane more than count, rounded up to even).
  void row(int32 j, int32 count, double* xs, double* ys) const {
    const double base_x = double{x1} + j * double{d2x};
    const double base_y = double{y1} + j * double{d2y};
    // The multiples k, k + 1 counted on in double, exact as whole numbers.
    DoublePair kk = {0.0, 1.0};
    for (int32 k = 0; k < count; k += 2, kk += 2.0) {
      store_pair(&xs[k], base_x + kk * double{d1x});
      store_pair(&ys[k], base_y + kk * double{d1y});
    }
  }
};

// Whether the line of an ascending walk lies above every cell centroid of the mesh (or below it,
// with `below`) by more than `clearance` plus what the rounding of a centroid and of a level
// computed on the line can make of it. The exact centroids of either kind of cell fill a triangle:
// first cells (j, k) lie at x1 + (j + 1/3) d2 + (k - 2/3) d1 over j >= 0, k >= 1, j + k <= n,
// second cells at x1 + (j + 2/3) d2 + (k - 1/3) d1 over j + k <= n - 1. Between two of the line's
// points its height over such a triangle is linear, so that it is least at a corner of the
// triangle or where the triangle's top (bottom) meets one of the line's points. A cell that
// clears the line so is weighed as on that side of it by its bounds or a lookup alike.
bool line_clears_centroids(const PolylineWalk& walk, const TriangleMesh& mesh, bool below, double clearance) {
  const int32 n = std::min<int32>(walk.count, task::max_points);
  if (!walk.ascending || n < 2) return false;
  const task::PointCoords& px = *walk.px;
  const task::PointCoords& py = *walk.py;
  constexpr double d = triangle_divisions;
  const double sign = below ? -1.0 : 1.0;
  struct Corner {
    double x, y;
  };
  const auto centroid = [&](double j, double k) {
    return Corner{double{mesh.x1} + j * double{mesh.d2x} + k * double{mesh.d1x},
                  double{mesh.y1} + j * double{mesh.d2y} + k * double{mesh.d1y}};
  };
  const std::array<std::array<Corner, 3>, 2> hulls = {
      {{centroid(1.0 / 3.0, 1.0 / 3.0), centroid(1.0 / 3.0, d - 2.0 / 3.0), centroid(d - 2.0 / 3.0, 1.0 / 3.0)},
       {centroid(2.0 / 3.0, 2.0 / 3.0), centroid(2.0 / 3.0, d - 4.0 / 3.0), centroid(d - 4.0 / 3.0, 2.0 / 3.0)}}};
  for (const std::array<Corner, 3>& h : hulls) {
    const double lo = std::min({h[0].x, h[1].x, h[2].x}), hi = std::max({h[0].x, h[1].x, h[2].x});
    if (!(px[1] < lo && hi < px[n])) return false;
    double far = 1.0, steepest = 0.0;
    for (const Corner& c : h) far = std::max({far, std::fabs(c.x), std::fabs(c.y)});
    // The least of two heights; a height that is not a number is the least.
    const auto lower = [](double a, double b) { return std::isnan(a) || b >= a ? a : b; };
    // The line's height over the point (x, y), the least of the segments that hold x.
    const auto height = [&](double x, double y) {
      double least = std::numeric_limits<double>::infinity();
      for (int32 i = 2; i <= n && !(px[i - 1] > x); ++i) {
        if (px[i] < x) continue;
        const double xa = px[i - 1], xb = px[i], ya = py[i - 1], yb = py[i];
        far = std::max({far, std::fabs(ya), std::fabs(yb)});
        if (xa == xb) {  // a vertical segment: the nearer of its ends
          least = lower(least, below ? y - std::max(ya, yb) : std::min(ya, yb) - y);
          continue;
        }
        const double slope = (yb - ya) / (xb - xa);
        steepest = std::max(steepest, std::fabs(slope));
        least = lower(least, sign * (ya + slope * (x - xa) - y));
      }
      return least;
    };
    double least = std::numeric_limits<double>::infinity();
    for (const Corner& c : h) least = lower(least, height(c.x, c.y));
    for (int32 i = 1; i <= n && !(px[i] >= hi); ++i) {
      if (!(px[i] > lo)) continue;
      // The triangle's top (bottom) at the point's abscissa.
      const double x = px[i];
      double edge_y = -sign * std::numeric_limits<double>::infinity();
      for (int32 e = 0; e < 3; ++e) {
        const Corner& a = h[e];
        const Corner& b = h[(e + 1) % 3];
        if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        edge_y = below ? std::min(edge_y, y) : std::max(edge_y, y);
      }
      if (std::isfinite(edge_y)) least = lower(least, height(x, edge_y));
    }
    // The rounding: of a centroid's abscissa to float, times the steepest slope, and of a level
    // computed in float, with much to spare.
    const double rounding = 1e-3 + 1e-5 * far * (1.0 + steepest);
    if (!(least > clearance + rounding)) return false;
  }
  return true;
}

// The lines a triangle's cells test, narrowed by the centroids' triangles (line_clears_centroids):
// a tested line that clears every centroid from above is not tested, the first one that clears
// them all from below is the one below all, and a water line clear of them all leaves every cell
// on its side. Each cell is weighed as before; where no line is left to test and the water is
// decided, every cell shares one layer and one water side. Only a triangle with few lines to test
// is narrowed, and only up to the first line that passes among its cells: one crossed by many
// lines gains little by it.
void narrow_cell_levels(CellLevels& c, const TriangleMesh& mesh) {
  constexpr int32 most_lines_narrowed = 3;
  if (c.tested_count > most_lines_narrowed) return;
  if (c.groundwater && c.water_state == CellLevels::Water::per_cell && c.water_bounds.known) {
    if (line_clears_centroids(c.water, mesh, true, cell_level_tie)) c.water_state = CellLevels::Water::dry;
    if (line_clears_centroids(c.water, mesh, false, cell_level_tie)) c.water_state = CellLevels::Water::submerged;
  }
  int32 kept_count = 0;
  for (int32 t = 0; t < c.tested_count; ++t) {
    const int32 l = c.tested[t];
    if (!c.line_bounds[l].known) {
      c.tested[kept_count++] = l;
      continue;
    }
    const double tie = l < c.last_line ? cell_level_tie : 0.0f;
    if (line_clears_centroids(c.lines[l], mesh, false, tie)) continue;
    if (line_clears_centroids(c.lines[l], mesh, true, tie)) {
      c.layer_below_all = l;
      c.tested_count = kept_count;
      return;
    }
    // The line passes among the cells: it and the lines after it are tested.
    for (int32 u = t; u < c.tested_count; ++u) c.tested[kept_count++] = c.tested[u];
    break;
  }
  c.tested_count = kept_count;
}

// A mesh row's points, or a row's centroids' abscissae, and the lanes beyond them that the work on
// four at a time reads and writes.
using MeshRow = std::array<double, triangle_divisions + 6>;

template <int32 L>
struct Lanes {
  typedef double Doubles __attribute__((vector_size(L * sizeof(double))));
  typedef float Floats __attribute__((vector_size(L * sizeof(float))));
};

// The sum of three runs of L doubles from a, b and c, lane by lane, divided by 3, rounded to float
// and held in double again, into x_c.
template <int32 L>
[[gnu::always_inline]] inline void centroid_lanes(const double* a, const double* b, const double* c, double* x_c) {
  typename Lanes<L>::Doubles va, vb, vc;
  std::memcpy(&va, a, sizeof va);
  std::memcpy(&vb, b, sizeof vb);
  std::memcpy(&vc, c, sizeof vc);
  const typename Lanes<L>::Doubles q = (va + vb + vc) / 3.0;
  const auto rounded =
      __builtin_convertvector(__builtin_convertvector(q, typename Lanes<L>::Floats), typename Lanes<L>::Doubles);
  std::memcpy(x_c, &rounded, sizeof rounded);
}

// The parts of the work of a row of cells: the points of the next mesh row, the centroids'
// abscissae of its cells, or both.
enum class RowWork { points, centroids, both };

// The work of row j of cells before its cells are weighed, L lanes at a time: the points of mesh
// row j + 1 (m of them) as TriangleMesh::row takes each, and the centroids' abscissae of the first
// cells 1..m and the second cells 1..m - 1, each summed and divided in double, rounded to float and
// held in double (as centroid_abscissa takes each). Each lane takes the operations of one number
// alone.
template <int32 L>
[[gnu::always_inline]] inline void row_work(RowWork what, const TriangleMesh& mesh, int32 j, int32 m,
                                            const double* row_x, double* next_x, double* next_y, double* first_x,
                                            double* second_x) {
  using Doubles = typename Lanes<L>::Doubles;
  if (what != RowWork::centroids) {
    const double base_x = double{mesh.x1} + (j + 1) * double{mesh.d2x};
    const double base_y = double{mesh.y1} + (j + 1) * double{mesh.d2y};
    Doubles kk;
    for (int32 l = 0; l < L; ++l) kk[l] = l;
    for (int32 k = 0; k < m; k += L, kk += L) {
      const Doubles x = base_x + kk * double{mesh.d1x};
      const Doubles y = base_y + kk * double{mesh.d1y};
      std::memcpy(&next_x[k], &x, sizeof x);
      std::memcpy(&next_y[k], &y, sizeof y);
    }
  }
  if (what == RowWork::points) return;
  for (int32 k = 1; k <= m; k += L) centroid_lanes<L>(&row_x[k - 1], &row_x[k], &next_x[k - 1], &first_x[k]);
  for (int32 k = 1; k < m; k += L) centroid_lanes<L>(&row_x[k], &next_x[k - 1], &next_x[k], &second_x[k]);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void row_work_avx2(RowWork what, const TriangleMesh& mesh, int32 j, int32 m,
                                                   const double* row_x, double* next_x, double* next_y, double* first_x,
                                                   double* second_x) {
  row_work<4>(what, mesh, j, m, row_x, next_x, next_y, first_x, second_x);
}

bool avx2_present() {
  static const bool present = __builtin_cpu_supports("avx2");
  return present;
}
#endif

void row_work_plain(RowWork what, const TriangleMesh& mesh, int32 j, int32 m, const double* row_x, double* next_x,
                    double* next_y, double* first_x, double* second_x) {
  row_work<2>(what, mesh, j, m, row_x, next_x, next_y, first_x, second_x);
}

// The row's work four at a time where the processor has AVX2, else two at a time: the same bits.
void work_of_row(RowWork what, const TriangleMesh& mesh, int32 j, int32 m, const double* row_x, double* next_x,
                 double* next_y, double* first_x, double* second_x) {
#if defined(__x86_64__)
  if (avx2_present()) {
    row_work_avx2(what, mesh, j, m, row_x, next_x, next_y, first_x, second_x);
    return;
  }
#endif
  row_work_plain(what, mesh, j, m, row_x, next_x, next_y, first_x, second_x);
}

// The normal forces on the first sides of a kept triangle's first row, in the cells' order, as
// its weighing added them.
void add_kept_side_normal_forces(const TriangleMesh& mesh, const TriangleSums& t) {
  MeshRow row_x{}, row_y{}, next_x{}, next_y{};
  mesh.row(0, triangle_divisions + 1, row_x.data(), row_y.data());
  mesh.row(1, triangle_divisions, next_x.data(), next_y.data());
  SideShape shape;
  for (int32 k = 1; k <= triangle_divisions; ++k) {
    if (t.side_layers[k] == 0) continue;
    const real fx[3] = {static_cast<real>(row_x[k - 1]), static_cast<real>(row_x[k]), static_cast<real>(next_x[k - 1])};
    const real fy[3] = {static_cast<real>(row_y[k - 1]), static_cast<real>(row_y[k]), static_cast<real>(next_y[k - 1])};
    add_failure_line_normal_force(fx, fy, t.side_layers[k], shape);
  }
}

using TriangleCorners = std::array<std::uint32_t, 6>;

struct CornersHash {
  std::size_t operator()(const TriangleCorners& c) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t v : c) h = (h ^ v) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

// The searches weigh the same triangles again and again (the wedge between the wall head and
// the ground, a front body at each kink of the next, the same bodies in each stage): the sums of
// the triangles weighed, each with what its weighing read from the task (weighing_reads, all held
// one after another in `reads`), taken again where the task reads the same. A triangle is kept
// under the last few tasks it was weighed in: each search goes through every stage, whose lines
// before the wall differ, and the next search meets the same bodies in the first stage again.
// Triangles that failed are not kept; the normal forces on a kept triangle's failure line are
// added again from its first row's layers.
struct KeptTriangle {
  TriangleSums sums;
  std::size_t reads_from = 0, reads_count = 0;
};
// The triangles kept: its answers are a pure function of the corners and what the task reads, so
// that a weighing on any thread takes what one on another thread kept. The store is written only
// where no unit runs: while a parallel step runs, each worker reads it without a lock and keeps
// what it weighs aside (pending_triangles), and the store takes those after the step.
struct WeighedTriangles {
  std::vector<std::uint32_t> reads;
  // The versions of each triangle, the latest last.
  std::unordered_map<TriangleCorners, std::vector<KeptTriangle>, CornersHash> triangles;
  // The weighings that took a kept triangle.
  std::uint64_t taken_again = 0;
  // Which version of the triangle's corners was weighed under what the task reads now
  // (reads_now); versions.size() for none.
  std::size_t version_now(const std::vector<KeptTriangle>& versions, const std::uint32_t* reads_now,
                          std::size_t reads_count) const {
    std::size_t v = 0;
    for (; v < versions.size(); ++v) {
      const KeptTriangle& t = versions[v];
      if (t.reads_count == reads_count &&
          std::equal(reads_now, reads_now + reads_count, reads.begin() + static_cast<std::ptrdiff_t>(t.reads_from)))
        break;
    }
    return v;
  }
  // The sums kept of the triangle under what the task reads now, null for none; sums kept without
  // the totals serve only a weighing for the layer sums.
  const TriangleSums* find(const TriangleCorners& corners, const std::vector<std::uint32_t>& reads_now,
                           bool totals) const {
    const auto found = triangles.find(corners);
    if (found == triangles.end()) return nullptr;
    const std::size_t v = version_now(found->second, reads_now.data(), reads_now.size());
    if (v == found->second.size() || !(found->second[v].sums.totals || !totals)) return nullptr;
    return &found->second[v].sums;
  }
};
WeighedTriangles weighed_triangles;
PELLISTO_RESET_AREA(weighed_triangles);
// What each worker of the parallel step in progress weighed, in the store after the step
// (take_pending_triangles); empty outside a step.
std::array<WeighedTriangles, core::most_unit_workers> pending_triangles;
// What the task reads for the triangle this thread weighs.
thread_local std::vector<std::uint32_t> triangle_reads_now;

// No more triangles than this are kept, and no more words of what they read (some 12 MB for each
// version a triangle keeps, and 16 MB); beyond either, the kept ones are given up. No triangle
// keeps more than kept_versions versions: a new one takes the place of the oldest.
constexpr std::size_t kept_triangles = 20000;
constexpr std::size_t kept_reads = std::size_t{4} << 20;
constexpr std::size_t kept_versions = 4;

// Keeps the sums of a triangle weighed under `reads` (count words) in the store. A version under
// the same reads is replaced where it lacks the totals that these hold.
void keep_triangle(WeighedTriangles& kept, const TriangleCorners& corners, const TriangleSums& sums,
                   const std::uint32_t* reads, std::size_t count) {
  if (kept.triangles.size() >= kept_triangles || kept.reads.size() + count > kept_reads) {
    kept.triangles.clear();
    kept.reads.clear();
  }
  std::vector<KeptTriangle>& versions = kept.triangles[corners];
  const std::size_t same = kept.version_now(versions, reads, count);
  if (same < versions.size()) {
    if (sums.totals || !versions[same].sums.totals) versions[same].sums = sums;
    return;
  }
  if (versions.size() >= kept_versions) versions.erase(versions.begin());
  versions.push_back({sums, kept.reads.size(), count});
  kept.reads.insert(kept.reads.end(), reads, reads + count);
}

// After a parallel step: the triangles each worker weighed into the store, worker by worker, the
// oldest version of each first (the order changes what is kept, never a result).
void take_pending_triangles(int32 workers) {
  WeighedTriangles& kept = weighed_triangles;
  for (int32 w = 0; w < workers; ++w) {
    WeighedTriangles& pending = pending_triangles[static_cast<std::size_t>(w)];
    kept.taken_again += pending.taken_again;
    pending.taken_again = 0;
    if (pending.triangles.empty()) continue;
    for (const auto& [corners, versions] : pending.triangles) {
      for (const KeptTriangle& t : versions) {
        keep_triangle(kept, corners, t.sums, pending.reads.data() + t.reads_from, t.reads_count);
      }
    }
    pending.triangles.clear();
    pending.reads.clear();
  }
}
[[maybe_unused]] const bool pending_triangles_taken = core::register_step_merge(take_pending_triangles);

// The centroids of a range of cells in one row: the extremes of their abscissae and levels (the
// levels in double, as a cell's own), and the end cells of either kind.
struct CellRange {
  real x_low = 0.0f, x_high = 0.0f;
  double y_low = 0.0, y_high = 0.0;
  int32 ends = 0;
  std::array<real, 4> end_x{};
  std::array<double, 4> end_y{};
};

// How every centroid of a range lies against a line: above it, not above it, or either.
enum class RangeSide { above, not_above, either };

// The relative rounding of a level computed in float on a segment and of a centroid's abscissa
// rounded to float, four times the float unit.
constexpr double float_rounding = 2.4e-7;
// The relative rounding of the mesh points and centroids in double, with as much to spare.
constexpr double double_rounding = 1e-12;

// How the centroids of a range lie against the line of a walk raised by `offset`: above where
// each one lies above its level (or on it, where on_counts_above), not above where none does.
// Each segment that a lookup in the range may read decides for every centroid of the range:
// by the levels at the ends of its part of the range, which bound the levels between exactly
// (the computed level is monotone in x on a segment, as each rounded operation of it is), or,
// on a sloping segment, by the centroids' heights y - s x across its slope s, which change
// linearly along a row of cells of one kind, so that the end cells bound them but for the
// rounding of the levels and the abscissae. Either where no segment decides, or where a lookup
// may fail: on a line that does not ascend or does not span the range. hint is the segment the
// search starts from and is kept for the next range.
RangeSide range_side(const PolylineWalk& walk, int32& hint, const CellRange& r, double offset, bool on_counts_above) {
  if (!walk.ascending) return RangeSide::either;
  const task::PointCoords& px = *walk.px;
  const task::PointCoords& py = *walk.py;
  const int32 n = std::min<int32>(walk.count, task::max_points);
  if (!(px[1] <= r.x_low && r.x_high <= px[n])) return RangeSide::either;
  // The first segment whose end lies at or beyond x_low: the one a lookup at x_low reads.
  int32 i = std::clamp<int32>(hint, 2, n);
  while (i > 2 && px[i - 1] >= r.x_low) --i;
  while (i < n && px[i] < r.x_low) ++i;
  hint = i;
  const double y_above = r.y_low + offset;
  const double y_below = r.y_high + offset;
  RangeSide side = RangeSide::either;
  for (bool first = true;; ++i, first = false) {
    const real a = std::max(r.x_low, px[i - 1]);
    const real b = std::min(r.x_high, px[i]);
    const bool sloping = px[i] != px[i - 1];
    const real slope = sloping ? (py[i - 1] - py[i]) / (px[i - 1] - px[i]) : 0.0f;
    const real level_a = sloping ? slope * (a - px[i]) + py[i] : py[i];
    const real level_b = sloping ? slope * (b - px[i]) + py[i] : py[i];
    if (!(std::isfinite(level_a) && std::isfinite(level_b))) return RangeSide::either;
    const real low = std::min(level_a, level_b), high = std::max(level_a, level_b);
    RangeSide here = RangeSide::either;
    if (on_counts_above ? high <= y_above : high < y_above) {
      here = RangeSide::above;
    } else if (on_counts_above ? low > y_below : low >= y_below) {
      here = RangeSide::not_above;
    } else if (sloping) {
      const double s = slope;
      double q_low = std::numeric_limits<double>::infinity(), q_high = -q_low;
      for (int32 e = 0; e < r.ends; ++e) {
        const double q = r.end_y[e] - s * r.end_x[e];
        q_low = std::min(q_low, q);
        q_high = std::max(q_high, q);
      }
      const double x_far = std::max(std::fabs(double{r.x_low}), std::fabs(double{r.x_high}));
      const double reach = std::max(std::fabs(double{a} - px[i]), std::fabs(double{b} - px[i]));
      const double y_far = std::max(std::fabs(r.y_low), std::fabs(r.y_high));
      const double rounding = float_rounding * (std::fabs(s) * (3.0 * reach + x_far) + std::fabs(double{py[i]})) +
                              double_rounding * (1.0 + y_far + std::fabs(double{py[i]}) + std::fabs(s) * x_far);
      // Height of the centroids over the line: y + offset less the level s (x - x_i) + y_i.
      const double rise = s * px[i] - py[i] + offset;
      if (q_low + rise - rounding > 0.0) {
        here = RangeSide::above;
      } else if (q_high + rise + rounding < 0.0) {
        here = RangeSide::not_above;
      }
    }
    if (here == RangeSide::either || (!first && here != side)) return RangeSide::either;
    side = here;
    // The segment that holds x_high is the last one a lookup in the range can read.
    if (i == n || px[i] >= r.x_high) break;
  }
  return side;
}

// How the centroids of a range lie against a line raised by `offset`, as range_side tells it, by
// the bounds of the line's levels over the whole triangle alone: where the range lies clearly above
// or below them, no segment need be looked at. The margin holds the rounding of a centroid's level
// estimate, which cell_layer compares with the bounds.
[[gnu::always_inline]] inline RangeSide bounds_side(const LevelBounds& b, const CellRange& r, double offset) {
  if (!b.known) return RangeSide::either;
  const double margin = 1e-9 * (1.0 + std::max(std::fabs(r.y_low), std::fabs(r.y_high)));
  if (b.high < r.y_low + offset - margin) return RangeSide::above;
  if (b.low > r.y_high + offset + margin) return RangeSide::not_above;
  return RangeSide::either;
}

// The line a range's cells may lie on either side of: a layer line, the water line, or none
// known (a lookup may fail, or no line lies below them).
constexpr int32 straddled_water = -1;
constexpr int32 straddled_none = -2;

// The layer that every cell of a range shares, as range_layer decides it (false where they may differ).
bool range_line_layer(CellLevels& c, const CellRange& r, RangeKnown& known, int32& layer, int32& straddled) {
  if (layer_decided_before(known, layer)) return true;
  for (int32 t = known.first_tested; t < c.tested_count; ++t) {
    const int32 l = c.tested[t];
    const real tie = l < c.last_line ? cell_level_tie : 0.0f;
    RangeSide side = bounds_side(c.line_bounds[l], r, -double{tie});
    if (side == RangeSide::either) side = range_side(c.lines[l], c.line_hints[l], r, -double{tie}, false);
    if (side == RangeSide::above) {
      layer = l;
      known.layer_known = true;
      known.layer = l;
      return true;
    }
    if (side == RangeSide::either) {
      straddled = l;
      known.first_tested = t;
      return false;
    }
  }
  layer = c.layer_below_all;
  if (layer < 0) return false;
  known.layer_known = true;
  known.layer = layer;
  return true;
}

// The layer and the water side that every cell of a range shares, where the lines decide them
// for all its cells alike, in the order and with the ties of cell_layer. False where the cells
// may differ or a lookup may fail: each of them is then looked at by itself, and straddled
// names the line that left the cells undecided. known is what a range holding this one decided;
// it is widened by what this range decides for all its cells.
bool range_layer(CellLevels& c, const CellRange& r, RangeKnown& known, int32& layer, bool& submerged,
                 int32& straddled) {
  straddled = straddled_none;
  submerged = known.water_known ? known.submerged : c.water_state == CellLevels::Water::submerged;
  bool water_decided = true;
  if (c.groundwater && c.water_state == CellLevels::Water::per_cell && !known.water_known) {
    // A centroid on the water line is dry.
    RangeSide side = bounds_side(c.water_bounds, r, cell_level_tie);
    if (side == RangeSide::either) side = range_side(c.water, c.water_hint, r, cell_level_tie, true);
    switch (side) {
      case RangeSide::above:
        submerged = false;
        break;
      case RangeSide::not_above:
        submerged = true;
        break;
      case RangeSide::either:
        water_decided = false;
        break;
    }
    if (water_decided) {
      known.water_known = true;
      known.submerged = submerged;
    }
  }
  // The layer is decided for the range even where the water line passes through it: its parts
  // then look at the water line alone. The water line is the one the range is parted at.
  int32 straddled_line = straddled_none;
  const bool layer_decided = range_line_layer(c, r, known, layer, straddled_line);
  straddled = water_decided ? straddled_line : straddled_water;
  return water_decided && layer_decided;
}

}  // namespace

void unit_weight_at_point(const real xs[3], const real ys[3], real area, real s, real& x_c, real& w) {
  CellLevels c;
  set_cell_levels(c);
  for (int32 l = 0; l <= c.last_line; ++l) start_line_walk(c, l);
  CellSums sums;
  const double dxs[3] = {xs[0], xs[1], xs[2]};
  set_cell_weights(c, area);
  // One cell: every line is looked up.
  c.tested_count = c.last_line + 1;
  for (int32 l = 0; l <= c.last_line; ++l) c.tested[l] = l;
  const double dys[3] = {ys[0], ys[1], ys[2]};
  x_c = centroid_abscissa(dxs[0], dxs[1], dxs[2]);
  w = 0.0f;
  int32 layer = 0;
  bool submerged = false;
  if (cell_layer(c, x_c, dys[0] + dys[1] + dys[2], layer, submerged))
    w = add_cell(dxs, dys, area, s, layer, submerged, c, sums);
  sums.add_to_work();
}

namespace {

// A range of cells k0..k1 of a row waiting to be weighed, with what a range holding it decided.
struct PendingCells {
  int32 k0 = 0, k1 = 0;
  RangeKnown known;
};

// The fresh weighing of one triangle: what its cells read (levels), the sums of its cells, the
// mesh rows in hand with their centroids' abscissae, and the ranges of cells of the row in hand
// waiting. With totals the cells' weights and moments are summed and the normal forces on the
// failure line are added where the bearing method asks for them; without, the layer sums alone
// are taken, to the same bits, with the centroids' abscissae only where the cells' lines are
// looked up.
struct TriangleWeighing {
  static constexpr int32 n = triangle_divisions;
  // The first centroids of a row read without totals that are each taken alone, as the row's work
  // takes them; the row's work takes the rest.
  static constexpr int32 centroids_taken_alone = 12;

  TriangleWeighing(const TriangleMesh& mesh_, bool totals_) : mesh(mesh_), totals(totals_) {}

  const TriangleMesh& mesh;
  const bool totals;
  BlockCheckWork& work = block_check_work;
  // The area of a cell.
  real a = 0.0f;
  CellLevels levels;
  // Only a lookup outside a line raises the status within the triangle: one raised before
  // stops the weighing after the first cell.
  bool failed_before = false;
  // Ranges are taken only where every mesh point is finite, and not where a failure before the
  // triangle stops the weighing after its first cell.
  bool ranges = false;
  // Every cell in one layer and on one side of the water.
  bool uniform = false;
  CellSums sums;
  // The layers of the first row's cells whose sides take a normal force, kept with the sums.
  std::array<std::int8_t, n + 1> side_layers{};
  // The cells' weights and moments are summed in double and added once: summed cell by
  // cell in float, the moment about the task's origin (thousands of terms of weight times
  // an abscissa of tens of metres) lost a millimetre of the centroid, a different one
  // wherever the task lay.
  double weight = 0.0;
  double moment = 0.0;
  // The mesh points are taken in double, where a corner plus whole multiples of the two float
  // divisions is exact and moves with the task. Summed in float each point rounded to the step
  // of its level, 1.9e-6 m below y = 32 and 3.8e-6 m above, and a centroid a tenth of a
  // millimetre above a line fell on the one side of the tie or the other as the task lay.
  // Row j of cells lies between mesh rows j and j + 1: cell k - 1/2 on mesh points (j, k - 1),
  // (j, k), (j + 1, k - 1), then cell k on (j, k), (j + 1, k - 1), (j + 1, k). The rows' points
  // and the centroids' abscissae are taken for the whole row first, several at a time (the arrays
  // hold the lanes beyond a row); each mesh row once, as the next row and then as the row.
  std::array<MeshRow, 2> mesh_x{}, mesh_y{};
  double* row_x = mesh_x[0].data();
  double* row_y = mesh_y[0].data();
  double* next_x = mesh_x[1].data();
  double* next_y = mesh_y[1].data();
  // The centroids' abscissae, rounded to float as the cells read the lines there, and held in
  // double as their moments take them.
  MeshRow first_x{}, second_x{};
  // The row in hand (m first cells), how many centroids are still taken alone, and whether the
  // row's work took its centroids.
  int32 row_j = 0, row_m = 0, alone_left = 0;
  bool row_centroids = false;
  // The first sides of the first row's cells, the triangle's first side; a side of the same
  // extent as the one before it has its length.
  std::array<real, n + 1> sides{};
  // A row's cells go by ranges, in order: a range whose cells share a layer and a water side is
  // added at once; any other is parted at the cells where the line that left it undecided is
  // estimated to cross, which are looked at one by one. The ranges waiting are disjoint.
  std::array<PendingCells, n + 1> pending{};

  // The cell area, what the cells read and how far the lines decide them before any is weighed.
  [[gnu::always_inline]] void prepare() {
    const real x1 = work.body_triangle_x[1], y1 = work.body_triangle_y[1];
    const real x2 = work.body_triangle_x[2], y2 = work.body_triangle_y[2];
    const real x3 = work.body_triangle_x[3], y3 = work.body_triangle_y[3];
    const double l1 = std::hypot(x2 - x1, y2 - y1);
    const double l2 = std::hypot(x3 - x2, y3 - y2);
    const double l3 = std::hypot(x1 - x3, y1 - y3);
    const double p = (l1 + l2 + l3) / 2.0;
    const real area = static_cast<real>(std::sqrt(std::max(0.0, p * (p - l1) * (p - l2) * (p - l3))));
    a = area / static_cast<real>(n * n);
    set_cell_levels(levels);
    if (!totals) levels.failure_line_normals = false;
    set_cell_bounds(levels, CellWindow::of(x1, y1, x2, y2, x3, y3));
    set_cell_weights(levels, a);
    failed_before = failed();
    ranges = !failed_before && finite_mesh(x1, y1, x2, y2, x3, y3);
    if (ranges && !totals) narrow_cell_levels(levels, mesh);
    uniform = ranges && !totals && levels.tested_count == 0 && levels.layer_below_all >= 0 &&
              (!levels.groundwater || levels.water_state != CellLevels::Water::per_cell);
    row_centroids = totals;
  }

  // The triangle's sums added to block_check_work.
  void add_sums() {
    if (totals) {
      work.weight_sum += static_cast<real>(weight);
      work.weight_moment_sum += static_cast<real>(moment);
    }
    sums.add_to_work();
  }

  // Whether the centroids' abscissae of the row in hand are those of the row's work: without
  // totals most rows read only a few, and the row's work takes them once the first few were taken.
  [[gnu::always_inline]] bool centroids_of_row() {
    if (row_centroids || alone_left-- > 0) return row_centroids;
    work_of_row(RowWork::centroids, mesh, row_j, row_m, row_x, next_x, next_y, first_x.data(), second_x.data());
    row_centroids = true;
    return true;
  }
  // The centroids' abscissae of the first and the second cell k of the row in hand.
  [[gnu::always_inline]] double first_xc(int32 k) {
    return centroids_of_row() ? first_x[k] : double{centroid_abscissa(row_x[k - 1], row_x[k], next_x[k - 1])};
  }
  [[gnu::always_inline]] double second_xc(int32 k) {
    return centroids_of_row() ? second_x[k] : double{centroid_abscissa(row_x[k], next_x[k - 1], next_x[k])};
  }
  // The sums of the corners' ordinates of the first and the second cell k.
  [[gnu::always_inline]] double first_y(int32 k) const { return row_y[k - 1] + row_y[k] + next_y[k - 1]; }
  [[gnu::always_inline]] double second_y(int32 k) const { return row_y[k] + next_y[k - 1] + next_y[k]; }

  // One cell with the corners xs, ys and the centroid's abscissa x_c; cell k of the first row
  // takes side k (0 for any other cell). False where the weighing stops.
  [[gnu::always_inline]] bool weigh(const double xs[3], const double ys[3], real x_c, real s, int32 side,
                                    const RangeKnown& known) {
    int32 layer = 0;
    bool submerged = false;
    if (!cell_layer(levels, x_c, ys[0] + ys[1] + ys[2], layer, submerged, known)) return false;
    const real w = add_cell(xs, ys, a, s, layer, submerged, levels, sums);
    if (side > 0 && side_takes_normal_force(s)) side_layers[side] = static_cast<std::int8_t>(layer);
    // A run that failed before stops after its first cell, as after a failed lookup.
    if (failed_before) return false;
    if (totals) {
      weight += w;
      moment += static_cast<double>(w) * x_c;
    }
    return true;
  }

  // The cells k0..k1 of row j (m first cells) looked at one by one, with what a range holding
  // them decided; false where the weighing stops.
  bool weigh_each(int32 j, int32 m, int32 k0, int32 k1, const RangeKnown& known) {
    for (int32 k = k0; k <= k1; ++k) {
      const double xs1[3] = {row_x[k - 1], row_x[k], next_x[k - 1]};
      const double ys1[3] = {row_y[k - 1], row_y[k], next_y[k - 1]};
      if (!weigh(xs1, ys1, static_cast<real>(first_xc(k)), j == 0 ? sides[k] : 0.0f, j == 0 ? k : 0, known))
        return false;
      if (k < m) {
        const double xs2[3] = {row_x[k], next_x[k - 1], next_x[k]};
        const double ys2[3] = {row_y[k], next_y[k - 1], next_y[k]};
        if (!weigh(xs2, ys2, static_cast<real>(second_xc(k)), 0.0f, 0, known)) return false;
      }
    }
    return true;
  }

  // The areas and first-side lengths alone of the cells k0..k1 of row j that share a layer
  // (not 0) and a water side, the same sums as weigh_alike adds. An area sum only ever adds the
  // one cell area a, a float: each sum so far is a whole multiple of it below 2^12 a, exact in
  // double, so that adding the range's cells one by one rounds nowhere and gives the same bits as
  // adding their count times a at once.
  [[gnu::always_inline]] void add_alike_areas(int32 j, int32 m, int32 k0, int32 k1, int32 layer, bool submerged) {
    const int32 k_last = std::min(k1, m - 1);  // the last second cell
    const int32 cells = (k1 - k0 + 1) + std::max(0, k_last - k0 + 1);
    double& area_sum = submerged ? sums.submerged[layer] : sums.dry[layer];
    area_sum += static_cast<double>(cells) * double{a};
    if (j > 0) return;
    double length = sums.length[layer];
    for (int32 k = k0; k <= k1; ++k) {
      length += sides[k];
      if (side_takes_normal_force(sides[k])) side_layers[k] = static_cast<std::int8_t>(layer);
    }
    sums.length[layer] = length;
  }

  // The cells k0..k1 of row j that share a layer and a water side, added in the cells' order to
  // the same sums as one by one; a cell above the ground surface adds nothing. Only the first
  // cells of the first row have a side on the failure line: the others add no length.
  [[gnu::always_inline]] void weigh_alike(int32 j, int32 m, int32 k0, int32 k1, int32 layer, bool submerged) {
    if (layer == 0) return;
    if (!totals) {
      add_alike_areas(j, m, k0, k1, layer, submerged);
      return;
    }
    const real w = submerged ? levels.submerged_weight[layer] : levels.dry_weight[layer];
    const double wd = w;
    double& area_sum = submerged ? sums.submerged[layer] : sums.dry[layer];
    double areas = area_sum, weights = weight, moments = moment;
    const int32 k_last = std::min(k1, m - 1);  // the last second cell
    if (j == 0) {
      double length = sums.length[layer];
      for (int32 k = k0; k <= k1; ++k) {
        areas += a;
        length += sides[k];
        const double xs[3] = {row_x[k - 1], row_x[k], next_x[k - 1]};
        const double ys[3] = {row_y[k - 1], row_y[k], next_y[k - 1]};
        add_side_normal_force(xs, ys, sides[k], layer, levels.failure_line_normals, levels.side_shape);
        if (side_takes_normal_force(sides[k])) side_layers[k] = static_cast<std::int8_t>(layer);
        weights += w;
        moments += wd * first_x[k];
        if (k <= k_last) {
          areas += a;
          weights += w;
          moments += wd * second_x[k];
        }
      }
      sums.length[layer] = length;
    } else {
      for (int32 k = k0; k <= k_last; ++k) {
        areas += a;
        weights += w;
        moments += wd * first_x[k];
        areas += a;
        weights += w;
        moments += wd * second_x[k];
      }
      if (k1 > k_last) {  // the row's last cell, without a second one
        areas += a;
        weights += w;
        moments += wd * first_x[k1];
      }
    }
    area_sum = areas;
    weight = weights;
    moment = moments;
  }

  // Whether the cells k0..k1 of a row share a layer and a water side. A centroid's abscissa and
  // its ordinate sum change monotonically along a row for either kind of cell, as every rounded
  // operation that gives them is monotone: the range's end cells hold its extremes.
  [[gnu::always_inline]] bool alike(int32 m, int32 k0, int32 k1, RangeKnown& known, int32& layer, bool& submerged,
                                    int32& straddled) {
    CellRange r;
    auto add_end = [&r](double x_c, double y_sum) {
      r.end_x[r.ends] = static_cast<real>(x_c);
      r.end_y[r.ends++] = y_sum / 3.0;
    };
    add_end(first_xc(k0), first_y(k0));
    add_end(first_xc(k1), first_y(k1));
    const int32 k2 = std::min(k1, m - 1);
    if (k0 <= k2) {
      add_end(second_xc(k0), second_y(k0));
      add_end(second_xc(k2), second_y(k2));
    }
    r.x_low = *std::min_element(r.end_x.begin(), r.end_x.begin() + r.ends);
    r.x_high = *std::max_element(r.end_x.begin(), r.end_x.begin() + r.ends);
    r.y_low = *std::min_element(r.end_y.begin(), r.end_y.begin() + r.ends);
    r.y_high = *std::max_element(r.end_y.begin(), r.end_y.begin() + r.ends);
    return range_layer(levels, r, known, layer, submerged, straddled);
  }

  // Where in k0..k1 (m first cells) the straddled line crosses the row of first cells, or else that
  // of second cells: the last of two neighbouring cells of the kind on either side of it, found from
  // the centroids' heights above it at the ends, each step at the cell where the line through the
  // two heights meets it and, after two, halfway; the middle where the heights do not tell.
  [[gnu::always_inline]] int32 crossing(int32 m, int32 k0, int32 k1, int32 straddled) {
    const int32 mid = (k0 + k1) / 2;
    if (straddled == straddled_none) return mid;
    PolylineWalk& line = straddled == straddled_water ? levels.water : levels.lines[straddled];
    const double tie = straddled == straddled_water   ? cell_level_tie
                       : straddled < levels.last_line ? -double{cell_level_tie}
                                                      : 0.0;
    for (const bool second : {false, true}) {
      const int32 k_end = second ? std::min(k1, m - 1) : k1;
      if (k_end <= k0) break;
      // The height of cell k of the kind over the line raised by the tie; false where it gives no level.
      auto height = [&](int32 k, double& h) __attribute__((always_inline)) {
        real level = 0.0f;
        if (!polyline_walk_level_at(line, static_cast<real>(second ? second_xc(k) : first_xc(k)), level)) return false;
        h = (second ? second_y(k) : first_y(k)) / 3.0 + tie - level;
        return true;
      };
      double h_lo = 0.0, h_hi = 0.0;
      if (!height(k0, h_lo) || !height(k_end, h_hi)) return mid;
      if (!((h_lo < 0.0 && h_hi > 0.0) || (h_lo > 0.0 && h_hi < 0.0))) continue;
      int32 lo = k0, hi = k_end;
      for (int32 step = 0; hi - lo > 1; ++step) {
        const int32 k =
            step < 2 ? std::clamp(lo + static_cast<int32>((hi - lo) * (h_lo / (h_lo - h_hi)) + 0.5), lo + 1, hi - 1)
                     : (lo + hi) / 2;
        double h = 0.0;
        if (!height(k, h) || h == 0.0) return k;
        if ((h < 0.0) == (h_lo < 0.0)) {
          lo = k;
          h_lo = h;
        } else {
          hi = k;
          h_hi = h;
        }
      }
      return second ? hi : lo;
    }
    // No kind of cell lies on either side of the line at both ends: the line turns within the range
    // (or passes it within the rounding of its levels). The range is parted at the first cell at or
    // beyond the line's first point within it, so that its parts lie along fewer segments.
    if (!line.ascending) return mid;
    const real x_a = static_cast<real>(first_xc(k0)), x_b = static_cast<real>(first_xc(k1));
    const real x_low = std::min(x_a, x_b), x_high = std::max(x_a, x_b);
    const task::PointCoords& px = *line.px;
    const int32 count = std::min<int32>(line.count, task::max_points);
    for (int32 i = 1; i <= count && !(px[i] >= x_high); ++i) {
      if (!(px[i] > x_low)) continue;
      const double share = (double{px[i]} - x_a) / (double{x_b} - x_a);
      return std::clamp(k0 + static_cast<int32>(share * (k1 - k0) + 0.5), k0, k1);
    }
    return mid;
  }

  // The first mesh row and the first sides of its cells.
  [[gnu::always_inline]] void first_row() {
    mesh.row(0, n + 1, row_x, row_y);
    for (int32 k = 1; k <= n; ++k) {
      const double dx = row_x[k] - row_x[k - 1], dy = row_y[k] - row_y[k - 1];
      const bool as_before = k > 1 && dx == row_x[k - 1] - row_x[k - 2] && dy == row_y[k - 1] - row_y[k - 2];
      sides[k] = as_before ? sides[k - 1] : static_cast<real>(std::hypot(dx, dy));
    }
  }

  // Every cell of a uniform triangle in the one layer below them all (none above the ground).
  [[gnu::always_inline]] void add_uniform_cells() {
    if (!(uniform && levels.layer_below_all > 0)) return;
    const bool submerged = levels.groundwater && levels.water_state == CellLevels::Water::submerged;
    for (int32 j = 0; j < n; ++j) add_alike_areas(j, n - j, 1, n - j, levels.layer_below_all, submerged);
  }

  // Row j of cells (m first cells): the next mesh row and, with totals, the centroids' abscissae.
  [[gnu::always_inline]] void start_row(int32 j, int32 m) {
    if (j > 0) {  // the next row of the row before
      std::swap(row_x, next_x);
      std::swap(row_y, next_y);
    }
    work_of_row(totals ? RowWork::both : RowWork::points, mesh, j, m, row_x, next_x, next_y, first_x.data(),
                second_x.data());
    row_j = j;
    row_m = m;
    alone_left = centroids_taken_alone;
    row_centroids = totals;
  }

  // The cells of row j (m first cells) by ranges; false where the weighing stops.
  [[gnu::always_inline]] bool weigh_row_by_ranges(int32 j, int32 m) {
    int32 count = 0;
    pending[count++] = {1, m, {}};
    while (count > 0) {
      auto [k0, k1, known] = pending[--count];
      int32 layer = 0, straddled = straddled_none;
      bool submerged = false;
      if (k0 < k1 && alike(m, k0, k1, known, layer, submerged, straddled)) {
        weigh_alike(j, m, k0, k1, layer, submerged);
      } else if (k0 == k1) {
        if (!weigh_each(j, m, k0, k1, known)) return false;
      } else {
        const int32 kc = crossing(m, k0, k1, straddled);
        if (kc < k1) pending[count++] = {kc + 1, k1, known};
        pending[count++] = {kc, kc, known};
        if (kc > k0) pending[count++] = {k0, kc - 1, known};
      }
    }
    return true;
  }

  // The rows of cells of a triangle that is not uniform, each by ranges where ranges are taken;
  // false where the weighing stops.
  [[gnu::always_inline]] bool weigh_rows() {
    for (int32 j = 0; j < n && !uniform; ++j) {
      const int32 m = n - j;  // mesh points 0..m in row j, 0..m - 1 in row j + 1
      start_row(j, m);
      if (!ranges) {
        if (!weigh_each(j, m, 1, m, {})) return false;
        continue;
      }
      if (!weigh_row_by_ranges(j, m)) return false;
    }
    return true;
  }
};

// The fresh weighing of the triangle of block_check_work (TriangleWeighing), kept afterwards
// where `keep`.
void weigh_fresh_triangle(const TriangleMesh& mesh, bool keep, const TriangleCorners& corners, bool totals) {
  TriangleWeighing t(mesh, totals);
  t.prepare();
  t.first_row();
  t.add_uniform_cells();
  const bool whole = t.weigh_rows();
  t.add_sums();
  if (!whole || !keep || failed()) return;
  const std::vector<std::uint32_t>& reads_now = triangle_reads_now;
  // A unit keeps it aside for the store, which it does not write.
  WeighedTriangles& kept = core::in_unit() ? pending_triangles[static_cast<std::size_t>(core::unit_worker())]
                                           : weighed_triangles;
  keep_triangle(kept, corners, TriangleSums{t.weight, t.moment, t.sums, t.side_layers, totals}, reads_now.data(),
                reads_now.size());
}

}  // namespace

void triangle_soil_weight(WeighingUse use) {
  BlockCheckWork& work = block_check_work;
  const real x1 = work.body_triangle_x[1], y1 = work.body_triangle_y[1];
  const real x2 = work.body_triangle_x[2], y2 = work.body_triangle_y[2];
  const real x3 = work.body_triangle_x[3], y3 = work.body_triangle_y[3];
  const bool totals = use == WeighingUse::everything;
  // Only triangles of a finite mesh are kept: their lookups lie within their window.
  const bool keep = !failed() && finite_mesh(x1, y1, x2, y2, x3, y3);
  const TriangleMesh mesh(x1, y1, x2, y2, x3, y3);
  TriangleCorners corners{};
  if (keep) {
    const real c[6] = {x1, y1, x2, y2, x3, y3};
    std::memcpy(corners.data(), c, sizeof c);
    weighing_reads(CellWindow::of(x1, y1, x2, y2, x3, y3), triangle_reads_now);
    // In a unit: the store as the step found it, then what this worker weighed in the step.
    WeighedTriangles* pending =
        core::in_unit() ? &pending_triangles[static_cast<std::size_t>(core::unit_worker())] : nullptr;
    const TriangleSums* found = weighed_triangles.find(corners, triangle_reads_now, totals);
    if (found == nullptr && pending != nullptr) found = pending->find(corners, triangle_reads_now, totals);
    if (found != nullptr) {
      ++(pending != nullptr ? pending : &weighed_triangles)->taken_again;
      const TriangleSums& t = *found;
      if (totals) {
        work.weight_sum += static_cast<real>(t.weight);
        work.weight_moment_sum += static_cast<real>(t.moment);
      }
      t.cells.add_to_work();
      if (totals && failure_line_normals_wanted()) add_kept_side_normal_forces(mesh, t);
      return;
    }
  }
  weigh_fresh_triangle(mesh, keep, corners, totals);
}

std::uint64_t kept_triangles_taken_again() {
  // In a unit, with what this worker took in the step so far.
  return weighed_triangles.taken_again +
         (core::in_unit() ? pending_triangles[static_cast<std::size_t>(core::unit_worker())].taken_again : 0);
}

void set_body_triangle(real x1, real y1, real x2, real y2, real x3, real y3) {
  BlockCheckWork& w = block_check_work;
  w.body_triangle_x[1] = x1;
  w.body_triangle_y[1] = y1;
  w.body_triangle_x[2] = x2;
  w.body_triangle_y[2] = y2;
  w.body_triangle_x[3] = x3;
  w.body_triangle_y[3] = y3;
  w.body_triangle_x[4] = x1;
  w.body_triangle_y[4] = y1;
}

bool weigh_triangle(real x1, real y1, real x2, real y2, real x3, real y3, real& weight, real* phi, real* cohesion,
                    WeighingUse use) {
  clear_layer_sums();
  weight = 0.0f;
  if (phi != nullptr) *phi = 0.0f;
  if (cohesion != nullptr) *cohesion = 0.0f;
  if (std::abs(graphics::triangle_area(x1, x2, x3, y1, y2, y3)) < smallest_triangle) return false;
  set_body_triangle(x1, y1, x2, y2, x3, y3);
  triangle_soil_weight(use);
  const BlockCheckWork& work = block_check_work;
  real length = 0.0f;
  real friction_length = 0.0f;
  real c = 0.0f;
  const task::SoilLayerTable& soils = task::soil_layer_table;
  const int32 layers = layer_count(soils);
  for (int32 l = 1; l <= layers; ++l) {
    weight += work.dry_area_sums[l] * layer_value(soils, l, 1) + work.submerged_area_sums[l] * layer_value(soils, l, 2);
    length += work.layer_length_sums[l];
    friction_length += work.layer_length_sums[l] * layer_value(soils, l, 4);
    c += work.layer_length_sums[l] * layer_value(soils, l, 3);
  }
  if (cohesion != nullptr) *cohesion = c;
  if (phi != nullptr && length > 0.0f) *phi = friction_length / length * core::pi / 180.0f;
  return true;
}

bool back_plane_meets_face(real x_a, real y_a, real x_b, real y_b, real x_e, real y_e, real& x_m, real& y_m) {
  const task::CurrentWallSection& c = task::current_wall_section;
  const double fx = static_cast<double>(c.head_x) - x_a, fy = static_cast<double>(c.head_y) - y_a;
  const double face = std::hypot(fx, fy);
  if (face <= static_cast<double>(face_point_tie)) return false;
  // Signed distances from the face's line, negative on the soil side.
  const auto side = [&](real x, real y) { return (fx * (static_cast<double>(y) - y_a) - fy * (x - x_a)) / face; };
  const double d_b = side(x_b, y_b), d_e = side(x_e, y_e);
  // B behind the face, E on it or in front of it.
  if (!(d_b < 0.0 && d_e >= -static_cast<double>(face_point_tie) && d_e > d_b)) return false;
  const double s = d_b / (d_b - d_e);
  const double x = x_b + s * (static_cast<double>(x_e) - x_b), y = y_b + s * (static_cast<double>(y_e) - y_b);
  // Where along the face from A (0) to the head (1); at the head the body reaches the ground.
  const double t = ((x - x_a) * fx + (y - y_a) * fy) / (face * face);
  if (!(t > 0.0 && t < 1.0)) return false;
  if (std::hypot(x - c.head_x, y - c.head_y) <= static_cast<double>(face_point_tie)) return false;
  // An exit on the face within rounding is the corner itself.
  if (std::hypot(x - x_e, y - y_e) <= static_cast<double>(face_point_tie)) {
    x_m = x_e;
    y_m = y_e;
  } else {
    x_m = static_cast<real>(x);
    y_m = static_cast<real>(y);
  }
  return true;
}

void soil_weight_behind_wall(real x_a, real y_a, real x_b, real y_b, real x_e, real y_e, real& x_c, real& w,
                             real& phi_base, real& c_base, real& phi_back, real& c_back, WeighingUse use) {
  BlockCheckWork& work = block_check_work;
  work.weight_sum = 0.0f;
  work.weight_moment_sum = 0.0f;
  w = 0.0f;
  phi_base = c_base = phi_back = c_back = 0.0f;
  const task::CurrentWallSection& c = task::current_wall_section;
  real x_m = 0.0f, y_m = 0.0f;
  if (back_plane_meets_face(x_a, y_a, x_b, y_b, x_e, y_e, x_m, y_m)) {
    // The body is the triangle A - B - M below the head (M where B-E meets the face): it is
    // weighed whole with A-B as its first side, and its side B-M read for the strength of
    // the back plane from the triangle turned to begin at B, without weighing it again.
    real part = 0.0f;
    weigh_triangle(x_b, y_b, x_m, y_m, x_a, y_a, part, &phi_back, &c_back, WeighingUse::layer_sums);
    if (failed()) return;
    weigh_triangle(x_a, y_a, x_b, y_b, x_m, y_m, part, &phi_base, &c_base, use);
    if (failed()) return;
    w = part;
    if (work.weight_sum > 0.0f) x_c = work.weight_moment_sum / work.weight_sum;
    add_earlier_facings(std::numeric_limits<real>::lowest(), x_e, w, x_c);
    return;
  }
  const task::LayerLines& lines = task::layer_lines;
  real cx = c.head_x;
  real cy = c.head_y;
  real part = 0.0f;
  for (int32 j = 1; j <= std::clamp<int32>(lines.point_count[0], 0, task::max_points); ++j) {
    const real xj = lines.line_x[0][j];
    if (!(c.head_x < xj && xj < x_e)) continue;
    weigh_triangle(cx, cy, xj, lines.line_y[0][j], x_b, y_b, part, nullptr, nullptr, use);
    if (failed()) return;
    w += part;
    cx = xj;
    cy = lines.line_y[0][j];
  }
  weigh_triangle(x_b, y_b, x_e, y_e, cx, cy, part, &phi_back, &c_back, use);
  if (failed()) return;
  w += part;
  weigh_triangle(x_a, y_a, x_b, y_b, c.head_x, c.head_y, part, &phi_base, &c_base, use);
  if (failed()) return;
  w += part;
  if (work.weight_sum > 0.0f) x_c = work.weight_moment_sum / work.weight_sum;

  add_earlier_facings(std::numeric_limits<real>::lowest(), x_e, w, x_c);
}

}  // namespace calc
