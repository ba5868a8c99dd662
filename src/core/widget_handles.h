// The widget table: the kit handle of every window, page and widget, one
// record per window or page. Written once by the builders at start-up, read
// by the event loop, the masks and the commands; 0 until the windows exist.
// A handle is also the widget's plain callback code (select +50000, move
// +100000, change +200000). Runs of labels are arrays in creation order.
#pragma once

#include "core/dialog_widgets.h"
#include "core/fixed_array.h"
#include "core/types.h"

namespace core {

inline constexpr int soil_layer_page_count = 20;
inline constexpr int line_load_rows = 20;
inline constexpr int area_load_rows = 50;
inline constexpr int wall_section_rows = 5;
inline constexpr int output_picture_rows = 9;
inline constexpr int editor_value_fields = 4;

// The master window's title while no task is open (at start-up and after "Aufgabe löschen").
inline constexpr char untitled_window_title[] = "Quarvel Pellisto";

// Master window, status bar, menus, tool bars, main panel, help panel, side frames.
struct MasterWindowWidgets {
  int32 status_bar;
  int32 menu_bar;
  int32 file_menu;
  int32 file_pulldown;
  fixed_array<int32, 1, 4, "file_separators"> file_separators;
  int32 edit_menu;
  int32 edit_pulldown;
  fixed_array<int32, 1, 3, "edit_separators"> edit_separators;
  int32 settings_menu;
  int32 settings_pulldown;
  int32 help_menu;
  int32 help_pulldown;
  int32 main_panel;
  int32 toolbar_1;

  // Headings "Hilfe zur gewählten Eingabe ", "Graphische Hilfe zur Eingabe ", "Aktuelle Geometrie ".
  int32 help_heading;
  int32 graphic_help_heading;
  int32 geometry_heading;
  int32 toolbar_4;
  int32 toolbar_5;
  int32 toolbar_7;
  int32 master_window;

  // Tool-bar button "Undo der letzten Eingabe".
  int32 undo_button;
  // Frame of the current geometry: the sketch frame (select opens the graphic editor).
  int32 geometry_frame;
  // Frame of the graphical help: the picture frame of the picture library.
  int32 graphic_help_frame;

  int32 help_panel;
  // Help text entry inside the help panel (created by the main program).
  int32 help_text;

  // Menu entries in menu order.
  int32 menu_new_task;
  int32 menu_modify_task;
  int32 menu_recent_tasks;
  int32 menu_compute_task;
  int32 menu_save_task;
  int32 menu_save_task_as;
  int32 menu_delete_task;
  int32 menu_export_task;
  int32 menu_show_results;
  int32 menu_print_results;
  int32 menu_exit;
  int32 menu_undo;
  int32 menu_redo;
  int32 menu_copy;
  int32 menu_paste;
  int32 menu_delete;
  int32 menu_cut;
  int32 menu_parallel_shift;
  int32 menu_graphic_edit;
  int32 menu_test_input;
  int32 menu_rtf_command;
  int32 menu_font_size;
  int32 menu_head_lines;
  int32 menu_foot_lines;
  int32 menu_program_help;
  int32 menu_program_info;
  // Tool bar 1: "mstd1001", "mstd1002", "zulver", "bere", "save", "saveu", "fdel",
  // "export", "erge", "mstd1007", "word".
  int32 tool_new_task;
  int32 tool_modify_task;
  int32 tool_recent_tasks;
  int32 tool_compute_task;
  int32 tool_save_task;
  int32 tool_save_task_as;
  int32 tool_delete_task;
  int32 tool_export_task;
  int32 tool_show_results;
  int32 tool_print_results;
  int32 tool_word_results;
  int32 main_tab_box;

  // Tool bar 4 from "mstd1005" to "grab" (the undo button is above).
  int32 tool_copy;
  int32 tool_paste;
  int32 tool_clear;
  int32 tool_cut;
  int32 tool_parallel_shift;
  int32 tool_test_input;
  int32 tool_graphic_edit;
  // Tool bar 5: "kopf", "fuss", "font", "fntp", "fntm", "schf".
  int32 tool_head_lines;
  int32 tool_foot_lines;
  int32 tool_font_dialog;
  int32 tool_font_larger;
  int32 tool_font_smaller;
  int32 tool_colour_scheme;
  // Tool bar 7: "mstd1008", "MSML1069".
  int32 tool_program_help;
  int32 tool_version_info;

