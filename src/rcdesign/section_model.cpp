// The strip model of a bending section, the check of the section input, the mirroring for negative
// moments and the material laws with the concrete class table of DIN 1045-1.
#include "section_model.h"

#include <algorithm>
#include <cmath>

namespace rcdesign {

namespace {

// Adding 0.5 and truncating rounds correctly only for values of zero or more, which holds for the
// strip shares passed here.
int nearest(double v) { return static_cast<int>(v + 0.5); }

// Appends count strips of one width and height.
void add_strips(BendingWork& w, int count, double height, double width) {
  // Each pass raises strip_count together with both vectors, so with slot 0 filled beforehand the
  // last strip sits at index strip_count.
  for (int i = 0; i < count; ++i) {
    ++w.strip_count;
    w.strip_height.push_back(height);
    w.strip_width.push_back(width);
  }
}

struct ConcreteClass {
  double fck, eps_c2, eps_c2u, n, factor;
};

// Strengths rise from row to row, as the search in set_material_parameters needs. Strains are
// negative in compression, and factor serves only that search.
constexpr ConcreteClass concrete_classes[] = {
    {12000, -0.002, -0.0035, 2.0, 1.0},       {16000, -0.002, -0.0035, 2.0, 1.0},
    {20000, -0.002, -0.0035, 2.0, 1.0},       {25000, -0.002, -0.0035, 2.0, 1.0},
    {30000, -0.002, -0.0035, 2.0, 1.0},       {35000, -0.002, -0.0035, 2.0, 1.0},
    {40000, -0.002, -0.0035, 2.0, 1.0},       {45000, -0.002, -0.0035, 2.0, 1.0},
    {50000, -0.002, -0.0035, 2.0, 1.0},       {55000, -0.00203, -0.0031, 2.0, 1.0101},
    {60000, -0.00206, -0.0027, 1.9, 1.0204},  {70000, -0.0021, -0.0025, 1.8, 1.0417},
    {80000, -0.00214, -0.0024, 1.7, 1.0638},  {90000, -0.00217, -0.0023, 1.6, 1.0869},
    {100000, -0.0022, -0.0022, 1.55, 1.1111},
};

}  // namespace

bool section_dimensions_valid(const rc_section& s) {
  const float* v = s.dimensions;
  if (v == nullptr) return false;
  int count = 0;
  switch (s.section_type) {
    case 1:
      count = 1;
      break;
    case 2:
      count = 2;
      break;
    case 3:
    case 4:
      count = 4;
      break;
    case 5:
      count = 6;
      break;
    case 6:
      count = 1;
      break;
    case 7:
    case 8:
      count = 5;
      break;
    case 9:
      count = 7;
      break;
    default:
      return false;
  }
  // The count for the type must be settled before this loop, since it bounds how far the caller's
  // array is read. Zero passes here; widths and heights that must be positive are tested below.
  for (int i = 0; i < count; ++i)
    if (!finite(v[i]) || v[i] < 0) return false;
  const bool width_height = s.section_type == 1 || s.section_type == 6 ? v[0] > 0 : v[0] > 0 && v[1] > 0;
  if (!width_height) return false;
  switch (s.section_type) {
    case 3:
    case 4:
      return v[2] > 0 && v[3] > 0 && v[3] <= v[1];
    case 5:
      return v[2] > 0 && v[3] > 0 && v[4] > 0 && v[5] > 0 && v[3] + v[5] <= v[1];
    case 7:
    case 8:
      // The rest of the height above the widening may be zero but not negative; otherwise
      // build_strip_model would create strips of negative height.
      return v[3] + v[4] <= v[1];
    default:
      return true;
  }
}

bool added_layers_valid(int32_t count, const float* depths, const float* areas) {
  if (count < 0) return false;
  if (count == 0) return true;
  if (depths == nullptr || areas == nullptr) return false;
  for (int32_t j = 0; j < count; ++j)
    if (!finite(depths[j]) || !finite(areas[j])) return false;
  return true;
}

// Cuts each part of the section into equal strips of its own, so part borders fall on strip joints
// and the heights add up to h. Types other than 1 to 6 reach the default branch, so type 9 must
// not be passed.
void build_strip_model(const rc_section& s, BendingWork& w) {
  const float* v = s.dimensions;
  w.strip_count = 0;
  w.strip_height.assign(1, 0.0);  // slot 0 stays empty
  w.strip_width.assign(1, 0.0);
  switch (s.section_type) {
    case 1:
      add_strips(w, 40, v[0] / 40.0, 1.0);
      break;
    case 2:
      add_strips(w, 40, v[1] / 40.0, v[0]);
      break;
    case 3: {
      const double h = v[1], hf = v[3];
      // With h 0.8 and hf 0.2 the flange gets 10 strips and the web 30. The clamp leaves both
      // parts at least 5 strips, so 40 - k cannot become zero even when hf equals h.
      const int k = std::clamp(nearest(40.0 * hf / h), 5, 35);
      add_strips(w, k, hf / k, v[2]);
      add_strips(w, 40 - k, (h - hf) / (40 - k), v[0]);
      break;
    }
    case 4: {
      const double h = v[1], hf = v[3];
      const int k = std::clamp(nearest(40.0 * (h - hf) / h), 5, 35);
      add_strips(w, k, (h - hf) / k, v[0]);
      add_strips(w, 40 - k, hf / (40 - k), v[2]);
      break;
    }
    case 5: {
      const double h = v[1], h_top = v[3], h_bottom = v[5];
      const int k1 = std::max(nearest(40.0 * h_top / h), 5);
      const int k3 = std::max(nearest(40.0 * h_bottom / h), 5);
      // The minimum of 5 can push the sum past 40: flanges of 0.45 h each give 18 + 5 + 18 = 41
      // strips. Loops must therefore run to strip_count, not to 40.
      const int k2 = std::max(40 - k1 - k3, 5);
      add_strips(w, k1, h_top / k1, v[2]);
      add_strips(w, k2, (h - h_top - h_bottom) / k2, v[0]);
      add_strips(w, k3, h_bottom / k3, v[4]);
      break;
    }
    case 6: {
      const double diameter = v[0], r = diameter / 2;
      for (int i = 1; i <= 40; ++i) {
        // y is the distance of the strip's middle from the circle's centre, and the strip takes
        // the chord length there as its width.
        const double y = (i - 0.5) * diameter / 40.0 - r;
        add_strips(w, 1, diameter / 40.0, 2.0 * std::sqrt(std::fabs(r * r - y * y)));
      }
      break;
    }
    default: {  // 7 and 8
      const double b = v[0], h = v[1], b_add = v[2], h_add = v[3], h_below = v[4];
      const int k1 = std::max(nearest(40.0 * (h - h_add - h_below) / h), 5);
      const int k3 = std::max(nearest(40.0 * h_below / h), 5);
      const int k2 = std::max(40 - k1 - k3, 5);
      add_strips(w, k1, (h - h_add - h_below) / k1, b);
      add_strips(w, k2, h_add / k2, b + b_add);
      add_strips(w, k3, h_below / k3, b);
      break;
    }
  }
}

// Only strips wider than b + b/8 change: with b 0.8 and b_add 0.3 the middle drops from 1.1 to
// 0.9. Gross values are summed from the strips as they stand, so the order relative to
// set_material_parameters decides whether they include the full widening.
void limit_widened_strips(const rc_section& s, BendingWork& w) {
  if (s.section_type != 7 && s.section_type != 8) return;
  const double b = s.dimensions[0];
  if (s.dimensions[2] <= b / 8) return;
  for (int i = 1; i <= w.strip_count; ++i) w.strip_width[i] = std::min(w.strip_width[i], b + b / 8);
}

void normalise_signs(bending_input_din& in) {
  in.fcd = -std::fabs(in.fcd);
  in.eps_cu = -std::fabs(in.eps_cu);
  in.fyd = std::fabs(in.fyd);
  in.eps_su = std::fabs(in.eps_su);
}

// Needs the finished strip model, because area, height and centroid depth are summed from the
// strips.
void set_material_parameters(bending_input_din& in, BendingWork& w) {
  double area = 0, moment = 0, top = 0;
  for (int i = 1; i <= w.strip_count; ++i) {
    const double a = w.strip_height[i] * w.strip_width[i];
    area += a;
    moment += a * (top + w.strip_height[i] / 2);
    top += w.strip_height[i];
  }
  w.ac = area;
  w.h = top;
  w.ys = area > 0 ? moment / area : top / 2;
  w.es = 2e8;
  w.base_factor = 1.0;
  w.ramp_factor = 0;
  normalise_signs(in);
  if (!din_laws(in)) return;

  const bool lightweight = (in.option_flags & 0x20) != 0;
  const double alpha = lightweight ? 0.8 : 0.85;
  const double gamma_c = (in.option_flags & 4) ? 1.3 : 1.5;
  const double eta1 = lightweight ? 0.4 + 0.6 * std::fabs(in.lightweight_density) / 2.2 : 1.0;
  // Turns fcd = alpha * fck / gamma_c round: an fcd of 17000 with 0.85 and 1.5 gives 30000.
  const double fck_est = std::fabs(gamma_c * in.fcd / alpha);
  const int last = lightweight ? 10 : 14;
  int q = 0;
  // Stops at the first class whose midpoint to the next exceeds the estimate: 30000 passes 27500
  // and stops at 32500, row 4. The bound last keeps q + 1 inside the table and ends lightweight
  // concrete at 60000.
  while (q < last &&
         !((concrete_classes[q].fck + concrete_classes[q + 1].fck) / 2 > fck_est * concrete_classes[q].factor))
    ++q;
  const ConcreteClass& c = concrete_classes[q];
  w.eps_c2 = c.eps_c2;
  w.n = c.n;
  w.fck = c.fck;
  // Both strains are negative, so max picks the one nearer zero. A density of 1.1 gives eta1 0.7
  // and limits -0.0035 to -0.00245.
  w.eps_c2u = std::max(c.eps_c2u, -0.0035 * eta1);
  // Replaces the caller's ultimate strain, so in mode 2 the class table decides it.
  in.eps_cu = static_cast<float>(w.eps_c2u);
}

// Requires h and ys from set_material_parameters. The cover is raised before d is derived from it,
// and a second run on the same input would raise it again.
int check_section_input(bending_input_din& in, BendingWork& w) {
  if (input_rules(in) && w.h <= 0.15) in.cover_bottom += 0.01f;
  w.added_below = w.added_above = 0;
  w.d = w.h - in.cover_bottom;
  w.d_minus_ys = w.d - w.ys;
  w.zs = w.d - in.cover_top;
  if (in.cover_top < 0.01f || in.cover_bottom < 0.01f) return 1;
  if (w.h <= in.cover_top + in.cover_bottom) return 3;
  w.shallowest = in.cover_top;
  w.deepest = w.d;
  // Added layers can move the extreme steel depths beyond the covers. A layer exactly at the
  // centroid counts as below it.
  for (size_t j = 0; j < w.layer_depth.size(); ++j) {
    const double y = w.layer_depth[j];
    if (y < 0 || y > w.h) return 1;
    w.layer_area[j] = std::fabs(w.layer_area[j]);
    w.shallowest = std::min(w.shallowest, y);
    w.deepest = std::max(w.deepest, y);
    (y >= w.ys ? w.added_below : w.added_above) += w.layer_area[j];
  }
  if (input_rules(in)) {
    const double n = in.axial_force, m = in.moment;
    // Compression gets an eccentricity of at least h/10: n -1000, m 10 and h 0.5 give 0.01 < 0.05,
    // so the moment becomes 50.
    if (std::fabs(n) > 0.001 && n < 0 && std::fabs(m / n) < w.h / 10)
      in.moment = static_cast<float>(0.1 * w.h * std::fabs(n));
  }
  return 0;
}

// A second call restores the first state. The values d, zs, deepest and the layer sums are not
// turned here; they come from check_section_input.
void mirror_strip_model(bending_input_din& in, BendingWork& w) {
  in.moment = -in.moment;
  for (double& y : w.layer_depth) y = w.h - y;
  for (int i = 1; i <= w.strip_count / 2; ++i) {
    std::swap(w.strip_height[i], w.strip_height[w.strip_count + 1 - i]);
    std::swap(w.strip_width[i], w.strip_width[w.strip_count + 1 - i]);
  }
  std::swap(in.cover_top, in.cover_bottom);
  w.ys = w.h - w.ys;
}

// A depth exactly on a joint belongs to the strip below it, and a depth at or beyond the bottom
// face gives 0.
double strip_width_at_depth(const BendingWork& w, double depth) {
  double bottom = 0;
  for (int i = 1; i <= w.strip_count; ++i) {
    bottom += w.strip_height[i];
    if (bottom > depth) return w.strip_width[i];
  }
  return 0;
}

double proportional_layer_stress(const bending_input_din& in, const BendingWork& w, double depth) {
  return (depth - w.x) * in.fyd / (w.deepest - w.x);
}

double steel_stress(const bending_input_din& in, const BendingWork& w, double eps) {
  if (eps == 0) return 0;
  const double fyd = in.fyd;
  if (din_laws(in)) {
    const double eps_yd = fyd / w.es;
    const double k = (in.option_flags & 0x80) ? 1.08 : 1.05;
    const double a = std::fabs(eps);
    if (a <= eps_yd) return w.es * eps;
    // The branch climbs from fyd at yield to k * fyd at eps_su and stays there beyond it.
    const double s = std::min(fyd + (k * fyd - fyd) * (a - eps_yd) / (in.eps_su - eps_yd), k * fyd);
    return eps > 0 ? s : -s;
  }
  return std::clamp(w.es * eps, -fyd, fyd);
}

// Relies on normalise_signs having made fcd negative, so compression comes out negative; tension
// carries nothing.
double concrete_stress(const bending_input_din& in, const BendingWork& w, double eps) {
  if (eps >= 0) return 0;
  const double fcd = in.fcd;
  if (din_laws(in)) {
    // Half of eps_c2 with n = 2 gives 1 - 0.5² = 0.75 of fcd. The power's base stays between 0 and
    // 1 in this branch.
    if (eps > w.eps_c2) return fcd * (1 - std::pow(1 - eps / w.eps_c2, w.n));
    return fcd;
  }
  // The same parabola with its peak fixed at -0.002: a strain of -0.001 again gives 0.75 fcd.
  if (eps > -0.002) return fcd * 1000 * eps * (-250 * eps - 1);
  return fcd;
}

// Falls linearly from 0.35 at zero strain to 0 at 0.003, for example 0.175 at 0.0015; the min
// holds 0.35 for compressive strains.
double strain_ramp_factor(double eps) {
  if (eps >= 0.003) return 0;
  return std::min(0.35 * (0.003 - eps) / 0.003, 0.35);
}

}  // namespace rcdesign
