// The slip-surface methods, one row each in the order the run searches them and the report
// and the pictures show them: the method's switch in the task, its search, the slot of its
// results, the records of its report sections and the captions of its result pictures. The
// loop, the report chapters and the result pictures iterate the rows; what one method does
// alone (the circles' stages, the force polygon of one or two bodies, a method's factor sets)
// stays in that method's own branch, naming the method by its code.
#pragma once

#include <algorithm>
#include <iterator>

#include "calc/calc.h"
#include "calc/slip/slip_results_data.h"
#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// A method's code: a polygonal method's result set (calc::polygonal_stage_results.values[code])
// and the check of its design row forces (design_force_checks; 3 the circles').
enum SlipMethodCode : int32 {
  one_body_method = 1,  // one sliding body with earth pressure, "Materialfestigkeit"
  two_body_method = 2,  // two sliding bodies, "Herausziehwiderstand"
  circle_method = 3,    // circular slip surfaces
};

struct SlipMethod {
  int32 code;
  int32 task::SlipSurfaceOptions::*toggle;  // its switch on the page "Nachweise"
  bool polygonal;                           // searched over sections and stages, with a result set
  void (*search)(int32 start_button, int32 stage);
  const char* search_step;  // the run step's name
  // Its factor choices per state (task::stages_state, task::final_state).
  task::SelectionPair task::LoadCaseSelections::*load_case;
  task::SelectionPair task::LoadCaseSelections::*situation;
  task::SelectionPair task::LoadCaseSelections::*consequence;
  // The report: the method's name (a label, a subheading; negative, the heading of its short
  // printout), the heading of its results table, the subheadings of its stage and final-state
  // pictures, the lead of its factor block, the leads of its standard lines in the short input
  // printout for the stages and the final state, and the message of a row its governing
  // surface of the final state does not take (0 where the method has none of them).
  int32 name_record;
  int32 table_record;
  int32 stage_picture_record;
  int32 final_picture_record;
  int32 factors_record;
  int32 short_stages_record;
  int32 short_final_record;
  int32 row_not_taken_message;
  // The result pictures: the legend's captions of the least safety and the largest
  // utilisation in a stage, and the safety summary's caption record.
  const char* legend_safety_caption;
  const char* legend_utilisation_caption;
  int32 summary_record;
};

inline constexpr SlipMethod slip_methods[] = {
    {.code = one_body_method,
     .toggle = &task::SlipSurfaceOptions::method_one_body,
     .polygonal = true,
     .search = search_slip_one_body,
     .search_step = "search_slip_one_body",
     .load_case = &task::LoadCaseSelections::polygon1_load_case,
     .situation = &task::LoadCaseSelections::polygon1_situation,
     .consequence = &task::LoadCaseSelections::polygon1_class,
     .name_record = 8070,
     .table_record = 7283,
     .stage_picture_record = 7286,
     .final_picture_record = 7285,
     .factors_record = 7105,
     .short_stages_record = 7201,
     .short_final_record = 7204,
     .row_not_taken_message = 7132,
     .legend_safety_caption = "Materialfestigkeit min.Eta Bauzustand",
     .legend_utilisation_caption = "Materialfestigkeit max.My Bauzustand",
     .summary_record = 8025},
    {.code = two_body_method,
     .toggle = &task::SlipSurfaceOptions::method_two_bodies,
     .polygonal = true,
     .search = search_slip_two_bodies,
     .search_step = "search_slip_two_bodies",
     .load_case = &task::LoadCaseSelections::polygon2_load_case,
     .situation = &task::LoadCaseSelections::polygon2_situation,
     .consequence = &task::LoadCaseSelections::polygon2_class,
     .name_record = 8078,
     .table_record = 7284,
     .stage_picture_record = 7288,
     .final_picture_record = 7287,
     .factors_record = 7106,
     .short_stages_record = 7202,
     .short_final_record = 7205,
     .row_not_taken_message = 7133,
     .legend_safety_caption = "Herausziehwiderstand min.Eta Bauzustand",
     .legend_utilisation_caption = "Herausziehwiderstand max.My Bauzustand",
     .summary_record = 8050},
    {.code = circle_method,
     .toggle = &task::SlipSurfaceOptions::method_circles,
     .polygonal = false,
     .search = analyse_slip_circles,
     .search_step = "analyse_slip_circles",
     .load_case = &task::LoadCaseSelections::circle_load_case,
     .situation = &task::LoadCaseSelections::circle_situation,
     .consequence = &task::LoadCaseSelections::circle_class,
     .name_record = 7041,
     .table_record = 7065,
     .stage_picture_record = 0,
     .final_picture_record = 0,
     .factors_record = 7106,
     .short_stages_record = 7202,
     .short_final_record = 7205,
     .row_not_taken_message = 0,
     .legend_safety_caption = nullptr,
     .legend_utilisation_caption = nullptr,
     .summary_record = 7041},
};

inline constexpr int32 slip_method_count = static_cast<int32>(std::size(slip_methods));

// Row i holds code i, and the polygonal methods come first, one per result set: a loop over
// the result sets is a loop over the polygonal methods.
inline constexpr bool rows_in_code_order() {
  for (int32 i = 0; i < slip_method_count; ++i) {
    const SlipMethod& method = slip_methods[i];
    if (method.code != i + 1 || method.polygonal != (method.code <= result_set_count)) return false;
  }
  return true;
}
static_assert(rows_in_code_order());

// The row of method `code` (1 .. slip_method_count); another code throws, as an index out of
// the bounds of a record does.
inline const SlipMethod& slip_method(int32 code) {
  if (code < 1 || code > slip_method_count) throw core::index_error("slip_methods", code, 1, slip_method_count);
  return slip_methods[code - 1];
}

// Whether method `code`'s switch is on, and whether it is off: a switch holding neither code
// (an old file's) is neither.
inline bool method_on(int32 code) { return task::slip_surface_options.*slip_method(code).toggle == task::toggle_on; }
inline bool method_off(int32 code) { return task::slip_surface_options.*slip_method(code).toggle == task::toggle_off; }

// The larger of the lengths `length(code)` of the polygonal methods that are on, taken in
// their order; `none` when no polygonal method is on.
template <typename Length>
real larger_polygonal_length(Length&& length, real none) {
  bool found = false;
  real larger = none;
  for (const SlipMethod& method : slip_methods) {
    if (!method.polygonal || !method_on(method.code)) continue;
    larger = found ? std::max(larger, length(method.code)) : length(method.code);
    found = true;
  }
  return larger;
}

}  // namespace calc
