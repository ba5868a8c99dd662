// The facing beam step of a wall section: the rows cut by the slip line of the facing earth
// pressure, the springs and line loads of the beam, its solution for one or two load cases,
// the internal forces along the facing and the hand-over to the design of the facing.
#include <algorithm>
#include <cmath>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_beam.h"
#include "calc/facing/facing_beam_data.h"
#include "calc/facing/facing_design.h"
#include "calc/geometry/intersections.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

// The model is shared state: fill_model writes its input part, the build, assemble and solve calls
// work on it, and the results are read back from it. It still holds the last solved case when
// analyse_facing_beam calls design_facing, which takes sections and nodes from it, so nothing may
// refill it in between.
FacingBeamModel& bm = facing_beam_model;

constexpr real rigid_spring = 1e7f;
// Close to zero, so that the single bedding zone over the whole beam carries next to nothing and
// the supports take the load.
constexpr real no_bedding_modulus = 0.001f;
constexpr real variable_load_limit = 1e-4f;
constexpr int32 message_row_cut = 7135;
constexpr int32 message_no_support = 7136;
constexpr int max_step_supports = 32;
constexpr int max_step_loads = 50;

struct BeamLoad {
  real start, end, start_value, end_value;
  int32 load_case;
};

struct BeamInput {
  real length = 0, width = 0, thickness = 0, cover_air = 0, cover_earth = 0;
  int32 support_count = 0;
  real support_position[max_step_supports + 1] = {};
  real support_stiffness[max_step_supports + 1] = {};
  int32 load_count = 0;
  BeamLoad loads[max_step_loads + 1] = {};
};

// The nodes of the beam handed back (non-negative codes, at most 200).
struct BeamNodes {
  int32 count = 0;
  // The suffixes differ in meaning: moment_1 and moment_2 belong to load cases, while shear_1 and
  // shear_2 are the two sides of a node.
  DesignLevels position{}, deflection{}, moment_1{}, moment_2{}, shear_1{}, shear_2{};
};

// Angle of the facing from the vertical in radians, positive when the head lies at the larger x. A
// rise of 10 m with an offset of 1 m gives atan(0.1), about 0.0997. Head and foot at one level
// return 0 instead of dividing by zero.
real facing_inclination() {
  const task::CurrentWallSection& cs = task::current_wall_section;
  const real rise = cs.head_y - cs.foot_y;
  return rise == 0.0f ? 0.0f : std::atan((cs.head_x - cs.foot_x) / rise);
}

// Puts the facing design switch and the load-case class back on every way out of pass 2.
struct DesignSwitchesKept {
  // Both values are captured at construction, so an object must be created before clear() is
  // called and after any change that is meant to last.
  int32 situation = task::load_case_selections.design_situation_din;
  int32 design_on = task::facing_design_input.facing_design_on;
  void clear() {
    task::load_case_selections.design_situation_din = 0;
    task::facing_design_input.facing_design_on = 0;
  }
  ~DesignSwitchesKept() {
    task::load_case_selections.design_situation_din = situation;
    task::facing_design_input.facing_design_on = design_on;
  }
};

void fill_model(const BeamInput& in) {
  bm.beam_section_count = 1;
  bm.section_length[1] = in.length;
  bm.width[1] = in.width;
  bm.bedding_width[1] = in.width;
  bm.thickness[1] = in.thickness;
  bm.cover_air[1] = in.cover_air;
  bm.cover_earth[1] = in.cover_earth;
  bm.shape[1] = shape_slab;
  bm.variable_flag[1] = 0;
  bm.support_count = in.support_count;
  for (int32 i = 1; i <= in.support_count; ++i) {
    bm.support_depth[i] = in.support_position[i];
    bm.translational_spring[i] = in.support_stiffness[i];
    bm.rotational_spring[i] = 0.0f;
    bm.support_type[i] = support_elastic;
    bm.support_load_type[i] = 1;
  }
  // Load items keep their case number in load_type, so the loads of both cases sit in one list and
  // one filling of the model serves both runs.
  bm.load_item_count = in.load_count;
  for (int32 j = 1; j <= in.load_count; ++j) {
    bm.load_kind[j] = load_distributed;
    bm.load_top[j] = in.loads[j].start;
    bm.load_bottom[j] = in.loads[j].end;
    bm.load_value_top[j] = in.loads[j].start_value;
    bm.load_value_bottom[j] = in.loads[j].end_value;
    bm.load_type[j] = in.loads[j].load_case;
  }
  bm.bedding_zone_count = 1;
  bm.zone_top[1] = 0.0f;
  bm.zone_bottom[1] = in.length;
  for (int32 c = 1; c <= 2; ++c) bm.zone_k_top[c][1] = bm.zone_k_bottom[c][1] = no_bedding_modulus;
  bm.combination_types[1] = 1;
  bm.combination_types[2] = 3;
}

