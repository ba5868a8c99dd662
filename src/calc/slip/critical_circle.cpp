// The evaluation of the critical circle of a stage: five passes under different factor and
// load settings that store each row's force on the circle divided by its safety, with the
// row forces scaled until the safety is 1; then the circle once more, stored as the stage's result.
//
// Kept values: an evaluation of the scaled row forces on which no nail load acts leaves what the
// one before it left: not made again. Under global safety the characteristic forces of the rows
// the critical circle cuts are stored with the stage's circle result.
#include <algorithm>
#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

using core::program_state;

constexpr int32 last_scaling_step = 50;
constexpr real unit_safety_tolerance = 0.001f;
constexpr real first_factor = 0.9f;

// The force columns of the rows and the force components of the nail loads as they were
// before a pass, and their scaling.
struct SavedForces {
  task::RowValues rows[task::max_all_rows + 1];
  real components[2][max_circle_loads + 1];

  void save() {
    const task::AllNailRows& all = task::all_nail_rows;
    for (int32 e = 1; e <= all.entry_count && e <= task::max_all_rows; ++e) rows[e] = all.rows[e];
    const NailLoadArrays& loads = nail_load_arrays;
    for (int32 m = 1; m <= loads.nail_force_count && m <= max_circle_loads; ++m) {
      // Every pass starts from the loads as set_circle_parameters built them.
      components[0][m] = loads.nail_force_hv[1][m];
      components[1][m] = loads.nail_force_hv[2][m];
    }
    apply(1.0f);
  }

  // The forces become factor times their saved values (never compounded).
  void apply(real factor) const {
    task::AllNailRows& all = task::all_nail_rows;
    for (int32 e = 1; e <= all.entry_count && e <= task::max_all_rows; ++e) {
      for (int c : {task::col_nail_force, task::col_anchor_force, task::col_prestress}) {
        all.rows[e][c] = rows[e][c] * factor;
      }
    }
    SlipCircleData& d = slip_circle_data;
    for (int32 m = 1; m <= nail_load_arrays.nail_force_count && m <= max_circle_loads; ++m) {
      const real f = d.circle_force_entry[m] > 0 ? factor : 1.0f;
      d.circle_force_components[1][m] = components[0][m] * f;
      d.circle_force_components[2][m] = components[1][m] * f;
    }
  }
};

// The row values of one evaluation of a pass; the forces only for the unscaled rows (j 0).
void store_row_forces(int32 stage, int32 pass, int32 j, real eta) {
  const SlipCircleData& d = slip_circle_data;
  const task::AllNailRows& all = task::all_nail_rows;
  const ActivePartialFactors& f = active_partial_factors;
  const bool partial = task::slip_surface_options.safety_definition > 1;
  const real a = partial ? f.active_circle_inv_gamma_anchor : 1.0f;
  const real b = partial ? f.active_circle_inv_gamma_nail : 1.0f;
  auto& blocks = row_force_maxima.blocks;
  auto& first = polygonal_row_results.design_row_force[design_force_checks];
  const int pass_block[6] = {
      0, 0, rf_circle_force, rf_circle_permanent, rf_second_circle_force, rf_second_circle_permanent};
  for (int32 m = 1; m <= nail_load_arrays.nail_force_count && m <= max_circle_loads; ++m) {
    // The row of a nail load is its own all-rows entry.
    const int32 i = d.circle_force_entry[m];
    if (i < 1 || i > all.entry_count || i > task::max_all_rows) continue;
    blocks[rf_circle_anchored_length][stage][i] = d.circle_row_anchored_length[m];
    if (j != 0 || eta <= 0.0f) continue;
    const real body = all.rows[i][task::col_body_length];
    const bool anchor = body > 0.0f;
    // A row's force is its force per metre of wall times its own spacing.
    const real spacing = row_spacing(i);
    const real value = anchor ? d.circle_row_forces[m] * a / eta * spacing : d.circle_row_forces[m] * b / eta * spacing;
    if (pass == 1) {
      const int32 variable = task::slip_surface_options.variable_loads;
      if (variable == 1 || (variable == 2 && earth_pressure_work.load_flag == 2)) first[stage][i] = value;
    } else if (first[stage][i] > 0.0f) {
      blocks[pass_block[pass]][stage][i] =
          anchor ? all.rows[i][task::col_anchor_force] / body * d.circle_row_anchored_length[m] * a / eta : value;
    }
  }
}

// Evaluates the critical circle as a trial; its safety (0 when it gives none).
real evaluate_critical_trial(int32 stage, int32 output) {
  SlipCircleData& d = slip_circle_data;
  d.trial_centre_x = d.minimum_circle.centre_x;
  d.trial_centre_y = d.minimum_circle.centre_y;
  d.trial_radius = d.minimum_circle.radius;
  evaluate_slip_circle(stage, evaluation_mode, output, pass_on_default);
  return d.circle_safety;
}

