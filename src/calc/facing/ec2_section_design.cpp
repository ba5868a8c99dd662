// The facing section design to EN 1992-1-1 with the Austrian or German annex, made by the
// program itself with the rectangular stress block: material values, one design point, and
// the section design with its minimum and maximum reinforcement.
#include <algorithm>
#include <cmath>

#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/factors/partial_factors_data.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Strengths are in kN/m2 with fck negative as compression, while ecm is in N/mm2. The rows are
// addressed by concrete grade minus 1, as is minimum_grade_factor, so both tables must keep the
// same order.
struct Ec2Concrete {
  real fck, fctm, ecm;
};
constexpr Ec2Concrete ec2_concrete[] = {{-12000, 1600, 27000}, {-16000, 1900, 29000}, {-20000, 2200, 30000},
                                        {-25000, 2600, 31000}, {-30000, 2900, 33000}, {-35000, 3200, 34000},
                                        {-40000, 3500, 35000}, {-45000, 3800, 36000}, {-50000, 4100, 37000}};
constexpr real ec2_steel[] = {500000, 550000, 600000};
// Both limit tables follow the order of ec2_steel and belong together: omega is mu divided by the
// lever arm factor in design_section_ec2. For the first grade 0.371 / 0.744 gives 0.499, so the
// steel area does not jump where the branches meet.
constexpr real mu_limit[] = {0.371f, 0.362f, 0.353f};
constexpr real omega_limit[] = {0.499f, 0.481f, 0.464f};
// German annex: factor of the minimum reinforcement by concrete grade.
constexpr real minimum_grade_factor[] = {0.421f, 0.499f, 0.576f, 0.68f, 0.759f, 0.837f, 0.914f, 0.992f, 1.07f};

}  // namespace

void set_materials_ec2(int32 /*section*/) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  DesignMaterialValues& mv = design_material_values;
  const int32 grade = fd.working_concrete_grade;
  // A grade outside the table leaves the previous material values in place; the design strengths
  // below are then formed from those.
  if (grade >= 1 && grade <= 9) {
    mv.fck = ec2_concrete[grade - 1].fck;
    mv.fctm = ec2_concrete[grade - 1].fctm;
    mv.ecm = ec2_concrete[grade - 1].ecm;
  }
  const int32 steel = fd.working_steel_grade;
  if (steel >= 1 && steel <= 3) mv.fyk = ec2_steel[steel - 1];
  const real alpha = fd.design_code == 7 ? 0.85f : 1.0f;
  // fcd keeps the negative sign of fck. For -25000, alpha 0.85 and a partial factor of 1.5 it is
  // about -14167 kN/m2, which the section design uses as 14.17 N/mm2.
  mv.fcd = alpha * mv.fck / active_partial_factors.gamma_c_concrete;
  mv.fyd = mv.fyk / active_partial_factors.gamma_s_steel;
}

