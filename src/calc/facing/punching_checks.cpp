// Punching of the facing at the nail and anchor head plates to DIN 1045-1 and to EC 2 with
// the Austrian or German annex, and the texts of the design status codes in the reports.
#include <algorithm>
#include <cmath>

#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/factors/partial_factors_data.h"
#include "core/constants.h"
#include "core/output_texts.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Checks whether a head plate can punch through the facing, once by each code family, and looks up
// report texts for the status numbers of the section design. Both checks first reject plates
// outside the geometric rules, then compare the head force on a control perimeter with the
// concrete resistance and pack the findings into one status. They read the shared material values
// and partial factors, which must be set for the wall section before the call. The DIN check also
// runs a slab strip design to find the reinforcement for the head moment.
constexpr int32 status_outside_rules = 1;
// The parts of a punching status are added and stay readable as separate digits: 10100 means
// overlap code 1 together with an exceeded resistance, and 1000 more would mark the strut limit.
constexpr int32 status_exceeded = 100;
constexpr int32 status_strut_exceeded = 1000;
constexpr int32 overlap_unit = 10000;

struct Strengths {
  double fck;  // |fck| N/mm2
  double fcd;
  double fyd;
  double gamma_c;
};

// Material values are held in kN/m2 with concrete compression negative, hence the absolute value
// and the division by 1000. An fck of -20000 with gamma_c 1.5 gives fck 20 and fcd 13.33 N/mm2.
Strengths strengths() {
  const DesignMaterialValues& mv = design_material_values;
  const double gamma_c = active_partial_factors.gamma_c_concrete;
  return {std::fabs(mv.fck) / 1000.0, std::fabs(mv.fck) / gamma_c / 1000.0,
          mv.fyk / active_partial_factors.gamma_s_steel / 1000.0, gamma_c};
}

// Tension steel per metre over b d per metre (As cm2/m, d cm).
double reinforcement_ratio(double as, double d) { return d > 0.0 ? as / (100.0 * d) : 0.0; }

// The ratio of flexural reinforcement that the punching resistance may count: at most 0.02
// in both codes, and in DIN 1045-1 at most 0.40 fcd / fyd, fcd there being 0.85 fck / gamma_c.
constexpr double largest_punching_ratio = 0.02;
constexpr double din_strength_share = 0.40;
constexpr double din_concrete_alpha = 0.85;

double punching_ratio_ec2(double rho) { return std::min(rho, largest_punching_ratio); }

double punching_ratio_din(double rho, const Strengths& st) {
  // st.fcd is fck / gamma_c without the 0.85, so the factor is applied here. For fck 20, gamma_c
  // 1.5 and fyd 434.8 the limit is 0.34 * 13.33 / 434.8 = 0.0104, which governs over 0.02.
  const double limit =
      st.fyd > 0.0 ? din_strength_share * din_concrete_alpha * st.fcd / st.fyd : largest_punching_ratio;
  return std::min({rho, largest_punching_ratio, limit});
}

double size_factor(double d_cm) { return std::min(2.0, 1.0 + std::sqrt(200.0 / (10.0 * d_cm))); }

bool outside_plate_rules(real d_p, real b_p, real h, real circle_limit, real perimeter_limit,
                         bool perimeter_of_circle) {
  // A width of 0 or less stands for a round plate throughout these checks. Its limit applies
  // either to the circumference or to the diameter, depending on the last argument.
  if (b_p <= 0.0f) {
    return perimeter_of_circle ? core::pi * d_p > perimeter_limit * h : d_p > circle_limit * h;
  }
  // A 30 by 20 cm plate on a 20 cm facing has an aspect of 1.5 and a perimeter of 100 cm, within a
  // limit of 11 * 20 = 220 cm.
  const real aspect = std::max(d_p, b_p) / std::min(d_p, b_p);
  return aspect > 2.0f || 2.0f * (d_p + b_p) > perimeter_limit * h;
}