  // Panels "Graphische Hilfe zur Eingabe " and "Aktuelle Geometrie ".
  int32 graphic_help_panel;
  int32 geometry_panel;

  // Recent-task panel of the master window (built with the input panels).
  int32 recent_task_panel;
  int32 recent_task_heading;
  int32 recent_task_path_toggle;
  int32 recent_task_tree;
};

// Page "Texte".
struct TextPageWidgets {
  int32 project_label;
  int32 description_heading;
  int32 insert_line_button;
  int32 delete_line_button;
  int32 project_title_field;
  int32 description_table;
  int32 text_page;
  int32 text_frame;
};

// Page "Wand" with the sub-pages "Wandgeometrie", "Nagel-/Ankerdefinition", "Nagel-/Ankertabelle".
struct WallPageWidgets {
  int32 geometry_subpage;
  int32 wall_geometry_frame;
  int32 wall_geometry_heading;
  int32 foot_point_label;
  int32 head_point_label;
  int32 thickness_label;
  int32 unit_weight_label;
  int32 sections_frame;
  int32 sections_heading;
  int32 spacing_frame;
  int32 spacing_heading;
  int32 first_row_distance_label;
  int32 row_spacing_label;
  int32 horizontal_spacing_label;
  int32 body_inclination_label;
  int32 definition_subpage;
  int32 definition_frame;
  int32 definition_heading;
  // "Länge (m) ", "Neigung (°) ", "Nagelkraft (kN/m), Ankerkraft (kN) ", "Länge Ankerkörper (m) ",
  // "Federsteifigkeit (kN/m) ", "Nägel ", "Anker ", "Vorspannkraft (kN) ",
  // "Querschnittsfläche (mm2) ", "Dehngrenze (N/mm2) ".
  fixed_array<int32, 1, 10, "definition_labels"> definition_labels;
  int32 row_table_subpage;
  int32 row_table_heading;

  int32 wall_page;
  int32 wall_tab_box;
  int32 foot_x_field;
  int32 foot_y_field;
  int32 head_x_field;
  int32 head_y_field;
  int32 thickness_field;
  int32 unit_weight_field;
  // Table "Abschnitte|Wandart".
  int32 section_table;
  int32 insert_section_button;
  int32 delete_section_button;
  int32 first_row_distance_field;
  int32 row_spacing_field;
  int32 horizontal_spacing_field;
  int32 body_inclination_field;
  int32 nail_length_field;
  int32 anchor_length_field;
  int32 anchor_body_length_field;
  int32 nail_inclination_field;
  int32 anchor_inclination_field;
  int32 nail_force_field;
  int32 anchor_force_field;
  int32 prestress_force_field;
  int32 nail_spring_field;
  int32 anchor_spring_field;
  int32 nail_area_field;
  int32 anchor_area_field;
  int32 nail_yield_field;
  int32 anchor_yield_field;
  // Table "Abst.|L|L-AK|Neig.|N-Kraft|A-Kraft|V-Kraft|F-Steif.|A_t|f0,x,k".
  int32 row_table;
  int32 insert_row_button;
  int32 delete_row_button;

  int32 row_table_frame;

