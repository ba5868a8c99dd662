// The safety of a trial circle by the simplified method of Bishop (moment equilibrium about
// the centre, vertical equilibrium of each slice), iterated by a damped fixed-point scheme,
// with the nails and anchors that cross the circle; the choice of the variable actions that
// join the final evaluation, and the circle of lowest safety.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/circle_passes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/area_registry.h"
#include "core/constants.h"
#include "kit/unit_log.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 pass_limit = 250;
constexpr real converged = 0.001f;
// The friction angle below which a base is evaluated with this angle.
constexpr double smallest_friction = 1e-5;
constexpr real steep_friction = core::pi / 3.0f;
constexpr real tiny_m_alpha = 0.00001f;
// The rounding of a resisting moment, a float sum of its slices' shares, relative to it. An
// action whose own share of the moment is smaller (a load on bases without friction) is lost
// in the sum or kept in it as the task lies: a resisting moment within this of the one without
// variable actions counts as risen with the action, not as fallen.
constexpr real moment_rounding = 1e-5f;
constexpr int lanes = circle_pass_lanes;
using Lane = CirclePassLane;

// The damped fixed-point scheme of one circle between its passes.
struct Chain {
  real eta = 100.0f, computed = 0.0f, previous = 200.0f, direction = 1.0f, divisor = 4.0f;
  // The divisor of the step is a power of two: multiplying by its reciprocal, which is exact,
  // gives the same result as dividing by it, and keeps a division off the chain of passes.
  real inverse_divisor = 1.0f / 4.0f;
  real resisting = 0.0f, driving = 0.0f;
  int32 pass = 1;
  bool failed = false;
};

// The start of a pass: false when the scheme has converged, else the next eta.
[[gnu::always_inline]] inline bool start_pass(Chain& c) {
  if (std::fabs(c.eta - c.computed) < converged) return false;
  const real s = c.previous - c.eta > 0.0f ? 1.0f : -1.0f;
  if (s != c.direction) {
    c.divisor *= 2.0f;
    c.inverse_divisor = 1.0f / c.divisor;
  }
  c.previous = c.eta;
  c.direction = s;
  c.eta = c.eta - (c.eta - c.computed) * c.inverse_divisor;
  return true;
}

[[gnu::always_inline]] inline Lane lane_shares_at(const CirclePassRecord& r, int32 k, real eta) {
  return r.top[k] / (r.cos_a[k] + r.sin_t[k] / eta);
}

[[gnu::always_inline]] inline Lane lane_shares(const CirclePassRecord& r, int32 k, real eta, real* share) {
  const Lane lane = lane_shares_at(r, k, eta);
  std::memcpy(&share[k * lanes], &lane, sizeof lane);
  return lane;
}

// The sum of the shares of a circle without steep bases from lane k on (the first lane is
// taken by the caller), one addition after the other in slice order.
[[gnu::always_inline]] inline real sum_shares_from(const CirclePassRecord& r, int32 k, real eta, real sum) {
  const int32 full = r.n / lanes;
  for (; k < full; ++k) {
    const Lane lane = lane_shares_at(r, k, eta);
    sum += lane[0];
    sum += lane[1];
    sum += lane[2];
    sum += lane[3];
  }
  if (full < r.used) {
    const Lane lane = lane_shares_at(r, full, eta);
    const int32 rest = r.n - full * lanes;
    sum += lane[0];
    if (rest > 1) sum += lane[1];
    if (rest > 2) sum += lane[2];
  }
  return sum;
}

// The sum of the first lane: it starts with the first share, whose sign of zero cannot reach
// the absolute value of the resisting moment.
[[gnu::always_inline]] inline real first_lane_sum(const CirclePassRecord& r, real eta) {
  const Lane lane = lane_shares_at(r, 0, eta);
  real sum = lane[0];
  sum += lane[1];
  sum += lane[2];
  sum += lane[3];
  return sum;
}

// The sum of the shares of a pass in slice order, so that the sum is the same whatever the
// lane layout. Each group of shares joins the sum from the register as soon as it is
// computed: the sum, one addition after the other, runs while the next groups are divided.
// With steep bases the shares are kept in `share`; without, they are left to the caller.
[[gnu::always_inline]] inline real sum_shares(const CirclePassRecord& r, real eta, real* share) {
  if (!r.any_steep) {
    if (r.n >= lanes) return sum_shares_from(r, 1, eta, first_lane_sum(r, eta));
    return sum_shares_from(r, 0, eta, 0.0f);
  }
  for (int32 k = 0; k < r.used; ++k) lane_shares(r, k, eta, share);
  const real radius = r.radius;
  for (int32 j = 0; j < r.n; ++j) {
    if (r.steep[j]) share[j] = r.numerator[j] * radius / tiny_m_alpha;
  }
  real sum = 0.0f;
  for (int32 j = 0; j < r.n; ++j) sum += share[j];
  return sum;
}

// The shares of the nail loads in a pass at eta, each into the state, and their sums in
// load order.
[[gnu::always_inline]] inline void nail_shares(const CirclePassRecord& r, real eta, CirclePassState& state,
                                               real& nail_resisting, real& nail_driving) {
  const real radius = r.radius;
  nail_resisting = 0.0f;
  nail_driving = 0.0f;
  for (int32 i = 1; i <= r.loads; ++i) {
    const CircleNailCrossing& x = r.crossing[i];
    if (x.slice <= 0) continue;
    const int32 j = x.slice - 1;
    const real tj = r.t[j];
    const real m = r.base_cos[j] + r.base_sin[j] * tj / eta;
    real dr = 0.0f, dd = 0.0f;
    if (r.definition == 1) {
      dr = x.force * x.cos_angle * tj * radius / eta;
      // The lever arm keeps the sign of the nail force's real moment about the centre.
      const real e = x.moment_sign < 0.0f ? -x.distance : x.distance;
      dd = -x.force * e;
    } else if (x.type == 1) {
      dd = -x.force * radius * x.cos_theta_alpha * r.gamma_g_a;
      dr = x.force * x.sin_theta * tj / m * radius * r.inv_gamma_anchor;
    } else {
      dr = ((x.force / eta) * x.sin_theta * tj / m + x.force * x.cos_theta_alpha) * radius * r.inv_gamma_anchor;
    }
    nail_resisting += dr;
    nail_driving += dd;
    state.nail_driving_share[i] = dd;
    state.nail_resisting_share[i] = dr;
  }
}

