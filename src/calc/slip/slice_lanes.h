// How many slices the slice steps take together in one register: sixteen with AVX-512, eight
// with AVX2, four with SSE2, as the processor running the program has them. Every width
// computes each slice with the operations of the one-by-one steps, in their order.
#pragma once

#include "core/types.h"

namespace calc {

// The widest group of slices the processor takes together: 16, 8, 4 or 1.
int32 processor_slice_lanes();
// The widest group the slice steps take now: processor_slice_lanes(), or less under a limit.
int32 slice_lanes_in_use();
// Limits the slice steps to groups of at most `lanes` slices (1 takes them one by one; 0
// lifts the limit, as a clean state has it), so that the widths can be compared.
void limit_slice_lanes(int32 lanes);

}  // namespace calc
