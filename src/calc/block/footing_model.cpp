// The footing model below the block base: the check's surface line and the footing line
// in front of the effective base, the terrain checks against the failure body with the
// slope crest, the terrain of each phase (equivalent slope, horizontal ground, actual
// terrain) and the restore of the ground surface.
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real below_surface_offset = 0.001f;
// In radians: a segment this flat or flatter does not start the count of sloping segments in
// layering_below_base.
constexpr real flat_segment = 1e-4f;
constexpr real least_friction = 1e-4f;
// Taken off the friction angle, in radians, when the segment left of the crest is steeper than
// that angle, so that the equivalent slope stays just under it.
constexpr real below_friction = 1e-5f;
constexpr int32 line0_selector = 0;
constexpr int32 given_polyline_selector = 99;

bool failed() { return core::program_state.run_status > 0; }
int32 method() { return task::option_switches[task::switch_bearing_method]; }
int32 colour_of(int32 n) { return core::program_state.sketch_state.drawing_colours[n]; }

struct Point {
  real x, y;
};
using Polyline = std::vector<Point>;

// The stored lines count their points from 1, the vector from 0. The clamp turns a negative count
// into an empty result. Callers get a copy, so an edit takes effect only through set_line0.
Polyline line0_points() {
  const task::LayerLines& l = task::layer_lines;
  Polyline p;
  for (int32 j = 1; j <= std::clamp<int32>(l.point_count[0], 0, task::max_points); ++j)
    p.push_back({l.line_x[0][j], l.line_y[0][j]});
  return p;
}

// Writes without a size check, so the caller must keep p within task::max_points, as the capacity
// test of insert_segment and the full-line test in phase 2 do.
void set_line0(const Polyline& p) {
  task::LayerLines& l = task::layer_lines;
  l.point_count[0] = static_cast<int32>(p.size());
  for (std::size_t j = 0; j < p.size(); ++j) {
    l.line_x[0][static_cast<int32>(j) + 1] = p[j].x;
    l.line_y[0][static_cast<int32>(j) + 1] = p[j].y;
  }
}

Polyline check_points(const CheckSurfaceLine& line) {
  Polyline p;
  for (int32 j = 1; j <= std::clamp<int32>(line.count, 0, check_surface_points); ++j)
    p.push_back({line.x[j], line.y[j]});
  return p;
}

// False (message given, run failed) when the polyline does not fit the check line.
bool set_check_points(CheckSurfaceLine& line, const Polyline& p) {
  if (p.size() > static_cast<std::size_t>(check_surface_points)) {
    core::report_message_with_int(message_model_line_overflow, check_surface_points);
    core::program_state.run_status = 1;
    return false;
  }
  line.count = static_cast<int32>(p.size());
  for (std::size_t j = 0; j < p.size(); ++j) {
    line.x[static_cast<int32>(j) + 1] = p[j].x;
    line.y[static_cast<int32>(j) + 1] = p[j].y;
  }
  return true;
}

// The length is tested before anything is written, so the former footing line stays whole when p
// is too long.
bool set_footing_line(const Polyline& p) {
  BlockCheckWork& w = block_check_work;
  if (p.size() > static_cast<std::size_t>(surface_line_points)) {
    core::report_message_with_int(message_model_line_overflow, surface_line_points);
    core::program_state.run_status = 1;
    return false;
  }
  w.footing_line_count = static_cast<int32>(p.size());
  for (std::size_t j = 0; j < p.size(); ++j) {
    w.footing_line_x[static_cast<int32>(j) + 1] = p[j].x;
    w.footing_line_y[static_cast<int32>(j) + 1] = p[j].y;
  }
  return true;
}

Polyline footing_points() {
  const BlockCheckWork& w = block_check_work;
  Polyline p;
  for (int32 j = 1; j <= std::clamp<int32>(w.footing_line_count, 0, surface_line_points); ++j)
    p.push_back({w.footing_line_x[j], w.footing_line_y[j]});
  return p;
}

// Points beyond the array size are dropped from the right end without a message, unlike
// set_footing_line, which fails the run.
void copy_to_phase_polyline(int32 index, const Polyline& p) {
  PhasePolyline& out = block_check_work.phase_polylines[index];
  const std::size_t n = std::min(p.size(), static_cast<std::size_t>(surface_line_points));
  out.count = static_cast<int32>(n);
  for (std::size_t j = 0; j < n; ++j) {
    out.x[static_cast<int32>(j) + 1] = p[j].x;
    out.y[static_cast<int32>(j) + 1] = p[j].y;
  }
}

