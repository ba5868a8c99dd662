// The Bishop iteration of a trial circle in three parts: the setup gathers everything the
// passes read into a record of its own, the passes work on that record alone, and the tail
// writes the results back into slip_circle_data. The passes of independent circles can so
// run together: the sum of each pass is one chain of additions in slice order, and with one
// circle in each lane of a register the chains of several circles advance at once.
//
// In short: the Bishop iteration as setup, passes and tail; the passes of up to 16 circles with one
// circle in each lane of a register, in the widest registers the processor has, chosen at run time,
// eight or fewer in a register of eight, `circle_safety.cpp` compiled without fused multiply-adds;
// identical passes taken over, found by their whole record among those last kept.
#pragma once

#include "calc/slip/slip_circle_data.h"
#include "core/types.h"
#include "core/zeroed_block.h"

namespace calc {

inline constexpr int circle_pass_lanes = 4;
// The most circles evaluated as one group (its trials, whose passes run together, at most
// circle_pass_group_size()).
inline constexpr int max_circle_group = 32;
inline constexpr int circle_pass_lane_count = (max_slices + circle_pass_lanes - 1) / circle_pass_lanes;
using CirclePassLane = real __attribute__((vector_size(circle_pass_lanes * sizeof(real))));

// The crossing of one nail load with the circle, which does not change between passes.
struct CircleNailCrossing {
  int32 slice;
  int32 state;
  int32 type;
  real force;
  real angle;
  real distance;
  real moment_sign;
  // Terms that do not change from pass to pass.
  real cos_angle;
  real sin_theta;
  real cos_theta_alpha;
};

// What the passes of one circle read; slice j at index j - 1, nail load i at index i.
struct CirclePassRecord {
  int32 n;
  int32 used;  // lanes in use
  int32 loads;
  int32 definition;
  bool any_steep;
  real radius;
  real passive_term;
  real active_term;
  real driving_moment;
  real gamma_g_a;
  real inv_gamma_anchor;
  // The parts of m_j and of T_j R / m_j that do not change between passes, in lanes of four.
  CirclePassLane cos_a[circle_pass_lane_count];
  CirclePassLane sin_t[circle_pass_lane_count];
  CirclePassLane top[circle_pass_lane_count];
  // tan(phi_d), the numerator T_j, the base sine and cosine, and whether the base is steeper
  // than the evaluated friction allows.
  real t[max_slices];
  real numerator[max_slices];
  real base_sin[max_slices];
  real base_cos[max_slices];
  bool steep[max_slices];
  CircleNailCrossing crossing[max_circle_loads + 1];
};

// Where the passes of one circle ended.
struct CirclePassState {
  real eta;
  real computed;
  real resisting;
  real driving;
  int32 pass;
  bool failed;
  // The toe side has been checked: failed holds its verdict too.
  bool toe_settled;
  // The shares T_j R / m_j of the last pass, slice j at j - 1, and the nail shares.
  real share[circle_pass_lane_count * circle_pass_lanes];
  real nail_driving_share[max_circle_loads + 1];
  real nail_resisting_share[max_circle_loads + 1];
};

// The record of the circle in slip_circle_data for an action (action_none, an action
// number, action_flagged); also finds the nail crossings and marks their rows. Without
// `lanes_of_slices` the lanes that run_circle_passes reads stay unset: the record serves
// run_circle_pass_group and same_pass_input only.
void prepare_circle_passes(int32 action, CirclePassRecord& record, bool lanes_of_slices = true);
// The record of variable actions from the circle's record without variable actions: what
// prepare_circle_passes gives for them (for one action, or for those flagged), without
// finding the nail crossings and marking their rows once more. `loads`: the loads of each
// action that joins the numerators (those up to 110), slice j at j - 1; `driving_moment`: the
// driving moment with the actions, as circle_driving_moment gives it. Without
// `lanes_of_slices` the lanes that run_circle_passes reads stay unset.
void prepare_action_passes(const CirclePassRecord& none, const real* const* loads, int32 count, real driving_moment,
                           CirclePassRecord& record, bool lanes_of_slices = true);
// The passes of one circle.
void run_circle_passes(const CirclePassRecord& record, CirclePassState& state);
// The passes of a group of circles, several in the lanes of one register; each stops on its
// own, every operation of each as in run_circle_passes. Circles with nail loads run one by
// one.
void run_circle_pass_group(const CirclePassRecord* const* records, CirclePassState* const* states, int32 count);
// The circles whose passes run_circle_pass_group runs at once on this processor.
int32 circle_pass_group_size();
// True when the safety leaves a base denominator m_alpha of the toe side at or below its limit.
bool toe_side_m_alpha_too_small(const CirclePassRecord& record, real computed);
// True when the passes of the two records read the same values (the lanes of the slices
// follow from the values compared).
bool same_pass_input(const CirclePassRecord& a, const CirclePassRecord& b);
// Keeps the passes of a record for the next evaluations that repeat them (as
// iterate_circle_safety keeps its own): those of the last max_passes_ahead records kept, and
// of as many evaluations after them, stand.
inline constexpr int max_passes_ahead = 8;
// The records the memo holds: a record kept, or made by an evaluation, stays as it is while
// fewer than this many records are kept or made after it.
inline constexpr int pass_memo_slots = 2 * max_passes_ahead + 2;
void remember_circle_passes(const CirclePassRecord& record, const CirclePassState& state);
// Copies of a record and of the state of its passes with what the passes, same_pass_input and
// finish_circle_passes read: the lanes, slices and nail loads in use (the rest is not read).
// `record`: the record the state belongs to.
void copy_circle_pass_record(const CirclePassRecord& from, CirclePassRecord& to);
void copy_circle_pass_state(const CirclePassRecord& record, const CirclePassState& from, CirclePassState& to);
// iterate_circle_safety for variable action `action` (> 0) of the circle whose record without
// variable actions is `none`, after circle_driving_moment(action): its record from `none` and
// the action's loads (slice j at j - 1), as prepare_action_passes makes it, instead of from
// the slices once more. The nail crossings, their forces and row marks stand as the
// preparation of `none` left them, which is what preparing them again would leave. `none`
// must stay as it is: a record of the memo (last_circle_pass_record) does so only for fewer
// than pass_memo_slots evaluations and kept records after it.
void iterate_action_safety(const CirclePassRecord& none, const real* loads, int32 action, int32 caption_colour);
// The record of the last evaluation's passes (iterate_circle_safety).
const CirclePassRecord& last_circle_pass_record();
// Called as a circle's evaluations begin: they take the memo's slots from the first on, so that a
// thread writes only as many slots as one circle's evaluations take (the passes an evaluation
// takes over are mostly those of the same circle). The records of the circles before stay in
// the memo until their slots are taken.
void begin_circle_pass_memo();
// Checks the toe side once for the state (see toe_side_m_alpha_too_small): failed then holds
// its verdict too.
void settle_toe_side(const CirclePassRecord& record, CirclePassState& state);
// The safety, resisting and driving moment that the passes give (the safety of a failed
// circle, moments of 0), and whether the circle failed, the toe side included.
struct CirclePassOutcome {
  real computed;
  real resisting;
  real driving;
  bool failed;
};
CirclePassOutcome circle_pass_outcome(const CirclePassRecord& record, const CirclePassState& state);
// True when a variable action whose passes gave `action` joins the final evaluation of a
// circle whose passes without variable actions gave `without`.
bool action_joins_final(int32 definition, const CirclePassOutcome& action, const CirclePassOutcome& without);
// Writes the results of the passes into slip_circle_data: the slice records, the safety and
// moments, the caption and the flag of the action.
void finish_circle_passes(const CirclePassRecord& record, const CirclePassState& state, int32 action,
                          int32 caption_colour);

// The calling thread's scratch record of type T (plain values, all 0 at the start), made on its
// first use as zero bytes that stay unmapped until written: a thread holds in memory only the
// parts its evaluations write, and a thread that evaluates no circle none.
template <typename T>
T& thread_scratch() {
  static thread_local core::ZeroedBlock<T> scratch;
  if (!scratch) scratch = core::make_zeroed<T>();
  return *scratch;
}

}  // namespace calc
