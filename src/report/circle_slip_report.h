// The table of the critical circles shared by the results chapter and the
// short results printout.
#pragma once

#include "core/types.h"

namespace report {

// The first state (0 the final state .. the stage count) with the smallest eta.
int32 smallest_circle_state();
// The stage rows, an empty paragraph, the final-state row and the footnotes of the block flag.
void write_circle_table_rows();

}  // namespace report
