// The facing section design for ON B 4700 and DIN 1045-1 through the section design
// libraries: the material design values, the point designs with their minimum rules, and the
// bridges that fill the libraries' records and turn their results into areas and a status.
#include <algorithm>
#include <cmath>

#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/factors/partial_factors_data.h"
#include "rcdesign/rcdesign.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Designs the reinforcement of a facing section by translating it into the input records of two
// design libraries and converting their answers. The material setters turn grades into the shared
// strengths and must run before a point is designed. Each point design lets prepare_call fetch the
// section and bring the forces to one metre, calls its library, then scales the areas to the strip
// and packs the status. prepare_call also remembers the last point in the shared design tables, so
// points must be handled in sequence for the repeat test to work. The slab strip design bypasses
// this memory.
struct DinConcrete {
  real fck, fctm, ecm;
};
// The row is grade - 1 and the compressive strengths are negative, in kN/m2: grade 3 gives -20000,
// that is 20 N/mm2. The range check in set_materials_din must match the number of rows.
constexpr DinConcrete din_concrete[] = {
    {-12000, 1600, 21800}, {-16000, 1900, 23400}, {-20000, 2200, 24900}, {-25000, 2600, 26700}, {-30000, 2900, 28300},
    {-35000, 3200, 29900}, {-40000, 3500, 31400}, {-45000, 3800, 32800}, {-50000, 4100, 34300}, {-55000, 4200, 35600},
    {-60000, 4400, 37000}, {-70000, 4600, 39700}, {-80000, 4800, 42300}, {-90000, 5000, 43800}, {-100000, 5200, 45200}};
// These four concrete tables run in parallel: the same index must describe the same grade in each
// of them.
constexpr real onorm_fcd[] = {-10000, -12500, -15000, -20000, -25000, -30000};
constexpr real onorm_fctm[] = {1900, 2200, 2600, 3000, 3500, 4100};
constexpr real onorm_third[] = {220, 240, 260, 280, 310, 330};
constexpr real onorm_ecm[] = {27500, 29000, 30500, 32500, 35000, 37000};
constexpr real onorm_fyd[] = {191000, 365000, 435000, 478000, 522000};
// Moments below this size are raised to it before the library call, so a point without load is
// still designed with a nonzero moment.
constexpr real smallest_moment = 0.01f;
constexpr real m2_to_cm2 = 10000.0f;

// The values that go into a bending call of either library.
struct BendingCall {
  int32 section_type = rc_slab_strip;
  // The number of entries in use depends on the section type: thickness alone for a strip, width
  // and thickness for a rectangle, and flange width and flange thickness in addition for the
  // remaining case.
  float dimensions[4] = {0, 0, 0, 0};
  int32 dimension_count = 1;
  real fcd = 0, fyd = 0;
  real cover_top = 0, cover_bottom = 0;
  real moment = 0, axial_force = 0;
  int32 symmetric = 0;
  int32 din_options = 0;  // neutral-axis and lightweight flags
  real density_t_m3 = 0;  // lightweight density for the library (t/m3)
  int32 user_minimum_on = 0;
  real user_minimum_percent = 0;
};

struct BendingResult {
  bending_output out{};
  rc_status status{};
  int32 code = 0;
};

rc_section section_record(const BendingCall& call) {
  rc_section s{};
  s.section_type = call.section_type;
  s.dimension_count = call.dimension_count;
  // The record refers to the array inside the call and does not own it, so the BendingCall must
  // outlive the library call.
  s.dimensions = call.dimensions;
  return s;
}

// On success the result is 0, or -1 if the library raised warning 1. On failure the error code has
// priority and the warning code is used only when no error code is set.
int32 result_code(int returned, const rc_status& status) {
  if (returned == 0) return status.warning_code == 1 ? -1 : 0;
  return status.error_code != 0 ? status.error_code : status.warning_code;
}