  // Wall-type list embedded in cell (2, r) of the section table.
  fixed_array<int32, 1, wall_section_rows, "wall_type_lists"> wall_type_lists;
};

// Page "Schichten" with its sub-page "GOK, GW".
struct TerrainPageWidgets {
  int32 terrain_page;
  int32 initial_surface_heading;
  int32 final_surface_heading;
  int32 groundwater_heading;
  int32 surface_subpage;
  int32 terrain_tab_box;
  int32 initial_surface_table;
  int32 initial_insert_point_button;
  int32 initial_delete_point_button;
  // Toggle "Anfangs-GOK ident mit End-GOK".
  int32 surfaces_identical_toggle;
  // Button "Verlauf für End-GOK in der Wand erzeugen".
  int32 course_in_wall_button;
  int32 final_surface_table;
  int32 final_insert_point_button;
  int32 final_delete_point_button;
  int32 groundwater_table;
  int32 groundwater_insert_point_button;
  int32 groundwater_delete_point_button;
  int32 surfaces_frame;
  int32 groundwater_frame;
};

// Per-layer pages of the tab box of "Schichten", element k for layer k.
struct SoilLayerMaskWidgets {
  using per_layer = fixed_array<int32, 1, soil_layer_page_count, "soil_layer_mask_widgets">;
  per_layer layer_pages;
  per_layer layer_value_panels;
  per_layer layer_value_headings;
  per_layer layer_name_labels;
  per_layer layer_name_entries;
  per_layer layer_unit_weight_labels;
  per_layer layer_buoyant_weight_labels;
  per_layer layer_cohesion_labels;
  per_layer layer_friction_labels;
  per_layer layer_unit_weight_entries;
  per_layer layer_buoyant_weight_entries;
  per_layer layer_cohesion_entries;
  per_layer layer_friction_entries;
  per_layer insert_layer_buttons;
  per_layer delete_layer_buttons;
  per_layer layer_polygon_panels;
  per_layer layer_polygon_headings;
  per_layer copy_polygon_buttons;
  per_layer course_in_wall_buttons;
  per_layer layer_bottom_tables;
  per_layer layer_insert_point_buttons;
  per_layer layer_delete_point_buttons;
};

// One frame of partial safety factors of a state (construction stages or final state)
// on the pages "Materialfest.", "Herausziehw." and "kreisf.Gleitfl.".
struct PartialFactorFrame {
  int32 frame;
  int32 heading;
  // The frame's labels in creation order (11 on "Materialfest.", 14 on "Herausziehw.",
  // 13 on "kreisf.Gleitfl."; the heading of "kreisf.Gleitfl." is its first label).
  fixed_array<int32, 1, 14, "factor_frame_labels"> labels;
  int32 initial_values_button;
  int32 load_case_class_list;
  int32 design_situation_list;
  int32 consequence_class_list;
  int32 permanent_field;
  int32 variable_field;
  int32 water_field;
  int32 friction_field;
  int32 cohesion_field;
  int32 anchor_field;
  int32 nail_field;
  // Gam_E (ON B 1997-1-1) on permanent and variable actions; 0 on "Materialfest.".
  int32 gam_e_permanent_field;
  int32 gam_e_variable_field;
};

// One block of the page "Tragfähigkeit" (construction stage or final state).
struct CapacityFactorBlock {
  // "Teilsicherheitsbeiwerte Bauzustand " (or "... Entzustand "), "Lastfallklasse ",
  // "Bemessungssituation ", "Schadensfolgeklasse ", "EW Nägel ständige, veränderl. ",
  // "EW Anker ständige, veränderl. ", "Reib.winkel ", "Kohäsion ", "Anker ", "Nägel ",
  // "Stahl ", "Eta Anker ", "Eta Nägel ".
  fixed_array<int32, 1, 13, "capacity_block_labels"> labels;
  int32 initial_values_button;
  int32 load_case_class_list;
  int32 design_situation_list;
  int32 consequence_class_list;
  int32 nail_permanent_field;
  int32 nail_variable_field;
  int32 anchor_permanent_field;
  int32 anchor_variable_field;
  int32 friction_field;
  int32 cohesion_field;
  int32 anchor_field;
  int32 nail_field;
  int32 steel_field;
  int32 eta_anchor_field;
  int32 eta_nail_field;
};

// Page "Nachweise" and its seven sub-pages.
struct ChecksPageWidgets {
  // "Allgem."
  int32 checks_page;
  int32 checks_tab_box;
  int32 slip_surface_list;
  int32 standard_list;
  int32 safety_definition_list;
  int32 minimum_pressure_toggle;
  int32 variable_loads_toggle;
  int32 optimise_lengths_toggle;
  int32 required_safety_field;
  int32 kink_point_list;
  // Table "Kote (m)|Nagelreihen|Ankerreihen".
  int32 stage_table;
  int32 insert_stage_button;
  int32 delete_stage_button;
  int32 general_subpage;
  int32 general_left_frame;
  // "Verfahren ", "Norm ", "veränderl. Lasten berücksichtigen ", "Polygonale Gleitflächen ",
  // "Gleitflächen ", "Sicherheitsdefinition ", "Mindesterddruck ", "Eta ", "Gleitflächenknickpunkt ".
  fixed_array<int32, 1, 9, "general_labels"> general_labels;
  int32 general_right_frame;
  int32 stages_heading;

