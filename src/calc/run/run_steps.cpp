// The list of all rows rebuilt for a run, the length of one row, and the recording of
// the steps a run calls.
#include "calc/run/run_steps.h"

#include "core/area_registry.h"
#include "task/task_data.h"

namespace calc {

std::function<void(const std::string& step)> run_step_listener;
PELLISTO_RESET_AREA(run_step_listener);

// The number n runs on across sections: with 2 rows in section 1 and 3 in section 2, row 1 of
// section 2 becomes entry 3 and the count ends at 5. Entries beyond the new count keep their old
// contents.
void rebuild_all_nail_rows() {
  const task::WallSectionTable& table = task::wall_section_table;
  task::AllNailRows& all = task::all_nail_rows;
  int32 n = 0;
  for (int32 s = 1; s <= table.section_count && s <= task::max_sections; ++s) {
    for (int32 r = 1; r <= table.nail_row_count[s] && r <= task::max_rows; ++r) {
      ++n;
      for (int c = 1; c <= task::shown_row_columns; ++c) all.rows[n][c] = table.nail_tables[s][r][c];
      all.entry_section[n] = s;
      all.entry_row[n] = r;
      all.position[s][r] = n;
    }
  }
  all.entry_count = n;
}

// The entry must be one numbered by rebuild_all_nail_rows, because its stored section and row
// select the table cell written here. The input_lengths stay untouched, so the entered length can
// be given back later.
void set_entry_length(int32 entry, real length) {
  task::AllNailRows& all = task::all_nail_rows;
  all.rows[entry][task::col_length] = length;
  const int32 s = all.entry_section[entry];
  const int32 r = all.entry_row[entry];
  task::wall_section_table.nail_tables[s][r][task::col_length] = length;
  if (s == task::wall_section_table.current_section) {
    task::current_wall_section.nail_row_table[r][task::col_length] = length;
  }
}

// Arguments 2 and 0 give "name(2,0)", an empty list gives "name()".
void note_run_step(const char* name, std::initializer_list<int32> arguments) {
  if (!run_step_listener) return;
  std::string step = name;
  step += '(';
  bool first = true;
  for (int32 a : arguments) {
    if (!first) step += ',';
    step += std::to_string(a);
    first = false;
  }
  step += ')';
  run_step_listener(step);
}

}  // namespace calc
