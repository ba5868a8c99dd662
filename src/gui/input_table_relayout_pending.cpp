// Pending body of the table relayout until the input masks are built: the
// relayout only changes how table rows look, so nothing is needed before then.
#include "gui/input_table_relayout.h"

namespace gui {

void relayout_input_tables(int32 /*mask*/) {}

}  // namespace gui
