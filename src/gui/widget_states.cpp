// The enabling rules of the masks: which pages, panels and widgets of "Bemessung", "Nachweise"
// and "Ausgabeumf." are usable (1), withdrawn (0), not applicable (-1) or switched on (2) for
// the task as it stands, one group of rules per mask code, and the two output presets.
#include <algorithm>
#include <initializer_list>

#include "calc/earth/earth_pressure_data.h"
#include "calc/slip/slip_methods.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

using task::toggle_off;
using task::toggle_on;

// The four numbers go straight to the widget layer as statuses, so they are fixed values and not
// an order to be renumbered.
constexpr int32 not_applicable = -1;
constexpr int32 withdrawn = 0;
constexpr int32 usable = 1;
// The same number that by_switch gives a toggle that is on. As a page status it goes to the basics
// subpage alone, while the pages of the design codes get 1 or 0.
constexpr int32 in_front = 2;

// Labels of the factor frames of "Materialfest." and "Herausziehw." (creation order).
enum PolygonLabel : int {
  // Positions in PartialFactorFrame::labels, so a label inserted by the builder shifts the numbers
  // here. The gaps are labels whose status these rules leave alone.
  polygon_load_case_label = 2,
  polygon_situation_label = 3,
  polygon_consequence_label = 9,
  polygon_gam_e_heading = 12,
  polygon_gam_e_permanent_label = 13,
  polygon_gam_e_variable_label = 14,
};

// Labels of the factor frames of "kreisf.Gleitfl." (its heading is the first).
enum CircleFrameLabel : int {
  // These index the same labels array type as PolygonLabel but in a different order: the
  // consequence class is 4 here and 9 there, so the two enums cannot be exchanged. The numbers run
  // from 1 to 13 without a gap, and circle_page_rules loops over that range.
  circle_heading = 1,
  circle_load_case_label = 2,
  circle_situation_label = 3,
  circle_consequence_label = 4,
  circle_permanent_label = 5,
  circle_variable_label = 6,
  circle_friction_label = 7,
  circle_cohesion_label = 8,
  circle_anchor_label = 9,
  circle_nail_label = 10,
  circle_gam_e_permanent_label = 11,
  circle_water_label = 12,
  circle_gam_e_variable_label = 13,
};

// Labels of the search panel of "kreisf.Gleitfl.".
enum CircleSearchLabel : int {
  // Positions in circle_labels. Numbering starts at 2 because label 1 gets no status from the
  // rules of this page.
  centres_label = 2,
  p1_label = 3,
  p3_label = 4,
  divisions_h_label = 5,
  divisions_v_label = 6,
  arc_label = 7,
  earth_resistance_label = 8,
  centre_step_label = 9,
  lengths_label = 10,
  radius_step_label = 11,
};

// Labels of a block of "Tragfähigkeit".
enum CapacityLabel : int {
  // Positions 1 to 13 in CapacityFactorBlock::labels, the same range that capacity_block loops
  // over. A further label needs both the enum and that loop extended.
  capacity_heading = 1,
  capacity_load_case_label = 2,
  capacity_situation_label = 3,
  capacity_consequence_label = 4,
  capacity_nail_actions_label = 5,
  capacity_anchor_actions_label = 6,
  capacity_friction_label = 7,
  capacity_cohesion_label = 8,
  capacity_anchor_label = 9,
  capacity_nail_label = 10,
  capacity_steel_label = 11,
  capacity_eta_anchor_label = 12,
  capacity_eta_nail_label = 13,
};

// Labels of "Allgem.".
enum GeneralLabel : int {
  variable_loads_label = 3,
  safety_definition_label = 6,
  eta_label = 8,
  kink_point_label = 9,
};

// Statuses are written at once and in call order, so the last write to a widget counts. Many rules
// below build on that: they give a whole group one status and then correct the exceptions, and
// swapping such steps changes the result.
void set(std::initializer_list<int32> widgets, int32 status) {
  for (int32 w : widgets) gm::set_widget_status(w, status);
}

// Status 2 for a toggle that is on, 1 for one that is off.
void by_switch(int32 toggle) { set_status_from_toggle(toggle, 1); }

// The entries are not all on/off switches: the bearing method and the kind of circle centres are
// choice numbers held in the same array, so compare with the constants that belong to the index.
int32 option(int index) { return task::option_switches[index]; }

// This and the helpers below read the task anew at each call. A rule that changes the options, as
// methods_page_rules does for DIN 1054, is therefore seen by the rules that run after it.
const task::SlipSurfaceOptions& options() { return task::slip_surface_options; }
int32 standard() { return options().safety_standard; }
bool search_mode() { return options().slip_surface_mode == task::search_slip_surfaces; }
bool recalculation_mode() { return options().slip_surface_mode == task::recalculate_slip_surfaces; }
int32 stage_count() { return task::construction_stage_table.stage_count; }
int32 design_on() { return task::facing_design_input.facing_design_on; }

// ---- P: the page "Tragfähigkeit" -------------------------------------------------------------
void capacity_page_rule() {
  set({core::checks_page_widgets.capacity_subpage}, standard() == task::standard_global ? withdrawn : usable);
}

// ---- A: the pages of "Bemessung" -----------------------------------------------------------------
void grade_table_columns(bool active) {
  // The table has one row per wall section and the grade columns are 2 to 5; with 3 sections, 12
  // cells change. Column 1 is left as it is.
  const int32 table = core::design_page_widgets.design_section_table;
  // A negative count becomes 0, so the loop does not run, and a count that is too large stops at
  // the capacity of the section table.
  const int32 sections = std::clamp(task::wall_section_table.section_count, 0, task::max_sections);
  for (int32 s = 1; s <= sections; ++s) {
    for (int32 c = 2; c <= 5; ++c) active ? activate_table_cell(table, c, s) : grey_table_cell(table, c, s);
  }
}

