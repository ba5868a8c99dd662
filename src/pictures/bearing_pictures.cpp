// The picture of the bearing-capacity check of the block base: the cross-section with
// layers, groundwater, wall sections, block base, nails and loads, the design resultant
// on the base, the lines of the failure body and the caption with the result. A picture
// changes no result and no task record: the rows at the lengths the check uses are its own copy.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/external_stability.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace calc;

namespace {

using core::program_state;

constexpr int32 calculation_frame = 6;
// These colour numbers go to the drawing calls as they stand, while colour_of takes its colours
// from the drawing_colours table.
constexpr int32 base_colour = 4;
constexpr int32 failed_colour = 4;
constexpr int32 second_record_colour = 7;
constexpr int32 wall_fill_colour = 92;
constexpr int32 caption_length = 80;
constexpr int32 label_length = 30;
constexpr int32 embedment_band_strokes = 30;
constexpr real least_vertical_component = 0.0001f;
// Both limits leave a small tolerance around 1, in keeping with a caption of two decimals: a
// safety ratio of 0.996 or a utilisation of 1.004 keeps the ordinary colour, 0.994 or 1.006 gets
// failed_colour.
constexpr real safety_limit = 0.995f;
constexpr real utilisation_limit = 1.0049f;

int32 colour_of(int32 n) { return program_state.sketch_state.drawing_colours[n]; }
int32 method() { return task::option_switches[task::switch_bearing_method]; }

// Trailing blanks are cut off so that a caption can append its number after a single blank; a
// record of nothing but blanks gives an empty string.
std::string record_text(int32 record) {
  std::string text;
  int32 length = 0;
  core::read_output_text(record, text, length);
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// H and V of a force as "H/V" with two decimals and no blanks.
std::string force_label(real h, real v) {
  // The number is edited into a field of ten characters, so its leading blanks have to go before
  // the two parts are joined.
  auto trimmed = [](real value) {
    std::string s = core::edit_fixed(value, 10, 2);
    s.erase(0, s.find_first_not_of(' '));
    return s;
  };
  return trimmed(h) + "/" + trimmed(v);
}

// The block base is set once its corners differ (a corner at 0, 0 is a point like any other).
bool block_base_set() {
  const BlockBasePoints& b = block_base_points;
  return b.base_x1 != b.base_x2 || b.base_y1 != b.base_y2;
}

// x and y point at the first point to draw, so callers with arrays counted from 1 pass the address
// of element 1. The pen is left on the last point, from where draw_bearing_failure_line draws on;
// a single point just moves the pen.
void draw_polyline(int32 count, const real* x, const real* y, int32 colour) {
  if (count < 1) return;
  graphics::plot_move_to(x[0], y[0]);
  for (int32 j = 1; j < count; ++j) graphics::plot_line_to(x[j], y[j], colour);
}

}  // namespace

// Sets frame and world window first, because everything after is placed in world coordinates,
// including the failure lines a caller adds later. The design resultant comes from
// block_check_work.design_check, which must be filled before the call.
void draw_bearing_picture(real mode) {
  BlockCheckWork& w = block_check_work;
  core::SketchState& sketch = program_state.sketch_state;
  graphics::select_drawing_frame(calculation_frame, 0);
  const int32 c1 = colour_of(1), c2 = colour_of(2), c3 = colour_of(3), c4 = colour_of(4), c5 = colour_of(5),
              c6 = colour_of(6);
  real x = 0.0f, x_max = 0.0f, y = 0.0f, y_max = 0.0f;
  bearing_picture_extents(2, x, x_max, y, y_max);
  const bool wide =
      sketch.pixel_width > 0.75f * sketch.reference_width || sketch.pixel_height > 0.75f * sketch.reference_height;
  // The margin is added at the left and bottom only, where the axes and the label start, and is
  // relatively larger in a small picture. An extent of 0 to 16 in x begins at -1 when wide and at
  // -2 otherwise; 0 to 8 in y likewise begins at -1 or -2.
  const real fx = wide ? 16.0f : 8.0f, fy = wide ? 8.0f : 4.0f;
  x -= (x_max - x) / fx;
  y -= (y_max - y) / fy;
  w.picture_scale[1] = x;
  w.picture_scale[2] = y;
  graphics::set_world_window(x, x_max, y, y_max);

  const graphics::PlotState& p = graphics::plot_state;
  const real x1 = p.world_xmin, x2 = p.world_xmax, y1 = p.world_ymin, y2 = p.world_ymax;
  const real dx = (x2 - x1) / 80.0f, dy = (y2 - y1) / 40.0f;
  {
    // Each axis call gets its own copies, so x1 to dy stay as read for the next call and the
    // label, whatever the call does with its arguments.
    real xa = x1, xb = x2, ya = y1, yb = y2, ddx = dx, ddy = dy;
    graphics::draw_axes_with_scale(2, xa, xb, ya, yb, ddx, ddy, c2);
  }
  {
    // This vertical range ends a quarter of the window height below the top: a window from 0 to 40
    // gives 0 to 30.
    real xa = x1, xb = x2, ya = y1, yb = y2 - (y2 - y1) / 4.0f, ddx = dx, ddy = dy;
    graphics::draw_axes_with_scale(3, xa, xb, ya, yb, ddx, ddy, c2);
  }
  graphics::draw_text_label(0, 0, x1 + dx / 2.0f, y1 + dy, 2, record_text(196), c2, 1, 1, caption_length);
  graphics::draw_text_record_label(10, 20, 0.0f, 0.0f, 1, 1167, c1, 2, 1);
  sketch.current_element = -1;
  pictures::draw_soil_layers(c1, c2);
  pictures::draw_groundwater(c4);
  // Kind 3 makes draw_bearing_system go on to the arrow of the design resultant. The colours are,
  // in order, those of arrows, nails, wall sections and ground line.
  draw_bearing_system(static_cast<int32>(mode), 3, c6, c2, c5, c1);
  gino::flush_graphics();
  pictures::draw_loads_scaled(5, c6, c3);
  const PhasePolyline& second = w.phase_polylines[2];
  if (second.count >= 1 && w.surface_break_flag == 1) {
    graphics::plot_move_to(second.x[1], second.y[1]);
    // Points count from 1, and the limit keeps the index within the line's capacity even if the
    // stored count is larger.
    for (int32 j = 2; j <= std::min(second.count, surface_line_points); ++j)
      graphics::draw_dashed_line(second.x[j], second.y[j], 1, c5);
  }
  gino::flush_graphics();
}

// Draws from the ground line up to the loads, then the resultant on top. It also has a lasting
// effect: the ground height at the base's first corner is stored in the work data as
// front_ground_level, if a ground segment spans that corner.
void draw_bearing_system(int32 /*mode*/, int32 kind, int32 arrow_colour, int32 nail_colour, int32 wall_colour,
                         int32 ground_colour, const task::AllNailRows& drawn_rows) {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const task::LayerLines& lines = task::layer_lines;
  const graphics::PlotState& p = graphics::plot_state;
  const real u = (p.world_xmax - p.world_xmin) / 80.0f;
  const int32 ground_points = std::clamp<int32>(lines.point_count[0], 0, task::max_points);
  draw_polyline(ground_points, &lines.line_x[0][1], &lines.line_y[0][1], ground_colour);

  // World units per unit of force. It stays 0 without a block base or with both resultants zero;
  // the label is then still drawn at the point of action, but no arrow.
  real s = 0.0f;
  if (block_base_set()) {
    const BlockBaseResultants& r = block_base_resultants;
    const real f = std::max(std::hypot(r.permanent_resultant.h, r.permanent_resultant.v),
                            std::hypot(r.variable_resultant.h, r.variable_resultant.v));
    // The larger of the permanent and variable resultants would span a sixth of the window height.
    // With a height of 12 and a larger force of 200, s is 2 / 200 = 0.01, so a design force of H
    // 50 and V 150 is drawn 0.5 across and 1.5 up.
    s = f > 0.0f ? ((p.world_ymax - p.world_ymin) / 6.0f) / f : 0.0f;
    for (int32 j = 2; j <= ground_points; ++j) {
      const real xa = lines.line_x[0][j - 1], xb = lines.line_x[0][j];
      if (!(xa <= b.base_x1 && b.base_x1 <= xb)) continue;
      // The last matching segment wins, and a vertical one takes its end point, which also avoids
      // dividing by zero. For ground points (0, 0), (5, 0), (5, 3), (9, 3) and a corner at x = 5
      // the level is first 0, then 3, and stays 3.
      w.front_ground_level =
          xa == xb ? lines.line_y[0][j]
                   : core::interpolate_linear(lines.line_y[0][j - 1], lines.line_y[0][j], xa, xb, b.base_x1);
    }
    graphics::PlotState& plot = graphics::plot_state;
    for (int32 i = 1; i <= std::clamp<int32>(task::wall_section_table.section_count, 0, task::max_sections); ++i) {
      WallQuadrilateral q{};
      wall_section_quadrilateral(i, q);
      // plot_polygon is given just the number of corners; the coordinates go through the shared
      // plot state, counted from 1 there and from 0 in q. They must be refilled before each call.
      for (int32 k = 0; k < 4; ++k) {
        plot.polygon_x[k + 1] = q.x[static_cast<std::size_t>(k)];
        plot.polygon_y[k + 1] = q.y[static_cast<std::size_t>(k)];
      }
      graphics::plot_polygon(4, wall_colour, wall_fill_colour, 1);
    }
    graphics::plot_move_to(b.base_x1, b.base_y1);
    graphics::plot_line_to(b.base_x2, b.base_y2, base_colour);
    // Continues from the pen's position at the second base corner, so nothing may move the pen
    // between these lines.
    if (block_back_point.present == 1) graphics::plot_line_to(block_back_point.x, block_back_point.y, base_colour);

    // The nails with the lengths the check uses.
    CheckLengthChoice lengths;
    optimised_check_lengths(lengths);
    task::AllNailRows rows = drawn_rows;
    // The replacement lengths use the same row numbers as the table; without a replacement the
    // rows are drawn as passed in.
    if (lengths.replaced)
      for (int32 n = 1; n <= std::clamp<int32>(rows.entry_count, 0, task::max_all_rows); ++n)
        rows.rows[n][task::col_length] = lengths.lengths[n];
    pictures::draw_loads_scaled(7, nail_colour, arrow_colour, rows);
  }

  const BaseForce& d = w.design_check;
  // Written as a negated comparison so that a vertical component that is no number also ends here,
  // as do zero and upward-acting values below the limit.
  if (kind != 3 || !(d.v > least_vertical_component)) return;
  const real xt = d.x;
  // The resultant acts on the base line at x = d.x; a vertical base has no slope to interpolate
  // along, so its first corner gives the height.
  const real yt =
      b.base_x2 != b.base_x1 ? core::interpolate_linear(b.base_y1, b.base_y2, b.base_x1, b.base_x2, xt) : b.base_y1;
  const real xe = xt + d.h * s, ye = yt + d.v * s;
  const std::string label = force_label(d.h, d.v);
  const real n = static_cast<real>(label.size());
  // The shift to the left grows with the text: 12 characters move it by 8 u, a tenth of the window
  // width.
  graphics::draw_text_label(0, 0, xe - n * u / 1.5f, ye + u / 2.0f, 2, label, arrow_colour, 0, 1, label_length);
  if (xe == xt && ye == yt) return;
  graphics::plot_move_to(xt, yt);
  graphics::plot_line_to(xe, ye, arrow_colour);
  // The arrowhead sits at the base end: its two strokes start an eighth of the way up the shaft, a
  // sixteenth of its length to either side. For a shaft from (0, 0) to (0, 8) they run from (-0.5,
  // 1) and (0.5, 1) to (0, 0).
  const real px = xt + (xe - xt) / 8.0f, py = yt + (ye - yt) / 8.0f;
  const real nx = -(ye - yt) / 16.0f, ny = (xe - xt) / 16.0f;
  graphics::plot_move_to(px + nx, py + ny);
  graphics::plot_line_to(xt, yt, arrow_colour);
  graphics::plot_line_to(px - nx, py - ny, arrow_colour);
}

// Works on the failure body in block_check_work, so failure_body_into_work must have run for the
// wanted record. The wedge is drawn even when the footing line has no points; its middle corner
// has x in failure_scratch[2] and y in [3].
void draw_bearing_surface_line(int32 footing_colour, int32 wedge_colour) {
  const BlockCheckWork& w = block_check_work;
  const int32 n = std::clamp<int32>(w.footing_line_count, 0, surface_line_points);
  if (n >= 1) {
    graphics::plot_move_to(w.footing_line_x[1], w.footing_line_y[1]);
    for (int32 j = 2; j <= n; ++j)
      graphics::draw_dashed_line(w.footing_line_x[j], w.footing_line_y[j], 1, footing_colour);
  }
  graphics::plot_move_to(w.eff_right_x, w.eff_right_y);
  graphics::plot_line_to(w.failure_scratch[2], w.failure_scratch[3], wedge_colour);
  graphics::plot_line_to(w.eff_left_x, w.eff_left_y, wedge_colour);
}

void draw_bearing_failure_line(int32 colour) {
  const BlockCheckWork& w = block_check_work;
  const int32 n = std::clamp<int32>(w.failure_line_count, 0, failure_line_points);
  if (n < 1) return;
  draw_polyline(n, &w.failure_line_x[1], &w.failure_line_y[1], colour);
  // Joins the last point of the line, where draw_polyline left the pen, to the left end of the
  // effective width.
  graphics::plot_line_to(w.eff_left_x, w.eff_left_y, colour);
}

// Starts again at the last point of the failure line and goes by way of the failure_extent point
// to the left end; without a failure line there is no such start and nothing is drawn.
void draw_bearing_closing_line(int32 colour) {
  const BlockCheckWork& w = block_check_work;
  const int32 n = std::clamp<int32>(w.failure_line_count, 0, failure_line_points);
  if (n < 1) return;
  graphics::plot_move_to(w.failure_line_x[n], w.failure_line_y[n]);
  graphics::plot_line_to(w.failure_extent[2], w.failure_extent[3], colour);
  graphics::plot_line_to(w.eff_left_x, w.eff_left_y, colour);
}

// Works out text, colour and place without drawing. A negative mode selects other texts and the
// column at 50; mode 1 or -1 sets records other than 1 apart by colour and 15 rows. Record 2 with
// mode -1 thus lands in column 50, row 65 + 15 = 80.
BearingCaption bearing_caption(int32 record, int32 mode) {
  const BlockCheckRecord& r = block_check_results.records[record];
  const bool emphasis = std::abs(mode) == 1;
  BearingCaption c;
  c.colour = emphasis && record != 1 ? second_record_colour : colour_of(1);
  // Methods before this one report a safety ratio, which fails when too small; the others report a
  // utilisation, which fails when too large. Either failure overrides the colour chosen above.
  if (method() < task::bearing_partial_on_b_4435) {
    c.text = record_text(mode < 0 ? 7222 : 1110) + " " + core::edit_fixed(r.governing_ratio, 6, 2);
    if (r.governing_ratio < safety_limit) c.colour = failed_colour;
  } else {
    // This one method compares the length of the combined force: T 3 and N 4 count as 5, where the
    // other methods of this branch take N = 4.
    const real action =
        method() == task::bearing_partial_on_b_4435 ? std::hypot(r.design_check_t, r.design_check_n) : r.design_check_n;
    // Without a resistance the utilisation has no value: the field shows asterisks.
    const real utilisation = r.design_resistance != 0.0f ? action / r.design_resistance : core::big_value;
    c.text = record_text(mode < 0 ? 7223 : 1169) + " " + core::edit_fixed(utilisation, 6, 2);
    if (utilisation > utilisation_limit) c.colour = failed_colour;
  }
  c.column = program_state.sketch_state.large_picture == 1 ? 20 : 10;
  c.row = 35;
  if (mode < 0) {
    c.column = 50;
    c.row = mode == -3 ? 80 : 65;
  }
  if (emphasis && record != 1) c.row += 15;
  return c;
}

void draw_bearing_captions(int32 record, int32 mode) {
  const BearingCaption c = bearing_caption(record, mode);
  graphics::draw_text_label(c.column, c.row, 0.0f, 0.0f, 1, c.text, c.colour, 1, 1, caption_length);
}

void failure_body_into_work(const BlockCheckRecord& r) {
  BlockCheckWork& w = block_check_work;
  w.eff_left_x = r.eff_left_x;
  w.eff_left_y = r.eff_left_y;
  w.eff_right_x = r.eff_right_x;
  w.eff_right_y = r.eff_right_y;
  // The work data keeps this point one index higher than the record does, and failure_extent below
  // is shifted in the same way; the line arrays keep their indices.
  w.failure_scratch[2] = r.failure_scratch[1];
  w.failure_scratch[3] = r.failure_scratch[2];
  w.failure_line_count = std::clamp<int32>(r.failure_line_count, 0, failure_line_points);
  for (int32 j = 1; j <= w.failure_line_count; ++j) {
    w.failure_line_x[j] = r.failure_line_x[j];
    w.failure_line_y[j] = r.failure_line_y[j];
  }
  w.failure_extent[2] = r.failure_extent[1];
  w.failure_extent[3] = r.failure_extent[2];
  w.footing_line_count = std::clamp<int32>(r.footing_line_count, 0, surface_line_points);
  for (int32 j = 1; j <= w.footing_line_count; ++j) {
    w.footing_line_x[j] = r.footing_line_x[j];
    w.footing_line_y[j] = r.footing_line_y[j];
  }
}

// Draws the two sides and the top of a band of height h over the line from the failure_extent
// point to the left end. That lower line itself comes from draw_bearing_closing_line. The depth is
// also left in the work data as failure_extent[5].
void draw_embedment_band(const BlockCheckRecord& r, int32 colour, bool least_step) {
  const real h = r.embedment_depth;
  block_check_work.failure_extent[5] = h;
  const real ex = r.failure_extent[1], ey = r.failure_extent[2];
  const real lx = r.eff_left_x, ly = r.eff_left_y;
  graphics::plot_move_to(ex, ey);
  graphics::plot_line_to(ex, ey + h, colour);
  graphics::plot_line_to(lx, ly + h, colour);
  graphics::plot_line_to(lx, ly, colour);
  real step = (lx - ex) / static_cast<real>(embedment_band_strokes);
  if (least_step) {
    const graphics::PlotState& p = graphics::plot_state;
    // Keeps strokes at least a two-hundredth of the window width apart. For a band from 0 to 15
    // the step is 0.5, giving 29 strokes; in a window 200 wide it becomes 1, giving 14.
    step = std::max(step, (p.world_xmax - p.world_xmin) / 200.0f);
  }
  for (int32 i = 1; i <= embedment_band_strokes; ++i) {
    const real x = ex + static_cast<real>(i) * step;
    // Ends the strokes short of the side already drawn at lx. A band whose left end does not lie
    // to the right of ex stops at once, so the interpolation never gets a zero width.
    if (!(x < lx)) break;
    const real y = core::interpolate_linear(ey, ly, ex, lx, x);
    graphics::plot_move_to(x, y);
    graphics::plot_line_to(x, y + h, colour);
  }
}

// The record's values must be in the work data before draw_bearing_picture, which reads the design
// force, and the picture must come before the failure lines, which need its world window. The
// caption goes last, with mode 2 for the plain position and colour.
void draw_bearing_case_results() {
  BlockCheckWork& w = block_check_work;
  program_state.sketch_state.graphic_kind = 6;
  int32 c = 1;
  bearing_method_flag(c);
  const BlockCheckRecord& r = block_check_results.records[c];
  w.design_check = r.design_check;
  failure_body_into_work(r);
  w.eff_width = r.eff_width;
  draw_bearing_picture(0.0f);
  gino::flush_graphics();
  draw_bearing_surface_line(14, 14);
  draw_bearing_failure_line(14);
  draw_bearing_closing_line(14);
  gino::flush_graphics();
  draw_bearing_captions(c, 2);
  gino::flush_graphics();
}

}  // namespace pictures
