// The wall sections of the input list: the heading by wall types, the wall
// values of one or several sections, the tables of the nail and anchor rows,
// and the picture of the wall sections.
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

using task::RowValues;

// Fields go in ascending columns because each number blanks the rest of the line. The last one
// fills columns 54 to 61, which sets the length.
void write_nail_row_line(int32 number, const RowValues& r) {
  blank_report_line();
  put_line_integer(2, number, 2);
  put_line_fixed(5, r[task::col_distance], 5, 2);
  put_line_fixed(12, r[task::col_length], 5, 2);
  put_line_fixed(18, r[task::col_inclination], 6, 2);
  put_line_fixed(26, r[task::col_nail_force], 6, 2);
  put_line_fixed(34, r[task::col_spring], 8, 1);
  // A row without a steel area or proof stress shows a blank field instead of 0.0. The two tests
  // are independent, so one value can appear without the other.
  if (r[task::col_area] > 0.0f) put_line_fixed(44, r[task::col_area], 6, 1);
  if (r[task::col_proof_stress] > 0.0f) put_line_fixed(54, r[task::col_proof_stress], 8, 1);
  write_report_line(61);
}

// Unlike the nail line, this one prints zero values as well. The last field covers columns 61 to
// 67, hence the length.
void write_anchor_row_line(int32 number, const RowValues& r) {
  blank_report_line();
  put_line_integer(2, number, 2);
  put_line_fixed(5, r[task::col_distance], 5, 2);
  put_line_fixed(11, r[task::col_length], 5, 2);
  put_line_fixed(17, r[task::col_body_length], 5, 2);
  put_line_fixed(23, r[task::col_inclination], 5, 1);
  put_line_fixed(29, r[task::col_anchor_force], 7, 1);
  put_line_fixed(37, r[task::col_prestress], 7, 1);
  put_line_fixed(45, r[task::col_spring], 8, 1);
  put_line_fixed(54, r[task::col_area], 6, 1);
  put_line_fixed(61, r[task::col_proof_stress], 7, 1);
  write_report_line(67);
}

// The wall line of one section of several.
void write_wall_line(int32 section) {
  const task::WallSectionTable& t = task::wall_section_table;
  const auto& v = t.section_values[section];
  blank_report_line();
  // Cut by characters rather than bytes, so an umlaut counts once. Five characters leave column 6
  // blank before the first number at column 7.
  put_line_text(1, core::char_substr(t.section_names[section], 0, 5));
  put_line_fixed(7, v[task::sv_foot_x], 7, 2);
  put_line_fixed(15, v[task::sv_foot_y], 7, 2);
  put_line_fixed(23, v[task::sv_head_x], 7, 2);
  put_line_fixed(31, v[task::sv_head_y], 7, 2);
  put_line_fixed(40, v[task::sv_wall_thickness], 5, 2);
  put_line_fixed(47, v[task::sv_wall_unit_weight], 5, 2);
  put_line_fixed(55, v[task::sv_horizontal_spacing], 5, 2);
  put_line_fixed(62, v[task::sv_body_back_inclination], 5, 2);
  // The line starts with a section name entered in the task, so it needs the escaping variant. The
  // last field ends at column 62 + 5 - 1 = 66.
  write_report_task_line(66);
}

}  // namespace

// The loops over sections in this file take their upper limit from here, so a stored count out of
// range cannot lead them past the section tables.
int32 reported_section_count() {
  return std::clamp<int32>(task::wall_section_table.section_count, 0, task::max_sections);
}

// Returns copies, and a row's number is its index plus 1. With three rows in section 1 and two in
// section 2, the first row of section 2 has index 3 and number 4.
std::vector<RowValues> gathered_rows() {
  const task::WallSectionTable& t = task::wall_section_table;
  std::vector<RowValues> rows;
  for (int32 s = 1; s <= reported_section_count(); ++s) {
    const int32 count = std::clamp<int32>(t.nail_row_count[s], 0, task::max_rows);
    for (int32 r = 1; r <= count; ++r) rows.push_back(t.nail_tables[s][r]);
  }
  return rows;
}

void write_wall_type_heading(int32 nail_record, int32 anchor_record, int32 both_record, int32 mode) {
  bool nails = false;
  bool anchors = false;
  // Looks at all reported sections before choosing, since a nail wall may be followed by an anchor
  // wall. Sections of another type do not affect the choice.
  for (int32 s = 1; s <= reported_section_count(); ++s) {
    nails = nails || task::wall_section_table.wall_type[s] == task::nail_wall;
    anchors = anchors || task::wall_section_table.wall_type[s] == task::anchor_wall;
  }
  if (nails && anchors) {
    write_rtf_section_heading(both_record, mode);
  } else if (nails) {
    write_rtf_section_heading(nail_record, mode);
  } else if (anchors) {
    write_rtf_section_heading(anchor_record, mode);
  }
}

