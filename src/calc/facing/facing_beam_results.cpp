// Results of the facing beam: deflection, bedding pressure, bending moment and shear force
// at every node from both sides, made to agree where the curves are continuous, the support
// reactions, the local extremes of the moment as design points, and the node records.
#include <cmath>
#include <cstdlib>

#include "calc/facing/facing_beam.h"
#include "calc/facing/facing_beam_data.h"
#include "core/messages.h"
#include "core/program_state.h"

namespace calc {

namespace {

// Turns the solved constants of each element into deflection, pressure, moment and shear at the
// nodes. facing_beam_results evaluates both sides of each node through bedded_segment_results,
// averages moment and shear where they should be continuous, then derives support reactions and
// marks turning points of the moment. It needs the model and solution of the same combination, and
// current_pass selects which half of the result slots is replaced. Pass 2 also writes the node
// records.
FacingBeamModel& bm = facing_beam_model;

// Largest jump between the two sides of a node that is averaged away; a larger one ends the
// evaluation with a message.
constexpr real continuity_limit = 0.5f;
constexpr real no_bedding = 0.001f;
constexpr real same_depth = 1e-4f;

int32 section_of(int32 code) { return (std::abs(code) % node_kind_unit) / node_section_unit; }

// Strips kind and section, leaving the support and load fields: 1010300 leaves 300, while 1020000
// leaves 0.
bool has_support_or_point_load(int32 node) {
  const int32 code = std::abs(bm.node_code[node]);
  return code % node_section_unit != 0;
}

// Each pass owns four slots: cases 1 and 2 from above, then cases 1 and 2 from below. Case 2 from
// below in pass 1 is slot 4 + 2 + 2 = 8.
int32 slot_base() { return bm.current_pass == 2 ? 0 : 4; }

// The moment of bedding case b at node n (from above, at the head from below).
real node_moment(int32 b, int32 n) { return bm.moment[slot_base() + b + (n == 1 ? 2 : 0)][n]; }

void store_record(int32 node, int32 bc, int32 slot) {
  if (bm.record_count >= beam_max_node_records) {
    core::report_message(8053);
    return;
  }
  const int32 r = ++bm.record_count;
  bm.record_node[r] = node;
  bm.record_case[r] = bc;
  bm.record_w[r] = bm.deflection[slot][node];
  bm.record_p[r] = bm.pressure[slot][node];
  bm.record_m[r] = bm.moment[slot][node];
  bm.record_v[r] = bm.shear[slot][node];
}

// Marks the nodes where the moment of bedding case 1 turns from rising to falling or back.
void mark_turning_moments() {
  int32 state = 0;  // 1 rising, -1 falling
  for (int32 n = 2; n <= bm.node_count; ++n) {
    const real previous = node_moment(1, n - 1);
    const real here = node_moment(1, n);
    if (here > previous) {
      // Equal moments leave the state unchanged, so a plateau is marked at its last node. For 0,
      // 5, 8, 6 the node with 8 is marked once the fall to 6 is seen.
      if (state == -1 && previous != 0.0f) mark_nodes_at_depth(bm.node_depth[n - 1]);
      state = 1;
    } else if (here < previous) {
      if (state == 1 && previous != 0.0f) mark_nodes_at_depth(bm.node_depth[n - 1]);
      state = -1;
    }
  }
}

}  // namespace

void bedded_segment_results(int32 bedding_case, int32 element, int32 side, real& w, real& p, real& m, real& v) {
  const double x = side == 1 ? bm.element_length[element] : 0.0;
  // Each element has four unknowns in a row, so element 3 uses 9 to 12.
  const int32 first = 4 * element - 3;
  double value[4] = {0, 0, 0, 0};
  for (int32 d = 0; d < 4; ++d) {
    const std::array<double, 4> c = bedded_beam_shape_values(bedding_case, element, d, x);
    for (int32 i = 0; i < 4; ++i) value[d] += c[i] * bm.solution[bedding_case][first + i];
  }
  const double ei = static_cast<double>(bm.element_modulus[element]) * bm.element_inertia[element];
  const real k = bm.element_bedding[bedding_case][element];
  w = static_cast<real>(value[0]);
  p = std::fabs(k) <= no_bedding ? 0.0f : static_cast<real>(k * value[0]);
  // Moment and shear follow from the second and third derivatives of the deflection, each times
  // minus EI.
  m = static_cast<real>(-ei * value[2]);
  v = static_cast<real>(-ei * value[3]);
}

void mark_nodes_at_depth(real depth) {
  for (int32 n = 1; n <= bm.node_count; ++n) {
    const int32 code = bm.node_code[n];
    // Nodes whose code already has a kind are left alone, including those marked before. A plain
    // 20000 or an inner -20000 becomes code 2020000 with marker 1020000.
    if (std::fabs(bm.node_depth[n] - depth) >= same_depth || code >= node_kind_unit) continue;
    bm.node_marker[n] = std::abs(code) + node_kind_unit;
    bm.node_code[n] = std::abs(code) + 2 * node_kind_unit;
  }
}

void facing_beam_results(int32 bedding_case_count, int32 combination) {
  const int32 base = slot_base();
  for (int32 s = base + 1; s <= base + 4; ++s) {
    bm.deflection[s].fill(0.0f);
    bm.pressure[s].fill(0.0f);
    bm.moment[s].fill(0.0f);
    bm.shear[s].fill(0.0f);
  }
  const int32 count = bm.node_count;
  for (int32 n = 1; n <= count; ++n) {
    for (int32 b = 1; b <= bedding_case_count; ++b) {
      // The head has no element above it and the foot none below, so those slots keep the zeros
      // set above.
      if (n > 1) {
        const int32 s = base + b;
        bedded_segment_results(b, n - 1, 1, bm.deflection[s][n], bm.pressure[s][n], bm.moment[s][n], bm.shear[s][n]);
      }
      if (n < count) {
        const int32 s = base + b + 2;
        bedded_segment_results(b, n, 2, bm.deflection[s][n], bm.pressure[s][n], bm.moment[s][n], bm.shear[s][n]);
      }
    }
  }
  for (int32 n = 2; n < count; ++n) {
    // Moment and shear are compared only within one section and away from supports and point
    // loads, where jumps are legitimate.
    if (section_of(bm.node_code[n - 1]) != section_of(bm.node_code[n])) continue;
    if (has_support_or_point_load(n)) continue;
    for (int32 b = 1; b <= bedding_case_count; ++b) {
      real& m_above = bm.moment[base + b][n];
      real& m_below = bm.moment[base + b + 2][n];
      if (std::fabs(m_above - m_below) > continuity_limit) {
        core::report_message(8049);
        // Leaves before the reactions, design points and records are updated.
        return;
      }
      m_above = m_below = 0.5f * (m_above + m_below);
      // A lumped distributed load makes the shear jump at its inner node.
      if (bm.node_load[n] != 0.0f) continue;
      real& v_above = bm.shear[base + b][n];
      real& v_below = bm.shear[base + b + 2][n];
      if (std::fabs(v_above - v_below) > continuity_limit) {
        core::report_message(8050);
        return;
      }
      v_above = v_below = 0.5f * (v_above + v_below);
    }
  }
  for (int32 i = 1; i <= bm.support_count; ++i) {
    bm.support_reaction[combination][i] = 0.0f;
    std::array<int32, 5> flags{};
    decode_support_flags(combination, flags);
    const int32 type = bm.support_load_type[i];
    // Clamped and hinged supports, and those not active in the combination, keep a reaction of 0.
    if (type < 1 || type > 5 || flags[type - 1] != 1 || bm.support_type[i] < support_sliding) continue;
    for (int32 n = 1; n <= count; ++n) {
      if (std::fabs(bm.node_depth[n] - bm.support_depth[i]) >= same_depth) continue;
      // The head has values only from below, hence slot base + 3; elsewhere bedding case 1 from
      // above is read. A deflection of 0.002 m on a spring of 50000 kN/m gives 100 kN.
      const int32 s = n == 1 ? base + 3 : base + 1;
      bm.support_reaction[combination][i] = bm.translational_spring[i] * bm.deflection[s][n];
      break;
    }
  }
  mark_turning_moments();
  if (bm.current_pass == 2) {
    bm.record_count = 0;
    bm.record_node_count = count;
    bm.record_case_count = bedding_case_count;
    for (int32 n = 1; n <= count && core::program_state.run_status <= 0; ++n) {
      for (int32 b = 1; b <= bedding_case_count; ++b) {
        // With two bedding cases an inner node yields four records, above then below for each
        // case, and an end node yields two.
        if (n > 1) store_record(n, b, base + b);
        if (n < count) store_record(n, b, base + b + 2);
      }
    }
  }
}

}  // namespace calc
