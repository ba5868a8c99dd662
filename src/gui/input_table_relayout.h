// Relayout of the input tables: the used rows of a mask's tables made usable,
// the rest greyed, and the current wall section's name in the wall tab captions.
#pragma once

#include "core/types.h"

namespace gui {

// mask code: 0 all tables at start, 2 the nail table, 3 a layer table, 7 the
// section list, 13 the row colours of the nail table, ...
void relayout_input_tables(int32 mask);

}  // namespace gui
