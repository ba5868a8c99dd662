// The page "Bemessung": the reinforced-concrete design of the facing, with its tab box and the
// sub-pages "Kenndaten" (design switch, design code, materials and covers per wall section),
// "ON B 4700", "DIN 1045-1" and "EC 2 (A,D)" (the options of the bending design, the punching
// check and the partial factors of each code). Every input widget reports to the design handler.
#include <string>
#include <utility>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using Record = core::DesignPageWidgets;

// Shared by the helpers below and by the rows written out in full, so both report to the same
// place. Two rows name other handlers: the tab box uses `main_tab_change`, and the factor frame of
// "ON B 4700" uses `design_factor_frame`.
constexpr row_handler design = row_handler::design_tab;

// The design divides by the factors on concrete and steel: a typed 0 would divide by zero, so
// their fields take nothing below the smallest value their two decimals show, and nothing above
// what their six characters show.
constexpr float smallest_divisor_factor = 0.01f;
// Tied to the `value_width` of 6 in `factor`: "999.99" is three digits, the point and two
// decimals, which makes six characters, while "1000.00" would need seven. Change the width or the
// decimals and this limit has to follow.
constexpr float largest_factor = 999.99f;

// Gives a text row that reports nothing: neither callbacks nor a handler are named, so both keep
// the defaults of `WidgetSpec`. The helper does not know the parent or the slot; those stand
// beside it in the table row, which is why one helper serves every sub-page.
WidgetSpec label(RowGeometry g, const char* caption) {
  // Designated initialisers have to follow the order in which `WidgetSpec` declares its members,
  // and a member left out takes its default. A setting added to one of these helpers must
  // therefore go in at its declared place, or the code does not compile.
  return {.kind = row_kind::label, .geometry = g, .caption = caption};
}

// Bold in every case, unlike the `heading` of the checks pages, where that is a choice. The
// heading of the DIN factor frame is written out in the table instead, because it also sets
// `text_words` and `scroll_mode`, which this helper cannot pass on.
WidgetSpec heading(RowGeometry g, const char* caption, int32 capacity = default_text_capacity) {
  // The capacity is passed through unchanged. The heading "Wandkennwerte Bemessung " asks for 150;
  // the other callers leave it at `default_text_capacity`.
  return {.kind = row_kind::heading, .geometry = g, .caption = caption, .bold = true, .capacity = capacity};
}

// Panel type 5 is this page's usual frame, and the factor frame of EC 2 asks for 6. The factor
// frame of "ON B 4700" does not come from here because it needs callbacks and a handler; since its
// row names no panel type, it gets the default of `WidgetSpec` and not the 5 given here.
WidgetSpec frame(RowGeometry g, int32 panel_type = 5) {
  return {.kind = row_kind::frame, .geometry = g, .panel_type = panel_type};
}

// Serves the page "Bemessung" itself as well as its four sub-pages. What makes one of them the
// outer page is its table row, not this spec: that row has an empty parent slot, while the
// sub-pages name `design_tab_box` as their parent.
WidgetSpec sub_page(RowGeometry g, const char* caption, const char* tool_tip) {
  // The panel type is fixed at 6 here, whereas `tab_page` of the checks pages leaves it at the
  // default. An empty tool tip is passed on as it is, as "Kenndaten" does.
  return {.kind = row_kind::tab_page, .geometry = g, .caption = caption, .tool_tip = tool_tip, .panel_type = 6};
}

// The height in `g` is not the room the list takes up among its neighbours. In the first DIN frame
// the list at y = 30 has a height of 100, yet the next one in the same column starts at y = 60.
// Space rows by their y values, not by y plus height.
WidgetSpec list(RowGeometry g, const char* tool_tip, std::vector<std::string> entries) {
  // The entries arrive by value and are moved on, so the vector built at the call is not copied
  // again on its way into the spec.
  return {.kind = row_kind::choice_list,
          .geometry = g,
          .tool_tip = tool_tip,
          .entries = std::move(entries),
          .callbacks = plain_select,
          .handler = design};
}