// The end of a pass: the nail shares, the moments and the computed safety; false when the
// circle failed.
[[gnu::always_inline]] inline bool end_pass(const CirclePassRecord& r, Chain& c, real sum, CirclePassState& state) {
  real nail_resisting = 0.0f, nail_driving = 0.0f;
  nail_shares(r, c.eta, state, nail_resisting, nail_driving);
  // Without nail loads their share is +0, which (like the first share's sign of zero)
  // cannot change the absolute value below.
  real resisting = r.loads > 0 ? sum + nail_resisting : sum;
  // The earth resistance on the passive wedge holds the sliding mass back; the thrust of
  // the active wedge pushes it towards the toe and so drives it.
  if (r.passive_term != 0.0f) resisting += r.passive_term;
  resisting = std::fabs(resisting);
  real driving = r.driving_moment + nail_driving + r.active_term;
  if (driving <= 0.0f) driving = 0.000001f;
  c.resisting = resisting;
  c.driving = driving;
  c.computed = resisting / driving;
  if (c.computed > safety_cap) c.computed = safety_cap;
  ++c.pass;
  if (c.pass >= pass_limit || c.computed == 0.0f) {
    c.failed = true;
    return false;
  }
  return true;
}

using LaneMask = int32 __attribute__((vector_size(lanes * sizeof(int32))));

// True when every lane of a mask of lanes of 0 or -1 is set.
template <typename I>
[[gnu::always_inline]] inline bool every_lane(const I& mask) {
  std::uint64_t words[sizeof(I) / sizeof(std::uint64_t)];
  std::memcpy(words, &mask, sizeof words);
  std::uint64_t all = ~std::uint64_t{0};
  for (const std::uint64_t w : words) all &= w;
  return all == ~std::uint64_t{0};
}

// True when a lane of a mask of lanes of 0 or -1 is set.
template <typename I>
[[gnu::always_inline]] inline bool any_lane(const I& mask) {
  std::uint64_t words[sizeof(I) / sizeof(std::uint64_t)];
  std::memcpy(words, &mask, sizeof words);
  std::uint64_t any = 0;
  for (const std::uint64_t w : words) any |= w;
  return any != 0;
}

// The tangent of a design friction angle, at least that of the smallest angle evaluated. The
// slices of one soil share it, and so do the circles after each other: the last one is kept.
struct KeptTangent {
  bool valid;
  real phi;
  real tangent;
};
thread_local constinit KeptTangent kept_tangent{};

real friction_tangent(real phi) {
  KeptTangent& k = kept_tangent;
  // Bit for bit the same angle (a NaN never is): the same tangent.
  if (k.valid && std::memcmp(&k.phi, &phi, sizeof phi) == 0 && phi == phi) return k.tangent;
  const double p = phi;
  const real tangent = static_cast<real>(std::tan(p > smallest_friction ? p : smallest_friction));
  k = KeptTangent{true, phi, tangent};
  return tangent;
}

// The lanes of the slices that run_circle_passes reads, from the record's own values.
void fill_slice_lanes(CirclePassRecord& r) {
  // The lanes of four slices in use, then those of the last lanes with fewer.
  const int32 full = r.n / lanes;
  for (int32 k = 0; k < full; ++k) {
    Lane cosine, sine, tangent, numerator;
    std::memcpy(&cosine, r.base_cos + k * lanes, sizeof cosine);
    std::memcpy(&sine, r.base_sin + k * lanes, sizeof sine);
    std::memcpy(&tangent, r.t + k * lanes, sizeof tangent);
    std::memcpy(&numerator, r.numerator + k * lanes, sizeof numerator);
    r.cos_a[k] = cosine;
    r.sin_t[k] = sine * tangent;
    r.top[k] = numerator * r.radius;
  }
  for (int32 k = full; k < r.used; ++k) {
    for (int32 l = 0; l < lanes; ++l) {
      const int32 j = k * lanes + l + 1;
      const bool in_use = j <= r.n;
      r.cos_a[k][l] = in_use ? r.base_cos[j - 1] : 1.0f;
      r.sin_t[k][l] = in_use ? r.base_sin[j - 1] * r.t[j - 1] : 0.0f;
      r.top[k][l] = in_use ? r.numerator[j - 1] * r.radius : 0.0f;
    }
  }
}

// What the passes read of a record but its lanes: the counts, the factors, and the slices and
// nail loads in use (the rest of a record is not read).
void copy_pass_values(const CirclePassRecord& from, CirclePassRecord& to) {
  to.n = from.n;
  to.used = from.used;
  to.loads = from.loads;
  to.definition = from.definition;
  to.any_steep = from.any_steep;
  to.radius = from.radius;
  to.passive_term = from.passive_term;
  to.active_term = from.active_term;
  to.driving_moment = from.driving_moment;
  to.gamma_g_a = from.gamma_g_a;
  to.inv_gamma_anchor = from.inv_gamma_anchor;
  const std::size_t n = static_cast<std::size_t>(std::max(from.n, 0));
  std::memcpy(to.t, from.t, sizeof(real) * n);
  std::memcpy(to.numerator, from.numerator, sizeof(real) * n);
  std::memcpy(to.base_sin, from.base_sin, sizeof(real) * n);
  std::memcpy(to.base_cos, from.base_cos, sizeof(real) * n);
  std::memcpy(to.steep, from.steep, sizeof(bool) * n);
  if (from.loads > 0) {
    std::memcpy(&to.crossing[1], &from.crossing[1], sizeof(CircleNailCrossing) * static_cast<std::size_t>(from.loads));
  }
}

