// The wall-section geometry of the masks: outline, row generation from the row
// spacing, head points, section values carried into the rows, row lengths
// aligned to the back face of the nailed body, and the copies of the rows in the
// section table and in the list of all rows. Every cell it sets is written with
// undo recording, so the nail table of the wall page and the task data agree.
#include "core/undo_buffer.h"
#include "gui/section_geometry.h"

#include <cmath>

#include "calc/geometry/intersections.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/shared_helpers.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

using task::CurrentWallSection;

// Message: a row head from row 2 on lies below the wall foot.
constexpr int32 row_below_foot_message = 7097;
// Undo items of the row table: a cell of a row (59) and the section it belongs to (58).
constexpr int32 item_row_cell = 59;
constexpr int32 item_cell_section = 58;
// Mask codes of the table relayout.
constexpr int32 relayout_rows = 2;
constexpr int32 relayout_row_colours = 13;

// Wall inclination against the vertical and the offsets of the air-side face.
struct WallAngle {
  real a;
  real ox;
  real oy;
};

WallAngle wall_angle(const CurrentWallSection& w) {
  const real dy = w.head_y - w.foot_y;
  const real t = w.wall_thickness;
  if (std::fabs(dy) > 0.0f) {
    const real a = std::atan((w.head_x - w.foot_x) / dy);
    return {a, t * std::cos(a), t * std::sin(a)};
  }
  return {0.0f, t, 0.0f};
}

// The nail table column that shows a column of the row table (0: not shown).
int32 table_column(int32 column) {
  if (column >= task::col_distance && column <= task::col_spring) return column;
  if (column == task::col_area) return 9;
  if (column == task::col_proof_stress) return 10;
  return 0;
}

int32 row_table() { return core::wall_page_widgets.row_table; }

// Sets a row value and writes its cell with undo recording.
void set_row_value(CurrentWallSection& w, int32 r, int32 column, real value) {
  w.nail_row_table[r][column] = value;
  const int32 shown = table_column(column);
  if (shown > 0) set_real_cell_with_undo(row_table(), shown, r, value);
}

void clear_row_value(CurrentWallSection& w, int32 r, int32 column) {
  w.nail_row_table[r][column] = 0.0f;
  const int32 shown = table_column(column);
  if (shown > 0) clear_real_cell_with_undo(row_table(), shown, r);
}

bool is_anchor_row(const CurrentWallSection& w, int32 r) { return w.nail_row_table[r][task::col_body_length] != 0.0f; }

bool anchor_wall() {
  const int32 s = task::wall_section_table.current_section;
  return task::wall_section_table.wall_type.contains(s) && task::wall_section_table.wall_type[s] == task::anchor_wall;
}

real radians(real degrees) { return degrees / 180.0f * core::pi; }

void write_outline(const CurrentWallSection& w, const WallAngle& g) {
  auto& o = calc::wall_outline;
  o.x[1] = w.head_x;
  o.y[1] = w.head_y;
  o.x[2] = w.foot_x;
  o.y[2] = w.foot_y;
  o.x[3] = w.foot_x - g.ox;
  o.y[3] = w.foot_y + g.oy;
  o.x[4] = w.head_x - g.ox;
  o.y[4] = w.head_y + g.oy;
  o.point_count = 4;
  o.first_base_index = 2;
  o.second_base_index = 3;
}

// Top of the wall centre line, from which row 1's distance is measured.
real centre_top_x(const CurrentWallSection& w, const WallAngle& g) { return w.head_x - g.ox / 2.0f; }
real centre_top_y(const CurrentWallSection& w, const WallAngle& g) { return w.head_y + g.oy / 2.0f; }

// Head points of rows 1..count from their distances; no cell is written.
void head_points_from_distances(CurrentWallSection& w, const WallAngle& g) {
  const real tan_a = std::tan(g.a);
  real x = centre_top_x(w, g);
  real y = centre_top_y(w, g);
  for (int32 r = 1; r <= w.current_row_count; ++r) {
    const real d = w.nail_row_table[r][task::col_distance];
    x = x - d * tan_a;
    y = y - d;
    w.nail_row_table[r][task::col_head_x] = x;
    w.nail_row_table[r][task::col_head_y] = y;
  }
}

