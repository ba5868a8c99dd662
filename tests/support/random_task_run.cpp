// The whole calculation on a seeded random task and the checks of its runs: the run over
// seeds and the fixtures of the faults it found.
#include "app/app.h"
#include "support/random_task_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>

#include "calc/calc.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/rtf_groups.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace test_support {

namespace {

using core::program_state;

constexpr int32 start = 77;
// Message of an index outside its bounds, caught by the run.
constexpr int32 index_fault_message = 9900;
// Factors of safety agree moved within 1e-4 of their size, and below this size within 1e-4
// of it (1e-5). A factor below 0.1 is a small remainder of forces or moments that almost cancel,
// and a circle's iteration stops at an absolute step; so it is known to some micro-units
// absolutely, not to a ten-thousandth of itself (0.0006 and 0.0006002 are one result). 1e-5 is a
// thousandth of the last digit the documents print.
constexpr real near_zero_safety = 0.1f;
// A circle's factor is the last eta' of an iteration that stops once |eta - eta'| < 0.001. The
// pass before the stop moves eta by that difference over the step's divisor, at least 4, and
// eta' by less than eta where the scheme converges. A rounding of 1e-7 decides whether the bound
// is met in one pass or the next (620038, 620267): the circle's factor is known to this step,
// whatever the size of the factor, and circles agree moved within it.
constexpr real circle_pass_step = 0.001f / 4.0f;
constexpr std::size_t stages_per_set = calc::last_result_stage + 1;
constexpr std::size_t first_circle_safety = calc::result_set_count * stages_per_set;

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizer a fixture's task is calculated once where it lies: the memory checks
// need its paths, and its repeated and moved runs are compared in the normal build.
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// The records a run leaves its results in, as bytes.
template <typename Record>
void append_bytes(std::vector<unsigned char>& out, const Record& r) {
  static_assert(std::is_trivially_copyable_v<Record>);
  static_assert(sizeof(Record) % 4 == 0);
  const auto* p = reinterpret_cast<const unsigned char*>(&r);
  out.insert(out.end(), p, p + sizeof(Record));
}

// The result records as at program start: a run fills only the sets and stages it
// calculates, so what another task left in the rest is no part of this task's results.
void clear_result_records() {
  calc::polygonal_stage_results = {};
  calc::polygonal_row_results = {};
  calc::governing_row_lengths = {};
  calc::circle_stage_results = {};
  calc::critical_circle_slices = {};
  calc::facing_force_results = {};
  calc::circle_force_ratio = {};
  calc::row_force_maxima = {};
  calc::nail_force_envelope = {};
  calc::punching_results = {};
  calc::support_reactions = {};
}

RunOutcome capture_outcome() {
  RunOutcome o;
  o.status = program_state.run_status;
  const core::ReportedMessages& rm = program_state.reported_messages;
  for (int32 i = 1; i <= rm.reported_count && i <= core::max_reported_messages; ++i) {
    o.index_fault = o.index_fault || rm.reported_numbers[i] == index_fault_message;
  }
  append_bytes(o.results, calc::polygonal_stage_results);
  append_bytes(o.results, calc::polygonal_row_results);
  append_bytes(o.results, calc::governing_row_lengths);
  append_bytes(o.results, calc::circle_stage_results);
  append_bytes(o.results, calc::critical_circle_slices);
  append_bytes(o.results, calc::facing_force_results);
  append_bytes(o.results, calc::circle_force_ratio);
  append_bytes(o.results, calc::row_force_maxima);
  append_bytes(o.results, calc::nail_force_envelope);
  append_bytes(o.results, calc::punching_results);
  append_bytes(o.results, calc::support_reactions);
  append_bytes(o.messages, program_state.run_message_list);
  const core::RunMessageList& list = program_state.run_message_list;
  for (int32 i = 1; i <= list.message_count && i <= core::max_run_messages; ++i) {
    o.numbers += " " + std::to_string(list.message_numbers[i]);
  }
  for (int m = 1; m <= calc::result_set_count; ++m) {
    for (int k = 0; k <= calc::last_result_stage; ++k) {
      o.safeties.push_back(calc::polygonal_stage_results.values[m][k][calc::sq_safety]);
    }
  }
  for (int k = 0; k <= calc::last_result_stage; ++k) o.safeties.push_back(calc::circle_stage_results.stages[k].safety);
  return o;
}

real env_real(const char* name, real fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtof(v, nullptr) : fallback;
}

// The moves of the run over seeds; PELLISTO_RANDOM_DX and _DY set one of their own.
std::vector<std::pair<real, real>> seed_run_moves() {
  if (std::getenv("PELLISTO_RANDOM_DX") != nullptr || std::getenv("PELLISTO_RANDOM_DY") != nullptr) {
    return {{env_real("PELLISTO_RANDOM_DX", 0.0f), env_real("PELLISTO_RANDOM_DY", 0.0f)}};
  }
  return {placement_offset(Placement::right), placement_offset(Placement::up), placement_offset(Placement::back)};
}

std::string safety_name(std::size_t place) {
  if (place >= first_circle_safety) return "circle, stage " + std::to_string(place - first_circle_safety);
  return "set " + std::to_string(place / stages_per_set + 1) + ", stage " + std::to_string(place % stages_per_set);
}

std::string placement_text(Placement p) {
  switch (p) {
    case Placement::right:
      return " moved to (7.5, 0)";
    case Placement::up:
      return " moved to (7.5, 12.25)";
    case Placement::back:
      return " moved to (3.25, 5.75)";
  }
  return "";
}

}  // namespace

