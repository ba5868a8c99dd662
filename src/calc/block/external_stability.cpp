// The external stability of the nailed block: the candidate back planes of the block, for
// each the forces on it reduced to the base, the bearing-capacity, sliding and overturning
// check, and the governing candidate with the closing picture and the run status.
#include <algorithm>
#include <cmath>

#include "calc/run/picture_hooks.h"
#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/external_stability.h"
#include "calc/block/sliding_body.h"
#include "calc/calc.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/area_registry.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 construction_colour = 12;
constexpr int32 candidate_colour = 15;
constexpr int32 calculation_frame = 6;
constexpr int32 report_flag_block = 19;
constexpr int32 report_flag_block_picture = 33;
constexpr int32 strip_loads_prepare = 2;
constexpr int32 strip_loads_restore = 12;
constexpr real points_per_metre = 4.0f;
constexpr int32 status_user_abort = 1000;
constexpr real vertical_line_mark = 1.5707963f;

// A status of 0 or below lets the check go on; a value above 0 ends the candidate or the whole
// check, depending on which step set it.
bool failed() { return core::program_state.run_status > 0; }
bool switch_on(int32 s) { return task::option_switches[s] == task::toggle_on; }
int32 row_count() { return task::all_nail_rows.entry_count; }
real& row_length(int32 n) { return task::all_nail_rows.rows[n][task::col_length]; }
real section_value(int32 s, int32 v) { return task::wall_section_table.section_values[s][v]; }

// The fallback is loaded into the level before the call, so it stands wherever ground_level_at
// writes no level; the flag is not looked at.
real ground_at(real x, real fallback) {
  real level = fallback;
  int32 flag = 0;
  ground_level_at(x, level, flag);
  return level;
}

// Friction angle (radians) of the layer at a point; 0 outside the ground line.
real friction_at(real x, real y) {
  int32 layer = 0, flag = 0;
  layer_at_point(x, y, layer, flag);
  // Below the bottom of the last layer the last layer is taken.
  if (flag == no_layer_above) layer = task::soil_layer_table.layer_count;
  // Tested after the replacement by the last layer, so an empty layer table, which gives layer 0,
  // also ends here instead of indexing the table.
  if (flag == outside_ground_line || layer < 1) return 0.0f;
  return task::soil_layer_table.layer_parameters[layer][4] * core::pi / 180.0f;
}

// Angle of the line from K to P from the vertical.
real angle_from_vertical(real xk, real yk, real xp, real yp) { return std::atan((xp - xk) / (yp - yk)); }

void draw_line(real x1, real y1, real x2, real y2, int32 colour) {
  graphics::plot_move_to(x1, y1);
  graphics::plot_line_to(x2, y2, colour);
  gino::flush_graphics();
}

// Line 0 of layer_lines, kept for the whole check in stage_geometry.
void save_ground_line() {
  // check_external_stability saves once on entry and reads this copy back for every candidate it
  // tries, after each bearing check and when it leaves, so the saved line must stay untouched in
  // between.
  const task::LayerLines& l = task::layer_lines;
  StageGeometry& g = stage_geometry;
  g.saved_line_counts[0] = l.point_count[0];
  g.saved_line_x[0] = l.line_x[0];
  g.saved_line_y[0] = l.line_y[0];
}

void restore_ground_line() {
  task::LayerLines& l = task::layer_lines;
  const StageGeometry& g = stage_geometry;
  l.point_count[0] = g.saved_line_counts[0];
  l.line_x[0] = g.saved_line_x[0];
  l.line_y[0] = g.saved_line_y[0];
}