  // "Materialfest."
  int32 material_subpage;
  PartialFactorFrame material_stage;
  PartialFactorFrame material_final;
  int32 material_method_toggle;

  // "Herausziehw."
  int32 pullout_subpage;
  PartialFactorFrame pullout_stage;
  PartialFactorFrame pullout_final;
  int32 pullout_method_toggle;

  // "kreisf.Gleitfl."
  int32 circle_subpage;
  int32 circle_frame;
  // "Kreisförmige Gleitflächen ", "Mittelpunkte ", "P1 x/y ", "P3 x/y ", "Teilung H ", "Teilung V ",
  // "Kreisbogen ", "Erdwid.Bwt. ", "Schrittw. M ", "Nagel-/Ankerlängen ", "Schrittw. R ".
  fixed_array<int32, 1, 11, "circle_labels"> circle_labels;
  int32 circle_centres_list;
  int32 arc_wedges_list;
  int32 lengths_used_list;
  int32 p1_x_field;
  int32 p1_y_field;
  int32 p3_x_field;
  int32 p3_y_field;
  int32 horizontal_divisions_field;
  int32 vertical_divisions_field;
  int32 earth_resistance_field;
  int32 centre_step_field;
  int32 radius_step_field;
  int32 circle_analysis_toggle;
  PartialFactorFrame circle_stage;
  PartialFactorFrame circle_final;

  // "Nachrechnen"
  int32 recalc_subpage;
  int32 recalc_polygon_frame;
  // "Gleitflächen nachrechnen ", "Gleitkörper ", "Anfangspunkt ist Wandfußpunkt ",
  // "Gleitflächen Knickpunkt  x(m)   y(m) ", "Gleitfläche Endpunkt auf GOK x(m) ", "polygonale Gleitflächen ".
  fixed_array<int32, 1, 6, "recalc_polygon_labels"> recalc_polygon_labels;
  int32 recalc_circle_frame;
  // "Gleitkreis nachrechnen ", "Mittelpunkt x(m)  y(m) ", "Radius (m) ".
  fixed_array<int32, 1, 3, "recalc_circle_labels"> recalc_circle_labels;
  int32 recalc_note;
  int32 sliding_bodies_list;
  int32 kink_x_field;
  int32 kink_y_field;
  int32 end_x_field;
  int32 centre_x_field;
  int32 centre_y_field;
  int32 radius_field;

