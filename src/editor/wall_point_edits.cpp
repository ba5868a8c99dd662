// Point edits of the wall-section view (kind 8): the wall head and foot, the head and the tip of
// each row and the end of each anchor body. Each edit writes the current section's working copy
// and its stored copy with data-item undo entries (old values first), then recomputes the
// section's geometry; value fields 3 and 4 take a row's length, inclination or anchor-body length.
#include <algorithm>
#include <cmath>

#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "editor/point_tools.h"
#include "editor/wall_points.h"
#include "gui/masks.h"
#include "gui/section_geometry.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "gui/wall_fields.h"
#include "kit/gm.h"
#include "kit/number_parse.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace editor {

namespace {

namespace item = core::undo_item;

task::CurrentWallSection& wall() { return task::current_wall_section; }
int32 section() { return task::wall_section_table.current_section; }
int32 row_count() { return std::clamp<int32>(wall().current_row_count, 0, task::max_rows); }
int32 row_table() { return core::wall_page_widgets.row_table; }

// The table column that shows row column c (the head point columns are not shown).
int32 shown_column(int32 c) { return c <= 8 ? c : c - 2; }

real& stored(int32 r, int32 c) { return task::wall_section_table.nail_tables[section()][r][c]; }

// A row value into the working table and the section's table.
void set_row_value(int32 r, int32 c, real value) {
  wall().nail_row_table[r][c] = value;
  stored(r, c) = value;
}

void push_row_cell(int32 r, int32 c) { gui::undo_record_item(item::row_cell, c, r, wall().nail_row_table[r][c]); }

// The batter of the wall: the angle of the line from foot to head against the vertical.
real wall_angle() {
  const task::CurrentWallSection& w = wall();
  return std::atan((w.head_x - w.foot_x) / (w.head_y - w.foot_y));
}

// Row r's direction: its inclination (degrees, column 4) added to the wall's batter.
real row_angle(int32 r) { return wall().nail_row_table[r][task::col_inclination] * core::pi / 180.0f + wall_angle(); }

// The point a distance `length` along row r from its head.
void along_row(int32 r, real length, real& x, real& y) {
  const auto& row = wall().nail_row_table[r];
  const real phi = row_angle(r);
  x = row[task::col_head_x] + length * std::cos(phi);
  y = row[task::col_head_y] - length * std::sin(phi);
}

// A row cell with its exact old value as a data item (the table's own record keeps only the
// shown decimals); the section of the cell is pushed after it, so that its undo comes first.
void set_row_cell_recorded(int32 r, int32 c, real value) {
  push_row_cell(r, c);
  gui::undo_record_item(item::cell_section, 0, 0, static_cast<real>(section()));
  set_row_value(r, c, value);
  gm::set_cell_setting(row_table(), shown_column(c), r, value);
  gm::draw_widget(row_table());
}

// The distances and head points of all rows as data items before an edit recomputes them, and
// before them the row count, undone after them: a recomputed distance of 0 or less drops its row,
// and the rows read back with a count too small would have their heads computed anew.
void push_row_heads() {
  gui::undo_record_item(item::section_row_count, 0, section(), static_cast<real>(row_count()));
  for (int32 r = 1; r <= row_count(); ++r) {
    push_row_cell(r, task::col_distance);
    push_row_cell(r, task::col_head_x);
    push_row_cell(r, task::col_head_y);
  }
  gui::undo_record_item(item::cell_section, 0, 0, static_cast<real>(section()));
}

// The recomputed distances and head points into the section's table, the distances shown.
void store_row_heads() {
  for (int32 r = 1; r <= row_count(); ++r) {
    for (const int32 c : {task::col_distance, task::col_head_x, task::col_head_y}) stored(r, c) = wall().nail_row_table[r][c];
    gm::set_cell_setting(row_table(), 1, r, wall().nail_row_table[r][task::col_distance]);
  }
  gm::draw_widget(row_table());
}

// A section value (foot or head point) through its row of the page's fields: its undo item, its
// stored copy and its entry.
void set_section_point(int n, real value) {
  for (const gui::WallField& f : gui::wall_fields) {
    if (f.value != n) continue;
    real& v = task::section_value(wall(), n);
    gui::undo_record_item(f.item, 0, section(), v);
    v = value;
    task::wall_section_table.section_values[section()][n] = value;
    gm::set_value_setting_real(core::wall_page_widgets.*f.entry, value);
  }
}

// The wall head or foot point. The rows keep their distances from a moved foot and their
// heights under a moved head (their distances follow from it).
void move_wall_point(bool head, real x, real y) {
  push_row_heads();
  set_section_point(head ? task::sv_head_x : task::sv_foot_x, x);
  set_section_point(head ? task::sv_head_y : task::sv_foot_y, y);
  gui::compute_section_geometry(head ? 16 : 15);
  store_row_heads();
}

// The head of row i moves to height y on the wall's centre line; the distances of row i and the
// row below follow from the heads' heights, so the other rows keep theirs.
void move_row_head(int32 i, real y) {
  push_row_heads();
  set_row_value(i, task::col_head_y, y);
  calc::build_wall_outline(section());
  const calc::WallOutline& o = calc::wall_outline;
  const real top_x = (o.x[2] + o.x[3]) / 2.0f, top_y = (o.y[2] + o.y[3]) / 2.0f;
  const real bottom_x = (o.x[1] + o.x[4]) / 2.0f, bottom_y = (o.y[1] + o.y[4]) / 2.0f;
  set_row_value(i, task::col_head_x, core::interpolate_linear(top_x, bottom_x, top_y, bottom_y, y));
  gui::compute_section_geometry(16);
  store_row_heads();
  gui::undo_record_item(item::current_section, 0, 0, static_cast<real>(section()));
}

// The tip of row i: its length and inclination from the head to the point.
void move_row_tip(int32 i, real x, real y) {
  const auto& row = wall().nail_row_table[i];
  const real dx = row[task::col_head_x] - x, dy = row[task::col_head_y] - y;
  if (dx == 0.0f && dy == 0.0f) return;  // a tip on the head gives the row no direction
  const real length = std::sqrt(dx * dx + dy * dy);
  const real inclination = (std::atan(-dy / dx) - wall_angle()) * 180.0f / core::pi;
  set_row_cell_recorded(i, task::col_length, length);
  set_row_cell_recorded(i, task::col_inclination, inclination);
  gui::compute_section_geometry(20);
  gui::undo_record_item(item::current_section, 0, 0, static_cast<real>(section()));
}

// The end of row i's anchor body: its length beyond the row's end.
void move_body_end(int32 i, real x, real y) {
  real ex = 0.0f, ey = 0.0f;
  along_row(i, wall().nail_row_table[i][task::col_length], ex, ey);
  set_row_cell_recorded(i, task::col_body_length, std::hypot(x - ex, y - ey));
  gui::compute_section_geometry(20);
  gui::undo_record_item(item::current_section, 0, 0, static_cast<real>(section()));
}

}  // namespace

