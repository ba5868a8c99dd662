// The table grid helpers of the masks: row looks, the active cell, the value-entry recorder,
// cell writes with undo recording, and the merged polygon table of the page "Listen", whose
// work arrays and flags live in the masks' working areas.
#include "gui/table_grid_helpers.h"
#include "core/undo_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"

namespace gui {

LayerTablePoints layer_table_points{};
PELLISTO_RESET_AREA(layer_table_points);
MergedPolygonTable merged_polygon_table{};
PELLISTO_RESET_AREA(merged_polygon_table);
WallReaderState wall_reader_state{};
PELLISTO_RESET_AREA(wall_reader_state);

namespace {

constexpr int32 usable_background = 0xFFFFFF;
constexpr int32 spare_colour = 0xEEEEEE;
constexpr int32 black = 0;
constexpr int merged_line_points = task::max_points;
// Rows of the merged table: abscissae, groundwater, final surface, initial surface, layers.
constexpr int abscissa_row = 1;
constexpr int groundwater_row = 2;
constexpr int final_surface_row = 3;
constexpr int initial_surface_row = 4;
constexpr int first_layer_row = 5;
constexpr int groundwater_work_line = 1;
constexpr int initial_work_line = 2;

// One line of the merged table: its point count and coordinates.
struct LineRef {
  int32& count;
  task::PointCoords& x;
  task::PointCoords& y;
};

LineRef line_of_row(const MergedLines& lines, int row) {
  switch (row) {
    case groundwater_row:
      return {lines.work_lines.point_count[groundwater_work_line], lines.work_lines.x[groundwater_work_line],
              lines.work_lines.y[groundwater_work_line]};
    case initial_surface_row:
      return {lines.work_lines.point_count[initial_work_line], lines.work_lines.x[initial_work_line],
              lines.work_lines.y[initial_work_line]};
    default: {
      const int l = row == final_surface_row ? 0 : row - initial_surface_row;
      return {lines.layer_lines.point_count[l], lines.layer_lines.line_x[l], lines.layer_lines.line_y[l]};
    }
  }
}

int last_row(const MergedLines& lines) { return initial_surface_row + std::clamp(lines.layer_count, 0, 20); }

// The rows in the order in which the fill merges their abscissae.
int merge_order(int i) {
  if (i == 1) return groundwater_row;
  if (i == 2) return initial_surface_row;
  return i == 3 ? final_surface_row : i + 1;
}

}  // namespace

bool masks_active() { return core::program_state.masks_ready == 1; }

void set_table_rows_active(int32 table, int32 row_limit, int32 used_rows, int32 columns, int32 single_row) {
  if (table <= 0) return;
  const int32 free_row = std::min(used_rows + 1, row_limit);
  for (int32 r = 1; r <= free_row; ++r) {
    if (single_row > 0 && r != single_row) continue;
    for (int32 c = 1; c <= columns; ++c) activate_table_cell(table, c, r);
  }
  if (free_row + 1 > row_limit) return;
  for (int32 r = free_row + 1; r <= row_limit; ++r) {
    if (single_row > 0 && r != free_row + 1) continue;
    for (int32 c = 1; c <= columns; ++c) grey_table_cell(table, c, r);
  }
}

void activate_table_cell(int32 table, int32 column, int32 row) {
  if (table <= 0) return;
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, column, row, a);
  bool changed = false;
  if (a.marking != 0) a.marking = 0, changed = true;
  if (a.foreground != black) a.foreground = black, changed = true;
  if (a.background != usable_background) a.background = usable_background, a.foreground = black, changed = true;
  if (changed) gm::set_cell_attribs(table, column, row, a);
}

void grey_table_cell(int32 table, int32 column, int32 row) {
  if (table <= 0) return;
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, column, row, a);
  bool changed = false;
  if (a.marking != 0) a.marking = 0, changed = true;
  if (a.foreground != spare_colour) a.foreground = spare_colour, changed = true;
  if (a.background != spare_colour) a.background = spare_colour, changed = true;
  if (changed) gm::set_cell_attribs(table, column, row, a);
}

