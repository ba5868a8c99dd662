// The result pictures of the critical circles (with the failure body of the block's
// bearing-capacity check on request) and of the earth pressure on the wall with its
// thrust line, and the scale bar of the earth-pressure picture.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "pictures/picture_keepers.h"
#include "pictures/pictures.h"
#include "report/block_report_support.h"
#include "report/result_pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace report {
namespace {

core::SketchState& sketch() { return core::program_state.sketch_state; }
int32 colour_entry(int n) { return sketch().drawing_colours[n]; }
// The clamp keeps loops over 1 to section_count() inside the section table; a negative stored
// count gives 0, so those loops do nothing.
int32 section_count() { return std::clamp<int32>(task::wall_section_table.section_count, 0, task::max_sections); }
int32 entry_count() { return std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); }
bool on(int32 value) { return value == task::toggle_on; }
const calc::CircleStageRecord& circle(int32 s) { return calc::circle_stage_results.stages[s]; }

// A section number outside the table reads as 0 instead of indexing past it.
real section_value(int32 s, int n) {
  const auto& v = task::wall_section_table.section_values;
  return v.contains(s) ? v[s][n] : 0.0f;
}

// A circle below this safety and with a radius is a circle found for its state; 9999 and
// above, 1e11 and a failed search are none.
constexpr real no_circle_safety = 9999.0f;
bool valid_circle(int32 s) {
  // The first comparison already fails for NaN and for plus infinity; isfinite also turns away
  // minus infinity. The radius test matters because end_angle divides by the radius.
  const calc::CircleStageRecord& c = circle(s);
  return c.safety < no_circle_safety && c.radius > 0.0f && std::isfinite(c.safety);
}

bool surface_loads_present() {
  return on(task::option_switches[task::switch_line_loads_present]) ||
         on(task::option_switches[task::switch_area_loads_present]);
}

// Inclination of the wall face from the vertical in radians. A head 1 m to the right of the foot
// over 10 m of height gives atan(0.1), about 0.0997. Equal head and foot levels give 0 in place of
// a division by zero.
real face_angle(int32 s) {
  const real dy = section_value(s, task::sv_head_y) - section_value(s, task::sv_foot_y);
  return dy != 0.0f ? std::atan((section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x)) / dy) : 0.0f;
}

// The wall section whose foot and head levels enclose `level` (0 when none).
int32 section_at_level(real level) {
  // Both bounds are inclusive, so a level lying exactly on the joint of two sections goes to the
  // one with the lower number.
  for (int32 s = 1; s <= section_count(); ++s) {
    if (section_value(s, task::sv_foot_y) <= level && level <= section_value(s, task::sv_head_y)) return s;
  }
  return 0;
}

real ground_at(const task::LayerLines& lines, real x) {
  real y = 0.0f;
  int32 flag = 0;
  calc::ground_level_at(lines, x, y, flag);
  return y;
}

// The arc's end angle from the stored end x: asin clamped; the extreme of the circle gives
// -pi/2 (first end) or pi/2 (second end).
real end_angle(real x, const calc::CircleStageRecord& c, bool first) {
  // The angle is counted from the downward vertical through the centre, matching the arc points x
  // = xc + r sin(a), y = yc - r cos(a). With centre 10, radius 5 and end 12.5 the ratio is 0.5 and
  // the angle about 0.524. The result stays within -pi/2 to pi/2, the lower half of the circle.
  const real ratio = (x - c.centre_x) / c.radius;
  if (std::fabs(std::fabs(ratio) - 1.0f) <= 1e-4f) return first ? -core::pi / 2.0f : core::pi / 2.0f;
  // Without the clamp, a stored end lying a little more than one radius from the centre would make
  // asin return NaN and spoil the arc.
  return std::asin(std::clamp(ratio, -1.0f, 1.0f));
}

