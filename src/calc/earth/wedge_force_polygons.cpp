// The critical trial slip line of one wall point, built layer by layer up to the
// ground, and the closed-form force polygon of its thin wedge strip: weight, loads
// on the ground, cohesion and minimum earth pressure.
//
// Rounding and kept values: the slip line is built with `slip_ray_top_crossing`, whose walk ends
// once a crossing ahead is held and the rest of the line lies behind the start; crossings within a
// millimetre of a piece's start, of the boundary crossing or of an envelope point are that point;
// where the envelope finds no crossing with a layer's top, an envelope point on that top ends the
// layer; an envelope crossing at the boundary crossing ends the piece at the earlier slip line's
// end there; the critical wedge angles and the factors of a piece's force polygon (`KeptResults`)
// kept in small tables under the bits of their inputs, the tangents of the pieces' angles and the
// arc tangents of the segments they meet (`kept_arc_tangent`) under their arguments; the envelope's
// crossing with a layer's top searched only for a ray along the envelope, the only one that reads
// it; in the first phase the groundwater walk left out where no segment of the line is steeper than
// the ray, in the second also where the ray rises from above every point of the line; the walks
// along the bottom line and the envelope left out where the ray keeps clear of all their points
// (`slope_line_clear_of_points` in `calc/geometry/intersections.cpp`, for stretches of one or two
// segments, asked less often where it has kept failing); a start on its layer's top searched only
// outside the square about an earlier start that lay clear of the line; a slip ray's crossings with
// its layer's top and bottom lines kept under its bits while the runs hold the same layer lines
// (`RayCrossings`: the last rays in the order they were walked, the one after the last found tried
// first).
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/earth/kept_wedge_passes.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "core/area_registry.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/worker_pool.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real unset = 1e10f;
constexpr real no_bottom = 1e11f;
constexpr real real_point = 1e8f;
// A slip line that has not ended after this many pieces is stopped.
constexpr int32 piece_limit = 1000;
// A slip ray that starts this close to its layer's top line starts on it.
constexpr double on_top_line = 1e-4;

// A crossing of the slip envelope with a layer line this near (m) to an envelope point is it.
constexpr real envelope_vertex_tolerance = 0.001f;

real distance(real xa, real ya, real xb, real yb) { return std::hypot(xb - xa, yb - ya); }

int32 layer_count() { return std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers); }

struct Point {
  real x = unset;
  real y = unset;
};

// Walks the polyline from point `from` to point `to`, starting again behind each crossing,
// and hands every crossing to `take`, which returns false to stop; `go_on(from)` says before
// each further walk whether one from `from` can still change what was taken.
struct EveryWalk {
  bool operator()(int32 /*from*/) const { return true; }
};
template <typename Take, typename GoOn = EveryWalk>
void walk_crossings(real x, real y, real m, int32 from, int32 to, std::span<const real> px, std::span<const real> py,
                    Take take, GoOn go_on = {}) {
  for (bool first = true; from != to; first = false) {
    if (!first && !go_on(from)) return;
    int32 f = from;
    int32 t = to;
    real xs = 0.0f;
    real ys = 0.0f;
    int32 flag = no_crossing;
    find_slope_line_polyline_crossing(x, y, m, f, t, px, py, xs, ys, flag);
    if (flag != crossing_found) return;
    if (!take(xs, ys)) return;
    from = t;
  }
}

// How far (x, y) lies outside the box of the segment (x1, y1)-(x2, y2), in x or in y.
[[gnu::always_inline]] inline double outside_box(real x, real y, real x1, real y1, real x2, real y2) {
  return std::max({std::min(x1, x2) - double{x}, x - double{std::max(x1, x2)}, std::min(y1, y2) - double{y},
                   y - double{std::max(y1, y2)}});
}

// Where no point lies on the top line of a layer: the square about a point that lay farther than
// the reach of the test below outside the box of each of the line's segments. How far outside a
// box a point lies changes by no more than the point moves in x or in y, and each difference in
// double is out by a relative 2^-53 at most, so a point nearer to it than the radius lies farther
// than the reach outside each box too, and the test takes it as off the line. The sub-steps of a
// back segment start their rays a tenth of a metre apart, mostly deeper than that below the
// ground. Kept for the run that keeps the lines (whose points are then all finite).
struct TopLineClearance {
  std::uint64_t serial = 0;  // of that run, 0 for none
  real x = 0.0f, y = 0.0f;
  double radius = 0.0;
};
thread_local std::array<TopLineClearance, task::max_layers + 1> top_line_clearances;
PELLISTO_RESET_AREA(top_line_clearances);

// on_layer_top where the point does not lie in the kept clear square.
[[gnu::noinline]] bool on_layer_top_searched(int32 l, real x, real y, std::uint64_t serial) {
  const task::LayerLines& lines = task::layer_lines;
  const auto lx = points_from_one(lines.line_x[l]);
  const auto ly = points_from_one(lines.line_y[l]);
  const int32 n = lines.point_count[l];
  // A point farther than that outside a segment's box is farther from the segment.
  const double reach = 2.0 * on_top_line;
  int32 first = 2;
  const bool rising = std::isfinite(x) && std::isfinite(y) && layer_line_rises(l);
  // How far the point lies outside the nearest box, at least: the segments a rising line passes
  // over lie as far off in x as the nearest end of them does.
  double nearest = std::numeric_limits<double>::infinity();
  if (rising) {
    // On a rising line the segments that end more than that before x come first, and those
    // that start more than that beyond it last: their boxes lie too far off.
    first = first_reached(2, n, [&](int32 p) { return !(x - double{lx[p - 1]} > reach); });
    if (first > 2) nearest = x - double{lx[first - 2]};
  }
  for (int32 p = first; p <= n; ++p) {
    const real x1 = lx[p - 2], y1 = ly[p - 2], x2 = lx[p - 1], y2 = ly[p - 1];
    if (rising && x1 - double{x} > reach) {
      nearest = std::min(nearest, x1 - double{x});
      break;
    }
    const double outside = outside_box(x, y, x1, y1, x2, y2);
    nearest = std::min(nearest, outside);
    if (outside > reach) continue;
    if (distance_from_segment(x, y, x1, y1, x2, y2) <= on_top_line) return true;
  }
  if (rising && nearest > reach) {
    top_line_clearances[static_cast<std::size_t>(l)] = {serial, x, y, nearest * (1.0 - 1e-12) - reach * (1.0 + 1e-12)};
  }
  return false;
}