int32 overlap_code(real d_p, real b_p, int32 kind, double d, double factor, real a1, real a2, real a3) {
  // Plate size and depth are in cm and the spacings in m. With a 20 cm plate, d = 17 cm and factor
  // 3 the control area is 0.71 m wide and overlaps its neighbour when a3 is smaller. This test
  // comes first, so code 2 wins over code 1.
  if ((d_p + factor * d) / 100.0 > a3) return 2;
  if (b_p > 0.0f) {
    const double reach = (b_p + factor * d) / 100.0;
    // An inner row (kind 1) is compared with the spacings on both sides, the other kind with a2
    // alone.
    if (kind == 1 ? (reach > a1 || reach > a2) : reach > a2) return 1;
  }
  return 0;
}

}  // namespace

PunchingDin check_punching_din(real d_p, real b_p, int32 kind, real h, real c, real a1, real a2, real a3, real f,
                               real as_given) {
  // The result starts at zero, so a plate outside the rules returns status 1 with no forces or
  // resistances.
  PunchingDin r{};
  if (outside_plate_rules(d_p, b_p, h, 3.5f, 11.0f, false)) {
    r.status = status_outside_rules;
    return r;
  }
  const Strengths st = strengths();
  // The cover must be smaller than the thickness, because the size factor divides by d.
  const double d = h - c;
  const double pi = core::pi;
  double u = 0.0;
  double area = 0.0;
  if (b_p <= 0.0f) {
    // The control perimeter lies 1.5 d from the plate edge, which adds 3 d to the diameter; a
    // rectangular plate gets rounded corners of that radius. Lengths are in cm and the area is
    // converted to m2.
    u = pi * (d_p + 3.0 * d);
    area = pi * (d_p + 3.0 * d) * (d_p + 3.0 * d) / 4.0 / 10000.0;
  } else {
    u = 2.0 * (d_p + b_p) + 3.0 * pi * d;
    area = (d_p * b_p + (d_p + b_p) * 3.0 * d + pi * (1.5 * d) * (1.5 * d)) / 10000.0;
  }
  const double beta = kind == 1 ? 1.05 : 1.4;
  const double spacing_area = (a1 + a2) / 2.0 * a3;
  // Half of the pressure inside the perimeter is deducted. For f = 100, an area of 0.4 m2 and
  // spacings of 1.5 m the relief is 0.5 * 0.4 * 100 / 2.25 = 8.9, so an inner row gets 1.05 * 91.1
  // = 95.7 kN. Without a spacing area nothing is deducted.
  r.v_ed = static_cast<real>(beta * (f - (spacing_area > 0.0 ? 0.5 * area * f / spacing_area : 0.0)));
  const double kappa = size_factor(d);
  const double rho = punching_ratio_din(reinforcement_ratio(as_given, d), st);
  const double u_mm = u * 10.0;
  const double d_mm = d * 10.0;
  const double v1 = 0.21 / st.gamma_c * kappa * std::cbrt(100.0 * rho * st.fck) * u_mm * d_mm;
  const double v2 = 0.035 * std::pow(kappa, 1.5) * std::sqrt(st.fck) * u_mm * d_mm;
  // The second expression does not depend on the reinforcement, so it acts as a floor when
  // as_given is small or 0. The division turns N into kN.
  r.v_rd_ct = static_cast<real>(std::max(v1, v2) / 1000.0);
  // Flexural reinforcement for the moment of the head, per metre of facing.
  const double eta = kind == 1 ? 0.125 : 0.25;
  // A shear force of 96 kN at an inner head with a3 = 1.5 m gives 0.125 * 96 / 1.5 = 8. The floor
  // keeps a positive moment going into the strip design, even if the relief exceeds the force.
  const double m_ed = std::max(0.01, eta * r.v_ed / a3);
  real as1 = 0.0f, as2 = 0.0f;
  int32 ignored = 0;
  design_din_slab_strip(static_cast<real>(m_ed), h / 100.0f, as1, as2, ignored);
  r.as_used = std::max({as1, as2, as_given});
  r.rho = static_cast<real>(reinforcement_ratio(r.as_used, d));
  r.status =
      (r.v_ed > r.v_rd_ct ? status_exceeded : 0) + overlap_unit * overlap_code(d_p, b_p, kind, d, 3.0, a1, a2, a3);
  return r;
}

