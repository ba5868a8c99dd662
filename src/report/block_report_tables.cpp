// The first two tables of the block-stability section: the forces on the block
// base that the three checks use, and the bearing-capacity factors with the
// angles and table rows they came from.
#include <cmath>
#include <string>

#include "calc/block/block_results_data.h"
#include "calc/earth/earth_pressure_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/number_edit.h"
#include "core/settings_data.h"
#include "report/block_report_support.h"
#include "report/block_stability_report.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace block_lines {

const calc::BlockCheckRecord& record(int32 r) { return calc::block_check_results.records[r]; }

int32 method() { return task::option_switches[task::switch_bearing_method]; }

real degrees(real radians) { return radians * 180.0f / core::pi; }

void set_letter(char letter) {
  core::program_paths.value_kind_letter = letter == ' ' ? std::string() : std::string(1, letter);
}

void write_record_with_suffix(int32 record, const char* suffix) {
  const int32 n = put_record(1, record);
  if (document_output_ended()) return;
  if (suffix[0] == ' ' || suffix[0] == '\0') {
    write_report_line(n);
    return;
  }
  put_line_text(n + 2, suffix);
  write_report_line(n + 1 + static_cast<int32>(std::char_traits<char>::length(suffix)));
}

void start_line(int32 column, int32 record) {
  int32 n = 0;
  const std::string text = record_text(record, n);
  blank_report_line();
  put_line_text(column, text);
}

void put_field(int32 column, real value, int w, int d) { put_line_text(column, core::edit_fixed(value, w, d)); }

void mark_line(int32 column, int32& not_met) {
  highlight_in_output_line(core::program_paths.report_line, column);
  not_met = 1;
}

}  // namespace block_lines

namespace {

using namespace block_lines;

constexpr int32 forces_heading = 1638;
constexpr int32 eccentricity_beyond_limit = 7112;

// A point line: text 1071 with x and y as F9.3 at columns 45 and 57.
void write_point_line(real x, real y) {
  start_line(1, 1071);
  put_line_fixed(45, x, 9, 3);
  put_line_fixed(57, y, 9, 3);
  write_report_line(66);
}

// A force line of the record: "{" at 44 when braced, H and V at 45 and 57.
void write_force_line(int32 text, bool brace, real h, real v, bool with_v, int d) {
  start_line(1, text);
  if (brace) put_line_text(44, "{");
  put_line_fixed(45, h, 9, d);
  if (with_v) put_line_fixed(57, v, 9, d);
  write_report_line(66);
}

}  // namespace

int32 write_block_safety_table(int32 report_switch, char kind_letter) {
  if (task::option_switches[task::switch_bearing_check] == task::toggle_off) return calc::record_all_loads;
  if (report_switch == task::toggle_on) {
    set_letter(kind_letter);
    write_rtf_subheading(forces_heading);
  }
  const int32 c = record(calc::record_all_loads).valid_flag == 0 && record(calc::record_class_2_behind).valid_flag == 1
                      ? calc::record_class_2_behind
                      : calc::record_all_loads;
  const calc::BlockCheckRecord& r = record(c);
  // The far-side eccentricity beyond its limit: the failure body ends short of the base's middle.
  if (r.eccentricity < 0.0f && 2.0f * std::fabs(r.eccentricity) > (r.eff_left_x - r.failure_extent[1]) / 2.0f)
    core::report_message(eccentricity_beyond_limit);

  const int32 m = method();
  const bool blank = kind_letter == ' ';
  if (calc::earth_resistance_factor_in_force > 0.0f && task::option_switches[task::switch_coefficient_mode] > 1) {
    const char* suffix = !blank ? "" : (m >= 4 && m <= 7) ? "(d)" : m == 8 ? "(k)" : "";
    write_record_with_suffix(1070, suffix);
    write_point_line(r.earth_res_point[1], r.earth_res_point[2]);
    // Method 8 shows the characteristic earth resistance: the design value over its factor.
    const real g = m == 8 ? task::partial_factor_sets.bearing_partial_factors.bearing_gamma_g : 1.0f;
    const bool with_v = calc::block_check_settings.earth_resistance_inclined == 1;
    write_force_line(1072, m > 3 && m < 8 && blank, r.earth_res_design.h / g, r.earth_res_design.v / g, with_v, 3);
    write_rtf_empty_paragraph();
  }
  if (m == 5 || m == 6 || m == 8) {
    write_record_paragraph(1077);
    write_rtf_empty_paragraph();
  }
  write_record_with_suffix(1080, !blank ? "" : m <= 4 ? "(k)" : "(d)");
  write_point_line(r.char_check.x, r.char_check.y);
  write_force_line(1082, m > 3 && blank, r.design_check.h, r.design_check.v, true, 2);
  write_rtf_empty_paragraph();
  if (m == 7 || m == 9) {
    write_record_with_suffix(1080, blank ? "(k)" : "");
    write_point_line(r.char_check.x, r.char_check.y);
    write_force_line(1082, false, r.char_check.h, r.char_check.v, true, 2);
    write_rtf_empty_paragraph();
  }
  if (r.failure_extent[3] > 0.0f) {
    start_line(1, 1284);
    put_line_fixed(45, r.failure_extent[3], 9, 2);
    write_report_line(66);
    write_rtf_empty_paragraph();
  }
  return c;
}

