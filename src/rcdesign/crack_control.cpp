// The crack exports Rissnachweis_DIN_NEU (rcdesign_de) and Rissnachweis_ONORM (rcdesign_at): the cracked
// steel stress of a section with given reinforcement against the tables of limit bar diameters and bar
// spacings, raising the reinforcement in steps of 5 % until the tables are met.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "crack_tables.h"
#include "design_code.h"

namespace rcdesign {

namespace {

// Checks the crack control of a reinforced section by computing its cracked elastic state and
// looking the steel stress up in the code's tables. The input is copied into a CrackCase, the
// section is cut into rectangular parts, and a negative moment turns both upside down, so that the
// solver and the checks can take the bottom as the tension side. Each round builds the bar list,
// solves for neutral axis and steel stress and asks the tables; a refusal adds steel and starts
// the next round. Before results are written, the mirroring is undone.
constexpr double pi = 3.14159265358979;
// In kN/m2, like the other stresses here; the tables divide by 1000 to get N/mm2.
constexpr double steel_modulus = 2e8;
// Stands for a neutral axis outside the section, both in the solver's state and in the outputs.
constexpr float outside_section = 999.99f;
// A raise is 5 % of the given amount and does not compound, so the limit corresponds to roughly
// 2500 times the given steel.
constexpr int max_raises = 50001;

// A rectangle of the section; centre is its depth below the top face.
struct ConcretePart {
  double width, height, centre;
};

// Depth is measured from the top face. One entry may stand for several bars at equal depth.
struct Bar {
  double area, depth;
};

// The concrete parts of the section and its gross values.
struct CrackModel {
  // Ordered from top to bottom; check_uncracked takes the last one as the lowest, so mirroring has
  // to reverse the list.
  std::vector<ConcretePart> parts;
  // h is the sum of the part heights, ys the depth of the centroid below the top face.
  double h = 0, ys = 0, inertia = 0, area = 0;
};

// One call's section, reinforcement and forces: copies of the caller's values, mirrored for a negative moment.
struct CrackCase {
  int type = 0;
  // Points into the caller's section, which has to stay alive during the call.
  const float* dims = nullptr;
  double ec = 0;
  // For a circle cover_top and cover_bottom are the radii of the ring and of the arc, not
  // distances from a face.
  double cover_top = 0, as_top = 0, cover_bottom = 0, as_bottom = 0;
  std::vector<double> layer_depth, layer_area;
  // Ring and arc steel are areas per length of their circumference; a negative arc_angle places
  // the arc at the top.
  double ring = 0, arc = 0, arc_angle = 0, moment = 0, axial_force = 0;
  // Raises are kept apart from the given steel, so that each step is measured on the given amount
  // and the addition can be reported by itself.
  double added_top = 0, added_bottom = 0, added_ring = 0;
  bool mirrored = false;
};

// The solver's result. A sigma_s of -1 tells the callers that no bar is in tension, which ends the
// check without table values.
struct CrackedState {
  double u = 0, sigma_s = -1;
  bool no_compression = false;                 // the bars alone carry a tensile force; u is then reported as 999.99
  double strain_at_top = 0, strain_slope = 0;  // the strain plane of the state
  double strain(double y) const { return strain_at_top + strain_slope * y; }
};

// Cuts the section into parts stacked from the top face down and sums their gross values. In types
// 3 to 5 v[1] is the full height, so the web is what the flanges leave of it.
CrackModel build_crack_model(const CrackCase& c) {
  CrackModel m;
  const float* v = c.dims;
  auto part = [&](double width, double height, double top) { m.parts.push_back({width, height, top + height / 2}); };
  switch (c.type) {
    case 1:
      part(1.0, v[0], 0);
      break;
    case 2:
      part(v[0], v[1], 0);
      break;
    case 3:
      part(v[2], v[3], 0);
      part(v[0], v[1] - v[3], v[3]);
      break;
    case 4:
      part(v[0], v[1] - v[3], 0);
      part(v[2], v[3], v[1] - v[3]);
      break;
    case 5:
      part(v[2], v[3], 0);
      part(v[0], v[1] - v[3] - v[5], v[3]);
      part(v[4], v[5], v[1] - v[5]);
      break;
    default: {  // circle
      // Forty strips of equal height, each as wide as the circle at the strip's mid-height: for d
      // = 1 the first has its middle at y = -0.4875 and is about 0.222 wide. fabs keeps rounding
      // from putting a negative value under the root.
      const double d = v[0], r = d / 2;
      for (int i = 0; i < 40; ++i) {
        const double y = (i + 0.5) * d / 40 - r;
        part(2 * std::sqrt(std::fabs(r * r - y * y)), d / 40, i * d / 40);
      }
    }
  }
  double moment = 0;
  for (const ConcretePart& p : m.parts) {
    m.h += p.height;
    m.area += p.width * p.height;
    moment += p.width * p.height * p.centre;
  }
  // Symmetric sections take the exact middle, and a section without area avoids the division by
  // zero.
  m.ys = (c.type == 1 || c.type == 2 || c.type == 6 || m.area <= 0) ? m.h / 2 : moment / m.area;
  // Own inertia of each part plus its share from the distance to the centroid.
  for (const ConcretePart& p : m.parts)
    m.inertia += p.width * std::pow(p.height, 3) / 12 + p.width * p.height * std::pow(m.ys - p.centre, 2);
  return m;
}

// Turns the section and its reinforcement upside down; circles keep their radii, the arc turns over.
void mirror_crack_case(CrackCase& c, CrackModel& m) {
  // Applying the function twice restores the case, which is how the results get back to the
  // caller's orientation. Model and case must be turned together, because the bar depths are
  // derived from both.
  std::reverse(m.parts.begin(), m.parts.end());
  for (ConcretePart& p : m.parts) p.centre = m.h - p.centre;
  m.ys = m.h - m.ys;
  // A circle's covers are radii and stay as they are; swapping them would exchange ring and arc.
  if (c.type != 6) {
    std::swap(c.cover_top, c.cover_bottom);
    std::swap(c.as_top, c.as_bottom);
  }
  std::swap(c.added_top, c.added_bottom);
  c.arc_angle = -c.arc_angle;
  for (double& y : c.layer_depth) y = m.h - y;
  c.moment = -c.moment;
  c.mirrored = !c.mirrored;
}

// Rebuilt in each round, since the additions change the areas. Given steel and additions are
// merged here; the caller's extra layers are appended and never raised.
std::vector<Bar> bar_list(const CrackCase& c, const CrackModel& m, double arc_limit, double full_tolerance) {
  std::vector<Bar> bars;
  if (c.type == 6) {
    const double r = m.h / 2, r1 = c.cover_top, r2 = c.cover_bottom;
    // Twelve depths over half the circle, from 7.5 to 172.5 degrees; each carries a twelfth of the
    // whole ring and so stands for a symmetric pair.
    for (int k = 0; k < 12; ++k) {
      const double phi = (7.5 + 15 * k) * pi / 180;
      bars.push_back({2 * pi * r1 * (c.ring + c.added_ring) / 12, r + r1 * std::cos(phi)});
    }
    if (c.arc > arc_limit) {
      const double angle = std::fabs(c.arc_angle);
      if (std::fabs(c.arc_angle - 360) < full_tolerance) {
        for (int k = 0; k < 12; ++k)
          bars.push_back({r2 * 2 * pi * c.arc / 12, r + r2 * std::cos((7.5 + 15 * k) * pi / 180)});
      } else {
        // The arc is symmetric about the vertical, so twelve depths over one half suffice: 90
        // degrees give a step of 3.75 and angles from 1.875 to 43.125. The sign s puts a mirrored
        // arc at the top. A full circle mirrored to -360 degrees also comes here and gets the same
        // set of depths as above.
        const double step = angle * pi / 180 / 24, s = c.arc_angle < 0 ? -1.0 : 1.0;
        const double area = r2 * c.arc < 1e-10 ? 0.0 : c.arc * r2 * angle * pi / 180 / 12;
        for (int k = 0; k < 12; ++k) bars.push_back({area, r + s * r2 * std::cos((k + 0.5) * step)});
      }
    }
  } else {
    bars.push_back({c.as_top + c.added_top, c.cover_top});
    bars.push_back({c.as_bottom + c.added_bottom, m.h - c.cover_bottom});
  }
  for (size_t j = 0; j < c.layer_depth.size(); ++j) bars.push_back({c.layer_area[j], c.layer_depth[j]});
  return bars;
}

// Force and moment about the top face for a unit curvature with the neutral axis at depth u.
void integrate_cracked_section(const CrackModel& m, const std::vector<Bar>& bars, double ec, double u, double& force,
                               double& moment) {
  // Tension is positive, so compressed concrete contributes a negative force. Concrete below u is
  // taken as cracked and left out, whereas bars count on both sides of the axis.
  force = moment = 0;
  for (const ConcretePart& p : m.parts) {
    // Cutting the part at u makes the loop skip parts wholly below the axis; with u negative no
    // concrete acts at all.
    const double top = p.centre - p.height / 2, bottom = std::min(p.centre + p.height / 2, u);
    if (bottom <= top) continue;
    // Compressed share: stress ec (y - u) from the top of the part down to min(bottom, u).
    force += ec * p.width * ((bottom * bottom - top * top) / 2 - u * (bottom - top));
    moment += ec * p.width * ((bottom * bottom * bottom - top * top * top) / 3 - u * (bottom * bottom - top * top) / 2);
  }
  for (const Bar& b : bars) {
    const double f = steel_modulus * b.area * (b.depth - u);
    force += f;
    moment += f * b.depth;
  }
}

// The state-II neutral axis and the largest bar stress (-1 when no bar is in tension).
CrackedState solve_cracked_section(const CrackModel& m, const std::vector<Bar>& bars, double ec, double moment,
                                   double axial_force, double moment_limit, double width_limit) {
  CrackedState state;
  double n = axial_force;
  // The sign survives, and a plain zero becomes a tiny tension, so pure bending also passes
  // through the tensile branch below before the search.
  if (std::fabs(n) < 0.00001) n = std::copysign(0.00001, n);
  double bar_area = 0;
  for (const Bar& b : bars) bar_area += b.area;
  // Without a moment the bars share a tensile force evenly, whatever their depth. Under
  // compression sigma_s stays -1.
  if (std::fabs(moment) < moment_limit) {
    state.u = outside_section;
    state.no_compression = n > 0;
    if (n > 0 && bar_area > 0) state.sigma_s = n / bar_area;
    state.strain_at_top = state.sigma_s > 0 ? state.sigma_s / steel_modulus : 0;
    return state;
  }
  // integrate_cracked_section takes moments about the top face, so the force is moved there from
  // the centroid.
  const double target = moment + n * m.ys;
  if (n > 0) {
    // A tensile force may be carried by the bars alone: the strain plane a + b y of the bars, kept when the
    // concrete is nowhere compressed, and also when the plane hogs (the force acts above the bars' centroid):
    // a compression zone could then only form at the bottom face, and leaving it out overstates the stress.
    double s0 = 0, s1 = 0, s2 = 0;
    for (const Bar& b : bars) {
      s0 += steel_modulus * b.area;
      s1 += steel_modulus * b.area * b.depth;
      s2 += steel_modulus * b.area * b.depth * b.depth;
    }
    // The determinant is zero when the bars lie at a single depth: they cannot carry a moment
    // alone, and the search below takes over.
    const double det = s0 * s2 - s1 * s1;
    if (det > 0) {
      // Two bars of 0.0005 at 0.05 and 0.45 in h = 0.5 under n = 100 and a moment of 10 carry 25
      // and 75. The strain is 0.0001875 at the top and grows downwards, so no concrete is
      // compressed and sigma_s is 150000.
      const double a = (n * s2 - target * s1) / det, slope = (s0 * target - s1 * n) / det;
      if ((a >= 0 && a + slope * m.h >= 0) || slope <= 0) {
        state.u = outside_section;
        state.no_compression = true;
        state.strain_at_top = a;
        state.strain_slope = slope;
        for (const Bar& b : bars)
          if (b.area >= 1e-10) state.sigma_s = std::max(state.sigma_s, steel_modulus * (a + slope * b.depth));
        if (state.sigma_s <= 0) state.sigma_s = -1;
        return state;
      }
    }
  }
  // Scaled to the moment about the top face; the residual of the force decides. -1e9 marks a failed scaling.
  auto residual = [&](double u, double& scale) {
    double f = 0, mt = 0;
    integrate_cracked_section(m, bars, ec, u, f, mt);
    scale = target / mt;
    if (!std::isfinite(scale) || scale <= 0) return -1e9;
    return scale * f - n;
  };
  // The force error relative to the acting force plus a measure of the bar forces, so that the
  // limit works for a tiny n too.
  auto relative = [&](double g, double scale) {
    double tension = 0;
    for (const Bar& b : bars) tension += std::fabs(steel_modulus * b.area) * m.h;
    return std::fabs(g) / (std::fabs(n) + scale * tension);
  };
  // Trial depths: dense over the section, sparse beyond it on both sides.
  std::vector<double> trials;
  // The trials must rise, because the bracket is formed from neighbouring valid ones. They run
  // from -20 h to 40 h.
  for (int k = -40; k <= -1; ++k) trials.push_back(k * m.h / 2);
  for (int k = 0; k <= 100; ++k) trials.push_back(k * m.h / 100);
  for (int k = 3; k <= 80; ++k) trials.push_back(k * m.h / 2);
  double lower = 0, upper = 0, g_lower = 0, g_upper = 0, scale = 0;
  bool bracketed = false, have = false;
  for (double trial : trials) {
    double u = trial;
    double g = residual(u, scale);
    if (g == -1e9 && have) {
      // The valid trials end between the last one and this: the root may lie just before that edge.
      double valid = lower, g_valid = g_lower, invalid = u;
      // Sixty halvings narrow down the last depth with a valid scale, which then serves as the
      // trial and may supply the missing change of sign.
      for (int k = 0; k < 60; ++k) {
        const double mid = (valid + invalid) / 2, g_mid = residual(mid, scale);
        if (g_mid == -1e9) {
          invalid = mid;
        } else {
          valid = mid;
          g_valid = g_mid;
        }
      }
      u = valid;
      g = g_valid;
    }
    if (g == -1e9) continue;
    if (g == 0) {
      lower = upper = u;
      bracketed = true;
      break;
    }
    // A change of sign between neighbouring valid trials encloses the root.
    if (have && (g < 0) != (g_lower < 0)) {
      upper = u;
      g_upper = g;
      bracketed = true;
      break;
    }
    lower = u;
    g_lower = g;
    have = true;
  }
  if (!bracketed) return state;
  double u = lower;
  for (int k = 0; k < 200 && upper - lower > width_limit; ++k) {
    // Secant step, kept inside the interval, else bisection.
    double trial = lower - g_lower * (upper - lower) / (g_upper - g_lower);
    // Bisecting in each second pass guarantees that the interval shrinks even when the secant
    // keeps moving one end.
    if (!(trial > lower && trial < upper) || k % 2 == 1) trial = (lower + upper) / 2;
    const double g = residual(trial, scale);
    u = trial;
    if (g == -1e9) {
      upper = trial;
      continue;
    }
    if (relative(g, scale) < 0.0001) break;
    if ((g < 0) == (g_lower < 0)) {
      lower = trial;
      g_lower = g;
    } else {
      upper = trial;
      g_upper = g;
    }
  }
  // Recomputes the scale for the final u: a root hit exactly by a trial skips the loop, and the
  // strains below need the matching curvature.
  residual(u, scale);
  state.u = u;
  state.strain_at_top = -scale * u;
  state.strain_slope = scale;
  for (const Bar& b : bars) {
    // An empty layer carries no force and must not set the governing stress.
    if (b.area < 1e-10) continue;
    state.sigma_s = std::max(state.sigma_s, scale * steel_modulus * (b.depth - u));
  }
  if (state.sigma_s <= 0) state.sigma_s = -1;
  return state;
}

// The null and range tests come first, as the dimensions are read through the pointer according to
// the type.
bool crack_dimensions_valid(const rc_section* s, int highest_type) {
  if (s == nullptr || s->section_type < 1 || s->section_type > highest_type) return false;
  return section_dimensions_valid(*s);
}

// Copies the layers after checking them, with areas made positive in the copy. Has to run before
// mirroring, which turns the copied depths.
template <typename Input>
bool crack_layers_copied(const Input& in, CrackCase& c) {
  if (!added_layers_valid(in.added_layer_count, in.added_layer_depths, in.added_layer_areas)) return false;
  for (int32_t j = 0; j < in.added_layer_count; ++j) {
    c.layer_depth.push_back(in.added_layer_depths[j]);
    c.layer_area.push_back(std::fabs(in.added_layer_areas[j]));
  }
  return true;
}

// Reads through in.section, so the section must have been validated before.
template <typename Input>
void copy_crack_case(const Input& in, CrackCase& c) {
  c.type = in.section->section_type;
  c.dims = in.section->dimensions;
  c.ec = in.ec_modulus;
  c.cover_top = in.cover_top;
  c.as_top = in.as_top_given;
  c.cover_bottom = in.cover_bottom;
  c.as_bottom = in.as_bottom_given;
  c.ring = in.ring_reinforcement;
  c.arc = in.arc_reinforcement;
  c.arc_angle = in.arc_angle;
  c.moment = in.moment;
  c.axial_force = in.axial_force;
}

}  // namespace

#if defined(RCDESIGN_CODE_DE)

namespace {

// Sums the bars at or below a depth; a very low from_depth such as -1e30 takes the whole list.
double bar_area_total(const std::vector<Bar>& bars, double from_depth) {
  double total = 0;
  for (const Bar& b : bars)
    if (b.depth >= from_depth) total += b.area;
  return total;
}

// Tension zone of the gross section for the minimum crack reinforcement.
struct TensionZone {
  // sigma_c is the concrete stress, positive in tension, that enters kc; height and width give the
  // size for the factors k1 and k.
  double sigma_c = 0, area = 0, height = 0, width = 0;
};

// False when the gross section stays below fct_eff at both faces.
bool check_uncracked(const CrackCase& c, const CrackModel& m, double fct_eff, TensionZone& z) {
  // Expects the mirrored case: with a moment of at least zero the bottom face has the larger
  // tension, and the last part is on the tension side.
  const double n = c.axial_force, mo = c.moment;
  const double s_top = n / m.area - m.ys * mo / m.inertia;
  const double s_bottom = n / m.area + (m.h - m.ys) * mo / m.inertia;
  if (s_top <= fct_eff && s_bottom <= fct_eff) return false;
  const ConcretePart& lowest = m.parts.back();
  double least_width = m.parts.front().width;
  for (const ConcretePart& p : m.parts) least_width = std::min(least_width, p.width);
  // Both faces in tension: the whole area counts, and the stress is set to fct_eff.
  if (std::min(s_top, s_bottom) >= 0) {
    z.sigma_c = fct_eff;
    z.area = m.area;
    if (c.type == 1 || c.type == 2) {
      z.height = lowest.height;
      z.width = lowest.width;
    } else if (c.type == 6) {
      z.height = m.h;
      z.width = m.area / m.h;
    } else {
      z.height = m.h;
      z.width = least_width;
    }
    return true;
  }
  z.sigma_c = n / m.area;
  // Height of the tension triangle from the linear stress: 4000 at the bottom and -6000 at the top
  // of h = 0.5 give 0.2.
  double xt = m.h * s_bottom / (s_bottom + std::fabs(s_top));
  if (c.type == 1 || c.type == 2) {
    z.area = lowest.width * xt;
    z.height = lowest.height;
    z.width = lowest.width;
  } else if (c.type == 6) {
    double height = 0, from_bottom = 0;
    // Strips are collected from the bottom until xt is reached, the last one with half its area.
    // With strips of 0.025 and xt = 0.06, two count fully and the third by half, for a height of
    // 0.0625.
    for (auto p = m.parts.rbegin(); p != m.parts.rend() && from_bottom < xt; ++p) {
      const bool last = from_bottom + p->height >= xt;
      const double share = last ? 0.5 : 1.0;
      z.area += share * p->width * p->height;
      height += share * p->height;
      from_bottom += p->height;
    }
    z.height = m.h;
    z.width = height > 0 ? z.area / height : 0;
  } else {
    // In flanged sections the tension zone is limited to the lowest part. Its stress is taken at
    // that part's centre, on a line from n / area at the centroid to fct_eff at the bottom face.
    xt = std::min(xt, lowest.height);
    z.area = xt * lowest.width;
    z.height = lowest.height;
    z.width = lowest.width;
    z.sigma_c = n / m.area + (fct_eff - n / m.area) * (lowest.centre - m.ys) / (m.h - m.ys);
  }
  return true;
}

// Used both for refused input and for sections that need no check, so the outputs are defined in
// either case.
void write_no_check_values(const crack_input_din& in, crack_output_din& out) {
  out.limit_bar_diameter = 0.1f;
  out.max_bar_spacing = in.crack_width_class == 0 ? 0.2f : 0.3f;
  out.as_top_added = out.as_bottom_added = out.as_min_crack = 0;
  out.crack_neutral_axis_depth = outside_section;
}

// Validates, mirrors, tests the gross section and then raises the steel until the tables accept
// the stress. The warning code tells the outcome: 1 for the given steel being enough, 2 for no
// check needed, 4 for added steel.
int crack_din(crack_input_din& in, crack_output_din& out, rc_status& status) {
  set_status(status, 5, 0, 0);
  // The absolute values go back into the caller's input, even when the call fails later.
  in.fct_eff = std::fabs(in.fct_eff);
  in.ec_modulus = std::fabs(in.ec_modulus);
  out = crack_output_din{-1.0f, outside_section, 0, 0, 0, outside_section};
  auto fail = [&](int32_t error) {
    write_no_check_values(in, out);
    status.error_code = error;
    return -1;
  };
  const float values[] = {in.fct_eff,      in.ec_modulus,      in.cover_top,          in.as_top_given,
                          in.cover_bottom, in.as_bottom_given, in.ring_reinforcement, in.arc_reinforcement,
                          in.arc_angle,    in.moment,          in.axial_force};
  for (float v : values)
    if (!finite(v)) return fail(error_invalid_value);
  const bool circle = in.section != nullptr && in.section->section_type == 6;
  // Small negative values within 0.00001 pass as zero; ring and arc matter just for circles.
  if (in.cover_top < -0.00001f || in.as_top_given < -0.00001f || in.cover_bottom < -0.00001f ||
      in.as_bottom_given < -0.00001f ||
      (circle && (in.ring_reinforcement < -0.00001f || in.arc_reinforcement < -0.00001f)))
    return fail(2);
  if (!crack_dimensions_valid(in.section, 6)) return fail(1);
  const bool given = circle ? (in.ring_reinforcement >= 0.00001f || in.arc_reinforcement >= 0.00001f)
                            : (in.as_top_given >= 0.00001f || in.as_bottom_given >= 0.00001f);
  if (!given) return fail(5);
  if (in.check_flags < 1 || in.check_flags > 3) return fail(4);
  if (in.ec_modulus == 0) return fail(error_invalid_value);
  if (in.crack_width_class < 0 || in.crack_width_class > 2) return fail(error_invalid_value);

  CrackCase c;
  if (!crack_layers_copied(in, c)) return fail(error_invalid_value);
  copy_crack_case(in, c);
  CrackModel m = build_crack_model(c);
  // From here on the moment is not negative, as check_uncracked and the raises at the bottom
  // require.
  if (c.moment < 0) mirror_crack_case(c, m);
  const double fct = in.fct_eff, h = m.h;
  // Turns the case back before writing, so that additions and neutral axis refer to the caller's
  // top and bottom. A u inside the section becomes h - u; outside it the mark 999.99 is reported.
  // For a circle the ring's addition goes out as the top value.
  auto finish = [&](double u) {
    if (c.mirrored) {
      mirror_crack_case(c, m);
      if (u >= 0 && u <= h) u = h - u;
    }
    out.as_top_added = static_cast<float>(c.type == 6 ? c.added_ring : c.added_top);
    out.as_bottom_added = static_cast<float>(c.added_bottom);
    out.crack_neutral_axis_depth = (u < 0 || u > h) ? outside_section : static_cast<float>(u);
  };

  TensionZone zone;
  if (!check_uncracked(c, m, fct, zone)) {
    status.warning_code = 2;
    write_no_check_values(in, out);
    return 0;
  }
  status.warning_code = 1;
  for (int raises = 0;; ++raises) {
    const std::vector<Bar> bars = bar_list(c, m, 0.00001, 0.00001);
    const CrackedState s = solve_cracked_section(m, bars, c.ec, c.moment, c.axial_force, 0.00001, 0.00001);
    if (s.sigma_s <= 0) {
      status.warning_code = 2;
      write_no_check_values(in, out);
      if (c.mirrored) mirror_crack_case(c, m);
      return 0;
    }
    // A check that is not requested counts as met with 0; a negative table value means the stress
    // is beyond the table.
    const double ds = (in.check_flags & 1) ? din_limit_bar_diameter(in.crack_width_class, s.sigma_s) : 0.0;
    const double spacing = (in.check_flags & 2) ? din_max_bar_spacing(in.crack_width_class, s.sigma_s) : 0.0;
    if (ds >= 0 && spacing >= 0) {
      const double n = c.axial_force;
      // A tensile force gives 2/3; otherwise the factor depends on the height: 1.5 up to 1 m, 3.0
      // at 2 m.
      const double k1 = n >= 0 ? 2.0 / 3.0 : 1.5 * zone.height / std::min(zone.height, 1.0);
      // Pure bending has sigma_c = 0 and gives 0.4; a section wholly in tension has sigma_c = fct
      // and reaches the cap of 1.0; compression lowers the value.
      const double kc = std::min(0.4 * (1 + zone.sigma_c / (k1 * fct)), 1.0);
      const double t = std::min(zone.height, zone.width);
      // Linear between the two limits: t = 0.55 gives 0.65.
      const double k = t <= 0.3 ? 0.8 : (t >= 0.8 ? 0.5 : 0.8 - 0.3 * (t - 0.3) / 0.5);
      // An area of 0.1 with fct = 2900, k = 0.8, kc = 0.4 and a stress of 250000 needs 0.00037 m2.
      const double as_min = zone.area * fct * k * kc / s.sigma_s;
      out.as_min_crack = static_cast<float>(as_min);
      const double all = bar_area_total(bars, -1e30), in_tension = bar_area_total(bars, s.u);
      // The shortfall is added once, without solving again. A ring takes it per length of
      // circumference. When the axis lies below the bottom bars or is marked 999.99, both faces
      // get half.
      if (all < as_min) {
        status.warning_code = 4;
        const double shortfall = as_min - all;
        if (c.type == 6)
          c.added_ring += shortfall / (2 * pi * c.cover_top);
        else if (h - c.cover_bottom >= s.u)
          c.added_bottom += shortfall;
        else {
          c.added_top += shortfall / 2;
          c.added_bottom += shortfall / 2;
        }
      }
      const double dt = c.type == 6 ? h / 2 + c.cover_top : h - c.cover_bottom;
      // The table diameter is scaled by tensile strength, as a lower bound for the value with the
      // bars' geometry: 14 mm at fct = 2900 gives at least 13.5 mm.
      if (in.check_flags & 1)
        out.limit_bar_diameter = static_cast<float>(
            std::max(in_tension * ds * s.sigma_s / ((h - dt) * 4 * zone.width * 3000), ds * fct / 3000));
      if (in.check_flags & 2) out.max_bar_spacing = static_cast<float>(spacing);
      finish(s.u);
      return 0;
    }
    // A circle without ring steel would be raised by 5 % of nothing and never change, so it gives
    // up at once. The additions reached so far are still reported.
    if (raises >= max_raises || (c.type == 6 && c.ring <= 0)) {
      finish(s.u);
      set_status(status, 5, 3, 0);
      return -1;
    }
    status.warning_code = 4;
    // The floor of 0.001 m2 lets a face without given steel grow too, by 0.00005 in each raise;
    // 0.002 m2 grows by 0.0001. With the whole section in tension both faces are raised.
    if (c.type == 6) {
      c.added_ring += 0.05 * c.ring;
    } else if (s.no_compression && c.axial_force > 0) {
      c.added_top += 0.05 * std::max(c.as_top, 0.001);
      c.added_bottom += 0.05 * std::max(c.as_bottom, 0.001);
    } else {
      c.added_bottom += 0.05 * std::max(c.as_bottom, 0.001);
    }
  }
}

}  // namespace

#else

namespace {

// Reinforcement ratio in % of the bars in tension over the concrete below the neutral axis.
double effective_reinforcement_ratio(const CrackModel& m, const std::vector<Bar>& bars, const CrackedState& s) {
  // For a width of 1.0, h = 0.5 and u = 0.1, bars of 0.002 m2 in tension act on 0.4 m2 of
  // concrete, which gives 0.5 %.
  double tension = 0;
  for (const Bar& b : bars)
    if (b.area >= 1e-10 && steel_modulus * s.strain(b.depth) > 1e-7) tension += b.area;
  double effective = 0;
  for (const ConcretePart& p : m.parts) {
    const double top = p.centre - p.height / 2, bottom = p.centre + p.height / 2;
    // The flag is needed because u is then just the mark 999.99, which would leave no concrete
    // below it.
    if (top >= s.u || s.no_compression)
      effective += p.width * p.height;
    else if (bottom > s.u)
      effective += p.width * (bottom - s.u);
  }
  return 100 * tension / std::max(effective, 1e-10);
}

// Runs the same rounds as the DIN check, but the table also depends on the reinforcement ratio, so
// a raise helps twice: it lowers the stress and raises the ratio. Failures inside the loop break
// out instead of returning, so that mirroring is undone and the additions are written.
int crack_onorm(crack_input_onorm& in, crack_output_onorm& out, rc_status& status) {
  set_status(status, 3, 0, 0);
  out = crack_output_onorm{-1.0f, 0, 0, outside_section, outside_section};
  auto fail = [&](int32_t error) {
    status.error_code = error;
    return -1;
  };
  const float values[] = {in.fyd,
                          in.ec_modulus,
                          in.cover_top,
                          in.as_top_given,
                          in.cover_bottom,
                          in.as_bottom_given,
                          in.ring_reinforcement,
                          in.arc_reinforcement,
                          in.arc_angle,
                          in.link_value_1,
                          in.link_value_2,
                          in.link_value_3,
                          in.link_angle,
                          in.strut_angle,
                          in.moment,
                          in.axial_force};
  for (float v : values)
    if (!finite(v)) return fail(error_invalid_value);
  // Types 7 and 8 have no parts in the crack model: refused like any other type outside it.
  if (!crack_dimensions_valid(in.section, 6)) return fail(1);
  if (in.ec_modulus == 0) return fail(error_invalid_value);
  CrackCase c;
  if (!crack_layers_copied(in, c)) return fail(error_invalid_value);
  copy_crack_case(in, c);
  // Only the copy is made positive here; the caller's modulus keeps its sign.
  c.ec = std::fabs(c.ec);
  const bool circle = c.type == 6;
  const bool given = circle ? (in.ring_reinforcement >= 1e-7f || in.arc_reinforcement >= 1e-7f)
                            : (in.as_top_given >= 1e-7f || in.as_bottom_given >= 1e-7f);
  // A section under axial compression may come without reinforcement; otherwise some has to be
  // given.
  if (!(in.axial_force <= -1e-7f) && !given) return fail(5);
  CrackModel m = build_crack_model(c);
  if (c.moment < 0) mirror_crack_case(c, m);
  const double h = m.h;

  status.warning_code = 1;
  CrackedState s;
  double ds = 0;
  std::vector<Bar> bars;
  for (int raises = 0;; ++raises) {
    bars = bar_list(c, m, 1e-7, 1e-7);
    s = solve_cracked_section(m, bars, c.ec, c.moment, c.axial_force, 1e-7, 1e-7);
    if (s.sigma_s <= 0) {
      status.warning_code = 2;
      break;
    }
    const double rho = effective_reinforcement_ratio(m, bars, s);
    ds = onorm_limit_bar_diameter(in.crack_width_class, rho, s.sigma_s);
    // The table answers -1 when the ratio is too low or the stress too high for it.
    if (ds > 0) break;
    status.warning_code = 4;
    if (raises >= max_raises || (circle && c.ring <= 0)) {
      set_status(status, 3, 3, 0);
      break;
    }
    if (circle)
      c.added_ring += 0.05 * c.ring;
    else
      c.added_bottom += 0.05 * std::max(c.as_bottom, 0.001);
  }
  if (status.error_code == 0 && status.warning_code != 2) {
    // The smallest distance of a bar from the bottom face, with empty layers left out.
    double c_min = 1e30;
    for (const Bar& b : bars)
      if (b.area >= 1e-10) c_min = std::min(c_min, h - b.depth);
    // Scales the table diameter by the tension zone against the bar distance: h = 0.5, u = 0.1 and
    // c_min = 0.05 give 1.6. The lower limits are 0.5 with the whole section in tension and 1.0
    // otherwise.
    const double f = s.no_compression || s.u < 0 ? std::max(h / 10 / c_min, 0.5) : std::max((h - s.u) / 5 / c_min, 1.0);
    out.limit_bar_diameter = static_cast<float>(ds * f);
    if (in.link_spacing_check) {
      // Both values are divisors in onorm_max_link_spacing, so they are kept away from zero with
      // their sign. This changes the caller's input.
      for (float* v : {&in.link_value_1, &in.link_value_3})
        if (std::fabs(*v) < 1e-10f) *v = *v < 0 ? -1e-10f : 1e-10f;
      if (1.25 * in.link_value_2 + 1e-7 >= in.link_value_1) {
        // The link results are added as bits, so the code from the reinforcement check stays
        // readable beside them.
        status.warning_code |= 8;
      } else {
        status.warning_code |= 0x10;
        const double spacing = onorm_max_link_spacing(in.link_value_1, in.link_value_2, in.link_value_3, in.fyd,
                                                      in.link_angle, in.strut_angle);
        out.max_link_spacing = static_cast<float>(spacing);
        // A spacing of 0 means the link stress is above the last table point. The call then
        // returns -1, with the results still written.
        if (std::fabs(spacing) < 1e-7) status.error_code = 2;
      }
    }
  }
  double u = s.u;
  if (c.mirrored) {
    mirror_crack_case(c, m);
    if (u >= 0 && u <= h) u = h - u;
  }
  out.as_top_added = static_cast<float>(circle ? c.added_ring : c.added_top);
  out.as_bottom_added = static_cast<float>(c.added_bottom);
  out.crack_neutral_axis_depth = (u < 0 || u > h) ? outside_section : static_cast<float>(u);
  return status.error_code != 0 ? -1 : 0;
}

}  // namespace

#endif

}  // namespace rcdesign

