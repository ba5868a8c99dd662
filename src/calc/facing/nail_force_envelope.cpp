// The nail-force envelope: the forces of the governing polygonal slip bodies shared among the
// rows, the largest characteristic force of every row over the slip surfaces, circles, block
// check and facing, and the largest design force of every row over all checks.
#include <cmath>

#include "calc/calc.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Spreads the total force of each slip body over the nail rows in proportion to stored row
// weights, then reduces the results to governing values per row. collect_nail_row_forces selects
// one of three passes by its mode, and the passes share data through global tables, not arguments.
// The characteristic pass keeps running maxima, so a later check replaces an entry only when its
// force is larger. The design pass first loads the partial factors, then reads the row blocks for
// safety standard 1 or the stored design row forces otherwise, so those tables must be filled
// before it runs.
constexpr int32 message_default_load_factors = 7140;
constexpr real default_gamma_g = 1.35f;
constexpr real default_gamma_q = 1.5f;
constexpr int circle_ratio_entries = 20;

// Returns a reference into the shared maxima table, so an assignment through this helper changes
// what the later passes read.
real& block(int b, int32 st, int32 n) { return row_force_maxima.blocks[b][st][n]; }
real stage_value(int32 m, int32 st, int q) { return polygonal_stage_results.values[m][st][q]; }
real row_weight(int32 m, int32 st, int32 n) { return polygonal_row_results.row_force[m][st][n]; }

// The sum of the row weights of a result set and stage.
real weight_sum(int32 m, int32 st) {
  real sum = 0.0f;
  for (int32 j = 1; j <= task::all_nail_rows.entry_count; ++j) sum += row_weight(m, st, j);
  return sum;
}

// The share of a body's total of entry n; a stage without rows' weights (not searched) gives 0.
real share(real total, real sum, real weight) { return sum != 0.0f ? total / sum * weight : 0.0f; }

int32 entry_count() { return std::min<int32>(task::all_nail_rows.entry_count, task::max_all_rows); }
// Stages run from 0 to this value inclusive, so a loop over them executes at least once. A
// negative table count becomes 0 and a large one stops at last_result_stage.
int32 stage_count() {
  return std::max<int32>(0, std::min<int32>(task::construction_stage_table.stage_count, last_result_stage));
}

void share_body_forces() {
  const int32 m = task::recalculation_input.sliding_bodies;
  // The body number doubles as the result set index, so a number outside 1 to result_set_count
  // must not reach the tables.
  if (m < 1 || m > result_set_count || entry_count() == 0) return;
  for (int32 st = 0; st <= stage_count(); ++st) {
    const real sum = weight_sum(m, st);
    for (int32 j = 1; j <= entry_count(); ++j) {
      // With a stage total of 120, a weight sum of 40 and a row weight of 10, the row receives 120
      // / 40 * 10 = 30.
      const real v = share(stage_value(m, st, sq_total_force), sum, row_weight(m, st, j));
      const bool positive = v > 0.0f;
      block(rf_polygonal_force, st, j) = positive ? v : 0.0f;
      // The permanent part follows the sign of the total: when the total is cut to 0, the
      // permanent part is dropped as well, so no row keeps a permanent force without a total.
      block(rf_polygonal_permanent, st, j) =
          positive ? share(stage_value(m, st, sq_total_permanent), sum, row_weight(m, st, j)) : 0.0f;
    }
  }
}