// The legend line of a circle: its mark, radius and eta (1/eta with partial factors).
std::string legend_text(const std::string& mark, const calc::CircleStageRecord& c) {
  // Definitions up to 1 print the stored safety itself, the others its reciprocal: a stored 1.25
  // then appears as 0.80. A zero safety has no reciprocal and prints seven asterisks, filling the
  // same field width.
  const bool as_safety = task::slip_surface_options.safety_definition <= 1;
  std::string value;
  if (as_safety) {
    value = core::edit_fixed(c.safety, 7, 2);
  } else {
    value = c.safety != 0.0f ? core::edit_fixed(1.0f / c.safety, 7, 2) : std::string(7, '*');
  }
  return core::fit(mark, 2) + " " + core::edit_fixed(c.radius, 6, 2) + " " + value;
}

// The circle of state m: its legend line, the ground and layers of the state, the sliding
// body and its wedges, and the centre with its mark.
void draw_state_circle(int32 m, int32 colour, int32 legend_x, int32 legend_y) {
  // Needs a state for which valid_circle holds, since the angles divide by the radius. State 0 is
  // the final state and carries the mark E; stages carry their number.
  const calc::CircleStageRecord& c = circle(m);
  const std::string mark = m > 0 ? core::edit_integer(m, 2) : " E";
  const std::string legend = legend_text(mark, c);
  graphics::draw_text_label(legend_x, legend_y, 0, 0, 1, legend, colour, 1, 1, static_cast<int32>(legend.size()));
  real x1 = c.arc_end_x[1], x2 = c.arc_end_x[2];
  const real alpha1 = end_angle(x1, c, true);
  real alpha2 = end_angle(x2, c, false);
  if (alpha2 > core::pi / 2.0f) {
    alpha2 = core::pi / 2.0f;
    x2 = c.centre_x + c.radius;
  }

  // The ground and layers of the state: a stage's cut at the wall section that spans its level.
  const int32 s = m > 0 ? section_at_level(task::construction_stage_table.stage_level[m]) : 0;
  // The final state, and a stage whose level no section spans, use the current wall section;
  // otherwise the section found supplies its working copy.
  const calc::ExcavationCut terrain = calc::stage_terrain(
      m, s > 0 ? task::wall_section_working_copy(s) : task::current_wall_section, calc::wall_outline);
  const task::LayerLines& lines = terrain.lines;
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  // Index 0 is included, so layer_count + 1 lines are drawn.
  for (int32 k = 0; k <= layers; ++k) pictures::draw_layer_line(k, colour_entry(1), lines);

  const real xc = c.centre_x, yc = c.centre_y, r = c.radius;
  // The outline is one continuous pen path: centre, ground above the first end, along the arc,
  // ground above the second end, back to the centre. Changing the order would join the wrong
  // points.
  graphics::plot_move_to(xc, yc);
  graphics::plot_line_to(x1, ground_at(lines, x1), colour);
  // The arc is stepped by 0.05 rad. From -0.5 to 0.52 this gives 1.07 / 0.05, cut to 21 points,
  // the last at 0.5; the line to the ground at x2 closes the remaining gap. Ends in reversed order
  // can make the count negative, which becomes 0.
  const int32 points = std::max<int32>(0, static_cast<int32>((0.05f - alpha1 + alpha2) / 0.05f));
  for (int32 i = 0; i < points; ++i) {
    const real alpha = std::min(alpha1 + 0.05f * static_cast<real>(i), alpha2);
    graphics::plot_line_to(xc + r * std::sin(alpha), yc - r * std::cos(alpha), colour);
  }
  graphics::plot_line_to(x2, ground_at(lines, x2), colour);
  graphics::plot_line_to(xc, yc, colour);

  // A wedge is drawn only in state 2 and with at least one point. It starts on the ground at the
  // first point's x, so the first stroke is vertical, and the count is held to the size of the
  // point arrays.
  auto wedge = [&](int32 state, int32 count, const auto& wx, const auto& wy) {
    const int32 n = std::clamp<int32>(count, 0, calc::max_circle_wedge_points);
    if (state != 2 || n < 1) return;
    graphics::plot_move_to(wx[1], ground_at(lines, wx[1]));
    for (int32 p = 1; p <= n; ++p) graphics::plot_line_to(wx[p], wy[p], colour);
  };
  wedge(c.passive_wedge_state, c.passive_point_count, c.passive_wedge_x, c.passive_wedge_y);
  wedge(c.active_wedge_state, c.active_point_count, c.active_wedge_x, c.active_wedge_y);

  const graphics::PlotState& p = graphics::plot_state;
  // The radius is a fixed share of the window width, so the centre mark looks equally large at
  // every scale: a window 48 m wide gives 0.2 m.
  graphics::draw_circle(xc, yc, (p.world_xmax - p.world_xmin) / 240.0f, colour, colour, 0);
  // The mark is placed by the world point of the centre with mode 2, whereas the legend line above
  // uses a sheet position with mode 1.
  graphics::draw_text_label(0, 0, xc, yc, 2, mark, colour, 1, 1, 2);
}

}  // namespace