// The beam for one or two load cases; the reactions go into `reactions`, the nodes of pass 2
// into `nodes`. Returns the number of load cases.
int32 solve_facing_beam(const BeamInput& in, SupportReactions& reactions, BeamNodes& nodes) {
  fill_model(in);
  int32 k = 1;
  for (int32 j = 1; j <= in.load_count; ++j) {
    // A second case is solved only if one of its loads exceeds the limit at either end. Smaller
    // loads stay in the model's list, but the combination count remains 1.
    if (in.loads[j].load_case == 2 &&
        (in.loads[j].start_value > variable_load_limit || in.loads[j].end_value > variable_load_limit)) {
      k = 2;
    }
  }
  bm.combination_count = k;
  const int32 standard = task::slip_surface_options.safety_standard;
  // Set before the switches are captured below, so this value survives the restoring after pass 2
  // and is the one design_facing later reads for design code 5.
  if (standard == 1) task::load_case_selections.design_situation_din = 1;
  if (standard == 3) task::load_case_selections.design_situation_din = 2;
  graphics::select_drawing_frame(6, 0);
  gino::flush_graphics();
  nodes = BeamNodes{};
  facing_section_stiffness();
  if (core::program_state.run_status > 0) return k;
  DesignLevels kept_moment{};
  for (int32 c = 1; c <= k; ++c) {
    for (int32 pass = 1; pass <= 2; ++pass) {
      DesignSwitchesKept kept;
      // Pass 2 builds and solves the model with the design situation and the facing design
      // switched off. An early return inside the pass relies on the destructor to put both back.
      if (pass == 2) kept.clear();
      bm.current_pass = pass;
      build_facing_beam_model(c);
      if (core::program_state.run_status > 0) return k;
      for (int32 g = 1; g <= bm.bedding_case_count; ++g) {
        int32 count = 0;
        assemble_facing_beam_system(g, c, count);
        if (core::program_state.run_status > 0) return k;
        solve_band_system(g);
        if (core::program_state.run_status > 0) return k;
      }
      if (pass == 2) {
        // The switches must be back before facing_beam_results runs, which is earlier than the
        // destructor would restore them.
        task::load_case_selections.design_situation_din = kept.situation;
        task::facing_design_input.facing_design_on = kept.design_on;
      }
      facing_beam_results(bm.bedding_case_count, c);
      if (core::program_state.run_status > 0) return k;
      // Pass 1 hands nothing back from here; reactions and node values are taken from pass 2
      // alone.
      if (pass != 2) continue;
      for (int32 u = 1; u <= bm.support_count && u <= max_facing_supports; ++u) {
        reactions.reactions[u][c] = bm.support_reaction[c][u];
      }
      int32 count = 0;
      // Nodes with negative codes are skipped, so count runs without gaps while n does not. The
      // loop stops at 200 stored nodes, the size of the design curves.
      for (int32 n = 1; n <= bm.node_count && count < design_curve_points; ++n) {
        if (bm.node_code[n] < 0) continue;
        ++count;
        const real moment = bm.moment[n == 1 ? 3 : 1][n];
        nodes.position[count] = bm.node_depth[n];
        nodes.deflection[count] = bm.deflection[n == 1 ? 3 : 1][n];
        // The moments of case 1 are kept because the run for case 2 overwrites the model. Entries
        // are paired by count, which requires both runs to yield the same sequence of non-negative
        // nodes. Deflections and shears are not kept: with two cases, those of case 2 remain.
        if (c == 1) {
          kept_moment[count] = moment;
          nodes.moment_1[count] = moment;
          nodes.moment_2[count] = bm.moment[n == 1 ? 4 : 2][n];
        } else {
          nodes.moment_1[count] = kept_moment[count];
          nodes.moment_2[count] = moment;
        }
        // The first node has no beam above it and the last none below, so the shear on the outer
        // side is set to zero there.
        nodes.shear_1[count] = n == 1 ? 0.0f : bm.shear[1][n];
        nodes.shear_2[count] = n == bm.node_count ? 0.0f : bm.shear[3][n];
      }
      nodes.count = count;
    }
  }
  return k;
}

