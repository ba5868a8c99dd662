// The codes of the undo entries that restore task data without a widget of their own (kinds
// from core::undo_first_data_item on): every code any recorder pushes, named once here. What
// each restores is editor::undo_data_item's.
#pragma once

#include "core/types.h"

namespace core::undo_item {

// Soil layers: the layer count, the point count of the last layer line, the caption of a
// layer's page (handle: the layer), the point count of layer line `row`.
inline constexpr int32 layer_count = 13;
inline constexpr int32 last_line_count = 14;
inline constexpr int32 layer_caption = 15;
inline constexpr int32 line_count = 25;
// The sketch kind shown before a shift of the whole system.
inline constexpr int32 graphic_kind = 16;
// Point `row` of the wall outline.
inline constexpr int32 outline_x = 20;
inline constexpr int32 outline_y = 21;
// The head of row `row` in the current section's working table.
inline constexpr int32 row_head_x = 22;
inline constexpr int32 row_head_y = 23;
// A wall section inserted at the value's position (removed again), deleted there (put back).
inline constexpr int32 section_inserted = 26;
inline constexpr int32 section_deleted = 27;
// The points of section `row`, moved by a shift (consecutive, in this order: their undo takes the
// point from the code's distance to section_head_x).
inline constexpr int32 section_head_x = 28;
inline constexpr int32 section_head_y = 29;
inline constexpr int32 section_foot_x = 30;
inline constexpr int32 section_foot_y = 31;
// The head of row `column` of section `row` in the section tables.
inline constexpr int32 section_row_head_x = 32;
inline constexpr int32 section_row_head_y = 33;
// The head of entry `row` of the list of all rows.
inline constexpr int32 all_rows_head_x = 34;
inline constexpr int32 all_rows_head_y = 35;
// Values of section `row` (the section's value numbers in task::sv_*).
inline constexpr int32 foot_x = 36;
inline constexpr int32 foot_y = 37;
inline constexpr int32 head_x = 38;
inline constexpr int32 head_y = 39;
inline constexpr int32 wall_thickness = 42;
inline constexpr int32 wall_unit_weight = 43;
inline constexpr int32 first_row_distance = 44;
inline constexpr int32 row_spacing = 45;
inline constexpr int32 horizontal_spacing = 46;
inline constexpr int32 nail_length = 47;
inline constexpr int32 anchor_length = 48;
inline constexpr int32 anchor_body_length = 49;
inline constexpr int32 nail_inclination = 50;
inline constexpr int32 anchor_inclination = 51;
inline constexpr int32 bond_limit_force = 52;
inline constexpr int32 anchor_force = 53;
inline constexpr int32 prestress_force = 54;
inline constexpr int32 nail_spring = 55;
inline constexpr int32 anchor_spring = 56;
inline constexpr int32 body_back_inclination = 57;
inline constexpr int32 nail_area = 60;
inline constexpr int32 anchor_area = 61;
inline constexpr int32 nail_yield = 62;
inline constexpr int32 anchor_yield = 63;
// The facing design switched on again (the earth pressure had switched it off).
inline constexpr int32 facing_design_on = 40;
// The section made current and drawn again (a point edit in another section).
inline constexpr int32 current_section = 41;
// The section the following row cells belong to (pushed after them, so undone first), and a
// cell (`column`, `row`) of that section's row table with its exact old value.
inline constexpr int32 cell_section = 58;
inline constexpr int32 row_cell = 59;
// The points of the slip surfaces to recalculate while the search mode neither shows nor reads
// their entries: kink x and y, end x, circle centre x and y.
inline constexpr int32 recalc_kink_x = 64;
inline constexpr int32 recalc_kink_y = 65;
inline constexpr int32 recalc_end_x = 66;
inline constexpr int32 recalc_centre_x = 67;
inline constexpr int32 recalc_centre_y = 68;
// The row count of section `row`; its table on the page shown again from the section's rows
// when it is the current section (pushed before the cells of one change, so undone after them).
inline constexpr int32 section_row_count = 69;
// Switch `row` of the page "Ausgabeumf." set by another page's reader (the surface loads'
// section when the last load is deleted).
inline constexpr int32 report_section_flag = 70;
// The variable switch and the stage code of load row `row` of the line loads (column 1) or the
// area loads (column 2), cleared when a load row is deleted.
inline constexpr int32 load_variable = 71;
inline constexpr int32 load_from_stage = 72;
// The surfaces, the groundwater line and the layer lines before a change of the merged polygon
// table, kept whole under the entry's number (gui::restore_terrain_lines).
inline constexpr int32 terrain_lines = 73;
// A list position of the page "Bemessung" that a change of design code, or a fill within a step,
// brought into its list's entries: the field's row of gui::design_fields in `column`, its wall
// section in `row` (0 for a field that is no table column).
inline constexpr int32 design_choice = 74;
// A partial factor of the facing design that no entry shows (gui::design_factors_without_entry,
// `row` from 1), set by the code's initial factors.
inline constexpr int32 design_factor = 75;
// The copy of the kink point's position the task file keeps behind it (the page "Nachweise").
inline constexpr int32 kink_position_kept = 76;
// A switch of the page "Nachweise" never set (0) before it was switched: the field's row of
// gui::checks_fields in `column`, the state (stages 1, final state 2, else 0) in `row`.
inline constexpr int32 checks_switch_unset = 77;

}  // namespace core::undo_item
