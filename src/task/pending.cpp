// Bodies of task services whose parts are not built yet.
#include "task/task.h"

namespace task {

// The recent-task list is not built yet: nothing is read or added, so a run leaves no list behind.
void load_recent_tasks() {}
void add_recent_task(int32 /*mode*/) {}
void fill_recent_tasks_tree(int32 /*tree*/) {}

}  // namespace task
