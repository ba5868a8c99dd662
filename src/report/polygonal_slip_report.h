// The rows of the polygonal slip-surface tables shared by the results chapter
// and the short results printout: a stage row, the final-state row and the
// footnotes of the markers the rows carried.
#pragma once

#include "core/types.h"

namespace report {

// The markers the rows of one table carried.
struct PolygonalMarks {
  bool star = false;           // "*": the stage flag
  bool no_tension = false;     // "<0 (1": stage value 5 at 0 or below
  bool no_resistance = false;  // "(2": eta and stage value 0 both 0
  bool block = false;          // "(3": the block check governs the stage
};

// The form of a table: the results chapter's or the short printout's.
enum class PolygonalForm { long_form, short_form };

// Writes the row of set m and state s (0 the final state) into the table; the values of the
// result record are read, never changed.
void write_polygonal_stage_row(int32 m, int32 s, PolygonalForm form, PolygonalMarks& marks);
// The final state of set m: messages 7132/7133 of the marked rows, then the no-safety or
// no-load text or the final-state row.
void write_polygonal_final_state(int32 m, PolygonalForm form, PolygonalMarks& marks);
// The footnotes of the table of set m.
void write_polygonal_footnotes(int32 m, PolygonalForm form, const PolygonalMarks& marks);

// The shown value: eta for global safety, else the utilisation 1/eta (0 when eta is 0).
real shown_safety_value(real eta);

}  // namespace report