// The section values a generated row receives, by its kind.
void give_section_values(CurrentWallSection& w, int32 r) {
  auto& row = w.nail_row_table[r];
  if (is_anchor_row(w, r)) {
    if (w.anchor_length != 0.0f) row[task::col_length] = w.anchor_length;
    if (w.anchor_inclination != 0.0f) row[task::col_inclination] = w.anchor_inclination;
    row[task::col_anchor_force] = w.anchor_force;
    row[task::col_spring] = w.anchor_spring;
    row[task::col_area] = w.anchor_area;
    row[task::col_proof_stress] = w.anchor_yield;
  } else {
    if (w.nail_length > 0.0f) row[task::col_length] = w.nail_length;
    row[task::col_inclination] = w.nail_inclination;
    row[task::col_nail_force] = w.bond_limit_force;
    row[task::col_spring] = w.nail_spring;
    row[task::col_area] = w.nail_area;
    row[task::col_proof_stress] = w.nail_yield;
  }
  for (int32 c : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) set_real_cell_with_undo(row_table(), table_column(c), r, row[c]);
}

// True when a row holds nothing besides its distance and head point.
bool row_is_empty(const CurrentWallSection& w, int32 r) {
  for (int32 c : {2, 3, 4, 5, 6, 7, 8, 11, 12}) {
    if (w.nail_row_table[r][c] != 0.0f) return false;
  }
  return true;
}

void align_to_back_face(CurrentWallSection& w, const WallAngle& g);

// Rows regenerated from the first-row distance and the row spacing.
void generate_rows(CurrentWallSection& w, const WallAngle& g) {
  if (!(w.row_spacing > 0.0f)) return;
  const int32 q = w.current_row_count;
  const real tan_a = std::tan(g.a);
  auto& rows = w.nail_row_table;

  rows[1][task::col_distance] = w.first_row_distance;
  rows[1][task::col_head_x] = centre_top_x(w, g) - w.first_row_distance * tan_a;
  rows[1][task::col_head_y] = centre_top_y(w, g) - w.first_row_distance;
  int32 n = 1;
  while (n < task::max_rows && rows[n][task::col_head_y] - w.row_spacing > w.foot_y) {
    rows[n + 1][task::col_distance] = w.row_spacing;
    rows[n + 1][task::col_head_x] = rows[n][task::col_head_x] - w.row_spacing * tan_a;
    rows[n + 1][task::col_head_y] = rows[n][task::col_head_y] - w.row_spacing;
    ++n;
  }
  for (int32 r = 1; r <= n; ++r) give_section_values(w, r);
  w.current_row_count = n;

  // Rows no longer generated lose their values; their head points stay.
  for (int32 r = n + 1; r <= q; ++r) {
    for (int32 c : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) clear_row_value(w, r, c);
  }
  // New rows that received nothing are dropped again, from the last one up to the
  // first that holds a value.
  for (int32 r = n; r > q; --r) {
    if (!row_is_empty(w, r)) break;
    rows[r][task::col_distance] = 0.0f;
    gm::set_cell_setting(row_table(), 1, r, 0.0f);
    w.current_row_count = r - 1;
  }
  relayout_input_tables(relayout_rows);
  if (w.body_back_inclination != 0.0f) align_to_back_face(w, g);
}

// One section value carried into the rows of one kind (or both).
enum class row_kind { nails, anchors, both };

void carry_value(CurrentWallSection& w, int32 column, real nail_value, real anchor_value, row_kind kinds,
                 bool nail_only_when_positive = false) {
  for (int32 r = 1; r <= w.current_row_count; ++r) {
    const bool anchor = is_anchor_row(w, r);
    if (anchor && kinds == row_kind::nails) continue;
    if (!anchor && kinds == row_kind::anchors) continue;
    if (!anchor && nail_only_when_positive && !(nail_value > 0.0f)) continue;
    set_row_value(w, r, column, anchor ? anchor_value : nail_value);
  }
}

