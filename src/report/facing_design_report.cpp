// The report sections on the reinforced-concrete design of the facing and on the
// punching checks at the nail and anchor heads, per wall section in the results
// chapter and as the short tables of the short results printout.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/facing/facing_results_data.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

// Slots of a punching result.
enum PunchingSlot : int {
  ps_force = 1,
  ps_given_area = 2,
  ps_rho = 3,
  ps_v_ed = 4,
  ps_v_rd_max = 5,
  ps_v_ed_red = 6,
  ps_v_rd = 7,
  ps_area_used = 8,
  ps_status = 9,
};
// "Ergebnisausgabe" of ON B 4700: minimum reinforcement and As.
constexpr int32 result_minimum_and_areas = 3;

std::string& line() { return core::program_paths.report_line; }
int32 code() { return task::facing_design_input.design_code; }
bool ec2() { return code() == task::code_ec2_a || code() == task::code_ec2_d; }
bool design_on() { return task::facing_design_input.facing_design_on == task::toggle_on; }
bool design_printed(int32 print_switch) { return design_on() && print_switch == task::toggle_on; }
// Punching needs four things at once: the report flag of the facing design, the design itself, a
// code that is DIN 1045-1 or one of the two EC 2 variants, and the punching switch. Both the full
// and the short punching section ask here.
bool punching_printed() {
  const int32 c = code();
  return task::report_section_flags[flag_facing_design] == task::toggle_on && design_on() &&
         (c == task::code_din_1045_1 || ec2()) && task::facing_design_input.punching_check == task::toggle_on;
}
// The counts are clamped to the table sizes because the loops below run from 1 up to them and
// index the task tables directly.
int32 sections() { return std::clamp<int32>(task::wall_section_table.section_count, 0, task::max_sections); }
int32 rows_of(int32 s) { return std::clamp<int32>(task::wall_section_table.nail_row_count[s], 0, task::max_rows); }
std::string section_name(int32 s) { return core::fit(task::wall_section_table.section_names[s], 8); }
real spacing_of(int32 s) { return task::wall_section_table.section_values[s][task::sv_horizontal_spacing]; }
// Turns a row number counted within section s into the running number used across all sections,
// which is what the tables print.
int32 entry_of(int32 s, int32 r) { return task::all_nail_rows.position[s][r]; }
// The range test comes first so that an entry number outside the table is never used as an index;
// such an entry is labelled like a nail.
bool anchor_entry(int32 n) {
  return n >= 1 && n <= task::max_all_rows && task::all_nail_rows.rows[n][task::col_body_length] > 0.0f;
}
const char* letter(int32 n) { return anchor_entry(n) ? "A" : "N"; }

// The design-point list of wall section s: the table of the code's family, its place.
const calc::DesignPointTables::Table& design_table() {
  // Every code other than the two named here reads the EC 2 family, so both EC 2 variants share
  // one table.
  const int32 family = code() == task::code_on_b_4700    ? calc::family_onorm
                       : code() == task::code_din_1045_1 ? calc::family_din
                                                         : calc::family_ec2;
  return calc::design_point_tables.tables[family];
}
int32 design_place(int32 s) {
  // A section owns two neighbouring places, one per load case, and the list of its last load case
  // is shown. Section 2 reads place 3 with one load case and place 4 with two; a count of 0 is
  // treated as 1.
  const int32 c = std::clamp<int32>(calc::facing_force_results.facing_load_case_count[s], 1, calc::facing_load_cases);
  return 2 * s + c - 2;
}
// The entries of the list, up to the record that ends it.
int32 entry_count(int32 s) {
  const auto& table = design_table();
  const int32 place = design_place(s);
  // The loop tests the bound before it reads entry count + 1, so a completely filled list ends at
  // max_design_points without a read behind it.
  int32 count = 0;
  while (count < calc::max_design_points && table[count + 1][place].in_use == 1) ++count;
  return count;
}

// The record's text, a blank and the section's name, as a sub-heading.
void write_named_subheading(int32 record, int32 s) {
  int32 length = 0;
  const std::string text = record_text(record, length);
  if (document_output_ended()) return;
  write_rtf_subheading_text(text + " " + core::trim_right(section_name(s)));
}

void write_spacing_line(int32 s) {
  put_record(1, 7181);
  put_line_fixed(35, spacing_of(s), 5, 2);
  write_report_line(39);
}

// ---- the largest forces at the heads (EC 7:2009 (A)) ----------------------------------------

