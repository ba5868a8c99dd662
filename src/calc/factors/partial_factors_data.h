// The partial safety factors in force for the next calculation step, filled
// by set_partial_safety_factors (group 1) right before a step uses them.
// "inv" slots hold the reciprocal of a factor. Working data, not task data.
#pragma once

#include "core/types.h"

namespace calc {

// Every slot is 1.0 at program start (the neutral factors), the null factor 0.
struct ActivePartialFactors {
  // Earth-pressure run and facing (kinds 0 and 1).
  real gamma_g_weight = 1.0f;
  real gamma_g_water = 1.0f;
  real gamma_g_earth_pressure = 1.0f;
  real gamma_g_e0 = 1.0f;
  real gamma_g_resultant = 1.0f;
  real gamma_g_loads = 1.0f;
  real gamma_q_loads = 1.0f;
  real gamma_c_concrete = 1.0f;
  real gamma_s_steel = 1.0f;
  // Bearing, sliding and overturning of the block (kinds 0 and 2); used as they are.
  real active_bearing_action_factor = 1.0f;
  real active_bearing_resistance_factor = 1.0f;
  real active_bearing_gamma_phi = 1.0f;
  real active_bearing_gamma_c = 1.0f;
  real active_bearing_gamma_g = 1.0f;
  real active_bearing_gamma_q = 1.0f;
  real active_bearing_gamma_r = 1.0f;
  real active_bearing_gamma_sliding = 1.0f;
  // Circle step (kind 3).
  real active_circle_gamma_g_a = 1.0f;
  real active_circle_gamma_g_b = 1.0f;
  real active_circle_inv_gamma_c = 1.0f;
  real active_circle_inv_gamma_phi = 1.0f;
  real active_circle_gamma_water = 1.0f;
  real active_circle_gamma_water2 = 1.0f;
  real active_circle_gamma_g_c = 1.0f;
  real active_circle_gamma_g_d = 1.0f;
  real active_circle_null_factor = 0.0f;  // always 0
  real active_circle_gamma_q = 1.0f;
  real active_circle_inv_gamma_anchor = 1.0f;
  real active_circle_inv_gamma_nail = 1.0f;
  real active_circle_inv_gamma_ep = 1.0f;
  // Polygonal methods (kinds 4, 5; the capacity kinds put the nail factors into G and Q).
  real active_polygon_gamma_g = 1.0f;
  real active_polygon_gamma_q = 1.0f;
  real active_polygon_gamma_water = 1.0f;
  real active_polygon_inv_gamma_phi = 1.0f;
  real active_polygon_inv_gamma_c = 1.0f;
  real active_polygon_inv_gamma_anchor = 1.0f;
  real active_polygon_inv_gamma_nail = 1.0f;
  // Nail and anchor capacity (kinds 14, 15).
  real active_capacity_gamma_g_anchor = 1.0f;
  real active_capacity_gamma_q_anchor = 1.0f;
  real active_capacity_gamma_steel = 1.0f;
  real active_capacity_eta_anchor = 1.0f;
  real active_capacity_eta_nail = 1.0f;
  friend bool operator==(const ActivePartialFactors&, const ActivePartialFactors&) = default;
};

extern thread_local constinit ActivePartialFactors active_partial_factors;

}  // namespace calc
