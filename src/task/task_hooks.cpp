// The task layer's calls of the layers above it, each through its hook.
#include "task/task_hooks.h"

namespace task {

TaskHooks& task_hooks() {
  static TaskHooks hooks;
  return hooks;
}

void set_situation_factors() {
  if (task_hooks().set_situation_factors != nullptr) task_hooks().set_situation_factors();
}

void lay_out_section_rows(bool records_only) {
  if (task_hooks().lay_out_section_rows != nullptr) task_hooks().lay_out_section_rows(records_only);
}

}  // namespace task
