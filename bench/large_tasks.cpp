// Writes the two large tasks of the calculation benchmark into a folder (default: the current
// one), built from the terraced example:
//   grosse_wand.plx  five terraced nail-wall sections over 15 m, 25 excavation stages, 20 layers,
//                    10 line and 10 area loads, groundwater, a circle grid, partial factors of
//                    EC 7 (D) with optimised lengths and every method on;
//   ein_abschnitt.plx the same 15 m as one section of 13 rows with the same stages, lengths as
//                    entered;
//   beispiel_alle.plx the sample task with every method and every output on (bench/every_method.h):
//                    both polygonal methods, the circles on a grid of centres, the bearing,
//                    sliding and overturning checks, the earth pressure on the facing and its
//                    design, every section of the report.
//   large_tasks [folder]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/calc.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/section_geometry.h"
#include "kit/headless.h"
#include "support/polylines.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "every_method.h"
#include "sample_task.h"

namespace {

using namespace task;

using test_support::Point;
using test_support::set_polyline;

constexpr real foot_x = 32.0f;
constexpr real foot_y = 30.0f;
constexpr real wall_height = 15.0f;
constexpr real batter = 0.1f;  // horizontal per vertical metre of each wall
constexpr real berm = 1.0f;
constexpr real far_x = 80.0f;

real round_to(real value, real step) { return std::round(value / step) * step; }

// Section s with the wall and rows of `like` between foot and head, its rows laid out anew.
void lay_out_section(int32 s, const CurrentWallSection& like, Point foot, Point head, real first_row, real spacing) {
  WallSectionTable& t = wall_section_table;
  t.current_section = s;
  t.section_names[s] = "A " + std::to_string(s);
  t.wall_type[s] = nail_wall;
  CurrentWallSection& c = current_wall_section;
  c = like;
  c.foot_x = foot.x;
  c.foot_y = foot.y;
  c.head_x = head.x;
  c.head_y = head.y;
  c.first_row_distance = first_row;
  c.row_spacing = spacing;
  c.nail_length = 9.0f;
  gui::compute_section_geometry(0);
  gui::compute_section_geometry(7);
  store_mask_copies();
  // The facing design of the example's first section.
  FacingDesignInput& fd = facing_design_input;
  fd.concrete_grade[s] = fd.concrete_grade[1];
  fd.steel_grade[s] = fd.steel_grade[1];
  fd.cover_earth[s] = fd.cover_earth[1];
  fd.cover_air[s] = fd.cover_air[1];
  fd.nail_plate_shape[s] = fd.nail_plate_shape[1];
  fd.nail_plate_size[s] = fd.nail_plate_size[1];
}

// The terraced example (its factors of EC 7 (D), optimised lengths, circles, facing design)
// made large: the terrain, the sections (feet and heads from the lowest upwards), layers,
// water, stages and loads of the benchmark.
void build_task(int32 sections, bool optimise) {
  core::program_paths.task_path = std::string(PELLISTO_SOURCE_DIR) + "/examples/terrassen.plx";
  read_task_file();
  get_wall_section_data(1);
  const CurrentWallSection like = current_wall_section;
  std::vector<Point> feet(static_cast<std::size_t>(sections + 1)), heads(static_cast<std::size_t>(sections + 1));
  const real height = wall_height / static_cast<real>(sections);
  Point p{foot_x, foot_y};
  for (int32 s = sections; s >= 1; --s) {
    feet[static_cast<std::size_t>(s)] = p;
    heads[static_cast<std::size_t>(s)] = {round_to(p.x + batter * height, 0.01f), round_to(p.y + height, 0.01f)};
    p = {heads[static_cast<std::size_t>(s)].x + berm, heads[static_cast<std::size_t>(s)].y};
  }
  const Point top = heads[1];
  const real front = foot_y + 0.2f;
  std::vector<Point> final_surface{{0.0f, front}, {foot_x - 7.0f, front}, {foot_x - 0.09f, front}};
  for (int32 s = sections; s >= 1; --s) {
    final_surface.push_back(heads[static_cast<std::size_t>(s)]);
    if (s > 1)
      final_surface.push_back({feet[static_cast<std::size_t>(s - 1)].x - 0.01f, heads[static_cast<std::size_t>(s)].y});
  }
  final_surface.push_back({top.x + 20.0f, top.y + 1.0f});
  final_surface.push_back({far_x, top.y + 1.0f});
  std::vector<Point> initial = final_surface;
  for (std::size_t i = 2; i + 2 < initial.size(); ++i) {
    const real share = (initial[i].x - initial[1].x) / (top.x - initial[1].x);
    initial[i].y = std::max(initial[i].y, round_to(front + share * (top.y - front), 0.01f));
  }
  GroundSurfaceLines& g = ground_surface_lines;
  set_polyline(g.final_surface.x, g.final_surface.y, g.final_surface.point_count, final_surface);
  set_polyline(g.initial_surface.x, g.initial_surface.y, g.initial_surface.point_count, initial);
  g.initial_surface.y_e = g.initial_surface.y;
  set_polyline(layer_lines.line_x[0], layer_lines.line_y[0], layer_lines.point_count[0], final_surface);

  // Twenty layers: nineteen bottoms falling gently towards the wall, the last one deep down.
  SoilLayerTable& soil = soil_layer_table;
  soil.layer_count = max_layers;
  for (int32 k = 1; k <= max_layers; ++k) {
    soil.layer_names[k] = "S " + std::to_string(k);
    const real y = k < max_layers ? round_to(top.y - 1.0f - 1.1f * static_cast<real>(k), 0.01f) : 0.0f;
    const real fall = k < max_layers ? 0.4f : 0.0f;
    set_polyline(layer_lines.line_x[k], layer_lines.line_y[k], layer_lines.point_count[k],
                 {{0.0f, y - fall}, {foot_x, y - fall}, {far_x, y}});
    const real gamma = 18.0f + 0.25f * static_cast<real>(k % 8);
    soil.layer_parameters[k][1] = gamma;
    soil.layer_parameters[k][2] = gamma - 10.0f;
    soil.layer_parameters[k][3] = k % 3 == 0 ? 5.0f : 0.0f;
    soil.layer_parameters[k][4] = 27.5f + 0.5f * static_cast<real>(k % 10);
  }

  wall_section_table.section_count = sections;
  for (int32 s = 1; s <= sections; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    lay_out_section(s, like, feet[i], heads[i], 0.6f, sections == 1 ? 1.15f : 1.0f);
  }
  wall_section_table.current_section = 1;
  get_wall_section_data(1);

  // Groundwater below the foot, rising behind the wall.
  option_switches[switch_groundwater_present] = toggle_on;
  set_polyline(groundwater_lines.x, groundwater_lines.y, groundwater_lines.point_count,
               {{0.0f, foot_y - 1.5f}, {top.x, foot_y - 1.0f}, {far_x, foot_y - 0.5f}});
  GroundwaterWorkLines& w = groundwater_work_lines;
  w.point_count[1] = groundwater_lines.point_count;
  w.x[1] = groundwater_lines.x;
  w.y[1] = groundwater_lines.y;
  w.point_count[2] = g.initial_surface.point_count;
  w.x[2] = g.initial_surface.x;
  w.y[2] = g.initial_surface.y;

  // Twenty-five excavation stages from the head to near the foot, none at a berm.
  ConstructionStageTable& st = construction_stage_table;
  st = ConstructionStageTable{};
  st.stage_count = max_stages;
  for (int32 k = 1; k <= max_stages; ++k) {
    const real level = round_to(top.y - 0.59f * static_cast<real>(k), 0.01f);
    int32 nails = 0;
    for (int32 s = 1; s <= sections; ++s)
      for (int32 r = 1; r <= wall_section_table.nail_row_count[s]; ++r)
        if (wall_section_table.nail_tables[s][r][col_head_y] > level + 0.01f) ++nails;
    st.stage_level[k] = level;
    st.stage_nail_rows[k] = nails;
  }

  // Ten line loads and ten area loads behind the wall.
  LineLoadTable& line = line_load_table;
  line.load_count = 10;
  option_switches[switch_line_loads_present] = toggle_on;
  for (int32 i = 1; i <= line.load_count; ++i) {
    line.x[i] = round_to(top.x + 0.25f + 1.5f * static_cast<real>(i), 0.05f);
    line.load[i] = 10.0f + 5.0f * static_cast<real>(i);
    line.load_variable[i] = i % 2 == 0 ? toggle_on : toggle_off;
    line.from_stage[i] = load_for_all_stages;
  }
  AreaLoadTable& area = area_load_table;
  area.load_count = 10;
  option_switches[switch_area_loads_present] = toggle_on;
  for (int32 i = 1; i <= area.load_count; ++i) {
    area.x_start[i] = round_to(top.x + 0.5f + 2.0f * static_cast<real>(i - 1), 0.1f);
    area.x_end[i] = round_to(area.x_start[i] + 1.8f, 0.1f);
    area.load_start[i] = 5.0f + static_cast<real>(i);
    area.load_end[i] = area.load_start[i];
    area.load_variable[i] = i % 2 == 1 ? toggle_on : toggle_off;
    area.from_stage[i] = load_for_all_stages;
  }

  // Every method, the lengths optimised or as entered, the grid of centres above the walls.
  SlipSurfaceOptions& so = slip_surface_options;
  so.optimise_lengths = optimise ? toggle_on : toggle_off;
  option_switches[switch_use_optimised_lengths] = optimise ? toggle_on : toggle_off;
  so.method_two_bodies = toggle_on;
  for (int sw : {switch_bearing_check, switch_sliding_check, switch_overturning_check}) option_switches[sw] = toggle_on;
  CircleSearchInput& ci = circle_search_input;
  ci.grid_x[1] = foot_x - 4.0f;
  ci.grid_x[3] = top.x + 4.0f;
  ci.grid_y[1] = top.y + 3.0f;
  ci.grid_y[3] = top.y + 9.0f;
  core::program_state.data_modified = 0;
}

// Whether the input check accepts the task in the records.
bool passes_input_check() {
  core::ProgramState& ps = core::program_state;
  ps.messages_enabled = 1;
  ps.run_status = 0;
  calc::check_input_data(0);
  const bool passed = ps.run_status <= 0;
  if (!passed) {
    std::fprintf(stderr, "messages:");
    for (int32 i = 1; i <= ps.reported_messages.reported_count && i <= core::max_reported_messages; ++i)
      std::fprintf(stderr, " %d", ps.reported_messages.reported_numbers[i]);
    std::fprintf(stderr, "\n");
  }
  ps.run_status = 0;
  return passed;
}

bool write_task(int32 sections, bool optimise, const std::filesystem::path& path) {
  gm::reset_model();
  gm::headless::set_box_echo(false);
  core::reset_all_areas();
  app::install_layer_hooks();
  core::program_paths.prog_root = std::string(PELLISTO_BUILD_DATA_DIR) + "/";
  build_task(sections, optimise);
  if (!passes_input_check()) {
    std::fprintf(stderr, "%s: the input check refuses the task\n", path.c_str());
    return false;
  }
  std::ofstream out(path, std::ios::binary);
  out << task_file_bytes();
  std::printf("%s: %d sections, %d rows in section 1, %d stages\n", path.c_str(), sections,
              wall_section_table.nail_row_count[1], construction_stage_table.stage_count);
  return static_cast<bool>(out);
}

// The sample task as read, with every method and every output switched on.
bool write_sample_every_method(const std::filesystem::path& path) {
  bench::read_sample_task();
  bench::switch_every_method_on();
  bench::switch_every_output_on();
  core::program_state.data_modified = 0;
  if (!passes_input_check()) {
    std::fprintf(stderr, "%s: the input check refuses the task\n", path.c_str());
    return false;
  }
  std::ofstream out(path, std::ios::binary);
  out << task_file_bytes();
  std::printf("%s: the sample, every method and output on\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::absolute(argc > 1 ? argv[1] : ".");
  std::filesystem::create_directories(folder);
  // Opening the example writes the settings: those of a folder of its own, removed at the end.
  char scratch[] = "/tmp/large_tasks-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 1;
  setenv("XDG_CONFIG_HOME", scratch, 1);
  setenv("XDG_DATA_HOME", scratch, 1);
  const bool ok =
      write_task(max_sections, true, folder / "grosse_wand.plx") && write_task(1, false, folder / "ein_abschnitt.plx") &&
      write_sample_every_method(folder / "beispiel_alle.plx");
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return ok ? 0 : 1;
}