// rcdesign_de in bending mode; the caller's records are cleared before the call.
BendingResult call_rcdesign_de(const BendingCall& call) {
  BendingResult r;
  const rc_section section = section_record(call);
  bending_input_din in{};
  in.design_mode = 2;
  // The symmetric flag is bit 1 and the other options use 8, 0x10 and 0x20, so they combine
  // without touching each other.
  in.option_flags = call.symmetric | call.din_options;
  in.fcd = call.fcd;
  in.fyd = call.fyd;
  in.eps_cu = -0.0035f;
  in.eps_su = 0.025f;
  in.lightweight_density = call.density_t_m3;
  in.section = &section;
  in.cover_top = call.cover_top;
  in.cover_bottom = call.cover_bottom;
  in.user_minimum_on = call.user_minimum_on;
  in.user_minimum_percent = call.user_minimum_percent;
  in.moment = call.moment;
  in.axial_force = call.axial_force;
  r.code = result_code(Laengsbewehrung_DINNEU(&in, &r.out, &r.status), r.status);
  return r;
}

BendingResult call_rcdesign_at(const BendingCall& call) {
  BendingResult r;
  const rc_section section = section_record(call);
  bending_input_onorm in{};
  // Here the symmetric choice travels as the design mode itself, unlike the DIN record, which
  // carries it as an option bit.
  in.design_mode = call.symmetric;
  in.fcd = call.fcd;
  in.fyd = call.fyd;
  in.eps_cu = -0.0035f;
  in.eps_su = 0.01f;
  in.section = &section;
  in.cover_top = call.cover_top;
  in.cover_bottom = call.cover_bottom;
  in.moment = call.moment;
  in.axial_force = call.axial_force;
  r.code = result_code(Laengsbewehrung_ONORM(&in, &r.out, &r.status), r.status);
  return r;
}

// Component 1, error 10 and warning 2 give 11002. Error and warning codes must stay below 100, or
// they would spill into the next part of the number.
int32 packed_status(const rc_status& s) { return s.component * 10000 + s.error_code * 100 + s.warning_code; }

int32 din_option_flags() {
  const task::FacingDesignInput& fd = task::facing_design_input;
  int32 flags = 0;
  if (fd.lightweight_concrete == 2) flags |= 0x20;
  if (fd.din_neutral_axis_limit == 2) flags |= 8;
  if (fd.din_neutral_axis_limit == 3) flags |= 0x10;
  return flags;
}

// The section at the point in the library's terms, with M and N per metre for a slab strip.
// Returns false when the point repeats the one designed just before.
bool prepare_call(int32 point, real depth, int32 side, real& n, real& m, BendingCall& call, real& width,
                  real& thickness) {
  int32 type = 0;
  real flange_width = 0, flange_thickness = 0, d1 = 0, d2 = 0;
  facing_section_at_point(depth, side, type, width, thickness, flange_width, flange_thickness, d1, d2);
  // A strip is designed per metre. m and n are references, so the caller continues with the
  // reduced values and has to multiply by the width again; the axial force also loses its sign
  // here.
  if (type == rc_slab_strip && width > 0.0f) {
    m /= width;
    n = std::fabs(n) / width;
  }
  DesignPointTables& memory = design_point_tables;
  // The moment is compared after the division by the width, in the same form as it was stored. A
  // repeat is recognised only on side 2 and only where the section does not change, since a new
  // section needs its own design.
  if (memory.last_valid == 1 && memory.last_point == point && memory.last_moment == m && side == 2 &&
      section_changes_at_point(depth, side) == 0) {
    return false;
  }
  memory.last_point = point;
  // Stored before the small-moment floor is applied, so the next comparison sees the actual
  // moment.
  memory.last_moment = m;
  memory.last_valid = 1;
  // The axial force is replaced along with the moment, so such a point is designed for the two
  // nominal values alone.
  if (std::fabs(m) < smallest_moment) m = n = smallest_moment;
  call.section_type = type;
  if (type == rc_slab_strip) {
    call.dimension_count = 1;
    call.dimensions[0] = thickness;
  } else if (type == rc_rectangle) {
    call.dimension_count = 2;
    call.dimensions[0] = width;
    call.dimensions[1] = thickness;
  } else {
    call.dimension_count = 4;
    call.dimensions[0] = width;
    call.dimensions[1] = thickness;
    call.dimensions[2] = flange_width;
    call.dimensions[3] = flange_thickness;
  }
  call.fcd = design_material_values.fcd;
  call.fyd = design_material_values.fyd;
  call.cover_top = d1;
  call.cover_bottom = d2;
  call.moment = m;
  call.axial_force = n;
  return true;
}

}  // namespace