void characteristic_envelope() {
  NailForceEnvelope& e = nail_force_envelope;
  // A ratio of 1 means no scaling. It has to be restored before the rows are handled, because a
  // row whose circle force does not govern keeps this value and may still use it for its second
  // force.
  for (int32 n = 1; n <= circle_ratio_entries; ++n) circle_force_ratio.values[n] = 1.0f;
  const int32 standard = task::slip_surface_options.safety_standard;
  const int32 stages = stage_count();
  for (int32 n = 1; n <= entry_count(); ++n) {
    real m1 = 0.0f;
    real m2 = 0.0f;
    for (int32 m = 1; m <= result_set_count; ++m) {
      if (!method_on(m)) continue;
      real best_a = core::undefined_value, best_b = 0.0f;
      for (int32 st = 0; st <= stages; ++st) {
        const real sum = weight_sum(m, st);
        const real a = share(stage_value(m, st, sq_total_force), sum, row_weight(m, st, n));
        const real b = share(stage_value(m, st, sq_total_permanent), sum, row_weight(m, st, n));
        // For standard 2 the second result set enters the blocks with its required forces, while a
        // and b keep the shares of the total force. The largest and the second envelope can
        // therefore differ for the same row.
        if (standard == 2 && m == 2) {
          block(rf_polygonal_force, st, n) = share(stage_value(2, st, sq_required_force), sum, row_weight(2, st, n));
          block(rf_polygonal_permanent, st, n) =
              share(stage_value(2, st, sq_required_permanent), sum, row_weight(2, st, n));
        } else {
          block(rf_polygonal_force, st, n) = a;
          block(rf_polygonal_permanent, st, n) = b;
        }
        if (a > best_a) {
          best_a = a;
          best_b = b;
        }
      }
      // Each enabled method overwrites the same polygonal blocks, so this search over the stages
      // must finish before the loop moves on to the next m.
      real top = core::undefined_value, top_b = 0.0f;
      int32 top_stage = 0;
      for (int32 st = 0; st <= stages; ++st) {
        if (block(rf_polygonal_force, st, n) > top) {
          top = block(rf_polygonal_force, st, n);
          top_b = block(rf_polygonal_permanent, st, n);
          top_stage = st;
        }
      }
      // m1 starts at 0 and rises with each entry, so only a positive force that beats the methods
      // before it is stored; on a tie the earlier method stays.
      if (top > m1) {
        e.largest_row_force[n] = top;
        e.largest_row_force_permanent[n] = top_b;
        e.largest_force_source[n] = m;
        e.largest_force_stage[n] = top_stage;
        m1 = top;
      }
      if (best_a > m2) {
        e.second_row_force[n] = best_a;
        e.second_row_force_permanent[n] = best_b;
        e.second_force_source[n] = m;
        m2 = best_a;
      }
    }
    // The start value of -0.1 lets a circle force of 0 be picked up, so cmax and its stage come
    // from a real table entry.
    real cmax = -0.1f, dm = 0.0f, v2 = -0.1f, p2 = 0.0f;
    int32 sc = 0;
    for (int32 st = 0; st <= stages; ++st) {
      if (block(rf_circle_force, st, n) > cmax) {
        cmax = block(rf_circle_force, st, n);
        dm = block(rf_circle_permanent, st, n);
        sc = st;
      }
      if (block(rf_second_circle_force, st, n) > v2) {
        // For standard 2 the second circle force only decides when to update; the value taken is
        // the running maximum of the first circle. That is why cmax must be updated earlier in the
        // same pass of the loop.
        if (standard == 2) {
          v2 = cmax;
          p2 = dm;
        } else {
          v2 = block(rf_second_circle_force, st, n);
          p2 = block(rf_second_circle_permanent, st, n);
        }
      }
    }
    if (cmax > m1) {
      const real x = (cmax + dm) - dm;
      const int32 after = stages + 1;
      // The reference lies one stage past the last one evaluated and counts as 0 when the table
      // has no such stage.
      const real reference = after <= last_result_stage ? polygonal_row_results.design_row_force[3][after][n] : 0.0f;
      if (standard == 2 && x != 0.0f && std::fabs(x - reference) > 0.1f) {
        // The ratio lifts or lowers the circle force to the design row force of stage 0. With x =
        // 50 and a stored 60 the ratio is 1.2, and the permanent part is scaled alike, so its
        // proportion to the total is kept.
        circle_force_ratio.values[n] = polygonal_row_results.design_row_force[3][0][n] / x;
        cmax *= circle_force_ratio.values[n];
        dm *= circle_force_ratio.values[n];
      }
      e.largest_row_force[n] = cmax;
      e.largest_row_force_permanent[n] = dm;
      e.largest_force_source[n] = 3;
      e.largest_force_stage[n] = sc;
      m1 = cmax;
    }
    if (v2 > m2) {
      // The second force uses the ratio found above, so this block has to come after the
      // comparison of cmax with m1.
      if (standard == 2) {
        v2 *= circle_force_ratio.values[n];
        p2 *= circle_force_ratio.values[n];
      }
      e.second_row_force[n] = v2;
      e.second_row_force_permanent[n] = p2;
      e.second_force_source[n] = 3;
    }
    // The block check has values at stage 0 only. When it governs, it replaces both the largest
    // and the second entry and is marked as source 4.
    if (task::option_switches[task::switch_bearing_check] == task::toggle_on && block(rf_block_force, 0, n) > m1) {
      e.largest_row_force[n] = e.second_row_force[n] = block(rf_block_force, 0, n);
      e.largest_row_force_permanent[n] = e.second_row_force_permanent[n] = block(rf_block_permanent, 0, n);
      e.largest_force_source[n] = e.second_force_source[n] = 4;
      e.largest_force_stage[n] = 0;
      m1 = block(rf_block_force, 0, n);
    }
    // The facing force is stored as the force along the row already.
    if (block(rf_facing_force, 0, n) > m1) {
      e.largest_row_force[n] = e.second_row_force[n] = block(rf_facing_force, 0, n);
      e.largest_row_force_permanent[n] = e.second_row_force_permanent[n] = block(rf_facing_permanent, 0, n);
      e.largest_force_source[n] = e.second_force_source[n] = 5;
      e.largest_force_stage[n] = 0;
    }
  }
}

