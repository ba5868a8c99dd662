// The steps of the external-stability check of the nailed block that its driver is made
// of: the row lengths of the check, the candidate back planes and the result by which the
// governing candidate is chosen.
#pragma once

#include <functional>

#include "calc/block/block_results_data.h"
#include "calc/facing/facing_results_data.h"
#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

inline constexpr int32 max_back_plane_candidates = 104;

// The possible upper ends of the block's back plane, in the order they are found.
struct BackPlaneCandidates {
  int32 count = 0;
  core::fixed_array<real, 1, max_back_plane_candidates, "candidate_x"> x{};
  core::fixed_array<real, 1, max_back_plane_candidates, "candidate_y"> y{};
};

// The lengths the rows take during the check: the optimised lengths of the final state
// when they are to be used and a polygonal method found them.
struct CheckLengthChoice {
  bool replaced = false;
  core::fixed_array<real, 1, task::max_all_rows, "check_lengths"> lengths{};
};

void optimised_check_lengths(CheckLengthChoice& choice);
// The candidates for the base corner K: the row ends that lie flatter than the friction
// angle extended to the ground, the point above K, and points on the ground between it
// and the candidate before it (at most 104; further points are left out).
int32 collect_back_plane_candidates(real x_k, real y_k, BackPlaneCandidates& list);
// The lowest result of the candidate in hand: the governing ratio of its records (the
// sliding ratio when the bearing check is off), 0 for a case that is not satisfied,
// 1e11 without a result.
real candidate_result(bool bearing);

// The governing candidate so far: its result and what the check left of it. A candidate
// replaces it only with a lower result, so that the first of equal results stays.
struct GoverningCandidate {
  bool any = false;
  real governing = 0.0f;
  BlockCheckResults results{};
  BlockBackPoint back_point{};
  BlockBasePoints base{};
  BlockBaseResultants resultants{};
  real friction = 0.0f;  // along the block base (degrees)
  RowForceMaxima::Entries force{}, permanent{};
  // Keeps the candidate in hand when its result is the lowest so far.
  void offer(real result);
  // The governing candidate's results back in the shared areas.
  void put_back() const;
};

// Told the result of every candidate back plane the driver has checked, with its number;
// empty (nothing is told) except while a test watches the candidates.
extern std::function<void(int32 candidate, real result)> block_candidate_listener;

}  // namespace calc