void clear_table_cell(int32 table, int32 column, int32 row) { gm::clear_array_cell(table, column, row); }

void store_active_cell() {
  gm::ActionState state;
  gm::enq_action_state(state);
  core::program_state.active_widget = state.widget;
  core::program_state.active_row = state.row;
  core::program_state.active_column = state.column;
}

void embed_in_cell(int32 table, int32 column, int32 row, int32 widget) {
  if (table <= 0) return;
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, column, row, a);
  if (a.embedded_widget == widget) return;
  a.embedded_widget = widget;
  gm::set_cell_attribs(table, column, row, a);
}

void set_status_from_toggle(int32 toggle, int32 flag) {
  if (flag != 1) return;
  int32 on = 0;
  gm::enq_toggle_switch(toggle, on);
  gm::set_widget_status(toggle, on == 1 ? 2 : 1);
}

void undo_track_count(int32 entry, int32& field, int32 flag) {
  real value = static_cast<real>(field);
  undo_track_value(entry, value, flag);
  // A count the entry holds unchanged keeps its stored value (a large one is not exact as a real).
  if (value == static_cast<real>(field) || !(std::fabs(value) < 2.0e9f)) return;
  field = static_cast<int32>(std::trunc(value));
  const real whole = static_cast<real>(field);
  if (entry != 0 && held_value(entry) != whole) gm::set_value_setting_real(entry, whole);
}

void undo_track_value(int32 entry, real& field, int32 flag) {
  const real current = held_value(entry);
  core::program_state.focus_widget = flag == gui::undo_record ? entry : 0;
  if (current != field && flag == gui::undo_record && entry != 0) {
    core::program_state.data_modified = 1;
    undo_record_widget(entry, core::undo_kind_value_entry, 0, 0, field);
  }
  field = current;
}

namespace {

// The nail table shows the rows of the current section. A command's change of its cells (a paste,
// a cut) is recorded as a typed change of the rows is, as data items of that section with the
// exact values it held before: with the group's first such cell its row count, every cell of its
// rows (the heads that follow changed distances as well) and the points of the wall outline, and
// the section on top, so that Undo puts the rows back into that section whichever is shown then.
bool record_row_table_cell(int32 table) {
  core::UndoBuffer& b = core::undo_buffer;
  if (table != core::wall_page_widgets.row_table || b.group_open != 1 || b.replaying == 1 || b.recording_suspended == 1)
    return false;
  const int32 group = b.group_counter;
  for (int32 n = b.entry_count; n >= 1 && b.group[n] == group; --n)
    if (b.kind[n] == core::undo_item::section_row_count) return true;
  const int32 s = task::wall_section_table.current_section;
  const task::CurrentWallSection& c = task::current_wall_section;
  namespace item = core::undo_item;
  undo_record_item(item::section_row_count, 0, s, static_cast<real>(c.current_row_count));
  // The rows in use as the page holds them, those below as the section keeps them.
  const auto& kept = task::wall_section_table.nail_tables[s];
  for (int32 r = 1; r <= task::max_rows; ++r)
    for (int32 k = 1; k <= task::row_columns; ++k)
      undo_record_item(item::row_cell, k, r, r <= c.current_row_count ? c.nail_row_table[r][k] : kept[r][k]);
  constexpr int32 outline_points = 4;
  for (int32 p = 1; p <= outline_points; ++p) {
    undo_record_item(item::outline_x, 0, p, calc::wall_outline.x[p]);
    undo_record_item(item::outline_y, 0, p, calc::wall_outline.y[p]);
  }
  undo_record_item(item::cell_section, 0, 0, static_cast<real>(s));
  return true;
}

// A command's cell of a layer's bottom table beyond the last layer (a paste there): the read that
// follows the command, with the recorders silent, makes that layer the last. The layer count is
// recorded with the group's cells, once, so that Undo takes the layers added away with the line.
void record_layer_count_for_cell(int32 table) {
  core::UndoBuffer& b = core::undo_buffer;
  if (b.group_open != 1 || b.replaying == 1 || b.recording_suspended == 1) return;
  const int32 layers = task::soil_layer_table.layer_count;
  int32 layer = 0;
  for (int32 k = 1; k <= task::max_layers && layer == 0; ++k)
    if (core::soil_layer_mask_widgets.layer_bottom_tables[k] == table) layer = k;
  if (layer <= layers) return;
  for (int32 n = b.entry_count; n >= 1 && b.group[n] == b.group_counter; --n)
    if (b.kind[n] == core::undo_item::layer_count) return;
  undo_record_item(core::undo_item::layer_count, 0, 0, static_cast<real>(layers));
}

}  // namespace

