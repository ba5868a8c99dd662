// The task's defaults: clearing the task before a file is read into it, the
// sample task shown at start-up and for a new task, the layer colour setting,
// and snapshots of the task records (the program-start task among them).
#include <memory>
#include <string>

#include "core/constants.h"
#include "core/data_folders.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "kit/gino_registry.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_hooks.h"

namespace task {

namespace {

constexpr int32 this_program_number = 9;
constexpr const char* this_program_code = "PELO";
constexpr int32 sketch_colours[core::sketch_colour_count] = {15, 14, 10, 9, 15, 13, 14, 15, 16};
// Unit weight of a wall that a file does not give (kN/m3).
constexpr real cleared_wall_unit_weight = 25.0f;
constexpr real default_cover = 0.05f;

struct Point {
  real x, y;
};

template <typename Line, std::size_t N>
void set_points(Line& line, const Point (&points)[N]) {
  line.point_count = static_cast<int32>(N);
  for (std::size_t i = 0; i < N; ++i) {
    line.x[static_cast<long>(i) + 1] = points[i].x;
    line.y[static_cast<long>(i) + 1] = points[i].y;
  }
}

// The task records that both flags clear or set alike: texts, terrain, layers,
// loads and sections cleared; the fixed option switches and report flags.
void clear_task_records() {
  project_text.description_lines.fill(std::string());
  soil_layer_table.layer_names[0] = ground_surface_name;

  // Groundwater and its work lines; both ground surfaces (their y_e column is kept).
  groundwater_lines = GroundwaterLines{};
  groundwater_work_lines = GroundwaterWorkLines{};
  InitialSurface& initial = ground_surface_lines.initial_surface;
  initial.point_count = 0;
  initial.x.fill(0.0f);
  initial.y.fill(0.0f);
  ground_surface_lines.final_surface = Polyline{};
  ground_surface_lines.surfaces_identical = toggle_off;

  // Layers: names, counts and points; parameter 6 is kept.
  soil_layer_table.layer_count = 0;
  for (int k = 1; k <= max_layers; ++k) {
    soil_layer_table.layer_names[k].clear();
    layer_lines.point_count[k] = 0;
    for (int c = 1; c <= 5; ++c) soil_layer_table.layer_parameters[k][c] = 0.0f;
  }
  for (int k = 0; k <= max_layers; ++k) {
    layer_lines.line_x[k].fill(0.0f);
    layer_lines.line_y[k].fill(0.0f);
  }

  // Loads; the stage codes are kept.
  line_load_table.load_count = 0;
  line_load_table.x.fill(0.0f);
  line_load_table.load.fill(0.0f);
  line_load_table.load_variable.fill(toggle_off);
  area_load_table.load_count = 0;
  area_load_table.x_start.fill(0.0f);
  area_load_table.x_end.fill(0.0f);
  area_load_table.load_start.fill(0.0f);
  area_load_table.load_end.fill(0.0f);
  area_load_table.load_variable.fill(toggle_off);
  option_switches[switch_groundwater_present] = toggle_off;
  option_switches[switch_line_loads_present] = toggle_off;
  option_switches[switch_area_loads_present] = toggle_off;

  // Wall sections: values 22 to 25, wall types and row columns 11 and 12 are kept.
  for (int s = 1; s <= max_sections; ++s) {
    wall_section_table.section_names[s].clear();
    wall_section_table.nail_row_count[s] = 0;
    for (int n = 1; n <= sv_body_back_inclination; ++n) wall_section_table.section_values[s][n] = 0.0f;
    for (int r = 1; r <= max_rows; ++r) {
      for (int c = 1; c <= shown_row_columns; ++c) wall_section_table.nail_tables[s][r][c] = 0.0f;
    }
  }
  for (RowValues& row : current_wall_section.nail_row_table) row.fill(0.0f);

  facing_design_input.cover_earth[1] = default_cover;
  facing_design_input.cover_air[1] = default_cover;
  facing_design_input.design_code = design_code_cleared;

  option_switches[switch_bearing_method] = bearing_partial_on_b_4435;
  option_switches[switch_circle_centres] = centres_automatic;
  option_switches[switch_nail_forces_present] = toggle_off;
  option_switches[switch_wall_face_loads_present] = toggle_off;
  for (int i = 10; i <= 15; ++i) option_switches[i] = 1;
  option_switches[17] = 2;
  option_switches[18] = 2;
  option_switches[19] = 1;
  option_switches[20] = 1;
  circle_search_input.arc_wedges = arc_without_wedges;
  load_case_selections.bearing_situation = 1;
  slip_surface_options.variable_loads = toggle_on;
  slip_surface_options.safety_definition = 1;
  slip_surface_options.capacity_lengths = 1;
  water_pressure_flags[1] = 2;
  water_pressure_flags[2] = 1;
  load_case_selections.retaining_export_selection = 1;

  for (int i = 1; i <= report_flag_count; ++i) report_section_flags[i] = 1;
  report_section_flags[20] = 2;
  report_section_flags[28] = 2;
  report_section_flags[29] = 2;
  report_section_flags[38] = 2;
  report_graphic_options.large_graphic[1] = toggle_off;
  report_graphic_options.large_graphic[4] = toggle_off;
  report_graphic_options.graphic_scale[1] = 0;
  report_graphic_options.graphic_scale[4] = 0;
}

// The defaults both flags share: identity, settings and the cleared task records.
void common_defaults() {
  core::ProgramState& state = core::program_state;
  core::ProgramPaths& paths = core::program_paths;

  // `masks_ready` is the start-up's: it is 1 once the windows exist, and without them the
  // masks leave the task data as they are.
  program_identity.pi_value = core::pi;
  program_identity.program_number = this_program_number;
  state.sketch_state.colour_output = 1;
  paths.program_code = this_program_code;

  core::load_settings();
  core::change_font_size(0);

  paths.help_text_path = core::help_text_file().string();
  paths.picture_library_path = core::picture_library_file().string();
  // The full path: a path cut to a fixed width would no longer name the file.
  paths.picture_file = paths.picture_library_path;

  paths.clipboard_cells.fill(std::string());
  paths.yes_word = "ja";
  paths.no_word = "nein";
  paths.last_help_key.clear();
  for (int i = 1; i <= core::sketch_colour_count; ++i) state.sketch_state.drawing_colours[i] = sketch_colours[i - 1];

  clear_task_records();
  state.sketch_state.section_drawn = 1;
}

// The task records of the sample task, apart from its rows.
void sample_records() {
  set_points(ground_surface_lines.initial_surface,
             {{0.0f, 30.2f}, {25.0f, 30.2f}, {31.91f, 35.5f}, {33.0f, 36.0f}, {60.0f, 40.0f}});
  set_points(ground_surface_lines.final_surface,
             {{0.0f, 30.2f}, {25.0f, 30.2f}, {31.91f, 30.2f}, {33.0f, 36.0f}, {60.0f, 40.0f}});
  set_points(groundwater_lines, {{0.0f, 28.0f}, {60.0f, 28.0f}});

  wall_section_table.section_count = 1;
  wall_section_table.current_section = 1;
  wall_section_table.section_names[1] = "A 1";
  // A section of no kind would have no rows laid out and fail the input check.
  if (wall_section_table.wall_type[1] == 0) wall_section_table.wall_type[1] = nail_wall;
  CurrentWallSection& c = current_wall_section;
  c.foot_x = 32.0f;
  c.foot_y = 30.0f;
  c.head_x = 33.0f;
  c.head_y = 36.0f;
  c.wall_thickness = 0.25f;
  c.wall_unit_weight = 0.0f;
  c.first_row_distance = 0.85f;
  c.row_spacing = 1.1f;
  c.horizontal_spacing = 1.5f;
  c.nail_length = 4.5f;
  c.nail_inclination = 5.0f;
  c.bond_limit_force = 15.0f;
  c.nail_spring = 0.0f;
  c.body_back_inclination = 0.0f;

  layer_lines.point_count[0] = ground_surface_lines.initial_surface.point_count;
  soil_layer_table.layer_count = 1;
  soil_layer_table.layer_names[1] = "Boden";
  layer_lines.point_count[1] = 2;
  layer_lines.line_x[1][1] = 0.0f;
  layer_lines.line_y[1][1] = 0.0f;
  layer_lines.line_x[1][2] = 60.0f;
  layer_lines.line_y[1][2] = 0.0f;
  soil_layer_table.layer_parameters[1][1] = 20.0f;
  soil_layer_table.layer_parameters[1][2] = 10.0f;
  soil_layer_table.layer_parameters[1][3] = 7.5f;
  soil_layer_table.layer_parameters[1][4] = 30.0f;

  area_load_table.load_count = 1;
  area_load_table.x_start[1] = 35.0f;
  area_load_table.x_end[1] = 60.0f;
  area_load_table.load_start[1] = 10.0f;
  area_load_table.load_end[1] = 10.0f;
  area_load_table.load_variable[1] = toggle_on;
  option_switches[switch_area_loads_present] = toggle_on;

  slip_surface_options.safety_standard = standard_global;
  slip_surface_options.slip_surface_mode = search_slip_surfaces;
  recalculation_input.sliding_bodies = one_sliding_body;
  slip_surface_options.variable_loads = toggle_on;
  earth_pressure_options.redistribution = 1;
  earth_pressure_options.active_pressure_reduction = 0.85f;
  export_choices.export_target = 0;

  construction_stage_table.stage_count = 1;
  construction_stage_table.stage_level[1] = 32.0f;
  construction_stage_table.stage_nail_rows[1] = 3;
  construction_stage_table.stage_anchor_rows[1] = 0;

  slip_surface_options.optimise_lengths = toggle_off;
  slip_surface_options.kink_point_position = kink_inside;
  option_switches[switch_circle_centres] = centres_automatic;
  circle_search_input.arc_wedges = arc_without_wedges;
  circle_search_input.earth_resistance_factor = 1.0f;
  circle_search_input.centre_step = 0.0f;
  option_switches[switch_bearing_method] = bearing_partial_on_b_4435;
  load_case_selections.bearing_situation = 1;

  BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
  b.bearing_gamma_phi = 1.3f;
  b.bearing_gamma_c = 1.3f;
  b.bearing_gamma_g = 1.0f;
  b.bearing_gamma_q = 1.0f;
  b.bearing_gamma_r = 1.0f;
  b.bearing_gamma_sliding = 1.0f;
  b.bearing_action_factor = 1.0f;
  b.bearing_resistance_factor = 1.0f;

  facing_design_input.facing_design_on = toggle_off;
  facing_design_input.design_code = code_on_b_4700;
  facing_design_input.concrete_grade[1] = 5;
  facing_design_input.steel_grade[1] = 1;

  report_section_flags[20] = 1;
  report_section_flags[22] = 2;
  for (int k = 1; k <= 7; ++k) report_graphic_options.large_graphic[k] = toggle_off;
}

// The rows of the sample's wall section, laid out from its geometry.
void sample_rows(bool records_only) {
  lay_out_section_rows(records_only);
  wall_section_table.nail_row_count[1] = current_wall_section.current_row_count;
}

}  // namespace

void init_task_defaults(int32 flag) {
  common_defaults();
  if (flag == 1) {
    sample_records();
    sample_rows(false);
    core::program_state.data_modified = 0;
  } else if (flag == 0) {
    current_wall_section.wall_unit_weight = cleared_wall_unit_weight;
  }
}

void read_colour_mode() {
  std::string value;
  gino::enq_registry_value(0, core::settings_key, "Farben", value, core::colour_text_length);
  if (!value.empty() && value[0] == '1') {
    core::program_state.colour_scheme = 1;
  } else if (!value.empty() && value[0] == '0') {
    core::program_state.colour_scheme = 0;
  }
}

TaskData capture_task_data() { return task_records; }

void install_task_data(const TaskData& d) { task_records = d; }

void reset_task_areas() {
  program_identity = ProgramIdentity{};
  task_records = TaskData{};
}

TaskData compute_program_start_task() {
  // The section geometry lays out the sample's rows; with every widget handle
  // detached (0) its cells and undo tracking reach no widget, so only the task
  // records and the focus marker are written, and put back.
  const auto open_task = std::make_unique<TaskData>(capture_task_data());
  const ProgramIdentity identity = program_identity;
  const auto handles = std::make_unique<core::WidgetHandles>(core::widget_handles);
  const int32 focus = core::program_state.focus_widget;

  core::widget_handles = core::WidgetHandles{};
  reset_task_areas();
  clear_task_records();
  sample_records();
  sample_rows(true);
  store_mask_copies();
  TaskData start = capture_task_data();

  install_task_data(*open_task);
  program_identity = identity;
  core::widget_handles = *handles;
  core::program_state.focus_widget = focus;
  return start;
}

const TaskData& program_start_task() {
  static const TaskData start = compute_program_start_task();
  return start;
}

}  // namespace task
