// The task's data areas: every record of the task in memory (texts, wall
// sections, soil, terrain, loads, stages, verification options, partial
// factors, facing design, report switches), with their capacities and names.
#pragma once

#include <string>

#include "core/fixed_array.h"
#include "core/types.h"

// Where the rest of the task lives:
//  - the footer lines and their count, the project's fixed texts ("PELO", the
//    help paths, "ja"/"nein", the clipboard) are fields of core::program_paths
//    and core::program_state (core/settings_data.h, core/program_state.h);
//  - `wall_outline` is the geometry module's record;
//  - `active_partial_factors`, the factors in force for one calculation step,
//    is calculation working data (calc/factors/partial_factors_data.h).
//
// Program-start values: every record below is value-initialised at program
// start, which gives 0, blank texts and 1.0 for every partial safety factor
// (see PartialFactorSets). Fields that init_task_defaults leaves untouched keep
// the previous task's values; the values they have right after start-up are
// given by task::program_start_task() (task/task.h), the snapshot of all task
// records after init_task_defaults(1) from value-initialised records. A file
// reader that has to supply a field a file lacks takes it from that snapshot.
//
// Arrays keep the index bounds of the records; two-dimensional arrays are
// nested with the first index outside: section_values[s][n], line_x[k][p].
// Toggles hold 1 on and 2 off; choices their 1-based list position; 0 means
// "never set". Texts are UTF-8 without padding; their lengths in characters
// are the constants below (readers and writers cut and pad to them).

