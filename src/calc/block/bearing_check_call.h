// What one call of a bearing-capacity check of the block base keeps from its start to its
// end, and the steps that the check of methods 1 to 8 and that of method 9 share.
#pragma once

#include "calc/block/block_check_work_data.h"
#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

struct BearingCall {
  // The unit weights of the task, put back at the end of the call.
  core::fixed_array<real, 1, task::max_layers, "saved_gamma"> gamma;
  core::fixed_array<real, 1, task::max_layers, "saved_gamma_buoyant"> gamma_buoyant;
  // The characteristic resultants, and the variable one as the block left it.
  BaseForce permanent_char, variable_char, variable_entered;
  // The base corners as the block gave them (the check moves them below the ground).
  BlockBasePoints entered_base{};
  bool variable_present = false;
  bool weights_divided = false;
};

// The level of the base line at x.
real base_level_at(real x);
// Components of a force on the base parallel (t) and normal (n) to it.
void base_components(const BaseForce& f, real alpha, real& t, real& n);
// Preparation of the call (factor class as for set_partial_safety_factors); false when
// no case is evaluated (the resultant far behind the middle of the base, stored as not
// satisfied).
bool prepare_bearing_check(BearingCall& call, int32 factor_class, bool extra_case);
// The loads of verification case c: all loads (c = 1) or the permanent ones.
void set_case_loads(const BearingCall& call, bool permanent_only);
// The two tests of a check resultant outside the base: true when it lies outside (stored
// as not satisfied, the call ends).
bool resultant_outside_base();
// Why a case is not satisfied as a whole.
enum class UnsatisfiedBy { outside_base, beyond_third };
// Stores the case in hand as not satisfied: no resistance, a ratio of 0 and the
// eccentricity class 3, with the warning of the reason.
void store_unsatisfied_case(int32 record, UnsatisfiedBy reason);
// Stores record `record` of the case in hand, or the case as not satisfied when its
// resultant lies more than b/3 behind the middle of the base.
void store_case_result(int32 record);
// The picture of an evaluation: system, footing line, failure body, caption, pause.
void draw_evaluation_picture(int32 record, int32 caption_mode, int32 picture_flag);
// The restore at the end of every call.
void finish_bearing_check(const BearingCall& call);

}  // namespace calc