void design_section_ec2(real m, real n, real h, real b, real d1, real d2, real& as1, real& as2, real& as_min,
                        real& as_max) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  const DesignMaterialValues& mv = design_material_values;
  const double fcd = std::fabs(mv.fcd / 1000.0);
  const double fyd = mv.fyd / 1000.0;
  // Lengths arrive in cm and are used in mm. The sign of m selects the tension side: up to zero it
  // is side 1 with edge distance d1, above zero side 2 with d2.
  const double d = m <= 0.0f ? (h - d1) * 10.0 : (h - d2) * 10.0;
  const double d_comp = m <= 0.0f ? d2 * 10.0 : d1 * 10.0;
  // The moment is moved to the tension steel, with n positive in tension. For h = 30, d1 = 5, m =
  // -50 and n = -100, d is 250 mm and ms = 50 + 100 * 0.1 = 60.
  const double ms = std::fabs(m) - n * (d - h * 10.0 / 2.0) / 1000.0;
  const double bw = b * 10.0;
  const int32 steel = fd.working_steel_grade;
  const double mu_lim = steel >= 1 && steel <= 3 ? mu_limit[steel - 1] : 0.0;
  const double omega_lim = steel >= 1 && steel <= 3 ? omega_limit[steel - 1] : 0.0;
  double as = 0.0;
  double as_c = 0.0;
  if (d > 0.0 && fcd > 0.0 && fyd > 0.0) {
    const double mu = ms * 1e6 / (bw * d * d * fcd);
    if (mu < mu_lim) {
      const double zeta = 0.5 * (1.0 + std::sqrt(std::max(0.0, 1.0 - 2.055 * mu)));
      as = (n * 1000.0 / fyd + std::fabs(ms * 1e6) / (zeta * d) / fyd) / 100.0;
    } else {
      // Above the limit the concrete carries only the limiting moment. The rest is taken by a
      // steel couple with the arm d - d_comp, so the same area is added on the tension side.
      as_c = (std::fabs(ms) * 1e6 - mu_lim * bw * d * d * fcd) / ((d - d_comp) * fyd) / 100.0;
      as = (n * 1000.0 / fyd + omega_lim * fcd / fyd * bw * d) / 100.0 + as_c;
    }
  }
  if (m <= 0.0f) {
    as1 = static_cast<real>(as);
    as2 = static_cast<real>(as_c);
  } else {
    as2 = static_cast<real>(as);
    as1 = static_cast<real>(as_c);
  }
  if (fd.design_code == 6) {
    // b is in cm and d in mm, hence the division by 10 to reach cm2. With fctm 2600, fyk 500000, b
    // = 100 and d = 250 the first term gives 3.38 and governs over 3.25.
    as_min = static_cast<real>(std::max(0.26 * mv.fctm / mv.fyk * b * d / 10.0, 0.0013 * b * d / 10.0));
    as_max = 0.04f * b * h;
  } else {
    double minimum = 0.0015 * b * h * h / (h - d_comp / 10.0);
    const int32 grade = fd.working_concrete_grade;
    if (grade >= 1 && grade <= 9) minimum *= minimum_grade_factor[grade - 1];
    as_min = static_cast<real>(minimum);
    as_max = 0.08f * b * h;
  }
}

void design_point_ec2(int32 point, real depth, int32 side, real n, real m, real& as1, real& as2, real& as_min,
                      real& as_max, int32& status) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  DesignPointTables& memory = design_point_tables;
  status = 0;
  int32 type = 0;
  real width = 0, thickness = 0, flange_width = 0, flange_thickness = 0, d1 = 0, d2 = 0;
  facing_section_at_point(depth, side, type, width, thickness, flange_width, flange_thickness, d1, d2);
  // Moment and force of a strip become values per metre, matching the 100 cm width used below.
  // This must precede the comparison with last_moment, which is stored in the divided form.
  if (type == 1 && width > 0.0f) {
    m /= width;
    n /= width;
  }
  // When side 2 repeats the point and moment designed last and the section does not change there,
  // zero areas are returned and the stored values stay as they are.
  if (memory.last_valid == 1 && memory.last_point == point && memory.last_moment == m && side == 2 &&
      section_changes_at_point(depth, side) == 0) {
    as1 = as2 = as_min = as_max = 0.0f;
    return;
  }
  // A slab strip is designed per metre: its areas are cm2/m.
  const real b = type == 1 ? 100.0f : width * 100.0f;
  design_section_ec2(m, n, thickness * 100.0f, b, d1 * 100.0f, d2 * 100.0f, as1, as2, as_min, as_max);
  // Option 1 "ohne Mindestbewehrung" keeps the designed areas; option 2 raises each area
  // in use to the minimum.
  if (fd.result_extent == 2) {
    // An area of zero or less is not in use and is not raised to the minimum.
    if (as1 > 0.0f) as1 = std::max(as_min, as1);
    if (as2 > 0.0f) as2 = std::max(as_min, as2);
  }
  // Layout 2 gives both sides the larger of the two areas.
  if (fd.reinforcement_layout == 2) as1 = as2 = std::max(as1, as2);
  memory.last_point = point;
  memory.last_moment = m;
  memory.last_valid = 1;
}

}  // namespace calc
