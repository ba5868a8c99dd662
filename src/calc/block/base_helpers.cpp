// Helpers of the bearing-capacity check of the block base: the initial values of a check,
// the intensities of the strip loads, the earth resistance in front of the base with the
// check resultants, the effective base, the depth of the failure line and the inclination
// of the resultant to the base normal.
#include <algorithm>
#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real bearing_pi = 3.1415927f;

int32 bearing_method() { return task::option_switches[task::switch_bearing_method]; }
real system_pi() { return task::program_identity.pi_value; }
void stop_run() { core::program_state.run_status = 1; }

bool cohesion_inclination_method(int32 method) {
  return method == task::bearing_global_on_b_4432 || method == task::bearing_global_din_4017 ||
         method == task::bearing_global_pregl || method == task::bearing_partial_din_4017_1979;
}

// Inclination of a force from the vertical, atan(H / V); a horizontal force lies at
// +-pi/2, a force without components at 0.
real inclination_from_vertical(real h, real v) {
  if (v != 0.0f) return std::atan(h / v);
  if (h == 0.0f) return 0.0f;
  return std::copysign(system_pi() / 2.0f, h);
}

// The level of the base line through the two corners at x (the wall-side level for a
// base without width).
real base_level_at(real x) {
  const BlockBasePoints& b = block_base_points;
  if (b.base_x2 == b.base_x1) return b.base_y1;
  return b.base_y1 + (b.base_y2 - b.base_y1) / (b.base_x2 - b.base_x1) * (x - b.base_x1);
}

// Components parallel (t) and normal (n) to the base of a force inclined by atan(H/V).
void base_components(const BaseForce& f, real alpha, real& t, real& n) {
  const real r = std::hypot(f.h, f.v);
  const real d = inclination_from_vertical(f.h, f.v) - alpha;
  t = r * std::sin(d);
  n = r * std::cos(d);
}

// The resultant `total` on the base line combined with the earth resistance in front of
// the base (at the wall-side corner, the level of its point); false when the line of
// action of the sum misses the base.
bool combine_with_earth_resistance(const BaseForce& total, const BaseForce& resistance, BaseForce& out) {
  const BlockBasePoints& b = block_base_points;
  const BlockCheckWork& w = block_check_work;
  const real y_total = base_level_at(total.x);
  const real v_res = block_check_settings.earth_resistance_inclined == 1 ? -resistance.v : 0.0f;
  real x = 0.0f, y = 0.0f, h = 0.0f, v = 0.0f;
  combine_two_forces(total.x, y_total, total.h, total.v, b.base_x1, w.earth_res_point[2], -resistance.h, v_res, 0, x, y,
                     h, v);
  if (h != 0.0f) {
    real xs = 0.0f, ys = 0.0f;
    int32 on_base = 0;
    intersect_line_segment(x, y, v / h, b.base_x1, b.base_y1, b.base_x2, b.base_y2, xs, ys, on_base);
    if (on_base != 1) return false;
    out = {xs, ys, h, v};
  } else {
    out = {x, base_level_at(x), h, v};
  }
  return true;
}

}  // namespace

void set_bearing_constants() {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  task::soil_layer_table.layer_names[0] = "GOK";
  task::program_identity.pi_value = bearing_pi;
  w.previous_width = 0.0f;
  w.lookup_scratch.fill(0.0f);
  w.shown_load[1] = block_base_resultants.permanent_resultant_work.h;
  w.shown_load[2] = block_base_resultants.permanent_resultant_work.v;
  w.inclination_factors.fill(1.0f);
  w.slope_factors.fill(1.0f);
  w.factor_corners.fill(0.0f);
  w.eff_left_x = b.base_x1;
  w.eff_left_y = b.base_y1;
  w.eff_right_x = b.base_x2;
  w.eff_right_y = b.base_y2;
  if (bearing_method() == task::bearing_global_on_b_4432) {
    w.eff_left_y = w.eff_right_y = std::min(b.base_y1, b.base_y2);
  }
  w.method_copy = bearing_method();
  if (bearing_method() == task::bearing_ec7_a_on_b_1997) {
    block_check_results.records[record_permanent_loads].eccentricity_class = 0.0f;
  }
}

