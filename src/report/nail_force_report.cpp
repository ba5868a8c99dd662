// The nail and anchor rows in the results report: the largest force of every row
// per construction stage, in the final state and over all checks, the pull-out
// check of the summary, the anchor forces of anchor walls against the earth
// pressure, the facing forces at the heads, and the capacity of the rows against
// pull-out and steel failure for the partial-factor standards.
#include <algorithm>
#include <cmath>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/capacity_results_data.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

// Switches of the output page read here (besides 21 "maximale Nagel-/Ankerkräfte").
constexpr int flag_nail_capacity = 25;  // "Tragfähigkeit Nägel/Anker"
constexpr int flag_stage_forces = 38;   // "max. Nagel-/Ankerkr. (Bauzustände)"
// A maximum at or below this counts as none in the summary.
constexpr real shown_above = 0.005f;
// A safety at or above this is the analysis' mark of no result.
constexpr real no_result_safety = 9999.0f;
constexpr const char* austrian_footnote = "* Entsprechend ON B 1997-1-1(2021-06-01), Abschnitt 4.8.2.";
constexpr int32 austrian_footnote_length = 58;

std::string& line() { return core::program_paths.report_line; }
bool on(int flag) { return task::report_section_flags[flag] == task::toggle_on; }
int32 standard() { return task::slip_surface_options.safety_standard; }
bool global() { return standard() == task::standard_global; }
int32 entries() { return std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); }
int32 stages() { return std::clamp<int32>(task::construction_stage_table.stage_count, 0, calc::last_result_stage); }
const task::RowValues& row(int32 n) { return task::all_nail_rows.rows[n]; }
bool anchor(int32 n) { return row(n)[task::col_body_length] > 0.0f; }
int32 section_of(int32 n) { return std::clamp<int32>(task::all_nail_rows.entry_section[n], 1, task::max_sections); }
real thickness_of(int32 n) { return task::wall_section_table.section_values[section_of(n)][task::sv_wall_thickness]; }
real quotient(real a, real b) { return b != 0.0f ? a / b : 0.0f; }

using calc::method_on;
bool any_method_on() {
  return std::ranges::any_of(calc::slip_methods, [](const auto& m) { return method_on(m.code); });
}
bool capacity_computed() { return !global() && task::slip_surface_options.capacity_check == task::toggle_on; }

// A safety to show: 0 for the marks of no result (none, no rows, no load).
real shown_safety(real eta) { return std::isfinite(eta) && eta > 0.0f && eta < no_result_safety ? eta : 0.0f; }

// The factor set of the standard for the slip-surface and capacity kinds.
int32 standard_factor_set() {
  switch (standard()) {
    case task::standard_ec7_2009:
      return 3;
    case task::standard_din_1054:
      return 2;
    case task::standard_ec7_2014:
      return 4;
    default:
      return 1;
  }
}

// The load factors of the design code's facing design (gamma_G, gamma_Q).
void set_design_load_factors() {
  const int32 code = task::facing_design_input.design_code;
  const int32 set = code == task::code_on_b_4700    ? 1
                    : code == task::code_din_1045_1 ? 2
                    : code == task::code_ec2_a      ? 4
                    : code == task::code_ec2_d      ? 5
                                                    : 0;
  const int32 situation = code == task::code_din_1045_1 ? task::load_case_selections.design_situation_din : 1;
  calc::set_partial_safety_factors(calc::factors_facing_design, calc::factors_in_force, set, situation, 1);
}

// The factors of the two-body and circle design values under EC 7:2009 (A) for a state.
struct AustrianFactors {
  real a = 1.0f, b = 1.0f, c = 1.0f, d = 1.0f;
};
AustrianFactors austrian_factors(int32 s) {
  const int state = s == 0 ? task::final_state : task::stages_state;
  const task::LoadCaseSelections& l = task::load_case_selections;
  AustrianFactors f;
  calc::ActivePartialFactors& a = calc::active_partial_factors;
  calc::set_partial_safety_factors(s == 0 ? calc::factors_polygon_final : calc::factors_polygon_stages,
                                   calc::factors_in_force, 3, l.polygon2_situation[state], l.polygon2_class[state]);
  f.a = a.active_polygon_gamma_g;
  f.b = a.active_polygon_gamma_q;
  calc::set_partial_safety_factors(calc::factors_circle_step, calc::factors_in_force, 3, l.circle_situation[state],
                                   l.circle_class[state]);
  f.c = a.active_circle_gamma_g_c;
  f.d = a.active_circle_gamma_g_d;
  return f;
}

