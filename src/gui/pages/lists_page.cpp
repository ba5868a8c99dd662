// The page "Listen" of the main tab box: the soil layers as tables (designations, the four soil
// parameters, and one table of the cross-section's polylines: abscissae, groundwater line, both
// ground surfaces and the bottoms of layers 1 to 20), with the buttons that insert or delete a layer.
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_builders.h"
#include "kit/gm.h"

namespace gui {

namespace {

constexpr int32 designation_rows = 20;
constexpr int32 parameter_columns = 4;
// 30 rows, although the task holds 20 layers: rows 21 to 30 stay empty.
constexpr int32 parameter_rows = 30;
constexpr int32 polygon_points = 99;
constexpr int32 polygon_lines = 24;
constexpr int32 row_height = 22;
constexpr int32 parameter_widths[parameter_columns] = {78, 81, 77, 74};

// A table of the page reports its own, select and change codes.
void define_table_callbacks(int32 table) {
  gm::define_callback(table, table);
  gm::define_select_callback(table, table + gm::select_code_offset);
  gm::define_change_callback(table, table + gm::change_code_offset);
}

// The kind of event a table code stands for (1 own, 0 select, 2 change); -1 for another code.
int32 table_event(int32 table, int32 code) {
  if (table == 0) return -1;
  if (code == table) return 1;
  if (code == table + gm::select_code_offset) return 0;
  if (code == table + gm::change_code_offset) return 2;
  return -1;
}

}  // namespace

void build_lists_page(int32 tab_box) {
  core::ListsPageWidgets& p = core::lists_page_widgets;
  p.lists_page = gm::create_panel(tab_box, 40, 50, 175, 125, 6, "Listen", "Daten zu den Schichte in Tabellenform");
  p.lists_frame = gm::create_panel(p.lists_page, 10, 10, 630, 440, 5, "", "", {0, 12, 0});

  p.layer_names_label = create_label(p.lists_frame, 20, 35, 160, 25, "Schichtbezeichnung ", heading_style);
  p.layer_names_table = gm::create_text_array(p.lists_frame, 20, 60, 170, 130, 1, designation_rows, 25, 25,
                                              "Bezeichnung", "*digits", "Bezeichnung der Bodenschichten", 1, 0);
  set_cell_size(p.layer_names_table, 0, 0, 120, row_height);
  define_table_callbacks(p.layer_names_table);

  p.layer_parameters_label = create_label(p.lists_frame, 260, 35, 180, 20, "Schichtkennwerte ", heading_style);
  p.layer_parameters_table =
      gm::create_value_array(p.lists_frame, 260, 60, 360, 130, parameter_columns, parameter_rows, 25, 25,
                             "Gam|Gamb|C|Phi", "*digits", "Kennwerte für Bodenschichten", 1, 0);
  // One cell at a time: the diagonal sets the four column widths, the last column the other rows.
  for (int32 c = 1; c <= parameter_columns; ++c)
    set_cell_size(p.layer_parameters_table, c, c, parameter_widths[c - 1], row_height);
  for (int32 r = parameter_columns + 1; r <= parameter_rows; ++r)
    set_cell_size(p.layer_parameters_table, parameter_columns, r, parameter_widths[parameter_columns - 1], row_height);
  define_table_callbacks(p.layer_parameters_table);

  p.polygons_label = create_label(p.lists_frame, 20, 200, 330, 25, "Polygone GOK, Schichtunterkanten ", heading_style);
  p.polygon_table =
      gm::create_value_array(p.lists_frame, 20, 230, 600, 200, polygon_points, polygon_lines, 50, 25, "*digits",
                             "x|GW|GOK-e|GOK-a|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20",
                             "Polygone der GOK, GW, odenschichten", 0, 0);
  set_cell_size(p.polygon_table, 0, 0, 44, row_height);
  define_table_callbacks(p.polygon_table);

  p.insert_layer_button = gm::create_push_button(p.lists_frame, 320, 10, 140, 25, "Schicht einfügen", 'e',
                                                 "Bodenschicht vor aktueller Schicht einfügen");
  gm::define_select_callback(p.insert_layer_button, p.insert_layer_button + gm::select_code_offset);
  p.delete_layer_button =
      gm::create_push_button(p.lists_frame, 470, 10, 140, 25, "Schicht löschen", 'l', "aktuelle Bodenschicht löschen");
  gm::define_select_callback(p.delete_layer_button, p.delete_layer_button + gm::select_code_offset);
  p.overview_label = create_bold_heading(p.lists_frame, 20, 3, 220, 25, "Übersicht Schichtdaten ");
}

bool dispatch_lists_page(int32 code) {
  const core::ListsPageWidgets& p = core::lists_page_widgets;
  for (int32 table : {p.layer_names_table, p.layer_parameters_table, p.polygon_table}) {
    int32 kind = table_event(table, code);
    if (kind >= 0) {
      handle_layers_tab(table, kind);
      return true;
    }
  }
  if (p.insert_layer_button != 0 && code == p.insert_layer_button + gm::select_code_offset) {
    insert_layer_at_click();
    return true;
  }
  if (p.delete_layer_button != 0 && code == p.delete_layer_button + gm::select_code_offset) {
    delete_layer_at_click();
    return true;
  }
  return false;
}

}  // namespace gui
