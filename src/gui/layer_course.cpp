// "Verlauf in der Wand erzeugen": the part of a layer's bottom line in the region of the wall
// rebuilt. Between the last point in front of the wall and the first point behind its head the
// line runs on the wall line of every section and, between two sections, on the final ground
// surface; the result goes into the layer's table with undo.
#include <algorithm>
#include <vector>

#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/undo_buffer.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr real offset = 0.005f;
constexpr int32 relayout_layer_tables = 3;
// The new course would give the line more points than its table holds.
constexpr int32 message_course_too_long = 9994;

struct Point {
  real x;
  real y;
};

struct Section {
  real foot_x, foot_y, head_x, head_y, thickness;
};

Section section(int32 j) {
  const auto& v = task::wall_section_table.section_values[j];
  return {v[task::sv_foot_x], v[task::sv_foot_y], v[task::sv_head_x], v[task::sv_head_y], v[task::sv_wall_thickness]};
}

// The wall line of a section at height y; a section whose foot and head lie at one height has
// no such line (the caller skips it).
real wall_x(const Section& s, real y) { return core::interpolate_linear(s.head_x, s.foot_x, s.head_y, s.foot_y, y); }

bool spans(const Section& s, real y) { return s.foot_y != s.head_y && s.foot_y <= y && y <= s.head_y; }

// The points on the final ground surface where it crosses height y between two sections.
void ground_between_sections(int32 sections, real y, std::vector<Point>& out) {
  const task::LayerLines& l = task::layer_lines;
  const int32 m = std::clamp(l.point_count[0], 0, task::max_points);
  if (m < 2) return;
  for (int32 j = 2; j <= sections; ++j) {
    if (!(section(j).head_y < y && y < section(j - 1).foot_y)) continue;
    for (int32 i = 2; i <= m; ++i) {
      const real y0 = l.line_y[0][i - 1], y1 = l.line_y[0][i];
      if (y0 < y && y <= y1) {
        const real x = core::interpolate_linear(l.line_x[0][i - 1], l.line_x[0][i], y0, y1, y);
        out.push_back({x + offset, y});
      }
    }
  }
}

}  // namespace

void generate_layer_course_in_wall(int32 layer) {
  const int32 k = layer;
  if (k < 1 || k > task::max_layers) return;
  task::LayerLines& l = task::layer_lines;
  const int32 n = std::clamp(l.point_count[k], 0, task::max_points);
  if (n < 2) return;
  const int32 sections = std::clamp(task::wall_section_table.section_count, 1, task::max_sections);
  const Section lowest = section(sections);
  const Section top = section(1);
  int32 a = 0, b = 0;
  for (int32 p = 1; p <= n; ++p)
    if (l.line_x[k][p] < lowest.foot_x - lowest.thickness) a = p;
  for (int32 p = n; p >= 1; --p)
    if (l.line_x[k][p] > top.head_x) b = p;
  // Without a point in front of the wall and one behind its head there is no part in the wall.
  if (a == 0 || b == 0 || b <= a) return;
  const real xb = l.line_x[k][b], yb = l.line_y[k][b];
  if (!(yb > lowest.foot_y)) return;

  std::vector<Point> course;
  for (int32 p = 1; p <= a; ++p) course.push_back({l.line_x[k][p], l.line_y[k][p]});
  const real y = l.line_y[k][a];
  for (int32 j = 1; j <= sections; ++j)
    if (spans(section(j), y)) course.push_back({wall_x(section(j), y) - offset, y});
  ground_between_sections(sections, y, course);
  const int32 m = std::clamp(l.point_count[0], 0, task::max_points);
  for (int32 i = 1; i <= m; ++i) {
    const real xg = l.line_x[0][i], yg = l.line_y[0][i];
    if (xg > course.back().x && xg < xb && yg <= yb) course.push_back({xg, yg});
  }
  for (int32 j = 1; j <= sections; ++j)
    if (spans(section(j), yb)) course.push_back({wall_x(section(j), yb), yb});
  ground_between_sections(sections, yb, course);
  for (int32 p = b; p <= n; ++p) course.push_back({l.line_x[k][p], l.line_y[k][p]});

  // The line and its table hold 30 points: a longer course is refused, the line stays.
  if (course.size() > static_cast<std::size_t>(task::max_points)) {
    show_refusal_box(message_course_too_long);
    return;
  }
  const int32 count = static_cast<int32>(course.size());
  l.point_count[k] = count;
  for (int32 p = 1; p <= count; ++p) {
    l.line_x[k][p] = course[static_cast<std::size_t>(p - 1)].x;
    l.line_y[k][p] = course[static_cast<std::size_t>(p - 1)].y;
    layer_table_points.x[k][p] = l.line_x[k][p];
    layer_table_points.y[k][p] = l.line_y[k][p];
  }
  const int32 table = core::soil_layer_mask_widgets.layer_bottom_tables[k];
  core::undo_group_begin();
  write_point_table(table, count, l.line_x[k], l.line_y[k]);
  core::undo_group_end();
  relayout_input_tables(relayout_layer_tables);
  gm::draw_widget(table);
  core::SketchState& s = core::program_state.sketch_state;
  s.section_drawn = 0;
  s.current_element = k;
  pictures::draw_terrain_sketch();
  gino::flush_graphics();
}

}  // namespace gui
