// The line forms of the input-list writers: the shared 80-character line
// buffer edited by columns (counted in characters from 1), record paragraphs,
// joined lines, factor rows and the picture protocol of the input list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/types.h"
#include "task/task_data.h"

namespace report {

// Characters of the shared line buffer report_line.
inline constexpr int32 report_line_length = 80;

// The line buffer set to 80 blanks.
void blank_report_line();
// The text written over the line from `column` on (cut at column 80).
void put_line_text(int32 column, const std::string& text);
// Columns from `column` to 80 blanked.
void blank_line_from(int32 column);
// A number right-aligned in columns column .. column + w - 1 (Fw.d, Iw or Ew.d); the rest of the line
// after the field is blanked, as a number written into the line always does.
void put_line_fixed(int32 column, real value, int w, int d);
void put_line_integer(int32 column, int32 value, int w);
void put_line_exponent(int32 column, real value, int w, int d);

// Writes the first `length` characters of the line as a paragraph of record texts and numbers;
// the task variant escapes the line (it holds a name from the task).
void write_report_line(int32 length);
void write_report_task_line(int32 length);
// The page break "\page " written as a paragraph of 7 characters.
void write_page_break();

// The text of an output text record without trailing blanks and its length in characters; blank
// (length 0) when nothing can be read (the document output has ended).
std::string record_text(int32 record, int32& length);
// The record of a choice: base + choice when the choice lies in 1..count, else 0 (no record).
int32 choice_record(int32 base, int32 choice, int32 count);
// A record read into the blank line from `column` on; returns the line's length to print
// (column - 1 + the record's length).
int32 put_record(int32 column, int32 record);

// Record paragraph: the record alone as a paragraph of its own length; nothing for record 0.
void write_record_paragraph(int32 record);
// The same as a small paragraph.
void write_record_small_paragraph(int32 record);
// Joined line: record a, then record b from `offset` columns after the end of a (2: one blank
// between), written with the length of a plus that of b plus `extra`. Without b (0, a choice
// outside its list) the label a stands alone.
void write_joined_line(int32 a, int32 b, int32 extra, int32 offset = 2);
// Factor row: the record from `column` on with `suffix` directly after its text, the factor in
// columns 40-47 (F8.2), length 47.
void write_factor_row(int32 record, int32 column, real value, const std::string& suffix = "");
// Literal factor row: the text, columns 37-80 blanked, the factor in columns 40-47, length 47.
void write_literal_factor_row(const std::string& text, real value);
// A line of a record from `column` on with one number over it: F(w).(d) from `value_column`,
// written with `length`.
void write_record_value_line(int32 record, int32 column, real value, int32 value_column, int w, int d, int32 length);

// ---- Wall sections (the input list and the short printout) ------------------------------------
// The section count held to 0..5, and the rows of every section in section and row order (at
// most 100), numbered 1, 2, 3 ... across the sections by their position.
int32 reported_section_count();
std::vector<task::RowValues> gathered_rows();
// The section heading by the wall types of the sections: nail walls only, anchor walls only,
// both kinds; no heading when neither type is present.
void write_wall_type_heading(int32 nail_record, int32 anchor_record, int32 both_record, int32 mode);
// The wall table of several sections: its head (records 7229, 7230) and a line per section (name
// cut to five characters), length 66.
void write_wall_table();
// A record line of a single section: the record's label, the first value (when given) in columns
// 27-34, the second in 37-44 (F8.2), written with the record's own length.
void write_section_record_line(int32 record, const real* first, const real* second);

// The stage text of a load from its from_stage code, at most eight characters: 1 "alle",
// k + 1 "ab BZ " and k (I2) for a stage k, the stage count + 2 "Endzust.", else blank.
std::string stage_text(int32 from_stage);

// Picture of the input list drawn twice: into the preview copy in colour, then into the task's
// document with the colour switch and, when `large_toggle` is 1 (and `allow_large`), the large
// form at scale 1:`scale`. The working copy of the current section and the wall outline are as
// before afterwards. `keep_colour`: colour_output keeps the document's colour switch afterwards
// (else it is 1 again).
void draw_input_picture(const std::function<void()>& draw, int32 large_toggle, int32 scale, bool keep_colour);
// Result picture pair: the picture as above (colour_output 1 again afterwards), then two empty
// paragraphs; a picture that cannot be embedded has ended the document output (no paragraphs).
void draw_result_picture(const std::function<void()>& draw, int32 large_toggle, int32 scale);

}  // namespace report