// Draws the circle of the final state and, if a construction stage has a smaller safety, that
// stage's circle too. A block_body of 1 asks for the failure body of the block check as well,
// which also changes the window mode, title and legend position.
void draw_circle_picture(int32 block_body) {
  // Both keepers are named locals so that they live until the function returns, spanning the
  // section loop that refills the shared wall outline.
  const pictures::OutlineKept outline;
  const pictures::SketchKept kept;
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  // The rows drawn, at the lengths of their section tables.
  task::AllNailRows all = task::all_nail_rows;
  // Only the local copy changes; the task's rows keep their lengths. An entry whose section or row
  // number lies outside the tables retains the length it came with.
  for (int32 r = 1; r <= entry_count(); ++r) {
    const int32 s = all.entry_section[r], n = all.entry_row[r];
    if (task::wall_section_table.nail_tables.contains(s) && n >= 1 && n <= task::max_rows)
      all.rows[r][task::col_length] = task::wall_section_table.nail_tables[s][n][task::col_length];
  }
  // The request is dropped unless the bearing check and its report section are both on; every
  // later test of block_body then takes the plain circle picture.
  if (!on(task::option_switches[task::switch_bearing_check]) || task::report_section_flags[19] != task::toggle_on)
    block_body = 0;

  // The state of the smallest eta among the states with a circle; the first on ties.
  const int32 stages = std::clamp<int32>(task::construction_stage_table.stage_count, 0, task::max_stages);
  // A result of 0 can mean that the final state governs or that no state has a circle. Code that
  // needs the difference must ask valid_circle(b).
  int32 b = 0;
  real smallest = 1e11f;
  for (int32 s = 0; s <= stages; ++s) {
    if (valid_circle(s) && circle(s).safety < smallest) {
      smallest = circle(s).safety;
      b = s;
    }
  }

  // The window takes in the centres of the circles drawn in place of the grid's far corner.
  pictures::GridCorner corner = pictures::task_grid_corner();
  if (valid_circle(b)) corner = {std::max(circle(b).centre_x, circle(0).centre_x),
                                 std::max(circle(b).centre_y, circle(0).centre_y)};
  const calc::ExcavationCut cut = calc::excavation_cut(calc::unset_point);
  calc::report_uncut_lines(cut);
  // The window has to be set before anything is drawn, because the marks and bars take their size
  // from its world extents. An empty window ends the picture here.
  pictures::set_result_picture_window(block_body == 1 ? -2 : 2, colour_entry(1), colour_entry(3), colour_entry(2),
                                      {all, corner, pictures::cut_terrain(cut)});
  if (graphics::plot_state.window_empty == 1) return;
  if (on(task::option_switches[task::switch_groundwater_present]))
    pictures::draw_groundwater(colour_entry(4), cut.water);
  // draw_wall_outline takes no section number: it works from the shared outline, which therefore
  // has to be rebuilt before each call.
  for (int32 s = 1; s <= section_count(); ++s) {
    calc::build_wall_outline(s);
    pictures::draw_wall_outline(colour_entry(9), 1);
  }
  if (surface_loads_present()) pictures::draw_loads_scaled(2, colour_entry(6), colour_entry(3));

  // From here on the copy holds the larger lengths of the polygonal methods for state 0, so the
  // row drawings below and the block body use them. The window above was set with the table
  // lengths.
  if (task::circle_search_input.lengths_used >= 2) {
    const calc::PolygonalRowResults& rows = calc::polygonal_row_results;
    for (int32 r = 1; r <= entry_count(); ++r)
      all.rows[r][task::col_length] =
          calc::larger_polygonal_length([&](int32 m) { return rows.row_length[m][0][r]; }, 0.0f);
  }
  // This setting is program-wide, so it is changed around this one drawing call only. A return
  // added between the two assignments would leave it at 3.
  const int32 extreme = core::program_state.show_extreme;
  core::program_state.show_extreme = 3;
  pictures::draw_loads_scaled(7, colour_entry(2), colour_entry(6), all);
  core::program_state.show_extreme = extreme;
  if (task::option_switches[task::switch_circle_centres] == task::centres_grid && calc::method_on(calc::circle_method))
    pictures::draw_frame_rectangle(colour_entry(7));

  graphics::set_drawing_option(1);
  const bool global = o.safety_definition == 1;
  const int32 title = block_body == 1 ? (global ? 7220 : 7221) : (global ? 4045 : 4046);
  graphics::draw_text_record_label(block_body == 1 ? 50 : 90, 35, 0, 0, 1, title, colour_entry(2), 1, 1);

  const int32 legend_x = block_body == 1 ? 180 : 70;
  // Each legend line first moves down by 15, so the first circle stands at 50 and the second at
  // 65. A state without a circle takes no place.
  int32 legend_y = 35;
  std::vector<int32> states{0};
  if (b != 0) states.push_back(b);
  for (int32 m : states) {
    if (!valid_circle(m)) continue;
    legend_y += 15;
    // The governing state is drawn in colour 4, which is the final state's own circle when b is 0;
    // otherwise the final state takes the ordinary colour.
    draw_state_circle(m, m == b ? 4 : colour_entry(1), legend_x, legend_y);
  }

  if (b != 0) {
    const real stage_level = task::construction_stage_table.stage_level[b];
    for (int32 s = 1; s <= section_count(); ++s) {
      const real fy = section_value(s, task::sv_foot_y), hy = section_value(s, task::sv_head_y);
      // Only sections spanning the stage level are outlined again. One without height is passed
      // over because it has no slope along which to interpolate the face.
      if (!(fy <= stage_level && stage_level <= hy) || fy == hy) continue;
      const real hx = section_value(s, task::sv_head_x), fx = section_value(s, task::sv_foot_x);
      const real t = section_value(s, task::sv_wall_thickness);
      const real omega = face_angle(s);
      // The face point at the stage level: with foot (0, 0), head (1, 10) and level 5 it lies at x
      // = 0.5.
      const real x = core::interpolate_linear(fx, hx, fy, hy, stage_level);
      graphics::plot_move_to(hx, hy);
      graphics::plot_line_to(x, stage_level, 4);
      // The thickness is measured square to the face. The cut at the stage level is horizontal, so
      // its width is t / cos(omega); the head edge is square to the face, so its offset splits
      // into t cos(omega) to the left and t sin(omega) upwards. For a vertical wall both are
      // simply t to the left.
      graphics::plot_line_to(x - t / std::cos(omega), stage_level, 4);
      graphics::plot_line_to(hx - t * std::cos(omega), hy + t * std::sin(omega), 4);
      graphics::plot_line_to(hx, hy, 4);
    }
    // The rows are drawn once more in colour 4 on top of the earlier pass, this time with
    // show_extreme back at its own value.
    pictures::draw_loads_scaled(7, 4, 4, all);
  }
  // Passes the place of the next free legend line, from which the block captions choose their
  // position.
  if (block_body == 1) draw_block_failure_body(legend_y + 15, all);
}

