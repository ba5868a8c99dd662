// The circles evaluated as units on the workers of a parallel step (run_circle_units in
// calc/slip/slip_circles.h): what the evaluation of a circle in a unit notes for the main thread,
// and the stores of slices that the main thread makes again from a unit's log.
#pragma once

#include "calc/slip/slip_results_data.h"
#include "core/types.h"

namespace calc {

// One more call of the circle evaluation in a unit on a worker, and its outcome (CircleOutcome):
// added to the analysis' counts on the main thread after the unit's log.
void count_unit_call();
void count_unit_outcome(int32 outcome);
// A unit on a worker took the situation as the load case of the circle step: the main thread's
// task record takes it after the unit's log.
void note_unit_situation_taken();
// The safety of a slot of the stored slices of the critical circle as the stores on this thread
// left it: in a unit on a worker those of its units so far, from the main thread's at the start.
real slot_safety(int32 slot);
// The store of a unit on a worker, as store_circle_slices takes it: made on the main thread in
// the order of the units, where the slot still takes the circle there (its lowest safety may
// have come from an earlier unit).
void note_circle_slices(int32 stage, int32 slot, real safety, const StoredCircleSlices& kept, const real* angles,
                        const real* base_cos, const real* marks);

// Of the circle evaluation (calc/slip/slip_circles.cpp):
// Stores slices kept by copy_circle_slices into a slot of the stored slices of the critical
// circle, with the safety, the base inclinations and the levels of the bases from their
// cosines (slice j at j - 1; the lever arm of every base is the radius), and the row marks of
// the circle's final evaluation (entry i at i - 1; none without `marks`). The slot keeps what
// it holds beyond the circle's slices: `kept` takes it over first. A unit on a worker notes it.
void store_circle_slices(int32 stage, int32 slot, real safety, StoredCircleSlices& kept, const real* angles,
                         const real* base_cos, const real* marks);
// The slot of the stored critical slices that a circle of this safety takes, 0 none.
int32 critical_slices_slot(int32 stage, real safety);

}  // namespace calc
