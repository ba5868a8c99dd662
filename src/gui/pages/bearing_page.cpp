// The sub-page "Grundbr./Erddr." of "Nachweise": the switches of the bearing-capacity,
// sliding and overturning checks of the nailed block with the method, the load-case class or
// design situation of their partial factors and the factor entries themselves, and the earth
// pressure and internal forces of the facing with the redistribution figure and its factors.
#include <string>
#include <utility>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/pages/checks_pages.h"
#include "gui/pages/checks_rows.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using namespace checks_rows;
using Record = core::ChecksPageWidgets;

// Each row joins the slot of a Record member, the slot of its parent and the spec of the widget to
// create. The sub-page row leaves its parent empty and so hangs on the outside parent that
// build_bearing_page supplies. Building and naming both read these rows, so a widget added here
// reaches both. A frame's row stands ahead of the rows that name it as parent, and new rows should
// keep that order. The partial-factor entries stay out of this table because
// find_bearing_factor_target resolves their codes apart from the chain.
const std::vector<WidgetRow<Record>>& bearing_page_table() {
  // A slot stands for a place in Record, not for a widget handle. The rows can therefore be set up
  // before a single frame exists, and the record itself is handed over separately when the table
  // is built or named.
  const auto f1 = PELLISTO_SLOT(bearing_frame);
  // Several widgets of this frame share a place: labels 2 and 3 both lie at {20, 65, 130, 25}, and
  // the load-case, situation and class lists all lie at {150, 65, 125, 100}. Moving one of them
  // means moving its counterparts too. The factor entries start at y 90, directly below this line
  // of choices.
  const auto f2 = PELLISTO_SLOT(bearing_factor_frame);
  // The third frame lies under the other two: frame 2 ends at y 10 + 230 = 240 and this one starts
  // at 250. Its width of 610 from x 10 reaches 620, the right edge of frame 2 (320 + 300). Raising
  // the height of frame 2 by more than 10 would make them overlap.
  const auto f3 = PELLISTO_SLOT(earth_pressure_frame);
  // The rows are set up on the first call only; later calls compute f1 to f3 again but leave the
  // vector as it is. Nothing that changes while the program runs may therefore go into a row.
  static const std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(bearing_subpage),
       {},
       tab_page({350, 10, 175, 125}, "Grundbr./Erddr.",
                "Daten zum Grundbruch, Gleit- und Kippsicherheit und zum Erddruck und den Schnittkräften")},
      // Frame 1: the three checks, the method and the optimised lengths.
      {f1, PELLISTO_SLOT(bearing_subpage), frame({10, 10, 300, 200})},
      {PELLISTO_SLOT_AT(bearing_labels, 1), f1,
       with_capacity(bold_heading({10, 3, 270, 20}, "Grundbruch-, Gleit-, Kippsicherheit "), 150)},
      {PELLISTO_SLOT_AT(bearing_labels, 2), f1, label({20, 30, 180, 25}, "Grundbruchberechnung ")},
      {PELLISTO_SLOT(bearing_toggle), f1,
       toggle({280, 30, 15, 25}, "", "Entscheidung, ob Grundbruchsicherheit berechnet wird", 1)},
      {PELLISTO_SLOT_AT(bearing_labels, 3), f1, label({20, 60, 160, 25}, "Gleitsicherheit ")},
      {PELLISTO_SLOT(sliding_toggle), f1,
       toggle({280, 60, 15, 25}, "", "Entscheidung, ob Gleitsicherheit berechnet wird", 1)},
      {PELLISTO_SLOT_AT(bearing_labels, 4), f1, label({20, 90, 130, 25}, "Kippsicherheit ")},
      {PELLISTO_SLOT(overturning_toggle), f1,
       toggle({280, 90, 15, 25}, "", "Entscheidung, ob Kippsicherheit berechnet wird", 1)},
      {PELLISTO_SLOT_AT(bearing_labels, 5), f1, label({20, 120, 60, 25}, "Nachweis ")},
      {PELLISTO_SLOT(bearing_method_list), f1,
       list({80, 120, 215, 150}, "Wahl des Verfahrens/ der Tragfähigkeitsbeiwerte/ der Vorschrift",
            {"Global, ON B 4432", "Global, DIN 4017 (1979)", "Global, Pregl", "Teils., ON B 4435-2",
             "Teils., DIN 4017(1979), 1054(2005)", "Teils., DIN 4017(2006), 1054(2005)",
             "Teils., EC 7 (A, ON B 4435-2)", "Teils., EC 7 (D, DIN 1054:2021-4)", "Teils., EC 7 (A, ON B 1997-1-2)"})},
      {PELLISTO_SLOT_AT(bearing_labels, 6), f1,
       label({20, 150, 240, 25}, "Optimierte Nagel-/Ankerlängen Endzust. ",
             "Auswahl, ob optimierte Nagellängen des Endzustands verwendet werden")},
      {PELLISTO_SLOT(bearing_optimised_lengths_toggle), f1,
       toggle({280, 150, 15, 25}, "", "Auswahl, ob optimierte Nagellängen des Endzustands verwendet werden", 1)},
      // Frame 2: the choice of the bearing-capacity partial factors; the input panels add the
      // factor entries below it.
      {f2, PELLISTO_SLOT(bearing_subpage), frame({320, 10, 300, 230})},
      {PELLISTO_SLOT_AT(bearing_factor_labels, 1), f2,
       with_capacity(bold_heading({10, 3, 280, 20}, "Teilsicherheitsbeiwerte Grundbruch "), 150)},
      {PELLISTO_SLOT_AT(bearing_factor_labels, 2), f2, label({20, 65, 130, 25}, "Lastfallklasse ")},
      {PELLISTO_SLOT(bearing_load_case_list), f2,
       list({150, 65, 125, 100}, "Wahl der Lastfallklasse", {"GZ 1B, LF 1", "GZ 1B, LF 2", "GZ 1B, LF 3"})},
      {PELLISTO_SLOT(bearing_initial_values_button), f2,
       button({110, 30, 170, 25}, "Anfangswerte setzen",
              "Anfangswerte der Telsicheheitsbeiwerte für gewählte Lastfallklasse")},
      {PELLISTO_SLOT_AT(bearing_factor_labels, 3), f2, label({20, 65, 130, 25}, "Bemessungssituation ")},
      {PELLISTO_SLOT(bearing_situation_list), f2,
       list({150, 65, 125, 100}, "Auswahl der Bemessungssituation", {"NV 2, BS 1", "NV 2, BS 2", "NV 2, BS 3"})},
      {PELLISTO_SLOT(bearing_class_list), f2,
       list({150, 65, 125, 100}, "Auswahl der Lastfallklasse",
            {"1 (Regelfall)", "2 (Ausnahmefall)", "3 (Sonderlastfall)"})},
      // Frame 3: earth pressure and internal forces of the facing.
      {f3, PELLISTO_SLOT(bearing_subpage), frame({10, 250, 610, 100}, 6)},
      {PELLISTO_SLOT_AT(earth_pressure_labels, 1), f3, bold_heading({10, 3, 250, 25}, "Erddruck und Schnittkräfte ")},
      {PELLISTO_SLOT(earth_pressure_forces_toggle), f3,
       toggle({280, 10, 20, 25}, "", "Entscheidung, ob Erddruck und Schnittkräfte berechnet werden", 1)},
      {PELLISTO_SLOT_AT(earth_pressure_labels, 2), f3, label({320, 10, 100, 25}, "Umlagerung ")},
      {PELLISTO_SLOT(redistribution_list), f3,
       list({450, 10, 150, 100}, "Auswahl der Art der Umlagerung",
            {"rechteckig", "trapezförmig 1:2", "dreieckig", "Dreieck+Rechteck"})},
      {PELLISTO_SLOT_AT(earth_pressure_labels, 3), f3, label({320, 40, 200, 25}, "Abminderungsfaktor akt. Erddr. ")},
      {PELLISTO_SLOT(reduction_factor_field), f3,
       field({560, 40, 40, 25}, "Abminderungsfaktor für Erddruck bei Umlagerung", 0.85f, 0.0f, 1.0f)},
      {PELLISTO_SLOT_AT(earth_pressure_labels, 4), f3, label({10, 40, 200, 25}, "Ständige Einwirkungen ")},
      {PELLISTO_SLOT(earth_pressure_permanent_field), f3,
       factor_field({240, 40, 50, 25}, "Teilsicherheit für ständige Einwirkungen", 1.35f)},
      {PELLISTO_SLOT_AT(earth_pressure_labels, 5), f3, label({10, 70, 220, 25}, "Veränderliche Einwirkungen ")},
      {PELLISTO_SLOT(earth_pressure_variable_field), f3,
       factor_field({240, 70, 50, 25}, "", 1.5f)},
  };
  return rows;
}