namespace {

// Places of the factors in the record (N_d, N_c, N_b, i_b, i_c, i_d, nu_b, nu_c, nu_d, lambda_b,
// lambda_c, lambda_d, xi_b, xi_c, xi_d) by group, in the order of the columns: b, d, c.
constexpr int32 group_n[3] = {3, 1, 2};
constexpr int32 group_nu[3] = {7, 9, 8};
constexpr int32 group_i[3] = {4, 6, 5};
constexpr int32 group_lambda[3] = {10, 12, 11};
constexpr int32 group_xi[3] = {13, 15, 14};

// The b, d and c member of a group as F7.3 at columns 39, 48 and 57.
void put_group(real b, real d, real c) {
  put_line_fixed(39, b, 7, 3);
  put_line_fixed(48, d, 7, 3);
  put_line_fixed(57, c, 7, 3);
}

void put_factor_group(const calc::BlockCheckRecord& r, const int32 (&places)[3]) {
  put_group(r.factors[places[0]], r.factors[places[1]], r.factors[places[2]]);
}

// A factor line: the record's text from column 13, the group, 63 columns.
void write_factor_line(const calc::BlockCheckRecord& r, int32 text, const int32 (&places)[3]) {
  start_line(13, text);
  put_factor_group(r, places);
  write_report_line(63);
}

// N_b, N_d, N_c at a table corner (i, j, k, l each 1 or 2).
real corner_value(const calc::BlockCheckRecord& r, int32 offset, int32 i, int32 j, int32 k, int32 l) {
  return r.corner_triples[offset + (i - 1) + 2 * (j - 1) + 4 * (k - 1) + 8 * (l - 1)];
}

// The rows of the coefficient table between whose corners the factors were interpolated.
void write_table_rows(const calc::BlockCheckRecord& r, int32 m) {
  const auto& fc = r.factor_corners;
  for (int32 i = 1; i <= 2; ++i)
    for (int32 j = 1; j <= 2; ++j)
      for (int32 k = 1; k <= 2; ++k)
        for (int32 l = 1; l <= 2; ++l) {
          bool shown = false;
          if (m == task::bearing_global_on_b_4432) {
            shown = i == 1 && j == 1 && !(k == 2 && r.load_inclination == 0.0f) && !(k == 2 && fc[5] == fc[6]) &&
                    !(l == 2 && fc[7] == fc[8]);
          } else {
            shown = !(i == 2 && r.base_inclination == 0.0f) && !(j == 2 && r.ground_slope == 0.0f) &&
                    !(k == 2 && r.load_inclination == 0.0f);
          }
          if (!shown) continue;
          blank_report_line();
          put_line_fixed(1, fc[i], 6, 2);
          put_line_fixed(10, fc[2 + j], 6, 2);
          put_line_fixed(20, fc[4 + k], 6, 2);
          put_line_fixed(30, std::fabs(fc[6 + l]), 6, 2);
          put_group(corner_value(r, 0, i, j, k, l), corner_value(r, 32, i, j, k, l), corner_value(r, 16, i, j, k, l));
          write_report_line(63);
        }
  write_rtf_empty_paragraph();
}

// The angles alpha, beta, delta_c and |phi| in degrees at columns 1, 10, 20 and 30.
void put_angles(const calc::BlockCheckRecord& r, bool braced) {
  blank_report_line();
  put_line_fixed(1, degrees(r.base_inclination), 6, 2);
  put_line_fixed(10, degrees(r.ground_slope), 6, 2);
  put_line_fixed(20, degrees(r.load_inclination_c), 6, 2);
  if (braced) put_line_text(29, "{");
  put_line_fixed(30, std::fabs(degrees(r.mean_phi)), 6, 2);
  if (braced) put_line_text(38, "}");
}

int32 factor_heading(int32 m) {
  constexpr int32 headings[10] = {0, 1200, 1201, 1202, 1203, 1201, 1204, 1203, 1204, 1205};
  return m >= 1 && m <= 9 ? headings[m] : 0;
}

int32 column_header(int32 m) {
  switch (m) {
    case 2:
      return 1153;
    case 4:
      return 1154;
    case 5:
    case 6:
    case 8:
      return 1155;
    default:
      return 1152;
  }
}

}  // namespace

