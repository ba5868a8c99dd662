// What the task layer asks of the layers above it while it reads or defaults a task: the
// factors of a standard's design situations (the partial-factor tables of the calculation) and
// the rows of the current wall section laid out from its geometry. Both work on the task
// records alone. The program sets these hooks when it starts (app::install_layer_hooks); a
// call does nothing while its hook is not set.
#pragma once

#include "core/types.h"

namespace task {

struct TaskHooks {
  // The factors of EC 7:2009 (A) for the design situations and consequence classes the task
  // selects on the second polygonal page and the circle page, both states, written into the
  // task's factor fields.
  void (*set_situation_factors)() = nullptr;
  // The rows of the current wall section laid out anew after its foot and head point and the
  // back inclination of its nailed body were set; `records_only` puts back the working values
  // of the geometry (the wall outline) that the layout writes besides the task records.
  void (*lay_out_section_rows)(bool records_only) = nullptr;
};

// The hooks in force; set once when the program starts.
TaskHooks& task_hooks();

// The two calls through their hooks.
void set_situation_factors();
void lay_out_section_rows(bool records_only);

}  // namespace task
