// Bodies of mask services whose masks are not built yet. Each does the data
// effect its callers rely on, so that the task in memory is complete.
#include "app/app.h"
#include "calc/factors/partial_factors.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

namespace {

// The standard code of the factor tables for a safety standard (1 global, 2 EC 7 (A),
// 3 DIN 1054, 4 EC 7 (D)).
int32 factor_code(int32 safety_standard) {
  switch (safety_standard) {
    case 2:
      return 3;
    case 3:
      return 2;
    case 4:
      return 4;
    default:
      return 1;
  }
}

}  // namespace

// The readers and fills of the pages "Nachweise", "Bemessung" and "Ausgabeumf." are not built
// yet: their records stay as the task holds them, and their widgets show what they were given.
void read_design_mask() {}
void read_methods_mask() {}
void read_output_options() {}
void fill_methods_pages() {}
void fill_design_page() {}
void fill_output_page() {}

// The enabling rules change only which widgets are usable, not the task data.
void update_widget_states(int32 /*mask*/) {}

// The grade lists show the grades of the design code; they hold no task data.
void fill_grade_lists(int32 /*mode*/) {}

// The data effect of the circle pages' defaults (modes 5 and 6): the circle factors of
// the construction stages or of the final state in the task data, and the two water
// factors of the circle step that the circle factor sets do not write. The other pages
// are not built yet; nothing reads their defaults during a calculation.
void set_default_factors(int32 mode, int32 /*group*/) {
  using namespace task;
  if (mode != 5 && mode != 6) return;
  const int state = mode == 5 ? stages_state : final_state;
  const int32 code = factor_code(slip_surface_options.safety_standard);
  int32 situation = 0;
  int32 consequence_class = 0;
  if (code == 2) situation = load_case_selections.circle_load_case[state];
  if (code == 3 || code == 4) situation = load_case_selections.circle_situation[state];
  if (code == 3) consequence_class = load_case_selections.circle_class[state];
  calc::set_partial_safety_factors(mode == 5 ? calc::factors_circle_stages : calc::factors_circle_final,
                                   calc::factors_to_fields, code, situation, consequence_class);
  CircleStepSet& step = partial_factor_sets.circle_step_set;
  step.circle_step_gamma_water = partial_factor_sets.circle_factor_set[state].circle_gamma_water;
  step.circle_step_gamma_water2 = step.circle_step_gamma_water;
}

// The help pane, the picture library and the sketches are not shown yet: a change of page
// shows nothing.
void handle_main_tab_change() {}

// The line helpers of the masks are not built yet: the lines stay as they are.
void insert_text_line(int32 /*text_grid*/, DescriptionLines& /*lines*/) {}
void delete_text_line(int32 /*text_grid*/, DescriptionLines& /*lines*/) {}

// The help, picture and sketch of the page "Listen" are not shown yet: the data effect of its
// tables' handler, the widget kept and its table read into the task.
void handle_layers_tab(int32 widget, int32 /*kind*/) {
  core::program_state.active_widget = widget;
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  if (widget == 0 || (widget != w.layer_names_table && widget != w.layer_parameters_table && widget != w.polygon_table))
    return;
  store_active_cell();
  if (widget == w.polygon_table) {
    rebuild_layer_polygons();
  } else {
    read_layer_names();
  }
}
// The layer operations of the page "Listen" come with the layer pages' handlers.
void insert_layer_at_click() {}
void delete_layer_at_click() {}

}  // namespace gui