ShownCell read_shown_cell(int32 table, int32 column, int32 row) {
  ShownCell cell;
  std::string text;
  gm::enq_cell_setting_text(table, column, row, text);
  cell.empty = text.find_first_not_of(' ') == std::string::npos;
  if (!cell.empty) gm::enq_cell_setting_real(table, column, row, cell.value);
  return cell;
}

void record_cell_change(int32 table, int32 column, int32 row, const ShownCell& before, bool as_real) {
  const ShownCell now = read_shown_cell(table, column, row);
  if (now.empty == before.empty && std::memcmp(&now.value, &before.value, sizeof now.value) == 0) return;
  gm::CellAttributes attributes;
  gm::enq_cell_attribs(table, column, row, attributes);
  int32 kind = core::undo_kind_real_cell;
  real old = before.value;
  if (before.empty) {
    kind = core::undo_kind_empty_cell;
  } else if (attributes.decimals == 0 && !as_real) {
    kind = core::undo_kind_int_cell;
    old = std::trunc(before.value);
  }
  core::program_state.data_modified = 1;
  if (record_row_table_cell(table)) return;
  undo_record_widget(table, kind, column, row, old);
  record_layer_count_for_cell(table);
}

void set_real_cell_with_undo(int32 table, int32 column, int32 row, real value) {
  // A cell that showed nothing is emptied again by Undo: a 0 left there would be a point.
  if (read_shown_cell(table, column, row).empty) {
    gm::set_cell_setting(table, column, row, value);
    record_cell_change(table, column, row, ShownCell{}, true);
    return;
  }
  real shown = 0.0f;
  gui::undo_track_real_cell(table, column, row, shown, 0);
  gm::set_cell_setting(table, column, row, value);
  gui::undo_track_real_cell(table, column, row, shown, gui::undo_record);
}

void clear_real_cell_with_undo(int32 table, int32 column, int32 row) {
  // A cell that showed 0 is recorded too: emptied, it would end its line where Undo must not.
  const ShownCell before = read_shown_cell(table, column, row);
  gm::clear_array_cell(table, column, row);
  record_cell_change(table, column, row, before, true);
}

void set_text_cell_with_undo(int32 table, int32 column, int32 row, const std::string& text) {
  constexpr int32 cell_text_length = 255;
  std::string shown;
  gui::undo_track_text_cell(table, column, row, shown, cell_text_length, 0);
  gm::set_cell_setting(table, column, row, text);
  gui::undo_track_text_cell(table, column, row, shown, cell_text_length, gui::undo_record);
}

void read_real_cell(int32 table, int32 column, int32 row, real& value, bool shown) {
  if (!shown) {
    // A row below the stored ones counts as empty before, unless the last read took the value
    // it still shows: that is no change, and recording it at every read would make each read a
    // step of its own. A value typed there is recorded as a cell that was empty, so that Undo
    // empties it again rather than leaving a 0 that would be a point of the line.
    const ShownCell now = read_shown_cell(table, column, row);
    if (!now.empty && std::memcmp(&now.value, &value, sizeof now.value) == 0) return;
    record_cell_change(table, column, row, ShownCell{}, true);
    value = now.empty ? 0.0f : now.value;
    return;
  }
  gui::undo_track_real_cell(table, column, row, value, gui::undo_record);
}