// Whether (x, y) lies on the top line of layer l.
bool on_layer_top(int32 l, real x, real y) {
  // A line number outside the lines is left to the search, which reports it.
  if (l < 0 || l > task::max_layers) return on_layer_top_searched(l, x, y, 0);
  const TopLineClearance& clear = top_line_clearances[static_cast<std::size_t>(l)];
  const std::uint64_t serial = kept_layer_lines_serial();
  // A point or a move that is not a number is never nearer.
  if (serial != 0 && clear.serial == serial &&
      std::max(std::fabs(double{x} - clear.x), std::fabs(double{y} - clear.y)) * (1.0 + 1e-12) < clear.radius) {
    return false;
  }
  return on_layer_top_searched(l, x, y, serial);
}

// Whether the top line of layer l, on which (x, y) lies, rises ahead of that point (towards larger
// x) more steeply than a ray of slope m, by more than a twentieth of a degree: the ray then runs
// below the line into the layer. The line ahead is that of the first segment through the point
// that reaches beyond it, a vertical one counting as rising where it goes on upwards.
bool line_ahead_steeper_than_ray(int32 l, real x, real y, real m) {
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = std::min(lines.point_count[l], task::max_points);
  constexpr double beyond = 1e-4;
  constexpr double angle_margin = 0.001;
  for (int32 p = 2; p <= n; ++p) {
    const real x1 = lines.line_x[l][p - 1], y1 = lines.line_y[l][p - 1];
    const real x2 = lines.line_x[l][p], y2 = lines.line_y[l][p];
    if (distance_from_segment(x, y, x1, y1, x2, y2) > on_top_line) continue;
    if (double{x2} - x > beyond) {
      return std::atan2(double{y2} - y1, double{x2} - x1) - std::atan(double{m}) > angle_margin;
    }
    if (x2 == x1 && double{y2} - y > beyond) return true;
  }
  return false;
}