void set_materials_din(int32 /*section*/) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  DesignMaterialValues& mv = design_material_values;
  const int32 grade = fd.working_concrete_grade;
  // An unknown grade leaves the material values of the previous call in place.
  if (grade < 1 || grade > 15) return;
  mv.fck = din_concrete[grade - 1].fck;
  mv.fctm = din_concrete[grade - 1].fctm;
  mv.ecm = din_concrete[grade - 1].ecm;
  mv.fyk = 500000.0f;
  // A local copy is adjusted below, so the shared partial factor stays unchanged for the following
  // sections. The partial factors must already be loaded.
  real gamma_c = active_partial_factors.gamma_c_concrete;
  // High-strength grades: gamma_c' for every design with such a grade.
  if (grade >= 10) {
    // Grade 10 has 55 N/mm2: 1 / (1.1 - 0.11) = 1.010. Grade 15 with 100 N/mm2 reaches 1 / 0.9 =
    // 1.111.
    const real factor = 1.0f / (1.1f - std::fabs(mv.fck) / 1000.0f / 500.0f);
    if (factor > 1.0f) gamma_c *= factor;
  }
  if (fd.lightweight_concrete == 2) {
    // A density of 16.5 gives a ratio of 0.75 and eta1 = 0.85. The stiffness falls with the square
    // of the ratio, to 0.5625, and the tensile strength with eta1.
    const real ratio = fd.lightweight_density / 22.0f;
    const real eta1 = 0.4f + 0.6f * ratio;
    mv.fcd = 0.8f * mv.fck / gamma_c * eta1;
    mv.ecm *= ratio * ratio;
    mv.fctm *= eta1;
  } else {
    mv.fcd = 0.85f * mv.fck / gamma_c;
  }
  mv.fyd = mv.fyk / active_partial_factors.gamma_s_steel;
}

void set_materials_onorm(int32 /*section*/) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  DesignMaterialValues& mv = design_material_values;
  const int32 grade = fd.working_concrete_grade;
  // Concrete and steel are looked up independently; a grade out of range keeps the earlier value
  // of its own group only. fck and fyk are not set by this function.
  if (grade >= 1 && grade <= 6) {
    mv.fcd = onorm_fcd[grade - 1];
    mv.fctm = onorm_fctm[grade - 1];
    mv.third_strength = onorm_third[grade - 1];
    mv.ecm = onorm_ecm[grade - 1];
  }
  const int32 steel = fd.working_steel_grade;
  if (steel >= 1 && steel <= 5) mv.fyd = onorm_fyd[steel - 1];
}

void design_point_din(int32 point, real depth, int32 side, real n, real m, real (&results)[7], int32& status) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  std::fill(std::begin(results), std::end(results), 0.0f);
  status = 0;
  BendingCall call;
  real width = 0, thickness = 0;
  // For a repeated point the caller gets zero results and status 0, because both were cleared
  // before this test.
  if (!prepare_call(point, depth, side, n, m, call, width, thickness)) return;
  call.symmetric = fd.din_symmetric == 2 ? 1 : 0;
  call.din_options = din_option_flags();
  call.density_t_m3 = fd.lightweight_density / 10.0f;
  call.user_minimum_on = fd.din_minimum_size == 2 ? 1 : 0;
  call.user_minimum_percent = fd.din_minimum_value;
  const BendingResult r = call_rcdesign_de(call);
  // Brings the areas per metre back to the whole strip: 0.0004 m2 per metre on a 1.5 m strip
  // becomes 6 cm2. Other section types were designed at full width and keep the factor 1.
  const real strip = call.section_type == rc_slab_strip ? width : 1.0f;
  real as1 = r.out.as_top_designed * m2_to_cm2 * strip;
  real as2 = r.out.as_bottom_designed * m2_to_cm2 * strip;
  int32 warning = r.status.warning_code;
  if (fd.din_minimum_mode == 2) {
    const real ac = width * thickness;  // m2
    // Either a percentage of the concrete area or the larger of an axial force share and 0.0015 of
    // the area. A strip of 1.5 m by 0.2 m gives 0.0015 * 0.3 m2 = 4.5 cm2. n * strip restores the
    // total axial force.
    const real minimum =
        fd.din_minimum_size == 2
            ? ac * fd.din_minimum_value / 100.0f * m2_to_cm2
            : std::max(std::fabs(n * strip) * 0.15f / design_material_values.fyd, 0.0015f * ac) * m2_to_cm2;
    bool changed = false;
    // A positive moment puts the tension at the bottom. The references let the minimum be written
    // straight into as1 or as2; the opposite side is raised only for symmetric reinforcement.
    real& tension = m >= 0.0f ? as2 : as1;
    real& other = m >= 0.0f ? as1 : as2;
    if (tension < minimum) {
      tension = minimum;
      changed = true;
    }
    if (fd.din_symmetric == 2 && other < minimum) {
      other = minimum;
      changed = true;
    }
    // Warning 1 tells the caller that the minimum governed, but it does not overwrite a warning
    // from the library.
    if (changed && warning == 0) warning = 1;
  }
  // The slots are ordered differently from the ONORM design: slot 2 holds the neutral axis here
  // and an area there. Slot 6 stays 0.
  results[0] = as1;
  results[1] = as2;
  results[2] = r.out.neutral_axis_depth;
  results[3] = r.out.lever_arm;
  results[4] = r.out.concrete_resultant_depth;
  results[5] = r.out.concrete_force;
  rc_status s = r.status;
  s.warning_code = warning;
  status = packed_status(s);
}