void carry_body_length(CurrentWallSection& w) {
  const bool all_rows = anchor_wall();
  for (int32 r = 1; r <= w.current_row_count; ++r) {
    if (all_rows || w.nail_row_table[r][task::col_body_length] > 0.0f) {
      set_row_value(w, r, task::col_body_length, w.anchor_body_length);
    }
  }
}

real row_end_x(const CurrentWallSection& w, const WallAngle& g, int32 r) {
  const auto& row = w.nail_row_table[r];
  return row[task::col_head_x] + row[task::col_length] * std::cos(g.a + radians(row[task::col_inclination]));
}

real row_end_y(const CurrentWallSection& w, const WallAngle& g, int32 r) {
  const auto& row = w.nail_row_table[r];
  return row[task::col_head_y] - row[task::col_length] * std::sin(g.a + radians(row[task::col_inclination]));
}

real distance(real xa, real ya, real xb, real yb) {
  const real dx = xb - xa;
  const real dy = yb - ya;
  return std::sqrt(dx * dx + dy * dy);
}

// Row lengths of the wall's own kind aligned to the back face of the nailed body,
// which passes through the end of the last row of that kind.
void align_to_back_face(CurrentWallSection& w, const WallAngle& g) {
  const int32 n = w.current_row_count;
  if (n < 2) return;
  const bool anchors = anchor_wall();
  auto own_kind = [&](int32 r) {
    const real body = w.nail_row_table[r][task::col_body_length];
    return anchors ? body > 0.0f : body == 0.0f;
  };
  int32 reference = n;
  for (int32 r = n; r >= 1; --r) {
    if (own_kind(r)) {
      reference = r;
      break;
    }
  }
  const real ex = row_end_x(w, g, reference);
  const real ey = row_end_y(w, g, reference);
  const real b = w.body_back_inclination;

  for (int32 r = n - 1; r >= 1; --r) {
    if (!own_kind(r)) continue;
    const real hx = w.nail_row_table[r][task::col_head_x];
    const real hy = w.nail_row_table[r][task::col_head_y];
    const real rx = row_end_x(w, g, r);
    const real ry = row_end_y(w, g, r);
    if (b == 0.0f) {
      // The row's axis cut with the vertical through the reference end.
      if (rx == hx) continue;
      const real y = core::interpolate_linear(hy, ry, hx, rx, ex);
      set_row_value(w, r, task::col_length, distance(hx, hy, ex, y));
    } else {
      const real m = std::tan((0.5f - b / 180.0f) * core::pi);
      real xs = 0.0f;
      real ys = 0.0f;
      int32 flag = calc::no_crossing;
      // The slope-line family: its only vertical slopes are the steep ones, whereas the line
      // family would take a back face of about 32.5 degrees (slope 1.5708) for a vertical one.
      calc::intersect_slope_line_segment(ex, ey, m, hx, hy, rx, ry, xs, ys, flag);
      if (flag == calc::crossing_found) set_row_value(w, r, task::col_length, distance(hx, hy, xs, ys));
    }
  }
}

// The back inclination of the nailed body taken from the wall, with its entry.
void back_inclination_from_wall(CurrentWallSection& w, const WallAngle& g) {
  const real value = g.a / core::pi * 180.0f;
  const int32 entry = core::wall_page_widgets.body_inclination_field;
  real shown = 0.0f;
  undo_track_value(entry, shown, 0);
  gm::set_value_setting_real(entry, value);
  undo_track_value(entry, shown, gui::undo_record);
  w.body_back_inclination = value;
}

