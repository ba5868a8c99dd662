// The report section on polygonal slip surfaces: per result set the table of
// the governing surface of every stage and of the final state with its
// footnotes, and the nail lengths of the length iteration.
#include "report/polygonal_slip_report.h"

#include <cmath>
#include <algorithm>

#include "calc/block/block_results_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/input_lines.h"
#include "report/result_pictures.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

// Prints the stored results of each enabled result set as fixed-column text rows, then adds
// optional pictures and the force polygon as a list. A row is built in one shared line buffer: it
// is blanked, filled by column, highlighted if the check fails, and written. While rows are built
// they set markers in a PolygonalMarks object, and the footnotes are chosen from it, so they must
// come after the last row. State 0 is the final state and states from 1 upward are the
// construction stages. Loops stop early once the document output has ended.
inline constexpr int32 row_length = 67;
// Both limits lie about half a unit of the second decimal away from 1, to match the two printed
// decimals: an eta of 0.996 passes, 0.992 fails.
inline constexpr real global_limit = 0.9949f;
inline constexpr real utilisation_limit = 1.0049f;
// This value and the next two are compared with the eta field itself, where they stand for a state
// without a usable safety, so they must be tested before eta is printed as a number.
inline constexpr real no_safety_above = 9e10f;
inline constexpr real no_load_safety = 20000.0f;
inline constexpr real no_rows_safety = -100.0f;

bool global() { return task::slip_surface_options.safety_standard == task::standard_global; }
// Returns a reference to the shared buffer, so assigning to it replaces the row being built.
std::string& line() { return core::program_paths.report_line; }

real stage_value(int32 m, int32 s, int q) { return calc::polygonal_stage_results.values[m][s][q]; }
real eta_of(int32 m, int32 s) { return stage_value(m, s, calc::sq_safety); }

// Above the limit of the check: eta below 0.9949, or a utilisation above 1.0049.
bool check_fails(real shown) { return global() ? shown < global_limit : shown > utilisation_limit; }

// Columns 20 onward of a row: the shown value, the forces and their markers.
void put_row_values(int32 m, int32 s, PolygonalForm form, PolygonalMarks& marks) {
  const real eta = eta_of(m, s);
  // Only the long form hides negative forces; the short form prints them with their sign. The
  // total force is not clamped in either form, because its sign selects the "<0" text below.
  const bool clamp = form == PolygonalForm::long_form;
  // The record keeps its values; negative forces are shown as 0.
  real v0 = stage_value(m, s, calc::sq_design_resistance);
  real v2 = stage_value(m, s, calc::sq_required_force);
  real v5 = stage_value(m, s, calc::sq_total_force);
  if (clamp && v0 < 0.0f) v0 = 0.0f;
  if (clamp && v2 < 0.0f) v2 = 0.0f;
  const bool flagged = calc::stage_cut_flags.polygonal_flag[m][s] == 1;
  put_line_fixed(20, shown_safety_value(eta), 8, 2);
  // Tests the stored resistance, not the clamped one, so a negative resistance shown as 0.00 does
  // not get the "(2" marker. In the long form a stage with eta 0 has already been written as a
  // text row, so there only the final state can reach this.
  if (eta == 0.0f && stage_value(m, s, calc::sq_design_resistance) == 0.0f) {
    put_line_text(28, "(2");
    marks.no_resistance = true;
  }
  // Opens a group that the "}" in column 51 closes. Both depend on the same condition; changing
  // just one would leave the document's groups unbalanced.
  if (!global()) put_line_text(30, "{");
  put_line_fixed(31, v0, 9, 2);
  put_line_fixed(42, v2, 9, 2);
  if (!global()) {
    put_line_text(51, "}");
    if (v5 > 0.0f) {
      put_line_fixed(53, v5, 9, 2);
    } else {
      // A total force of exactly 0 also takes this branch. The text stays within columns 53 to 61,
      // which the number would have filled.
      put_line_text(57, "<0 (1");
      marks.no_tension = true;
    }
    // The star stands behind the total force here. With global safety that column is not filled,
    // so the star moves forward to column 51.
    if (flagged) put_line_text(63, "*");
  } else if (flagged) {
    put_line_text(51, "*");
  }
  // Markers are set but not cleared here, so one flagged row is enough to bring the footnote for
  // the whole table.
  if (flagged) marks.star = true;
}