int32 anchor_body_row(int32 j) {
  for (int32 r = 1; r <= row_count(); ++r)
    if (wall().nail_row_table[r][task::col_body_length] > 0.0f && --j == 0) return r;
  return 0;
}

WallPoint wall_point_of(int32 p) {
  const int32 n = row_count();
  if (p == 1) return {WallPoint::head, 0};
  if (p == 2) return {WallPoint::foot, 0};
  if (p >= 3 && p <= 2 * n + 2) return {p % 2 == 1 ? WallPoint::row_head : WallPoint::row_tip, (p - 1) / 2};
  const int32 r = p > 2 * n + 2 ? anchor_body_row(p - 2 * n - 2) : 0;
  return r > 0 ? WallPoint{WallPoint::body_end, r} : WallPoint{};
}

void add_wall_points(void (*add)(real, real)) {
  const task::CurrentWallSection& w = wall();
  add(w.head_x, w.head_y);
  add(w.foot_x, w.foot_y);
  for (int32 r = 1; r <= row_count(); ++r) {
    const auto& row = w.nail_row_table[r];
    real x = 0.0f, y = 0.0f;
    add(row[task::col_head_x], row[task::col_head_y]);
    along_row(r, row[task::col_length], x, y);
    add(x, y);
  }
  for (int32 r = 1; r <= row_count(); ++r) {
    const auto& row = w.nail_row_table[r];
    if (row[task::col_body_length] <= 0.0f) continue;
    real x = 0.0f, y = 0.0f;
    along_row(r, row[task::col_length] + row[task::col_body_length], x, y);
    add(x, y);
  }
}

bool edit_wall_point(int32 mode, real x, real y) {
  if (current_view() != View::wall) return false;
  if (mode == edit_delete || core::program_state.show_extreme != 0) return true;
  const WallPoint p = wall_point_of(editor_state.selected_point);
  switch (p.kind) {
    case WallPoint::head:
    case WallPoint::foot:
      move_wall_point(p.kind == WallPoint::head, x, y);
      break;
    case WallPoint::row_head:
      move_row_head(p.row, y);
      break;
    case WallPoint::row_tip:
      move_row_tip(p.row, x, y);
      break;
    case WallPoint::body_end:
      move_body_end(p.row, x, y);
      break;
    case WallPoint::none:
      return true;
  }
  gui::relayout_input_tables(2);
  pictures::redraw_current_graphic();
  return true;
}

// The column value field i writes for the selected point, 0 for none.
int32 wall_field_column(int32 i) {
  const WallPoint p = wall_point_of(editor_state.selected_point);
  if (p.kind == WallPoint::row_tip) return i == 3 ? task::col_length : task::col_inclination;
  if (p.kind == WallPoint::body_end && i == 3) return task::col_body_length;
  return 0;
}

bool write_wall_field(int32 i) {
  const int32 c = wall_field_column(i);
  if (c == 0) return false;
  const int32 r = wall_point_of(editor_state.selected_point).row;
  const int32 field = core::graphic_editor_widgets.value_fields[i];
  // The limits of the wall page's entries for a length and an inclination.
  const real minimum = c == task::col_inclination ? -45.0f : 0.0f;
  const real maximum = c == task::col_inclination ? 45.0f : c == task::col_length ? 100.0f : 0.0f;
  const real old = wall().nail_row_table[r][c];
  const kit::ReadNumber read = kit::check_number(gm::enq_value_setting(field), minimum, maximum);
  if (!read.taken()) {
    // Refused as the wall page's entry refuses it: the old value again, the reason in the status bar.
    gm::set_value_setting_real(field, old);
    gm::draw_widget(field);
    gm::set_status_bar_text(core::master_window_widgets.status_bar, 0, kit::refusal_text(read, minimum, maximum));
    return false;
  }
  if (read.value == old) return false;
  gui::undo_record_item(item::row_cell, c, r, old);
  gui::undo_record_item(item::cell_section, 0, 0, static_cast<real>(section()));
  set_row_value(r, c, read.value);
  gm::set_cell_setting(row_table(), shown_column(c), r, read.value);
  gm::draw_widget(row_table());
  gui::compute_section_geometry(20);
  return true;
}

void show_wall_fields() {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  for (int32 i = 3; i <= 4; ++i) {
    const int32 c = wall_field_column(i);
    const int32 r = wall_point_of(editor_state.selected_point).row;
    if (c > 0) gm::set_value_setting_real(w.value_fields[i], wall().nail_row_table[r][c]);
  }
}

}  // namespace editor