// A vertical segment has no single level at x and would lead to a division by zero, so the level
// of its second point is taken.
real segment_level(const Point& a, const Point& b, real x) {
  if (a.x == b.x) return b.y;
  return core::interpolate_linear(a.y, b.y, a.x, b.x, x);
}

// The level of line 0 at x on the last segment that holds it (ends included).
bool last_segment_level(const Polyline& p, real x, real& level) {
  // The loop runs on after a hit, so at an x shared by two segments the right one decides. When no
  // segment holds x, level keeps the caller's value.
  bool found = false;
  for (std::size_t j = 1; j < p.size(); ++j) {
    if (p[j - 1].x <= x && x <= p[j].x) {
      level = segment_level(p[j - 1], p[j], x);
      found = true;
    }
  }
  return found;
}

// Friction angle (radians) of the layer under the middle of segment a-b, 1 mm lower;
// false when no layer holds it (message given).
bool friction_below_segment(const Point& a, const Point& b, real& phi) {
  real x = (a.x + b.x) / 2.0f;
  real y = (a.y + b.y) / 2.0f - below_surface_offset;
  int32 layer = 0;
  layer_at_level(x, y, layer);
  // The run status is the only sign of failure that layer_at_level gives, so this also returns
  // false when the status was already positive on entry.
  if (failed()) return false;
  phi = task::soil_layer_table.layer_parameters[layer][4] * core::pi / 180.0f;
  return true;
}

void draw_footing_line(int32 colour) {
  const BlockCheckWork& w = block_check_work;
  if (w.footing_line_count < 1) return;
  graphics::plot_move_to(w.footing_line_x[1], w.footing_line_y[1]);
  for (int32 j = 2; j <= std::min(w.footing_line_count, surface_line_points); ++j)
    graphics::draw_dashed_line(w.footing_line_x[j], w.footing_line_y[j], 1, colour);
  gino::flush_graphics();
}

// Inserts the segment into a polyline sorted by x; false when it would exceed `capacity`.
bool insert_segment(Polyline& p, std::size_t capacity, real x1, real y1, real x2, real y2) {
  // The edit is made on a copy, so p is unchanged when the result turns out too long.
  Polyline q = p;
  std::size_t position = 0;  // index of the first new point
  bool placed = false;
  for (std::size_t k = 1; k < q.size() && !placed; ++k) {
    if (q[k].x == x1) {
      q[k].y = y1;
      position = k;
      placed = true;
    } else if (q[k - 1].x < x1 && x1 < q[k].x) {
      // The new start point is never lower than its left neighbour: with y1 = 2.0 and a neighbour
      // at 3.0 it is placed at 3.0.
      const real y = std::max(y1, q[k - 1].y);
      q.insert(q.begin() + static_cast<std::ptrdiff_t>(k), Point{x1, y});
      position = k;
      placed = true;
    }
  }
  if (!placed) {
    // Outside the line's range the segment starts after the last point left of x1.
    while (position + 1 < q.size() && q[position + 1].x <= x1) ++position;
  }
  // Old points between the start and x2 would bend the new segment, so they go. With x = 0, 4, 6,
  // 10 and a segment from 3 to 8, the start gives 0, 3, 4, 6, 10, this loop leaves 0, 3, 10, and
  // the next one makes it 0, 3, 8, 10. k stays put after an erase because the next point moves
  // into its place.
  for (std::size_t k = position + 1; k < q.size();) {
    if (q[k].x < x2)
      q.erase(q.begin() + static_cast<std::ptrdiff_t>(k));
    else
      ++k;
  }
  // An existing point at x2 takes the new level instead of being doubled. When x2 lies right of
  // the last point, no end point is added.
  for (std::size_t k = 1; k < q.size(); ++k) {
    if (q[k].x == x2) {
      q[k].y = y2;
      break;
    }
    if (q[k - 1].x < x2 && x2 < q[k].x) {
      q.insert(q.begin() + static_cast<std::ptrdiff_t>(k), Point{x2, y2});
      break;
    }
  }
  if (q.size() > capacity) return false;
  p = q;
  return true;
}

}  // namespace

