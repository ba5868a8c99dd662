// The dimension figure of the wall section: its height, the row spacings, the lengths of
// the rows, the block's back inclination, the rows' inclinations and the wall's batter.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;

namespace {

std::string length_label(real v) { return core::edit_fixed(v, 5, 2) + " (m)"; }
std::string angle_label(real v) { return core::edit_fixed(v, 5, 1) + " (\u00B0)"; }
// The degree sign can take more than one byte, so the labels pass a count from char_count instead
// of size().
int32 chars(const std::string& s) { return core::char_count(s); }

// A label at a world point: mode 2, size class 0, direction as given.
void world_label(real x, real y, const std::string& text, int32 colour, int32 direction) {
  draw_text_label(0, 0, x, y, 2, text, colour, 0, direction, chars(text));
}

real window_width() { return plot_state.world_xmax - plot_state.world_xmin; }

void line(real x1, real y1, real x2, real y2, int32 colour) {
  plot_move_to(x1, y1);
  plot_line_to(x2, y2, colour);
}

}  // namespace

// Rows and outline points are numbered from 1. Without rows the height and, on a leaning wall, the
// batter are still drawn.
void draw_wall_dimensions(int32 /*first*/, int32 colour, const task::CurrentWallSection& wall) {
  const auto& outline = calc::wall_outline;
  const auto& rows = wall.nail_row_table;
  const PlotState& p = plot_state;
  // Offsets and the inclination arcs scale with the window: a window 20 m wide gives j0 = 0.5 m.
  const real j0 = window_width() / 40.0f;
  // The wall's batter from the vertical; atan2 also holds for a wall without height.
  const real beta = std::atan2(wall.head_x - wall.foot_x, wall.head_y - wall.foot_y);
  // Keeps the indices 1 to n inside the row table; a negative count becomes 0 and the row loops
  // draw nothing.
  const int32 n = std::clamp<int32>(wall.current_row_count, 0, task::max_rows);
  auto dim4 = [&](real xa, real ya, real xb, real yb, real pos, const std::string& text) {
    draw_dimension_line(4, xa, ya, xb, yb, pos, colour, text, chars(text));
  };
  constexpr int col_distance = task::col_distance, col_length = task::col_length;
  constexpr int col_body = task::col_body_length, col_incl = task::col_inclination;
  constexpr int col_hx = task::col_head_x, col_hy = task::col_head_y;

  // 1. Wall height, 2./3. the row spacings.
  dim4(outline.x[1], outline.y[1], outline.x[2], outline.y[2], (p.world_xmin + outline.x[2]) / 2,
       length_label(outline.y[1] - outline.y[2]));
  // One x for the whole chain, so that the spacing dimensions stand in line.
  const real pos = outline.x[3] - j0;
  if (n >= 1) {
    dim4((outline.x[1] + outline.x[4]) / 2, (outline.y[1] + outline.y[4]) / 2, rows[1][col_hx], rows[1][col_hy], pos,
         length_label(rows[1][col_distance]));
  }
  for (int32 i = 2; i <= n; ++i) {
    // A spacing equal to the previous one keeps its dimension line but gets an empty text: 1.50,
    // 1.50, 1.20 labels rows 1 and 3.
    const std::string text =
        rows[i][col_distance] == rows[i - 1][col_distance] ? std::string() : length_label(rows[i][col_distance]);
    dim4(rows[i - 1][col_hx], rows[i - 1][col_hy], rows[i][col_hx], rows[i][col_hy], pos, text);
  }

  // 4. Lengths of the rows, from the last row up.
  for (int32 i = n; i >= 1; --i) {
    // The inclination counts in degrees from the wall's normal, so the batter is added: 10 degrees
    // on a wall leaning by 5 gives 15 below the horizontal. Points along the row are therefore hx
    // + t cos, hy - t sin.
    const real theta = rows[i][col_incl] * core::pi / 180.0f + beta;
    const real hx = rows[i][col_hx], hy = rows[i][col_hy];
    const real len = rows[i][col_length], body = rows[i][col_body];
    // Row i + 1 was handled just before, and a length within 0.005 of it is not repeated. The test
    // i == n comes first so that row n + 1 is not read.
    const bool label_length = i == n || std::fabs(len - rows[i + 1][col_length]) > 0.005f;
    const bool label_body = i == n || std::fabs(body - rows[i + 1][col_body]) > 0.005f;
    const real c = std::cos(theta), s = std::sin(theta);
    if (body == 0.0f) {
      if (label_length) world_label(hx + len * c, hy - len * s, length_label(len), colour, 1);
    } else {
      // With a body, the end of len is where the body begins, so the length is written about a
      // third of the way along.
      if (label_length)
        world_label(wall.wall_thickness + hx + len * c / 3, hy - (len * s + j0 / 4) / 3, length_label(len), colour, 1);
      if (label_body) world_label(hx + (len + body) * c, hy - (len + body) * s + j0 / 4, length_label(body), colour, 1);
    }
  }

  // 5. The back inclination of the nailed block at the end of row 1.
  const real alpha = wall.body_back_inclination;
  // The arc is centred on the end of row 1 and so needs that row. The angle goes in with its sign
  // turned: alpha = -10 gives about 0.175 rad and the argument 3.
  if (alpha != 0.0f && n >= 1) {
    const real theta = rows[1][col_incl] * core::pi / 180.0f + beta;
    const real len = rows[1][col_length];
    draw_angle_arc(rows[1][col_hx] + len * std::cos(theta), rows[1][col_hy] - len * std::sin(theta),
                   -alpha * core::pi / 180.0f, alpha < 0.0f ? 3 : -3, 1.0f);
  }

  // 6. Inclinations of the rows.
  const real step = core::pi / 36.0f;
  for (int32 i = 1; i <= n; ++i) {
    const real incl = rows[i][col_incl];
    if (incl == 0.0f) continue;
    // Compares with the row directly before, even if that one was skipped too: 10.000, 10.004,
    // 10.008 draws one arc.
    if (i > 1 && std::fabs(incl - rows[i - 1][col_incl]) <= 0.005f) continue;
    const real hx = rows[i][col_hx], hy = rows[i][col_hy];
    const real theta = incl * core::pi / 180.0f + beta;
    // The reference line follows the wall's normal and, at 1.2 j0, ends outside the arc of radius
    // j0.
    const real ref_x = hx + 1.2f * j0 * std::cos(beta), ref_y = hy - 1.2f * j0 * std::sin(beta);
    line(hx, hy, ref_x, ref_y, colour);
    // The arc overshoots both the normal and the row by 15 degrees, so for a positive inclination
    // it crosses the two lines.
    const real start = beta - 15.0f * core::pi / 180.0f;
    const real stop = theta + 15.0f * core::pi / 180.0f;
    // An inclination of 10 degrees spans 40, which in steps of 5 makes 9 points; the 1e-4 keeps
    // rounding from losing the last one. The count is capped before the cast, and a negative or
    // NaN count gives no points.
    const real count = (stop - start) / step + 1.0f + 1e-4f;
    const int32 points = count > 0.0f ? static_cast<int32>(std::min(count, 1000.0f)) : 0;
    for (int32 k = 0; k < points; ++k) {
      const real phi = start + static_cast<real>(k) * step;
      const real px = hx + j0 * std::cos(phi), py = hy - j0 * std::sin(phi);
      if (k == 0)
        plot_move_to(px, py);
      else
        plot_line_to(px, py, colour);
    }
    world_label(ref_x, ref_y, angle_label(incl), 0, 1);
  }

  // 7. The batter of an inclined wall.
  if (wall.head_x != wall.foot_x) draw_angle_arc(wall.head_x, wall.head_y, -beta, 4, 1.0f);
}

}  // namespace pictures
