// The search of the task records for a value that is not a finite number (NaN, an infinity):
// no typed text gets one in, but a value set another way must not reach the calculation or
// the task file, whose reader refuses it. Each field is named as the engineer knows it.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "task/task.h"
#include "task/task_data.h"

namespace task {

namespace {

// The input check's messages, one per part of the input; the value says which section, row,
// layer, line, point, load or stage.
constexpr int32 message_wall_section = 9920;
// Goes with the row number as index; the section appears only in the name.
constexpr int32 message_row_table = 9921;
constexpr int32 message_layer = 9922;
constexpr int32 message_layer_line = 9923;
constexpr int32 message_surface_or_water = 9924;
constexpr int32 message_load = 9925;
constexpr int32 message_stage = 9926;
// Goes with index 0, so the name alone tells which option is meant.
constexpr int32 message_options = 9927;

// The 25 section values in the order of SectionValue.
const char* const section_value_names[section_value_count] = {
    "Wandfuß x",          "Wandfuß y",         "Wandkopf x",         "Wandkopf y",         "Wanddicke",
    "Wichte der Wand",    "Abstand 1. Reihe",  "Reihenabstand",      "Horizontalabstand",  "Ankerzuschlag",
    "Nagellänge",         "Ankerlänge",        "Länge Ankerkörper",  "Neigung der Nägel",  "Neigung der Anker",
    "Nagelkraft",         "Ankerkraft",        "Vorspannkraft",      "Federsteifigkeit Nagel",
    "Federsteifigkeit Anker", "Neigung der Rückseite", "Querschnittsfläche Nagel", "Dehngrenze Nagel",
    "Querschnittsfläche Anker", "Dehngrenze Anker"};

// The row table's columns as titled in the mask; 9 and 10 are the computed head point.
const char* const row_column_names[row_columns] = {"Abst.", "L",          "L-AK",        "Neig.",
                                                   "N-Kraft", "A-Kraft",  "V-Kraft",     "F-Steif.",
                                                   "Kopfpunkt x", "Kopfpunkt y", "A_t", "f0,x,k"};

// Read with p - 1, so the order must follow the second subscript of layer_parameters, which starts
// at 1.
const char* const layer_parameter_names[layer_parameter_count] = {
    "Wichte", "Wichte unter Auftrieb", "Kohäsion", "Reibungswinkel", "Wandreibungswinkel", "Parameter 6"};

// Carries the result through all the searches. The first three members refer to the caller's
// variables, so a hit is written straight to them, and they keep their old contents when nothing
// is found.
struct Search {
  std::string& name;
  int32& message;
  int32& index;
  bool found = false;