// The corners run head, foot, foot moved by the thickness, head moved by the thickness;
// footing_surface_line relies on this order. The thickness is measured at right angles to the line
// from head to foot: for head (3, 4), foot (0, 0) and t = 0.5 the shift is dx = 0.4, dy = 0.3, so
// corner 2 is (-0.4, 0.3) and corner 3 is (2.6, 4.3).
void wall_section_quadrilateral(int32 section, WallQuadrilateral& q) {
  const auto& v = task::wall_section_table.section_values[section];
  const real head_x = v[task::sv_head_x], head_y = v[task::sv_head_y];
  const real foot_x = v[task::sv_foot_x], foot_y = v[task::sv_foot_y];
  const real t = v[task::sv_wall_thickness];
  // Stays a purely horizontal shift when head and foot are at one level, where the quotient below
  // would divide by zero.
  real dx = t, dy = 0.0f;
  if (head_y != foot_y) {
    const real a = std::atan((head_x - foot_x) / (head_y - foot_y));
    dx = t * std::cos(a);
    dy = t * std::sin(a);
  }
  q.x = {head_x, foot_x, foot_x - dx, head_x - dx};
  q.y = {head_y, foot_y, foot_y + dy, head_y + dy};
}

void layer_at_level(real& x, real& y, int32& layer) {
  const task::LayerLines& l = task::layer_lines;
  const int32 n = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 k = n; k >= 0; --k) {
    for (int32 j = 2; j <= std::clamp<int32>(l.point_count[k], 0, task::max_points); ++j) {
      const real x0 = l.line_x[k][j - 1], x1 = l.line_x[k][j];
      if (!(x0 <= x && x <= x1)) continue;
      const real level =
          x1 == x0 ? l.line_y[k][j] : core::interpolate_linear(l.line_y[k][j - 1], l.line_y[k][j], x0, x1, x);
      if (level > y) {
        // Below the bottom of the last layer the last layer is taken.
        layer = std::clamp<int32>(k + 1, 1, std::max(n, 1));
        return;
      }
    }
  }
  core::report_message(message_no_layer_above_point);
  core::program_state.run_status = 1;
}

void insert_segment_into_polyline(int32 selector, int32& count, CheckSurfaceLine::Coords& x,
                                  CheckSurfaceLine::Coords& y, real x1, real y1, real x2, real y2) {
  if (selector >= given_polyline_selector) {
    Polyline p;
    for (int32 j = 1; j <= std::clamp<int32>(count, 0, check_surface_points); ++j) p.push_back({x[j], y[j]});
    // On overflow the function leaves before count, x and y are written, so the caller's line
    // stays as it was.
    if (!insert_segment(p, check_surface_points, x1, y1, x2, y2)) {
      core::report_message_with_int(message_model_line_overflow, check_surface_points);
      core::program_state.run_status = 1;
      return;
    }
    count = static_cast<int32>(p.size());
    for (std::size_t j = 0; j < p.size(); ++j) {
      x[static_cast<int32>(j) + 1] = p[j].x;
      y[static_cast<int32>(j) + 1] = p[j].y;
    }
    return;
  }
  Polyline p = line0_points();
  if (!insert_segment(p, task::max_points, x1, y1, x2, y2)) {
    core::report_message(message_ground_line_full);
    core::program_state.run_status = 1;
    return;
  }
  set_line0(p);
}

