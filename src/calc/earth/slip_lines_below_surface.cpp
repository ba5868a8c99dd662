// Slip lines from the corners of a wall back that runs into the soil more flatly than
// its slip lines: the soil resting on that part of the face moves with the body. Each
// soil body between slip line and face is weighed, and the slip line becomes the face.
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/numeric_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real unset = 1e10f;
// Coordinates at or below this count as found. The defaults of 1e10 lie far above it, so an unset
// point loses every comparison for the lower of two crossings.
constexpr real real_point = 1e8f;
constexpr int32 max_bends_per_body = 32;
constexpr int32 max_bends_per_corner = 104;
const real half_pi = core::pi * 0.5f;

int32 layer_count() { return std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers); }

struct Pt {
  real x = unset;
  real y = unset;
};

struct Bend {
  Pt p;
  int32 line;
};

// One coordinate below the limit is enough. Points are written with both coordinates together, so
// a half-set point does not arise here.
bool is_set(const Pt& p) { return p.x <= real_point || p.y <= real_point; }

void error(int32 number) {
  core::report_message(number);
  core::raise_run_status(1);
}

// The result is false in every case, so that a caller can report the full table and leave with one
// return statement.
bool capacity_error(int32 limit) {
  core::report_message_with_int(message_earth_pressure_capacity, limit);
  core::raise_run_status(1);
  return false;
}

// theta, the inclination of the active slip plane, and theta_s, the direction of the
// conjugate slip line, of a layer with friction angle phi under a boundary of slope beta.
void slip_angles(real phi, real beta, real& theta, real& theta_s) {
  // The floor keeps sin(p) away from zero, which divides below. Callers must bring beta within
  // +-phi first, so that the ratio stays in the range of the arc cosine.
  const double p = std::max(phi, smallest_friction_angle);
  double t = 0.0;
  // Level ground has the arc cosine of 0, a right angle, and needs no division. With phi = 30
  // degrees, theta is (90 + 30) / 2 = 60 and theta_s is 60 - 120 = -60 degrees.
  if (beta == 0.0f) {
    t = (half_pi + p + beta) / 2.0;
  } else {
    t = (arccos_real(static_cast<real>(std::sin(beta) / std::sin(p))) + p + beta) / 2.0;
    if (t < 0.0) t += half_pi;
  }
  theta = static_cast<real>(t);
  theta_s = static_cast<real>(t - (half_pi + p));
}

// The slope a boundary rising at the friction angle or more is taken with: just below the
// angle, but never falling, so that over a soil of almost no friction (clay) a rising
// boundary is not taken for one that falls more steeply than the friction angle.
real limited_boundary_slope(real phi) { return std::max(phi - core::pi / 720.0f, 0.0f); }

// The direction used for the slip line under the boundary k-1 .. layer k+1 (k the line above).
real used_direction(real theta, real theta_s, int32 k) {
  const EarthPressureWork& w = earth_pressure_work;
  // The smallest friction angle of the layers from the top down to k+1 governs, so one weak layer
  // above limits the direction for the layers under it.
  real phi_min = half_pi;
  for (int32 j = 1; j <= k + 1; ++j) phi_min = std::min(phi_min, std::max(layer_friction(j), smallest_friction_angle));
  // The slip line is held at least half a degree steeper than 90 degrees less phi_min. With
  // phi_min = 30 and theta = 60 degrees, 60 - 0.5 is less than 60, so theta_s becomes -60.5
  // degrees.
  if ((half_pi + phi_min - theta) - core::pi / 360.0f < half_pi - phi_min)
    theta_s = -((half_pi - phi_min) + core::pi / 360.0f);
  // The other limit, tested last so that it prevails: the line stays half a degree short of the
  // vertical, where its tangent would have no usable value.
  if (half_pi + phi_min - theta >= half_pi) theta_s = -(half_pi - core::pi / 360.0f);
  // The direction for the cohesion share is almost vertical, 0.025 degrees short of it. The result
  // is the mean of both directions weighted by the shares. Equal shares of -60.5 and -89.975
  // degrees give about -75.2; with both shares zero the division is avoided and theta_s is kept.
  const real theta_v = -half_pi + core::pi / 7200.0f;
  const real shares = w.wedge_share + w.cohesion_wedge_share;
  return shares == 0.0f ? theta_s : (theta_s * w.wedge_share + theta_v * w.cohesion_wedge_share) / shares;
}

