// The working areas of the input masks: the shadow of the twenty layer bottom tables, the
// work arrays and flags of the merged polygon table on the page "Listen", the wall-section
// reader's flag of changed row distances and what the section operations overwrote.
#pragma once

#include <cstdint>
#include <string>

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace gui {

inline constexpr int merged_rows = 24;
inline constexpr int merged_columns = 99;
inline constexpr int layer_table_rows = task::max_points;

// The mask codes of the enabling rules (update_widget_states): which group of rules runs.
inline constexpr int32 states_all = 0;              // every group, after a task was loaded
inline constexpr int32 states_design_pages = 1;     // the pages of "Bemessung"
inline constexpr int32 states_design_options = 5;   // the design options
inline constexpr int32 states_methods = 6;          // the pages of "Nachweise"
inline constexpr int32 states_output_page = 7;      // "Ausgabeumf."
inline constexpr int32 states_capacity = 8;         // "Tragfähigkeit"
inline constexpr int32 states_circles = 9;          // "kreisf.Gleitfl."
inline constexpr int32 states_bearing = 10;         // "Grundbr./Erddr."
inline constexpr int32 states_short_printout = 11;  // the preset "Kurzausdruck"
inline constexpr int32 states_long_printout = 12;   // the preset "Langausdruck"

// One real per cell of the merged table, row index first.
using MergedCells =
    core::fixed_array<core::fixed_array<real, 1, merged_columns, "merged_c">, 1, merged_rows, "merged_r">;
using MergedFlags =
    core::fixed_array<core::fixed_array<int32, 1, merged_columns, "merged_flag_c">, 1, merged_rows, "merged_flag_r">;

// Row p of layer k's bottom table as its table holds it: x and y, kept equal to the table by
// every routine that writes or reads it.
struct LayerTablePoints {
  core::fixed_array<task::PointCoords, 1, task::max_layers, "layer_table_x"> x;
  core::fixed_array<task::PointCoords, 1, task::max_layers, "layer_table_y"> y;
};

// The merged polygon table: the columns in use, the values the fill placed and those the read
// found, and where the fill placed a value of a line (row 1: where an abscissa was added).
struct MergedPolygonTable {
  int32 merged_point_count;
  MergedCells fill_values;
  MergedCells read_values;
  MergedFlags merged_table_flags;
};

// The design data of one wall section (page "Bemessung": grades, covers, row spacing, plates).
struct SectionDesign {
  int32 concrete_grade, steel_grade;
  real cover_earth, cover_air, min_row_spacing;
  int32 nail_plate_shape;
  real nail_plate_size, nail_plate_width;
  int32 anchor_plate_shape;
  real anchor_plate_size, anchor_plate_width;
  friend bool operator==(const SectionDesign&, const SectionDesign&) = default;
};

// One position of the section table as a whole: name, values, wall type, row count and all its
// rows, its design data, with the name a deletion kept for that position.
struct KeptSection {
  std::string name;
  core::fixed_array<real, 1, task::section_value_count, "section_values_n"> values;
  int32 wall_type;
  int32 row_count;
  task::NailRowTable rows;
  SectionDesign design;
  std::string deleted_name;
  friend bool operator==(const KeptSection&, const KeptSection&) = default;
};

// What inserting or deleting a wall section overwrote, the last overwritten first: the undo of
// the operation puts it back, so that the section table is as it was, bit for bit. The oldest
// is given up when it is full.
inline constexpr int kept_section_capacity = 64;
struct KeptSections {
  int32 count;
  core::fixed_array<KeptSection, 1, kept_section_capacity, "kept_sections"> slots;
  // The name of the section a deletion put behind the last section, per position.
  core::fixed_array<std::string, 1, task::max_sections, "deleted_section_names"> deleted_section_names;
  friend bool operator==(const KeptSections&, const KeptSections&) = default;
};

struct WallReaderState {
  int32 row_distances_changed;  // 1 when a row distance changed in the reader's table pass
  // The section current when a row of the section list without a section was chosen: a step
  // that makes a section there gives it back on its Undo (gui::record_section_left).
  int32 section_left;
};

// How many help topics were asked for, and how many when the last action ended: an action that
// asked for none leaves the pane to the widget it reached, which then shows its page's topic.
struct HelpRequests {
  std::int64_t asked;
  std::int64_t asked_at_last_action;
};

extern HelpRequests help_requests;
extern LayerTablePoints layer_table_points;
extern MergedPolygonTable merged_polygon_table;
extern WallReaderState wall_reader_state;
extern KeptSections kept_sections;

}  // namespace gui