std::uint32_t bits_of(real v) {
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The results of a float function of In float arguments, kept under the bits of every
// argument: the same function of the same bits gives the same values. Each set of arguments
// has the one place its bits give in a small table; a later set there takes the place over.
template <std::size_t In, std::size_t Out>
struct KeptResults {
  using Key = std::array<std::uint32_t, In>;
  using Values = std::array<real, Out>;
  struct Entry {
    bool known = false;
    Key key{};
    Values values{};
  };
  static constexpr std::size_t size = 256;
  std::array<Entry, size> entries{};

  template <typename Compute>
  const Values& of(const std::array<real, In>& arguments, Compute compute) {
    Key key;
    for (std::size_t i = 0; i < In; ++i) key[i] = bits_of(arguments[i]);
    // Two arguments to a word.
    std::uint64_t h = 0;
    for (std::size_t i = 0; i < In; i += 2) {
      const std::uint64_t word = std::uint64_t{key[i]} << 32 | (i + 1 < In ? key[i + 1] : 0u);
      h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    }
    Entry& kept = entries[static_cast<std::size_t>(h >> 56) & (size - 1)];
    if (!kept.known || kept.key != key) kept = {true, key, compute()};
    return kept.values;
  }
};

// The angle of the critical wedge as the bits of phi', delta (as limited), beta and alpha give
// it: a wall's slip lines ask for the same few angles at every point of its back, for every
// trial body, and each costs six trigonometric functions.
thread_local KeptResults<4, 1> wedge_angles;
PELLISTO_RESET_AREA(wedge_angles);

// The factors of a piece's force polygon, which every sub-step of a back segment asks for with
// the same angles, for every trial body: of the first piece the weight factor, the friction
// factor and the cohesion factor from theta, alpha, phi, delta and the boundary slope; of a
// piece on the ground the load factor from the weight factor, beta and theta. (The weight
// factor carried on to a piece above the first is worked out: it is asked for with too many
// values.)
thread_local KeptResults<5, 3> first_piece_factors;
PELLISTO_RESET_AREA(first_piece_factors);
thread_local KeptResults<3, 1> ground_load_factors;
PELLISTO_RESET_AREA(ground_load_factors);

// Whether to ask if a ray keeps clear of a stretch before walking it: always while the last
// question there found it clear or did not find it so only once, else once in 16 walks. The
// answer only saves the walk, so when it is asked changes nothing but the time: on a straight
// back the rays of one segment mostly keep clear of the bottom line and of the envelope, or
// mostly do not.
struct ClearTries {
  int32 failures = 0;  // questions in a row that did not find the ray clear
  int32 skipped = 0;

  bool ask() {
    if (failures < 2) return true;
    if (++skipped < 16) return false;
    skipped = 0;
    return true;
  }
  bool clear(bool found) {
    failures = found ? 0 : failures + 1;
    return found;
  }
};
thread_local ClearTries bottom_clear_tries;
PELLISTO_RESET_AREA(bottom_clear_tries);
thread_local ClearTries envelope_clear_tries;
PELLISTO_RESET_AREA(envelope_clear_tries);

// Where a slip ray from (x, y) with slope m in layer l leaves through the layer's top line (if it
// does) and first meets the line below ahead (else no_bottom), kept under the bits of the ray
// and the layer for the lines the runs hold: both depend on the ray and those lines alone, and
// the trial bodies of a stage start their slip lines from the same points of the wall back at
// the same angles, so that two rays in three of a polygonal search were walked before, most
// of them tens of thousands of rays earlier, and in the order they were walked then.
// The rays walked last are kept in the order they were walked, in a ring that a later one
// overwrites, and found through a table of places under the bits of each ray; a ray kept
// right after the last one found is taken without the table.
struct RayCrossings {
  // 32 bytes, one cache line holds two: the first word holds the tag of the lines held (never
  // 0 in a place taken), whether the top line was crossed, the layer and the bits of x; the
  // second the bits of y and m.
  struct alignas(32) Entry {
    std::uint64_t head = 0;
    std::uint64_t ray = 0;
    Point top;
    Point bottom;
  };
  // The ring starts small, for a task of few rays to find them in the nearer caches, and
  // grows each time it is full, the table with it, up to the largest size: while the rays of
  // the window so far found a tenth kept (below that, its window goes idle), and on a worker of
  // a parallel step up to a share of it, so that the workers' rings together hold at most twice
  // the places of one (each serves a share of the units).
  static constexpr std::uint32_t first_size = std::uint32_t{1} << 9;
  static constexpr std::uint32_t largest_size = std::uint32_t{1} << 16;  // places told in 16 bits
  static constexpr std::uint64_t tag_limit = std::uint64_t{1} << 26;
  static constexpr std::uint64_t found_bit = std::uint64_t{1} << 37;
  std::vector<Entry> ring;  // allocated at the first ray
  // For each slot of a ray's bits the place in the ring of the last ray kept there, in the low
  // 16 bits, and a fingerprint of that ray's bits in the high 16, so that most rays not kept are
  // told without reading the ring.
  std::vector<std::uint32_t> table;
  std::uint32_t next = 0;             // where the ring takes the next ray
  std::uint32_t expected = 0;         // where the ray after the last one found would lie
  std::uint64_t generation_base = 0;  // the tag is the generation of the lines less this
  // Keeping costs a ray about a tenth of its walks: where fewer than one ray in ten of a window
  // was kept before, as in a task of one stage, the rays of the next windows are walked alone.
  static constexpr std::uint32_t window = std::uint32_t{1} << 14;
  static constexpr std::uint32_t idle_span = std::uint32_t{1} << 17;
  std::uint32_t window_rays = 0;
  std::uint32_t window_found = 0;
  std::uint32_t idle_left = 0;

  // The most places the ring takes on this thread, and whether it grows when full.
  static std::uint32_t largest_here() {
    if (!core::in_unit()) return largest_size;
    const auto threads = static_cast<std::uint32_t>(std::max(1, core::calculation_threads()));
    return std::clamp(std::bit_floor(2 * largest_size / threads), first_size, largest_size);
  }
  bool paying() const { return window_found * 10 >= window_rays; }

  // Whether this ray is looked for and kept.
  bool used() {
    if (idle_left == 0) return true;
    --idle_left;
    return false;
  }
  void count(bool found) {
    window_found += found ? 1 : 0;
    if (++window_rays < window) return;
    if (window_found < window / 10) idle_left = idle_span;
    window_rays = 0;
    window_found = 0;
  }

  // The first word without the found bit and the second, for the ray under lines of `generation`
  // (not 0); the ring emptied where the tag would leave its bits.
  // A ray from the wall point is kept apart from the same ray from a piece's start (bit 5 beside
  // the layer, which takes five).
  std::array<std::uint64_t, 2> key_of(std::uint64_t generation, int32 l, real x, real y, real m, bool from_back) {
    if (generation <= generation_base || generation - generation_base >= tag_limit) {
      std::fill(ring.begin(), ring.end(), Entry{});
      generation_base = generation - 1;
    }
    const std::uint64_t tag = generation - generation_base;
    const std::uint64_t layer = static_cast<std::uint64_t>(l) | (from_back ? 32u : 0u);
    return {(tag << 6 | layer) << 32 | bits_of(x), std::uint64_t{bits_of(y)} << 32 | bits_of(m)};
  }
  static bool holds(const Entry& e, const std::array<std::uint64_t, 2>& key) {
    return (e.head & ~found_bit) == key[0] && e.ray == key[1];
  }
  static std::uint64_t hash_of(const std::array<std::uint64_t, 2>& key) {
    return ((key[0] * 0x9e3779b97f4a7c15ull) ^ key[1]) * 0xc2b2ae3d27d4eb4full;
  }
  static constexpr std::uint32_t fingerprint_bits = 0xffff0000u;
  std::size_t slot_of(std::uint64_t h) const { return static_cast<std::size_t>(h >> 32) & (table.size() - 1); }
  static std::uint32_t fingerprint_of(std::uint64_t h) { return static_cast<std::uint32_t>(h) & fingerprint_bits; }
  // The kept crossings of the ray, or none.
  const Entry* find(const std::array<std::uint64_t, 2>& key) {
    if (ring.empty()) {
      ring.resize(first_size);
      table.resize(first_size);
    }
    std::uint32_t at = expected;
    if (!holds(ring[at], key)) {
      const std::uint64_t h = hash_of(key);
      const std::uint32_t place = table[slot_of(h)];
      if ((place & fingerprint_bits) != fingerprint_of(h)) return nullptr;
      at = place & ~fingerprint_bits;
      if (!holds(ring[at], key)) return nullptr;
    }
    expected = at + 1 < ring.size() ? at + 1 : 0;
    return &ring[at];
  }
  void keep(const Entry& e, const std::array<std::uint64_t, 2>& key) {
    ring[next] = e;
    const std::uint64_t h = hash_of(key);
    table[slot_of(h)] = fingerprint_of(h) | next;
    if (++next < ring.size()) return;
    if (ring.size() >= largest_here() || !paying()) {
      next = 0;
      return;
    }
    // Twice the places, the rays kept where they were and the table made again in their order.
    ring.resize(ring.size() * 2);
    table.assign(ring.size(), 0);
    for (std::uint32_t i = 0; i < next; ++i) {
      if (ring[i].head == 0) continue;
      const std::uint64_t h = hash_of({ring[i].head & ~found_bit, ring[i].ray});
      table[slot_of(h)] = fingerprint_of(h) | i;
    }
  }
};
thread_local RayCrossings ray_crossings;
PELLISTO_RESET_AREA(ray_crossings);

// Whether the slope line through (x, y) keeps clear of points first..last, asked as `tries` says.
bool ray_clear_of(ClearTries& tries, real x, real y, real m, int32 first, int32 last, std::span<const real> px,
                  std::span<const real> py) {
  return tries.ask() && tries.clear(slope_line_clear_of_points(x, y, m, first, last, px, py));
}

// The last values of a float function of one float argument, each argument in the one place
// its bits give: every piece of every slip line asks for the slope of its angle, and for the
// inclination of the water segment it crosses, from the same few values. A value not finite
// is not kept.
struct KeptValues {
  struct Entry {
    bool known = false;
    std::uint32_t argument = 0;
    real value = 0.0f;
  };
  static constexpr std::size_t size = 256;
  std::array<Entry, size> entries{};
  template <typename Function>
  real of(real a, Function f) {
    if (!std::isfinite(a)) return f(a);
    const std::uint32_t b = bits_of(a);
    Entry& kept = entries[static_cast<std::size_t>((b * 0x9e3779b9u) >> 24) & (size - 1)];
    if (!kept.known || kept.argument != b) kept = {true, b, f(a)};
    return kept.value;
  }
};
thread_local KeptValues kept_tangents;
PELLISTO_RESET_AREA(kept_tangents);
thread_local KeptValues kept_arc_tangents;
PELLISTO_RESET_AREA(kept_arc_tangents);

real tangent(real a) {
  return kept_tangents.of(a, [](real v) { return std::tan(v); });
}

}  // namespace

real water_inclination(int32 from, int32 to) {
  const auto& gx = task::groundwater_work_lines.x[1];
  const auto& gy = task::groundwater_work_lines.y[1];
  return kept_arc_tangent((gy[to] - gy[from]) / (gx[to] - gx[from]));
}