// The row values of one state: per slip-surface method the force of the governing surface,
// divided as the standard asks; 0 for a method that is off or a divisor that is 0.
struct StateValues {
  real one = 0.0f, two = 0.0f, circle = 0.0f;
};

real row_sum(int32 m, int32 s) {
  real sum = 0.0f;
  for (int32 j = 1; j <= entries(); ++j) sum += calc::polygonal_row_results.row_force[m][s][j];
  return sum;
}

StateValues state_values(int32 s, int32 n, const AustrianFactors& f) {
  StateValues v;
  const auto stage_value = [&](int32 m, int q) { return calc::polygonal_stage_results.values[m][s][q]; };
  for (int32 m = 1; m <= 2; ++m) {
    if (!method_on(m)) continue;
    const real force = calc::polygonal_row_results.row_force[m][s][n];
    const real eta = stage_value(m, calc::sq_safety);
    const real v2 = stage_value(m, calc::sq_required_force);
    const real v3 = stage_value(m, calc::sq_required_permanent);
    const real v4 = stage_value(m, calc::sq_characteristic_sum);
    real value = 0.0f;
    if (global()) {
      value = eta > 0.0f ? force / eta : 0.0f;
    } else if (m == 2 && standard() == task::standard_ec7_2009) {
      const real sum = row_sum(m, s);
      value = sum != 0.0f ? (v3 / sum * f.a + (v2 - v3) / sum * f.b) * force : 0.0f;
    } else {
      value = quotient(force, v4) * v2;
    }
    (m == 1 ? v.one : v.two) = std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
  }
  if (method_on(3)) {
    const real c = calc::row_force_maxima.blocks[calc::rf_circle_force][s][n];
    const real cg = calc::row_force_maxima.blocks[calc::rf_circle_permanent][s][n];
    real value = c;
    if (standard() == task::standard_ec7_2009) {
      // The circle results scale the rows beyond those they list by 1.
      const real k = calc::circle_force_ratio.values[n] != 0.0f ? calc::circle_force_ratio.values[n] : 1.0f;
      value = (f.c * cg + (c - cg) * f.d) * k;
    }
    v.circle = std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
  }
  return v;
}

bool row_active(int32 n, int32 s) {
  int32 active = 0;
  calc::nail_row_active_in_stage(n, s, active);
  return active == 1;
}

void raise_maximum(real value, int32 s, real safety, real& maximum, int32& stage, real& kept_safety) {
  if (value > maximum) {
    maximum = value;
    stage = s;
    kept_safety = safety;
  }
}

void update_maxima(int32 s, int32 n, const StateValues& v) {
  NailRowMaxima& x = nail_row_maxima;
  const auto eta = [&](int32 m) { return shown_safety(calc::polygonal_stage_results.values[m][s][calc::sq_safety]); };
  raise_maximum(v.one, s, eta(1), x.one_body[n], x.one_body_stage[n], x.one_body_safety[n]);
  raise_maximum(v.two, s, eta(2), x.two_bodies[n], x.two_bodies_stage[n], x.two_bodies_safety[n]);
  raise_maximum(v.circle, s, shown_safety(calc::circle_stage_results.stages[s].safety), x.circles[n],
                x.circles_stage[n], x.circles_safety[n]);
}

// The design value of a check's largest force: E (global safety) or gamma_G E_G + gamma_Q (E - E_G).
real design_value(real e, real e_g) {
  if (global()) return e;
  const calc::ActivePartialFactors& a = calc::active_partial_factors;
  return a.gamma_g_loads * e_g + a.gamma_q_loads * (e - e_g);
}

// The pull-out resistance per metre of a nail row, or the resistance of an anchor (kN).
real pullout_value(int32 n) { return anchor(n) ? row(n)[task::col_anchor_force] : row(n)[task::col_nail_force]; }