void design_envelope() {
  const task::FacingDesignInput& fd = task::facing_design_input;
  int32 code = 0, situation = 1;
  // Translates the design code of the input into the number expected by the partial factor
  // routine; only code 5 passes on a selected design situation, the others use 1.
  switch (fd.design_code) {
    case 4:
      code = 1;
      break;
    case 5:
      code = 2;
      situation = task::load_case_selections.design_situation_din;
      break;
    case 6:
      code = 4;
      break;
    case 7:
      code = 5;
      break;
    default:
      break;
  }
  set_partial_safety_factors(factors_facing_design, factors_in_force, code, situation, 1);
  ActivePartialFactors& f = active_partial_factors;
  // f refers to the shared factors, so the defaults written here remain in force for later
  // readers, not just for this envelope.
  if (f.gamma_g_loads == 0.0f || f.gamma_q_loads == 0.0f || fd.facing_design_on == task::toggle_off) {
    f.gamma_g_loads = default_gamma_g;
    f.gamma_q_loads = default_gamma_q;
    core::report_message(message_default_load_factors);
  }
  const real gg = f.gamma_g_loads;
  const real gq = f.gamma_q_loads;
  const int32 standard = task::slip_surface_options.safety_standard;
  // A negative count gives -1 and skips the stage loop entirely, whereas stage_count() alone would
  // return 0 and still evaluate stage 0.
  const int32 stages = task::construction_stage_table.stage_count < 0 ? -1 : stage_count();
  NailForceEnvelope& e = nail_force_envelope;
  for (int32 n = 1; n <= entry_count(); ++n) {
    real c = 0.0f, p = 0.0f, q = 0.0f;
    for (int32 st = 0; st <= stages; ++st) {
      // Standard 1 compares characteristic forces without load factors; otherwise the maxima come
      // from row forces that are already stored as design values.
      if (standard == 1) {
        p = std::max(p, block(rf_polygonal_force, st, n));
        q = std::max(q, block(rf_circle_force, st, n));
      } else {
        for (int32 m = 1; m <= result_set_count; ++m) {
          if (method_on(m)) p = std::max(p, polygonal_row_results.design_row_force[m][st][n]);
        }
        q = std::max(q, polygonal_row_results.design_row_force[3][st][n]);
      }
    }
    if (p > 0.0f) {
      e.design_row_force[n] = p;
      c = p;
    }
    if (q > c) {
      e.design_row_force[n] = q;
      c = q;
    }
    if (task::option_switches[task::switch_bearing_check] == task::toggle_on) {
      // The variable part is the total less the permanent part. With a total of 100, a permanent
      // 80 and factors 1.35 and 1.5 this gives 108 + 30 = 138.
      const real b = standard == 1 ? block(rf_block_force, 0, n)
                                   : gg * block(rf_block_permanent, 0, n) +
                                         gq * (block(rf_block_force, 0, n) - block(rf_block_permanent, 0, n));
      if (b > c) {
        e.row_report_flag[n] = 0;
        e.design_row_force[n] = b;
        c = b;
      }
    }
    const real g = block(rf_facing_force, 0, n);
    const real h = block(rf_facing_permanent, 0, n);
    const real facing = standard == 1 ? g : gg * h + gq * (g - h);
    if (facing > c) e.design_row_force[n] = facing;
  }
}

}  // namespace

// A mode other than 1, 0 or -1 does nothing. Modes 1 and 0 write the same polygonal blocks, so the
// one that ran last decides what the design pass reads for standard 1.
void collect_nail_row_forces(int32 mode) {
  if (mode == 1) share_body_forces();
  if (mode == 0) characteristic_envelope();
  if (mode == -1) design_envelope();
}

}  // namespace calc
