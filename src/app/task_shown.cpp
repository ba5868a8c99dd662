// The task shown in the masks: after the defaults are loaded (start-up, "Aufgabe neu") and after
// a task file was read. The task layer reads and defaults the records alone; these commands set
// the working values of the other layers that every task starts from and fill and read the
// masks around it. Also the hooks through which the task layer lays out rows and sets the
// factors of a standard while it runs.
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/calc.h"
#include "calc/factors/partial_factors.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/section_geometry.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task/task_hooks.h"

namespace app {

namespace {

// Friction angle in the base of the nailed block (degrees) until a block check sets it.
constexpr real default_base_friction_angle = 30.0f;

// The working values of the plotting layer, the calculation and the masks that every task
// starts from.
void start_working_values() {
  graphics::init_graphics();
  calc::WallOutline& outline = calc::wall_outline;
  outline.point_count = 0;
  outline.first_base_index = 2;
  outline.second_base_index = 3;
  outline.x[calc::base_friction_slot] = default_base_friction_angle;
  calc::reset_calculation_working_values();
  gui::clear_layer_list_copies();
}

// The sample task in every mask, the headings of the last document gone.
void show_sample_task() {
  gui::fill_all_masks(1);
  gui::read_all_masks();

  // The output text file is opened and closed by each read; nothing stays open.
  core::OutputNavigation& navigation = core::program_state.output_navigation;
  for (int32 i = 1; i <= navigation.heading_count && i <= core::max_headings; ++i) {
    if (navigation.heading_entries[i] != 0) gm::erase_widget(navigation.heading_entries[i]);
  }
  navigation.heading_count = 0;
  core::program_state.data_modified = 0;
  core::program_state.sketch_state.edit_points_shown = 0;
  core::program_state.sketch_state.zoom_active = 0;
}

// What a freshly read task shows: lists, masks, help, sketches; undo empty.
void show_read_task() {
  core::ProgramState& ps = core::program_state;
  gui::fill_stage_choice_lists(0);
  const int32 standard = task::slip_surface_options.safety_standard;
  const int32 method = task::option_switches[task::switch_bearing_method];
  if (standard == task::standard_ec7_2009) gui::fill_factor_situation_lists(1);
  if (standard == task::standard_ec7_2014) gui::fill_factor_situation_lists(2);
  if (method == task::bearing_ec7_a_on_b_4435) gui::fill_factor_situation_lists(3);
  if (method == task::bearing_ec7_d_din_1054) gui::fill_factor_situation_lists(4);
  if (method == task::bearing_ec7_a_on_b_1997) gui::fill_factor_situation_lists(3);
  if (standard == task::standard_ec7_2009) gui::fill_factor_situation_lists(5);
  if (standard == task::standard_ec7_2014) gui::fill_factor_situation_lists(6);

  gui::fill_all_masks(1);
  gui::read_all_masks();
  ps.data_modified = 0;
  gui::compute_section_geometry(-1);

  gui::show_help_topic(core::program_paths.help_text_path, "[HELP AllgemText]");
  pictures::draw_picture(ps.sketch_state.picture_frame, core::program_paths.picture_library_path, 45, 0);
  core::save_settings();

  ps.sketch_state.section_drawn = 0;
  ps.sketch_state.current_element = 0;
  ps.sketch_state.current_subelement = 0;
  task::wall_section_table.current_section = 1;
  pictures::draw_general_sketch();

  core::empty_undo_buffer();
  // The geometry may have touched cells of the masks: the task is unmodified.
  ps.data_modified = 0;
  ps.calculation_done = 0;
  ps.run_status = 0;
}

// A task that read is shown; one that did not leaves everything as the reader left it.
int32 show_if_read() {
  if (core::program_state.run_status == 0) {
    show_footer_lines();
    start_working_values();
    show_read_task();
  }
  return core::program_state.run_status;
}

// The factors of EC 7:2009 (A) for the task's selections of the second polygonal page and the
// circle page, both states, into the factor fields.
void set_situation_factors() {
  const task::LoadCaseSelections& sel = task::load_case_selections;
  constexpr int S = task::stages_state;
  constexpr int F = task::final_state;
  constexpr int32 ec7_2009 = 3;
  calc::set_partial_safety_factors(calc::factors_polygon_stages, calc::factors_to_fields, ec7_2009,
                                   sel.polygon2_situation[S] + 3, sel.polygon2_class[S]);
  calc::set_partial_safety_factors(calc::factors_polygon_final, calc::factors_to_fields, ec7_2009,
                                   sel.polygon2_situation[F] + 3, sel.polygon2_class[F]);
  calc::set_partial_safety_factors(calc::factors_circle_stages, calc::factors_to_fields, ec7_2009,
                                   sel.circle_situation[S], sel.circle_class[S]);
  calc::set_partial_safety_factors(calc::factors_circle_final, calc::factors_to_fields, ec7_2009,
                                   sel.circle_situation[F], sel.circle_class[F]);
}

// The rows laid out from the foot and head point, then from the back inclination of the
// nailed body; with `records_only` the wall outline the layout writes is put back.
void lay_out_section_rows(bool records_only) {
  const calc::WallOutline kept = calc::wall_outline;
  gui::compute_section_geometry(0);
  gui::compute_section_geometry(7);
  if (records_only) calc::wall_outline = kept;
}

}  // namespace

void load_task_defaults(int32 flag) {
  // Another task replaces this one: no step undone in it can come back.
  give_up_redo_steps();
  start_working_values();
  task::init_task_defaults(flag);
  if (flag == 1) show_sample_task();
}

void reset_task_and_read_colour_mode() {
  load_task_defaults(1);
  task::read_colour_mode();
}

void open_task_file() {
  task::read_task_file();
  show_if_read();
}

int32 open_task_bytes(std::string_view bytes, const std::string& path) {
  task::read_task_bytes(bytes, path);
  return show_if_read();
}

void install_task_hooks() {
  task::TaskHooks& hooks = task::task_hooks();
  hooks.set_situation_factors = set_situation_factors;
  hooks.lay_out_section_rows = lay_out_section_rows;
}

}  // namespace app