// The line loads of a total F by the redistribution figure; d1 is the depth of row 1.
void add_figure_loads(BeamInput& in, real total, int32 load_case, real d1) {
  const real l = in.length;
  auto add = [&](real start, real end, real a, real b) {
    if (in.load_count >= max_step_loads) return;
    in.loads[++in.load_count] = {start, end, a, b, load_case};
  };
  // Each figure spreads the same total over the beam, only the shape differs. With a total of 120
  // and a length of 6, the uniform value is 20, the trapezoid runs from 13.3 to 26.7 and the
  // triangle from 0 to 40.
  switch (task::earth_pressure_options.redistribution) {
    case 2:
      add(0, l, 2.0f / 3.0f * total / l, 4.0f / 3.0f * total / l);
      break;
    case 3:
      add(0, l, 0, 2.0f * total / l);
      break;
    case 4: {
      // The area q * d1 / 2 + q * (l - d1) must equal the total, which gives this q. For a total
      // of 120, l = 6 and d1 = 2, q is 24: the triangle carries 24 and the rectangle 96.
      const real q = 2.0f * total / (2.0f * l - d1);
      add(0, d1, 0, q);
      add(d1, l, q, q);
      break;
    }
    default:
      add(0, l, total / l, total / l);
      break;
  }
}

}  // namespace

// Marks with 1 the rows whose nail crosses the slip envelope at an angle of 90 degrees or more, as
// measured below. It only ever sets marks, so the caller has to clear row_forces_current first.
void nail_geometry_along_facing() {
  const task::CurrentWallSection& cs = task::current_wall_section;
  const task::AllNailRows& all = task::all_nail_rows;
  const EarthPressureWork& w = earth_pressure_work;
  const real alpha = facing_inclination();
  for (int32 i = 1; i <= all.entry_count && i <= task::max_all_rows; ++i) {
    const task::RowValues& row = all.rows[i];
    const real yh = row[task::col_head_y];
    if (yh < cs.foot_y || yh > cs.head_y) continue;
    // The inclination counts from the normal of the facing, so adding alpha gives the slope below
    // the horizontal. A nail with inclination 0 stands square to a leaning facing.
    const real phi = alpha + row[task::col_inclination] / 180.0f * core::pi;
    const real xh = row[task::col_head_x];
    const real body = row[task::col_body_length];
    const real length = body == 0.0f ? row[task::col_length] : row[task::col_length] + body;
    const real xe = xh + length * std::cos(phi);
    const real ye = yh - length * std::sin(phi);
    if (w.slip_envelope_count < 2 || xe == xh) continue;
    const real m = (ye - yh) / (xe - xh);
    for (int32 j = 2; j <= w.slip_envelope_count; ++j) {
      real xs = 0, ys = 0;
      int32 flag = 0;
      const real x1 = w.slip_envelope_x[j - 1], y1 = w.slip_envelope_y[j - 1];
      const real x2 = w.slip_envelope_x[j], y2 = w.slip_envelope_y[j];
      intersect_line_segment(xh, yh, m, x1, y1, x2, y2, xs, ys, flag);
      // A crossing counts only beyond the head and up to the tip of the nail. Vertical envelope
      // segments are passed over before the slope below divides by x2 - x1.
      if (flag != 1 || !(xs > xh && xs <= xe) || x2 == x1) continue;
      // Slope angle of the segment plus downward angle of the nail: 75 and 20 degrees make 95 and
      // cut the row, 60 and 10 make 70 and leave it supported. The first segment that cuts ends
      // the search.
      if (std::atan((y2 - y1) / (x2 - x1)) + phi >= core::pi * 0.5f) {
        row_forces_current.values[i] = 1.0f;
        break;
      }
    }
  }
}

