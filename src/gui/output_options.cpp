// The page "Ausgabeumf." and the task data: the one table of its 47 widgets with the report
// switch, large-picture switch or scale each shows and its help, the fill and the reader that
// go through that table, and the page's handler with the presets of the short and the full
// printout.
#include <cmath>
#include <string>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

using Widgets = core::OutputPageWidgets;

// What a widget of the page shows: a report section (a toggle, or the list of the slice
// values), the large-picture switch of a picture, or the scale of a picture.
enum class Shows { section, slice_values, large_picture, scale };

// One widget: a plain slot of the page's record, or row `picture_row` of its picture rows; the
// report section or the picture of `report_graphic_options` it shows; its help.
struct OutputRow {
  int32 Widgets::*slot;
  int picture_row;
  Shows shows;
  int index;
  const char* help;
};

constexpr const char* input_help = "[HELP Ausg1]";
constexpr const char* input_picture_help = "[HELP Ausg2]";
constexpr const char* results_help = "[HELP Ausg3]";
constexpr const char* results_picture_help = "[HELP Ausg4]";
constexpr const char* printout_help = "[HELP Ausg5]";

// The widgets in the order the reader takes them. The pictures of the page's rows 1 to 9 in
// `report_graphic_options`: 1 "Wandgeometrie", 2 "Schichtgeometrie", 3 and 4 the polygonal
// slip surfaces, 8 "Kräftevielecke" (no scale), 5 the circles, 6 the block, 7 the earth
// pressure, 9 "Schnittkräfte".
constexpr OutputRow output_rows[] = {
    {&Widgets::wall_sections_toggle, 0, Shows::section, 1, input_help},
    {&Widgets::layers_toggle, 0, Shows::section, 2, input_help},
    {&Widgets::groundwater_toggle, 0, Shows::section, 4, input_help},
    {&Widgets::surface_loads_toggle, 0, Shows::section, 5, input_help},
    {&Widgets::checks_toggle, 0, Shows::section, 7, input_help},
    {&Widgets::input_design_toggle, 0, Shows::section, 8, input_help},
    {nullptr, 1, Shows::section, 10, input_picture_help},
    {nullptr, 1, Shows::large_picture, 1, input_picture_help},
    {nullptr, 1, Shows::scale, 1, input_picture_help},
    {nullptr, 2, Shows::section, 11, input_picture_help},
    {nullptr, 2, Shows::large_picture, 2, input_picture_help},
    {nullptr, 2, Shows::scale, 2, input_picture_help},
    {&Widgets::polygonal_toggle, 0, Shows::section, 15, results_help},
    {&Widgets::force_polygons_toggle, 0, Shows::section, 23, results_help},
    {&Widgets::circular_toggle, 0, Shows::section, 16, results_help},
    {&Widgets::slice_values_list, 0, Shows::slice_values, 17, results_help},
    {&Widgets::bearing_factors_toggle, 0, Shows::section, 18, results_help},
    {&Widgets::external_stability_toggle, 0, Shows::section, 19, results_help},
    {&Widgets::earth_pressure_toggle, 0, Shows::section, 20, results_help},
    {&Widgets::max_nail_forces_toggle, 0, Shows::section, 21, results_help},
    {&Widgets::max_stage_nail_forces_toggle, 0, Shows::section, 38, results_help},
    {&Widgets::internal_forces_toggle, 0, Shows::section, 24, results_help},
    {&Widgets::results_design_toggle, 0, Shows::section, 22, results_help},
    {&Widgets::nail_capacity_toggle, 0, Shows::section, 25, results_help},
    {nullptr, 3, Shows::section, 30, results_picture_help},
    {nullptr, 3, Shows::large_picture, 3, results_picture_help},
    {nullptr, 3, Shows::scale, 3, results_picture_help},
    {nullptr, 4, Shows::section, 31, results_picture_help},
    {nullptr, 4, Shows::large_picture, 4, results_picture_help},
    {nullptr, 4, Shows::scale, 4, results_picture_help},
    {nullptr, 5, Shows::section, 35, results_picture_help},
    {nullptr, 5, Shows::large_picture, 8, results_picture_help},
    {nullptr, 6, Shows::section, 32, results_picture_help},
    {nullptr, 6, Shows::large_picture, 5, results_picture_help},
    {nullptr, 6, Shows::scale, 5, results_picture_help},
    {nullptr, 7, Shows::section, 33, results_picture_help},
    {nullptr, 7, Shows::large_picture, 6, results_picture_help},
    {nullptr, 7, Shows::scale, 6, results_picture_help},
    {nullptr, 8, Shows::section, 34, results_picture_help},
    {nullptr, 8, Shows::large_picture, 7, results_picture_help},
    {nullptr, 8, Shows::scale, 7, results_picture_help},
    {nullptr, 9, Shows::section, 36, results_picture_help},
    {nullptr, 9, Shows::large_picture, 9, results_picture_help},
    {nullptr, 9, Shows::scale, 9, results_picture_help},
    {&Widgets::short_input_toggle, 0, Shows::section, 28, printout_help},
    {&Widgets::short_results_toggle, 0, Shows::section, 29, printout_help},
    {&Widgets::colour_toggle, 0, Shows::section, 40, printout_help},
};