// A partial factor: 6 characters with 2 decimals; a divisor keeps above 0.
WidgetSpec factor(RowGeometry g, const char* tool_tip, float value, bool divisor) {
  // For a divisor the limits are 0.01 and 999.99. Otherwise both limits are 0, and equal limits
  // mean that the field has none, so 0.0f as `max_value` does not hold the field at 0. The factors
  // on actions, such as 1.35 for permanent actions in EC 2, take this second way; concrete (1.5)
  // and steel (1.15) take the first. Passing `false` for a factor the design divides by would let
  // a typed 0 through.
  return {.kind = row_kind::value_field,
          .geometry = g,
          .tool_tip = tool_tip,
          .value = value,
          .value_width = 6,
          .min_value = divisor ? smallest_divisor_factor : 0.0f,
          .max_value = divisor ? largest_factor : 0.0f,
          .callbacks = plain_select,
          .handler = design};
}

// One button for each of the three codes. Caption, tool tip and handler are the same in all three,
// and the specs differ in geometry alone, so the text cannot tell which code's button was pressed;
// their slots in the record are separate.
WidgetSpec defaults_button(RowGeometry g) {
  // The callbacks are `select`, not the `plain_select` of the lists, toggles and value fields. The
  // spec carries no factors: the values the fields start with stand in their own rows of the
  // table.
  return {.kind = row_kind::push_button,
          .geometry = g,
          .caption = "Anfangswerte",
          .tool_tip = "Anfangswerte für Teilsicherheiten setzen",
          .callbacks = select,
          .handler = design};
}

// Used by the DIN and the EC 2 sub-page, each with a slot of its own, so the two switches are
// separate widgets. The sub-page "ON B 4700" has no punching frame.
WidgetSpec punching_toggle(RowGeometry g) {
  // State 1 is set here explicitly. The switch for the whole design, `design_toggle`, is written
  // out in the table without a state and so starts with the default of `WidgetSpec`.
  return {.kind = row_kind::toggle,
          .geometry = g,
          .caption = "Nachweis führen",
          .state = 1,
          .callbacks = plain_select,
          .handler = design};
}

// A plate table: per wall section the shape and size of the nail and of the anchor plates.
WidgetSpec plate_table(RowGeometry g, const char* tool_tip, std::vector<int32> widths) {
  // The column count, the titles split by "|" and `widths` must agree: six of each. The widths
  // plus the 75 of the row titles should also fit the table's width. For DIN, 78 + 45 + 42 + 75 +
  // 43 + 41 = 324, and with 75 that is 399 of 405; for EC 2 it is 336 + 75 = 411 of 415.
  // `wall_section_rows` goes into both the row count and the cell sizes, so the two change
  // together.
  return {.kind = row_kind::value_table,
          .geometry = g,
          .tool_tip = tool_tip,
          .scroll_mode = -1,
          .columns = 6,
          .rows = core::wall_section_rows,
          .row_title_width = 75,
          .column_title_height = 25,
          .column_titles = "Form N|N d,h|N b|Form A|A d,h|A b",
          .row_titles = "*digits",
          .array_mode = 4,
          .cell_sizes = column_cell_sizes(widths, core::wall_section_rows, 22),
          .callbacks = plain_select_change | cell_lists,
          .handler = design};
}