void store_chain(const Chain& c, CirclePassState& state) {
  state.eta = c.eta;
  state.computed = c.computed;
  state.resisting = c.resisting;
  state.driving = c.driving;
  state.pass = c.pass;
  state.failed = c.failed;
  state.toe_settled = false;
}

}  // namespace

void prepare_circle_passes(int32 action, CirclePassRecord& r, bool lanes_of_slices) {
  SlipCircleData& d = slip_circle_data;
  const int32 n = d.slice_count;
  const real radius = d.trial_radius;
  load_circle_factor_set();
  const ActivePartialFactors& f = active_partial_factors;
  r.n = n;
  r.radius = radius;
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
  bool any_steep = false;
  // The flagged actions, in their order, found once for all slices.
  int32 flagged[111];
  int32 flagged_count = 0;
  if (action == action_flagged) {
    for (int32 a = 1; a <= d.last_action_in_use && a <= 110; ++a)
      if (d.action_flags[a] == 1) flagged[flagged_count++] = a;
  }
  const auto tangent_at = [&](int32 j) {
    if (friction[j] != last_phi) {
      last_phi = friction[j];
      last_tan = friction_tangent(last_phi);
    }
    return last_tan;
  };
  std::memcpy(r.base_sin, base_sin, sizeof(real) * static_cast<std::size_t>(n));
  std::memcpy(r.base_cos, base_cos, sizeof(real) * static_cast<std::size_t>(n));
  // Bases steep enough are rare: the steep ones of a group of four are marked.
  std::memset(r.steep, 0, sizeof(bool) * static_cast<std::size_t>(std::max(n, 0)));
  // The tangents, steep bases and numerators four slices at a time, each with the operations
  // of one slice alone; the four share the tangent where they share the angle of the last.
  int32 j = 0;
  for (; j + lanes <= n; j += lanes) {
    Lane phi, sw, w, q, bw, c;
    std::memcpy(&phi, friction + j, sizeof phi);
    Lane t;
    if (every_lane(phi == last_phi)) {
      t = Lane{} + last_tan;
    } else {
      for (int32 l = 0; l < lanes; ++l) t[l] = tangent_at(j + l);
    }
    std::memcpy(r.t + j, &t, sizeof t);
    const LaneMask steep = phi > steep_friction;
    if (any_lane(steep)) {
      for (int32 l = 0; l < lanes; ++l) r.steep[j + l] = steep[l] != 0;
      any_steep = true;
    }
    std::memcpy(&sw, surface_water + j, sizeof sw);
    std::memcpy(&w, weight + j, sizeof w);
    std::memcpy(&q, load + j, sizeof q);
    std::memcpy(&bw, base_water + j, sizeof bw);
    std::memcpy(&c, cohesion + j, sizeof c);
    const Lane value = (sw + w + q - bw) * t + c * width;
    std::memcpy(r.numerator + j, &value, sizeof value);
  }
  for (; j < n; ++j) {
    r.t[j] = tangent_at(j);
    r.steep[j] = friction[j] > steep_friction;
    any_steep = any_steep || r.steep[j];
    r.numerator[j] = (surface_water[j] + weight[j] + load[j] - base_water[j]) * r.t[j] + cohesion[j] * width;
  }
  // The variable actions join each numerator in their order.
  if ((action > 0 && action <= 110) || flagged_count > 0) {
    for (int32 k = 1; k <= n; ++k) {
      const real t = r.t[k - 1];
      real value = r.numerator[k - 1];
      if (action > 0 && action <= 110) value += d.action_slice_loads[k][action] * t;
      for (int32 i = 0; i < flagged_count; ++i) value += d.action_slice_loads[k][flagged[i]] * t;
      r.numerator[k - 1] = value;
    }
  }
  r.any_steep = any_steep;
  // The same operations in the same order as slice by slice: the results are the same.
  const int32 used = (n + lanes - 1) / lanes;
  r.used = used;
  if (lanes_of_slices) fill_slice_lanes(r);
  // The nail and anchor loads of the circle.
  const int32 loads = nail_load_arrays.nail_force_count;
  r.loads = loads;
  for (int32 i = 1; i <= loads; ++i) {
    CircleNailCrossing& c = r.crossing[i];
    c = CircleNailCrossing{};
    c.type = d.circle_force_type[i];
    d.circle_row_forces[i] = 0.0f;
    if (d.circle_force_state[i] == 2) continue;
    real end_x = 0.0f, end_y = 0.0f;
    nail_circle_intersection(i, n, d.slice_width, end_x, end_y, c.distance, c.force, c.angle, c.slice, c.state);
    // The inclination of the crossed base alone: a search trial has not computed them all.
    const real base_angle =
        c.slice > 0 ? slice_base_angle_of(d.slice_base_sin[c.slice], d.slice_base_cos[c.slice]) : 0.0f;
    // The row's direction below the horizontal, from its force components.
    const real theta_c =
        c.slice > 0 ? std::atan(-d.circle_force_components[2][i] / d.circle_force_components[1][i]) : 0.0f;
    // A row that meets the slip surface at more than 90 degrees pulls the sliding mass the
    // way it slides: it is dropped, under global safety as with partial factors. The angle of
    // the crossing (under global safety the one between the row and the radius) is no such
    // test: for a horizontal row it and the base's inclination add up to 90 degrees exactly.
    if (c.slice > 0 && theta_c + base_angle > core::pi / 2.0f) {
      c.force = 0.0f;
      d.circle_row_forces[i] = 0.0f;
      // The mark goes to the row's own entry.
      const int32 entry = d.circle_force_entry[i];
      if (entry >= 1 && entry <= task::max_all_rows) row_forces_current.values[entry] = 1.0f;
    }
    if (c.state != 1 || c.slice <= 0) c.slice = 0;
    // The force recorded for the row is the one the passes count: none where they skip it.
    if (c.slice == 0) d.circle_row_forces[i] = 0.0f;
    // The nail pulls the sliding mass towards its anchorage: its moment about the centre,
    // anticlockwise positive, resists the sliding mass moving towards smaller x.
    const real rx = nail_load_arrays.nail_force_x[i] - d.trial_centre_x;
    const real ry = nail_load_arrays.nail_force_y[i] - d.trial_centre_y;
    const real fx = -d.circle_force_components[1][i];
    const real fy = -d.circle_force_components[2][i];
    c.moment_sign = rx * fy - ry * fx < 0.0f ? -1.0f : 1.0f;
    if (c.slice > 0) {
      c.cos_angle = std::cos(c.angle);
      c.sin_theta = std::sin(theta_c);
      c.cos_theta_alpha = std::cos(theta_c + base_angle);
    }
  }
  r.definition = task::slip_surface_options.safety_definition;
  r.gamma_g_a = f.active_circle_gamma_g_a;
  r.inv_gamma_anchor = f.active_circle_inv_gamma_anchor;
  // The wedge moments do not change from pass to pass. A wedge term of zero adds nothing
  // that the absolute value of the resisting moment would not remove again.
  r.passive_term = d.passive_wedge_force * (d.trial_centre_y - d.passive_wedge_level) * f.active_circle_gamma_g_a;
  r.active_term = d.active_wedge_force * (d.trial_centre_y - d.active_wedge_level) * f.active_circle_gamma_g_a;
  r.driving_moment = d.driving_moment;
}

