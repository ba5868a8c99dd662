// The page "Ausgabeumf.": the output choices of the task, one switch per section of the printed
// input and results, one switch per picture with its large-picture toggle and scale, the colour
// switch, the short-printout switches, the slice values of the critical circles, and the two
// buttons that preset a short or a long printout. Every widget reports to the output handler.
#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using Record = core::OutputPageWidgets;

// Handler for the switches, the scale entries, the slice list and the two printout buttons. The
// frame is the exception: its row names output_page_frame instead.
constexpr row_handler output = row_handler::output_tab;

// A switch of the page (a toggle with its caption): its click, and its selection so that the
// focus reaching it shows its help.
WidgetSpec output_switch(RowGeometry g, const char* caption, const char* tool_tip, int32 state, const char* help) {
  // The state is 1 for a switch that starts on and 0 for one that starts off. Callbacks and
  // handler are fixed here, so a switch made by this function cannot differ in them from the
  // others.
  return {.kind = row_kind::toggle,
          .geometry = g,
          .caption = caption,
          .tool_tip = tool_tip,
          .state = state,
          .callbacks = plain_select,
          .handler = output,
          .help = help};
}

// Headings and labels of this page have text attribute word 0 where other pages have 12.
WidgetSpec output_text(row_kind kind, RowGeometry g, const char* caption, int32 scroll_mode = 1) {
  // The third text word depends on the kind: a heading gets {0, 0, 21}, a label {0, 0, 1}. No
  // callbacks, handler or help are set. The page's first heading and the one for the numeric
  // results need other values and are written out in the table instead.
  return {.kind = kind,
          .geometry = g,
          .caption = caption,
          .text_words = {0, 0, kind == row_kind::heading ? 21 : 1},
          .scroll_mode = scroll_mode};
}

// One picture row: picture switch, large-picture toggle and (but in row P5) the scale entry.
struct PictureRow {
  // Index into picture_switches, large_picture_toggles and scale_entries alike, which ties the
  // widgets of one picture together. The page uses 1 to 9.
  int element;
  // Top edge shared by all widgets of the row, relative to the output frame.
  int32 y;
  const char* caption;
  const char* tool_tip;
  // Width of the picture switch. The default fills the space up to the large-picture toggle
  // exactly: 350 + 180 = 530. A longer caption therefore cannot simply be given more room.
  int32 width = 180;
  // Height of the picture switch only; the toggle and the scale entry stay at 25.
  int32 height = 25;
  // When false the picture gets no scale row, so no row of the table refers to its element of
  // scale_entries.
  bool scale = true;
};

// Adds the rows at the end of the list, so the moment of the call decides where the picture stands
// in the table. The help key is passed in because input pictures and result pictures have
// different ones.
void append_picture_row(std::vector<WidgetRow<Record>>& rows, const PictureRow& p, const char* help) {
  // The picture itself starts switched on, while its large version below starts off.
  rows.push_back({PELLISTO_SLOT_AT(picture_switches, p.element), PELLISTO_SLOT(output_frame),
                  output_switch({350, p.y, p.width, p.height}, p.caption, p.tool_tip, 1, help)});
  // The caption is empty because one label above the column, "groß   M 1:", serves all rows of its
  // group. The toggle spans 530 to 550, and the scale entry follows at 560.
  rows.push_back({PELLISTO_SLOT_AT(large_picture_toggles, p.element), PELLISTO_SLOT(output_frame),
                  output_switch({530, p.y, 20, 25}, "", "Entscheidung, ob Graphik groß dargestellt wird", 0, help)});
  // Leaves after two rows for a picture without a scale, which is the case for element 5 alone.
  if (!p.scale) return;
  // The scale is entered as the number after "1 :", without decimals and with limits of 0 and
  // 1,000,000. An entry of 100 stands for M 1:100.
  rows.push_back({PELLISTO_SLOT_AT(scale_entries, p.element),
                  PELLISTO_SLOT(output_frame),
                  {.kind = row_kind::value_field,
                   .geometry = {560, p.y, 60, 25},
                   .tool_tip = "Maßstab für große Graphik",
                   .decimals = 0,
                   .min_value = 0.0f,
                   .max_value = 1e6f,
                   .callbacks = plain_select,
                   .handler = output,
                   .help = help}});
}

// The help keys follow the groups of the page and not the kind of widget. This one goes to the six
// switches for the numeric input data.
constexpr const char* input_help = "[HELP Ausg1]";
constexpr const char* input_picture_help = "[HELP Ausg2]";
// Used for the numeric results, including the slice list and the nail capacity switch, which is
// added to the table much later.
constexpr const char* results_help = "[HELP Ausg3]";
constexpr const char* results_picture_help = "[HELP Ausg4]";
// Shared by the colour switch, the two short-printout switches and the two preset buttons.
constexpr const char* printout_help = "[HELP Ausg5]";