constexpr const char* case_legends[] = {"1) Maximum bei polygon.Gleitfl, 1 Gleitkörper",
                                        "2) Maximum bei polygon.Gleitfl, 2 Gleitkörper", "3) Maximum bei Gleitkreisen",
                                        "4) Maximum beim Grundbruch", "5) Maximum beim Erddruck auf die Wand"};
// Lengths in characters of the legends above, with the ö counted as one. They are passed on
// together with the text, so a changed legend needs its length changed here too.
constexpr int32 case_legend_lengths[] = {45, 45, 27, 26, 37};

// Writes one line per nail or anchor row of all sections: the largest head force split into its
// permanent part and the rest, and the facing moment at the head. The legends of the cases met
// follow the table.
void write_head_force_table() {
  write_rtf_subheading(7109);
  write_rtf_table_header(7110, 2);
  const calc::NailForceEnvelope& e = calc::nail_force_envelope;
  const calc::FacingForceResults& f = calc::facing_force_results;
  bool used[5] = {false, false, false, false, false};
  const int32 count = std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows);
  for (int32 n = 1; n <= count; ++n) {
    if (document_output_ended()) return;
    blank_report_line();
    put_line_integer(3, n, 2);
    put_line_text(5, letter(n));
    const int32 source = e.largest_force_source[n];
    // A source outside 1 to 5 leaves the mark blank and calls for no legend; the test also guards
    // the index into used.
    if (source >= 1 && source <= 5) {
      put_line_integer(7, source, 1);
      put_line_text(8, ")");
      used[source - 1] = true;
    }
    put_line_fixed(9, e.largest_row_force_permanent[n], 7, 1);
    // The second force column holds what is left beyond the permanent part: a largest force of 120
    // with 90 permanent prints 90 and 30.
    put_line_fixed(17, e.largest_row_force[n] - e.largest_row_force_permanent[n], 7, 1);
    const int32 s = std::clamp<int32>(task::all_nail_rows.entry_section[n], 1, task::max_sections);
    const int32 nodes = std::clamp<int32>(f.facing_node_count[s], 0, calc::max_facing_nodes);
    for (int32 k = 1; k <= nodes; ++k) {
      // The node belonging to the row is found by its level, within 0.01. The first match is
      // taken, and without one the moment columns stay blank.
      if (std::fabs(f.facing_node_level[s][k] - task::all_nail_rows.rows[n][task::col_head_y]) > 0.01f) continue;
      const real m1 = f.facing_moment[1][s][k];
      const real m2 = f.facing_moment[2][s][k];
      put_line_fixed(28, -m1, 7, 1);
      // With the sign reversed as in the column before, this is the share combination 2 adds: m1 =
      // -10 and m2 = -15 print 10 and 5. A zero m2 counts as no combination 2 and prints 0, not
      // the whole of m1.
      put_line_fixed(37, m2 != 0.0f ? m1 - m2 : 0.0f, 7, 1);
      break;
    }
    write_report_line(44);
  }
  for (int i = 0; i < 5; ++i)
    if (used[i]) write_rtf_small_paragraph(case_legends[i], case_legend_lengths[i]);
  write_rtf_empty_paragraph();
}

// ---- the design table -------------------------------------------------------------------------

// Columns 1-5 of an entry: the row (numbered in all_nail_rows) or the point of the largest moment.
void put_entry_label(int32 s, const calc::DesignPointRecord& e, int32 column) {
  // A row number outside the section's rows marks the point of the largest moment, printed as "min
  // M"; otherwise the running number and its letter fill the same five columns.
  if (e.nail_row < 1 || e.nail_row > rows_of(s)) {
    put_line_text(column, "min ");
    put_line_text(column + 4, "M");
  } else {
    const int32 n = entry_of(s, e.nail_row);
    put_line_integer(column + 2, n, 2);
    put_line_text(column + 4, letter(n));
  }
}

// Word w (6..12) of an entry.
real word(const calc::DesignPointRecord& e, int w) { return e.results[w - 5]; }

