// The page "Schichten" with its sub-page "GOK, GW": the tables of the initial and the final
// ground surface and of the groundwater line, each with buttons that insert a point before the
// current one or delete it. The pages of the soil layers join its tab box with the input panels.
#include <utility>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using Record = core::TerrainPageWidgets;

// Common to the two ground surfaces and the groundwater line; it sets the table rows and the list
// of row heights together.
constexpr int32 line_points = 30;

// A table of the points of a line: x and y per row, 30 rows.
WidgetSpec point_table(RowGeometry g, const char* tool_tip, const char* titles, std::vector<int32> widths) {
  // The column count is fixed at two, so widths must hold two values. With {66, 69} the row titles
  // and columns take 25 + 66 + 69 = 160 of the 185 units of width, and {67, 68} gives the same
  // sum; keep to it when changing a column. The tables share the handler terrain_tab with the
  // toggle, the button for the course in the wall and the bottom tables of the layer pages, so
  // that handler has to tell its callers apart by other means.
  return {.kind = row_kind::value_table,
          .geometry = g,
          .tool_tip = tool_tip,
          .columns = 2,
          .rows = line_points,
          .row_title_width = 25,
          .column_title_height = 25,
          .column_titles = titles,
          .row_titles = "*digits",
          .cell_sizes = column_cell_sizes(widths, line_points, 22),
          .callbacks = plain_select_change,
          .handler = row_handler::terrain_tab};
}

// The mnemonic is chosen by the caller. The buttons of both ground surfaces use 'e' and 'l', while
// those of the groundwater line use 'f' and 'n'. The surfaces also share their insert and delete
// handlers, so the handler alone does not say whether the initial or the final surface is meant;
// the groundwater line has handlers of its own.
WidgetSpec point_button(RowGeometry g, const char* caption, char letter, const char* tool_tip, row_handler handler) {
  return {.kind = row_kind::push_button,
          .geometry = g,
          .caption = caption,
          .tool_tip = tool_tip,
          .mnemonic = letter,
          .callbacks = plain,
          .handler = handler};
}

// Used by the three insert buttons of this page. The layer pages spell out the same wording in
// their own table, so a change of text has to be made there too.
constexpr const char* insert_tip = "Neuen Punkt vor aktuellem Punkt einfügen";
constexpr const char* delete_tip = "aktuellen Punkt löschen";
constexpr const char* surface_titles = "x (m)|y (m)|y_e(m)";

