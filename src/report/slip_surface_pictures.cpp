// The result pictures of the polygonal slip surfaces: the governing surface of the final
// state with the rows' lengths and forces, the governing surfaces of the construction
// stages in one picture, and the force polygon of the final state.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "graphics/force_labels_data.h"
#include "graphics/graphics.h"
#include "pictures/picture_keepers.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "report/result_pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace report {
namespace {

// Draws the result pictures of the polygonal slip surfaces. The drawing functions take no
// arguments: they read their method from recalculation_input.sliding_bodies and return without
// drawing when it is out of range. The two surface pictures hold keeper objects, write the shared
// cells they work with, fit the window to copies of the rows at their calculated lengths, and then
// draw in world coordinates. The force polygon separates numbers from drawing:
// force_polygon_values gathers and factors the forces, and draw_force_polygon strings them tip to
// tail.
core::SketchState& sketch() { return core::program_state.sketch_state; }
int32 colour_entry(int n) { return sketch().drawing_colours[n]; }
int32 result_set() { return task::recalculation_input.sliding_bodies; }
bool valid_set(int32 m) { return m >= 1 && m <= calc::result_set_count; }
// Index s = 0 is the final state, and 1 up to the stage count are the construction stages. There
// is no check of m here, so callers test it with valid_set first.
const calc::StageRecord& stage_record(int32 m, int32 s) { return calc::polygonal_stage_results.values[m][s]; }
int32 section_count() { return std::clamp<int32>(task::wall_section_table.section_count, 0, task::max_sections); }
int32 entry_count() { return std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); }

real section_value(int32 s, int n) {
  const auto& v = task::wall_section_table.section_values;
  return v.contains(s) ? v[s][n] : 0.0f;
}

// Angle of the wall face from the vertical in radians, positive when the head lies further in +x
// than the foot below it. A head 1 to the right of and 10 above the foot gives atan(0.1), about
// 0.0997. Equal levels would divide by zero and give 0 instead.
real face_angle(int32 s) {
  const real dy = section_value(s, task::sv_head_y) - section_value(s, task::sv_foot_y);
  return dy != 0.0f ? std::atan((section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x)) / dy) : 0.0f;
}

// The slip extents and the force labels are working cells of the pictures; they are put back.
class ExtentsKept {
 public:
  ExtentsKept() : extents_(calc::picture_extents), labels_(graphics::force_label_state) {}
  // Runs on the early returns too, so a picture with an empty window leaves these cells as it
  // found them.
  ~ExtentsKept() {
    calc::picture_extents = extents_;
    graphics::force_label_state = labels_;
  }
  ExtentsKept(const ExtentsKept&) = delete;
  ExtentsKept& operator=(const ExtentsKept&) = delete;

 private:
  calc::PictureExtents extents_;
  graphics::ForceLabelState labels_;
};

void draw_section_outlines() {
  for (int32 s = 1; s <= section_count(); ++s) {
    // The outline passes through shared state: draw_wall_outline takes no section and draws what
    // was built last, so the two calls stay paired. The callers hold an OutlineKept around them.
    calc::build_wall_outline(s);
    pictures::draw_wall_outline(colour_entry(9), 1);
  }
}

// The rows a picture draws: the task's, every entry at the length `length(r)`.
template <class Length>
task::AllNailRows rows_at_lengths(Length length) {
  task::AllNailRows all = task::all_nail_rows;
  for (int32 r = 1; r <= entry_count(); ++r) all.rows[r][task::col_length] = length(r);
  return all;
}

std::string length_text(real l) { return core::edit_fixed(l, 5, 2) + " (m)"; }

// A character's width (`height` false) or height of size class `size_class` in world units of
// the picture drawn now.
real character_extent(int32 size_class, bool height) {
  real w = 0.0f, h = 0.0f;
  graphics::label_character_size(size_class, w, h);
  const graphics::PlotState& p = graphics::plot_state;
  // Output units per world unit. For the metafile it is measured between two points one world unit
  // apart; otherwise the plot scale is that number. A character 12 units high at a scale of 40 is
  // 0.3 high in the world.
  const real per_world = core::program_state.output_mode == 2
                             ? graphics::world_to_metafile_x(p.world_xmin + 1.0f) - graphics::world_to_metafile_x(p.world_xmin)
                             : p.plot_scale;
  return per_world > 0.0f ? (height ? h : w) / per_world : 0.0f;
}