int32 read_point_table(int32 table, int32 old_count, task::PointCoords& x, task::PointCoords& y) {
  int32 count = 0;
  for (int32 i = 1; i <= task::max_points; ++i) {
    const ShownCell shown_x = read_shown_cell(table, 1, i);
    const ShownCell shown_y = read_shown_cell(table, 2, i);
    const bool empty = shown_x.empty && shown_y.empty;
    if (i > old_count && !empty) {
      // A row behind the line's end that holds something adds a point, whatever its values (a
      // typed 0 as well, which the task may already hold there from an earlier point). The row
      // that ended the line was empty: both its cells are recorded as cells that were empty, the
      // one still empty too (a 0 typed there later changes no value and is no step), so that Undo
      // empties the row and the line ends there. The rows behind it showed what they show now
      // (a cut row left them, a command that wrote them recorded its cells): Undo leaves them.
      core::program_state.data_modified = 1;
      if (i == old_count + 1) {
        undo_record_widget(table, core::undo_kind_empty_cell, 1, i, 0.0f);
        undo_record_widget(table, core::undo_kind_empty_cell, 2, i, 0.0f);
      }
      x[i] = shown_x.value;
      y[i] = shown_y.value;
    } else {
      read_real_cell(table, 1, i, x[i], i <= old_count);
      read_real_cell(table, 2, i, y[i], i <= old_count);
    }
    if (empty) break;
    count = i;
  }
  // A value typed behind the line's end stays there untaken.
  gm::InputContent before;
  if (gm::take_input_before(table, before) && before.row > count) gui::undo_track_untaken_input(before);
  return count;
}

void write_point_table(int32 table, int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  const int32 points = std::clamp(count, 0, task::max_points);
  for (int32 p = 1; p <= points; ++p) {
    set_real_cell_with_undo(table, 1, p, x[p]);
    set_real_cell_with_undo(table, 2, p, y[p]);
  }
  for (int32 p = points + 1; p <= task::max_points; ++p) {
    clear_real_cell_with_undo(table, 1, p);
    clear_real_cell_with_undo(table, 2, p);
  }
}

void clear_layer_list_copies() { merged_polygon_table = MergedPolygonTable{}; }

void fill_merged_polyline_table(int32 table, const MergedLines& lines, int32 mode) {
  MergedPolygonTable& m = merged_polygon_table;
  if (mode > 0) {
    for (int r = 1; r <= merged_rows; ++r)
      for (int c = 1; c <= merged_columns; ++c) gm::clear_array_cell(table, c, r);
  }
  m.merged_point_count = 0;
  for (int r = 1; r <= merged_rows; ++r) {
    m.fill_values[r].fill(0.0f);
    m.merged_table_flags[r].fill(0);
  }
  // The abscissae of every line, each once; beyond 99 columns further abscissae are dropped.
  const int rows = last_row(lines);
  for (int i = 1; i <= rows - 1; ++i) {
    const LineRef line = line_of_row(lines, merge_order(i));
    const int points = std::clamp(line.count, 0, merged_line_points);
    for (int p = 1; p <= points; ++p) {
      const real x = line.x[p];
      bool known = false;
      for (int c = 1; c <= m.merged_point_count && !known; ++c) known = m.fill_values[abscissa_row][c] == x;
      if (known || m.merged_point_count == merged_columns) continue;
      m.merged_point_count += 1;
      m.fill_values[abscissa_row][m.merged_point_count] = x;
      if (m.merged_point_count > 1) m.merged_table_flags[abscissa_row][m.merged_point_count] = 1;
    }
  }
  // Ascending abscissae; each column's row-1 flag goes with it. A pair is swapped only when it
  // is in strict reverse order, with a NaN after every number, so that the sort ends for any values.
  const auto before = [](real a, real b) { return a < b || (!std::isnan(a) && std::isnan(b)); };
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int c = 1; c < m.merged_point_count; ++c) {
      if (!before(m.fill_values[abscissa_row][c + 1], m.fill_values[abscissa_row][c])) continue;
      std::swap(m.fill_values[abscissa_row][c], m.fill_values[abscissa_row][c + 1]);
      std::swap(m.merged_table_flags[abscissa_row][c], m.merged_table_flags[abscissa_row][c + 1]);
      swapped = true;
    }
  }
  for (int c = 1; c <= m.merged_point_count; ++c)
    set_real_cell_with_undo(table, c, abscissa_row, m.fill_values[abscissa_row][c]);
  // The abscissae end at the first empty cell: columns of an earlier fill beyond them go.
  for (int c = m.merged_point_count + 1; c <= merged_columns; ++c) gm::clear_array_cell(table, c, abscissa_row);
  for (int r = groundwater_row; r <= rows; ++r) {
    const LineRef line = line_of_row(lines, r);
    const int points = std::clamp(line.count, 0, merged_line_points);
    for (int p = 1; p <= points; ++p) {
      for (int c = 1; c <= m.merged_point_count; ++c) {
        if (m.fill_values[abscissa_row][c] != line.x[p]) continue;
        m.fill_values[r][c] = line.y[p];
        set_real_cell_with_undo(table, c, r, line.y[p]);
        m.merged_table_flags[r][c] = 1;
      }
    }
  }
  gm::draw_widget(table);
}

