// The design of the facing of one wall section: the design points on the facing beam, the
// design moments at the nail heads and at the largest moment, the section at a point, and
// the design-point tables of the three code families.
#include <cmath>
#include <cstdlib>

#include "calc/facing/facing_beam.h"
#include "calc/facing/facing_beam_data.h"
#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "core/area_registry.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "task/task_data.h"

namespace calc {

DesignMaterialValues design_material_values{};
PELLISTO_RESET_AREA(design_material_values);
DesignPointTables design_point_tables{};
PELLISTO_RESET_AREA(design_point_tables);

namespace {

// The functions below read the sections, nodes and results that the beam step left in the model,
// so design_facing must follow the solution of the same wall section.
FacingBeamModel& bm = facing_beam_model;

constexpr real same_level = 0.01f;
// Step of 0.1 mm, in m, used to look just above or below a depth and to match a node to a
// position.
constexpr real section_probe = 1e-4f;

// The beam section that contains the depth (the nearest end section outside the beam).
int32 section_at_depth(real depth) {
  real top = 0.0f;
  for (int32 s = 1; s <= bm.beam_section_count; ++s) {
    const real bottom = top + bm.section_length[s];
    // A depth exactly on a border belongs to the section below: with lengths 2 and 3, depth 2
    // gives section 2. Callers that want the section above subtract section_probe first.
    if (depth < bottom) return s;
    top = bottom;
  }
  return std::max(1, bm.beam_section_count);
}

struct SectionValues {
  int32 type;
  real width, thickness, flange_width, flange_thickness, d1, d2;
  bool operator==(const SectionValues&) const = default;
};

// Converts cm to m. Flange sizes are zeroed for every shape but the T-section, so that leftover
// flange values cannot make two sections compare as different.
SectionValues section_values(int32 s) {
  const bool tee = bm.shape[s] == shape_t_section;
  return {tee ? 4 : bm.shape[s],
          bm.width[s] / 100.0f,
          bm.thickness[s] / 100.0f,
          tee ? bm.flange_width[s] / 100.0f : 0.0f,
          tee ? bm.flange_thickness[s] / 100.0f : 0.0f,
          bm.cover_air[s] / 100.0f,
          bm.cover_earth[s] / 100.0f};
}

// Node 1 is read from index 3 instead of 1, as the beam step does when it hands over the moments.
real beam_moment(int32 n) { return bm.moment[n == 1 ? 3 : 1][n]; }
real beam_shear(int32 n) { return bm.shear[n == 1 ? 3 : 1][n]; }

// Marks the nodes (non-negative codes, 2..N-1) where a curve turns.
template <typename Curve>
void mark_turns(Curve value) {
  int32 previous = 0;
  int32 direction = 0;
  for (int32 n = 1; n <= bm.node_count; ++n) {
    if (bm.node_code[n] < 0) continue;
    if (previous > 0) {
      const real delta = value(n) - value(previous);
      // A flat stretch keeps the previous direction. The values 0, 3, 3, 1 therefore give one
      // turn, at the second 3, and a curve that starts flat has no turn until it first rises or
      // falls.
      const int32 now = delta > 0.0f ? 1 : (delta < 0.0f ? -1 : direction);
      if (direction != 0 && now != direction && previous > 1 && previous < bm.node_count) {
        mark_nodes_at_depth(bm.node_depth[previous]);
      }
      direction = now;
    }
    previous = n;
  }
}

void mark_extremes() {
  int32 low_m = 1, high_m = 1, low_v = 1, high_v = 1;
  // Covers what mark_turns leaves out, since an extreme may lie at an end node. Of equal values
  // the first node is kept.
  for (int32 n = 2; n <= bm.node_count; ++n) {
    if (beam_moment(n) < beam_moment(low_m)) low_m = n;
    if (beam_moment(n) > beam_moment(high_m)) high_m = n;
    if (beam_shear(n) < beam_shear(low_v)) low_v = n;
    if (beam_shear(n) > beam_shear(high_v)) high_v = n;
  }
  for (int32 n : {low_m, high_m, low_v, high_v}) mark_nodes_at_depth(bm.node_depth[n]);
}

int32 factor_set_of(int32 design_code) {
  switch (design_code) {
    case 4:
      return 1;
    case 5:
      return 2;
    case 6:
      return 4;
    case 7:
      return 5;
    default:
      return 0;
  }
}

int32 family_of(int32 design_code) {
  if (design_code == 4) return family_onorm;
  if (design_code == 5) return family_din;
  // Codes 6 and 7 share one table. Other codes would land here too, so design_facing turns them
  // away first.
  return family_ec2;
}

int32 node_code_near(real position) {
  for (int32 n = 1; n <= bm.node_count; ++n) {
    if (std::fabs(bm.node_depth[n] - position) < section_probe) return bm.node_code[n];
  }
  return 0;
}

}  // namespace

void facing_section_at_point(real depth, int32 side, int32& type, real& width, real& thickness, real& flange_width,
                             real& flange_thickness, real& d1, real& d2) {
  const int32 s = section_at_depth(side == 1 ? depth - section_probe : depth + section_probe);
  const SectionValues v = section_values(s);
  type = v.type;
  width = v.width;
  thickness = v.thickness;
  flange_width = v.flange_width;
  flange_thickness = v.flange_thickness;
  d1 = v.d1;
  d2 = v.d2;
}

int32 section_changes_at_point(real depth, int32 side) {
  if (side == 1 || bm.node_count < 1) return 0;
  // The beam ends have a section on one side only, so no change can be reported there.
  if (depth <= bm.node_depth[1] + section_probe || depth >= bm.node_depth[bm.node_count] - section_probe) return 0;
  const SectionValues above = section_values(section_at_depth(depth - section_probe));
  const SectionValues below = section_values(section_at_depth(depth + section_probe));
  if (above.type != below.type) return 1;
  if (above.type == 4) return above == below ? 0 : 1;
  return above.width != below.width || above.thickness != below.thickness || above.d1 != below.d1 ||
                 above.d2 != below.d2
             ? 1
             : 0;
}

void find_design_points(int32 /*combination_count*/) {
  mark_turns(beam_moment);
  mark_turns(beam_shear);
  mark_extremes();
}

void design_facing(int32 section, int32 case_index, int32 row_count, const DesignLevels& row_levels, int32 point_count,
                   const DesignLevels& point_levels, const DesignLevels& point_positions, const DesignCurves& moments,
                   const DesignCurves& /*shears*/) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  // Returning here or at the code check leaves the tables as they were, including entries of an
  // earlier design.
  if (fd.facing_design_on == 2) return;
  const int32 code = fd.design_code;
  // Only the design codes of the design page design a section.
  if (code < 4 || code > 7) return;
  const int32 situation = code == 5 ? task::load_case_selections.design_situation_din : 1;
  // Must come before gamma_g and gamma_q are read, as they are taken from the factors put in force
  // here. Only code 5 passes on the chosen design situation; the others use 1.
  set_partial_safety_factors(factors_facing_design, factors_in_force, factor_set_of(code), situation, 1);
  find_design_points(1);
  if (code == 4) set_materials_onorm(section);
  if (code == 5) set_materials_din(section);
  if (code == 6 || code == 7) set_materials_ec2(section);
  // Forgets the last designed point, so that the repeat rule cannot carry a result over from
  // another wall section.
  design_point_tables.last_valid = 0;