void apply_run_scope(const RunScope& scope) {
  auto toggle = [](bool on) { return on ? task::toggle_on : task::toggle_off; };
  task::SlipSurfaceOptions& options = task::slip_surface_options;
  options.method_one_body = toggle(scope.one_body);
  options.method_two_bodies = toggle(scope.two_bodies);
  options.method_circles = toggle(scope.circles);
  task::OptionSwitches& switches = task::option_switches;
  if (!scope.block) {
    switches[task::switch_bearing_check] = task::toggle_off;
    switches[task::switch_sliding_check] = task::toggle_off;
    switches[task::switch_overturning_check] = task::toggle_off;
  }
  if (!scope.facing) switches[task::switch_earth_pressure_and_forces] = task::toggle_off;
  task::ConstructionStageTable& stages = task::construction_stage_table;
  if (scope.last_stage > 0 && scope.last_stage < stages.stage_count) stages.stage_count = scope.last_stage;
  if (scope.adjust) scope.adjust();
}

namespace {

// The factors of safety that the scope calculates.
std::vector<std::size_t> scope_safeties(const RunScope& scope) {
  std::vector<std::size_t> places;
  const int32 count = task::construction_stage_table.stage_count;
  auto stages_of = [&](auto place_of) {
    for (int32 k = 0; k <= count; ++k) {
      if (scope.last_stage >= 0 && k == 0) continue;
      places.push_back(place_of(k));
    }
  };
  if (scope.one_body) stages_of([](int32 k) { return polygonal_safety(1, k); });
  if (scope.two_bodies) stages_of([](int32 k) { return polygonal_safety(2, k); });
  if (scope.circles) stages_of([](int32 k) { return circle_safety(k); });
  return places;
}

}  // namespace

std::size_t polygonal_safety(int32 result_set, int32 stage) {
  return static_cast<std::size_t>(result_set - 1) * stages_per_set + static_cast<std::size_t>(stage);
}

std::size_t circle_safety(int32 stage) { return first_circle_safety + static_cast<std::size_t>(stage); }

bool same_safety(std::size_t place, real a, real b) {
  return a == b || std::fabs(a - b) <= 1e-4f * std::max({std::fabs(a), std::fabs(b), near_zero_safety}) ||
         (place >= first_circle_safety && std::fabs(a - b) <= circle_pass_step);
}

std::vector<std::size_t> non_finite_offsets(const std::vector<unsigned char>& bytes) {
  // A small negative integer field reads as a NaN and is not one.
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    float f = 0.0f;
    int32 n = 0;
    std::memcpy(&f, &bytes[i], 4);
    std::memcpy(&n, &bytes[i], 4);
    if (!std::isfinite(f) && !(n < 0 && n >= -1000000)) found.push_back(i);
  }
  return found;
}

std::string first_difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  const std::size_t sizes[] = {
      sizeof(calc::polygonal_stage_results), sizeof(calc::polygonal_row_results),  sizeof(calc::governing_row_lengths),
      sizeof(calc::circle_stage_results),    sizeof(calc::critical_circle_slices), sizeof(calc::facing_force_results),
      sizeof(calc::circle_force_ratio),      sizeof(calc::row_force_maxima),       sizeof(calc::nail_force_envelope),
      sizeof(calc::punching_results),        sizeof(calc::support_reactions)};
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::size_t record = 0;
  std::size_t begin = 0;
  while (record < std::size(sizes) && i >= begin + sizes[record]) begin += sizes[record++];
  return std::to_string(i - begin) + " of result record " + std::to_string(record + 1);
}

std::pair<real, real> placement_offset(Placement p) {
  switch (p) {
    case Placement::right:
      return {7.5f, 0.0f};
    case Placement::up:
      return {0.0f, 12.25f};
    case Placement::back:
      return {-4.25f, -6.5f};
  }
  return {0.0f, 0.0f};
}

void RandomTaskRun::SetUp() { folder_ = fresh_folder("random"); }

