// The report sections on circular slip surfaces: the critical circle of every
// stage and of the final state, the forces of the rows the circles cut, and the
// circle picture's heading.
#include "report/circle_slip_report.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/constants.h"

#include "calc/block/block_results_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/number_edit.h"
#include "core/settings_data.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/result_pictures.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

// Prints the results of the circular slip calculation as fixed-column report lines: a line is
// blanked or started from a text record, filled by the put_line calls and sent by
// write_report_line. State 0 is the final state, and 1 up to the stage count are the construction
// stages. smallest_circle_state picks the governing state, which the table marks and the slice
// section uses to choose its stage. Two settings steer the layout: global() decides between
// characteristic and braced design values, as_safety() between eta and its reciprocal. Several
// loops return early once document_output_ended is true.
inline constexpr int32 circle_row_length = 67;
inline constexpr int32 row_force_length = 56;
// An eta of 9999 or more: no circle was found for the state.
inline constexpr real no_circle_safety = 9999.0f;

bool global() { return task::slip_surface_options.safety_standard == task::standard_global; }
bool as_safety() { return task::slip_surface_options.safety_definition <= 1; }
std::string& line() { return core::program_paths.report_line; }
const calc::CircleStageRecord& circle(int32 s) { return calc::circle_stage_results.stages[s]; }

// eta, or the utilisation 1/eta (99.999 for eta 0).
real shown_circle_value(real eta) {
  if (as_safety()) return eta;
  return eta != 0.0f ? 1.0f / eta : 99.999f;
}

// State 2 prints the given letter, state 1 a dash, and other states leave the column blank.
void put_wedge_mark(int32 column, int32 state, const char* formed) {
  if (state == 2) put_line_text(column, formed);
  if (state == 1) put_line_text(column, "-");
}

// The row of state s; false when the state has no valid circle (its text was written).
void write_circle_row(int32 s, int32 smallest, bool& block_marked) {
  const calc::CircleStageRecord& c = circle(s);
  blank_report_line();
  // The smallest eta is also the largest 1/eta, so the same row is marked under either definition
  // and only the label changes.
  if (s == smallest) put_line_text(1, as_safety() ? "MinEta" : "MaxMy ");
  if (s > 0) {
    put_line_integer(7, s, 2);
  } else {
    put_line_text(8, "E");
  }
  // The row ends here with its state number and the text, so the sentinel eta never reaches the
  // number fields or the highlighting.
  if (c.safety >= no_circle_safety || c.radius <= 0.0f) {
    put_line_text(10, "kein Gleitkreis ermittelt");
    write_report_line(circle_row_length);
    return;
  }
  put_line_fixed(10, c.centre_x, 7, 2);
  put_line_fixed(18, c.centre_y, 7, 2);
  if (!global()) put_line_text(25, "{");
  put_line_exponent(26, c.driving_moment, 10, 4);
  // A negative resisting moment is printed as 0.
  put_line_exponent(37, c.resisting_moment > 0.0f ? c.resisting_moment : 0.0f, 10, 4);
  if (!global()) put_line_text(47, "}");
  put_line_fixed(48, c.radius, 7, 2);
  const real shown = shown_circle_value(c.safety);
  // The field has six columns with two decimals, so larger values become dashes. An eta of 0.005
  // gives 1/eta = 200 and prints dashes, while the 99.999 used for eta 0 is not above the limit
  // and still prints as a number.
  if (shown > 99.999f) {
    put_line_text(56, "------");
  } else {
    put_line_fixed(56, shown, 6, 2);
  }
  put_wedge_mark(63, c.passive_wedge_state, "P");
  put_wedge_mark(64, c.active_wedge_state, "A");
  // The final state has no block flag. block_marked is only set here, never cleared, so it
  // collects over the rows and tells write_circle_table_rows whether the footnotes are needed.
  if (s > 0 && calc::block_stage_flags.flag[s] == 1) {
    put_line_text(65, "*)");
    block_marked = true;
  }
  // Tested on the unrounded value: eta 0.8, or 1/0.8 = 1.25, is highlighted, and exactly 1 is not.
  // It runs after the last field is put, because it works on the finished line.
  if (as_safety() ? c.safety < 1.0f : shown > 1.0f) highlight_in_output_line(line(), circle_row_length);
  write_report_line(circle_row_length);
}

real row_force(int32 s, int32 j) {
  return global() ? calc::circle_row_results.characteristic_force[s][j]
                  : calc::polygonal_row_results.design_row_force[3][s][j];
}

