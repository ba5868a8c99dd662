// The bending exports Laengsbewehrung_DINNEU (rcdesign_de) and Laengsbewehrung_ONORM (rcdesign_at):
// the check of the caller's records, the strip model, the circle entry and the restoring of the input.
#include <cmath>
#include <new>

#include "bending.h"

namespace rcdesign {

namespace {

// Every number of the record finite and the strengths and strains not zero.
bool bending_values_valid(const bending_input_din& in) {
  // The list covers fields that only some designs use, so a NaN in arc_angle or ring_reinforcement
  // refuses a rectangular section too, and user_minimum_percent must be finite even while
  // user_minimum_on is off.
  const float values[] = {in.fcd,
                          in.fyd,
                          in.eps_cu,
                          in.eps_su,
                          in.lightweight_density,
                          in.cover_top,
                          in.cover_bottom,
                          in.user_minimum_percent,
                          in.ring_reinforcement,
                          in.arc_angle,
                          in.moment,
                          in.axial_force};
  for (float v : values)
    if (!finite(v)) return false;
  // These values end up as divisors later, for instance fyd in the minimum reinforcement and
  // eps_cu with fyd in the limit depth.
  return in.fcd != 0 && in.fyd != 0 && in.eps_cu != 0 && in.eps_su != 0;
}

// The circle checks and adjustments around the circle design.
int design_circle(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w) {
  // The first dimension of a circle is its diameter, and both covers are compared with half of it.
  // The checks form one chain, so only the first failing one sets the error code.
  const double radius = in.section->dimensions[0] / 2.0;
  int error = 0;
  if (std::fabs(in.arc_angle) < 1)
    error = 14;
  else if (std::fabs(in.arc_angle) > 360.001f)  // also on the other side: the arc is at most a circle
    error = 18;
  else if (radius <= in.cover_top)
    error = 15;
  else if (radius <= in.cover_bottom)
    error = 16;
  if (error != 0) {
    set_status(status, 1, error, 0);
    return -1;
  }
  // A negative arc is designed as the positive arc under the reversed moment: an arc of -90 with a
  // moment of 50 becomes 90 with -50. run_bending puts both back afterwards.
  if (in.arc_angle < 0) {
    in.arc_angle = -in.arc_angle;
    in.moment = -in.moment;
  }
  const double n = in.axial_force, diameter = 2 * radius;
  // Small eccentricities in compression are lifted to a tenth of the diameter. With diameter 1.0,
  // force -1000 and moment 50 the eccentricity is 0.05, below 0.1, so the moment becomes 0.1 *
  // 1000 + 0.01 = 100.01.
  if (input_rules(in) && std::fabs(n) > 0.001 && n < 0 && std::fabs(in.moment / n) < diameter / 10)
    in.moment = static_cast<float>(0.1 * diameter * std::fabs(n) + 0.01);
  // run_bending does not restore these two fields, so unlike the moment and the arc angle the
  // change stays visible in the caller's record.
  if (din)
    in.option_flags &= ~1;
  else
    in.design_mode = 0;
  set_status(status, 1, 0, 0);
  return design_circular_section(in, out, status, w);
}

// Returns -1 for refused input, for lack of memory and for an error code set during the design;
// otherwise it passes on the result of the design function.
int run_bending(bending_input_din& in, bending_output& out, rc_status& status) {
  // Output and status are cleared before the first check, so a refused call leaves no results of
  // an earlier one behind.
  out = bending_output{};
  set_status(status, 1, 0, 0);
  const rc_section* section = in.section;
  // The order matters: the null test has to come before the type is read, and the dimensions are
  // only checked for a type from 1 to 8.
  if (section == nullptr || section->section_type < 1 || section->section_type > 8 ||
      !section_dimensions_valid(*section)) {
    set_status(status, 1, 13, 0);
    return -1;
  }
  if (!bending_values_valid(in)) {
    set_status(status, 1, error_invalid_value, 0);
    return -1;
  }
  normalise_signs(in);
  if (!added_layers_valid(in.added_layer_count, in.added_layer_depths, in.added_layer_areas)) {
    set_status(status, 1, 1, 0);
    return -1;
  }
  // These copies are taken after normalise_signs, so the values put back below are the normalised
  // ones.
  const float cover_top = in.cover_top, cover_bottom = in.cover_bottom, moment = in.moment,
              axial_force = in.axial_force, arc_angle = in.arc_angle;
  int result = -1;
  try {
    BendingWork w;
    load_added_layers(in, w);
    build_strip_model(*section, w);
    limit_widened_strips(*section, w);
    // Type 6 goes through its own checks first, which can end with an error before any design
    // runs.
    result = section->section_type == 6 ? design_circle(in, out, status, w) : design_bending(in, out, status, w);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes error 10 here, so this exception does not leave through the C
    // interface.
    set_status(status, 1, 10, 0);
    result = -1;
  }
  // Reached after success, a design error and a caught allocation failure alike, so the design
  // functions may overwrite these five fields freely.
  in.cover_top = cover_top;
  in.cover_bottom = cover_bottom;
  in.moment = moment;
  in.axial_force = axial_force;
  in.arc_angle = arc_angle;
  // assemble_bending_result reports errors through the status alone, so the error code has to
  // override the returned result.
  return status.error_code != 0 ? -1 : result;
}

}  // namespace

}  // namespace rcdesign

