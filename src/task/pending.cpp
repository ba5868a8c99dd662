// Bodies of task services whose parts are not built yet.
#include "task/task.h"

namespace task {

// The export dialog is not built yet: its handles stay 0.
void build_export_dialog() {}

// The export dialog is not built yet: nothing is shown or exported.
void run_export_dialog(int32 /*widget*/) {}

}  // namespace task
