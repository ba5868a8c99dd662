// One step of the nail-length iteration: longer rows while the governing safety factor
// of the stage is too low, shorter ones once it is higher, the step halved at every
// change of direction.
#include <algorithm>
#include <cmath>

#include "calc/slip/polygonal_slip.h"
#include "core/messages.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real first_step = 0.25f;
// The first step grows for a low safety factor, at most to this (m).
constexpr real largest_first_step = 1.0f;
constexpr real smallest_step = 0.001f;
constexpr real residual_tolerance = 0.005f;
constexpr real no_residual_above = 99.0f;
constexpr int32 most_steps = 50;
constexpr real shortest_row = 0.1f;
constexpr real longest_row_share = 1.5f;

}  // namespace

// Changes the lengths in the current section's row table by one step. A step_count of 0 resets the
// shared search state, and later calls rely on the residual, safety factor and step left there by
// the call before.
void step_nail_length_iteration(int32 /*stage*/, real safety, int32& step_count, int32& result) {
  PolygonSearchState& st = polygon_search_state;
  const task::CurrentWallSection& c = task::current_wall_section;
  const int32 section = task::wall_section_table.current_section;
  const bool anchor_wall = task::wall_section_table.wall_type[section] == task::anchor_wall;
  if (step_count == 0) {
    st.previous_residual = 0.0f;
    st.previous_safety = 0.0f;
    st.length_step = first_step;
  }
  const real longest = longest_row_share * std::hypot(c.head_x - c.foot_x, c.head_y - c.foot_y);
  const real required =
      task::slip_surface_options.safety_standard == 1 ? task::slip_surface_options.required_safety : 1.0f;
  if (step_count == 0) {
    // A first safety factor of 0.5 gives 0.25 / 0.5 = 0.5 m; one of 0.2 would give 1.25 m and is
    // cut to 1 m.
    if (safety < 1.0f && safety > 0.0f) st.length_step = std::min(st.length_step / safety, largest_first_step);
    if (safety > required) {
      result = iteration_stop;
      return;
    }
  }
  // A factor of 99 or more gives a residual of 0, which the tolerance test below takes as the end
  // of the iteration.
  const real residual = safety < no_residual_above ? required - safety : 0.0f;
  real& step = st.length_step;
  if (step_count > 0) {
    // The sign of the step is its direction: a step of 0.5 that overshoots becomes -0.25, and the
    // next fall below the required factor turns it to +0.125.
    if (residual == 0.0f || (residual < 0.0f && st.previous_residual > 0.0f)) {
      step = -std::abs(step / 2.0f);
    } else if (residual > 0.0f && st.previous_residual < 0.0f) {
      step = std::abs(step / 2.0f);
    }
  }
  if (std::abs(step) < smallest_step || std::abs(residual) < residual_tolerance) {
    result = iteration_stop;
    return;
  }
  ++step_count;
  // Lengthening that lowered an already insufficient factor cannot converge. On the first step
  // previous_safety is still 0, so a positive factor does not trigger this.
  const bool worse = st.previous_safety > safety && step > 0.0f && required > safety && required > st.previous_safety;
  if (step_count > most_steps || worse) {
    if (anchor_wall) core::report_message_with_int(message_anchor_iteration_failed, section);
    result = iteration_failed;
    return;
  }
  task::NailRowTable& table = task::wall_section_table.nail_tables[section];
  const int32 rows = std::clamp<int32>(task::wall_section_table.nail_row_count[section], 0, task::max_rows);
  for (int32 i = 1; i <= rows; ++i) {
    const real la = table[i][task::col_body_length];
    // An anchor wall varies just the rows with a body length, other walls just those without.
    const bool varied = anchor_wall ? la > 0.0f : la == 0.0f;
    if (!varied) continue;
    real& length = table[i][task::col_length];
    length += step;
    if (length > longest && la == 0.0f) core::report_message_with_int(message_nail_too_long, section);
    if (length < shortest_row) {
      result = iteration_failed;
      return;
    }
  }
  st.previous_residual = residual;
  st.previous_safety = safety;
  result = iteration_again;
}

}  // namespace calc
