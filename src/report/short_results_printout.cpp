// The short results printout: one chapter with the polygonal slip surfaces, the
// critical circles, the external stability of the block, one stability picture,
// the earth pressure, the nail forces and capacities and the facing design.
#include "calc/block/block_check.h"
#include "calc/block/block_results_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "report/block_report_support.h"
#include "report/circle_slip_report.h"
#include "report/input_lines.h"
#include "report/polygonal_slip_report.h"
#include "report/report.h"
#include "report/result_pictures.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

// The case the block check shows: 1, or 6 when no bearing-capacity body could be formed.
constexpr int32 no_body_case = 6;
// Takes record 6 only when it is valid and record 1 is not; with both valid the case stays as
// bearing_method_flag left it. The text of write_short_block_stability and the choice of picture
// in write_short_stability_picture both ask here, which keeps them on the same case.
int32 short_block_case() {
  int32 c = 1;
  calc::bearing_method_flag(c);
  const calc::BlockCheckRecord& six = calc::block_check_results.records[no_body_case];
  if (six.valid_flag == 1 && calc::block_check_results.records[1].valid_flag != 1) c = no_body_case;
  return c;
}

bool check_on(int32 s) { return task::option_switches[s] == task::toggle_on; }

// A short block line: the record's text, the value at `column` (w.d), marked at `mark` when `failed`.
void write_short_value_line(int32 text, real value, int32 column, int w, int d, bool failed, int32 mark) {
  using namespace block_lines;
  int32 ignored = 0;
  start_line(1, text);
  put_field(column, value, w, d);
  if (failed) mark_line(mark, ignored);
  // Written up to the mark's column whether marked or not: the fields used here, 54 with width 10
  // and 59 with width 5, both end at 63, just before the mark at 64.
  write_report_line(mark);
}

// The utilisation of the bearing capacity, F5.2 in 59-63 and marked at 64 above 1 (asterisks and
// marked when there is no resistance).
void write_short_utilisation(int32 text, const calc::BlockCheckRecord& r, int32 m) {
  using namespace block_lines;
  const real u = quotient(bearing_action(r, m), bearing_resistance(r, m));
  write_short_value_line(text, u, 59, 5, 2, above_limit(u, 1.0f), 64);
}

void write_short_bearing(int32 c) {
  using namespace block_lines;
  // Without a body there are no ratios to print, so three text records replace the lines.
  if (c == no_body_case) {
    for (int32 text : {1280, 1281, 1282}) write_marked_record(text);
    return;
  }
  const calc::BlockCheckRecord& r = record(c);
  const calc::BlockCheckRecord& r2 = record(calc::record_later_phase);
  const int32 m = method();
  const bool later = later_phase_shown(r, r2);
  // The two branches judge in opposite directions. A utilisation is action over resistance and
  // fails above 1; the governing ratio of the earlier methods fails below 1. A value of 1.25 is
  // marked in the first branch and passes in the second.
  if (m >= task::bearing_partial_on_b_4435) {
    write_short_utilisation(7211, r, m);
    if (later) write_short_utilisation(7210, r2, m);
  } else {
    write_short_value_line(7212, r.governing_ratio, 54, 10, 2, below_limit(r.governing_ratio, 1.0f), 64);
    if (later) write_short_value_line(7213, r2.governing_ratio, 54, 10, 2, below_limit(r2.governing_ratio, 1.0f), 64);
  }
}

void write_short_sliding(const calc::BlockCheckRecord& r, int32 m) {
  using namespace block_lines;
  int32 ignored = 0;
  // The order of the tests matters: the first two kinds print safeties from the stored ratios, and
  // a negative sliding resistance then takes a text line before the remaining methods hold their
  // ratios against 1. Methods 5 and 6 and the DIN 1054 one show one ratio, the rest two.
  if (m <= 3) {
    write_sliding_safety_line(1118, r.sliding_ratio, 59, 65, ignored);
  } else if (m == task::bearing_partial_on_b_4435) {
    write_sliding_safety_line(1185, r.sliding_ratio, 59, 65, ignored);
    write_sliding_safety_line(1186, r.second_sliding_ratio, 59, 65, ignored);
  } else if (r.sliding_resistance < 0.0f) {
    write_record_paragraph(1193);
  } else if (m == 5 || m == 6 || m == task::bearing_ec7_d_din_1054) {
    write_short_value_line(7214, r.sliding_ratio, 54, 10, 2, above_limit(r.sliding_ratio, 1.0f), 64);
  } else {
    write_short_value_line(7216, r.sliding_ratio, 59, 5, 2, above_limit(r.sliding_ratio, 1.0f), 64);
    write_short_value_line(7217, r.second_sliding_ratio, 59, 5, 2, above_limit(r.second_sliding_ratio, 1.0f), 64);
  }
}

void write_short_overturning(const calc::BlockCheckRecord& r, int32 m) {
  using namespace block_lines;
  // This method needs two records, the one passed in and the one for the permanent loads, and has
  // its own output for them, so the common eccentricity line is skipped.
  if (m == task::bearing_ec7_a_on_b_1997) {
    write_method9_eccentricity(r, record(calc::record_permanent_loads));
    return;
  }
  write_eccentricity_line(r);
  if (m == task::bearing_ec7_d_din_1054) write_moment_lines(r);
}

}  // namespace