  // "Grundbr./Erddr."
  int32 bearing_subpage;
  int32 bearing_frame;
  // "Grundbruch-, Gleit-, Kippsicherheit ", "Grundbruchberechnung ", "Gleitsicherheit ",
  // "Kippsicherheit ", "Nachweis ", "Optimierte Nagel-/Ankerlängen Endzust. ".
  fixed_array<int32, 1, 6, "bearing_labels"> bearing_labels;
  // Panel "Teilsicherheitsbeiwerte Grundbruch " (receives the factor entries below).
  int32 bearing_factor_frame;
  // "Teilsicherheitsbeiwerte Grundbruch ", "Lastfallklasse ", "Bemessungssituation ".
  fixed_array<int32, 1, 3, "bearing_factor_labels"> bearing_factor_labels;
  int32 earth_pressure_frame;
  // "Erddruck und Schnittkräfte ", "Umlagerung ", "Abminderungsfaktor akt. Erddr. ",
  // "Ständige Einwirkungen ", "Veränderliche Einwirkungen ".
  fixed_array<int32, 1, 5, "earth_pressure_labels"> earth_pressure_labels;
  int32 bearing_toggle;
  int32 sliding_toggle;
  int32 overturning_toggle;
  int32 bearing_method_list;
  int32 bearing_optimised_lengths_toggle;
  // Load-case classes "GZ 1B, LF 1" to "GZ 1B, LF 3" (methods 5 and 6).
  int32 bearing_load_case_list;
  int32 bearing_initial_values_button;
  // Design situations "NV 2, BS 1" to "NV 2, BS 3" (methods 7 to 9).
  int32 bearing_situation_list;
  // Load-case classes "1 (Regelfall)" to "3 (Sonderlastfall)" (method 4).
  int32 bearing_class_list;
  int32 earth_pressure_forces_toggle;
  int32 redistribution_list;
  int32 reduction_factor_field;
  int32 earth_pressure_permanent_field;
  int32 earth_pressure_variable_field;
  // Partial-factor labels and entries of the bearing panel (built with the input panels).
  int32 bearing_phi_factor_label;
  int32 bearing_c_factor_label;
  int32 bearing_g_factor_label;
  int32 bearing_q_factor_label;
  int32 bearing_water_factor_label;
  int32 bearing_resistance_factor_label;
  int32 sliding_resistance_factor_label;
  int32 bearing_phi_factor_entry;
  int32 bearing_c_factor_entry;
  int32 bearing_g_factor_entry;
  int32 bearing_q_factor_entry;
  int32 bearing_water_factor_entry;
  int32 bearing_resistance_factor_entry;
  int32 sliding_resistance_factor_entry;

  // "Tragfähigkeit"
  int32 capacity_subpage;
  int32 capacity_frame;
  // "Grenzzustand Tragfähigkeit ", "Nagel-/Ankerlängen ".
  fixed_array<int32, 1, 2, "capacity_labels"> capacity_labels;
  int32 capacity_toggle;
  int32 capacity_lengths_list;
  CapacityFactorBlock capacity_stage;
  CapacityFactorBlock capacity_final;
};

// Page "Lasten".
struct LoadsPageWidgets {
  int32 loads_page;
  int32 line_loads_heading;
  int32 area_loads_heading;
  int32 line_load_table;
  int32 insert_line_load_button;
  int32 delete_line_load_button;
  int32 area_load_table;
  int32 insert_area_load_button;
  int32 delete_area_load_button;
  int32 area_load_frame;
  int32 line_load_frame;
  // Widgets embedded in the table rows, index = row.
  fixed_array<int32, 1, line_load_rows, "line_load_variable_toggles"> line_load_variable_toggles;
  fixed_array<int32, 1, area_load_rows, "area_load_variable_toggles"> area_load_variable_toggles;
  fixed_array<int32, 1, line_load_rows, "line_load_stage_lists"> line_load_stage_lists;
  fixed_array<int32, 1, area_load_rows, "area_load_stage_lists"> area_load_stage_lists;
};

// Page "Bemessung" with "Kenndaten", "ON B 4700", "DIN 1045-1", "EC 2 (A,D)".
struct DesignPageWidgets {
  int32 design_page;
  int32 basics_subpage;
  int32 basics_frame;
  int32 basics_heading;
  int32 design_switch_label;
  int32 design_code_label;
  int32 note_heading;
  fixed_array<int32, 1, 3, "note_lines"> note_lines;
  int32 onorm_subpage;
  int32 onorm_upper_frame;
  int32 onorm_bending_heading;
  int32 onorm_arrangement_label;
  int32 onorm_output_label;
  int32 onorm_factors_heading;
  int32 onorm_permanent_label;
  int32 onorm_variable_label;
  int32 onorm_concrete_label;
  int32 onorm_steel_label;