// How far along the direction (dx, dy) a label starting at (x, y) moves, in steps of half its
// height, so that no line of the stage's slip surface crosses it; 0 where none does, and where
// no step up to its own length and two heights further is free.
real free_along(real x, real y, real dx, real dy, const std::string& text, const calc::StageRecord& v) {
  const real w = character_extent(0, false), h = character_extent(0, true);
  // Without a usable character size the step below would be 0 and the division by it meaningless,
  // so the label stays where it is. The negated form also catches a NaN.
  if (!(w > 0.0f) || !(h > 0.0f)) return 0.0f;
  const real length = static_cast<real>(core::trimmed_length(text)) * w;
  const real lines[3][4] = {{v[calc::sq_foot_x], v[calc::sq_foot_y], v[calc::sq_kink_x], v[calc::sq_kink_y]},
                            {v[calc::sq_kink_x], v[calc::sq_kink_y], v[calc::sq_exit_x], v[calc::sq_exit_y]},
                            {v[calc::sq_kink_x], v[calc::sq_kink_y], v[calc::sq_wedge_end_x], v[calc::sq_wedge_end_y]}};
  // The label may move by its own length plus two heights. Nine characters of width 0.25 are 2.25
  // long; with a height of 0.5 that makes (2.25 + 1) / 0.25 = 13 steps, so 14 places are tried
  // including the start.
  const int steps = static_cast<int>((length + 2.0f * h) / (0.5f * h));
  for (int step = 0; step <= steps; ++step) {
    const real d = 0.5f * h * static_cast<real>(step);
    const real x0 = x + d * dx, y0 = y + d * dy;
    bool crossed = false;
    for (const auto& q : lines) {
      double t0 = 0.0, t1 = 1.0;
      // The tested box runs level from the label's start, from a quarter height below it to one
      // height above, even when the label moves along a slanting row.
      crossed = crossed || gino::clip_segment(x0, x0 + length, y0 - 0.25f * h, y0 + h, q[0], q[1], q[2], q[3], t0, t1);
    }
    if (!crossed) return d;
  }
  return 0.0f;
}

void world_label(real x, real y, const std::string& text, int32 colour) {
  graphics::draw_text_label(0, 0, x, y, 2, text, colour, 0, 1, static_cast<int32>(text.size()));
}

}  // namespace

// atan depends on the quotient alone, so reversing both differences gives the same angle: (1, 1)
// and (-1, -1) both give 45 degrees. The result lies between -pi/2 and pi/2. A vertical line is
// handled by itself, and two equal points give 0.
real slip_line_inclination(real dy, real dx) {
  if (dx != 0.0f) return std::atan(dy / dx);
  if (dy == 0.0f) return 0.0f;
  return dy > 0.0f ? core::pi / 2.0f : -core::pi / 2.0f;
}