namespace task {

// ---- capacities -------------------------------------------------------------
inline constexpr int max_description_lines = 25;
inline constexpr int usable_description_chars = 66;
inline constexpr int max_sections = 5;
inline constexpr int section_value_count = 25;
inline constexpr int max_rows = 20;
inline constexpr int row_columns = 12;
inline constexpr int shown_row_columns = 10;
inline constexpr int max_layers = 20;
inline constexpr int layer_parameter_count = 6;
inline constexpr int max_points = 30;
inline constexpr int max_line_loads = 20;
inline constexpr int max_area_loads = 50;
inline constexpr int max_stages = 25;
inline constexpr int option_switch_count = 100;
inline constexpr int stored_option_switches = 40;
inline constexpr int report_flag_count = 40;
inline constexpr int report_graphic_count = 9;
inline constexpr int grid_corner_count = 4;
inline constexpr int max_all_rows = 100;
inline constexpr int wall_face_load_capacity = 20;

// ---- text lengths (characters) ---------------------------------------------
inline constexpr int project_title_length = 80;
inline constexpr int description_line_length = 80;
inline constexpr int section_name_length = 8;
inline constexpr int layer_name_length = 80;

// Name of layer line 0, the ground surface.
inline constexpr const char* ground_surface_name = "GOK";

// The two states of a paired factor or selection.
inline constexpr int stages_state = 1;  // "Bauzustände"
inline constexpr int final_state = 2;   // "Endzustand"

// Indices n of the 25 section values (section_values[s][n]), in the order of
// the task file, the working copy and the masks.
enum SectionValue : int {
  sv_foot_x = 1,
  sv_foot_y = 2,
  sv_head_x = 3,
  sv_head_y = 4,
  sv_wall_thickness = 5,
  sv_wall_unit_weight = 6,
  sv_first_row_distance = 7,
  sv_row_spacing = 8,
  sv_horizontal_spacing = 9,
  sv_anchor_extra = 10,
  sv_nail_length = 11,
  sv_anchor_length = 12,
  sv_anchor_body_length = 13,
  sv_nail_inclination = 14,
  sv_anchor_inclination = 15,
  sv_bond_limit_force = 16,
  sv_anchor_force = 17,
  sv_prestress_force = 18,
  sv_nail_spring = 19,
  sv_anchor_spring = 20,
  sv_body_back_inclination = 21,
  sv_nail_area = 22,
  sv_nail_yield = 23,
  sv_anchor_area = 24,
  sv_anchor_yield = 25,
};

// Columns of a row table (nail_row_table, nail_tables, all_nail_rows).
enum RowColumn : int {
  col_distance = 1,      // "Abst."
  col_length = 2,        // "L"
  col_body_length = 3,   // "L-AK"
  col_inclination = 4,   // "Neig."
  col_nail_force = 5,    // "N-Kraft"
  col_anchor_force = 6,  // "A-Kraft"
  col_prestress = 7,     // "V-Kraft"
  col_spring = 8,        // "F-Steif."
  col_head_x = 9,        // computed head point on the wall
  col_head_y = 10,
  col_area = 11,          // "A_t"
  col_proof_stress = 12,  // "f0,x,k"
};

// Wall types.
inline constexpr int32 nail_wall = 1;    // "Nagelwand"
inline constexpr int32 anchor_wall = 2;  // "Ankerwand"

// Indices of option_switches that this program shows or tests.
enum OptionSwitch : int {
  switch_groundwater_present = 1,
  switch_earth_pressure_rules = 2,
  switch_line_loads_present = 3,
  switch_area_loads_present = 4,
  switch_bearing_method = 6,
  switch_circle_centres = 7,
  switch_nail_forces_present = 8,
  switch_wall_face_loads_present = 9,
  switch_bearing_check = 11,
  switch_sliding_check = 12,
  switch_overturning_check = 13,
  switch_use_optimised_lengths = 16,
  switch_pressure_redistribution = 17,
  switch_coefficient_mode = 20,
  switch_earth_pressure_and_forces = 24,
};

// ---- codes of the coded fields ----------------------------------------------------
// Toggles (and the "ja"/"nein" choices): 1 on, 2 off; 0 means never set.
inline constexpr int32 toggle_on = 1;
inline constexpr int32 toggle_off = 2;

// slip_surface_mode.
inline constexpr int32 search_slip_surfaces = 1;       // "ermitteln"
inline constexpr int32 recalculate_slip_surfaces = 2;  // "nachrechnen"

// sliding_bodies of the recalculation input.
inline constexpr int32 one_sliding_body = 1;  // one body + earth pressure
inline constexpr int32 two_sliding_bodies = 2;

// safety_standard ("Norm").
inline constexpr int32 standard_global = 1;    // "Globale Sicherheiten, ON"
inline constexpr int32 standard_ec7_2009 = 2;  // "Teilsicherheiten nach EC7:2009 (A)"
inline constexpr int32 standard_din_1054 = 3;  // "Teils. nach DIN 1054 (2005.01)"
inline constexpr int32 standard_ec7_2014 = 4;  // "Teilsicherheiten nach EC7:2014 (D)"

// safety_rule.
inline constexpr int32 rule_force_comparison = 1;  // "Kräftevergleich"
inline constexpr int32 rule_fellenius = 2;         // "Fellenius-Regel"

// kink_point_position.
inline constexpr int32 kink_inside = 1;   // "innen"
inline constexpr int32 kink_at_edge = 2;  // "Rand"

// design_code: list position + 3; 1 after the task is cleared.
inline constexpr int32 design_code_cleared = 1;
inline constexpr int32 code_on_b_4700 = 4;   // "ON B 4700"
inline constexpr int32 code_din_1045_1 = 5;  // "DIN 1045-1"
inline constexpr int32 code_ec2_a = 6;       // "EC 2 (A)"
inline constexpr int32 code_ec2_d = 7;       // "EC 2 (D)"

// bearing_method (option switch 6), "Nachweis" of the bearing capacity.
inline constexpr int32 bearing_global_on_b_4432 = 1;       // "Global, ON B 4432"
inline constexpr int32 bearing_global_din_4017 = 2;        // "Global, DIN 4017 (1979)"
inline constexpr int32 bearing_global_pregl = 3;           // "Global, Pregl"
inline constexpr int32 bearing_partial_on_b_4435 = 4;      // "Teils., ON B 4435-2"
inline constexpr int32 bearing_partial_din_4017_1979 = 5;  // "Teils., DIN 4017(1979), 1054(2005)"
inline constexpr int32 bearing_partial_din_4017_2006 = 6;  // "Teils., DIN 4017(2006), 1054(2005)"
inline constexpr int32 bearing_ec7_a_on_b_4435 = 7;        // "Teils., EC 7 (A, ON B 4435-2)"
inline constexpr int32 bearing_ec7_d_din_1054 = 8;         // "Teils., EC 7 (D, DIN 1054:2021-4)"
inline constexpr int32 bearing_ec7_a_on_b_1997 = 9;        // "Teils., EC 7 (A, ON B 1997-1-2)"

// circle_centres (option switch 7).
inline constexpr int32 centres_grid = 1;       // "Mittelpunktraster"
inline constexpr int32 centres_automatic = 2;  // "autom. Suche"

// arc_wedges ("Kreisbogen").
inline constexpr int32 arc_without_wedges = 1;      // "ohne Keile"
inline constexpr int32 arc_passive_pressure = 2;    // "pass. Erddruck"
inline constexpr int32 arc_active_pressure = 3;     // "akt. Erddruck"
inline constexpr int32 arc_passive_and_active = 4;  // "pass.+akt.Erddr."

// from_stage of a line or area load: 1 "für alle", k+1 "ab BZ k", stage_count+2 "Endzust.".
inline constexpr int32 load_for_all_stages = 1;

// Plate shapes of the punching check.
inline constexpr int32 plate_circle = 1;     // "Kreis"
inline constexpr int32 plate_rectangle = 2;  // "Rechteck"

// lightweight_concrete.
inline constexpr int32 lightweight = 2;

// ---- row tables ---------------------------------------------------------------
using RowValues = core::fixed_array<real, 1, row_columns, "row_columns">;
// One row per nail or anchor row (row 1 at the top), columns as RowColumn.
using NailRowTable = core::fixed_array<RowValues, 1, max_rows, "nail_row_table">;

// A polyline of at most 30 points.
using PointCoords = core::fixed_array<real, 1, max_points, "points">;

// ---- project texts ---------------------------------------------------------------
struct ProjectText {
  // "Bezeichnung für das Projekt"; set by the task commands only.
  std::string project_title;
  // 25 lines of free text; only the first 66 characters are used.
  core::fixed_array<std::string, 1, max_description_lines, "description_lines"> description_lines;
  friend bool operator==(const ProjectText&, const ProjectText&) = default;
};

// Identity constants, set by init_task_defaults on every call; not stored.
struct ProgramIdentity {
  int32 program_number;  // 9 within the family
  real pi_value;         // 3.1415925
  friend bool operator==(const ProgramIdentity&, const ProgramIdentity&) = default;
};

// ---- wall sections -------------------------------------------------------------
struct WallSectionTable {
  int32 section_count;    // 1..5
  int32 current_section;  // 1..section_count, the section held in current_wall_section
  core::fixed_array<std::string, 1, max_sections, "section_names"> section_names;  // 8 characters
  core::fixed_array<int32, 1, max_sections, "wall_type"> wall_type;                // nail_wall, anchor_wall
  core::fixed_array<int32, 1, max_sections, "nail_row_count"> nail_row_count;      // 0..20
  // The 25 section values of each section, index SectionValue.
  core::fixed_array<core::fixed_array<real, 1, section_value_count, "section_values_n">, 1, max_sections,
                    "section_values">
      section_values;
  // One row table per section: nail_tables[s][r][c].
  core::fixed_array<NailRowTable, 1, max_sections, "nail_tables"> nail_tables;
  friend bool operator==(const WallSectionTable&, const WallSectionTable&) = default;
};

// The working copy of section `current_section`: its 25 values (field order
// is SectionValue), its rows and row count.
struct CurrentWallSection {
  real foot_x;
  real foot_y;
  real head_x;
  real head_y;
  real wall_thickness;
  real wall_unit_weight;
  real first_row_distance;
  real row_spacing;
  real horizontal_spacing;
  real anchor_extra;
  real nail_length;
  real anchor_length;
  real anchor_body_length;
  real nail_inclination;
  real anchor_inclination;
  real bond_limit_force;
  real anchor_force;
  real prestress_force;
  real nail_spring;
  real anchor_spring;
  real body_back_inclination;
  real nail_area;
  real nail_yield;
  real anchor_area;
  real anchor_yield;
  NailRowTable nail_row_table;
  int32 current_row_count;  // 0..20
  friend bool operator==(const CurrentWallSection&, const CurrentWallSection&) = default;
};

// The rows of all sections in one list, rebuilt from the section table by the
// section geometry and by the calculation.
struct AllNailRows {
  int32 entry_count;  // total rows, 0..100
  core::fixed_array<RowValues, 1, max_all_rows, "all_nail_rows"> rows;
  core::fixed_array<int32, 1, max_all_rows, "entry_section"> entry_section;
  core::fixed_array<int32, 1, max_all_rows, "entry_row"> entry_row;
  // position[s][r]: the entry of row r of section s.
  core::fixed_array<core::fixed_array<int32, 1, max_rows, "position_r">, 1, max_sections, "position"> position;
  // Entered length of every entry, set by the section loop.
  core::fixed_array<real, 1, max_all_rows, "input_lengths"> input_lengths;
  friend bool operator==(const AllNailRows&, const AllNailRows&) = default;
};

// ---- soil ----------------------------------------------------------------------
struct SoilLayerTable {
  int32 layer_count;  // 0..20
  // Element 0 is always "GOK" (the ground surface line).
  core::fixed_array<std::string, 0, max_layers, "layer_names"> layer_names;
  // Per layer: 1 unit weight, 2 buoyant unit weight, 3 cohesion, 4 friction
  // angle, 5 and 6 working values of the earth-pressure calculation (5 is the
  // wall friction angle).
  core::fixed_array<core::fixed_array<real, 1, layer_parameter_count, "layer_parameters_c">, 1, max_layers,
                    "layer_parameters">
      layer_parameters;
  // Seventh value per layer; not stored. Written only by the input check.
  core::fixed_array<real, 1, max_layers, "layer_extra_parameter"> layer_extra_parameter;
  friend bool operator==(const SoilLayerTable&, const SoilLayerTable&) = default;
};

// Bottom polygon of every layer; line 0 is the final ground surface.
struct LayerLines {
  core::fixed_array<int32, 0, max_layers, "point_count"> point_count;  // 0..30
  core::fixed_array<PointCoords, 0, max_layers, "line_x"> line_x;
  core::fixed_array<PointCoords, 0, max_layers, "line_y"> line_y;
  friend bool operator==(const LayerLines&, const LayerLines&) = default;
};

// ---- terrain -------------------------------------------------------------------
struct InitialSurface {
  int32 point_count;
  PointCoords x;
  PointCoords y;
  PointCoords y_e;  // stored with the task, used nowhere else
  friend bool operator==(const InitialSurface&, const InitialSurface&) = default;
};

struct Polyline {
  int32 point_count;
  PointCoords x;
  PointCoords y;
  friend bool operator==(const Polyline&, const Polyline&) = default;
};

struct GroundSurfaceLines {
  InitialSurface initial_surface;  // "Anfangs-GOK"
  Polyline final_surface;          // "End-GOK"
  int32 surfaces_identical;        // toggle "Anfangs-GOK ident mit End-GOK"
  friend bool operator==(const GroundSurfaceLines&, const GroundSurfaceLines&) = default;
};

// The groundwater line as entered ("Definition der GW-Linie").
struct GroundwaterLines : Polyline {
  friend bool operator==(const GroundwaterLines&, const GroundwaterLines&) = default;
};

// Working lines of the calculations: line 1 the entered groundwater line,
// line 2 the initial ground surface.
struct GroundwaterWorkLines {
  core::fixed_array<int32, 1, 2, "work_point_count"> point_count;
  core::fixed_array<PointCoords, 1, 2, "work_x"> x;
  core::fixed_array<PointCoords, 1, 2, "work_y"> y;
  friend bool operator==(const GroundwaterWorkLines&, const GroundwaterWorkLines&) = default;
};

// ---- loads ---------------------------------------------------------------------
// from_stage code: 1 "für alle", k+1 "ab BZ k", stage_count+2 "Endzust.".
struct LineLoadTable {
  int32 load_count;  // 0..20
  core::fixed_array<real, 1, max_line_loads, "line_load_x"> x;
  core::fixed_array<real, 1, max_line_loads, "line_load"> load;                     // kN/m
  core::fixed_array<int32, 1, max_line_loads, "line_load_variable"> load_variable;  // 1 "ja", 2 "nein"
  core::fixed_array<int32, 1, max_line_loads, "line_from_stage"> from_stage;
  friend bool operator==(const LineLoadTable&, const LineLoadTable&) = default;
};

struct AreaLoadTable {
  int32 load_count;  // 0..50
  core::fixed_array<real, 1, max_area_loads, "x_start"> x_start;
  core::fixed_array<real, 1, max_area_loads, "x_end"> x_end;
  core::fixed_array<real, 1, max_area_loads, "load_start"> load_start;  // kN/m2
  core::fixed_array<real, 1, max_area_loads, "load_end"> load_end;
  core::fixed_array<int32, 1, max_area_loads, "area_load_variable"> load_variable;
  core::fixed_array<int32, 1, max_area_loads, "area_from_stage"> from_stage;
  friend bool operator==(const AreaLoadTable&, const AreaLoadTable&) = default;
};

// Distributed loads on the wall face; not stored in the task file.
struct WallFaceLoads {
  int32 load_count;                                                                  // 0..20
  core::fixed_array<int32, 1, wall_face_load_capacity, "face_load_kind"> load_kind;  // 1 variable, 2 permanent
  core::fixed_array<real, 1, wall_face_load_capacity, "face_top_height"> top_height;
  core::fixed_array<real, 1, wall_face_load_capacity, "face_bottom_height"> bottom_height;
  core::fixed_array<real, 1, wall_face_load_capacity, "face_top_x"> top_x;  // filled by the calculation
  core::fixed_array<real, 1, wall_face_load_capacity, "face_bottom_x"> bottom_x;
  core::fixed_array<real, 1, wall_face_load_capacity, "face_top_load"> top_load;
  core::fixed_array<real, 1, wall_face_load_capacity, "face_bottom_load"> bottom_load;
  friend bool operator==(const WallFaceLoads&, const WallFaceLoads&) = default;
};

// ---- construction stages ---------------------------------------------------------
struct ConstructionStageTable {
  int32 stage_count;                                                           // 0..25 (0 only in recalculation mode)
  core::fixed_array<real, 1, max_stages, "stage_level"> stage_level;           // "Kote (m)"
  core::fixed_array<int32, 1, max_stages, "stage_nail_rows"> stage_nail_rows;  // "Nagelreihen"
  core::fixed_array<int32, 1, max_stages, "stage_anchor_rows"> stage_anchor_rows;  // "Ankerreihen"
  friend bool operator==(const ConstructionStageTable&, const ConstructionStageTable&) = default;
};

// ---- verification options ----------------------------------------------------------
struct SlipSurfaceOptions {
  int32 slip_surface_mode;       // 1 "ermitteln", 2 "nachrechnen"
  int32 safety_standard;         // 1 global ON, 2 EC7:2009 (A), 3 DIN 1054 (2005.01), 4 EC7:2014 (D)
  int32 safety_rule;             // 1 "Kräftevergleich", 2 "Fellenius-Regel"
  int32 minimum_earth_pressure;  // toggle
  int32 variable_loads;          // toggle
  int32 optimise_lengths;        // toggle
  real required_safety;          // "Eta"
  real required_safety_aux;      // stored behind required_safety, not shown
  int32 kink_point_position;     // 1 "innen", 2 "Rand"
  int32 kink_position_aux;       // stored behind kink_point_position
  int32 optimise_aux;            // stored behind optimise_lengths; kept only
  int32 method_one_body;         // toggles of the three methods
  int32 method_two_bodies;
  int32 method_circles;
  int32 capacity_check;     // toggle "Grenzzustand Tragfähigkeit"
  int32 capacity_lengths;   // 1 "der Eingabe", 2 "der Optimierung"
  int32 safety_definition;  // derived from safety_standard by the calculation
  friend bool operator==(const SlipSurfaceOptions&, const SlipSurfaceOptions&) = default;
};

// Slip surfaces to recalculate (slip_surface_mode 2).
struct RecalculationInput {
  int32 sliding_bodies;  // 1 one body + earth pressure, 2 two bodies; the driver's pass counter in search mode
  real kink_x;
  real kink_y;
  real end_x;
  real circle_x;
  real circle_y;
  real circle_radius;
  friend bool operator==(const RecalculationInput&, const RecalculationInput&) = default;
};

// The most divisions of the circle-centre grid in each direction: a grid of 252 x 252 centres
// takes about half a minute on a desktop machine (some 0.5 ms a centre for the terraced example),
// and its time grows with the square of the divisions. A file may hold more; the check refuses it.
inline constexpr int32 max_grid_divisions = 250;

// Circle search (page "kreisf.Gleitfl."); its "Mittelpunkte" choice is
// option switch 7 (switch_circle_centres).
struct CircleSearchInput {
  core::fixed_array<real, 1, grid_corner_count, "grid_x"> grid_x;
  core::fixed_array<real, 1, grid_corner_count, "grid_y"> grid_y;
  int32 grid_divisions_h;
  int32 grid_divisions_v;
  int32 arc_wedges;  // 1 "ohne Keile" .. 4 "pass.+akt.Erddr."
  real earth_resistance_factor;
  real centre_step;
  real radius_step;
  int32 lengths_used;  // 1 "der Eingabe", 2 "Optimier. Bauzust.", 3 "Optimier. Endzust."
  friend bool operator==(const CircleSearchInput&, const CircleSearchInput&) = default;
};

// Page "Grundbr./Erddr."; "Erddruck und Schnittkräfte" is option switch 24.
struct EarthPressureOptions {
  int32 redistribution;  // 1 "rechteckig" .. 4 "Dreieck+Rechteck"
  real active_pressure_reduction;
  friend bool operator==(const EarthPressureOptions&, const EarthPressureOptions&) = default;
};

// Switches shared with the program family; the task file keeps 1..40.
struct OptionSwitches : core::fixed_array<int32, 1, option_switch_count, "option_switches"> {
  friend bool operator==(const OptionSwitches&, const OptionSwitches&) = default;
};

// ---- partial safety factors ----------------------------------------------------------
// Every factor is 1.0 at program start (the neutral set), so that a factor
// that no task ever set is never a zero divisor.

// Page "Bemessung" and the earth-pressure factors of "Grundbr./Erddr.".
struct DesignFactorSet {
  real design_gamma_g = 1.0f;       // permanent actions (earth-pressure factor G)
  real design_gamma_q = 1.0f;       // variable actions (earth-pressure factor Q)
  real design_gamma_g_aux1 = 1.0f;  // kept in the task file, read by no calculation
  real design_gamma_g_aux2 = 1.0f;
  real design_gamma_g_e0 = 1.0f;  // replaces design_gamma_g in gamma_g_e0 under DIN 1045-1
  real design_gamma_c = 1.0f;     // concrete "Beton"
  real design_gamma_s = 1.0f;     // reinforcing steel "Stahl"
  friend bool operator==(const DesignFactorSet&, const DesignFactorSet&) = default;
};

// Page "Grundbr./Erddr."; the action and resistance factors are not shown and
// not stored (the reader sets them; elsewhere called bearing_factor_a/_b).
struct BearingPartialFactors {
  real bearing_action_factor = 1.0f;
  real bearing_resistance_factor = 1.0f;
  real bearing_gamma_phi = 1.0f;  // "Reibungswinkel"
  real bearing_gamma_c = 1.0f;    // "Kohäsion"
  real bearing_gamma_g = 1.0f;
  real bearing_gamma_q = 1.0f;
  real bearing_gamma_r = 1.0f;        // "Erd-/Grundbruchwiderstand"
  real bearing_gamma_sliding = 1.0f;  // "Gleitwiderstand"
  real bearing_gamma_water = 1.0f;    // "Wasser, Wasserdruck"
  friend bool operator==(const BearingPartialFactors&, const BearingPartialFactors&) = default;
};

// Factors of the circle step in progress; no mask, not stored.
struct CircleStepSet {
  real circle_step_gamma_g = 1.0f;
  real circle_step_gamma_q = 1.0f;
  real circle_step_gamma_water = 1.0f;
  real circle_step_gamma_water2 = 1.0f;
  real circle_step_gamma_phi = 1.0f;
  real circle_step_gamma_c = 1.0f;
  real circle_step_gamma_ep = 1.0f;  // earth resistance
  real circle_step_gamma_anchor = 1.0f;
  real circle_step_gamma_nail = 1.0f;
  friend bool operator==(const CircleStepSet&, const CircleStepSet&) = default;
};

// Page "Materialfest." (one sliding body + earth pressure).
struct Polygon1FactorSet {
  real polygon1_gamma_g = 1.0f;
  real polygon1_gamma_q = 1.0f;
  real polygon1_gamma_phi = 1.0f;
  real polygon1_gamma_c = 1.0f;
  real polygon1_gamma_anchor = 1.0f;  // pull-out of anchors
  real polygon1_gamma_nail = 1.0f;    // pull-out of nails
  real polygon1_gamma_water = 1.0f;
  friend bool operator==(const Polygon1FactorSet&, const Polygon1FactorSet&) = default;
};

// Page "Herausziehw." (two sliding bodies).
struct Polygon2FactorSet {
  real polygon2_gamma_g = 1.0f;
  real polygon2_gamma_q = 1.0f;
  real polygon2_gamma_water = 1.0f;
  real polygon2_gamma_phi = 1.0f;
  real polygon2_gamma_c = 1.0f;
  real polygon2_gamma_anchor = 1.0f;
  real polygon2_gamma_nail = 1.0f;
  real polygon2_gamma_e_g = 1.0f;  // "Beaufschlagung Gam_E", "ständ.EW"
  real polygon2_gamma_e_q = 1.0f;  // "veränd.EW"
  friend bool operator==(const Polygon2FactorSet&, const Polygon2FactorSet&) = default;
};

// Page "kreisf.Gleitfl.".
struct CircleFactorSet {
  real circle_gamma_g = 1.0f;
  real circle_gamma_q = 1.0f;
  real circle_gamma_phi = 1.0f;
  real circle_gamma_c = 1.0f;
  real circle_gamma_anchor = 1.0f;
  real circle_gamma_nail = 1.0f;
  real circle_gamma_water = 1.0f;
  real circle_gamma_e_g = 1.0f;
  real circle_gamma_e_q = 1.0f;
  friend bool operator==(const CircleFactorSet&, const CircleFactorSet&) = default;
};

// Page "Tragfähigkeit".
struct CapacityFactorSet {
  real capacity_gamma_g_nail = 1.0f;  // "EW Nägel ständige"
  real capacity_gamma_q_nail = 1.0f;  // "EW Nägel veränderl."
  real capacity_gamma_g_anchor = 1.0f;
  real capacity_gamma_q_anchor = 1.0f;
  real capacity_gamma_phi = 1.0f;
  real capacity_gamma_c = 1.0f;
  real capacity_gamma_anchor = 1.0f;  // pull-out of anchors
  real capacity_gamma_nail = 1.0f;    // pull-out of nails
  real capacity_eta_anchor = 1.0f;    // "Eta Anker"
  real capacity_eta_nail = 1.0f;      // "Eta Nägel"
  real capacity_gamma_steel = 1.0f;   // "Stahl"
  friend bool operator==(const CapacityFactorSet&, const CapacityFactorSet&) = default;
};

// The factors shown in the verification pages; paired sets are indexed by
// stages_state (1) and final_state (2).
struct PartialFactorSets {
  DesignFactorSet design_factor_set;
  BearingPartialFactors bearing_partial_factors;
  CircleStepSet circle_step_set;
  core::fixed_array<Polygon1FactorSet, 1, 2, "polygon1_factor_set"> polygon1_factor_set;
  core::fixed_array<Polygon2FactorSet, 1, 2, "polygon2_factor_set"> polygon2_factor_set;
  core::fixed_array<CircleFactorSet, 1, 2, "circle_factor_set"> circle_factor_set;
  core::fixed_array<CapacityFactorSet, 1, 2, "capacity_factor_set"> capacity_factor_set;
  // DIN 1045-1 factors of concrete and steel; not stored. 0 means never set:
  // the reader gives them 1.5 and 1.15 under design code 5.
  real din_concrete_factor = 0.0f;
  real din_steel_factor = 0.0f;

