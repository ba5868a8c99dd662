// The store of a verification case's result: the work area of the block check copied
// into one of the six result records, with the choice between record 1 and the record
// of a class-2 eccentricity behind the middle of the base.
#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors_data.h"
#include "core/constants.h"
#include "task/task_data.h"

namespace calc {

namespace {

int32 bearing_method() { return task::option_switches[task::switch_bearing_method]; }

// The methods whose record shows the soil strength already divided by its partial factors.
bool design_strength_method(int32 method) {
  return method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435;
}

// The utilisation of the record: the resultant over the design resistance (methods 4, 7
// and 8) or its normal component alone (the others); no result without a resistance.
real record_utilisation(int32 method, const BlockCheckWork& w) {
  // Written as a negated comparison so that a NaN resistance also ends here; the large value makes
  // a missing resistance read as an exceeded check, not a satisfied one.
  if (!(w.design_resistance > 0.0f)) return core::big_value;
  if (method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435 ||
      method == task::bearing_ec7_d_din_1054) {
    // With T = 30, N = 40 and a resistance of 100 this gives 50 / 100 = 0.5, where the normal
    // component alone would give 0.4.
    return std::hypot(w.design_check_t, w.design_check_n) / w.design_resistance;
  }
  return w.design_check_n / w.design_resistance;
}

// Values skipped for a method or base shape keep what the record held before, so a reader must
// look at the method before using them.
void copy_sliding_values(int32 method, const BlockCheckWork& w, BlockCheckRecord& r) {
  const auto& s = w.sliding_values;
  r.sliding_resistance = s[sv_sliding_resistance];
  r.sliding_ratio = s[sv_sliding_ratio];
  r.second_sliding_resistance = s[sv_second_sliding_resistance];
  r.second_sliding_ratio = s[sv_second_sliding_ratio];
  r.third_sliding_resistance = s[sv_third_sliding_resistance];
  r.third_sliding_ratio = s[sv_third_sliding_ratio];
  r.eccentricity_class = s[sv_eccentricity_class];
  r.sliding_driving_force = s[sv_sliding_driving_force];
  if (method != task::bearing_ec7_d_din_1054) return;
  // The plane sliding values are taken over only when the wall-side corner lies higher than the
  // corner at the nail ends.
  if (block_base_points.base_y1 > block_base_points.base_y2) {
    r.plane_sliding_resistance = s[sv_plane_sliding_resistance];
    r.plane_sliding_ratio = s[sv_plane_sliding_ratio];
    r.plane_driving_force = s[sv_plane_driving_force];
  }
  r.moment_ratio = s[sv_moment_ratio];
  r.destabilising_moment = s[sv_destabilising_moment];
  r.stabilising_moment = s[sv_stabilising_moment];
}

// Fills the record field by field, because several arrays are renumbered on the way. It reads the
// base points, the option switches, the partial factors and the current row forces besides the
// work area, so all of them must still belong to the case being stored.
void copy_work_area(const BlockCheckWork& w, BlockCheckRecord& r) {
  const int32 method = bearing_method();
  const BlockBasePoints& base = block_base_points;
  r.case_count = w.case_count;
  r.earth_res_char = w.earth_res_char;
  r.earth_res_design = w.earth_res_design;
  r.earth_res_point = w.earth_res_point;
  // The order is rotated: work positions 3 to 6 become 1 to 4, and positions 1 and 2 move behind
  // them to 5 and 6.
  for (int32 i = 1; i <= 4; ++i) r.sliding_forces[i] = w.sliding_forces[i + 2];
  r.sliding_forces[5] = w.sliding_forces[1];
  r.sliding_forces[6] = w.sliding_forces[2];
  r.char_check = w.char_check;
  r.design_check = w.design_check;
  r.char_check_t = w.char_check_t;
  r.char_check_n = w.char_check_n;
  r.design_total_t = w.design_total_t;
  r.surface_break_flag = w.surface_break_flag;
  r.eff_left_x = w.eff_left_x;
  r.eff_left_y = w.eff_left_y;
  r.eff_right_x = w.eff_right_x;
  r.eff_right_y = w.eff_right_y;
  r.footing_length = base.footing_length;
  r.eff_width = w.eff_width;
  r.eff_area = w.eff_area;
  r.base_inclination = w.base_inclination;
  r.ground_slope = w.ground_slope;
  r.load_inclination = w.load_inclination;
  r.load_inclination_c = w.load_inclination_c;
  r.failure_scratch[1] = w.failure_scratch[2];
  r.failure_scratch[2] = w.failure_scratch[3];
  const bool bearing_on = task::option_switches[task::switch_bearing_check] == task::toggle_on;
  // With the bearing check switched off the record's failure line, and below it the footing line,
  // stay as they were.
  if (bearing_on) {
    r.failure_line_count = w.failure_line_count;
    r.failure_line_x = w.failure_line_x;
    r.failure_line_y = w.failure_line_y;
  }
  // Takes the exit point's x and y and the mean surcharge; positions 1 and 5 of the extent go to
  // failure_length and embedment_depth further down.
  for (int32 i = 1; i <= 3; ++i) r.failure_extent[i] = w.failure_extent[i + 1];
  if (bearing_on) {
    r.footing_line_count = w.footing_line_count;
    r.footing_line_x = w.footing_line_x;
    r.footing_line_y = w.footing_line_y;
  }
  if (w.surface_break_flag == 1) r.phase_polyline = w.phase_polylines[2];
  r.layer_deviation_flag = w.layer_deviation_flag;
  r.mean_gamma = w.mean_gamma;
  r.mean_c = w.mean_c;
  r.mean_phi = w.mean_phi;
  if (design_strength_method(method)) {
    // The record shows the design strength; the work area keeps the characteristic one.
    const ActivePartialFactors& f = active_partial_factors;
    // The tangent is divided, not the angle: tan phi = 0.5 with a factor of 1.25 gives 0.4, so
    // about 26.6 degrees become 21.8. Starting from the work area keeps a repeated store from
    // reducing the strength twice.
    r.mean_phi = std::atan(std::tan(w.mean_phi) / f.active_bearing_gamma_phi);
    r.mean_c = w.mean_c / f.active_bearing_gamma_c;
  }
  // The record's 15 factors in sequence: 1 to 3 N_d, N_c, N_b; 4 to 6 the inclination factors; 7
  // to 9 the shape factors; 10 to 15 the ground and base slope factors. The N values run d, c, b,
  // but the groups after them run b, c, d.
  for (int32 i = 1; i <= 3; ++i) r.factors[i] = w.bearing_factors[i];
  for (int32 i = 1; i <= 3; ++i) r.factors[3 + i] = w.inclination_factors[i];
  for (int32 i = 1; i <= 3; ++i) r.factors[6 + i] = w.bearing_factors[3 + i];
  for (int32 i = 1; i <= 6; ++i) r.factors[9 + i] = w.slope_factors[i];
  r.factor_corners = w.factor_corners;
  r.corner_triples = w.corner_triples;
  r.failure_length = w.failure_extent[1];
  r.failure_depth = w.failure_depth;
  r.soil_surcharge = w.soil_surcharge;
  r.embedment_depth = w.failure_extent[5];
  r.resistance_pressure = w.resistance_pressure;
  r.shown_load = w.shown_load;
  r.resistance = w.resistance;
  r.design_resistance = w.design_resistance;
  r.design_check_t = w.design_check_t;
  r.design_check_n = w.design_check_n;
  // Later calls compare their check ratio with this value, and the smaller ratio wins.
  r.governing_ratio = w.check_ratio;
  if (method >= task::bearing_partial_on_b_4435) r.utilisation = record_utilisation(method, w);
  r.case_index = w.case_index;
  for (int32 i = 1; i <= task::max_all_rows; ++i) r.row_forces[i] = row_forces_current.values[i];
  r.phase_index = w.phase_index;
  copy_sliding_values(method, w, r);
  r.eccentricity = w.eccentricity;
  r.eccentricity_case = w.case_index;
}

}  // namespace

void store_bearing_case_result(int32 record) {
  BlockCheckWork& w = block_check_work;
  auto& records = block_check_results.records;
  // A record number outside the table is ignored without a message.
  if (!records.contains(record)) return;
  int32 r = record;
  records[r].improved_flag = 0;

  // A resultant in front of the middle of the base counts as class 1 whatever its
  // eccentricity; the work area keeps its true class (the sign of the eccentricity
  // tells the side).
  const real middle = (block_base_points.base_x1 + block_base_points.base_x2) / 2.0f;
  const real true_class = w.sliding_values[sv_eccentricity_class];
  // Marks in record 1 that a class-2 case behind the middle occurred; the mark outlasts this call
  // when the case itself is redirected to record 6 below.
  if (true_class == 2.0f && w.design_check.x > middle) records[1].eccentricity_class = 2.0f;
  // On a level base from x = 0 to 6 a resultant at 1.5 is 1.5 off the middle, between b/6 = 1 and
  // b/3 = 2, so class 2; lying in front, it counts as 1. At 4.5 it stays 2.
  const real counted_class = (true_class >= 2.0f && w.design_check.x < middle) ? 1.0f : true_class;
  if (counted_class == 1.0f && w.check_ratio < records[1].governing_ratio) {
    records[1].valid_flag = 1;
    records[1].improved_flag = 1;
  }
  if (counted_class == 2.0f && w.check_ratio < records[6].governing_ratio && r == 1) {
    records[6].valid_flag = 1;
    records[6].improved_flag = 1;
    r = 6;
  }
  // Until a case has made record 1 or 6 valid, nothing is copied, not even the eccentricity.
  if (records[1].valid_flag != 1 && records[6].valid_flag != 1) return;

  if (r == record_eccentricity) {
    records[1].eccentricity = w.eccentricity;
    records[1].eccentricity_case = w.case_index;
    return;
  }
  copy_work_area(w, records[r]);
}

}  // namespace calc