// True when no nail load of the circle in hand acts on a slice with the row forces as they
// are now; the loads' forces and anchored lengths are then what an evaluation with these
// forces leaves, else they stay as they were. A load acts where the safety iteration finds it
// crossing the circle in a slice (state 1); the other loads enter no pass and no record of the
// slices.
bool no_nail_load_acts() {
  SlipCircleData& d = slip_circle_data;
  const int32 loads = std::min<int32>(nail_load_arrays.nail_force_count, max_circle_loads);
  const CircleLoadValues forces = d.circle_row_forces, lengths = d.circle_row_anchored_length;
  bool acts = false;
  for (int32 i = 1; i <= loads && !acts; ++i) {
    d.circle_row_anchored_length[i] = 0.0f;
    d.circle_row_forces[i] = 0.0f;
    if (d.circle_force_state[i] == 2) continue;
    real end_x = 0.0f, end_y = 0.0f, distance = 0.0f, force = 0.0f, angle = 0.0f;
    int32 slice = 0, state = 0;
    nail_circle_intersection(i, d.slice_count, d.slice_width, end_x, end_y, distance, force, angle, slice, state);
    if (state == 1 && slice > 0) acts = true;
  }
  if (acts) {
    d.circle_row_forces = forces;
    d.circle_row_anchored_length = lengths;
  }
  return !acts;
}

// True when the evaluation of the critical circle just made gives the same for any row forces
// that leave every nail load without effect on it (no_nail_load_acts): it found a safety,
// reported nothing and drew nothing (with no picture open its pictures draw nothing).
bool repeatable_for_other_forces(real safety) {
  return safety > 0.0f && last_circle_outcome() == circle_valid && program_state.run_status <= 0 &&
         !circle_picture_open() && no_nail_load_acts();
}

// Under global safety the characteristic force of each row on the critical circle of the
// stage, per row (the circle's force per metre of wall times the row's spacing, as the row
// stores of the passes take it), unscaled and not divided by the safety: the force with which
// the safety of the circle counted the row, 0 for a row that it did not count. Partial factors
// show the design forces of the passes instead.
void store_stage_row_forces(int32 stage, const MinimumCircle& m) {
  EntryValues& forces = circle_row_results.characteristic_force[stage];
  forces = {};
  if (m.found != 1 || task::slip_surface_options.safety_definition != 1) return;
  for (int32 load = 1; load <= nail_load_arrays.nail_force_count && load <= max_circle_loads; ++load) {
    const int32 entry = slip_circle_data.circle_force_entry[load];
    if (entry >= 1 && entry <= task::max_all_rows) forces[entry] = m.row_forces[load] * row_spacing(entry);
  }
}

void store_stage_result(int32 stage) {
  const SlipCircleData& d = slip_circle_data;
  CircleStageRecord& r = circle_stage_results.stages[stage];
  const MinimumCircle& m = d.minimum_circle;
  store_stage_row_forces(stage, m);
  if (m.found != 1) {
    r.safety = core::no_result;
    return;
  }
  r.centre_x = m.centre_x;
  r.centre_y = m.centre_y;
  r.radius = m.radius;
  r.safety = m.safety;
  r.resisting_moment = m.resisting_moment;
  r.driving_moment = m.driving_moment;
  r.arc_end_x[1] = d.arc_end_x[1];
  r.arc_end_x[2] = d.arc_end_x[2];
  r.active_wedge_state = d.active_wedge_state;
  r.passive_wedge_state = d.passive_wedge_state;
  r.active_point_count = std::min<int32>(d.active_wedge_count, last_wedge_point);
  r.passive_point_count = std::min<int32>(d.passive_wedge_count, last_wedge_point);
  for (int32 p = 1; p <= r.active_point_count; ++p) {
    r.active_wedge_x[p] = d.active_wedge_x[p];
    r.active_wedge_y[p] = d.active_wedge_y[p];
  }
  for (int32 p = 1; p <= r.passive_point_count; ++p) {
    r.passive_wedge_x[p] = d.passive_wedge_x[p];
    r.passive_wedge_y[p] = d.passive_wedge_y[p];
  }
}

// The calculation frame and window of the critical circle's picture, with the centre
// grid in its extents when the centres come from the grid.
void prepare_critical_picture() {
  set_circle_picture_window(task::option_switches[task::switch_circle_centres] == 1 ? 11 : 12, 16.0f, 8.0f);
}

}  // namespace

