// The handler of the page "Lasten": every action on its tables, buttons and row toggles reads
// both load tables into the task; a table shows its help, picture and the loads sketch with the
// touched load highlighted, and the buttons insert or delete a load row.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/load_fields.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

void show_table_help(const char* key, int32 picture) {
  core::ProgramState& ps = core::program_state;
  show_help_topic(core::program_paths.help_text_path, key);
  pictures::draw_picture(ps.sketch_state.picture_frame, core::program_paths.picture_library_path, picture,
                         ps.active_column);
}

// The loads sketch with load `element` highlighted (the area loads follow the line loads).
void loads_sketch(int32 element) {
  core::program_state.sketch_state.current_element = element;
  pictures::draw_loads_sketch();
  gino::flush_graphics();
}

// A row operation, then the tables read back without undo entries for the rows it moved; one
// undo step with what the reading switched off elsewhere (the report's surface loads once the
// last load is gone).
void row_operation(const LoadTableField& t, void (*operation)(const LoadTableField&), int32 first_element) {
  core::undo_group_begin();
  const task::ReportSectionFlags flags = task::report_section_flags;
  const bool variable = any_variable_load_row();
  operation(t);
  without_undo_recording(read_load_tables);
  // The last variable load deleted: the slip surfaces are taken without variable loads.
  if (variable && !any_variable_load_row()) set_variable_loads_switch(task::toggle_off);
  for (int32 i = 1; i <= task::report_flag_count; ++i)
    if (flags[i] != task::report_section_flags[i])
      undo_record_item(core::undo_item::report_section_flag, 0, i, static_cast<real>(flags[i]));
  core::undo_group_end();
  loads_sketch(first_element + core::program_state.active_row);
}

constexpr int max_value_columns = 4;
constexpr int32 stage_text_length = 8;

// What one row of a load table shows: its real cells (empty or a value), its toggle, the
// position of its stage list and the text of its stage cell.
struct RowContents {
  bool empty[max_value_columns + 1] = {true, true, true, true, true};
  real values[max_value_columns + 1] = {};
  int32 toggle = 0;
  int32 position = 0;
  std::string stage_text;
};

RowContents row_contents(const LoadTableField& t, int32 r) {
  RowContents row;
  for (int32 c = 1; c <= t.value_columns; ++c) {
    std::string text;
    gm::enq_cell_setting_text(t.widget(), c, r, text);
    row.empty[c] = core::trim_right(text).empty();
    gm::enq_cell_setting_real(t.widget(), c, r, row.values[c]);
  }
  gm::enq_toggle_switch(t.toggle(r), row.toggle);
  row.position = gm::enq_list_status(t.stage_list(r));
  gm::enq_cell_setting_text(t.widget(), t.stage_column(), r, row.stage_text);
  return row;
}

// Writes a row's contents into row r, every changed cell, toggle and list recorded for undo;
// a row with a load carries its toggle and stage list in their cells.
void write_row(const LoadTableField& t, int32 r, const RowContents& row) {
  bool loaded = false;
  for (int32 c = 1; c <= t.value_columns; ++c) {
    if (row.empty[c]) {
      clear_real_cell_with_undo(t.widget(), c, r);
    } else {
      set_real_cell_with_undo(t.widget(), c, r, row.values[c]);
    }
    loaded = loaded || row.values[c] != 0.0f;
  }
  const int32 toggle = t.toggle(r);
  int32 state = 0;
  gui::undo_track_toggle(toggle, state, 0, 0);
  gm::set_toggle_switch(toggle, row.toggle);
  gm::set_text_setting(toggle, !loaded ? "" : row.toggle == 1 ? "ja" : "nein");
  gui::undo_track_toggle(toggle, state, 0, gui::undo_record);
  const int32 list = t.stage_list(r);
  int32 position = 0;
  gui::undo_track_list(list, t.stage_column(), r, position, 0);
  gm::set_list_entry(list, gm::list_select, row.position);
  gui::undo_track_list(list, t.stage_column(), r, position, gui::undo_record);
  std::string text;
  gui::undo_track_text_cell(t.widget(), t.stage_column(), r, text, stage_text_length, 0);
  if (core::trim_right(row.stage_text).empty()) {
    gm::clear_array_cell(t.widget(), t.stage_column(), r);
  } else {
    gm::set_cell_setting(t.widget(), t.stage_column(), r, row.stage_text);
  }
  gui::undo_track_text_cell(t.widget(), t.stage_column(), r, text, stage_text_length, gui::undo_record);
  embed_in_cell(t.widget(), t.toggle_column(), r, loaded ? toggle : 0);
  embed_in_cell(t.widget(), t.stage_column(), r, loaded ? list : 0);
}