void draw_slip_surface_final_picture() {
  const int32 m = result_set();
  if (!valid_set(m)) return;
  const pictures::OutlineKept outline;
  const ExtentsKept extents;
  const pictures::SketchKept kept;
  const calc::StageRecord& v = stage_record(m, 0);
  calc::picture_extents.slip_extent_x = v[calc::sq_wedge_end_x];
  calc::picture_extents.slip_extent_y = v[calc::sq_wedge_end_y];
  // The rows at the lengths the results drew them with, before the window is fitted to them.
  const calc::PolygonalRowResults& rows = calc::polygonal_row_results;
  const task::AllNailRows all = rows_at_lengths([&](int32 r) { return rows.row_length[m][0][r]; });
  const calc::ExcavationCut cut = calc::excavation_cut(calc::unset_point);
  calc::report_uncut_lines(cut);
  pictures::set_result_picture_window(12, colour_entry(1), colour_entry(3), colour_entry(2),
                                      {all, pictures::task_grid_corner(), pictures::cut_terrain(cut)});
  if (graphics::plot_state.window_empty == 1) return;
  draw_section_outlines();

  sketch().current_subelement = 0;
  pictures::draw_loads_scaled(7, colour_entry(2), colour_entry(6), all);
  pictures::draw_polygonal_slip_result(0, 3, all);

  real previous_length = 0.0f;
  for (int32 r = 1; r <= entry_count(); ++r) {
    const task::RowValues& row = all.rows[r];
    const int32 s = std::clamp<int32>(all.entry_section[r], 1, task::max_sections);
    const real l = row[task::col_length];
    // The face angle is in radians and the row's inclination in degrees. A row runs down from its
    // head along (cos, -sin): at a vertical wall 15 degrees give 0.262 and the direction (0.966,
    // -0.259).
    const real theta = face_angle(s) + row[task::col_inclination] * core::pi / 180.0f;
    const real cx = std::cos(theta), sx = std::sin(theta);
    const real hx = row[task::col_head_x], hy = row[task::col_head_y];
    const pictures::ResultRowBar bar = pictures::result_row_bar(0, r, all);
    // The length is written at the first row and where it differs from the row just before by more
    // than 0.005, half the last printed digit. Lengths 8, 8 and 10 give labels at rows 1 and 3.
    if (r == 1 || std::fabs(l - previous_length) > 0.005f) {
      // The length beside the head, a little off the wall's back, above the bar where the bar
      // starts under it, and along the level past a line of the slip surface.
      const std::string text = length_text(l);
      const real x = hx + 0.5f * section_value(s, task::sv_wall_thickness) + 0.5f * character_extent(0, false);
      real y = hy;
      const real run = static_cast<real>(text.size()) * character_extent(0, false) + (x - hx);
      // Half the bar's thickness is measured across the bar, so dividing by the cosine turns it
      // into a height. The floor of 0.1 limits the lift to ten times the undivided value for a
      // steep row.
      if (bar.length > 0.0f && bar.start * cx < run) y += (bar.half + 0.25f * character_extent(0, true)) / std::max(cx, 0.1f);
      const real along = free_along(x, y, 1.0f, 0.0f, text, v);
      world_label(x + along, y, text, colour_entry(2));
    }
    previous_length = l;
    // The anchorage length behind the row's end (an anchor body's corner) or behind its bar where
    // the bar runs on past it, and further along past a line of the slip surface.
    const real body = std::max(row[task::col_body_length], 0.0f);
    const real reach = std::max(l + body * 1.05f, bar.start + bar.length + bar.half);
    const std::string anchorage = length_text(rows.anchorage_length[m][0][r]);
    const real ex = hx + reach * cx, ey = hy - reach * sx;
    const real along = free_along(ex, ey, cx, -sx, anchorage, v);
    world_label(ex + along * cx, ey - along * sx, anchorage, colour_entry(2));
  }

  // The row forces; a divisor that is missing leaves the label out.
  const bool global = task::slip_surface_options.safety_standard == task::standard_global;
  const real divisor = global ? (m == 1 ? v[calc::sq_safety] : v[calc::sq_marker]) : v[calc::sq_characteristic_sum];
  if (divisor <= 0.0f && global) return;
  if (divisor == 0.0f) return;
  const real width = graphics::plot_state.world_xmax - graphics::plot_state.world_xmin;
  bool first = true;
  real last_shown = 0.0f;
  for (int32 r = 1; r <= entry_count(); ++r) {
    const real f = rows.row_force[m][0][r];
    if (!(f > 0.0f)) continue;
    // The global standard divides the force by the divisor: 120 at 1.5 shows 80. Otherwise the
    // required force is shared out in proportion to the rows: a row of 50 with a required force of
    // 300 and a sum of 200 shows 75.
    const real shown = global ? f / divisor : f * v[calc::sq_required_force] / divisor;
    if (first || std::fabs(shown - last_shown) > 0.5f) {
      world_label(all.rows[r][task::col_head_x] - task::current_wall_section.wall_thickness - width / 6.0f,
                  all.rows[r][task::col_head_y], core::edit_fixed(shown, 8, 2) + " (kN)", global ? 4 : 9);
    }
    first = false;
    last_shown = shown;
  }
}