void nail_line_coefficients() {
  if (task::option_switches[task::switch_line_loads_present] != task::toggle_on) return;
  StripLoadList& list = strip_load_list;
  for (int32 i = 1; i <= std::min(list.count, max_strip_loads); ++i) {
    StripLoad& s = list.strips[i];
    // A strip without width carries its end value.
    s.slope = s.x_end != s.x_start ? (s.value_end - s.value_start) / (s.x_end - s.x_start) : 0.0f;
    s.offset = s.value_end - s.slope * s.x_end;
  }
}

void load_inclination_angle(int32 mode) {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const int32 method = bearing_method();
  const BaseForce& f = (mode == 1 || mode == 3) ? w.char_total : w.char_check;
  const real delta = inclination_from_vertical(f.h, f.v);
  real delta_c = delta;
  if (cohesion_inclination_method(method)) {
    delta_c =
        w.mean_phi == 0.0f ? 0.0f : inclination_from_vertical(f.h, f.v + w.eff_area * w.mean_c / std::tan(w.mean_phi));
  }
  w.base_inclination = std::atan2(b.base_y1 - b.base_y2, b.base_x2 - b.base_x1);
  w.load_inclination = delta - w.base_inclination;
  w.load_inclination_c = delta_c - w.base_inclination;
  w.sliding_values[sv_load_inclination] = w.load_inclination;
  const real r = std::hypot(f.h, f.v);
  real& n = (mode == 1 || mode == 3) ? w.char_total_n : w.char_check_n;
  real& t = (mode == 1 || mode == 3) ? w.char_total_t : w.char_check_t;
  n = r * std::cos(w.load_inclination);
  t = r * std::sin(w.load_inclination);
  if (mode != 1 && mode != 2) return;

  const real degree = system_pi() / 180.0f;
  if (method == task::bearing_global_pregl && w.base_inclination > 35.0f * degree) {
    core::report_message(message_base_too_steep_for_method);
    stop_run();
    return;
  }
  if (std::fabs(w.load_inclination) < 1e-6f) w.load_inclination = 0.0f;
  if (w.load_inclination < 0.0f && cohesion_inclination_method(method)) {
    core::report_message(message_load_inclination_negative);
    stop_run();
    return;
  }
  if (method == task::bearing_global_pregl && w.load_inclination > 40.0f * degree) {
    core::report_message(message_load_inclination_too_large);
    stop_run();
  }
}

