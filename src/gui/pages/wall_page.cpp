// The page "Wand": the wall sections of the task and, for the current section, its geometry,
// the spacing of its rows of nails or anchors, the definition of a nail and of an anchor, and
// the table of the rows, on the three sub-pages "Wandgeometrie", "Nagel-/Ankerdefinition" and
// "Nagel-/Ankertabelle". Every input widget reports to the wall-section mask handler.
#include <utility>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using Record = core::WallPageWidgets;

// Callback set shared by the value fields and the two section buttons. The other inputs depart
// from it: both tables take `plain_select_change`, the section table with `cell_lists` or-ed in,
// and the two buttons that insert and delete a row take `select` alone.
constexpr unsigned wall_codes = plain_select;
// Named by the value fields, both tables and all four push buttons, so an input added to this page
// needs it too. Labels, headings, frames and sub-pages name no handler, and the tab box reports to
// `main_tab_change` instead.
constexpr row_handler wall = row_handler::wall_sections_mask;

// A value field of the page: 8 characters, all reporting to the wall-section handler.
WidgetSpec wall_field(RowGeometry g, const char* tool_tip, int32 decimals, float min_value, float max_value) {
  // Members not named here, such as the caption, keep the defaults of `WidgetSpec`. The limits go
  // through unchanged and unchecked. Rows use different pairs: the wall thickness passes 0 and
  // 100, the nail and anchor inclinations -45 and 45, the body inclination -45 and 70, while
  // coordinates, forces and cross-section areas pass 0 for both. Designated initializers must
  // follow the order in which the members are declared, so a new one cannot simply go at the end.
  return {.kind = row_kind::value_field,
          .geometry = g,
          .tool_tip = tool_tip,
          .decimals = decimals,
          .min_value = min_value,
          .max_value = max_value,
          .callbacks = wall_codes,
          .handler = wall};
}

// A label sets no callbacks and no handler, so it gives the page no input. The tool tip defaults
// to empty because just one row, the label of the horizontal spacing, passes one. The geometry is
// left, top, width and height: the foot-point label {10, 30, 105, 25} ends at 10 + 105 = 115,
// exactly where the field of the x-coordinate begins, so widening a label can run it into its
// field.
WidgetSpec wall_label(RowGeometry g, const char* caption, const char* tool_tip = "") {
  return {.kind = row_kind::label, .geometry = g, .caption = caption, .tool_tip = tool_tip};
}

// `words` is taken by value and may be left out: the heading of the row table is the one caller
// that passes some, {0, 12, 146}, and the other headings leave `text_words` empty.
WidgetSpec wall_heading(RowGeometry g, const char* caption, std::vector<int32> words = {}) {
  // The move hands the vector's storage to the spec instead of copying it; `words` must not be
  // read after this.
  return {.kind = row_kind::heading, .geometry = g, .caption = caption, .bold = true, .text_words = std::move(words)};
}

// Used for the three pages inside the tab box. The outer page "Wand" has its own spelled-out row
// because it also sets callbacks, which a sub-page does not. The 175 by 125 passed for each
// sub-page does not bound its content: the spacing frame reaches 270 + 350 = 620 across, which
// fits the 630 of the tab box. Measure new frames against the tab box, not against the sub-page's
// own numbers.
WidgetSpec sub_page(RowGeometry g, const char* caption) {
  return {.kind = row_kind::tab_page, .geometry = g, .caption = caption, .panel_type = 6};
}