void draw_slip_surface_stage_picture() {
  const int32 m = result_set();
  if (!valid_set(m)) return;
  const pictures::OutlineKept outline;
  const ExtentsKept extents;
  const pictures::SketchKept kept;
  const int32 stages = std::clamp<int32>(task::construction_stage_table.stage_count, 0, task::max_stages);
  real x_far = 0.0f, y_far = 0.0f;
  bool any = false;
  for (int32 s = 1; s <= stages; ++s) {
    const calc::StageRecord& v = stage_record(m, s);
    if (!(v[calc::sq_safety] < 100.0f)) continue;
    // The first stage taken sets the start value, so ends that all lie below 0 keep their own
    // maximum: -3 and -5 give -3, where a start at 0 would give 0.
    x_far = any ? std::max(x_far, v[calc::sq_wedge_end_x]) : v[calc::sq_wedge_end_x];
    y_far = any ? std::max(y_far, v[calc::sq_wedge_end_y]) : v[calc::sq_wedge_end_y];
    any = true;
  }
  calc::picture_extents.slip_extent_x = x_far;
  calc::picture_extents.slip_extent_y = y_far;
  // Every row at the longest length a drawn stage gives it, before the window is fitted to the
  // rows: the rows of each stage then lie inside the one frame.
  const calc::PolygonalRowResults& rows = calc::polygonal_row_results;
  auto drawn = [&](int32 s) { return stage_record(m, s)[calc::sq_safety] <= 100.0f; };
  bool any_drawn = false;
  // With no stage drawn, the maximum over the stages would be 0 for each row, so the rows then
  // keep the task's lengths.
  for (int32 s = 1; s <= stages; ++s) any_drawn = any_drawn || drawn(s);
  const task::AllNailRows longest_rows = !any_drawn ? task::all_nail_rows : rows_at_lengths([&](int32 r) {
    real longest = 0.0f;
    for (int32 s = 1; s <= stages; ++s)
      if (drawn(s)) longest = std::max(longest, rows.row_length[m][s][r]);
    return longest;
  });

  const calc::ExcavationCut cut = calc::excavation_cut(calc::unset_point);
  calc::report_uncut_lines(cut);
  pictures::set_result_picture_window(11, colour_entry(1), colour_entry(3), colour_entry(2),
                                      {longest_rows, pictures::task_grid_corner(), pictures::cut_terrain(cut)});
  if (graphics::plot_state.window_empty == 1) return;
  sketch().current_subelement = 0;
  draw_section_outlines();
  const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  const int32 n0 = std::clamp<int32>(initial.point_count, 0, task::max_points);
  if (n0 >= 2) {
    graphics::plot_move_to(initial.x[1], initial.y[1]);
    for (int32 p = 2; p <= n0; ++p) graphics::draw_dashed_line(initial.x[p], initial.y[p], 1, 1);
  }
  // The layer lines and the groundwater come from the excavation cut, the same one the window was
  // fitted to; the task supplies just the number of layers.
  const task::LayerLines& lines = cut.lines;
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 k = 1; k <= layers; ++k) {
    const int32 n = std::clamp<int32>(lines.point_count[k], 0, task::max_points);
    if (n < 2) continue;
    graphics::plot_move_to(lines.line_x[k][1], lines.line_y[k][1]);
    for (int32 p = 2; p <= n; ++p) graphics::draw_dashed_line(lines.line_x[k][p], lines.line_y[k][p], 1, 1);
  }
  sketch().current_subelement = -1;
  pictures::draw_groundwater(colour_entry(4), cut.water);

  const real t = task::current_wall_section.wall_thickness;
  for (int32 s = 1; s <= stages; ++s) {
    if (!drawn(s)) continue;
    const real stage_level = task::construction_stage_table.stage_level[s];
    for (int32 w = 1; w <= section_count(); ++w) {
      const real fy = section_value(w, task::sv_foot_y), hy = section_value(w, task::sv_head_y);
      // The level line is drawn at the sections whose foot and head enclose the stage level. Equal
      // heights are left out because the interpolation needs two different levels.
      if (!(fy <= stage_level && stage_level <= hy) || fy == hy) continue;
      // The face's x at the stage level: foot (0, 0), head (1, 10) and level 5 give 0.5. The
      // dashes then run from two wall thicknesses before it to one behind.
      const real x = core::interpolate_linear(section_value(w, task::sv_foot_x), section_value(w, task::sv_head_x), fy,
                                              hy, stage_level);
      graphics::plot_move_to(x - 2.0f * t, stage_level);
      graphics::draw_dashed_line(x + t, stage_level, 1, 1);
    }
    const task::AllNailRows stage_rows = rows_at_lengths([&](int32 r) { return rows.row_length[m][s][r]; });
    sketch().current_subelement = 0;
    pictures::draw_loads_scaled(7, colour_entry(2), colour_entry(6), stage_rows);
    pictures::draw_polygonal_slip_result(s, 2, stage_rows);
  }
}