namespace {

// Result record `number` of the block check copied into the working cells of the
// bearing-capacity picture, its lines drawn, the embedment band between the failure line's exit
// at the ground and the base, and its caption in the place `caption_mode` gives.
void draw_block_case(int32 number, int32 surface_colour, int32 line_colour, int32 caption_mode) {
  const calc::BlockCheckRecord& c = calc::block_check_results.records[number];
  // The record must go into the working cells first, since the line drawings after it receive
  // colours only. Each call overwrites the cells of the previous case, and the caller is
  // responsible for putting them back.
  pictures::failure_body_into_work(c);
  pictures::draw_bearing_surface_line(surface_colour, line_colour);
  pictures::draw_bearing_failure_line(line_colour);
  pictures::draw_bearing_closing_line(line_colour);
  pictures::draw_embedment_band(c, line_colour, false);
  pictures::draw_bearing_captions(number, caption_mode);
}

}  // namespace

void draw_block_failure_body(int32 legend_y, const task::AllNailRows& rows) {
  // Working cells of the bearing-capacity picture, put back afterwards.
  const calc::BlockCheckWork work = calc::block_check_work;
  // Two shared areas are saved: the resultants are needed changed for one call only and return
  // right after it, the work area is put back at the very end. An early return in between would
  // leave the picture's values in the check's data.
  const calc::BlockBaseResultants resultants = calc::block_base_resultants;
  // The governing record number comes back through c; anything outside the stored records falls
  // back to record 1, so the index below is always valid.
  int32 c = 1;
  calc::bearing_method_flag(c);
  if (c < 1 || c > calc::block_result_records) c = 1;
  const calc::BlockCheckRecord& record = calc::block_check_results.records[c];
  // The pen is set on the first point, so dashes start with the second; a line of one point draws
  // nothing.
  if (record.surface_break_flag == 1) {
    const calc::PhasePolyline& line = record.phase_polyline;
    const int32 n = std::clamp<int32>(line.count, 0, calc::surface_line_points);
    if (n >= 1) graphics::plot_move_to(line.x[1], line.y[1]);
    for (int32 i = 2; i <= n; ++i) graphics::draw_dashed_line(line.x[i], line.y[i], 1, 1);
  }
  // The block with its design resultant.
  calc::block_base_resultants.permanent_resultant_work = record.design_check;
  // The resultant reaches this call through the shared area rather than as an argument, which is
  // why it is stored just before and withdrawn just after.
  pictures::draw_bearing_system(0, 3, colour_entry(1), colour_entry(2), colour_entry(5), colour_entry(1), rows);
  calc::block_base_resultants = resultants;
  // The caption place depends on how many circles the legend lists. One circle ends at 50 and
  // passes 65, giving -2; two end at 65 and pass 80, giving -3.
  draw_block_case(c, colour_entry(2), colour_entry(1), legend_y <= 65 ? -2 : -3);
  // A second case whose value lies clearly below that of the governing case.
  const calc::BlockCheckRecord& second = calc::block_check_results.records[calc::record_later_phase];
  // The later-phase record is left out when it already governs, as it would be drawn twice. It
  // uses colour 8 to stand apart from the governing case.
  if (c != calc::record_later_phase && block_lines::later_phase_drawn(record, second)) {
    draw_block_case(calc::record_later_phase, 8, 8, legend_y <= 65 ? -1 : -3);
  }
  calc::block_check_work = work;
}

