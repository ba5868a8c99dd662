// The short printout of the input: the wall sections with one table of all
// rows, the system picture, the main verification settings as text lines
// without factor values, and the design code of the facing.
#include <span>

#include "calc/slip/slip_methods.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "pictures/pictures.h"
#include "report/input_analysis_settings.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "task/task_data.h"

namespace report {

namespace {

// Writes the compact input part of the report from the task data, in the fixed order set by
// write_short_input_printout: wall and rows, system picture, settings, design code. Texts come
// from numbered records, and a choice made in the task picks its record through choice_record.
// Lines with columns share one pattern: blank_report_line, then the put_line calls, then
// write_report_line with the line's width. The chosen safety standard steers the situation lines,
// where the global standard prints none. The functions here assign nothing to the task data.
int32 standard() { return task::slip_surface_options.safety_standard; }

// The body length decides which force columns are filled. Above 0 the row shows its body length,
// anchor force and prestress and leaves column 33 blank; at exactly 0 it shows the nail force
// there instead. A column that does not apply stays blank, so the others keep their place under
// the header.
void write_short_row_line(int32 number, const task::RowValues& r) {
  const real body = r[task::col_body_length];
  blank_report_line();
  put_line_integer(2, number, 2);
  put_line_fixed(5, r[task::col_distance], 5, 2);
  put_line_fixed(12, r[task::col_length], 5, 2);
  if (body > 0.0f) put_line_fixed(19, body, 5, 2);
  put_line_fixed(25, r[task::col_inclination], 6, 2);
  if (body == 0.0f) put_line_fixed(33, r[task::col_nail_force], 6, 2);
  if (body > 0.0f) {
    put_line_fixed(41, r[task::col_anchor_force], 7, 2);
    put_line_fixed(50, r[task::col_prestress], 7, 2);
  }
  put_line_fixed(59, r[task::col_spring], 9, 2);
  // The last field starts at column 59 and is 9 wide, so it ends at 59 + 9 - 1 = 67, the width
  // written. A wider last field needs a larger number here.
  write_report_line(67);
}

void write_short_input_summary() {
  write_wall_type_heading(-7196, -7197, -7254, 1);
  if (reported_section_count() == 1) {
    const task::CurrentWallSection& c = task::current_wall_section;
    write_section_record_line(7010, nullptr, &c.horizontal_spacing);
    write_section_record_line(7011, nullptr, &c.body_back_inclination);
  } else {
    write_wall_table();
  }
  write_rtf_empty_paragraph();
  // The marker is a setting of its own that the results pictures also switch to 'd', so it is set
  // before the heading and the table header of the rows.
  set_value_kind_marker('k');
  write_rtf_section_heading(-7017, 0);
  write_rtf_table_header(7012, 2);
  const std::vector<task::RowValues> rows = gathered_rows();
  // Rows are numbered from 1 while the vector counts from 0, so rows[0] prints as number 1.
  // Without rows the header stands alone.
  for (std::size_t i = 0; i < rows.size(); ++i) write_short_row_line(static_cast<int32>(i + 1), rows[i]);
  write_rtf_empty_paragraph();
}

void write_short_input_pictures() {
  write_rtf_section_heading(-36, 1);
  draw_input_picture(pictures::draw_report_result_picture, 0, 0, true);
  write_rtf_empty_paragraph();
}

// The design situation and the consequence class in one line, a comma and a blank between.
void write_situation_and_class(int32 situation, int32 consequence_class) {
  // record_text reports the length through its second argument. With a start at 0, a part whose
  // choice gave record 0 counts as absent below.
  int32 na = 0;
  int32 nb = 0;
  const int32 a = choice_record(1178, situation, 3);
  const int32 b = choice_record(4027, consequence_class, 3);
  const std::string first = a != 0 ? record_text(a, na) : std::string();
  const std::string second = b != 0 ? record_text(b, nb) : std::string();
  blank_report_line();
  if (na > 0 && nb > 0) {
    put_line_text(1, first + ", " + second);
    // The 2 is the comma and the blank: parts of 12 and 4 characters give a line of 18. With both
    // parts absent the blanked line is not written.
    write_report_line(na + nb + 2);
  } else if (na + nb > 0) {
    put_line_text(1, na > 0 ? first : second);
    write_report_line(na + nb);
  }
}

// The situation lines of a method or of the circles in the short form: lead (standards 2 and 4),
// lead_3 joined to the load-case class (standard 3).
void write_short_standard_lines(int32 lead, int32 lead_3, int32 load_case, int32 situation, int32 consequence_class) {
  switch (standard()) {
    case task::standard_ec7_2009:
      write_record_paragraph(lead);
      write_situation_and_class(situation, consequence_class);
      break;
    case task::standard_din_1054:
      write_joined_line(lead_3, choice_record(3201, load_case, 3), 2);
      break;
    case task::standard_ec7_2014:
      write_record_paragraph(lead);
      write_record_paragraph(choice_record(1221, situation, 3));
      break;
    default:
      break;
  }
}

// The standard lines of method m's factor choices for state st.
void write_short_method_standard_lines(int32 m, int32 st) {
  const calc::SlipMethod& method = calc::slip_method(m);
  const task::LoadCaseSelections& s = task::load_case_selections;
  const bool stages = st == task::stages_state;
  // The method's table entry names its fields by pointers to members, so one call serves different
  // methods: s.*method.load_case picks the array that belongs to the method, and [st] its value
  // for the state.
  write_short_standard_lines(stages ? method.short_stages_record : method.short_final_record, stages ? 7203 : 7206,
                             (s.*method.load_case)[st], (s.*method.situation)[st], (s.*method.consequence)[st]);
}

void write_short_method_lines() {
  const bool stages = task::construction_stage_table.stage_count > 0;
  for (int32 m = 1; m <= calc::result_set_count; ++m) {
    if (stages) {
      if (!calc::method_on(m)) continue;
      write_rtf_label_line(calc::slip_method(m).name_record);
      write_short_method_standard_lines(m, task::stages_state);
    }
    write_short_method_standard_lines(m, task::final_state);
  }
}

void write_short_input_tables() {
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  const task::LoadCaseSelections& s = task::load_case_selections;
  const bool search = o.slip_surface_mode == task::search_slip_surfaces;
  write_rtf_section_heading(-3190, 0);
  write_rtf_label_line(7200);
  if (calc::method_on(calc::two_body_method)) {
    write_joined_line(7020, choice_record(7020, standard(), 4), 2);
    if (search) write_search_lines();
    write_safety_rule_lines();
    write_load_option_lines();
    write_short_method_lines();
  }

  write_rtf_label_line(calc::slip_method(calc::circle_method).name_record);
  const int32 lengths = task::circle_search_input.lengths_used;
  if (search) {
    write_record_paragraph(choice_record(7067, lengths, 3));
    write_record_paragraph(choice_record(7070, lengths, 3));
  }
  // The global standard has no case in write_short_standard_lines, so its calls are left out here.
  if (standard() > task::standard_global) {
    if (task::construction_stage_table.stage_count > 0)
      write_short_method_standard_lines(calc::circle_method, task::stages_state);
    write_short_method_standard_lines(calc::circle_method, task::final_state);
  }

  // This entry of option_switches holds a method number, while the two below hold an on/off
  // toggle.
  const int32 method = task::option_switches[task::switch_bearing_method];
  const bool bearing = task::option_switches[task::switch_bearing_check] == task::toggle_on;
  const bool sliding = task::option_switches[task::switch_sliding_check] == task::toggle_on;
  if (bearing || sliding) {
    write_rtf_label_line(7207);
    write_joined_line(1577, choice_record(1008, method, 9), 1);
    write_optimised_length_lines();
    if (method > task::bearing_global_pregl && bearing) {
      if (method >= task::bearing_ec7_a_on_b_4435) write_record_paragraph(7105);
      write_bearing_selection_lines(method);
    }
  }

  write_rtf_label_line(6869);
  write_earth_pressure_lines(false);

  if (task::report_section_flags[flag_nail_capacity] == task::toggle_on && standard() > task::standard_global) {
    // The situation serves the two EC7 standards; DIN 1054 reads the load case of the capacity
    // check instead.
    const int32 situation = s.capacity_situation[task::final_state];
    write_rtf_label_line(2573);
    switch (standard()) {
      case task::standard_ec7_2009:
        write_record_paragraph(3198);
        write_record_paragraph(choice_record(1178, situation, 3));
        break;
      case task::standard_din_1054:
        write_record_paragraph(3200);
        write_joined_line(7203, choice_record(3201, s.capacity_load_case[task::final_state], 3), 2);
        break;
      case task::standard_ec7_2014:
        write_record_paragraph(3207);
        write_record_paragraph(choice_record(1221, situation, 3));
        break;
      default:
        break;
    }
  }
  write_rtf_empty_paragraph();
}

void write_short_design_code_line() {
  const task::FacingDesignInput& d = task::facing_design_input;
  // Codes up to 3 print nothing, and the heading is written after this test so that no heading
  // stands without its line.
  if (task::report_section_flags[flag_design] != task::toggle_on || d.design_code <= 3 ||
      d.facing_design_on != task::toggle_on)
    return;
  write_rtf_section_heading(-7208, 0);
  write_joined_line(3002, choice_record(3002, d.design_code, task::code_ec2_d), 1);
  write_rtf_empty_paragraph();
}

}  // namespace

void write_short_input_printout(int32 after_input_list) {
  if (after_input_list == 1) write_page_break();
  write_rtf_chapter_heading(34);
  // The span is a view of the task's own lines, not a copy.
  write_rtf_text_block(-37, std::span<const std::string>(task::project_text.description_lines.begin(),
                                                         task::project_text.description_lines.end()));
  write_short_input_summary();
  write_short_input_pictures();
  write_short_input_tables();
  write_short_design_code_line();
  write_rtf_empty_paragraph();
}

}  // namespace report