void read_table_into_array(int32 table, int32 frame, const MergedLines& lines, int32& groundwater_present) {
  MergedPolygonTable& m = merged_polygon_table;
  core::undo_group_begin();
  // The used columns end before the first empty abscissa cell after the first column; an
  // abscissa of 0 between negative and positive ones is a column like any other.
  int used = 0;
  for (int c = 1; c <= merged_columns; ++c) {
    std::string text;
    gm::enq_cell_setting_text(table, c, abscissa_row, text);
    if (c > 1 && text.find_first_not_of(' ') == std::string::npos) break;
    real x = m.read_values[abscissa_row][c];
    gui::undo_track_real_cell(table, c, abscissa_row, x, gui::undo_record);
    m.read_values[abscissa_row][c] = x;
    used = c;
  }
  const int32 groundwater_before = lines.work_lines.point_count[groundwater_work_line];
  const int rows = last_row(lines);
  for (int r = groundwater_row; r <= rows; ++r) {
    const LineRef line = line_of_row(lines, r);
    int points = 0;
    for (int c = 1; c <= used; ++c) {
      // The stored y the cell is compared with: that of the point it holds now.
      const int next = std::min(points + 1, merged_line_points);
      real y = line.y[next];
      gui::undo_track_real_cell(table, c, r, y, gui::undo_record);
      m.read_values[r][c] = y;
      const bool holds_point = c == 1 || c == used || y != 0.0f || m.merged_table_flags[r][c] == 1;
      if (!holds_point || points == merged_line_points) continue;
      points += 1;
      line.x[points] = m.read_values[abscissa_row][c];
      line.y[points] = y;
    }
    if (r == groundwater_row) {
      const bool kept = groundwater_before > 0 && points > 1;
      line.count = kept ? points : 0;
      groundwater_present = kept ? 1 : 2;
    } else {
      line.count = points;
    }
  }
  // The last layer's line gets a second point from the last used column.
  const LineRef last = line_of_row(lines, rows);
  if (rows >= first_layer_row && last.count == 1 && used >= 1) {
    const real x = m.read_values[abscissa_row][used];
    const real y = m.read_values[rows][used];
    if (last.x[2] != x || last.y[2] != y) core::program_state.data_modified = 1;
    last.x[2] = x;
    last.y[2] = y;
    last.count = 2;
  }
  fill_terrain_tables(1);
  core::undo_group_end();
  gm::clear_graphics_frame(frame);
}

void show_toggle_field(int32 toggle, int32 field) {
  if (field == task::toggle_on) gm::set_toggle_switch(toggle, 1);
  if (field == task::toggle_off) gm::set_toggle_switch(toggle, 0);
}

void show_list_field(int32 list, int32& field) {
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  if (highest > 0) {
    const int32 offered = std::clamp(field, 1, highest);
    if (offered != field) core::program_state.data_modified = 1;
    field = offered;
  }
  gm::set_list_entry(list, gm::list_select, field);
}

}  // namespace gui
