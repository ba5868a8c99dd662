// The close of the input list: the data of the concrete design of the facing
// (code, grades and covers per section, design options, punching plates,
// partial safety factors) and the picture of the system.
#include <algorithm>

#include "core/text.h"
#include "graphics/graphics.h"
#include "pictures/pictures.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "task/task_data.h"

namespace report {

namespace {

// Prints the facing design data that close the input list, and then the system picture.
// write_input_design_data checks the section flag and the range of the design code, then chooses
// between a short table of grades when the design is off and the full set of tables, options and
// factors when it is on. The code number decides which record lists supply the texts, so it is
// handed to most helpers. The helpers fill the shared line buffer column by column, and the write
// call that follows takes the length to print, so filling must come before writing.
const task::FacingDesignInput& design() { return task::facing_design_input; }

int32 concrete_record(int32 code, int32 grade) {
  // ON B 4700 has its own list of six grades, and the other codes share a list of nine. Grade 2 is
  // therefore record 3031 under ON B 4700 and 3041 elsewhere.
  return code == task::code_on_b_4700 ? choice_record(3029, grade, 6) : choice_record(3039, grade, 9);
}

int32 steel_record(int32 code, int32 grade) {
  switch (code) {
    case task::code_on_b_4700:
      return choice_record(3109, grade, 5);
    case task::code_din_1045_1:
      return choice_record(3111, grade, 1);
    case task::code_ec2_a:
      return choice_record(3114, grade, 3);
    case task::code_ec2_d:
      return choice_record(3118, grade, 1);
    default:
      // An unknown code gives record 0, which text_of turns into an empty text, so the steel
      // column stays blank.
      return 0;
  }
}

// The text of a record (blank for record 0).
std::string text_of(int32 record, int32& length) {
  // The length is cleared first so that record 0 reports 0. Callers use exactly that to detect a
  // missing option.
  length = 0;
  return record != 0 ? record_text(record, length) : std::string();
}

// Name, concrete grade from column 10 and steel grade from column 24 of a section; returns the
// length of the steel grade text.
int32 put_grades(int32 code, int32 s) {
  int32 n = 0;
  blank_report_line();
  put_line_text(1, core::char_substr(task::wall_section_table.section_names[s], 0, task::section_name_length));
  put_line_text(10, text_of(concrete_record(code, design().concrete_grade[s]), n));
  // This call overwrites the length of the concrete text in n, so the steel text must come last
  // for the returned length to be that of the steel grade.
  put_line_text(24, text_of(steel_record(code, design().steel_grade[s]), n));
  return n;
}

// A line of a record from column 4 and an option text from column 25 (length of the option + 24);
// the label alone when the option lies outside its list.
void write_option_line(int32 record, int32 option_record) {
  const int32 na = put_record(4, record);
  int32 nb = 0;
  const std::string text = text_of(option_record, nb);
  if (nb == 0) {
    write_report_line(na);
    return;
  }
  put_line_text(25, text);
  write_report_line(nb + 24);
}

// A line of a record from column 3, a colon, one blank and an option text (length A + B + 4).
void write_colon_line(int32 record, int32 option_record) {
  int32 na = 0;
  const std::string label = text_of(record, na);
  blank_report_line();
  put_line_text(3, label);
  int32 nb = 0;
  const std::string text = text_of(option_record, nb);
  // The label fills columns 3 to na + 2, so the colon falls on na + 3 and the option text on na +
  // 5. With a label of 10 and an option of 5 characters, the colon is in column 13, the text in 15
  // to 19, and the line length is 19.
  put_line_text(na + 3, ":");
  if (nb == 0) {
    write_report_line(na + 3);
    return;
  }
  put_line_text(na + 5, text);
  write_report_line(na + nb + 4);
}

bool has_rows(int32 s, bool anchors) {
  const task::WallSectionTable& t = task::wall_section_table;
  // The stored row count is held between 0 and max_rows, so a negative count means no rows and a
  // large one stays inside the table.
  const int32 count = std::clamp<int32>(t.nail_row_count[s], 0, task::max_rows);
  for (int32 r = 1; r <= count; ++r) {
    // Nails and anchors share one table: a row with a body length of zero counts as a nail, any
    // other as an anchor. A section can hold both kinds, so the caller asks for each separately.
    const real body = t.nail_tables[s][r][task::col_body_length];
    if (anchors ? body != 0.0f : body == 0.0f) return true;
  }
  return false;
}

void write_design_options(int32 code) {
  const task::FacingDesignInput& d = design();
  // DIN 1045-1 has its own set of options and leaves the function here; the layout and extent
  // lines below serve the remaining codes.
  if (code == task::code_din_1045_1) {
    write_record_paragraph(3120);
    write_colon_line(3121, choice_record(3155, d.din_symmetric, 2));
    write_colon_line(3125, choice_record(3159, d.din_minimum_mode, 2));
    write_colon_line(3165, choice_record(3165, d.din_minimum_size, 2));
    // The minimum value is printed when the size choice is 2; for the other choices the option
    // text stands alone.
    if (d.din_minimum_size == 2) write_record_value_line(3170, 3, d.din_minimum_value, 25, 6, 3, 30);
    write_colon_line(3171, choice_record(3171, d.din_neutral_axis_limit, 3));
    if (d.bar_diameter > 0.0f) write_record_value_line(3180, 3, d.bar_diameter, 24, 5, 1, 29);
    return;
  }
  blank_report_line();
  write_record_paragraph(3120);
  write_option_line(3121, choice_record(3121, d.reinforcement_layout, 2));
  write_option_line(3125, code == task::code_on_b_4700 ? choice_record(3125, d.result_extent, 3)
                                                       : choice_record(3636, d.result_extent, 2));
  write_rtf_empty_paragraph();
}

void write_punching_plates() {
  const task::FacingDesignInput& d = design();
  write_record_paragraph(3620);
  write_rtf_table_header(7246, 2);
  for (int32 s = 1; s <= reported_section_count(); ++s) {
    int32 n = 0;
    blank_report_line();
    put_line_text(1, core::char_substr(task::wall_section_table.section_names[s], 0, task::section_name_length));
    // Nail and anchor columns are filled independently, so a section without one kind leaves its
    // half of the line blank. The second dimension is added for rectangular plates, as other
    // shapes are described by the size alone.
    if (has_rows(s, false)) {
      put_line_text(12, text_of(choice_record(3622, d.nail_plate_shape[s], 2), n));
      put_line_fixed(23, d.nail_plate_size[s], 7, 2);
      if (d.nail_plate_shape[s] == task::plate_rectangle) put_line_fixed(30, d.nail_plate_width[s], 7, 2);
    }
    if (has_rows(s, true)) {
      put_line_text(39, text_of(choice_record(3622, d.anchor_plate_shape[s], 2), n));
      put_line_fixed(53, d.anchor_plate_size[s], 5, 2);
      if (d.anchor_plate_shape[s] == task::plate_rectangle) put_line_fixed(60, d.anchor_plate_width[s], 5, 2);
    }
    write_report_task_line(65);
  }
  write_rtf_empty_paragraph();
}

void write_design_factors(int32 code) {
  const task::DesignFactorSet& f = task::partial_factor_sets.design_factor_set;
  switch (code) {
    case task::code_on_b_4700:
      write_record_paragraph(3199);
      break;
    case task::code_din_1045_1:
      write_record_paragraph(3200);
      write_joined_line(3201, choice_record(3201, task::load_case_selections.design_situation_din, 3), 1);
      break;
    default:
      // The caller has already refused codes outside the range, so this branch serves the EC 2
      // codes: 3618 for EC2 A, 3720 otherwise.
      write_record_paragraph(code == task::code_ec2_a ? 3618 : 3720);
      // put_record fills the line and returns its length while the argument is evaluated, so the
      // line is complete before it is written.
      write_report_line(put_record(3, 3619));
      break;
  }
  write_record_value_line(1028, 1, f.design_gamma_g, 28, 7, 2, 34);
  write_record_value_line(1029, 1, f.design_gamma_q, 28, 7, 2, 34);
  write_record_value_line(3213, 4, f.design_gamma_c, 28, 7, 2, 34);
  write_record_value_line(3214, 4, f.design_gamma_s, 28, 7, 2, 34);
  write_rtf_empty_paragraph();
}

}  // namespace

void write_input_design_data() {
  const task::FacingDesignInput& d = design();
  const int32 code = d.design_code;
  if (task::report_section_flags[flag_design] != task::toggle_on || code < task::code_on_b_4700) return;
  if (code > task::code_ec2_d) return;
  if (d.facing_design_on == task::toggle_off) {
    write_rtf_subheading(7252);
    write_record_paragraph(3560);
    write_rtf_table_header(7249, 2);
    // put_grades fills the line first and returns the length of the steel text. That text starts
    // in column 24, so 23 plus the length is the last column used: 5 characters give 28.
    for (int32 s = 1; s <= reported_section_count(); ++s) write_report_task_line(23 + put_grades(code, s));
    write_rtf_empty_paragraph();
    return;
  }
  // A switch value that is neither off nor on prints nothing, not even the heading.
  if (d.facing_design_on != task::toggle_on) return;
  write_rtf_section_heading(3001, 1);
  // The code is added to 3002 without choice_record because the range tests at the top already
  // bound it.
  write_joined_line(3002, 3002 + code, 1);
  write_rtf_empty_paragraph();

  write_rtf_table_header(7243, 2);
  for (int32 s = 1; s <= reported_section_count(); ++s) {
    // The returned length is not needed here, since the line has a fixed length of 64, where the
    // spacing column (59, 6 wide) ends. A spacing of zero or less leaves that column blank.
    put_grades(code, s);
    put_line_fixed(36, d.cover_earth[s], 6, 3);
    put_line_fixed(45, d.cover_air[s], 6, 3);
    if (d.min_row_spacing[s] > 0.0f) put_line_fixed(59, d.min_row_spacing[s], 6, 3);
    write_report_task_line(64);
  }
  write_rtf_empty_paragraph();

  write_design_options(code);
  // Depends on the numeric order of the codes: those below DIN 1045-1 get no punching table,
  // whatever the switch says.
  if (code >= task::code_din_1045_1 && d.punching_check == task::toggle_on) write_punching_plates();
  write_design_factors(code);
}

void write_input_graphics() {
  if (task::report_section_flags[flag_layer_picture] != task::toggle_on) return;
  write_rtf_section_heading(16, 1);
  const task::ReportGraphicOptions& g = task::report_graphic_options;
  // Size and scale are both taken from the geometry layer's entry, so the two indices must stay
  // the same.
  draw_input_picture(pictures::draw_report_system, g.large_graphic[picture_layer_geometry],
                     g.graphic_scale[picture_layer_geometry], false);
  write_rtf_empty_paragraph();
  write_rtf_empty_paragraph();
}

}  // namespace report
