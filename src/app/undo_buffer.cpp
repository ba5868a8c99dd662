// The Undo command: the old values of the most recent entry or group written back into
// their widgets (data items through the editor), then every mask read back. Before it, what
// the program holds is kept as a step (app/redo_steps_data.h); the Redo command puts the step
// back (the task records, the widgets and copies the Undo changed, the sketch's selection)
// and its entries into the buffer.
#include "app/undo_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "app/redo_steps_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/widget_contents.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_file.h"
#include "task/task_data.h"

namespace app {

RedoSteps redo_steps{};
PELLISTO_RESET_AREA(redo_steps);

namespace {

using core::program_state;
using core::undo_buffer;

constexpr int32 position_factor = 10000;
const char* const nothing_to_undo = "Keine Eingabe mehr, die rückgängig gemacht werden kann.";
const char* const nothing_to_redo = "Keine Eingabe mehr, die wiederhergestellt werden kann.";

// Integer part of a stored real (slot numbers, toggle states).
int32 whole(real value) { return static_cast<int32>(std::trunc(value)); }

// The menu entry "Wiederherstellen" greyed while there is nothing to redo.
void show_redo_available() {
  const int32 entry = core::master_window_widgets.menu_redo;
  const int32 status = redo_steps.steps.empty() ? gm::status_grey : gm::status_available;
  if (gm::enq_widget_status(entry) != status) gm::set_widget_status(entry, status);
}

// The widgets of the masks: every page of the main tab box.
int32 masks_root() { return core::master_window_widgets.main_tab_box; }

// The bytes the task's file holds, the task left as it is (the writer's routine sets a few
// working values).
std::string file_bytes_of_task() {
  const auto kept = std::make_unique<task::TaskData>(task::capture_task_data());
  std::string bytes = task::task_file_bytes();
  task::install_task_data(*kept);
  return bytes;
}

// A record without text compared byte for byte, so that no change of sign or bit goes unseen.
template <class T>
bool same_bytes(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// What the program holds before an Undo, kept for the step; the whole masks, the readers'
// copies and the kept sections beside it until the Undo shows what it changed.
struct BeforeUndo {
  RedoStep step;
  std::vector<gm::WidgetContents> widgets;
  std::unique_ptr<gui::LayerTablePoints> layer_table_points;
  std::unique_ptr<gui::MergedPolygonTable> merged_polygon_table;
  std::unique_ptr<gui::KeptSections> kept_sections;
};

BeforeUndo state_before_undo(int32 first) {
  const core::SketchState& sketch = program_state.sketch_state;
  BeforeUndo b;
  RedoStep& step = b.step;
  step.task = task::capture_task_data();
  step.wall_outline = calc::wall_outline;
  step.graphic_kind = sketch.graphic_kind;
  step.current_element = sketch.current_element;
  step.current_subelement = sketch.current_subelement;
  step.section_drawn = sketch.section_drawn;
  step.entries = core::undo_entries_from(first);
  step.text_slot_count = undo_buffer.text_slot_count;
  b.widgets = gm::capture_widget_contents(masks_root());
  b.layer_table_points = std::make_unique<gui::LayerTablePoints>(gui::layer_table_points);
  b.merged_polygon_table = std::make_unique<gui::MergedPolygonTable>(gui::merged_polygon_table);
  b.kept_sections = std::make_unique<gui::KeptSections>(gui::kept_sections);
  return b;
}

// The step that puts back what was kept: of the masks and the copies what changed since.
RedoStep changed_since(BeforeUndo before) {
  RedoStep& step = before.step;
  step.widgets = gm::changed_widget_contents(before.widgets);
  if (!same_bytes(gui::layer_table_points, *before.layer_table_points))
    step.layer_table_points = std::move(before.layer_table_points);
  if (!same_bytes(gui::merged_polygon_table, *before.merged_polygon_table))
    step.merged_polygon_table = std::move(before.merged_polygon_table);
  if (!(gui::kept_sections == *before.kept_sections)) step.kept_sections = std::move(before.kept_sections);
  return std::move(step);
}

// The step on top of the others, with what the Undo changed as it was before. A full store
// gives up the step undone first.
void keep_redo_step(BeforeUndo before) {
  if (redo_steps.steps.size() >= redo_step_capacity) redo_steps.steps.pop_front();
  redo_steps.steps.push_back(changed_since(std::move(before)));
  redo_steps.task_after = task::capture_task_data();
  show_redo_available();
}

void install(const RedoStep& step) {
  task::install_task_data(step.task);
  calc::wall_outline = step.wall_outline;
  gm::restore_widget_contents(step.widgets);
  if (step.layer_table_points != nullptr) gui::layer_table_points = *step.layer_table_points;
  if (step.merged_polygon_table != nullptr) gui::merged_polygon_table = *step.merged_polygon_table;
  if (step.kept_sections != nullptr) gui::kept_sections = *step.kept_sections;
  core::SketchState& sketch = program_state.sketch_state;
  sketch.graphic_kind = step.graphic_kind;
  sketch.current_element = step.current_element;
  sketch.current_subelement = step.current_subelement;
  sketch.section_drawn = step.section_drawn;
}

// Writes the old value of entry n back into its widget, or its data item into the task.
// Returns the widget of a table or entry whose redraw ends the Undo (0 for other kinds).
int32 undo_entry(int32 n) {
  const int32 widget = undo_buffer.widget[n];
  const int32 kind = undo_buffer.kind[n];
  const real old_value = undo_buffer.old_value[n];
  const int32 column = undo_buffer.cell_position[n] % position_factor;
  const int32 row = undo_buffer.cell_position[n] / position_factor;
  switch (kind) {
    case core::undo_kind_real_cell:
    case core::undo_kind_int_cell:
      gm::set_cell_setting(widget, column, row, old_value);
      gm::draw_widget(widget);
      break;
    case core::undo_kind_empty_cell:
      gm::clear_array_cell(widget, column, row);
      gm::draw_widget(widget);
      break;
    case core::undo_kind_text_cell: {
      const int32 slot = whole(old_value);
      undo_buffer.text_slot_count = slot;
      gm::clear_array_cell(widget, column, row);
      if (undo_buffer.text_slots.contains(slot))
        gm::set_cell_setting(widget, column, row, undo_buffer.text_slots[slot]);
      gm::draw_widget(widget);
      break;
    }
    case core::undo_kind_text_entry: {
      const int32 slot = whole(old_value);
      undo_buffer.text_slot_count = slot;
      if (undo_buffer.text_slots.contains(slot)) gm::set_text_setting(widget, undo_buffer.text_slots[slot]);
      gm::draw_widget(widget);
      undo_buffer.text_slot_count = std::max(0, undo_buffer.text_slot_count - 1);
      break;
    }
    case core::undo_kind_value_entry:
      gm::set_value_setting_real(widget, old_value);
      gm::draw_widget(widget);
      break;
    case core::undo_kind_cleared_entry:
      gm::clear_value_entry(widget);
      gm::draw_widget(widget);
      break;
    case core::undo_kind_toggle:
      gm::set_toggle_switch(widget, whole(old_value) == 1 ? 1 : 0);
      gm::draw_widget(widget);
      break;
    case core::undo_kind_list:
      gm::set_list_entry(widget, gm::list_select, whole(old_value));
      gm::draw_widget(widget);
      break;
    default:
      if (kind >= core::undo_first_data_item) editor::undo_data_item(widget, kind, column, row, old_value);
      break;
  }
  return kind >= core::undo_kind_real_cell && kind <= core::undo_kind_empty_cell ? widget : 0;
}

}  // namespace

void undo_last_input() {
  // Past the oldest entry nothing is read back, so that nothing changes; the status bar says so.
  if (undo_buffer.entry_count <= 0) {
    gm::set_status_bar_text(core::master_window_widgets.status_bar, 0, nothing_to_undo);
    gm::set_widget_status(undo_buffer.undo_button, 0);
    return;
  }
  const int32 first = core::undo_step_first_entry();
  BeforeUndo before = state_before_undo(first);
  int32 last_widget = 0;
  for (int32 n = undo_buffer.entry_count; n >= first; --n) {
    if (const int32 widget = undo_entry(n); widget != 0) last_widget = widget;
    undo_buffer.kind[n] = 0;
    undo_buffer.entry_count = n - 1;
  }

  const int32 kept_subelement = program_state.sketch_state.current_subelement;
  undo_buffer.replaying = 1;
  try {
    gui::read_all_masks();
  } catch (...) {
    undo_buffer.replaying = 0;
    throw;
  }
  undo_buffer.replaying = 0;
  if (program_state.edited_element_page > 0) gm::set_widget_status(program_state.edited_element_page, 2);
  if (last_widget != 0) gm::draw_widget(last_widget);
  program_state.sketch_state.current_subelement = kept_subelement;
  pictures::redraw_current_graphic();
  gm::set_widget_status(undo_buffer.undo_button, undo_buffer.entry_count > 0 ? 1 : 0);
  keep_redo_step(std::move(before));
}

void redo_last_input() {
  // A task changed outside the undo buffer since: the steps no longer follow from it.
  if (!redo_steps.steps.empty() && !(task::capture_task_data() == redo_steps.task_after)) give_up_redo_steps();
  if (redo_steps.steps.empty()) {
    gm::set_status_bar_text(core::master_window_widgets.status_bar, 0, nothing_to_redo);
    show_redo_available();
    return;
  }
  const RedoStep step = std::move(redo_steps.steps.back());
  redo_steps.steps.pop_back();
  install(step);
  core::undo_put_back(step.entries, step.text_slot_count);
  redo_steps.task_after = task::capture_task_data();
  program_state.data_modified = 1;
  pictures::redraw_current_graphic();
  show_redo_available();
}

void give_up_redo_steps() {
  redo_steps.steps.clear();
  show_redo_available();
}

void redo_steps_after_save_read() {
  if (!redo_steps.steps.empty() && !(task::capture_task_data() == redo_steps.task_after)) give_up_redo_steps();
}

void redo_steps_after_save_write() {
  if (!redo_steps.steps.empty()) redo_steps.task_after = task::capture_task_data();
}

void keep_redo_steps_over_read_back(const std::function<void()>& read_back) {
  std::deque<RedoStep> steps = std::move(redo_steps.steps);
  redo_steps.steps.clear();
  if (steps.empty()) {
    read_back();
    return;
  }
  // What the program holds now, as an Undo keeps it (no entries: the save gives them up).
  BeforeUndo before = state_before_undo(undo_buffer.entry_count + 1);
  const std::string written = file_bytes_of_task();
  read_back();
  if (program_state.run_status == 0 && file_bytes_of_task() == written) {
    // The file holds the task: the program goes on as it was, which the steps follow from.
    install(changed_since(std::move(before)));
    pictures::redraw_current_graphic();
    redo_steps.steps = std::move(steps);
    redo_steps.task_after = task::capture_task_data();
  }
  show_redo_available();
}

}  // namespace app