// The length of the row beyond the governing final-state slip surfaces of the methods on.
real available_length(int32 n) {
  real length = 0.0f;
  for (int32 m = 1; m <= 2; ++m)
    if (method_on(m)) length = std::max(length, calc::polygonal_row_results.anchorage_length[m][0][n]);
  return length;
}

// The length the design uses: the optimised one when the run uses optimised lengths, else
// the entered one.
real design_length(int32 n) {
  if (task::option_switches[task::switch_use_optimised_lengths] == task::toggle_on) {
    real length = 0.0f;
    for (int32 m = 1; m <= 2; ++m)
      if (method_on(m)) length = std::max(length, calc::governing_row_lengths.lengths[m][0][n]);
    if (length > 0.0f) return length;
  }
  const real entered = task::all_nail_rows.input_lengths[n];
  return entered > 0.0f ? entered : row(n)[task::col_length];
}

void compute_row_maxima() {
  NailRowMaxima& x = nail_row_maxima;
  if (any_method_on()) {
    for (int32 s = 1; s <= stages(); ++s) {
      const AustrianFactors f = standard() == task::standard_ec7_2009 ? austrian_factors(s) : AustrianFactors{};
      for (int32 n = 1; n <= entries(); ++n)
        if (row_active(n, s)) update_maxima(s, n, state_values(s, n, f));
    }
    const AustrianFactors f = standard() == task::standard_ec7_2009 ? austrian_factors(0) : AustrianFactors{};
    for (int32 n = 1; n <= entries(); ++n) update_maxima(0, n, state_values(0, n, f));
  }
  set_design_load_factors();
  const auto& blocks = calc::row_force_maxima.blocks;
  for (int32 n = 1; n <= entries(); ++n) {
    if (task::option_switches[task::switch_bearing_check] == task::toggle_on)
      x.block_force[n] = design_value(blocks[calc::rf_block_force][0][n], blocks[calc::rf_block_permanent][0][n]);
    if (task::option_switches[task::switch_earth_pressure_and_forces] == task::toggle_on)
      x.facing_force[n] = design_value(blocks[calc::rf_facing_force][0][n], blocks[calc::rf_facing_permanent][0][n]);
    // The overall largest takes the circles as well: a task checked by circles alone has its
    // row forces there.
    real best = 0.0f, safety = 0.0f;
    const std::pair<real, real> candidates[] = {{x.one_body[n], x.one_body_safety[n]},
                                                {x.two_bodies[n], x.two_bodies_safety[n]},
                                                {x.circles[n], x.circles_safety[n]},
                                                {x.block_force[n], 0.0f},
                                                {x.facing_force[n], 0.0f}};
    for (const auto& [value, eta] : candidates) {
      if (value > best) best = value, safety = eta;
    }
    x.overall[n] = best;
    x.overall_safety[n] = safety;
    const real t = pullout_value(n);
    x.resistance_ratio[n] = t > 0.0f ? best / (t * 10.0f) * row(n)[task::col_area] : 0.0f;
  }
}