// Puts the table together in five portions: the fixed widgets with the input switches, pictures 1
// and 2, the numeric results, pictures 3 to 9, and the printout widgets. It needs a function of
// its own because the picture rows are computed and cannot stand in one initializer list. The page
// and the frame come first, and all other widgets have the frame as parent, so their positions
// count from the frame's corner.
std::vector<WidgetRow<Record>> make_output_page_table() {
  // Positions follow a fixed grid: numeric switches in two columns at x = 10 and 170, pictures
  // from x = 350. Apart from the frame's select callback, the headings and the labels, these rows
  // are switches that all start on.
  std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(output_page),
       {},
       {.kind = row_kind::tab_page,
        .geometry = {10, 10, 175, 125},
        .caption = "Ausgabeumf.",
        .tool_tip = "Daten zum Ausgabeumfang",
        .panel_type = 6}},
      {PELLISTO_SLOT(output_frame),
       PELLISTO_SLOT(output_page),
       {.kind = row_kind::frame,
        .geometry = {10, 10, 630, 350},
        .callbacks = select,
        .handler = row_handler::output_page_frame}},
      {PELLISTO_SLOT(scope_heading),
       PELLISTO_SLOT(output_frame),
       {.kind = row_kind::heading,
        .geometry = {10, 3, 160, 20},
        .caption = "Umfang der Ausgabe ",
        .bold = true,
        .text_words = {0, 12, 21}}},
      {PELLISTO_SLOT(input_numeric_heading), PELLISTO_SLOT(output_frame),
       output_text(row_kind::heading, {10, 20, 160, 25}, "Eingabedaten numerisch ")},
      {PELLISTO_SLOT(input_graphic_heading), PELLISTO_SLOT(output_frame),
       output_text(row_kind::heading, {350, 60, 155, 25}, "Eingabedaten graphisch ")},
      {PELLISTO_SLOT(results_numeric_heading),
       PELLISTO_SLOT(output_frame),
       {.kind = row_kind::heading,
        .geometry = {10, 105, 160, 20},
        .caption = "Ergebnisse numerisch ",
        .text_words = {0, 0, 21},
        .scroll_mode = -1,
        .callbacks = plain}},
      {PELLISTO_SLOT(results_graphic_heading), PELLISTO_SLOT(output_frame),
       output_text(row_kind::heading, {350, 145, 170, 25}, "Ergebnisse graphisch ")},
      {PELLISTO_SLOT(input_scale_label), PELLISTO_SLOT(output_frame),
       output_text(row_kind::label, {530, 60, 70, 25}, "groß   M 1: ")},
      {PELLISTO_SLOT(results_scale_label), PELLISTO_SLOT(output_frame),
       output_text(row_kind::label, {530, 145, 70, 25}, "groß   M 1: ")},
      {PELLISTO_SLOT(slice_values_label), PELLISTO_SLOT(output_frame),
       output_text(row_kind::label, {10, 165, 100, 25}, "Lamellenwerte ")},
      {PELLISTO_SLOT(colour_toggle), PELLISTO_SLOT(output_frame),
       output_switch({170, 5, 150, 25}, "Farbige Graphiken",
                     "Entscheidung, ob Graphiken in Farbe oder nur in Schwarz/Weiss ausgegeben werden", 1,
                     printout_help)},
      {PELLISTO_SLOT(wall_sections_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 40, 150, 25}, "Wandabschnitte", "Entscheidung, ob Daten zur Stützmauer ausgegeben werden", 1,
                     input_help)},
      {PELLISTO_SLOT(layers_toggle), PELLISTO_SLOT(output_frame),
       output_switch({170, 40, 170, 25}, "Bodenschichten, GOK",
                     "Entscheidung, ob Daten zu den Bodenschichten, GOK ausgegeben werden", 1, input_help)},
      {PELLISTO_SLOT(groundwater_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 60, 150, 25}, "Grundwasserlinie", "Entscheidung, ob Daten zur GW-Linie ausgegeben werden", 1,
                     input_help)},
      {PELLISTO_SLOT(surface_loads_toggle), PELLISTO_SLOT(output_frame),
       output_switch({170, 60, 155, 25}, "Oberflächenlasten",
                     "Entscheidung, ob Daten zu den Oberflächenlasten ausgegeben werden", 1, input_help)},
      {PELLISTO_SLOT(checks_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 80, 150, 25}, "Nachweise", "Entscheidung, ob Daten zu den Nachweisen ausgegeben werden", 1,
                     input_help)},
      {PELLISTO_SLOT(input_design_toggle), PELLISTO_SLOT(output_frame),
       output_switch({170, 80, 140, 25}, "Bemessung", "Entscheidung, ob Daten zur Bemessung ausgegeben werden", 1,
                     input_help)},
  };
  // The two input pictures lie between the headings of the right-hand side: the first starts at
  // 85, where the input heading ends (60 + 25), and the second ends at 135, above the results
  // heading at 145.
  append_picture_row(
      rows,
      {1, 85, "Wandgeometrie", "Entscheidung, ob Daten zur Graphik des Querschnittes der Geometrie ausgegeben werden"},
      input_picture_help);
  append_picture_row(
      rows, {2, 110, "Schichtgeometrie", "Entscheidung, ob Daten zur Graphik der Bemessungshnitte ausgegeben werden"},
      input_picture_help);
  // Kept apart from the first portion so that pictures 1 and 2 keep their place between the two.
  // Ten of the eleven rows are switches, and only the one for the maximum nail forces of the
  // stages starts off. The slice list offers four entries in a fixed order; code that works with
  // the number of the chosen entry depends on that order.
  const std::vector<WidgetRow<Record>> results = {
      {PELLISTO_SLOT(polygonal_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 125, 160, 25}, "polygonale Gleitfl.",
                     "Entscheidung, ob Daten zu den polygonalen Gleitflächen ausgegeben werden", 1, results_help)},
      {PELLISTO_SLOT(force_polygons_toggle), PELLISTO_SLOT(output_frame),
       output_switch({170, 125, 160, 25}, "Kräftevielecke", "Auswahl, ob Kräfte ausgegeben werden", 1, results_help)},
      {PELLISTO_SLOT(circular_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 145, 160, 25}, "kreisförm. Gleitfl.",
                     "Entscheidung, ob Daten zur äußeren Sicherheit ausgegeben werden", 1, results_help)},
      {PELLISTO_SLOT(slice_values_list),
       PELLISTO_SLOT(output_frame),
       {.kind = row_kind::choice_list,
        .geometry = {110, 170, 140, 100},
        .tool_tip = "Auswahl, ob Lamellenwerte für Kreise mit kleinster Sicherheit ausgegeben werden",
        .entries = {"keine", "min.Bauzust.", "Endzust.", "Bau-u.Endzust."},
        .callbacks = plain_select,
        .handler = output,
        .help = results_help}},
      {PELLISTO_SLOT(bearing_factors_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 195, 160, 20}, "Tragfähigkeitsbeiwerte",
                     "Entscheidung, ob Daten zu den Tragfähigkeitsbeiwerten ausgegeben werden", 1, results_help)},
      {PELLISTO_SLOT(external_stability_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 215, 185, 25}, "Grundbr.-,Gleit-,Kippsich.",
                     "Entscheidung, ob Daten zur Grundbruch-, Gleit- und Kippsicherheit ausgegeben werden", 1,
                     results_help)},
      {PELLISTO_SLOT(earth_pressure_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 235, 180, 25}, "Erddruck, Stützline",
                     "Entscheidung, ob Daten zur Stützlinie in die Ausgabe aufgenommen werden", 1, results_help)},
      {PELLISTO_SLOT(max_nail_forces_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 255, 240, 25}, "maximale Nagel-/Ankerkräfte", "Ausgabe der maximalen Nagel-/Ankerkräfte", 1,
                     results_help)},
      {PELLISTO_SLOT(max_stage_nail_forces_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 280, 270, 20}, "max. Nagel-/Ankerkr. (Bauzustände)",
                     "Ausgabe der maximalen Nagel-/Ankerkräfte der Bauzustände", 0, results_help)},
      {PELLISTO_SLOT(internal_forces_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 295, 160, 25}, "Schnittkräfte", "Ausgabe der Schnittkräfte", 1, results_help)},
      {PELLISTO_SLOT(results_design_toggle), PELLISTO_SLOT(output_frame),
       output_switch({170, 295, 150, 25}, "Bemessung",
                     "Biegelinie und Schnittkräfte aus Erddruckberechnung in die Ausgabe aufnehmen", 1, results_help)},
  };
  // Copies the rows to the end. The source must be another vector, as inserting a range of a
  // vector into itself is not allowed.
  rows.insert(rows.end(), results.begin(), results.end());
  // The rows are 25 apart, from 170, where the results heading ends, to 320. The last one ends at
  // 345, inside the frame height of 350, so a further row would need a taller frame. Picture 5 has
  // to spell out width and height to reach the last value, which drops its scale entry.
  const std::vector<PictureRow> result_pictures = {
      {3, 170, "polygon. Gleitfl.. Bauzust.", "Daten zur Graphik der polygonalen Gleitflächen für die Bauzustände"},
      {4, 195, "polygon. Gleitfl. Endzust.", "Daten zur Graphik der polygonalen Gleitflächen für den Endzustand"},
      {5, 220, "Kräftevielecke", "Auswahl, ob Kraftevieleck graphisch ausgegeben wird", 170, 25, false},
      {6, 245, "kreisförmige Gleitflächen",
       "Entscheidung, ob Daten zur Graphik äußerenStandsicherheit ausgegeben werden", 180, 20},
      {7, 270, "Gleitkörper Grundbruch", "Entscheidung, ob Daten zur Graphik Gleitkörper Grundbruch ausgegeben werden"},
      {8, 295, "Erddruck, Stützlinie", "Ausgabe des Erddrucks und der Stützlinie graphisch"},
      {9, 320, "Schnittkräfte", "Ausgabe der Biegelinie und der Schnittkräfte aus Erddruck graphisch"},
  };
  // Adds three rows per picture and two for picture 5, so 20 rows for these seven pictures.
  for (const PictureRow& p : result_pictures) append_picture_row(rows, p, results_picture_help);
  // The short-printout switches start off. The nail capacity switch belongs to the numeric results
  // by its place at the lower left and by its help key, though its row stands in this last
  // portion.
  const std::vector<WidgetRow<Record>> printouts = {
      {PELLISTO_SLOT(short_printout_button),
       PELLISTO_SLOT(output_frame),
       {.kind = row_kind::push_button,
        .geometry = {350, 30, 110, 20},
        .caption = "Kurzausdruck",
        .tool_tip = "Kurzausdruck für Angaben und Ergebnisse",
        .callbacks = plain_select,
        .handler = output,
        .help = printout_help}},
      {PELLISTO_SLOT(long_printout_button),
       PELLISTO_SLOT(output_frame),
       {.kind = row_kind::push_button,
        .geometry = {490, 30, 110, 20},
        .caption = "Langausdruck",
        .callbacks = plain_select,
        .handler = output,
        .help = printout_help}},
      {PELLISTO_SLOT(short_input_toggle), PELLISTO_SLOT(output_frame),
       output_switch({350, 3, 130, 25}, "Kurzausdr. Angaben", "Kurzausdruck der Angaben in die Ausgabe übernehmen", 0,
                     printout_help)},
      {PELLISTO_SLOT(short_results_toggle), PELLISTO_SLOT(output_frame),
       output_switch({490, 3, 130, 25}, "Kurzausdr. Ergebn.", "Kurzausdruck der Ergebnisse in die Ausgabe übernehmen",
                     0, printout_help)},
      {PELLISTO_SLOT(nail_capacity_toggle), PELLISTO_SLOT(output_frame),
       output_switch({10, 320, 230, 20}, "Tragfähigkeit Nägel/Anker",
                     "Auswahl, ob die Ergebnisse zur Tragfähigkeit der Nägel/Anker ausgegeben werden.", 1,
                     results_help)},
  };
  // The full table now has 17 + 6 + 11 + 20 + 5 = 59 rows, a quick check after a change to one of
  // the portions.
  rows.insert(rows.end(), printouts.begin(), printouts.end());
  return rows;
}

// Gives building and naming the same list. The rows are put together on the first call only; after
// that the stored vector is returned, and callers get it as const so that neither can alter it for
// the other.
const std::vector<WidgetRow<Record>>& output_page_table() {
  static const std::vector<WidgetRow<Record>> rows = make_output_page_table();
  return rows;
}

}  // namespace

// Creates the page below the given tab box and keeps its handles in the global output page record.
void build_output_page(int32 tab_box) {
  // The page row has an empty parent slot, which the outside parent stands in for; the frame and
  // all else hang on slots of the record.
  build_widget_table(output_page_table(), core::output_page_widgets, {.outside_parent = tab_box});
}

// Extends the caller's list with the slots of this page, under the prefix "output_page".
void append_output_page_names(std::vector<NamedHandle>& out) {
  // Goes through the same 59 rows as the build call, so a widget without a row gets no name here
  // either.
  append_named_slots(output_page_table(), core::output_page_widgets, "output_page", 0, out);
}

}  // namespace gui
