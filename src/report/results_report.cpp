// The results chapter of the report document: which chapters the output page
// chooses, the sections in their fixed order, the short results printout, the
// preview loaded with its heading index, and the marking of a failed check.
#include "report/results_report.h"

#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "task/task.h"
#include "task/task_data.h"

namespace report {

namespace {

bool on(int flag) { return task::report_section_flags[flag] == task::toggle_on; }

bool any_variable(int32 count, const auto& flags, int32 variable) {
  for (int32 i = 1; i <= count; ++i)
    if (flags[i] == variable) return true;
  return false;
}

// Wall section s made current without showing it; current_section names it.
void make_current(int32 s) {
  task::get_wall_section_data(s);
  task::wall_section_table.current_section = s;
}

// The working copy of the current section, its number and the rows of all sections, put back
// when the sections of the facing design are done: the report changes no task value.
class CurrentSectionKept {
 public:
  CurrentSectionKept()
      : section_(task::wall_section_table.current_section),
        working_copy_(task::current_wall_section),
        rows_(task::all_nail_rows) {}
  ~CurrentSectionKept() {
    task::wall_section_table.current_section = section_;
    task::current_wall_section = working_copy_;
    task::all_nail_rows = rows_;
  }
  CurrentSectionKept(const CurrentSectionKept&) = delete;
  CurrentSectionKept& operator=(const CurrentSectionKept&) = delete;

 private:
  int32 section_;
  task::CurrentWallSection working_copy_;
  task::AllNailRows rows_;
};

// The facing design of every wall section, then the punching of every wall section.
void write_facing_design_sections() {
  const CurrentSectionKept kept;
  const int32 sections = task::wall_section_table.section_count;
  for (int32 s = 1; s <= sections; ++s) {
    make_current(s);
    const task::CurrentWallSection& w = task::current_wall_section;
    // The wall's angle to the vertical; a wall without height stands upright.
    const real inclination = static_cast<real>(std::atan2(w.head_x - w.foot_x, w.head_y - w.foot_y));
    const real level = w.head_y + 0.5f * w.wall_thickness * std::sin(inclination);
    write_report_facing_design(s, task::report_section_flags[flag_facing_design], level, inclination);
    if (document_output_ended()) return;
  }
  for (int32 s = 1; s <= sections; ++s) {
    make_current(s);
    write_report_punching(s);
    if (document_output_ended()) return;
  }
}

bool forces_computed() { return task::option_switches[task::switch_earth_pressure_and_forces] == task::toggle_on; }

// The sections of the results chapter in their order; a failed output ends them at once.
void write_result_sections() {
  using Section = void (*)();
  const Section before_forces[] = {write_report_polygonal_slip_surfaces, write_report_circular_slip_surfaces,
                                   write_report_circle_slice_values, write_report_block_stability};
  for (Section section : before_forces) {
    section();
    if (document_output_ended()) return;
  }
  if (forces_computed()) {
    write_report_earth_pressure();
    if (document_output_ended()) return;
  }
  if (forces_computed()) {
    write_report_facing_forces();
    if (document_output_ended()) return;
  }
  write_report_max_nail_forces(1);
  if (document_output_ended()) return;
  write_report_nail_capacity(1);
  if (document_output_ended()) return;
  if (task::option_switches[task::switch_earth_pressure_and_forces] != task::toggle_off) write_facing_design_sections();
}

}  // namespace

bool input_part_chosen() {
  for (int flag : {flag_wall_sections, flag_soil_layers, flag_groundwater, flag_surface_loads, flag_verifications,
                   flag_design, flag_wall_picture, flag_layer_picture, flag_short_input})
    if (on(flag)) return true;
  return false;
}

bool results_chapter_chosen() {
  for (int flag : {flag_polygonal_table, flag_force_polygon, flag_circle_table, flag_bearing_factors,
                   flag_block_stability, flag_earth_pressure, flag_max_nail_forces, flag_facing_forces,
                   flag_facing_design, flag_stage_picture, flag_final_picture, flag_polygon_picture,
                   flag_circle_picture, flag_block_picture, flag_pressure_picture, flag_forces_picture})
    if (on(flag)) return true;
  return task::report_section_flags[flag_slice_values] > 1;
}

int32 report_load_case() {
  if (task::slip_surface_options.variable_loads != task::toggle_on) return 2;
  const bool variable =
      any_variable(task::line_load_table.load_count, task::line_load_table.load_variable, task::toggle_on) ||
      any_variable(task::area_load_table.load_count, task::area_load_table.load_variable, task::toggle_on) ||
      any_variable(task::wall_face_loads.load_count, task::wall_face_loads.load_kind, 1);
  return variable ? 1 : 2;
}

void highlight_in_output_line(std::string& line, int32 column) {
  if (column < 1 || column > report_line_length) return;
  const std::string saved = core::program_paths.report_line;
  core::program_paths.report_line = line;
  put_line_text(column, "\x01");
  if (column < report_line_length) put_line_text(column + 1, "\x02");
  line = core::program_paths.report_line;
  if (&line != &core::program_paths.report_line) core::program_paths.report_line = saved;

  core::ProgramState& p = core::program_state;
  const int32 output_mode = p.output_mode;
  const int32 status = p.run_status;
  p.output_mode = 2;
  core::report_message(check_not_met_message);
  p.run_status = status;
  p.output_mode = output_mode;
}

void write_results_report(int32 rich_text) {
  task::wall_section_table.current_section = 1;
  const bool inputs_on = input_part_chosen();
  if (results_chapter_chosen()) {
    if (inputs_on) write_page_break();
    write_rtf_chapter_heading(results_chapter_record);
    calc::load_case_selector = report_load_case();
    if (!document_output_ended()) write_result_sections();
  }
  if (!document_output_ended() && on(flag_short_results)) write_short_results(inputs_on ? 1 : 0);
  // A failed output has closed the files already: nothing to load.
  if (document_output_ended()) return;
  load_preview_into_results(rich_text);
}

}  // namespace report
