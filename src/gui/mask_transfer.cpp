// The whole task into the input masks and back: the fill of every mask in its order, the
// reading of every mask, and the same with the project texts, which run before a task is
// saved, exported or calculated. Without the masks (no windows built) the task data stay as
// they are, apart from the copies the readers keep.
#include <string>

#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 relayout_layer_tables = 3;
constexpr int32 last_relayout_code = 13;

void read_layer_tables() {
  for (int32 k = 1; k <= task::max_layers; ++k)
    read_layer_bottom_table(core::soil_layer_mask_widgets.layer_bottom_tables[k], k);
}

}  // namespace

void fill_all_masks(int32 /*mode*/) {
  if (!masks_active()) {
    fill_load_tables();
    return;
  }
  fill_text_page();
  fill_wall_masks();
  fill_terrain_masks();
  fill_layer_pages();
  fill_load_tables();
  fill_methods_pages();
  fill_design_page();
  fill_output_page();
  if (frame_commands().fill_rtf_command_dialog != nullptr) frame_commands().fill_rtf_command_dialog();
  // The page "Listen" shows the task too, so that the readers' copies into it find it current.
  fill_layer_table(0);
  update_terrain_copies(0);
  core::program_state.sketch_state.current_element = 0;
  update_widget_states(states_all);
  for (int32 code = 1; code <= last_relayout_code; ++code) relayout_input_tables(code);
  update_widget_states(states_design_pages);
  handle_layers_tab(0, 0);
  core::program_state.active_widget = 0;
}

void read_all_masks() {
  if (!masks_active()) {
    // The loads as they are now are what the calculation restores.
    fill_load_tables();
    task::store_mask_copies();
    return;
  }
  read_wall_section_mask();
  read_ground_surface_table();
  read_groundwater_table();
  read_layer_designations();
  read_layer_tables();
  if (core::undo_buffer.replaying == 1) {
    const int32 element = core::program_state.sketch_state.current_element;
    if (element >= 1 && element <= task::max_layers)
      gm::set_widget_status(core::soil_layer_mask_widgets.layer_pages[element], 2);
    relayout_input_tables(relayout_layer_tables);
  }
  read_load_tables();
  read_design_mask();
  read_methods_mask();
  read_output_options();
  // An Undo gives back the cells of the page "Listen" too: a layer without a bottom line has no
  // page read above, and the fill below would write the value undone there again.
  if (core::undo_buffer.replaying == 1) read_layer_names();
  fill_layer_table(0);
  update_terrain_copies(0);
  gm::clear_graphics_frame(core::calculation_page_widgets.calculation_frame);
}

void read_all_masks_and_text() {
  if (!masks_active()) {
    read_all_masks();
    return;
  }
  read_text_page(0);
  read_wall_section_mask();
  read_ground_surface_table();
  read_groundwater_table();
  read_layer_tables();
  read_layer_designations();
  read_load_tables();
  read_design_mask();
  read_methods_mask();
  read_output_options();
}

}  // namespace gui
