// The facing beam model: section stiffness, the nodes and elements of one combination with
// the refinement along the beam and inside distributed loads, and the lumping of the
// distributed loads into the inner nodes of each load.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/facing/facing_beam.h"
#include "calc/facing/facing_beam_data.h"
#include "calc/factors/partial_factors_data.h"
#include "core/area_registry.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "task/task_data.h"

namespace calc {

// Builds the node and element model of the facing for one combination and supplies its section
// stiffness. The build starts with one element per section, adds nodes for bedding zones, supports
// and point loads, halves long elements, refines inside distributed loads and then lumps those
// loads into inner nodes. Nodes added after the first elements pass through insert_beam_node,
// which keeps depths ascending and element e between nodes e and e + 1. Everything is shared
// through facing_beam_model, where section stiffness must stand before elements copy it. A run
// status above 0 ends the build early.
FacingBeamModel facing_beam_model{};
PELLISTO_RESET_AREA(facing_beam_model);

namespace {

FacingBeamModel& bm = facing_beam_model;

// A depth nearer than 0.5 mm to an existing node updates that node instead of adding another.
constexpr real same_node_tolerance = 0.0005f;
constexpr real load_boundary_tolerance = 0.005f;
constexpr real inside_tolerance = 1e-5f;
constexpr real load_gap_limit = 0.05f;
// Two nodes closer than this inside a distributed load still get an inner node between
// them, so that the load of every gap reaches the beam.
constexpr real smallest_loaded_gap = 2.0f * same_node_tolerance;

constexpr real modulus_onorm[] = {27.5e6f, 29.0e6f, 30.5e6f, 32.5e6f, 35.0e6f, 37.0e6f};
constexpr real modulus_din[] = {25.8e6f, 27.4e6f, 28.8e6f, 30.5e6f, 31.9e6f, 33.3e6f, 34.5e6f, 35.7e6f,
                                36.8e6f, 37.8e6f, 38.8e6f, 40.6e6f, 42.3e6f, 43.8e6f, 45.2e6f};
constexpr real modulus_ec2[] = {27.0e6f, 29.0e6f, 30.0e6f, 31.0e6f, 33.0e6f, 34.0e6f, 35.0e6f, 36.0e6f, 37.0e6f};
constexpr real modulus_code2[] = {26.0e6f, 30.0e6f, 34.0e6f, 37.0e6f, 39.0e6f};

// Grades count from 1, so grade 3 reads table[2]. A grade outside the table returns false and
// leaves ec as it was, which lets the caller keep the section's present modulus.
template <std::size_t N>
bool modulus_from(const real (&table)[N], int32 grade, real& ec) {
  if (grade < 1 || grade > static_cast<int32>(N)) return false;
  ec = table[grade - 1];
  return true;
}

// The absolute value lets the negative codes of inner nodes decode like the others: 1020304 gives
// section 2, support 3 and load 4, and -20000 gives section 2.
int32 section_field(int32 code) { return (std::abs(code) % node_kind_unit) / node_section_unit; }
int32 support_field(int32 code) { return (std::abs(code) % node_section_unit) / node_support_unit; }
int32 load_field(int32 code) { return std::abs(code) % node_support_unit; }

real last_depth() { return bm.node_depth[bm.node_count]; }

bool inside_item(int32 j, real z) {
  return z >= bm.load_top[j] - inside_tolerance && z <= bm.load_bottom[j] + inside_tolerance;
}

// Linear between the two end values without clamping to the item. An item of no length returns its
// top value, which avoids dividing by zero.
real item_value_at(int32 j, real z) {
  const real top = bm.load_top[j];
  const real bottom = bm.load_bottom[j];
  if (bottom - top <= 0.0f) return bm.load_value_top[j];
  return bm.load_value_top[j] + (bm.load_value_bottom[j] - bm.load_value_top[j]) * (z - top) / (bottom - top);
}

// Properties of element e taken from section s at depth z.
void set_element_properties(int32 e, int32 s, real z) {
  bm.element_modulus[e] = section_modulus_at_depth(s, z);
  bm.element_inertia[e] = section_inertia_at_depth(s, z);
  bm.element_bedding_width[e] = section_dimension_at_depth(s, z);
}

// Zone boundaries become nodes; a zone whose bedding varies is divided.
void insert_bedding_nodes() {
  for (int32 i = 1; i <= bm.bedding_zone_count; ++i) {
    for (real z : {bm.zone_top[i], bm.zone_bottom[i]}) {
      // Boundaries at or beyond the beam ends are left out, since insert_beam_node reports 8071
      // for a depth outside the beam.
      if (z > 0.0f && z < last_depth()) insert_beam_node(z, 1, 0);
      if (core::program_state.run_status > 0) return;
    }
    bool varies = false;
    for (int32 c = 1; c <= 2; ++c) varies = varies || bm.zone_k_top[c][i] != bm.zone_k_bottom[c][i];
    const real top = std::max(bm.zone_top[i], 0.0f);
    const real bottom = std::min(bm.zone_bottom[i], last_depth());
    // Uses only the part of the zone that lies on the beam: a varying zone from 0 to 5 m gives a
    // part of 1 m and, with no node inside yet, new nodes at 1, 2, 3 and 4 m.
    const real part = (bottom - top) / 5.0f;
    if (!varies || part <= 0.0f) continue;
    bool inner = false;
    for (int32 n = 1; n <= bm.node_count; ++n) {
      inner =
          inner || (bm.node_depth[n] > top + same_node_tolerance && bm.node_depth[n] < bottom - same_node_tolerance);
    }
    if (!inner) {
      for (int32 k = 1; k <= 4; ++k) insert_beam_node(top + k * part, 1, 0);
      continue;
    }
    // With nodes already inside, only gaps longer than one part are cut. For a part of 1 m, a gap
    // of 2.5 m needs 3 pieces of about 0.83 m; these are short enough to be passed over as n moves
    // on.
    for (int32 n = 1; n < bm.node_count && core::program_state.run_status <= 0; ++n) {
      const real a = bm.node_depth[n];
      const real b = bm.node_depth[n + 1];
      if (a < top - inside_tolerance || b > bottom + inside_tolerance || b - a <= part) continue;
      const int32 pieces = static_cast<int32>(std::ceil((b - a) / part));
      for (int32 k = 1; k < pieces; ++k) insert_beam_node(a + k * (b - a) / pieces, 1, 0);
    }
  }
}

// Splits every element longer than 1.1 times a fortieth of the beam at its middle.
void refine_elements() {
  // A 20 m beam has a target of 0.5 m and a limit of 0.55 m, so a 3 m element is halved to 1.5,
  // 0.75 and at last 0.375 m.
  const real target = last_depth() / 40.0f;
  bool split = true;
  while (split && core::program_state.run_status <= 0) {
    split = false;
    for (int32 e = 1; e <= bm.element_count; ++e) {
      if (bm.element_length[e] <= 1.1f * target) continue;
      const real middle = 0.5f * (bm.node_depth[e] + bm.node_depth[e + 1]);
      // An element whose middle is too near a load end stays long. The split flag is not set for
      // it, otherwise the outer loop would never finish.
      if (positions_coincide(middle) == 0) continue;
      insert_beam_node(middle, 1, 0);
      if (core::program_state.run_status > 0) return;
      split = true;
    }
  }
}

// Nodes inside distributed load item j: its ends, and inner nodes (negative codes) that
// carry its load.
void refine_distributed_load(int32 j) {
  const real top = bm.load_top[j];
  const real bottom = bm.load_bottom[j];
  // The step starts at a hundredth of the load length, doubles until it reaches 1/150 of the beam
  // and is capped at a fifth of the load. A 4 m load on a 15 m beam goes 0.04, 0.08, 0.16 m. The
  // test for a positive step keeps a load of no length from looping forever.
  real step = (bottom - top) / 100.0f;
  while (step > 0.0f && step < last_depth() / 150.0f) step *= 2.0f;
  step = std::min(step, (bottom - top) / 5.0f);
  // Kind 5 gives both ends a positive code, even where an inner node of an earlier load stood, so
  // tributary ranges stop at these nodes.
  insert_beam_node(top, 5, 0);
  insert_beam_node(bottom, 5, 0);
  for (bool inserted = true; inserted && core::program_state.run_status <= 0;) {
    inserted = false;
    for (int32 n = 1; n < bm.node_count; ++n) {
      if (!inside_item(j, bm.node_depth[n]) || !inside_item(j, bm.node_depth[n + 1])) continue;
      const real gap = bm.node_depth[n + 1] - bm.node_depth[n];
      const bool both_positive = bm.node_code[n] > 0 && bm.node_code[n + 1] > 0;
      // Two positive neighbours would leave the load between them without a carrier, so they get
      // an inner node even in a short gap. The lower limit of 1 mm puts the middle more than 0.5
      // mm from both; below it insert_beam_node would return an existing node and this loop would
      // repeat without end.
      if ((both_positive && gap > smallest_loaded_gap) || (gap > step && gap > load_gap_limit)) {
        insert_beam_node(0.5f * (bm.node_depth[n] + bm.node_depth[n + 1]), 4, 0);
        inserted = true;
        break;
      }
    }
  }
  if (core::program_state.run_status > 0) return;
  // An end node reused by insert_beam_node may lie up to 0.5 mm outside the load, while
  // inside_item allows only 0.01 mm. The loop above then skips the first or last gap, so both ends
  // are checked again here.
  for (int32 n = 1; n < bm.node_count; ++n) {
    if (bm.node_depth[n + 1] > top + inside_tolerance) {
      if (bm.node_code[n + 1] >= 0 && bm.node_depth[n + 1] - top > smallest_loaded_gap) {
        insert_beam_node(0.5f * (top + bm.node_depth[n + 1]), 4, 0);
      }
      break;
    }
  }
  for (int32 n = bm.node_count; n > 1; --n) {
    if (bm.node_depth[n - 1] < bottom - inside_tolerance) {
      if (bm.node_code[n - 1] >= 0 && bottom - bm.node_depth[n - 1] > smallest_loaded_gap) {
        insert_beam_node(0.5f * (bm.node_depth[n - 1] + bottom), 4, 0);
      }
      break;
    }
  }
}

// Every inner node of a distributed load takes the load of its tributary range and moves
// to the middle of it; the ranges are taken from the depths before any node moves.
void lump_distributed_loads(const std::array<int32, 5>& flags) {
  const int32 count = bm.node_count;
  core::fixed_array<real, 1, beam_max_nodes, "tributary_from"> from{};
  core::fixed_array<real, 1, beam_max_nodes, "tributary_to"> to{};
  for (int32 n = 1; n <= count; ++n) {
    bm.node_load[n] = 0.0f;
    if (bm.node_code[n] > 0) continue;
    // A range ends at a positive neighbour or halfway to an inner one. With positive nodes at 2.0
    // and 4.0 m and inner nodes at 2.5 and 3.0 m, the ranges are 2.0 to 2.75 and 2.75 to 4.0 m,
    // and the inner nodes move to 2.375 and 3.375 m.
    from[n] = n == 1
                  ? 0.0f
                  : (bm.node_code[n - 1] > 0 ? bm.node_depth[n - 1] : 0.5f * (bm.node_depth[n - 1] + bm.node_depth[n]));
    to[n] = n == count
                ? bm.node_depth[count]
                : (bm.node_code[n + 1] >= 0 ? bm.node_depth[n + 1] : 0.5f * (bm.node_depth[n] + bm.node_depth[n + 1]));
  }
  for (int32 n = 1; n <= count; ++n) {
    if (bm.node_code[n] > 0) continue;
    node_distributed_load(n, flags, from[n], to[n]);
    bm.node_depth[n] = 0.5f * (from[n] + to[n]);
  }
}

}  // namespace

// Types 1 and 2 take the factors now in force; other types stay unfactored.
real load_type_factor(int32 load_type) {
  switch (load_type) {
    case 1:
      return active_partial_factors.gamma_g_loads;
    case 2:
      return active_partial_factors.gamma_q_loads;
    default:
      return 1.0f;
  }
}

void facing_section_stiffness() {
  const task::FacingDesignInput& fd = task::facing_design_input;
  for (int32 s = 1; s <= bm.beam_section_count; ++s) {
    // These sections keep the modulus and inertia already in the record.
    if (bm.variable_flag[s] == 1 || bm.shape[s] == shape_no_stiffness) continue;
    const double b = bm.width[s] / 100.0;
    const double h = bm.thickness[s] / 100.0;
    if (bm.shape[s] == shape_t_section) {
      const double bf = bm.flange_width[s] / 100.0;
      const double hf = bm.flange_thickness[s] / 100.0;
      const double aw = b * h;
      const double af = (bf - b) * hf;
      const double a = aw + af;
      // Distance of the centroid from the flange face; h is the full depth because the web area
      // runs through the flange. The next line takes the inertia about that face and shifts it to
      // the centroid. With b 0.3, h 0.5, bf 1.0 and hf 0.15 m, zs is about 0.178 m and the inertia
      // about 0.00521 m4.
      const double zs = ((bf - b) / 2.0 * hf * hf + b * h * h / 2.0) / a;
      bm.inertia[s] = static_cast<real>((af * hf * hf + aw * h * h) / 3.0 - a * zs * zs);
    } else {
      bm.inertia[s] = static_cast<real>(b * h * h * h / 12.0);
    }
    const int32 grade = fd.working_concrete_grade;
    // Stays in force when the design code has no table here or the grade is outside it.
    real ec = bm.modulus[s];
    switch (fd.design_code) {
      case 2:
        modulus_from(modulus_code2, grade, ec);
        break;
      case 4:
        modulus_from(modulus_onorm, grade, ec);
        break;
      case 5:
        // Only a modulus just read from the table is reduced, so repeated calls do not reduce it
        // twice. A density of 17.6 gives a ratio of 0.8 and a factor of 0.64.
        if (modulus_from(modulus_din, grade, ec) && fd.lightweight_concrete == 2) {
          const real ratio = fd.lightweight_density / 22.0f;
          ec *= ratio * ratio;
        }
        break;
      case 6:
      case 7:
        modulus_from(modulus_ec2, grade, ec);
        break;
      default:
        break;
    }
    bm.modulus[s] = ec;
  }
}

// A combination value of 5 has bits 1 and 4 set and so activates load types 1 and 3.
void decode_support_flags(int32 combination, std::array<int32, 5>& flags) {
  const int32 bits = bm.combination_types[combination];
  for (int32 k = 1; k <= 5; ++k) flags[k - 1] = (bits >> (k - 1)) & 1;
}

real section_modulus_at_depth(int32 section, real /*depth*/) { return bm.modulus[section]; }
real section_inertia_at_depth(int32 section, real /*depth*/) { return bm.inertia[section]; }
real section_dimension_at_depth(int32 section, real /*depth*/) { return bm.bedding_width[section] / 100.0f; }

// The result is 0 when the depth is close to a load end and 1 when it is clear of them, so callers
// test for 0 to skip a position.
int32 positions_coincide(real depth) {
  for (int32 j = 1; j <= bm.load_item_count; ++j) {
    if (bm.load_kind[j] != load_distributed) continue;
    if (std::fabs(depth - bm.load_top[j]) < load_boundary_tolerance ||
        std::fabs(depth - bm.load_bottom[j]) < load_boundary_tolerance) {
      return 0;
    }
  }
  return 1;
}

// Looks for a node at z first and changes only its code; otherwise it opens a gap in the node and
// element arrays. It returns 0 after reporting a failure, and callers watch the run status.
int32 insert_beam_node(real z, int32 kind, int32 index) {
  for (int32 n = 1; n <= bm.node_count; ++n) {
    if (std::fabs(bm.node_depth[n] - z) >= same_node_tolerance) continue;
    const int32 code = bm.node_code[n];
    const int32 p = section_field(code);
    const int32 base = node_kind_unit + p * node_section_unit;
    switch (kind) {
      case 0:
        return -1;
      case 2:
        // The load field survives: support 3 on a section 1 node with load 2 gives 1010302. If a
        // support is already there, the field becomes index plus 25, so support 4 then gives
        // 1012902.
        bm.node_code[n] = base + index * node_support_unit + load_field(code) +
                          (support_field(code) > 0 ? node_several_supports * node_support_unit : 0);
        break;
      case 3:
        bm.node_code[n] =
            base + support_field(code) * node_support_unit + index + (load_field(code) > 0 ? node_several_loads : 0);
        break;
      case 5:
        bm.node_code[n] = base + support_field(code) * node_support_unit + load_field(code);
        break;
      default:
        break;
    }
    return n;
  }
  int32 k = 0;
  for (int32 n = 2; n <= bm.node_count; ++n) {
    if (bm.node_depth[n - 1] < z && z < bm.node_depth[n]) {
      k = n;
      break;
    }
  }
  if (k == 0) {
    core::report_message(8071);
    return 0;
  }
  if (bm.node_count >= beam_max_nodes || bm.element_count >= beam_max_elements) {
    core::report_message(8070);
    return 0;
  }
  // A node carries the section of the element below it, so the new node takes the section of the
  // node above.
  const int32 p = section_field(bm.node_code[k - 1]);
  // Runs from the end upwards so that no entry is overwritten before it has moved.
  for (int32 n = bm.node_count; n >= k; --n) {
    bm.node_depth[n + 1] = bm.node_depth[n];
    bm.node_code[n + 1] = bm.node_code[n];
    bm.node_marker[n + 1] = bm.node_marker[n];
  }
  // Element k - 1 is copied to k and also stays in place, so both halves inherit its properties;
  // only their lengths are set anew.
  for (int32 e = bm.element_count; e >= k - 1; --e) {
    bm.element_length[e + 1] = bm.element_length[e];
    bm.element_modulus[e + 1] = bm.element_modulus[e];
    bm.element_inertia[e + 1] = bm.element_inertia[e];
    bm.element_bedding_width[e + 1] = bm.element_bedding_width[e];
    for (int32 c = 1; c <= 2; ++c) bm.element_bedding[c][e + 1] = bm.element_bedding[c][e];
  }
  ++bm.node_count;
  ++bm.element_count;
  bm.node_depth[k] = z;
  bm.node_marker[k] = 0;
  bm.element_length[k - 1] = z - bm.node_depth[k - 1];
  bm.element_length[k] = bm.node_depth[k + 1] - z;
  const int32 section = p * node_section_unit;
  switch (kind) {
    case 2:
      bm.node_code[k] = node_kind_unit + section + index * node_support_unit;
      break;
    case 3:
      bm.node_code[k] = node_kind_unit + section + index;
      break;
    case 4:
    case 6:
      bm.node_code[k] = -section;
      break;
    case 5:
      bm.node_code[k] = node_kind_unit + section;
      break;
    default:
      bm.node_code[k] = section;
      break;
  }
  return k;
}

void node_distributed_load(int32 node, const std::array<int32, 5>& flags, real from, real to) {
  const real z = bm.node_depth[node];
  for (int32 j = 1; j <= bm.load_item_count; ++j) {
    if (bm.load_kind[j] != load_distributed) continue;
    const int32 type = bm.load_type[j];
    if (type < 1 || type > 5 || flags[type - 1] != 1) continue;
    if (!(z > bm.load_top[j] && z < bm.load_bottom[j])) continue;
    // Mean of the two range ends times the length: 10 and 20 over 0.5 m give 7.5 kN before the
    // factor. Overlapping items add up in node_load, which must be cleared beforehand.
    const real mean = 0.5f * (item_value_at(j, from) + item_value_at(j, to));
    bm.node_load[node] += mean * (to - from) * load_type_factor(type);
  }
}

void element_midpoints_and_bedding(int32 mode) {
  bool differ = false;
  for (int32 e = 1; e <= bm.element_count; ++e) {
    const real middle = 0.5f * (bm.node_depth[e] + bm.node_depth[e + 1]);
    for (int32 c = 1; c <= 2; ++c) {
      // Other modes refresh case 1 only and leave the case count alone.
      if (mode != 0 && c == 2) break;
      real k = 0.0f;
      for (int32 i = 1; i <= bm.bedding_zone_count; ++i) {
        // The first matching zone wins, also on a shared boundary, and a midpoint in no zone has
        // no bedding. In a zone from 2 to 6 m with k from 10000 to 20000, a midpoint at 3 m gets
        // 12500.
        if (middle < bm.zone_top[i] || middle > bm.zone_bottom[i]) continue;
        const real span = bm.zone_bottom[i] - bm.zone_top[i];
        k = span > 0.0f ? bm.zone_k_top[c][i] +
                              (bm.zone_k_bottom[c][i] - bm.zone_k_top[c][i]) * (middle - bm.zone_top[i]) / span
                        : bm.zone_k_top[c][i];
        break;
      }
      bm.element_bedding[c][e] = k;
    }
    differ = differ || std::fabs(bm.element_bedding[1][e] - bm.element_bedding[2][e]) > 0.001f;
  }
  if (mode == 0) bm.bedding_case_count = differ ? 2 : 1;
}

void build_facing_beam_model(int32 combination) {
  bm.element_count = 0;
  bm.node_count = 1;
  bm.node_depth.fill(0.0f);
  bm.node_code.fill(0);
  bm.node_marker.fill(0);
  bm.node_load.fill(0.0f);
  bm.node_depth[1] = 0.0f;
  bm.node_code[1] = node_kind_unit + node_section_unit;
  std::array<int32, 5> flags{};
  decode_support_flags(combination, flags);

  for (int32 s = 1; s <= bm.beam_section_count; ++s) {
    if (bm.element_count >= beam_max_elements) {
      core::report_message(8048);
      return;
    }
    const int32 e = ++bm.element_count;
    const real top = bm.node_depth[e];
    bm.node_depth[e + 1] = top + bm.section_length[s];
    // A joint takes the section that starts there; the last node has section field 0 because
    // nothing follows it.
    bm.node_code[e + 1] = s == bm.beam_section_count ? node_kind_unit : node_kind_unit + (s + 1) * node_section_unit;
    bm.node_count = e + 1;
    bm.element_length[e] = bm.section_length[s];
    set_element_properties(e, s, top + 0.5f * bm.section_length[s]);
  }

  insert_bedding_nodes();
  for (int32 i = 1; i <= bm.support_count && core::program_state.run_status <= 0; ++i) {
    const int32 type = bm.support_load_type[i];
    const bool active = type >= 1 && type <= 5 && flags[type - 1] == 1;
    // An inactive support still gets a plain node, so its depth is a node in either combination.
    insert_beam_node(bm.support_depth[i], active ? 2 : 1, active ? i : 0);
  }
  for (int32 j = 1; j <= bm.load_item_count && core::program_state.run_status <= 0; ++j) {
    if (bm.load_kind[j] != load_point_moment && bm.load_kind[j] != load_point_force) continue;
    const int32 type = bm.load_type[j];
    const bool active = type >= 1 && type <= 5 && flags[type - 1] == 1;
    insert_beam_node(bm.load_top[j], active ? 3 : 1, active ? j : 0);
  }
  if (core::program_state.run_status > 0) return;
  // Must come before the distributed loads are refined: the plain nodes added here have positive
  // codes, and later insertion could leave a loaded gap without an inner node.
  refine_elements();
  for (int32 j = 1; j <= bm.load_item_count && core::program_state.run_status <= 0; ++j) {
    if (bm.load_kind[j] == load_distributed) refine_distributed_load(j);
  }
  if (core::program_state.run_status > 0) return;
  lump_distributed_loads(flags);
  // Lumping has moved the inner nodes, so the lengths kept during insertion no longer hold, and
  // the bedding needs the new midpoints.
  for (int32 e = 1; e <= bm.element_count; ++e) bm.element_length[e] = bm.node_depth[e + 1] - bm.node_depth[e];
  element_midpoints_and_bedding(0);
  for (int32 n = 1; n <= bm.node_count; ++n) {
    if (bm.node_code[n] > node_kind_unit - 1 && bm.node_marker[n] == 0) bm.node_marker[n] = bm.node_code[n];
  }
}

}  // namespace calc