// Finds a round value for a bar when v is drawn lv world units long. For v = 37.5, lv = 5 and a
// window of 40, the power of ten is 10 with length 1.333; two doublings give the value 40 and
// length 5.333, within the limit of 8. Returns an empty text and length 0 when no bar is possible.
std::string scale_bar_label(real v, real lv, real window_width, const std::string& unit, real* bar_length) {
  if (bar_length != nullptr) *bar_length = 0.0f;
  // The negated comparisons also catch NaN. Infinite input must stop here, because an infinite
  // length would never halve below the limit.
  if (!(v > 0.0f) || !(lv > 0.0f) || !(window_width > 0.0f) || !std::isfinite(v) || !std::isfinite(lv)) return "";
  const int c = static_cast<int>(std::trunc(std::log10(v)));
  const real p = std::pow(10.0f, static_cast<real>(c));
  real l = lv / (v / p);
  real f = 1.0f;
  // The bar ends up longer than a tenth and at most about a fifth of the window width. Value and
  // length are halved or doubled together, so their ratio stays that of v to lv.
  const real fifth = window_width / 5.0f;
  while (l > fifth) l /= 2.0f, f /= 2.0f;
  while (2.0f * l < fifth) l *= 2.0f, f *= 2.0f;
  const real value = f * p;
  std::string text;
  // The decimals grow as the value shrinks, so 40 prints as 40.0 and 0.5 as 0.50; below 0.01 the
  // exponent form takes over.
  if (value >= 1.0f) {
    text = core::edit_fixed(value, 10, 1);
  } else if (value >= 0.1f) {
    text = core::edit_fixed(value, 10, 2);
  } else if (value >= 0.01f) {
    text = core::edit_fixed(value, 10, 3);
  } else {
    text = core::edit_exponent(value, 10, 2);
  }
  if (bar_length != nullptr) *bar_length = l;
  return core::trim(text) + " " + unit;
}

