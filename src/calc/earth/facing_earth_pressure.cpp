// The earth pressure on the facing of a wall section with the facing's settings (no
// cohesion, no wall friction, the redistribution figure), the forces the facing beam's
// supports put back onto the soil, and the start values of the run's working records.
#include <algorithm>
#include <cmath>

#include "calc/calc.h"
#include "calc/earth/earth_pressure.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 switch_facing_run = 10;
constexpr int32 switch_facing_step = 19;

// What the facing steps change in the task for their runs and put back afterwards.
struct KeptTaskValues {
  int32 pressure_redistribution;
  int32 coefficient_mode;
  int32 nail_forces_present;
  int32 nail_force_count;
  real wedge_percent;
  real cohesion_wedge_percent;
  core::fixed_array<real, 1, task::max_layers, "kept_cohesion"> cohesion;
  core::fixed_array<real, 1, task::max_layers, "kept_wall_friction"> wall_friction;
};

int32 layer_count() { return std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers); }

// The preparation common to both steps; `forces_step` for the internal-forces step.
KeptTaskValues prepare(bool forces_step, real foot_level) {
  task::OptionSwitches& s = task::option_switches;
  const task::CurrentWallSection& cs = task::current_wall_section;
  KeptTaskValues kept{};
  const int32 standard = task::slip_surface_options.safety_standard;
  if (standard == 1 || standard == 2) s[task::switch_earth_pressure_rules] = 1;
  if (standard == 3 || standard == 4) s[task::switch_earth_pressure_rules] = 2;
  if (!forces_step && task::groundwater_work_lines.point_count[1] == 0) s[task::switch_groundwater_present] = 2;
  s[switch_facing_run] = 1;
  s[switch_facing_step] = forces_step ? 1 : 2;
  kept.coefficient_mode = s[task::switch_coefficient_mode];
  s[task::switch_coefficient_mode] = 1;
  for (int32 j = 1; j <= layer_count(); ++j) {
    auto& p = task::soil_layer_table.layer_parameters[j];
    kept.cohesion[j] = p[3];
    kept.wall_friction[j] = p[5];
    p[3] = 0.0f;
    p[5] = 0.0f;
  }
  kept.nail_forces_present = s[task::switch_nail_forces_present];
  kept.nail_force_count = nail_load_arrays.nail_force_count;
  if (forces_step) s[task::switch_nail_forces_present] = 1;
  kept.pressure_redistribution = s[task::switch_pressure_redistribution];
  s[task::switch_pressure_redistribution] = 1;

  PressureFigure& f = pressure_figure;
  const real h = cs.head_y;
  const real foot = forces_step ? cs.foot_y : foot_level;
  f.figure_count = 2;
  f.figure_level[1] = h;
  f.figure_level[2] = foot;
  switch (task::earth_pressure_options.redistribution) {
    case 2:
      f.figure_factor[1] = 1.0f;
      f.figure_factor[2] = 2.0f;
      break;
    case 3:
      f.figure_factor[1] = 0.0f;
      f.figure_factor[2] = 1.0f;
      break;
    case 4: {
      // The corner lies at the head of row 1, kept within the figure.
      const real r1 = cs.current_row_count > 0 ? cs.nail_row_table[1][task::col_head_y] : foot;
      f.figure_count = 3;
      f.figure_level[2] = std::clamp(r1, std::min(foot, h), std::max(foot, h));
      f.figure_level[3] = foot;
      f.figure_factor[1] = 0.0f;
      f.figure_factor[2] = 1.0f;
      f.figure_factor[3] = 1.0f;
      break;
    }
    default:
      f.figure_factor[1] = 1.0f;
      f.figure_factor[2] = 1.0f;
      break;
  }
  kept.wedge_percent = f.wedge_percent;
  kept.cohesion_wedge_percent = f.cohesion_wedge_percent;
  f.wedge_percent = 100.0f;
  f.cohesion_wedge_percent = 0.0f;
  f.minimum_pressure_active = task::slip_surface_options.minimum_earth_pressure == 1 ? 1 : 0;
  f.slip_angle_factor = 1.0f;
  f.wall_step_length = 0.2f;

  EarthPressureWork& w = earth_pressure_work;
  const WallOutline& o = wall_outline;
  w.body_outline_count = std::clamp(o.point_count, 0, max_body_outline_points);
  for (int32 j = 1; j <= w.body_outline_count; ++j) {
    w.body_outline_x[j] = o.x[j];
    w.body_outline_y[j] = o.y[j];
  }
  w.wall_back_end = o.first_base_index;
  w.wall_base_end = o.second_base_index;
  return kept;
}

