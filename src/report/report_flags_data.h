// The switches of the output page "Ausgabeumf." that the report document reads
// (indices of task::report_section_flags, 1 print, 2 not) and the pictures of
// task::report_graphic_options whose large form the input list offers.
#pragma once

namespace report {

enum ReportFlag : int {
  flag_wall_sections = 1,    // "Wandabschnitte"
  flag_soil_layers = 2,      // "Bodenschichten, GOK"
  flag_groundwater = 4,      // "Grundwasserlinie"
  flag_surface_loads = 5,    // "Oberflächenlasten"
  flag_verifications = 7,    // "Nachweise"
  flag_design = 8,           // "Bemessung" (design input)
  flag_wall_picture = 10,    // picture "Wandgeometrie"
  flag_layer_picture = 11,   // picture "Schichtgeometrie"
  flag_nail_capacity = 25,   // "Tragfähigkeit Nägel/Anker"
  flag_short_input = 28,     // "Kurzausdr. Angaben"
  flag_colour_pictures = 40  // "Farbige Graphiken" (1 colour)
};

// Pictures of report_graphic_options (large_graphic, graphic_scale).
enum ReportPicture : int {
  picture_wall_geometry = 1,   // "Wandgeometrie"
  picture_layer_geometry = 2,  // "Schichtgeometrie"
};

}  // namespace report