  int32 din_subpage;
  int32 din_frame_1;
  // "Biegebewehrung ", "Art der Bewehrung ", "Ergebnisausgabe ", "Mindestbewehrung ", "(%) ",
  // "Begrenzung der Neutralachse ", "Stabdurchmesser (mm) ".
  fixed_array<int32, 1, 7, "din_labels"> din_labels;
  int32 din_frame_2;
  int32 din_punching_label;
  int32 din_frame_3;
  // "Teilsicherheiten ", "ständige Einwirk. ", "veränderl. Einwirk. ", "Beton ", "Stahl ".
  fixed_array<int32, 1, 5, "din_factor_labels"> din_factor_labels;
  int32 ec2_subpage;
  int32 ec2_frame_1;
  // "Biegebewehrung ", "Art der Bewehrung ", "Mindestbewehrung ".
  fixed_array<int32, 1, 3, "ec2_labels"> ec2_labels;
  int32 ec2_frame_2;
  int32 ec2_punching_label;
  int32 ec2_frame_3;
  // "Teilsicherheiten ", "ständ.Einw. ", "veränd.Einw. ", "Beton ", "Stahl ".
  fixed_array<int32, 1, 5, "ec2_factor_labels"> ec2_factor_labels;

  int32 design_tab_box;
  int32 design_toggle;
  int32 design_code_list;
  // Table "Beton|Stahl|R-abst.erds.|R-abst.lufts.|Min. N-/A-Abst.".
  int32 design_section_table;
  int32 onorm_arrangement_list;
  int32 onorm_output_list;
  int32 onorm_factor_frame;
  int32 onorm_permanent_field;
  int32 onorm_variable_field;
  int32 onorm_concrete_field;
  int32 onorm_steel_field;
  int32 onorm_initial_values_button;

  int32 din_arrangement_list;
  int32 din_minimum_switch_list;
  int32 din_minimum_option_list;
  int32 din_percentage_field;
  int32 din_neutral_axis_list;
  int32 din_bar_diameter_field;
  int32 din_punching_toggle;
  // Table "Form N|N d,h|N b|Form A|A d,h|A b".
  int32 din_plate_table;
  int32 din_initial_values_button;
  int32 din_load_case_list;
  int32 din_permanent_field;
  int32 din_variable_field;
  int32 din_concrete_field;
  int32 din_steel_field;
  int32 ec2_arrangement_list;
  int32 ec2_minimum_list;
  int32 ec2_punching_toggle;
  int32 ec2_plate_table;
  int32 ec2_permanent_field;
  int32 ec2_variable_field;
  int32 ec2_concrete_field;
  int32 ec2_steel_field;
  int32 ec2_initial_values_button;

  // Lists embedded in the table rows, element r for wall section r.
  fixed_array<int32, 1, wall_section_rows, "din_nail_plate_lists"> din_nail_plate_lists;
  fixed_array<int32, 1, wall_section_rows, "din_anchor_plate_lists"> din_anchor_plate_lists;
  fixed_array<int32, 1, wall_section_rows, "ec2_nail_plate_lists"> ec2_nail_plate_lists;
  fixed_array<int32, 1, wall_section_rows, "ec2_anchor_plate_lists"> ec2_anchor_plate_lists;
  fixed_array<int32, 1, wall_section_rows, "concrete_grade_lists"> concrete_grade_lists;
  fixed_array<int32, 1, wall_section_rows, "steel_grade_lists"> steel_grade_lists;
};

// Page "Ausgabeumf.".
struct OutputPageWidgets {
  int32 output_page;
  int32 scope_heading;
  int32 input_numeric_heading;
  int32 input_graphic_heading;
  int32 results_graphic_heading;
  int32 input_scale_label;
  int32 results_scale_label;
  int32 slice_values_label;
  int32 output_frame;
  // "Ergebnisse numerisch " (has a plain callback that reaches no handler).
  int32 results_numeric_heading;