// The end of row n at its full length, along its inclination from the wall of its section.
void full_row_end(int32 n, real& x, real& y) {
  // The row's inclination counts from the normal of its wall, so the wall's lean is added to it.
  // With the foot at 0, 0, the head at 1, 10 and a row inclination of 10 degrees, omega is 5.71
  // and psi 15.71 degrees; a total length of 8 m then ends 7.70 m behind the row head and 2.17 m
  // below it. A section without height counts as upright.
  const int32 s = task::all_nail_rows.entry_section[n];
  const real dx = section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x);
  const real dy = section_value(s, task::sv_head_y) - section_value(s, task::sv_foot_y);
  const real omega = dy == 0.0f ? 0.0f : std::atan(dx / dy);
  const auto& row = task::all_nail_rows.rows[n];
  const real psi = omega + row[task::col_inclination] * core::pi / 180.0f;
  const real length = row[task::col_length] + row[task::col_body_length];
  x = row[task::col_head_x] + length * std::cos(psi);
  y = row[task::col_head_y] - length * std::sin(psi);
}

void clear_block_results() {
  block_check_results = BlockCheckResults{};
  // A zeroed ratio would rank below any real result, so the empty records get the mark for no
  // result, which scale_row_forces also recognises and passes over.
  for (int32 r = 1; r <= block_result_records; ++r) block_check_results.records[r].governing_ratio = core::big_value;
}

// The block-check forces of the rows scaled by the result of the candidate: by the
// safety (methods 1 to 3) or the utilisation (methods 4 to 9) of records 1 and 3. A
// record without a usable value leaves the force as it is.
void scale_row_forces() {
  const auto& rec = block_check_results.records;
  const bool global = task::option_switches[task::switch_bearing_method] <= task::bearing_global_pregl;
  // Both branches bring the force to the level of the result: 100 kN becomes 80 kN with a safety
  // of 1.25, by division, and also with a utilisation of 0.8, by multiplication. The bounds keep
  // out a division by 0 and the mark for no result.
  auto scaled = [&](real force, const BlockCheckRecord& r) {
    if (global)
      return r.governing_ratio > 0.0f && r.governing_ratio < core::big_value ? force / r.governing_ratio : force;
    return r.utilisation > 0.0f && r.utilisation < core::big_value ? force * r.utilisation : force;
  };
  auto& first = row_force_maxima.blocks[rf_block_force][0];
  auto& second = row_force_maxima.blocks[rf_block_permanent][0];
  for (int32 n = 1; n <= row_count(); ++n) {
    // Both entries start from the same unscaled force, so it is read before the first is
    // overwritten. The second entry held the row's length beyond the slip line, put there by the
    // earth-pressure step, and from here on holds the force of the permanent-loads case; running
    // this twice on one candidate would scale the forces twice.
    const real force = first[n];
    first[n] = scaled(force, rec[record_all_loads]);
    second[n] = scaled(force, rec[record_permanent_loads]);
  }
}

void apply_lengths(const CheckLengthChoice& c) {
  if (!c.replaced) return;
  for (int32 n = 1; n <= row_count(); ++n) row_length(n) = c.lengths[n];
}

void message_summary() {
  const core::ReportedMessages& m = core::program_state.reported_messages;
  for (int32 i = 1; i <= m.reported_count; ++i) {
    // The sign of a reported number is ignored, and the first hit ends the search, so the summary
    // message appears once however many block messages there are.
    const int32 n = std::abs(m.reported_numbers[i]);
    if ((n >= 1013 && n <= 1064) || n == 4054 || n == 4058) {
      core::report_message(message_block_messages_summary);
      return;
    }
  }
}

}  // namespace

// Called with the candidate's number and result just before the result is offered; candidates that
// failed are not passed on, and an empty listener is skipped.
std::function<void(int32 candidate, real result)> block_candidate_listener;
PELLISTO_RESET_AREA(block_candidate_listener);