void design_page_rules() {
  const core::DesignPageWidgets& d = core::design_page_widgets;
  const std::initializer_list<int32> code_pages = {d.onorm_subpage, d.din_subpage, d.ec2_subpage};
  if (design_on() == toggle_off || option(task::switch_earth_pressure_and_forces) == toggle_off) {
    set(code_pages, withdrawn);
    set({d.basics_subpage}, in_front);
    grade_table_columns(false);
  }
  // Both off and a value that is neither on nor off end here. From this point the state is built
  // afresh for a design that is on, replacing what the block above may have set.
  if (design_on() != toggle_on) return;
  set({d.basics_subpage}, in_front);
  set(code_pages, withdrawn);
  grade_table_columns(true);
  // With the three code pages withdrawn just above, one at most is released here. Changing the
  // code from EC 2 to DIN 1045-1 thus withdraws the EC 2 page without a rule of its own.
  switch (task::facing_design_input.design_code) {
    case task::code_on_b_4700:
      set({d.onorm_subpage}, usable);
      break;
    case task::code_din_1045_1:
      set({d.din_subpage}, usable);
      break;
    // Both EC 2 variants share one page.
    case task::code_ec2_a:
    case task::code_ec2_d:
      set({d.ec2_subpage}, usable);
      break;
    // A code outside these four leaves the basics page as the one page in use.
    default:
      break;
  }
}

// ---- B: the design options -----------------------------------------------------------------------
// The nail-plate and anchor-plate columns of a punching table, by the rows each section has.
void plate_columns(int32 table) {
  const task::WallSectionTable& w = task::wall_section_table;
  const task::FacingDesignInput& f = task::facing_design_input;
  const int32 sections = std::clamp(w.section_count, 0, task::max_sections);
  // Table rows are wall sections: columns 1 to 3 belong to nail plates and 4 to 6 to anchor
  // plates. The grid calls take the column first and the row second.
  for (int32 s = 1; s <= sections; ++s) {
    bool nails = false;
    bool anchors = false;
    // A body length of exactly 0 marks the row as a nail, any other value as an anchor. With
    // lengths 0, 4.5 and 0 a section has both kinds and its six cells are active; a section
    // without rows has neither, and the six are greyed.
    for (int32 r = 1; r <= std::clamp(w.nail_row_count[s], 0, task::max_rows); ++r) {
      (w.nail_tables[s][r][task::col_body_length] == 0.0f ? nails : anchors) = true;
    }
    for (int32 c = 1; c <= 3; ++c) nails ? activate_table_cell(table, c, s) : grey_table_cell(table, c, s);
    // Has to follow the activation: for a circular plate the third column stays grey even where
    // the section has nails. Column 6 is treated the same way for anchors.
    if (f.nail_plate_shape[s] == task::plate_circle) grey_table_cell(table, 3, s);
    for (int32 c = 4; c <= 6; ++c) anchors ? activate_table_cell(table, c, s) : grey_table_cell(table, c, s);
    if (f.anchor_plate_shape[s] == task::plate_circle) grey_table_cell(table, 6, s);
  }
}

void design_option_rules() {
  const core::DesignPageWidgets& d = core::design_page_widgets;
  const core::OutputPageWidgets& o = core::output_page_widgets;
  const task::FacingDesignInput& f = task::facing_design_input;
  // The value 0 counts like off here, so the two report toggles of the design appear only once the
  // switch holds some other value.
  if (design_on() != 0 && design_on() != toggle_off) {
    by_switch(o.input_design_toggle);
    by_switch(o.results_design_toggle);
  } else {
    set({o.input_design_toggle, o.results_design_toggle}, not_applicable);
  }
  // Label 5 belongs to the percentage entry, so the two change together. Both are not applicable
  // while the minimum size is switched on (1).
  constexpr int percentage_label = 5;
  set({d.din_labels[percentage_label], d.din_percentage_field}, f.din_minimum_size == 1 ? not_applicable : usable);
  // Remains 0 when the code is neither DIN 1045-1 nor EC 2. The second branch below tests for
  // that, so no cells are addressed through an empty handle.
  int32 table = 0;
  if (f.design_code == task::code_din_1045_1) table = d.din_plate_table;
  if (f.design_code == task::code_ec2_a || f.design_code == task::code_ec2_d) table = d.ec2_plate_table;
  if (f.punching_check == toggle_off) {
    set({table}, not_applicable);
  } else if (f.punching_check == toggle_on && table != 0) {
    set({table}, usable);
    plate_columns(table);
  }
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  // Labels 4 and 5 name the two factor entries of the earth pressure. Either reason takes them
  // away: a design that is on, or the global standard. Labels 2 and 3 of the same array are ruled
  // in methods_page_rules.
  constexpr int permanent_label = 4, variable_label = 5;
  set({c.earth_pressure_labels[permanent_label], c.earth_pressure_labels[variable_label],
       c.earth_pressure_permanent_field, c.earth_pressure_variable_field},
      design_on() == toggle_on || standard() == task::standard_global ? not_applicable : usable);
}