// ON B 4700 and DIN 1045-1: the status text, or the lever arm, the depths, the concrete force
// and the areas. Returns true when a line of the minimum reinforcement follows.
bool put_library_values(const calc::DesignPointRecord& e) {
  int32 written = 0;
  std::string text;
  const bool onorm = code() == task::code_on_b_4700;
  if (onorm) {
    calc::onorm_design_status_text(e.design_status, written, text);
  } else {
    calc::din_design_status_text(e.design_status, written, text);
  }
  if (written == 1) {
    // A design that failed shows no values, with or without a text.
    put_line_text(20, core::trim_right(text));
    return false;
  }
  // The shift applies to words 8 to 12 only: the lever arm is word 10 under ON B 4700 and word 9
  // under DIN 1045-1, while the areas are words 6 and 7 in both.
  const int shift = onorm ? 0 : 1;  // DIN words are one lower
  const real lever = word(e, 10 - shift), depth_x = word(e, 9 - shift);
  const real resultant = word(e, 11 - shift), force = word(e, 12 - shift);
  const real as1 = word(e, 6), as2 = word(e, 7);
  // Word 8 holds the minimum reinforcement only under ON B 4700; under DIN 1045-1 it is the depth
  // read above, so the test for the code must stay.
  const bool minimum = onorm && task::facing_design_input.result_extent == result_minimum_and_areas && word(e, 8) > 0.0f;
  // A value at or beyond its limit leaves its column blank instead of printing a number.
  if (lever > -99.0f) put_line_fixed(20, lever, 7, 3);
  if (depth_x < 999.0f) put_line_fixed(28, depth_x, 6, 3);
  if (resultant > -99.0f) put_line_fixed(35, resultant, 6, 3);
  if (force < 99900.0f) put_line_fixed(43, force, 10, 2);
  // The sign of the moment decides which area is shown even when it is zero; the other appears
  // only if positive or if a minimum line follows. A moment of -12 with both areas zero prints
  // 0.00 for As1 and nothing for As2.
  if (minimum || e.moment < 0.0f || as1 > 0.0f) put_line_fixed(54, as1, 6, 2);
  if (minimum || e.moment >= 0.0f || as2 > 0.0f) put_line_fixed(61, as2, 6, 2);
  return minimum;
}

void write_design_entries(int32 s) {
  const auto& table = design_table();
  const int32 place = design_place(s);
  const int32 count = entry_count(s);
  // An empty list gets a record's text in place of table lines.
  if (count == 0) {
    write_record_paragraph(3573);
    return;
  }
  bool minimum_lines = false;
  for (int32 i = 1; i <= count; ++i) {
    if (document_output_ended()) return;
    const calc::DesignPointRecord& e = table[i][place];
    blank_report_line();
    put_entry_label(s, e, 1);
    put_line_fixed(9, e.moment, 10, 2);
    // The EC 2 entries have their own column layout and take their words directly, without a
    // status text or a minimum line, so they leave the loop body early.
    if (ec2()) {
      put_line_fixed(24, word(e, 8), 7, 2);   // As,min
      put_line_fixed(32, word(e, 10), 7, 2);  // As,max
      put_line_fixed(40, word(e, 6), 7, 2);   // As1
      put_line_fixed(48, word(e, 7), 7, 2);   // As2
      write_report_line(54);
      continue;
    }
    const bool minimum = put_library_values(e);
    write_report_line(66);
    // The extra line repeats the one minimum value under both area columns. Its star is explained
    // by a single note after the last entry, however many such lines there are.
    if (minimum) {
      blank_report_line();
      put_line_text(52, "*");
      put_line_fixed(54, word(e, 8), 6, 2);
      put_line_fixed(61, word(e, 8), 6, 2);
      write_report_line(66);
      minimum_lines = true;
    }
  }
  if (minimum_lines) write_record_paragraph(3291);
}

// ---- punching -------------------------------------------------------------------------------

int32 status_of(const calc::PunchingResults::Slots& v) { return static_cast<int32>(v[ps_status]); }
// The status packs several marks into its decimal digits: hundreds for the error, thousands for
// the limit, and what lies above for the overlap code. 11100 carries error and limit with overlap
// code 1; 20100 carries the error only, with overlap code 2.
bool carries_error(int32 status) { return (status % 10000) / 100 % 10 == 1; }
bool carries_limit(int32 status) { return (status % 10000) / 1000 == 1; }
int32 overlap_of(int32 status) { return status / 10000; }
// Only the printed number is replaced; the comparisons that set the ">" marks use the value as
// stored.
real shown_force(real v) { return v < 0.0f ? 0.01f : v; }

// The notes a punching table needs after it.
struct PunchingMarks {
  bool star = false;
  int32 overlap = 0;  // the overlap code of the last marked row
};