  // True (and the field noted) for the first value that is not finite.
  template <class Name>
  bool at(real value, int32 number, int32 value_index, Name&& naming) {
    // After the first hit every later call returns here, so the callers can run their loops to the
    // end without testing the result, and the first hit is the one reported. The naming function
    // is called only for a hit, which spares building a text for each finite value.
    if (found || std::isfinite(value)) return found;
    found = true;
    name = naming();
    message = number;
    index = value_index;
    return true;
  }
};

std::string numbered(const std::string& what, int32 n) { return what + " " + std::to_string(n); }

// Searches the working copy before the section table. The two can differ until store_mask_copies
// has run, so both are checked, and a bad value present in both is reported for the current
// section.
void wall_sections(Search& s) {
  const WallSectionTable& t = wall_section_table;
  // Not const because section_value takes and returns a non-const reference; nothing is written
  // here.
  CurrentWallSection& c = current_wall_section;
  const int32 current = t.current_section;
  for (int n = 1; n <= section_value_count; ++n) {
    s.at(section_value(c, n), message_wall_section, current,
         [&] { return numbered("Wandabschnitt", current) + ", " + section_value_names[n - 1]; });
  }
  for (int32 k = 1; k <= max_sections; ++k) {
    for (int n = 1; n <= section_value_count; ++n) {
      s.at(t.section_values[k][n], message_wall_section, k,
           [&] { return numbered("Wandabschnitt", k) + ", " + section_value_names[n - 1]; });
    }
  }
  // Shared by the working copy's rows and each section's rows. It runs to max_rows and not to the
  // row count, so values left in rows beyond the count are found too.
  const auto rows = [&](const NailRowTable& table, int32 section) {
    for (int32 r = 1; r <= max_rows; ++r) {
      for (int col = 1; col <= row_columns; ++col) {
        s.at(table[r][col], message_row_table, r, [&] {
          return numbered("Wandabschnitt", section) + ", " + numbered("Reihe", r) + " der Nagel-/Ankertabelle, " +
                 row_column_names[col - 1];
        });
      }
    }
  };
  rows(c.nail_row_table, current);
  for (int32 k = 1; k <= max_sections; ++k) rows(t.nail_tables[k], k);
}

// Covers the layer parameters first, then the layer lines, then the surfaces and groundwater with
// their work lines. All points up to max_points are checked, whatever a line's point count is.
void terrain(Search& s) {
  const SoilLayerTable& soil = soil_layer_table;
  for (int32 k = 1; k <= max_layers; ++k) {
    for (int p = 1; p <= layer_parameter_count; ++p) {
      s.at(soil.layer_parameters[k][p], message_layer, k,
           [&] { return numbered("Schicht", k) + ", " + layer_parameter_names[p - 1]; });
    }
  }
  for (int32 k = 0; k <= max_layers; ++k) {
    for (int32 p = 1; p <= max_points; ++p) {
      const auto name = [&] {
        return (k == 0 ? std::string("End-GOK") : numbered("Unterkante der Schicht", k)) + ", " + numbered("Punkt", p);
      };
      s.at(layer_lines.line_x[k][p], message_layer_line, k, name);
      s.at(layer_lines.line_y[k][p], message_layer_line, k, name);
    }
  }
  // Index and name give the point but not whether x or y is at fault.
  const auto line = [&](const PointCoords& x, const PointCoords& y, const char* what) {
    for (int32 p = 1; p <= max_points; ++p) {
      const auto name = [&] { return std::string(what) + ", " + numbered("Punkt", p); };
      s.at(x[p], message_surface_or_water, p, name);
      s.at(y[p], message_surface_or_water, p, name);
    }
  };
  const GroundSurfaceLines& g = ground_surface_lines;
  line(g.initial_surface.x, g.initial_surface.y, "Anfangs-GOK");
  // The initial surface has a second set of heights over the same x values, so x is passed again
  // only to pair with y_e.
  line(g.initial_surface.x, g.initial_surface.y_e, "Anfangs-GOK");
  line(g.final_surface.x, g.final_surface.y, "End-GOK");
  line(groundwater_lines.x, groundwater_lines.y, "Grundwasserlinie");
  line(groundwater_work_lines.x[1], groundwater_work_lines.y[1], "Grundwasserlinie");
  // The second work line is reported under the name of the initial ground surface, not as
  // groundwater.
  line(groundwater_work_lines.x[2], groundwater_work_lines.y[2], "Anfangs-GOK");
}

// Every slot of the load and stage tables is checked, used or not. The index is the number of the
// load or stage, and the name tells line loads from area loads.
void loads_and_stages(Search& s) {
  for (int32 i = 1; i <= max_line_loads; ++i) {
    const auto name = [&] { return numbered("Linienlast", i); };
    s.at(line_load_table.x[i], message_load, i, name);
    s.at(line_load_table.load[i], message_load, i, name);
  }
  const AreaLoadTable& a = area_load_table;
  for (int32 i = 1; i <= max_area_loads; ++i) {
    const auto name = [&] { return numbered("Flächenlast", i); };
    for (real v : {a.x_start[i], a.x_end[i], a.load_start[i], a.load_end[i]}) s.at(v, message_load, i, name);
  }
  for (int32 j = 1; j <= max_stages; ++j) {
    s.at(construction_stage_table.stage_level[j], message_stage, j,
         [&] { return numbered("Bauzustand", j) + ", Kote"; });
  }
}

// Every real of a record that holds reals only (the factor sets).
template <class Record>
std::vector<real> reals_of(const Record& record) {
  // Checks only that the size is a whole number of reals; that every member really is a real is up
  // to the caller. A member of another type would be read as part of a real.
  static_assert(sizeof(Record) % sizeof(real) == 0);
  std::vector<real> values(sizeof(Record) / sizeof(real));
  // Copying the bytes into a vector lets the factors be walked without naming each field. The
  // field names are lost, so a hit is reported only as "ein Teilsicherheitsbeiwert".
  std::memcpy(values.data(), &record, sizeof(Record));
  return values;
}

// Searches the remaining inputs, which have no number of their own to report. Related values share
// one name, so the text leads to the page or group and not always to the single field.
void options(Search& s) {
  const auto value = [&](real v, const char* what) { s.at(v, message_options, 0, [&] { return std::string(what); }); };
  const SlipSurfaceOptions& o = slip_surface_options;
  value(o.required_safety, "Nachweise, Eta");
  value(o.required_safety_aux, "Nachweise, Eta");
  const RecalculationInput& r = recalculation_input;
  for (real v : {r.kink_x, r.kink_y, r.end_x, r.circle_x, r.circle_y, r.circle_radius}) value(v, "Nachrechnen");
  const CircleSearchInput& c = circle_search_input;
  for (int i = 1; i <= grid_corner_count; ++i) {
    value(c.grid_x[i], "kreisf.Gleitfl., Raster");
    value(c.grid_y[i], "kreisf.Gleitfl., Raster");
  }
  for (real v : {c.earth_resistance_factor, c.centre_step, c.radius_step}) value(v, "kreisf.Gleitfl.");
  value(earth_pressure_options.active_pressure_reduction, "Grundbr./Erddr., Abminderung des aktiven Erddrucks");
  for (real v : reals_of(partial_factor_sets)) value(v, "ein Teilsicherheitsbeiwert");
  const FacingDesignInput& f = facing_design_input;
  // The facing inputs are stored per section, so the section number goes into the name while the
  // index stays 0 as for the other options.
  for (int32 k = 1; k <= max_sections; ++k) {
    for (real v : {f.cover_earth[k], f.cover_air[k], f.min_row_spacing[k], f.nail_plate_size[k],
                   f.nail_plate_width[k], f.anchor_plate_size[k], f.anchor_plate_width[k]}) {
      s.at(v, message_options, 0, [&] { return numbered("Bemessung, Wandabschnitt", k); });
    }
  }
  for (real v : {f.din_minimum_value, f.bar_diameter, f.lightweight_density, f.legacy_cover_earth,
                 f.legacy_cover_air}) {
    value(v, "Bemessung");
  }
  for (int i = 1; i <= 2; ++i) value(pressure_percentages[i], "Erddruck, Prozentwerte");
}

}  // namespace

// Returns true and fills all three outputs for the first value found, or returns false and leaves
// them untouched. The order of the calls below decides which value is reported when several are
// bad: sections, terrain, loads and stages, then options.
bool find_non_finite_value(std::string& name, int32& message, int32& index) {
  Search s{name, message, index};
  wall_sections(s);
  terrain(s);
  loads_and_stages(s);
  options(s);
  return s.found;
}

}  // namespace task