// Checks the shown value and writes the row.
void check_and_write(real eta) {
  // The highlight works on the buffer and therefore has to come before the row is written.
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
  // A result of 0 means "no divisor"; the table tests for it before dividing. For example, 300 /
  // 200 gives 1.5, and a row force of 60 is then listed as 40.
  return v5 != 0.0f ? stage_value(m, s, calc::sq_characteristic_sum) / v5 : 0.0f;
}

// The rows' lengths and forces of the length iteration of set m.
void write_nail_length_table(int32 m) {
  // The letter is taken up by the next heading, so it must be set before the subheading is
  // written.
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
    // Stays 0 when no state gives a positive force; the last column then shows the row's length in
    // the final state.
    int32 k = 0;
    // Starts with the final state, and the strict comparison below keeps the earlier state on a
    // tie. With 40 in the final state and 55 in stages 2 and 3, the row shows stage 2, 55 and the
    // length from stage 2.
    for (int32 s = 0; s <= stages; ++s) {
      const real d = length_table_divisor(m, s);
      // Skips negative divisors as well as 0, which avoids both a division by zero and a reversed
      // sign.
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
    // Without a positive force no state governs, so the column for the stage number or "E" stays
    // blank.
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

// ---- The force polygon as a list of values ----------------------------------------------

constexpr int32 value_column = 46;
constexpr int32 second_value_column = 55;
real degrees(real radians) { return radians * 180.0f / core::pi; }

// One line of the list: the record's text, the value in columns 46-53 and, when given, a second
// value in columns 55-62. Design values are grouped by "{" in column 45 and a closing "}" behind
// the last value, so that the document's groups stay balanced.
void write_polygon_line(int32 record, bool design, real value, const real* second = nullptr) {
  if (document_output_ended()) return;
  put_record(1, record);
  // Fetching the record's text can itself end the output, so this is tested again before the line
  // is filled.
  if (document_output_ended()) return;
  if (design) put_line_text(45, "{");
  put_line_fixed(value_column, value, 8, 2);
  int32 end = value_column + 7;
  if (second != nullptr) {
    put_line_fixed(second_value_column, *second, 8, 2);
    end = second_value_column + 7;
  }
  if (design) {
    put_line_text(end + 1, "}");
    // With two values the last one ends in column 62 and the brace stands in 63, so 63 columns are
    // written; a fixed 62 would cut the brace off. With one value the brace is in column 54 and 62
    // is enough.
    write_report_line(std::max<int32>(62, end + 1));
  } else {
    write_report_line(62);
  }
}

// The second cohesion value's line, written only when the first is greater.
void write_conditional_line(int32 record, bool design, real before, real value) {
  // Equal values give no second line.
  if (before > value) write_polygon_line(record, design, value);
}

void write_force_polygon_values(int32 m) {
  const ForcePolygonValues f = force_polygon_values(m);
  const bool d = f.design;
  // Index 0 restricts the whole list to the final state.
  const calc::StageRecord& v = calc::polygonal_stage_results.values[m][0];
  const real spacing = task::current_wall_section.horizontal_spacing;
  // Inside this function the name "line" means this lambda and hides the accessor of the report
  // line buffer.
  auto line = [&](int32 record, real value) { write_polygon_line(record, d, value); };
  if (m == 1) {
    const real h_permanent = f.earth_h_permanent, v_permanent = f.earth_v_permanent;
    const real h_variable = f.earth_h_variable, v_variable = f.earth_v_variable;
    write_polygon_line(7121, d, h_permanent, &v_permanent);
    write_polygon_line(7122, d, h_variable, &v_variable);
  }
  line(7123, v[calc::sq_facing_weight]);
  line(7124, f.g1);
  line(7125, f.p1g);
  line(7126, f.p1q);
  line(7127, f.w1);
  line(m == 1 ? 7128 : 7184, f.c1_first);
  write_conditional_line(7138, d, f.c1_first, f.c1_second);
  line(7140, f.q1);
  line(7129, degrees(f.phi1));
  line(7130, degrees(f.beta1));
  // Set 1 ends its block here with the unit value. Other sets go on with the values numbered 2 and
  // 12 and print the unit between those two groups.
  if (m == 1) {
    write_rtf_empty_paragraph();
    line(7131, f.unit);
  } else {
    write_rtf_empty_paragraph();
    line(7141, f.g2);
    line(7142, f.p2g);
    line(7143, f.p2q);
    line(7144, f.w2);
    line(7185, f.c2_first);
    write_conditional_line(7139, d, f.c2_first, f.c2_second);
    line(7149, f.q2);
    line(7146, degrees(f.phi2));
    line(7131, f.unit);
    write_rtf_empty_paragraph();
    line(7186, f.c12_first);
    write_conditional_line(7161, d, f.c12_first, f.c12_second);
    line(7160, f.q12);
    line(7148, degrees(f.phi12));
  }
  write_rtf_empty_paragraph();
  line(7137, degrees(f.row_angle));
  // Row forces per metre of wall; without a spacing or a unit value 0 is shown.
  const real per_metre = spacing > 0.0f && f.unit != 0.0f ? v[calc::sq_total_force] / spacing / f.unit : 0.0f;
  // With a total force of 300, a spacing of 1.5 and a unit value of 10 this prints 300 / 1.5 / 10
  // = 20. The next line divides its sum by the spacing alone.
  line(7132, per_metre);
  line(7133, spacing > 0.0f ? v[calc::sq_characteristic_sum] / spacing : 0.0f);
  const real kink_y = v[calc::sq_kink_y], exit_y = v[calc::sq_exit_y], end_y = v[calc::sq_wedge_end_y];
  write_polygon_line(7134, d, v[calc::sq_kink_x], &kink_y);
  write_polygon_line(7135, d, v[calc::sq_exit_x], &exit_y);
  write_polygon_line(7136, d, v[calc::sq_wedge_end_x], &end_y);
  write_rtf_empty_paragraph();
}

// The value-kind marker of the force polygon: characteristic or design values.
void mark_force_polygon_kind(int32 m) {
  const int32 standard = task::slip_surface_options.safety_standard;
  if (standard == task::standard_global) return;
  set_value_kind_marker(force_polygon_in_design_values(m) ? 'd' : 'k');
}

bool switch_on(int flag) { return task::report_section_flags[flag] == task::toggle_on; }
// The graphic options are stored from flag 27 onward, so flag 29 reads entry 2. A flag below 27
// would index before the start of the array.
int32 large_of(int flag) { return task::report_graphic_options.large_graphic[flag - 27]; }
int32 scale_of(int flag) { return task::report_graphic_options.graphic_scale[flag - 27]; }

// The pictures and the force polygon of set m (after its table).
void write_polygonal_pictures(int32 m, bool table) {
  const real eta = eta_of(m, 0);
  if (switch_on(flag_stage_picture) && task::construction_stage_table.stage_count > 0) {
    // Without the table no section heading has been written for this set, so the picture brings
    // its own.
    if (!table) write_rtf_section_heading(7052, 1);
    write_rtf_subheading(calc::slip_method(m).stage_picture_record);
    draw_result_picture(draw_slip_surface_stage_picture, large_of(flag_stage_picture), scale_of(flag_stage_picture));
    if (document_output_ended()) return;
  }
  if (switch_on(flag_final_picture) && eta < no_load_safety) {
    set_value_kind_marker(global() ? 'k' : 'd');
    if (!table) write_rtf_section_heading(7052, 1);
    write_rtf_subheading(calc::slip_method(m).final_picture_record);
    draw_result_picture(draw_slip_surface_final_picture, large_of(flag_final_picture), scale_of(flag_final_picture));
    if (document_output_ended()) return;
  }
  // An eta of exactly 20000 suppresses the final picture but still allows the force polygon when
  // the slip surface mode is 2.
  const bool polygon = eta < no_load_safety ||
                       (task::slip_surface_options.slip_surface_mode == 2 && eta == no_load_safety);
  if (!polygon) return;
  if (switch_on(flag_force_polygon)) {
    mark_force_polygon_kind(m);
    write_rtf_subheading(7120);
    write_force_polygon_values(m);
    if (document_output_ended()) return;
  }
  if (switch_on(flag_polygon_picture)) {
    // Set again because the subheading of the value list may already have used up the letter.
    mark_force_polygon_kind(m);
    write_rtf_subheading(7162);
    draw_result_picture(draw_force_polygon, large_of(flag_polygon_picture), 0);
  }
}

}  // namespace

// The reciprocal reverses the direction of the check: eta 0.8 becomes a utilisation of 1.25 and
// fails, eta 1.25 becomes 0.80 and passes. An eta of 0 is caught to avoid dividing by it.
real shown_safety_value(real eta) {
  if (global()) return eta;
  return eta != 0.0f ? 1.0f / eta : 0.0f;
}

void write_polygonal_stage_row(int32 m, int32 s, PolygonalForm form, PolygonalMarks& marks) {
  const real eta = eta_of(m, s);
  const bool long_form = form == PolygonalForm::long_form;
  // The bound of 100 also catches the large marker values such as 20000. The short form lets eta 0
  // through, so its row can carry the "(2" marker.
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
  // This flag is kept per stage and not per set, so the same stage is marked in the table of each
  // set that prints a numeric row for it.
  if (calc::block_stage_flags.flag[s] == 1) {
    put_line_text(65, "(3");
    marks.block = true;
  }
  check_and_write(eta);
}

void write_polygonal_final_state(int32 m, PolygonalForm form, PolygonalMarks& marks) {
  const int32 message = calc::slip_method(m).row_not_taken_message;
  for (int32 j = 1; j <= task::all_nail_rows.entry_count; ++j) {
    // Reported before the early returns below, so the messages appear even when no final-state row
    // is written.
    if (calc::polygonal_row_results.row_mark[m][j] == 1.0f) core::report_message_with_int(message, j);
  }
  const real eta = eta_of(m, 0);
  const bool long_form = form == PolygonalForm::long_form;
  if (eta > no_safety_above) {
    line() = core::fit("Es konnten keine Sicherheiten für Gleitflächen berechnet werden.", report_line_length);
    write_report_line(66);
    return;
  }
  // The long form accepts values within 100 of the marker, the short form just the exact value:
  // 20050 gives the text in the long form and a numeric row in the short one.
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
  // Both branches put one empty paragraph before the first of these three footnotes and print the
  // star's note first.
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
    // The four records together form the note for "(3".
    for (int32 r = 4395; r <= 4398; ++r) write_record_small_paragraph(r);
  }
  write_rtf_empty_paragraph();
}

