// The bending design with symmetric reinforcement: equal areas in both designed layers, found by the
// strain domain at the yield limit and four solver cases like those of the free reinforcement.
#include <algorithm>
#include <cmath>

#include "bending.h"

namespace rcdesign {

namespace {

// The tolerance of the symmetric bisections: a ten-thousandth of the capacity, refined while above 0.1.
double symmetric_tolerance(double capacity) {
  double t = std::fabs(capacity) / 10000;
  for (int k = 0; k < 3 && t > 0.1; ++k) t /= 10;
  return t;
}

// Equal areas of both layers from the moment and the force equations at the plane of the found x.
double mean_pair_area(const bending_input_din& in, const BendingWork& w, const Plane& p) {
  const double m = in.moment, n = in.axial_force, d = w.d, fyd = in.fyd;
  const Resultant c = concrete_resultant(in, w, p, d);
  const Resultant l = added_layer_resultant(in, w, p, d);
  const double s1 = steel_stress(in, w, p.at(in.cover_top)), s2 = steel_stress(in, w, p.at(d));
  double a1 = 0, a2 = 0;
  if (std::fabs(s1) >= fyd / 20) {
    a1 = (n * (d - w.ys) - c.moment - m - l.moment) / w.zs / s1;
    a2 = std::fabs(s2) >= fyd / 20 ? (n - c.force - a1 * s1 - l.force) / s2 : a1;
  } else {
    a1 = a2 = (n - c.force - l.force) / (s1 + s2);
  }
  return (a1 + a2) / 2;
}

// Walks x from strip first_strip downwards with the plane of type 4 and the pair area from the force
// equation; stops at the first x whose moment capacity about the bottom layer exceeds the moment (falling:
// falls below it, beyond the limit depth where the capacity comes down from the pole of the pair stresses).
// Returns the stopping strip (0 when the walk runs out) with its capacity; with probe set, the stress checks
// of the domain search run first and may end the walk with a case number in code.
int walk_pair_capacity(const bending_input_din& in, const BendingWork& w, int first_strip, bool probe, int& code,
                       double& capacity, bool falling = false) {
  const double m = in.moment, n = in.axial_force, d = w.d, fyd = in.fyd;
  bool shifted = false;
  double bottom = 0;
  for (int i = 1; i <= w.strip_count; ++i) {
    bottom += w.strip_height[i];
    if (i < first_strip) continue;
    const Plane p = case_plane(in, w, 4, bottom);
    double s1 = steel_stress(in, w, p.at(in.cover_top));
    const double s2 = steel_stress(in, w, p.at(d));
    if (probe) {
      if (din_laws(in)) {
        if (fyd <= std::fabs(s1) && fyd <= std::fabs(s2) && n < 0) return code = 2, 0;
      } else if (std::fabs(s1 + s2) < 0.001 && shifted) {
        return code = 2, 0;
      }
      if (std::fabs(s1) > s2 + 0.1 && shifted) return code = 3, 0;
      if (std::fabs(s1 + s2) < 0.001 || std::fabs(s1) > s2 + 0.1) {
        if (std::fabs(s1 + 10) > s2 + 0.1) return code = 3, 0;
        s1 += 10;
        shifted = true;
      }
    } else if (std::fabs(s1 + s2) < 0.001) {
      s1 += 10;
    }
    const Resultant c = concrete_resultant(in, w, p, d);
    const Resultant l = added_layer_resultant(in, w, p, d);
    const double area = (n - c.force - l.force) / (s1 + s2);
    capacity = -(s1 * area * w.zs + c.moment - n * (d - w.ys) + l.moment);
    if (falling ? capacity < m : capacity > m) return i;
  }
  return 0;
}

int find_strain_domain_symmetric(bending_input_din& in, bending_output& out, BendingWork& w) {
  out.as_top = out.as_bottom = 0;
  w.governing_minimum = 0;
  w.ramp_factor = 0;
  w.x_lim = w.x_lim_symmetric = -in.eps_cu / (in.fyd / w.es - in.eps_cu) * w.deepest;
  if (in.cover_top > w.x_lim || w.h - w.x_lim < in.cover_bottom) return -4;
  const double m = in.moment, n = in.axial_force == 0 ? 1e-10 : in.axial_force;
  if (n > 0 && m / n <= w.d - w.ys && w.shallowest <= w.ys + m / n) return 5;

  int code = 0;
  double capacity = 0;
  const int stop = walk_pair_capacity(in, w, 1, true, code, capacity);
  if (code != 0) return code;
  if (stop == 0) return 4;
  double fc = 0, mc = 0, bottom = 0;
  for (int i = 1; i <= stop; ++i) bottom += w.strip_height[i];
  const double x = section_resultants(in, bottom - w.strip_height[stop], bottom, w.d, 3, 1.0,
                                      symmetric_tolerance(capacity), w, fc, mc);
  const Plane p = case_plane(in, w, 4, x);
  const double area = mean_pair_area(in, w, p);
  w.x = x;
  if (area >= 0) {
    out.as_top = out.as_bottom = static_cast<float>(area);
    w.edge_strain = p.top;
    return 0;
  }
  return 2;
}

// Compression governs: the concrete alone balances the force, the pair carries the moment.
int solve_symmetric_case_2(bending_input_din& in, bending_output& out, BendingWork& w) {
  out.as_top = out.as_bottom = 0;
  const double m = in.moment, n = in.axial_force, d = w.d;
  double bottom = 0;
  for (int i = 1; i <= w.strip_count; ++i) {
    bottom += w.strip_height[i];
    const Plane p = case_plane(in, w, 4, bottom);
    if (concrete_resultant(in, w, p, d).force + added_layer_resultant(in, w, p, d).force >= n) continue;
    if (bottom > 1.05 * w.x_lim) return 3;
    double fc = 0, mc = 0;
    const double x =
        section_resultants(in, bottom - w.strip_height[i], bottom, d, 4, 1.0, symmetric_tolerance(n), w, fc, mc);
    const Plane q = case_plane(in, w, 4, x);
    const double s1 = din_laws(in) ? steel_stress(in, w, q.at(in.cover_top)) : -in.fyd;
    const Resultant c = concrete_resultant(in, w, q, d);
    const double area = -(added_layer_resultant(in, w, q, d).moment + m + c.moment - n * (d - w.ys)) / (s1 * w.zs);
    w.x = x;
    w.edge_strain = q.top;
    if (area < 0) return 6;
    out.as_top = out.as_bottom = static_cast<float>(area);
    return x > 1.005 * w.x_lim ? 3 : 0;
  }
  // The concrete alone never reaches the force: the pair takes compression beyond the limit depth.
  return 3;
}

// Large eccentricity beyond the limit depth.
int solve_symmetric_case_3(bending_input_din& in, bending_output& out, BendingWork& w) {
  out.as_top = out.as_bottom = 0;
  int first = 1;
  for (double bottom = 0; first <= w.strip_count; ++first) {
    bottom += w.strip_height[first];
    if (bottom > w.x_lim) break;
  }
  int code = 0;
  double capacity = 0;
  const int stop = walk_pair_capacity(in, w, first, false, code, capacity, true);
  if (stop == 0) return 4;
  double fc = 0, mc = 0, bottom = 0;
  for (int i = 1; i <= stop; ++i) bottom += w.strip_height[i];
  const double x = section_resultants(in, bottom - w.strip_height[stop], bottom, w.d, 5, 1.0,
                                      symmetric_tolerance(capacity), w, fc, mc);
  const Plane p = case_plane(in, w, 4, x);
  const double area = mean_pair_area(in, w, p);
  w.x = x;
  w.edge_strain = p.top;
  if (area >= 0) {
    out.as_top = out.as_bottom = static_cast<float>(area);
    return 0;
  }
  return 6;
}

int solve_symmetric_case_5(bending_input_din& in, bending_output& out, BendingWork& w) {
  w.x = 0;
  w.edge_strain = 0;
  double a1 = 0, a2 = 0;
  tension_between_layers(in, w, a1, a2);
  const double area = a1 > 0 ? std::max(a1, a2) : 0.0;
  out.as_top = out.as_bottom = static_cast<float>(area);
  return 0;
}

}  // namespace

void design_symmetric(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w) {
  int code = find_strain_domain_symmetric(in, out, w);
  if (code == -4) {
    out.as_top = out.as_bottom = 0;
    status.error_code = 4;
    return;
  }
  if (code == 2) code = solve_symmetric_case_2(in, out, w);
  if (code == 3) code = solve_symmetric_case_3(in, out, w);
  if (code == 4) code = step_compressed_planes(in, out, w, true);
  if (code == 5) code = solve_symmetric_case_5(in, out, w);
  if (code == 6) {
    out.as_top = out.as_bottom = 0;
    w.x = 0;
  }
  assemble_bending_result(in, out, status, w);
}

}  // namespace rcdesign