// Distances recomputed from the head heights of the rows (a row point was moved).
void distances_from_head_heights(CurrentWallSection& w, const WallAngle& g) {
  auto& rows = w.nail_row_table;
  if (w.current_row_count < 1) return;
  const int32 section = task::wall_section_table.current_section;
  core::undo_push(0, item_row_cell, task::col_distance, 1, rows[1][task::col_distance]);
  core::undo_push(0, item_cell_section, 0, 0, static_cast<real>(section));
  // Row 1 is measured from the top of the wall centre line, as its head point is.
  set_row_value(w, 1, task::col_distance, centre_top_y(w, g) - rows[1][task::col_head_y]);
  for (int32 r = 2; r <= w.current_row_count; ++r) {
    rows[r][task::col_distance] = rows[r - 1][task::col_head_y] - rows[r][task::col_head_y];
  }
}

void report_rows_below_foot(const CurrentWallSection& w) {
  for (int32 r = 2; r <= w.current_row_count; ++r) {
    if (w.nail_row_table[r][task::col_head_y] < w.foot_y) core::report_message(row_below_foot_message);
  }
}

// Stores the rows into the current section's slot and rebuilds the list of all rows.
void common_end(const CurrentWallSection& w) {
  auto& table = task::wall_section_table;
  const int32 s = table.current_section;
  if (s > 0 && table.nail_row_count.contains(s)) {
    table.nail_row_count[s] = w.current_row_count;
    for (int32 r = 1; r <= w.current_row_count; ++r) table.nail_tables[s][r] = w.nail_row_table[r];
  }
  auto& all = task::all_nail_rows;
  int32 k = 0;
  for (int32 section = 1; section <= table.section_count && section <= task::max_sections; ++section) {
    for (int32 r = 1; r <= table.nail_row_count[section] && r <= task::max_rows; ++r) {
      ++k;
      all.rows[k] = table.nail_tables[section][r];
      all.entry_section[k] = section;
      all.entry_row[k] = r;
      all.position[section][r] = k;
    }
  }
  all.entry_count = k;
  relayout_input_tables(relayout_row_colours);
  gm::draw_widget(row_table());
}

}  // namespace

void compute_section_geometry(int32 mode) {
  CurrentWallSection& w = task::current_wall_section;
  const WallAngle g = wall_angle(w);
  switch (mode) {
    case -1:
      write_outline(w, g);
      head_points_from_distances(w, g);
      break;
    case 0:
    case 1:
      write_outline(w, g);
      generate_rows(w, g);
      break;
    case 2:
    case 3:
      generate_rows(w, g);
      break;
    case 4:
      carry_value(w, task::col_length, w.nail_length, w.anchor_length, row_kind::both, true);
      if (w.body_back_inclination != 0.0f) align_to_back_face(w, g);
      break;
    case 5:
      carry_value(w, task::col_inclination, w.nail_inclination, w.anchor_inclination, row_kind::both);
      if (w.body_back_inclination != 0.0f) align_to_back_face(w, g);
      break;
    case 6:
      carry_value(w, task::col_nail_force, w.bond_limit_force, 0.0f, row_kind::nails);
      break;
    case 7:
      align_to_back_face(w, g);
      break;
    case 8:
      head_points_from_distances(w, g);
      report_rows_below_foot(w);
      break;
    case 9:
      back_inclination_from_wall(w, g);
      break;
    case 10:
      carry_value(w, task::col_spring, w.nail_spring, w.anchor_spring, row_kind::both);
      break;
    case 12:
      carry_value(w, task::col_anchor_force, 0.0f, w.anchor_force, row_kind::anchors);
      break;
    case 13:
      carry_value(w, task::col_prestress, 0.0f, w.prestress_force, row_kind::anchors);
      break;
    case 14:
      carry_body_length(w);
      break;
    case 15:
      head_points_from_distances(w, g);
      break;
    case 16:
      distances_from_head_heights(w, g);
      break;
    case 17:
      carry_value(w, task::col_area, w.nail_area, w.anchor_area, row_kind::both);
      break;
    case 18:
      carry_value(w, task::col_proof_stress, w.nail_yield, w.anchor_yield, row_kind::both);
      break;
    default:
      break;
  }
  common_end(w);
}

}  // namespace gui
