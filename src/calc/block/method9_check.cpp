// Bearing capacity, sliding and overturning of the block base for method 9: the ground in
// front of the base is a slope of the largest angle that the ground surface and the reach
// of the failure body give, and the check is repeated for every slope one degree lower.
#include <algorithm>
#include <cmath>

#include "calc/block/bearing_check_call.h"
#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 factor_class_method9 = 3;
// Upper bounds for the two searches of the slope, each of which normally ends earlier by its own
// test.
constexpr int32 reach_passes = 101;
constexpr int32 slope_passes = 26;
// The zone of the ground slope reaches this many base widths in front of the base.
constexpr real zone_widths = 8.0f;
// An embedment deeper than this many base widths is reported.
constexpr real deep_embedment_widths = 3.0f;
constexpr real reach_tolerance = 0.01f;  // m
constexpr real slope_raise = 0.0175f;    // rad per pass
constexpr real slope_raise_last = 0.008f;
constexpr int32 zone_points = 50;
// Pi / 360, half a degree in radians.
constexpr real half_degree = core::pi * 0.0027777778f;
constexpr real one_degree = core::pi / 180.0f;
// The raise stops short of a vertical slope line.
constexpr real steepest_slope = 1.55f;

bool failed() { return core::program_state.run_status > 0; }
bool switch_on(int32 s) { return task::option_switches[s] == task::toggle_on; }

// The flag is not looked at: the level starts as the fallback, which is what comes back if the
// lookup does not write one.
real ground_at(real x, real fallback) {
  real level = fallback;
  int32 flag = 0;
  ground_level_at(x, level, flag);
  return level;
}

// An x coordinate, not a length: the smaller it is, the further the failure body reaches out in
// front of the base.
real reach() { return block_check_work.failure_extent[2]; }

// Builds the failure body at the current slope; false when it failed or left a warning
// of its own (the evaluation at this slope is then dropped). Earlier warnings of the run
// stay in the status.
bool build_body_at_slope() {
  block_check_work.phase_index = 1;
  method9_footing_line();
  draw_bearing_picture(0.0f);
  gino::flush_graphics();
  int32& status = core::program_state.run_status;
  // The status is set aside and cleared so that what stands there afterwards comes from this body
  // alone; the two are merged again below. w.ground_slope must be set before the call, since the
  // footing line is drawn up from it.
  const int32 before = status;
  status = 0;
  build_block_failure_body();
  const int32 after = status;
  status = core::raised_status(before, after);
  return after == 0;
}

}  // namespace