// The row and column of the table's current cell (0 counts as 1).
void current_cell(const LoadTableField& t, int32& row, int32& column) {
  gm::enq_active_cell(t.widget(), column, row);
  row = std::max(row, 1);
  column = std::max(column, 1);
}

// The rows from `first` on written anew from their contents, in one undo group (a caller's open
// group is joined); the table laid out, redrawn and its cell (c, r) made current again.
void rewrite_rows(const LoadTableField& t, int32 first, const std::vector<RowContents>& rows, int32 r, int32 c) {
  const bool own_group = core::undo_buffer.group_open == 0;
  if (own_group) core::undo_group_begin();
  for (std::size_t i = 0; i < rows.size(); ++i) write_row(t, first + static_cast<int32>(i), rows[i]);
  if (own_group) core::undo_group_end();
  relayout_input_tables(t.relayout);
  gm::draw_widget(t.widget());
  gm::set_active_cell(t.widget(), c, r);
  core::program_state.active_row = r;
  core::program_state.active_column = c;
  core::program_state.data_modified = 1;
}

// A load inserted before the current row: rows r to the last load move one row down, row r keeps
// its load, so that rows r and r + 1 hold it and the upper one can be edited.
void insert_row(const LoadTableField& t) {
  int32 r = 0, c = 0;
  current_cell(t, r, c);
  if (t.count() >= t.rows) {
    char size[8];
    std::snprintf(size, sizeof size, "%3d", t.rows);
    gm::display_error_box("Eingabefehler", std::string("Die Zeile") + size +
                                               " wird verwendet, daher kann keine weitere eingefügt werden");
    return;
  }
  std::vector<RowContents> moved;
  for (int32 row = r; row <= t.count(); ++row) moved.push_back(row_contents(t, row));
  t.count() += 1;
  rewrite_rows(t, r + 1, moved, r, c);
}

// The current row's load deleted: the rows below it move one row up, the last row is emptied.
void delete_row(const LoadTableField& t) {
  int32 r = 0, c = 0;
  current_cell(t, r, c);
  if (r < 1 || r > t.count()) return;
  gm::set_active_cell(t.widget(), c, t.rows);
  std::vector<RowContents> moved;
  for (int32 row = r + 1; row <= t.count(); ++row) moved.push_back(row_contents(t, row));
  moved.push_back(RowContents{});
  // The row that falls off the end is cleared with undo items of its own.
  undo_record_item(core::undo_item::load_variable, t.undo_table, t.count(), static_cast<real>(t.variable(t.count())));
  undo_record_item(core::undo_item::load_from_stage, t.undo_table, t.count(),
                   static_cast<real>(t.from_stage(t.count())));
  t.variable(t.count()) = 0;
  t.from_stage(t.count()) = 0;
  t.count() -= 1;
  rewrite_rows(t, r, moved, r, c);
}

}  // namespace

void insert_line_load_row() { insert_row(line_load_field); }
void delete_line_load_row() { delete_row(line_load_field); }
void insert_area_load_row() { insert_row(area_load_field); }
void delete_area_load_row() { delete_row(area_load_field); }

void handle_loads_tab(int32 widget, int32 /*kind*/) {
  core::ProgramState& ps = core::program_state;
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  ps.active_widget = widget;
  if (widget == 0) return;
  if (widget == w.line_load_table || widget == w.area_load_table) {
    store_active_cell();
    ps.active_widget = widget;
  }
  read_load_tables();
  // The loads sketch numbers the loads of the tables one after the other.
  int32 first_element = 0;
  for (const LoadTableField& t : load_fields) {
    if (widget == t.widget()) {
      show_table_help(t.help, t.picture);
      loads_sketch(ps.active_row + first_element);
      return;
    }
    const bool loaded = t.count() > 0;
    if (widget == w.*t.insert_button) {
      if (loaded) row_operation(t, insert_row, first_element);
      return;
    }
    if (widget == w.*t.delete_button) {
      if (loaded) row_operation(t, delete_row, first_element);
      return;
    }
    first_element += t.count();
  }
}

}  // namespace gui