// The nesting runs from the page to its inner tab box, then to the sub-page "GOK, GW" and its two
// frames. The inner tab box is also the parent of the soil layer pages, so its slot must stay in
// this record, and its handler layer_tab_change also serves changes to and between those pages.
const std::vector<WidgetRow<Record>>& terrain_page_table() {
  // The positions count from the parent's corner. The left frame spans x = 10 to 405 and the right
  // one 410 to 620, inside a tab box 630 wide. Within the left frame the tables span 10 to 195 and
  // 205 to 390, and each pair of buttons below covers the same span as its table, so a table and
  // its buttons should be moved together.
  static const std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(terrain_page),
       {},
       {.kind = row_kind::tab_page,
        .geometry = {90, 0, 175, 125},
        .caption = "Schichten",
        .tool_tip = "Daten zur GOK, GW-Linie und zu den Bodenschichten",
        .panel_type = 6}},
      {PELLISTO_SLOT(terrain_tab_box),
       PELLISTO_SLOT(terrain_page),
       {.kind = row_kind::tab_box,
        .geometry = {10, 10, 630, 440},
        .callbacks = plain,
        .handler = row_handler::layer_tab_change}},
      {PELLISTO_SLOT(surface_subpage),
       PELLISTO_SLOT(terrain_tab_box),
       {.kind = row_kind::tab_page,
        .geometry = {10, 20, 175, 125},
        .caption = "GOK, GW",
        .tool_tip = "Daten zur GOK und der GW-Linie",
        .panel_type = 6}},

      // Frame of the ground surfaces (left).
      {PELLISTO_SLOT(surfaces_frame),
       PELLISTO_SLOT(surface_subpage),
       {.kind = row_kind::frame, .geometry = {10, 10, 395, 310}}},
      {PELLISTO_SLOT(initial_surface_heading),
       PELLISTO_SLOT(surfaces_frame),
       {.kind = row_kind::heading,
        .geometry = {10, 60, 180, 20},
        .caption = "Anfangs-GOK ",
        .bold = true,
        .capacity = 225}},
      {PELLISTO_SLOT(initial_surface_table), PELLISTO_SLOT(surfaces_frame),
       point_table({10, 80, 185, 180}, "Definition der Anfangs-GOK", surface_titles, {66, 69})},
      {PELLISTO_SLOT(initial_insert_point_button), PELLISTO_SLOT(surfaces_frame),
       point_button({10, 275, 90, 25}, "Pkt. einf.", 'e', insert_tip, row_handler::ground_point_insert)},
      {PELLISTO_SLOT(initial_delete_point_button), PELLISTO_SLOT(surfaces_frame),
       point_button({105, 275, 90, 25}, "Pkt. lösch.", 'l', delete_tip, row_handler::ground_point_delete)},
      {PELLISTO_SLOT(surfaces_identical_toggle),
       PELLISTO_SLOT(surfaces_frame),
       {.kind = row_kind::toggle,
        .geometry = {10, 5, 290, 25},
        .caption = "Anfangs-GOK ident mit End-GOK",
        .tool_tip = "Anfangs-GOK ident mit End-GOK setzen",
        .callbacks = plain_select,
        .handler = row_handler::terrain_tab}},
      {PELLISTO_SLOT(course_in_wall_button),
       PELLISTO_SLOT(surfaces_frame),
       {.kind = row_kind::push_button,
        .geometry = {10, 30, 330, 20},
        .caption = "Verlauf für End-GOK in der Wand erzeugen",
        .callbacks = plain,
        .handler = row_handler::terrain_tab}},
      {PELLISTO_SLOT(final_surface_heading),
       PELLISTO_SLOT(surfaces_frame),
       {.kind = row_kind::heading, .geometry = {220, 60, 170, 25}, .caption = "End-GOK ", .bold = true}},
      {PELLISTO_SLOT(final_surface_table), PELLISTO_SLOT(surfaces_frame),
       point_table({205, 80, 185, 180}, "Definition der End-GOK", surface_titles, {66, 69})},
      {PELLISTO_SLOT(final_insert_point_button), PELLISTO_SLOT(surfaces_frame),
       point_button({205, 275, 90, 25}, "Pkt. einf.", 'e', insert_tip, row_handler::ground_point_insert)},
      {PELLISTO_SLOT(final_delete_point_button), PELLISTO_SLOT(surfaces_frame),
       point_button({300, 275, 90, 25}, "Pkt. lösch.", 'l', delete_tip, row_handler::ground_point_delete)},

      // Frame of the groundwater line (right).
      {PELLISTO_SLOT(groundwater_frame),
       PELLISTO_SLOT(surface_subpage),
       {.kind = row_kind::frame, .geometry = {410, 10, 210, 310}}},
      {PELLISTO_SLOT(groundwater_heading),
       PELLISTO_SLOT(groundwater_frame),
       {.kind = row_kind::heading, .geometry = {20, 3, 180, 25}, .caption = "Grundwasserlinie ", .bold = true}},
      {PELLISTO_SLOT(groundwater_table), PELLISTO_SLOT(groundwater_frame),
       point_table({10, 40, 185, 220}, "Definition der GW-Linie", "x (m)|y (m)", {67, 68})},
      {PELLISTO_SLOT(groundwater_insert_point_button), PELLISTO_SLOT(groundwater_frame),
       point_button({10, 275, 90, 25}, "Pkt. einf.", 'f', insert_tip, row_handler::water_point_insert)},
      {PELLISTO_SLOT(groundwater_delete_point_button), PELLISTO_SLOT(groundwater_frame),
       point_button({110, 275, 90, 25}, "Pkt. lösch.", 'n', delete_tip, row_handler::water_point_delete)},
  };
  // The reference stays valid after the call because the rows are static; a plain local vector
  // would be gone by then.
  return rows;
}

}  // namespace

// Has to run before build_soil_layer_pages, which attaches its pages to the tab box created here.
// The argument is the outer tab box and becomes the parent of the page "Schichten" alone, the one
// row with an empty parent.
void build_terrain_page(int32 tab_box) {
  build_widget_table(terrain_page_table(), core::terrain_page_widgets, {.outside_parent = tab_box});
}

void append_terrain_page_names(std::vector<NamedHandle>& out) {
  // Reads the same table as the builder, so a new row is named without further work. Element 0
  // fits because this page exists once; the layer pages inside its tab box add their own names
  // under "soil_layer_mask".
  append_named_slots(terrain_page_table(), core::terrain_page_widgets, "terrain_page", 0, out);
}

}  // namespace gui