void prepare_action_passes(const CirclePassRecord& none, const real* const* loads, int32 count, real driving_moment,
                           CirclePassRecord& r, bool lanes_of_slices) {
  copy_pass_values(none, r);
  // The actions join each numerator in their order, as prepare_circle_passes adds them.
  // Four slices at a time, each with the operations of one slice alone.
  if (count > 0) {
    int32 j = 0;
    for (; j + lanes <= r.n; j += lanes) {
      Lane t, value;
      std::memcpy(&t, r.t + j, sizeof t);
      std::memcpy(&value, r.numerator + j, sizeof value);
      for (int32 i = 0; i < count; ++i) {
        Lane load;
        std::memcpy(&load, loads[i] + j, sizeof load);
        value += load * t;
      }
      std::memcpy(r.numerator + j, &value, sizeof value);
    }
    for (; j < r.n; ++j) {
      const real t = r.t[j];
      real value = r.numerator[j];
      for (int32 i = 0; i < count; ++i) value += loads[i][j] * t;
      r.numerator[j] = value;
    }
  }
  if (lanes_of_slices) fill_slice_lanes(r);
  r.driving_moment = driving_moment;
}

void run_circle_passes(const CirclePassRecord& r, CirclePassState& state) {
  Chain c;
  while (start_pass(c)) {
    if (!end_pass(r, c, sum_shares(r, c.eta, state.share), state)) break;
  }
  // Without steep bases the shares of the last pass once at its eta, which the scheme keeps
  // when it stops (there is always a pass).
  if (!r.any_steep) {
    for (int32 k = 0; k < r.used; ++k) lane_shares(r, k, c.eta, state.share);
  }
  store_chain(c, state);
}