// The smallest result governs and a tie keeps the earlier candidate: of 1.4, 1.2 and 1.2 the
// second stays. The first offer is taken whatever its value, even the mark for no result. What is
// copied here must match what put_back writes, otherwise the globals would mix values of two
// candidates.
void GoverningCandidate::offer(real result) {
  if (any && !(result < governing)) return;
  any = true;
  governing = result;
  results = block_check_results;
  back_point = block_back_point;
  base = block_base_points;
  resultants = block_base_resultants;
  friction = block_check_settings.block_base_friction;
  force = row_force_maxima.blocks[rf_block_force][0];
  permanent = row_force_maxima.blocks[rf_block_permanent][0];
}

// Without an accepted candidate the globals stay as the last one left them.
void GoverningCandidate::put_back() const {
  if (!any) return;
  block_check_results = results;
  block_back_point = back_point;
  block_base_points = base;
  block_base_resultants = resultants;
  block_check_settings.block_base_friction = friction;
  row_force_maxima.blocks[rf_block_force][0] = force;
  row_force_maxima.blocks[rf_block_permanent][0] = permanent;
}

// Fills the lengths the check works with and leaves the row table alone; apply_lengths writes them
// there. The choice is marked as not replaced first, so the early returns leave the entered
// lengths in force.
void optimised_check_lengths(CheckLengthChoice& choice) {
  choice.replaced = false;
  if (task::option_switches[task::switch_use_optimised_lengths] != task::toggle_on) return;
  const bool one = method_on(one_body_method);
  const bool two = method_on(two_body_method);
  // Without either polygonal method there are no optimised lengths: the rows keep theirs.
  if (!one && !two) return;
  const auto& lengths = governing_row_lengths.lengths;
  for (int32 n = 1; n <= row_count(); ++n) {
    real l = one ? lengths[1][0][n] : lengths[2][0][n];
    // With both methods on, the longer of the two lengths counts: 6.0 m from one body and 7.5 m
    // from two bodies give 7.5 m.
    if (one && two && !(lengths[2][0][n] < l)) l = lengths[2][0][n];
    choice.lengths[n] = l;
  }
  choice.replaced = true;
}

// The smallest value of the valid records, lower being worse. With the bearing check it is the
// governing ratio; without it the sliding ratio of records 1 and 3, so 1.8 and 1.4 give 1.4.
// Without a valid record it returns big_value, which ranks behind any usable result.
real candidate_result(bool bearing) {
  const auto& rec = block_check_results.records;
  real lowest = core::big_value;
  for (int32 r : {record_all_loads, record_permanent_loads, record_class_2_behind}) {
    const BlockCheckRecord& x = rec[r];
    if (x.valid_flag != 1) continue;
    real value = x.governing_ratio;
    if (!bearing) {
      if (r == record_class_2_behind) continue;
      // An eccentricity class of 3 or more counts as 0, so such a candidate comes before those
      // judged by a positive sliding ratio.
      value = x.eccentricity_class >= 3.0f ? 0.0f : x.sliding_ratio;
    }
    lowest = std::min(lowest, value);
  }
  return lowest;
}