// Builds the check line p in one of two ways, depending on whether the base point lies above the
// lower edge of the wall, then derives the footing line from it by a vertical shift and finally
// holds both under the ground. The footing line needs a point at exactly xl, which is why both
// branches place one there.
void footing_surface_line(CheckSurfaceLine& line) {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const int32 m = method();
  const real xa = b.base_x1, ya = b.base_y1, xl = w.eff_left_x;
  const Polyline ground = line0_points();
  if (ground.size() < 2) return;

  // Starts from the value already stored, which remains valid when xa lies outside the ground
  // line.
  real level = w.front_ground_level;
  if (last_segment_level(ground, xa, level)) w.front_ground_level = level;
  const real xr = w.char_check.x;
  // The limit is four times the smaller distance from the resultant to an edge of the effective
  // base: with the resultant in the middle of a 2 m width, 4 m. Only a message is given and the
  // calculation goes on.
  if ((m == 5 || m == 6 || m == 8) &&
      w.front_ground_level - ya > 4.0f * std::min(std::abs(xr - w.eff_left_x), std::abs(xr - w.eff_right_x)))
    core::report_message(message_deep_footing_embedment);

  // The wall of the last section, as the picture of the check shows it.
  WallQuadrilateral wall{};
  wall_section_quadrilateral(std::max(task::wall_section_table.section_count, 1), wall);
  const real wall_level =
      wall.x[1] == wall.x[2] ? wall.y[1] : segment_level({wall.x[1], wall.y[1]}, {wall.x[2], wall.y[2]}, xa);

  Polyline p;
  if (ya >= wall_level) {
    // The first crossing of the ground with the air side of the wall (third to last point).
    const real bx[2] = {wall.x[2], wall.x[3]}, by[2] = {wall.y[2], wall.y[3]};
    std::vector<real> gx, gy;
    for (const Point& g : ground) {
      gx.push_back(g.x);
      gy.push_back(g.y);
    }
    int32 b_from = 1, b_to = 2, a_from = 1, a_to = static_cast<int32>(ground.size()), flag = 0;
    real xs = 0.0f, ys = 0.0f;
    find_polyline_crossing(b_from, b_to, std::span<const real>(bx, 2), std::span<const real>(by, 2), a_from, a_to,
                           std::span<const real>(gx), std::span<const real>(gy), xs, ys, flag);
    // Values for the case without a crossing: only the first ground point is kept, and a level at
    // xl would come from the last ground segment.
    std::size_t ja = 1, jb = ground.size();
    real xc = wall.x[2];
    if (flag == crossing_found) {
      xc = xs;
      // After the call a_from and a_to are read as the ends of the crossed ground segment, counted
      // from 1. The smaller one is therefore also the number of ground points to keep left of the
      // wall.
      ja = static_cast<std::size_t>(std::clamp<int32>(std::min(a_from, a_to), 1, static_cast<int32>(ground.size())));
      jb = std::min(ja + 1, ground.size());
    }
    p.assign(ground.begin(), ground.begin() + static_cast<std::ptrdiff_t>(ja));
    // The wall face meets the ground left of the effective base. The crossed ground segment is
    // carried on to xl, the line runs level from there, and from xa to the right nothing stays
    // above the base level ya.
    if (xc < xl) {
      const real y = jb >= 2 ? segment_level(ground[jb - 2], ground[jb - 1], xl) : ground[ja - 1].y;
      p.push_back({xl, y});
      p.push_back({ground.back().x, y});
      for (Point& q : p)
        if (q.x >= xa && q.y > ya) q.y = ya;
    } else {
      // A kept point at or right of xl is replaced rather than followed, so that x does not run
      // backwards at this place.
      if (xl > p.back().x)
        p.push_back({xl, w.front_ground_level});
      else
        p.back() = {xl, w.front_ground_level};
      p.push_back({ground.back().x, w.front_ground_level});
    }
  } else {
    const task::CurrentWallSection& c = task::current_wall_section;
    // The ground is followed as far as its point nearest to the wall foot and runs level from
    // there. Of two points at equal distance the left one is kept, since only a smaller distance
    // replaces it.
    std::size_t nearest = 0;
    real best = 0.0f;
    for (std::size_t j = 0; j < ground.size(); ++j) {
      const real d = std::hypot(ground[j].x - c.foot_x, ground[j].y - c.foot_y);
      if (j == 0 || d < best) {
        best = d;
        nearest = j;
      }
    }
    p.assign(ground.begin(), ground.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
    p.push_back({ground.back().x, p.back().y});
    // Gives the line its point at xl and takes the front ground level from the same place. If a
    // point already sits at xl, neither changes.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      if (p[i].x < xl && xl < p[i + 1].x) {
        w.front_ground_level = segment_level(p[i], p[i + 1], xl);
        p.insert(p.begin() + static_cast<std::ptrdiff_t>(i) + 1, Point{xl, w.front_ground_level});
        break;
      }
    }
  }

  // The footing line: the polyline up to its point at xl, lowered through A.
  Polyline footing = footing_points();
  // Stays false when no point lies exactly at xl; the stored footing line is then left alone. The
  // search runs from right to left without a break, so of several points at xl the leftmost
  // decides. With 3.0 there and the base corner at 1.2 the shift is 1.8, and the footing line ends
  // at 1.2.
  bool footing_found = false;
  for (std::size_t k = p.size(); k-- > 0;) {
    if (p[k].x != xl) continue;
    const real shift = p[k].y - w.eff_left_y;
    footing.assign(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    for (Point& q : footing) q.y -= shift;
    footing_found = true;
  }
  // No polyline point above the ground surface; no footing point above the ground either.
  real last_level = 0.0f;
  for (Point& q : p) {
    real g = q.y;
    int32 flag = 0;
    ground_level_at(q.x, g, flag);
    if (flag == 0) {
      last_level = g;
      // A point above the ground is put 1 mm below it, so with the ground at 3.0 it goes to 2.999.
      if (q.y > g) q.y = g - below_surface_offset;
    }
  }
  if (footing_found) {
    for (Point& q : footing) {
      // A footing point for which no ground level is found is held against the last level that was
      // found, at first the one left over from the check line.
      real g = last_level;
      int32 flag = 0;
      ground_level_at(q.x, g, flag);
      if (flag == 0) last_level = g;
      if (q.y > last_level) q.y = last_level - below_surface_offset;
    }
    // The footing line never rises towards the left of a point left of xl.
    for (std::size_t k = footing.size() - 1; k >= 1; --k) {
      // Going from right to left carries a lowering on through the whole line: levels 2.0, 1.5,
      // 1.0 left of xl all become 1.0. The point at xl itself does not pull down its left
      // neighbour.
      if (footing[k].x < xl && footing[k].y < footing[k - 1].y) footing[k - 1].y = footing[k].y;
    }
    for (std::size_t k = 0; k < std::min(p.size(), footing.size()); ++k)
      if (p[k].y > footing[k].y) p[k].y = footing[k].y;
    if (!set_footing_line(footing)) return;
  }
  if (!set_check_points(line, p)) return;

  draw_footing_line(3);
  if (line.count >= 1) {
    graphics::plot_move_to(line.x[1], line.y[1]);
    // Ends one point early, so the last segment, which runs on to the end of the ground, is not
    // drawn.
    for (int32 j = 2; j <= line.count - 1; ++j) graphics::plot_line_to(line.x[j], line.y[j], colour_of(5));
    gino::flush_graphics();
  }
}

