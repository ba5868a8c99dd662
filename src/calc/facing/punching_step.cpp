// The punching step of a wall section: the design force of every nail and anchor row from
// the envelope, the flexural reinforcement at its head from the design points, the plate and
// the spacings of the heads, and the check by the design code into punching_results.
#include <algorithm>
#include <cmath>

#include "calc/calc.h"
#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "core/constants.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real head_level_tolerance = 0.009f;

// The reinforcement of the design point at a head level (cm2/m): the earth side for a
// positive moment, the air side for a negative one; 0 when no point lies at the level.
real reinforcement_at(int32 family, int32 place, real level, real strip_width) {
  const DesignPointTables::Table& table = design_point_tables.tables[family];
  for (int32 i = 1; i <= max_design_points; ++i) {
    const DesignPointRecord& p = table[i][place];
    if (p == DesignPointRecord{}) break;
    if (std::fabs(p.depth - level) >= head_level_tolerance) continue;
    const real as = p.moment >= 0.0f ? p.results[2] : p.results[1];
    // The library designs give the areas of the strip of one nail spacing.
    return family == family_din && strip_width > 0.0f ? as / strip_width : as;
  }
  return 0.0f;
}

}  // namespace

void check_punching_at_nail_heads(int32 section, int32 load_case_count) {
  const task::FacingDesignInput& fd = task::facing_design_input;
  const int32 code = fd.design_code;
  if (fd.facing_design_on != task::toggle_on || (code != 5 && code != 6 && code != 7)) return;
  if (fd.punching_check == task::toggle_off) return;
  const int32 s = section;
  // The materials are those of this wall section.
  task::facing_design_input.working_concrete_grade = fd.concrete_grade[s];
  task::facing_design_input.working_steel_grade = fd.steel_grade[s];
  if (code == 5) {
    set_partial_safety_factors(factors_facing_design, factors_in_force, 2,
                               task::load_case_selections.design_situation_din, 1);
    set_materials_din(s);
  } else {
    set_partial_safety_factors(factors_facing_design, factors_in_force, code == 6 ? 4 : 5, 1, 1);
    set_materials_ec2(s);
  }
  const task::CurrentWallSection& cs = task::current_wall_section;
  const task::AllNailRows& all = task::all_nail_rows;
  const NailForceEnvelope& e = nail_force_envelope;
  const int32 rows = std::clamp(task::wall_section_table.nail_row_count[s], 0, task::max_rows);
  const real gg = active_partial_factors.gamma_g_loads;
  const real gq = active_partial_factors.gamma_q_loads;
  const bool global = task::slip_surface_options.safety_standard == 1;

  core::fixed_array<real, 1, task::max_rows, "punching_force"> force{};
  core::fixed_array<real, 1, task::max_rows, "punching_level"> level{};
  core::fixed_array<real, 1, task::max_rows, "punching_as"> as{};
  core::fixed_array<bool, 1, task::max_rows, "punching_cut"> cut{};
  for (int32 r = 1; r <= rows; ++r) {
    const int32 n = all.position[s][r];
    if (n < 1 || n > task::max_all_rows) continue;
    const real delta = all.rows[n][task::col_inclination] / 180.0f * core::pi;
    const real t = global ? e.largest_row_force[n] : e.second_row_force[n];
    const real g = global ? e.largest_row_force_permanent[n] : e.second_row_force_permanent[n];
    force[r] = (gg * g + gq * (t - g)) * std::cos(delta);
    cut[r] = facing_cut_marks.values[n] == 1.0f;
  }
  const real rise = cs.head_y - cs.foot_y;
  const real alpha = rise == 0.0f ? 0.0f : std::atan((cs.head_x - cs.foot_x) / rise);
  const real thickness = cs.wall_thickness;
  const real top = cs.head_y + 0.5f * thickness * std::sin(alpha);
  const real bottom = cs.foot_y + 0.5f * thickness * std::sin(alpha);
  if (rows == 0) return;
  const int32 family = code == 5 ? family_din : family_ec2;
  const int32 place = 2 * s + std::clamp(load_case_count, 1, 2) - 2;
  for (int32 r = 1; r <= rows; ++r) {
    level[r] = cs.nail_row_table[r][task::col_head_y];
    if (!cut[r]) as[r] = reinforcement_at(family, place, level[r], cs.horizontal_spacing);
  }
  const real cos_alpha = std::cos(alpha);
  for (int32 r = 1; r <= rows; ++r) {
    PunchingResults::Slots& out = punching_results.values[s][r];
    out.fill(0.0f);
    // A row cut at the slip line carries no head force on the facing.
    if (cut[r]) continue;
    const bool nail = task::wall_section_table.nail_tables[s][r][task::col_body_length] == 0.0f;
    const real size = nail ? fd.nail_plate_size[s] : fd.anchor_plate_size[s];
    const int32 shape = nail ? fd.nail_plate_shape[s] : fd.anchor_plate_shape[s];
    const real width = shape == 2 ? (nail ? fd.nail_plate_width[s] : fd.anchor_plate_width[s]) : 0.0f;
    const int32 kind = r == 1 || r == rows ? 2 : 1;
    real above = r == 1 ? 2.0f * (top - level[1]) / cos_alpha : (level[r - 1] - level[r]) / cos_alpha;
    real below = r == rows ? 2.0f * (level[r] - bottom) / cos_alpha : (level[r] - level[r + 1]) / cos_alpha;
    if (fd.min_row_spacing[s] > 0.0f) above = below = fd.min_row_spacing[s];
    const real h = thickness * 100.0f;
    const real c = fd.cover_air[s] * 100.0f;
    out[1] = force[r];
    out[2] = as[r];
    if (code == 5) {
      const PunchingDin p =
          check_punching_din(size, width, kind, h, c, above, below, cs.horizontal_spacing, force[r], as[r]);
      out[3] = p.rho;
      out[4] = p.v_ed;
      out[7] = p.v_rd_ct;
      out[8] = p.as_used;
      out[9] = static_cast<real>(p.status);
    } else {
      const PunchingEc2 p =
          check_punching_ec2(size, width, kind, h, c, above, below, cs.horizontal_spacing, force[r], as[r]);
      out[3] = p.rho;
      out[4] = p.v_ed;
      out[5] = p.v_rd_max;
      out[6] = p.v_ed_red;
      out[7] = p.v_rd_c;
      out[8] = p.as_or_limit;
      out[9] = static_cast<real>(p.status);
    }
  }
}

}  // namespace calc