void RandomTaskRun::fresh_program() {
  fresh_state();
  app::load_task_defaults(1);
  core::program_paths.prog_root = build_data_dir().string() + "/";
  core::program_paths.task_path = (folder_ / "zufall.plx").string();
  core::program_paths.data_root = folder_.string();
  core::program_paths.program_code = "PELO";
  window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
  text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
  tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
}

// The program shows a task in its masks whenever it installs one (reading a file, undo, the
// end of a run), and the run puts the loads of each stage back from the load mask: a task
// set into the records directly is shown there first.
RunOutcome RandomTaskRun::run() {
  gui::fill_all_masks(1);
  program_state.messages_enabled = 1;
  program_state.calculation_running = 1;
  program_state.run_status = 0;
  program_state.reported_messages = {};
  program_state.run_message_list = {};
  clear_result_records();
  const std::filesystem::path document = folder_ / "zufall.rtf";
  std::filesystem::remove(document);
  app::perform_calculation(start, window_, text_, tree_);
  RunOutcome o = capture_outcome();
  o.document_fault = rtf_group_fault(document);
  return o;
}

void RandomTaskRun::expect_sound(const RunOutcome& o, const std::string& where, bool& failed) {
  auto expect = [&](bool ok, const std::string& what) {
    EXPECT_TRUE(ok) << what << where;
    failed = failed || !ok;
  };
  expect(!o.index_fault, "an index left its bounds");
  expect(o.status >= -1 && o.status <= 1, "status " + std::to_string(o.status));
  expect(o.status != 1 || program_state.run_message_list.message_count > 0, "an error without its message");
  const auto bad = non_finite_offsets(o.results);
  expect(bad.empty(), "a result record holds NaN or infinity at byte " + (bad.empty() ? "" : std::to_string(bad[0])));
  expect(o.document_fault.empty(), o.document_fault);
}

void RandomTaskRun::expect_same_after(std::uint32_t other, Coordinates coordinates, const RunScope* scope,
                                      const task::TaskData& task, const RunOutcome& first, bool& failed) {
  fresh_program();
  generate_random_task(other, coordinates);
  if (scope != nullptr) apply_run_scope(*scope);
  run();
  task::install_task_data(task);
  const RunOutcome again = run();
  auto expect = [&](bool ok, const std::string& what) {
    EXPECT_TRUE(ok) << what;
    failed = failed || !ok;
  };
  expect(again.status == first.status, "the status differs on the second run");
  expect(again.results == first.results,
         "the results differ on the second run from byte " + first_difference(first.results, again.results));
  expect(again.messages == first.messages, "the messages differ on the second run");
}

void RandomTaskRun::check_task(std::uint32_t seed, std::uint32_t other, Coordinates coordinates, bool moved) {
  fresh_program();
  const RandomTaskSummary summary = generate_random_task(seed, coordinates);
  SCOPED_TRACE(summary.text());
  const auto task = std::make_unique<task::TaskData>(task::capture_task_data());
  const std::filesystem::path fixture =
      std::filesystem::current_path() / ("random_task_" + std::to_string(seed) + ".plx");
  const std::string written = " (task written to " + fixture.string() + ")";
  bool failed = false;
  auto expect = [&](bool ok, const std::string& what) {
    EXPECT_TRUE(ok) << what << written;
    failed = failed || !ok;
  };
  expect(task_passes_input_check(), "the input check refuses the generated task");
  task::install_task_data(*task);

  const RunOutcome first = run();
  expect_sound(first, written, failed);
  expect(task::capture_task_data() == *task, "the run changed the task");

  expect_same_after(other, coordinates, nullptr, *task, first, failed);

  // Moved by each offset in turn, from where the last one left the task: to the right, up,
  // then back left and down (every coordinate of a task is at least 0, and the generated
  // tasks start at 0).
  if (moved) {
    fresh_program();
    task::install_task_data(*task);
    for (const auto& [dx, dy] : seed_run_moves()) {
      move_task(dx, dy);
      const std::string where = " moved by " + std::to_string(dx) + ", " + std::to_string(dy);
      expect(task_passes_input_check(), "the input check refuses the task" + where);
      const auto moved_task = std::make_unique<task::TaskData>(task::capture_task_data());
      const RunOutcome o = run();
      task::install_task_data(*moved_task);
      expect(o.status == first.status, "the status " + std::to_string(first.status) + " (messages" + first.numbers +
                                           ") is " + std::to_string(o.status) + " (messages" + o.numbers +
                                           ") for the task" + where);
      for (std::size_t i = 0; i < first.safeties.size(); ++i) {
        const bool same = same_safety(i, first.safeties[i], o.safeties[i]);
        expect(same, "safety " + std::to_string(i) + ": " + std::to_string(first.safeties[i]) + where + " " +
                         std::to_string(o.safeties[i]));
        if (!same) break;
      }
    }
  }
  if (failed) {
    task::install_task_data(*task);
    write_task_fixture(fixture);
  }
}

