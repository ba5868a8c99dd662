// The earth-pressure run on the wall back of one body and load case: the working data,
// the factored load lists, the crossings and slip lines on the outline, the two passes
// of the trial wedges with the loads placed between them, and the resultant.
//
// Kept values: case 2 of a back plane taken from case 1 where the water and the loads make it
// repeat case 1; the strips of the area loads of both load cases kept under the factored loads they
// were merged from, bit for bit.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "calc/earth/earth_pressure.h"
#include "calc/earth/kept_wedge_passes.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

bool failed() { return core::program_state.run_status > 0; }

// The factor of a load of the task tables in the case of the run.
real load_factor(int32 variable_flag) {
  if (variable_flag != 1) return active_partial_factors.gamma_g_loads;
  return earth_pressure_work.load_flag == 2 ? 0.0f : active_partial_factors.gamma_q_loads;
}

// Appends an area-load strip; false with the capacity message when the spread tables are full.
bool append_strip(real start, real end, real q_start, real q_end) {
  EarthPressureWork& w = earth_pressure_work;
  if (w.area_load_count == max_spread_strips) {
    core::report_message_with_int(message_earth_pressure_capacity, max_spread_strips);
    core::raise_run_status(1);
    return false;
  }
  ++w.area_load_count;
  w.area_load_x[1][w.area_load_count] = start;
  w.area_load_x[2][w.area_load_count] = end;
  w.area_load_value[1][w.area_load_count] = q_start;
  w.area_load_value[2][w.area_load_count] = q_end;
  return true;
}

// The factored loads of the last merges of the area loads and the strips they gave: a run for
// each trial body merges the same loads of the stage, those of the two cases by turns.
struct MergedStrips {
  bool known = false;
  int32 load_count = 0;
  std::array<real, task::max_area_loads + 1> start{}, end{}, start_load{}, end_load{};
  decltype(EarthPressureWork::area_load_x) x{};
  decltype(EarthPressureWork::area_load_value) value{};
  int32 count = 0;
};
struct KeptMerges {
  std::array<MergedStrips, 2> merges{};
  std::size_t last = 0;  // the one found or made last
};
thread_local KeptMerges merged_strips;
PELLISTO_RESET_AREA(merged_strips);

