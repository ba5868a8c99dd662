// Reading the governing values of the checks from the result records.
#include "pictures/check_results.h"

#include <algorithm>
#include <cmath>

#include "calc/block/block_results_data.h"
#include "calc/facing/facing_design_data.h"
#include "calc/facing/facing_results_data.h"
#include "pictures/pictures.h"
#include "report/capacity_results_data.h"
#include "task/task_data.h"

namespace pictures {

namespace {

// Slots of a punching result, in the order the facing records list them.
constexpr int slot_punching_force = 1;
constexpr int slot_second_value = 2;
constexpr int slot_status = 3;
// A safety factor at or above this is the analysis' mark of no result.
constexpr real no_result_factor = 9999.0f;
// A bearing safety factor above this is none.
constexpr real no_bearing_factor = 1e6f;

// The status word component x 10000 + error x 100 + warning marks a check not met.
bool status_marks(real word) {
  const int32 w = static_cast<int32>(word);
  const int32 component = w < 10000 ? 0 : w < 20000 ? 1 : 2;
  const int32 rest = w - 10000 * component;
  return component != 0 || rest > 99 || (rest > 99 ? rest - 100 : rest) >= 10;
}

// The error digits 2 and 9 of a design status word mark a design that is not met.
bool design_not_met(int32 word) {
  const int32 error = (word % 10000) / 100;
  return error == 2 || error == 9;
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

int32 bearing_load_case() {
  const auto& records = calc::block_check_results.records;
  if (records[calc::record_all_loads].valid_flag == 1) return calc::record_all_loads;
  if (records[calc::record_class_2_behind].valid_flag == 1) return calc::record_class_2_behind;
  return 0;
}

bool block_bearing_value(int32 load_case, real& value) {
  if (load_case < 1 || load_case > calc::block_result_records) return false;
  const calc::BlockCheckRecord& r = calc::block_check_results.records[load_case];
  const int32 method = task::option_switches[task::switch_bearing_method];
  real v = 0.0f;
  if (method <= task::bearing_global_pregl) {
    v = r.governing_ratio;
    if (!(v <= no_bearing_factor)) return false;
  } else {
    const bool resultant = method == task::bearing_partial_on_b_4435;
    const real acting = resultant ? std::hypot(r.design_check_t, r.design_check_n) : r.design_check_n;
    const real resistance = resultant ? r.resistance : r.design_resistance;
    // A zero action gives no value, and so does a missing resistance (no division by 0).
    if (acting == 0.0f || resistance == 0.0f) return false;
    v = acting / resistance;
  }
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

BendingDesign governing_bending_design(int32 design_code) {
  BendingDesign best;
  const int32 family = design_code == task::code_on_b_4700    ? calc::family_onorm
                       : design_code == task::code_din_1045_1 ? calc::family_din
                                                              : calc::family_ec2;
  const auto& t = task::wall_section_table;
  const auto& table = calc::design_point_tables.tables[family];
  const int32 sections = std::clamp<int32>(t.section_count, 0, task::max_sections);
  // Every section counts: one without design points does not end the search.
  for (int32 s = 1; s <= sections; ++s) {
    const int32 cases =
        std::clamp<int32>(calc::facing_force_results.facing_load_case_count[s], 1, calc::facing_load_cases);
    for (int32 c = 1; c <= cases; ++c) {
      const int32 place = 2 * s + c - 2;
      for (int32 i = 1; i <= calc::max_design_points; ++i) {
        const calc::DesignPointRecord& p = table[i][place];
        if (p == calc::DesignPointRecord{}) break;
        const real a = std::max(p.results[1], p.results[2]);
        if (a > best.largest_area) {
          best = {p.moment, a, design_not_met(p.design_status)};
        } else if (a == best.largest_area && std::fabs(p.moment) > std::fabs(best.moment)) {
          best.moment = p.moment;
        }
      }
    }
  }
  return best;
}

}  // namespace pictures