// Weighs the soil body polygon: one body, or two parts split at the groundwater line.
bool weigh_polygon(const std::vector<Pt>& poly, int32 k) {
  EarthPressureWork& w = earth_pressure_work;
  EarthPressureCaseRecord& c = earth_pressure_cases[earth_pressure_case];
  const real gamma = layer_parameter(k + 1, 1);
  const real gamma_b = layer_parameter(k + 1, 2);
  const bool groundwater = task::option_switches[task::switch_groundwater_present] != 2;
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  const int32 nw = g.point_count[1];

  // Enters one closed polygon in the body table. With decide_by_water the unit weight passed in is
  // replaced according to the position of the centroid; otherwise the caller has already split the
  // body at the water.
  const auto add_body = [&](const std::vector<Pt>& part, bool decide_by_water, real unit_weight) -> bool {
    // The test comes before the copy because the scratch arrays have a fixed size. They count from
    // 1, the vector from 0.
    if (static_cast<int32>(part.size()) > wedge_scratch_points) return capacity_error(wedge_scratch_points);
    int32 n = static_cast<int32>(part.size());
    for (int32 j = 1; j <= n; ++j) {
      w.wedge_work_x[j] = part[static_cast<std::size_t>(j - 1)].x;
      w.wedge_work_y[j] = part[static_cast<std::size_t>(j - 1)].y;
    }
    real area = 0.0f, cx = 0.0f, cy = 0.0f;
    polyline_area_centroid(n, area, cx, cy);
    // A polygon without area is no failure: it is left out and the trace goes on.
    if (area == 0.0f) return true;
    if (decide_by_water) {
      unit_weight = gamma;
      if (groundwater) {
        bool found = false;
        real level = 0.0f;
        for (int32 q = 2; q <= nw; ++q) {
          if (g.x[1][q - 1] <= cx && cx <= g.x[1][q]) {
            level = core::interpolate_linear(g.y[1][q - 1], g.y[1][q], g.x[1][q - 1], g.x[1][q], cx);
            found = true;
            break;
          }
        }
        // The water line must span the centroid's abscissa, since without a level there the choice
        // between the two unit weights cannot be made.
        if (!found) {
          error(message_body_outside_water);
          return false;
        }
        // A centroid above the water level takes gamma, one on or below it gamma_b. This holds for
        // the whole body, as the water line does not cut it.
        unit_weight = level < cy ? gamma : gamma_b;
      }
    }
    if (c.soil_body_count == max_soil_bodies) return capacity_error(max_soil_bodies);
    ++c.soil_body_count;
    c.soil_body_x[c.soil_body_count] = cx;
    c.soil_body_y[c.soil_body_count] = cy;
    // The weight has the opposite sign to the computed area and includes the partial factor; the
    // area beside it is stored with its own sign and unfactored.
    c.soil_body_weight[c.soil_body_count] = -(area * unit_weight) * active_partial_factors.gamma_g_weight;
    c.soil_body_area[c.soil_body_count] = area;
    return true;
  };

  const int32 np = static_cast<int32>(poly.size());
  if (groundwater && nw >= 2 && np >= 2) {
    std::vector<real> px(poly.size()), py(poly.size());
    for (std::size_t j = 0; j < poly.size(); ++j) {
      px[j] = poly[j].x;
      py[j] = poly[j].y;
    }
    // The water line is searched from its last point to its first, the polygon from its first to
    // its last. The call narrows these index pairs to the two crossed segments, and the split
    // below relies on that.
    int32 b_from = nw, b_to = 1, a_from = 1, a_to = np;
    real x1 = 0.0f, y1 = 0.0f;
    int32 flag = no_crossing;
    intersect_polylines(b_from, b_to, line_span(g.x[1]), line_span(g.y[1]), a_from, a_to, px, py, x1, y1, flag);
    if (flag == crossing_found) {
      const int32 a1 = a_from, b1 = a_to, w1t = b_to;
      // The second crossing is sought only on the rest of the polygon, from the point after the
      // first crossing, so that the first is not found again.
      int32 c_from = nw, c_to = 1, a2_from = b1, a2_to = np;
      real x2 = 0.0f, y2 = 0.0f;
      int32 flag2 = no_crossing;
      if (a2_from < a2_to) {
        intersect_polylines(c_from, c_to, line_span(g.x[1]), line_span(g.y[1]), a2_from, a2_to, px, py, x2, y2, flag2);
      }
      // A closed outline that enters the water must leave it again. A single crossing leaves no
      // way to form two parts, so the step ends with an error.
      if (flag2 != crossing_found) {
        error(message_water_crossings);
        return false;
      }
      const int32 a2 = a2_from, b2 = a2_to, w2f = c_from;
      // Both parts share the water points between the crossings, in opposite order. If the first
      // crossing lies on water segment 5-4 and the second on 3-2, w1t is 4 and w2f is 3: the upper
      // part takes points 4, 3 and the lower 3, 4. With both on one segment the loops add nothing.
      std::vector<Pt> upper, lower;
      for (int32 j = 1; j <= a1; ++j) upper.push_back(poly[static_cast<std::size_t>(j - 1)]);
      upper.push_back({x1, y1});
      for (int32 p = w1t; p >= w2f; --p) upper.push_back({g.x[1][p], g.y[1][p]});
      upper.push_back({x2, y2});
      for (int32 j = b2; j <= np; ++j) upper.push_back(poly[static_cast<std::size_t>(j - 1)]);
      lower.push_back({x1, y1});
      for (int32 j = b1; j <= a2; ++j) lower.push_back(poly[static_cast<std::size_t>(j - 1)]);
      lower.push_back({x2, y2});
      for (int32 p = w2f; p <= w1t; ++p) lower.push_back({g.x[1][p], g.y[1][p]});
      lower.push_back({x1, y1});
      return add_body(upper, false, gamma) && add_body(lower, false, gamma_b);
    }
  }
  return add_body(poly, true, gamma);
}