namespace {

// The passes of a group of circles with one circle in each lane of a register: lane l holds
// circle l, and the values of slice j of all circles lie side by side. Each circle keeps its
// own sum in slice order and its own scheme and stop, with exactly the operations of
// run_circle_passes; a circle that has stopped keeps its eta, so that the shares computed
// for it again are those of its last pass. W is the width of the register.
template <int W>
struct PassGroupData {
  // Slice j of lane l at [j][l]: the parts of m_j and of T_j R / m_j, the share of a steep
  // base and whether the base is steep (-1, else 0). Beyond the circle's slices the share
  // is +0: added to the sum it can at most turn a sum of -0 into +0, which the absolute
  // value of the resisting moment does anyway.
  real cos_a[max_slices][W];
  real sin_t[max_slices][W];
  real top[max_slices][W];
  real steep_share[max_slices][W];
  int32 steep[max_slices][W];
  real share[max_slices][W];
};

// The registers of a group of W circles.
template <int W>
struct PassGroupLanes;
template <>
struct PassGroupLanes<8> {
  typedef real Real __attribute__((vector_size(8 * sizeof(real))));
  typedef int32 Int __attribute__((vector_size(8 * sizeof(int32))));
};
template <>
struct PassGroupLanes<16> {
  typedef real Real __attribute__((vector_size(16 * sizeof(real))));
  typedef int32 Int __attribute__((vector_size(16 * sizeof(int32))));
};

// The shares of slice j of the group at eta, T_j R / m_j or that of a steep base. Vectors
// are passed by reference: the helpers are inlined into callers of different widths.
template <int W>
[[gnu::always_inline]] inline void group_share(const PassGroupData<W>& g, int32 j,
                                               const typename PassGroupLanes<W>::Real& eta, bool any_steep,
                                               typename PassGroupLanes<W>::Real& share) {
  using V = typename PassGroupLanes<W>::Real;
  using I = typename PassGroupLanes<W>::Int;
  V cos_a, sin_t, top;
  std::memcpy(&cos_a, g.cos_a[j], sizeof cos_a);
  std::memcpy(&sin_t, g.sin_t[j], sizeof sin_t);
  std::memcpy(&top, g.top[j], sizeof top);
  share = top / (cos_a + sin_t / eta);
  if (any_steep) {
    V steep_share;
    I steep;
    std::memcpy(&steep_share, g.steep_share[j], sizeof steep_share);
    std::memcpy(&steep, g.steep[j], sizeof steep);
    share = steep ? steep_share : share;
  }
}

// The sums of the shares of the first `reach` slices at eta, one addition after the other in
// slice order (0 without slices); the shares are kept in g.share.
template <int W, bool any_steep>
[[gnu::always_inline]] inline void group_share_sum(PassGroupData<W>& g, int32 reach,
                                                   const typename PassGroupLanes<W>::Real& eta,
                                                   typename PassGroupLanes<W>::Real& sum) {
  using V = typename PassGroupLanes<W>::Real;
  sum = V{};
  if (reach <= 0) return;
  group_share<W>(g, 0, eta, any_steep, sum);
  std::memcpy(g.share[0], &sum, sizeof sum);
  for (int32 j = 1; j < reach; ++j) {
    V share;
    group_share<W>(g, j, eta, any_steep, share);
    std::memcpy(g.share[j], &share, sizeof share);
    sum = sum + share;
  }
}

template <int W>
[[gnu::always_inline]] inline void run_pass_group(const CirclePassRecord* const* records,
                                                  CirclePassState* const* states, int32 count, PassGroupData<W>& g) {
  using V = typename PassGroupLanes<W>::Real;
  using I = typename PassGroupLanes<W>::Int;
  V eta, computed, previous, direction, divisor, inverse_divisor, resisting, driving, driving_of, passive;
  V nail_resisting;
  I pass, failed, active, has_passive, has_loads;
  int32 n[W];
  int32 widest = 0;
  bool any_steep = false, any_loads = false;
  for (int32 l = 0; l < W; ++l) {
    const bool used = l < count;
    const CirclePassRecord* r = used ? records[l] : nullptr;
    n[l] = used ? r->n : 0;
    if (n[l] > widest) widest = n[l];
    if (used) any_steep = any_steep || r->any_steep;
    eta[l] = 100.0f;
    computed[l] = 0.0f;
    previous[l] = 200.0f;
    direction[l] = 1.0f;
    divisor[l] = 4.0f;
    inverse_divisor[l] = 1.0f / 4.0f;
    resisting[l] = driving[l] = 0.0f;
    pass[l] = 1;
    failed[l] = 0;
    active[l] = used ? -1 : 0;
    // Without nail loads the driving moment does not change from pass to pass.
    has_loads[l] = used && r->loads > 0 ? -1 : 0;
    any_loads = any_loads || has_loads[l] != 0;
    real d = used ? r->driving_moment + 0.0f + r->active_term : 1.0f;
    if (d <= 0.0f) d = 0.000001f;
    driving_of[l] = d;
    nail_resisting[l] = 0.0f;
    passive[l] = used ? r->passive_term : 0.0f;
    has_passive[l] = passive[l] != 0.0f ? -1 : 0;
  }
  for (int32 l = 0; l < W; ++l) {
    const CirclePassRecord* r = l < count ? records[l] : nullptr;
    // The same products as the record's lanes; beyond its slices, shares of 0 that stay
    // out of the sum.
    for (int32 j = 0; j < n[l]; ++j) {
      g.cos_a[j][l] = r->base_cos[j];
      g.sin_t[j][l] = r->base_sin[j] * r->t[j];
      g.top[j][l] = r->numerator[j] * r->radius;
    }
    for (int32 j = n[l]; j < widest; ++j) {
      g.cos_a[j][l] = 1.0f;
      g.sin_t[j][l] = 0.0f;
      g.top[j][l] = 0.0f;
    }
    // The steep bases are read only where a circle of the group has one.
    if (!any_steep) continue;
    for (int32 j = 0; j < n[l]; ++j) {
      g.steep[j][l] = r->steep[j] ? -1 : 0;
      g.steep_share[j][l] = r->steep[j] ? g.top[j][l] / tiny_m_alpha : 0.0f;
    }
    for (int32 j = n[l]; j < widest; ++j) {
      g.steep[j][l] = 0;
      g.steep_share[j][l] = 0.0f;
    }
  }
  const V one = V{} + 1.0f;
  const I magnitude = I{} + 0x7fffffff;
  // The circles still open and the most slices among them, counted again only when a circle
  // has stopped.
  int32 open = 0;
  int32 reach = 0;
  bool stopped_one = true;
  for (;;) {
    // The start of a pass, lane by lane as start_pass.
    const V gap = eta - computed;
    const I gap_bits = (I)gap & magnitude;
    const I converged_now = (V)gap_bits < converged;
    stopped_one = stopped_one || any_lane(active & converged_now);
    active = active & ~converged_now;
    if (stopped_one) {
      open = 0;
      reach = 0;
      for (int32 l = 0; l < W; ++l) {
        if (active[l] != 0) {
          ++open;
          if (n[l] > reach) reach = n[l];
        }
      }
      stopped_one = false;
    }
    if (open == 0) break;
    const V s = previous - eta > 0.0f ? one : -one;
    const I turn = active & (s != direction);
    divisor = turn ? divisor * 2.0f : divisor;
    inverse_divisor = turn ? one / divisor : inverse_divisor;
    previous = active ? eta : previous;
    direction = active ? s : direction;
    eta = active ? eta - (eta - computed) * inverse_divisor : eta;

    // The sums of the shares, slice after slice.
    V sum;
    if (any_steep) {
      group_share_sum<W, true>(g, reach, eta, sum);
    } else {
      group_share_sum<W, false>(g, reach, eta, sum);
    }

    // The end of a pass, lane by lane as end_pass; the nail shares one lane after the other.
    if (any_loads) {
      for (int32 l = 0; l < count; ++l) {
        if (active[l] == 0 || has_loads[l] == 0) continue;
        const CirclePassRecord& r = *records[l];
        real resisting_of_nails = 0.0f, driving_of_nails = 0.0f;
        nail_shares(r, eta[l], *states[l], resisting_of_nails, driving_of_nails);
        nail_resisting[l] = resisting_of_nails;
        real d = r.driving_moment + driving_of_nails + r.active_term;
        if (d <= 0.0f) d = 0.000001f;
        driving_of[l] = d;
      }
    }
    V total = has_loads ? sum + nail_resisting : sum;
    total = has_passive ? total + passive : total;
    const I total_bits = (I)total & magnitude;
    total = (V)total_bits;
    resisting = active ? total : resisting;
    driving = active ? driving_of : driving;
    V next = total / driving_of;
    next = next > safety_cap ? V{} + safety_cap : next;
    computed = active ? next : computed;
    pass = active ? pass + 1 : pass;
    const I stop = active & ((pass >= pass_limit) | (computed == 0.0f));
    failed = failed | stop;
    active = active & ~stop;
    stopped_one = any_lane(stop);
  }
  // The shares of each circle's last pass, as its last pass kept them: a circle that has
  // stopped keeps its eta, so that a later pass computes the same shares in its lane again
  // (and its slices lie within the reach of each of its passes).
  for (int32 l = 0; l < count; ++l) {
    CirclePassState& state = *states[l];
    state.eta = eta[l];
    state.computed = computed[l];
    state.resisting = resisting[l];
    state.driving = driving[l];
    state.pass = pass[l];
    state.failed = failed[l] != 0;
    state.toe_settled = false;
    for (int32 j = 0; j < n[l]; ++j) state.share[j] = g.share[j][l];
  }
}

#if defined(__x86_64__)
__attribute__((target("avx512f"))) void run_pass_group_avx512(const CirclePassRecord* const* records,
                                                              CirclePassState* const* states, int32 count) {
  PassGroupData<16>& g = thread_scratch<PassGroupData<16>>();
  run_pass_group<16>(records, states, count, g);
}

__attribute__((target("avx2"))) void run_pass_group_avx2(const CirclePassRecord* const* records,
                                                         CirclePassState* const* states, int32 count) {
  PassGroupData<8>& g = thread_scratch<PassGroupData<8>>();
  run_pass_group<8>(records, states, count, g);
}

bool has_avx512() {
  static const bool present = __builtin_cpu_supports("avx512f");
  return present;
}

bool has_avx2() {
  static const bool present = __builtin_cpu_supports("avx2");
  return present;
}
#endif

void run_pass_group_plain(const CirclePassRecord* const* records, CirclePassState* const* states, int32 count) {
  PassGroupData<8>& g = thread_scratch<PassGroupData<8>>();
  run_pass_group<8>(records, states, count, g);
}

}  // namespace

