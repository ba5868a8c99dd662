// The report section on polygonal slip surfaces: per result set the table of
// the governing surface of every stage and of the final state with its
// footnotes, and the nail lengths of the length iteration.
#include "report/polygonal_slip_report.h"

#include <cmath>

#include "calc/block/block_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/messages.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

inline constexpr int32 row_length = 67;
inline constexpr real global_limit = 0.9949f;
inline constexpr real utilisation_limit = 1.0049f;
inline constexpr real no_safety_above = 9e10f;
inline constexpr real no_load_safety = 20000.0f;
inline constexpr real no_rows_safety = -100.0f;
// A row that the governing surface of the final state does not take (one, two sliding bodies).
constexpr int32 one_body_row_message = 7132;
constexpr int32 two_body_row_message = 7133;

bool global() { return task::slip_surface_options.safety_standard == task::standard_global; }
std::string& line() { return core::program_paths.report_line; }

real stage_value(int32 m, int32 s, int q) { return calc::polygonal_stage_results.values[m][s][q]; }
real eta_of(int32 m, int32 s) { return stage_value(m, s, calc::sq_safety); }

// Above the limit of the check: eta below 0.9949, or a utilisation above 1.0049.
bool check_fails(real shown) { return global() ? shown < global_limit : shown > utilisation_limit; }

// Columns 20 onward of a row: the shown value, the forces and their markers.
void put_row_values(int32 m, int32 s, PolygonalForm form, PolygonalMarks& marks) {
  const real eta = eta_of(m, s);
  const bool clamp = form == PolygonalForm::long_form;
  // The record keeps its values; negative forces are shown as 0.
  real v0 = stage_value(m, s, calc::sq_design_resistance);
  real v2 = stage_value(m, s, calc::sq_required_force);
  real v5 = stage_value(m, s, calc::sq_total_force);
  if (clamp && v0 < 0.0f) v0 = 0.0f;
  if (clamp && v2 < 0.0f) v2 = 0.0f;
  const bool flagged = calc::stage_cut_flags.polygonal_flag[m][s] == 1;
  put_line_fixed(20, shown_safety_value(eta), 8, 2);
  if (eta == 0.0f && stage_value(m, s, calc::sq_design_resistance) == 0.0f) {
    put_line_text(28, "(2");
    marks.no_resistance = true;
  }
  if (!global()) put_line_text(30, "{");
  put_line_fixed(31, v0, 9, 2);
  put_line_fixed(42, v2, 9, 2);
  if (!global()) {
    put_line_text(51, "}");
    if (v5 > 0.0f) {
      put_line_fixed(53, v5, 9, 2);
    } else {
      put_line_text(57, "<0 (1");
      marks.no_tension = true;
    }
    if (flagged) put_line_text(63, "*");
  } else if (flagged) {
    put_line_text(51, "*");
  }
  if (flagged) marks.star = true;
}

// Checks the shown value and writes the row.
void check_and_write(real eta) {
  if (check_fails(shown_safety_value(eta))) highlight_in_output_line(line(), row_length);
  write_report_line(row_length);
}

// A row of the number and level with a text from column 19.
void write_special_row(int32 s, const char* text) {
  blank_report_line();
  put_line_integer(2, s, 2);
  put_line_fixed(5, task::construction_stage_table.stage_level[s], 8, 2);
  put_line_text(19, text);
  write_report_line(row_length);
}

real anchor_body_length(int32 j) { return task::all_nail_rows.rows[j][task::col_body_length]; }

// The divisor of the nail-length table: eta (global safety) or stage value 4 / stage value 5.
real length_table_divisor(int32 m, int32 s) {
  if (global()) return eta_of(m, s);
  const real v5 = stage_value(m, s, calc::sq_total_force);
  return v5 != 0.0f ? stage_value(m, s, calc::sq_characteristic_sum) / v5 : 0.0f;
}

// The rows' lengths and forces of the length iteration of set m.
void write_nail_length_table(int32 m) {
  set_value_kind_marker('k');
  write_rtf_subheading(7058);
  write_rtf_table_header(7059, 2);
  const int32 stages = task::construction_stage_table.stage_count;
  const calc::PolygonalRowResults& rows = calc::polygonal_row_results;
  for (int32 j = 1; j <= task::all_nail_rows.entry_count; ++j) {
    if (document_output_ended()) return;
    const real d0 = length_table_divisor(m, 0);
    // The largest divided force over the stages; a stage without a divisor is passed over.
    real largest = 0.0f;
    int32 k = 0;
    for (int32 s = 0; s <= stages; ++s) {
      const real d = length_table_divisor(m, s);
      if (d <= 0.0f) continue;
      const real f = rows.row_force[m][s][j] / d;
      if (f > largest) {
        largest = f;
        k = s;
      }
    }
    blank_report_line();
    put_line_integer(4, j, 2);
    put_line_text(6, anchor_body_length(j) > 0.0f ? "A" : "N");
    put_line_fixed(15, rows.row_length[m][0][j], 8, 2);
    put_line_fixed(27, d0 > 0.0f ? rows.row_force[m][0][j] / d0 : 0.0f, 8, 2);
    if (largest > 0.0f) {
      if (k > 0) {
        put_line_integer(41, k, 2);
      } else {
        put_line_text(42, "E");
      }
    }
    put_line_fixed(47, largest, 8, 2);
    put_line_fixed(58, rows.row_length[m][k][j], 8, 2);
    write_report_line(66);
  }
  write_rtf_empty_paragraph();
}

}  // namespace

