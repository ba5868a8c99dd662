// The design-situation lists of the partial-factor pages written with what the calculation
// gives for a list code (calc::factor_situation_lists), and the consequence-class captions of
// the pages whose lists were refilled.
#include <vector>

#include "calc/calc.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"

namespace gui {

namespace {

using calc::situation_list;

constexpr const char* class_caption = "Schadensfolgeklasse";

// Place of the caption "Schadensfolgeklasse " among a frame's labels (creation
// order): ninth on the two polygonal pages, fourth where the heading is the
// first label ("kreisf.Gleitfl.", "Tragfähigkeit").
constexpr int polygon_class_label = 9;
constexpr int heading_first_class_label = 4;

// A list's widget and the label that takes the class caption (0: the bearing list has none).
struct ListWidgets {
  int32 list;
  int32 class_label;
};

ListWidgets widgets_of(situation_list which) {
  core::ChecksPageWidgets& w = core::checks_page_widgets;
  switch (which) {
    case situation_list::material_stage:
      return {w.material_stage.design_situation_list, w.material_stage.labels[polygon_class_label]};
    case situation_list::material_final:
      return {w.material_final.design_situation_list, w.material_final.labels[polygon_class_label]};
    case situation_list::pullout_stage:
      return {w.pullout_stage.design_situation_list, w.pullout_stage.labels[polygon_class_label]};
    case situation_list::pullout_final:
      return {w.pullout_final.design_situation_list, w.pullout_final.labels[polygon_class_label]};
    case situation_list::circle_stage:
      return {w.circle_stage.design_situation_list, w.circle_stage.labels[heading_first_class_label]};
    case situation_list::circle_final:
      return {w.circle_final.design_situation_list, w.circle_final.labels[heading_first_class_label]};
    case situation_list::bearing:
      return {w.bearing_situation_list, 0};
    case situation_list::capacity_stage:
      return {w.capacity_stage.design_situation_list, w.capacity_stage.labels[heading_first_class_label]};
    case situation_list::capacity_final:
      return {w.capacity_final.design_situation_list, w.capacity_final.labels[heading_first_class_label]};
  }
  return {0, 0};
}

void redraw_situation_lists() {
  core::ChecksPageWidgets& w = core::checks_page_widgets;
  for (int32 list :
       {w.bearing_situation_list, w.circle_stage.design_situation_list, w.circle_final.design_situation_list,
        w.material_stage.design_situation_list, w.material_final.design_situation_list,
        w.pullout_stage.design_situation_list, w.pullout_final.design_situation_list,
        w.capacity_stage.design_situation_list, w.capacity_final.design_situation_list, w.checks_page}) {
    gm::draw_widget(list);
  }
}

}  // namespace

void fill_factor_situation_lists(int32 list_code) {
  const std::vector<calc::SituationListFill> fills = calc::factor_situation_lists(list_code);
  // Each list emptied, its three entries appended and the stored choice selected; then the captions.
  for (const calc::SituationListFill& fill : fills) {
    const int32 list = widgets_of(fill.list).list;
    gm::set_list_entry(list, gm::list_empty, 0);
    for (const char* entry : fill.entries) gm::set_list_entry(list, gm::list_append, entry);
    gm::set_list_entry(list, gm::list_select, fill.selection);
  }
  for (const calc::SituationListFill& fill : fills)
    if (fill.list != situation_list::bearing)
      gm::set_widget_prop(widgets_of(fill.list).class_label, gm::prop_title, class_caption);
  redraw_situation_lists();
}

}  // namespace gui