  const real gamma_g = active_partial_factors.gamma_g_loads;
  const real gamma_q = active_partial_factors.gamma_q_loads;
  DesignPointTables::Table& table = design_point_tables.tables[family_of(code)];
  // Sections and cases share the places of an entry: section 1 with case 1 gives 1, section 3 with
  // case 2 gives 6. The ten places suffice for five sections.
  const int32 place = 2 * section + case_index - 2;
  int32 entry = 0;
  auto design_point = [&](int32 l, int32 row) {
    if (core::program_state.run_status > 0) return;
    if (entry + 1 > max_design_points) {
      core::report_message(8054);
      return;
    }
    const real m1 = moments[l];
    const real m2 = moments[design_curve_points + l];
    // The second curve holds the total moment, so m1 - m2 is the variable part with its sign
    // reversed. With factors 1.35 and 1.5, m1 = 10 and m2 = 14 give -13.5 - 6 = -19.5. A zero m2
    // means permanent load only.
    const real md = m2 != 0.0f ? -gamma_g * m1 + gamma_q * (m1 - m2) : -gamma_g * m1;
    // The first point has no section above it and takes the one below; all others use the one
    // above.
    const int32 side = l == 1 ? 2 : 1;
    const real position = point_positions[l];
    DesignPointRecord record{};
    record.in_use = 1;
    record.point_index = l;
    record.node_code = node_code_near(position);
    record.depth = point_levels[l];
    record.moment = md;
    record.nail_row = row;
    if (code == 6 || code == 7) {
      real as1 = 0, as2 = 0, as_min = 0, as_max = 0;
      design_point_ec2(l, position, side, 0.0f, md, as1, as2, as_min, as_max, record.design_status);
      record.results[1] = as1;
      record.results[2] = as2;
      record.results[3] = as_min;
      record.results[5] = as_max;
    } else if (code == 4 || code == 5) {
      real results[7] = {0, 0, 0, 0, 0, 0, 0};
      if (code == 4) {
        design_point_onorm(l, position, side, 0.0f, md, results, record.design_status);
      } else {
        design_point_din(l, position, side, 0.0f, md, results, record.design_status);
      }
      // The record counts its results from 1, the plain array from 0.
      for (int32 i = 1; i <= design_result_count; ++i) record.results[i] = results[i - 1];
    }
    table[++entry][place] = record;
  };
  for (int32 l = 1; l <= point_count; ++l) {
    for (int32 r = 1; r <= row_count; ++r) {
      // Levels within 1 cm count as equal. The break gives a point to the first matching row, so
      // it is not designed once per row.
      if (std::fabs(point_levels[l] - row_levels[r]) < same_level) {
        design_point(l, r);
        break;
      }
    }
  }
  for (int32 l = 1; l <= point_count; ++l) {
    // Points at the largest moment follow the head points and carry row 0. A point that is both
    // appears twice in the table.
    if (std::fabs(point_levels[l] - row_levels[row_count + 1]) < same_level) design_point(l, 0);
  }
  if (core::program_state.run_status > 0) return;
  // The zero record ends the list, so readers do not run on into entries left by a longer earlier
  // design. A full table has no room for it and ends at its last entry.
  if (entry < max_design_points) table[entry + 1][place] = DesignPointRecord{};
}

}  // namespace calc