real shown_safety_value(real eta) {
  if (global()) return eta;
  return eta != 0.0f ? 1.0f / eta : 0.0f;
}

void write_polygonal_stage_row(int32 m, int32 s, PolygonalForm form, PolygonalMarks& marks) {
  const real eta = eta_of(m, s);
  const bool long_form = form == PolygonalForm::long_form;
  if (eta > 100.0f || (long_form && eta == 0.0f)) {
    write_special_row(s, "keine Ausbildung von Gleitflächen");
    return;
  }
  if (eta == no_rows_safety) {
    write_special_row(s, "keine Nägel im Bauzustand");
    return;
  }
  const task::ConstructionStageTable& t = task::construction_stage_table;
  blank_report_line();
  put_line_integer(2, s, 2);
  put_line_fixed(5, t.stage_level[s], 8, 2);
  if (t.stage_nail_rows[s] > 0) {
    put_line_integer(14, t.stage_nail_rows[s], 2);
    put_line_text(16, "N");
  }
  if (t.stage_anchor_rows[s] > 0) {
    put_line_integer(17, t.stage_anchor_rows[s], 2);
    put_line_text(19, "A");
  }
  put_row_values(m, s, form, marks);
  if (calc::block_stage_flags.flag[s] == 1) {
    put_line_text(65, "(3");
    marks.block = true;
  }
  check_and_write(eta);
}

void write_polygonal_final_state(int32 m, PolygonalForm form, PolygonalMarks& marks) {
  for (int32 j = 1; j <= task::all_nail_rows.entry_count; ++j) {
    if (calc::polygonal_row_results.row_mark[m][j] != 1.0f) continue;
    if (m == 1) {
      core::report_message_with_int(one_body_row_message, j);
    } else {
      core::report_message_with_int(two_body_row_message, j);
    }
  }
  const real eta = eta_of(m, 0);
  const bool long_form = form == PolygonalForm::long_form;
  if (eta > no_safety_above) {
    line() = core::fit("Es konnten keine Sicherheiten für Gleitflächen berechnet werden.", report_line_length);
    write_report_line(66);
    return;
  }
  if (long_form ? std::fabs(eta - no_load_safety) < 100.0f : eta == no_load_safety) {
    line() = core::fit("Es tritt keine Beanspruchung der Nägel durch die Gleitkörper auf.", report_line_length);
    write_report_line(66);
    return;
  }
  blank_report_line();
  put_line_text(3, "E");
  put_line_fixed(5, task::current_wall_section.foot_y, 8, 2);
  if (long_form) {
    put_line_text(16, "alle");
  } else {
    // The rows of the section by kind: anchors have a body length.
    int32 anchors = 0;
    const task::CurrentWallSection& w = task::current_wall_section;
    for (int32 r = 1; r <= w.current_row_count; ++r)
      if (w.nail_row_table[r][task::col_body_length] > 0.0f) ++anchors;
    if (w.current_row_count > anchors) {
      put_line_integer(14, task::all_nail_rows.entry_count - anchors, 2);
      put_line_text(16, "N");
    }
    if (anchors > 0) {
      put_line_integer(17, anchors, 2);
      put_line_text(19, "A");
    }
  }
  put_row_values(m, 0, form, marks);
  check_and_write(eta);
}

void write_polygonal_footnotes(int32 m, PolygonalForm form, const PolygonalMarks& marks) {
  if (m == 2 && task::slip_surface_options.safety_rule == 2) {
    for (int32 r : {7187, 7188, 7189}) write_record_small_paragraph(r);
  }
  if (form == PolygonalForm::long_form) {
    if (marks.star) {
      write_rtf_empty_paragraph();
      write_record_small_paragraph(7173);
    } else if (marks.no_tension || marks.no_resistance) {
      write_rtf_empty_paragraph();
    }
  } else {
    if (marks.star || marks.no_tension || marks.no_resistance) write_rtf_empty_paragraph();
    if (marks.star) write_record_small_paragraph(7173);
  }
  if (marks.no_tension) write_record_small_paragraph(7174);
  if (marks.no_resistance) write_record_small_paragraph(7175);
  if (marks.block) {
    for (int32 r = 4395; r <= 4398; ++r) write_record_small_paragraph(r);
  }
  write_rtf_empty_paragraph();
}

void write_report_polygonal_slip_surfaces() {
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  const bool table = task::report_section_flags[flag_polygonal_table] == task::toggle_on;
  for (int32 m = 1; m <= calc::result_set_count; ++m) {
    if ((m == 1 ? o.method_one_body : o.method_two_bodies) != task::toggle_on) continue;
    task::recalculation_input.sliding_bodies = m;
    if (table) {
      write_rtf_section_heading(m == 1 ? 7283 : 7284, 1);
      write_rtf_subheading(7053);
      write_rtf_table_header(global() ? 7054 : 7056, 2);
      PolygonalMarks marks;
      for (int32 s = 1; s <= task::construction_stage_table.stage_count; ++s) {
        if (document_output_ended()) return;
        write_polygonal_stage_row(m, s, PolygonalForm::long_form, marks);
      }
      write_polygonal_final_state(m, PolygonalForm::long_form, marks);
      write_polygonal_footnotes(m, PolygonalForm::long_form, marks);
      if (o.optimise_lengths == task::toggle_on && shown_safety_value(eta_of(m, 0)) < no_safety_above &&
          eta_of(m, 0) < no_safety_above)
        write_nail_length_table(m);
    }
    if (document_output_ended()) return;
  }
}

}  // namespace report