void restore(const KeptTaskValues& kept, bool forces_step) {
  task::OptionSwitches& s = task::option_switches;
  s[task::switch_pressure_redistribution] = kept.pressure_redistribution;
  s[task::switch_coefficient_mode] = kept.coefficient_mode;
  for (int32 j = 1; j <= layer_count(); ++j) {
    task::soil_layer_table.layer_parameters[j][3] = kept.cohesion[j];
    task::soil_layer_table.layer_parameters[j][5] = kept.wall_friction[j];
  }
  pressure_figure.wedge_percent = kept.wedge_percent;
  pressure_figure.cohesion_wedge_percent = kept.cohesion_wedge_percent;
  if (forces_step) {
    s[task::switch_nail_forces_present] = kept.nail_forces_present;
    nail_load_arrays.nail_force_count = kept.nail_force_count;
  }
}

void neutral_factors() { set_partial_safety_factors(factors_neutral, factors_in_force, 0, 0, 0); }

// Both cases of the facing: 1 with the permanent loads, 2 with the variable loads as the
// task has them. A status that was only a warning before the step is kept.
void run_both_cases(int32 start_button) {
  int32& status = core::program_state.run_status;
  const int32 before = std::min(status, 0);
  const real reduction = task::earth_pressure_options.active_pressure_reduction;
  neutral_factors();
  active_partial_factors.gamma_g_earth_pressure *= reduction;
  const int32 variable_loads = task::slip_surface_options.variable_loads;
  task::slip_surface_options.variable_loads = 2;
  status = 0;
  calculate_earth_pressure(-1, start_button);
  task::slip_surface_options.variable_loads = variable_loads;
  if (status > 0) return;
  neutral_factors();
  active_partial_factors.gamma_g_earth_pressure *= reduction;
  const int32 after_first = status;
  status = 0;
  calculate_earth_pressure(-2, start_button);
  if (status > 0) return;
  neutral_factors();
  core::raise_run_status(after_first);
  core::raise_run_status(before);
}

// The length of an all-rows entry that the facing takes for a nail: the governing
// final-state length of the polygonal methods, or the entered length when none ran.
real governing_length(int32 n) {
  const real entered = task::all_nail_rows.input_lengths[n];
  return larger_polygonal_length([&](int32 m) { return governing_row_lengths.lengths[m][0][n]; },
                                 entered > 0.0f ? entered : task::all_nail_rows.rows[n][task::col_length]);
}