void RandomTaskRun::check_fault(const FaultCase& c) {
  const bool verify = std::getenv("PELLISTO_RANDOM_VERIFY") != nullptr;
  fresh_program();
  const RandomTaskSummary summary = generate_random_task(c.seed, c.coordinates);
  SCOPED_TRACE(summary.text());
  const auto whole = std::make_unique<task::TaskData>(task::capture_task_data());
  apply_run_scope(c.scope);
  const auto task = std::make_unique<task::TaskData>(task::capture_task_data());
  const std::vector<std::size_t> compared = scope_safeties(c.scope);
  bool failed = false;
  auto expect = [&](bool ok, const std::string& what) {
    EXPECT_TRUE(ok) << what;
    failed = failed || !ok;
  };
  expect(task_passes_input_check(), "the input check refuses the reduced task");
  task::install_task_data(*task);

  // The whole task at the same place gives the same bits in every factor of the scope.
  auto verify_against_whole = [&](const RunOutcome& reduced, const task::TaskData& whole_here,
                                  const std::string& where) {
    if (!verify) return;
    const auto reduced_here = std::make_unique<task::TaskData>(task::capture_task_data());
    task::install_task_data(whole_here);
    const RunOutcome all = run();
    for (std::size_t place : compared) {
      const real a = reduced.safeties[place];
      const real b = all.safeties[place];
      EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0)
          << safety_name(place) << ": " << a << " reduced, " << b << " in the whole task" << where;
      if (a != 0.0f && a < core::no_result) std::printf("%s: %.7g%s\n", safety_name(place).c_str(), a, where.c_str());
    }
    if (reduced.status != all.status) {
      std::printf("note: status %d reduced (messages%s), %d whole (messages%s)%s\n", reduced.status,
                  reduced.numbers.c_str(), all.status, all.numbers.c_str(), where.c_str());
    }
    task::install_task_data(*reduced_here);
  };

  const RunOutcome first = run();
  expect_sound(first, "", failed);
  expect(task::capture_task_data() == *task, "the run changed the task");
  if (c.status) {
    EXPECT_EQ(first.status, *c.status) << "messages" << first.numbers;
  }
  for (const WorkedSafety& w : c.worked) {
    EXPECT_NEAR(first.safeties[w.place], w.value, w.tolerance) << safety_name(w.place);
  }
  verify_against_whole(first, *whole, "");
  if (sanitized) return;

  if (c.other != 0) expect_same_after(c.other, c.coordinates, &c.scope, *task, first, failed);

  if (!c.placements.empty()) {
    fresh_program();
    auto here = std::make_unique<task::TaskData>(*task);
    auto whole_here = std::make_unique<task::TaskData>(*whole);
    const Placement last = *std::max_element(c.placements.begin(), c.placements.end());
    for (int p = 1; p <= static_cast<int>(last); ++p) {
      const Placement placement = static_cast<Placement>(p);
      const auto [dx, dy] = placement_offset(placement);
      const bool named = std::find(c.placements.begin(), c.placements.end(), placement) != c.placements.end();
      const std::string where = placement_text(placement);
      // As the run over seeds moved it: the check, which may mend inputs in place, at every
      // placement, and the next move from the task it leaves.
      task::install_task_data(*here);
      move_task(dx, dy);
      const bool accepted = task_passes_input_check();
      if (named) expect(accepted, "the input check refuses the task" + where);
      *here = task::capture_task_data();
      if (verify) {
        task::install_task_data(*whole_here);
        move_task(dx, dy);
        task_passes_input_check();
        *whole_here = task::capture_task_data();
      }
      if (!named) continue;
      task::install_task_data(*here);
      const RunOutcome moved = run();
      expect_sound(moved, where, failed);
      expect(moved.status == first.status, "the status " + std::to_string(first.status) + " (messages" + first.numbers +
                                               ") is " + std::to_string(moved.status) + " (messages" + moved.numbers +
                                               ")" + where);
      for (std::size_t i = 0; i < first.safeties.size(); ++i) {
        expect(same_safety(i, first.safeties[i], moved.safeties[i]), safety_name(i) + ": " +
                                                                         std::to_string(first.safeties[i]) + where +
                                                                         " " + std::to_string(moved.safeties[i]));
      }
      task::install_task_data(*here);
      verify_against_whole(moved, *whole_here, where);
    }
  }
  if (failed) {
    task::install_task_data(*task);
    write_task_fixture(std::filesystem::current_path() / ("random_task_" + std::to_string(c.seed) + ".plx"));
  }
}

}  // namespace test_support