void compute_capacity() {
  if (!capacity_computed()) return;
  CapacityResults& c = capacity_results;
  const calc::NailForceEnvelope& e = calc::nail_force_envelope;
  const calc::ActivePartialFactors& a = calc::active_partial_factors;
  for (int32 n = 1; n <= entries(); ++n) {
    const int32 kind = e.row_report_flag[n] < 1 ? calc::factors_capacity_final : calc::factors_capacity_stages;
    calc::set_partial_safety_factors(kind, calc::factors_in_force, standard_factor_set(), 1, 1);
    const bool is_anchor = anchor(n);
    const real g1 = is_anchor ? a.active_capacity_gamma_g_anchor : a.active_polygon_gamma_g;
    const real g2 = is_anchor ? a.active_capacity_gamma_q_anchor : a.active_polygon_gamma_q;
    const real force = e.second_row_force[n];
    const real permanent = e.second_row_force_permanent[n];
    const real pd = g1 * permanent + g2 * (force - permanent);
    const real value = pullout_value(n);
    real ra = 0.0f, required = 0.0f;
    if (is_anchor) {
      const real factor = a.active_polygon_inv_gamma_anchor;
      ra = factor * value;
      if (pd > ra) required = quotient(value, factor) + 0.05f;
    } else {
      const real factor = a.active_polygon_inv_gamma_nail;
      const real t = thickness_of(n);
      const real length = task::slip_surface_options.capacity_lengths == 2 ? available_length(n) : design_length(n);
      // A length within the facing anchors nothing: no resistance rather than a negative one.
      ra = std::max(0.0f, length - t / 2.0f) * factor * value;
      const real bond = value * factor;
      if (pd > ra && bond > 0.0f) required = t / 2.0f + pd / bond;
    }
    // A_t in mm2 times f0,x,k in N/mm2 gives N: / 1000 kN.
    const real steel = row(n)[task::col_area] * row(n)[task::col_proof_stress] / 1000.0f;
    const real gamma_steel = a.active_capacity_gamma_steel;
    const real eta = is_anchor ? a.active_capacity_eta_anchor : a.active_capacity_eta_nail;
    c.design_load[n] = pd;
    c.first_resistance[n] = ra;
    c.second_resistance[n] = gamma_steel > 0.0f ? steel / gamma_steel : 0.0f;
    c.bond_ratio[n] = quotient(pd, eta);
    c.required_length[n] = required;
  }
}

// ---- lines -------------------------------------------------------------------------------

void put_row_label(int32 n) {
  blank_report_line();
  put_line_integer(3, n, 2);
  put_line_text(5, anchor(n) ? "A" : "N");
}

// A record with numbers over its placeholders: the numbers blank the line behind their
// fields, so the record's text after the last field is put back.
void put_record_behind(int32 record, int32 after_column) {
  int32 length = 0;
  const std::string text = record_text(record, length);
  if (core::char_count(text) > after_column) put_line_text(after_column + 1, core::char_substr(text, after_column));
}

void write_austrian_footnote() { write_rtf_small_paragraph(austrian_footnote, austrian_footnote_length); }

// The table of one state: a line per row present in it.
void write_state_table(int32 s, bool stage_table) {
  const AustrianFactors f = standard() == task::standard_ec7_2009 ? austrian_factors(s) : AustrianFactors{};
  write_rtf_table_header(global() ? 7291 : 7293, 2);
  bool star = false;
  for (int32 n = 1; n <= entries(); ++n) {
    if (document_output_ended()) return;
    if (stage_table && !row_active(n, s)) continue;
    const StateValues v = state_values(s, n, f);
    put_row_label(n);
    if (method_on(1)) put_line_fixed(13, v.one, 9, 2);
    if (method_on(2)) put_line_fixed(31, v.two, 9, 2);
    if (standard() == task::standard_ec7_2009 && method_on(2) && v.two > 0.0f) {
      put_line_text(40, "*");
      star = true;
    }
    if (method_on(3)) put_line_fixed(50, v.circle, 9, 2);
    if (standard() == task::standard_ec7_2009 && method_on(3) && v.circle > 0.0f) {
      put_line_text(59, "*");
      star = true;
    }
    write_report_line(59);
  }
  if (star) write_austrian_footnote();
  write_rtf_empty_paragraph();
}

void write_stage_tables() {
  for (int32 s = 1; s <= stages(); ++s) {
    if (document_output_ended()) return;
    put_record(1, 7290);
    put_line_integer(31, s, 2);
    put_record_behind(7290, 32);
    write_rtf_subheading_text(core::trim_right(line()));
    write_state_table(s, true);
  }
}

void put_stage(int32 column, int32 stage) {
  if (stage == 0) {
    put_line_text(column + 1, "E");
  } else {
    put_line_integer(column, stage, 2);
  }
}

void write_summary_line(int32 n) {
  const NailRowMaxima& x = nail_row_maxima;
  put_row_label(n);
  put_line_fixed(7, x.overall[n], 8, 2);
  put_line_fixed(16, x.overall_safety[n], 6, 2);
  if (x.one_body[n] > shown_above) {
    put_stage(24, x.one_body_stage[n]);
    put_line_fixed(27, x.one_body[n], 8, 2);
  }
  if (x.two_bodies[n] > shown_above) {
    put_stage(37, x.two_bodies_stage[n]);
    put_line_fixed(40, x.two_bodies[n], 8, 2);
  }
  if (x.block_force[n] > 0.0f) put_line_fixed(50, x.block_force[n], 8, 2);
  if (x.facing_force[n] > 0.0f) put_line_fixed(59, x.facing_force[n], 8, 2);
  write_report_line(66);
}

