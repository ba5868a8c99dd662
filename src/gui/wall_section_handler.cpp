// The handler of the page "Wand": choosing, inserting and deleting wall sections in the section
// list, the rows of the nail and anchor table inserted and deleted, the page read back into the
// task after every other action, and the help, picture and sketch of the widget touched.
#include <string>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/wall_fields.h"
#include "gui/wall_sections.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

namespace {

using W = core::WallPageWidgets;

constexpr int32 plain_kind = 1;
constexpr int32 select_kind = 0;
constexpr int32 change_kind = 2;
constexpr int32 relayout_row_table = 2;
constexpr int32 relayout_sections = 7;
constexpr int32 relayout_row_colours = 13;

const W& page() { return core::wall_page_widgets; }
core::SketchState& sketch() { return core::program_state.sketch_state; }

void show_help(const std::string& key) { show_help_topic(core::program_paths.help_text_path, key); }

void show_picture(int32 number, int32 option) {
  pictures::draw_picture(sketch().picture_frame, core::program_paths.picture_library_path, number, option);
}

void redraw_sketch() {
  pictures::draw_wall_sketch();
  gino::flush_graphics();
}

// The whole current section drawn, no row highlighted.
void highlight_nothing() {
  sketch().section_drawn = task::wall_section_table.current_section;
  sketch().current_element = 0;
  sketch().current_subelement = -1;
  redraw_sketch();
}

// The section list: help and picture; a row other than the current one chosen with the select
// callback becomes the current section and is shown, the page read back first so that nothing
// typed into the section left is lost.
void section_list_action(int32 kind) {
  show_help("[HELP Absch]");
  show_picture(70, 0);
  task::WallSectionTable& t = task::wall_section_table;
  const int32 row = core::program_state.active_row;
  if (kind == select_kind && row > 0 && row <= task::max_sections && row != t.current_section) {
    read_wall_section_mask();
    note_section_left(row);
    show_wall_section(row);
  }
  if (kind == change_kind) gm::set_active_widget(page().foot_x_field);
  highlight_nothing();
  refresh_graphic_editor_frame();
}

// A value entry of the three sub-pages: its help, its picture and, for most, the sketch.
void field_action(int32 widget) {
  for (const WallField& f : wall_fields) {
    if (page().*f.entry != widget) continue;
    show_help(f.help);
    show_picture(f.picture, f.picture_variant);
    if (f.sketch) highlight_nothing();
    return;
  }
}

// The nail and anchor table: help and picture by the column, the touched row highlighted (its
// index among the rows of all sections).
void row_table_action() {
  const int32 column = core::program_state.active_column;
  const int32 row = core::program_state.active_row;
  static const char* const help[] = {"[HELP tNagl1]", "[HELP tNagl2]", "[HELP tNagl2]", "[HELP tNagl3]",
                                     "[HELP tNagl4]", "[HELP tNagl4]", "[HELP tNagl5]", "[HELP tNagl5]",
                                     "[HELP tNagl7]", "[HELP tNagl7]"};
  static constexpr int32 pictures[] = {0, 57, 56, 20, 23, 58, 59, 60, 72, 73};
  if (column >= 1 && column <= task::shown_row_columns) {
    show_help(help[column - 1]);
    if (column == 1) {
      if (row == 1) show_picture(15, 1);
      if (row >= 2) show_picture(16, 1);
    } else {
      show_picture(pictures[column - 1], column == 4 ? 2 : 1);
    }
  }
  const task::WallSectionTable& t = task::wall_section_table;
  int32 before = 0;
  for (int32 s = 1; s < t.current_section && s <= task::max_sections; ++s) before += t.nail_row_count[s];
  core::program_state.show_extreme = 0;
  sketch().current_element = before + row;
  sketch().section_drawn = t.current_section;
  sketch().current_subelement = -1;
  redraw_sketch();
}

// A row inserted or deleted in the table with the recorders silent, then the page read back as
// after a typed change: the row count and the cells that moved are recorded as this section's
// (with the head points and the outline they drive), so that an Undo after another section was
// chosen, an empty one too, puts them back into this section and not into the one shown then.
template <class Operation>
void row_operation(Operation operation) {
  // The read finds the row count in the table; the count the operation set is put back first, so
  // that the read records its change.
  int32& rows = task::current_wall_section.current_row_count;
  const int32 before = rows;
  without_undo_recording(operation);
  rows = before;
  read_wall_section_mask();
  relayout_input_tables(relayout_row_table);
  redraw_sketch();
}

}  // namespace

void show_wall_section(int32 s) {
  task::WallSectionTable& t = task::wall_section_table;
  t.current_section = s;
  show_section_in_page(s);
  set_section_headings(t.section_names[s]);
  relayout_input_tables(relayout_row_table);
  relayout_input_tables(relayout_sections);
  relayout_input_tables(relayout_row_colours);
}

void handle_wall_sections_mask(int32 widget, int32 kind) {
  core::program_state.active_widget = widget;
  const W& w = page();
  if (widget == 0) return;
  if (widget == w.section_table || widget == w.row_table) {
    store_active_cell();
    core::program_state.active_widget = widget;
  }
  if (widget == w.section_table) section_list_action(kind);
  if (widget == w.insert_section_button && kind == plain_kind) {
    insert_wall_section();
  } else if (widget == w.delete_section_button && kind == plain_kind) {
    // The page shows the sections as they now stand: read back without entries, so that the
    // names the list no longer shows are no step of their own before the deletion's.
    delete_wall_section();
    without_undo_recording(read_wall_section_mask);
    return;
  }
  read_wall_section_mask();
  warn_of_sizes_beyond_model();
  field_action(widget);
  if (widget == w.row_table) row_table_action();
  const int32 rows = task::current_wall_section.current_row_count;
  if (widget == w.insert_row_button && kind == select_kind && rows > 1) {
    row_operation([&w] {
      insert_table_point(w.row_table, task::max_rows, task::current_wall_section.current_row_count,
                         task::shown_row_columns);
    });
  }
  if (widget == w.delete_row_button && kind == select_kind && rows > 0) row_operation(delete_nail_row);
}

}  // namespace gui