void merge_area_loads() {
  const task::AreaLoadTable& t = task::area_load_table;
  EarthPressureWork& w = earth_pressure_work;
  const int32 n = std::min(t.load_count, task::max_area_loads);
  std::array<real, task::max_area_loads + 1> st{}, en{}, q1{}, q2{};
  for (int32 k = 1; k <= n; ++k) {
    const auto s = static_cast<std::size_t>(k);
    const real f = load_factor(t.load_variable[k]);
    st[s] = t.x_start[k];
    en[s] = t.x_end[k];
    q1[s] = t.load_start[k] * f;
    q2[s] = t.load_end[k] * f;
  }
  // The merge reads nothing but the number of loads and these loads: the same loads, bit for
  // bit, give the same strips. (A load of zeros among them is no load beyond them: it still splits
  // a load across 0.)
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; };
  KeptMerges& merges = merged_strips;
  for (std::size_t i = 0; i < merges.merges.size(); ++i) {
    const MergedStrips& m = merges.merges[i];
    if (m.known && m.load_count == n && same(m.start, st) && same(m.end, en) && same(m.start_load, q1) &&
        same(m.end_load, q2)) {
      w.area_load_x = m.x;
      w.area_load_value = m.value;
      w.area_load_count = m.count;
      merges.last = i;
      return;
    }
  }
  // The one not found last makes room.
  merges.last = merges.last == 0 ? 1 : 0;
  MergedStrips& kept = merges.merges[merges.last];
  kept.known = false;
  kept.load_count = n;
  kept.start = st;
  kept.end = en;
  kept.start_load = q1;
  kept.end_load = q2;
  for (int32 j = 1; j <= 2; ++j) {
    w.area_load_x[j].fill(0.0f);
    w.area_load_value[j].fill(0.0f);
  }
  w.area_load_count = 0;
  const auto at = [&](int32 k, real x) {
    const auto s = static_cast<std::size_t>(k);
    return core::interpolate_linear(q1[s], q2[s], st[s], en[s], x);
  };
  const auto clear = [&](int32 k) {
    q1[static_cast<std::size_t>(k)] = 0.0f;
    q2[static_cast<std::size_t>(k)] = 0.0f;
  };
  // False where the strips overflow (the run ends with the message).
  const auto merge = [&] {
    for (int32 r = 1; r <= n; ++r) {
      for (int32 i = 1; i <= n; ++i) {
        for (int32 j = 1; j <= n; ++j) {
          if (j == i) continue;
          const auto a = static_cast<std::size_t>(i);
          const auto b = static_cast<std::size_t>(j);
          if (!(q1[a] > 0.0f || q2[a] > 0.0f || q1[b] > 0.0f || q2[b] > 0.0f)) continue;
          if (st[a] <= st[b] && en[b] <= en[a]) {
            const real fi_si = at(i, st[a]), fi_sj = at(i, st[b]), fi_ej = at(i, en[b]), fi_ei = at(i, en[a]);
            const real fj_sj = at(j, st[b]), fj_ej = at(j, en[b]);
            if (st[a] < st[b] && !append_strip(st[a], st[b], fi_si, fi_sj)) return false;
            if (!append_strip(st[b], en[b], fi_sj + fj_sj, fi_ej + fj_ej)) return false;
            if (en[b] < en[a] && !append_strip(en[b], en[a], fi_ej, fi_ei)) return false;
            clear(i);
            clear(j);
          } else if (st[a] < st[b] && st[b] < en[a] && en[a] < en[b]) {
            const real fi_si = at(i, st[a]), fi_sj = at(i, st[b]), fi_ei = at(i, en[a]);
            const real fj_sj = at(j, st[b]), fj_ei = at(j, en[a]), fj_ej = at(j, en[b]);
            if (!append_strip(st[a], st[b], fi_si, fi_sj)) return false;
            if (!append_strip(st[b], en[a], fi_sj + fj_sj, fi_ei + fj_ei)) return false;
            if (!append_strip(en[a], en[b], fj_ei, fj_ej)) return false;
            clear(i);
            clear(j);
          }
        }
      }
      const auto s = static_cast<std::size_t>(r);
      if (q1[s] != 0.0f || q2[s] != 0.0f) {
        if (!append_strip(st[s], en[s], q1[s], q2[s])) return false;
        clear(r);
      }
    }
    return true;
  };
  if (!merge()) return;
  kept.x = w.area_load_x;
  kept.value = w.area_load_value;
  kept.count = w.area_load_count;
  kept.known = true;
}

}  // namespace

void draw_wedge_system_picture(int32 view, int32 picture, int32 colour) {
  (void)view;
  (void)picture;
  (void)colour;
  core::program_state.sketch_state.current_element = -1;
  gino::flush_graphics();
}

void copy_task_to_work_data() {
  EarthPressureWork& w = earth_pressure_work;
  const WallOutline& o = wall_outline;
  w.body_outline_count = std::clamp(o.point_count, 0, max_body_outline_points);
  for (int32 j = 1; j <= w.body_outline_count; ++j) {
    w.body_outline_x[j] = o.x[j];
    w.body_outline_y[j] = o.y[j];
  }
  w.wall_back_end = o.first_base_index;
  w.wall_base_end = o.second_base_index;
  const NailLoadArrays& nl = nail_load_arrays;
  if (task::option_switches[task::switch_nail_forces_present] == 1) {
    w.nail_force_work_count = std::clamp(nl.nail_force_count, 0, max_wall_forces);
    for (int32 i = 1; i <= w.nail_force_work_count; ++i) {
      w.nail_force_work[1][i] = nl.nail_force_hv[1][i];
      w.nail_force_work[2][i] = nl.nail_force_hv[2][i];
    }
  }
  if (task::option_switches[task::switch_wall_face_loads_present] == 1) {
    const task::WallFaceLoads& fl = task::wall_face_loads;
    w.wall_face_load_work_count = std::clamp(fl.load_count, 0, task::wall_face_load_capacity);
    for (int32 i = 1; i <= w.wall_face_load_work_count; ++i) {
      w.wall_face_load_work[1][i] = fl.top_load[i];
      w.wall_face_load_work[2][i] = fl.bottom_load[i];
    }
  }
  const task::SoilLayerTable& soil = task::soil_layer_table;
  for (int32 i = 1; i <= std::clamp(soil.layer_count, 0, task::max_layers); ++i) {
    w.layer_friction_angle[i] = soil.layer_parameters[i][4] / 180.0f * core::pi;
    w.layer_wall_friction_angle[i] = soil.layer_parameters[i][5] / 180.0f * core::pi;
  }
  w.wedge_share = pressure_figure.wedge_percent / 100.0f;
  w.cohesion_wedge_share = pressure_figure.cohesion_wedge_percent / 100.0f;
}