// The nail rows whose largest force exceeds the pull-out resistance of the length beyond the
// slip surfaces.
void write_pullout_notes() {
  int32 failed = 0, last = 0;
  real last_resistance = 0.0f;
  for (int32 n = 1; n <= entries(); ++n) {
    const real length = available_length(n);
    if (anchor(n) || length <= 0.0f) continue;
    const real resistance = (length - thickness_of(n) / 2.0f) * row(n)[task::col_nail_force];
    if (nail_row_maxima.overall[n] > resistance) {
      ++failed;
      last = n;
      last_resistance = resistance;
    }
  }
  if (failed == 0 || document_output_ended()) return;
  put_record(1, 7194);
  put_line_integer(12, last, 2);
  put_record_behind(7194, 13);
  put_line_fixed(36, last_resistance, 7, 2);
  put_record_behind(7194, 42);
  highlight_in_output_line(line(), 65);
  write_report_line(66);
  if (failed > 1) {
    put_record(1, 7195);
    highlight_in_output_line(line(), 64);
    write_report_line(65);
  }
}

// Anchor walls: the anchor forces, projected onto the direction of the earth-pressure
// resultant, against that resultant.
void write_anchor_wall_notes() {
  const task::WallSectionTable& t = task::wall_section_table;
  for (int32 s = 1; s <= std::clamp<int32>(t.section_count, 0, task::max_sections); ++s) {
    if (t.wall_type[s] != task::anchor_wall || document_output_ended()) continue;
    const real s3 = calc::facing_pressure_results.summary[s][3];
    const real s4 = calc::facing_pressure_results.summary[s][4];
    const real psi = std::atan2(s4, s3);
    real sum = 0.0f;
    for (int32 n = 1; n <= entries(); ++n) {
      if (section_of(n) != s || !anchor(n)) continue;
      const real delta = row(n)[task::col_inclination] * core::pi / 180.0f;
      sum += nail_row_maxima.overall[n] * std::cos(delta - psi);
    }
    if (sum < std::hypot(s3, s4)) {
      const int32 length = put_record(1, 7227);
      put_line_integer(63, s, 2);
      const int32 end = std::max<int32>(length, 64);
      highlight_in_output_line(line(), end + 1);
      write_report_line(end + 1);
    }
  }
}

// The facing curve point of the row's section at the row's head level (within 0.01 m).
bool facing_moments_at_head(int32 n, real& m1, real& m2) {
  const calc::FacingForceResults& f = calc::facing_force_results;
  const int32 s = section_of(n);
  const int32 nodes = std::clamp<int32>(f.facing_node_count[s], 0, calc::max_facing_nodes);
  for (int32 k = 1; k <= nodes; ++k) {
    if (std::fabs(f.facing_node_level[s][k] - row(n)[task::col_head_y]) <= 0.01f) {
      m1 = f.facing_moment[1][s][k];
      m2 = f.facing_moment[2][s][k];
      return true;
    }
  }
  return false;
}

void write_head_forces() {
  write_rtf_subheading(7109);
  write_rtf_table_header(7110, 2);
  const calc::NailForceEnvelope& e = calc::nail_force_envelope;
  for (int32 n = 1; n <= entries(); ++n) {
    if (document_output_ended()) return;
    put_row_label(n);
    put_line_fixed(8, e.second_row_force_permanent[n], 8, 2);
    put_line_fixed(17, e.second_row_force[n] - e.second_row_force_permanent[n], 8, 2);
    real m1 = 0.0f, m2 = 0.0f;
    if (facing_moments_at_head(n, m1, m2)) {
      put_line_fixed(28, -m1, 8, 2);
      put_line_fixed(37, m2 != 0.0f ? m1 - m2 : 0.0f, 8, 2);
    }
    write_report_line(44);
  }
}