// The external stability of the block in a few lines: bearing capacity, sliding and overturning
// of the governing case. Reads the block check's results and changes none of them.
void write_short_block_stability() {
  const bool bearing = check_on(task::switch_bearing_check);
  const bool sliding = check_on(task::switch_sliding_check);
  const bool overturning = check_on(task::switch_overturning_check);
  if (task::report_section_flags[flag_block_stability] != task::toggle_on) return;
  if (!bearing && !sliding && !overturning) return;
  write_rtf_section_heading(-7209, 0);
  const int32 c = short_block_case();
  // Sliding and overturning are read from the record with all loads, whatever case c is; c steers
  // the bearing lines alone.
  const calc::BlockCheckRecord& r1 = block_lines::record(calc::record_all_loads);
  const int32 m = block_lines::method();
  if (bearing && !document_output_ended()) write_short_bearing(c);
  // Besides its switch, sliding needs a valid record and a positive design_check_t; otherwise the
  // block goes on without sliding lines.
  if (sliding && r1.valid_flag == 1 && r1.design_check_t > 0.0f && !document_output_ended()) write_short_sliding(r1, m);
  if (overturning && !document_output_ended()) write_short_overturning(r1, m);
  if (!document_output_ended()) write_rtf_empty_paragraph();
}

void write_short_polygonal_slip_surfaces() {
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  const bool global = o.safety_standard == task::standard_global;
  for (int32 m = 1; m <= calc::result_set_count; ++m) {
    if (!calc::method_on(m)) continue;
    const calc::SlipMethod& method = calc::slip_method(m);
    // draw_slip_surface_final_picture takes no arguments and reads its method from this cell, so
    // it has to hold m before the picture is drawn.
    task::recalculation_input.sliding_bodies = m;
    write_rtf_section_heading(-method.name_record, 0);
    write_rtf_table_header(global ? 7054 : 7056, 2);
    // A fresh set of marks for each method: it goes through the stage rows and the final state
    // first and then to the footnotes, so the footnotes have to come last.
    PolygonalMarks marks;
    for (int32 s = 1; s <= task::construction_stage_table.stage_count; ++s) {
      if (document_output_ended()) return;
      write_polygonal_stage_row(m, s, PolygonalForm::short_form, marks);
    }
    write_polygonal_final_state(m, PolygonalForm::short_form, marks);
    write_polygonal_footnotes(m, PolygonalForm::short_form, marks);
    if (document_output_ended()) return;
    set_value_kind_marker(global ? 'k' : 'd');
    write_rtf_section_heading(-method.final_picture_record, 1);
    draw_result_picture(draw_slip_surface_final_picture, 0, 0);
    if (document_output_ended()) return;
  }
}

void write_short_circular_slip_surfaces() {
  if (!calc::method_on(calc::circle_method)) return;
  write_rtf_section_heading(-calc::slip_method(calc::circle_method).name_record, 0);
  write_rtf_table_header(task::slip_surface_options.safety_standard == task::standard_global ? 4053 : 4054, 1);
  write_circle_table_rows();
}

void write_short_stability_picture() {
  const bool bearing = task::option_switches[task::switch_bearing_check] == task::toggle_on;
  const bool circles = calc::method_on(calc::circle_method);
  if (!bearing && !circles) return;
  // The block is in the picture only when its text section is on too and a bearing body could be
  // formed. The heading and the drawing callback below both follow this one flag.
  const bool body = bearing && task::report_section_flags[flag_block_stability] == task::toggle_on &&
                    short_block_case() != no_body_case;
  write_rtf_section_heading(body && circles ? -7219 : body ? -1288 : -4003, 1);
  constexpr int picture = flag_circle_picture - 27;
  const task::ReportGraphicOptions& g = task::report_graphic_options;
  if (body) {
    draw_result_picture([] { draw_circle_picture(1); }, g.large_graphic[picture], g.graphic_scale[picture]);
  } else {
    draw_result_picture([] { draw_circle_picture(0); }, g.large_graphic[picture], g.graphic_scale[picture]);
  }
}

// Sections are written in the order of the document. The output can end during a section, for
// instance through abort_document_output, so it is asked before each next one and the rest is left
// out. Earth pressure, facing design and punching depend on the forces switch as well; nail forces
// and capacity do not.
void write_short_results(int32 inputs_on) {
  if (inputs_on == 1) write_page_break();
  write_rtf_chapter_heading(short_results_chapter_record);
  const bool forces = task::option_switches[task::switch_earth_pressure_and_forces] == task::toggle_on;
  using Section = void (*)();
  const Section sections[] = {write_short_polygonal_slip_surfaces, write_short_circular_slip_surfaces,
                              write_short_block_stability, write_short_stability_picture};
  for (Section section : sections) {
    if (document_output_ended()) return;
    section();
  }
  if (forces && !document_output_ended()) write_short_earth_pressure();
  if (!document_output_ended()) write_report_max_nail_forces(2);
  if (!document_output_ended()) write_report_nail_capacity(2);
  if (forces && !document_output_ended()) {
    write_short_facing_design(core::program_state.show_extreme, task::report_section_flags[flag_facing_design]);
  }
  if (forces && !document_output_ended()) write_short_punching();
}

}  // namespace report
