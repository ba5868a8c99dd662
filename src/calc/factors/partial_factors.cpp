// The partial safety factor sets per standard, design situation and
// consequence class, and the factors in force for a calculation step.
#include "calc/factors/partial_factors.h"

#include "calc/factors/partial_factors_data.h"
#include "task/task_data.h"

namespace calc {

namespace {

using task::partial_factor_sets;

// ---- facing design (kind 1) ----------------------------------------------------------
void design_fields(int32 code, int32 situation) {
  task::DesignFactorSet& d = partial_factor_sets.design_factor_set;
  // Only these five fields go back to 1. The two aux fields are left out, so they keep their
  // content for every code except 4 and 5. A code and situation without a branch below, such as
  // code 1 with situation 2, ends with these ones.
  d.design_gamma_g = d.design_gamma_q = d.design_gamma_g_e0 = d.design_gamma_c = d.design_gamma_s = 1.0f;
  // All parameters share one type, so a swapped pair in a call would still compile. The order is
  // permanent action, variable action, e0, concrete, steel.
  auto set = [&](real g, real q, real e0, real c, real s) {
    d.design_gamma_g = g;
    d.design_gamma_q = q;
    d.design_gamma_g_e0 = e0;
    d.design_gamma_c = c;
    d.design_gamma_s = s;
  };
  // Code 1 has values for situation 1 alone, while code 2 has a row for each of the situations 1
  // to 3. Codes 4 and 5 ignore the situation and differ only in the e0 value, 1.0 against 1.2.
  if ((code == 1 || code == 2) && situation == 1) {
    set(1.35f, 1.5f, 1.2f, 1.5f, 1.15f);
  } else if (code == 2 && situation == 2) {
    set(1.2f, 1.3f, 1.1f, 1.3f, 1.0f);
  } else if (code == 2 && situation == 3) {
    set(1.1f, 1.1f, 1.0f, 1.0f, 1.0f);
  } else if (code == 4 || code == 5) {
    set(1.35f, 1.5f, code == 4 ? 1.0f : 1.2f, 1.5f, 1.15f);
    d.design_gamma_g_aux1 = 1.35f;
    d.design_gamma_g_aux2 = 1.35f;
  }
}

// Copies from the stored fields and not from the tables, so whatever design_factor_set holds at
// the time of the call takes effect. The fields must therefore be filled first.
void design_in_force(int32 code) {
  ActivePartialFactors& a = active_partial_factors;
  a.gamma_g_weight = a.gamma_g_water = a.gamma_g_earth_pressure = a.gamma_g_e0 = a.gamma_g_resultant = a.gamma_g_loads =
      a.gamma_q_loads = a.gamma_c_concrete = a.gamma_s_steel = 1.0f;
  // Any other code, including the 0 passed by neutral_in_force, stops here with every factor at 1.
  if (code != 1 && code != 2 && code != 4 && code != 5) return;
  const task::DesignFactorSet& d = partial_factor_sets.design_factor_set;
  a.gamma_g_weight = a.gamma_g_water = a.gamma_g_earth_pressure = a.gamma_g_resultant = a.gamma_g_loads =
      d.design_gamma_g;
  // Only code 2 applies the separate e0 field. The other codes use the general permanent factor:
  // under code 1 with situation 1 the field holds 1.2, but 1.35 comes into force.
  a.gamma_g_e0 = code == 2 ? d.design_gamma_g_e0 : d.design_gamma_g;
  a.gamma_q_loads = d.design_gamma_q;
  a.gamma_c_concrete = d.design_gamma_c;
  a.gamma_s_steel = d.design_gamma_s;
}

// ---- bearing capacity (kind 2) ----------------------------------------------------------
void bearing_fields(int32 code, int32 situation) {
  task::BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
  // The reset comes before the range check, so an invalid situation clears the values of an
  // earlier choice instead of leaving them standing. It also resets the action and resistance
  // factors, which no table row sets afterwards.
  b = task::BearingPartialFactors{};
  auto set = [&](real phi, real c, real g, real q, real r, real sliding, real water) {
    b.bearing_gamma_phi = phi;
    b.bearing_gamma_c = c;
    b.bearing_gamma_g = g;
    b.bearing_gamma_q = q;
    b.bearing_gamma_r = r;
    b.bearing_gamma_sliding = sliding;
    b.bearing_gamma_water = water;
  };
  if (situation < 1 || situation > 3) return;
  const int i = situation - 1;
  // Code 1 reduces the shear strength and leaves actions and resistances at 1. Codes 2 to 4 do the
  // opposite: phi and c stay at 1, and the factors go on actions, bearing resistance and sliding.
  if (code == 1) {
    const real shear[3] = {1.3f, 1.2f, 1.1f};
    set(shear[i], shear[i], 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  } else if (code == 2 || code == 3 || code == 4) {
    // The three codes differ only in situation 3, where code 3 takes 1.0 for both actions and
    // codes 2 and 4 take 1.1. Code 4 with situation 2 gives g 1.2, q 1.3, r 1.3, and water follows
    // g with 1.2.
    const real g[3] = {1.35f, 1.2f, code == 3 ? 1.0f : 1.1f};
    const real q[3] = {1.5f, 1.3f, code == 3 ? 1.0f : 1.1f};
    const real r[3] = {1.4f, 1.3f, 1.2f};
    set(1.0f, 1.0f, g[i], q[i], r[i], 1.1f, g[i]);
  }
}

// Sets all factors to 1 first and then overwrites those the code uses, so nothing from a previous
// method survives a change of code.
void bearing_in_force(int32 code) {
  ActivePartialFactors& a = active_partial_factors;
  a.active_bearing_action_factor = a.active_bearing_resistance_factor = a.active_bearing_gamma_phi =
      a.active_bearing_gamma_c = a.active_bearing_gamma_g = a.active_bearing_gamma_q = a.active_bearing_gamma_r =
          a.active_bearing_gamma_sliding = 1.0f;
  const task::BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
  // Code 1 takes the single action factor, and its separate g, q, r and sliding factors stay at 1.
  // The other codes do the reverse: they read the separate factors and leave the action factor at
  // 1. The resistance factor applies in both cases.
  if (code == 1) {
    a.active_bearing_action_factor = b.bearing_action_factor;
    a.active_bearing_resistance_factor = b.bearing_resistance_factor;
    a.active_bearing_gamma_phi = b.bearing_gamma_phi;
    a.active_bearing_gamma_c = b.bearing_gamma_c;
  } else if (code == 2 || code == 3 || code == 4) {
    a.active_bearing_resistance_factor = b.bearing_resistance_factor;
    a.active_bearing_gamma_phi = b.bearing_gamma_phi;
    a.active_bearing_gamma_c = b.bearing_gamma_c;
    a.active_bearing_gamma_g = b.bearing_gamma_g;
    a.active_bearing_gamma_q = b.bearing_gamma_q;
    a.active_bearing_gamma_r = b.bearing_gamma_r;
    a.active_bearing_gamma_sliding = b.bearing_gamma_sliding;
  }
}

// ---- circle step (kind 3) -------------------------------------------------------------------
void circle_step_in_force(int32 code) {
  ActivePartialFactors& a = active_partial_factors;
  a.active_circle_gamma_g_a = a.active_circle_gamma_g_b = a.active_circle_gamma_g_c = a.active_circle_gamma_g_d = 1.0f;
  a.active_circle_gamma_q = a.active_circle_gamma_water = a.active_circle_gamma_water2 = 1.0f;
  a.active_circle_inv_gamma_phi = a.active_circle_inv_gamma_c = a.active_circle_inv_gamma_anchor =
      a.active_circle_inv_gamma_nail = a.active_circle_inv_gamma_ep = 1.0f;
  // No branch below assigns this one, so it is 0 after each call, whatever the code.
  a.active_circle_null_factor = 0.0f;
  if (code != 2 && code != 3 && code != 4) return;
  const task::CircleStepSet& s = partial_factor_sets.circle_step_set;
  // One stored permanent factor feeds all four active ones, so they can't differ after this
  // function.
  a.active_circle_gamma_g_a = a.active_circle_gamma_g_b = a.active_circle_gamma_g_c = a.active_circle_gamma_g_d =
      s.circle_step_gamma_g;
  a.active_circle_gamma_q = s.circle_step_gamma_q;
  a.active_circle_gamma_water = s.circle_step_gamma_water;
  a.active_circle_gamma_water2 = s.circle_step_gamma_water2;
  // Resistance-side factors are kept as reciprocals, so that users multiply by them: a field of
  // 1.25 comes into force as 0.8. The five fields read here must not be zero, as nothing checks
  // them before the division.
  a.active_circle_inv_gamma_phi = 1.0f / s.circle_step_gamma_phi;
  a.active_circle_inv_gamma_c = 1.0f / s.circle_step_gamma_c;
  a.active_circle_inv_gamma_anchor = 1.0f / s.circle_step_gamma_anchor;
  a.active_circle_inv_gamma_nail = 1.0f / s.circle_step_gamma_nail;
  a.active_circle_inv_gamma_ep = 1.0f / s.circle_step_gamma_ep;
}

// ---- polygonal slip surfaces (kinds 4 and 5) --------------------------------------------------
struct PolygonRow {
  // Rows are filled by position, so this order must match every braced list below.
  real g, q, water, phi, c, anchor, nail, e_g, e_q;
};

// First set, situations 1 to 3 (E,G and E,Q unused).
bool polygon1_values(int32 code, int32 situation, int32 consequence_class, PolygonRow& v) {
  // On false, v is left untouched, and the caller then keeps its reset fields.
  if (situation < 1 || situation > 3) return false;
  const int i = situation - 1;
  static const real g[3] = {1.35f, 1.2f, 1.0f};
  static const real q[3] = {1.5f, 1.3f, 1.0f};
  if (code == 3) {
    // Classes 1 and 2 share their values, and class 3 raises only the anchor and nail factors.
    // Code 3 with situation 2 and class 3 gives g 1.2, q 1.3, water 1.2, anchor 1.25 and nail 1.6.
    // A class outside 1 to 3 has no row.
    if (consequence_class == 1 || consequence_class == 2) {
      v = {g[i], q[i], g[i], 1.0f, 1.0f, 1.1f, 1.4f, 1.0f, 1.0f};
    } else if (consequence_class == 3) {
      v = {g[i], q[i], g[i], 1.0f, 1.0f, 1.25f, 1.6f, 1.0f, 1.0f};
    } else {
      return false;
    }
    return true;
  }
  // Code 4 does not look at the consequence class. Here the nail factor depends on the situation
  // instead, falling from 1.4 to 1.2.
  if (code == 4) {
    static const real g4[3] = {1.35f, 1.2f, 1.1f};
    static const real q4[3] = {1.5f, 1.3f, 1.1f};
    static const real nail[3] = {1.4f, 1.3f, 1.2f};
    v = {g4[i], q4[i], g4[i], 1.0f, 1.0f, 1.1f, nail[i], 1.0f, 1.0f};
    return true;
  }
  return false;
}

// The rows of the pull-out sets of "Herausziehw." and "kreisf.Gleitfl."
// (situation 1 to 3): load cases of DIN 1054 and EC 7 (D), and EC 7 (A) by class.
bool pull_out_values(int32 code, int32 situation, int32 consequence_class, bool ec7a_by_class, PolygonRow& v) {
  if (situation < 1 || situation > 3) return false;
  const int i = situation - 1;
  // This branch checks neither code nor class, so the callers must pick the right codes before
  // asking for it. Only the variable action, shear and nail factors change with the situation.
  if (!ec7a_by_class) {
    static const real q[3] = {1.3f, 1.2f, 1.0f};
    static const real shear[3] = {1.25f, 1.15f, 1.1f};
    static const real nail[3] = {1.4f, 1.3f, 1.2f};
    v = {1.0f, q[i], 1.0f, shear[i], shear[i], 1.1f, nail[i], 1.0f, 1.0f};
    return true;
  }
  // Rows are consequence classes and columns are situations. Class 3 with situation 2 reads row 2,
  // column 1, which is 1.2, together with e_g 1.2 and e_q 1.3.
  static const real shear_by_class[3][3] = {{1.1f, 1.05f, 1.0f}, {1.15f, 1.1f, 1.05f}, {1.3f, 1.2f, 1.1f}};
  static const real e_g[3] = {1.35f, 1.2f, 1.0f};
  static const real e_q[3] = {1.5f, 1.3f, 1.0f};
  if (code != 3 || consequence_class < 1 || consequence_class > 3) return false;
  const real shear = shear_by_class[consequence_class - 1][i];
  v = {1.0f, 1.1f, 1.0f, shear, shear, 1.0f, 1.0f, e_g[i], e_q[i]};
  return true;
}

// Second set: code 2 with situation 1 to 3, codes 3 and 4 with situation 4 to 6.
bool polygon2_values(int32 code, int32 situation, int32 consequence_class, PolygonRow& v) {
  // Code 2 passes its load case unshifted. Codes 3 and 4 subtract 3, so situation 5 reads the row
  // of situation 2, and a situation below 4 falls under 1 and is refused by the range check.
  if (code == 2) return pull_out_values(code, situation, consequence_class, false, v);
  if (code == 3) return pull_out_values(code, situation - 3, consequence_class, true, v);
  if (code == 4) return pull_out_values(code, situation - 3, consequence_class, false, v);
  return false;
}

void polygon_fields(int state, int32 code, int32 situation, int32 consequence_class) {
  task::Polygon1FactorSet& p1 = partial_factor_sets.polygon1_factor_set[state];
  task::Polygon2FactorSet& p2 = partial_factor_sets.polygon2_factor_set[state];
  // Both sets of the state are cleared although at most one is filled afterwards. Otherwise the
  // set of the previous choice would remain beside the new one.
  p1 = task::Polygon1FactorSet{};
  p2 = task::Polygon2FactorSet{};
  PolygonRow v{};
  // The situation number selects the set for codes 3 and 4: 1 to 3 fill the first, 4 to 6 the
  // second. If the first set has no row, for instance under code 3 with class 0, the second is not
  // tried and both keep their defaults.
  if ((code == 3 || code == 4) && situation >= 1 && situation <= 3) {
    if (polygon1_values(code, situation, consequence_class, v)) {
      p1.polygon1_gamma_g = v.g;
      p1.polygon1_gamma_q = v.q;
      p1.polygon1_gamma_water = v.water;
      p1.polygon1_gamma_phi = v.phi;
      p1.polygon1_gamma_c = v.c;
      p1.polygon1_gamma_anchor = v.anchor;
      p1.polygon1_gamma_nail = v.nail;
    }
  } else if (polygon2_values(code, situation, consequence_class, v)) {
    p2.polygon2_gamma_g = v.g;
    p2.polygon2_gamma_q = v.q;
    p2.polygon2_gamma_water = v.water;
    p2.polygon2_gamma_phi = v.phi;
    p2.polygon2_gamma_c = v.c;
    p2.polygon2_gamma_anchor = v.anchor;
    p2.polygon2_gamma_nail = v.nail;
    p2.polygon2_gamma_e_g = v.e_g;
    p2.polygon2_gamma_e_q = v.e_q;
  }
}

// Needs no consequence class, because the class already took effect when polygon_fields filled the
// set. The situation is still needed, to tell which of the two sets to read.
void polygon_in_force(int state, int32 code, int32 situation) {
  ActivePartialFactors& a = active_partial_factors;
  a.active_polygon_gamma_g = a.active_polygon_gamma_q = a.active_polygon_gamma_water = 1.0f;
  a.active_polygon_inv_gamma_phi = a.active_polygon_inv_gamma_c = a.active_polygon_inv_gamma_anchor =
      a.active_polygon_inv_gamma_nail = 1.0f;
  // These ranges must agree with the ones in polygon_fields, or the calculation would read the set
  // that was only reset. Code 2 qualifies with any situation; one outside 1 to 3 then yields the
  // defaults stored there.
  const bool second_set = code == 2 || ((code == 3 || code == 4) && situation >= 4 && situation <= 6);
  const bool first_set = (code == 3 || code == 4) && situation >= 1 && situation <= 3;
  if (second_set) {
    const task::Polygon2FactorSet& p = partial_factor_sets.polygon2_factor_set[state];
    a.active_polygon_gamma_g = p.polygon2_gamma_g;
    a.active_polygon_gamma_q = p.polygon2_gamma_q;
    a.active_polygon_gamma_water = p.polygon2_gamma_water;
    // Strengths and pull-out resistances are inverted while the actions above stay direct. A phi
    // factor of 1.15 becomes about 0.87.
    a.active_polygon_inv_gamma_phi = 1.0f / p.polygon2_gamma_phi;
    a.active_polygon_inv_gamma_c = 1.0f / p.polygon2_gamma_c;
    a.active_polygon_inv_gamma_anchor = 1.0f / p.polygon2_gamma_anchor;
    a.active_polygon_inv_gamma_nail = 1.0f / p.polygon2_gamma_nail;
  } else if (first_set) {
    const task::Polygon1FactorSet& p = partial_factor_sets.polygon1_factor_set[state];
    a.active_polygon_gamma_g = p.polygon1_gamma_g;
    a.active_polygon_gamma_q = p.polygon1_gamma_q;
    a.active_polygon_gamma_water = p.polygon1_gamma_water;
    a.active_polygon_inv_gamma_phi = 1.0f / p.polygon1_gamma_phi;
    a.active_polygon_inv_gamma_c = 1.0f / p.polygon1_gamma_c;
    a.active_polygon_inv_gamma_anchor = 1.0f / p.polygon1_gamma_anchor;
    a.active_polygon_inv_gamma_nail = 1.0f / p.polygon1_gamma_nail;
  }
}

// ---- circular slip surfaces (kinds 6 and 7) -----------------------------------------------------
void circle_fields(int state, int32 code, int32 situation, int32 consequence_class) {
  task::CircleFactorSet& f = partial_factor_sets.circle_factor_set[state];
  // The reset below would wipe the water factor, so it is saved here and put back afterwards.
  const real water = f.circle_gamma_water;  // never written here
  f = task::CircleFactorSet{};
  f.circle_gamma_water = water;
  PolygonRow v{};
  bool found = false;
  // Situations run from 1 to 3 for every code here, without the shift by 3 that the polygon set
  // uses. Codes 2 and 4 therefore get identical values, and only code 3 looks at the class.
  if (code == 2 || code == 4) found = pull_out_values(code, situation, consequence_class, false, v);
  if (code == 3) found = pull_out_values(code, situation, consequence_class, true, v);
  // A combination without a row leaves the defaults, but the restored water factor remains.
  if (!found) return;
  f.circle_gamma_g = v.g;
  f.circle_gamma_q = v.q;
  f.circle_gamma_phi = v.phi;
  f.circle_gamma_c = v.c;
  f.circle_gamma_anchor = v.anchor;
  f.circle_gamma_nail = v.nail;
  f.circle_gamma_e_g = v.e_g;
  f.circle_gamma_e_q = v.e_q;
}

// ---- nail and anchor capacity (kinds 14 and 15) ---------------------------------------------------
void capacity_fields(int state, int32 code, int32 situation, int32 consequence_class) {
  task::CapacityFactorSet& f = partial_factor_sets.capacity_factor_set[state];
  f = task::CapacityFactorSet{};
  if (situation < 1 || situation > 3) return;
  const int i = situation - 1;
  // Ten values of one type follow each other, with nail before anchor for the actions but anchor
  // before nail for pull-out and eta. Check the order when adding a row.
  auto set = [&](real g_nail, real q_nail, real g_anchor, real q_anchor, real phi, real c, real pull_anchor,
                 real pull_nail, real eta_anchor, real eta_nail) {
    f.capacity_gamma_g_nail = g_nail;
    f.capacity_gamma_q_nail = q_nail;
    f.capacity_gamma_g_anchor = g_anchor;
    f.capacity_gamma_q_anchor = q_anchor;
    f.capacity_gamma_phi = phi;
    f.capacity_gamma_c = c;
    f.capacity_gamma_anchor = pull_anchor;
    f.capacity_gamma_nail = pull_nail;
    f.capacity_eta_anchor = eta_anchor;
    f.capacity_eta_nail = eta_nail;
    // Steel has the same value in all rows and so is no parameter. It is set only when a row is
    // found; otherwise the default from the reset stays.
    f.capacity_gamma_steel = 1.15f;
  };
  if (code == 2) {
    static const real q[3] = {1.3f, 1.2f, 1.0f};
    static const real shear[3] = {1.25f, 1.15f, 1.1f};
    static const real nail[3] = {1.4f, 1.3f, 1.2f};
    set(1.0f, q[i], 1.0f, q[i], shear[i], shear[i], 1.1f, nail[i], 1.0f, 1.0f);
  } else if (code == 3 && consequence_class >= 1 && consequence_class <= 3) {
    // Under situation 2 the anchor actions keep the values of situation 1.
    static const real g_nail[3] = {1.35f, 1.2f, 1.0f};
    static const real q_nail[3] = {1.5f, 1.3f, 1.0f};
    // With situation 2 the nail actions drop to 1.2 and 1.3, while the anchor actions stay at 1.35
    // and 1.5. This is why nail and anchor have separate action fields.
    static const real g_anchor[3] = {1.35f, 1.35f, 1.0f};
    static const real q_anchor[3] = {1.5f, 1.5f, 1.0f};
    // Class 3 raises pull-out and eta for both elements: anchor 1.25 and 1.15, nail 1.6 and 1.5.
    // Classes 1 and 2 share the lower set.
    if (consequence_class == 3) {
      set(g_nail[i], q_nail[i], g_anchor[i], q_anchor[i], 1.0f, 1.0f, 1.25f, 1.6f, 1.15f, 1.5f);
    } else {
      set(g_nail[i], q_nail[i], g_anchor[i], q_anchor[i], 1.0f, 1.0f, 1.1f, 1.4f, 1.0f, 1.3f);
    }
  } else if (code == 4) {
    static const real g[3] = {1.35f, 1.2f, 1.1f};
    static const real q[3] = {1.5f, 1.3f, 1.1f};
    static const real nail[3] = {1.4f, 1.3f, 1.2f};
    set(g[i], q[i], g[i], q[i], 1.0f, 1.0f, 1.1f, nail[i], 1.0f, 1.0f);
  }
}

void capacity_in_force(int state, int32 code) {
  ActivePartialFactors& a = active_partial_factors;
  // The nail side has no active fields of its own and uses the polygon ones. A capacity call thus
  // replaces what polygon_in_force set, and the reverse, so the set must be put in force right
  // before the step that needs it.
  a.active_polygon_gamma_g = a.active_polygon_gamma_q = 1.0f;
  a.active_polygon_inv_gamma_phi = a.active_polygon_inv_gamma_c = a.active_polygon_inv_gamma_anchor =
      a.active_polygon_inv_gamma_nail = 1.0f;
  a.active_capacity_gamma_g_anchor = a.active_capacity_gamma_q_anchor = a.active_capacity_gamma_steel =
      a.active_capacity_eta_anchor = a.active_capacity_eta_nail = 1.0f;
  if (code != 2 && code != 3 && code != 4) return;
  const task::CapacityFactorSet& f = partial_factor_sets.capacity_factor_set[state];
  a.active_polygon_gamma_g = f.capacity_gamma_g_nail;
  a.active_polygon_gamma_q = f.capacity_gamma_q_nail;
  a.active_capacity_gamma_g_anchor = f.capacity_gamma_g_anchor;
  a.active_capacity_gamma_q_anchor = f.capacity_gamma_q_anchor;
  // These fields are divisors and must not be zero; a nail factor of 1.4 comes into force as about
  // 0.714.
  a.active_polygon_inv_gamma_phi = 1.0f / f.capacity_gamma_phi;
  a.active_polygon_inv_gamma_c = 1.0f / f.capacity_gamma_c;
  a.active_polygon_inv_gamma_anchor = 1.0f / f.capacity_gamma_anchor;
  a.active_polygon_inv_gamma_nail = 1.0f / f.capacity_gamma_nail;
  a.active_capacity_gamma_steel = f.capacity_gamma_steel;
  a.active_capacity_eta_anchor = f.capacity_eta_anchor;
  a.active_capacity_eta_nail = f.capacity_eta_nail;
  // Water counts as a permanent action of the nail side, so code 4 with situation 2 gives 1.2.
  if (code == 3 || code == 4) a.active_polygon_gamma_water = f.capacity_gamma_g_nail;
}

void neutral_in_force() {
  // Code 0 matches no standard in either function, so each stops after its reset to 1. The
  // polygon, circle and capacity factors are not touched.
  design_in_force(0);
  bearing_in_force(0);
}

}  // namespace

void set_partial_safety_factors(int32 kind, int32 group, int32 code, int32 situation, int32 consequence_class) {
  // Every kind that isn't a final one maps to the construction stages. For kinds without a state
  // the value is simply not used.
  const int state = (kind == factors_polygon_final || kind == factors_circle_final || kind == factors_capacity_final)
                        ? task::final_state
                        : task::stages_state;
  if (group == factors_to_fields) {
    switch (kind) {
      case factors_facing_design:
        design_fields(code, situation);
        break;
      case factors_bearing:
        bearing_fields(code, situation);
        break;
      case factors_circle_step:
        // This kind has no table, so filling its fields means a plain reset whatever the code. The
        // water factors written by set_circle_factor_defaults are lost with it, which makes the
        // order of the two calls matter.
        partial_factor_sets.circle_step_set = task::CircleStepSet{};
        break;
      case factors_polygon_stages:
      case factors_polygon_final:
        polygon_fields(state, code, situation, consequence_class);
        break;
      case factors_circle_stages:
      case factors_circle_final:
        circle_fields(state, code, situation, consequence_class);
        break;
      case factors_capacity_stages:
      case factors_capacity_final:
        capacity_fields(state, code, situation, consequence_class);
        break;
      default:
        break;
    }
  } else if (group == factors_in_force) {
    switch (kind) {
      case factors_neutral:
        neutral_in_force();
        break;
      case factors_facing_design:
        design_in_force(code);
        break;
      case factors_bearing:
        bearing_in_force(code);
        break;
      case factors_circle_step:
        circle_step_in_force(code);
        break;
      case factors_polygon_stages:
      case factors_polygon_final:
        polygon_in_force(state, code, situation);
        break;
      case factors_capacity_stages:
      case factors_capacity_final:
        capacity_in_force(state, code);
        break;
      // The two circle kinds also end here, as they have no active factors of their own. The
      // circle step kind supplies those from circle_step_set.
      default:
        break;
    }
  }
}

// The codes returned fit the polygon, circle and capacity tables, where 1 has no row. The bearing
// tables number differently and give code 1 values of its own.
FactorChoice factor_choice_for_standard(int32 load_case, int32 situation, int32 consequence_class,
                                        int32 situation_offset) {
  switch (task::slip_surface_options.safety_standard) {
    case task::standard_ec7_2009:
      // With an offset of 3, situation 2 becomes 5, which polygon_fields assigns to the second
      // set.
      return {3, situation + situation_offset, consequence_class};
    case task::standard_din_1054:
      // This standard is read by load case, so the situation, its offset and the class play no
      // part.
      return {2, load_case, 0};
    case task::standard_ec7_2014:
      return {4, situation + situation_offset, 0};
    default:
      return {1, 0, 0};
  }
}

// The state indexes the selections and the factor sets directly, so it must be one of the two task
// states.
void set_circle_factor_defaults(int32 state, int32 group) {
  const task::LoadCaseSelections& l = task::load_case_selections;
  const FactorChoice c =
      factor_choice_for_standard(l.circle_load_case[state], l.circle_situation[state], l.circle_class[state], 0);
  set_partial_safety_factors(state == task::stages_state ? factors_circle_stages : factors_circle_final, group,
                             c.code, c.situation, c.consequence_class);
  // Both states share this one step set, so the last call decides whose water factor it holds.
  // With group 0 the value is the one circle_fields preserved. The other step fields stay as they
  // are, and circle_step_in_force must still run before the water factors become active.
  task::CircleStepSet& step = partial_factor_sets.circle_step_set;
  step.circle_step_gamma_water = partial_factor_sets.circle_factor_set[state].circle_gamma_water;
  step.circle_step_gamma_water2 = step.circle_step_gamma_water;
}

}  // namespace calc
