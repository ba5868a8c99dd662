// The steps that "Wiederherstellen" gives back. Before an Undo takes a step back, what the
// program held after the step is kept: the task records and the wall outline; of the masks'
// widgets, of the readers' copies and of the kept sections what the Undo changes; the sketch's
// selection; and the entries the Undo pops with the text-slot count. A Redo puts all of it
// back, so that the task is the task after the step, bit for bit, the masks are as the step
// left them, cell for cell, and Undo takes the same step back again.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "calc/geometry/wall_outline_data.h"
#include "core/types.h"
#include "core/undo_buffer_data.h"
#include "gui/mask_data.h"
#include "kit/widget_contents.h"
#include "task/task_data.h"

namespace app {

// The steps kept at most. A step holds a copy of the task records (25.5 kB) and of the wall
// outline (3 kB), the widgets the Undo changed (a few hundred bytes to a few kB) and, for a
// section inserted or deleted, the kept sections (75 kB): 1000 typed values hold about 30 MB.
// Beyond this number the step undone first, the most recent edit, is given up.
inline constexpr std::size_t redo_step_capacity = 1000;

struct RedoStep {
  task::TaskData task;
  calc::WallOutline wall_outline;
  // The widgets of the masks that the Undo changed, as they were before it.
  std::vector<gm::WidgetContents> widgets;
  // The readers' copies and the sections kept by inserting and deleting, when the Undo
  // changed them.
  std::unique_ptr<gui::LayerTablePoints> layer_table_points;
  std::unique_ptr<gui::MergedPolygonTable> merged_polygon_table;
  std::unique_ptr<gui::KeptSections> kept_sections;
  // The sketch's selection: the sketch shown, its element and sub-element, the section drawn.
  int32 graphic_kind;
  int32 current_element;
  int32 current_subelement;
  int32 section_drawn;
  // The entries the Undo took back, oldest first, and the text slots in use before it.
  std::vector<core::UndoEntry> entries;
  int32 text_slot_count;
};

struct RedoSteps {
  // The step undone last at the back: the first a Redo gives back.
  std::deque<RedoStep> steps;
  // The task records as the last Undo or Redo left them. A task that differs from them at the
  // next Redo was changed outside the undo buffer (a section chosen), and the steps no longer
  // follow from it.
  task::TaskData task_after;
};

extern RedoSteps redo_steps;

}  // namespace app
