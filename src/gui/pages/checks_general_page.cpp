// The page "Nachweise" of the main tab box with the tab box of its seven sub-pages, and the
// first sub-page "Allgem.": the method choices (slip surfaces searched or recalculated, the
// safety standard and rule, minimum earth pressure, variable loads, the length optimisation)
// and the table of construction stages.
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/pages/checks_pages.h"
#include "gui/pages/checks_rows.h"
#include "gui/widget_table.h"
#include "task/task_data.h"

namespace gui {

namespace {

using namespace checks_rows;
using Record = core::ChecksPageWidgets;

// The table nests two tab boxes. The page "Nachweise" has an empty parent and goes into the main
// tab box passed from outside, the inner tab box lies on that page, and "Allgem." is a page of the
// inner one. These three rows must stay first and in this order, since each is the parent of what
// follows.
const std::vector<WidgetRow<Record>>& general_page_table() {
  // The index of a general label picks its slot and says nothing about its place: label 3 lies at
  // y 240, label 4 at y 90. In the stage table the columns, the titles split by bars and the cell
  // widths must agree, three of each here, and task::max_stages has to give both the row count and
  // the cell sizes. The widths add up to 30 + 59 + 86 + 83 = 258 of the 280 available.
  static const std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(checks_page),
       {},
       {.kind = row_kind::tab_page,
        .geometry = {70, 10, 175, 125},
        .caption = "Nachweise",
        .tool_tip = "Datzen zu den Nachweisen der Berechnung",
        .callbacks = select,
        .handler = row_handler::checks_page_states}},
      {PELLISTO_SLOT(checks_tab_box),
       PELLISTO_SLOT(checks_page),
       {.kind = row_kind::tab_box,
        .geometry = {10, 10, 630, 440},
        .callbacks = plain,
        .handler = row_handler::main_tab_change}},
      {PELLISTO_SLOT(general_subpage), PELLISTO_SLOT(checks_tab_box), tab_page({560, 10, 175, 125}, "Allgem.")},
      // Left frame: the method choices.
      {PELLISTO_SLOT(general_left_frame), PELLISTO_SLOT(general_subpage), frame({10, 10, 300, 280})},
      {PELLISTO_SLOT_AT(general_labels, 1), PELLISTO_SLOT(general_left_frame),
       bold_heading({10, 3, 100, 25}, "Verfahren ")},
      {PELLISTO_SLOT_AT(general_labels, 2), PELLISTO_SLOT(general_left_frame), label({10, 60, 50, 25}, "Norm ")},
      {PELLISTO_SLOT_AT(general_labels, 3), PELLISTO_SLOT(general_left_frame),
       label({10, 240, 220, 25}, "veränderl. Lasten berücksichtigen ")},
      {PELLISTO_SLOT_AT(general_labels, 4), PELLISTO_SLOT(general_left_frame),
       heading({10, 90, 260, 25}, "Polygonale Gleitflächen ")},
      {PELLISTO_SLOT_AT(general_labels, 5), PELLISTO_SLOT(general_left_frame),
       label({10, 30, 140, 25}, "Gleitflächen ")},
      {PELLISTO_SLOT_AT(general_labels, 6), PELLISTO_SLOT(general_left_frame),
       label({10, 180, 130, 25}, "Sicherheitsdefinition ")},
      {PELLISTO_SLOT_AT(general_labels, 7), PELLISTO_SLOT(general_left_frame),
       label({10, 210, 210, 25}, "Mindesterddruck ")},
      {PELLISTO_SLOT(slip_surface_list), PELLISTO_SLOT(general_left_frame),
       list({180, 30, 110, 100}, "", {"ermitteln", "nachrechnen"})},
      {PELLISTO_SLOT(standard_list), PELLISTO_SLOT(general_left_frame),
       list({80, 60, 210, 100}, "",
            {"Globale Sicherheiten, ON", "Teilsicherheiten nach EC7:2009 (A)", "Teils. nach DIN 1054 (2005.01)",
             "Teilsicherheiten nach EC7:2014 (D)"})},
      {PELLISTO_SLOT(safety_definition_list), PELLISTO_SLOT(general_left_frame),
       list({170, 180, 120, 100}, "Auswahl, nach welcher Regel die Sicherheit/der Ausnutzungsgrad bestimmt wird",
            {"Kräftevergleich", "Fellenius-Regel"})},
      {PELLISTO_SLOT(minimum_pressure_toggle), PELLISTO_SLOT(general_left_frame),
       toggle({275, 210, 20, 25}, "", "Auswahl, ob ein Mindesterddruck angesetzt werden sollen", 0)},
      {PELLISTO_SLOT(variable_loads_toggle), PELLISTO_SLOT(general_left_frame),
       toggle({275, 240, 20, 25}, "", "Auswahl, ob veränderliche Lasten angesetzt werden sollen", 1)},
      {PELLISTO_SLOT(optimise_lengths_toggle), PELLISTO_SLOT(general_left_frame),
       toggle({20, 120, 180, 20}, "Optimierung der Längen", "Optimierung der Nagel-/Ankerlängen in den Bauzuständen", 0)},
      {PELLISTO_SLOT_AT(general_labels, 8), PELLISTO_SLOT(general_left_frame), label({200, 120, 40, 25}, "Eta ")},
      {PELLISTO_SLOT(required_safety_field), PELLISTO_SLOT(general_left_frame),
       field({240, 120, 50, 25}, "geforderte innere Sicherheit", 1.5f, 0.0f, 10.0f)},
      {PELLISTO_SLOT_AT(general_labels, 9), PELLISTO_SLOT(general_left_frame),
       label({20, 150, 170, 25}, "Gleitflächenknickpunkt ")},
      {PELLISTO_SLOT(kink_point_list), PELLISTO_SLOT(general_left_frame),
       list({200, 150, 90, 100}, "Wahl der Lage des Gleitflächenknickpunktes", {"innen", "Rand"})},
      // Right frame: the construction stages.
      {PELLISTO_SLOT(general_right_frame), PELLISTO_SLOT(general_subpage), frame({320, 10, 300, 310})},
      {PELLISTO_SLOT(stages_heading), PELLISTO_SLOT(general_right_frame),
       bold_heading({10, 3, 280, 25}, "Bauzustände ")},
      {PELLISTO_SLOT(stage_table),
       PELLISTO_SLOT(general_right_frame),
       {.kind = row_kind::value_table,
        .geometry = {10, 30, 280, 245},
        .scroll_mode = 32763,
        .columns = 3,
        .rows = task::max_stages,
        .row_title_width = 30,
        .column_title_height = 25,
        .column_titles = "Kote (m)|Nagelreihen|Ankerreihen",
        .row_titles = "*digits",
        .array_mode = 4,
        .cell_sizes = column_cell_sizes({59, 86, 83}, task::max_stages, 22),
        .callbacks = plain_select_change,
        .handler = row_handler::methods_tab}},
      {PELLISTO_SLOT(insert_stage_button), PELLISTO_SLOT(general_right_frame),
       button({20, 280, 120, 25}, "Bauzust. einf.")},
      {PELLISTO_SLOT(delete_stage_button), PELLISTO_SLOT(general_right_frame),
       button({160, 280, 120, 25}, "Bauzust. löschen")},
  };
  return rows;
}

}  // namespace

