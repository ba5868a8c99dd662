// The result lines of the block-stability section: bearing capacity with the
// soil values of the failure zone, the resistance and the utilisation or
// safety; sliding by the method's variants; overturning by the position of the
// resultant and, for one method, by moments. A check not met is marked, and
// a value that is not a number is shown as asterisks and marked.
#include <cmath>
#include <string>

#include "calc/block/block_results_data.h"
#include "core/number_edit.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/block_report_support.h"
#include "report/block_stability_report.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "task/task_data.h"

namespace report {

namespace {

using namespace block_lines;

constexpr real later_phase_margin = 0.005f;
constexpr int32 embedment_phase = 4;

// The record's text written over the line from `column` on; returns its length.
int32 put_text_record(int32 column, int32 record) {
  int32 n = 0;
  const std::string text = record_text(record, n);
  put_line_text(column, text);
  return n;
}

// A class text behind a value ("in der 2. Kernweite"): the blank after an ordinal's point becomes a
// no-break space, so that the paragraph writer does not take the point for a decimal point.
int32 put_class_text(int32 column, int32 record) {
  int32 n = 0;
  std::string text = record_text(record, n);
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '.' && text[i + 1] == ' ' && text[i - 1] >= '0' && text[i - 1] <= '9')
      text.replace(i + 1, 1, "\xC2\xA0");
  }
  put_line_text(column, text);
  return n;
}

// A value line: the record's text, "{" before the field when braced, F10.2 at `column`.
void write_value_line(int32 text, real value, int32 column, bool brace, int32 length) {
  start_line(1, text);
  if (brace) put_line_text(column - 1, "{");
  put_line_fixed(column, value, 10, 2);
  write_report_line(length);
}

// A utilisation line of F10.2 at `column` without a brace, marked at column + 11 above 1.0.
void write_utilisation_line(int32 text, real value, int32 column, int32 length, int32& not_met) {
  start_line(1, text);
  put_line_fixed(column, value, 10, 2);
  if (above_limit(value, 1.0f)) mark_line(column + 11, not_met);
  write_report_line(length);
}

// The soil values of the failure zone; method 4 shows design values in braces.
void write_soil_line(const calc::BlockCheckRecord& r, int32 m) {
  start_line(1, 1084);
  put_line_fixed(15, r.mean_gamma, 5, 2);
  const real phi = std::fabs(degrees(r.mean_phi));
  if (m != task::bearing_partial_on_b_4435) {
    put_text_record(24, 1085);
    put_line_fixed(34, r.mean_c, 7, 2);
    put_text_record(46, 1086);
    put_line_fixed(57, phi, 5, 2);
  } else {
    put_text_record(22, 1087);
    put_line_text(33, "{");
    put_line_fixed(34, r.mean_c, 7, 2);
    put_line_text(41, "}");
    put_text_record(44, 1088);
    put_line_text(56, "{");
    put_line_fixed(57, phi, 5, 2);
  }
  write_report_line(61);
  write_rtf_empty_paragraph();
}

// N / R in columns 40 to 44 of the whole record, marked at 45 above 1.0 (asterisks and marked when
// R is not positive).
void write_quotient_line(int32 text, real n, real r, int32& not_met) {
  start_line(1, text);
  const real u = quotient(n, r);
  put_field(40, u, 5, 2);
  if (above_limit(u, 1.0f)) mark_line(45, not_met);
  write_report_line(45);
}

// The global safety F10.2 at column 35, marked at 45 below 1.0.
void write_safety_line(int32 text, real eta, int32& not_met) {
  start_line(1, text);
  put_line_fixed(35, eta, 10, 2);
  if (below_limit(eta, 1.0f)) mark_line(45, not_met);
  write_report_line(45);
}

}  // namespace

