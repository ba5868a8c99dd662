// The partial safety factor sets: proposed values per standard, design
// situation and consequence class for the mask fields (group 0), and the
// factors in force for the next calculation step (group 1).
#pragma once

#include "core/types.h"

namespace calc {

// Kinds of factor set.
enum FactorKind : int32 {
  factors_neutral = 0,
  factors_facing_design = 1,
  factors_bearing = 2,
  factors_circle_step = 3,
  factors_polygon_stages = 4,
  factors_polygon_final = 5,
  factors_circle_stages = 6,
  factors_circle_final = 7,
  factors_capacity_stages = 14,
  factors_capacity_final = 15,
};

inline constexpr int32 factors_to_fields = 0;  // group 0: the fields the masks show
inline constexpr int32 factors_in_force = 1;   // group 1: active_partial_factors

// Writes the factors of `kind` for the standard `code`, the design situation
// (or load case) and the consequence class: group 0 into partial_factor_sets,
// group 1 into active_partial_factors. Never fails; a combination without
// values leaves the reset values (1.0). Kinds and groups not listed change nothing.
void set_partial_safety_factors(int32 kind, int32 group, int32 code, int32 situation, int32 consequence_class);

// The standard code of the factor tables and the situation and class they are read with.
struct FactorChoice {
  int32 code;
  int32 situation;
  int32 consequence_class;
};

// The arguments of the factor tables for a panel's selections (load-case class, design
// situation, consequence class) under the task's safety standard; `situation_offset` moves the
// situation of EC 7 to the lists of another panel. A standard the masks never produce is taken
// as global safety, whose factors are all 1, as the calculation has always taken it.
FactorChoice factor_choice_for_standard(int32 load_case, int32 situation, int32 consequence_class,
                                        int32 situation_offset);

// The circle factors of a state (task::stages_state or task::final_state) from the tables for
// the task's circle selections, into `group`; the circle step's two water factors follow the
// state's water factor. What the circle analysis of that state reads; no other field changes.
void set_circle_factor_defaults(int32 state, int32 group);

}  // namespace calc