PunchingEc2 check_punching_ec2(real d_p, real b_p, int32 kind, real h, real c, real a1, real a2, real a3, real f,
                               real as_given) {
  PunchingEc2 r{};
  const int32 code = task::facing_design_input.design_code;
  const bool german = code == 7;
  if (outside_plate_rules(d_p, b_p, h, 3.5f, german ? 12.0f : 11.0f, german)) {
    r.status = status_outside_rules;
    return r;
  }
  const Strengths st = strengths();
  const double d = h - c;
  const double pi = core::pi;
  // u0 runs along the plate edge and serves the strut limit; u1 lies 2 d outside it and serves the
  // concrete resistance. a0 and a1_area are the areas they enclose, in m2.
  double u1 = 0.0, u0 = 0.0, a0 = 0.0, a1_area = 0.0;
  if (b_p <= 0.0f) {
    u1 = pi * (d_p + 4.0 * d);
    u0 = pi * d_p;
    a0 = pi * d_p * d_p / 4.0 / 10000.0;
    a1_area = pi * (d_p + 4.0 * d) * (d_p + 4.0 * d) / 4.0 / 10000.0;
  } else {
    u1 = 2.0 * (d_p + b_p) + 4.0 * pi * d;
    u0 = 2.0 * (d_p + b_p);
    a0 = d_p * b_p / 10000.0;
    a1_area = (d_p + b_p + pi * d) * 4.0 * d / 10000.0 + a0;
  }
  const double beta = kind == 1 ? (german ? 1.1 : 1.15) : 1.4;
  const double spacing_area = (a1 + a2) / 2.0 * a3;
  const double sigma = spacing_area > 0.0 ? f / spacing_area : 0.0;
  const double d_mm = d * 10.0;
  // Outside the German branch the pressure under the plate itself is deducted, and v_ed_red below
  // deducts the larger area within u1. The German branch keeps the full force in both.
  r.v_ed = static_cast<real>(std::max(0.0, german ? beta * f : beta * (f - a0 * sigma)));
  const double nu = 0.6 * (1.0 - st.fck / 250.0);
  r.v_rd_max = static_cast<real>(0.5 * nu * st.fcd * u0 * 10.0 * d_mm / 1000.0);
  r.v_ed_red = static_cast<real>(german ? beta * f : beta * (f - a1_area * sigma));
  const double k = size_factor(d);
  const double c_rd = 0.18 / st.gamma_c * k;
  double v_min = 0.035 * std::pow(k, 1.5) * std::sqrt(st.fck);
  if (german) {
    // The factor falls linearly between depths of 600 and 800 mm, so d = 700 mm gives 0.045.
    const double factor = d_mm <= 600.0   ? 0.0525
                          : d_mm >= 800.0 ? 0.0375
                                          : 0.0525 + (0.0375 - 0.0525) * (d_mm - 600.0) / 200.0;
    v_min = factor / st.gamma_c * std::pow(k, 1.5) * std::sqrt(st.fck);
  }
  const double rho = reinforcement_ratio(as_given, d);
  const double u1_mm = u1 * 10.0;
  // The soil pressure under the head counts once: where it is deducted from V_Ed (EC 2 (A)),
  // the resistance carries no soil-pressure term.
  const double pressure_term = german ? 0.1 * sigma * (u1 / 100.0) * (d / 100.0) : 0.0;
  const double v1 = c_rd * std::cbrt(100.0 * punching_ratio_ec2(rho) * st.fck) * u1_mm * d_mm / 1000.0;
  const double v2 = v_min * u1_mm * d_mm / 1000.0;
  r.v_rd_c = static_cast<real>(std::max(v1, v2) + pressure_term);
  r.rho = static_cast<real>(rho);
  // The meaning of this field depends on the code: for the German branch it is a force limit,
  // otherwise a reinforcement area that is not less than as_given.
  if (german) {
    r.as_or_limit = 1.4f * r.v_rd_c;
  } else {
    const double eta = kind == 1 ? 0.125 : 0.25;
    const double as = f * 1000.0 / 0.9 / d_mm / st.fyd * eta / 100.0 / a3;
    r.as_or_limit = static_cast<real>(std::max<double>(as, as_given));
    r.rho = static_cast<real>(reinforcement_ratio(r.as_or_limit, d));
  }
  r.status = (german && r.v_rd_max > 0.0f && r.v_ed_red / r.v_rd_max > 1.0f ? status_strut_exceeded : 0) +
             (r.v_ed_red > r.v_rd_c ? status_exceeded : 0) +
             overlap_unit * overlap_code(d_p, b_p, kind, d, 4.0, a1, a2, a3);
  return r;
}