// Lists the upper ends of the back planes from K in three steps: the rays through the end of each
// section's first row, the point nearest the wall, and points on the ground between that point and
// the last ray. The list starts empty at each call, and points beyond its capacity are dropped
// without a message.
int32 collect_back_plane_candidates(real x_k, real y_k, BackPlaneCandidates& list) {
  list.count = 0;
  auto append = [&](real x, real y) {
    if (list.count >= max_back_plane_candidates) return;
    ++list.count;
    list.x[list.count] = x;
    list.y[list.count] = y;
  };
  const task::WallSectionTable& sections = task::wall_section_table;
  const task::LayerLines& lines = task::layer_lines;
  const int32 ground_points = lines.point_count[0];
  for (int32 s = 1; s <= sections.section_count; ++s) {
    int32 first = 0;
    for (int32 n = 1; n <= row_count(); ++n) {
      if (task::all_nail_rows.entry_section[n] != s || !row_matches_wall_type(n)) continue;
      // The row with the lowest entry_row is taken, wherever it stands in the table; a section
      // without a matching row adds no candidate.
      if (first == 0 || task::all_nail_rows.entry_row[n] < task::all_nail_rows.entry_row[first]) first = n;
    }
    if (first == 0) continue;
    real xe = 0.0f, ye = 0.0f;
    full_row_end(first, xe, ye);
    draw_line(x_k, y_k, xe, ye, construction_colour);
    // The plane may lean back from the vertical by no more than the friction angle at the row end.
    // At 30 degrees and K at 6, 0, a row end at 8, 5 passes with 21.8 degrees, while one at 10, 5
    // is left out with 38.7.
    if (!(angle_from_vertical(x_k, y_k, xe, ye) <= friction_at(xe, ye)) || ground_points < 2) continue;
    const real slope = xe == x_k ? vertical_line_mark : (ye - y_k) / (xe - x_k);
    int32 from = ground_points, to = 1, found = 0;
    real xs = 0.0f, ys = 0.0f;
    intersect_line_polyline(x_k, y_k, slope, from, to, points_from_one(lines.line_x[0]),
                            points_from_one(lines.line_y[0]), xs, ys, found);
    if (found != 1) continue;
    draw_line(xe, ye, xs, ys, construction_colour);
    append(xs, ys);
  }

  real xt = x_k, yt = ground_at(x_k, y_k);
  for (int32 s = 1; s <= sections.section_count; ++s) {
    // A ground point strictly between the foot and head levels of a section would lie on the wall,
    // so it moves to the section's head, or to the ground at its foot when the plane to the head
    // would lean too far. Later sections are tested with the moved point, so the order of the
    // sections matters.
    if (!(section_value(s, task::sv_foot_y) < yt && yt < section_value(s, task::sv_head_y))) continue;
    xt = section_value(s, task::sv_head_x);
    yt = section_value(s, task::sv_head_y);
    if (angle_from_vertical(x_k, y_k, xt, yt) >= friction_at(xt, yt)) {
      xt = section_value(s, task::sv_foot_x);
      yt = ground_at(xt, yt);
    }
  }
  draw_line(x_k, y_k, xt, yt, construction_colour);
  // Taken before the wall point is appended, so that it still indexes the last point found from
  // the rows; 0 means there is none and the wall point stays the single candidate.
  const int32 before = list.count;
  append(xt, yt);
  if (before >= 1) {
    const real span = list.x[before] - xt;
    const int32 n = static_cast<int32>(points_per_metre * span);
    for (int32 k = 1; k <= n - 1; ++k) {
      // The count is cut to a whole number and the step stretched to fit: 3.1 m give 12 steps of
      // 0.258 m and 11 points between the ends. Below 0.5 m, or with a negative span, the loop
      // does not run, so n = 0 never divides.
      const real x = xt + k * (span / n);
      const real y = ground_at(x, yt);
      bool on_wall = false;
      for (int32 s = 1; s <= sections.section_count; ++s)
        if (section_value(s, task::sv_foot_y) < y && y < section_value(s, task::sv_head_y)) on_wall = true;
      if (!on_wall) append(x, y);
    }
  }
  return list.count;
}

