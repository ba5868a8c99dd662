// The governing values of the checks as the safety summary and the result legend read
// them from the result records: what counts as no result, the punching row and the
// largest design load of the nail and anchor capacity.
#pragma once

#include "core/types.h"

namespace pictures {

// A governing safety factor is a result of its check (not 9999 or above, not the
// markers 1e11, 20000 and -100, not 0 or below).
bool is_safety_result(real factor);

// The row of largest punching value over every row of every wall section: its punching
// force and its second value; marked when its status word says the check is not met.
struct PunchingRow {
  real force = 0.0f;
  real second_value = 0.0f;
  bool marked = false;
};
PunchingRow governing_punching_row();
// The second value of the row of largest punching force (by magnitude); 0 without rows.
real second_value_at_largest_punching_force();

// The largest "Beanspruchung P_d" over all rows (row 1 and 0 when there is none), and
// whether it exceeds a design resistance of that row.
struct CapacityRow {
  int32 row = 1;
  real design_load = 0.0f;
  bool exceeded = false;
};
CapacityRow governing_capacity_row();

// The load case of the bearing value of the nailed block: 1 when load case 1 has a
// result, else 6 when load case 6 has one, else 0.
int32 bearing_load_case();
// The bearing value of that load case by the bearing method: the safety factor (methods
// 1 to 3) or the utilisation (methods 4 to 9); false when there is none.
bool block_bearing_value(int32 load_case, real& value);

// The governing bending design of the facing over every design point of every wall
// section in the table of the design code: the largest reinforcement area with its
// moment, marked when the design of that point is not met.
struct BendingDesign {
  real moment = 0.0f;
  real largest_area = 0.0f;
  bool marked = false;
};
BendingDesign governing_bending_design(int32 design_code);

}  // namespace pictures