  friend bool operator==(const PartialFactorSets&, const PartialFactorSets&) = default;
};

// A selection for the construction stages and one for the final state.
using SelectionPair = core::fixed_array<int32, 1, 2, "load_case_selections">;

// Selections of the factor pages, 1-based list positions (0 never set);
// paired fields are indexed by stages_state and final_state.
struct LoadCaseSelections {
  int32 bearing_situation;           // "Grundbr./Erddr.": load case, situation or "1 (Regelfall)" list
  int32 design_situation_din;        // "Bemessung": load-case class of the design pages
  int32 retaining_export_selection;  // read only by the retaining-structure export; 1 after the defaults
  SelectionPair polygon1_load_case;  // "GZ 1C, LF 1".."LF 3"
  SelectionPair polygon2_load_case;
  SelectionPair polygon1_situation;
  SelectionPair polygon1_class;  // "CC 1".."CC 3"
  SelectionPair polygon2_situation;
  SelectionPair polygon2_class;
  SelectionPair circle_load_case;
  SelectionPair circle_situation;
  SelectionPair circle_class;
  SelectionPair capacity_load_case;
  SelectionPair capacity_situation;
  SelectionPair capacity_class;
  // The circle step in progress (copied by the circle analysis).
  int32 circle_step_load_case;
  int32 circle_step_situation;
  int32 circle_step_class;
  friend bool operator==(const LoadCaseSelections&, const LoadCaseSelections&) = default;
};

// ---- facing design ---------------------------------------------------------------------
struct FacingDesignInput {
  int32 facing_design_on;  // toggle
  int32 design_code;       // 4 "ON B 4700", 5 "DIN 1045-1", 6 "EC 2 (A)", 7 "EC 2 (D)"; 1 cleared
  core::fixed_array<int32, 1, max_sections, "concrete_grade"> concrete_grade;
  core::fixed_array<int32, 1, max_sections, "steel_grade"> steel_grade;
  core::fixed_array<real, 1, max_sections, "cover_earth"> cover_earth;  // "R-abst.erds."
  core::fixed_array<real, 1, max_sections, "cover_air"> cover_air;      // "R-abst.lufts."
  core::fixed_array<real, 1, max_sections, "min_row_spacing"> min_row_spacing;
  int32 punching_check;                                                            // toggle "Nachweis führen"
  core::fixed_array<int32, 1, max_sections, "nail_plate_shape"> nail_plate_shape;  // 1 "Kreis", 2 "Rechteck"
  core::fixed_array<real, 1, max_sections, "nail_plate_size"> nail_plate_size;
  core::fixed_array<real, 1, max_sections, "nail_plate_width"> nail_plate_width;
  core::fixed_array<int32, 1, max_sections, "anchor_plate_shape"> anchor_plate_shape;
  core::fixed_array<real, 1, max_sections, "anchor_plate_size"> anchor_plate_size;
  core::fixed_array<real, 1, max_sections, "anchor_plate_width"> anchor_plate_width;
  int32 reinforcement_layout;  // 1 "Aso + Asu Minimum", 2 "Aso, Asu symmetrisch"
  int32 result_extent;
  int32 din_symmetric;  // 1 "nicht symmetrisch", 2 "symmetrisch"
  int32 din_minimum_mode;
  int32 din_minimum_size;
  int32 din_neutral_axis_limit;
  real din_minimum_value;
  real bar_diameter;
  int32 lightweight_concrete;  // 2 = lightweight concrete
  real lightweight_density;
  int32 working_concrete_grade;  // grades of the section being designed
  int32 working_steel_grade;
  real legacy_cover_earth;  // one-section layout of older files
  real legacy_cover_air;
  int32 design_reserved;  // carried through the task file, not interpreted
  friend bool operator==(const FacingDesignInput&, const FacingDesignInput&) = default;
};

// ---- report switches ---------------------------------------------------------------------
// Page "Ausgabeumf.": 1 print, 2 do not print (flag 17 a choice).
struct ReportSectionFlags : core::fixed_array<int32, 1, report_flag_count, "report_section_flags"> {
  // Kept just before the flags in the task file; nothing uses it.
  int32 report_flag_0;
  friend bool operator==(const ReportSectionFlags&, const ReportSectionFlags&) = default;
};

// Pictures: 1 "Wandgeometrie" .. 9 "Schnittkräfte"; picture 8 has no scale.
struct ReportGraphicOptions {
  core::fixed_array<int32, 1, report_graphic_count, "large_graphic"> large_graphic;  // toggle "groß"
  core::fixed_array<int32, 1, report_graphic_count, "graphic_scale"> graphic_scale;  // "M 1:"
  friend bool operator==(const ReportGraphicOptions&, const ReportGraphicOptions&) = default;
};

// ---- values kept beside the task, not stored in the task file ----------------------------------
// Two switches of the water-pressure step.
struct WaterPressureFlags : core::fixed_array<int32, 1, 2, "water_pressure_flags"> {
  friend bool operator==(const WaterPressureFlags&, const WaterPressureFlags&) = default;
};

// Two percentages of the earth-pressure step (divided by 100 there); the
// reader sets 100 and 0.
struct PressurePercentages : core::fixed_array<real, 1, 2, "pressure_percentages"> {
  friend bool operator==(const PressurePercentages&, const PressurePercentages&) = default;
};

// Choices of the export dialog.
struct ExportChoices {
  int32 export_target;   // 0 none chosen yet, export_to_drux, export_to_kova
  int32 export_section;  // wall section to export
  friend bool operator==(const ExportChoices&, const ExportChoices&) = default;
};

// export_target: the sibling program that receives the export.
inline constexpr int32 export_to_drux = 1;  // "Druxon", the retaining-structure program (*.drx)
inline constexpr int32 export_to_kova = 2;  // "Kovalis", the bearing-capacity program (*.kvl)

// ---- the instances ------------------------------------------------------------------------------
// Every task record lives in one aggregate, so that a snapshot of the task is a
// copy, installing one is an assignment and the program-start state is a value
// initialisation (registered with the shared-area reset). Each record is
// reached under its own name through the reference below.
struct TaskData {
  ProjectText project_text;
  WallSectionTable wall_section_table;
  CurrentWallSection current_wall_section;
  AllNailRows all_nail_rows;
  SoilLayerTable soil_layer_table;
  LayerLines layer_lines;
  GroundSurfaceLines ground_surface_lines;
  GroundwaterLines groundwater_lines;
  GroundwaterWorkLines groundwater_work_lines;
  LineLoadTable line_load_table;
  AreaLoadTable area_load_table;
  WallFaceLoads wall_face_loads;
  ConstructionStageTable construction_stage_table;
  SlipSurfaceOptions slip_surface_options;
  RecalculationInput recalculation_input;
  CircleSearchInput circle_search_input;
  EarthPressureOptions earth_pressure_options;
  OptionSwitches option_switches;
  PartialFactorSets partial_factor_sets;
  LoadCaseSelections load_case_selections;
  FacingDesignInput facing_design_input;
  ReportSectionFlags report_section_flags;
  ReportGraphicOptions report_graphic_options;
  WaterPressureFlags water_pressure_flags;
  PressurePercentages pressure_percentages;
  ExportChoices export_choices;