#if defined(RCDESIGN_CODE_DE)

// Without a status there is nowhere to report, so just -1 goes back; other null pointers are
// reported through it.
extern "C" RCDESIGN_EXPORT int Rissnachweis_DIN_NEU(crack_input_din* input, crack_output_din* output,
                                                    rc_status* status) {
  if (status == nullptr) return -1;
  if (input == nullptr || output == nullptr) {
    rcdesign::set_status(*status, 5, rcdesign::error_invalid_value, 0);
    return -1;
  }
  // The vectors may throw, and an exception must not cross the C interface; lack of memory becomes
  // code 10.
  try {
    return rcdesign::crack_din(*input, *output, *status);
  } catch (const std::bad_alloc&) {
    rcdesign::set_status(*status, 5, 10, 0);
    return -1;
  }
}

#else

// The counterpart of the DIN export: the same null handling and the same code 10, with 3 as the
// leading status value.
extern "C" RCDESIGN_EXPORT int Rissnachweis_ONORM(crack_input_onorm* input, crack_output_onorm* output,
                                                  rc_status* status) {
  if (status == nullptr) return -1;
  if (input == nullptr || output == nullptr) {
    rcdesign::set_status(*status, 3, rcdesign::error_invalid_value, 0);
    return -1;
  }
  try {
    return rcdesign::crack_onorm(*input, *output, *status);
  } catch (const std::bad_alloc&) {
    rcdesign::set_status(*status, 3, 10, 0);
    return -1;
  }
}

#endif
