// The sub-page "Materialfest." of "Nachweise": the switch of the check on polygonal slip
// surfaces with one sliding body and earth pressure, and its partial safety factors in two
// frames of one block, for the construction stages and for the final state.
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
  // Left edge of the frame. Both frames are 300 wide, so 10 for the stages ends at 310 and 320 for
  // the final state leaves a gap of 10.
  int32 frame_x;
  const char* heading;
  // Width of the bold heading only; the second heading, "Teilsicherheitsbeiwerte", has a fixed
  // width of 180 in both frames.
  int32 heading_width;
  // Width of label 4, which starts at 10. Its field starts at 240, so more than 230 would run
  // under the field.
  int32 permanent_label_width;
  // Width of label 5, with the same limit of 230 as the label for the permanent actions.
  int32 water_label_width;
  // Width of label 11, which starts at 170: 60 ends at 230, and 70 ends at 240, just where the
  // nail field begins.
  int32 nail_label_width;
  // Tool tip of label 7 alone. The friction field beside it has its own fixed tip, so the empty
  // text for the stages does not affect the field.
  const char* friction_label_tip;
  const char* permanent_field_tip;
};

// The values are matched by position. Four widths follow the heading in a row, in the order
// heading, permanent, water, nail, and the compiler would accept any two of them swapped.
constexpr BlockInstance stages_block{
    10, "Bauzustände ", 220, 220, 220, 60, "", "Teilsicherheitsbeiwert für ständige Einwirkungen"};
constexpr BlockInstance final_block{320,
                                    "Endzustand ",
                                    210,
                                    180,
                                    210,
                                    70,
                                    "Teilsicherheitsbeiwert für Reibungswinkel",
                                    "Teilsicherheitsbeiwert für ständige Einwirkungen bei Nägeln"};

// The factor block of one frame; the frame's parent is the sub-page.
std::vector<WidgetRow<core::PartialFactorFrame>> block_table(const BlockInstance& in) {
  using Record = core::PartialFactorFrame;
  // Parent slot of every row but the first. The slots are members of one factor frame record and
  // not of the whole page, which is why one function can describe both frames. The labels are used
  // from index 1 to 11. Labels 2 and 3 share the corner 10, 80, and the load case and design
  // situation lists share the whole rectangle 160, 80, 130, 100, so the two pairs would cover each
  // other if shown together.
  const auto f = PELLISTO_SLOT(frame);
  return {
      {f, {}, frame({in.frame_x, 30, 300, 290})},
      {PELLISTO_SLOT_AT(labels, 1), f, heading({10, 40, 180, 25}, "Teilsicherheitsbeiwerte ")},
      {PELLISTO_SLOT_AT(labels, 2), f, label({10, 80, 130, 25}, "Lastfallklasse ")},
      {PELLISTO_SLOT_AT(labels, 3), f, label({10, 80, 180, 25}, "Bemessungssituation ")},
      {PELLISTO_SLOT_AT(labels, 4), f, label({10, 140, in.permanent_label_width, 25}, "ständige Einwirkungen ")},
      {PELLISTO_SLOT_AT(labels, 5), f, label({10, 200, in.water_label_width, 25}, "Wasserdruck ")},
      {PELLISTO_SLOT_AT(labels, 6), f, label({10, 170, 220, 25}, "ungünstig veränderliche Einwirkungen ")},
      {PELLISTO_SLOT_AT(labels, 7), f, label({10, 230, 80, 25}, "Reib.winkel ", in.friction_label_tip)},
      {PELLISTO_SLOT_AT(labels, 8), f, label({170, 230, 70, 25}, "Kohäsion ")},
      {PELLISTO_SLOT_AT(labels, 9), f, label({10, 110, 190, 25}, "Schadensfolgeklasse ")},
      {PELLISTO_SLOT_AT(labels, 10), f, label({10, 260, 70, 25}, "Anker ")},
      {PELLISTO_SLOT_AT(labels, 11), f, label({170, 260, in.nail_label_width, 25}, "Nägel ")},
      {PELLISTO_SLOT(load_case_class_list), f,
       list({160, 80, 130, 100}, "Auswahl der Lastfallklasse", {"GZ 1C, LF 1", "GZ 1C, LF 2", "GZ 1C, LF 3"})},
      {PELLISTO_SLOT(design_situation_list), f,
       list({160, 80, 130, 100}, "Auswahl der Bemessungssituation", {"NV 2, BS 1", "NV 2, BS 2", "NV 2, BS 3"})},
      {PELLISTO_SLOT(consequence_class_list), f,
       list({200, 110, 90, 100}, "Auswahl der Schadensfolgeklasse", {"CC 1", "CC 2", "CC 3"})},
      {PELLISTO_SLOT(permanent_field), f, factor_field({240, 140, 50, 25}, in.permanent_field_tip)},
      {PELLISTO_SLOT(variable_field), f,
       factor_field({240, 170, 50, 25}, "Teilsicherheitsbeiwert für veränderliche Einwirkungen bei Nägeln")},
      {PELLISTO_SLOT(water_field), f, factor_field({240, 200, 50, 25}, "Teilsicherheitsbeiwert für den Wasserdruck")},
      {PELLISTO_SLOT(friction_field), f, factor_field({90, 230, 50, 25}, "Teilsicherheitsbeiwert für Reibungswinkel")},
      {PELLISTO_SLOT(cohesion_field), f, factor_field({240, 230, 50, 25}, "Teilsicherheitsbeiwert für Kohäsion")},
      {PELLISTO_SLOT(anchor_field), f,
       factor_field({90, 260, 50, 25}, "Teilsicherheitsbeiwert für Herausziehwiderstand der Anker")},
      {PELLISTO_SLOT(nail_field), f,
       factor_field({240, 260, 50, 25}, "Teilsicherheitsbeiwert für Herausziehwiderstand der Nägel")},
      {PELLISTO_SLOT(initial_values_button), f,
       button({190, 40, 100, 25}, "Anf.werte", "Anfangswerte für Teilsicherheiten")},
      {PELLISTO_SLOT(heading), f, bold_heading({10, 10, in.heading_width, 25}, in.heading)},
  };
}

