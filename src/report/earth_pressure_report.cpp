// The report sections on the earth pressure on the facing with its thrust line,
// the internal forces of the facing per wall section, and the short table of the
// earth pressure in the short results printout.
#include <algorithm>
#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/geometry/stage_geometry.h"
#include "core/constants.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "pictures/pictures.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/result_pictures.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

std::string& line() { return core::program_paths.report_line; }
int32 sections() { return task::wall_section_table.section_count; }
std::string section_name(int32 s) { return core::fit(task::wall_section_table.section_names[s], 8); }
bool on(int flag) { return task::report_section_flags[flag] == task::toggle_on; }

// The record's text with the section's name from `column` on, as a sub-heading.
void write_named_subheading(int32 record, int32 column, int32 s) {
  put_record(1, record);
  if (document_output_ended()) return;
  put_line_text(column, section_name(s));
  write_rtf_subheading_text(core::trim_right(line()));
}

// The core class of a thrust-line point: 6 within the sixth of the width, 3 the third, 1 the
// half, else 0.
int32 core_class(real offset, real width) {
  if (offset <= width / 6.0f) return 6;
  if (offset <= width / 3.0f) return 3;
  if (offset <= width / 2.0f) return 1;
  return 0;
}

// One line per sub-step of the earth-pressure run that carries pressure: the middle of the
// sub-step on the wall back (x, y), the pressure per metre of height and the direction of its
// force against the horizontal, the section forces H and V of the wall part above the sub-step's
// lower end (earth pressure so far, weights, loads, water and the nail and anchor forces, so H
// drops at each row), and with a thrust line its x at that level, the moment V times the
// thrust line's offset from the middle of the section, and the core class. H takes eight places
// from column 31 so that a force of -100 kN/m or less stays apart from the angle.
void write_pressure_points(int32 s) {
  const calc::FacingPressureResults& r = calc::facing_pressure_results;
  const bool thrust_line = r.thrust_line_flag[s] == 1;
  const int32 points = std::min<int32>(r.point_count[s], calc::max_facing_pressure_points);
  for (int32 j = 1; j <= points; ++j) {
    const auto& p = r.values[s][j];
    if (p[4] == 0.0f) continue;
    if (document_output_ended()) return;
    blank_report_line();
    put_line_fixed(1, p[1], 7, 2);
    put_line_fixed(9, p[2], 7, 2);
    put_line_fixed(17, p[5] / std::fabs(p[4]), 7, 2);
    put_line_fixed(24, p[6] * 180.0f / core::pi, 7, 2);
    put_line_fixed(31, p[7], 8, 2);
    put_line_fixed(40, p[8], 8, 2);
    if (thrust_line) {
      put_line_fixed(49, p[10], 7, 2);
      put_line_fixed(57, p[11] != 0.0f ? p[9] : 0.0f, 8, 2);
      put_line_integer(66, core_class(std::fabs(p[10] - p[11]), p[12]), 1);
    }
    write_report_line(66);
  }
}

// A summary line: the record's text, S(first) in columns 40-47, S(first + 1) in 50-57. S1, S2 are
// the point where the line of action of the earth-pressure resultant meets the wall back, S3, S4
// the resultant's horizontal and vertical components.
void write_summary_line(int32 record, int32 s, int32 first) {
  put_record(1, record);
  if (document_output_ended()) return;
  put_line_fixed(40, calc::facing_pressure_results.summary[s][first], 8, 2);
  put_line_fixed(50, calc::facing_pressure_results.summary[s][first + 1], 8, 2);
  write_report_line(57);
}

// The moment curve of the section: combination 2 when it holds any value, else 1.
int32 shown_moment_case(int32 s, int32 nodes) {
  for (int32 k = 1; k <= nodes; ++k)
    if (calc::facing_force_results.facing_moment[2][s][k] != 0.0f) return 2;
  return 1;
}

// Depth along the facing of section s below the facing's first node at level `top`: the
// facing is straight from head to foot, so a level difference stretches by length over rise.
real depth_along_facing(int32 s, real top, real level) {
  const auto& v = task::wall_section_table.section_values[s];
  const real rise = v[task::sv_head_y] - v[task::sv_foot_y];
  const real length = std::hypot(v[task::sv_head_x] - v[task::sv_foot_x], rise);
  const real stretch = rise > 0.0f ? length / rise : 1.0f;
  return (top - level) * stretch;
}