namespace {

// The steepest of those inclinations (one not a number is steeper than no angle), kept for the
// run that keeps the lines.
struct SteepestWater {
  std::uint64_t serial = 0;
  real angle = 0.0f;
};
thread_local SteepestWater steepest_water;
PELLISTO_RESET_AREA(steepest_water);

// Whether no inclination a piece can compare with theta is steeper; false where the lines
// are not kept.
bool water_never_steeper(real theta) {
  const std::uint64_t serial = kept_layer_lines_serial();
  const int32 nw = task::groundwater_work_lines.point_count[1];
  if (serial == 0 || nw < 2 || nw > task::max_points) return false;
  if (steepest_water.serial != serial) {
    real steepest = -std::numeric_limits<real>::infinity();
    const auto take = [&](real a) { steepest = a > steepest ? a : steepest; };
    take(water_inclination(nw, 1));
    for (int32 p = nw; p >= 2; --p) take(water_inclination(p, p - 1));
    steepest_water = {serial, steepest};
  }
  return !(steepest_water.angle > theta);
}

// The highest level that a crossing a walk finds on the groundwater line reaches, kept for the
// run that keeps the lines.
struct HighestWater {
  std::uint64_t serial = 0;
  double level = 0.0;
};
thread_local HighestWater highest_water;
PELLISTO_RESET_AREA(highest_water);

// Whether the walk of the slip line through (x, y) with slope m along the groundwater line finds
// nothing that a piece from (x, y) reads: the pieces weigh with a crossing at or ahead of x only,
// and a line that rises to the right from above every crossing has none there (its crossings lie
// on it, off by the rounding of their coordinates); nor can the message come where no inclination
// is steeper than theta. False where the lines are not kept.
bool water_read_nowhere(real x, real y, real m, real theta) {
  if (!(m >= 0.0f && m <= 10.0f) || !std::isfinite(x) || !std::isfinite(y)) return false;
  const std::uint64_t serial = kept_layer_lines_serial();
  const int32 nw = task::groundwater_work_lines.point_count[1];
  if (serial == 0 || nw < 2 || nw > task::max_points) return false;
  if (highest_water.serial != serial) {
    highest_water = {serial, polyline_crossings_y_bound(1, nw, points_from_one(task::groundwater_work_lines.x[1]),
                                                        points_from_one(task::groundwater_work_lines.y[1]))};
  }
  const double rounding = 0.01 + (1.0 + m) * 1e-5 * (std::fabs(double{x}) + std::fabs(double{y}) + 1.0);
  return double{y} - rounding > highest_water.level && water_never_steeper(theta);
}

}  // namespace

real kept_arc_tangent(real a) {
  return kept_arc_tangents.of(a, [](real v) { return std::atan(v); });
}

bool slip_ray_top_crossing(int32 l, real x, real y, real m, real& xt, real& yt, bool from_back) {
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = lines.point_count[l];
  if (n < 2) return false;
  const auto lx = points_from_one(lines.line_x[l]);
  const auto ly = points_from_one(lines.line_y[l]);
  // A ray that starts on the line leaves there. Where the ray runs almost along the line,
  // its computed crossing lies millimetres from the start, on either side as the rounding
  // of where the task lies has it; the distance of the start from the line does not.
  // From the wall point, where the line ahead rises more steeply than the ray, the ray runs
  // below it into the layer and leaves further on: so it does from the back of a wall section
  // that stands on the section below, whose ground runs up that back from the joint to the head.
  const bool starts_on_line = on_layer_top(l, x, y);
  const bool enters = from_back && starts_on_line && line_ahead_steeper_than_ray(l, x, y, m);
  if (starts_on_line && !enters) {
    xt = x;
    yt = y;
    return true;
  }
  bool held = false;
  bool found = false;
  Point hold;
  Point top;
  // Once a crossing ahead is held, one behind the start by more than a millimetre ends the walk
  // with it, and so does the line's end: a walk whose segments all lie that far behind changes
  // nothing.
  const auto may_change = [&](int32 next) { return !held || layer_crossings_x_bound(l, next) + 0.002 >= double{x}; };
  const auto take = [&](real xs, real ys) {
    if (std::fabs(xs - x) < 0.001f && std::fabs(ys - y) < 0.001f) {
      // A ray that enters the layer at its start does not leave there.
      if (enters) return true;
      top = {x, y};
      found = true;
      return false;
    }
    if (xs < x) {
      if (!held) return true;
      top = hold;
      found = true;
      return false;
    }
    if (xs == x || (held && xs == hold.x && ys == hold.y)) {
      top = {xs, ys};
      found = true;
      return false;
    }
    hold = {xs, ys};
    held = true;
    return true;
  };
  walk_crossings(x, y, m, n, 1, lx, ly, take, may_change);
  if (!found && held) {
    top = hold;
    found = true;
  }
  if (!found) return false;
  xt = top.x;
  yt = top.y;
  return true;
}

void critical_wedge_angle(real phi, real& delta, real beta, real alpha, real& theta) {
  const double cap = static_cast<double>(core::pi) / 3.0 - 0.0005555556 * static_cast<double>(core::pi);
  double p = std::max(static_cast<double>(phi), static_cast<double>(smallest_friction_angle));
  if (phi >= core::pi / 3.0f) p = cap;
  if (delta > static_cast<real>(p)) delta = static_cast<real>(p);
  double b = beta;
  if (b > p) b = p - 0.0005555556 * static_cast<double>(core::pi);
  if (task::own_option_switches()[task::switch_earth_pressure_rules] > 2) return;
  theta = wedge_angles.of({phi, delta, beta, alpha}, [&] {
    const double d = delta;
    const double a = alpha;
    const double q = std::sin(p + d) * std::cos(a - b) / std::sin(p - b) / std::cos(a + d);
    const double r = std::sqrt(std::max(q, 0.0)) / std::cos(p - a);
    return std::array{static_cast<real>(p + std::atan(1.0 / (r + std::tan(p - a))))};
  })[0];
}

bool envelope_crossing_at_layer_top(int32 l) {
  EarthPressureWork& w = earth_pressure_work;
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = lines.point_count[l];
  if (w.slip_envelope_count < 2 || n < 2) return false;
  int32 b_from = 1;
  int32 b_to = w.slip_envelope_count;
  int32 a_from = n;
  int32 a_to = 1;
  real xs = 0.0f;
  real ys = 0.0f;
  int32 flag = no_crossing;
  find_polylines_crossing(b_from, b_to, points_from_one(w.slip_envelope_x), points_from_one(w.slip_envelope_y), a_from,
                          a_to, points_from_one(lines.line_x[l]), points_from_one(lines.line_y[l]), xs, ys, flag);
  if (w.wedge_follows_envelope == 1 && flag == crossing_found) {
    // An envelope point within a millimetre of the crossing is where an earlier slip line
    // ended on this line, and the crossing is that point: where the envelope meets the line
    // at a shallow angle, the rounding of that end put the crossing tenths of a millimetre
    // along it, and the ends of the following slip lines drifted, differently wherever the
    // task lies.
    real nearest = envelope_vertex_tolerance;
    for (const int32 e : {b_from, b_to}) {
      if (e < 1 || e > w.slip_envelope_count) continue;
      const real d = distance(xs, ys, w.slip_envelope_x[e], w.slip_envelope_y[e]);
      if (d < nearest) {
        nearest = d;
        w.wedge_layer_end_x[l] = w.slip_envelope_x[e];
        w.wedge_layer_end_y[l] = w.slip_envelope_y[e];
      }
    }
    if (nearest == envelope_vertex_tolerance) {
      w.wedge_layer_end_x[l] = xs;
      w.wedge_layer_end_y[l] = ys;
    }
  }
  return flag == crossing_found;
}