namespace {

void status_text(int32 status, int32& written, std::string& text,
                 std::initializer_list<std::pair<int32, std::initializer_list<std::pair<int32, int32>>>> table) {
  written = 0;
  text.clear();
  // A status is component * 10000 + error * 100 + warning. 11002 splits into component 1 and error
  // 10, and the warning 2 is ignored; a status with a warning alone yields no text.
  const int32 component = status / 10000;
  const int32 error = (status % 10000) / 100;
  if (error <= 0) return;
  for (const auto& [comp, entries] : table) {
    if (comp != component) continue;
    // A known component sets the flag even if its error is not in the list, in which case the text
    // stays empty.
    written = 1;
    for (const auto& [err, record] : entries) {
      if (err != error) continue;
      int32 length = 0;
      core::read_output_text(record, text, length);
      return;
    }
  }
}

}  // namespace

// Components 1, 4 and 5 have texts here; error 10 shares one record across all three.
void din_design_status_text(int32 status, int32& written, std::string& text) {
  status_text(status, written, text,
              {{1,
                {{1, 7540},
                 {2, 7541},
                 {3, 7542},
                 {4, 7543},
                 {9, 7544},
                 {10, 7545},
                 {13, 7546},
                 {14, 7547},
                 {15, 7548},
                 {16, 7549},
                 {17, 7550},
                 {18, 7551},
                 {19, 7552}}},
               {4,
                {{1, 7553},
                 {2, 7554},
                 {3, 7555},
                 {4, 7556},
                 {6, 7557},
                 {7, 7558},
                 {8, 7559},
                 {9, 7560},
                 {10, 7545},
                 {13, 7561}}},
               {5, {{1, 7562}, {2, 7563}, {3, 7564}, {4, 7565}, {5, 7566}, {10, 7545}}}});
}

// This table covers components 1, 2 and 3. The same error number can lead to another record in
// another component, so both keys are needed for the lookup.
void onorm_design_status_text(int32 status, int32& written, std::string& text) {
  status_text(status, written, text,
              {{1,
                {{1, 7567},
                 {2, 7568},
                 {3, 7569},
                 {4, 7570},
                 {9, 7571},
                 {10, 7572},
                 {13, 7573},
                 {14, 7574},
                 {15, 7575},
                 {16, 7576},
                 {17, 7577},
                 {18, 7578},
                 {19, 7579}}},
               {2, {{1, 7580}, {2, 7581}, {3, 7582}, {4, 7583}, {6, 7584}, {7, 7585}, {10, 7572}, {13, 7573}}},
               {3, {{1, 7573}, {2, 7586}, {5, 7587}}}});
}

}  // namespace calc
