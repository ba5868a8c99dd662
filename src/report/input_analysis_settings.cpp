// The verification settings of the input list: the safety standard, the
// settings of the polygonal slip surfaces, the construction stages and the
// partial safety factors per method and state, the given slip surface, the
// circular slip surfaces, the external stability, the earth pressure on the
// facing and the load capacity of the nails and anchors.
#include "report/input_analysis_settings.h"

#include <algorithm>

#include "calc/slip/slip_methods.h"
#include "core/text.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "task/task_data.h"

namespace report {

namespace {

using task::final_state;
using task::stages_state;

// Prints the verification settings as a fixed sequence of report lines, reading shared task data
// and changing none of it. write_input_analysis_settings is the entry: once its section flag is
// on, it runs the polygon, circle and block/capacity groups in print order. Each group turns a
// stored choice into a record number and then writes the factor rows for the construction stages
// and the final state. The safety standard steers most branches: under global safety the partial
// factors drop out, and each other standard picks its own lead and situation records. The
// functions outside the unnamed namespace are line groups that the short printout uses as well.
const task::SlipSurfaceOptions& options() { return task::slip_surface_options; }
int32 standard() { return task::slip_surface_options.safety_standard; }
const task::LoadCaseSelections& selections() { return task::load_case_selections; }
const task::PartialFactorSets& factors() { return task::partial_factor_sets; }
int32 option(int32 n) { return task::option_switches[n]; }

constexpr const char* gam_e_permanent = "   Gam_E (ON B 1997-1-1) ständ.EW";
constexpr const char* gam_e_variable = "   Gam_E (ON B 1997-1-1) veränd.EW";

// The lead and the factor choices of method m in state st.
void write_method_standard_lines(int32 m, int32 st) {
  // The method table holds pointers to members, so s.*method.load_case picks the selection array
  // belonging to this method and [st] the state within it. A new method needs these pointers set,
  // not another branch here. The middle lead is 0, so under DIN 1054 the block has no lead record
  // and starts with the load-case class.
  const calc::SlipMethod& method = calc::slip_method(m);
  const task::LoadCaseSelections& s = selections();
  write_standard_lines(method.factors_record, 0, method.factors_record, (s.*method.load_case)[st],
                       (s.*method.situation)[st], (s.*method.consequence)[st]);
}

// The polygonal slip surfaces of method m (1 one body, 2 two bodies) in state st.
void write_polygon_block(int32 m, int32 st) {
  write_method_standard_lines(m, st);
  // Any m other than 1 takes the two-body set, so the caller must pass polygon methods only;
  // circles have their own block. Both branches print the same records in the same order, and a
  // row added to one normally belongs in the other.
  if (m == 1) {
    const task::Polygon1FactorSet& f = factors().polygon1_factor_set[st];
    write_factor_row(1028, 1, f.polygon1_gamma_g);
    write_factor_row(1029, 1, f.polygon1_gamma_q);
    write_factor_row(1618, 4, f.polygon1_gamma_water);
    write_factor_row(1031, 1, f.polygon1_gamma_phi);
    write_factor_row(1032, 1, f.polygon1_gamma_c);
    write_factor_row(7038, 4, f.polygon1_gamma_nail);
    write_factor_row(7107, 4, f.polygon1_gamma_anchor);
  } else {
    const task::Polygon2FactorSet& f = factors().polygon2_factor_set[st];
    write_factor_row(1028, 1, f.polygon2_gamma_g);
    write_factor_row(1029, 1, f.polygon2_gamma_q);
    write_factor_row(1618, 4, f.polygon2_gamma_water);
    write_factor_row(1031, 1, f.polygon2_gamma_phi);
    write_factor_row(1032, 1, f.polygon2_gamma_c);
    write_factor_row(7038, 4, f.polygon2_gamma_nail);
    write_factor_row(7107, 4, f.polygon2_gamma_anchor);
  }
  // Both methods show the Gam_E factors of the two-body set.
  if (standard() == task::standard_ec7_2009) {
    // The set is read again here because f is local to the branches above. For m = 1 these two
    // rows therefore come from polygon2_factor_set, so changing that set alters the one-body
    // printout too.
    const task::Polygon2FactorSet& e = factors().polygon2_factor_set[st];
    write_literal_factor_row(gam_e_permanent, e.polygon2_gamma_e_g);
    write_literal_factor_row(gam_e_variable, e.polygon2_gamma_e_q);
  }
}

void write_polygonal_settings() {
  const task::SlipSurfaceOptions& o = options();
  // Standard 4 prints its own record 7025 (7024 is the short printout's).
  const int32 standard_record = standard() == task::standard_ec7_2014 ? 7025 : choice_record(7020, standard(), 3);
  // For standards 1 to 3 the joined text is record 7020 plus the standard, for example 7022 for
  // standard 2. Standard 4 lies beyond the limit of 3 given to choice_record, hence its separate
  // case.
  write_joined_line(7020, standard_record, 2);
  // The search lines describe how surfaces are looked for, so they print in search mode; a
  // recalculated surface is described at the end of this function by its coordinates instead.
  if (o.slip_surface_mode == task::search_slip_surfaces) write_search_lines();
  if (calc::method_on(calc::two_body_method)) write_safety_rule_lines();
  write_load_option_lines();
  write_rtf_empty_paragraph();

  const task::ConstructionStageTable& stages = task::construction_stage_table;
  if (stages.stage_count > 0) {
    write_rtf_subheading(7031);
    write_rtf_table_header(7032, 2);
    // Stage entries count from 1, and the count is capped at max_stages so that an oversized
    // stored count cannot run past the table.
    for (int32 k = 1; k <= std::min<int32>(stages.stage_count, task::max_stages); ++k) {
      blank_report_line();
      put_line_integer(1, k, 3);
      put_line_fixed(7, stages.stage_level[k], 8, 2);
      put_line_integer(23, stages.stage_nail_rows[k], 3);
      put_line_integer(36, stages.stage_anchor_rows[k], 3);
      write_report_line(41);
    }
    write_rtf_empty_paragraph();
  }

  for (int32 m = 1; m <= calc::result_set_count; ++m) {
    if (!calc::method_on(m)) continue;
    write_rtf_subheading(calc::slip_method(m).name_record);
    // Under global safety a method is listed by its name alone. The test stands after the
    // subheading so that the name still prints before the factor blocks are skipped.
    if (standard() <= task::standard_global) continue;
    write_rtf_empty_paragraph();
    write_record_paragraph(7037);
    write_polygon_block(m, stages_state);
    write_rtf_empty_paragraph();
    write_record_paragraph(7040);
    write_polygon_block(m, final_state);
    write_rtf_empty_paragraph();
  }
  // Closes the bare list of names or the last factor block with one more blank paragraph, written
  // once after the loop and not per method.
  if (standard() > task::standard_global) write_rtf_empty_paragraph();

  if (o.slip_surface_mode == task::recalculate_slip_surfaces) {
    const task::RecalculationInput& r = task::recalculation_input;
    write_record_paragraph(7177);
    write_record_paragraph(7178);
    blank_report_line();
    // The second number starts in column 35 and is 8 wide, so it ends in column 42, the length
    // passed to write_report_line. Moving a column means adjusting that length as well.
    put_line_fixed(26, r.kink_x, 8, 2);
    put_line_fixed(35, r.kink_y, 8, 2);
    write_report_line(42);
    write_record_paragraph(7179);
    blank_report_line();
    put_line_fixed(26, r.end_x, 8, 2);
    write_report_line(42);
    write_rtf_empty_paragraph();
  }
}

// The circle factors of state st.
void write_circle_block(int32 st) {
  // Uses the same method table as the polygons, with the circle's entry supplying the lead record
  // and the selection arrays.
  write_method_standard_lines(calc::circle_method, st);
  const task::CircleFactorSet& f = factors().circle_factor_set[st];
  write_factor_row(1028, 1, f.circle_gamma_g);
  write_factor_row(1029, 1, f.circle_gamma_q);
  write_literal_factor_row("   Wasser, Wasserdruck ", f.circle_gamma_water);
  write_factor_row(1031, 1, f.circle_gamma_phi);
  write_factor_row(1032, 1, f.circle_gamma_c);
  if (standard() == task::standard_ec7_2009) {
    // Circles carry their own Gam_E factors, unlike the one-body polygons, which borrow those of
    // the two-body set.
    write_literal_factor_row(gam_e_permanent, f.circle_gamma_e_g);
    write_literal_factor_row(gam_e_variable, f.circle_gamma_e_q);
  }
}

void write_circle_settings() {
  const task::SlipSurfaceOptions& o = options();
  const task::CircleSearchInput& c = task::circle_search_input;
  const int32 centres = option(task::switch_circle_centres);
  const bool search = o.slip_surface_mode == task::search_slip_surfaces;
  write_rtf_subheading(7041);
  // In search mode the way of choosing centres is named here and its data follow further down.
  // Otherwise the given circle is printed at once, and the later search block is skipped.
  if (search) {
    write_joined_line(4016, choice_record(4016, centres, 2), 1);
  } else {
    const task::RecalculationInput& r = task::recalculation_input;
    put_record(1, 7180);
    put_line_fixed(30, r.circle_x, 8, 2);
    put_line_fixed(40, r.circle_y, 8, 2);
    write_report_line(58);
    // The given circle's radius belongs to it as its centre does, whatever radius step the
    // search would take.
    blank_report_line();
    put_line_text(1, "Radius (m)");
    put_line_fixed(30, r.circle_radius, 8, 2);
    write_report_line(50);
  }
  // The choice of arc wedges prints in both modes, since it applies to a given circle as much as
  // to a searched one.
  write_joined_line(4005, choice_record(4005, c.arc_wedges, 4), 3, 3);
  if (search) {
    // One choice yields two consecutive lines from parallel record lists: lengths_used = 2 prints
    // 7069 and then 7072. Both lists must keep the same order and the same three entries.
    write_record_paragraph(choice_record(7067, c.lengths_used, 3));
    write_record_paragraph(choice_record(7070, c.lengths_used, 3));
    // Grid data and centre step exclude each other. For any other value of centres neither prints,
    // and the block goes straight on to the radius step.
    if (centres == task::centres_grid) {
      write_record_paragraph(4020);
      // Just entries 1 and 3 of the grid arrays are printed, labelled by 4021 and 4022; the
      // divisions in both directions follow on their own lines.
      for (int32 k : {1, 3}) {
        put_record(4, k == 1 ? 4021 : 4022);
        put_line_fixed(38, c.grid_x[k], 8, 2);
        put_line_fixed(51, c.grid_y[k], 8, 2);
        write_report_line(58);
      }
      put_record(4, 4023);
      put_line_integer(43, c.grid_divisions_h, 3);
      write_report_line(46);
      put_record(4, 4024);
      put_line_integer(43, c.grid_divisions_v, 3);
      write_report_line(46);
      write_rtf_empty_paragraph();
    } else if (centres == task::centres_automatic) {
      write_record_value_line(4025, 1, c.centre_step, 25, 8, 2, 32);
    }
    write_record_value_line(4279, 1, c.radius_step, 25, 8, 2, 32);
    write_rtf_empty_paragraph();
  }
  // The earth resistance factor is shown when the arc choice includes passive pressure, in search
  // and recalculation alike.
  if (c.arc_wedges == task::arc_passive_pressure || c.arc_wedges == task::arc_passive_and_active) {
    write_record_value_line(4013, 1, c.earth_resistance_factor, 25, 8, 2, 32);
    write_rtf_empty_paragraph();
  }
  // Leaves before the factor blocks, which have no content under global safety. Output added below
  // this line would also be missing there, so anything independent of the standard belongs above
  // it.
  if (standard() <= task::standard_global) return;
  if (task::construction_stage_table.stage_count > 0) {
    write_record_paragraph(7037);
    write_circle_block(stages_state);
    write_rtf_empty_paragraph();
  }
  write_record_paragraph(7040);
  write_circle_block(final_state);
  write_rtf_empty_paragraph();
}

// The capacity factors of nails and anchors in state st.
void write_capacity_block(int32 st) {
  const task::LoadCaseSelections& s = selections();
  // The three leads serve EC 7 (A), DIN 1054 and EC 7 (D) in that order. Here DIN 1054 does get a
  // lead record, 3200, where the slip methods pass 0.
  write_standard_lines(3198, 3200, 3207, s.capacity_load_case[st], s.capacity_situation[st], s.capacity_class[st]);
  const task::CapacityFactorSet& f = factors().capacity_factor_set[st];
  // Records 1028 and 1029 each appear twice in this block, so the suffix is what tells the nail
  // factors from the anchor factors.
  write_factor_row(1028, 1, f.capacity_gamma_g_nail, " Nägel");
  write_factor_row(1029, 1, f.capacity_gamma_q_nail, " Nägel");
  write_factor_row(1028, 1, f.capacity_gamma_g_anchor, " Anker");
  write_factor_row(1029, 1, f.capacity_gamma_q_anchor, " Anker");
  write_factor_row(1031, 1, f.capacity_gamma_phi);
  write_factor_row(1032, 1, f.capacity_gamma_c);
  write_factor_row(7038, 4, f.capacity_gamma_nail);
  write_factor_row(7107, 4, f.capacity_gamma_anchor);
  write_factor_row(3214, 4, f.capacity_gamma_steel);
  if (standard() == task::standard_ec7_2009) {
    write_literal_factor_row("   Faktor Eta für Anker", f.capacity_eta_anchor);
    write_literal_factor_row("   Faktor Eta für Nägel", f.capacity_eta_nail);
  }
}

void write_block_and_capacity_settings() {
  const int32 method = option(task::switch_bearing_method);
  const bool bearing = option(task::switch_bearing_check) == task::toggle_on;
  const bool sliding = option(task::switch_sliding_check) == task::toggle_on;
  // One subheading serves both checks and prints when either is on. The method text is 1008 plus
  // the method number, so method 7 gives record 1015.
  if (bearing || sliding) {
    write_rtf_subheading(1576);
    write_joined_line(1577, choice_record(1008, method, 9), 1);
    if (method == task::bearing_partial_din_4017_1979 || method == task::bearing_partial_din_4017_2006)
      write_record_paragraph(3200);
    write_optimised_length_lines();
    write_rtf_empty_paragraph();
    // Factors need a method numbered above the global ones and the bearing check switched on. The
    // comparison relies on the numeric order of the bearing methods, as does the ec7 test below.
    if (method > task::bearing_global_pregl && bearing) {
      const task::BearingPartialFactors& b = factors().bearing_partial_factors;
      const bool ec7 = method >= task::bearing_ec7_a_on_b_4435;
      if (method == task::bearing_partial_on_b_4435 || ec7) write_record_paragraph(3215);
      if (ec7) write_record_paragraph(7105);
      write_bearing_selection_lines(method);
      if (method == task::bearing_partial_on_b_4435) {
        write_record_paragraph(3216);
        write_record_paragraph(3217);
        blank_report_line();
        // This method prints its four factors side by side under the two header records, in
        // columns 2, 12, 22 and 32; the other partial-factor methods give each value a labelled
        // line.
        put_line_fixed(2, b.bearing_action_factor, 8, 2);
        put_line_fixed(12, b.bearing_resistance_factor, 8, 2);
        put_line_fixed(22, b.bearing_gamma_phi, 8, 2);
        put_line_fixed(32, b.bearing_gamma_c, 8, 2);
        write_report_line(41);
      } else {
        write_record_value_line(3211, 4, b.bearing_gamma_g, 29, 8, 2, 36);
        write_record_value_line(3212, 4, b.bearing_gamma_q, 29, 8, 2, 36);
        write_record_value_line(8046, 1, b.bearing_gamma_water, 29, 8, 2, 36);
        write_record_value_line(3218, 4, b.bearing_gamma_r, 29, 8, 2, 36);
        write_record_value_line(1171, 1, b.bearing_gamma_sliding, 29, 8, 2, 36);
      }
      write_rtf_empty_paragraph();
    }
  }

  if (option(task::switch_earth_pressure_and_forces) != task::toggle_off) {
    write_rtf_subheading(6869);
    // With the facing design off, these two factors are shown here. With it on,
    // write_design_factors in the design section prints the same two fields, so the test avoids
    // giving them twice.
    if (standard() > task::standard_global && task::facing_design_input.facing_design_on == task::toggle_off) {
      const task::DesignFactorSet& d = factors().design_factor_set;
      write_record_value_line(1028, 1, d.design_gamma_g, 40, 8, 2, 50);
      write_record_value_line(1029, 1, d.design_gamma_q, 40, 8, 2, 50);
      write_rtf_empty_paragraph();
    }
    write_earth_pressure_lines(true);
  }

  // The nail and anchor capacity is the last group, which is why a plain return is enough to skip
  // it. A group added after it would be skipped too and has to go above this line.
  if (task::report_section_flags[flag_nail_capacity] != task::toggle_on || standard() <= task::standard_global) return;
  if (task::construction_stage_table.stage_count != 0) {
    write_rtf_subheading(2573);
    write_capacity_block(stages_state);
    write_rtf_empty_paragraph();
  }
  write_rtf_subheading(2574);
  const int32 lengths = options().capacity_lengths;
  // Values other than 1 and 2 print no sentence about the lengths, and the factor block follows
  // directly.
  if (lengths == 1 || lengths == 2) {
    const std::string sentence = lengths == 1 ? "Es werden die Nagel-/Ankerlängen der Eingabe verwendet."
                                              : "Es werden die Nagel-/Ankerlängen der Optimierung verwendet.";
    // The length is counted in characters: the ä in these sentences takes more than one byte in
    // UTF-8, so the byte size would be too large.
    write_rtf_paragraph(sentence, core::char_count(sentence));
  }
  write_capacity_block(final_state);
  write_rtf_empty_paragraph();
}

}  // namespace

void write_standard_lines(int32 lead_2, int32 lead_3, int32 lead_4, int32 load_case, int32 situation,
                          int32 consequence_class) {
  // Not every argument counts under every standard: load_case is read under DIN 1054 alone,
  // consequence_class under EC 7 (A) alone. A situation of 2 prints record 1180 under EC 7 (A) but
  // 1223 under EC 7 (D). Global safety falls to the default and prints nothing.
  switch (standard()) {
    case task::standard_ec7_2009:
      write_record_paragraph(lead_2);
      write_record_paragraph(choice_record(1178, situation, 3));
      write_record_paragraph(choice_record(4027, consequence_class, 3));
      break;
    case task::standard_din_1054:
      write_record_paragraph(lead_3);
      write_joined_line(3201, choice_record(3201, load_case, 3), 2);
      break;
    case task::standard_ec7_2014:
      write_record_paragraph(lead_4);
      write_record_paragraph(choice_record(1221, situation, 3));
      break;
    default:
      break;
  }
}

void write_search_lines() {
  const task::SlipSurfaceOptions& o = options();
  // A kink position other than these two values prints no line, while the lines on the
  // optimisation below still follow.
  if (o.kink_point_position == task::kink_inside) {
    write_record_paragraph(7156);
    write_record_paragraph(7157);
  } else if (o.kink_point_position == task::kink_at_edge) {
    write_record_paragraph(7154);
  }
  if (o.optimise_lengths == task::toggle_on) {
    write_record_paragraph(7035);
    // The required safety is a single global value, so it has meaning under global safety; the
    // other standards show partial factors in its place.
    if (standard() == task::standard_global) write_record_value_line(7036, 1, o.required_safety, 30, 8, 2, 37);
  } else {
    write_record_paragraph(7050);
  }
}

void write_safety_rule_lines() {
  const int32 rule = options().safety_rule;
  // A rule outside these two values prints nothing, so the two-body method then shows no rule
  // text.
  if (rule == task::rule_force_comparison) {
    write_record_paragraph(7190);
    write_record_paragraph(7191);
  } else if (rule == task::rule_fellenius) {
    write_record_paragraph(7192);
    write_record_paragraph(7193);
  }
}

void write_load_option_lines() {
  write_record_paragraph(choice_record(1549, options().minimum_earth_pressure, 2));
  write_joined_line(1579, choice_record(1579, options().variable_loads, 2), 1);
}

void write_optimised_length_lines() {
  write_record_paragraph(7077);
  write_record_paragraph(option(task::switch_use_optimised_lengths) == task::toggle_on ? 7079 : 7078);
}

void write_bearing_selection_lines(int32 method) {
  const int32 selection = selections().bearing_situation;
  if (method >= task::bearing_partial_on_b_4435 && method <= task::bearing_partial_din_4017_2006) {
    const int32 n = put_record(1, 3201);
    // The label is already in the line buffer at this point. If the document output has ended, the
    // function leaves without looking up the option text or writing the line.
    if (document_output_ended()) return;
    const int32 b = choice_record(3201, selection, 3);
    int32 nb = 0;
    const std::string text = b != 0 ? record_text(b, nb) : std::string();
    // Without a valid selection the line ends after the label, at the length n that put_record
    // returned. Otherwise the text starts in column 17, so its last column is nb + 16: a text of
    // 10 characters gives a line of 26.
    if (nb == 0) {
      write_report_line(n);
    } else {
      put_line_text(17, text);
      write_report_line(nb + 16);
    }
  }
  if (method == task::bearing_ec7_a_on_b_4435 || method == task::bearing_ec7_a_on_b_1997)
    write_record_paragraph(choice_record(1178, selection, 3));
  if (method == task::bearing_ec7_d_din_1054) write_record_paragraph(choice_record(1221, selection, 3));
}

void write_earth_pressure_lines(bool spaced) {
  const task::EarthPressureOptions& e = task::earth_pressure_options;
  write_record_paragraph(7093);
  write_joined_line(7094, choice_record(7094, e.redistribution, 4), 1);
  if (spaced) write_rtf_empty_paragraph();
  write_record_value_line(7100, 1, e.active_pressure_reduction, 63, 4, 2, 66);
  if (spaced) write_rtf_empty_paragraph();
}

void write_input_analysis_settings() {
  // This flag governs the whole section, headings included. The three calls below fix the print
  // order, and each one decides for itself which of its lines apply.
  if (task::report_section_flags[flag_verifications] != task::toggle_on) return;
  write_rtf_section_heading(1544, 1);
  write_rtf_subheading(7030);
  write_polygonal_settings();
  write_circle_settings();
  write_block_and_capacity_settings();
}

}  // namespace report