void write_bearing_factor_table(int32 report_switch, int32 c, char kind_letter) {
  if (report_switch != task::toggle_on) return;
  const calc::BlockCheckRecord& r = record(c);
  const int32 m = method();
  set_letter(kind_letter);
  write_rtf_subheading(factor_heading(m));
  if (m == 4 || m == 7) {
    write_record_paragraph(1150);
    write_record_paragraph(1151);
    write_rtf_empty_paragraph();
  }
  write_rtf_table_header(column_header(m), 1);
  const bool table = m == task::bearing_global_on_b_4432 || m == task::bearing_global_pregl;
  if (table) {
    write_table_rows(r, m);
    write_record_paragraph(1164);
    write_rtf_empty_paragraph();
    put_angles(r, false);
    put_factor_group(r, group_n);
    write_report_line(63);
    write_rtf_empty_paragraph();
    write_factor_line(r, 1160, group_nu);
    if (m == task::bearing_global_on_b_4432 && r.ground_slope > 0.0f) write_factor_line(r, 1162, group_lambda);
    write_rtf_empty_paragraph();
  } else {
    put_angles(r, m == task::bearing_partial_on_b_4435);
    put_group(corner_value(r, 0, 1, 1, 1, 1), corner_value(r, 32, 1, 1, 1, 1), corner_value(r, 16, 1, 1, 1, 1));
    write_report_line(63);
    write_rtf_empty_paragraph();
    write_factor_line(r, 1160, group_nu);
    const bool negative_inclination = m == 4 || m == 6 || m == 7 || m == 8 || m == 9;
    if (r.load_inclination_c > 0.0f || (r.load_inclination_c < 0.0f && negative_inclination))
      write_factor_line(r, 1161, group_i);
    if (r.ground_slope > 0.0f) write_factor_line(r, 1162, group_lambda);
    const bool negative_base = m == 4 || m == 7 || m == 8 || m == 9;
    if (r.base_inclination > 0.0f || (r.base_inclination < 0.0f && negative_base)) write_factor_line(r, 1163, group_xi);
    write_rtf_empty_paragraph();
  }
  if (r.layer_deviation_flag == 1) {
    write_record_paragraph(1165);
    write_record_paragraph(1166);
    write_rtf_empty_paragraph();
  }
}

}  // namespace report
