// The facing as a beam on spring supports and elastic bedding: section stiffness, the node
// and element model, the banded system of the bedded elements and its solution, and the
// result curves with their design points. Works on facing_beam_model.
#pragma once

#include <array>

#include "core/types.h"

namespace calc {

// ---- model ----
// Ec and I of every constant section from its shape and the design code and concrete grade.
void facing_section_stiffness();
// Nodes and elements for combination 1 or 2; messages 8048, 8070, 8071 set the run status.
void build_facing_beam_model(int32 combination);
// flags[k - 1] = 1 when load type k is active in the combination.
void decode_support_flags(int32 combination, std::array<int32, 5>& flags);
real section_modulus_at_depth(int32 section, real depth);
real section_inertia_at_depth(int32 section, real depth);
real section_dimension_at_depth(int32 section, real depth);
// Inserts a node at the depth or marks the node already there (kind 0 only asks: -1 when
// a node is there). Returns the node.
int32 insert_beam_node(real depth, int32 kind, int32 index);
// 0 when the depth lies within 0.005 m of the top or bottom of a distributed load item.
int32 positions_coincide(real depth);
void node_distributed_load(int32 node, const std::array<int32, 5>& flags, real from, real to);
// The bedding of every element at its midpoint (mode 0 both cases and the case count).
void element_midpoints_and_bedding(int32 mode);
// The partial factor of a load type from the factors in force.
real load_type_factor(int32 load_type);

// ---- equations and solution ----
void assemble_facing_beam_system(int32 bedding_case, int32 combination, int32& count);
void node_springs_and_loads(int32 node, int32 combination, double& force, double& moment, double& rotational,
                            double& translational);
void solve_band_system(int32 bedding_case);
// Coefficients of the four constants of element e for the derivative (0..3) at x.
std::array<double, 4> bedded_beam_shape_values(int32 bedding_case, int32 element, int32 derivative, double x);

// ---- results ----
void facing_beam_results(int32 bedding_case_count, int32 combination);
// Values of element e at its top (side 2) or bottom (side 1).
void bedded_segment_results(int32 bedding_case, int32 element, int32 side, real& w, real& p, real& m, real& v);
void mark_nodes_at_depth(real depth);

}  // namespace calc