// A factor entry of the bearing panel: its codes are compared after the chain, with the widgets
// that live in arrays.
WidgetSpec bearing_factor(RowGeometry g, std::string tool_tip) {
  // Without a value argument the entry takes the default of factor_field, unlike the two earth
  // pressure factors, which pass 1.35 and 1.5. The tool tip is taken by value so that it can be
  // moved on without another copy.
  WidgetSpec w = factor_field(g, std::move(tool_tip));
  // This replaces whatever handler factor_field has put into the spec, so it must come after that
  // call. Geometry, tool tip and the other settings stay those of an ordinary factor field.
  w.handler = row_handler::bearing_factor_field;
  return w;
}

// The partial-factor entries of the bearing panel: the soil factors, and in the same places the
// factors of the actions and resistances; the masks show the group of the chosen method.
const std::vector<WidgetRow<Record>>& bearing_factor_table() {
  // Every row here has this frame as its parent, and none leaves the parent empty. The table can
  // thus be built without an outside parent, but only once the frame has been created.
  const auto f = PELLISTO_SLOT(bearing_factor_frame);
  // Two groups overlap. The soil factors use the lines at y 90 and 115, and the factors of actions
  // and resistances use the five lines from y 90 to 190 in steps of 25. The entry for the friction
  // angle and the one for permanent actions, for example, both lie at {225, 90, 50, 25}. The last
  // line ends at 190 + 25 = 215, inside the frame's height of 230.
  static const std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(bearing_phi_factor_label), f, label({20, 90, 120, 25}, "Reibungswinkel ")},
      {PELLISTO_SLOT(bearing_c_factor_label), f, label({20, 115, 100, 25}, "Kohäsion ")},
      {PELLISTO_SLOT(bearing_phi_factor_entry), f,
       bearing_factor({225, 90, 50, 25}, "Teilsicherheitsbeiwert für den Reibungswinkel")},
      {PELLISTO_SLOT(bearing_c_factor_entry), f,
       bearing_factor({225, 115, 50, 25}, "Teilsicherheitsbeiwert für die Kohäsion")},
      {PELLISTO_SLOT(bearing_g_factor_label), f, label({20, 90, 200, 25}, "ständige Einwirkungen ")},
      {PELLISTO_SLOT(bearing_q_factor_label), f, label({20, 115, 200, 25}, "veränderl. Einwirkungen ")},
      {PELLISTO_SLOT(bearing_water_factor_label), f, label({20, 140, 200, 25}, "Wasser, Wasserdruck ")},
      {PELLISTO_SLOT(bearing_resistance_factor_label), f, label({20, 165, 200, 25}, "Erd-/Grundbruchwiderstand ")},
      {PELLISTO_SLOT(sliding_resistance_factor_label), f, label({20, 190, 200, 25}, "Gleitwiderstand ")},
      {PELLISTO_SLOT(bearing_g_factor_entry), f,
       bearing_factor({225, 90, 50, 25}, "Teilsicherheitsbeiwert für ständige Einwirkungen")},
      {PELLISTO_SLOT(bearing_q_factor_entry), f,
       bearing_factor({225, 115, 50, 25}, "Teilsicherheitsbeiwert für veränderliche Einwirkungen")},
      {PELLISTO_SLOT(bearing_water_factor_entry), f,
       bearing_factor({225, 140, 50, 25}, "Teilsicherheitsbeiwert für Wasser bzw. Wasserdruck")},
      {PELLISTO_SLOT(bearing_resistance_factor_entry), f,
       bearing_factor({225, 165, 50, 25}, "Teilsicherheitsbeiwert für Erd-/Grundbruchwiderstand")},
      {PELLISTO_SLOT(sliding_resistance_factor_entry), f,
       bearing_factor({225, 190, 50, 25}, "Teilsicherheitsbeiwert für Gleitwiderstand")},
  };
  return rows;
}

}  // namespace

void build_bearing_page(int32 tab_box) {
  // The tab box becomes the parent of the sub-page row alone; the frames and their contents find
  // their parents through the slots in the table.
  build_widget_table(bearing_page_table(), core::checks_page_widgets, {.outside_parent = tab_box});
}

// This has to run after build_bearing_page, which creates the frame the entries lie on.
// build_checks_page does not call it, so building the checks page alone leaves the entries out.
void build_bearing_factor_entries() { build_widget_table(bearing_factor_table(), core::checks_page_widgets); }

void append_bearing_page_names(std::vector<NamedHandle>& out) {
  append_named_slots(bearing_page_table(), core::checks_page_widgets, "checks_page", 0, out);
  // The factor entries are listed under the same prefix as the page's own widgets, since both
  // tables describe members of one record. They are appended whether or not
  // build_bearing_factor_entries has run.
  append_named_slots(bearing_factor_table(), core::checks_page_widgets, "checks_page", 0, out);
}

}  // namespace gui
