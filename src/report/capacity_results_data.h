// The nail and anchor capacity of the results report: per entry of all_nail_rows the
// design load and the two design resistances. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace report {

struct CapacityResults {
  using Entries = core::fixed_array<real, 1, task::max_all_rows, "capacity_entries">;
  Entries design_load;        // "Beanspruchung P_d" (kN)
  Entries first_resistance;   // first design resistance (kN)
  Entries second_resistance;  // second design resistance (kN); 0 or less: none
};

// Written by the nail-capacity section of the results report.
extern CapacityResults capacity_results;

}  // namespace report
