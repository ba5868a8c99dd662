// The design of the facing in reinforced concrete: the material design values of the wall
// section being designed and the design-point tables of the three code families, with the
// point and moment of the last design for the repeat rule. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"

namespace calc {

inline constexpr int max_design_points = 902;
// Sub-record places of an entry: 2 s + c - 2 for wall section s and case c.
inline constexpr int design_point_places = 10;
inline constexpr int design_result_count = 7;

// Material design values (kN/m2; fck and fcd negative).
struct DesignMaterialValues {
  real fck;
  real fctm;
  real third_strength;  // ON B 4700 only
  real fyk;
  real fcd;
  real fyd;
  real ecm;  // N/mm2
};

// One design point of a wall section and case. A record whose words are all zero ends a list.
struct DesignPointRecord {
  int32 design_status;  // component x 10000 + error x 100 + warning
  int32 in_use;         // 1
  int32 point_index;    // index of the curve point
  int32 node_code;
  real depth;   // m
  real moment;  // design moment M_d (kNm)
  // ON B 4700: As1, As2, As,min and the library values; DIN 1045-1: As1, As2 and the
  // library values; EC 2: As1, As2, As,min, 0, As,max (cm2).
  core::fixed_array<real, 1, design_result_count, "design_results"> results;
  int32 nail_row;  // the row of a nail-head point, 0 for the point of the largest moment
  friend bool operator==(const DesignPointRecord&, const DesignPointRecord&) = default;
};

enum DesignCodeFamily : int { family_onorm = 1, family_din = 2, family_ec2 = 3 };

struct DesignPointTables {
  using Entry = core::fixed_array<DesignPointRecord, 1, design_point_places, "design_point_places">;
  using Table = core::fixed_array<Entry, 1, max_design_points, "design_point_entries">;
  core::fixed_array<Table, 1, 3, "design_point_tables"> tables;  // [family][entry][place]
  // The point and moment designed last (the repeat rule of the point designs).
  int32 last_point;
  real last_moment;
  int32 last_valid;
};

extern DesignMaterialValues design_material_values;
extern DesignPointTables design_point_tables;

}  // namespace calc