// ---- C: "Allgem.", "Materialfest.", "Herausziehw.", "Nachrechnen", "Grundbr./Erddr." ----------
bool any_variable_load() {
  // Four sources are searched in turn and the first load marked 1 ends the search. The tables
  // count from 1, and each count is clamped to its table's capacity before it bounds a loop.
  const task::LineLoadTable& lines = task::line_load_table;
  for (int32 k = 1; k <= std::clamp(lines.load_count, 0, task::max_line_loads); ++k) {
    if (lines.load_variable[k] == 1) return true;
  }
  const task::AreaLoadTable& areas = task::area_load_table;
  for (int32 k = 1; k <= std::clamp(areas.load_count, 0, task::max_area_loads); ++k) {
    if (areas.load_variable[k] == 1) return true;
  }
  // The point forces are taken from the calculation's arrays, while the other three sources are
  // tables of the task. The answer for them depends on what those arrays hold when the rule runs.
  const calc::NailLoadArrays& forces = calc::nail_load_arrays;
  for (int32 k = 1; k <= std::clamp(forces.point_force_count, 0, calc::max_wall_forces); ++k) {
    if (forces.nail_force_variable[k] == 1) return true;
  }
  const task::WallFaceLoads& face = task::wall_face_loads;
  for (int32 k = 1; k <= std::clamp(face.load_count, 0, task::wall_face_load_capacity); ++k) {
    if (face.load_kind[k] == 1) return true;
  }
  return false;
}

void general_page_rules() {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  // Usable is the starting point. Recalculation keeps it, whereas search mode narrows it at the
  // end of its branch to the case where the two-body method is on.
  const std::initializer_list<int32> safety_definition = {c.general_labels[safety_definition_label],
                                                          c.safety_definition_list};
  set(safety_definition, usable);
  // Search mode shows the stage table, the kink point and the optimisation and withdraws the
  // recalculation page. The required safety is first released with its group and then limited to
  // the global standard, so the order of these calls matters.
  if (search_mode()) {
    by_switch(c.optimise_lengths_toggle);
    set({c.general_labels[eta_label], c.general_labels[kink_point_label], c.stages_heading, c.required_safety_field,
         c.kink_point_list, c.stage_table, c.insert_stage_button, c.delete_stage_button},
        usable);
    set({c.recalc_subpage}, withdrawn);
    set({c.general_labels[eta_label], c.required_safety_field},
        standard() == task::standard_global ? usable : withdrawn);
    set(safety_definition, calc::method_on(calc::two_body_method) ? usable : withdrawn);
    return;
  }
  set({c.optimise_lengths_toggle, c.general_labels[eta_label], c.required_safety_field,
       c.general_labels[kink_point_label], c.kink_point_list},
      withdrawn);
  set({c.stages_heading, c.stage_table, c.insert_stage_button, c.delete_stage_button}, not_applicable);
  set({c.recalc_subpage}, usable);
  // Label 5 goes with the x entry of the kink, which a single sliding body does not use; with one
  // body both are withdrawn.
  constexpr int end_point_label = 5;
  const bool one_body = task::recalculation_input.sliding_bodies == task::one_sliding_body;
  set({c.recalc_polygon_labels[end_point_label], c.kink_x_field}, one_body ? withdrawn : usable);
  // For the standards above the global one, the final-state frames of the two pages trade places:
  // "Materialfest." for one body, "Herausziehw." otherwise. The choice lasts because
  // polygonal_page_rules, which runs later, does not touch the final frame in recalculation mode
  // under these standards.
  if (standard() > task::standard_global) {
    set({c.material_final.frame}, one_body ? usable : not_applicable);
    set({c.pullout_final.frame}, one_body ? not_applicable : usable);
  }
}

void variable_loads_rule() {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  // One variable load in any of the four tables is enough to offer the toggle. Its own on or off
  // state is kept and merely shown as 2 or 1.
  if (any_variable_load()) {
    set({c.general_labels[variable_loads_label]}, usable);
    by_switch(c.variable_loads_toggle);
    return;
  }
  set({c.general_labels[variable_loads_label]}, not_applicable);
  // Without a variable load the option itself is switched off in the task, not just its widget, so
  // that the two agree. Entering a variable load later makes the toggle usable again but does not
  // switch it back on. The -1 is set last so that it is the status that remains.
  task::slip_surface_options.variable_loads = toggle_off;
  gm::set_toggle_switch(c.variable_loads_toggle, 0);
  set({c.variable_loads_toggle}, not_applicable);
}

// The rules of one polygonal page: its method toggle, its two factor frames and their lists.
void polygonal_page_rules(int32 method, int32 method_toggle, const core::PartialFactorFrame& stages,
                          const core::PartialFactorFrame& final_state) {
  // The frame statuses are settled by a chain of overrides in which later lines win. For example,
  // in search mode under DIN 1054 with the method on and no stages, both frames become usable and
  // then the stage frame alone goes to -1; the final frame stays usable.
  const std::initializer_list<int32> frames = {stages.frame, final_state.frame};
  by_switch(method_toggle);
  if (search_mode() && calc::method_on(method)) set(frames, usable);
  // The global standard works without partial factors, so neither frame applies, whatever the
  // method toggle says.
  if (standard() == task::standard_global) {
    set(frames, not_applicable);
  } else if (search_mode()) {
    set(frames, usable);
  }
  // Follows the standard's rule so that a method that is off takes away the frames just released.
  if (search_mode() && calc::method_off(method)) set(frames, not_applicable);
  if (stage_count() == 0) set({stages.frame}, not_applicable);
  // In recalculation the number of bodies comes from the recalculation input, so the method toggle
  // is withdrawn, and no construction stage is treated.
  if (recalculation_mode()) {
    set({method_toggle}, withdrawn);
    set({stages.frame}, not_applicable);
  }
  const std::initializer_list<int32> load_case = {stages.labels[polygon_load_case_label], stages.load_case_class_list,
                                                  final_state.labels[polygon_load_case_label],
                                                  final_state.load_case_class_list};
  const std::initializer_list<int32> situation = {stages.labels[polygon_situation_label], stages.design_situation_list,
                                                  final_state.labels[polygon_situation_label],
                                                  final_state.design_situation_list};
  // Load case class and design situation are alternatives: EC 7 asks for the situation, DIN 1054
  // for the load case. Under the global standard neither branch runs; the frames around these
  // lists are then not applicable anyway.
  if (standard() == task::standard_ec7_2009 || standard() == task::standard_ec7_2014) {
    set(load_case, not_applicable);
    set(situation, usable);
  } else if (standard() == task::standard_din_1054) {
    set(load_case, usable);
    set(situation, not_applicable);
  }
  set({stages.labels[polygon_consequence_label], stages.consequence_class_list,
       final_state.labels[polygon_consequence_label], final_state.consequence_class_list},
      standard() == task::standard_ec7_2009 ? usable : not_applicable);
}