int32 widget_of(const OutputRow& r) {
  const Widgets& o = core::output_page_widgets;
  if (r.slot != nullptr) return o.*r.slot;
  switch (r.shows) {
    case Shows::large_picture:
      return o.large_picture_toggles[r.picture_row];
    case Shows::scale:
      return o.scale_entries[r.picture_row];
    default:
      return o.picture_switches[r.picture_row];
  }
}

int32& field_of(const OutputRow& r) {
  task::ReportGraphicOptions& g = task::report_graphic_options;
  switch (r.shows) {
    case Shows::large_picture:
      return g.large_graphic[r.index];
    case Shows::scale:
      return g.graphic_scale[r.index];
    default:
      return task::report_section_flags[r.index];
  }
}

void show_help(const char* key) { show_help_topic(core::program_paths.help_text_path, key); }

// A switch whose status shows it on (2, set by the rules of its group) looks on whatever its
// state: once it is off, its status follows. Some switches of this page take their status from
// the rules of other pages, which a change here does not run.
void settle_switch_looks() {
  for (const OutputRow& r : output_rows) {
    if (r.shows != Shows::section && r.shows != Shows::large_picture) continue;
    const int32 toggle = widget_of(r);
    int32 on = 0;
    gm::enq_toggle_switch(toggle, on);
    if (on == 0 && gm::enq_widget_status(toggle) == 2) set_status_from_toggle(toggle, 1);
  }
}

}  // namespace

void fill_output_page() {
  if (!masks_active()) return;
  for (const OutputRow& r : output_rows) {
    int32& field = field_of(r);
    switch (r.shows) {
      case Shows::slice_values:
        show_list_field(widget_of(r), field);
        break;
      case Shows::scale:
        gm::set_value_setting_real(widget_of(r), static_cast<real>(field));
        break;
      default:
        show_toggle_field(widget_of(r), field);
        break;
    }
  }
}

void read_output_options() {
  if (!masks_active()) return;
  for (const OutputRow& r : output_rows) {
    int32& field = field_of(r);
    switch (r.shows) {
      case Shows::slice_values:
        gui::undo_track_list(widget_of(r), 0, 0, field, gui::undo_record);
        break;
      case Shows::scale:
        // A scale is a whole number: what the entry gives is cut towards zero.
        undo_track_count(widget_of(r), field, gui::undo_record);
        break;
      default:
        gui::undo_track_toggle(widget_of(r), field, 1, gui::undo_record);
        break;
    }
  }
  update_widget_states(states_output_page);
  settle_switch_looks();
}

void handle_output_tab(int32 widget, int32 /*kind*/) {
  core::program_state.active_widget = widget;
  read_output_options();
  if (widget == 0) return;
  const Widgets& o = core::output_page_widgets;
  if (widget == o.short_printout_button || widget == o.long_printout_button) {
    show_help(printout_help);
    // Every switch a preset puts is undone by one step.
    core::undo_group_begin();
    update_widget_states(widget == o.short_printout_button ? states_short_printout : states_long_printout);
    update_widget_states(states_output_page);
    core::undo_group_end();
    settle_switch_looks();
    return;
  }
  for (const OutputRow& r : output_rows) {
    if (widget_of(r) == widget) {
      show_help(r.help);
      return;
    }
  }
}

}  // namespace gui
