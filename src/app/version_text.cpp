// The program's version text in the about box's version line, from which the new-version check
// and the report header read it back.
#include "app/app.h"
#include "core/dialog_widgets.h"
#include "kit/gm.h"

namespace app {

void set_version_text() { gm::set_text_setting(core::dialog_widgets.version_text_line, core::version_text); }

}  // namespace app
