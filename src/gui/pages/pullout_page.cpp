// The sub-page "Herausziehw." of "Nachweise": the switch of the check on polygonal slip
// surfaces with two sliding bodies (pull-out resistance of the nails and anchors), and its
// partial safety factors in two frames of one block, for the construction stages and for the
// final state, each with the two factors of the Gam_E loading after ON B 1997-1-1.
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/pages/checks_pages.h"
#include "gui/pages/checks_rows.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using namespace checks_rows;

// What differs between the frame of the construction stages and that of the final state.
struct BlockInstance {
  int32 frame_x;
  const char* heading;
  int32 water_label_width;
  int32 right_label_x;  // "Kohäsion ", "Nägel " and "veränd.EW "
  int32 nail_label_width;
  const char* friction_label_tip;
  const char* permanent_field_tip;
};

constexpr BlockInstance stages_block{
    10, "Bauzustände ", 220, 170, 60, "", "Teilsicherheitsbeiwert für ständige Einwirkungen"};
constexpr BlockInstance final_block{320,
                                    "Endzustand ",
                                    210,
                                    160,
                                    70,
                                    "Teilsicherheitsbeiwert für Reibungswinkel",
                                    "Teilsicherheitsbeiwert für ständige Einwirkungen bei Nägeln"};

// The factor block of one frame; the frame's parent is the sub-page.
std::vector<WidgetRow<core::PartialFactorFrame>> block_table(const BlockInstance& in) {
  using Record = core::PartialFactorFrame;
  const auto f = PELLISTO_SLOT(frame);
  const int32 right = in.right_label_x;
  return {
      {f, {}, frame({in.frame_x, 30, 300, 340})},
      {PELLISTO_SLOT(heading), f, bold_heading({10, 5, 180, 25}, in.heading)},
      {PELLISTO_SLOT_AT(labels, 1), f, heading({10, 30, 180, 25}, "Teilsicherheitsbeiwerte ")},
      {PELLISTO_SLOT_AT(labels, 2), f, label({10, 60, 130, 25}, "Lastfallklasse ")},
      {PELLISTO_SLOT_AT(labels, 3), f, label({10, 60, 180, 25}, "Bemessungssituation ")},
      {PELLISTO_SLOT_AT(labels, 4), f, label({10, 120, 180, 25}, "ständige Einwirkungen ")},
      {PELLISTO_SLOT_AT(labels, 5), f, label({10, 180, in.water_label_width, 25}, "Wasserdruck ")},
      // As wide as on "Materialfest.", so that the caption fits beside its field at the mask font.
      {PELLISTO_SLOT_AT(labels, 6), f, label({10, 150, 220, 25}, "ungünstig veränderliche Einwirkungen ")},
      {PELLISTO_SLOT_AT(labels, 7), f, label({10, 210, 80, 25}, "Reib.winkel ", in.friction_label_tip)},
      {PELLISTO_SLOT_AT(labels, 8), f, label({right, 210, 70, 25}, "Kohäsion ")},
      {PELLISTO_SLOT_AT(labels, 9), f, label({10, 90, 190, 25}, "Schadensfolgeklasse ")},
      {PELLISTO_SLOT_AT(labels, 10), f, label({10, 240, 70, 25}, "Anker ")},
      {PELLISTO_SLOT_AT(labels, 11), f, label({right, 240, in.nail_label_width, 25}, "Nägel ")},
      {PELLISTO_SLOT_AT(labels, 12), f, heading({10, 270, 280, 25}, "Beaufschlagung Gam_E (ON B 1997-1-1) ")},
      {PELLISTO_SLOT_AT(labels, 13), f, label({10, 300, 80, 25}, "ständ.EW ")},
      {PELLISTO_SLOT_AT(labels, 14), f, label({right, 300, 70, 25}, "veränd.EW ")},
      {PELLISTO_SLOT(initial_values_button), f,
       button({190, 3, 100, 25}, "Anf.werte", "Anfangswerte für Teilsicherheiten")},
      {PELLISTO_SLOT(load_case_class_list), f,
       list({160, 60, 130, 100}, "Auswahl der Lastfallklasse", {"GZ 1C, LF 1", "GZ 1C, LF 2", "GZ 1C, LF 3"})},
      {PELLISTO_SLOT(design_situation_list), f,
       list({160, 60, 130, 100}, "Auswahl der Bemessungssituation", {"NV 2, BS 1", "NV 2, BS 2", "NV 2, BS 3"})},
      {PELLISTO_SLOT(consequence_class_list), f,
       list({200, 90, 90, 100}, "Auswahl der Schadensfolgeklasse", {"CC 1", "CC 2", "CC 3"})},
      {PELLISTO_SLOT(permanent_field), f, factor_field({240, 120, 50, 25}, in.permanent_field_tip)},
      {PELLISTO_SLOT(variable_field), f,
       factor_field({240, 150, 50, 25}, "Teilsicherheitsbeiwert für veränderliche Einwirkungen bei Nägeln")},
      {PELLISTO_SLOT(water_field), f, factor_field({240, 180, 50, 25}, "Teilsicherheitsbeiwert für den Wasserdruck")},
      {PELLISTO_SLOT(friction_field), f, factor_field({90, 210, 50, 25}, "Teilsicherheitsbeiwert für Reibungswinkel")},
      {PELLISTO_SLOT(cohesion_field), f, factor_field({240, 210, 50, 25}, "Teilsicherheitsbeiwert für Kohäsion")},
      {PELLISTO_SLOT(anchor_field), f,
       factor_field({90, 240, 50, 25}, "Teilsicherheitsbeiwert für Herausziehwiderstand der Anker")},
      {PELLISTO_SLOT(nail_field), f,
       factor_field({240, 240, 50, 25}, "Teilsicherheitsbeiwert für Herausziehwiderstand der Nägel")},
      {PELLISTO_SLOT(gam_e_permanent_field), f,
       factor_field({90, 300, 50, 25}, "Teilsicherheitsbeiwert für ständige Einwirkungen")},
      {PELLISTO_SLOT(gam_e_variable_field), f,
       factor_field({240, 300, 50, 25}, "Teilsicherheitsbeiwert für veränderliche Einwirkungen")},
  };
}

using Record = core::ChecksPageWidgets;

// The sub-page, its two factor frames and, last, the method switch.
const FactorSubPage<core::PartialFactorFrame>& sub_page() {
  core::ChecksPageWidgets& p = core::checks_page_widgets;
  static const FactorSubPage<core::PartialFactorFrame> page = {
      .before = {{PELLISTO_SLOT(pullout_subpage), {}, tab_page({380, 10, 175, 125}, "Herausziehw.")}},
      .stages_table = block_table(stages_block),
      .stages = p.pullout_stage,
      .stages_name = "checks_page.pullout_stage",
      .final_table = block_table(final_block),
      .final_state = p.pullout_final,
      .final_name = "checks_page.pullout_final",
      .after = {{PELLISTO_SLOT(pullout_method_toggle), PELLISTO_SLOT(pullout_subpage),
                 emphasised(toggle({10, 5, 610, 25},
                                   "Polygonale Gleitflächen 2 Gleitkörper (Herausziehwiderstand) berechnen",
                                   "Auswahl, ob berechnung erfolgen soll", 1))}},
      .blocks_parent = &Record::pullout_subpage,
  };
  return page;
}

}  // namespace

void build_pullout_page(int32 tab_box) { build_factor_subpage(sub_page(), tab_box); }

void append_pullout_page_names(std::vector<NamedHandle>& out) { append_factor_subpage_names(sub_page(), out); }

}  // namespace gui