  int32 colour_toggle;
  int32 wall_sections_toggle;
  int32 layers_toggle;
  int32 groundwater_toggle;
  int32 surface_loads_toggle;
  int32 checks_toggle;
  int32 input_design_toggle;
  // Picture rows P1 to P9: picture switch, large-picture toggle, scale entry (none for P5).
  fixed_array<int32, 1, output_picture_rows, "picture_switches"> picture_switches;
  fixed_array<int32, 1, output_picture_rows, "large_picture_toggles"> large_picture_toggles;
  fixed_array<int32, 1, output_picture_rows, "scale_entries"> scale_entries;
  int32 polygonal_toggle;
  int32 force_polygons_toggle;
  int32 circular_toggle;
  int32 slice_values_list;
  int32 bearing_factors_toggle;
  int32 external_stability_toggle;
  int32 earth_pressure_toggle;
  int32 max_nail_forces_toggle;
  int32 max_stage_nail_forces_toggle;
  int32 internal_forces_toggle;
  int32 results_design_toggle;
  int32 short_printout_button;
  int32 long_printout_button;
  int32 short_input_toggle;
  int32 short_results_toggle;
  int32 nail_capacity_toggle;
};

// Page "Listen".
struct ListsPageWidgets {
  int32 layer_names_label;
  int32 layer_parameters_label;
  int32 polygons_label;
  int32 overview_label;
  int32 layer_names_table;
  int32 layer_parameters_table;
  int32 polygon_table;
  int32 insert_layer_button;
  int32 delete_layer_button;
  int32 lists_frame;
  int32 lists_page;
};

// Page "Rechnen".
struct CalculationPageWidgets {
  int32 calculation_panel;
  int32 calculation_page;
  int32 calculation_heading;
  // Frame "Graphik der Berechnung".
  int32 calculation_frame;
  // "Start Berechnung" ("Abbruch Berechnung " during a run).
  int32 start_button;
  // "nach Graphiken unterbrechen".
  int32 pause_toggle;
};

// Window "Graphik bearbeiten" of the graphic editor.
struct GraphicEditorWidgets {
  int32 editor_window;
  int32 editor_panel;
  int32 tab_caption;
  int32 tab_choice;
  int32 subtab_caption;
  int32 subtab_choice;
  fixed_array<int32, 1, editor_value_fields, "value_captions"> value_captions;
  fixed_array<int32, 1, editor_value_fields, "value_fields"> value_fields;
  int32 undo_icon;
  int32 insert_point_icon;
  int32 delete_point_icon;
  int32 zoom_in_icon;
  int32 zoom_out_icon;
  int32 fit_icon;
  int32 show_points_icon;
  int32 grid_icon;
  int32 cancel_button;
  int32 apply_button;
  int32 graphics_panel;
  int32 geometry_caption;
  int32 editor_frame;
};

struct WidgetHandles {
  MasterWindowWidgets master_window_widgets;
  TextPageWidgets text_page_widgets;
  WallPageWidgets wall_page_widgets;
  TerrainPageWidgets terrain_page_widgets;
  SoilLayerMaskWidgets soil_layer_mask_widgets;
  ChecksPageWidgets checks_page_widgets;
  LoadsPageWidgets loads_page_widgets;
  DesignPageWidgets design_page_widgets;
  OutputPageWidgets output_page_widgets;
  ListsPageWidgets lists_page_widgets;
  CalculationPageWidgets calculation_page_widgets;
  GraphicEditorWidgets graphic_editor_widgets;
  DialogWidgets dialog_widgets;
};

extern WidgetHandles widget_handles;

// Each group under its own name (members of widget_handles).
extern MasterWindowWidgets& master_window_widgets;
extern TextPageWidgets& text_page_widgets;
extern WallPageWidgets& wall_page_widgets;
extern TerrainPageWidgets& terrain_page_widgets;
extern SoilLayerMaskWidgets& soil_layer_mask_widgets;
extern ChecksPageWidgets& checks_page_widgets;
extern LoadsPageWidgets& loads_page_widgets;
extern DesignPageWidgets& design_page_widgets;
extern OutputPageWidgets& output_page_widgets;
extern ListsPageWidgets& lists_page_widgets;
extern CalculationPageWidgets& calculation_page_widgets;
extern GraphicEditorWidgets& graphic_editor_widgets;

}  // namespace core