void merge_line_loads() {
  EarthPressureWork& w = earth_pressure_work;
  const task::LineLoadTable& t = task::line_load_table;
  // Loads switched on with an empty table leave no loads: the lists stay from the last run of the
  // program otherwise, and a task whose loads were all deleted would be calculated with them.
  if (task::option_switches[task::switch_line_loads_present] == 1 && t.load_count <= 0) w.line_load_count = 0;
  if (task::option_switches[task::switch_area_loads_present] == 1 && task::area_load_table.load_count <= 0) {
    w.area_load_count = 0;
  }
  if (task::option_switches[task::switch_line_loads_present] == 1 && t.load_count > 0) {
    w.line_load_x.fill(0.0f);
    w.line_load_value.fill(0.0f);
    w.line_load_count = 0;
    for (int32 i = 1; i <= std::min(t.load_count, task::max_line_loads); ++i) {
      const real value = t.load[i] * load_factor(t.load_variable[i]);
      int32 j = 1;
      while (j <= w.line_load_count && w.line_load_x[j] != t.x[i]) ++j;
      if (j <= w.line_load_count) {
        w.line_load_value[j] += value;
      } else {
        ++w.line_load_count;
        w.line_load_x[w.line_load_count] = t.x[i];
        w.line_load_value[w.line_load_count] = value;
      }
    }
  }
  if (task::option_switches[task::switch_area_loads_present] == 1 && task::area_load_table.load_count > 0) {
    merge_area_loads();
  }
}

void place_loads_on_wall_back() {
  EarthPressureWork& w = earth_pressure_work;
  if (w.line_load_count + w.area_load_count == 0) return;
  const KeptLoadTraces kept_traces;
  const real x1 = wall_outline.x[1];
  const real b1 = w.body_outline_x[1];
  const task::LineLoadTable& lt = task::line_load_table;
  const task::AreaLoadTable& at = task::area_load_table;
  for (int32 i = 1; i <= w.line_load_count; ++i) {
    const bool table_zero = i > lt.load_count || lt.load[i] == 0.0f;
    if (w.line_load_value[i] == 0.0f && table_zero) continue;
    if (w.line_load_x[i] < x1) continue;
    if (w.line_load_x[i] > b1) {
      find_layer_crossings(i, 2, w.line_load_x[i]);
      if (failed()) return;
    }
  }
  for (int32 i = 1; i <= w.area_load_count; ++i) {
    const bool table_zero =
        i > std::min(at.load_count, task::max_area_loads) || (at.load_start[i] == 0.0f && at.load_end[i] == 0.0f);
    if (w.area_load_value[1][i] == 0.0f && w.area_load_value[2][i] == 0.0f && table_zero) continue;
    if (w.area_load_x[2][i] < x1) continue;
    if (w.area_load_x[2][i] > b1) {
      const real xs = w.area_load_x[1][i] > b1 ? w.area_load_x[1][i] : b1 + 0.001f;
      find_layer_crossings(i, 3, xs);
      if (failed()) return;
    }
  }
}

void run_wedges(int32& warned, int32& clamp_seen) { trial_wedge_earth_pressure(warned, clamp_seen); }

void scale_loads_to_wedge() {
  EarthPressureWork& w = earth_pressure_work;
  const real r = w.load_share_ratio;
  const real xe = w.wedge_end_x;
  for (int32 i = 1; i <= w.line_load_count; ++i) {
    w.line_load_intensity[i] *= r;
    if (w.line_load_x[i] > xe) w.line_load_intensity[i] = 0.0f;
  }
  for (int32 i = 1; i <= std::min(w.area_load_count, max_spread_strips); ++i) {
    w.area_load_intensity[1][i] *= r;
    w.area_load_intensity[2][i] *= r;
    real xs = w.area_load_x[1][i];
    if (xs < w.body_outline_x[1] && w.body_outline_x[1] < w.area_load_x[2][i]) xs = w.body_outline_x[1] + 0.001f;
    if (xs > xe) {
      w.area_load_intensity[1][i] = 0.0f;
      w.area_load_intensity[2][i] = 0.0f;
    }
  }
}