// The permanent and variable parts of the rows' largest forces (EC 7:2009 (A)).
void write_force_parts() {
  write_rtf_subheading(7109);
  write_rtf_table_header(7301, 2);
  const calc::NailForceEnvelope& e = calc::nail_force_envelope;
  for (int32 n = 1; n <= entries(); ++n) {
    if (document_output_ended()) return;
    put_row_label(n);
    put_line_fixed(8, e.second_row_force_permanent[n], 9, 2);
    put_line_fixed(17, e.second_row_force[n] - e.second_row_force_permanent[n], 8, 2);
    write_report_line(24);
  }
  write_austrian_footnote();
  write_rtf_empty_paragraph();
}

}  // namespace

void compute_nail_force_results() {
  // The factors in force are working data of the steps: they are as before afterwards.
  const calc::ActivePartialFactors factors = calc::active_partial_factors;
  nail_row_maxima = {};
  capacity_results = {};
  compute_row_maxima();
  compute_capacity();
  calc::active_partial_factors = factors;
}

void clear_nail_force_results() {
  nail_row_maxima = {};
  capacity_results = {};
}

void write_report_max_nail_forces(int32 form) {
  if (!on(flag_max_nail_forces)) return;
  const bool long_form = form == 1;
  set_value_kind_marker(global() ? 'k' : 'd');
  write_rtf_section_heading(long_form ? 7101 : 7224, long_form ? 1 : 0);
  const calc::ActivePartialFactors factors = calc::active_partial_factors;
  if (long_form && any_method_on()) {
    if (on(flag_stage_forces)) write_stage_tables();
    if (!document_output_ended()) {
      write_rtf_subheading(7296);
      write_state_table(0, false);
    }
  }
  if (long_form) write_rtf_subheading(7108);
  write_rtf_table_header(7259, 2);
  for (int32 n = 1; n <= entries() && !document_output_ended(); ++n) write_summary_line(n);
  write_pullout_notes();
  write_anchor_wall_notes();
  if (long_form && standard() != task::standard_ec7_2009 && !document_output_ended()) write_head_forces();
  write_rtf_empty_paragraph();
  calc::active_partial_factors = factors;
}

void write_report_nail_capacity(int32 form) {
  if (!on(flag_nail_capacity) || !capacity_computed()) return;
  const bool long_form = form == 1;
  set_value_kind_marker('d');
  write_rtf_section_heading(long_form ? 7271 : 7277, long_form ? 1 : 0);
  if (long_form && standard() == task::standard_ec7_2009) write_force_parts();
  write_rtf_subheading(7297);
  write_rtf_table_header(7272, 2);
  const CapacityResults& c = capacity_results;
  bool star = false, nail_short = false, anchor_short = false;
  for (int32 n = 1; n <= entries(); ++n) {
    if (document_output_ended()) return;
    put_row_label(n);
    const real pd = c.design_load[n];
    put_line_fixed(7, pd, 9, 2);
    if (calc::nail_force_envelope.row_report_flag[n] == 1) {
      put_line_text(17, "*");
      star = true;
    }
    put_line_fixed(18, c.first_resistance[n], 9, 2);
    if (c.second_resistance[n] > 0.0f) put_line_fixed(29, c.second_resistance[n], 9, 2);
    put_line_fixed(39, c.bond_ratio[n], 9, 2);
    const bool exceeded = pd > c.first_resistance[n];
    if (exceeded && c.required_length[n] <= 0.0f && !anchor(n)) {
      // No bond to anchor the load: no length is enough.
      put_line_text(51, "******");
      nail_short = true;
    } else if (c.required_length[n] > 0.0f) {
      if (anchor(n)) {
        put_line_fixed(59, c.required_length[n], 7, 1);
        anchor_short = true;
      } else {
        put_line_fixed(51, c.required_length[n], 6, 2);
        nail_short = true;
      }
    }
    if (exceeded || (c.second_resistance[n] > 0.0f && pd > c.second_resistance[n]))
      highlight_in_output_line(line(), 67);
    write_report_line(67);
  }
  if (star) write_austrian_footnote();
  if (nail_short) write_record_small_paragraph(7275);
  if (anchor_short) write_record_small_paragraph(7276);
  write_rtf_empty_paragraph();
}

}  // namespace report
