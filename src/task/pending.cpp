// Bodies of task services whose parts are not built yet.
#include "task/task.h"

namespace task {}  // namespace task
