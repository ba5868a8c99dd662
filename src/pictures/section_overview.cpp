// The section overview: the facing of every wall section side by side, one column per
// section, with its bending-moment line or its two force lines and the extreme value
// marked and labelled; one section shows both diagrams.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/facing/facing_results_data.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

core::SketchState& sketch() { return core::program_state.sketch_state; }
int32 colour_entry(int n) { return sketch().drawing_colours[n]; }
real section_value(int32 s, int n) { return task::wall_section_table.section_values[s][n]; }

// The extremes of one section's facing forces.
struct SectionExtremes {
  int32 moment_line = 1;
  real moment = 0.0f;
  real moment_level = 0.0f;
  // Starts far below any sum of magnitudes, so the first node replaces it even when both of its
  // forces are 0. As soon as a section has a node, force_point is therefore at least 1.
  real force_sum = -1e11f;
  real force_level = 0.0f;
  int32 force_point = 0;
};

// The wall axis of one section in its diagram column.
struct Column {
  real base = 0.0f;    // x of the axis foot
  real top_x = 0.0f;   // x of the axis head
  real height = 0.0f;  // height of the axis head above its foot
  real foot_y = 0.0f;  // level of the moved foot point, from which heights are measured
  real cos_a = 1.0f, sin_a = 0.0f;

  // The height test keeps an axis without height from being interpolated over a zero range; such
  // an axis stays at its foot.
  real axis_x(real h) const { return height != 0.0f ? core::interpolate_linear(base, top_x, 0.0f, height, h) : base; }
  // The point of value v at scale sigma for the beam point at level y.
  void point(real y, real v, real sigma, real& px, real& py) const {
    const real h = y - foot_y;
    // The value is set off at right angles to the axis, along (-cos_a, sin_a): a positive sigma *
    // v goes to the left and, on a wall leaning right, also upwards. On a vertical wall only x
    // changes.
    px = axis_x(h) - cos_a * sigma * v;
    py = h + sin_a * sigma * v;
  }
};

// Every loop over a section's nodes takes its count from here, so a stored count outside the
// tables cannot lead past their ends.
int32 node_count(int32 s) {
  return std::clamp<int32>(calc::facing_force_results.facing_node_count[s], 0, calc::max_facing_nodes);
}

// Leaves the pen at the axis head. Both diagrams begin their line from there, so nothing that
// moves the pen may come between this call and their node loops.
void draw_axis(const Column& c) {
  plot_move_to(c.base, 0.0f);
  plot_line_to(c.top_x, c.height, colour_entry(1));
}

void draw_name(int32 s, real x) {
  const PlotState& p = plot_state;
  const std::string name = core::pad_right(task::wall_section_table.section_names[s], task::section_name_length);
  draw_text_label(0, 0, x, p.world_ymax - (p.world_ymax - p.world_ymin) / 10.0f, 2, name, colour_entry(2), 1, 1,
                  task::section_name_length);
}

// The line runs from the axis head through nodes 1 to n in index order and back to the axis foot.
// Moments go in negated and sigma carries the sign of the governing moment, so that moment points
// right whatever its sign: with g = -40 and a length of 2, sigma is -0.05, v is 40 and x grows by
// 2 on a vertical wall, while a moment of +20 lies 1 to the left.
void moment_diagram(int32 s, const Column& c, const SectionExtremes& e, real sigma) {
  const auto& f = calc::facing_force_results;
  const int32 n = node_count(s);
  draw_axis(c);
  real px = 0.0f, py = 0.0f;
  for (int32 k = 1; k <= n; ++k) {
    c.point(f.facing_node_level[s][k], -f.facing_moment[e.moment_line][s][k], sigma, px, py);
    plot_line_to(px, py, colour_entry(4));
  }
  plot_line_to(c.base, 0.0f, colour_entry(4));
  if (n == 0) return;
  real ax = 0.0f, ay = 0.0f;
  c.point(e.moment_level, 0.0f, sigma, ax, ay);
  c.point(e.moment_level, -e.moment, sigma, px, py);
  plot_move_to(ax, ay);
  plot_line_to(px, py, colour_entry(2));
  draw_text_label(0, 0, (ax + px) / 2.0f, py, 2, core::edit_fixed(-e.moment, 7, 2), colour_entry(2), 0, 1, 10);
}

