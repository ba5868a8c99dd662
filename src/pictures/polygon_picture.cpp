// The picture of a stored polygonal slip surface: the surface of the result set in hand
// for a stage, its safety value and, during a search and in the final-state picture, the
// rows with the share of their capacity that the surface uses.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

constexpr int32 surface_colour = 4;
constexpr int32 row_colour = 14;
constexpr int32 bar_line_colour = 0;

bool global_safety() { return task::slip_surface_options.safety_standard == task::standard_global; }

real section_value(int32 s, int n) {
  const auto& v = task::wall_section_table.section_values;
  return v.contains(s) ? v[s][n] : 0.0f;
}

// The wall's angle to the vertical of section s (0 for a section without height).
real face_angle(int32 s) {
  const real dy = section_value(s, task::sv_head_y) - section_value(s, task::sv_foot_y);
  if (dy == 0.0f) return 0.0f;
  return std::atan((section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x)) / dy);
}

// The value text of a stage: "Eta =" and eta, or "My =" and 1/eta; a negative value is
// shown as 0, a utilisation without a safety factor (eta 0) as asterisks.
std::string value_text(real eta) {
  if (global_safety()) return "Eta =" + core::edit_fixed(std::max(eta, 0.0f), 5, 2);
  if (eta == 0.0f) return "My =*****";
  return "My =" + core::edit_fixed(std::max(1.0f / eta, 0.0f), 5, 2);
}

// The quadrilateral around the stretch from (x1, y1) along the direction (cx, -sx) over
// `length`, `half` to each side, filled solid with its outline.
void fill_stretch(real x1, real y1, real cx, real sx, real length, real half, int32 colour) {
  PlotState& p = plot_state;
  const real nx = sx * half, ny = cx * half;
  const real x2 = x1 + length * cx, y2 = y1 - length * sx;
  p.polygon_x[1] = x1 + nx, p.polygon_y[1] = y1 + ny;
  p.polygon_x[2] = x2 + nx, p.polygon_y[2] = y2 + ny;
  p.polygon_x[3] = x2 - nx, p.polygon_y[3] = y2 - ny;
  p.polygon_x[4] = x1 - nx, p.polygon_y[4] = y1 - ny;
  plot_polygon(4, colour, colour, 1);
}

// The share factor from a row's capacity to the share the stage's surface uses; 0 when a
// divisor is missing.
real share_factor(int32 m, const calc::StageRecord& v) {
  const real eta = v[m == 1 ? calc::sq_safety : calc::sq_marker];
  const real r_d = v[calc::sq_design_resistance];
  const real a_d = v[calc::sq_required_force];
  return global_safety() ? (eta > 0.0f ? 1.0f / eta : 0.0f) : (r_d != 0.0f ? a_d / r_d : 0.0f);
}

ResultRowBar row_bar(const task::AllNailRows& all, int32 m, int32 stage, int32 r, const calc::StageRecord& v) {
  const task::RowValues& row = all.rows[r];
  const int32 s = std::clamp<int32>(all.entry_section[r], 1, task::max_sections);
  const int32 n = std::clamp<int32>(all.entry_row[r], 1, task::max_rows);
  const task::RowValues& input = task::wall_section_table.nail_tables[s][n];
  const real length = row[task::col_length];
  const real la = row[task::col_body_length];
  const real force = calc::polygonal_row_results.row_force[m][stage][r];
  const real share = share_factor(m, v);
  if (la <= 0.0f) {
    // A nail: the used share ends where the force's share of the nail, counted from its end, ends.
    const real per_metre = input[task::col_nail_force];
    const real c = per_metre > 0.0f && length > 0.0f ? force / (per_metre * length) : 0.0f;
    const real u = c * share;
    return {length - c * length, u * length, u * length / 40.0f};
  }
  // An anchor: the used share along its body from the end of the free length.
  real capacity = input[task::col_anchor_force];
  if (stage > 0 && input[task::col_prestress] != 0.0f) capacity = input[task::col_prestress];
  const real c = capacity > 0.0f ? force / capacity : 0.0f;
  return {length, c * la * share, la / 40.0f};
}

