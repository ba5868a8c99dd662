// Bodies of program-frame services whose parts are not built yet.
#include <string>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/gm.h"

namespace app {

// The tabulator key's handler is not built yet: the active widget and cell stay.
void get_active_cell() {}

}  // namespace app