void write_report_polygonal_slip_surfaces() {
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  const bool table = task::report_section_flags[flag_polygonal_table] == task::toggle_on;
  for (int32 m = 1; m <= calc::result_set_count; ++m) {
    if (!calc::method_on(m)) continue;
    // The picture routines are passed no set number, so the current set is recorded in the shared
    // input. It is not restored, and keeps the last printed set after the loop.
    task::recalculation_input.sliding_bodies = m;
    if (table) {
      write_rtf_section_heading(calc::slip_method(m).table_record, 1);
      write_rtf_subheading(7053);
      write_rtf_table_header(global() ? 7054 : 7056, 2);
      // Created anew for each set, so markers from one table do not bring footnotes into the next.
      PolygonalMarks marks;
      for (int32 s = 1; s <= task::construction_stage_table.stage_count; ++s) {
        if (document_output_ended()) return;
        write_polygonal_stage_row(m, s, PolygonalForm::long_form, marks);
      }
      write_polygonal_final_state(m, PolygonalForm::long_form, marks);
      write_polygonal_footnotes(m, PolygonalForm::long_form, marks);
      // Both values are tested because a tiny eta has a huge reciprocal: 1e-11 would be shown as
      // 1e11, although eta itself is below the limit.
      if (o.optimise_lengths == task::toggle_on && shown_safety_value(eta_of(m, 0)) < no_safety_above &&
          eta_of(m, 0) < no_safety_above)
        write_nail_length_table(m);
    }
    if (document_output_ended()) return;
    write_polygonal_pictures(m, table);
    if (document_output_ended()) return;
  }
}

}  // namespace report
