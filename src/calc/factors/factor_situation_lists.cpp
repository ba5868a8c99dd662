// The design-situation lists and consequence-class captions of the partial
// factor pages, filled with the wording of the chosen standard or bearing
// method, and the proposed bearing factors of a bearing-capacity method.
#include <array>
#include <string>

#include "calc/calc.h"
#include "calc/factors/partial_factors.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace calc {

namespace {

using Entries = std::array<const char*, 3>;

constexpr Entries material_strength_ec7_at = {"NV 2, BS 1", "NV 2, BS 2", "NV 2, BS 3"};
constexpr Entries pullout_ec7_at = {"NV 3, BS 1", "NV 3, BS 2", "NV 3, BS 3"};
constexpr Entries material_strength_ec7_de = {"GEO-2, BS-P", "GEO-2, BS-T", "GEO-2, BS-A"};
constexpr Entries pullout_ec7_de = {"GEO-3, BS-P", "GEO-3, BS-T", "GEO-3, BS-A"};

constexpr const char* class_caption = "Schadensfolgeklasse";

// Place of the caption "Schadensfolgeklasse " among a frame's labels (creation
// order): ninth on the two polygonal pages, fourth where the heading is the
// first label ("kreisf.Gleitfl.", "Tragfähigkeit").
constexpr int polygon_class_label = 9;
constexpr int heading_first_class_label = 4;

// Empties the list, appends the three entries and selects the stored choice.
void refill_list(int32 list, const Entries& entries, int32 selection) {
  gm::set_list_entry(list, gm::list_empty, 0);
  for (const char* entry : entries) gm::set_list_entry(list, gm::list_append, entry);
  gm::set_list_entry(list, gm::list_select, selection);
}

void set_class_caption(int32 label) { gm::set_widget_prop(label, gm::prop_title, class_caption); }

// The lists of the pages "Materialfest.", "Herausziehw." and "kreisf.Gleitfl.".
void fill_polygon_and_circle_lists(const Entries& material, const Entries& pullout) {
  core::ChecksPageWidgets& w = core::checks_page_widgets;
  const task::LoadCaseSelections& sel = task::load_case_selections;
  using task::final_state;
  using task::stages_state;

  refill_list(w.material_stage.design_situation_list, material, sel.polygon1_situation[stages_state]);
  refill_list(w.material_final.design_situation_list, material, sel.polygon1_situation[final_state]);
  refill_list(w.pullout_stage.design_situation_list, pullout, sel.polygon2_situation[stages_state]);
  refill_list(w.pullout_final.design_situation_list, pullout, sel.polygon2_situation[final_state]);
  refill_list(w.circle_stage.design_situation_list, pullout, sel.circle_situation[stages_state]);
  refill_list(w.circle_final.design_situation_list, pullout, sel.circle_situation[final_state]);

  set_class_caption(w.material_stage.labels[polygon_class_label]);
  set_class_caption(w.material_final.labels[polygon_class_label]);
  set_class_caption(w.pullout_stage.labels[polygon_class_label]);
  set_class_caption(w.pullout_final.labels[polygon_class_label]);
  set_class_caption(w.circle_stage.labels[heading_first_class_label]);
  set_class_caption(w.circle_final.labels[heading_first_class_label]);
}

// The lists of the page "Tragfähigkeit". Both states show their own stored
// choice: the construction-stage list is read back into the construction-stage
// capacity_situation, and the capacity defaults use that field.
void fill_capacity_lists(const Entries& entries) {
  core::ChecksPageWidgets& w = core::checks_page_widgets;
  const task::LoadCaseSelections& sel = task::load_case_selections;
  refill_list(w.capacity_stage.design_situation_list, entries, sel.capacity_situation[task::stages_state]);
  refill_list(w.capacity_final.design_situation_list, entries, sel.capacity_situation[task::final_state]);
  set_class_caption(w.capacity_stage.labels[heading_first_class_label]);
  set_class_caption(w.capacity_final.labels[heading_first_class_label]);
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
  core::ChecksPageWidgets& w = core::checks_page_widgets;
  const int32 bearing_choice = task::load_case_selections.bearing_situation;
  switch (list_code) {
    case 1:  // EC 7:2009 (A)
      fill_polygon_and_circle_lists(material_strength_ec7_at, pullout_ec7_at);
      break;
    case 2:  // EC 7:2014 (D)
      fill_polygon_and_circle_lists(material_strength_ec7_de, pullout_ec7_de);
      break;
    case 3:  // bearing methods 7 and 9
      refill_list(w.bearing_situation_list, material_strength_ec7_at, bearing_choice);
      break;
    case 4:  // bearing method 8
      refill_list(w.bearing_situation_list, material_strength_ec7_de, bearing_choice);
      break;
    case 5:
      fill_capacity_lists(material_strength_ec7_at);
      break;
    case 6:
      fill_capacity_lists(material_strength_ec7_de);
      break;
    default:  // no list depends on other codes
      break;
  }
  redraw_situation_lists();
}

void set_bearing_factor_defaults(int32 bearing_method, int32 situation) {
  int32 code = 0;
  if (bearing_method <= 3) {
    code = 0;  // the three global methods
  } else if (bearing_method == 4) {
    code = 1;  // ON B 4435-2
  } else if (bearing_method == 5 || bearing_method == 6) {
    code = 2;  // DIN 4017 with DIN 1054 (2005)
  } else if (bearing_method == 7 || bearing_method == 9) {
    code = 3;  // EC 7 (A)
  } else if (bearing_method == 8) {
    code = 4;  // EC 7 (D)
  } else {
    return;  // no such method: the proposed values stay as they are
  }
  set_partial_safety_factors(factors_bearing, factors_to_fields, code, situation, 0);
}

}  // namespace calc