// The line of row r of section s (status 1 and 2: the record of the plate).
void write_punching_row(int32 s, int32 r, PunchingMarks& marks) {
  // Prints one row and records in marks which notes its symbols need, so the caller must pass the
  // same marks on to write_punching_notes after the last row.
  const calc::PunchingResults::Slots& v = calc::punching_results.values[s][r];
  const int32 status = status_of(v);
  const int32 n = entry_of(s, r);
  blank_report_line();
  put_line_integer(2, n, 2);
  put_line_text(4, letter(n));
  if (status == 1 || status == 2) {
    const int32 length = put_record(7, status == 1 ? 3630 : 3631);
    // At least four columns are written, so the row number and its letter appear even if the
    // record gives no text.
    write_report_line(std::max<int32>(length, 4));
    return;
  }
  put_line_fixed(7, v[ps_force], 7, 1);
  put_line_fixed(16, shown_force(v[ps_v_ed]), 7, 1);
  const char* overlap = overlap_of(status) == 1 ? "!" : overlap_of(status) == 2 ? "#" : nullptr;
  if (overlap != nullptr) marks.overlap = overlap_of(status);
  if (!ec2()) {
    // The ">" sits in the single free column between the two fields, 16 to 22 and 24 to 30, and
    // says that the first value exceeds the second.
    if (v[ps_v_ed] > v[ps_v_rd]) put_line_text(23, ">");
    put_line_fixed(24, v[ps_v_rd], 7, 1);
    if (carries_error(status)) {
      put_line_text(31, "*");
      marks.star = true;
    }
    put_line_fixed(33, v[ps_area_used], 7, 2);
    // The ratio is printed in percent: 0.005 becomes 0.50.
    put_line_fixed(41, v[ps_rho] * 100.0f, 7, 2);
    if (overlap != nullptr) put_line_text(50, overlap);
    write_report_line(50);
    return;
  }
  // EC 2 compares two pairs: the stress with its upper limit, then the reduced stress with the
  // resistance. The limit digit of the status stars the first pair and the error digit the second;
  // DIN 1045-1 above has just one pair.
  if (v[ps_v_ed] > v[ps_v_rd_max]) put_line_text(23, ">");
  put_line_fixed(24, v[ps_v_rd_max], 7, 1);
  if (carries_limit(status)) {
    put_line_text(31, "*");
    marks.star = true;
  }
  put_line_fixed(33, shown_force(v[ps_v_ed_red]), 7, 1);
  if (v[ps_v_ed_red] > v[ps_v_rd]) put_line_text(40, ">");
  put_line_fixed(41, v[ps_v_rd], 7, 1);
  if (carries_error(status)) {
    put_line_text(48, "*");
    marks.star = true;
  }
  put_line_fixed(50, v[ps_area_used], 7, 2);
  if (code() == task::code_ec2_a) put_line_fixed(58, v[ps_rho] * 100.0f, 7, 2);
  // The overlap marker stands behind the areas, clear of their field.
  if (overlap != nullptr) put_line_text(66, overlap);
  write_report_line(66);
}

// A record line coloured up to just behind its text.
void write_marked_record(int32 record) {
  const int32 length = put_record(1, record);
  if (length <= 0) return;
  // One column beyond the text is coloured, but never past the last usable column of the report
  // line.
  const int32 column = std::min<int32>(length + 1, report_line_length - 1);
  highlight_in_output_line(line(), column);
  write_report_line(column);
}

void write_punching_notes(const PunchingMarks& marks) {
  if (marks.star) write_marked_record(3632);
  if (marks.overlap == 1) write_marked_record(3704);
  if (marks.overlap == 2) write_marked_record(3719);
}

void write_punching_header() {
  // The header chosen here has to fit the columns of write_punching_row, which branches on the
  // same codes and prints the ratio among the EC 2 variants only for code_ec2_a.
  if (!ec2()) {
    write_rtf_table_header(3633, 2);
  } else {
    write_rtf_table_header(code() == task::code_ec2_a ? 3628 : 3651, 2);
  }
}

