// The sections of the results chapter and of the short results printout, the
// marking of a check that is not met, and the result picture drawn into the
// preview and into the document.
#pragma once

#include <string>

#include "core/types.h"

namespace report {

// Switches of the output page that the results chapter reads (indices of
// task::report_section_flags).
enum ResultFlag : int {
  flag_polygonal_table = 15,   // "polygonale Gleitfl."
  flag_circle_table = 16,      // "kreisförm. Gleitfl."
  flag_slice_values = 17,      // "Lamellenwerte": 1 keine, 2 min.Bauzust., 3 Endzust., 4 Bau-u.Endzust.
  flag_bearing_factors = 18,   // "Tragfähigkeitsbeiwerte"
  flag_block_stability = 19,   // "Grundbr.-,Gleit-,Kippsich."
  flag_earth_pressure = 20,    // "Erddruck, Stützline"
  flag_max_nail_forces = 21,   // "maximale Nagel-/Ankerkräfte"
  flag_facing_design = 22,     // "Bemessung"
  flag_force_polygon = 23,     // "Kräftevielecke"
  flag_facing_forces = 24,     // "Schnittkräfte"
  flag_short_results = 29,     // "Kurzausdr. Ergebn."
  flag_stage_picture = 30,     // picture "polygon. Gleitfl.. Bauzust."
  flag_final_picture = 31,     // picture "polygon. Gleitfl. Endzust."
  flag_circle_picture = 32,    // picture "kreisförmige Gleitflächen"
  flag_block_picture = 33,     // picture "Gleitkörper Grundbruch"
  flag_pressure_picture = 34,  // picture "Erddruck, Stützlinie"
  flag_polygon_picture = 35,   // picture "Kräftevielecke"
  flag_forces_picture = 36,    // picture "Schnittkräfte"
};

// Output text records and the message of the results chapter.
inline constexpr int32 results_chapter_record = 3;
inline constexpr int32 short_results_chapter_record = 35;
inline constexpr int32 check_not_met_message = 21;

// Whether an input part and whether a results chapter is chosen on the output page.
bool input_part_chosen();
bool results_chapter_chosen();
// The loads the earth-pressure evaluations of the report take: 1 all loads when variable loads
// are considered and some load is variable, else 2 (permanent loads only).
int32 report_load_case();

// Marks the line up to `column` in colour (code 1 at the column, code 2 behind it while that
// lies within the 80 columns) and records message 21 without a box. The run status stays as it
// was: a check that is not met is reported, it is no fault of the run.
void highlight_in_output_line(std::string& line, int32 column);

// ---- Sections ---------------------------------------------------------------------------
void write_report_polygonal_slip_surfaces();
void write_report_circular_slip_surfaces();
void write_report_circle_slice_values();
void write_report_block_stability();
void write_report_earth_pressure();
void write_report_facing_forces();
// form 1 the long form of the results chapter, 2 the short printout.
void write_report_max_nail_forces(int32 form);
void write_report_nail_capacity(int32 form);
void write_report_facing_design(int32 section, int32 print_switch, real level, real inclination);
void write_report_punching(int32 section);
// The short results printout; inputs_on 1 when an input part precedes it.
void write_short_results(int32 inputs_on);
void write_short_polygonal_slip_surfaces();
void write_short_circular_slip_surfaces();
void write_short_block_stability();
void write_short_stability_picture();
void write_short_earth_pressure();
void write_short_facing_design(int32 show_extreme, int32 print_switch);
void write_short_punching();

}  // namespace report