namespace block_lines {

bool later_phase_shown(const calc::BlockCheckRecord& r, const calc::BlockCheckRecord& r2) {
  return r.governing_ratio - r2.governing_ratio > later_phase_margin && r2.governing_ratio > 0.0f &&
         r2.phase_index == embedment_phase;
}

bool later_phase_drawn(const calc::BlockCheckRecord& r, const calc::BlockCheckRecord& r2) {
  return r.governing_ratio - r2.governing_ratio > later_phase_margin && r2.case_count != 0 && r2.governing_ratio > 0.0f;
}

// Method 4 takes the resultant's magnitude against the resistance, the others its normal
// component against the design resistance (method 7's holds the inclination already).
real bearing_action(const calc::BlockCheckRecord& r, int32 m) {
  return m == task::bearing_partial_on_b_4435 ? std::hypot(r.design_check_t, r.design_check_n) : r.design_check_n;
}

real bearing_resistance(const calc::BlockCheckRecord& r, int32 m) {
  return m == task::bearing_partial_on_b_4435 ? r.resistance : r.design_resistance;
}

}  // namespace block_lines

void write_bearing_case_details(int32 c, char letter_1, char letter_2, int32& not_met) {
  not_met = 0;
  const calc::BlockCheckRecord& r = record(c);
  const calc::BlockCheckRecord& r2 = record(calc::record_later_phase);
  const int32 m = method();
  set_letter(letter_1);
  write_rtf_subheading(1210);
  write_soil_line(r, m);

  if (r.base_inclination > 0.0f) {
    write_rtf_subheading(1211);
    write_record_with_suffix(1090, letter_2 == ' ' ? "" : m <= 4 ? "(k)" : "(d)");
    const bool brace = m >= 5;
    start_line(1, 1091);
    if (brace) put_line_text(44, "{");
    put_line_fixed(46, r.design_check_t, 10, 2);
    write_report_line(55);
    start_line(1, 1092);
    if (brace) put_line_text(44, "{");
    put_line_fixed(46, r.design_check_n, 10, 2);
    write_report_line(55);
    write_rtf_empty_paragraph();
  }

  set_letter(letter_2);
  write_rtf_subheading(1212);
  const bool m4 = m == task::bearing_partial_on_b_4435;
  write_value_line(m4 ? 1095 : 1094, r.resistance_pressure, 35, m4, 44);
  write_value_line(m4 ? 1097 : 1096, r.resistance, 35, m4, 44);
  if (m >= 5) write_value_line(1097, r.design_resistance, 35, true, 44);

  const bool later = later_phase_shown(r, r2);
  if (m >= 4) {
    const real n = bearing_action(r, m);
    write_value_line(1192, n, 35, true, 44);
    write_rtf_empty_paragraph();
    write_quotient_line(1107, n, bearing_resistance(r, m), not_met);
    if (later) write_quotient_line(1217, bearing_action(r2, m), bearing_resistance(r2, m), not_met);
  }
  write_rtf_empty_paragraph();
  write_value_line(1108, r.failure_length, 35, false, 44);
  write_value_line(1109, r.failure_depth, 35, false, 44);
  write_rtf_empty_paragraph();
  if (m <= 3) {
    write_safety_line(1110, r.governing_ratio, not_met);
    if (later) write_safety_line(1216, r2.governing_ratio, not_met);
    write_rtf_empty_paragraph();
  }
}

namespace block_lines {

// The global or method-4 sliding safety at `column`: F5.2 up to 100 (marked at column + 6 below
// 1.0), ">100.00" above; a value that is not a number is shown as asterisks and marked.
void write_sliding_safety_line(int32 text, real eta, int32 column, int32 length, int32& not_met) {
  start_line(1, text);
  if (eta > 100.0f) {
    put_line_text(column, ">100.00");
  } else {
    put_line_fixed(column, eta, 5, 2);
    if (below_limit(eta, 1.0f)) mark_line(column + 6, not_met);
  }
  write_report_line(length);
}

}  // namespace block_lines