// The single description of the page, from which both the building and the slot names are taken.
// Each row gives the widget's slot, its parent's slot and its spec. A parent stands in an earlier
// row than its children, because its handle has to be there before a child can be attached to it;
// keep that order when moving rows. The index in `PELLISTO_SLOT_AT` starts at 1 in each label
// array used here and picks the slot, not the place in the table, so inserting a row does not
// renumber the others.
const std::vector<WidgetRow<Record>>& design_page_table() {
  // Built on the first call and kept from then on, so the strings and vectors of all rows are set
  // up once, whichever of the two public functions runs first. Being `const`, the table holds
  // starting values only; what the user enters later is not written back to it.
  static const std::vector<WidgetRow<Record>> rows = {
      // Page and tab box.
      {PELLISTO_SLOT(design_page), {}, sub_page({70, 10, 175, 125}, "Bemessung", "Daten zur Bemessung")},
      {PELLISTO_SLOT(design_tab_box),
       PELLISTO_SLOT(design_page),
       {.kind = row_kind::tab_box,
        .geometry = {10, 10, 630, 440},
        .callbacks = plain,
        .handler = row_handler::main_tab_change}},

      // "Kenndaten".
      {PELLISTO_SLOT(basics_subpage), PELLISTO_SLOT(design_tab_box), sub_page({330, 10, 175, 125}, "Kenndaten", "")},
      {PELLISTO_SLOT(basics_frame), PELLISTO_SLOT(basics_subpage), frame({10, 10, 610, 310})},
      {PELLISTO_SLOT(basics_heading), PELLISTO_SLOT(basics_frame),
       heading({10, 98, 280, 25}, "Wandkennwerte Bemessung ", 150)},
      {PELLISTO_SLOT(design_switch_label), PELLISTO_SLOT(basics_frame),
       label({20, 120, 230, 25}, "Stahlbetonbemessung durchführen ")},
      {PELLISTO_SLOT(design_toggle),
       PELLISTO_SLOT(basics_frame),
       {.kind = row_kind::toggle,
        .geometry = {280, 120, 25, 25},
        .tool_tip = "Auswahl, ob Stahlbetonbemessung erfolgt",
        .callbacks = plain_select,
        .handler = design}},
      {PELLISTO_SLOT(design_code_label), PELLISTO_SLOT(basics_frame), label({20, 145, 160, 25}, "Norm für Bemessung ")},
      {PELLISTO_SLOT(design_code_list), PELLISTO_SLOT(basics_frame),
       list({190, 145, 110, 120}, "Norm für Bemessung aus Menü auswählen",
            {"ON B 4700", "DIN 1045-1", "EC 2 (A)", "EC 2 (D)"})},
      {PELLISTO_SLOT(design_section_table),
       PELLISTO_SLOT(basics_frame),
       {.kind = row_kind::value_table,
        .geometry = {10, 170, 590, 140},
        .tool_tip = "Angabe der Daten zur Bemessung für Wandabschnitte",
        .scroll_mode = -1,
        .columns = 5,
        .rows = core::wall_section_rows,
        .row_title_width = 75,
        .column_title_height = 25,
        .column_titles = "Beton|Stahl|R-abst.erds.|R-abst.lufts.|Min. N-/A-Abst.",
        .row_titles = "*digits",
        .array_mode = 4,
        .cell_sizes = column_cell_sizes({103, 99, 102, 102, 100}, core::wall_section_rows, 22),
        .callbacks = plain_select_change | cell_lists,
        .handler = design}},
      {PELLISTO_SLOT(note_heading), PELLISTO_SLOT(basics_frame), heading({10, 3, 90, 25}, "Hinweis: ")},
      {PELLISTO_SLOT_AT(note_lines, 1), PELLISTO_SLOT(basics_frame),
       label({10, 30, 590, 25}, "Teilsicherheiten für die Bemessung werden für die Stahlbetonbemessung und für ")},
      {PELLISTO_SLOT_AT(note_lines, 2), PELLISTO_SLOT(basics_frame),
       label({10, 50, 590, 25}, "den Erddruck auf die Wand verwendet. Wird keine Bemessung durchgeführt, so werden ")},
      {PELLISTO_SLOT_AT(note_lines, 3), PELLISTO_SLOT(basics_frame),
       label({10, 70, 590, 25}, "die Teilsicherheiten für den Erddruck bei der Erddruckberechnung abgefragt. ")},

      // "ON B 4700".
      {PELLISTO_SLOT(onorm_subpage), PELLISTO_SLOT(design_tab_box),
       sub_page({0, 10, 175, 125}, "ON B 4700", "Daten zur Bemessung nach ON B 4700")},
      {PELLISTO_SLOT(onorm_upper_frame), PELLISTO_SLOT(onorm_subpage), frame({10, 10, 610, 65})},
      {PELLISTO_SLOT(onorm_bending_heading), PELLISTO_SLOT(onorm_upper_frame),
       heading({10, 3, 160, 25}, "Biegebewehrung ")},
      {PELLISTO_SLOT(onorm_arrangement_label), PELLISTO_SLOT(onorm_upper_frame),
       label({180, 3, 160, 25}, "Art der Bewehrung ")},
      {PELLISTO_SLOT(onorm_output_label), PELLISTO_SLOT(onorm_upper_frame),
       label({420, 3, 160, 20}, "Ergebnisausgabe ")},
      {PELLISTO_SLOT(onorm_arrangement_list), PELLISTO_SLOT(onorm_upper_frame),
       list({180, 30, 170, 100}, "Symmetrische Bewehrung oder minimale Bewehrung",
            {"Aso + Asu Minimum", "Aso, Asu symmetrisch"})},
      {PELLISTO_SLOT(onorm_output_list), PELLISTO_SLOT(onorm_upper_frame),
       list({420, 30, 170, 100}, "Umfang der Ausgabe der Ergebnisse",
            {"Min. v. Mindestbew., As", "Max. v. Mindestbew., As", "Mindestbewehrung u. As"})},
      {PELLISTO_SLOT(onorm_factor_frame),
       PELLISTO_SLOT(onorm_subpage),
       {.kind = row_kind::frame,
        .geometry = {10, 220, 610, 95},
        .callbacks = select,
        .handler = row_handler::design_factor_frame}},
      {PELLISTO_SLOT(onorm_factors_heading), PELLISTO_SLOT(onorm_factor_frame),
       heading({10, 3, 200, 25}, "Teilsicherheiten ")},
      {PELLISTO_SLOT(onorm_permanent_label), PELLISTO_SLOT(onorm_factor_frame),
       label({10, 30, 190, 25}, "ständige Einwirkungen ")},
      {PELLISTO_SLOT(onorm_variable_label), PELLISTO_SLOT(onorm_factor_frame),
       label({10, 60, 190, 25}, "veränderliche Einwirkungen ")},
      {PELLISTO_SLOT(onorm_concrete_label), PELLISTO_SLOT(onorm_factor_frame), label({280, 60, 70, 25}, "Beton ")},
      {PELLISTO_SLOT(onorm_steel_label), PELLISTO_SLOT(onorm_factor_frame), label({460, 60, 70, 25}, "Stahl ")},
      {PELLISTO_SLOT(onorm_permanent_field), PELLISTO_SLOT(onorm_factor_frame),
       factor({210, 30, 50, 25}, "Teilsicherheitsbeiwert für ständige Einwirkungen", 1.0f, false)},
      {PELLISTO_SLOT(onorm_variable_field), PELLISTO_SLOT(onorm_factor_frame),
       factor({210, 60, 50, 25}, "Teilsicherheitsbeiwert für veränderliche Einwirkungen", 1.0f, false)},
      {PELLISTO_SLOT(onorm_concrete_field), PELLISTO_SLOT(onorm_factor_frame),
       factor({380, 60, 50, 25}, "Teilsicherheitsbeiwert für Beton", 1.5f, true)},
      {PELLISTO_SLOT(onorm_steel_field), PELLISTO_SLOT(onorm_factor_frame),
       factor({550, 60, 50, 25}, "Teilsicherheitsbeiwert für Stahl", 1.15f, true)},
      {PELLISTO_SLOT(onorm_initial_values_button), PELLISTO_SLOT(onorm_factor_frame),
       defaults_button({460, 10, 140, 25})},

      // "DIN 1045-1", frame 1: the bending design.
      {PELLISTO_SLOT(din_subpage), PELLISTO_SLOT(design_tab_box),
       sub_page({10, 10, 175, 125}, "DIN 1045-1", "Daten zur Bemessung nach DIN 1045-1")},
      {PELLISTO_SLOT(din_frame_1), PELLISTO_SLOT(din_subpage), frame({10, 10, 610, 120})},
      {PELLISTO_SLOT_AT(din_labels, 1), PELLISTO_SLOT(din_frame_1), heading({10, 3, 140, 25}, "Biegebewehrung ")},
      {PELLISTO_SLOT_AT(din_labels, 2), PELLISTO_SLOT(din_frame_1), label({380, 5, 140, 20}, "Art der Bewehrung ")},
      {PELLISTO_SLOT_AT(din_labels, 3), PELLISTO_SLOT(din_frame_1), label({10, 30, 130, 20}, "Ergebnisausgabe ")},
      {PELLISTO_SLOT(din_arrangement_list), PELLISTO_SLOT(din_frame_1),
       list({380, 30, 220, 100}, "Wahl, ob symmetrische Bewehrung erfolgt", {"nicht symmetrisch", "symmetrisch"})},
      {PELLISTO_SLOT(din_minimum_switch_list), PELLISTO_SLOT(din_frame_1),
       list({140, 30, 200, 100}, "Wahl, wie Mindestbewehrung berücksichtigt wird",
            {"ohne Berücksicht.. Mind.bew.", "mit Berücksicht. Mind.bew."})},
      {PELLISTO_SLOT_AT(din_labels, 4), PELLISTO_SLOT(din_frame_1), label({10, 60, 130, 25}, "Mindestbewehrung ")},
      {PELLISTO_SLOT(din_minimum_option_list), PELLISTO_SLOT(din_frame_1),
       list({140, 60, 130, 100}, "Wahl, in welcher größe die Mindestbewehrung erfolgt",
            {"nach DIN 1045-1", "Eingabewert"})},
      {PELLISTO_SLOT_AT(din_labels, 5), PELLISTO_SLOT(din_frame_1), label({270, 60, 30, 25}, "(%) ")},
      {PELLISTO_SLOT(din_percentage_field),
       PELLISTO_SLOT(din_frame_1),
       {.kind = row_kind::value_field,
        .geometry = {300, 60, 40, 25},
        .tool_tip = "Vorgabe der Mindestbewehrung",
        .decimals = 3,
        .min_value = 0.0f,
        .max_value = 1000.0f,
        .callbacks = plain_select,
        .handler = design}},
      {PELLISTO_SLOT_AT(din_labels, 6), PELLISTO_SLOT(din_frame_1),
       label({380, 60, 190, 25}, "Begrenzung der Neutralachse ")},
      {PELLISTO_SLOT(din_neutral_axis_list), PELLISTO_SLOT(din_frame_1),
       list({380, 90, 220, 100}, "Wahl, ob eine Begrenzung der Neutralachse erfolgt",
            {"keine Begrenzung", "Verhältnis x/d lt. Abs. 8.2.(3)", "Verhältnis x/d lt. Abs. 8.4.1.(3)"})},
      {PELLISTO_SLOT_AT(din_labels, 7), PELLISTO_SLOT(din_frame_1), label({10, 90, 160, 25}, "Stabdurchmesser (mm) ")},
      {PELLISTO_SLOT(din_bar_diameter_field),
       PELLISTO_SLOT(din_frame_1),
       {.kind = row_kind::value_field,
        .geometry = {220, 90, 50, 25},
        .tool_tip = "Größe des Stabdurchmessers",
        .decimals = 0,
        .min_value = 0.0f,
        .max_value = 1000.0f,
        .callbacks = plain_select,
        .handler = design}},

      // "DIN 1045-1", frame 2: the punching check.
      {PELLISTO_SLOT(din_frame_2), PELLISTO_SLOT(din_subpage), frame({10, 135, 420, 185})},
      {PELLISTO_SLOT(din_punching_label), PELLISTO_SLOT(din_frame_2), heading({10, 3, 120, 25}, "Durchstanzen ")},
      {PELLISTO_SLOT(din_punching_toggle), PELLISTO_SLOT(din_frame_2), punching_toggle({120, 3, 150, 25})},
      {PELLISTO_SLOT(din_plate_table), PELLISTO_SLOT(din_frame_2),
       plate_table({5, 30, 405, 140}, "Angaben zu den Nagl- und Ankerplatten", {78, 45, 42, 75, 43, 41})},

      // "DIN 1045-1", frame 3: the partial factors; button and load-case class before the labels.
      {PELLISTO_SLOT(din_frame_3), PELLISTO_SLOT(din_subpage), frame({440, 135, 180, 185})},
      {PELLISTO_SLOT_AT(din_factor_labels, 1),
       PELLISTO_SLOT(din_frame_3),
       {.kind = row_kind::heading,
        .geometry = {10, 3, 130, 25},
        .caption = "Teilsicherheiten ",
        .bold = true,
        .text_words = {0, 12, 21, 3},
        .scroll_mode = -1}},
      {PELLISTO_SLOT(din_initial_values_button), PELLISTO_SLOT(din_frame_3), defaults_button({55, 30, 110, 23})},
      {PELLISTO_SLOT(din_load_case_list), PELLISTO_SLOT(din_frame_3),
       list({55, 55, 110, 100}, "Wahl der Lastfallklasse", {"Regelfall", "Ausnahmefall", "Sonderlastfall"})},
      {PELLISTO_SLOT_AT(din_factor_labels, 2), PELLISTO_SLOT(din_frame_3),
       label({10, 80, 105, 25}, "ständige Einwirk. ")},
      {PELLISTO_SLOT(din_permanent_field), PELLISTO_SLOT(din_frame_3),
       factor({115, 80, 50, 25}, "Teilsicherheitsbeiwert für ständige Einwirkungen", 1.0f, false)},
      {PELLISTO_SLOT_AT(din_factor_labels, 3), PELLISTO_SLOT(din_frame_3),
       label({10, 105, 105, 25}, "veränderl. Einwirk. ")},
      {PELLISTO_SLOT(din_variable_field), PELLISTO_SLOT(din_frame_3),
       factor({115, 105, 50, 25}, "Teilsicherheitsbeiwert für veränderliche Einwirkungen", 1.0f, false)},
      {PELLISTO_SLOT_AT(din_factor_labels, 4), PELLISTO_SLOT(din_frame_3), label({10, 130, 60, 25}, "Beton ")},
      {PELLISTO_SLOT(din_concrete_field), PELLISTO_SLOT(din_frame_3),
       factor({115, 130, 50, 25}, "Teilsicherheitsbeiwert für Beton", 1.5f, true)},
      {PELLISTO_SLOT_AT(din_factor_labels, 5), PELLISTO_SLOT(din_frame_3), label({10, 155, 60, 25}, "Stahl ")},
      {PELLISTO_SLOT(din_steel_field), PELLISTO_SLOT(din_frame_3),
       factor({115, 155, 50, 25}, "Teilsicherheitsbeiwert für Stahl", 1.15f, true)},

      // "EC 2 (A,D)", frame 1: the bending design.
      {PELLISTO_SLOT(ec2_subpage), PELLISTO_SLOT(design_tab_box),
       sub_page({10, 10, 175, 125}, "EC 2 (A,D)",
                "Bemessung nach ON EN 1992-1-1, ON B 1992-1-1, DIN EN 1992-1-1(/NA)")},
      {PELLISTO_SLOT(ec2_frame_1), PELLISTO_SLOT(ec2_subpage), frame({10, 10, 610, 65})},
      {PELLISTO_SLOT_AT(ec2_labels, 1), PELLISTO_SLOT(ec2_frame_1), heading({10, 3, 160, 25}, "Biegebewehrung ")},
      {PELLISTO_SLOT_AT(ec2_labels, 2), PELLISTO_SLOT(ec2_frame_1), label({180, 3, 160, 25}, "Art der Bewehrung ")},
      {PELLISTO_SLOT_AT(ec2_labels, 3), PELLISTO_SLOT(ec2_frame_1), label({420, 3, 160, 20}, "Mindestbewehrung ")},
      {PELLISTO_SLOT(ec2_arrangement_list), PELLISTO_SLOT(ec2_frame_1),
       list({180, 30, 170, 100}, "Symmetrische Bewehrung oder minimale Bewehrung",
            {"Aso + Asu Minimum", "Aso, Asu symmetrisch"})},
      {PELLISTO_SLOT(ec2_minimum_list), PELLISTO_SLOT(ec2_frame_1),
       list({420, 30, 170, 100}, "Umfang der Ausgabe der Ergebnisse",
            {"ohne Mindestbewehrung", "mit Mindestbewehrung"})},

      // "EC 2 (A,D)", frame 2: the punching check.
      {PELLISTO_SLOT(ec2_frame_2), PELLISTO_SLOT(ec2_subpage), frame({10, 80, 435, 180})},
      {PELLISTO_SLOT(ec2_punching_label), PELLISTO_SLOT(ec2_frame_2), heading({10, 3, 120, 25}, "Durchstanzen ")},
      {PELLISTO_SLOT(ec2_punching_toggle), PELLISTO_SLOT(ec2_frame_2), punching_toggle({130, 3, 150, 25})},
      {PELLISTO_SLOT(ec2_plate_table), PELLISTO_SLOT(ec2_frame_2),
       plate_table({10, 30, 415, 140}, "", {80, 44, 44, 80, 44, 44})},

      // "EC 2 (A,D)", frame 3: the partial factors, the button last.
      {PELLISTO_SLOT(ec2_frame_3), PELLISTO_SLOT(ec2_subpage), frame({450, 80, 170, 180}, 6)},
      {PELLISTO_SLOT_AT(ec2_factor_labels, 1), PELLISTO_SLOT(ec2_frame_3),
       heading({10, 3, 130, 25}, "Teilsicherheiten ")},
      {PELLISTO_SLOT_AT(ec2_factor_labels, 2), PELLISTO_SLOT(ec2_frame_3), label({10, 60, 100, 25}, "ständ.Einw. ")},
      {PELLISTO_SLOT(ec2_permanent_field), PELLISTO_SLOT(ec2_frame_3),
       factor({110, 60, 50, 25}, "Teilsicherheitsbeiwert für ständige Einwirkungen", 1.35f, false)},
      {PELLISTO_SLOT_AT(ec2_factor_labels, 3), PELLISTO_SLOT(ec2_frame_3), label({10, 90, 100, 25}, "veränd.Einw. ")},
      {PELLISTO_SLOT(ec2_variable_field), PELLISTO_SLOT(ec2_frame_3),
       factor({110, 90, 50, 25}, "Teilsicherheitsbeiwert für veränderliche Einwirkungen", 1.5f, false)},
      {PELLISTO_SLOT_AT(ec2_factor_labels, 4), PELLISTO_SLOT(ec2_frame_3), label({10, 120, 70, 25}, "Beton ")},
      {PELLISTO_SLOT(ec2_concrete_field), PELLISTO_SLOT(ec2_frame_3),
       factor({110, 120, 50, 25}, "Teilsicherheitsbeiwert für Beton", 1.5f, true)},
      {PELLISTO_SLOT_AT(ec2_factor_labels, 5), PELLISTO_SLOT(ec2_frame_3), label({10, 150, 70, 25}, "Stahl ")},
      {PELLISTO_SLOT(ec2_steel_field), PELLISTO_SLOT(ec2_frame_3),
       factor({110, 150, 50, 25}, "Teilsicherheitsbeiwert für Stahl", 1.15f, true)},
      {PELLISTO_SLOT(ec2_initial_values_button), PELLISTO_SLOT(ec2_frame_3), defaults_button({50, 30, 110, 25})},
  };
  // Returned by reference to the static table, so it outlives the call and the callers need no
  // copy.
  return rows;
}

}  // namespace

// `tab_box` must already exist, as the page is attached to it. The handles go into the one global
// record `core::design_page_widgets`, so the page is meant to be built once: a second call would
// put new handles in place of the first ones.
void build_design_page(int32 tab_box) {
  // `outside_parent` is for rows with an empty parent slot, and here that is just the first one,
  // `design_page`. The other rows find their parent in the record that this same call fills.
  build_widget_table(design_page_table(), core::design_page_widgets, {.outside_parent = tab_box});
}

// Adds to the end of `out` and leaves the clearing to the caller, so the names of several pages
// can be gathered in one vector.
void append_design_page_names(std::vector<NamedHandle>& out) {
  // Table and record are the same as in `build_design_page`, so a row added to the table gets its
  // name here without a second list to maintain. The prefix "design_page" sets these slots apart
  // from those of other pages, such as "checks_page".
  append_named_slots(design_page_table(), core::design_page_widgets, "design_page", 0, out);
}

}  // namespace gui