int32 circle_pass_group_size() {
#if defined(__x86_64__)
  if (has_avx512()) return 16;
#endif
  return 8;
}

void run_circle_pass_group(const CirclePassRecord* const* records, CirclePassState* const* states, int32 count) {
  // As many circles at a time as the widest register holds; eight or fewer in a register of
  // eight, whose divisions take half the time (the operations of each lane are the same).
  for (int32 first = 0; first < count;) {
    const int32 rest = count - first;
#if defined(__x86_64__)
    if (has_avx512() && (rest > 8 || !has_avx2())) {
      const int32 take = rest < 16 ? rest : 16;
      run_pass_group_avx512(records + first, states + first, take);
      first += take;
      continue;
    }
#endif
    const int32 take = rest < 8 ? rest : 8;
#if defined(__x86_64__)
    if (has_avx2()) {
      run_pass_group_avx2(records + first, states + first, take);
      first += take;
      continue;
    }
#endif
    run_pass_group_plain(records + first, states + first, take);
    first += take;
  }
}

namespace {

// The toe-side test of slice j: true when its m_alpha lies at or below the limit.
[[gnu::always_inline]] inline bool m_alpha_too_small_at(const CirclePassRecord& r, int32 j, real computed) {
  if (r.steep[j]) return false;
  // With the base rising and the tangent not negative the quotient is not negative
  // (the safety is positive here): m is at least the cosine.
  if (r.base_sin[j] >= 0.0f && r.t[j] >= 0.0f && r.base_cos[j] > static_cast<real>(smallest_m_alpha)) return false;
  // Without a division where m clearly lies above the limit (the safety is positive):
  // (cos - limit) times the safety exceeds |sin tan| by more than every rounding, and the
  // float limit lies above the double one.
  const real sin_tan = r.base_sin[j] * r.t[j];
  if ((r.base_cos[j] - static_cast<real>(smallest_m_alpha)) * computed > std::fabs(sin_tan) * 1.001f + 1e-30f) {
    return false;
  }
  const double m =
      static_cast<double>(r.base_cos[j]) + static_cast<double>(r.base_sin[j]) * static_cast<double>(r.t[j]) / computed;
  return m <= smallest_m_alpha;
}

// The toe-side test of the slices from j on, W at a time, up to the last whole W (j then
// stands after them). Those that the two tests without a division pass over (with the same
// float operations as slice by slice) are passed over together, the others tested one by
// one. The answer does not depend on the order of the slices.
template <typename V, typename I, int W>
[[gnu::always_inline]] inline bool toe_side_blocks(const CirclePassRecord& r, real computed, int32& j) {
  constexpr real limit = static_cast<real>(smallest_m_alpha);
  for (; j + W <= r.n; j += W) {
    V sine, tangent, cosine;
    std::memcpy(&sine, r.base_sin + j, sizeof sine);
    std::memcpy(&tangent, r.t + j, sizeof tangent);
    std::memcpy(&cosine, r.base_cos + j, sizeof cosine);
    const I rising = (sine >= 0.0f) & (tangent >= 0.0f) & (cosine > limit);
    const V sin_tan = sine * tangent;
    const V absolute = (V)((I)sin_tan & 0x7fffffff);
    const I clear = (cosine - limit) * computed > absolute * 1.001f + 1e-30f;
    const I passed = rising | clear;
    if (every_lane(passed)) continue;
    for (int32 l = 0; l < W; ++l) {
      if (passed[l] == 0 && m_alpha_too_small_at(r, j + l, computed)) return true;
    }
  }
  return false;
}

// The whole test: W slices at a time, then four, then the rest one by one.
template <typename V, typename I, int W>
[[gnu::always_inline]] inline bool toe_side_test(const CirclePassRecord& r, real computed) {
  using Mask = int32 __attribute__((vector_size(lanes * sizeof(int32))));
  static_assert(lanes == 4, "the test of four slices at once");
  int32 j = 0;
  if (toe_side_blocks<V, I, W>(r, computed, j)) return true;
  if (toe_side_blocks<Lane, Mask, lanes>(r, computed, j)) return true;
  for (; j < r.n; ++j) {
    if (m_alpha_too_small_at(r, j, computed)) return true;
  }
  return false;
}

#if defined(__x86_64__)
// Eight slices at a time also where a register holds sixteen: the comparisons of sixteen
// lanes give masks that are not lanes of a register, and those take apart lane by lane.
__attribute__((target("avx2"))) bool toe_side_test_avx2(const CirclePassRecord& r, real computed) {
  return toe_side_test<PassGroupLanes<8>::Real, PassGroupLanes<8>::Int, 8>(r, computed);
}
#endif

}  // namespace