// The forces of the rows cut by the critical circles: the final state, and the stage of the
// largest force.
void write_circle_row_forces() {
  set_value_kind_marker(global() ? 'k' : 'd');
  write_rtf_subheading(7080);
  write_rtf_table_header(7261, 2);
  const calc::CircleRowResults& r = calc::circle_row_results;
  for (int32 j = 1; j <= task::all_nail_rows.entry_count; ++j) {
    if (document_output_ended()) return;
    blank_report_line();
    put_line_integer(3, j, 2);
    put_line_text(5, task::all_nail_rows.rows[j][task::col_body_length] > 0.0f ? "A" : "N");
    if (!global()) put_line_text(10, "{");
    const real final_force = row_force(0, j);
    put_line_fixed(11, final_force, 9, 2);
    if (!global()) put_line_text(20, "}");
    // A row with practically no force shows 0 here instead of the stored second value.
    put_line_fixed(22, final_force > 0.001f ? r.second_value[0][j] : 0.0f, 6, 2);
    real largest = 0.0f;
    int32 k = 0;
    for (int32 s = 1; s <= task::construction_stage_table.stage_count; ++s) {
      // The strict comparison keeps the earliest stage on a tie: forces 3, 5, 5 in stages 1 to 3
      // give k = 2. Without a positive force k stays 0.
      if (row_force(s, j) > largest) {
        largest = row_force(s, j);
        k = s;
      }
    }
    // Smaller forces would round to 0.00, so the stage columns stay blank. Passing this test also
    // means k is a real stage, not the final state's index 0.
    if (largest > 0.005f) {
      if (!global()) put_line_text(35, "{");
      put_line_integer(36, k, 2);
      put_line_fixed(40, largest, 9, 2);
      if (!global()) put_line_text(50, "}");
      put_line_fixed(51, r.second_value[k][j], 6, 2);
    }
    write_report_line(row_force_length);
  }
  write_rtf_empty_paragraph();
}

// A record from column 1 with a force and its level: braces around them for partial factors.
void write_force_line(int32 record, real force, real level) {
  put_record(1, record);
  if (!global()) put_line_text(35, "{");
  put_line_fixed(36, force, 9, 2);
  if (!global()) put_line_text(49, "}");
  put_line_fixed(50, level, 8, 2);
  write_report_line(57);
}

// The data, wedge forces and slices of one stored circle; the record itself is only read.
void write_stored_circle(const calc::StoredCircleSlices& c) {
  put_record(1, 4071);
  put_line_fixed(20, c.centre_x, 7, 2);
  put_line_fixed(28, c.centre_y, 7, 2);
  put_line_fixed(57, c.radius, 6, 3);
  write_report_line(62);
  write_rtf_empty_paragraph();
  if (c.passive_wedge_force != 0.0f || c.active_wedge_force != 0.0f) {
    write_record_paragraph(4072);
    // The stored wedge levels count downwards from the circle centre: with the centre at 10 and a
    // stored 4, the printed level is 6.
    write_force_line(4073, c.passive_wedge_force, c.centre_y - c.passive_wedge_level);
    write_force_line(4074, c.active_wedge_force, c.centre_y - c.active_wedge_level);
    write_rtf_empty_paragraph();
  }
  if (c.passive_wedge_state == 2 || c.active_wedge_state == 2) {
    write_record_paragraph(4075);
    // Elements 1 and 2 are force and level of one end, 3 and 4 of the other. The sign of the force
    // is dropped, and the level is printed as stored, without subtracting it from the centre.
    write_force_line(4076, std::fabs(c.end_water_forces[1]), c.end_water_forces[2]);
    write_force_line(4077, std::fabs(c.end_water_forces[3]), c.end_water_forces[4]);
    write_rtf_empty_paragraph();
  }
  // The slice arrays are read from index 1, and the cap keeps both loops below within the stored
  // slices.
  const int32 slices = std::min<int32>(c.slice_count, calc::max_stored_slices);
  write_rtf_table_header(4078, 2);
  bool further = false;
  for (int32 j = 1; j <= slices; ++j) {
    if (document_output_ended()) return;
    blank_report_line();
    put_line_integer(1, j, 3);
    put_line_fixed(5, c.centre_x_of_slice[j], 8, 2);
    put_line_fixed(14, c.base_level[j], 8, 2);
    if (!global()) put_line_text(23, "{");
    put_line_exponent(24, c.weight[j], 9, 3);
    put_line_exponent(35, c.load[j], 9, 3);
    put_line_exponent(46, c.water_force[j], 9, 3);
    if (!global()) put_line_text(56, "}");
    // The base angle in degrees, converted for the line only.
    put_line_fixed(57, c.base_angle[j] * 180.0f / core::pi, 6, 2);
    write_report_line(62);
    // Remembers whether the second table has at least one row; otherwise its header is not written
    // either.
    if (c.surface_water[j] != 0.0f || c.point_load[j] != 0.0f) further = true;
  }
  write_rtf_empty_paragraph();
  if (!further) return;
  write_rtf_table_header(4080, 2);
  for (int32 j = 1; j <= slices; ++j) {
    // Skipped slices keep their number, so the rows here can be matched to the first table.
    if (c.surface_water[j] == 0.0f && c.point_load[j] == 0.0f) continue;
    blank_report_line();
    put_line_integer(1, j, 3);
    if (!global()) put_line_text(6, "{");
    put_line_exponent(7, c.surface_water[j], 9, 3);
    put_line_exponent(19, c.point_load[j], 9, 3);
    write_report_line(28);
  }
  write_rtf_empty_paragraph();
}

}  // namespace