void draw_scale_bar(int32 px, int32 py, real v, real lv, int32 unit_record, int32 caption_record, int32 colour) {
  const graphics::PlotState& p = graphics::plot_state;
  std::string unit;
  int32 length = 0;
  core::read_output_text(unit_record, unit, length);
  real l = 0.0f;
  // The window must already be set, as its world width limits the bar.
  const std::string text = scale_bar_label(v, lv, p.world_xmax - p.world_xmin, core::trim_right(unit), &l);
  if (text.empty() || !(l > 0.0f)) return;
  // The position is given in design units but the bar length in world units, so the corner is
  // converted and the bar drawn in world coordinates. The texts keep design units, on opposite
  // sides of the bar.
  const real x = graphics::device_to_world_x(graphics::scale_design_x(px));
  const real y = graphics::device_to_world_y(graphics::scale_design_y(py));
  graphics::plot_move_to(x, y + l / 20.0f);
  graphics::plot_line_to(x, y, colour);
  graphics::plot_line_to(x + l, y, colour);
  graphics::plot_line_to(x + l, y + l / 20.0f, colour);
  graphics::draw_text_label(px + 5, py - 8, 0, 0, 1, text, colour, 1, 1, static_cast<int32>(text.size()));
  graphics::draw_text_record_label(px + 5, py + 12, 0, 0, 1, caption_record, colour, 1, 1);
}

namespace {

// The slip envelope that the section kept, with the ends of the trial wedges on the ground: "1"
// above the end of case 1 (permanent loads), "2" below the end of case 2 (all loads) unless
// that lies in front of the first.
void draw_slip_polygon(int32 s, real unit) {
  const calc::FacingPressureResults& r = calc::facing_pressure_results;
  const int32 n = std::min<int32>(r.slip_polygon_count[s], calc::max_kept_slip_points);
  if (n < 1) return;
  const auto& x = r.slip_polygon_x[s];
  const auto& y = r.slip_polygon_y[s];
  const int32 c6 = colour_entry(6);
  graphics::plot_move_to(x[1], y[1]);
  for (int32 j = 2; j <= n; ++j) graphics::plot_line_to(x[j], y[j], c6);
  // The two places behind the counted points hold the ends of the trial wedges, case 1 at n + 1
  // and case 2 at n + 2. They are not part of the polygon drawn above.
  const real x1 = x[n + 1], y1 = y[n + 1];
  graphics::plot_move_to(x1, y1);
  graphics::plot_line_to(x1, y1 + unit, c6);
  graphics::draw_text_label(0, 0, x1 - 0.5f * unit, y1 + 1.5f * unit, 2, "1", c6, 1, 1, 1);
  const real x2 = x[n + 2], y2 = y[n + 2];
  graphics::plot_move_to(x2, y2);
  graphics::plot_line_to(x2, y2 - unit, c6);
  // Only the figure is left out when the second end lies in front of the first; its tick is still
  // drawn.
  if (x2 >= x1) graphics::draw_text_label(0, 0, x2, y2 - 2.3f * unit, 2, "2", c6, 1, 1, 1);
}

// The far end of the kept slip polygons (their largest x and y), which the window of the picture
// takes as its slip extent point; (0, 0) when no section kept one.
void far_end_of_slip_polygons(real& x_far, real& y_far) {
  const calc::FacingPressureResults& r = calc::facing_pressure_results;
  bool any = false;
  x_far = 0.0f, y_far = 0.0f;
  for (int32 s = 1; s <= section_count(); ++s) {
    const int32 n = std::min<int32>(r.slip_polygon_count[s], calc::max_kept_slip_points);
    if (n < 1) continue;
    // The loop runs two places past the count to take in the wedge ends, so that their marks count
    // towards the window.
    for (int32 j = 1; j <= n + 2; ++j) {
      // The first point replaces the initial 0 instead of being compared with it. Otherwise levels
      // of -3 and -5 would give 0 as the largest, not -3.
      x_far = any ? std::max(x_far, r.slip_polygon_x[s][j]) : r.slip_polygon_x[s][j];
      y_far = any ? std::max(y_far, r.slip_polygon_y[s][j]) : r.slip_polygon_y[s][j];
      any = true;
    }
  }
}

}  // namespace