// Appends the force of every supported row to nail_load_arrays and records the facing
// force of its entry. Rows are found by their (section, row) position; a row cut at the
// slip envelope has no support, so the supports count only the rows that are not cut.
bool append_row_forces(int32 section, const SupportReactions& reactions, int32 load_cases) {
  const task::CurrentWallSection& cs = task::current_wall_section;
  NailLoadArrays& nl = nail_load_arrays;
  const int32 k = std::clamp(load_cases, 1, facing_load_cases);
  const real rise = cs.head_y - cs.foot_y;
  const real run = cs.head_x - cs.foot_x;
  const real alpha = rise == 0.0f && run == 0.0f ? 0.0f : std::atan(run / rise);
  const real a = cs.horizontal_spacing;
  const real t = cs.wall_thickness;
  const int32 s = section >= 1 && section <= task::max_sections ? section : task::wall_section_table.current_section;
  if (s < 1 || s > task::max_sections) return true;
  int32 support = 0;
  nl.nail_force_nail_count = 0;
  nl.nail_force_anchor_count = 0;
  for (int32 r = 1; r <= std::clamp(cs.current_row_count, 0, task::max_rows); ++r) {
    const task::RowValues& row = cs.nail_row_table[r];
    const int32 n = task::all_nail_rows.position[s][r];
    if (n < 1 || n > task::max_all_rows) continue;
    if (row_forces_current.values[n] == 1.0f) continue;
    ++support;
    if (support > max_facing_supports) break;
    const real delta = row[task::col_inclination] / 180.0f * core::pi;
    const real body = row[task::col_body_length];
    const real reaction = reactions.reactions[support][k];
    const real normal = body == 0.0f ? reaction / std::cos(delta) : reaction;
    if (nl.nail_force_count == max_wall_forces) {
      core::report_message_with_int(message_earth_pressure_capacity, max_wall_forces);
      core::raise_run_status(1);
      return false;
    }
    const int32 i = ++nl.nail_force_count;
    nl.nail_force_x[i] = row[task::col_head_x];
    nl.nail_force_y[i] = row[task::col_head_y];
    nl.nail_force_hv[1][i] = -normal * std::cos(delta + alpha) / a;
    nl.nail_force_hv[2][i] = normal * std::sin(delta + alpha) / a;
    nl.nail_force_kind[i] = body == 0.0f ? 2 : 1;
    nl.nail_force_variable[i] = 2;
    if (body == 0.0f) {
      ++nl.nail_force_nail_count;
    } else {
      ++nl.nail_force_anchor_count;
    }
    row_force_maxima.blocks[rf_facing_force][0][n] = reaction / std::cos(delta);
    row_force_maxima.blocks[rf_facing_permanent][0][n] = reactions.reactions[support][1] / std::cos(delta);
    nl.nail_force_length[i] = body > 0.0f ? body : governing_length(n) - 0.5f * t * std::cos(delta);
  }
  return true;
}

}  // namespace

void reset_calculation_working_values() {
  PressureFigure& f = pressure_figure;
  f.wall_step_length = 0.2f;
  f.slip_angle_factor = 1.0f;
  f.wedge_percent = 100.0f;
  f.cohesion_wedge_percent = 0.0f;
  f.minimum_pressure_active = 1;
  f.figure_start_values[1] = 0.5f;
  f.figure_start_values[2] = 1.0f;
  NailLoadArrays& nl = nail_load_arrays;
  nl = NailLoadArrays{};
  nl.nail_force_kind.fill(2);
  nl.nail_force_variable.fill(2);
  slip_circle_data.maximum_slice_width = 0.25f;
  // The working bearing factors on friction and cohesion until the first bearing step
  // loads its own.
  active_partial_factors.active_bearing_gamma_phi = 1.3f;
  active_partial_factors.active_bearing_gamma_c = 1.3f;
}

void compute_facing_earth_pressure(int32 start_button, real foot_level) {
  const KeptTaskValues kept = prepare(false, foot_level);
  run_both_cases(start_button);
  restore(kept, false);
}

void facing_internal_forces(int32 start_button, int32 section, SupportReactions& reactions, int32& load_case_count) {
  const KeptTaskValues kept = prepare(true, 0.0f);
  if (!append_row_forces(section, reactions, load_case_count)) {
    restore(kept, true);
    return;
  }
  const task::CurrentWallSection& cs = task::current_wall_section;
  int32 thrust_line = 1;
  bool inclined_row = false;
  for (int32 r = 1; r <= std::clamp(cs.current_row_count, 0, task::max_rows); ++r) {
    if (cs.nail_row_table[r][task::col_inclination] != 0.0f) inclined_row = true;
  }
  if (cs.wall_unit_weight <= 0.001f && !inclined_row) {
    core::report_message(message_weightless_wall);
    thrust_line = 2;
  }
  run_both_cases(start_button);
  earth_pressure_cases[1].thrust_line_output = thrust_line;
  earth_pressure_cases[2].thrust_line_output = thrust_line;
  restore(kept, true);
}

}  // namespace calc