bool toe_side_m_alpha_too_small(const CirclePassRecord& r, real computed) {
#if defined(__x86_64__)
  if (has_avx2()) return toe_side_test_avx2(r, computed);
#endif
  return toe_side_test<Lane, LaneMask, lanes>(r, computed);
}

void settle_toe_side(const CirclePassRecord& r, CirclePassState& state) {
  if (state.toe_settled) return;
  state.failed = state.failed || toe_side_m_alpha_too_small(r, state.computed);
  state.toe_settled = true;
}

void finish_circle_passes(const CirclePassRecord& r, const CirclePassState& state, int32 action, int32 caption_colour) {
  SlipCircleData& d = slip_circle_data;
  const int32 n = r.n;
  const int32 loads = r.loads;
  // The per-slice records hold the shares of the last pass.
  std::memcpy(d.slice_resisting_record.range(1, n), state.share,
              sizeof(real) * static_cast<std::size_t>(n > 0 ? n : 0));
  for (int32 i = 1; i <= loads; ++i) {
    const int32 slice = r.crossing[i].slice;
    if (slice <= 0) continue;
    d.slice_resisting_record[slice] += state.nail_resisting_share[i];
    d.slice_driving_record[slice] += state.nail_driving_share[i];
  }
  const CirclePassOutcome outcome = circle_pass_outcome(r, state);
  const real computed = outcome.computed, resisting = outcome.resisting, driving = outcome.driving;
  const bool failed = outcome.failed;
  if (failed) d.evaluation_failed = true;
  if (caption_colour > 0 && !failed) {
    // The values of the force labels: the force, or with partial factors its design value.
    const ActivePartialFactors& f = active_partial_factors;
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
  const CirclePassOutcome without{d.safety_without_variable, d.resisting_without_variable, d.driving_without_variable,
                                  false};
  if (action > 0 && action_joins_final(r.definition, outcome, without)) d.action_flags[action] = 1;
}

CirclePassOutcome circle_pass_outcome(const CirclePassRecord& r, const CirclePassState& state) {
  // The toe side: a denominator m_alpha at or below its limit makes the safety meaningless.
  const bool failed = state.failed || (!state.toe_settled && toe_side_m_alpha_too_small(r, state.computed));
  if (failed) return CirclePassOutcome{safety_not_converged, 0.0f, 0.0f, true};
  return CirclePassOutcome{state.computed, state.resisting, state.driving, false};
}

bool action_joins_final(int32 definition, const CirclePassOutcome& action, const CirclePassOutcome& without) {
  if (definition != 3) return action.computed < without.computed;
  return action.driving > without.driving &&
         action.resisting > without.resisting - moment_rounding * std::fabs(without.resisting) &&
         std::fabs(action.driving - without.driving) > std::fabs(action.resisting - without.resisting);
}

namespace {

// The records and results of the last evaluations' passes and of passes run ahead for them,
// so that an evaluation that reads the same takes its passes over: the passes are a function
// of their record alone. A ring, the slot after the newest the oldest, which the next record
// takes; each circle's evaluations start at the first slot (begin_circle_pass_memo). The slots
// are large: made on first use, on pages a thread holds only where it wrote them, the same
// storage call after call; a clean state starts without a record.
constexpr int memo_slots = pass_memo_slots;
struct CirclePassSlots {
  CirclePassRecord records[memo_slots];
  CirclePassState states[memo_slots];
};
struct CirclePassMemo {
  core::ZeroedBlock<CirclePassSlots> slots;
  bool valid[memo_slots];
  int newest;
  CirclePassRecord* records() { return made().records; }
  CirclePassState* states() { return made().states; }
  CirclePassSlots& made() {
    if (!slots) slots = core::make_zeroed<CirclePassSlots>();
    return *slots;
  }
};
// Each thread keeps its own (its answers are a function of their records alone).
thread_local CirclePassMemo circle_pass_memo{};
PELLISTO_RESET_AREA(circle_pass_memo);

// The slot of a remembered record that reads the same as the one in `slot`, -1 when none does.
int remembered_passes(CirclePassMemo& m, int slot) {
  for (int k = 0; k < memo_slots; ++k) {
    const int other = (m.newest - k + memo_slots) % memo_slots;
    if (other != slot && m.valid[other] && same_pass_input(m.records()[slot], m.records()[other])) return other;
  }
  return -1;
}

}  // namespace

bool same_pass_input(const CirclePassRecord& a, const CirclePassRecord& b) {
  if (a.n != b.n || a.used != b.used || a.loads != b.loads || a.definition != b.definition ||
      a.any_steep != b.any_steep) {
    return false;
  }
  const auto same = [](const auto* x, const auto* y, int32 count) {
    return count <= 0 || std::memcmp(x, y, sizeof(*x) * static_cast<std::size_t>(count)) == 0;
  };
  const real scalars_a[] = {a.radius, a.passive_term, a.active_term, a.driving_moment, a.gamma_g_a, a.inv_gamma_anchor};
  const real scalars_b[] = {b.radius, b.passive_term, b.active_term, b.driving_moment, b.gamma_g_a, b.inv_gamma_anchor};
  // The lanes of the slices are products of the values compared (fill_slice_lanes), and a
  // record prepared for a group leaves them unset: they are not compared. The values that
  // tell records of one circle apart come first.
  return same(scalars_a, scalars_b, 6) && same(&a.crossing[1], &b.crossing[1], a.loads) &&
         same(a.numerator, b.numerator, a.n) && same(a.t, b.t, a.n) && same(a.base_sin, b.base_sin, a.n) &&
         same(a.base_cos, b.base_cos, a.n) && same(a.steep, b.steep, a.n);
}

void copy_circle_pass_record(const CirclePassRecord& from, CirclePassRecord& to) {
  copy_pass_values(from, to);
  const std::size_t used = static_cast<std::size_t>(std::max(from.used, 0));
  std::memcpy(to.cos_a, from.cos_a, sizeof(CirclePassLane) * used);
  std::memcpy(to.sin_t, from.sin_t, sizeof(CirclePassLane) * used);
  std::memcpy(to.top, from.top, sizeof(CirclePassLane) * used);
}

void copy_circle_pass_state(const CirclePassRecord& record, const CirclePassState& from, CirclePassState& to) {
  to.eta = from.eta;
  to.computed = from.computed;
  to.resisting = from.resisting;
  to.driving = from.driving;
  to.pass = from.pass;
  to.failed = from.failed;
  to.toe_settled = from.toe_settled;
  const std::size_t shares = static_cast<std::size_t>(std::max(record.used, 0)) * circle_pass_lanes;
  std::memcpy(to.share, from.share, sizeof(real) * shares);
  if (record.loads > 0) {
    const std::size_t loads = static_cast<std::size_t>(record.loads);
    std::memcpy(&to.nail_driving_share[1], &from.nail_driving_share[1], sizeof(real) * loads);
    std::memcpy(&to.nail_resisting_share[1], &from.nail_resisting_share[1], sizeof(real) * loads);
  }
}

void remember_circle_passes(const CirclePassRecord& record, const CirclePassState& state) {
  CirclePassMemo& m = circle_pass_memo;
  m.newest = (m.newest + 1) % memo_slots;
  copy_circle_pass_record(record, m.records()[m.newest]);
  copy_circle_pass_state(record, state, m.states()[m.newest]);
  m.valid[m.newest] = true;
}

namespace {

// The passes of the record in the memo's next slot, made by `prepare`: those of a remembered
// record that reads the same where there is one; then the results into slip_circle_data.
template <typename Prepare>
void iterate_prepared(int32 action, int32 caption_colour, Prepare&& prepare) {
  // The final evaluation of a circle with nail loads and no variable action repeats the one
  // without variable actions, and passes run ahead serve the actions: their passes stand.
  CirclePassMemo& m = circle_pass_memo;
  const int next = (m.newest + 1) % memo_slots;
  CirclePassRecord* const records = m.records();
  CirclePassState* const states = m.states();
  m.valid[next] = false;
  prepare(records[next]);
  const int same = remembered_passes(m, next);
  if (same >= 0) {
    copy_circle_pass_state(records[next], states[same], states[next]);
  } else {
    run_circle_passes(records[next], states[next]);
  }
  m.newest = next;
  m.valid[next] = true;
  finish_circle_passes(records[next], states[next], action, caption_colour);
}

}  // namespace

void iterate_circle_safety(int32 /*mode*/, int32 action, int32 caption_colour) {
  iterate_prepared(action, caption_colour, [action](CirclePassRecord& r) { prepare_circle_passes(action, r); });
}

void iterate_action_safety(const CirclePassRecord& none, const real* loads, int32 action, int32 caption_colour) {
  iterate_prepared(action, caption_colour, [&](CirclePassRecord& r) {
    // What prepare_circle_passes reads besides the record: the factor set, as it takes it.
    load_circle_factor_set();
    const real* joining[] = {loads};
    prepare_action_passes(none, joining, action <= 110 ? 1 : 0, slip_circle_data.driving_moment, r);
  });
}

const CirclePassRecord& last_circle_pass_record() {
  CirclePassMemo& m = circle_pass_memo;
  return m.records()[m.newest];
}

void begin_circle_pass_memo() { circle_pass_memo.newest = memo_slots - 1; }

namespace {

// The safety of a circle as the lowest circle and the table of drawn arcs take it.
real recorded_safety(real safety) {
  if (safety < 0.0001f) return 0.0001f;
  if (safety > 100.0f) return 100.0f;
  return safety;
}

}  // namespace

bool takes_minimum_circle(real safety) { return recorded_safety(safety) < slip_circle_data.minimum_circle.safety; }

void record_circle_result() {
  const SlipCircleData& d = slip_circle_data;
  record_circle_result_of(d.trial_centre_x, d.trial_centre_y, d.trial_radius,
                          d.active_wedge_state + 10 * d.passive_wedge_state, d.drawn_arc_count, d.slice_count,
                          d.slice_driving_record, d.circle_row_forces);
}

void record_circle_result_of(real centre_x, real centre_y, real radius, int32 wedge_code, int32 drawn_arc_row,
                             int32 slice_count, const SliceValues& driving_record, const CircleLoadValues& row_forces) {
  SlipCircleData& d = slip_circle_data;
  const real eta = recorded_safety(d.circle_safety);
  if (drawn_arc_row >= 1) d.drawn_arc_ends[drawn_arc_row][5] = eta;
  MinimumCircle& m = d.minimum_circle;
  if (eta < m.safety) {
    m.safety = eta;
    m.centre_x = centre_x;
    m.centre_y = centre_y;
    m.radius = radius;
    m.resisting_moment = d.resisting_moment;
    m.driving_moment = d.driving_moment;
    m.wedge_code = wedge_code;
    // Beyond its slices the tables hold what earlier circles left: not the circle's.
    const int32 n = std::clamp<int32>(slice_count, 0, max_slices);
    m.resisting_record = {};
    m.driving_record = {};
    std::copy_n(d.slice_resisting_record.range(1, n), n, m.resisting_record.range(1, n));
    std::copy_n(driving_record.range(1, n), n, m.driving_record.range(1, n));
    // The forces of the rows go with the circle, as its stage result shows them.
    m.row_forces = row_forces;
    m.found = 1;
    // A unit on a worker found it from its own lowest circle: the main thread takes it where it
    // is lower than its own, in the order of the units.
    kit::note_in_unit([found = m] {
      MinimumCircle& lowest = slip_circle_data.minimum_circle;
      if (found.safety < lowest.safety) lowest = found;
    });
  }
}

}  // namespace calc