namespace {

// The earth resistance in front of the base along the base: the sliding check's design values.
real earth_resistance_along_base(const calc::BlockCheckRecord& r, int32 m) {
  const real h = r.sliding_forces[3], v = r.sliding_forces[4], a = r.base_inclination;
  if (m == task::bearing_ec7_d_din_1054) return h * std::cos(a);
  return h * std::cos(a) - v * std::sin(a);
}

// A resistance that is not negative, or one that is not a number (its lines then show asterisks).
bool resistance_shown(real r) { return r >= 0.0f || std::isnan(r); }

void write_sliding_lines(const calc::BlockCheckRecord& r, int32 m, int32& not_met) {
  if (r.design_check_t <= 0.0f) {
    write_record_paragraph(1220);
    write_record_paragraph(1221);
    return;
  }
  const real e_t = earth_resistance_along_base(r, m);
  if (m <= 3) {
    write_sliding_safety_line(1118, r.sliding_ratio, 20, 30, not_met);
  } else if (m == task::bearing_partial_on_b_4435) {
    write_sliding_safety_line(1185, r.sliding_ratio, 30, 40, not_met);
    write_sliding_safety_line(1186, r.second_sliding_ratio, 30, 40, not_met);
  } else if (m == 5 || m == 6 || m == 8) {
    if (resistance_shown(r.sliding_resistance)) {
      write_value_line(1121, r.sliding_resistance, 35, true, 44);
      write_value_line(1122, e_t, 35, true, 44);
      write_value_line(1123, r.sliding_driving_force, 35, true, 44);
      write_utilisation_line(1124, r.sliding_ratio, 35, 50, not_met);
    } else {
      write_record_paragraph(1193);
    }
    if (m == 8 && calc::block_base_points.base_y2 < calc::block_base_points.base_y1) {
      write_rtf_empty_paragraph();
      write_record_paragraph(1125);
      write_value_line(1121, r.plane_sliding_resistance, 35, true, 44);
      write_value_line(1122, r.sliding_forces[3], 35, true, 44);
      write_value_line(1123, r.plane_driving_force, 35, true, 44);
      write_utilisation_line(1124, r.plane_sliding_ratio, 35, 50, not_met);
    }
  } else {
    if (resistance_shown(r.sliding_resistance)) {
      write_value_line(1123, r.sliding_driving_force, 45, true, 54);
      write_value_line(1122, e_t, 45, true, 54);
      write_rtf_empty_paragraph();
      write_value_line(1121, r.sliding_resistance, 45, true, 54);
      write_utilisation_line(1187, r.sliding_ratio, 45, 55, not_met);
      write_rtf_empty_paragraph();
      write_value_line(1121, r.second_sliding_resistance, 45, true, 54);
      start_line(1, 1188);
      put_line_fixed(45, r.second_sliding_ratio, 10, 2);
      if (above_limit(r.second_sliding_ratio, 1.0f)) mark_line(56, not_met);
      write_report_line(60);
    } else {
      write_record_paragraph(1193);
    }
  }
}

}  // namespace