// The first point, searching from P(from) up to P(1), whose mark is `mark`; 0 for none.
int32 marked_face_point(int32 from, int32 mark) {
  for (int32 j = from; j >= 1; --j) {
    if (earth_pressure_work.outline_marks[j] == mark) return j;
  }
  return 0;
}

// The points 1..bt of line k at larger x than x0.
void append_line_points(std::vector<Pt>& poly, int32 k, int32 bt, real x0, bool downwards) {
  const task::LayerLines& l = task::layer_lines;
  if (k < 0 || k > layer_count()) return;
  // bt is the left end of the segment the slip line crossed, so the points added lie between the
  // face at x0 and the slip line. Downwards means falling index, from the slip line back to the
  // face.
  const int32 last = std::min(bt, l.point_count[k]);
  if (downwards) {
    for (int32 p = last; p >= 1; --p) {
      if (l.line_x[k][p] > x0) poly.push_back({l.line_x[k][p], l.line_y[k][p]});
    }
  } else {
    for (int32 p = 1; p <= last; ++p) {
      if (l.line_x[k][p] > x0) poly.push_back({l.line_x[k][p], l.line_y[k][p]});
    }
  }
}

// Traces the slip line from the corner P(i) and replaces the face by it.
// Returns false when the step has to end (an error was reported).
bool trace_corner(int32& i, int32 n, int32 k, real& psi, int32& warned, real save_back_x, real save_back_y,
                  real save_base_x, real save_base_y) {
  EarthPressureWork& w = earth_pressure_work;
  const task::LayerLines& lines = task::layer_lines;
  // The crossings are collected per line and become face points only after the trace, so those of
  // an earlier corner must be cleared first.
  for (int32 l = 0; l <= task::max_layers; ++l) {
    w.wedge_layer_end_x[l] = unset;
    w.wedge_layer_end_y[l] = unset;
  }
  std::vector<Bend> bend_list;
  std::vector<Pt> bend_stack;
  Pt s{w.body_outline_x[i], w.body_outline_y[i]};
  Pt s0 = s;
  Pt wpt;
  int32 wt = 0;
  int32 wf = 0;
  int32 pbt = 0;
  int32 guard = 0;
  bool traced = false;
  // Each pass handles the stretch in layer k+1 below line k. It ends in a bend, which repeats the
  // pass from the bend point, or in a crossing, after which the next line above is taken.
  while (k >= 0) {
    // A bend sets k from the layer found at its point and so need not lower it; the counter ends a
    // trace that makes no progress.
    if (++guard > 10000) {
      error(message_slip_line_without_end);
      return false;
    }
    real beta = 0.0f;
    if (s.x >= w.body_outline_x[1]) {
      for (int32 p = 2; p <= lines.point_count[k]; ++p) {
        // Open on the left: at a boundary point the segment to its left, towards which the line
        // rises, gives beta. A vertical segment can never match, so the division is by a positive
        // width.
        if (lines.line_x[k][p - 1] < s.x && s.x <= lines.line_x[k][p]) {
          beta =
              std::atan((lines.line_y[k][p] - lines.line_y[k][p - 1]) / (lines.line_x[k][p] - lines.line_x[k][p - 1]));
          break;
        }
      }
    }
    const real phi = std::max(layer_friction(k + 1), smallest_friction_angle);
    // The warning appears once for the whole step, as the counter belongs to the caller. After
    // this limit only a falling boundary can fail the next test.
    if (beta >= phi) {
      if (warned == 0) core::report_message(message_steep_boundary_warning);
      beta = limited_boundary_slope(phi);
      ++warned;
    }
    if (beta != 0.0f && phi < std::fabs(beta)) {
      error(message_boundary_falls_steeply);
      return false;
    }
    real theta = 0.0f, theta_s = 0.0f;
    slip_angles(phi, beta, theta, theta_s);
    // Only before the first stretch: if the slip line is no steeper than the face above the
    // corner, nothing rests on the face and the outline stays as it is. A face falling at 50
    // degrees has psi = 40, so a line at 60 degrees is traced and one at 45 is not.
    if (!traced && std::fabs(theta_s) < (half_pi - psi) + 1e-4f) {
      psi = half_pi;
      return true;  // the corner is dropped
    }
    traced = true;
    psi = half_pi;
    const real m = std::tan(used_direction(theta, theta_s, k));
    // Face crossing above the corner.
    wpt = Pt{};
    // The search runs up the face from the last point that differs from the corner. A crossing
    // below the start lies on the downward extension of the line and is passed over, going on from
    // the upper end of that segment.
    if (i - n >= 1) {
      int32 from = i - n;
      while (from > 1) {
        int32 f = from, t = 1;
        real xs = 0.0f, ys = 0.0f;
        int32 flag = no_crossing;
        intersect_slope_line_polyline(s.x, s.y, m, f, t, outline_x_span(), outline_y_span(), xs, ys, flag);
        if (flag != crossing_found) break;
        if (ys >= s.y) {
          wpt = {xs, ys};
          wf = f;
          wt = t;
          break;
        }
        from = t;
      }
    }
    // Crossing with the boundary above.
    Pt b;
    int32 bt = 0;
    if (lines.point_count[k] >= 2) {
      int32 f = lines.point_count[k], t = 1;
      real xs = 0.0f, ys = 0.0f;
      int32 flag = no_crossing;
      intersect_slope_line_polyline(s.x, s.y, m, f, t, line_span(lines.line_x[k]), line_span(lines.line_y[k]), xs, ys,
                                    flag);
      // A crossing to the right and below is again on the downward extension. The boundary is then
      // searched from its other end to find the one on the rising side.
      if (flag == crossing_found && xs > s.x && ys < s.y) {
        f = 1;
        t = lines.point_count[k];
        intersect_slope_line_polyline(s.x, s.y, m, f, t, line_span(lines.line_x[k]), line_span(lines.line_y[k]), xs, ys,
                                      flag);
      }
      if (flag == crossing_found) {
        b = {xs, ys};
        // The lower index is the left end of the crossed segment whichever way the search ran;
        // append_line_points needs it in this form.
        bt = std::min(f, t);
        w.wedge_layer_end_x[k] = xs;
        w.wedge_layer_end_y[k] = ys;
      }
    }
    // A bend where the boundary above has a point between the crossing and the start.
    if (!is_set(wpt) && is_set(b) && b.y > s.y + 0.001f) {
      bool bent = false;
      for (int32 p = 2; p <= lines.point_count[k]; ++p) {
        const real lx = lines.line_x[k][p];
        if (!(b.x < lx && lx <= s.x)) continue;
        real xv = lx;
        const bool at_top =
            std::fabs(lx - wall_outline.x[1]) < 0.001f && std::fabs(lines.line_y[k][p] - wall_outline.y[1]) < 0.001f;
        if (!at_top) {
          // A boundary point straight above the start would give a bend of no length, so the first
          // bend is moved 1 mm to the left, though not past the crossing. Once the line has bent,
          // a point within 1 mm of the start is skipped, or the same bend would repeat.
          if (std::fabs(xv - s.x) < 0.001f && bend_stack.empty()) xv = std::max(s.x - 0.001f, b.x);
          const bool skip = (std::fabs(s.x - lx) <= 0.001f && !bend_stack.empty()) || std::fabs(xv - b.x) < 0.001f;
          if (!skip) {
            const real yv = core::interpolate_linear(b.y, s.y, b.x, s.x, xv);
            int32 layer = 0, flag = layer_found;
            layer_at_point(xv, yv, layer, flag);
            if (flag == layer_found) {
              if (static_cast<int32>(bend_stack.size()) == max_bends_per_body ||
                  static_cast<int32>(bend_list.size()) == max_bends_per_corner)
                return capacity_error(max_bends_per_corner);
              // The body begins at the start of the first stretch, while s moves on from bend to
              // bend; s0 keeps that start until the body is closed.
              if (bend_stack.empty()) s0 = s;
              bend_stack.push_back({xv, yv});
              bend_list.push_back({{xv, yv}, k});
              s = {xv, yv};
              k = layer - 1;
              bent = true;
            }
          }
        }
        break;
      }
      if (bent) continue;
    }
    if (!bend_stack.empty()) s = s0;
    // The soil body between the slip line and the face.
    const bool at_corner = std::fabs(s.x - w.body_outline_x[i]) < 1e-4f && std::fabs(s.y - w.body_outline_y[i]) < 1e-4f;
    // A missing crossing has the ordinate 1e10, so comparing the two ordinates picks the crossing
    // the rising line reaches first.
    const real yw = wpt.y;
    const real yb = w.wedge_layer_end_y[k];
    std::vector<Pt> poly;
    bool ends = false;
    bool body = true;
    const auto add_bends = [&] {
      for (auto it = bend_stack.rbegin(); it != bend_stack.rend(); ++it) poly.push_back(*it);
    };
    // Goes up the face to the point where line k meets it, then along line k to the slip line. If
    // no point carries the mark, the face is followed to its first point.
    const auto face_up_to_mark = [&](int32 from) {
      int32 marked = 0;
      for (int32 j = from; j >= 1; --j) {
        poly.push_back({w.body_outline_x[j], w.body_outline_y[j]});
        if (w.outline_marks[j] == k) {
          marked = j;
          break;
        }
      }
      if (marked > 0) append_line_points(poly, k, bt, w.body_outline_x[marked], false);
    };
    if (at_corner && (is_set(wpt) || yb < real_point) && yw <= yb) {
      // The line reaches the face before line k, so that crossing is withdrawn; otherwise it would
      // be written as a face point above the end of the slip line.
      w.wedge_layer_end_x[k] = unset;
      w.wedge_layer_end_y[k] = unset;
      poly.push_back(wpt);
      add_bends();
      poly.push_back(s);
      for (int32 j = i - 1; j >= wf; --j) poly.push_back({w.body_outline_x[j], w.body_outline_y[j]});
      poly.push_back(wpt);
      ends = true;
    } else if (at_corner && yw > yb) {
      poly.push_back(b);
      add_bends();
      poly.push_back(s);
      face_up_to_mark(i - 1);
      poly.push_back(b);
    } else if (!at_corner && yw <= yb && yw < real_point) {
      w.wedge_layer_end_x[k] = unset;
      w.wedge_layer_end_y[k] = unset;
      // Above the first layer the body also has a lower side: line k+1 from the slip line back to
      // the face. Its point on the face is found by the mark, and without it the polygon cannot be
      // closed.
      const int32 q = marked_face_point(i, k + 1);
      if (q == 0) {
        error(message_no_marked_point_c);
        return false;
      }
      poly.push_back(wpt);
      add_bends();
      poly.push_back(s);
      append_line_points(poly, k + 1, pbt, w.body_outline_x[q], true);
      for (int32 j = q; j >= wf; --j) poly.push_back({w.body_outline_x[j], w.body_outline_y[j]});
      poly.push_back(wpt);
      ends = true;
    } else if (!at_corner && yw > yb) {
      const int32 q = marked_face_point(i, k + 1);
      if (q == 0) {
        error(message_no_marked_point_d);
        return false;
      }
      poly.push_back(b);
      add_bends();
      poly.push_back(s);
      append_line_points(poly, k + 1, pbt, w.body_outline_x[q], true);
      face_up_to_mark(q);
      poly.push_back(b);
    } else {
      // Neither crossing encloses a body here, and without a boundary to go on from the trace
      // ends.
      body = false;
      ends = !is_set(b);
    }
    if (body) {
      if (static_cast<int32>(poly.size()) > max_body_polygon_points) return capacity_error(max_body_polygon_points);
      if (!weigh_polygon(poly, k)) return false;
    }
    bend_stack.clear();
    if (ends) break;
    // The crossing starts the stretch in the next layer up, and its segment index becomes the
    // limit on the lower side of that body.
    s = b;
    pbt = bt;
    --k;
  }

  // The slip line becomes the face between W (or the first point) and the corner.
  int32 t = 0;
  const auto write_point = [&](const Pt& p, int32 mark, real friction) {
    if (!insert_outline_point(t, i)) return false;
    w.body_outline_x[t] = p.x;
    w.body_outline_y[t] = p.y;
    w.outline_marks[t] = mark;
    w.outline_wall_friction[t] = friction;
    return true;
  };
  if (is_set(wpt)) {
    // An end within 1 cm of the top of the face is merged with point 1, which avoids a tiny face
    // segment; otherwise it is inserted behind the upper end of the crossed segment.
    if (std::hypot(wpt.x - w.body_outline_x[1], wpt.y - w.body_outline_y[1]) >= 0.01f) {
      t = wt + 1;
      if (!insert_outline_point(t, i)) return false;
      w.body_outline_x[t] = wpt.x;
      w.body_outline_y[t] = wpt.y;
    } else {
      t = 1;
    }
    w.outline_marks[t] = -1;
    // From here down the face is a plane within the soil, so the friction angle of the layer takes
    // the place of the wall friction.
    w.outline_wall_friction[t] = layer_friction(count_outline_points_in_layers(t) + 1);
  }
  // The face is numbered from the top, so the lines are taken from the ground surface downwards.
  // The bends were found while rising and are written in reverse, each after the crossing of its
  // line.
  for (int32 l = 0; l <= layer_count(); ++l) {
    const Pt e{w.wedge_layer_end_x[l], w.wedge_layer_end_y[l]};
    if (!is_set(e)) continue;
    ++t;
    if (!write_point(e, l, layer_friction(l + 1))) return false;
    for (auto it = bend_list.rbegin(); it != bend_list.rend(); ++it) {
      if (it->line != l) continue;
      ++t;
      if (!write_point(it->p, -1, layer_friction(l + 1))) return false;
    }
  }
  // The old face points between the new ones and the corner are taken out. With t = 3 and i = 7
  // these are points 4 to 6, and the corner becomes point 4.
  if (t + 1 != i && t + 1 < i) {
    const int32 removed = i - t - 1;
    shift_outline_down(t + 1, removed);
    w.body_outline_count -= removed;
    i -= removed;
    // The removal shifts the numbers of the wall back end and base end. They are found again by
    // the coordinates the caller saved before the first change.
    for (int32 j = 1; j <= w.body_outline_count; ++j) {
      if (std::fabs(w.body_outline_x[j] - save_back_x) < 0.001f &&
          std::fabs(w.body_outline_y[j] - save_back_y) < 0.001f)
        w.wall_back_end = j;
      if (std::fabs(w.body_outline_x[j] - save_base_x) < 0.001f &&
          std::fabs(w.body_outline_y[j] - save_base_y) < 0.001f)
        w.wall_base_end = j;
    }
  }
  return true;
}

}  // namespace