void design_point_onorm(int32 point, real depth, int32 side, real n, real m, real (&results)[7], int32& status) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  std::fill(std::begin(results), std::end(results), 0.0f);
  status = 0;
  BendingCall call;
  real width = 0, thickness = 0;
  if (!prepare_call(point, depth, side, n, m, call, width, thickness)) return;
  call.symmetric = fd.reinforcement_layout == 2 ? 1 : 0;
  // One call gives both the designed areas and those after the minimum and maximum rules.
  const BendingResult r = call_rcdesign_at(call);
  // Combines the strip width and the conversion from m2 to cm2, so every area below needs just one
  // factor.
  const real strip = (call.section_type == rc_slab_strip ? width : 1.0f) * m2_to_cm2;
  const real designed_top = r.out.as_top_designed * strip;
  const real designed_bottom = r.out.as_bottom_designed * strip;
  const real rule_top = r.out.as_top * strip;
  const real rule_bottom = r.out.as_bottom * strip;
  const bool after_rules = fd.result_extent == 2;
  results[0] = after_rules ? rule_top : designed_top;
  results[1] = after_rules ? rule_bottom : designed_bottom;
  // Reports the area only where the rules raised it, with the bottom face taking precedence. A
  // designed 3.0 and a rule value of 4.5 give 4.5; without an increase the slot is 0.
  results[2] = rule_bottom > designed_bottom ? rule_bottom : (rule_top > designed_top ? rule_top : 0.0f);
  results[3] = r.out.neutral_axis_depth;
  results[4] = r.out.lever_arm;
  results[5] = r.out.concrete_resultant_depth;
  results[6] = r.out.concrete_force;
  status = packed_status(r.status);
}

void design_din_slab_strip(real m, real h, real& as1, real& as2, int32& status) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  // Section arrays are read from index 1, so an unset current section of 0 falls back to the first
  // one.
  const int32 s = std::max(1, task::wall_section_table.current_section);
  BendingCall call;
  call.section_type = rc_slab_strip;
  call.dimension_count = 1;
  call.dimensions[0] = h;
  // Strengths are derived here from fck and fyk, so those and the partial factors must be set
  // before the call; fcd is made negative, as the library records use it elsewhere.
  call.fcd = -std::fabs(design_material_values.fck) / active_partial_factors.gamma_c_concrete;
  call.fyd = design_material_values.fyk / active_partial_factors.gamma_s_steel;
  call.cover_top = fd.cover_air[s];
  call.cover_bottom = fd.cover_earth[s];
  call.moment = m;
  call.symmetric = fd.din_symmetric == 2 ? 1 : 0;
  call.din_options = din_option_flags();
  call.density_t_m3 = 0.0f;
  const BendingResult r = call_rcdesign_de(call);
  // The moment is given per metre and the thickness in metres, so the areas come out in cm2 per
  // metre without a strip factor.
  as1 = r.out.as_top_designed * m2_to_cm2;
  as2 = r.out.as_bottom_designed * m2_to_cm2;
  status = packed_status(r.status);
}

}  // namespace calc
