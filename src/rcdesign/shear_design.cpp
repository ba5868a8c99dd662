// The shear exports Schubbewehrung_DIN_NEU (rcdesign_de) and Schubbewehrung_ONORM (rcdesign_at): concrete
// capacity, strut angle, strut capacity, required and minimum link area and the truss tension.
#include <algorithm>
#include <cmath>

#include "design_code.h"

namespace rcdesign {

namespace {

constexpr double pi = 3.14159265358979;

// bw is the width that carries shear, while ac is the whole area and serves only to turn the axial
// force into a stress.
struct ShearSection {
  double bw = 0, h = 0, ac = 0;
};

// Dimensions present and finite for the section type (1 to 9).
bool shear_dimensions_present(const rc_section* s) {
  if (s == nullptr || s->dimensions == nullptr) return false;
  // Indexed by section type, with slot 0 as filler, so the range test must come before the lookup.
  // Signs are not tested here; the callers reject bw and h below 0.001 afterwards.
  static constexpr int counts[] = {0, 1, 2, 4, 4, 6, 1, 5, 5, 7};
  if (s->section_type < 1 || s->section_type > 9) return false;
  for (int i = 0; i < counts[s->section_type]; ++i)
    if (!finite(s->dimensions[i])) return false;
  return true;
}

ShearSection shear_section(const rc_section& s) {
  const float* v = s.dimensions;
  switch (s.section_type) {
    case 1:
      return {1.0, v[0], v[0]};
    case 2:
      return {v[0], v[1], v[0] * v[1]};
    case 3:
    case 4:
      // The flange adds only what projects beyond the web: 0.3 x 0.6 with a 1.0 x 0.15 flange
      // gives 0.18 + 0.105 = 0.285.
      return {v[0], v[1], v[0] * v[1] + (v[2] - v[0]) * v[3]};
    case 5:
      return {v[0], v[1], v[0] * v[1] + (v[2] - v[0]) * v[3] + (v[4] - v[0]) * v[5]};
    case 6:
      // 0.7854 is pi/4, so the replacement width times the diameter equals the circle's area.
      return {0.7854 * v[0], v[0], 0.7854 * v[0] * v[0]};
    case 7:
    case 8:
      return {v[0], v[1], v[0] * v[1] + v[2] * v[3]};
    default:
      return {v[0], v[1], v[0] * v[1] + v[2] * v[3] + v[5] * v[6]};
  }
}

// Angles within 0.001 of 1.57 count as vertical links, so a rounded right angle leaves no small
// remainder in the sums.
double cot_of_link_angle(double alpha) { return std::fabs(alpha - 1.57) < 0.001 ? 0.0 : 1 / std::tan(alpha); }

// Shares its row index with din_min_link_ratio, so both tables must keep the same length and
// order.
constexpr double din_class_fck[] = {12000, 16000, 20000, 25000, 30000, 35000, 40000, 45000,
                                    50000, 55000, 60000, 70000, 80000, 90000, 100000};
constexpr double din_min_link_ratio[] = {0.00051, 0.00061, 0.0007,  0.00083, 0.00093, 0.00102, 0.00112, 0.00121,
                                         0.00131, 0.00134, 0.00141, 0.00147, 0.00154, 0.0016,  0.00166};

// The component stays as set_status left it, and results already written to the output remain
// there.
int fail(rc_status& status, int32_t error) {
  status.error_code = error;
  return -1;
}

}  // namespace

#if defined(RCDESIGN_CODE_DE)

// Normalises the caller's input record in place, then works through concrete capacity, strut
// angle, strut capacity and links. Results are written as they are found, so an error return can
// leave the earlier ones filled.
int shear_din(shear_input_din& in, shear_output& out, rc_status& status) {
  set_status(status, 4, 0, 0);
  out = shear_output{};
  const float values[] = {in.fcd,
                          in.fck,
                          in.fywd,
                          in.fyd,
                          in.lightweight_density,
                          in.axial_force,
                          in.shear_force,
                          in.effective_depth,
                          in.shear_lever_arm,
                          in.link_bar_diameter,
                          in.link_angle,
                          in.as_long_tension,
                          in.strut_angle};
  // Must precede the comparisons below, because a NaN would pass through them unnoticed.
  for (float v : values)
    if (!finite(v)) return fail(status, error_invalid_value);
  if (in.fcd == 0 || in.fywd == 0 || in.fyd == 0) return fail(status, error_invalid_value);
  if (in.lightweight != 1) in.lightweight = 0;
  in.fcd = std::fabs(in.fcd);
  in.fck = std::fabs(in.fck);
  in.fywd = std::fabs(in.fywd);
  // The floor of 0.01 kN keeps ved above zero, since it is a divisor in the strut angle limit.
  in.shear_force = std::max(std::fabs(in.shear_force), 0.01f);
  in.effective_depth = std::fabs(in.effective_depth);
  in.shear_lever_arm = std::fabs(in.shear_lever_arm);
  in.link_bar_diameter = std::fabs(in.link_bar_diameter);
  if (in.link_angle < 0.01f) in.link_angle = 0.01f;
  in.as_long_tension = std::fabs(in.as_long_tension);

  const double alpha = in.link_angle, d = in.effective_depth, ved = in.shear_force, n = in.axial_force;
  const double fcd = in.fcd, fck = in.fck;
  // Angles are in radians: links may be inclined from about 45 degrees up to vertical.
  if (alpha < 0.785 || alpha > 1.572) return fail(status, 6);
  if (in.shear_lever_arm > 0.001f && in.shear_lever_arm > d) return fail(status, 2);
  if (in.section == nullptr || in.section->section_type < 1 || in.section->section_type > 9) return fail(status, 13);
  if (!shear_dimensions_present(in.section)) return fail(status, 13);
  const ShearSection s = shear_section(*in.section);
  if (s.bw < 0.001) return fail(status, 3);
  if (s.h < 0.001) return fail(status, 4);

  // Takes the nearest class by midpoints: 30000 lies below 32500 and gives row 4, ratio 0.00093.
  // From 95000 upwards the preset last row stays.
  int row = 14;
  for (int q = 0; q < 14; ++q)
    if ((din_class_fck[q] + din_class_fck[q + 1]) / 2 > fck) {
      row = q;
      break;
    }
  double asw_min = din_min_link_ratio[row] * s.bw * std::sin(alpha);
  int slab = 0;
  const int type = in.section->section_type;
  // 2 is a slab, 1 the transition to a beam and 0 a beam. A strip 1 m wide gives 2 at h 0.18, 1 at
  // h 0.22 and 0 at h 0.3.
  if (type == 1 || type == 2) slab = s.bw / s.h >= 5 ? 2 : (s.bw / s.h >= 4 ? 1 : 0);
  const double z = in.shear_lever_arm > 0.001f ? in.shear_lever_arm : 0.9 * d;
  // Also protects the divisions by d below: a given lever arm cannot exceed d, and without one z
  // is 0.9 d, so a zero depth ends here.
  if (z < 0.001) return fail(status, 9);
  double eta1 = 1;
  const bool lightweight = in.lightweight == 1;
  if (lightweight) {
    eta1 = 0.4 + 0.6 * std::fabs(in.lightweight_density) / 2.2;
    asw_min *= eta1;
  }
  const double rho_l = std::min(in.as_long_tension / (s.bw * d), 0.02);
  // The depth factor grows as members get shallower: 1.63 at d 0.5, and the cap of 2 from d 0.2
  // downwards.
  const double kappa = std::min(1 + std::sqrt(0.2 / d), 2.0);
  const double sigma_cd = n / s.ac;
  // Dividing by 1000 turns kN/m2 into MN/m2 for the cube root, and the last factor turns MN back
  // into kN. Compression is negative, so it raises the capacity; strong tension is stopped at
  // zero.
  const double v_rd_ct = std::max(
      0.0, (0.1 * kappa * eta1 * std::cbrt(100 * rho_l * fck / 1000) - 0.12 * sigma_cd / 1000) * s.bw * d * 1000);
  out.shear_capacity_concrete = static_cast<float>(v_rd_ct);
  const double v_rd_c = 2.4 * 0.1 * eta1 * std::cbrt(fck / 1000) * (1 + 1.2 * sigma_cd / fcd) * s.bw * z * 1000;

  const double upper = lightweight ? 2.0 : 3.0;
  const double denominator = 1 - v_rd_c / ved;
  // Without axial force, ved 200 and v_rd_c 100 give 1.2 / 0.5 = 2.4. Equal forces would divide by
  // zero, so the upper limit is taken instead.
  double c_max = denominator == 0 ? upper : (1.2 - 1.4 * sigma_cd / fcd) / denominator;
  c_max = std::max(std::min(c_max, upper), 1 / 0.58);

  double cot_theta = 0;
  if (in.strut_angle > 0.001f) {
    const double theta = in.strut_angle;
    if (std::fabs(pi / 2 - theta) < 0.001) return fail(status, 8);
    cot_theta = 1 / std::tan(theta);
    if (cot_theta < 0.58 || cot_theta > c_max) return fail(status, 8);
  } else {
    // Without a given angle the strut is set at 45 degrees under tension and slightly flatter
    // otherwise. Both values lie below the smallest possible c_max of 1.72, so no check is needed.
    cot_theta = n > 0.001 ? 1.0 : 1.2;
  }
  const double cot_alpha = cot_of_link_angle(alpha);
  const double v_rd_max = s.bw * z * 0.75 * eta1 * fcd * (cot_theta + cot_alpha) / (1 + cot_theta * cot_theta);
  out.shear_capacity_struts = static_cast<float>(v_rd_max);
  // The strut capacity is already in the output at this point, so the caller can see by how much
  // it is exceeded.
  if (ved > v_rd_max) return fail(status, 1);
  // Link area per metre of member: 200 kN with z 0.45, fywd 435000, vertical links and cot 1.2
  // gives 0.00085 m2/m.
  const double asw = std::max(ved / (z * in.fywd * std::sin(alpha) * (cot_alpha + cot_theta)), 0.0);
  out.asw_required = out.asw_computed = static_cast<float>(asw);

  // Slabs thinner than 0.16 m are refused as soon as they would need links.
  if (slab == 2 && s.h < 0.1599 && ved > v_rd_ct) return fail(status, 7);
  if (slab == 2) asw_min = 0;
  if (slab == 1) {
    // share runs from 1 at a ratio of 4 to 0 at 5. At 4.5 the minimum is 0.8 of the beam value if
    // links are needed, otherwise 0.5.
    const double share = 5 - s.bw / s.h;
    asw_min = ved > v_rd_ct ? 0.6 * asw_min + 0.4 * asw_min * share : share * asw_min;
  }
  out.asw_min = static_cast<float>(asw_min);
  // Where the concrete alone suffices, only the minimum is required and the computed area is
  // reset. The warning is kept for needed links that fall below the minimum.
  if (v_rd_ct > ved) {
    out.asw_required = static_cast<float>(asw_min);
    out.asw_computed = 0;
  } else if (out.asw_computed < out.asw_min) {
    out.asw_required = out.asw_min;
    status.warning_code = 1;
  }
  // Inclined struts add half of this horizontal force to the tension chord: 200 kN at cot 1.2 with
  // vertical links gives 120 kN. Links flatter than the struts give no addition.
  const double truss = 0.5 * ved * (cot_theta - cot_alpha);
  if (truss > 0) out.as_long_added = static_cast<float>(truss / std::fabs(in.fyd));
  out.strut_angle_used = static_cast<float>(std::atan(1 / cot_theta));
  return 0;
}

#else

// Follows the same course as shear_din, but shear_method selects how the strut angle is found. The
// shear force keeps its sign in the caller's record; only the local ved is absolute.
int shear_onorm(shear_input_onorm& in, shear_output& out, rc_status& status) {
  set_status(status, 2, 0, 0);
  out = shear_output{};
  const float values[] = {in.fcd,
                          in.fyd,
                          in.link_min_strength,
                          in.fywd,
                          in.tau_rd,
                          in.axial_force,
                          in.shear_force,
                          in.effective_depth,
                          in.link_angle,
                          in.as_long_tension,
                          in.added_tension_area,
                          in.strut_angle};
  for (float v : values)
    if (!finite(v)) return fail(status, error_invalid_value);
  if (in.fcd == 0 || in.fywd == 0 || in.fyd == 0) return fail(status, error_invalid_value);
  in.fcd = std::fabs(in.fcd);
  in.fywd = std::fabs(in.fywd);
  in.link_min_strength = std::fabs(in.link_min_strength);
  in.tau_rd = std::fabs(in.tau_rd);
  in.effective_depth = std::fabs(in.effective_depth);
  in.as_long_tension = std::fabs(in.as_long_tension);
  in.added_tension_area = std::fabs(in.added_tension_area);
  // Unknown methods fall back to 2, so the default branch of the later switch is reached by method
  // 4 alone.
  if (in.shear_method < 1 || in.shear_method > 4) in.shear_method = 2;

  const double alpha = in.link_angle, d = in.effective_depth, ved = std::fabs(in.shear_force);
  const double fcd = in.fcd, n = in.axial_force;
  if (alpha < 0.785 || alpha > 2.356) return fail(status, 2);
  const double cot_max = 1.666667, cot_min = 0.625;
  if (in.shear_method == 1) {
    const double c = 1 / std::tan(in.strut_angle);
    // Written as a negated range so that an infinite or undefined cotangent, as from an angle of
    // zero, is refused too.
    if (!(c >= cot_min && c <= cot_max)) return fail(status, 7);
  }
  if (in.section == nullptr || in.section->section_type < 1 || in.section->section_type > 8) return fail(status, 13);
  if (!shear_dimensions_present(in.section)) return fail(status, 13);
  const ShearSection s = shear_section(*in.section);
  if (s.bw < 0.001) return fail(status, 3);
  if (s.h < 0.001) return fail(status, 4);

  // A strip of type 1 is a slab at any thickness; other sections become one when wider than four
  // times their height. Slabs get no minimum link area.
  const bool beam = s.bw <= 4 * s.h && in.section->section_type != 1;
  const double asw_min = beam ? 0.15 * s.bw * in.link_min_strength / in.fywd : 0.0;
  const double rho_l = std::min(in.as_long_tension / (s.bw * d), 0.02);
  // 1.2 at d 0.4, and no increase from d 0.6 upwards.
  const double k = in.depth_factor_on ? std::max(1.6 - d, 1.0) : 1.0;
  const double v_rd1 = std::max(0.0, d * s.bw * (in.tau_rd * k * (1.2 + 40 * rho_l) + 0.15 * n / s.ac));
  out.shear_capacity_concrete = static_cast<float>(v_rd1);
  // Reduces the strut strength as concrete gets stronger: fcd 20000 gives 0.55, and from about
  // 26700 the floor of 0.5 holds.
  const double nu = std::max(0.7 - 1.5 * fcd / 200000, 0.5);
  const double z = 0.9 * d;
  const double cot_alpha = cot_of_link_angle(alpha);
  // Capacity for a trial strut angle, shared by the search of method 3 and the final check. The
  // second term caps what inclined links can gain.
  auto v_rd2 = [&](double cot_theta) {
    const double sin_theta = 1 / std::sqrt(1 + cot_theta * cot_theta);
    return std::min(s.bw * z * nu * fcd * (cot_theta + cot_alpha) * sin_theta * sin_theta, 0.7 * nu * fcd * s.bw * z);
  };
  double cot_theta = 0, theta_degrees = 0;
  switch (in.shear_method) {
    case 1:
      cot_theta = 1 / std::tan(in.strut_angle);
      break;
    case 2:
      // Starts at 1.25 and gets steeper with tension or added tension steel, flatter with
      // compression, within the two cotangent limits.
      cot_theta = std::min(std::max(1.25 - 3 * (n + in.fyd * in.added_tension_area) / (s.ac * fcd), cot_min), cot_max);
      break;
    case 3:
      // Starts with the flattest strut, about 31 degrees, which needs the fewest links, and
      // steepens by one degree until the capacity exceeds ved. The search ends just below 60
      // degrees at the latest, and the check after the switch still decides.
      theta_degrees = std::atan(1 / cot_max) * 180 / pi;
      while (!(v_rd2(1 / std::tan(theta_degrees * pi / 180)) > ved) && theta_degrees <= 59) theta_degrees += 1;
      cot_theta = 1 / std::tan(theta_degrees * pi / 180);
      break;
    default:
      // The strut cotangent follows that of the links: 45 degree links give 1, and vertical links
      // are raised from 0 to 0.625.
      cot_theta = std::min(std::max(cot_alpha, cot_min), cot_max);
      break;
  }
  theta_degrees = std::atan(1 / cot_theta) * 180 / pi;
  const double v2 = v_rd2(cot_theta);
  out.shear_capacity_struts = static_cast<float>(v2);
  if (ved > v2) return fail(status, 1);
  const double asw = ved / (std::sin(alpha) * z * in.fywd * (cot_alpha + cot_theta));
  out.asw_required = out.asw_computed = static_cast<float>(asw);
  // Slabs up to 0.2 m may not rely on links, and thicker ones need none while the concrete carries
  // the force.
  if (!beam) {
    if (s.h <= 0.19999 && ved > v_rd1) return fail(status, 6);
    if (v_rd1 > ved) out.asw_required = out.asw_computed = 0;
  }
  out.asw_min = static_cast<float>(asw_min);
  if (out.asw_computed < out.asw_min) {
    out.asw_required = out.asw_min;
    status.warning_code = 1;
  }
  const double truss = 0.5 * ved * (cot_theta - cot_alpha);
  if (truss > 0) out.as_long_added = static_cast<float>(truss / std::fabs(in.fyd));
  // Given in degrees, whereas shear_din reports radians.
  out.strut_angle_used = static_cast<float>(theta_degrees);
  return 0;
}

#endif

}  // namespace rcdesign

#if defined(RCDESIGN_CODE_DE)

// Without a status record there is nowhere to report an error, so it is tested first; the other
// pointers are tested before they become references.
extern "C" RCDESIGN_EXPORT int Schubbewehrung_DIN_NEU(shear_input_din* input, shear_output* output, rc_status* status) {
  if (status == nullptr) return -1;
  if (input == nullptr || output == nullptr) {
    rcdesign::set_status(*status, 4, rcdesign::error_invalid_value, 0);
    return -1;
  }
  return rcdesign::shear_din(*input, *output, *status);
}

#else

// Same pointer checks as the DIN export, but errors carry component 2, matching shear_onorm.
extern "C" RCDESIGN_EXPORT int Schubbewehrung_ONORM(shear_input_onorm* input, shear_output* output, rc_status* status) {
  if (status == nullptr) return -1;
  if (input == nullptr || output == nullptr) {
    rcdesign::set_status(*status, 2, rcdesign::error_invalid_value, 0);
    return -1;
  }
  return rcdesign::shear_onorm(*input, *output, *status);
}

#endif