void scale_row_forces_to_unit_safety(int32 stage, int32 pass, real& factor, real& safety, int32& evaluations,
                                     bool keep_slices) {
  factor = 1.0f;
  SavedForces saved_forces;
  saved_forces.save();
  // The slices do not read the row forces: the circle's slices are built once for the pass.
  keep_circle_slices(keep_slices);
  safety = evaluate_critical_trial(stage, output_search_trial);
  evaluations = 1;
  // An evaluation on which no nail load acts leaves what the one before it left (the same
  // circle, slices, factors and moments; its minimum and stored slices already taken), but
  // for the call count and the forces and anchored lengths of the nail loads.
  bool repeatable = keep_slices && repeatable_for_other_forces(safety);
  store_row_forces(stage, pass, 0, safety);
  if (safety > 0.0f && safety > 1.0f && std::fabs(1.0f - safety) > unit_safety_tolerance) {
    // The safety grows with the row forces: the factor is bracketed from above by 1, halved
    // until a factor gives a safety below 1, and then found by bisection.
    real low = 0.0f, high = 1.0f, next = first_factor;
    bool bracketed = false;
    for (int32 j = 1; j <= last_scaling_step; ++j) {
      factor = next;
      saved_forces.apply(factor);
      if (repeatable && no_nail_load_acts()) {
        ++slip_circle_data.call_counter;
      } else {
        safety = evaluate_critical_trial(stage, output_search_trial);
        repeatable = keep_slices && repeatable_for_other_forces(safety);
      }
      ++evaluations;
      store_row_forces(stage, pass, j, safety);
      if (safety <= 0.0f || program_state.run_status > 0) break;
      if (std::fabs(1.0f - safety) <= unit_safety_tolerance) break;
      if (safety > 1.0f) {
        high = factor;
      } else {
        low = factor;
        bracketed = true;
      }
      next = bracketed ? (low + high) / 2.0f : factor / 2.0f;
    }
  }
  keep_circle_slices(false);
  saved_forces.apply(1.0f);
}

void evaluate_critical_circle(int32 start_button, int32 stage, bool keep_slices) {
  if (stage < 0 || stage > last_result_stage) return;
  SlipCircleData& d = slip_circle_data;
  task::SlipSurfaceOptions& options = task::slip_surface_options;
  task::CircleSearchInput& search = task::circle_search_input;
  program_state.sketch_state.graphic_kind = 10;
  circle_stage_results.stages[stage].footnote_flag = 0;
  prepare_critical_picture();
  if (d.minimum_circle.found != 1) {
    circle_stage_results.stages[stage].safety = core::no_result;
    return;
  }
  d.circle_stage_number = stage;
  const int32 wedges = search.arc_wedges;
  const int32 rule = options.safety_rule;
  earth_pressure_work.load_flag = options.variable_loads;
  d.circle_caption_position[1] = 10;
  d.circle_caption_position[2] = 35;
  const int32 definition = options.safety_definition;
  for (int32 pass = 1; pass <= 5; ++pass) {
    if (((pass == 2 || pass == 3) && definition > 1 && definition != 3) ||
        ((pass == 4 || pass == 5) && definition == 3)) {
      set_partial_safety_factors(factors_circle_step, factors_to_fields, 0, 0, 0);
    }
    int32 variable = options.variable_loads;
    if (pass == 3 || pass == 5) {
      options.variable_loads = 2;
      earth_pressure_work.load_flag = 2;
      if (definition == 3) copy_circle_page_factors(stage);
    }
    options.safety_rule = 1;
    search.arc_wedges = 1;
    real factor = 1.0f, safety = 0.0f;
    int32 evaluations = 0;
    scale_row_forces_to_unit_safety(stage, pass, factor, safety, evaluations, keep_slices);
    options.safety_rule = rule;
    search.arc_wedges = wedges;
    if (pass == 3) {
      options.variable_loads = variable;
      earth_pressure_work.load_flag = variable;
    }
    if (pass == 5) options.variable_loads = variable;
  }

  // The final evaluation with the forces as they were: the nail loads are unchanged, so the
  // circle step and the minimum are restarted without rebuilding them (which would drop
  // the wall forces before them).
  copy_circle_page_factors(stage);
  const MinimumCircle critical = d.minimum_circle;
  d.minimum_circle.safety = core::big_value;
  d.minimum_circle.found = 0;
  d.marker_flag = 1;
  const auto evaluate_final = [&] {
    d.trial_centre_x = critical.centre_x;
    d.trial_centre_y = critical.centre_y;
    d.trial_radius = critical.radius;
    evaluate_slip_circle(stage, evaluation_mode, output_critical, pass_on_default);
  };
  evaluate_final();
  // The circle once more with its captions on a fresh picture.
  prepare_critical_picture();
  d.circle_caption_position[1] = 10;
  d.circle_caption_position[2] = 35;
  if (stage == 0) d.final_picture_flag = 1;
  evaluate_final();
  gino::flush_graphics();
  store_stage_result(stage);
  d.final_picture_flag = 0;
  if (options.variable_loads == 1) {
    options.variable_loads = 2;
    earth_pressure_work.load_flag = 1;
    evaluate_final();
    options.variable_loads = 1;
    earth_pressure_work.load_flag = 1;
  }
  if (start_button > 0) graphics::end_output_graphic(program_state.pause_after_graphics, start_button);
}

}  // namespace calc