void methods_page_rules() {
  core::ChecksPageWidgets& c = core::checks_page_widgets;
  // Runs before the two calls of polygonal_page_rules, since in search mode those have the last
  // word on the final-state frames that general_page_rules may have set earlier.
  general_page_rules();
  variable_loads_rule();
  task::SlipSurfaceOptions& o = task::slip_surface_options;
  // DIN 1054 is tied to the two-body method, so the task and both toggles are forced to that
  // choice. This has to happen before polygonal_page_rules, whose by_switch turns the toggle
  // positions into statuses.
  if (o.safety_standard == task::standard_din_1054) {
    o.method_one_body = toggle_off;
    o.method_two_bodies = toggle_on;
    gm::set_toggle_switch(c.material_method_toggle, 0);
    gm::set_toggle_switch(c.pullout_method_toggle, 1);
  }
  polygonal_page_rules(calc::one_body_method, c.material_method_toggle, c.material_stage, c.material_final);
  polygonal_page_rules(calc::two_body_method, c.pullout_method_toggle, c.pullout_stage, c.pullout_final);
  // The gam_e factors exist on the two frames of "Herausziehw." alone and apply to EC 7 (A). Under
  // any other standard their heading, labels and entries get -1.
  const int32 gam_e = standard() == task::standard_ec7_2009 ? usable : not_applicable;
  for (const core::PartialFactorFrame* f : {&c.pullout_stage, &c.pullout_final}) {
    set({f->labels[polygon_gam_e_heading], f->labels[polygon_gam_e_permanent_label],
         f->labels[polygon_gam_e_variable_label], f->gam_e_permanent_field, f->gam_e_variable_field},
        gam_e);
  }
  // The redistribution and the reduction factor act on the earth pressure, so they are withdrawn
  // unless its calculation is switched on.
  constexpr int redistribution_label = 2, reduction_label = 3;
  set({c.earth_pressure_labels[redistribution_label], c.redistribution_list, c.earth_pressure_labels[reduction_label],
       c.reduction_factor_field},
      option(task::switch_earth_pressure_and_forces) == toggle_on ? usable : withdrawn);
}

// ---- D: "Ausgabeumf." ---------------------------------------------------------------------------
// The output pictures: row of the page, report section, large-picture element of the task.
struct OutputPicture {
  // Three numberings meet here: row indexes the widget arrays of the page, section the report
  // flags, and large the large_graphic array of the task. They must not be used for one another.
  int row;
  int section;
  int large;
};
constexpr OutputPicture wall_picture{1, 10, 1};
constexpr OutputPicture layer_picture{2, 11, 2};
constexpr OutputPicture stage_slip_picture{3, 30, 3};
constexpr OutputPicture final_slip_picture{4, 31, 4};
// From here on the row and the large-picture element differ: row 5 uses element 8, while the
// circle picture in row 6 uses element 5.
constexpr OutputPicture force_polygon_picture{5, 35, 8};
constexpr OutputPicture circle_picture{6, 32, 5};
constexpr OutputPicture bearing_picture{7, 33, 6};
constexpr OutputPicture pressure_picture{8, 34, 7};
constexpr OutputPicture forces_picture{9, 36, 9};

int32 section(int k) { return task::report_section_flags[k]; }

// The parameter applies says whether the picture is printed at all. If it is not, neither its size
// nor its scale can be chosen.
void large_picture_rule(const OutputPicture& p, bool applies) {
  const core::OutputPageWidgets& o = core::output_page_widgets;
  if (!applies) {
    set({o.large_picture_toggles[p.row], o.scale_entries[p.row]}, not_applicable);
    return;
  }
  // The scale depends on a second condition, the large format. For the circle picture the toggle
  // of row 6 shows its state and the scale entry of row 6 opens when large_graphic[5] is 1.
  by_switch(o.large_picture_toggles[p.row]);
  set({o.scale_entries[p.row]}, task::report_graphic_options.large_graphic[p.large] == 1 ? usable : not_applicable);
}

