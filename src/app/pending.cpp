// Bodies of program-frame services whose parts are not built yet.
#include <string>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/gm.h"

namespace app {

// The edit commands are not built yet: the clipboard stays as it is.
void edit_copy(int32& /*block_columns*/, int32& /*block_rows*/) {}
void edit_paste(int32& /*block_columns*/, int32& /*block_rows*/) {}
void get_active_cell() {}
void edit_delete() {}
void edit_cut(int32& /*block_columns*/, int32& /*block_rows*/) {}
void edit_copy_cells(int32& /*first_column*/, int32& /*first_row*/, int32& /*block_columns*/, int32& /*block_rows*/) {}
void get_cell_selection(int32& /*first_column*/, int32& /*first_row*/, int32& /*columns*/, int32& /*rows*/) {}
void clear_cell_range(int32 /*first_column*/, int32 /*first_row*/, int32 /*columns*/, int32 /*rows*/) {}

}  // namespace app