// Each node adds two points at the same level, its first and its second force, so a difference
// between them shows as a step across the axis direction before the line goes on to the next node.
void force_diagram(int32 s, const Column& c, const SectionExtremes& e, real sigma) {
  const auto& f = calc::facing_force_results;
  const int32 n = node_count(s);
  draw_axis(c);
  real px = 0.0f, py = 0.0f;
  for (int32 k = 1; k <= n; ++k) {
    const real y = f.facing_node_level[s][k];
    c.point(y, f.facing_shear[1][s][k], sigma, px, py);
    plot_line_to(px, py, colour_entry(6));
    c.point(y, f.facing_shear[2][s][k], sigma, px, py);
    plot_line_to(px, py, colour_entry(6));
  }
  plot_line_to(c.base, 0.0f, colour_entry(6));
  if (n == 0 || e.force_point < 1) return;
  const int32 k = e.force_point;
  real ax = 0.0f, ay = 0.0f;
  c.point(e.force_level, 0.0f, sigma, ax, ay);
  plot_move_to(ax, ay);
  c.point(e.force_level, f.facing_shear[1][s][k], sigma, px, py);
  plot_line_to(px, py, colour_entry(2));
  c.point(e.force_level, f.facing_shear[2][s][k], sigma, px, py);
  plot_line_to(px, py, colour_entry(2));
  // The label gives the sum of the two magnitudes, not either force: -30 and 20 are labelled 50.
  draw_text_label(0, 0, px, py, 2, core::edit_fixed(e.force_sum, 7, 2), colour_entry(2), 0, 1, 10);
}

}  // namespace