bool envelope_point_on_layer_top(int32 l, real x) {
  EarthPressureWork& w = earth_pressure_work;
  for (int32 e = 1; e <= w.slip_envelope_count; ++e) {
    if (!(w.slip_envelope_x[e] > x + envelope_vertex_tolerance)) continue;
    if (!on_layer_top(l, w.slip_envelope_x[e], w.slip_envelope_y[e])) continue;
    w.wedge_layer_end_x[l] = w.slip_envelope_x[e];
    w.wedge_layer_end_y[l] = w.slip_envelope_y[e];
    return true;
  }
  return false;
}

void outline_slope_at_abscissa(int32 k, int32 l, real xe) {
  EarthPressureWork& w = earth_pressure_work;
  for (int32 i = k; i >= 2; --i) {
    if (w.body_outline_x[i] < xe && xe < w.body_outline_x[i - 1]) {
      w.layer_top_slope[l] =
          std::atan((w.body_outline_y[i - 1] - w.body_outline_y[i]) / (w.body_outline_x[i - 1] - w.body_outline_x[i]));
      return;
    }
  }
}

namespace {

// The crossings of the slip ray from (x, y) with slope m in layer l: the first crossing ahead
// with the layer's bottom line in `bottom` (left as it is where there is none), and true with
// where it leaves through the top line in `top` where it does. Taken from the kept rays where
// the same ray was walked under the same lines.
bool layer_ray_crossings(int32 l, real x, real y, real m, Point& bottom, Point& top, bool from_back) {
  const task::LayerLines& lines = task::layer_lines;
  const std::uint64_t generation =
      l >= 0 && l < task::max_layers && ray_crossings.used() ? kept_layer_lines_generation() : 0;
  std::array<std::uint64_t, 2> ray{};
  const bool kept_rays = generation != 0;
  if (kept_rays) {
    ray = ray_crossings.key_of(generation, l, x, y, m, from_back);
    const RayCrossings::Entry* kept = ray_crossings.find(ray);
    ray_crossings.count(kept != nullptr);
    if (kept != nullptr) {
      bottom = kept->bottom;
      top = kept->top;
      return (kept->head & RayCrossings::found_bit) != 0;
    }
  }
  if (l + 1 <= layer_count() && lines.point_count[l + 1] >= 2) {
    const int32 n = lines.point_count[l + 1];
    int32 stop = 1;
    for (int32 p = n; p >= 1; --p) {
      if (lines.line_x[l + 1][p] < x) {
        stop = p;
        break;
      }
    }
    const auto bx = points_from_one(lines.line_x[l + 1]);
    const auto by = points_from_one(lines.line_y[l + 1]);
    // A bottom line clear of the ray has no crossing, and its walk finds none.
    if (!ray_clear_of(bottom_clear_tries, x, y, m, stop, n, bx, by)) {
      walk_crossings(x, y, m, n, stop, bx, by, [&](real xs, real ys) {
        const bool counts = xs > x && std::fabs(xs - x) > 0.005f && ys > y && std::fabs(ys - y) > 0.005f;
        if (counts) bottom = {xs, ys};
        return counts;
      });
    }
  }
  real top_x = 0.0f, top_y = 0.0f;
  const bool found = slip_ray_top_crossing(l, x, y, m, top_x, top_y, from_back);
  if (found) top = {top_x, top_y};
  if (kept_rays) ray_crossings.keep({ray[0] | (found ? RayCrossings::found_bit : 0), ray[1], top, bottom}, ray);
  return found;
}

}  // namespace

namespace {

// The states of the walk of a slip line: entering a layer (its friction), starting a piece in
// it (its critical angle), or searching the piece's end with the angle it has.
enum class WalkStep { enter_layer, start_layer, searches, finish };

// What a step of the walk tells the walk to do next: go on, end the walk with its results,
// or stop without them (an error, or a wedge that ends below the wall point).
enum class StepOutcome { go_on, results, stop };

// The crossings of the slip ray of a piece, from which its end is chosen: with the back above
// (back), the layer's bottom line (bottom), the water line (water) and the slip envelope
// (envelope, at its segment ending at point envelope_point); the crossing with the top line is
// the layer's end in earth_pressure_work.
struct RayCrossingsOfPiece {
  Point back;
  Point bottom{no_bottom, no_bottom};
  Point water;
  Point envelope;
  int32 envelope_point = 0;
};

// The walk of one slip line from the wall point up through the layers: what it reads once, the
// layer and the piece in hand, the sums of the piece's forces and what the last stored piece
// left, for a piece that is computed again.
struct SlipLineWalk {
  // The wall point and its segment k of the back, the layer l0 it lies in.
  int32 k, l0;
  int32& slip_count;
  real& alpha;
  real& x;
  real& y;
  real dy;
  real& delta;
  real q_all, q_perm;
  int32& clamp_seen;
  double back_x_bound;

  EarthPressureWork& w = earth_pressure_work;
  const task::LayerLines& lines = task::layer_lines;
  const ActivePartialFactors& f = active_partial_factors;
  const int32 groundwater_switch = task::option_switches[task::switch_groundwater_present];
  const bool groundwater = groundwater_switch != 2;
  const int32 nw = task::groundwater_work_lines.point_count[1];
  const std::span<const real> gwx = points_from_one(task::groundwater_work_lines.x[1]);
  const std::span<const real> gwy = points_from_one(task::groundwater_work_lines.y[1]);
  const real ady = std::fabs(dy);
  const int32 layers = layer_count();

