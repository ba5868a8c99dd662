// Which field of the factor records a (page, state, position) cell is.
#include "task/factor_field_map.h"

#include "core/fixed_array.h"

namespace task {

namespace {

// The per-state factor records and selections are subscripted by state, so factor_field and
// selection_field ask this first. Another state then gives nullptr instead of an array access.
bool valid_state(int state) { return state == stages_state || state == final_state; }

// Returns a pointer into the caller's record, so writing through it changes the factor itself.
// This page has no effect factors: pos_e_g (8) and pos_e_q (9) fall to the default and give
// nullptr.
real* polygon1_field(Polygon1FactorSet& f, int position) {
  switch (position) {
    case pos_g:
      return &f.polygon1_gamma_g;
    case pos_q:
      return &f.polygon1_gamma_q;
    case pos_water:
      return &f.polygon1_gamma_water;
    case pos_phi:
      return &f.polygon1_gamma_phi;
    case pos_c:
      return &f.polygon1_gamma_c;
    case pos_anchor:
      return &f.polygon1_gamma_anchor;
    case pos_nail:
      return &f.polygon1_gamma_nail;
    default:
      return nullptr;
  }
}

// Takes the seven positions of the one-body page and adds the two effect factors, so position 8 is
// a field here but nullptr on page_polygon1.
real* polygon2_field(Polygon2FactorSet& f, int position) {
  switch (position) {
    case pos_g:
      return &f.polygon2_gamma_g;
    case pos_q:
      return &f.polygon2_gamma_q;
    case pos_water:
      return &f.polygon2_gamma_water;
    case pos_phi:
      return &f.polygon2_gamma_phi;
    case pos_c:
      return &f.polygon2_gamma_c;
    case pos_anchor:
      return &f.polygon2_gamma_anchor;
    case pos_nail:
      return &f.polygon2_gamma_nail;
    case pos_e_g:
      return &f.polygon2_gamma_e_g;
    case pos_e_q:
      return &f.polygon2_gamma_e_q;
    default:
      return nullptr;
  }
}

// Accepts the same nine positions as polygon2_field, but the circle page keeps its own values;
// setting one does not change the other.
real* circle_field(CircleFactorSet& f, int position) {
  switch (position) {
    case pos_g:
      return &f.circle_gamma_g;
    case pos_q:
      return &f.circle_gamma_q;
    case pos_water:
      return &f.circle_gamma_water;
    case pos_phi:
      return &f.circle_gamma_phi;
    case pos_c:
      return &f.circle_gamma_c;
    case pos_anchor:
      return &f.circle_gamma_anchor;
    case pos_nail:
      return &f.circle_gamma_nail;
    case pos_e_g:
      return &f.circle_gamma_e_g;
    case pos_e_q:
      return &f.circle_gamma_e_q;
    default:
      return nullptr;
  }
}

// Actions are split by element here: pos_g (1) and pos_q (2) lead to the nail factors,
// pos_g_anchor (10) and pos_q_anchor (11) to those of the anchors. There is no water factor, so
// pos_water gives nullptr.
real* capacity_field(CapacityFactorSet& f, int position) {
  switch (position) {
    case pos_g:
      return &f.capacity_gamma_g_nail;
    case pos_q:
      return &f.capacity_gamma_q_nail;
    case pos_g_anchor:
      return &f.capacity_gamma_g_anchor;
    case pos_q_anchor:
      return &f.capacity_gamma_q_anchor;
    case pos_phi:
      return &f.capacity_gamma_phi;
    case pos_c:
      return &f.capacity_gamma_c;
    case pos_anchor:
      return &f.capacity_gamma_anchor;
    case pos_nail:
      return &f.capacity_gamma_nail;
    case pos_eta_anchor:
      return &f.capacity_eta_anchor;
    case pos_eta_nail:
      return &f.capacity_eta_nail;
    case pos_steel:
      return &f.capacity_gamma_steel;
    default:
      return nullptr;
  }
}

// The bearing page has one record for both states, which is why no state is passed down to here.
real* bearing_field(BearingPartialFactors& f, int position) {
  switch (position) {
    case pos_phi:
      return &f.bearing_gamma_phi;
    case pos_c:
      return &f.bearing_gamma_c;
    case pos_g:
      return &f.bearing_gamma_g;
    case pos_q:
      return &f.bearing_gamma_q;
    case pos_resistance:
      return &f.bearing_gamma_r;
    case pos_sliding:
      return &f.bearing_gamma_sliding;
    case pos_water:
      return &f.bearing_gamma_water;
    default:
      return nullptr;
  }
}

// pos_steel is shared with the capacity page but leads to design_gamma_s here. Concrete has its
// own position, pos_concrete (17), because pos_c (5) means cohesion and is not held by this page.
real* design_field(DesignFactorSet& f, int position) {
  switch (position) {
    case pos_g:
      return &f.design_gamma_g;
    case pos_q:
      return &f.design_gamma_q;
    case pos_g_aux1:
      return &f.design_gamma_g_aux1;
    case pos_g_aux2:
      return &f.design_gamma_g_aux2;
    case pos_g_e0:
      return &f.design_gamma_g_e0;
    case pos_concrete:
      return &f.design_gamma_c;
    case pos_steel:
      return &f.design_gamma_s;
    default:
      return nullptr;
  }
}

}  // namespace

// The page picks the record and the helper picks the field. Bearing and design are settled in a
// first switch, before the state is looked at, so a cell of these pages resolves with any state
// value. An unknown page or a position the page lacks gives nullptr.
real* factor_field(PartialFactorSets& sets, int page, int state, int position) {
  switch (page) {
    case page_bearing:
      return bearing_field(sets.bearing_partial_factors, position);
    case page_design:
      return design_field(sets.design_factor_set, position);
    default:
      break;
  }
  // From here on the state is used as a subscript, so it must be checked before the second switch.
  if (!valid_state(state)) return nullptr;
  switch (page) {
    case page_polygon1:
      return polygon1_field(sets.polygon1_factor_set[state], position);
    case page_polygon2:
      return polygon2_field(sets.polygon2_factor_set[state], position);
    case page_circle:
      return circle_field(sets.circle_factor_set[state], position);
    case page_capacity:
      return capacity_field(sets.capacity_factor_set[state], position);
    default:
      return nullptr;
  }
}

// Follows the same order as factor_field: pages with one state first, then the state check, then
// the pages with a selection per state. Bearing and design hold a single selection, reached
// through sel_load_case although the field is a situation; the other two kinds give nullptr there.
int32* selection_field(LoadCaseSelections& s, int page, int state, int kind) {
  if (page == page_bearing) return kind == sel_load_case ? &s.bearing_situation : nullptr;
  if (page == page_design) return kind == sel_load_case ? &s.design_situation_din : nullptr;
  if (!valid_state(state)) return nullptr;
  switch (page) {
    case page_polygon1:
      if (kind == sel_load_case) return &s.polygon1_load_case[state];
      if (kind == sel_situation) return &s.polygon1_situation[state];
      if (kind == sel_class) return &s.polygon1_class[state];
      return nullptr;
    case page_polygon2:
      if (kind == sel_load_case) return &s.polygon2_load_case[state];
      if (kind == sel_situation) return &s.polygon2_situation[state];
      if (kind == sel_class) return &s.polygon2_class[state];
      return nullptr;
    case page_circle:
      if (kind == sel_load_case) return &s.circle_load_case[state];
      if (kind == sel_situation) return &s.circle_situation[state];
      if (kind == sel_class) return &s.circle_class[state];
      return nullptr;
    case page_capacity:
      if (kind == sel_load_case) return &s.capacity_load_case[state];
      if (kind == sel_situation) return &s.capacity_situation[state];
      if (kind == sel_class) return &s.capacity_class[state];
      return nullptr;
    default:
      return nullptr;
  }
}

// For callers that take the cell's existence for granted: the reference is to the task's own
// record and can be assigned to. Code that probes whether a page has a factor uses factor_field
// and tests for nullptr.
real& factor(int page, int state, int position) {
  real* f = factor_field(partial_factor_sets, page, state, position);
  // Page and position are packed into one reported index: page 1 with position 8 reports 108, and
  // 620 is page 6 with position 20. The state is not part of it, so a bad state reports the same
  // number as a missing position.
  if (f == nullptr) throw core::index_error("partial_factor_sets", page * 100 + position, 1, 620);
  return *f;
}

real& factor(const FactorCell& cell) { return factor(cell.page, cell.state, cell.position); }

int32& selection(int page, int state, int kind) {
  int32* s = selection_field(load_case_selections, page, state, kind);
  // Packed as page times ten plus kind: sel_class (3) on page_design (5) reports 53, and the upper
  // bound 63 is page 6 with kind 3.
  if (s == nullptr) throw core::index_error("load_case_selections", page * 10 + kind, 1, 63);
  return *s;
}

}  // namespace task