void restore_outline() {
  EarthPressureWork& w = earth_pressure_work;
  w.body_outline_count = w.outline_backup_count;
  w.wall_back_end = w.outline_backup_back_end;
  w.wall_base_end = w.outline_backup_base_end;
  for (int32 j = 1; j <= w.body_outline_count; ++j) {
    w.body_outline_x[j] = w.outline_backup_x[j];
    w.body_outline_y[j] = w.outline_backup_y[j];
  }
  EarthPressureCaseRecord& c = earth_pressure_cases[earth_pressure_case];
  real sv = 0.0f, sh = 0.0f, svx = 0.0f, shy = 0.0f;
  for (int32 n = 1; n <= c.step_count; ++n) {
    const real e = c.step_force[n];
    const real a = c.step_angle[n];
    sv += e * std::sin(a);
    sh += e * std::cos(a);
    svx += e * std::sin(a) * c.step_x[n];
    shy += e * std::cos(a) * c.step_y[n];
  }
  real xr = wall_outline.x[1];
  real yr = wall_outline.y[1];
  if (sh != 0.0f || sv != 0.0f) {
    if (sv != 0.0f) xr = svx / sv;
    if (sh != 0.0f) yr = shy / sh;
    // With sh = 0 the slope is infinite: the vertical line meets the wall back either way.
    int32 from = 1;
    int32 to = w.wall_back_end;
    real xs = 0.0f, ys = 0.0f;
    int32 flag = no_crossing;
    intersect_slope_line_polyline(xr, yr, sv / sh, from, to, outline_x_span(), outline_y_span(), xs, ys, flag);
    if (flag == crossing_found) {
      xr = xs;
      yr = ys;
    }
  }
  c.case_resultant_x = xr;
  c.case_resultant_y = yr;
  c.case_resultant_h = sh;
  c.case_resultant_v = sv;
}

bool run_reads_variable_loads() {
  // Each table marks a variable load with 1.
  const auto any_variable = [](int32 count, int32 capacity, const auto& flags) {
    for (int32 i = 1; i <= std::min(count, capacity); ++i) {
      if (flags[i] == 1) return true;
    }
    return false;
  };
  const NailLoadArrays& nl = nail_load_arrays;
  return any_variable(nl.nail_force_count, max_wall_forces, nl.nail_force_variable) ||
         any_variable(task::line_load_table.load_count, task::max_line_loads, task::line_load_table.load_variable) ||
         any_variable(task::area_load_table.load_count, task::max_area_loads, task::area_load_table.load_variable) ||
         any_variable(task::wall_face_loads.load_count, task::wall_face_load_capacity, task::wall_face_loads.load_kind);
}

void repeat_first_case_as_second() {
  earth_pressure_case = 2;
  EarthPressureWork& w = earth_pressure_work;
  w.load_flag = task::slip_surface_options.variable_loads == 1 ? 1 : 2;
  const EarthPressureCaseRecord& from = earth_pressure_cases[1];
  EarthPressureCaseRecord& to = earth_pressure_cases[2];
  to.soil_body_count = from.soil_body_count;
  for (int32 n = 1; n <= std::clamp(from.soil_body_count, 0, max_soil_bodies); ++n) {
    to.soil_body_x[n] = from.soil_body_x[n];
    to.soil_body_y[n] = from.soil_body_y[n];
    to.soil_body_weight[n] = from.soil_body_weight[n];
    to.soil_body_area[n] = from.soil_body_area[n];
  }
  to.step_count = from.step_count;
  for (int32 n = 1; n <= std::clamp(from.step_count, 0, max_wall_steps); ++n) {
    for (StepArray EarthPressureCaseRecord::*a :
         {&EarthPressureCaseRecord::step_x, &EarthPressureCaseRecord::step_y, &EarthPressureCaseRecord::step_dx,
          &EarthPressureCaseRecord::step_dy, &EarthPressureCaseRecord::step_force, &EarthPressureCaseRecord::step_angle,
          &EarthPressureCaseRecord::step_mid_level, &EarthPressureCaseRecord::section_force_h,
          &EarthPressureCaseRecord::section_force_v, &EarthPressureCaseRecord::section_moment,
          &EarthPressureCaseRecord::thrust_point_x, &EarthPressureCaseRecord::section_mid_x,
          &EarthPressureCaseRecord::section_width}) {
      (to.*a)[n] = (from.*a)[n];
    }
  }
  to.case_resultant_x = from.case_resultant_x;
  to.case_resultant_y = from.case_resultant_y;
  to.case_resultant_h = from.case_resultant_h;
  to.case_resultant_v = from.case_resultant_v;
  to.case_wedge_end_x = from.case_wedge_end_x;
  to.case_wedge_end_y = from.case_wedge_end_y;
}

