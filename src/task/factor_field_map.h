// The one map from a cell of the partial-factor pages (page, state, position)
// to its field in partial_factor_sets and load_case_selections. The task file
// writer and reader and the exports address the factors through it.
#pragma once

#include "core/types.h"
#include "task/task_data.h"

namespace task {

// Verification pages that hold partial safety factors.
enum FactorPage : int {
  page_polygon1 = 1,  // "Materialfest.": polygonal slip surfaces, one sliding body
  page_polygon2 = 2,  // "Herausziehw.": polygonal slip surfaces, two sliding bodies
  page_circle = 3,    // "kreisf.Gleitfl.": circular slip surfaces
  page_bearing = 4,   // "Grundbr./Erddr.": bearing capacity and sliding of the nailed block
  page_design = 5,    // "Bemessung": facing design, with the earth-pressure factors G and Q
  page_capacity = 6,  // "Tragfähigkeit": capacity of nails and anchors
};

// Positions of a factor on its page, by what it factors. A page holds only
// some of them; the bearing and design pages have a single state.
enum FactorPosition : int {
  pos_g = 1,            // permanent actions (on the capacity page: on nails)
  pos_q = 2,            // variable actions (on the capacity page: on nails)
  pos_water = 3,        // water pressure
  pos_phi = 4,          // friction angle
  pos_c = 5,            // cohesion
  pos_anchor = 6,       // pull-out resistance of anchors
  pos_nail = 7,         // pull-out resistance of nails
  pos_e_g = 8,          // effect factor Gam_E on permanent actions
  pos_e_q = 9,          // effect factor Gam_E on variable actions
  pos_g_anchor = 10,    // capacity page: permanent actions on anchors
  pos_q_anchor = 11,    // capacity page: variable actions on anchors
  pos_steel = 12,       // capacity page: steel; design page: reinforcing steel
  pos_eta_anchor = 13,  // capacity page: "Eta Anker"
  pos_eta_nail = 14,    // capacity page: "Eta Nägel"
  pos_resistance = 15,  // bearing page: "Erd-/Grundbruchwiderstand"
  pos_sliding = 16,     // bearing page: "Gleitwiderstand"
  pos_concrete = 17,    // design page: concrete
  pos_g_aux1 = 18,      // design page: two further permanent-action factors
  pos_g_aux2 = 19,
  pos_g_e0 = 20,  // design page: permanent-action factor of DIN 1045-1
};

// Selections of a page and state.
enum SelectionKind : int {
  sel_load_case = 1,  // "Lastfallklasse"
  sel_situation = 2,  // "Bemessungssituation"
  sel_class = 3,      // "Schadensfolgeklasse"
};

// One cell of a factor page.
struct FactorCell {
  int page;
  int state;  // stages_state or final_state; pages with one state take either
  int position;
};

// The field of a factor cell in `sets`, or nullptr when the page has no such factor.
real* factor_field(PartialFactorSets& sets, int page, int state, int position);
// The field of a selection in `selections`, or nullptr when the page has none of that kind.
int32* selection_field(LoadCaseSelections& selections, int page, int state, int kind);

// The same on the task's records; a cell the pages do not hold throws core::index_error.
real& factor(int page, int state, int position);
int32& selection(int page, int state, int kind);
real& factor(const FactorCell& cell);

}  // namespace task