#if defined(RCDESIGN_CODE_DE)

// The design runs directly on the caller's record; only the five fields saved in run_bending are
// put back.
extern "C" RCDESIGN_EXPORT int Laengsbewehrung_DINNEU(bending_input_din* input, bending_output* output,
                                                      rc_status* status) {
  // Without a status record the return value is the only way to report the failure.
  if (status == nullptr) return -1;
  if (input == nullptr || output == nullptr) {
    rcdesign::set_status(*status, 1, rcdesign::error_invalid_value, 0);
    return -1;
  }
  return rcdesign::run_bending(*input, *output, *status);
}

#else

extern "C" RCDESIGN_EXPORT int Laengsbewehrung_ONORM(bending_input_onorm* input, bending_output* output,
                                                     rc_status* status) {
  if (status == nullptr) return -1;
  if (input == nullptr || output == nullptr) {
    rcdesign::set_status(*status, 1, rcdesign::error_invalid_value, 0);
    return -1;
  }
  // The design works on the DIN layout; the record's own fields are written back.
  bending_input_onorm& o = *input;
  // The values are matched by position, so their order must follow the field order of
  // bending_input_din. The two literal zeros fill fields that are not taken from the caller's
  // record.
  bending_input_din in{o.design_mode,
                       0,
                       o.fcd,
                       o.fyd,
                       o.eps_cu,
                       o.eps_su,
                       0.0f,
                       o.section,
                       o.added_layer_count,
                       o.added_layer_depths,
                       o.added_layer_areas,
                       o.cover_top,
                       o.cover_bottom,
                       o.user_minimum_on,
                       o.user_minimum_percent,
                       o.ring_reinforcement,
                       o.arc_angle,
                       o.moment,
                       o.axial_force};
  const int result = rcdesign::run_bending(in, *output, *status);
  // The copying back is unconditional, so it also happens after a failed run. It hands the caller
  // the normalised strengths and strains, and the design_mode that the circle design sets to 0.
  o.design_mode = in.design_mode;
  o.fcd = in.fcd;
  o.fyd = in.fyd;
  o.eps_cu = in.eps_cu;
  o.eps_su = in.eps_su;
  o.cover_top = in.cover_top;
  o.cover_bottom = in.cover_bottom;
  o.moment = in.moment;
  o.axial_force = in.axial_force;
  o.arc_angle = in.arc_angle;
  return result;
}

#endif