// Tests the footing line against the failure body, then looks for a slope crest. The body is built
// twice: first to learn how far it reaches, then with the position of the crest set. Only when the
// second body reaches beyond the crest is surface_break_flag set, which switches on phases 1 and 2
// of layering_below_base_by_phase.
void layering_below_base(CheckSurfaceLine& /*line*/) {
  BlockCheckWork& w = block_check_work;
  const int32 m = method();
  build_block_failure_body();
  if (failed()) return;
  const Polyline f = footing_points();
  const std::size_t n = f.size();
  if (n < 2) return;
  const real ex = w.failure_extent[2], ey = w.failure_extent[3];

  if (m == 4 || m == 7) {
    const real limit = std::min(ey, w.eff_left_y - w.failure_depth);
    // Going left from the corner, only the first segment that falls away to the left is compared
    // with the limit; level ones and those that rise to the left are passed over.
    for (std::size_t k = n - 1; k >= 1; --k) {
      if (f[k - 1].y == f[k].y || !(f[k - 1].y < f[k].y)) continue;
      if (f[k - 1].y > limit) core::report_message(message_terrain_above_failure_limit);
      break;
    }
  }
  if (m == 4 || m == 6 || m == 7 || m == 8) {
    int32 counted = 0;
    for (std::size_t k = n - 1; k >= 1; --k) {
      if (!(f[k].x > ex)) continue;
      const real dx = f[k].x - f[k - 1].x;
      const real slope = dx != 0.0f ? std::atan((f[k].y - f[k - 1].y) / dx) : core::pi / 2.0f;
      // Level segments next to the corner are not counted, but after the first slope every further
      // segment is. Slopes of 0, 0.3 and 0 from the corner outwards give 2 and so the message.
      if (counted > 0 || std::abs(slope) > flat_segment) ++counted;
    }
    if (counted >= 2) core::report_message(message_several_sloping_segments);
  }
  // Segments that end left of the failure body are left out. The slope has a sign, positive when
  // the ground falls away from the corner: with a friction angle of 30 degrees (0.524) a fall of 1
  // in 2 (0.464) passes, and 2 in 3 (0.588) stops the run for the four methods named.
  for (std::size_t k = 1; k < n; ++k) {
    if (!(f[k].x > ex)) continue;
    real phi = 0.0f;
    if (!friction_below_segment(f[k - 1], f[k], phi)) return;
    const real dx = f[k].x - f[k - 1].x;
    const real slope = dx != 0.0f ? std::atan((f[k].y - f[k - 1].y) / dx) : core::pi / 2.0f;
    if (phi <= least_friction) {
      core::report_message(message_no_friction_below_terrain);
      core::program_state.run_status = 1;
      return;
    }
    if (slope > phi && (m == 4 || m == 6 || m == 7 || m == 8)) {
      core::report_message(message_terrain_steeper_than_friction);
      core::program_state.run_status = 1;
      return;
    }
  }
  // The crest: the first point left of the corner that lies lower than the corner.
  std::size_t lower = n;
  for (std::size_t k = n - 1; k-- > 0;) {
    if (f[k].y < f[n - 1].y) {
      lower = k;
      break;
    }
  }
  if (lower == n) return;
  // The point right of the lower one, counted from 1. For levels 0, 0, 2, 2 the lower point has
  // index 1, so the crest is point 3. If this gives the corner itself, there is no level stretch
  // in front of it and no break is set.
  w.crest_index = static_cast<int32>(lower) + 2;
  if (w.crest_index == static_cast<int32>(n)) return;
  w.surface_break_x = f[static_cast<std::size_t>(w.crest_index) - 1].x;
  build_block_failure_body();
  if (failed()) return;
  if (w.failure_extent[2] < w.surface_break_x) w.surface_break_flag = 1;
}

