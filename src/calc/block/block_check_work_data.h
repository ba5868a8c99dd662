// The work area of the block check that the forces on a sliding body use as scratch:
// the triangle being weighed and its sums per layer. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

struct BlockCheckWork {
  // The three corners of the triangle being weighed; the fourth repeats the first.
  core::fixed_array<real, 1, 4, "body_triangle_x"> body_triangle_x;
  core::fixed_array<real, 1, 4, "body_triangle_y"> body_triangle_y;
  // Per layer: the triangle's area above and below the water level (m2).
  core::fixed_array<real, 1, task::max_layers, "dry_area_sums"> dry_area_sums;
  core::fixed_array<real, 1, task::max_layers, "submerged_area_sums"> submerged_area_sums;
  // Per layer: the length of the triangle's first side inside it (m).
  core::fixed_array<real, 1, task::max_layers, "layer_length_sums"> layer_length_sums;
  // Sum of the weights and of weight times abscissa since the caller last cleared them.
  real weight_sum;
  real weight_moment_sum;
};

extern BlockCheckWork block_check_work;

}  // namespace calc
