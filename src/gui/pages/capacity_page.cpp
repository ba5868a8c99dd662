// The sub-page "Tragfähigkeit" of "Nachweise": the switch of the ultimate-limit-state check of
// the nails and anchors, the lengths it uses, and its partial safety factors in one block built
// twice, at the left for the construction stages and at the right for the final state.
#include <algorithm>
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

// The rows are returned by value because sub_page() keeps them in its own static object, so this
// function needs no static of its own. Only the sub-page row has an empty parent, to be filled by
// the tab box; all other rows lie on the frame.
std::vector<WidgetRow<Record>> capacity_page_table() {
  // The frame has to hold both factor blocks as well as the rows below. The right block's widgets
  // end at x 300 + 300 = 600 and the lowest line at y 280 + 25 = 305, which just fits into 610 by
  // 310.
  const auto f = PELLISTO_SLOT(capacity_frame);
  return {
      {PELLISTO_SLOT(capacity_subpage), {}, tab_page({480, 0, 175, 125}, "Tragfähigkeit")},
      {f, PELLISTO_SLOT(capacity_subpage), frame({10, 10, 610, 310}, 6)},
      {PELLISTO_SLOT_AT(capacity_labels, 1), f, bold_heading({10, 3, 210, 25}, "Grenzzustand Tragfähigkeit ")},
      {PELLISTO_SLOT(capacity_toggle), f, toggle({230, 3, 35, 25}, "", "", 0)},
      {PELLISTO_SLOT_AT(capacity_labels, 2), f, label({310, 5, 150, 25}, "Nagel-/Ankerlängen ")},
      {PELLISTO_SLOT(capacity_lengths_list), f,
       list({460, 7, 140, 100}, "Auswahl, welche Nagel-/Ankerlängen verwendet werden",
            {"der Eingabe", "der Optimierung"})},
  };
}

// What differs between the left block (construction stages) and the right one (final state).
struct BlockInstance {
  // A shift of 300 puts the right block at x 310, since the leftmost widgets start at 10, while
  // the left block's widgets end at 300.
  int32 shift;  // x of the right block = x of the left one + shift
  const char* heading;
  int32 situation_label_width;
  // The label starts at x 10 and the field for permanent actions at 200, so 190 is the widest
  // value that does not run under the field.
  int32 anchor_actions_label_width;
  // This changes the creation order only; the fields keep their places, with permanent at x 200
  // and variable at 250 before the shift.
  bool permanent_first;  // the right block creates each pair of action fields permanent first
};

constexpr BlockInstance stages_block{0, "Teilsicherheitsbeiwerte Bauzustand ", 130, 190, false};
constexpr BlockInstance final_block{300, "Teilsicherheitsbeiwerte Entzustand ", 150, 170, true};