// The entries with the largest and the smallest M_d of section s in the short design table.
void write_short_design_lines(int32 s) {
  const auto& table = design_table();
  const int32 place = design_place(s);
  const int32 count = entry_count(s);
  // These are entry numbers, with 0 for no moment of that sign. Moments 12, -30, 20 and -5 select
  // entries 3 and 2; among equal moments the first stays, and zero moments are passed over.
  int32 largest = 0, smallest = 0;
  for (int32 i = 1; i <= count; ++i) {
    const real m = table[i][place].moment;
    if (m > 0.0f && (largest == 0 || m > table[largest][place].moment)) largest = i;
    if (m < 0.0f && (smallest == 0 || m < table[smallest][place].moment)) smallest = i;
  }
  for (int32 i : {largest, smallest}) {
    if (i == 0 || document_output_ended()) continue;
    const calc::DesignPointRecord& e = table[i][place];
    blank_report_line();
    if (i == largest) put_line_text(1, section_name(s));
    put_entry_label(s, e, 8);
    put_line_fixed(17, spacing_of(s), 5, 2);
    put_line_fixed(24, e.moment, 10, 2);
    // Words 8, 10, 6 and 7 are read in the EC 2 meaning, which holds because
    // write_short_facing_design returns earlier for other codes.
    put_line_fixed(36, word(e, 8), 7, 2);
    put_line_fixed(44, word(e, 10), 7, 2);
    put_line_fixed(52, word(e, 6), 7, 2);
    put_line_fixed(60, word(e, 7), 7, 2);
    write_report_task_line(66);
  }
}

}  // namespace

void write_report_facing_design(int32 section, int32 print_switch, real /*level*/, real /*inclination*/) {
  if (!design_printed(print_switch)) return;
  const int32 s = section;
  if (s < 1 || s > task::max_sections) return;
  const int32 c = code();
  // The chapter heading and the table of head forces are written with section 1 only, so the
  // caller has to start with that section for the others to stand below them.
  if (s == 1) {
    const int32 heading = c == task::code_on_b_4700    ? 3602
                          : c == task::code_din_1045_1 ? 3603
                          : c == task::code_ec2_a      ? 3643
                                                       : 3648;
    write_rtf_section_heading(heading, 1);
    if (task::slip_surface_options.safety_standard == task::standard_ec7_2009) write_head_force_table();
  }
  if (document_output_ended()) return;
  write_named_subheading(7238, s);
  write_spacing_line(s);
  write_rtf_table_header(c == task::code_on_b_4700 ? 3639 : c == task::code_din_1045_1 ? 3641 : 3653, 2);
  write_design_entries(s);
  write_rtf_empty_paragraph();
}

void write_report_punching(int32 section) {
  if (!punching_printed()) return;
  const int32 s = section;
  if (s < 1 || s > task::max_sections) return;
  write_named_subheading(7242, s);
  if (code() == task::code_din_1045_1 || code() == task::code_ec2_a) write_spacing_line(s);
  write_punching_header();
  // The marks start afresh for each section, so the notes below its table explain only symbols
  // that occur in it.
  PunchingMarks marks;
  for (int32 r = 1; r <= rows_of(s) && !document_output_ended(); ++r) write_punching_row(s, r, marks);
  write_punching_notes(marks);
  write_rtf_empty_paragraph();
}

void write_short_facing_design(int32 /*show_extreme*/, int32 print_switch) {
  if (!design_printed(print_switch)) return;
  // Outside EC 2 the short printout has no design table, and a record's text stands in its place.
  if (!ec2()) {
    write_record_paragraph(6902);
    write_rtf_empty_paragraph();
    return;
  }
  write_rtf_section_heading(3120, 0);
  write_rtf_table_header(7239, 2);
  for (int32 s = 1; s <= sections(); ++s) {
    if (document_output_ended()) return;
    if (entry_count(s) == 0) {
      write_record_paragraph(3573);
      write_rtf_empty_paragraph();
      return;
    }
    write_short_design_lines(s);
  }
  write_rtf_empty_paragraph();
}

void write_short_punching() {
  if (!punching_printed()) return;
  write_rtf_section_heading(3620, 0);
  if (!ec2()) {
    write_record_paragraph(6902);
    write_rtf_empty_paragraph();
    return;
  }
  write_punching_header();
  // One set of marks serves all sections here, since they share one table and its notes come once
  // at the end.
  PunchingMarks marks;
  for (int32 s = 1; s <= sections(); ++s) {
    if (document_output_ended()) return;
    const int32 rows = rows_of(s);
    // The search below takes row 1 as its starting point, so a section without rows must be
    // skipped first.
    if (rows == 0) continue;
    int32 governing = 1;
    for (int32 r = 2; r <= rows; ++r) {
      // The row with the largest force by amount stands for the section: forces 80, -120 and 100
      // select row 2, and equal amounts keep the earlier row.
      if (std::fabs(calc::punching_results.values[s][r][ps_force]) >
          std::fabs(calc::punching_results.values[s][governing][ps_force]))
        governing = r;
    }
    write_punching_row(s, governing, marks);
  }
  write_punching_notes(marks);
  write_rtf_empty_paragraph();
}

}  // namespace report