void output_page_rules() {
  const core::OutputPageWidgets& o = core::output_page_widgets;
  by_switch(o.earth_pressure_toggle);
  by_switch(o.picture_switches[pressure_picture.row]);
  by_switch(o.large_picture_toggles[pressure_picture.row]);
  set({o.scale_entries[pressure_picture.row]}, usable);
  // Both conditions count: groundwater that is switched on but has no points is treated as absent
  // and its toggle is withdrawn.
  const bool groundwater =
      option(task::switch_groundwater_present) != toggle_off && task::groundwater_lines.point_count > 0;
  groundwater ? by_switch(o.groundwater_toggle) : set({o.groundwater_toggle}, withdrawn);
  // Either kind of load is enough, but each needs its switch and at least one entry. Area loads
  // switched on with an empty table do not bring the toggle back.
  const bool loads = (option(task::switch_line_loads_present) != toggle_off && task::line_load_table.load_count > 0) ||
                     (option(task::switch_area_loads_present) != toggle_off && task::area_load_table.load_count > 0);
  loads ? by_switch(o.surface_loads_toggle) : set({o.surface_loads_toggle}, withdrawn);
  const int32 stage_switch = o.picture_switches[stage_slip_picture.row];
  stage_count() != 0 ? by_switch(stage_switch) : set({stage_switch}, withdrawn);
  // Two pictures are missing from this list on purpose of their rules: the stage slip picture also
  // needs a construction stage, and the force polygons have a size toggle but no scale entry to
  // set.
  for (const OutputPicture& p : {wall_picture, layer_picture, final_slip_picture, circle_picture, bearing_picture,
                                 pressure_picture, forces_picture}) {
    large_picture_rule(p, section(p.section) == 1);
  }
  large_picture_rule(stage_slip_picture, stage_count() > 0 && section(stage_slip_picture.section) == 1);
  const int32 polygons_large = o.large_picture_toggles[force_polygon_picture.row];
  section(force_polygon_picture.section) == 1 ? by_switch(polygons_large) : set({polygons_large}, not_applicable);
}

// ---- E: "Tragfähigkeit" ---------------------------------------------------------------------------
void capacity_block(const core::CapacityFactorBlock& b, int32 status) {
  // Gives the complete block one status, either to take it away or as the base from which
  // capacity_block_by_standard makes its exceptions.
  for (int k = 1; k <= 13; ++k) gm::set_widget_status(b.labels[k], status);
  set({b.initial_values_button, b.load_case_class_list, b.design_situation_list, b.consequence_class_list,
       b.nail_permanent_field, b.nail_variable_field, b.anchor_permanent_field, b.anchor_variable_field,
       b.friction_field, b.cohesion_field, b.anchor_field, b.nail_field, b.steel_field, b.eta_anchor_field,
       b.eta_nail_field},
      status);
}

// The statuses of a block under standards 2 to 4 with the check on; `ec7a` is the 1/-1 of the
// standard EC 7 (A) against EC 7 (D). Both blocks label what they show: the consequence-class
// label goes with its list and the cohesion label with its entry, in the stage block as in the
// final one.
void capacity_block_by_standard(const core::CapacityFactorBlock& b) {
  const bool din = standard() == task::standard_din_1054;
  const int32 ec7a = standard() == task::standard_ec7_2009 ? usable : not_applicable;
  // The exceptions below rely on this base. Under EC 7 (D), for example, the load case goes to -1,
  // the situation stays 1, and the consequence class and both eta entries go to -1; under DIN 1054
  // the load case stays and the other three groups go.
  capacity_block(b, usable);
  set({b.labels[capacity_load_case_label], b.load_case_class_list}, din ? usable : not_applicable);
  set({b.labels[capacity_situation_label], b.design_situation_list}, din ? not_applicable : usable);
  set({b.labels[capacity_consequence_label], b.consequence_class_list, b.labels[capacity_eta_anchor_label],
       b.labels[capacity_eta_nail_label], b.eta_anchor_field, b.eta_nail_field},
      din ? not_applicable : ec7a);
}

void capacity_page_rules() {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  const bool global = standard() == task::standard_global;
  const bool check_off = options().capacity_check == toggle_off;
  // Missing stages take away the stage block alone. The global standard or a check that is off
  // takes away the final block too.
  if (global || stage_count() == 0 || check_off) {
    capacity_block(c.capacity_stage, not_applicable);
    if (global || check_off) capacity_block(c.capacity_final, not_applicable);
  }
  // With no stages the final block still gets its rules, while the stage block keeps the -1 from
  // above. The upper bound leaves unknown standard numbers without any change.
  if (options().capacity_check == toggle_on && !global && standard() <= task::standard_ec7_2014) {
    if (stage_count() > 0) capacity_block_by_standard(c.capacity_stage);
    capacity_block_by_standard(c.capacity_final);
  }
  // The choice of lengths depends on the check alone, so it can stay usable under the global
  // standard although the factor blocks are not applicable.
  constexpr int lengths_label = 2;
  set({c.capacity_labels[lengths_label], c.capacity_lengths_list}, check_off ? not_applicable : usable);
  // The report switch of the capacity results is withdrawn when the check is off or when the
  // standard has no partial factors: either reason is enough.
  const int32 report_switch = core::output_page_widgets.nail_capacity_toggle;
  check_off || global ? set({report_switch}, withdrawn) : by_switch(report_switch);
}