void draw_earth_pressure_picture() {
  const pictures::OutlineKept outline;
  const pictures::SketchKept kept;
  // The window holds the slip polygons; the slip extent point is put back after the window is set.
  calc::PictureExtents& extents = calc::picture_extents;
  // The shared extent point is swapped only for the window call and restored before the
  // empty-window return, so both ways out leave it unchanged.
  const real extent_x = extents.slip_extent_x, extent_y = extents.slip_extent_y;
  far_end_of_slip_polygons(extents.slip_extent_x, extents.slip_extent_y);
  pictures::set_result_picture_window(13, colour_entry(1), colour_entry(3), colour_entry(2));
  extents.slip_extent_x = extent_x, extents.slip_extent_y = extent_y;
  if (graphics::plot_state.window_empty == 1) return;
  const calc::WallOutline& o = calc::wall_outline;
  real h = 0.0f;
  for (int32 s = 1; s <= section_count(); ++s) {
    calc::build_wall_outline(s);
    const int32 n = std::clamp<int32>(o.point_count, 0, calc::max_outline_points);
    std::vector<real> x, y;
    // The outline counts from 1 and these vectors from 0, so outline point 1 becomes element 0.
    for (int32 i = 1; i <= n; ++i) x.push_back(o.x[i]), y.push_back(o.y[i]);
    pictures::draw_polyline_markers(x.data(), y.data(), std::min<int32>(n, 5), o.first_base_index, o.second_base_index,
                                    colour_entry(9), 0);
    pictures::draw_polyline_markers(x.data(), y.data(), n, o.first_base_index, o.second_base_index, colour_entry(9),
                                    -1);
    // The largest height between the first two outline points of any section sets the scale of all
    // pressures, forces and marks below.
    if (n >= 2) h = std::max(h, o.y[1] - o.y[2]);
  }
  const real pressure_length = 0.5f * h;
  const int32 sections = section_count();
  // Longest force arrow by number of sections: for h = 10 it is 5 with one, 8 with two and about
  // 13.3 with three or more.
  const real force_length = sections <= 1 ? 0.5f * h : sections == 2 ? h / 1.25f : h / 0.75f;
  if (surface_loads_present()) pictures::draw_loads_scaled(2, colour_entry(6), colour_entry(3));
  sketch().current_subelement = -1;
  sketch().section_drawn = 0;
  pictures::draw_loads_scaled(-7, colour_entry(2), colour_entry(1));

  const calc::FacingPressureResults& r = calc::facing_pressure_results;
  auto points = [&](int32 s) { return std::clamp<int32>(r.point_count[s], 0, calc::max_facing_pressure_points); };
  real pmax = 0.0f, fmax = 0.0f;
  for (int32 s = 1; s <= sections; ++s) {
    for (int32 j = 1; j <= points(s); ++j) {
      const auto& e = r.values[s][j];
      // The length of the element, by which e[5] is divided to get the pressure. Elements without
      // length are skipped. Both maxima run over all sections, so their drawings share one scale.
      const real m = std::hypot(e[3], e[4]);
      if (m > 0.0f) pmax = std::max(pmax, std::fabs(e[5]) / m);
    }
    fmax = std::max(fmax, std::hypot(r.summary[s][3], r.summary[s][4]));
  }
  const bool thrust_line = task::report_section_flags[39] == task::toggle_on;
  const real unit = h / 20.0f;
  for (int32 s = 1; s <= sections; ++s) {
    draw_slip_polygon(s, unit);
    // The pressure elements as parallelograms over their wall segments.
    for (int32 j = 1; j <= points(s); ++j) {
      const auto& e = r.values[s][j];
      const real dx = e[3], dy = e[4];
      const real m = std::hypot(dx, dy);
      if (m == 0.0f || !(pmax > 0.0f)) continue;
      // The largest pressure is drawn 0.5 h long: for h = 10, half that pressure gives 2.5. The
      // factor has to match pressure_length, or the scale bar would no longer fit the picture.
      const real size = 0.5f * h * (std::fabs(e[5]) / m) / pmax;
      const real ox = std::cos(e[6]) * size, oy = std::sin(e[6]) * size;
      // e[1] and e[2] are the middle of the element, so half its extent is taken off to reach its
      // start; e[6] is the direction of the offset in radians.
      const real sx = e[1] - dx / 2.0f, sy = e[2] - dy / 2.0f;
      const int32 c8 = colour_entry(8);
      graphics::plot_move_to(sx, sy);
      graphics::plot_line_to(sx + ox, sy + oy, c8);
      graphics::plot_line_to(sx + dx + ox, sy + dy + oy, c8);
      graphics::plot_line_to(sx + dx, sy + dy, c8);
      graphics::plot_line_to(sx, sy, c8);
    }
    if (thrust_line) {
      bool first = true;
      for (int32 j = 1; j <= points(s); ++j) {
        const auto& e = r.values[s][j];
        if (std::hypot(e[3], e[4]) == 0.0f) continue;
        // The height is that of the element's far end, not its middle.
        const real x = e[10], y = e[2] + e[4] / 2.0f;
        if (first) {
          graphics::plot_move_to(x, y);
          first = false;
        } else {
          graphics::draw_dashed_line(x, y, 1, 1);
        }
      }
    }
    // The resultant, its tip at the point of application.
    const real fx = r.summary[s][3], fy = r.summary[s][4];
    if (fmax > 0.0f && std::hypot(fx, fy) > 0.0f) {
      // The shaft starts at the scaled components away from the point of application and ends on
      // it. A force half the largest gives an arrow half of force_length.
      const real k = force_length / fmax;
      const real x0 = r.summary[s][1], y0 = r.summary[s][2];
      const real x1 = x0 + fx * k, y1 = y0 + fy * k;
      const int32 c7 = colour_entry(7);
      graphics::plot_move_to(x1, y1);
      graphics::plot_line_to(x0, y0, c7);
      // Each barb goes back a tenth of the shaft and a twentieth to one side, so a shaft of 2.5
      // has barbs reaching 0.25 back and 0.125 out. The pen returns to the tip before the second.
      graphics::plot_line_to(x0 + (x1 - x0) / 10.0f - (y1 - y0) / 20.0f, y0 + (y1 - y0) / 10.0f + (x1 - x0) / 20.0f,
                             c7);
      graphics::plot_move_to(x0, y0);
      graphics::plot_line_to(x0 + (x1 - x0) / 10.0f + (y1 - y0) / 20.0f, y0 + (y1 - y0) / 10.0f - (x1 - x0) / 20.0f,
                             c7);
    }
  }
  // Each bar receives the maximum and the length at which that maximum was drawn, so it reads true
  // for its elements. A maximum of 0 means nothing was drawn and gets no bar.
  if (pmax > 0.0f) draw_scale_bar(50, 50, pmax, pressure_length, 17, 1616, colour_entry(8));
  if (fmax > 0.0f) draw_scale_bar(50, 85, fmax, force_length, 18, 1617, colour_entry(7));
}

}  // namespace report