bool force_polygon_in_design_values(int32 m) {
  const int32 standard = task::slip_surface_options.safety_standard;
  return standard == task::standard_din_1054 ||
         ((standard == task::standard_ec7_2009 || standard == task::standard_ec7_2014) && m == 2);
}

ForcePolygonValues force_polygon_values(int32 m) {
  // Starts at zero throughout, so an invalid set returns zeros, and the earth pressure, filled for
  // set 1, stays 0 for the others.
  ForcePolygonValues f{};
  if (!valid_set(m)) return f;
  const calc::StageRecord& v = stage_record(m, 0);
  f.design = force_polygon_in_design_values(m);
  f.g1 = v[calc::sq_body_weight];
  f.p1g = v[calc::sq_body_permanent_load];
  f.p1q = v[calc::sq_body_variable_load];
  f.w1 = v[calc::sq_body_water];
  f.q1 = v[calc::sq_reaction_ab];
  if (m == 1) {
    f.earth_h_permanent = v[calc::sq_earth_h_permanent];
    f.earth_v_permanent = v[calc::sq_earth_v_permanent];
    f.earth_h_variable = v[calc::sq_earth_h_variable];
    f.earth_v_variable = v[calc::sq_earth_v_variable];
  }
  f.c1_first = v[calc::sq_cohesion_ab];
  f.c1_second = v[calc::sq_mobilised_ab];
  f.phi1 = v[calc::sq_friction_ab];
  f.g2 = v[calc::sq_second_weight];
  f.p2g = v[calc::sq_second_permanent_load];
  f.p2q = v[calc::sq_second_variable_load];
  f.w2 = v[calc::sq_second_water];
  f.q2 = v[calc::sq_reaction_bf];
  f.c2_first = v[calc::sq_cohesion_bf];
  f.c2_second = v[calc::sq_mobilised_bf];
  f.phi2 = v[calc::sq_friction_bf];
  f.c12_first = v[calc::sq_cohesion_be];
  f.c12_second = v[calc::sq_mobilised_be];
  f.phi12 = v[calc::sq_friction_be];
  // The unfactored angle is kept because draw_force_polygon sizes its window with it, while the
  // arrows use phi12 after the factors.
  f.phi12_stored = f.phi12;
  f.q12 = v[calc::sq_interface_force];
  f.unit = v[calc::sq_unit_value];
  f.row_angle = v[calc::sq_mean_row_angle];
  const real spacing = task::current_wall_section.horizontal_spacing;
  const real force = f.design ? v[calc::sq_required_force] : v[calc::sq_total_force];
  // Force per unit of wall length: 150 at a horizontal spacing of 1.5 gives 100. A missing spacing
  // gives 0 instead of a division by zero.
  f.t = spacing > 0.0f ? force / spacing : 0.0f;
  f.beta1 = slip_line_inclination(v[calc::sq_kink_y] - v[calc::sq_foot_y], v[calc::sq_kink_x] - v[calc::sq_foot_x]);
  f.beta2 = slip_line_inclination(v[calc::sq_kink_y] - v[calc::sq_wedge_end_y],
                                  v[calc::sq_kink_x] - v[calc::sq_wedge_end_x]);
  if (!f.design) return f;

  // The final-state factors of the set, loaded for the values; the factors in force stay.
  const calc::ActivePartialFactors in_force = calc::active_partial_factors;
  calc::load_polygon_factors(0, m);
  const calc::ActivePartialFactors& a = calc::active_partial_factors;
  // a is a reference to the shared factors, so the four values are copied into locals before the
  // old factors are put back; read after that, a would give the factors in force again.
  const real g = a.active_polygon_gamma_g, q = a.active_polygon_gamma_q, c = a.active_polygon_inv_gamma_c;
  const real phi = a.active_polygon_inv_gamma_phi;
  calc::active_partial_factors = in_force;
  f.g1 *= g, f.p1g *= g, f.g2 *= g, f.p2g *= g, f.w2 *= g;
  f.earth_h_permanent *= g, f.earth_v_permanent *= g;
  f.p1q *= q, f.p2q *= q, f.earth_h_variable *= q, f.earth_v_variable *= q;
  f.c1_first *= c, f.c1_second *= c, f.c2_first *= c, f.c2_second *= c, f.c12_first *= c, f.c12_second *= c;
  // The factor acts on the tangent, not on the angle: 30 degrees with 0.8 gives atan(0.577 * 0.8),
  // about 24.8 degrees.
  f.phi1 = std::atan(std::tan(f.phi1) * phi);
  f.phi2 = std::atan(std::tan(f.phi2) * phi);
  f.phi12 = std::atan(std::tan(f.phi12) * phi);
  // The reactions are not scaled by a factor: their design values are stored in the record and
  // replace the ones read above.
  f.q1 = v[calc::sq_reaction_ab_design];
  f.q2 = v[calc::sq_reaction_bf_design];
  f.q12 = v[calc::sq_interface_force_design];
  return f;
}

