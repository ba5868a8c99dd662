// The sub-page "kreisf.Gleitfl." of "Nachweise": the circular slip-surface analysis with its
// switch, the search of the centres (a grid between P1 and P3 or the automatic search), the
// wedges closing the arc, the lengths used, the earth resistance coefficient, the radius step,
// and its partial safety factors for the construction stages and for the final state.
#include <algorithm>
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

// A radius step of 0 would never end the sweep of radii, and the grid needs a division in each
// direction: their lower limits are the least step and count their fields show. The upper
// limits are those of the centre step and the grid's most divisions (`task::max_grid_divisions`).
constexpr float least_radius_step = smallest_shown(2);
constexpr float greatest_radius_step = 1000.0f;
constexpr float least_divisions = smallest_shown(0);
constexpr float greatest_divisions = static_cast<float>(task::max_grid_divisions);

WidgetSpec division_field(RowGeometry g, const char* tool_tip) {
  WidgetSpec w = field(g, tool_tip, 0.0f, least_divisions, greatest_divisions);
  w.value_width = 5;
  w.decimals = 0;
  return w;
}

using Record = core::ChecksPageWidgets;

// The sub-page and frame 1: the circle search.
std::vector<WidgetRow<Record>> search_table() {
  const auto f = PELLISTO_SLOT(circle_frame);
  return {
      {PELLISTO_SLOT(circle_subpage),
       {},
       tab_page({120, 10, 175, 125}, "kreisf.Gleitfl.", "Daten zu den kreisförmigen Gleitflächen")},
      {f, PELLISTO_SLOT(circle_subpage), frame({10, 10, 610, 115})},
      {PELLISTO_SLOT_AT(circle_labels, 1), f, bold_heading({10, 3, 230, 25}, "Kreisförmige Gleitflächen ")},
      {PELLISTO_SLOT_AT(circle_labels, 2), f, label({10, 30, 100, 25}, "Mittelpunkte ")},
      {PELLISTO_SLOT_AT(circle_labels, 3), f, label({300, 5, 60, 25}, "P1 x/y ")},
      {PELLISTO_SLOT_AT(circle_labels, 4), f, label({300, 30, 60, 25}, "P3 x/y ")},
      {PELLISTO_SLOT_AT(circle_labels, 5), f, label({470, 5, 80, 25}, "Teilung H ")},
      {PELLISTO_SLOT_AT(circle_labels, 6), f, label({470, 30, 80, 25}, "Teilung V ")},
      {PELLISTO_SLOT_AT(circle_labels, 7), f, label({10, 57, 110, 25}, "Kreisbogen ")},
      {PELLISTO_SLOT_AT(circle_labels, 8), f, label({300, 60, 100, 25}, "Erdwid.Bwt. ")},
      {PELLISTO_SLOT_AT(circle_labels, 9), f, label({470, 60, 80, 25}, "Schrittw. M ")},
      {PELLISTO_SLOT_AT(circle_labels, 10), f, label({10, 85, 120, 25}, "Nagel-/Ankerlängen ")},
      {PELLISTO_SLOT(circle_centres_list), f,
       list({130, 30, 140, 100}, "", {"Mittelpunktraster", "autom. Suche"})},
      {PELLISTO_SLOT(arc_wedges_list), f,
       list({130, 57, 140, 100}, "", {"ohne Keile", "pass. Erddruck", "akt. Erddruck", "pass.+akt.Erddr."})},
      {PELLISTO_SLOT(lengths_used_list), f,
       list({130, 85, 140, 100}, "", {"der Eingabe", "Optimier. Bauzust.", "Optimier. Endzust."})},
      {PELLISTO_SLOT(p1_x_field), f,
       field({360, 5, 50, 25}, "x-Koordinate für Punkt 1", 0.0f, 0.0f, 10000.0f)},
      {PELLISTO_SLOT(p1_y_field), f,
       field({410, 5, 50, 25}, "y-Koordinate für Punkt1", 0.0f, 0.0f, 10000.0f)},
      {PELLISTO_SLOT(p3_x_field), f,
       field({360, 30, 50, 25}, "x-Koordinate für Punkt 3", 0.0f, 0.0f, 10000.0f)},
      {PELLISTO_SLOT(p3_y_field), f,
       field({410, 30, 50, 25}, "y-Koordinate für Punkt 3", 0.0f, 0.0f, 10000.0f)},
      {PELLISTO_SLOT(horizontal_divisions_field), f,
       division_field({550, 5, 50, 25}, "Anzahl der Teilungen horizontal")},
      {PELLISTO_SLOT(vertical_divisions_field), f, division_field({550, 30, 50, 25}, "Anzahl der Teilungen vertikal")},
      {PELLISTO_SLOT(earth_resistance_field), f,
       field({410, 60, 50, 25}, "Erdwiderstandsbeiwert der passiven Keile", 0.0f, 0.0f, 10.0f)},
      {PELLISTO_SLOT(centre_step_field), f,
       field({550, 60, 50, 25}, "Schrittweite der Mittelpunktsuche", 0.0f, 0.0f, 1000.0f)},
      {PELLISTO_SLOT_AT(circle_labels, 11), f, label({470, 85, 80, 25}, "Schrittw. R ")},
      {PELLISTO_SLOT(radius_step_field), f,
       field({550, 85, 50, 25}, "Abstand der Radien bei Variation", 0.25f, least_radius_step, greatest_radius_step)},
      {PELLISTO_SLOT(circle_analysis_toggle), f,
       toggle({255, 3, 30, 25}, "", "Auswahl, ob berechnung erfolgen soll", 1)},
  };
}