// One line at the head, one at each nail row met (the rows in order) and one at the foot: the
// depth of the node along the facing, the shown moment with its sign reversed and the shear
// just above and just below the node, all per nail strip of the facing.
void write_facing_force_points(int32 s) {
  const calc::FacingForceResults& f = calc::facing_force_results;
  const int32 nodes = std::min<int32>(f.facing_node_count[s], calc::max_facing_nodes);
  if (nodes < 1) return;
  const int32 c = shown_moment_case(s, nodes);
  const int32 rows = std::clamp<int32>(task::wall_section_table.nail_row_count[s], 0, task::max_rows);
  const real top = f.facing_node_level[s][1];
  int32 next_row = 1;
  for (int32 k = 1; k <= nodes; ++k) {
    const real depth = depth_along_facing(s, top, f.facing_node_level[s][k]);
    bool at_row = false;
    if (next_row <= rows) {
      const real row_level = task::wall_section_table.nail_tables[s][next_row][task::col_head_y];
      if (std::fabs(depth - depth_along_facing(s, top, row_level)) <= 0.01f) {
        at_row = true;
        ++next_row;
      }
    }
    if (k != 1 && k != nodes && !at_row) continue;
    blank_report_line();
    put_line_fixed(1, depth, 7, 2);
    put_line_fixed(12, -f.facing_moment[c][s][k], 8, 2);
    put_line_fixed(25, f.facing_shear[1][s][k], 8, 2);
    put_line_fixed(34, f.facing_shear[2][s][k], 8, 2);
    write_report_line(41);
  }
}

void draw_overview_first() { pictures::draw_section_overview(1, 1); }
void draw_overview_second() { pictures::draw_section_overview(1, 2); }

inline constexpr int forces_picture = flag_forces_picture - 27;
inline constexpr int pressure_picture = flag_pressure_picture - 27;

// The earth-pressure picture of the final state, with the nail forces on the wall switched on
// for the drawing; switch and geometry are as before afterwards.
void draw_final_state_pressure_picture() {
  int32& nail_forces = task::option_switches[task::switch_nail_forces_present];
  const int32 kept = nail_forces;
  nail_forces = task::toggle_on;
  calc::set_stage_geometry(calc::final_state_stage);
  draw_earth_pressure_picture();
  calc::set_stage_geometry(calc::restore_stage);
  nail_forces = kept;
}

}  // namespace

void write_report_earth_pressure() {
  const bool table = on(flag_earth_pressure);
  if (table) {
    set_value_kind_marker('k');
    write_rtf_section_heading(1600, 1);
    for (int32 s = 1; s <= sections(); ++s) {
      if (document_output_ended()) return;
      write_named_subheading(7231, 53, s);
      write_rtf_table_header(1602, 3);
      write_pressure_points(s);
      write_rtf_empty_paragraph();
      write_named_subheading(7232, 40, s);
      write_summary_line(1606, s, 1);
      write_summary_line(1607, s, 3);
      write_rtf_empty_paragraph();
    }
  }
  if (!on(flag_pressure_picture) || document_output_ended()) return;
  if (!table) write_rtf_section_heading(1600, 1);
  write_rtf_subheading(7104);
  // The picture draws the final state with the nail forces on the wall; the stage geometry and
  // the switch are put back by the picture itself.
  const task::ReportGraphicOptions& g = task::report_graphic_options;
  draw_result_picture(draw_final_state_pressure_picture, g.large_graphic[pressure_picture],
                      g.graphic_scale[pressure_picture]);
}

void write_report_facing_forces() {
  const bool table = on(flag_facing_forces);
  if (table) {
    set_value_kind_marker('k');
    write_rtf_section_heading(7165, 1);
    for (int32 s = 1; s <= sections(); ++s) {
      if (document_output_ended()) return;
      write_named_subheading(7166, 53, s);
      write_rtf_table_header(7167, 2);
      write_facing_force_points(s);
      write_rtf_empty_paragraph();
    }
  }
  if (!on(flag_forces_picture) || document_output_ended()) return;
  if (!table) {
    set_value_kind_marker('k');
    write_rtf_section_heading(7165, 1);
  }
  const task::ReportGraphicOptions& g = task::report_graphic_options;
  write_rtf_subheading(sections() > 1 ? 7233 : 7169);
  draw_input_picture(draw_overview_first, g.large_graphic[forces_picture], g.graphic_scale[forces_picture], false);
  write_rtf_empty_paragraph();
  if (sections() > 1 && !document_output_ended()) {
    write_rtf_subheading(7234);
    draw_input_picture(draw_overview_second, g.large_graphic[forces_picture], g.graphic_scale[forces_picture], false);
    write_rtf_empty_paragraph();
  }
  write_rtf_empty_paragraph();
}

// Per wall section the point of the earth-pressure resultant on the wall back and its components.
void write_short_earth_pressure() {
  set_value_kind_marker('k');
  write_rtf_section_heading(1605, 0);
  write_rtf_table_header(7235, 2);
  for (int32 s = 1; s <= sections(); ++s) {
    if (document_output_ended()) return;
    blank_report_line();
    put_line_text(2, section_name(s));
    const auto& summary = calc::facing_pressure_results.summary[s];
    put_line_fixed(12, summary[1], 9, 2);
    put_line_fixed(22, summary[2], 9, 2);
    put_line_fixed(34, summary[3], 9, 2);
    put_line_fixed(44, summary[4], 9, 2);
    write_report_task_line(52);
  }
  write_rtf_empty_paragraph();
}

}  // namespace report