// Takes the mean slope of the ground between x_from and the base, weighted by length, raises it
// where the slope line would pass above the ground, and limits it by the mean friction angle. A
// raise needs a body that reaches left of x_from, so calls with x_from = reach() never raise. Each
// call clears surface_break_flag, and only a raise sets it.
void max_ground_slope_angle(real x_from, real& beta) {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const task::LayerLines& lines = task::layer_lines;
  const int32 n_points = lines.point_count[0];
  double weighted = 0.0, total = 0.0;
  for (int32 i = 2; i <= n_points; ++i) {
    const real xl = lines.line_x[0][i - 1], xr = lines.line_x[0][i];
    if (xr < x_from || xl > b.base_x1) continue;
    const real x1 = std::max(xl, x_from), x2 = std::min(xr, b.base_x1);
    // Nothing is left of the segment after clipping, or it is vertical; the quotient below would
    // divide by zero.
    if (x1 == x2) continue;
    const real y1 = ground_at(x1, lines.line_y[0][i - 1]), y2 = ground_at(x2, lines.line_y[0][i]);
    const double theta = std::atan((y2 - y1) / (x2 - x1));
    const double length = std::hypot(x2 - x1, y2 - y1);
    // A 3 m piece at 0.2 and a 1 m piece at 0.6 give (0.6 + 0.6) / 4 = 0.3.
    weighted += theta * length;
    total += length;
  }
  beta = total > 0.0 ? static_cast<real>(weighted / total) : 0.0f;
  w.surface_break_flag = 0;

  const real step = (b.base_x1 - x_from) / zone_points;
  // The half step guards against rounding: the quotient is 50.5 and is cut to 50. With x_from at
  // or beyond the base there are no stations, and the friction limit below is skipped.
  const int32 count = step > 0.0f ? static_cast<int32>((step + b.base_x1 - step / 2.0f - x_from) / step) : 0;
  double phi_sum = 0.0;
  int32 phi_count = 0;
  bool raised = true;
  while (raised) {
    raised = false;
    // Every raise breaks off the pass and starts a new one, so the sums must begin again; only a
    // complete pass counts each station once.
    phi_sum = 0.0;
    phi_count = 0;
    const real t = std::tan(beta);
    for (int32 k = 0; k < count; ++k) {
      const real x = x_from + k * step;
      const real ground = ground_at(x, b.base_y1);
      const real line_y = b.base_y1 - t * (b.base_x1 - x);
      if (line_y > ground && reach() < x_from && beta + slope_raise < steepest_slope) {
        beta += slope_raise;
        w.surface_break_flag = 1;
        raised = true;
        break;
      }
      int32 layer = 0, flag = 0;
      layer_at_point(x, ground - 0.01f, layer, flag);
      // Below the bottom of the last layer the last layer is taken.
      if (flag == no_layer_above) layer = task::soil_layer_table.layer_count;
      if (flag != outside_ground_line && layer >= 1) {
        phi_sum += task::soil_layer_table.layer_parameters[layer][4];
        ++phi_count;
      }
    }
  }
  if (phi_count > 0) {
    const real phi_m = static_cast<real>(phi_sum / phi_count) * core::pi / 180.0f;
    if (w.surface_break_flag == 1) beta += slope_raise_last;
    // A raised slope above the mean friction angle ends the run. The natural slope is only cut
    // back: 33 degrees with a mean friction angle of 30 becomes 29.5.
    if (beta > phi_m) {
      if (w.surface_break_flag == 1) {
        core::report_message(message_slope_above_friction);
        core::raise_run_status(1);
        return;
      }
      beta = phi_m - half_degree;
    }
  }
  if (beta < 0.0f) beta = 0.0f;
}

// A straight line of two points falling from the corner of the effective base to the x of the
// first ground point. With a tangent of 0.5, 8 m of length and the corner at 2.0, the left end
// lies at -2.0.
void method9_footing_line() {
  BlockCheckWork& w = block_check_work;
  const task::LayerLines& lines = task::layer_lines;
  const real x1 = lines.point_count[0] > 0 ? lines.line_x[0][1] : w.eff_left_x;
  w.footing_line_x[2] = w.eff_left_x;
  w.footing_line_y[2] = w.eff_left_y;
  w.footing_line_x[1] = x1;
  w.footing_line_y[1] = w.eff_left_y - std::tan(w.ground_slope) * (w.eff_left_x - x1);
  w.footing_line_count = 2;
  graphics::plot_move_to(w.footing_line_x[1], w.footing_line_y[1]);
  graphics::draw_dashed_line(w.footing_line_x[2], w.footing_line_y[2], 1, 3);
  gino::flush_graphics();
}