// ---- F: "kreisf.Gleitfl." ---------------------------------------------------------------------------
void circle_page_rules() {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  const task::CircleSearchInput& in = task::circle_search_input;
  const core::PartialFactorFrame& st = c.circle_stage;
  const core::PartialFactorFrame& fi = c.circle_final;
  // Labels are addressed by position and entries by handle, so labels() does for the indices what
  // set() does for the handles. Most steps below need the pair, or a caption and its entry drift
  // apart.
  const auto labels = [&](std::initializer_list<int> ks, int32 status) {
    for (int k : ks) gm::set_widget_status(c.circle_labels[k], status);
  };
  // These captions and the entries in the next list describe the same grid of centres and are
  // switched together.
  const std::initializer_list<int> grid_labels = {p1_label, p3_label, divisions_h_label, divisions_v_label};
  const std::initializer_list<int32> grid_entries = {
      c.p1_x_field, c.p1_y_field, c.p3_x_field, c.p3_y_field, c.horizontal_divisions_field, c.vertical_divisions_field};
  const std::initializer_list<int> all_labels = {
      centres_label,          p1_label,          p3_label,      divisions_h_label, divisions_v_label, arc_label,
      earth_resistance_label, centre_step_label, lengths_label, radius_step_label};
  const std::initializer_list<int32> lists_and_entries = {c.circle_centres_list,
                                                          c.arc_wedges_list,
                                                          c.lengths_used_list,
                                                          c.p1_x_field,
                                                          c.p1_y_field,
                                                          c.p3_x_field,
                                                          c.p3_y_field,
                                                          c.horizontal_divisions_field,
                                                          c.vertical_divisions_field,
                                                          c.earth_resistance_field,
                                                          c.centre_step_field,
                                                          c.radius_step_field};
  // With the method on, everything is made usable first and then narrowed by the optimisation, the
  // arc wedges and the mode. With it off, the whole panel and both factor frames become not
  // applicable.
  if (calc::method_on(calc::circle_method)) {
    set({c.circle_frame, st.frame, fi.frame}, usable);
    labels(all_labels, usable);
    set(lists_and_entries, usable);
    const int32 lengths = options().optimise_lengths == toggle_on ? usable : not_applicable;
    labels({lengths_label}, lengths);
    set({c.lengths_used_list}, lengths);
    // The earth resistance entry has a meaning only where the arc wedges include passive pressure;
    // any other choice takes it away.
    const bool wedges = in.arc_wedges == task::arc_passive_pressure || in.arc_wedges == task::arc_passive_and_active;
    labels({earth_resistance_label}, wedges ? usable : not_applicable);
    set({c.earth_resistance_field}, wedges ? usable : not_applicable);
    if (search_mode()) {
      labels({centres_label}, usable);
      set({c.circle_centres_list}, usable);
      // A grid needs its points and divisions but no step, automatic centres need the step but no
      // grid, so the two groups swap statuses. With any other value both stay usable from the
      // start of this branch.
      const int32 centres = option(task::switch_circle_centres);
      if (centres == task::centres_grid || centres == task::centres_automatic) {
        const bool grid = centres == task::centres_grid;
        labels({centre_step_label}, grid ? not_applicable : usable);
        set({c.centre_step_field}, grid ? not_applicable : usable);
        labels(grid_labels, grid ? usable : not_applicable);
        set(grid_entries, grid ? usable : not_applicable);
      }
    } else {
      // Recalculation does not search for centres, so the choice, the step and the grid are all
      // taken away. The remaining entries keep what was set above.
      labels({centres_label, centre_step_label}, not_applicable);
      set({c.circle_centres_list, c.centre_step_field}, not_applicable);
      labels(grid_labels, not_applicable);
      set(grid_entries, not_applicable);
    }
    set({st.frame}, stage_count() != 0 ? usable : not_applicable);
  } else {
    labels(all_labels, not_applicable);
    set(lists_and_entries, not_applicable);
    set({st.frame, fi.frame}, not_applicable);
  }
  // Placed after the method's branches because the first of them has made this frame usable.
  if (recalculation_mode()) set({c.circle_frame}, not_applicable);

  // The contents of both factor frames follow the standard, even when the method is off; whether a
  // frame as a whole applies was decided above.
  for (const core::PartialFactorFrame* f : {&st, &fi}) {
    const auto& l = f->labels;
    // Without partial factors none of the 13 labels or their entries apply. The remaining rules
    // would make them usable again, hence the jump to the next frame.
    if (standard() == task::standard_global) {
      for (int k = 1; k <= 13; ++k) gm::set_widget_status(l[k], not_applicable);
      set({f->initial_values_button, f->load_case_class_list, f->design_situation_list, f->consequence_class_list,
           f->permanent_field, f->variable_field, f->water_field, f->friction_field, f->cohesion_field, f->anchor_field,
           f->nail_field, f->gam_e_permanent_field, f->gam_e_variable_field},
          not_applicable);
      if (recalculation_mode()) set({f->frame}, not_applicable);
      continue;
    }
    set({l[circle_heading],           f->initial_values_button,
         l[circle_permanent_label],   f->permanent_field,
         l[circle_variable_label],    f->variable_field,
         l[circle_friction_label],    f->friction_field,
         l[circle_cohesion_label],    f->cohesion_field,
         l[circle_anchor_label],      f->anchor_field,
         l[circle_nail_label],        f->nail_field,
         l[circle_water_label],       f->water_field,
         l[circle_situation_label],   f->design_situation_list,
         l[circle_consequence_label], f->consequence_class_list},
        usable);
    // These three pairs were made usable with the rest just above and are now sorted by standard.
    // EC 7 (D) keeps the situation only, EC 7 (A) the situation and the consequence class, DIN
    // 1054 the load case only.
    const std::initializer_list<int32> load_case = {l[circle_load_case_label], f->load_case_class_list};
    const std::initializer_list<int32> situation = {l[circle_situation_label], f->design_situation_list};
    const std::initializer_list<int32> consequence = {l[circle_consequence_label], f->consequence_class_list};
    if (standard() == task::standard_ec7_2009 || standard() == task::standard_ec7_2014) {
      set(load_case, not_applicable);
      set(situation, usable);
      set(consequence, standard() == task::standard_ec7_2009 ? usable : not_applicable);
    } else if (standard() == task::standard_din_1054) {
      set(load_case, usable);
      set(situation, not_applicable);
      set(consequence, not_applicable);
    }
    // Names the stage frame in both passes: it is the one that recalculation takes away, while the
    // final frame keeps its status.
    if (recalculation_mode()) set({st.frame}, not_applicable);
    set({l[circle_gam_e_permanent_label], l[circle_gam_e_variable_label], f->gam_e_permanent_field,
         f->gam_e_variable_field},
        standard() == task::standard_ec7_2009 ? usable : not_applicable);
  }
}

