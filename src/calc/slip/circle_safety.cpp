// The safety of a trial circle by the simplified method of Bishop (moment equilibrium about
// the centre, vertical equilibrium of each slice), iterated by a damped fixed-point scheme,
// with the nails and anchors that cross the circle; the choice of the variable actions that
// join the final evaluation, and the circle of lowest safety.
#include <cmath>
#include <cstring>

#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 pass_limit = 250;
constexpr real converged = 0.001f;
// The friction angle below which a base is evaluated with this angle.
constexpr double smallest_friction = 1e-5;
constexpr real steep_friction = core::pi / 3.0f;
constexpr real tiny_m_alpha = 0.00001f;

// The crossing of one nail load with the circle, which does not change between passes.
struct NailCrossing {
  int32 slice;
  int32 state;
  real force;
  real angle;
  real distance;
  // Terms that do not change from pass to pass.
  real cos_angle;
  real sin_theta;
  real cos_theta_alpha;
};

}  // namespace

// Set by the iteration when a circle failed (no convergence, no resistance, m_alpha too small).
bool circle_evaluation_failed = false;

void iterate_circle_safety(int32 /*mode*/, int32 action, int32 caption_colour) {
  SlipCircleData& d = slip_circle_data;
  const int32 n = d.slice_count;
  const real radius = d.trial_radius;
  load_circle_factor_set();
  const ActivePartialFactors& f = active_partial_factors;
  // The numerators T_j and tan(phi_d) of the slices, which do not depend on eta.
  real t[max_slices + 1];
  real numerator[max_slices + 1];
  // Neighbouring slices mostly share a friction angle: its tangent is taken once.
  real last_phi = -1.0f, last_tan = 0.0f;
  const real* friction = d.slice_friction_d.range(1, n);
  const real* surface_water = d.slice_surface_water.range(1, n);
  const real* weight = d.slice_weight.range(1, n);
  const real* load = d.slice_load.range(1, n);
  const real* base_water = d.slice_base_water.range(1, n);
  const real* cohesion = d.slice_cohesion_d.range(1, n);
  const real* base_cos = d.slice_base_cos.range(1, n);
  const real* base_sin = d.slice_base_sin.range(1, n);
  const real width = d.slice_width;
  for (int32 j = 1; j <= n; ++j) {
    if (friction[j - 1] != last_phi) {
      last_phi = friction[j - 1];
      const double phi = last_phi;
      last_tan = static_cast<real>(std::tan(phi > smallest_friction ? phi : smallest_friction));
    }
    t[j] = last_tan;
    real value = (surface_water[j - 1] + weight[j - 1] + load[j - 1] - base_water[j - 1]) * t[j] +
                 cohesion[j - 1] * width;
    if (action > 0 && action <= 110) value += d.action_slice_loads[j][action] * t[j];
    if (action == action_flagged) {
      for (int32 r = 1; r <= d.last_action_in_use && r <= 110; ++r) {
        if (d.action_flags[r] == 1) value += d.action_slice_loads[j][r] * t[j];
      }
    }
    numerator[j] = value;
  }
  // The parts of m_j and of T_j R / m_j that do not change between passes, in lanes of four
  // (the same operations in the same order as slice by slice: the results are the same).
  constexpr int lanes = 4;
  using Lane = real __attribute__((vector_size(lanes * sizeof(real))));
  constexpr int lane_count = (max_slices + lanes - 1) / lanes;
  Lane cos_a[lane_count], sin_t[lane_count], top[lane_count];
  // The shares T_j R / m_j of the pass, slice j at j - 1.
  real share[lane_count * lanes];
  const int32 used = (n + lanes - 1) / lanes;
  for (int32 k = 0; k < used; ++k) {
    for (int32 l = 0; l < lanes; ++l) {
      const int32 j = k * lanes + l + 1;
      const bool in_use = j <= n;
      cos_a[k][l] = in_use ? base_cos[j - 1] : 1.0f;
      sin_t[k][l] = in_use ? base_sin[j - 1] * t[j] : 0.0f;
      top[k][l] = in_use ? numerator[j] * radius : 0.0f;
    }
  }
  bool any_steep = false;
  for (int32 j = 0; j < n; ++j) any_steep = any_steep || friction[j] > steep_friction;
  // The nail and anchor loads of the circle.
  const int32 loads = nail_load_arrays.nail_force_count;
  NailCrossing crossing[max_circle_loads + 1];
  real crossing_moment_sign[max_circle_loads + 1];
  for (int32 i = 1; i <= loads; ++i) {
    NailCrossing& c = crossing[i];
    c = NailCrossing{};
    d.circle_row_forces[i] = 0.0f;
    if (d.circle_force_state[i] == 2) continue;
    real end_x = 0.0f, end_y = 0.0f;
    nail_circle_intersection(i, n, d.slice_width, end_x, end_y, c.distance, c.force, c.angle, c.slice, c.state);
    if (c.slice > 0 && c.angle + d.slice_base_angle[c.slice] > core::pi / 2.0f) {
      c.force = 0.0f;
      d.circle_row_forces[i] = 0.0f;
      // The mark goes to the row's own entry.
      const int32 entry = d.circle_force_entry[i];
      if (entry >= 1 && entry <= task::max_all_rows) row_forces_current.values[entry] = 1.0f;
    }
    if (c.state != 1 || c.slice <= 0) c.slice = 0;
    // The nail pulls the sliding mass towards its anchorage: its moment about the centre,
    // anticlockwise positive, resists the sliding mass moving towards smaller x.
    const real rx = nail_load_arrays.nail_force_x[i] - d.trial_centre_x;
    const real ry = nail_load_arrays.nail_force_y[i] - d.trial_centre_y;
    const real fx = -d.circle_force_components[1][i];
    const real fy = -d.circle_force_components[2][i];
    crossing_moment_sign[i] = rx * fy - ry * fx < 0.0f ? -1.0f : 1.0f;
    if (c.slice > 0) {
      const real theta_c = std::atan(-d.circle_force_components[2][i] / d.circle_force_components[1][i]);
      c.cos_angle = std::cos(c.angle);
      c.sin_theta = std::sin(theta_c);
      c.cos_theta_alpha = std::cos(theta_c + d.slice_base_angle[c.slice]);
    }
  }
  const int32 definition = task::slip_surface_options.safety_definition;
  // Written in every pass for each load that crosses the circle, and read only for those.
  real nail_driving_share[max_circle_loads + 1];
  real nail_resisting_share[max_circle_loads + 1];

  real eta = 100.0f, computed = 0.0f, previous = 200.0f, direction = 1.0f, divisor = 4.0f;
  // The divisor of the step is a power of two: multiplying by its reciprocal, which is exact,
  // gives the same result as dividing by it, and keeps a division off the chain of passes.
  real inverse_divisor = 1.0f / divisor;
  real resisting = 0.0f, driving = 0.0f;
  // The wedge moments do not change from pass to pass. A wedge term of zero adds nothing
  // that the absolute value of the resisting moment would not remove again.
  const real passive_term =
      d.passive_wedge_force * (d.trial_centre_y - d.passive_wedge_level) * f.active_circle_gamma_g_a;
  const real active_term = d.active_wedge_force * (d.trial_centre_y - d.active_wedge_level) * f.active_circle_gamma_g_a;
  int32 pass = 1;
  bool failed = false;
  for (;;) {
    if (std::fabs(eta - computed) < converged) break;
    const real s = previous - eta > 0.0f ? 1.0f : -1.0f;
    if (s != direction) {
      divisor *= 2.0f;
      inverse_divisor = 1.0f / divisor;
    }
    previous = eta;
    direction = s;
    eta = eta - (eta - computed) * inverse_divisor;
    // In slice order, so that the sum is the same whatever the lane layout. Each group of
    // shares joins the sum from the register as soon as it is computed: the sum, one
    // addition after the other, runs while the next groups are divided. The sum starts with
    // the first share: its sign of zero cannot reach the absolute value below.
    real sum = 0.0f;
    if (!any_steep) {
      const int32 full = n / lanes;
      int32 k = 0;
      if (full > 0) {
        const Lane lane = top[0] / (cos_a[0] + sin_t[0] / eta);
        std::memcpy(&share[0], &lane, sizeof lane);
        sum = lane[0];
        sum += lane[1];
        sum += lane[2];
        sum += lane[3];
        k = 1;
      }
      for (; k < full; ++k) {
        const Lane lane = top[k] / (cos_a[k] + sin_t[k] / eta);
        std::memcpy(&share[k * lanes], &lane, sizeof lane);
        sum += lane[0];
        sum += lane[1];
        sum += lane[2];
        sum += lane[3];
      }
      if (full < used) {
        const Lane lane = top[full] / (cos_a[full] + sin_t[full] / eta);
        std::memcpy(&share[full * lanes], &lane, sizeof lane);
        const int32 rest = n - full * lanes;
        sum += lane[0];
        if (rest > 1) sum += lane[1];
        if (rest > 2) sum += lane[2];
      }
    } else {
      for (int32 k = 0; k < used; ++k) {
        const Lane lane = top[k] / (cos_a[k] + sin_t[k] / eta);
        std::memcpy(&share[k * lanes], &lane, sizeof lane);
      }
      for (int32 j = 1; j <= n; ++j) {
        if (friction[j - 1] > steep_friction) share[j - 1] = numerator[j] * radius / tiny_m_alpha;
      }
      for (int32 j = 0; j < n; ++j) sum += share[j];
    }
    real nail_resisting = 0.0f, nail_driving = 0.0f;
    for (int32 i = 1; i <= loads; ++i) {
      const NailCrossing& c = crossing[i];
      if (c.slice <= 0) continue;
      const int32 j = c.slice;
      const real tj = t[j];
      const real m = d.slice_base_cos[j] + d.slice_base_sin[j] * tj / eta;
      real dr = 0.0f, dd = 0.0f;
      if (definition == 1) {
        dr = c.force * c.cos_angle * tj * radius / eta;
        // The lever arm keeps the sign of the nail force's real moment about the centre.
        const real e = crossing_moment_sign[i] < 0.0f ? -c.distance : c.distance;
        dd = -c.force * e;
      } else if (d.circle_force_type[i] == 1) {
        dd = -c.force * radius * c.cos_theta_alpha * f.active_circle_gamma_g_a;
        dr = c.force * c.sin_theta * tj / m * radius * f.active_circle_inv_gamma_anchor;
      } else {
        dr = ((c.force / eta) * c.sin_theta * tj / m + c.force * c.cos_theta_alpha) * radius *
             f.active_circle_inv_gamma_anchor;
      }
      nail_resisting += dr;
      nail_driving += dd;
      nail_driving_share[i] = dd;
      nail_resisting_share[i] = dr;
    }
    // Without nail loads their share is +0, which (like the first share's sign of zero)
    // cannot change the absolute value below.
    resisting = loads > 0 ? sum + nail_resisting : sum;
    // The earth resistance on the passive wedge holds the sliding mass back; the thrust of
    // the active wedge pushes it towards the toe and so drives it.
    if (passive_term != 0.0f) resisting += passive_term;
    resisting = std::fabs(resisting);
    driving = d.driving_moment + nail_driving + active_term;
    if (driving <= 0.0f) driving = 0.000001f;
    computed = resisting / driving;
    if (computed > safety_cap) computed = safety_cap;
    ++pass;
    if (pass >= pass_limit || computed == 0.0f) {
      failed = true;
      break;
    }
  }
  // The per-slice records hold the shares of the last pass.
  std::memcpy(d.slice_resisting_record.range(1, n), share, sizeof(real) * static_cast<std::size_t>(n > 0 ? n : 0));
  for (int32 i = 1; i <= loads; ++i) {
    if (crossing[i].slice <= 0) continue;
    d.slice_resisting_record[crossing[i].slice] += nail_resisting_share[i];
    d.slice_driving_record[crossing[i].slice] += nail_driving_share[i];
  }
  if (!failed) {
    // The toe side: a denominator m_alpha at or below its limit makes the safety meaningless.
    for (int32 j = 1; j <= n; ++j) {
      if (friction[j - 1] > steep_friction) continue;
      // With the base rising and the tangent not negative the quotient is not negative
      // (the safety is positive here): m is at least the cosine.
      if (base_sin[j - 1] >= 0.0f && t[j] >= 0.0f && base_cos[j - 1] > static_cast<real>(smallest_m_alpha)) continue;
      const double m = static_cast<double>(base_cos[j - 1]) +
                       static_cast<double>(base_sin[j - 1]) * static_cast<double>(t[j]) / computed;
      if (m <= smallest_m_alpha) {
        failed = true;
        break;
      }
    }
  }
  if (failed) {
    computed = safety_not_converged;
    resisting = 0.0f;
    driving = 0.0f;
    circle_evaluation_failed = true;
  }
  if (caption_colour > 0 && !failed) {
    // The values of the force labels: the force, or with partial factors its design value.
    const bool partial = task::slip_surface_options.safety_standard > 1;
    for (int32 i = 1; i <= loads; ++i) {
      real value = d.circle_row_forces[i];
      if (partial) {
        const bool anchor = nail_load_arrays.nail_force_kind[i] > 0;
        value = value * (anchor ? f.active_circle_inv_gamma_anchor : f.active_circle_inv_gamma_nail) / computed;
      }
      d.circle_row_design_forces[i] = value;
    }
  }
  if (action == action_none) {
    d.safety_without_variable = computed;
    d.resisting_without_variable = resisting;
    d.driving_without_variable = driving;
  }
  d.driving_moment = driving;
  d.resisting_moment = resisting;
  d.circle_safety = computed;
  if (caption_colour > 0 && !failed) draw_circle_caption(caption_colour);
  if (action > 0) {
    if (definition != 3) {
      if (computed < d.safety_without_variable) d.action_flags[action] = 1;
    } else if (driving > d.driving_without_variable && resisting > d.resisting_without_variable &&
               std::fabs(driving - d.driving_without_variable) > std::fabs(resisting - d.resisting_without_variable)) {
      d.action_flags[action] = 1;
    }
  }
}

void record_circle_result() {
  SlipCircleData& d = slip_circle_data;
  real eta = d.circle_safety;
  if (eta < 0.0001f) eta = 0.0001f;
  if (eta > 100.0f) eta = 100.0f;
  if (d.drawn_arc_count >= 1) d.drawn_arc_ends[d.drawn_arc_count][5] = eta;
  MinimumCircle& m = d.minimum_circle;
  if (eta < m.safety) {
    m.safety = eta;
    m.centre_x = d.trial_centre_x;
    m.centre_y = d.trial_centre_y;
    m.radius = d.trial_radius;
    m.resisting_moment = d.resisting_moment;
    m.driving_moment = d.driving_moment;
    m.wedge_code = d.active_wedge_state + 10 * d.passive_wedge_state;
    m.resisting_record = d.slice_resisting_record;
    m.driving_record = d.slice_driving_record;
    m.found = 1;
  }
}

}  // namespace calc
