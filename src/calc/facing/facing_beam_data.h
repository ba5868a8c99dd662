// The facing beam: its input (sections, spring supports, load items, combinations, bedding
// zones), the node and element model built from it, the banded equation system of the bedded
// elements with its solutions, and the result curves. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"

namespace calc {

inline constexpr int beam_max_sections = 20;
inline constexpr int beam_max_supports = 225;
inline constexpr int beam_max_load_items = 50;
inline constexpr int beam_max_nodes = 451;
inline constexpr int beam_max_elements = 450;
inline constexpr int beam_max_equations = 1800;
inline constexpr int beam_band_width = 8;
inline constexpr int beam_max_bedding_zones = 20;
inline constexpr int beam_result_slots = 8;
inline constexpr int beam_max_node_records = 2706;

// Node code fields: kind x 1000000 + section x 10000 + support x 100 + load item.
inline constexpr int32 node_kind_unit = 1000000;
inline constexpr int32 node_section_unit = 10000;
inline constexpr int32 node_support_unit = 100;
// Added to the support field (load field) when more than one support (point load) meets a node.
inline constexpr int32 node_several_supports = 25;
inline constexpr int32 node_several_loads = 50;

// Section shapes.
enum BeamSectionShape : int32 { shape_slab = 1, shape_rectangle = 2, shape_t_section = 3, shape_no_stiffness = 4 };
// Support types.
enum BeamSupportType : int32 { support_clamped = 1, support_hinged = 2, support_sliding = 3, support_elastic = 4 };
// Load item kinds.
enum BeamLoadKind : int32 { load_point_moment = 1, load_point_force = 2, load_distributed = 3 };

struct FacingBeamModel {
  template <int N, core::array_name Name>
  using Reals = core::fixed_array<real, 1, N, Name>;
  template <int N, core::array_name Name>
  using Ints = core::fixed_array<int32, 1, N, Name>;
  using Band = core::fixed_array<core::fixed_array<double, 1, beam_band_width, "band_row">, 1, beam_max_equations,
                                 "band_matrix">;
  using Column = core::fixed_array<double, 1, beam_max_equations, "band_column">;
  using Curve = core::fixed_array<real, 1, beam_max_nodes, "beam_curve">;
  using Slots = core::fixed_array<Curve, 1, beam_result_slots, "beam_slots">;
  using CaseReals = core::fixed_array<Reals<beam_max_elements, "element_bedding">, 1, 2, "bedding_cases">;

  // ---- input part, filled by the facing beam step ----
  int32 beam_section_count;
  Reals<beam_max_sections, "section_length"> section_length;  // m
  Reals<beam_max_sections, "width"> width;                    // cm
  Reals<beam_max_sections, "thickness"> thickness;            // cm
  Reals<beam_max_sections, "flange_width"> flange_width;
  Reals<beam_max_sections, "flange_thickness"> flange_thickness;
  Reals<beam_max_sections, "bedding_width"> bedding_width;  // cm
  Reals<beam_max_sections, "cover_air"> cover_air;          // d1, cm
  Reals<beam_max_sections, "cover_earth"> cover_earth;      // d2, cm
  Ints<beam_max_sections, "shape"> shape;
  Ints<beam_max_sections, "variable_flag"> variable_flag;
  Reals<beam_max_sections, "modulus"> modulus;  // Ec, kN/m2
  Reals<beam_max_sections, "inertia"> inertia;  // m4

  int32 support_count;
  Reals<beam_max_supports, "support_depth"> support_depth;
  Reals<beam_max_supports, "rotational_spring"> rotational_spring;
  Reals<beam_max_supports, "translational_spring"> translational_spring;
  Ints<beam_max_supports, "support_type"> support_type;
  Ints<beam_max_supports, "support_load_type"> support_load_type;

  int32 load_item_count;
  Reals<beam_max_load_items, "load_top"> load_top;
  Reals<beam_max_load_items, "load_bottom"> load_bottom;
  Reals<beam_max_load_items, "load_value_top"> load_value_top;
  Reals<beam_max_load_items, "load_value_bottom"> load_value_bottom;
  Ints<beam_max_load_items, "load_kind"> load_kind;
  Ints<beam_max_load_items, "load_type"> load_type;

  int32 combination_count;
  Ints<2, "combination_types"> combination_types;  // bits 1, 2, 4, 8, 16 for load types 1..5

  // Zone i runs from zone_top(i) to zone_bottom(i) with k varying linearly (kN/m3), per case.
  int32 bedding_zone_count;
  Reals<beam_max_bedding_zones, "zone_top"> zone_top;
  Reals<beam_max_bedding_zones, "zone_bottom"> zone_bottom;
  core::fixed_array<Reals<beam_max_bedding_zones, "zone_k_top">, 1, 2, "zone_k_top_cases"> zone_k_top;
  core::fixed_array<Reals<beam_max_bedding_zones, "zone_k_bottom">, 1, 2, "zone_k_bottom_cases"> zone_k_bottom;

  // The pass of the facing beam step being solved (1 or 2).
  int32 current_pass;

  // ---- node and element part ----
  int32 node_count;
  Reals<beam_max_nodes, "node_depth"> node_depth;
  Ints<beam_max_nodes, "node_code"> node_code;
  Ints<beam_max_nodes, "node_marker"> node_marker;
  Reals<beam_max_nodes, "node_load"> node_load;  // lumped distributed load (kN)
  int32 element_count;
  Reals<beam_max_elements, "element_length"> element_length;
  Reals<beam_max_elements, "element_modulus"> element_modulus;
  Reals<beam_max_elements, "element_inertia"> element_inertia;
  Reals<beam_max_elements, "element_bedding_width"> element_bedding_width;  // m
  CaseReals element_bedding;                                                // [case][e] kN/m3
  int32 bedding_case_count;

  // ---- equations and solutions ----
  Band band;
  Column right_side;
  core::fixed_array<Column, 1, 2, "beam_solutions"> solution;  // [bedding case][unknown]
  int32 equation_count;

  // ---- results ----
  Slots deflection;  // [slot][node] m
  Slots pressure;    // kN/m2
  Slots moment;      // kNm
  Slots shear;       // kN
  // Reaction of every support in combination c (kN, force taken by the spring), bedding case 1.
  core::fixed_array<Reals<beam_max_supports, "support_reaction">, 1, 2, "reaction_combinations"> support_reaction;
  // Node result records of pass 2: node, bedding case and the values on the side taken.
  int32 record_count;
  int32 record_node_count;
  int32 record_case_count;
  Ints<beam_max_node_records, "record_node"> record_node;
  Ints<beam_max_node_records, "record_case"> record_case;
  Reals<beam_max_node_records, "record_w"> record_w;
  Reals<beam_max_node_records, "record_p"> record_p;
  Reals<beam_max_node_records, "record_m"> record_m;
  Reals<beam_max_node_records, "record_v"> record_v;
};

extern FacingBeamModel facing_beam_model;

}  // namespace calc