// ---- G: "Grundbr./Erddr." ---------------------------------------------------------------------------
// The widgets of the bearing-factor panel and their statuses for the methods 1-3, 4, 5-6, 7-9.
struct BearingWidget {
  // A pointer to the member, not a handle: the table is a compile-time constant, while the handles
  // exist only once the builders have filled the widget table.
  int32 core::ChecksPageWidgets::*slot;
  int index;  // element of bearing_factor_labels, 0 for a plain slot
  // Indexed by the result of method_group, 0 to 3, in the order of the four groups named above.
  int32 by_method[4];
};

constexpr int32 n = not_applicable;
constexpr int32 u = usable;
// The first column is -1 throughout, as the global methods use no partial factors. The three
// choice lists exclude one another: class_list serves method 4, load_case_list methods 5 and 6,
// situation_list methods 7 to 9. A new widget of the panel needs a row here to take part in the
// rules.
constexpr BearingWidget bearing_widgets[] = {
    {nullptr, 1, {n, u, u, u}},  // heading
    {nullptr, 3, {n, n, n, u}},  // "Bemessungssituation "
    {nullptr, 2, {n, u, u, n}},  // "Lastfallklasse "
    // The friction label follows its entry: where the action factors are shown, their label
    // "ständige Einwirkungen " takes its place.
    {&core::ChecksPageWidgets::bearing_phi_factor_label, 0, {n, u, n, n}},
    {&core::ChecksPageWidgets::bearing_c_factor_label, 0, {n, u, n, n}},
    {&core::ChecksPageWidgets::bearing_load_case_list, 0, {n, n, u, n}},  // "Wahl der Lastfallklasse"
    {&core::ChecksPageWidgets::bearing_class_list, 0, {n, u, n, n}},      // "Auswahl der Lastfallklasse"
    {&core::ChecksPageWidgets::bearing_situation_list, 0, {n, n, n, u}},
    {&core::ChecksPageWidgets::bearing_initial_values_button, 0, {n, u, u, u}},
    {&core::ChecksPageWidgets::bearing_phi_factor_entry, 0, {n, u, n, n}},
    {&core::ChecksPageWidgets::bearing_c_factor_entry, 0, {n, u, n, n}},
    {&core::ChecksPageWidgets::bearing_g_factor_label, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::bearing_q_factor_label, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::bearing_water_factor_label, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::bearing_resistance_factor_label, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::sliding_resistance_factor_label, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::bearing_g_factor_entry, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::bearing_q_factor_entry, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::bearing_water_factor_entry, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::bearing_resistance_factor_entry, 0, {n, n, u, u}},
    {&core::ChecksPageWidgets::sliding_resistance_factor_entry, 0, {n, n, u, u}},
};

// Looks the handle up at the time of the call. The index counts only when slot is null.
int32 handle_of(const BearingWidget& w) {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  return w.slot != nullptr ? c.*w.slot : c.bearing_factor_labels[w.index];
}

// Relies on the methods being numbered in ascending order. Method 6 fails the first two tests and
// passes the third, giving group 2; the caller has already excluded numbers outside 1 to 9.
int method_group(int32 method) {
  if (method <= task::bearing_global_pregl) return 0;
  if (method == task::bearing_partial_on_b_4435) return 1;
  if (method <= task::bearing_partial_din_4017_2006) return 2;
  return 3;
}

void bearing_page_rules() {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  const bool bearing = option(task::switch_bearing_check) == toggle_on;
  const bool sliding = option(task::switch_sliding_check) == toggle_on;
  // The overturning check counts for the method list only: with it alone switched on the list
  // stays usable, but the factor panel below asks for bearing or sliding.
  const bool all_off = option(task::switch_bearing_check) == toggle_off &&
                       option(task::switch_sliding_check) == toggle_off &&
                       option(task::switch_overturning_check) == toggle_off;
  constexpr int method_label = 5, optimised_label = 6;
  set({c.bearing_labels[method_label], c.bearing_method_list}, all_off ? not_applicable : usable);
  // Optimised lengths can enter the bearing check only if there is an optimisation and that check
  // is on; the sliding check does not count here.
  if (options().optimise_lengths == toggle_on && bearing) {
    set({c.bearing_labels[optimised_label]}, usable);
    by_switch(c.bearing_optimised_lengths_toggle);
  } else {
    set({c.bearing_labels[optimised_label], c.bearing_optimised_lengths_toggle}, not_applicable);
  }
  const int32 method = option(task::switch_bearing_method);
  // An unknown method number leaves the factor panel as it stands, after the method list and the
  // optimisation toggle have been updated.
  if (method < task::bearing_global_on_b_4432 || method > task::bearing_ec7_a_on_b_1997) return;
  if (bearing || sliding) {
    for (const BearingWidget& w : bearing_widgets)
      gm::set_widget_status(handle_of(w), w.by_method[method_group(method)]);
  } else if (option(task::switch_bearing_check) == toggle_off && option(task::switch_sliding_check) == toggle_off &&
             method >= task::bearing_partial_on_b_4435) {
    for (const BearingWidget& w : bearing_widgets) gm::set_widget_status(handle_of(w), not_applicable);
  }
}

