// What laying out the rows of the current wall section changed: the row cells it set or
// cleared, in the order it did so, for the masks to show with their undo entries.
#pragma once

#include <vector>

#include "core/types.h"

namespace calc {

// How a row cell was changed: set to its value, cleared, or set to 0 as a row that was
// generated without values is dropped again (shown, but not a change of the task).
enum class row_cell_change { set, cleared, dropped };

// One changed cell: row, column of the nail row table and the value it took.
struct RowCellChange {
  int32 row;
  int32 column;
  row_cell_change change;
  real value;
};

struct SectionRowsChanges {
  std::vector<RowCellChange> cells;
  // The rows were laid out again from the definition values (their count may have changed).
  bool rows_laid_out = false;
  // The back inclination of the nailed body was taken from the wall (mode 9).
  bool back_inclination_from_wall = false;
};

}  // namespace calc
