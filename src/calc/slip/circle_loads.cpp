// The area loads on the slices of a trial circle (permanent loads in the slice table, each
// variable load an action of its own) and the driving moment about the circle centre.
//
// Speed: an area load is spread only over the slices it may reach.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 run_without_variable_loads = 2;

// The force of a linear area load from xs to xe (intensities qs, qe) on the slice from xl to xr.
real area_load_on_slice(real xs, real xe, real qs, real qe, real xl, real xr, real b) {
  const auto q = [&](real x) { return core::interpolate_linear(qs, qe, xs, xe, x); };
  if (xl <= xs && xr >= xe) return (xe - xs) * (qs + qe) / 2.0f;
  if (xl <= xs && xs <= xr && xr <= xe) return (xr - xs) * (qs + q(xr)) / 2.0f;
  if (xs <= xl && xr <= xe) return b * (q(xl) + q(xr)) / 2.0f;
  if (xs <= xl && xl <= xe && xe <= xr) return (xe - xl) * (q(xl) + qe) / 2.0f;
  return 0.0f;
}

// Narrows the slices first..last to those the load from xs to xe may reach. A slice that ends
// before the lower of xs and xe or begins beyond the higher one takes no force from the load
// (area_load_on_slice gives 0 there), and a force of 0 times a factor of at least +0 changes
// nothing: the variable loads stand at +0 from their clearing, and a zero added to a load or
// moment (never -0: they start at +0) leaves it as it is.
void passed_by_load(real xs, real xe, real factor, int32& first, int32& last) {
  const SlipCircleData& d = slip_circle_data;
  const real b = d.slice_width;
  if (!(factor >= 0.0f) || std::signbit(factor) || !std::isfinite(factor) || !(b > 0.0f) || !std::isfinite(b) ||
      !std::isfinite(d.trial_centre_x) || last < first) {
    return;
  }
  const real lo = std::min(xs, xe), hi = std::max(xs, xe);
  const real* centre = d.slice_centre_x.range(first, last);
  const int32 base = first;
  const auto left = [&](int32 j) { return centre[j - base] - b / 2.0f; };
  // The slices before the load and those beyond it, a run at each end as the centres rise:
  // their ends, from where the width puts them.
  const real start = centre[0];
  first = first_slice_where(first, last, static_cast<real>(base) + (lo - start) / b,
                            [&](int32 j) { return !(std::isfinite(centre[j - base]) && left(j) + b < lo); });
  last = first_slice_where(first, last, static_cast<real>(base) + (hi - start) / b + 1.0f,
                           [&](int32 j) { return std::isfinite(centre[j - base]) && left(j) > hi; }) -
         1;
}

}  // namespace

void slice_external_loads() {
  if (task::option_switches[task::switch_area_loads_present] != 1) return;
  SlipCircleData& d = slip_circle_data;
  const task::AreaLoadTable& loads = task::area_load_table;
  const int32 count = loads.load_count < task::max_area_loads ? loads.load_count : task::max_area_loads;
  for (int32 i = 1; i <= count; ++i) {
    load_circle_factor_set();
    ActivePartialFactors& f = active_partial_factors;
    if (earth_pressure_work.load_flag == run_without_variable_loads) f.active_circle_gamma_q = 0.0f;
    const bool variable = loads.load_variable[i] == 1;
    const real factor = variable ? f.active_circle_gamma_q : f.active_circle_gamma_g_a;
    const int32 action = area_load_action_base + i;
    const real qs = loads.load_start[i], qe = loads.load_end[i];
    if (qs <= 0.0f && qe <= 0.0f) continue;
    const real xs = loads.x_start[i], xe = loads.x_end[i];
    const real b = d.slice_width;
    int32 first = 1, last = d.slice_count;
    passed_by_load(xs, xe, factor, first, last);
    const real* centre = d.slice_centre_x.range(first, last);
    const real xc = d.trial_centre_x;
    if (last < first) {
      // No slice to load.
    } else if (variable) {
      auto* rows = d.action_slice_loads.range(first, last);
      for (int32 j = first; j <= last; ++j) {
        const real xl = centre[j - first] - b / 2.0f;
        rows[j - first][action] = area_load_on_slice(xs, xe, qs, qe, xl, xl + b, b) * factor;
      }
    } else {
      real* load = d.slice_load.range(first, last);
      real* moment = d.slice_load_moment.range(first, last);
      for (int32 j = first; j <= last; ++j) {
        const real xl = centre[j - first] - b / 2.0f;
        const real force = area_load_on_slice(xs, xe, qs, qe, xl, xl + b, b);
        load[j - first] += force * factor;
        moment[j - first] += force * factor * (centre[j - first] - xc);
      }
    }
    if (variable) {
      d.written_actions[(action - 1) / 64] |= std::uint64_t{1} << ((action - 1) % 64);
      if (action > d.last_action_in_use) d.last_action_in_use = action;
    }
  }
}

void circle_driving_moment(int32 action) {
  SlipCircleData& d = slip_circle_data;
  const int32 n = d.slice_count;
  const int32 cleared = d.slices_in_use > n ? d.slices_in_use : n;
  std::fill_n(d.slice_driving_record.range(1, cleared), cleared, 0.0f);
  const real h1 = d.end_water_forces[1], a1 = d.end_water_forces[2];
  const real hn = d.end_water_forces[3], an = d.end_water_forces[4];
  d.slice_driving_record[1] = -h1 * a1;
  d.slice_driving_record[n] = hn * an;
  real moment = hn * an - h1 * a1;
  const real* weight = d.slice_weight.range(1, n);
  const real* surface_water = d.slice_surface_water.range(1, n);
  const real* radius = d.slice_base_radius.range(1, n);
  const real* sine = d.slice_base_sin.range(1, n);
  const real* load_moment = d.slice_load_moment.range(1, n);
  // The terms four slices at a time, each with the operations of one slice alone, and then
  // added one after the other in slice order.
  using Lane = real __attribute__((vector_size(4 * sizeof(real))));
  int32 j = 0;
  for (; j + 4 <= n; j += 4) {
    Lane w, s, r, a, m;
    std::memcpy(&w, weight + j, sizeof w);
    std::memcpy(&s, surface_water + j, sizeof s);
    std::memcpy(&r, radius + j, sizeof r);
    std::memcpy(&a, sine + j, sizeof a);
    std::memcpy(&m, load_moment + j, sizeof m);
    const Lane term = (w + s) * r * a + m;
    moment += term[0];
    moment += term[1];
    moment += term[2];
    moment += term[3];
  }
  for (; j < n; ++j) moment += (weight[j] + surface_water[j]) * radius[j] * sine[j] + load_moment[j];
  const auto add_action = [&](int32 r) {
    real sum = 0.0f;
    for (int32 j = 1; j <= n; ++j) sum += d.action_slice_loads[j][r] * radius[j - 1] * sine[j - 1];
    moment += sum;
  };
  if (action > 0) add_action(action);
  if (action == action_flagged) {
    for (int32 r = 1; r <= d.last_action_in_use; ++r) {
      if (d.action_flags[r] == 1) add_action(r);
    }
  }
  d.driving_moment = moment;
}

}  // namespace calc