namespace block_lines {

// The class of a stored eccentricity class: 0 when it is none of 1 to 3.
int32 class_of(real stored) {
  return stored == 1.0f ? 1 : stored == 2.0f ? 2 : stored == 3.0f ? 3 : 0;
}

// Methods 1 to 8: "Kippen", the eccentricity and its class text; the near side is marked by its class,
// the far side never.
void write_eccentricity_line(const calc::BlockCheckRecord& r) {
  int32 ignored = 0;
  blank_report_line();
  int32 n = 0;
  put_line_text(1, core::char_substr(record_text(1133, n), 0, 6));
  // A blank between the word and the value: a negative eccentricity fills all six columns.
  put_line_fixed(8, r.eccentricity, 6, 3);
  const int32 stored = class_of(r.eccentricity_class);
  const int32 k = stored == 0 ? 0 : stored + (r.eccentricity < 0.0f ? 3 : 0);
  n = k > 0 ? put_class_text(20, 1133 + k) : 0;
  const bool variable = task::slip_surface_options.variable_loads == task::toggle_on;
  const bool marked = (k == 3 && variable) || ((k == 2 || k == 3) && !variable) || !std::isfinite(r.eccentricity);
  if (marked) mark_line(n + 21, ignored);
  write_report_line(n + 25);
}

// A line of the whole record's text of length n, marked behind it.
void write_marked_record(int32 text) {
  int32 ignored = 0;
  const int32 n = put_record(1, text);
  if (n == 0) return;
  mark_line(n + 1, ignored);
  write_report_line(n + 1);
}

// Method 9: the eccentricity of a case's record at column 32 and its class text from 40.
void write_case_eccentricity(int32 text, const calc::BlockCheckRecord& r, bool class_shown, bool marked) {
  int32 ignored = 0;
  start_line(1, text);
  put_line_fixed(32, r.eccentricity, 6, 3);
  put_line_text(38, ",");
  int32 n = 0;
  if (class_shown) n = put_class_text(40, 1260 + class_of(r.eccentricity_class));
  if (marked || !std::isfinite(r.eccentricity)) mark_line(n + 40, ignored);
  write_report_line(n + 40);
}

bool beyond_resistance(const calc::BlockCheckRecord& r) {
  return r.governing_ratio != 0.0f && 1.0f / r.governing_ratio > 1.005f && r.eccentricity > 0.0f;
}

void write_method9_eccentricity(const calc::BlockCheckRecord& r1, const calc::BlockCheckRecord& r3) {
  const int32 situation = task::load_case_selections.bearing_situation;
  const bool below_3 = situation < 3;
  auto permanent_case = [&](const calc::BlockCheckRecord& r, bool two_cases) {
    const int32 k = class_of(r.eccentricity_class);
    const bool positive = r.eccentricity > 0.0f;
    bool marked = false, note = false;
    if (two_cases) {
      marked = (situation == 1 && k > 1) || (situation == 2 && k > 2) || (below_3 && k > 1 && positive);
      note = (situation == 1 && k > 1) || (situation == 2 && k > 2) || (situation == 3 && beyond_resistance(r));
    } else {
      marked = below_3 && k > 1 && positive;
      note = situation == 3 && beyond_resistance(r);
    }
    const bool shown = !two_cases || k > 0;
    write_case_eccentricity(1268, r, shown, marked && shown);
    if (note && shown) write_marked_record(1291);
  };
  if (calc::block_check_work.case_count == 2) {
    const int32 k = class_of(r1.eccentricity_class);
    write_case_eccentricity(1267, r1, true, below_3 && k > 2 && r1.eccentricity > 0.0f);
    if (situation == 3 && beyond_resistance(r1)) write_marked_record(1291);
    permanent_case(r3, true);
  } else {
    permanent_case(r1, false);
  }
}

void write_moment_lines(const calc::BlockCheckRecord& r1) {
  if (r1.char_check.y > calc::block_base_points.base_y1) {
    int32 ignored = 0;
    write_value_line(1225, r1.destabilising_moment, 35, false, 44);
    write_value_line(1226, r1.stabilising_moment, 35, false, 44);
    write_utilisation_line(1169, r1.moment_ratio, 35, 50, ignored);
  } else {
    write_record_paragraph(1227);
    write_record_paragraph(1228);
    write_record_paragraph(1229);
  }
}

}  // namespace block_lines

namespace {

void write_overturning_lines(const calc::BlockCheckRecord& r1, int32 m) {
  if (m == 5 || m == 6 || m == 8) {
    const calc::BaseForce& q = calc::block_base_resultants.variable_resultant;
    write_record_paragraph((std::hypot(q.h, q.v) > 0.001f ? 1126 : 1129) + r1.case_index);
    write_rtf_empty_paragraph();
  }
  if (m <= 8) {
    write_eccentricity_line(r1);
  } else {
    write_method9_eccentricity(r1, record(calc::record_permanent_loads));
  }
  write_rtf_empty_paragraph();
  if (m != task::bearing_ec7_d_din_1054) return;
  write_moment_lines(r1);
  write_rtf_empty_paragraph();
}

}  // namespace

void write_sliding_overturning_lines(int32 sliding_switch, int32 overturning_switch, char letter_3, char letter_4,
                                     int32& not_met) {
  const calc::BlockCheckRecord& r1 = record(calc::record_all_loads);
  const int32 m = method();
  if (sliding_switch == task::toggle_on) {
    set_letter(letter_3);
    write_rtf_subheading(1118);
    write_sliding_lines(r1, m, not_met);
    write_rtf_empty_paragraph();
  }
  if (overturning_switch == task::toggle_on) {
    set_letter(letter_4);
    write_rtf_subheading(1215);
    write_overturning_lines(r1, m);
  }
}

void write_bearing_case_results(int32 v_bearing, int32 v_sliding, int32 v_overturning, int32 c, char e1, char e2,
                                char e3, char e4, int32& not_met) {
  if (v_bearing == task::toggle_on) write_bearing_case_details(c, e1, e2, not_met);
  write_sliding_overturning_lines(v_sliding, v_overturning, e3, e4, not_met);
}

}  // namespace report
