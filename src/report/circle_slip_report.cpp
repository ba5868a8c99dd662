// The report sections on circular slip surfaces: the critical circle of every
// stage and of the final state, the forces of the rows the circles cut, and the
// circle picture's heading.
#include "report/circle_slip_report.h"

#include "calc/block/block_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/settings_data.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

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

void put_wedge_mark(int32 column, int32 state, const char* formed) {
  if (state == 2) put_line_text(column, formed);
  if (state == 1) put_line_text(column, "-");
}

// The row of state s; false when the state has no valid circle (its text was written).
void write_circle_row(int32 s, int32 smallest, bool& block_marked) {
  const calc::CircleStageRecord& c = circle(s);
  blank_report_line();
  if (s == smallest) put_line_text(1, as_safety() ? "MinEta" : "MaxMy ");
  if (s > 0) {
    put_line_integer(7, s, 2);
  } else {
    put_line_text(8, "E");
  }
  if (c.safety >= no_circle_safety || c.radius <= 0.0f) {
    put_line_text(10, "kein Gleitkreis ermittelt");
    write_report_line(circle_row_length);
    return;
  }
  put_line_fixed(10, c.centre_x, 7, 2);
  put_line_fixed(18, c.centre_y, 7, 2);
  if (!global()) put_line_text(25, "{");
  put_line_exponent(26, c.driving_moment, 10, 4);
  put_line_exponent(37, c.resisting_moment > 0.0f ? c.resisting_moment : 0.0f, 10, 4);
  if (!global()) put_line_text(47, "}");
  put_line_fixed(48, c.radius, 7, 2);
  const real shown = shown_circle_value(c.safety);
  if (shown > 99.999f) {
    put_line_text(56, "------");
  } else {
    put_line_fixed(56, shown, 6, 2);
  }
  put_wedge_mark(63, c.passive_wedge_state, "P");
  put_wedge_mark(64, c.active_wedge_state, "A");
  if (s > 0 && calc::block_stage_flags.flag[s] == 1) {
    put_line_text(65, "*)");
    block_marked = true;
  }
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
    put_line_fixed(22, final_force > 0.001f ? r.second_value[0][j] : 0.0f, 6, 2);
    real largest = 0.0f;
    int32 k = 0;
    for (int32 s = 1; s <= task::construction_stage_table.stage_count; ++s) {
      if (row_force(s, j) > largest) {
        largest = row_force(s, j);
        k = s;
      }
    }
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

}  // namespace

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
  if (o.method_circles != task::toggle_on && o.slip_surface_mode != task::recalculate_slip_surfaces) return;
  if (task::report_section_flags[flag_circle_table] != task::toggle_on) return;
  write_rtf_section_heading(7065, 1);
  write_rtf_subheading(7066);
  write_rtf_table_header(global() ? 4053 : 4054, 1);
  write_circle_table_rows();
  if (document_output_ended()) return;
  write_circle_row_forces();
}

}  // namespace report