namespace {

// The two passes of the trial wedges with the loads scaled between them, and the outline put back.
void run_wedge_passes() {
  EarthPressureWork& w = earth_pressure_work;
  // The layer lines and the groundwater work line stay as they are for both walks.
  const KeptLayerLines kept_lines;
  draw_wedge_system_picture(0, 0, 0);
  run_wedges(slope_warning_count, wedge_clamp_seen);
  gino::flush_graphics();
  if (failed()) return;
  scale_loads_to_wedge();
  w.wedge_phase = 0;
  draw_wedge_system_picture(0, 0, 0);
  run_wedges(slope_warning_count, wedge_clamp_seen);
  gino::flush_graphics();
  if (failed()) return;
  draw_wedge_system_picture(0, 0, 0);
  restore_outline();
}

}  // namespace

void calculate_earth_pressure(int32 code, int32 start_button) {
  (void)start_button;
  EarthPressureWork& w = earth_pressure_work;
  int32& status = core::program_state.run_status;
  const int32 e = code < 0 ? -code : code;
  if (e != 1 && e != 2) return;
  earth_pressure_case = e;
  // Nothing carries over from an earlier run: the same task gives the same result.
  slope_warning_count = 0;
  wedge_clamp_seen = 0;
  w.wedge_redo_done = 0;
  w.layer_top_slope_used.fill(0.0f);
  w.wedge_layer_end_x.fill(no_slip_end);
  w.wedge_layer_end_y.fill(no_slip_end);
  w.pressure_resultant_x = 0.0f;
  w.pressure_resultant_y = 0.0f;
  w.load_flag = 2;
  if (e == 2 && task::slip_surface_options.variable_loads == 1) w.load_flag = 1;
  copy_task_to_work_data();
  task::facing_design_input.facing_design_on = 0;
  earth_pressure_cases[e].soil_body_count = 0;
  w.wedge_end_kind = 0;
  w.wedge_follows_envelope = 0;
  w.wedge_moment_sums.fill(0.0f);
  for (int32 i = 1; i <= 20; ++i) {
    w.line_load_intensity[i] = 0.0f;
    // The entry level starts below every level, so that a load that is never passed
    // acts down to the foot wherever the origin lies.
    w.line_load_levels[1][i] = 0.0f;
    w.line_load_levels[2][i] = 0.0f;
    w.line_load_levels[3][i] = core::undefined_value;
  }
  for (int32 i = 1; i <= max_spread_strips; ++i) {
    w.area_load_intensity[1][i] = 0.0f;
    w.area_load_intensity[2][i] = 0.0f;
    w.area_load_share[i] = 0.0f;
    w.area_load_levels[1][i] = 0.0f;
    w.area_load_levels[2][i] = 0.0f;
    w.area_load_levels[3][i] = core::undefined_value;
  }
  if (task::option_switches[task::switch_line_loads_present] == 2) w.line_load_count = 0;
  if (task::option_switches[task::switch_area_loads_present] == 2) w.area_load_count = 0;
  w.outline_wall_friction.fill(0.0f);
  w.outline_marks.fill(0);
  layer_boundary_slopes();
  water_line_slopes();
  merge_line_loads();
  if (failed()) return;
  draw_wedge_system_picture(0, 0, 0);
  layer_outline_intersections();
  if (!failed()) groundwater_outline_intersection();
  if (!failed()) {
    slip_lines_below_surface(slope_warning_count);
    gino::flush_graphics();
  }
  if (failed()) return;
  status = 0;
  for (int32 j = 1; j <= w.body_outline_count; ++j) {
    w.outline_backup_x[j] = w.body_outline_x[j];
    w.outline_backup_y[j] = w.body_outline_y[j];
  }
  w.outline_backup_count = w.body_outline_count;
  w.outline_backup_back_end = w.wall_back_end;
  w.outline_backup_base_end = w.wall_base_end;
  w.wedge_phase = 1;
  place_loads_on_wall_back();
  if (failed()) return;
  if (take_kept_wedge_passes()) {
    draw_wedge_system_picture(0, 0, 0);
    return;
  }
  run_wedge_passes();
  finish_wedge_passes();
}

}  // namespace calc