// Tries each candidate back plane with its own forces and bearing, sliding and overturning check,
// and leaves the results of the governing one in the globals. Row lengths, ground line, current
// section and wall outline are changed on the way and put back before each return.
void check_external_stability(int32 context) {
  core::ProgramState& ps = core::program_state;
  const task::WallSectionTable& sections = task::wall_section_table;
  const int32 last = sections.section_count;
  const int32 entered_section = sections.current_section;
  const int32 entry_status = ps.run_status;
  save_ground_line();
  block_check_work.eccentricity_stop_flag = 0;

  // The lengths of the rows are put back exactly as they were when the check ends.
  core::fixed_array<real, 1, task::max_all_rows, "entered_lengths"> entered{};
  for (int32 n = 1; n <= row_count(); ++n) entered[n] = row_length(n);
  CheckLengthChoice lengths;
  optimised_check_lengths(lengths);
  apply_lengths(lengths);
  // Every way out has to call this, since the row table may hold the optimised lengths and the
  // section in hand is the last one.
  auto put_back = [&] {
    restore_ground_line();
    task::get_wall_section_data(entered_section);
    build_wall_outline(entered_section);
    for (int32 n = 1; n <= row_count(); ++n) row_length(n) = entered[n];
  };

  graphics::select_drawing_frame(calculation_frame, 0);
  ps.sketch_state.current_element = 0;
  ps.sketch_state.section_drawn = 1;
  draw_system_during_calculation(0);

  // The base corner K at the end of the last row of its section's wall type.
  task::get_wall_section_data(last);
  int32 last_row = 0;
  for (int32 n = row_count(); n >= 1 && last_row == 0; --n)
    if (row_matches_wall_type(n)) last_row = n;
  // Cleared ahead of the return below, so that a wall without rows does not keep the results of an
  // earlier check.
  clear_block_results();
  if (last_row == 0) {
    // Without a nail or anchor row there is no block to check.
    task::option_switches[task::switch_bearing_check] = task::toggle_off;
    task::option_switches[task::switch_sliding_check] = task::toggle_off;
    task::option_switches[task::switch_overturning_check] = task::toggle_off;
    put_back();
    return;
  }
  real x_face = 0.0f, x_k = 0.0f, y_k = 0.0f, inclination = 0.0f;
  nail_end_point(section_value(last, task::sv_foot_y), -last_row, x_face, x_k, y_k, inclination);

  BackPlaneCandidates candidates;
  collect_back_plane_candidates(x_k, y_k, candidates);

  const bool bearing = switch_on(task::switch_bearing_check);
  const int32 method = task::option_switches[task::switch_bearing_method];
  int32 worst = 0;
  GoverningCandidate best;
  for (int32 i = 1; i <= candidates.count; ++i) {
    const real xp = candidates.x[i], yp = candidates.y[i];
    // Each candidate starts with a clean status, or the failure of one would fail all that follow;
    // the outcomes are gathered in worst.
    ps.run_status = 0;
    clear_block_results();
    restore_ground_line();
    draw_line(x_k, y_k, xp, yp, candidate_colour);
    task::get_wall_section_data(last);
    apply_lengths(lengths);
    build_wall_outline(last);

    const real foot_x = section_value(last, task::sv_foot_x), foot_y = section_value(last, task::sv_foot_y);
    real facing_x = 0.0f, facing_w = 0.0f;
    BodyForce wall_p{}, wall_v{}, surface_p{}, surface_v{}, earth_p{}, earth_v{};
    wall_force_resultant(foot_y, facing_x, facing_w, wall_p, wall_v);
    surface_load_resultant(xp, surface_p, surface_v);
    real soil_x = 0.0f, soil_w = 0.0f, phi_base = 0.0f, c_base = 0.0f, phi_back = 0.0f, c_back = 0.0f;
    soil_weight_behind_wall(foot_x, foot_y, x_k, y_k, xp, yp, soil_x, soil_w, phi_base, c_base, phi_back, c_back);
    block_check_settings.block_base_friction = phi_base * 180.0f / core::pi;

    // Cleared before the earth pressure, which sets entries only for the rows it examines; values
    // of the previous candidate would otherwise remain.
    row_forces_current.values.fill(0.0f);
    // The block-check forces of the rows are this candidate's own.
    row_force_maxima.blocks[rf_block_force][0].fill(0.0f);
    row_force_maxima.blocks[rf_block_permanent][0].fill(0.0f);
    real x_t = 0.0f, y_t = 0.0f;
    earth_pressure_on_body(context, row_count(), x_k, y_k, xp, yp, 1.0f, x_t, y_t, earth_p, earth_v);
    // A failed earth-pressure run ends the whole check and switches off both report sections,
    // whereas a failed bearing check further down merely skips its candidate.
    if (failed()) {
      task::report_section_flags[report_flag_block] = task::toggle_off;
      task::report_section_flags[report_flag_block_picture] = task::toggle_off;
      put_back();
      message_summary();
      ps.run_status = core::raised_status(core::raised_status(entry_status, worst), ps.run_status);
      return;
    }

    real wedge_x = 0.0f, wedge_w = 0.0f;
    block_geometry(x_k, y_k, wedge_x, wedge_w);
    block_base_resultant(facing_w, facing_x, wall_p.x, wall_p.y, wall_p.magnitude, wall_p.inclination, surface_p.x,
                         surface_p.y, surface_p.magnitude, soil_w, soil_x, earth_p.x, earth_p.y, earth_p.magnitude,
                         earth_p.inclination, wedge_x, wedge_w);
    block_base_resultant_variable(wall_v.x, wall_v.y, wall_v.magnitude, wall_v.inclination, surface_v.x, surface_v.y,
                                  surface_v.magnitude, earth_v.x, earth_v.y, earth_v.magnitude, earth_v.inclination);
    // Opens the bracket around the bearing check that the restoring call below closes. That call
    // comes before the status is examined, so a failed or aborted candidate passes through it as
    // well.
    convert_loads_to_strip_loads(strip_loads_prepare);

    // Keeps the check from pausing at the pictures of single candidates; the user's setting is
    // back before the closing picture, which reads it.
    const int32 pause = ps.pause_after_graphics;
    ps.pause_after_graphics = task::toggle_off;
    if (method == task::bearing_ec7_a_on_b_1997)
      check_bearing_capacity_method9(context);
    else
      check_bearing_capacity(context);
    ps.pause_after_graphics = pause;
    block_back_point = {xp, yp, 1};

    restore_ground_line();
    if (!failed()) set_partial_safety_factors(0, 1, 0, 0, 0);
    convert_loads_to_strip_loads(strip_loads_restore);

    // Gathered ahead of the abort and failure tests, so that the status of a candidate that is
    // dropped still reaches the caller.
    worst = core::raised_status(worst, ps.run_status);
    // An abort ends the check at once; other candidates are not tried.
    if (ps.run_status >= status_user_abort) break;
    if (failed()) continue;
    // Has to come before the offer, which copies the row forces along with the results.
    if (bearing) scale_row_forces();
    const real result = candidate_result(bearing);
    if (block_candidate_listener) block_candidate_listener(i, result);
    best.offer(result);
  }
  // The globals hold the last candidate tried at this point; the governing one must be back before
  // the pictures and the eccentricity messages read them.
  best.put_back();

  if (bearing) {
    draw_bearing_picture(0.0f);
    draw_bearing_case_results();
    // The closing picture waits for the user only when record 1 holds a result.
    const bool valid = block_check_results.records[record_all_loads].valid_flag == 1;
    graphics::end_output_graphic(valid ? ps.pause_after_graphics : task::toggle_off, context);
  } else {
    const real eccentricity_class = block_check_results.records[record_all_loads].eccentricity_class;
    if (eccentricity_class == 10.0f) core::report_message(message_block_eccentricity_front);
    if (eccentricity_class == -10.0f) core::report_message(message_block_eccentricity_back);
  }
  // When no candidate got through, the three checks are switched off, as for a wall without rows.
  if (!best.any) {
    task::option_switches[task::switch_bearing_check] = task::toggle_off;
    task::option_switches[task::switch_sliding_check] = task::toggle_off;
    task::option_switches[task::switch_overturning_check] = task::toggle_off;
  }
  put_back();
  // The worst outcome of the candidates, with their warnings.
  ps.run_status = core::raised_status(entry_status, worst);
  message_summary();
}

}  // namespace calc