namespace {

// A chain of force arrows, each starting at the tip of the one before.
class ArrowChain {
 public:
  ArrowChain(real x, real y, int32 colour) : x_(x), y_(y), colour_(colour) {}
  // An arrow of `value` along the unit direction (ux, uy); one whose value is 0 or below is
  // left out unless `always`; `shown` is the value of its label.
  void arrow(int32 code, real value, real ux, real uy, bool always, real shown, int32 colour = -1) {
    // A left-out arrow does not move the chain, so the next one starts where this one would have.
    // With `always` set, an arrow is drawn even at 0.
    if (!(value > 0.0f) && !always) return;
    const real tip_x = x_ + value * ux, tip_y = y_ + value * uy;
    graphics::draw_loads(6, tip_x, tip_y, x_, y_, shown, static_cast<real>(code), 0.0f, 0.0f, 0.0f,
                         colour < 0 ? colour_ : colour);
    x_ = tip_x;
    y_ = tip_y;
  }
  void arrow(int32 code, real value, real ux, real uy, bool always = false) { arrow(code, value, ux, uy, always, value); }

 private:
  real x_, y_;
  int32 colour_;
};

}  // namespace

void draw_force_polygon() {
  const int32 m = result_set();
  if (!valid_set(m)) return;
  const ExtentsKept kept;
  graphics::force_label_state = {};
  const ForcePolygonValues f = force_polygon_values(m);
  const bool one = m == 1;
  const real ev = f.earth_v_permanent + f.earth_v_variable;
  const real eh = f.earth_h_permanent + f.earth_h_variable;
  const real s_total = f.g1 + f.p1g + f.p1q + ev;
  const real sin12 = std::sin(f.phi12_stored);
  const real k1 = f.g1 + f.p1g + f.p1q + f.t * std::sin(f.row_angle) + f.q12 * sin12;
  const real k2 = f.g2 + f.p2g + f.p2q + f.c12_first + f.q12 * sin12;
  const real k3 = f.q1 * std::cos(f.beta1 - f.phi1);
  const real k = std::max({k1, k2, k3});
  const real a = 1.1f * k;
  real x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
  if (one) {
    x1 = 0.0f, x2 = 1.1f * s_total, y1 = -0.2f * s_total, y2 = 1.1f * s_total;
  } else {
    x1 = -0.1f * a, x2 = 1.5f * a, y1 = -0.2f * k, y2 = a;
  }
  real wx1 = x1, wx2 = x2, wy1 = y1, wy2 = y2;
  graphics::fit_world_window(wx1, wx2, wy1, wy2);
  const graphics::PlotState& p = graphics::plot_state;
  if (p.window_empty == 1) return;
  // On screen the frame's scale follows the window now in force.
  if (core::program_state.output_mode == 0) graphics::fit_picture_frame();
  const real left = p.world_xmin, bottom = p.world_ymin, top = p.world_ymax;
  real dx = (p.world_xmax - left) / 80.0f, dy = (top - bottom) / 40.0f;
  graphics::set_drawing_option(1);
  // The vertical axis ends a fifth of the height below the top: limits of -20 and 110 give 110 -
  // 26 = 84.
  real ax1 = x1, ax2 = x2, ay1 = y1, ay2 = y2 - (y2 - y1) / 5.0f;
  graphics::draw_axes_with_scale(3, ax1, ax2, ay1, ay2, dx, dy, colour_entry(2));
  dx = (p.world_xmax - left) / 80.0f, dy = (top - bottom) / 40.0f;

  graphics::draw_text_record_label(0, 0, left + dx, bottom + dy, 2, 7531, colour_entry(2), 1, 1);
  graphics::draw_text_record_label(sketch().large_picture == 1 ? 20 : 10, 20, 0, 0, 1, 7162, colour_entry(1), 2, 1);
  graphics::draw_text_record_label(0, 0, left + (one ? 1.1f : 0.5f) * top, bottom + dy, 2, 7163, colour_entry(2), 1, 1);
  if (!one) graphics::draw_text_record_label(0, 0, left + 1.3f * top, bottom + dy, 2, 7164, colour_entry(2), 1, 1);

  const int32 c6 = colour_entry(6), c1 = colour_entry(1);
  const real t_length = f.unit != 0.0f ? f.t / f.unit : 0.0f;
  // Unit direction of the reaction: the normal of the slip line turned by the friction angle. 50
  // degrees with a friction angle of 30 give (-0.342, 0.940).
  const real q1x = -std::sin(f.beta1 - f.phi1), q1y = std::cos(f.beta1 - f.phi1);
  if (one) {
    // The chain starts at the total of the vertical loads, so the load arrows and the earth
    // pressure bring it down to level 0. Loads of 80 and a vertical earth pressure of 20 start at
    // 100, reach 20 after the weight and 0 after the earth pressure.
    ArrowChain chain(0.5f * 1.1f * s_total, s_total, c6);
    chain.arrow(3, f.p1q, 0.0f, -1.0f);
    chain.arrow(2, f.p1g, 0.0f, -1.0f);
    chain.arrow(1, f.g1, 0.0f, -1.0f, true);
    const real ea = std::hypot(eh, ev);
    if (ea > 0.0f) chain.arrow(4, ea, -eh / ea, -ev / ea);
    chain.arrow(-5, f.w1, -1.0f, 0.0f);
    chain.arrow(6, f.q1, q1x, q1y);
    chain.arrow(7, std::min(f.c1_first, f.c1_second), std::cos(f.beta1), std::sin(f.beta1));
    chain.arrow(8, t_length, std::cos(f.row_angle), -std::sin(f.row_angle), false, f.t, c1);
    return;
  }
  const real c12 = std::min(f.c12_first, f.c12_second);
  // c12 is at most c12_first, so this start height covers the downward arrows up to the interface
  // force, and they end at 0 or above.
  const real k1_start = f.g1 + f.p1g + f.p1q + f.c12_first + f.q12 * std::sin(f.phi12);
  ArrowChain first(a / 3.0f, k1_start, c6);
  first.arrow(3, f.p1q, 0.0f, -1.0f);
  first.arrow(2, f.p1g, 0.0f, -1.0f);
  first.arrow(1, f.g1, 0.0f, -1.0f, true);
  first.arrow(9, c12, 0.0f, -1.0f, true);
  first.arrow(10, f.q12, -std::cos(f.phi12), -std::sin(f.phi12));
  first.arrow(-5, f.w1, -1.0f, 0.0f);
  first.arrow(6, f.q1, q1x, q1y);
  first.arrow(7, std::min(f.c1_first, f.c1_second), std::cos(f.beta1), std::sin(f.beta1));
  if (t_length > 0.0f) first.arrow(8, t_length, std::cos(f.row_angle), -std::sin(f.row_angle), false, t_length, c1);

  // The second body stands to the right of the first chain's start and begins at the sum of its
  // own loads, which its three load arrows bring back to 0.
  ArrowChain second(1.15f * a, f.g2 + f.p2g + f.p2q, c6);
  second.arrow(13, f.p2q, 0.0f, -1.0f);
  second.arrow(12, f.p2g, 0.0f, -1.0f);
  second.arrow(11, f.g2, 0.0f, -1.0f, true);
  second.arrow(-14, f.w2, -1.0f, 0.0f);
  second.arrow(36, f.q2, -std::sin(f.beta2 - f.phi2), std::cos(f.beta2 - f.phi2));
  // The two interface forces enter here with the opposite direction to the first chain, since the
  // bodies act on one another with equal and opposite forces. Both chains have to use the same c12
  // and q12.
  second.arrow(9, c12, 0.0f, 1.0f, true);
  second.arrow(16, std::min(f.c2_first, f.c2_second), std::cos(f.beta2), std::sin(f.beta2));
  second.arrow(10, f.q12, std::cos(f.phi12), std::sin(f.phi12));
}

}  // namespace report