void analyse_facing_beam(int32 /*start_button*/, int32 section, SupportReactions& reactions, int32& load_case_count) {
  const task::CurrentWallSection& cs = task::current_wall_section;
  task::FacingDesignInput& fd = task::facing_design_input;
  const task::AllNailRows& all = task::all_nail_rows;
  const int32 s = section;
  row_forces_current.values.fill(0.0f);
  nail_geometry_along_facing();

  const real alpha = facing_inclination();
  const real t = cs.wall_thickness;
  const real a = cs.horizontal_spacing;
  BeamInput in;
  in.length = std::hypot(cs.head_x - cs.foot_x, cs.head_y - cs.foot_y);
  // The beam is one strip as wide as the horizontal nail spacing. Cross-section sizes go into the
  // model in cm, lengths along the beam stay in m.
  in.width = a * 100.0f;
  in.thickness = t * 100.0f;
  in.cover_air = fd.cover_air[s] * 100.0f;
  in.cover_earth = fd.cover_earth[s] * 100.0f;
  fd.working_concrete_grade = fd.concrete_grade[s];
  fd.working_steel_grade = fd.steel_grade[s];
  // Shifts the top by the vertical part of half the wall thickness, taken square to the facing;
  // for a vertical facing the shift is zero.
  const real top_y = cs.head_y + 0.5f * t * std::sin(alpha);
  const real cos_alpha = std::cos(alpha);
  // Depth along the facing of a head level: its distance from the top of the beam measured
  // along the facing, so that the node levels meet the head levels.
  // A head outside the facing (stale or wrong input) is kept at the nearer end of the beam,
  // so that the supports stay numbered as the rows that are not cut.
  auto depth_of = [&](real level) { return std::clamp((top_y - level) / cos_alpha, 0.0f, in.length); };
  const int32 rows = std::clamp(cs.current_row_count, 0, task::max_rows);
  for (int32 r = 1; r <= rows; ++r) {
    const task::RowValues& row = cs.nail_row_table[r];
    const int32 n = all.position[s][r];
    if (n < 1 || n > task::max_all_rows) continue;
    if (row_forces_current.values[n] == 1.0f) {
      core::report_message_with_int(message_row_cut, n);
      continue;
    }
    if (in.support_count >= max_step_supports || in.support_count >= max_facing_supports) continue;
    // Cut rows take no number, so support i is not row i: if row 1 is cut, row 2 becomes support
    // 1. Whoever reads the reactions has to count the same way.
    const int32 i = ++in.support_count;
    in.support_position[i] = depth_of(row[task::col_head_y]);
    // A missing spring or length gives a practically rigid support and avoids a division by zero.
    // Otherwise a spring of 2000 and a length of 8 give 2500.
    in.support_stiffness[i] = row[task::col_spring] == 0.0f || row[task::col_length] == 0.0f
                                  ? rigid_spring
                                  : row[task::col_spring] / row[task::col_length] * 10.0f;
  }
  if (in.support_count == 0) {
    // The section names where the facing lost its supports; 7135 has named each cut row.
    core::report_message_with_int(message_no_support, s);
    // Leaves before reactions and load_case_count are written, so the caller must check the run
    // status before using either.
    core::raise_run_status(1);
    return;
  }

  const EarthPressureCaseRecord& c1 = earth_pressure_cases[1];
  const EarthPressureCaseRecord& c2 = earth_pressure_cases[2];
  const real weight = nail_force_envelope.facing_weight;
  // Works out as a times the resultant of case 1, less the share sin(alpha) of the facing weight.
  // The weight is read from nail_force_envelope, which therefore has to be filled beforehand.
  const real permanent = (std::hypot(c1.case_resultant_h, c1.case_resultant_v) - std::sin(alpha) * weight / a) * a;
  // Length of the vector between the two resultants, not the difference of their lengths. From
  // (30, 10) to (33, 14) it is 5, times the spacing a.
  const real variable =
      a * std::hypot(c2.case_resultant_h - c1.case_resultant_h, c2.case_resultant_v - c1.case_resultant_v);
  const real d1 = rows >= 1 ? depth_of(cs.nail_row_table[1][task::col_head_y]) : 0.0f;
  add_figure_loads(in, permanent, 1, d1);
  if (variable != 0.0f) add_figure_loads(in, variable, 2, d1);

  BeamNodes nodes;
  // Clearing all slots keeps reactions of an earlier section out of unused supports and, with one
  // load case, out of the second column.
  for (int32 u = 1; u <= max_facing_supports; ++u) reactions.reactions[u].fill(0.0f);
  load_case_count = solve_facing_beam(in, reactions, nodes);
  if (core::program_state.run_status > 0) return;

  FacingForceResults& fr = facing_force_results;
  // The result tables hold 199 nodes per section, while the beam may return 200; the design below
  // still receives all of them.
  const int32 count = std::min<int32>(nodes.count, max_facing_nodes);
  fr.facing_node_count[s] = count;
  DesignLevels levels{};
  // Turns depths along the facing back into levels, the reverse of depth_of. With a top level of
  // 10 and cos_alpha = 0.9, depths 0, 1 and 2 give 10, 9.1 and 8.2.
  for (int32 k = 1; k <= nodes.count; ++k) {
    levels[k] =
        k == 1 ? top_y - nodes.position[1] : levels[k - 1] - (nodes.position[k] - nodes.position[k - 1]) * cos_alpha;
  }
  real largest = 0.0f;
  real governing_level = 0.0f;
  for (int32 k = 1; k <= nodes.count; ++k) {
    if (k <= count) {
      fr.facing_node_level[s][k] = levels[k];
      fr.facing_deflection[s][k] = nodes.deflection[k];
      fr.facing_moment[1][s][k] = nodes.moment_1[k];
      fr.facing_moment[2][s][k] = nodes.moment_2[k];
      fr.facing_shear[1][s][k] = nodes.shear_1[k];
      fr.facing_shear[2][s][k] = nodes.shear_2[k];
    }
    for (real m : {nodes.moment_1[k], nodes.moment_2[k]}) {
      // Starting from zero lets only positive moments compete, and the strict comparison keeps the
      // uppermost of equal values.
      if (m > largest) {
        largest = m;
        governing_level = levels[k];
      }
    }
  }
  for (int32 n = 1; n <= all.entry_count && n <= task::max_all_rows; ++n) {
    facing_cut_marks.values[n] = row_forces_current.values[n];
  }
  DesignLevels design_levels{};
  for (int32 r = 1; r <= rows; ++r) design_levels[r] = cs.nail_row_table[r][task::col_head_y];
  // The slot after the last row carries the level of the largest moment; design_facing looks for
  // it at row_count + 1.
  design_levels[rows + 1] = governing_level;
  DesignCurves moments{}, shears{};
  for (int32 k = 1; k <= nodes.count; ++k) {
    moments[k] = nodes.moment_1[k];
    // With one load case the second curve must be zero, because design_facing takes a nonzero
    // value as the sign of a variable part.
    moments[design_curve_points + k] = load_case_count == 2 ? nodes.moment_2[k] : 0.0f;
    shears[k] = nodes.shear_1[k];
    shears[design_curve_points + k] = nodes.shear_2[k];
  }
  design_facing(s, load_case_count, rows, design_levels, nodes.count, levels, nodes.position, moments, shears);
  fr.facing_load_case_count[s] = load_case_count;
}

}  // namespace calc