void layering_below_base_by_phase(CheckSurfaceLine& line) {
  BlockCheckWork& w = block_check_work;
  const int32 m = method();
  const int32 v = w.phase_index;
  const real xl = w.eff_left_x;
  {
    const Polyline g = line0_points();
    w.saved_surface_count = static_cast<int32>(std::min(g.size(), static_cast<std::size_t>(surface_line_points)));
    for (int32 j = 1; j <= w.saved_surface_count; ++j) {
      w.saved_surface_x[j] = g[static_cast<std::size_t>(j) - 1].x;
      w.saved_surface_y[j] = g[static_cast<std::size_t>(j) - 1].y;
    }
    copy_to_phase_polyline(1, footing_points());
  }
  if (v == 1 && w.surface_break_flag == 1) {
    const Polyline f = footing_points();
    const int32 crest = std::clamp<int32>(w.crest_index, 2, static_cast<int32>(f.size()));
    const real a = xl - w.surface_break_x;
    const real d = w.front_ground_level - w.eff_left_y;
    const Point& s0 = f[static_cast<std::size_t>(crest) - 2];
    const Point& s1 = f[static_cast<std::size_t>(crest) - 1];
    w.surface_break_value = s1.x != s0.x ? std::atan((s1.y - s0.y) / (s1.x - s0.x)) : core::pi / 2.0f;
    real phi = 0.0f;
    if (!friction_below_segment(s0, s1, phi)) return;
    if (w.surface_break_value > phi) w.surface_break_value = phi - below_friction;
    if (a > (xl - w.failure_extent[2]) / 3.0f && (m == 4 || m == 7))
      core::report_message(message_crest_far_from_corner);
    // The embedment grows by the rise of the equivalent slope over 0.8 a: with d = 1.0, a = 2.0
    // and a tangent of 0.5, h is 1.8. The segment below starts 0.2 a from the crest at the front
    // ground level and climbs the same 0.8 over 1.6 m, so it ends at h above the corner.
    const real h = d + 0.8f * a * std::tan(w.surface_break_value);
    if (h > 2.0f * w.eff_width && (m == 6 || m == 8)) core::report_message(message_equivalent_embedment_deep);
    const real x1 = w.surface_break_x + 0.2f * a, y1 = w.front_ground_level, x2 = xl, y2 = w.eff_left_y + h;
    insert_segment_into_polyline(given_polyline_selector, line.count, line.x, line.y, x1, y1, x2, y2);
    if (line.count >= 1) graphics::plot_move_to(line.x[1], line.y[1]);
    gino::flush_graphics();
    if (failed()) return;
    insert_segment_into_polyline(line0_selector, line.count, line.x, line.y, x1, y1, x2, y2);
    if (task::layer_lines.point_count[0] >= 1)
      graphics::plot_move_to(task::layer_lines.line_x[0][1], task::layer_lines.line_y[0][1]);
    gino::flush_graphics();
    if (failed()) return;
    Polyline g = line0_points();
    // Right of the corner the ground runs level at the raised height, so the equivalent slope has
    // no step at its upper end.
    for (Point& q : g)
      if (q.x > xl) q.y = w.eff_left_y + h;
    set_line0(g);
    Polyline c = check_points(line);
    real right_level = 0.0f;
    bool right_found = false;
    for (const Point& q : c) {
      if (q.x >= xl) {
        right_level = q.y;
        right_found = true;
        break;
      }
    }
    if (right_found)
      for (Point& q : c)
        if (q.x > xl) q.y = right_level;
    set_check_points(line, c);
    copy_to_phase_polyline(2, g);
    Polyline footing;
    for (const Point& q : c) {
      if (q.x > xl) continue;
      // Of several points at one x only the first is taken. Lowered by h, the point at xl comes to
      // lie at the corner of the effective base.
      if (!footing.empty() && footing.back().x == q.x) continue;
      footing.push_back({q.x, q.y - h});
    }
    if (!set_footing_line(footing)) return;
    copy_to_phase_polyline(1, footing);
  } else if (v == 2 && w.surface_break_flag == 1) {
    Polyline c = check_points(line);
    std::size_t at = c.size();
    for (std::size_t j = 0; j < c.size(); ++j) {
      if (c[j].x == xl) {
        at = j;
        break;
      }
    }
    if (at < c.size()) {
      const real level = c[at].y;
      for (std::size_t j = 0; j < at; ++j) c[j].y = level;
      set_check_points(line, c);
      Polyline g = line0_points();
      // The ground needs its own point at xl before the left side is levelled; without it the line
      // would slope from the last levelled point to the next one on the right.
      for (std::size_t k = 1; k < g.size(); ++k) {
        if (g[k - 1].x < xl && xl < g[k].x) {
          if (g.size() >= static_cast<std::size_t>(task::max_points)) {
            core::report_message(message_ground_line_full);
            core::program_state.run_status = 1;
            return;
          }
          g.insert(g.begin() + static_cast<std::ptrdiff_t>(k), Point{xl, level});
          break;
        }
      }
      for (Point& q : g)
        if (q.x < xl) q.y = level;
      set_line0(g);
      Polyline f = footing_points();
      if (!f.empty()) {
        // The last footing point is the corner, so the whole line becomes horizontal at the level
        // of the base.
        const real last = f.back().y;
        for (Point& q : f) q.y = last;
        set_footing_line(f);
      }
      copy_to_phase_polyline(1, f);
    }
  } else if (v == 4) {
    const Polyline c = check_points(line);
    for (std::size_t j = 0; j < c.size(); ++j) {
      if (c[j].x != xl) continue;
      // Here the footing line is the check line itself up to the corner, with no shift.
      const Polyline f(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(j) + 1);
      if (!set_footing_line(f)) return;
      copy_to_phase_polyline(1, f);
      break;
    }
  }
  draw_bearing_picture(0.0f);
  graphics::set_drawing_option(1);
  if (line.count >= 1) graphics::plot_move_to(line.x[1], line.y[1]);
  gino::flush_graphics();
  draw_footing_line(3);
}

void store_bearing_surface_line() {
  const BlockCheckWork& w = block_check_work;
  task::LayerLines& l = task::layer_lines;
  const int32 n = std::clamp<int32>(w.saved_surface_count, 0, surface_line_points);
  if (n > 0) {
    l.point_count[0] = n;
    for (int32 j = 1; j <= n; ++j) {
      l.line_x[0][j] = w.saved_surface_x[j];
      l.line_y[0][j] = w.saved_surface_y[j];
    }
  }
  layer_boundary_slopes();
}

}  // namespace calc
