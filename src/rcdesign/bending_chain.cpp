// The bending design of a section with free reinforcement: the dispatcher, the search for the strain
// domain at the neutral-axis limit, the four solver cases and the strip integration they share.
#include <algorithm>
#include <cmath>

#include "bending.h"

namespace rcdesign {

namespace {

// Strip i's top depth is the sum of the heights above it.
double strip_bottom(const BendingWork& w, int i) {
  double bottom = 0;
  for (int k = 1; k <= i; ++k) bottom += w.strip_height[k];
  return bottom;
}

// Interpolates inside the stopping strip between the previous step's capacity and force and this step's.
void interpolate_in_strip(double load, double cap_prev, double cap, double fc_prev, double fc, double x_bottom,
                          double height, double& x, double& force) {
  // A load of 50 between capacities 40 and 60 gives t = 0.5, so the axis lies halfway up the strip
  // and the force is the mean of both steps.
  const double t = (load - cap_prev) / (cap - cap_prev);
  x = x_bottom - height * (1 - t);
  force = fc_prev + t * (fc - fc_prev);
  // The negated test also catches NaN from two equal capacities; the middle of the strip then
  // serves as the estimate.
  if (!(x >= x_bottom - height && x <= x_bottom)) {
    x = x_bottom - height / 2;
    force = (fc + fc_prev) / 2;
  }
}

}  // namespace

// The strain is eps_top at depth 0 and zero at depth x: -0.0035 with x = 0.2 gives a slope of
// 0.0175 and 0.00525 at depth 0.5. An x of about zero would divide by zero and yields a constant
// strain instead.
Plane plane_through_axis(double x, double eps_top) {
  if (x <= 1e-12) return Plane{eps_top, 0};
  return Plane{eps_top, -eps_top / x};
}

double plane_neutral_axis(const Plane& p) {
  // A constant strain has no neutral axis; 100.0 stands for one far outside the section.
  if (p.slope == 0) return 100.0;
  return -p.top / p.slope;
}

Plane case_plane(const bending_input_din& in, const BendingWork& w, int type, double x) {
  if (type == 1 || ((type == 4 || type == 5) && x > w.x_lim)) return plane_through_axis(x, in.eps_cu);
  double top = in.eps_cu;
  // Similar triangles put eps_su at the deepest layer. With eps_su = 0.025 and deepest = 0.5, x =
  // 0.05 gives a top strain of -0.00278, while x = 0.1 gives -0.00625 and is cut back to an eps_cu
  // of -0.0035. Close to the deepest layer the quotient would blow up, so eps_cu stays.
  if (std::fabs(w.deepest - x) >= 0.001) top = -in.eps_su * x / (w.deepest - x);
  if (top < in.eps_cu) top = in.eps_cu;
  // With the axis at the top edge, plane_through_axis would return a constant strain near zero;
  // this plane keeps eps_su at the deepest layer.
  if (x <= 1e-12) return Plane{0, in.eps_su / w.deepest};
  return plane_through_axis(x, top);
}

// Takes the stress as linear between the edges of each strip, so the accuracy depends on the strip
// heights. Strains come from the plane, and the moment is taken about depth a.
Resultant concrete_resultant(const bending_input_din& in, const BendingWork& w, const Plane& p, double a) {
  Resultant r;
  double top = 0;
  for (int i = 1; i <= w.strip_count; ++i) {
    const double hi = w.strip_height[i], bottom = top + hi;
    const double s_top = concrete_stress(in, w, p.at(top));
    const double s_bottom = concrete_stress(in, w, p.at(bottom));
    // Must precede the skip below, or the strips after a stress-free one would be placed too high.
    top = bottom;
    // A strip without stress adds nothing, and its centroid would divide by zero.
    if (s_top + s_bottom == 0) continue;
    const double force = (s_top + s_bottom) * hi * w.strip_width[i] / 2;
    // Centroid of a trapezoid: with stress at the top edge and none at the bottom it lies 2/3 of
    // the height above the bottom.
    const double centroid = bottom - hi * (2 * s_top + s_bottom) / (3 * (s_top + s_bottom));
    r.force += force;
    r.moment += force * (a - centroid);
  }
  return r;
}

Resultant added_layer_resultant(const bending_input_din& in, const BendingWork& w, const Plane& p, double a) {
  Resultant r;
  for (size_t j = 0; j < w.layer_depth.size(); ++j) {
    const double y = w.layer_depth[j];
    const double force = steel_stress(in, w, p.at(y)) * w.layer_area[j];
    r.force += force;
    r.moment += force * (a - y);
  }
  return r;
}

double integrate_compression_zone(double x, double a, double eps_top, const BendingWork& w, const bending_input_din& in,
                                  double& force) {
  const Resultant r = concrete_resultant(in, w, plane_through_axis(x, eps_top), a);
  force = r.force;
  return r.moment;
}

// Halves the interval by the sign of the residual, so lower may also be the larger x. The bounds
// must enclose a sign change; if the residual keeps one sign, the search runs towards upper.
double section_resultants(const bending_input_din& in, double lower, double upper, double a, int type, double scale,
                          double tolerance, const BendingWork& w, double& fc, double& mc) {
  const double m = in.moment * scale, n = in.axial_force * scale;
  const double d1 = in.cover_top, d = w.d;
  // Capacity minus load at x: moments about a for types 1 to 3 and 5, forces for type 4.
  auto residual = [&](double x, Resultant& c) {
    const Plane p = case_plane(in, w, type, x);
    c = concrete_resultant(in, w, p, a);
    const Resultant l = added_layer_resultant(in, w, p, a);
    if (type == 4) return c.force + l.force - n;
    double pair = 0;
    // Both layers share one area here: it is chosen to balance the forces, which leaves the moment
    // as the residual.
    if (type == 3 || type == 5) {
      double s1 = steel_stress(in, w, p.at(d1));
      const double s2 = steel_stress(in, w, p.at(d));
      // Two stresses that cancel would make the divisor below vanish, so one is shifted by 10.
      if (std::fabs(s1 + s2) < 0.001) s1 += 10;
      const double area = (n - c.force - l.force) / (s1 + s2);
      pair = -(area * s1 * (a - d1) + area * s2 * (a - d));
    }
    return -c.moment - l.moment - n * (w.ys - a) + pair - m;
  };
  Resultant c;
  double g_lower = residual(lower, c);
  double x = lower;
  // Thirty halvings shrink the interval by a factor of about 1e9, unless the tolerance is met
  // sooner.
  for (int k = 0; k < 30; ++k) {
    x = (lower + upper) / 2;
    const double g = residual(x, c);
    if (std::fabs(g) <= tolerance) break;
    if ((g < 0) == (g_lower < 0)) {
      lower = x;
      g_lower = g;
    } else {
      upper = x;
    }
  }
  // c belongs to the last x evaluated, which is the x returned, so force, moment and axis match.
  fc = c.force;
  mc = c.moment;
  return x;
}

// Sets up the work record, branches off the symmetric and the unloaded case, then lets
// find_strain_domain pick the solver. Negative returns come with an error code in status.
int design_bending(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w) {
  set_status(status, 1, 0, 0);
  set_material_parameters(in, w);
  // Saved before anything changes the loads: solve_case_bottom_layer_only may overwrite
  // in.axial_force.
  w.saved_moment = in.moment;
  w.saved_axial_force = in.axial_force;
  w.top_set_aside = 0;
  w.ramp_factor = 0;
  w.mirrored = 0;
  if (in.moment < 0) {
    w.mirrored = 1;
    mirror_strip_model(in, w);
  }
  const int check = check_section_input(in, w);
  if (check != 0) {
    status.error_code = check;
    return -1;
  }
  w.symmetric = din ? ((in.design_mode == 2 || in.design_mode == 3) && (in.option_flags & 1)) : in.design_mode == 1;
  if (w.symmetric) {
    design_symmetric(in, out, status, w);
    return status.error_code != 0 ? -1 : 0;
  }
  // Without load the domain search is skipped, but the result step still runs to complete the
  // output.
  if (din && std::fabs(in.moment) < 0.01 && std::fabs(in.axial_force) < 0.01) {
    out.as_top = out.as_bottom = 0;
    w.x = 0;
    assemble_bending_result(in, out, status, w);
    return status.error_code != 0 ? -1 : 0;
  }
  int code = find_strain_domain(in, out, w);
  if (code == -4) {
    status.error_code = 4;
    return -1;
  }
  // Separate tests instead of an else chain, because one solver can hand on to a later one: 2 may
  // become 4, and 4 may become 6. Code 0 means the areas are found and passes through; 6 means no
  // steel area came out positive.
  if (code == 2) code = solve_case_top_layer_only(in, out, w);
  if (code == 3) code = solve_case_bottom_layer_only(in, out, w);
  if (code == 4) code = solve_case_section_compressed(in, out, w);
  if (code == 5) code = solve_case_tension_between_layers(in, out, w);
  if (code == 6) w.x = 0;
  assemble_bending_result(in, out, status, w);
  return status.error_code != 0 ? -1 : 0;
}

// Tries the plane with the axis at x_lim. If both areas come out usable the design is finished
// (0); otherwise the signs of the areas select the solver case, and -4 rejects the geometry.
int find_strain_domain(bending_input_din& in, bending_output& out, BendingWork& w) {
  out.as_top = out.as_bottom = 0;
  w.governing_minimum = 0;
  w.ramp_factor = 0;
  // Axis depth at which the top reaches eps_cu just as the deepest layer reaches its yield strain
  // fyd / es: -0.0035 and 0.002175 give 0.617 of the deepest depth.
  w.x_lim = -in.eps_cu / (in.fyd / w.es - in.eps_cu) * w.deepest;
  if (din_laws(in)) {
    const bool high_strength = w.fck > 52500;
    if (in.option_flags & 8) w.x_lim = (high_strength ? 0.35 : 0.45) * w.deepest;
    // Tested second, so this stricter limit wins when both option bits are set.
    if (in.option_flags & 0x10) w.x_lim = (high_strength ? 0.15 : 0.25) * w.deepest;
  }
  w.x = w.x_lim;
  if (!din && in.design_mode == 2) in.design_mode = 0;

  const double m = in.moment, n = in.axial_force;
  // Holds when the top layer does not lie above the limit axis, or when ys is at or below the
  // depth h - cover_bottom. Only the first condition can be worked around below.
  if (in.cover_top >= w.x_lim || w.h - w.ys <= in.cover_bottom) {
    const bool symmetric = din ? w.symmetric != 0 : in.design_mode != 0;
    if (symmetric) return -4;
    // The floor of 0.01 avoids dividing by zero. Bending has to dominate: with h = 0.5, m = 300
    // and n = 100 give e = 3 > 2.5 and go on, while n = 150 gives 2 and is rejected.
    const double e = m / std::max(std::fabs(n), 0.01);
    if (e <= 5 * w.h) return -4;
    if (in.cover_top < w.x_lim) return -4;
    // The top layer is moved to depth 0.02 and its real cover kept in the work record. zs and
    // shallowest depend on the cover and must be renewed with it.
    w.saved_cover_top = in.cover_top;
    in.cover_top = 0.02f;
    w.top_set_aside = 1;
    w.zs = w.d - in.cover_top;
    w.shallowest = in.cover_top;
    for (double y : w.layer_depth) w.shallowest = std::min(w.shallowest, y);
  }
  // A tension force whose line of action, at depth ys + m / n, lies between the shallowest layer
  // and d is carried by the steel alone. With ys = 0.25, m = 10 and n = 100 that depth is 0.35.
  // Testing n > 0 first protects the division.
  if (n > 0 && m / n <= w.d - w.ys && w.shallowest <= w.ys + m / n) return 5;

  const Plane p = plane_through_axis(w.x_lim, in.eps_cu);
  const Resultant c = concrete_resultant(in, w, p, w.d);
  const Resultant l = added_layer_resultant(in, w, p, w.d);
  const double s1 = steel_stress(in, w, p.at(in.cover_top));
  const double s2 = steel_stress(in, w, p.at(w.d));
  // Moments about depth d leave out the bottom layer, so a1 follows directly; the balance of
  // forces then gives a2.
  double a1 = -(m - n * (w.d - w.ys) + c.moment + l.moment) / w.zs / s1;
  const double rest = n - c.force - a1 * s1 - l.force;
  double a2 = rest / (din_laws(in) ? s2 : in.fyd);
  out.as_top = static_cast<float>(a1);
  out.as_bottom = static_cast<float>(a2);
  if (a2 < 0 && a1 >= 0) return 2;
  if (a1 < 0 && a2 >= 0) return 3;
  // The expression is rest with its sign turned, so this asks that the bottom layer has no tension
  // left to carry.
  if (a1 <= 0 && a2 <= 0 && c.force - (n - a1 * s1 - l.force) >= 0) return 3;
  if (a1 >= 0 && a2 >= 0 && (a1 > 0 || a2 > 0)) {
    w.edge_strain = in.eps_cu;
    return 0;
  }
  out.as_top = out.as_bottom = 0;
  return 2;
}

// Moments about the top layer eliminate its unknown area, so the axis depth follows from the
// moment alone. The axis is moved down strip by strip until the capacity drops below the load.
int solve_case_top_layer_only(bending_input_din& in, bending_output& out, BendingWork& w) {
  out.as_top = out.as_bottom = 0;
  w.x = 0;
  const double m = in.moment, n = in.axial_force, d1 = in.cover_top;
  double cap_prev = 0, fc_prev = 0, bottom = 0;
  for (int i = 1; i <= w.strip_count; ++i) {
    bottom += w.strip_height[i];
    // Passes over strips well above x_lim: with strips of 0.1 and x_lim = 0.33 the first axis
    // tried is 0.3. The last strip is evaluated in every case.
    if (i < w.strip_count && bottom + w.strip_height[i + 1] < w.x_lim) continue;
    const Plane p = plane_through_axis(bottom, in.eps_cu);
    const Resultant c = concrete_resultant(in, w, p, d1);
    const Resultant l = added_layer_resultant(in, w, p, d1);
    const double cap = -((w.ys - d1) * n + c.moment + l.moment);
    if (cap < m) {
      double x = 0, fc = 0;
      interpolate_in_strip(m, cap_prev, cap, fc_prev, c.force, bottom, w.strip_height[i], x, fc);
      const Plane q = plane_through_axis(x, in.eps_cu);
      const double layers = added_layer_resultant(in, w, q, d1).force;
      // The balance of forces at the interpolated axis gives the area; a negative one means the
      // concrete and added layers suffice.
      const double a1 = (n - fc - layers) / steel_stress(in, w, q.at(d1));
      w.x = x;
      w.edge_strain = in.eps_cu;
      if (a1 >= 0) {
        out.as_top = static_cast<float>(a1);
        return 0;
      }
      return 6;
    }
    cap_prev = cap;
    fc_prev = c.force;
  }
  // Even an axis at the bottom edge leaves too much capacity, so the whole section is in
  // compression.
  return 4;
}

// Counterpart of the top layer solver: moments about d eliminate the bottom layer, and the axis
// moves down from the top until the capacity exceeds the load or x_lim is passed.
int solve_case_bottom_layer_only(bending_input_din& in, bending_output& out, BendingWork& w) {
  out.as_top = out.as_bottom = 0;
  w.x = 0;
  const double m = in.moment, n = in.axial_force, d = w.d;
  auto capacity = [&](const Resultant& c, const Resultant& l) { return -(c.moment - n * (d - w.ys) + l.moment); };
  double cap_prev = 0, fc_prev = 0, bottom = 0, cap = 0, fc = 0;
  int stop = w.strip_count;
  for (int i = 1; i <= w.strip_count; ++i) {
    bottom += w.strip_height[i];
    const Plane p = case_plane(in, w, 2, bottom);
    const Resultant c = concrete_resultant(in, w, p, d);
    cap = capacity(c, added_layer_resultant(in, w, p, d));
    fc = c.force;
    if (cap > m || bottom > w.x_lim) {
      stop = i;
      break;
    }
    cap_prev = cap;
    fc_prev = fc;
  }
  double x = strip_bottom(w, stop), n_used = n;
  // In the first strip there is no earlier step to interpolate from, so the axis is found by
  // bisection between the strip's bottom, or x_lim if higher, and the top.
  if (din && stop == 1) {
    x = std::min(x, w.x_lim);
    double mc = 0;
    x = section_resultants(in, x, x - w.strip_height[1], d, 2, 1.0, std::fabs(cap) / 10000, w, fc, mc);
    w.ramp_factor = strain_ramp_factor(-in.eps_cu * (w.deepest - x) / x);
    // Scales the axial force by the ramp factor for the strain at the deepest layer: a base of 1.0
    // and a ramp of 0.05 raise it by 5 percent. The input record is changed too.
    n_used = n * (w.base_factor + w.ramp_factor) / w.base_factor;
    in.axial_force = static_cast<float>(n_used);
  } else {
    double fx = 0;
    // x serves as input and output; this works because the strip bottom is passed by value.
    interpolate_in_strip(m, cap_prev, cap, fc_prev, fc, x, w.strip_height[stop], x, fx);
    fc = fx;
  }
  const Plane p = case_plane(in, w, 2, x);
  const double layers = added_layer_resultant(in, w, p, d).force;
  const double divisor = din_laws(in) ? steel_stress(in, w, p.at(d)) : in.fyd;
  const double a2 = (n_used - fc - layers) / divisor;
  w.x = x;
  w.edge_strain = p.top;
  if (a2 > 0) {
    out.as_bottom = static_cast<float>(a2);
    return 0;
  }
  return 6;
}

// Steps the bottom strain u from 0 into compression and solves both areas for each plane. The
// unsymmetric search looks for the smallest total area, the symmetric one for the point where the
// two areas cross.
int step_compressed_planes(bending_input_din& in, bending_output& out, BendingWork& w, bool symmetric) {
  const bool mode2 = din_laws(in);
  const double c = mode2 ? w.eps_c2u : -0.0035, v = w.eps_c2;
  // The slack of 1e-8 keeps rounding in the repeated steps from dropping the plane at c.
  const double limit = mode2 ? c - 1e-8 : -0.0035;
  const double m = in.moment, n = in.axial_force, d1 = in.cover_top, d = w.d, h = w.h;
  auto top_strain = [&](double u) {
    if (!mode2) return -0.0035;
    // The plane turns about a point of strain v, at depth (1 - v / c) h while u is above v and at
    // v / c h after that. With c = -0.0035 and v = -0.002, u = 0 gives a top strain of -0.0035, u
    // = -0.001 gives -0.00275 and u = -0.002 a uniform strain.
    double t = u > v + 1e-8 ? -(u * (c - v) / c + std::fabs(v)) / (v / c) : -(u * v / c + std::fabs(v)) / ((c - v) / c);
    return std::max(t, c);
  };
  struct State {
    double a1 = 0, a2 = 0, x = 0, top = 0;
  };
  auto evaluate = [&](double u) {
    State s;
    s.top = top_strain(u);
    const Plane p{s.top, (u - s.top) / h};
    const Resultant cr = concrete_resultant(in, w, p, d);
    const Resultant l = added_layer_resultant(in, w, p, d);
    const double s1 = steel_stress(in, w, p.at(d1)), s2 = steel_stress(in, w, p.at(d));
    s.a1 = -(l.moment + m - n * (d - w.ys) + cr.moment) / w.zs / s1;
    s.a2 = (n - cr.force - s.a1 * s1 - l.force) / s2;
    // Nearly uniform strain puts the axis far away, so 100.0 replaces the unstable quotient.
    s.x = std::fabs(u - s.top) >= 0.0001 ? -(s.top * h) / (u - s.top) : 100.0;
    return s;
  };
  double u = 0, step = -0.0001;
  int stage = 0, evaluations = 0, steps = 0;
  State cur, prev;
  for (int guard = 0; guard < 100000 && u >= limit; ++guard) {
    cur = evaluate(u);
    ++evaluations;
    if (evaluations >= 2) {
      bool turn = false, fell = false;
      if (symmetric) {
        turn = (cur.a1 - cur.a2 < 0) != (prev.a1 - prev.a2 < 0);
      } else if (prev.a2 > 0) {
        // The search turns once the bottom area vanishes or the total area grows again, meaning
        // the minimum has just been passed.
        fell = cur.a2 < 1e-7;
        turn = fell || cur.a1 + cur.a2 > prev.a1 + prev.a2;
      }
      if (turn) {
        // The third pass, with steps of 1e-6, is final. A vanished bottom area is set to zero;
        // otherwise the previous state held the smaller total.
        if (stage == 2) {
          if (fell) {
            cur.a2 = 0;
          } else if (!symmetric) {
            cur = prev;
          }
          break;
        }
        // The minimum may lie on either side of the previous plane, so the search goes back two
        // steps where it has made them. A turn at u = -0.0005 restarts at -0.0003 with steps of
        // -0.00001.
        u -= step * (steps > 1 ? 2 : 1);
        step /= 10;
        ++stage;
        // Resets the count so that the new pass is not compared with a state of the coarser one.
        evaluations = steps = 0;
        continue;
      }
    }
    prev = cur;
    u += step;
    ++steps;
  }
  // The areas cross within the last fine step, so their mean serves both layers.
  if (symmetric) cur.a1 = cur.a2 = (cur.a1 + cur.a2) / 2;
  const double a1 = std::max(cur.a1, 0.0), a2 = std::max(cur.a2, 0.0);
  out.as_top = static_cast<float>(a1);
  out.as_bottom = static_cast<float>(a2);
  w.edge_strain = cur.top;
  if (a1 >= 1e-8 || a2 >= 1e-8) {
    w.x = cur.x;
    return 0;
  }
  w.x = 0;
  return 6;
}

int solve_case_section_compressed(bending_input_din& in, bending_output& out, BendingWork& w) {
  return step_compressed_planes(in, out, w, false);
}

// The concrete takes no part. Moments about d give the top force and the balance of forces the
// bottom one, first with fyd in the added layers and then, under the DIN laws, again with stresses
// from a strain line.
void tension_between_layers(const bending_input_din& in, const BendingWork& w, double& a1, double& a2) {
  const double m = in.moment, n = in.axial_force, d1 = in.cover_top, d = w.d, fyd = in.fyd;
  double add_force = 0, add_moment = 0;
  for (size_t j = 0; j < w.layer_depth.size(); ++j) {
    add_force += fyd * w.layer_area[j];
    add_moment += fyd * w.layer_area[j] * (d - w.layer_depth[j]);
  }
  double t1 = -(m - n * (d - w.ys) + add_moment) / w.zs;
  double t2 = n - t1 - add_force;
  if (!din_laws(in)) {
    a1 = t1 / fyd;
    a2 = t2 / fyd;
    return;
  }
  // The layer with the larger force reaches eps_su; the strain line through both layers gives the others.
  const double eps_su = in.eps_su;
  double e1 = eps_su, e2 = eps_su;
  if (t1 > t2)
    e2 = t1 != 0 ? eps_su * t2 / t1 : 0;
  else
    e1 = t2 != 0 ? eps_su * t1 / t2 : 0;
  const double slope = (e2 - e1) / (d - d1);
  add_force = add_moment = 0;
  for (size_t j = 0; j < w.layer_depth.size(); ++j) {
    // The line can exceed eps_su at a layer outside the two main ones, so the strain is capped;
    // the stress is not taken below fyd.
    const double eps = std::min(e1 + slope * (w.layer_depth[j] - d1), eps_su);
    const double s = std::max(steel_stress(in, w, eps), fyd);
    add_force += s * w.layer_area[j];
    add_moment += s * w.layer_area[j] * (d - w.layer_depth[j]);
  }
  t1 = -(m - n * (d - w.ys) + add_moment) / w.zs;
  t2 = n - t1 - add_force;
  // The divisor has the same floor of fyd, so a small strain does not inflate the area.
  a1 = t1 / std::max(steel_stress(in, w, e1), fyd);
  a2 = t2 / std::max(steel_stress(in, w, e2), fyd);
}

int solve_case_tension_between_layers(bending_input_din& in, bending_output& out, BendingWork& w) {
  out.as_top = out.as_bottom = 0;
  w.x = 0;
  w.edge_strain = 0;
  if (din && std::fabs(in.moment) < 0.01 && std::fabs(in.axial_force) < 0.01) return 0;
  double a1 = 0, a2 = 0;
  tension_between_layers(in, w, a1, a2);
  // A negative area means that the layer is not needed in tension, and is reported as zero.
  out.as_top = static_cast<float>(std::max(a1, 0.0));
  out.as_bottom = static_cast<float>(std::max(a2, 0.0));
  return 0;
}

}  // namespace rcdesign