// For each load case the slope and the failure body are first brought into agreement, then the
// check runs at that slope and at lower ones, keeping the smallest ratio. A break in the search
// leaves the whole case loop, but finish_bearing_check still runs.
void check_bearing_capacity_method9(int32 picture_flag) {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  auto& status = core::program_state.run_status;
  BearingCall call;
  const bool go_on = prepare_bearing_check(call, factor_class_method9, false);
  if (ground_at(b.base_x1, b.base_y1) > b.base_y1 + deep_embedment_widths * (b.base_x2 - b.base_x1))
    core::report_message(message_deep_embedment);
  if (!go_on) {
    finish_bearing_check(call);
    return;
  }
  const task::LayerLines& lines = task::layer_lines;
  for (int32 c = 1; c <= w.case_count; ++c) {
    w.case_index = c;
    w.load_kind = 0;
    set_case_loads(call, c == 2);
    // Begins anew for each case, so cases do not compete with one another.
    real best_ratio = core::big_value;
    base_force_components();
    w.shown_load[1] = w.char_check.h;
    w.shown_load[2] = w.char_check.v;
    if (resultant_outside_base()) break;
    draw_bearing_picture(0.0f);
    gino::flush_graphics();
    check_block_base();
    if (status == 1) break;
    // With only sliding or overturning wanted, the search for the slope is skipped.
    if (!switch_on(task::switch_bearing_check) &&
        (switch_on(task::switch_sliding_check) || switch_on(task::switch_overturning_check))) {
      bearing_resistance();
      store_case_result(w.load_kind == 3 ? record_permanent_loads : record_all_loads);
      continue;
    }

    // For a base from 10 to 12 the zone starts at -6, or at the first ground point if that lies
    // further right.
    real x_from = b.base_x1 - zone_widths * (b.base_x2 - b.base_x1);
    if (lines.point_count[0] > 0) x_from = std::max(x_from, lines.line_x[0][1]);
    real beta = 0.0f;
    max_ground_slope_angle(x_from, beta);
    if (status == 1) break;

    bool body_ok = true;
    if (beta > 0.0f) {
      real previous_reach = core::undefined_value;
      // Slope and body depend on each other: the slope gives a body, its reach gives a new zone,
      // and that a new slope. The loop ends when the reach moves by no more than 1 cm.
      for (int32 pass = 1; pass <= reach_passes; ++pass) {
        w.ground_slope = beta;
        body_ok = build_body_at_slope();
        if (!body_ok) break;
        max_ground_slope_angle(reach(), beta);
        if (status == 1) break;
        if (std::abs(reach() - previous_reach) <= reach_tolerance) break;
        previous_reach = reach();
      }
    }
    if (status == 1) break;
    if (body_ok) {
      for (int32 pass = 1; pass <= slope_passes; ++pass) {
        w.ground_slope = std::max(beta, 0.0f);
        body_ok = build_body_at_slope();
        if (!body_ok) break;
        const real previous_beta = beta;
        max_ground_slope_angle(reach(), beta);
        if (status == 1) break;
        // Goes on only while the slope still falls. On leaving here, w.ground_slope and the body
        // belong together, as beta was changed after the body was built.
        if (!(beta < previous_beta)) break;
      }
    }
    if (status == 1) break;

    // The check at the slope found and at every slope one degree lower, down to 0.
    for (;;) {
      if (body_ok) {
        bearing_capacity_factors();
        if (!failed()) bearing_resistance();
        if (!failed()) {
          store_bearing_surface_line();
          int32 stored = 0;
          // Ratios of 1.4, 1.2 and 1.3 store the first two as the case result; the third goes only
          // to the record of the current phase.
          if (w.check_ratio < best_ratio) {
            stored = c == 1 ? record_all_loads : record_permanent_loads;
            store_case_result(stored);
            best_ratio = w.check_ratio;
          }
          if (stored == 0) store_bearing_case_result(record_current_phase);
          draw_evaluation_picture(1, 2, picture_flag);
        }
      }
      // A slope that cannot be evaluated must not stop the lower ones, so its failure is cleared
      // here.
      if (failed()) status = 0;
      if (!(w.ground_slope > 0.0f)) break;
      // From 2.5 degrees the steps are 1.5, 0.5 and 0; level ground is still evaluated before the
      // loop ends.
      w.ground_slope = std::max(w.ground_slope - one_degree, 0.0f);
      body_ok = build_body_at_slope();
    }
  }
  if (switch_on(task::switch_bearing_check) && status <= 0) draw_bearing_case_results();
  finish_bearing_check(call);
}

}  // namespace calc