void write_wall_table() {
  write_rtf_table_header(7229, 2);
  for (int32 s = 1; s <= reported_section_count(); ++s) write_wall_line(s);
}

// The length is the label record's own, measured before the numbers go in. The record must
// therefore reach column 34 for the first value or 44 for the second, or the value is cut off in
// print.
void write_section_record_line(int32 record, const real* first, const real* second) {
  const int32 n = put_record(1, record);
  if (document_output_ended()) return;
  // The first value blanks columns 27 to 80, so it has to come before the second. Label text from
  // column 27 on is lost; without a first value the label keeps its columns up to 36.
  if (first != nullptr) put_line_fixed(27, *first, 8, 2);
  if (second != nullptr) put_line_fixed(37, *second, 8, 2);
  write_report_line(n);
}

void write_input_wall_sections() {
  const task::ReportSectionFlags& flags = task::report_section_flags;
  const bool tables = flags[flag_wall_sections] == task::toggle_on;
  const bool picture = flags[flag_wall_picture] == task::toggle_on;
  if (tables) {
    write_wall_type_heading(7005, 7019, 7253, 1);
    // A single section is printed from the working copy, several from the section table. A count
    // of 0 also takes the table branch and gives a head without lines.
    if (reported_section_count() == 1) {
      const task::CurrentWallSection& c = task::current_wall_section;
      write_section_record_line(7006, &c.foot_x, &c.foot_y);
      write_section_record_line(7007, &c.head_x, &c.head_y);
      write_section_record_line(7008, &c.wall_thickness, nullptr);
      write_section_record_line(7009, &c.wall_unit_weight, nullptr);
      write_rtf_empty_paragraph();
      write_section_record_line(7010, nullptr, &c.horizontal_spacing);
      write_section_record_line(7011, nullptr, &c.body_back_inclination);
    } else {
      write_wall_table();
    }
    write_rtf_empty_paragraph();

    const std::vector<RowValues> rows = gathered_rows();
    // The body length decides the kind of each row, not the wall type of its section: 0 is a nail,
    // above 0 an anchor. A negative length would put the row in neither table.
    const auto body = [](const RowValues& r) { return r[task::col_body_length]; };
    // Tested ahead of the output so that a kind with no rows gets no subheading or empty table.
    const bool any_nail = std::any_of(rows.begin(), rows.end(), [&](const RowValues& r) { return body(r) == 0.0f; });
    const bool any_anchor = std::any_of(rows.begin(), rows.end(), [&](const RowValues& r) { return body(r) > 0.0f; });
    if (any_nail) {
      set_value_kind_marker('k');
      write_rtf_subheading(7263);
      write_rtf_table_header(7265, 2);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // The number is the position among all rows, not within this table. For the rows nail,
        // anchor, nail this table shows 1 and 3 and the anchor table shows 2.
        if (body(rows[i]) == 0.0f) write_nail_row_line(static_cast<int32>(i + 1), rows[i]);
      }
      write_rtf_empty_paragraph();
    }
    if (any_anchor) {
      // Set again here because the nail block, which also sets it, may have been skipped.
      set_value_kind_marker('k');
      write_rtf_subheading(7264);
      write_rtf_table_header(7298, 2);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (body(rows[i]) > 0.0f) write_anchor_row_line(static_cast<int32>(i + 1), rows[i]);
      }
      write_rtf_empty_paragraph();
    }
    write_rtf_subheading(7001);
  } else if (picture) {
    // With the tables off, the wall type heading is not written, so the picture gets a section
    // heading of its own with the record used for nail walls.
    write_rtf_section_heading(7005, 1);
  } else {
    write_rtf_subheading(7001);
  }

  if (picture) {
    const task::ReportGraphicOptions& g = task::report_graphic_options;
    // Toggle and scale are read at the same index, so they belong to the same picture. The final
    // false sets colour_output back to 1 afterwards.
    draw_input_picture(pictures::draw_report_section_sketch, g.large_graphic[picture_wall_geometry],
                       g.graphic_scale[picture_wall_geometry], false);
    write_rtf_empty_paragraph();
    write_rtf_empty_paragraph();
  }
}

}  // namespace report