  friend bool operator==(const TaskData&, const TaskData&) = default;
};

// Thread-local: a unit of a parallel step (core/unit_areas.h) works on its own copy. The
// records a unit overwrites and puts back (the switches, the layers' wall friction, the facing
// design switch, the report sections a unit leaves out) are reached through references of each thread; the others name the main
// thread's records, which no unit writes. A worker's copy holds those of the first kind alone
// (task_data.cpp copies them into it and back).
extern thread_local TaskData task_records;

inline ProjectText& project_text = task_records.project_text;
inline WallSectionTable& wall_section_table = task_records.wall_section_table;
inline thread_local CurrentWallSection& current_wall_section = task_records.current_wall_section;
inline thread_local AllNailRows& all_nail_rows = task_records.all_nail_rows;
inline thread_local SoilLayerTable& soil_layer_table = task_records.soil_layer_table;
inline LayerLines& layer_lines = task_records.layer_lines;
inline GroundSurfaceLines& ground_surface_lines = task_records.ground_surface_lines;
inline GroundwaterLines& groundwater_lines = task_records.groundwater_lines;
inline GroundwaterWorkLines& groundwater_work_lines = task_records.groundwater_work_lines;
inline LineLoadTable& line_load_table = task_records.line_load_table;
inline AreaLoadTable& area_load_table = task_records.area_load_table;
inline WallFaceLoads& wall_face_loads = task_records.wall_face_loads;
inline ConstructionStageTable& construction_stage_table = task_records.construction_stage_table;
inline SlipSurfaceOptions& slip_surface_options = task_records.slip_surface_options;
inline RecalculationInput& recalculation_input = task_records.recalculation_input;
inline CircleSearchInput& circle_search_input = task_records.circle_search_input;
inline EarthPressureOptions& earth_pressure_options = task_records.earth_pressure_options;
inline thread_local OptionSwitches& option_switches = task_records.option_switches;
inline PartialFactorSets& partial_factor_sets = task_records.partial_factor_sets;
inline LoadCaseSelections& load_case_selections = task_records.load_case_selections;
inline thread_local FacingDesignInput& facing_design_input = task_records.facing_design_input;
inline thread_local ReportSectionFlags& report_section_flags = task_records.report_section_flags;
inline ReportGraphicOptions& report_graphic_options = task_records.report_graphic_options;
inline WaterPressureFlags& water_pressure_flags = task_records.water_pressure_flags;
inline PressurePercentages& pressure_percentages = task_records.pressure_percentages;
inline ExportChoices& export_choices = task_records.export_choices;

// Identity constants: not part of a task snapshot, set again by init_task_defaults.
extern ProgramIdentity program_identity;

}  // namespace task