// The function creates the page, its inner tab box and all seven sub-pages, "Allgem." through the
// table and the other six through their own builders. The partial-factor entries of the bearing
// panel are not among them.
void build_checks_page(int32 tab_box) {
  // This must come first, because it creates the inner tab box that the other sub-pages need as
  // their parent.
  build_widget_table(general_page_table(), core::checks_page_widgets, {.outside_parent = tab_box});
  // The handle is read from the record only now, after the table has been built; read any earlier,
  // it would not be that of the new tab box.
  const int32 sub_pages = core::checks_page_widgets.checks_tab_box;
  // Each of the six builders gets the inner tab box, not the main one in tab_box, which would
  // place its page beside "Nachweise" instead of inside it.
  build_material_strength_page(sub_pages);
  build_pullout_page(sub_pages);
  build_circle_page(sub_pages);
  build_recalculation_page(sub_pages);
  build_bearing_page(sub_pages);
  build_capacity_page(sub_pages);
}

// The names are appended in the order in which build_checks_page creates the sub-pages. A new
// sub-page needs a call in both functions, or its widgets are built without being listed. Entries
// already in the vector are not cleared here.
void append_checks_page_names(std::vector<NamedHandle>& out) {
  append_named_slots(general_page_table(), core::checks_page_widgets, "checks_page", 0, out);
  append_material_strength_page_names(out);
  append_pullout_page_names(out);
  append_circle_page_names(out);
  append_recalculation_page_names(out);
  // This call also adds the partial-factor entries, which build_checks_page does not create, so
  // the list covers more slots than that function fills.
  append_bearing_page_names(out);
  append_capacity_page_names(out);
}

}  // namespace gui