// ---- H and I: the short and the full printout ------------------------------------------------------
// The report switches of both presets in their order, with their report sections.
struct PresetSwitch {
  // As in BearingWidget, a null pointer means that the handle comes from an array, here
  // picture_switches.
  int32 core::OutputPageWidgets::*slot;
  int picture_row;  // the row of picture_switches, 0 for a plain slot
  int section;
};

// The picture rows 1 to 9 repeat the row and section pairs of the OutputPicture constants, for
// instance row 5 with section 35. A change there has to be made here as well.
constexpr PresetSwitch preset_switches[] = {
    {&core::OutputPageWidgets::wall_sections_toggle, 0, 1},
    {&core::OutputPageWidgets::layers_toggle, 0, 2},
    {&core::OutputPageWidgets::groundwater_toggle, 0, 4},
    {&core::OutputPageWidgets::surface_loads_toggle, 0, 5},
    {&core::OutputPageWidgets::checks_toggle, 0, 7},
    {&core::OutputPageWidgets::input_design_toggle, 0, 8},
    {nullptr, 1, 10},
    {nullptr, 2, 11},
    {&core::OutputPageWidgets::polygonal_toggle, 0, 15},
    {&core::OutputPageWidgets::force_polygons_toggle, 0, 23},
    {&core::OutputPageWidgets::circular_toggle, 0, 16},
    {&core::OutputPageWidgets::bearing_factors_toggle, 0, 18},
    {&core::OutputPageWidgets::external_stability_toggle, 0, 19},
    {&core::OutputPageWidgets::earth_pressure_toggle, 0, 20},
    {&core::OutputPageWidgets::max_nail_forces_toggle, 0, 21},
    {&core::OutputPageWidgets::max_stage_nail_forces_toggle, 0, 38},
    {&core::OutputPageWidgets::internal_forces_toggle, 0, 24},
    {&core::OutputPageWidgets::results_design_toggle, 0, 22},
    {&core::OutputPageWidgets::nail_capacity_toggle, 0, 25},
    {nullptr, 3, 30},
    {nullptr, 4, 31},
    {nullptr, 5, 35},
    {nullptr, 6, 32},
    {nullptr, 7, 33},
    {nullptr, 8, 34},
    {nullptr, 9, 36},
};
// These sections are kept out of the table because they do not follow the preset directly: 17
// stores a list entry, and 28 and 29 get the opposite state.
constexpr int slice_values_section = 17;
constexpr int short_input_section = 28;
constexpr int short_results_section = 29;

// Switches a toggle and stores its report section, the change recorded for undo.
void preset_toggle(int32 toggle, int section, bool on) {
  int32 value = 0;
  // The two tracking calls must enclose the change: the first runs on the old state, the second,
  // with undo_record, after the switch. They share the variable value, so it has to live across
  // both.
  gui::undo_track_toggle(toggle, value, 1, 0);
  gm::set_toggle_switch(toggle, on ? 1 : 0);
  gui::undo_track_toggle(toggle, value, 1, gui::undo_record);
  // The widget takes 1 or 0, the task its own toggle constants. Writing both keeps the page and
  // the report in step.
  task::report_section_flags[section] = on ? toggle_on : toggle_off;
}

// For the full printout the table's switches go on and the two short reports off; the short
// printout does the reverse. No status rule is called here, so the enabling of the page is left to
// output_page_rules under its own mask code.
void printout_preset(bool full) {
  const core::OutputPageWidgets& o = core::output_page_widgets;
  for (const PresetSwitch& p : preset_switches) {
    const int32 toggle = p.slot != nullptr ? o.*p.slot : o.picture_switches[p.picture_row];
    preset_toggle(toggle, p.section, full);
    if (p.section == 16) {
      // The slice values follow "kreisförm. Gleitfl.": none for the short printout, both
      // states for the full one.
      const int32 entry = full ? 4 : 1;
      int32 value = 0;
      gui::undo_track_list(o.slice_values_list, 0, 0, value, 0);
      gm::set_list_entry(o.slice_values_list, gm::list_select, entry);
      gui::undo_track_list(o.slice_values_list, 0, 0, value, gui::undo_record);
      // The entry number itself is stored, 1 or 4, and not a toggle constant, so this flag cannot
      // be read as on or off like its neighbours.
      task::report_section_flags[slice_values_section] = entry;
    }
  }
  // The short input and short results replace the detailed sections, so they are on exactly when
  // those are off.
  preset_toggle(o.short_input_toggle, short_input_section, !full);
  preset_toggle(o.short_results_toggle, short_results_section, !full);
}

}  // namespace

// Refreshes the grade cells alone, for a caller that has no need to set the subpages anew. It
// looks at the design switch only.
void show_design_grade_columns() { grade_table_columns(design_on() == toggle_on); }

void update_widget_states(int32 mask) {
  // Codes outside 0 to 12 change nothing.
  if (mask < 0 || mask > 12) return;
  if (mask == states_all || mask == states_design_pages) design_page_rules();
  if (mask == states_all || mask == states_design_options) design_option_rules();
  if (mask == states_all || mask == states_methods) methods_page_rules();
  // Runs for every accepted code, the printout presets included, since the availability of this
  // subpage depends on the standard alone.
  capacity_page_rule();
  if (mask == states_all || mask == states_output_page) output_page_rules();
  if (mask == states_all || mask == states_capacity) capacity_page_rules();
  if (mask == states_all || mask == states_circles) circle_page_rules();
  if (mask == states_all || mask == states_bearing) bearing_page_rules();
  // The presets are left out of states_all: they overwrite the user's choice of report sections
  // and record undo steps, so a general refresh must not trigger them.
  if (mask == states_short_printout) printout_preset(false);
  if (mask == states_long_printout) printout_preset(true);
}

}  // namespace gui