  real weight = 0.0f, load_all = 0.0f, load_perm = 0.0f, cohesion = 0.0f;
  real sigma_all = 0.0f, sigma_perm = 0.0f, min1 = 0.0f, min2 = 0.0f;
  real fw = 0.0f, fk = 0.0f, kc = 0.0f, a_top = 0.0f, beta_prev = 0.0f;
  int32 outline_end = 0;
  int32 l = l0;
  // The wall point, where the first piece starts.
  const real wall_x = x, wall_y = y;
  // Where the last stored piece started and the sums before it, for a piece that is computed again.
  struct PieceStart {
    real x, y, weight, sigma_all, sigma_perm, fw, beta_prev;
  } saved{x, y, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

  WalkStep step = WalkStep::enter_layer;
  real phi = 0.0f;
  real beta = 0.0f;
  int32 pieces = 0;
  // The end of the piece in hand, and whether it follows the layer's bottom line.
  Point end{};
  int32 bottom_following = 0;

  // Clears the layers' ends and the kinds of the wedge's end before the walk.
  [[gnu::always_inline]] void begin() {
    std::fill_n(w.wedge_layer_end_x.range(0, layers), layers + 1, unset);
    std::fill_n(w.wedge_layer_end_y.range(0, layers), layers + 1, unset);
    w.wedge_end_kind = 0;
    w.wedge_follows_envelope = 0;
  }

  // One more piece; false (reported) past the limit of pieces.
  [[gnu::always_inline]] bool count_piece() {
    if (++pieces > piece_limit) {
      core::report_message(message_slip_line_without_end);
      core::raise_run_status(1);
      return false;
    }
    return true;
  }

  // The friction angle of layer l.
  [[gnu::always_inline]] void enter_layer() {
    phi = std::max(layer_friction(l + 1), smallest_friction_angle);
    step = WalkStep::start_layer;
  }

  // The top slope of layer l and alpha limited to its friction, and the layer's critical angle.
  [[gnu::always_inline]] StepOutcome start_layer() {
    const real half_pi = core::pi / 2.0f;
    beta = w.layer_top_slope[l];
    if (beta > phi) beta = phi - phi / 20.0f;
    if (beta < -phi) beta = -phi;
    if (std::fabs(alpha) >= phi || beta >= phi) {
      if (clamp_seen == 0) clamp_seen = 1;
      if (std::fabs(alpha) >= phi) alpha = angle_inside_friction(alpha, phi);
      if (std::fabs(beta) >= phi) beta = angle_inside_friction(beta, phi);
    }
    real theta = 0.0f;
    critical_wedge_angle(phi, delta, beta, alpha, theta);
    w.wedge_layer_angle[l] = theta * pressure_figure.slip_angle_factor;
    if (w.wedge_layer_angle[l] - alpha > half_pi) {
      core::report_message(message_slip_angle_too_large);
      core::raise_run_status(1);
      return StepOutcome::stop;
    }
    if (w.wedge_layer_angle[l] < -alpha && l == l0) {
      w.wedge_end_kind = -1;
      return StepOutcome::stop;
    }
    return StepOutcome::go_on;
  }

  // The crossings of the slip ray of layer l from (x, y), and the layer's end where it leaves
  // through the top line.
  [[gnu::always_inline]] RayCrossingsOfPiece ray_crossings_of_piece() {
    const real theta = w.wedge_layer_angle[l];
    const real m = tangent(theta);
    RayCrossingsOfPiece c;
    // A crossing with the back above that lies at or before the start is no end: a start at or
    // beyond the bound of all of them needs no walk.
    if (k > 2 && !(back_x_bound <= double{x})) {
      int32 from = k - 1;
      int32 to = 1;
      real xs = 0.0f, ys = 0.0f;
      int32 flag = no_crossing;
      find_slope_line_polyline_crossing(x, y, m, from, to, points_from_one(w.body_outline_x),
                                        points_from_one(w.body_outline_y), xs, ys, flag);
      if (flag == crossing_found) c.back = {xs, ys};
    }
    Point top_end;
    const bool top_found = layer_ray_crossings(l, x, y, m, c.bottom, top_end, x == wall_x && y == wall_y && l == l0);
    if (top_found) {
      w.wedge_layer_end_x[l] = top_end.x;
      w.wedge_layer_end_y[l] = top_end.y;
    }
    // In the first phase no weight is summed, and the crossing only tells whether the water line
    // is steeper than the ray where it crosses: where it is nowhere, the walk is left out, and so
    // it is in the second where no crossing the pieces read can come of it.
    if (groundwater && nw >= 2) note_water_slip_angle(theta);
    if (groundwater && nw >= 2 &&
        !(w.wedge_phase == 1 ? water_never_steeper(theta) : water_read_nowhere(x, y, m, theta))) {
      int32 from = nw;
      int32 to = 1;
      real xs = 0.0f, ys = 0.0f;
      int32 flag = no_crossing;
      find_slope_line_polyline_crossing(x, y, m, from, to, gwx, gwy, xs, ys, flag);
      real slope_angle = 0.0f;
      if (flag == crossing_found) {
        c.water = {xs, ys};
        slope_angle = water_inclination(from, to);
      } else {
        slope_angle = water_inclination(nw, 1);
      }
      if (slope_angle > theta) core::report_message(message_water_steeper_than_slip);
    }
    if (w.wedge_follows_envelope == 0 && w.slip_envelope_count >= 2) {
      // The envelope's segments from its last point back, the first crossed one found: walked
      // as a polyline, whose side test passes over the segments the ray stays clear of.
      // An envelope clear of the ray, as that of the sub-step above on a straight back mostly is
      // (its slip line runs parallel to the ray), has no crossing either.
      int32 from = w.slip_envelope_count;
      int32 to = 1;
      real xs = 0.0f, ys = 0.0f;
      int32 flag = no_crossing;
      const auto ex = points_from_one(w.slip_envelope_x);
      const auto ey = points_from_one(w.slip_envelope_y);
      if (!ray_clear_of(envelope_clear_tries, x, y, m, to, from, ex, ey)) {
        find_slope_line_polyline_crossing(x, y, m, from, to, ex, ey, xs, ys, flag);
      }
      if (flag == crossing_found) {
        c.envelope = {xs, ys};
        c.envelope_point = from;
      }
    }
    return c;
  }

  // The layer's end along the envelope: an envelope that meets the layer's top line only at one
  // of its points, where an earlier slip line ended on a line that runs together with this one,
  // leaves the layer there: at a shallow angle the crossing with this line lies a tenth of a
  // millimetre before or behind that end as the rounding of where the task lies has it, and the
  // slip line crossed the layer in its whole length or not at all. Only a ray along the envelope
  // searches the crossing: for any other the search writes nothing and its answer is not read.
  // A layer top crossed within a millimetre of the piece's start is crossed at the start, as the
  // ray's own crossing is: where layer lines run together along the ground the piece ends there
  // on each of them (no thickness), instead of skipping a layer, the ground and its loads
  // whenever the rounding of the crossing puts it a micrometre behind.
  [[gnu::always_inline]] void layer_end_along_envelope() {
    if (w.wedge_follows_envelope == 1 && !envelope_crossing_at_layer_top(l)) envelope_point_on_layer_top(l, x);
    if (w.wedge_follows_envelope == 1 && std::fabs(w.wedge_layer_end_x[l] - x) < 0.001f &&
        std::fabs(w.wedge_layer_end_y[l] - y) < 0.001f) {
      w.wedge_layer_end_x[l] = x;
      w.wedge_layer_end_y[l] = y;
    }
  }

  // The choice of the end of the piece among the crossings: go_on with the end in `end` (and
  // the kind of the wedge's end), else the next step is set (the layer above, or a ray along the
  // envelope) and results returned.
  [[gnu::always_inline]] StepOutcome choose_piece_end(RayCrossingsOfPiece& c) {
    Point& p1 = c.back;
    Point& p2 = c.bottom;
    Point& s = c.envelope;
    const int32 envelope_m = c.envelope_point;
    if (p1.x <= x) p1.x = unset;
    if (s.x <= x) s.x = unset;
    if (w.wedge_follows_envelope == 0 && w.wedge_layer_end_x[l] < x - 0.001f) w.wedge_layer_end_x[l] = unset;
    if (w.wedge_follows_envelope == 1) s.x = unset;
    if (std::fabs(p1.x - s.x) < 0.001f) s.x = p1.x;
    bottom_following = 0;
    // An envelope crossing at the boundary crossing (an earlier slip line ending there)
    // is that point: the piece ends on the boundary, whatever the rounding of the two, and
    // at the earlier line's end when that lies on the boundary within a millimetre, so that
    // the next piece starts on the envelope. From the ray's own crossing, hundredths of a
    // millimetre beside that end, it ran along the earlier line's next piece and met it or
    // not as the rounding of where the task lies had it.
    if (envelope_m >= 2 && s.x < real_point && std::fabs(w.wedge_layer_end_x[l] - s.x) < 0.001f) {
      real nearest = envelope_vertex_tolerance;
      for (const int32 e : {envelope_m - 1, envelope_m}) {
        const real d =
            distance(w.wedge_layer_end_x[l], w.wedge_layer_end_y[l], w.slip_envelope_x[e], w.slip_envelope_y[e]);
        if (d < nearest && on_layer_top(l, w.slip_envelope_x[e], w.slip_envelope_y[e])) {
          nearest = d;
          w.wedge_layer_end_x[l] = w.slip_envelope_x[e];
          w.wedge_layer_end_y[l] = w.slip_envelope_y[e];
        }
      }
    }
    const real ex = w.wedge_layer_end_x[l];
    if (std::fabs(ex - s.x) < 0.001f) s.x = ex;
    // So is a bottom crossing at the boundary crossing (the bottom line meets the top line
    // there): the ray leaves the layer through its top, not along its bottom.
    if (std::fabs(ex - p2.x) < 0.001f) p2.x = ex;
    const Point top{ex, w.wedge_layer_end_y[l]};
    if (x < p2.x && p2.x < no_bottom && p2.x < p1.x && p2.x < ex && p2.x < s.x) {
      end = p2;
      w.wedge_end_kind = 1;
      bottom_following = 1;
    } else if (x <= ex && ex == p1.x && ex <= s.x && ex < real_point) {
      end = top;
      w.wedge_end_kind = 0;
    } else if (x <= ex && ex < p1.x && ex <= s.x && ex < real_point) {
      end = top;
      w.wedge_end_kind = 1;
    } else if (x <= p1.x && p1.x <= ex && p1.x <= s.x && p1.x < real_point) {
      end = p1;
      w.wedge_end_kind = 0;
      outline_end = 1;
      outline_slope_at_abscissa(k, l, p1.x);
    } else if (s.x < x || s.x > ex || s.x > p1.x || s.x >= real_point) {
      // The ray leaves the layer nowhere that counts: go on in the layer above.
      --l;
      step = WalkStep::enter_layer;
      return StepOutcome::results;
    } else {
      if (std::fabs(w.slip_envelope_x[envelope_m] - x) < 0.001f) {
        --l;
        step = WalkStep::enter_layer;
        return StepOutcome::results;
      }
      w.wedge_layer_angle[l] = std::atan((w.slip_envelope_y[envelope_m] - y) / (w.slip_envelope_x[envelope_m] - x));
      w.wedge_follows_envelope = 1;
      step = WalkStep::searches;
      return StepOutcome::results;
    }
    return StepOutcome::go_on;
  }

  // Stores the piece from (x, y) to `end` and adds its forces; g is its crossing with the water
  // line.
  [[gnu::always_inline]] bool store_piece(const Point& g) {
    if (slip_count + 1 > max_slip_points) {
      core::report_message_with_int(message_earth_pressure_capacity, max_slip_points);
      core::raise_run_status(1);
      return false;
    }
    ++slip_count;
    w.wedge_slip_x[slip_count] = end.x;
    w.wedge_slip_y[slip_count] = end.y;
    saved = {x, y, weight, sigma_all, sigma_perm, fw, beta_prev};
    if (w.wedge_phase == 1) return true;
    const real theta = w.wedge_layer_angle[l];
    if (l == l0) {
      const real bx = layer_boundary_slope_at(l0, x);
      const auto& factors = first_piece_factors.of({theta, alpha, phi, delta, bx}, [&] {
        return std::array{std::cos(theta - alpha) / std::cos(alpha),
                          std::sin(theta - phi) / std::cos(theta - phi - delta - alpha),
                          2.0f * std::cos(alpha - bx) * std::cos(phi) /
                              ((1.0f + std::sin(phi + alpha + delta - bx)) * std::cos(alpha))};
      });
      fw = factors[0];
      fk = factors[1];
      kc = factors[2];
      beta_prev = beta;
    } else {
      fw = fw * std::sin(beta_prev - theta) / std::sin(beta_prev - w.wedge_layer_angle[l + 1]);
      beta_prev = beta;
    }
    if (l == 0) {
      a_top = ground_load_factors.of({fw, beta, theta}, [&] {
        return std::array{theta == beta ? 0.0f : fw * std::cos(beta) / std::sin(theta - beta)};
      })[0];
    }
    const real d = distance(x, y, end.x, end.y);
    const real factor = fw * fk * ady * f.gamma_g_earth_pressure;
    const real gamma = layer_parameter(l + 1, 1);
    const real gamma_b = layer_parameter(l + 1, 2);
    if (d > 0.0f) {
      if (!groundwater || g.x == unset || g.x < x) {
        weight += gamma * d * factor;
      } else if (g.x > end.x) {
        weight += gamma_b * d * factor;
      } else {
        weight += (gamma_b * distance(x, y, g.x, g.y) + gamma * distance(g.x, g.y, end.x, end.y)) * factor;
      }
    }
    if (pressure_figure.minimum_pressure_active == 1 && layer_parameter(l + 1, 3) > 0.0f) {
      const real zb = l == l0 ? y : w.layer_level_at_x[l + 1];
      const real zt = outline_end == 1 ? end.y : w.layer_level_at_x[l];
      const real zw = w.groundwater_level_at_x;
      real increment = (zt - zb) * gamma;
      if (groundwater_switch == 1) {
        if (zw > zt) {
          increment = (zt - zb) * gamma_b;
        } else if (zw >= zb) {
          increment = (zw - zb) * gamma_b + (zt - zw) * gamma;
        }
      }
      sigma_all += increment * f.gamma_g_earth_pressure;
      sigma_perm += increment * f.gamma_g_earth_pressure;
    }
    if (l == 0) {
      const real kind = static_cast<real>(w.wedge_end_kind);
      load_all = q_all * a_top * fk * ady * kind;
      load_perm = q_perm * a_top * fk * ady * kind;
      if (pressure_figure.minimum_pressure_active == 1 && layer_parameter(1, 3) > 0.0f) {
        sigma_all += q_all * kind;
        sigma_perm += q_perm * kind;
      }
    }
    if (l == l0) cohesion = layer_parameter(l0 + 1, 3) * kc * ady;
    min1 = 0.2f * sigma_all * ady;
    min2 = 0.2f * sigma_perm * ady;
    return true;
  }

  // The next piece along a rising bottom boundary of layer l from (x, y), where it is steeper
  // than the ray, into `end` with the ray's angle after it: go_on where there is one; results
  // where the ray starts the layer again from here.
  [[gnu::always_inline]] StepOutcome next_piece_along_bottom() {
    Point q1{x, y};
    if (l + 1 <= layers) {
      for (int32 p = 1; p <= lines.point_count[l + 1]; ++p) {
        if (lines.line_x[l + 1][p] > x) {
          q1 = {lines.line_x[l + 1][p], lines.line_y[l + 1][p]};
          break;
        }
      }
    }
    Point q2{std::numeric_limits<real>::infinity(), 0.0f};
    for (int32 p = 1; p <= lines.point_count[l]; ++p) {
      if (lines.line_x[l][p] > x) {
        q2 = {lines.line_x[l][p], lines.line_y[l][p]};
        break;
      }
    }
    // No point of the bottom boundary lies ahead: the ray goes on from here.
    if (q1.x <= x) return StepOutcome::results;
    if (q1.x <= q2.x) {
      if (!(std::atan((q1.y - y) / (q1.x - x)) > w.wedge_layer_angle[l])) return StepOutcome::results;
      end = q1;
    } else {
      end = {q2.x, core::interpolate_linear(y, q1.y, x, q1.x, q2.x)};
    }
    w.layer_top_slope[l] = layer_slope_ahead_at(l, x);
    real theta2 = 0.0f;
    critical_wedge_angle(phi, delta, beta, alpha, theta2);
    w.wedge_layer_angle[l] = theta2 * pressure_figure.slip_angle_factor;
    return StepOutcome::go_on;
  }

  // Stores the piece, and follows a rising bottom boundary as long as it is steeper than the
  // ray: go_on when the piece is stored and the walk goes on from its end; results with the
  // next step set to start the layer again; stop on an error.
  [[gnu::always_inline]] StepOutcome store_following_bottom(const Point& g) {
    while (true) {
      if (!store_piece(g)) return StepOutcome::stop;
      if (w.wedge_end_kind == 0) return StepOutcome::go_on;
      x = end.x;
      y = end.y;
      if (end.x > w.wedge_end_x) {
        w.wedge_end_x = end.x;
        w.wedge_end_y = end.y;
      }
      if (bottom_following != 1) {
        w.layer_top_slope[l] = layer_slope_ahead_at(l, x);
        return StepOutcome::go_on;
      }
      if (!count_piece()) return StepOutcome::stop;
      if (next_piece_along_bottom() != StepOutcome::go_on) {
        step = WalkStep::start_layer;
        return StepOutcome::results;
      }
    }
  }

  // After a stored piece: a piece whose top slope changed is computed once more (the walk back
  // at the last store); else the walk ends on the ground or goes on in the layer above.
  [[gnu::always_inline]] void after_piece() {
    if (std::fabs(w.layer_top_slope[l] - w.layer_top_slope_used[l]) > 0.001f && w.wedge_redo_done == 0) {
      w.layer_top_slope_used[l] = w.layer_top_slope[l];
      w.wedge_redo_done = 1;
      x = saved.x;
      y = saved.y;
      weight = saved.weight;
      sigma_all = saved.sigma_all;
      sigma_perm = saved.sigma_perm;
      fw = saved.fw;
      beta_prev = saved.beta_prev;
      --slip_count;
      step = WalkStep::start_layer;
      return;
    }
    w.layer_top_slope_used[l] = w.layer_top_slope[l];
    if (w.wedge_end_kind == 0) {
      step = WalkStep::finish;
      return;
    }
    --l;
    step = WalkStep::enter_layer;
  }

  // The earth forces of the wedge strip with all loads and the permanent ones, and their
  // minimum earth pressures.
  [[gnu::always_inline]] void results(real& e1, real& e2, real& emin1, real& emin2) const {
    const real e = weight - cohesion;
    e1 = e + load_all;
    e2 = e + load_perm;
    if (e1 <= 0.0f) e1 = 1e-6f;
    if (e2 <= 0.0f) e2 = 1e-6f;
    emin1 = min1;
    emin2 = min2;
  }
};

}  // namespace

void wedge_force_polygons(int32 k, int32 l0, int32& slip_count, real& alpha, real& x, real& y, real dy, real& delta,
                          real q_all, real q_perm, real& e1, real& e2, real& emin1, real& emin2, int32& clamp_seen,
                          double back_x_bound) {
  SlipLineWalk walk{k, l0, slip_count, alpha, x, y, dy, delta, q_all, q_perm, clamp_seen, back_x_bound};
  walk.begin();
  while (walk.step != WalkStep::finish) {
    if (!walk.count_piece()) return;
    if (walk.step == WalkStep::enter_layer) {
      if (walk.l < 0) break;
      walk.enter_layer();
    }
    if (walk.step == WalkStep::start_layer && walk.start_layer() == StepOutcome::stop) return;
    RayCrossingsOfPiece crossings = walk.ray_crossings_of_piece();
    walk.layer_end_along_envelope();
    if (walk.choose_piece_end(crossings) != StepOutcome::go_on) continue;
    const StepOutcome stored = walk.store_following_bottom(crossings.water);
    if (stored == StepOutcome::stop) return;
    if (stored == StepOutcome::results) continue;
    walk.after_piece();
  }
  walk.results(e1, e2, emin1, emin2);
}

}  // namespace calc