// What differs between frame 2 (construction stages) and frame 3 (final state).
struct BlockInstance {
  int32 frame_x;
  const char* heading;
  const char* gam_e_label;
  int32 gam_e_label_width;
  const char* variable_tip;
  const char* friction_tip;
  const char* cohesion_tip;
  int32 button_y;
  bool button_first;  // the final frame creates its button before its lists and fields
};

constexpr BlockInstance stages_block{10,
                                     "Teilsicherh. Bauzust. ",
                                     "Gam_E (ON B 1997-1-1) ständ.EW ",
                                     230,
                                     "Teilsicherheitsbeiwert für ungünstig veränderliche Einwirkungen",
                                     "Teilsicherheitsbeiwert für Widerstand durch Reibungswinkel",
                                     "Teilsicherheitsbeiwert für Widerstand durch Kohäsion",
                                     3,
                                     false};
constexpr BlockInstance final_block{
    320, "Teilsicherh. Endzust. ", "Gam_E (ON B 1997-1-1) stand.EW ", 180, "", "", "", 5, true};

// The factor block of one frame in the creation order of the stages' frame; the frame's parent
// is the sub-page and its heading the first of its labels.
std::vector<WidgetRow<core::PartialFactorFrame>> block_table(const BlockInstance& in) {
  using Record = core::PartialFactorFrame;
  const auto f = PELLISTO_SLOT(frame);
  WidgetSpec consequence_label = label({10, 60, 180, 25}, "Schadensfolgeklasse ");
  consequence_label.scroll_mode = -1;
  consequence_label.text_words = {0, 12, 1, 3};
  std::vector<WidgetRow<Record>> rows = {
      {f, {}, frame({in.frame_x, 130, 300, 280})},
      {PELLISTO_SLOT_AT(labels, 1), f, with_capacity(bold_heading({10, 3, 170, 20}, in.heading), 150)},
      {PELLISTO_SLOT_AT(labels, 2), f, label({10, 35, 140, 25}, "Lastfallklasse ")},
      {PELLISTO_SLOT_AT(labels, 3), f, label({10, 35, 150, 25}, "Bemessungssituation ")},
      {PELLISTO_SLOT_AT(labels, 4), f, consequence_label},
      {PELLISTO_SLOT_AT(labels, 5), f, label({10, 90, 90, 25}, "ständ.EW ")},
      {PELLISTO_SLOT_AT(labels, 6), f, label({160, 90, 80, 25}, "veränd.EW ")},
      {PELLISTO_SLOT_AT(labels, 7), f, label({10, 150, 90, 25}, "Reibungsw. ")},
      {PELLISTO_SLOT_AT(labels, 8), f, label({160, 150, 80, 25}, "Kohäsion ")},
      {PELLISTO_SLOT_AT(labels, 9), f, label({10, 180, 80, 25}, "Anker ")},
      {PELLISTO_SLOT_AT(labels, 10), f, label({160, 180, 80, 25}, "Nägel ")},
      {PELLISTO_SLOT_AT(labels, 11), f, label({10, 210, in.gam_e_label_width, 25}, in.gam_e_label)},
      {PELLISTO_SLOT_AT(labels, 12), f, label({10, 120, 220, 25}, "Wasser, Wasserdruck ")},
      {PELLISTO_SLOT_AT(labels, 13), f, label({130, 240, 100, 25}, "veränd.EW ")},
      {PELLISTO_SLOT(load_case_class_list), f,
       list({170, 35, 120, 100}, "Auswahl der Lastfallklasse", {"GZ 1C, LF 1", "GZ 1C, LF 2", "GZ 1C, LF 3"})},
      {PELLISTO_SLOT(design_situation_list), f,
       list({160, 35, 130, 100}, "Angabe der Bemessungssituation", {"NV 3, BS 1", "NV 3, BS 2", "NV 3, BS 3"})},
      {PELLISTO_SLOT(consequence_class_list), f,
       list({200, 60, 90, 100}, "Angabe der Schadensfolgeklasse", {"CC 1", "CC 2", "CC 3"})},
      {PELLISTO_SLOT(permanent_field), f,
       factor_field({100, 90, 50, 25}, "Teilsicherheitsbeiwert für ständige Einwirkungen")},
      {PELLISTO_SLOT(variable_field), f, factor_field({240, 90, 50, 25}, in.variable_tip)},
      {PELLISTO_SLOT(water_field), f,
       factor_field({240, 120, 50, 25}, "Teilsicherheitsbeiwert für Wasser bzw. Wasserdruck")},
      {PELLISTO_SLOT(friction_field), f, factor_field({100, 150, 50, 25}, in.friction_tip)},
      {PELLISTO_SLOT(cohesion_field), f, factor_field({240, 150, 50, 25}, in.cohesion_tip)},
      {PELLISTO_SLOT(anchor_field), f,
       factor_field({100, 180, 50, 25}, "Teilsicherheitsbeiwert für Heraustiehen der Anker")},
      {PELLISTO_SLOT(nail_field), f,
       factor_field({240, 180, 50, 25}, "Teilsicherheitsbeiwert für Herausziehwiderstand der Nägel")},
      {PELLISTO_SLOT(initial_values_button), f,
       button({180, in.button_y, 110, 25}, "Anfangswerte", "Anfangswerte für Teilsicherheiten setzen")},
      {PELLISTO_SLOT(gam_e_permanent_field), f,
       factor_field({240, 210, 50, 25},
                    "Teilsicherheit für ständige Einwirkungen für Beaufschlagung nach ON B 1997-1-1")},
      {PELLISTO_SLOT(gam_e_variable_field), f,
       factor_field({240, 240, 50, 25},
                    "Teilsicherheit für veränderliche Einwirkungen für Beaufschlagung nach ON B 1997-1-1")},
  };
  // The final frame creates its button right after its labels.
  constexpr int first_list = 14, button_row = 24;
  if (in.button_first) std::rotate(rows.begin() + first_list, rows.begin() + button_row, rows.begin() + button_row + 1);
  return rows;
}

// The sub-page's own rows, then its two factor blocks.
const FactorSubPage<core::PartialFactorFrame>& sub_page() {
  core::ChecksPageWidgets& p = core::checks_page_widgets;
  static const FactorSubPage<core::PartialFactorFrame> page = {
      .before = search_table(),
      .stages_table = block_table(stages_block),
      .stages = p.circle_stage,
      .stages_name = "checks_page.circle_stage",
      .final_table = block_table(final_block),
      .final_state = p.circle_final,
      .final_name = "checks_page.circle_final",
      .after = {},
      .blocks_parent = &core::ChecksPageWidgets::circle_subpage,
  };
  return page;
}

}  // namespace

void build_circle_page(int32 tab_box) { build_factor_subpage(sub_page(), tab_box); }

void append_circle_page_names(std::vector<NamedHandle>& out) { append_factor_subpage_names(sub_page(), out); }

}  // namespace gui