// The block in the left block's creation order; its widgets lie on the page's frame.
std::vector<WidgetRow<core::CapacityFactorBlock>> block_table(const BlockInstance& in) {
  using Record = core::CapacityFactorBlock;
  const int32 s = in.shift;
  // Only x is moved. With a shift of 300, at(200, 130, 50, 25) becomes {500, 130, 50, 25}, so one
  // set of coordinates serves both blocks.
  const auto at = [s](int32 x, int32 y, int32 w, int32 h) { return RowGeometry{x + s, y, w, h}; };
  // The rows leave their parent empty because they describe a CapacityFactorBlock, which has no
  // slot for the page's frame; blocks_parent in sub_page() names it instead. Labels 2 and 3 share
  // one place, as do the load-case and design-situation lists at {170, 70, 130, 100} before the
  // shift.
  std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT_AT(labels, 1), {}, heading(at(10, 40, 210, 25), in.heading)},
      {PELLISTO_SLOT(initial_values_button),
       {},
       button(at(220, 40, 80, 25), "Anf.werte", "Anfangswerte für Teilsicherheiten")},
      {PELLISTO_SLOT_AT(labels, 2), {}, label(at(10, 70, 130, 25), "Lastfallklasse ")},
      {PELLISTO_SLOT_AT(labels, 3), {}, label(at(10, 70, in.situation_label_width, 25), "Bemessungssituation ")},
      {PELLISTO_SLOT(load_case_class_list),
       {},
       list(at(170, 70, 130, 100), "Auswahl der Lastfallklasse", {"GZ 1C, LF 1", "GZ 1C, LF 2", "GZ 1C, LF 3"})},
      {PELLISTO_SLOT(design_situation_list),
       {},
       list(at(170, 70, 130, 100), "Auswahl der Bemessungssituation", {"NV 2, BS 1", "NV 2, BS 2", "NV 2, BS 3"})},
      {PELLISTO_SLOT_AT(labels, 4), {}, label(at(10, 100, 190, 25), "Schadensfolgeklasse ")},
      {PELLISTO_SLOT(consequence_class_list),
       {},
       list(at(210, 100, 90, 100), "Auswahl der Schadensfolgeklasse", {"CC 1", "CC 2", "CC 3"})},
      {PELLISTO_SLOT_AT(labels, 5), {}, label(at(10, 130, 180, 25), "EW Nägel ständige, veränderl. ")},
      {PELLISTO_SLOT(nail_variable_field),
       {},
       factor_field(at(250, 130, 50, 25), "Teilsicherheitsbeiwert für veränderliche Einwirkungen bei Nägeln")},
      {PELLISTO_SLOT(nail_permanent_field),
       {},
       factor_field(at(200, 130, 50, 25), "Teilsicherheitsbeiwert für ständige Einwirkungen bei Nägeln")},
      {PELLISTO_SLOT_AT(labels, 6),
       {},
       label(at(10, 160, in.anchor_actions_label_width, 25), "EW Anker ständige, veränderl. ")},
      {PELLISTO_SLOT(anchor_variable_field),
       {},
       factor_field(at(250, 160, 50, 25), "Teilsicherheitsbeiwert für veränderliche Einwirkungen bei Ankern")},
      {PELLISTO_SLOT(anchor_permanent_field),
       {},
       factor_field(at(200, 160, 50, 25), "Teilsicherheitsbeiwert für ständige Einwirkungen bei Ankern")},
      {PELLISTO_SLOT_AT(labels, 7), {}, label(at(10, 190, 80, 25), "Reib.winkel ")},
      {PELLISTO_SLOT(friction_field),
       {},
       factor_field(at(90, 190, 50, 25), "Teilsicherheitsbeiwert für Reibungswinkel")},
      {PELLISTO_SLOT_AT(labels, 8), {}, label(at(160, 190, 70, 25), "Kohäsion ")},
      {PELLISTO_SLOT(cohesion_field), {}, factor_field(at(250, 190, 50, 25), "Teilsicherheitsbeiwert für Kohäsion")},
      {PELLISTO_SLOT_AT(labels, 9), {}, label(at(10, 220, 80, 25), "Anker ")},
      {PELLISTO_SLOT(anchor_field),
       {},
       factor_field(at(90, 220, 50, 25), "Teilsicherheitsbeiwert für Herausziehwiderstand der Anker")},
      {PELLISTO_SLOT_AT(labels, 10), {}, label(at(160, 220, 60, 25), "Nägel ")},
      {PELLISTO_SLOT(nail_field),
       {},
       factor_field(at(250, 220, 50, 25), "Teilsicherheitsbeiwert für Herausziehwiderstand der Nägel")},
      {PELLISTO_SLOT_AT(labels, 11), {}, label(at(160, 250, 70, 25), "Stahl ")},
      {PELLISTO_SLOT(steel_field), {}, factor_field(at(250, 250, 50, 25), "", 1.15f)},
      {PELLISTO_SLOT_AT(labels, 12), {}, label(at(10, 280, 80, 25), "Eta Anker ")},
      {PELLISTO_SLOT(eta_anchor_field),
       {},
       factor_field(at(90, 280, 50, 25), "Faktor Eta laut Tabelle 14 der ON B 1997-1-1")},
      {PELLISTO_SLOT_AT(labels, 13), {}, label(at(160, 280, 70, 25), "Eta Nägel ")},
      {PELLISTO_SLOT(eta_nail_field),
       {},
       factor_field(at(250, 280, 50, 25), "Faktor Eta laut Tabelle 14 der ON B 1997-1-1")},
  };
  if (in.permanent_first) {
    // These are positions in the vector above, counted from 0: the heading is row 0, the nail
    // fields are rows 9 and 10 and the anchor fields rows 12 and 13. A row inserted or removed
    // before them shifts the numbers, and the swaps would then silently exchange the wrong rows.
    constexpr int nail_variable = 9, anchor_variable = 12;
    // Whole rows trade places, so each slot keeps its own geometry and tool tip.
    std::swap(rows[nail_variable], rows[nail_variable + 1]);
    std::swap(rows[anchor_variable], rows[anchor_variable + 1]);
  }
  return rows;
}

// The sub-page's own rows, then its two factor blocks.
const FactorSubPage<core::CapacityFactorBlock>& sub_page() {
  core::ChecksPageWidgets& p = core::checks_page_widgets;
  // The description is put together on the first call and then shared by building and naming, so
  // both see the same rows and the same order.
  static const FactorSubPage<core::CapacityFactorBlock> page = {
      .before = capacity_page_table(),
      .stages_table = block_table(stages_block),
      .stages = p.capacity_stage,
      .stages_name = "checks_page.capacity_stage",
      .final_table = block_table(final_block),
      .final_state = p.capacity_final,
      .final_name = "checks_page.capacity_final",
      .after = {},
      .blocks_parent = &core::ChecksPageWidgets::capacity_frame,
  };
  // blocks_parent is a pointer to a member rather than a handle because this object is complete
  // before build_factor_subpage starts, when the frame has not been created yet.
  return page;
}

}  // namespace

// The tab box is needed only here, as parent of the sub-page; the description itself does not
// depend on it.
void build_capacity_page(int32 tab_box) { build_factor_subpage(sub_page(), tab_box); }

void append_capacity_page_names(std::vector<NamedHandle>& out) { append_factor_subpage_names(sub_page(), out); }

}  // namespace gui