void slip_lines_below_surface(int32& warned) {
  EarthPressureWork& w = earth_pressure_work;
  // A back of one segment has no corner to trace from. Only its lean from the vertical is compared
  // with the friction angle, both in degrees: 1 m across on 3 m of height is 18.4 degrees.
  if (w.wall_back_end == 2) {
    const int32 k = count_outline_points_in_layers(2);
    const real lean = std::fabs(std::atan((w.body_outline_x[1] - w.body_outline_x[2]) /
                                          (w.body_outline_y[1] - w.body_outline_y[2]))) *
                      180.0f / core::pi;
    if (lean > layer_parameter(k + 1, 4)) error(message_face_too_inclined);
    return;
  }
  const real save_back_x = w.body_outline_x[w.wall_back_end];
  const real save_back_y = w.body_outline_y[w.wall_back_end];
  const real save_base_x = w.body_outline_x[w.wall_base_end];
  const real save_base_y = w.body_outline_y[w.wall_base_end];
  real last_alpha = -half_pi;
  real psi = half_pi;
  // trace_corner changes i, the points and wall_back_end, so the limit is read anew in each pass.
  for (int32 i = 2; i <= w.wall_back_end; ++i) {
    int32 n = 1;
    // Coinciding points are treated as one corner: if 3, 4 and 5 coincide, i becomes 5 and n 3,
    // and i - n = 2 is the last point that differs.
    while (i + 1 <= w.wall_back_end && std::fabs(w.body_outline_x[i + 1] - w.body_outline_x[i]) < 1e-4f &&
           std::fabs(w.body_outline_y[i + 1] - w.body_outline_y[i]) < 1e-4f) {
      ++i;
      ++n;
    }
    // A wall friction of exactly -1 means not set, and the value of the point above is carried
    // down. This is repeated at the end of the pass because i may have moved by then.
    if (w.outline_wall_friction[i] == -1.0f) w.outline_wall_friction[i] = w.outline_wall_friction[i - n];
    int32 k = count_outline_points_in_layers(i);
    real beta = w.body_outline_x[i] < w.body_outline_x[1] ? 0.0f : layer_boundary_slope_at(k, w.body_outline_x[i]);
    const real xi = w.body_outline_x[i], yi = w.body_outline_y[i];
    const real xa = w.body_outline_x[i - n], ya = w.body_outline_y[i - n];
    // Only a face that goes down vertically or to the right can carry soil; where it recedes to
    // the left there is nothing to trace.
    if (!(xi < xa)) {
      real alpha = last_alpha;
      if (!(std::fabs(xa - xi) < 1e-5f && std::fabs(ya - yi) < 1e-5f)) {
        alpha = std::fabs(xa - xi) < 1e-5f ? -half_pi : std::atan((ya - yi) / (xa - xi));
      }
      last_alpha = alpha;
      const real phi = std::max(layer_friction(k + 1), smallest_friction_angle);
      if (beta > phi) beta = limited_boundary_slope(phi);
      if (beta != 0.0f && phi < std::fabs(beta)) {
        error(message_boundary_falls_steeply);
        return;
      }
      real theta = 0.0f, theta_s = 0.0f;
      slip_angles(phi, beta, theta, theta_s);
      const real theta_m = used_direction(theta, theta_s, k);
      // Both angles are negative, so the greater is the flatter: a face at -50 degrees against a
      // slip line at -60.5 starts a trace, one at -70 does not.
      const bool corner = alpha > theta_m || (alpha == 0.0f && xi > xa);
      bool start = corner;
      if (corner && i + 1 >= w.wall_back_end) {
        psi = half_pi;
      } else if (corner) {
        if (!(xi > xa)) {
          start = false;
        } else {
          const real a = std::atan((yi - ya) / (xi - xa));
          // psi is the angle of the face from the vertical, 40 degrees for a face falling at 50.
          // If it does not exceed the wall friction, no trace starts from this corner.
          psi = a > 0.0f ? a - half_pi : half_pi + a;
          if (psi <= w.outline_wall_friction[i]) {
            start = false;
          } else {
            // The start moves on over segments that fall more gently than the wall friction angle.
            // With 20 degrees of wall friction a segment falling at 10 is passed, while one at 30
            // stops the move and the step onto it is undone.
            while (i + 1 <= w.body_outline_count && w.body_outline_x[i + 1] > w.body_outline_x[i]) {
              ++i;
              const int32 l = std::min(layer_of_outline_point(i), layer_count());
              const real t = -std::atan((w.body_outline_y[i] - w.body_outline_y[i - n]) /
                                        (w.body_outline_x[i] - w.body_outline_x[i - n]));
              if (t >= layer_wall_friction(l)) {
                i -= n;
                break;
              }
            }
          }
        }
      }
      if (start) {
        // The start may have moved into another layer, so the line above it is counted again.
        k = count_outline_points_in_layers(i);
        if (!trace_corner(i, n, k, psi, warned, save_back_x, save_back_y, save_base_x, save_base_y)) return;
      }
    }
    if (w.outline_wall_friction[i] == -1.0f) w.outline_wall_friction[i] = w.outline_wall_friction[i - n];
  }
  const int32 j = w.wall_back_end;
  const int32 k = count_outline_points_in_layers(j);
  const real phi = layer_friction(k + 1);
  const real beta = w.body_outline_x[j] < w.body_outline_x[1] ? 0.0f : layer_boundary_slope_at(k, w.body_outline_x[j]);
  // The boundary at the lower end of the back is tested separately. A slope above the friction
  // angle gives the warning unless one has already appeared, and raises the status with -1 instead
  // of the 1 of the errors.
  if (beta > phi) {
    if (warned == 0) {
      core::report_message(message_steep_boundary_warning);
      ++warned;
    }
    core::raise_run_status(-1);
  }
  // Reached only when no corner ended in an error; the results then belong to the face as changed
  // by the slip lines.
  store_results_at_wall_heights();
}

}  // namespace calc
