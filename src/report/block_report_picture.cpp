// The picture of the block-stability section: the governing failure body of
// the bearing-capacity check with the soil layers, the groundwater, the loads,
// the block with its design resultant, the embedment band and the captions,
// and where a later phase gave a smaller result that phase's failure body in a
// second colour. Drawn into the preview and into the document.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/block/block_check.h"
#include "calc/block/block_results_data.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "pictures/pictures.h"
#include "report/block_report_support.h"
#include "report/block_stability_report.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "task/task_data.h"

namespace report {

namespace {

using namespace block_lines;

constexpr int32 picture_heading = 1191;
constexpr int32 picture_title = 1168;
constexpr int32 scale_legend = 7;
constexpr int32 fixed_scale_legend = 8;
// Passed to the drawing calls as it stands, whereas the other colours are looked up through
// colour() in drawing_colours.
constexpr int32 overlay_colour = 8;

core::SketchState& sketch() { return core::program_state.sketch_state; }
int32 colour(int32 k) { return sketch().drawing_colours[k]; }

// The drawing surface is large: the device box beyond 0.75 of its reference in width or height.
bool large_frame() {
  // One dimension over the threshold is enough, and the comparison is strict: with a reference
  // width of 1000, 751 pixels count as large and 750 do not.
  const core::SketchState& s = sketch();
  return static_cast<real>(s.pixel_width) > 0.75f * static_cast<real>(s.window_width) ||
         static_cast<real>(s.pixel_height) > 0.75f * static_cast<real>(s.window_height);
}

std::string output_text(int32 record) {
  int32 n = 0;
  return record_text(record, n);
}

// No record is passed here, so failure_body_into_work must have loaded the wanted record's body
// beforehand.
void draw_failure_lines(int32 footing, int32 line) {
  pictures::draw_bearing_surface_line(footing, line);
  pictures::draw_bearing_failure_line(line);
  pictures::draw_bearing_closing_line(line);
}

}  // namespace

void block_report_picture_extents(int32 colour_a, int32 colour_b, const pictures::PictureContent& content) {
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  calc::bearing_picture_extents(-10, xmin, xmax, ymin, ymax, content.terrain.lines, content.terrain.water);
  // These are divisors, so a large frame gets the narrower margins: a sixteenth of the width and a
  // quarter of the height instead of an eighth and a half.
  const real fx = large_frame() ? 16.0f : 8.0f;
  const real fy = large_frame() ? 4.0f : 2.0f;
  // Only the lower end of each range is moved. A height of 8 in a small frame lowers ymin by 4,
  // giving a range of 12.
  xmin -= (xmax - xmin) / fx;
  ymin -= (ymax - ymin) / fy;
  graphics::fit_world_window(xmin, xmax, ymin, ymax);
  // Read after fit_world_window, so that the offsets below are fractions of the window actually
  // set.
  const graphics::PlotState& p = graphics::plot_state;
  const real wx = p.world_xmax - p.world_xmin, wy = p.world_ymax - p.world_ymin;
  const bool large = sketch().large_picture == 1;

  graphics::set_drawing_option(2);
  graphics::draw_text_record_label(large ? 20 : 10, 20, 0.0f, 0.0f, 1, picture_title, colour_a, 2, 1);
  graphics::set_drawing_option(1);
  sketch().current_element = -1;
  pictures::draw_soil_layers(colour_a, colour_a, content.rows, content.terrain);
  graphics::set_drawing_option(1);

  const real height = ymax - ymin;
  real xa = xmin, xb = xmax, ya = ymin, yb = ymax, dx = wx / 80.0f, dy = wy / 40.0f;
  graphics::draw_axes_with_scale(2, xa, xb, ya, yb, dx, dy, colour_b);
  // All six variables are set afresh, so nothing the first axis call may leave in them carries
  // over. The second axis ends a fifth of the height lower, for a range of 12 by 2.4.
  xa = xmin, xb = xmax, ya = ymin, yb = ymax - height / 5.0f, dx = wx / 80.0f, dy = wy / 40.0f;
  graphics::draw_axes_with_scale(3, xa, xb, ya, yb, dx, dy, colour_b);

  graphics::draw_text_label(large ? 20 : 10, 20, p.world_xmin + wx / 80.0f, p.world_ymin + wy / 40.0f, 2,
                            block_picture_legend(), colour_b, 1, 1, 80);
}

std::string block_picture_legend() {
  const core::SketchState& s = sketch();
  // A fixed scale needs both the large picture and a nonzero scale. The number is edited ten wide
  // and then trimmed, so it follows the legend text directly.
  if (s.large_picture == 1 && s.large_picture_scale != 0)
    return core::trim_right(output_text(fixed_scale_legend)) +
           core::trim(core::edit_integer(s.large_picture_scale, 10));
  return output_text(scale_legend);
}

// Case c is drawn first and the later phase over it. Both go through the same work area, so each
// record must be loaded just before its own lines are drawn.
void draw_block_case_picture(int32 c, const pictures::PictureContent& content) {
  const calc::BlockCheckRecord& r = record(c);
  const calc::BlockCheckRecord& r2 = record(calc::record_later_phase);
  calc::BlockCheckWork& w = calc::block_check_work;
  const calc::BlockBasePoints& base = calc::block_base_points;
  block_report_picture_extents(colour(1), colour(2), content);

  if (r.surface_break_flag == 1) {
    const calc::PhasePolyline& line = r.phase_polyline;
    // Points count from 1. The clamp bounds a stored count that is out of range; 0 draws nothing
    // and 1 only moves the pen.
    const int32 n = std::clamp<int32>(line.count, 0, calc::surface_line_points);
    // A point beyond the base's far corner is drawn at the middle of the base.
    auto x_at = [&](int32 i) { return line.x[i] > base.base_x2 ? (base.base_x1 + base.base_x2) / 2.0f : line.x[i]; };
    // With a base from 0 to 2, a point at x = 2.5 goes to x = 1 and keeps its y.
    if (n > 0) graphics::plot_move_to(x_at(1), line.y[1]);
    for (int32 i = 2; i <= n; ++i) graphics::draw_dashed_line(x_at(i), line.y[i], 1, colour(1));
  }
  if (task::option_switches[task::switch_groundwater_present] == task::toggle_on) pictures::draw_groundwater(colour(4), content.terrain.water);

  calc::BaseForce& work_resultant = calc::block_base_resultants.permanent_resultant_work;
  // A copy, not a reference: work_resultant refers to the shared results, which are overwritten
  // next and must get their value back.
  const calc::BaseForce kept = work_resultant;
  work_resultant = r.design_check;
  w.design_check = r.design_check;
  pictures::draw_bearing_system(0, 3, colour(6), colour(2), colour(5), colour(1), content.rows);
  work_resultant = kept;

  pictures::failure_body_into_work(r);
  if (task::option_switches[task::switch_line_loads_present] == task::toggle_on)
    pictures::draw_loads_scaled(1, colour(6), colour(1));
  int32& extreme = core::program_state.show_extreme;
  const int32 kept_extreme = extreme;
  // Set for this one call and then put back, because show_extreme is program-wide state.
  extreme = 3;
  pictures::draw_loads_scaled(7, colour(2), colour(6), content.rows);
  extreme = kept_extreme;

  draw_failure_lines(colour(2), colour(1));
  pictures::draw_embedment_band(r, colour(1), true);
  pictures::draw_bearing_captions(c, 0);

  // The ratio must fall by more than 0.005: 1.20 against 1.10 draws the second body, 1.20 against
  // 1.198 does not.
  const bool overlay = later_phase_drawn(r, r2);
  if (overlay) {
    work_resultant = r2.design_check;
    w.design_check = r2.design_check;
    // Replaces the body of case c in the work area, so the lines of case c must already be drawn.
    pictures::failure_body_into_work(r2);
    draw_failure_lines(overlay_colour, overlay_colour);
    pictures::draw_embedment_band(r2, overlay_colour, false);
    pictures::draw_bearing_captions(calc::record_later_phase, 1);
    work_resultant = kept;
  }

  // The slip line comes from the all-loads record whichever case c is shown, and takes the overlay
  // colour when a later phase was drawn.
  const calc::BlockCheckRecord& r1 = record(calc::record_all_loads);
  const int32 n = std::clamp<int32>(r1.slip_line_count, 0, calc::earth_pressure_slip_points);
  if (n > 0) graphics::plot_move_to(r1.slip_line_x[1], r1.slip_line_y[1]);
  for (int32 i = 2; i <= n; ++i)
    graphics::draw_dashed_line(r1.slip_line_x[i], r1.slip_line_y[i], 1, overlay ? overlay_colour : colour(1));
}

void draw_block_report_picture(int32 picture_switch, int32 large_switch, int32 large_scale, int32 c, char kind_letter,
                               const pictures::PictureContent& content) {
  // With other switch values nothing is written, not even the heading.
  if (picture_switch != 1 && picture_switch != 3) return;
  // Must precede the subheading, which appends this letter.
  set_letter(kind_letter);
  write_rtf_subheading(picture_heading);
  draw_input_picture([&] { draw_block_case_picture(c, content); }, large_switch, large_scale, false);
  write_rtf_empty_paragraph();
  write_rtf_empty_paragraph();
}

}  // namespace report