void draw_section_overview(int32 /*mode*/, int32 kind) {
  core::SketchState& s = sketch();
  s.graphic_kind = 10;
  // At least one section is drawn, even with a stored count of 0; the upper limit keeps the
  // section indices within extremes.
  const int32 n = std::clamp<int32>(task::wall_section_table.section_count, 1, task::max_sections);
  real h = 0.0f, w = 0.0f;
  for (int32 k = 1; k <= n; ++k) {
    h = std::max(h, section_value(k, task::sv_head_y) - section_value(k, task::sv_foot_y));
    w = std::max(w, static_cast<real>(n) * (section_value(k, task::sv_head_x) - section_value(k, task::sv_foot_x)));
  }
  // When no section's head lies to the right of its foot, w is still 0, and the window off the
  // screen would have no width.
  if (w == 0.0f) w = h;
  real ymax = h + h / 20.0f, ymin = 0.0f, xmin = 0.0f, xmax = 0.0f;
  const bool screen = core::program_state.output_mode == 0;
  if (screen) {
    ymin = -ymax / 10.0f;
    ymax = ymax + (ymax - ymin) / 15.0f;
    // Makes the screen window 4 d wide and 3 d high, centred on x = 0. For h = 10, ymin is -1.05,
    // ymax 11.27, d about 4.11 and x runs from about -8.21 to 8.21.
    const real d = (ymax - ymin) / 3.0f;
    xmin = -2.0f * d;
    xmax = 2.0f * d;
    select_drawing_frame(6, 0);
    set_world_window(xmin, xmax, ymin, ymax);
  } else {
    xmax = w;
    fit_world_window(xmin, xmax, ymin, ymax);
  }
  const PlotState& p = plot_state;
  // A wall without height or width has no picture.
  if (p.window_empty == 1 || !(xmax > xmin) || !(ymax > ymin)) return;
  const real ww = p.world_xmax - p.world_xmin;
  const real dx = ww / 80.0f;
  const real dy = (p.world_ymax - p.world_ymin) / 40.0f;
  real xa = xmin, xb = xmax, ya = ymin, yb = ymax - (ymax - ymin) / 5.0f, tdx = dx, tdy = dy;
  draw_axes_with_scale(3, xa, xb, ya, yb, tdx, tdy, colour_entry(2));
  std::string caption;
  int32 length = 0;
  core::read_output_text(7, caption, length);
  draw_text_label(0, 0, p.world_xmin + dx, p.world_ymin + dy, 2, caption, colour_entry(2), 1, 1, 80);
  const int32 title = n == 1 ? 7169 : kind == 1 ? 7233 : 7234;
  draw_text_record_label(s.large_picture == 1 ? 20 : 10, screen ? 15 : 20, 0, 0, 1, title, colour_entry(1), 2, 1);

  // The extremes of every section and over all sections.
  const auto& f = calc::facing_force_results;
  // Sections count from 1, hence the extra entry. All extremes are found before the first column
  // is drawn, because the columns share one scale.
  SectionExtremes extremes[task::max_sections + 1];
  real g = 0.0f, q = 0.0f;
  for (int32 sec = 1; sec <= n; ++sec) {
    SectionExtremes& e = extremes[sec];
    for (int32 k = 1; k <= node_count(sec); ++k) {
      const real level = f.facing_node_level[sec][k];
      const real m1 = f.facing_moment[1][sec][k], m2 = f.facing_moment[2][sec][k];
      const real sum = std::fabs(f.facing_shear[1][sec][k]) + std::fabs(f.facing_shear[2][sec][k]);
      q = std::max(q, sum);
      if (sum > e.force_sum) e.force_sum = sum, e.force_level = level, e.force_point = k;
      if (std::fabs(m1) > std::fabs(e.moment)) e.moment = m1, e.moment_level = level;
      if (std::fabs(m2) > std::fabs(e.moment)) e.moment = m2, e.moment_level = level, e.moment_line = 2;
      // g keeps the sign of the largest moment, which moment_diagram relies on for the side it
      // draws to.
      if (std::fabs(m1) > std::fabs(g)) g = m1;
      if (std::fabs(m2) > std::fabs(g)) g = m2;
    }
  }
  // With all moments or all forces 0 the diagram lies on its axis.
  const real length_scale = (xmax - xmin) / 6.0f;
  const real moment_sigma = g != 0.0f ? length_scale / g : 0.0f;
  // q is the largest sum of two magnitudes, so neither a single force nor the step between a
  // node's two forces is drawn longer than length_scale.
  const real force_sigma = q != 0.0f ? length_scale / q : 0.0f;

  const real column_width = ww / static_cast<real>(n + 1);
  // With n = 3 and ww = 16 the columns are 4 apart and the first foot stands 0.8 + 2 = 2.8 from
  // the left edge, the others at 6.8 and 10.8.
  real base = p.world_xmin + ww / 20.0f + ww / static_cast<real>(2 * n + 2);
  for (int32 sec = 1; sec <= n; ++sec, base += column_width) {
    const real t = section_value(sec, task::sv_wall_thickness);
    const real fx = section_value(sec, task::sv_foot_x), fy = section_value(sec, task::sv_foot_y);
    const real hx = section_value(sec, task::sv_head_x), hy = section_value(sec, task::sv_head_y);
    // The lean is measured from the vertical: 0 for an upright wall, positive when the head lies
    // to the right of the foot.
    const real alpha = std::atan2(hx - fx, hy - fy);
    Column c;
    c.cos_a = std::cos(alpha);
    c.sin_a = std::sin(alpha);
    c.base = base;
    c.top_x = base + hx - fx;
    c.height = hy - fy;
    // The foot moved half the wall thickness along the normal rises by this much: 0.02 for t = 0.4
    // and a sine of 0.1.
    c.foot_y = fy + c.sin_a * t / 2.0f;
    const SectionExtremes& e = extremes[sec];
    if (kind == 1 || n == 1) {
      moment_diagram(sec, c, e, moment_sigma);
      if (n == 1) {
        std::string text;
        core::read_output_text(7171, text, length);
        draw_text_label(0, 0, c.base, p.world_ymin + dy, 2, text, colour_entry(2), 1, 1, 80);
      }
      draw_name(sec, c.base);
      // Several sections with kind 1 end their column here; a single section goes on to its force
      // diagram, whatever the kind.
      if (n != 1) continue;
      // Foot and head move by the same amount, so the second axis keeps the lean of the first.
      c.base += 0.8f * column_width;
      c.top_x += 0.8f * column_width;
    }
    force_diagram(sec, c, e, force_sigma);
    if (n == 1) {
      std::string text;
      core::read_output_text(7172, text, length);
      draw_text_label(0, 0, c.base, p.world_ymin + dy, 2, text, colour_entry(2), 1, 1, 80);
    }
    draw_name(sec, c.base);
  }
}

}  // namespace pictures
