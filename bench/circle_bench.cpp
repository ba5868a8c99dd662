// Speed of the circle evaluation: every trial circle of acads-1a-circles.csv on the ACADS
// 1(a) slope through the program's own slices, loads and Bishop iteration, then the
// centre-grid search of the sample task. Prints circles and slices per second and the
// lowest factor; --csv FILE writes one line per circle (x0, y0, R, slices, factor); --single
// evaluates the circles one by one instead of a group at a time; --threads N shares the groups
// of the list and the centres of the grid out over N threads (default the hardware threads).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/run/run_steps.h"
#include "calc/slip/circle_passes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "task/task.h"
#include "task/task_data.h"
#include "every_method.h"
#include "sample_task.h"

namespace {

struct Circle {
  float x0, y0, r;
};

std::vector<Circle> read_circles(const std::string& path) {
  std::vector<Circle> circles;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    Circle c{};
    if (std::sscanf(line.c_str(), "%f,%f,%f", &c.x0, &c.y0, &c.r) == 3) circles.push_back(c);
  }
  return circles;
}

// The ACADS 1(a) slope as a task: ground surface, one layer, a facing at the toe 0.01 m
// thick and of no weight, global safety, every factor 1.
void set_acads_task() {
  task::LayerLines& lines = task::layer_lines;
  const float ground[][2] = {{20, 25}, {30, 25}, {50, 35}, {70, 35}};
  lines.point_count[0] = 4;
  for (int p = 1; p <= 4; ++p) {
    lines.line_x[0][p] = ground[p - 1][0];
    lines.line_y[0][p] = ground[p - 1][1];
  }
  lines.point_count[1] = 2;
  lines.line_x[1][1] = 20.0f;
  lines.line_x[1][2] = 70.0f;
  lines.line_y[1][1] = lines.line_y[1][2] = 20.0f;
  task::SoilLayerTable& soils = task::soil_layer_table;
  soils.layer_count = 1;
  soils.layer_parameters[1][1] = 20.0f;
  soils.layer_parameters[1][2] = 10.0f;
  soils.layer_parameters[1][3] = 3.0f;
  soils.layer_parameters[1][4] = 19.6f;
  task::option_switches[task::switch_groundwater_present] = 2;
  task::option_switches[task::switch_line_loads_present] = 2;
  task::option_switches[task::switch_area_loads_present] = 2;
  task::slip_surface_options.slip_surface_mode = 1;
  task::slip_surface_options.safety_standard = 1;
  task::slip_surface_options.variable_loads = 1;
  task::all_nail_rows.entry_count = 0;
  task::WallSectionTable& sections = task::wall_section_table;
  sections.section_count = 1;
  sections.current_section = 1;
  sections.nail_row_count[1] = 0;
  auto& v = sections.section_values[1];
  v[task::sv_foot_x] = v[task::sv_head_x] = 30.0f;
  v[task::sv_foot_y] = 25.0f;
  v[task::sv_head_y] = 25.01f;
  v[task::sv_wall_thickness] = 0.01f;
  v[task::sv_horizontal_spacing] = 1.0f;
  task::CurrentWallSection& w = task::current_wall_section;
  w.foot_x = w.head_x = 30.0f;
  w.foot_y = 25.0f;
  w.head_y = 25.01f;
  w.wall_thickness = 0.01f;
  w.wall_unit_weight = 0.0f;
  w.horizontal_spacing = 1.0f;
  calc::WallOutline& o = calc::wall_outline;
  o.point_count = 4;
  const float outline[][2] = {{30.0f, 25.01f}, {30.0f, 25.0f}, {29.99f, 25.0f}, {29.99f, 25.01f}};
  for (int p = 1; p <= 4; ++p) {
    o.x[p] = outline[p - 1][0];
    o.y[p] = outline[p - 1][1];
  }
  calc::slip_circle_data.maximum_slice_width = 0.25f;
  calc::set_circle_parameters(0);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the process, every thread of it (s): on a busy machine a steadier measure
// than the clock.
double process_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
  std::string csv_out;
  std::string list = std::string(PELLISTO_BENCH_DIR) + "/acads-1a-circles.csv";
  int repeats = 20;
  // --single: every circle alone, without running several circles' passes together.
  bool single = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc)
      csv_out = argv[++i];
    else if (std::strcmp(argv[i], "--circles") == 0 && i + 1 < argc)
      list = argv[++i];
    else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
      repeats = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--single") == 0)
      single = true;
    else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
      core::set_calculation_threads(std::atoi(argv[++i]));
  }
  const std::vector<Circle> circles = read_circles(list);
  if (circles.empty()) {
    std::fprintf(stderr, "no circles in %s\n", list.c_str());
    return 1;
  }
  set_acads_task();
  std::vector<float> factor(circles.size());
  std::vector<int> slices(circles.size());
  long valid = 0, slice_total = 0;
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = process_seconds();
  // The list in pieces of one group each, shared out over the threads; within a piece a group
  // of consecutive circles at a time, as the search evaluates them (the last one alone).
  const auto group_size = static_cast<std::size_t>(calc::max_circle_group);
  const auto pieces = static_cast<int>((circles.size() + group_size - 1) / group_size);
  std::vector<calc::TrialResult> results(circles.size());
  for (int rep = 0; rep < repeats; ++rep) {
    calc::run_circle_units(pieces, [&](int piece) {
      const std::size_t first = static_cast<std::size_t>(piece) * group_size;
      const std::size_t end = std::min(circles.size(), first + group_size);
      for (std::size_t i = first; i < end;) {
        if (!single && i + 1 < circles.size()) {
          calc::TrialCircle batch[calc::max_circle_group];
          const int count = static_cast<int>(end - i);
          for (int k = 0; k < count; ++k) {
            const Circle& c = circles[i + static_cast<std::size_t>(k)];
            batch[k] = {c.x0, c.y0, c.r};
          }
          int evaluated = 0;
          calc::evaluate_counted_trial_group(0, batch, count, false, 0, &results[i], evaluated);
          i += static_cast<std::size_t>(evaluated);
          continue;
        }
        // The thread's own slice table: a piece may run on a worker.
        calc::SlipCircleData& d = calc::slip_circle_data;
        d.trial_centre_x = circles[i].x0;
        d.trial_centre_y = circles[i].y0;
        d.trial_radius = circles[i].r;
        calc::evaluate_slip_circle(0, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
        results[i] = calc::TrialResult{calc::last_circle_outcome(), d.circle_safety, d.slice_count};
        ++i;
      }
      return true;
    });
    for (std::size_t i = 0; i < circles.size(); ++i) {
      const calc::TrialResult& r = results[i];
      const bool ok = r.outcome == calc::circle_valid;
      factor[i] = ok ? r.safety : 0.0f;
      slices[i] = ok ? r.slice_count : 0;
      if (ok) {
        ++valid;
        slice_total += r.slice_count;
      }
    }
  }
  const double elapsed = seconds_since(start);
  const double cpu_elapsed = process_seconds() - cpu_start;
  std::size_t best = 0;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    if (factor[i] > 0.0f && (factor[best] == 0.0f || factor[i] < factor[best])) best = i;
  }
  std::printf("ACADS 1(a): %zu circles, %ld valid per pass, %d passes, %.3f s, %d threads\n", circles.size(),
              valid / repeats, repeats, elapsed, core::calculation_threads());
  std::printf("valid circles per second: %.0f\n", static_cast<double>(valid) / elapsed);
  std::printf("slices per second: %.0f\n", static_cast<double>(slice_total) / elapsed);
  std::printf("valid circles per processor second: %.0f\n", static_cast<double>(valid) / cpu_elapsed);
  std::printf("lowest factor: %.4f at x0 %.2f y0 %.2f R %.4f (%d slices)\n", factor[best], circles[best].x0,
              circles[best].y0, circles[best].r, slices[best]);
  if (!csv_out.empty()) {
    std::ofstream out(csv_out);
    out << "x0,y0,R,slices,factor\n";
    for (std::size_t i = 0; i < circles.size(); ++i) {
      out << circles[i].x0 << ',' << circles[i].y0 << ',' << circles[i].r << ',' << slices[i] << ',';
      if (factor[i] > 0.0f) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", factor[i]);
        out << text;
      }
      out << '\n';
    }
  }

  // The centre-grid search of the sample task as read, circles switched on, on a grid of centres
  // (the sample searches automatically): every stage and the final state.
  bench::read_sample_task();
  task::slip_surface_options.method_circles = 1;
  bench::set_sample_grid();
  core::program_state.run_status = 0;
  // The time of the circle steps: from each circle step's start to the start of the next step.
  double circle_seconds = 0.0;
  bool in_circles = false;
  auto step_start = std::chrono::steady_clock::now();
  calc::run_step_listener = [&](const std::string& step) {
    if (in_circles) circle_seconds += seconds_since(step_start);
    in_circles = step.rfind("analyse_slip_circles", 0) == 0;
    step_start = std::chrono::steady_clock::now();
  };
  const auto grid_start = std::chrono::steady_clock::now();
  calc::calculate_all_sections(0);
  if (in_circles) circle_seconds += seconds_since(step_start);
  calc::run_step_listener = nullptr;
  const double grid_elapsed = seconds_since(grid_start);
  long grid_valid = 0;
  float grid_lowest = 1e30f;
  const int stages = task::construction_stage_table.stage_count;
  for (int k = 0; k <= stages; ++k) {
    const calc::CircleStageRecord& r = calc::circle_stage_results.stages[k];
    grid_valid += r.valid_circle_count;
    if (r.valid_circle_count > 0 && r.safety < grid_lowest) grid_lowest = r.safety;
  }
  std::printf("sample task: %d stages and the final state, %ld valid circles, %.3f s (the whole loop), run status %d\n",
              stages, grid_valid, grid_elapsed, core::program_state.run_status);
  std::printf("sample task: circle searches %.3f s, valid circles per second %.0f, lowest factor %.4f\n",
              circle_seconds, circle_seconds > 0 ? static_cast<double>(grid_valid) / circle_seconds : 0.0, grid_lowest);
  for (int k = 0; k <= stages; ++k) {
    const calc::CircleStageRecord& r = calc::circle_stage_results.stages[k];
    std::printf("  stage %2d: %6d valid, %d failed, factor %.4f at (%.2f, %.2f) R %.2f\n", k, r.valid_circle_count,
                r.failed_circle_count, r.safety, r.centre_x, r.centre_y, r.radius);
  }
  return 0;
}
