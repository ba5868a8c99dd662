// Reading the governing values of the checks from the result records.
#include "graphics/check_results.h"

#include <algorithm>
#include <cmath>

#include "calc/facing/facing_results_data.h"
#include "report/capacity_results_data.h"
#include "task/task_data.h"

namespace graphics {
namespace {

// Slots of a punching result, in the order the facing records list them.
constexpr int slot_punching_force = 1;
constexpr int slot_second_value = 2;
constexpr int slot_status = 3;
// A safety factor at or above this is the analysis' mark of no result.
constexpr real no_result_factor = 9999.0f;

// The status word component x 10000 + error x 100 + warning marks a check not met.
bool status_marks(real word) {
  const int32 w = static_cast<int32>(word);
  const int32 component = w < 10000 ? 0 : w < 20000 ? 1 : 2;
  const int32 rest = w - 10000 * component;
  return component != 0 || rest > 99 || (rest > 99 ? rest - 100 : rest) >= 10;
}

// Calls visit(values) for every row of every wall section.
template <typename Visit>
void for_each_punching_row(Visit visit) {
  const auto& t = task::wall_section_table;
  const int32 sections = std::clamp<int32>(t.section_count, 0, task::max_sections);
  for (int32 s = 1; s <= sections; ++s) {
    const int32 rows = std::clamp<int32>(t.nail_row_count[s], 0, task::max_rows);
    for (int32 r = 1; r <= rows; ++r) visit(calc::punching_results.values[s][r]);
  }
}

}  // namespace

bool is_safety_result(real factor) { return std::isfinite(factor) && factor > 0.0f && factor < no_result_factor; }

PunchingRow governing_punching_row() {
  PunchingRow best;
  for_each_punching_row([&](const calc::PunchingResults::Slots& v) {
    const real force = v[slot_punching_force];
    const real second = v[slot_second_value];
    const bool marked = status_marks(v[slot_status]);
    if (second > best.second_value) {
      best = {force, second, marked};
    } else if (second == best.second_value && force > best.force) {
      best.force = force;
      best.marked = best.marked || marked;
    }
  });
  return best;
}

real second_value_at_largest_punching_force() {
  real largest = -1.0f, second = 0.0f;
  for_each_punching_row([&](const calc::PunchingResults::Slots& v) {
    if (std::fabs(v[slot_punching_force]) > largest) {
      largest = std::fabs(v[slot_punching_force]);
      second = v[slot_second_value];
    }
  });
  return second;
}

CapacityRow governing_capacity_row() {
  CapacityRow best;
  const auto& c = report::capacity_results;
  const int32 rows = std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows);
  for (int32 r = 1; r <= rows; ++r) {
    if (c.design_load[r] > best.design_load) {
      best.row = r;
      best.design_load = c.design_load[r];
    }
  }
  if (rows >= 1) {
    const real p = best.design_load;
    best.exceeded =
        p > c.first_resistance[best.row] || (c.second_resistance[best.row] > 0.0f && p > c.second_resistance[best.row]);
  }
  return best;
}

}  // namespace graphics