// One row with the used share of its capacity; its label of the utilisation force in mode 1 is
// drawn with the labels pass, after every row, so that no bar covers a label.
void draw_row(const task::AllNailRows& all, int32 m, int32 stage, int32 r, int32 mode, const calc::StageRecord& v,
              bool labels_pass) {
  const task::RowValues& row = all.rows[r];
  const int32 s = std::clamp<int32>(all.entry_section[r], 1, task::max_sections);
  const real theta = face_angle(s) + row[task::col_inclination] * core::pi / 180.0f;
  const real cx = std::cos(theta), sx = std::sin(theta);
  const real length = row[task::col_length];
  const real la = row[task::col_body_length];
  const real x0 = row[task::col_head_x], y0 = row[task::col_head_y];
  const real x1 = x0 + length * cx, y1 = y0 - length * sx;
  const int32 fill = global_safety() ? 4 : 9;
  if (labels_pass) {
    if (mode != 1) return;
    const real shown = std::max(calc::polygonal_row_results.utilisation_force[m][stage][r], 0.0f);
    real lx = x1, ly = y1;
    if (la > 0.0f) {
      lx = x1 - sx * la / 20.0f;
      ly = y1 - la * sx;
    }
    draw_text_label(0, 0, lx, ly, 2, core::edit_fixed(shown, 8, 2), fill, 0, 1, 8);
    return;
  }
  const ResultRowBar bar = row_bar(all, m, stage, r, v);
  const real xs = x0 + bar.start * cx, ys = y0 - bar.start * sx;
  if (la <= 0.0f) {
    plot_move_to(xs, ys);
    plot_line_to(xs + bar.length * cx, ys - bar.length * sx, bar_line_colour);
    fill_stretch(xs, ys, cx, sx, bar.length, bar.half, fill);
    plot_move_to(x0, y0);
    plot_line_to(x1, y1, row_colour);
  } else {
    fill_stretch(xs, ys, cx, sx, bar.length, bar.half, fill);
    // The anchor body: a rectangle of length la and width la / 10 on the axis.
    const real nx = sx * la / 20.0f, ny = cx * la / 20.0f;
    const real x2 = x1 + la * cx, y2 = y1 - la * sx;
    plot_move_to(x1, y1);
    plot_line_to(x1 + nx, y1 + ny, row_colour);
    plot_line_to(x2 + nx, y2 + ny, row_colour);
    plot_line_to(x2 - nx, y2 - ny, row_colour);
    plot_line_to(x1 - nx, y1 - ny, row_colour);
    plot_line_to(x1, y1, row_colour);
  }
  gino::flush_graphics();
}

}  // namespace

ResultRowBar result_row_bar(int32 stage, int32 r, const task::AllNailRows& all) {
  const int32 m = task::recalculation_input.sliding_bodies;
  if (m < 1 || m > calc::result_set_count || stage < 0 || stage > calc::last_result_stage || r < 1 ||
      r > task::max_all_rows)
    return {};
  return row_bar(all, m, stage, r, calc::polygonal_stage_results.values[m][stage]);
}

void draw_polygonal_slip_result(int32 stage, int32 mode, const task::AllNailRows& all) {
  const int32 m = task::recalculation_input.sliding_bodies;
  if (m < 1 || m > calc::result_set_count || stage < 0 || stage > calc::last_result_stage) return;
  core::ProgramState& ps = core::program_state;
  core::SketchState& sk = ps.sketch_state;
  if (ps.output_mode == 0) {
    select_drawing_frame(6, 0);
    sk.current_subelement = stage;
    sk.section_drawn = -task::wall_section_table.current_section;
    ps.show_extreme = 2;
    draw_system_during_calculation(0);
  }
  if (plot_state.window_empty == 1) return;
  const calc::StageRecord& v = calc::polygonal_stage_results.values[m][stage];
  plot_move_to(v[calc::sq_foot_x], v[calc::sq_foot_y]);
  plot_line_to(v[calc::sq_kink_x], v[calc::sq_kink_y], surface_colour);
  plot_line_to(v[calc::sq_exit_x], v[calc::sq_exit_y], surface_colour);
  plot_move_to(v[calc::sq_kink_x], v[calc::sq_kink_y]);
  plot_line_to(v[calc::sq_wedge_end_x], v[calc::sq_wedge_end_y], surface_colour);
  gino::flush_graphics();

  const real eta = v[calc::sq_safety];
  const int32 text_colour = sk.drawing_colours[1];
  if (mode == 1) {
    draw_text_record_label(60, 30, 0, 0, 1, global_safety() ? 7003 : 7004, text_colour, 1, 1);
    const std::string number = stage > 0 ? core::edit_integer(stage, 10) : std::string(9, ' ') + "E";
    real shown = eta;
    if (!global_safety()) shown = eta != 0.0f ? 1.0f / eta : 0.0f;
    const std::string text = number + core::edit_fixed(shown, 10, 2);
    draw_text_label(60, 40, 0, 0, 1, text, text_colour, 1, 1, static_cast<int32>(text.size()));
  } else if (mode == 2) {
    // Left of the wall at the stage's excavation level.
    const real level = stage > 0 ? task::construction_stage_table.stage_level[stage] : task::current_wall_section.foot_y;
    const real x = calc::wall_face_x_at(level) - task::current_wall_section.wall_thickness -
                   (plot_state.world_xmax - plot_state.world_xmin) / 6.0f;
    const std::string text = value_text(eta);
    draw_text_label(0, 0, x, level, 2, text, surface_colour, 1, 1, static_cast<int32>(text.size()));
    return;
  } else if (mode == 3) {
    const std::string text = value_text(eta);
    draw_text_label(60, 40, 0, 0, 1, text, surface_colour, 1, 1, static_cast<int32>(text.size()));
  } else {
    return;
  }

  // The rows active in the stage for their own wall section.
  const int32 rows = std::clamp<int32>(all.entry_count, 0, task::max_all_rows);
  for (const bool labels_pass : {false, true}) {
    for (int32 r = 1; r <= rows; ++r) {
      if (calc::row_active_in_stage_of(r, stage, all.entry_section[r])) draw_row(all, m, stage, r, mode, v, labels_pass);
    }
  }
  gino::flush_graphics();
}

}  // namespace pictures