void base_force_components() {
  BlockCheckWork& w = block_check_work;
  const ActivePartialFactors& pf = active_partial_factors;
  // 1. The check resultants before the earth resistance.
  w.char_check = w.char_total;
  w.design_check = w.design_total;
  base_components(w.char_check, w.base_inclination, w.char_check_t, w.char_check_n);
  base_components(w.design_check, w.base_inclination, w.design_check_t, w.design_check_n);

  // 2. The earth resistance that the last earth-pressure run left in front of the base.
  const EarthPressureCaseRecord& passive = earth_pressure_cases[2];
  w.earth_res_char = {0.0f, 0.0f, passive.case_passive_h, passive.case_passive_v};
  w.earth_res_point[1] = passive.case_passive_x;
  w.earth_res_point[2] = passive.case_passive_y;
  const real gamma_g = pf.active_bearing_gamma_g;
  w.earth_res_design = {0.0f, 0.0f, w.earth_res_char.h * gamma_g, w.earth_res_char.v * gamma_g};

  // 3. The inclination of the total resultant, with a mean friction angle only for the
  // call (never divided by a layer count of 0).
  const int32 layers = std::max<int32>(task::soil_layer_table.layer_count, 1);
  w.mean_phi = (system_pi() / 2.0f) / static_cast<real>(layers);
  load_inclination_angle(1);
  w.mean_phi = 0.0f;
  if (core::program_state.run_status > 0) return;
  const real alpha = w.base_inclination;

  // 4. The components of the design resultant with the renewed base inclination.
  base_components(w.design_total, alpha, w.design_total_t, w.design_total_n);

  // 5. The earth resistance never exceeds the parallel component of the design resultant.
  const real u = w.earth_res_design.h * std::cos(alpha) + w.earth_res_design.v * std::sin(alpha);
  if (u > w.design_total_t && u != 0.0f) {
    w.earth_res_design.h *= w.design_total_t / u;
    w.earth_res_design.v *= w.design_total_t / u;
  }
  if (gamma_g > 0.0f) {
    w.earth_res_char.h = w.earth_res_design.h / gamma_g;
    w.earth_res_char.v = w.earth_res_design.v / gamma_g;
  }
  // 6. Method 8 takes the horizontal component alone, projected on the base.
  if (bearing_method() == task::bearing_ec7_d_din_1054) {
    w.earth_res_char.h *= std::cos(alpha);
    w.earth_res_design.h *= std::cos(alpha);
    w.earth_res_char.v = 0.0f;
    w.earth_res_design.v = 0.0f;
  }

  // 7./8. The characteristic check resultant with the earth resistance.
  w.char_check = w.char_total;
  w.char_check_t = w.char_total_t;
  w.char_check_n = w.char_total_n;
  if (w.earth_res_char.h > 0.0f) {
    if (!combine_with_earth_resistance(w.char_total, w.earth_res_char, w.char_check)) {
      core::report_message(message_resultant_misses_base);
      stop_run();
      return;
    }
    load_inclination_angle(2);
    if (core::program_state.run_status > 0) return;
  }

  // 9. The design check resultant, placed at the point of the characteristic one.
  w.design_check = w.design_total;
  w.design_check_t = w.design_total_t;
  w.design_check_n = w.design_total_n;
  if (w.earth_res_design.h > 0.0f) {
    BaseForce combined{};
    if (!combine_with_earth_resistance(w.design_total, w.earth_res_design, combined)) {
      core::report_message(message_resultant_misses_base);
      stop_run();
      return;
    }
    w.design_check = {w.char_check.x, w.char_check.y, combined.h, combined.v};
    base_components(w.design_check, w.base_inclination, w.design_check_t, w.design_check_n);
  }
}

void check_block_base() {
  BlockCheckWork& w = block_check_work;
  BlockBasePoints& b = block_base_points;
  const task::LayerLines& lines = task::layer_lines;
  const int32 count = std::min(lines.point_count[0], task::max_points);
  bool over_ground = false;
  for (int32 i = 2; i <= count && !over_ground; ++i) {
    over_ground = lines.line_x[0][i - 1] <= b.base_x2 && b.base_x2 <= lines.line_x[0][i];
  }
  if (!over_ground) {
    core::report_message(message_no_ground_over_base_end);
    stop_run();
    return;
  }
  const real x_r = w.char_check.x;
  if (w.design_check.x - b.base_x1 <= b.base_x2 - x_r) {
    w.eff_left_x = b.base_x1;
    w.eff_left_y = b.base_y1;
    w.eff_right_x = b.base_x1 + 2.0f * (x_r - b.base_x1);
    w.eff_right_y = base_level_at(w.eff_right_x);
  } else {
    w.eff_left_x = b.base_x2 - 2.0f * (b.base_x2 - x_r);
    w.eff_left_y = base_level_at(w.eff_left_x);
    w.eff_right_x = b.base_x2;
    w.eff_right_y = b.base_y2;
  }
  if (bearing_method() == task::bearing_global_on_b_4432) {
    w.eff_left_y = w.eff_right_y = std::min(w.eff_left_y, w.eff_right_y);
  }
  w.eff_width = w.eff_right_x - w.eff_left_x;
  w.eff_area = w.eff_width;
  b.footing_length = 1.0f;
}

void failure_body_depth() {
  BlockCheckWork& w = block_check_work;
  const int32 n = std::min(w.failure_line_count, failure_line_points);
  // Without a failure line (fewer than two points) the depth is 0.
  w.failure_depth = 0.0f;
  if (n < 2) return;
  real lowest = core::big_value;
  for (int32 i = 2; i <= n; ++i) lowest = std::min(lowest, w.failure_line_y[i]);
  w.failure_depth = w.eff_left_y - lowest;
}

}  // namespace calc
