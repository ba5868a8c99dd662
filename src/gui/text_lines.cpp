// The description lines of the page "Texte": a blank line inserted before the grid's current
// line, or the current line deleted, in the grid and in the task together; each line whose text
// moved is recorded for undo in one group.
#include <string>

#include "core/text.h"
#include "core/undo_buffer.h"
#include "gui/masks.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 line_count = task::max_description_lines;

// The grid's current line (a line 0, none reported, counts as line 1), and the grid's texts
// taken into the lines and kept as the old texts of the undo entries.
int32 start(int32 grid, DescriptionLines& lines, DescriptionLines& backup) {
  int32 column = 0, row = 0;
  gm::enq_active_cell(grid, column, row);
  if (row < 1 || row > line_count) row = 1;
  for (int32 i = 1; i <= line_count; ++i) {
    std::string text;
    gm::enq_cell_setting_text(grid, 1, i, text);
    lines[i] = core::char_substr(text, 0, task::description_line_length);
    backup[i] = lines[i];
  }
  return row;
}

// The lines into the grid, each changed line recorded with its old text, the line kept current.
void finish(int32 grid, DescriptionLines& lines, const DescriptionLines& backup, int32 current) {
  for (int32 i = 1; i <= line_count; ++i) gm::set_cell_setting(grid, 1, i, lines[i]);
  core::undo_group_begin();
  for (int32 i = 1; i <= line_count; ++i) {
    // The recorder compares the cell with the old text and gives back the cell's text.
    std::string text = backup[i];
    undo_track_text_cell(grid, 1, i, text, task::description_line_length, undo_record);
    lines[i] = text;
  }
  core::undo_group_end();
  gm::draw_widget(grid);
  gm::set_active_cell(grid, 1, current);
}

}  // namespace

void insert_text_line(int32 text_grid, DescriptionLines& lines) {
  DescriptionLines backup{};
  const int32 c = start(text_grid, lines, backup);
  if (!core::is_blank(lines[line_count])) {
    gm::display_error_box("Eingabefehler", "Die Zeile 25 ist nicht leer, daher kann keine Zeile eingefügt werden");
    return;
  }
  for (int32 i = line_count - 1; i >= c; --i) lines[i + 1] = lines[i];
  lines[c] = "";
  finish(text_grid, lines, backup, c);
}

void delete_text_line(int32 text_grid, DescriptionLines& lines) {
  DescriptionLines backup{};
  const int32 c = start(text_grid, lines, backup);
  for (int32 i = c; i < line_count; ++i) lines[i] = lines[i + 1];
  lines[line_count] = "";
  finish(text_grid, lines, backup, c);
}

}  // namespace gui