using Record = core::ChecksPageWidgets;

// The sub-page, its two factor frames and, last, the method switch.
const FactorSubPage<core::PartialFactorFrame>& sub_page() {
  // Both factor frames are members of the same global record that holds the sub-page and the
  // method switch.
  core::ChecksPageWidgets& p = core::checks_page_widgets;
  // Set up once, on the first call. The rows before the blocks hold the sub-page, which is the
  // parent of both frames and of the switch in the rows after them. The switch takes y from 5 to
  // 30, and the frames begin at 30. The parent of the blocks is given as a pointer to member: it
  // says which member holds the handle and not what its value is, so this description does not
  // depend on the sub-page having been created.
  static const FactorSubPage<core::PartialFactorFrame> page = {
      .before = {{PELLISTO_SLOT(material_subpage),
                  {},
                  tab_page({70, 10, 175, 125}, "Materialfest.", "Daten zu den polygonalen Gleitflächen")}},
      .stages_table = block_table(stages_block),
      .stages = p.material_stage,
      .stages_name = "checks_page.material_stage",
      .final_table = block_table(final_block),
      .final_state = p.material_final,
      .final_name = "checks_page.material_final",
      .after = {{PELLISTO_SLOT(material_method_toggle), PELLISTO_SLOT(material_subpage),
                 emphasised(toggle({10, 5, 610, 25},
                                   "Polygonale Gleitflächen 1 Gleitkörper + Erddruck (Materialfestigkeit) berechnen",
                                   "Auswahl, ob Berechnung erfolgen soll", 1))}},
      .blocks_parent = &Record::material_subpage,
  };
  return page;
}

}  // namespace

// The tab box goes in separately because the row of the sub-page has an empty parent slot.
void build_material_strength_page(int32 tab_box) { build_factor_subpage(sub_page(), tab_box); }

// Works from the same description as the build function. The two blocks carry their own name texts
// there, so the slots of the stages and of the final state can be told apart although both have
// the same record type.
void append_material_strength_page_names(std::vector<NamedHandle>& out) {
  append_factor_subpage_names(sub_page(), out);
}

}  // namespace gui