// One row per widget: the slot of its handle, the slot of its parent, and its spec. The parent's
// row stands ahead of the rows placed in it, from page to tab box to sub-page to frame to field,
// so reading from the top meets a parent before its children; keep that when inserting rows.
// Positions count from the parent's corner: the geometry heading is at 10, 3 inside a frame that
// itself starts at 10, 185. Building and naming both use this table, so a widget added here is
// covered by both.
const std::vector<WidgetRow<Record>>& wall_page_table() {
  // Built once, on the first call, and kept until the program ends. The rows name slots of the
  // record type and hold no handles, so the table can exist before any widget does. Some numbers
  // must change together. The row table has 10 columns, 10 titles and 10 widths, and its 20 rows
  // are given again for the cell sizes. The widths add up to 544, with the row titles 574 of the
  // 595 available. The column order is also relied on by `table_column` in section_geometry.cpp,
  // which sends the area to column 9 and the proof stress to column 10.
  static const std::vector<WidgetRow<Record>> rows = {
      // Page and tab box.
      {PELLISTO_SLOT(wall_page),
       {},
       {.kind = row_kind::tab_page,
        .geometry = {430, 10, 175, 125},
        .caption = "Wand",
        .panel_type = 6,
        .callbacks = plain}},
      {PELLISTO_SLOT(wall_tab_box),
       PELLISTO_SLOT(wall_page),
       {.kind = row_kind::tab_box,
        .geometry = {10, 10, 630, 350},
        .callbacks = plain,
        .handler = row_handler::main_tab_change}},
      {PELLISTO_SLOT(geometry_subpage), PELLISTO_SLOT(wall_tab_box), sub_page({10, 0, 175, 125}, "Wandgeometrie")},

      // "Wandgeometrie": frame of the wall geometry (bottom left).
      {PELLISTO_SLOT(wall_geometry_frame),
       PELLISTO_SLOT(geometry_subpage),
       {.kind = row_kind::frame, .geometry = {10, 185, 250, 135}, .panel_words = {0, 12, 0}}},
      {PELLISTO_SLOT(wall_geometry_heading), PELLISTO_SLOT(wall_geometry_frame),
       wall_heading({10, 3, 230, 25}, "Wandgeometrie ")},
      {PELLISTO_SLOT(foot_point_label), PELLISTO_SLOT(wall_geometry_frame),
       wall_label({10, 30, 105, 25}, "Fußpunkt x,y(m) ")},
      {PELLISTO_SLOT(head_point_label), PELLISTO_SLOT(wall_geometry_frame),
       wall_label({10, 55, 105, 25}, "Kopfpunkt x,y(m) ")},
      {PELLISTO_SLOT(thickness_label), PELLISTO_SLOT(wall_geometry_frame),
       wall_label({10, 80, 150, 25}, "Dicke der Wand (m) ")},
      {PELLISTO_SLOT(unit_weight_label), PELLISTO_SLOT(wall_geometry_frame),
       wall_label({10, 105, 160, 25}, "Wichte  Wand (kN/m3) ")},
      {PELLISTO_SLOT(foot_x_field), PELLISTO_SLOT(wall_geometry_frame),
       wall_field({115, 30, 60, 25}, "x-Koordinate des Fußpunktes der Wand", 2, 0, 0)},
      {PELLISTO_SLOT(foot_y_field), PELLISTO_SLOT(wall_geometry_frame),
       wall_field({180, 30, 60, 25}, "y-Koordinate des Fußpunktes der Wand", 2, 0, 0)},
      {PELLISTO_SLOT(head_x_field), PELLISTO_SLOT(wall_geometry_frame), wall_field({115, 55, 60, 25}, "", 2, 0, 0)},
      {PELLISTO_SLOT(head_y_field), PELLISTO_SLOT(wall_geometry_frame),
       wall_field({180, 55, 60, 25}, "y-Koordinate des Kopfpunktes der Wand", 2, 0, 0)},
      {PELLISTO_SLOT(thickness_field), PELLISTO_SLOT(wall_geometry_frame),
       wall_field({180, 80, 60, 25}, "Dicke der Wand", 2, 0, 100)},
      {PELLISTO_SLOT(unit_weight_field), PELLISTO_SLOT(wall_geometry_frame),
       wall_field({180, 105, 60, 25}, "", 2, 0, 100)},

      // Frame of the wall sections (top left).
      {PELLISTO_SLOT(sections_frame),
       PELLISTO_SLOT(geometry_subpage),
       {.kind = row_kind::frame, .geometry = {10, 10, 250, 170}}},
      {PELLISTO_SLOT(sections_heading), PELLISTO_SLOT(sections_frame),
       wall_heading({10, 3, 130, 25}, "Wandabschnitte ")},
      {PELLISTO_SLOT(section_table),
       PELLISTO_SLOT(sections_frame),
       {.kind = row_kind::text_table,
        .geometry = {10, 30, 230, 135},
        .tool_tip = "Kurzzeichen (max. 8 Zeichen) für Wandabschnitt und Auswahl eines Wandabschnitts",
        .scroll_mode = -1,
        .columns = 2,
        .rows = core::wall_section_rows,
        .row_title_width = 25,
        .column_title_height = 25,
        .column_titles = "Abschnitte|Wandart",
        .row_titles = "*digits",
        .array_mode = 4,
        .cell_sizes = column_cell_sizes({84, 117}, core::wall_section_rows, 22),
        .callbacks = plain_select_change | cell_lists,
        .handler = wall}},
      {PELLISTO_SLOT(insert_section_button),
       PELLISTO_SLOT(sections_frame),
       {.kind = row_kind::push_button,
        .geometry = {140, 5, 45, 25},
        .caption = "A-einf.",
        .tool_tip = "Wandabschnitt nach aktuellem einfügen",
        .callbacks = wall_codes,
        .handler = wall}},
      {PELLISTO_SLOT(delete_section_button),
       PELLISTO_SLOT(sections_frame),
       {.kind = row_kind::push_button,
        .geometry = {195, 5, 45, 25},
        .caption = "A-lö",
        .tool_tip = "Aktuellen Wandabschnitt löschen",
        .callbacks = wall_codes,
        .handler = wall}},

      // Frame of the row spacing (right).
      {PELLISTO_SLOT(spacing_frame),
       PELLISTO_SLOT(geometry_subpage),
       {.kind = row_kind::frame, .geometry = {270, 10, 350, 160}, .panel_type = 6}},
      {PELLISTO_SLOT(spacing_heading), PELLISTO_SLOT(spacing_frame),
       wall_heading({10, 3, 270, 25}, "Abstände der Nagel-/Ankerreihen ")},
      {PELLISTO_SLOT(first_row_distance_label), PELLISTO_SLOT(spacing_frame),
       wall_label({20, 30, 260, 25}, "Abstand Nagel-/Ankerreihe 1 - Oberkante (m) ")},
      {PELLISTO_SLOT(first_row_distance_field), PELLISTO_SLOT(spacing_frame),
       wall_field({290, 30, 50, 25}, "Abstand der 1. Nagelreihe von der Oberkante", 2, 0, 100)},
      {PELLISTO_SLOT(row_spacing_label), PELLISTO_SLOT(spacing_frame),
       wall_label({20, 60, 270, 25}, "Abstand Nagel-/Ankerreihen ab Reihe 2 (m) ")},
      {PELLISTO_SLOT(row_spacing_field), PELLISTO_SLOT(spacing_frame),
       wall_field({290, 60, 50, 25}, "Vertikaler Abstand der Nagelreihen untereinander", 2, 0, 100)},
      {PELLISTO_SLOT(horizontal_spacing_label), PELLISTO_SLOT(spacing_frame),
       wall_label({20, 90, 270, 25}, "Horizontalabstand Nägel/Anker (m) ",
                  "Abstand der Nagelreihen normal zum Querschnitt")},
      {PELLISTO_SLOT(horizontal_spacing_field), PELLISTO_SLOT(spacing_frame),
       wall_field({290, 90, 50, 25}, "Horizontaler Abstand der Nagelreihen", 2, 0, 100)},
      {PELLISTO_SLOT(body_inclination_label), PELLISTO_SLOT(spacing_frame),
       wall_label({20, 120, 260, 25}, "Nagel-/Ankerkörperneigung (°) ")},
      {PELLISTO_SLOT(body_inclination_field), PELLISTO_SLOT(spacing_frame),
       wall_field({290, 120, 50, 25}, "Neigungswinkel der Nagelkörperrückseite gegenüber der Senkrechten", 2, -45, 70)},

      // "Nagel-/Ankerdefinition": a column of nail fields and one of anchor fields.
      {PELLISTO_SLOT(definition_subpage), PELLISTO_SLOT(wall_tab_box),
       sub_page({280, 10, 175, 125}, "Nagel-/Ankerdefinition")},
      {PELLISTO_SLOT(definition_frame),
       PELLISTO_SLOT(definition_subpage),
       {.kind = row_kind::frame, .geometry = {10, 10, 350, 280}}},
      {PELLISTO_SLOT(definition_heading), PELLISTO_SLOT(definition_frame),
       wall_heading({10, 3, 220, 25}, "Nagel-/Ankerdefinition ")},
      {PELLISTO_SLOT_AT(definition_labels, 1), PELLISTO_SLOT(definition_frame),
       wall_label({20, 30, 70, 25}, "Länge (m) ")},
      {PELLISTO_SLOT_AT(definition_labels, 2), PELLISTO_SLOT(definition_frame),
       wall_label({20, 90, 80, 25}, "Neigung (°) ")},
      {PELLISTO_SLOT_AT(definition_labels, 3), PELLISTO_SLOT(definition_frame),
       wall_label({20, 120, 200, 25}, "Nagelkraft (kN/m), Ankerkraft (kN) ")},
      {PELLISTO_SLOT_AT(definition_labels, 4), PELLISTO_SLOT(definition_frame),
       wall_label({20, 60, 210, 25}, "Länge Ankerkörper (m) ")},
      {PELLISTO_SLOT_AT(definition_labels, 5), PELLISTO_SLOT(definition_frame),
       wall_label({20, 180, 190, 25}, "Federsteifigkeit (kN/m) ")},
      {PELLISTO_SLOT_AT(definition_labels, 6), PELLISTO_SLOT(definition_frame), wall_label({230, 5, 50, 25}, "Nägel ")},
      {PELLISTO_SLOT_AT(definition_labels, 7), PELLISTO_SLOT(definition_frame), wall_label({290, 5, 50, 25}, "Anker ")},
      {PELLISTO_SLOT_AT(definition_labels, 8), PELLISTO_SLOT(definition_frame),
       wall_label({20, 150, 260, 25}, "Vorspannkraft (kN) ")},
      {PELLISTO_SLOT_AT(definition_labels, 9), PELLISTO_SLOT(definition_frame),
       wall_label({20, 210, 180, 25}, "Querschnittsfläche (mm2) ")},
      {PELLISTO_SLOT_AT(definition_labels, 10), PELLISTO_SLOT(definition_frame),
       wall_label({20, 240, 200, 25}, "Dehngrenze (N/mm2) ")},
      {PELLISTO_SLOT(nail_length_field), PELLISTO_SLOT(definition_frame),
       wall_field({230, 30, 50, 25}, "Nagellänge ab Mittellinie Wand", 2, 0, 100)},
      {PELLISTO_SLOT(anchor_length_field), PELLISTO_SLOT(definition_frame),
       wall_field({290, 30, 50, 25}, "Ankerlänge ab Mittelinie Wand (ohne Ankerkörper)", 2, 0, 100)},
      {PELLISTO_SLOT(anchor_body_length_field), PELLISTO_SLOT(definition_frame),
       wall_field({290, 60, 50, 25}, "Länge des Ankerkörpers", 2, 0, 0)},
      {PELLISTO_SLOT(nail_inclination_field), PELLISTO_SLOT(definition_frame),
       wall_field({230, 90, 50, 25}, "Neigungswinkel der Nägel zur äußeren Normalen", 2, -45, 45)},
      {PELLISTO_SLOT(anchor_inclination_field), PELLISTO_SLOT(definition_frame),
       wall_field({290, 90, 50, 25}, "Neigungswinkel der Anker zur äußeren Normalen", 2, -45, 45)},
      {PELLISTO_SLOT(nail_force_field), PELLISTO_SLOT(definition_frame),
       wall_field({220, 120, 60, 25}, "Grenzschubkraft pro Laufmeter", 1, 0, 0)},
      {PELLISTO_SLOT(anchor_force_field), PELLISTO_SLOT(definition_frame),
       wall_field({280, 120, 60, 25}, "Ankerkraft für gesamten Ankerkörper", 1, 0, 0)},
      {PELLISTO_SLOT(prestress_force_field), PELLISTO_SLOT(definition_frame),
       wall_field({280, 150, 60, 25}, "Vorspannkraft für Nagel", 1, 0, 0)},
      {PELLISTO_SLOT(nail_spring_field), PELLISTO_SLOT(definition_frame),
       wall_field({220, 180, 60, 25}, "Federkraft für Nagel", 1, 0, 0)},
      {PELLISTO_SLOT(anchor_spring_field), PELLISTO_SLOT(definition_frame),
       wall_field({280, 180, 60, 25}, "Federkraft für Anker", 1, 0, 0)},
      {PELLISTO_SLOT(nail_area_field), PELLISTO_SLOT(definition_frame),
       wall_field({230, 210, 50, 25}, "Querschnittsfläche des Nagels", 1, 0, 0)},
      {PELLISTO_SLOT(anchor_area_field), PELLISTO_SLOT(definition_frame),
       wall_field({290, 210, 50, 25}, "Querschnittsfläche Ankerzugglied", 1, 0, 0)},
      {PELLISTO_SLOT(nail_yield_field), PELLISTO_SLOT(definition_frame),
       wall_field({220, 240, 60, 25}, "0,2 Dehngrenze", 1, 0, 0)},
      {PELLISTO_SLOT(anchor_yield_field), PELLISTO_SLOT(definition_frame),
       wall_field({280, 240, 60, 25}, "0,11460551050der 0,2Dehngrenze", 1, 0, 0)},

      // "Nagel-/Ankertabelle": one table row per row of nails or anchors.
      {PELLISTO_SLOT(row_table_subpage), PELLISTO_SLOT(wall_tab_box),
       sub_page({40, 10, 175, 125}, "Nagel-/Ankertabelle")},
      {PELLISTO_SLOT(row_table_frame),
       PELLISTO_SLOT(row_table_subpage),
       {.kind = row_kind::frame, .geometry = {10, 10, 610, 310}}},
      {PELLISTO_SLOT(row_table_heading), PELLISTO_SLOT(row_table_frame),
       wall_heading({10, 3, 330, 25}, "Nagel- und Ankergeometrie ", {0, 12, 146})},
      {PELLISTO_SLOT(row_table),
       PELLISTO_SLOT(row_table_frame),
       {.kind = row_kind::value_table,
        .geometry = {10, 40, 595, 260},
        .tool_tip = "Definition der Nägel und Anker",
        .columns = 10,
        .rows = 20,
        .row_title_width = 30,
        .column_title_height = 25,
        .column_titles = "Abst.|L|L-AK|Neig.|N-Kraft|A-Kraft|V-Kraft|F-Steif.|A_t|f0,x,k",
        .row_titles = "*digits",
        .array_mode = 4,
        .cell_sizes = column_cell_sizes({45, 47, 46, 48, 63, 62, 66, 61, 50, 56}, 20, 22),
        .callbacks = plain_select_change,
        .handler = wall}},
      {PELLISTO_SLOT(insert_row_button),
       PELLISTO_SLOT(row_table_frame),
       {.kind = row_kind::push_button,
        .geometry = {350, 10, 120, 25},
        .caption = "Reihe einfügen",
        .tool_tip = "Nagelreihe vor aktueller Reihe einfügen",
        .mnemonic = 'e',
        .callbacks = select,
        .handler = wall}},
      {PELLISTO_SLOT(delete_row_button),
       PELLISTO_SLOT(row_table_frame),
       {.kind = row_kind::push_button,
        .geometry = {480, 10, 120, 25},
        .caption = "Reihe löschen",
        .tool_tip = "aktuelle Nagelreihe löschen",
        .mnemonic = 'l',
        .callbacks = select,
        .handler = wall}},
  };
  // A reference to the static table, so callers share one constant copy and may keep the reference
  // for as long as the program runs.
  return rows;
}

}  // namespace

// `tab_box` is the handle of the tab box outside this table that receives the page. It matters for
// the first row alone, the one with an empty parent slot; the other rows find their parent in the
// record. `compute_section_geometry` takes the row table and the body inclination field from this
// same record, so the page has to be built before that function can show anything.
void build_wall_page(int32 tab_box) {
  // The record passed here is the program-wide one, so a second build would work on the same slots
  // and not on a separate set of handles.
  build_widget_table(wall_page_table(), core::wall_page_widgets, {.outside_parent = tab_box});
}

// Pairs the slots of the table with names for the caller's list. It works on the record that the
// build is given, so it belongs after `build_wall_page`, when the slots stand for created widgets.
// The names come from the same rows as the widgets, so renaming a record member in the table can
// change a name that is looked up elsewhere.
void append_wall_page_names(std::vector<NamedHandle>& out) {
  append_named_slots(wall_page_table(), core::wall_page_widgets, "wall_page", 0, out);
}

}  // namespace gui
