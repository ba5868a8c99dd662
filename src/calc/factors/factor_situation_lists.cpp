// What the design-situation lists of the partial factor pages show in the
// wording of the chosen standard or bearing method, and the proposed bearing
// factors of a bearing-capacity method.
#include <array>
#include <vector>

#include "calc/calc.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/situation_lists_data.h"
#include "task/task_data.h"

namespace calc {

namespace {

using Entries = std::array<const char*, 3>;

constexpr Entries material_strength_ec7_at = {"NV 2, BS 1", "NV 2, BS 2", "NV 2, BS 3"};
constexpr Entries pullout_ec7_at = {"NV 3, BS 1", "NV 3, BS 2", "NV 3, BS 3"};
constexpr Entries material_strength_ec7_de = {"GEO-2, BS-P", "GEO-2, BS-T", "GEO-2, BS-A"};
constexpr Entries pullout_ec7_de = {"GEO-3, BS-P", "GEO-3, BS-T", "GEO-3, BS-A"};

using Fills = std::vector<SituationListFill>;

// The lists of the pages "Materialfest.", "Herausziehw." and "kreisf.Gleitfl.".
Fills polygon_and_circle_lists(const Entries& material, const Entries& pullout) {
  const task::LoadCaseSelections& sel = task::load_case_selections;
  using task::final_state;
  using task::stages_state;
  return {{situation_list::material_stage, material, sel.polygon1_situation[stages_state]},
          {situation_list::material_final, material, sel.polygon1_situation[final_state]},
          {situation_list::pullout_stage, pullout, sel.polygon2_situation[stages_state]},
          {situation_list::pullout_final, pullout, sel.polygon2_situation[final_state]},
          {situation_list::circle_stage, pullout, sel.circle_situation[stages_state]},
          {situation_list::circle_final, pullout, sel.circle_situation[final_state]}};
}

// The lists of the page "Tragfähigkeit". Both states show their own stored
// choice: the construction-stage list is read back into the construction-stage
// capacity_situation, and the capacity defaults use that field.
Fills capacity_lists(const Entries& entries) {
  const task::LoadCaseSelections& sel = task::load_case_selections;
  return {{situation_list::capacity_stage, entries, sel.capacity_situation[task::stages_state]},
          {situation_list::capacity_final, entries, sel.capacity_situation[task::final_state]}};
}

}  // namespace

std::vector<SituationListFill> factor_situation_lists(int32 list_code) {
  const int32 bearing_choice = task::load_case_selections.bearing_situation;
  switch (list_code) {
    case 1:  // EC 7:2009 (A)
      return polygon_and_circle_lists(material_strength_ec7_at, pullout_ec7_at);
    case 2:  // EC 7:2014 (D)
      return polygon_and_circle_lists(material_strength_ec7_de, pullout_ec7_de);
    case 3:  // bearing methods 7 and 9
      return {{situation_list::bearing, material_strength_ec7_at, bearing_choice}};
    case 4:  // bearing method 8
      return {{situation_list::bearing, material_strength_ec7_de, bearing_choice}};
    case 5:
      return capacity_lists(material_strength_ec7_at);
    case 6:
      return capacity_lists(material_strength_ec7_de);
    default:  // no list depends on other codes
      return {};
  }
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