// Choice 2 asks for the governing stage, 3 for the final state, 4 for both. The stage slot is used
// only if a stage governs: when smallest_circle_state returns 0, choice 2 prints nothing and
// choice 4 only the final state.
void write_report_circle_slice_values() {
  const int32 choice = task::report_section_flags[flag_slice_values];
  if (choice <= 1 || !calc::method_on(calc::circle_method)) return;
  const int32 h = smallest_circle_state();
  const calc::CriticalCircleSlices& stored = calc::critical_circle_slices;
  std::vector<int32> slots;
  if ((choice == 2 || choice == 4) && h > 0) slots.push_back(calc::stage_circle_slot);
  if (choice == 3 || choice == 4) slots.push_back(calc::final_circle_slot);
  bool first = true;
  for (int32 slot : slots) {
    const calc::StoredCircleSlices& c = stored.slots[slot];
    if (c.slice_count <= 0) continue;
    // The section heading waits for the first slot that holds slices, so empty slots leave no
    // heading without content.
    if (first) {
      set_value_kind_marker(as_safety() ? 'k' : 'd');
      write_rtf_section_heading(as_safety() ? 4069 : 4070, 1);
      first = false;
    }
    if (slot == calc::stage_circle_slot) {
      int32 n = 0;
      const std::string text = record_text(7075, n);
      write_rtf_subheading_text(text + core::edit_integer(h, 2));
    } else {
      write_rtf_subheading(7076);
    }
    write_stored_circle(c);
    if (document_output_ended()) return;
  }
}

// Starts with the final state and replaces it only for a strictly smaller eta, so the lower state
// number wins a tie: 1.40, 1.25, 1.25 for states 0 to 2 give 1. If every state holds 9999, the
// result is 0.
int32 smallest_circle_state() {
  real smallest = 1e11f;
  int32 h = 0;
  for (int32 s = 0; s <= task::construction_stage_table.stage_count; ++s) {
    if (circle(s).safety < smallest) {
      smallest = circle(s).safety;
      h = s;
    }
  }
  return h;
}

// The governing state is found before the first row, since each row compares itself with it. The
// final state has index 0 but is printed last, and the footnotes follow once all rows had the
// chance to set block_marked.
void write_circle_table_rows() {
  const int32 h = smallest_circle_state();
  bool block_marked = false;
  for (int32 s = 1; s <= task::construction_stage_table.stage_count; ++s) {
    if (document_output_ended()) return;
    write_circle_row(s, h, block_marked);
  }
  write_rtf_empty_paragraph();
  write_circle_row(0, h, block_marked);
  if (block_marked) {
    for (int32 r : {4390, 4391, 4392}) write_record_small_paragraph(r);
  }
  write_rtf_empty_paragraph();
}

void write_report_circular_slip_surfaces() {
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  if (!calc::method_on(calc::circle_method) && o.slip_surface_mode != task::recalculate_slip_surfaces) return;
  const bool table = task::report_section_flags[flag_circle_table] == task::toggle_on;
  if (table) {
    write_rtf_section_heading(calc::slip_method(calc::circle_method).table_record, 1);
    write_rtf_subheading(7066);
    write_rtf_table_header(global() ? 4053 : 4054, 1);
    write_circle_table_rows();
    if (document_output_ended()) return;
    write_circle_row_forces();
    if (document_output_ended()) return;
  }
  if (task::report_section_flags[flag_circle_picture] != task::toggle_on) return;
  // The table part has already written a section heading; the picture needs its own only when it
  // stands alone.
  if (!table) write_rtf_section_heading(7065, 28);
  write_rtf_subheading(7067);
  // The graphic options are indexed by picture, 27 below the picture's report flag.
  constexpr int picture = flag_circle_picture - 27;
  const task::ReportGraphicOptions& g = task::report_graphic_options;
  draw_result_picture([] { draw_circle_picture(0); }, g.large_graphic[picture], g.graphic_scale[picture]);
}

}  // namespace report
