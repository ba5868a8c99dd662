// The page "Lasten": the line loads and the area loads on the ground surface, each in a value
// table of its own with the buttons that insert a load before the current row or delete it.
// The per-row toggles and stage lists inside the tables come with the choice lists.
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_names.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using Record = core::LoadsPageWidgets;

// Each row gives the slot in the record for the widget's handle, the slot of its parent and the
// widget's spec. Parents stand ahead of their children: the page, the upper frame with its four
// widgets, then the lower frame with its four. Only the page row has an empty parent slot. In the
// spec the designators must follow the declaration order of the fields, and a field left out keeps
// its default. Widths have to fit by hand: the line load columns take 91 + 103 + 98 + 101 = 393,
// with the row titles 423 of 450.
const std::vector<WidgetRow<Record>>& loads_page_table() {
  static const std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(loads_page),
       {},
       {.kind = row_kind::tab_page,
        .geometry = {40, 10, 175, 125},
        .caption = "Lasten",
        .tool_tip = "Lasten auf GOK und Mauer",
        .panel_type = 6}},
      {PELLISTO_SLOT(line_load_frame),
       PELLISTO_SLOT(loads_page),
       {.kind = row_kind::frame, .geometry = {10, 10, 630, 170}}},
      {PELLISTO_SLOT(line_loads_heading),
       PELLISTO_SLOT(line_load_frame),
       {.kind = row_kind::heading,
        .geometry = {10, 3, 210, 25},
        .caption = "Linienlasten an der GOK ",
        .bold = true,
        .capacity = 150}},
      {PELLISTO_SLOT(line_load_table),
       PELLISTO_SLOT(line_load_frame),
       {.kind = row_kind::value_table,
        .geometry = {10, 30, 450, 130},
        .tool_tip = "Definition der Linienlasten",
        .columns = 4,
        .rows = core::line_load_rows,
        .row_title_width = 30,
        .column_title_height = 25,
        .column_titles = "x (m)|Last (kN/m)|veränd. Last|ab Bauzust.",
        .row_titles = "*digits",
        .cell_sizes = column_cell_sizes({91, 103, 98, 101}, core::line_load_rows, 22),
        .callbacks = plain_select_change | cell_lists,
        .handler = row_handler::loads_tab,
        .help = "[HELP LiLa]"}},
      {PELLISTO_SLOT(insert_line_load_button),
       PELLISTO_SLOT(line_load_frame),
       {.kind = row_kind::push_button,
        .geometry = {480, 30, 120, 25},
        .caption = "Last einfügen",
        .tool_tip = "Linienlast vor der aktuellen Last einfügen",
        .mnemonic = 'e',
        .callbacks = select,
        .handler = row_handler::loads_tab,
        .help = "[HELP LiLa]"}},
      {PELLISTO_SLOT(delete_line_load_button),
       PELLISTO_SLOT(line_load_frame),
       {.kind = row_kind::push_button,
        .geometry = {480, 70, 120, 25},
        .caption = "Last löschen",
        .tool_tip = "aktuelle Linienlast löschen",
        .mnemonic = 'l',
        .callbacks = select,
        .handler = row_handler::loads_tab,
        .help = "[HELP LiLa]"}},
      {PELLISTO_SLOT(area_load_frame),
       PELLISTO_SLOT(loads_page),
       {.kind = row_kind::frame, .geometry = {10, 190, 630, 170}}},
      {PELLISTO_SLOT(area_loads_heading),
       PELLISTO_SLOT(area_load_frame),
       {.kind = row_kind::heading,
        .geometry = {10, 3, 210, 25},
        .caption = "Flächenlasten an der GOK ",
        .bold = true,
        .capacity = 150}},
      {PELLISTO_SLOT(area_load_table),
       PELLISTO_SLOT(area_load_frame),
       {.kind = row_kind::value_table,
        .geometry = {10, 30, 590, 130},
        .tool_tip = "Definition der Flächenlasten",
        .columns = 6,
        .rows = core::area_load_rows,
        .row_title_width = 30,
        .column_title_height = 25,
        .column_titles = "x-Anf.(m)|x-Ende(m)|Last A(kN/m2)|Last E(kN/m2)|veränd. Last|ab Bauzust.",
        .row_titles = "*digits",
        .cell_sizes = column_cell_sizes({69, 76, 96, 103, 87, 106}, core::area_load_rows, 22),
        .callbacks = plain_select_change | cell_lists,
        .handler = row_handler::loads_tab,
        .help = "[HELP FlLa]"}},
      {PELLISTO_SLOT(insert_area_load_button),
       PELLISTO_SLOT(area_load_frame),
       {.kind = row_kind::push_button,
        .geometry = {350, 5, 120, 25},
        .caption = "Last einfügen",
        .tool_tip = "Flächenlast vor der aktuellen Last einfügen",
        .mnemonic = 'f',
        .callbacks = select,
        .handler = row_handler::loads_tab,
        .help = "[HELP FlLa]"}},
      {PELLISTO_SLOT(delete_area_load_button),
       PELLISTO_SLOT(area_load_frame),
       {.kind = row_kind::push_button,
        .geometry = {480, 5, 120, 25},
        .caption = "Last löschen",
        .tool_tip = "aktuelle Last löschen",
        .mnemonic = 'n',
        .callbacks = select,
        .handler = row_handler::loads_tab,
        .help = "[HELP FlLa]"}},
  };
  // The list is a function-local static, so it is built on the first call and not at program
  // start. Later calls return the same object, which makes the reference good to keep until the
  // program ends.
  return rows;
}

}  // namespace

// Creates the widgets of the page below the given tab box. Both this function and the one for the
// names read the same row list, so a widget added there reaches both without a change here.
void build_loads_page(int32 tab_box) {
  // The page row names no parent slot of its own, because the tab box is not part of the page's
  // record; its handle is therefore passed in as the outside parent.
  build_widget_table(loads_page_table(), core::loads_page_widgets, {.outside_parent = tab_box});
}

// Adds named entries for the page's slots to the caller's list, which is passed by reference and
// filled in place.
void append_loads_page_names(std::vector<NamedHandle>& out) {
  // Table and record must be the same pair that the build call uses, since the slots in the rows
  // are members of this record type.
  append_named_slots(loads_page_table(), core::loads_page_widgets, "loads_page", 0, out);
}

}  // namespace gui
