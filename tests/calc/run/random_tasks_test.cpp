// The whole calculation on seeded random tasks that the input check accepts: every run
// ends with a status and no program fault, leaves no NaN or infinity in its results,
// gives the same bits when repeated after another task, keeps the task, and gives the
// same factors of safety for the task moved by an offset. A failing task is written
// out as a .plx file. PELLISTO_RANDOM_SEED, _COUNT and _SECONDS widen the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/random_task.h"
#include "support/rtf_groups.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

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
constexpr std::size_t first_circle_safety = calc::result_set_count * (calc::last_result_stage + 1);

// The records a run leaves its results in, as bytes.
template <typename Record>
void append_bytes(std::vector<unsigned char>& out, const Record& r) {
  static_assert(std::is_trivially_copyable_v<Record>);
  static_assert(sizeof(Record) % 4 == 0);
  const auto* p = reinterpret_cast<const unsigned char*>(&r);
  out.insert(out.end(), p, p + sizeof(Record));
}

struct RunOutcome {
  int32 status = 0;
  bool index_fault = false;
  std::string document_fault;           // empty when the document was written with balanced groups
  std::string numbers;                  // the run's message numbers, for a failure text
  std::vector<unsigned char> results;   // the result records
  std::vector<unsigned char> messages;  // the run's message list
  std::vector<real> safeties;           // polygonal sets 1 and 2, then the circles, stages 0..25
};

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

// Offsets of the first non-finite float of the bytes (a small negative integer field
// reads as a NaN and is not one).
std::vector<std::size_t> non_finite_offsets(const std::vector<unsigned char>& bytes) {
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

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}

real env_real(const char* name, real fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtof(v, nullptr) : fallback;
}

// The offsets the tasks are moved by in turn; PELLISTO_RANDOM_DX and _DY set one of their own.
std::vector<std::pair<real, real>> offsets() {
  if (std::getenv("PELLISTO_RANDOM_DX") != nullptr || std::getenv("PELLISTO_RANDOM_DY") != nullptr) {
    return {{env_real("PELLISTO_RANDOM_DX", 0.0f), env_real("PELLISTO_RANDOM_DY", 0.0f)}};
  }
  return {{7.5f, 0.0f}, {0.0f, 12.25f}, {-4.25f, -6.5f}};
}

// The run over seeds puts the coordinates on the grid on which moving the task is exact, so
// that a moved factor of safety that differs is the calculation's own. The fixtures of faults
// found before that keep the coordinates as drawn, where those faults showed.
using test_support::Coordinates;

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizer the task of a fixture is calculated once where it lies: the memory
// checks need its paths, and its repeated and moved runs, five more calculations of a task
// that takes up to two minutes in the normal build, are compared there.
constexpr bool whole_fixtures = false;
#else
constexpr bool whole_fixtures = true;
#endif

class RandomTasks : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test_support::fresh_folder("random"); }

  // A fresh program with the sample task, its paths and the results window.
  void fresh_program() {
    test_support::fresh_state();
    task::init_task_defaults(1);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.task_path = (folder_ / "zufall.plx").string();
    core::program_paths.data_root = folder_.string();
    core::program_paths.program_code = "PELO";
    window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
  }

  // The task in the records calculated as the task command does it. The program shows a
  // task in its masks whenever it installs one (reading a file, undo, the end of a run),
  // and the run puts the loads of each stage back from the load mask: a task set into the
  // records directly is shown there first.
  RunOutcome run() {
    gui::fill_all_masks(1);
    program_state.messages_enabled = 1;
    program_state.calculation_running = 1;
    program_state.run_status = 0;
    program_state.reported_messages = {};
    program_state.run_message_list = {};
    clear_result_records();
    const std::filesystem::path document = folder_ / "zufall.rtf";
    std::filesystem::remove(document);
    calc::perform_calculation(start, window_, text_, tree_);
    RunOutcome o = capture_outcome();
    o.document_fault = test_support::rtf_group_fault(document);
    return o;
  }

  // Every check on the task of `seed`; `other` is calculated between its two runs. Not
  // `whole`: the checks of the first run alone.
  void check_task(std::uint32_t seed, std::uint32_t other, Coordinates coordinates = Coordinates::as_drawn,
                  bool whole = whole_fixtures) {
    fresh_program();
    const test_support::RandomTaskSummary summary = test_support::generate_random_task(seed, coordinates);
    SCOPED_TRACE(summary.text());
    const auto task = std::make_unique<task::TaskData>(task::capture_task_data());
    const std::filesystem::path fixture =
        std::filesystem::current_path() / ("random_task_" + std::to_string(seed) + ".plx");
    bool failed = false;
    auto expect = [&](bool ok, const std::string& what) {
      EXPECT_TRUE(ok) << what << " (task written to " << fixture.string() << ")";
      failed = failed || !ok;
    };
    expect(test_support::task_passes_input_check(), "the input check refuses the generated task");
    task::install_task_data(*task);

    const RunOutcome first = run();
    expect(!first.index_fault, "an index left its bounds");
    expect(first.status >= -1 && first.status <= 1, "status " + std::to_string(first.status));
    expect(first.status != 1 || program_state.run_message_list.message_count > 0, "an error without its message");
    const auto bad = non_finite_offsets(first.results);
    expect(bad.empty(), "a result record holds NaN or infinity at byte " + (bad.empty() ? "" : std::to_string(bad[0])));
    expect(task::capture_task_data() == *task, "the run changed the task");
    expect(first.document_fault.empty(), first.document_fault);
    if (!whole) {
      if (failed) {
        task::install_task_data(*task);
        test_support::write_task_fixture(fixture);
      }
      return;
    }

    // Again, after another task.
    fresh_program();
    test_support::generate_random_task(other, coordinates);
    run();
    task::install_task_data(*task);
    const RunOutcome again = run();
    expect(again.status == first.status, "the status differs on the second run");
    expect(again.results == first.results,
           "the results differ on the second run from byte " + first_difference(first.results, again.results));
    expect(again.messages == first.messages, "the messages differ on the second run");

    // Moved by each offset in turn, from where the last one left the task: to the right,
    // up, then back left and down (every coordinate of a task is at least 0, and the
    // generated tasks start at 0).
    fresh_program();
    task::install_task_data(*task);
    for (const auto& [dx, dy] : offsets()) {
      test_support::move_task(dx, dy);
      const std::string where = " moved by " + std::to_string(dx) + ", " + std::to_string(dy);
      expect(test_support::task_passes_input_check(), "the input check refuses the task" + where);
      const auto moved_task = std::make_unique<task::TaskData>(task::capture_task_data());
      const RunOutcome moved = run();
      task::install_task_data(*moved_task);
      expect(moved.status == first.status, "the status " + std::to_string(first.status) + " (messages" + first.numbers +
                                               ") is " + std::to_string(moved.status) + " (messages" + moved.numbers +
                                               ") for the task" + where);
      for (std::size_t i = 0; i < first.safeties.size(); ++i) {
        const real a = first.safeties[i];
        const real b = moved.safeties[i];
        const bool same = a == b ||
                          std::fabs(a - b) <= 1e-4f * std::max({std::fabs(a), std::fabs(b), near_zero_safety}) ||
                          (i >= first_circle_safety && std::fabs(a - b) <= circle_pass_step);
        expect(same, "safety " + std::to_string(i) + ": " + std::to_string(a) + where + " " + std::to_string(b));
        if (!same) break;
      }
    }
    if (failed) {
      task::install_task_data(*task);
      test_support::write_task_fixture(fixture);
    }
  }

  std::filesystem::path folder_;
  int32 window_ = 0;
  int32 text_ = 0;
  int32 tree_ = 0;
};

// Seeds whose tasks show a fault not mended yet; the long run still tries them. None of the
// CI seeds. Beyond them the long run found, moved, differences of rounding in the task's
// coordinates that a quantity the factor divides by magnifies, no decision flipping. The
// run over seeds now puts the coordinates on the grid on which moving is exact, where none of
// the input's own rounding is left. Those found with the coordinates as drawn:
// - 6085 (stage 12 of set 1, 67.031 against 67.039) and 7202 (stage 18 of set 1, 75.62
//   against 75.59, see its own test): the required force is a small remainder of the earth
//   force (1.1 kN of 40 kN; the last sub-step of the back plane is 0.0938 m high within 2e-5 m);
// - 7410 (stage 6 of set 1, 0.66561 against 0.66570): a slip ray meets the ground almost
//   parallel to it (slopes 0.164 and 0.153), which magnifies its start level's rounding 86 times;
// - 7084 (the circle of stage 10, 0.78525 against 0.78512): the circle cuts a steep ground
//   segment twice 0.59 m apart with an arc 2.7 mm deep, and its radius rounds by a float step;
// - 3125 (the circle of stage 13 within 0.2 %): the arc between the end wedges is 111.5 slice
//   widths long to 2e-5 of a width, and the circle, some micrometres elsewhere when moved,
//   gets 112 slices or 111;
// - 7523 (the circle of stage 9 within 0.011 %): an active end wedge 15 mm wide under a line
//   load whose share divides by that width;
// - 30072 (stage 6 of set 1, 4.2991 against 4.3108): the cell of the triangle under the plane
//   next to the wall head has its centroid 0.099 mm above the ground where the task lay and
//   0.103 mm moved, either side of the tenth of a millimetre within which a centroid is on the
//   line; one cell of 0.0024 m2 in the soil or in the air changes the weight from 369.59 to
//   369.55 kN/m, and the required force, a remainder of 22 kN, by 0.27 %;
// - 60137 (the two-body final state, 0.030881 against 0.030897): two bodies of 52 and 30 kN/m
//   with a friction angle of 0 need 12,629 kN of the rows and the lower plane carries 5,287 kN,
//   a hundred times their weights: the equilibrium divides by almost 0, and cohesions equal to
//   1.5e-6 give reactions 5e-4 apart;
// - 50181 (stage 8 of set 1, 50.104 against 50.091): the kink point is the end of a row, and the
//   moved task's row head lies a float step (1.9e-6 m) further from the wall head; its end at
//   41.57 m instead of 33.95 m rounds, in double as in float, 3.8e-6 m nearer the wall. The
//   required force, 1.40 kN of the 115 kN the body drives with, changes by 81 kN per metre of
//   the kink point, and the factor by 57 times itself per metre: 2.2e-4 a float step;
// - 20182 (the two-body final state, 28.7252 against 28.7204, a recalculated surface): the kink
//   B, 0.4 m above the foot, is 0.3999996 m above it where the task lies and 0.4000015 m moved up
//   (42.65 rounds up by 1.5e-6); the plane A-B turns by 8.6e-7 rad, and the required force, 5.69
//   kN left of terms of 115 kN along a plane without friction, magnifies it 36 times. The task at
//   0 with its kink a float step higher gives the moved factor to 1e-7;
// - 90246 (stage 4 of set 1, 7.48464 against 7.48329, the task at (7.5, 12.25)): the deep
//   wedges' slip lines leave a layer's flat top at (54.85, 50.8) and rise at 0.1642 to the
//   ground, which rises at 0.1464 to its end at (67.3, 52.8), 1.0 degree apart: moved, that end
//   rounds a float step (3.8e-6 m) higher, and the wedge end moves 0.19 mm along the ground (56
//   times). The earth force on the back plane rises from 135.1168 to 135.1181 kN/m, and the
//   required force, 18.34 kN left of terms of 135 kN, by 1.8e-4. The task at 0 with that end a
//   float step higher gives the moved factor to the bit;
// - 120010 (the final state of set 1, 1.654956 against 1.657182 moved up): the rows' lengths are
//   those the length iteration of stage 18 left. Its first step, 0.25 / 0.41056, rounds 3e-6
//   apart, and in pass 15 the rows are 9.337675 or 9.337667 m long. On the lower plane of the
//   trial with its kink 1.28 m above row 2's end, the centroid of a cell 0.199 m long lies
//   0.0992 mm above a layer's flat bottom where the task lay and 0.1030 mm moved, either side of
//   the tenth of a millimetre within which a centroid is on the line (as for 30072). The trial
//   needs 63.6 or 75.9 kN, and the stage's factor is 1.0165 or 0.9486, either side of the
//   required 1.0: the iteration turns the other way and ends one last step apart (9.33649
//   against 9.33767 m), and the final state's factor changes by 1.9 per metre of row length. The
//   task at 0 with that bottom's right end a float step lower gives the moved factor, 1.65721;
// - 130060 (the circle of stage 5, 0.015040 against 0.015096): a cap 0.27 m wide of a circle of
//   15.4 m, ten slices of 27 mm on bases at 72 to 76 degrees in a soil of 9.2 kPa and almost no
//   friction; their cohesion shares, 139.0, and a nail that meets the fifth base at 100 degrees
//   (-138.8) leave a resisting moment of 0.22 against 14.8 driving. Moved up, the grid's upper
//   corner 54.1 rounds up by a float step (3.8e-6 m), the arc's left end on a ground segment of
//   slope 5.2 moves with it, the slices widen by 1.4e-5 of themselves and the resisting moment
//   by 1.1 %. The task at 0 with that corner a float step higher gives the moved factor bit for
//   bit;
// - 140108 (stage 17 of the two-body set, 63.4318 against 63.4175, the task at (7.5, 12.25)): a
//   cell of the front body has its centroid 0.0992 mm above the line between layers of 20.5 and
//   19.5 kN/m3 where the task lies and 0.1030 mm moved, again either side of the tie: the stage's
//   level is 30.6099987 at 0 and a float step higher moved. The cell of 0.0011 m2 in one layer or
//   the other changes the body's weight by 1.5e-5, and the required force, 8.96 kN/m left of
//   terms of the bodies' weights, by 2.3e-4. The task at 0 with that level a float step higher
//   gives 63.4173, 2e-6 from the moved factor;
// - 130072 (the circle of stage 6, 1.0710 against 1.2572): a row counts only where it crosses the
//   arc between the slices, not where an end wedge has replaced the arc. One trial circle's
//   active wedge begins 3.8e-6 m before a row's crossing where the task lies and on it moved, so
//   the row counts only moved, that circle's factor is 1.245 or 1.402, and the search goes
//   another way. The wedge's foot lies at a half-degree step of the circle, unrelated to the
//   row: the factor jumps wherever a crossing passes a foot, and a tolerance at the slices' ends
//   only moves the jump by its width;
// - 140232 (stage 5 of set 1, 32.6709 against 32.6546 moved by any offset that takes the row
//   heads beyond x = 32): the kink point is the end of row 1, 7.2 m from the wall; moved, its
//   head 31.8099995 + 7.5 rounds a tie to even 1.9e-6 m nearer the wall, and its end a float
//   step (3.8e-6 m) nearer. The required force, 0.41 kN/m left of terms of 357 kN/m, changes by
//   130 kN per metre of the kink point, the factor by 131 times itself per metre (as for
//   50181). The task at 0 with that row head a float step nearer the wall gives the moved
//   required force to the bit;
// - 150129 (the final state of set 1, 5.87613 against 5.86188, the task at (7.5, 12.25)): the
//   final state takes the lengths of the last stage's length iteration, whose first steps are a
//   quarter metre divided by the stage's factor; the factors' rounding (2.4e-6 in stage 13,
//   2.7e-6 in stage 14) leaves the lengths 1.5e-5 m apart by step 8 of stage 15. There a slip
//   ray meets the ground 0.4796 mm beyond its last point where the task lies and 0.4998 mm
//   moved, against the 0.5 mm the crossing test allows, and in float (4e-6 on distances of 29 m)
//   the moved crossing is off the ground: the ray drops its top piece, the earth force falls
//   from 339.64 to 338.76 kN/m, the step's factor is 1.00964 instead of 1.00268 (within the
//   iteration's 0.005 of the goal), and two more steps end at 18.058 m instead of 18.080 m. The
//   task at 0 with the moved lengths and that ray's start a float step further gives the moved
//   factor to 5e-7;
// - 140265 (the final state of set 1, 1.654411 against 1.659459 moved sideways): the rows'
//   heads at x = 31.81, moved by 7.5, fall halfway between two floats and round 1.9e-6 m towards
//   the wall. A row anchored 0.189 m behind the lower plane holds the governing trial, and its
//   resistance changes by 6.6e-6. In step 10 of stage 5's length iteration the factor is
//   1.50500035 or 1.50499952, either side of the band of 0.005 about the required 1.5 within
//   which the iteration stops: the task at 0 takes one more step (rows 7.2328 against 7.2406 m),
//   and the final state's factor changes by 0.65 per metre of row length. The task at 0 with the
//   heads a float step nearer the wall gives the moved factor bit for bit;
// - 170097 (the circle of stage 16, 0.426380 against 0.425788 moved by any offset): the
//   search's centres, sums of steps in the task's coordinates, leave the critical circle's
//   centre four float steps (1.5e-5 m) apart. A row's crossing lies on the edge between slices
//   47 and 48 of 52, a float step below it where the task lies and a step above it moved, and
//   the row acts with the base of slice 47 (0.6967 rad) or 48 (0.7218 rad): the driving moment
//   changes from 8576.4 to 8585.5. The factor jumps wherever a crossing passes a slice edge
//   (as 130072 at a wedge's foot). The task at 0 evaluated on the moved critical circle gives
//   0.4257881 against 0.4257880 moved. On the grid it passes since the lattice's steps are
//   binary fractions that move exactly with the task (as for 430020).
// On the grid, where moving leaves only the calculation's own rounding:
// - 430020 (the circle of stage 8, 0.654319 against 0.652866 moved sideways by 0.3125 m or
//   more): the search's centres, sums of steps in the task's coordinates, round to 1.9e-6 m
//   below x = 32 and to 3.8e-6 m above it. The fifth centre lies at 31.8827381 where the task
//   lies and 1.9e-6 m further left moved, and the twenty-fourth ends 3.8e-6 m apart
//   (31.5414124 against 31.5414085). On its circle of 14.4379 m the base of slice 81 of 92 lies
//   1.0e-7 m above the flat boundary at 29.85 between a soil of 22 degrees without cohesion and
//   a clay of 15 kN/m2 without friction; with its float cosine it comes out 5.0e-7 m below it,
//   in the clay, and moved 2.2e-6 m above it, in the soil above: the resisting moment is 7166.6
//   or 7322.3 against 10952.8, the circle's factor 0.654319 or 0.668535, and the search stays
//   at that centre or goes on to a circle of 0.652866. Each of the three circles gives its
//   factor to the bit wherever the task lies; the factor jumps wherever a base passes a
//   boundary (as 170097 where a crossing passes a slice edge). Mended where the drift began:
//   the lattice's steps and the start centre's rise are whole multiples of 2^-14 m, every
//   centre is an exact float sum, and the search visits the same centres wherever the task lies.
// - 420060 (stage 17 of set 1, 0.023525 against 0.003751, the task at (7.5, 12.25)): in the
//   stage's second pass a trial from a kink point of row 17 at (42.24, 32.03), its wedges at
//   0.90 of the critical angle, has a vertical back plane 21.2 m high in a soil without
//   friction. The third sub-step lies at 52.98844681 in double and rounds 1.5e-6 lower where
//   the task lies and 2.3e-6 higher moved. Its slip ray rises 0.69 degrees more steeply than
//   the ground's last segment and passes under the ground's last point (62.28, 56.70), meeting
//   the segment's line 0.438 mm beyond it: 0.562 mm where the task lies and 0.252 mm moved (82
//   times the rounding), against the 0.5 mm the crossing test allows. Where the task lies the
//   ray and every deeper one, parallel to it, reach neither the ground nor the envelope, and
//   the back plane carries 0.076 kN/m. Moved, the ray ends on the ground and hands on the level
//   slope beyond its end; every deeper ray rises at 38 instead of 10.5 degrees, meets the
//   envelope that ray left within 0.2 m of the back and follows it to that end, and the back
//   plane carries 1394.7 kN/m: the trial needs 3012 kN instead of 146 and its factor, 0.00375
//   instead of 0.332, governs the stage. The factor jumps wherever a slip ray passes the end of
//   the ground (as for 150129 at the same test's edge), and a tolerance only moves the jump. The
//   task at 0 with that sub-step a float step higher gives 0.00375078502 against 0.00375078642
//   moved.
// - 420068 (the two-body final state, 0.523569 against 0.523641 moved up by 5.75 or 12.25 m):
//   a kink point's level is rounded once to a float, whose step is 1.9e-6 m below 32 m and
//   3.8e-6 m above, and the point raised 0.44 m above row 3's axis at x = 32.6 lies 1.9e-6 m
//   higher moved. The lower plane, at 60.8 degrees, is 1.7 degrees short of square to the rows
//   (27.6 degrees), and in a soil of almost no friction the reaction on it lies nearly along
//   them: the nailed body's equilibrium divides by cos(theta + alpha - phi) = 0.029, and the
//   plane's turn by 8.3e-7 rad changes the first pass's factor by 2e-5 (0.3944878 against 0.3944798). The
//   length iteration's first step, a quarter metre divided by that factor, leaves the rows
//   2.6e-5 m apart in the third pass, which it keeps as worse than the second; its governing
//   kink point on row 3 lies a float step (3.8e-6 m) further out and lower, its plane turns by
//   3.7e-6 rad against a divisor of 0.054, and the required force at the same strength factor,
//   1.91234, is 469.418 or 469.353 kN/m. The passes, their trials and the governing trial's
//   strength steps are those at 0. The task at 0 with the kink levels rounded as 12.25 m higher
//   gives the moved factor bit for bit.
// - 620038 (the circle of stage 9, 0.730199 against 0.730275, the task at (7.5, 0) or (7.5,
//   12.25)): the search's centres, sums of steps in the task's coordinates (as for 430020),
//   leave the critical centre at x = 28.0091114 where the task lies and a float step (1.9e-6 m)
//   further left moved, its radius 19.8801689 or 19.8801708. The iteration of a circle's safety
//   stops when |eta - eta'| < 0.001 and keeps the last eta': after pass 51 the difference is
//   1.000047e-3 on the circle at 0 and 0.999868e-3 on the moved one, which stops there at
//   0.730275, while the circle at 0 takes pass 52 and 0.730199. The last pass lowers eta' by
//   1.0e-4 of itself; eta' rises by 0.30 per unit of eta, and the stop leaves it some 4e-4 above
//   the scheme's fixed point (0.72984). The factor jumps wherever a difference passes the bound.
//   The task at 0 evaluated on the moved critical circle gives the moved factor bit for bit.
//   With the lattice mended (430020) the centres agree; and the pass the stop falls in is the
//   iteration's own: 620267's one critical circle stops in pass 53 or 54 wherever it lies
//   (0.556178 against 0.556088), and circles now agree within that pass's step (above).
// - 620355 (stage 24 of set 1, 39.023567 against 39.027664, the task at (7.5, 12.25) or (3.25,
//   5.75)): the kink point is the end of row 2 at (40.92, 31.82), its level 31.81969628 in
//   double. Rounded once to a float it lies 1.2e-7 m higher where the task lies and, above
//   y = 32, 1.8e-6 m lower moved up: a float step (1.9e-6 m) apart. The lower plane from the
//   foot at (32.09, 30.30), 8.96 m at 9.76 degrees, turns by 2.1e-7 rad in a soil of 1e-4
//   degrees of friction, where the cohesion along it, 210.61 kN/m, resists all but 1.19 kN/m
//   of the 211.80 kN/m that the body of 914.35 kN/m, its load of 110 kN/m and the earth force
//   of 38.66 kN/m on the back drive with. The turn lowers the drive by 2.1e-4 kN/m, the body's
//   weight and earth force raise it by 2.1e-5 and 4.9e-5 and the shorter plane's cohesion falls
//   by 1.5e-5, and the required force, the remainder over cos(theta + alpha - phi) = 0.879 at
//   1.9 m spacing, is 2.56255 or 2.56228 kN: 1.05e-4 of itself, the factor 55 times itself per
//   metre of the kink's level (as for 50181). The trials and the governing one are those at 0.
//   The task at 0 with that kink a float step lower gives the moved factor bit for bit.
// - 720183 (the final state of set 1, 0.059421 against 0.059434, the task at (7.5, 12.25) or
//   (3.25, 5.75)): the kink point on row 2's axis at x = 34.07, 0.0167 m short of the row's
//   end, has its level 30.6928466 from the row's head. Rounded once to a float it lies 3.0e-7 m
//   lower where the task lies and, above y = 32, 1.6e-6 m higher moved up: a float step
//   (1.9e-6 m) apart (as for 620355). The lower plane from the foot at (32, 30) rises at
//   18.5 degrees and cuts the row, falling at 9 degrees, at that point; the step moves the cut
//   3.9e-6 m along the row (the rise over tan 18.5 + tan 9 degrees), and the row is anchored
//   0.0168932 or 0.0168971 m behind the plane (as for 9220). Its design resistance of 51.5 kN
//   per metre of anchorage, 0.870000 or 0.870202 kN, changes by 2.3e-4 of itself; the required
//   force of 14.64 kN by 1e-5. The factor, that resistance over the required force, changes by
//   3.5 per metre of anchorage however small it is, and by 1.3e-5 here, just beyond
//   near_zero_safety's bound. The trials and the governing one are those at 0. The task at 0
//   with that kink a float step higher gives the moved resistance bit for bit and the factor
//   0.0594345 against 0.0594343 moved.
// - 700175 (stage 1 of set 1, 72.364281 against 72.347748 moved up by 12.25 m): the governing
//   trial's vertical back plane, 2.09 m high at x = 43.57, is replaced in the earth pressure by
//   the slip line from its foot B, which leans 0.5 degrees into the soil and meets the ground at
//   W (43.5882, 52.9437). W and the sub-step points on that back are each rounded once
//   to a float, whose step is 3.8e-6 m below 64 m and 7.6e-6 m above: W lies 3.8e-6 m lower
//   moved, and the third sub-step, 0.24 m below it, 7.6e-6 m lower. That sub-step's slip line,
//   the envelope which every deeper wedge follows, rises at 0.164 to the flat top of layer 2 at
//   53.75 m and on through layer 1 to the ground rising at 0.134, 1.7 degrees flatter: its point
//   on the top lies 5.0e-5 m and its end on the ground 2.7e-4 m further out (36 times the
//   rounding), and the wedges below grow with it. The earth force on the back rises from
//   16.28460 to 16.28520 kN/m (3.7e-5), and the required force, the remainder of 2.31 kN/m that
//   the friction on the lower plane (13.98 kN/m) leaves of it, is 5.80396 or 5.80529 kN: 2.3e-4
//   of itself, 6.2 times the earth force's change (as for 90246 and 620355). The trials and the
//   governing one are those at 0. The task at 0 with W and the sub-step points rounded as moved
//   gives 72.34765 against 72.34775 moved.
// - 840071 (stage 3 of set 1, 11.357309 against 11.356010, the task at (7.5, 12.25)): the
//   back plane of the governing trial stands at x = 45.81 on a ground rising at 0.2042, its
//   top the ground level there, the interpolation's last sum rounded once to a float: at
//   52.5644646 where the task lies and, to the float steps of 7.6e-6 m above y = 64, 3.8e-6 m
//   lower moved up. The slip ray of the top sub-step, 0.0497 m below it at 11.66 degrees,
//   meets the ground 0.124 degrees apart from it 22.9 m on (as for 90246), and the 3.8e-6 m
//   move that end 1.76 mm (460 times): the thin wedge ends at 68.71196 or 68.71372. The earth
//   force on the back plane rises from 3.68968 to 3.69037 kN/m (1.9e-4), and the required
//   force, 18.24 kN left of the drive the cohesion along the lower plane does not take, by
//   1.1e-4. The trials and the governing one are those at 0. The task at 0 with that top a
//   float step lower gives the moved factor bit for bit.
// - 1100067 (the final state of set 1, 0.450887 against 0.450966, the task at (7.5, 12.25) or
//   (3.25, 5.75)): the governing trial's back plane, 4.2 m high from the kink point at
//   (33.4604, 30.8050), is met 0.24 m above it by the spread lines of a line load and of an area
//   load, at 31.0429130 and 31.0429166 in double. Rounded once to a float they lie at 31.0429134
//   and 31.0429173 where the task lies and, to the float steps of 3.8e-6 m above y = 32, 1.9e-6 m
//   lower each moved up. The back from the layer line at 31.49 down to the area load's point
//   takes four sub-steps, and the second lies at 31.3223476 or a float step lower. Its slip ray
//   meets that layer line a float step (3.8e-6 m) further on, rises through the layers above to
//   43.22 m and there follows the envelope to its point (51.3228, 45.0) on the top of layer 5,
//   at 0.169076 rad against the top's 0.168750 (0.019 degrees apart). The wedge's strip above
//   that top is as wide as one over the sine of that angle: its width factor goes from 0.182 to
//   405.4, and the sub-step's wedge carries 1262.66 kN/m, where its neighbours carry 21 and 31,
//   of the 1586.77 kN/m on the back. The float step turns the piece by 7.4e-8 rad, 2.3e-4 of its
//   angle to the top: the width factor is 405.435 or 405.342, the earth force on the back
//   1586.773 or 1586.496 kN/m (1.75e-4), and the required force 3721.91 or 3721.25 kN (as for
//   90246 and 840071, where a ray meets a ground nearly parallel to it). The trials and the
//   governing one are those at 0. The task at 0 with the two load points rounded as moved gives
//   the moved factor bit for bit, and with the area load's point alone 0.4509660.
// - 1310260 (the circle of stage 3, 1.359750 against 1.362391, the task at (7.5, 12.25)): the
//   centre grid's critical centre is (29.2, 46.5) at every placement, and two of its radii, a
//   sweep step apart, nearly tie: 16.9719391 and 17.2219391, their search factors 1.249210954
//   and 1.249210835 where the task lies, a float step (1.2e-7) apart, and the double quotients
//   of their float moments 1.24921092 and 1.24921078. The larger one's 86 slices, arc ends and
//   driving moment agree to the bit, without end wedges; the base sines, each slice's x less
//   the centre's over the radius in the task's coordinates, round to the float step of x and
//   differ by up to 1.1e-7. Moved, the larger circle's resisting moment is a float step
//   higher (20677.5098 against 20677.5078), its search factor 1.249210954, equal to the
//   smaller's, and the strict comparison keeps the first swept, the smaller. The critical
//   evaluation ranks the two otherwise: the larger gives 1.359749675 bit for bit wherever the
//   task lies, the smaller 1.362391233 at 0 and 1.362391472 moved. The factor jumps wherever
//   two circles' search factors pass each other, and they lie 1e-7 of themselves apart, as far
//   as their moments' own rounding: a tolerance only moves the jump. The task at 0 with the
//   smaller circle kept gives 1.362391233, and moved with the larger one kept 1.359749675.
// - 1540167 (stage 8 of set 1, 0.129755 against 0.129738, the task moved up by 1 m or more, at
//   (7.5, 12.25) or (3.25, 5.75)): the governing trial's kink point is the ninth position on row
//   3's axis, x = 34.07, 0.041 m short of the row's end at 34.111, its level 31.0531512 from the
//   row's head. Rounded once to a float it lies 8.9e-7 m higher where the task lies and, above
//   y = 32, 1.0e-6 m lower moved up: a float step (1.9e-6 m) apart (as for 720183). The lower
//   plane from the foot at (32, 30.58) rises at 12.9 degrees and cuts the row, falling at 5
//   degrees, at that point; the step moves the cut 6.1e-6 m along the row (the rise over
//   tan 12.9 + tan 5 degrees), and the row is anchored 0.0414163 or 0.0414102 m behind the
//   plane. Its design resistance of 36 kN per metre of anchorage, 1.490986 or 1.490767 kN,
//   changes by 1.47e-4 of itself, the required force of 11.49 kN by 1.1e-5, and the factor by
//   1.36e-4. Stage 10 has the same kink over a foot 6 cm lower: its factor, 0.090615 against
//   0.090604, moves by 1.15e-5, just beyond near_zero_safety's bound. The trials and the
//   governing one are those at 0. The task at 0 with that kink a float step lower gives the
//   moved resistance bit for bit and the factor 0.12973794 against 0.12973791 moved.
// - 1800147 (stage 1 of set 1, 0.989838 against 0.990078, the task at (7.5, 12.25)): the first
//   pass's governing trial kinks at the ninth position on row 1's axis, x = 45.089, its level
//   52.34382917 in double from the row's head. Rounded once to a float it lies 9.3e-7 m higher
//   where the task lies and, above y = 64, 2.9e-6 m lower moved up: a float step (3.8e-6 m)
//   apart (as for 720183). The trial's factor is 0.342064291 or 0.342059821 (1.3e-5 of itself),
//   and the length iteration's first step, a quarter metre over it, 0.730857 or 0.730866 m (as
//   for 420068): every later step is a half of it, and after fifteen steps in the same
//   directions the rows are 9.8e-6 m longer moved (3.5178492 against 3.5178590 m). The last
//   pass's trial kinks at row 1's end, its required force 1.41 kN left of terms of a body of
//   143 kN/m, and the factor rises by 28 per metre of row length (0.951 and 1.032 at 1.4 mm
//   either side): 2.4e-4. The passes, their trials and the governing ones are those at
//   0. The task at 0 with that kink a float step lower gives a first factor 2.6e-7 from the
//   moved one and the final factor 0.990142 against 0.990078 moved, within the bound; the rest
//   is the final kink's level, a float step apart again, and the rows' anchorage with it.
// - 1800158 (the circle of stage 3, 1.255610 against 1.268228, the task at (7.5, 0) or (7.5,
//   12.25); at (3.25, 5.75) it agrees): the critical circle is the same wherever the task lies,
//   its centre (33.5, 40.075) and arc ends moved exactly, its radius 15.345047. Its passive end
//   wedge leaves it at xc - r sin(beta), rounded once to a float, whose step is 1.9e-6 m below
//   32 and 3.8e-6 m above: 26.3090878 where the task lies and, moved by 7.5 m, 33.8090897,
//   1.9e-6 m nearer the centre. The 89 slices of 0.2509 m run from that point, and the centre
//   of slice 52 lies 5.7301826 or 5.7301865 m right of the circle's centre, its base sine
//   0.37342230 or 0.37342253. There the arc crosses the flat boundary at 25.84 between a soil
//   of 22.6 kN/m2 design cohesion below and one of 51.7 above, both without friction: the
//   base's depth below the centre, compared with the boundary's in double, lies 7.5e-7 m below
//   it where the task lies and 1.1e-6 m above it moved. Its resisting share is 93.84 or 214.74,
//   the resisting moment 14450.76 or 14595.97 against a driving moment of 11508.95. The factor
//   jumps wherever a base passes a boundary (as for 430020), and a tolerance only moves the
//   jump; the slices' places relative to the centre carry the float rounding of the circle's
//   points in the task's coordinates (as the base sines of 1310260). The task at 0 with the
//   wedge point a float step nearer the centre gives 1.26822865 against 1.26822793 moved, and
//   moved with it a float step (3.8e-6 m) further out 1.25561035 against 1.25561047 at 0.
// - 1910141 (stage 21 of the two-body set, 14.787786 against 13.755291, the task at (7.5,
//   12.25) or (3.25, 5.75)): in section 2 the kink point B raised 0.57 m along the back at
//   -10 degrees above the second position on row 6's axis lies at (32.8457642, 31.63294371),
//   its level in double. Rounded once to a float it lies 4.0e-7 m higher where the task lies
//   and, above y = 32, 1.5e-6 m lower moved up: a float step (1.9e-6 m) apart. The lower plane
//   from A at (32, 30.66), 1.29 m long, rises at 48.9999977 degrees from the point in double,
//   4.0e-8 rad short of 49, and at 0.85521138 or 0.85521036 rad from B as rounded: 49 degrees
//   (0.85521133), and the loop's 49 degrees, a sum of float steps 5.5e-7 rad short of it, lie
//   between them. The second body's plane steps down from 74 degrees by one degree while it is
//   not flatter than the lower plane; its factors at that kink fall with every step (16.3006 at
//   51, 14.7878 at 50, 13.7553 at 49 degrees, R_d 449.43 kN over A_d 32.67 kN), so the flattest
//   angle evaluated governs, and 49 degrees is evaluated moved only. The factor jumps by a
//   degree's step wherever the lower plane's angle passes a whole degree, and a tolerance only
//   moves the jump; the angle is that of the plane as built from the kink point in the task's
//   coordinates (as for 620355). Every other trial agrees within 8.2e-6 of its factor. The
//   task at 0 with 49 degrees evaluated gives 13.7552967 against 13.755291 moved, and moved
//   without it 14.7878151 against 14.787786 at 0.
// - 1910255 (stage 4 of set 1, 0.650945 against 0.650539, the task at (7.5, 12.25)): the
//   governing trial's back plane rises 4.78 m from the kink point at (44.58, 51.71) to the
//   ground. The first walk puts the point whose wedge first reaches line load 1 at its top
//   sub-step, 56.38770509 in double. Rounded once to a float it lies 1.7e-6 m higher where the
//   task lies and, to the float steps of 7.6e-6 m above y = 64, 2.1e-6 m lower moved up: 3.8e-6
//   m apart (as for 700175 and 1100067). The second walk steps down from that point, and its
//   third sub-step lies at 56.2384567 or 7.6e-6 m lower. Its slip ray rises at 9.91 degrees
//   over the flat top of layer 2 at 57.69 m to the ground rising at 9.31 degrees (0.60 degrees
//   flatter), meeting it 23.2 m on at x = 67.83, and its end moves 7.5e-4 m (98 times the
//   rounding; as for 840071). Every deeper wedge follows that envelope to its end, and each of
//   the 34 that carry force grows by 2.7e-4 kN/m: the earth force on the back is 93.76659 or
//   93.77549 kN/m (9.5e-5), and the required force, a remainder of it, 50.8158 or 50.8475 kN:
//   6.2e-4 of itself, 6.6 times the earth force's change. The trials and the governing one are
//   those at 0. The task at 0 with the back's sub-step levels rounded as 12.25 m higher gives
//   0.6505390 against 0.6505394 moved, and with the load point alone 0.650742.
// - 2000071 (stage 11 of set 1, 0.074813 against 0.075724, the task at (7.5, 12.25)): the
//   governing trial kinks at (37.985, 40.857), its wedges at 0.80 of the critical angle. The
//   ground and the tops of layers 1 and 2 run together from (41.40, 53.80) at a slope of 0.1333,
//   and the upper sub-steps' slip lines pass under it to (65.15, 56.85). The sub-step at
//   41.618 m rises in layer 2 from the flat top of layer 3 at 54.81 m and meets the ground at
//   (50.7186, 55.04248615 in double); rounded once to a float it lies 1.9e-6 m lower where the
//   task lies and, above y = 64, 2.0e-6 m higher moved up. The envelope runs from that end to
//   (65.15, 56.85), 0.46 degrees flatter than the ground, and the next sub-step's ray crosses it
//   1.0018 mm before its own crossing with the ground in double: 1.0033 mm where the task lies
//   and 0.9995 mm moved, either side of the millimetre within which an envelope crossing is the
//   boundary crossing. Where the task lies the ray follows the envelope under the ground to
//   the ground's end and its wedge carries 13.246 kN/m; moved it ends on the ground at 50.836,
//   carries 12.566, and the next wedge, whose envelope then has that end, 13.436 instead of
//   16.935. The earth force on the back is 358.663 or 354.484 kN/m, the required force 683.23
//   or 675.02 kN against a resistance of 51.11 kN. The gap grows by about a millimetre a sub-step
//   (1.011 mm at the next one from the moved end), so that some sub-step lies near the tie: the
//   factor jumps wherever the gap passes it, and a tolerance only moves the jump (as for 150129
//   and 420060 at the crossing test's edge). Every other trial agrees within 1.3e-6 of its
//   factor. The task at 0 with that end a float step higher gives the moved factor bit for bit.
// Factors below 0.1 of the same kind now agree within near_zero_safety's bound: 1001 (the
// two-body final state 0.009348 against 0.009346, the body's reaction divided by a cosine of
// 0.0017), 9220 (0.00062, one row anchored 1.3 cm behind the slip line, its cut moved 2.3e-6 m
// by a kink level's rounding), and circles of 0.0001 to 0.02 (5074, 7559, 7599, 7654, 8018,
// 9413): slivers whose active wedge drives more than any base resists, whose iteration has no
// positive root and stops on its way to 0 after 43 to 154 passes.
// The long run stops 1000 and 1016 after 300 s without a fault: their length iterations end
// (1016 fails after fifty steps in a stage, 1000 ends within twenty-one), but every pass of the
// two-body search weighs each second wedge for every degree of its plane on a fine mesh, about
// a second a pass.
const std::vector<std::uint32_t> known_faults = {};

TEST_F(RandomTasks, EveryTaskEndsWithAStatusAndKeepsItsResultsAndTask) {
  const std::uint32_t first = env_number("PELLISTO_RANDOM_SEED", 1);
#if defined(__SANITIZE_ADDRESS__)
  // About a minute per task under the sanitizer: its run takes the first three seeds.
  const std::uint32_t count = env_number("PELLISTO_RANDOM_COUNT", 3);
#else
  const std::uint32_t count = env_number("PELLISTO_RANDOM_COUNT", 26);
#endif
  const std::uint32_t seconds = env_number("PELLISTO_RANDOM_SECONDS", 0);
  const bool long_run = std::getenv("PELLISTO_RANDOM_COUNT") != nullptr || seconds > 0;
  const auto begin = std::chrono::steady_clock::now();
  std::uint32_t tried = 0;
  for (std::uint32_t seed = first; seconds > 0 || seed < first + count; ++seed) {
    if (seconds > 0 && std::chrono::steady_clock::now() - begin > std::chrono::seconds(seconds)) break;
    if (!long_run && std::find(known_faults.begin(), known_faults.end(), seed) != known_faults.end()) continue;
    // PELLISTO_RANDOM_REPEAT=1: the task itself stands in for the other task.
    check_task(seed, std::getenv("PELLISTO_RANDOM_REPEAT") != nullptr ? seed : seed + 100000, Coordinates::on_grid,
               true);
    ++tried;
    if (HasFatalFailure()) break;
  }
  RecordProperty("tasks_tried", static_cast<int>(tried));
  std::printf("%u random tasks tried from seed %u\n", tried, first);
}

// A circle without a passive end wedge stored the wedge level of the last circle that had
// one, also of the task calculated before, with the final state's critical circle.
TEST_F(RandomTasks, ACircleWithoutAnEndWedgeKeepsNoLevelOfAnEarlierWedge) { check_task(5, 100005); }

// A row ending on the plane through the kink point was anchored behind it by the rounding
// of the cut (some micrometres, or none when the task lay higher), and that trial with a
// safety of almost 0 governed the final state.
TEST_F(RandomTasks, ARowEndingOnTheSlipPlaneIsNotAnchoredBehindIt) { check_task(21, 100021); }

// The cuts of a circle with a ground line were solved in coordinates of the task, where the
// squares of the quadratic cancel: moved sideways, the arc of the final state's critical
// circle began 4 mm elsewhere and its factor of safety fell from 0.40 to 0.32.
TEST_F(RandomTasks, ACircleCutsTheGroundAtTheSamePlaceWhereverTheTaskLies) { check_task(18, 100018); }

// A trial wedge's slip ray that met the slip envelope where the envelope reaches the ground
// followed the envelope or ended on the ground by some micrometres of rounding, so the earth
// force on the body's back, and the final state's factor, changed by 0.2 % when moved.
TEST_F(RandomTasks, ASlipRayMeetingTheEnvelopeOnTheGroundEndsThereWhereverTheTaskLies) { check_task(24, 100024); }

// A boundary rising over a clay layer was limited to a slope just below the friction angle,
// which fell below level and was refused as one falling too steeply (3503) where it applied.
TEST_F(RandomTasks, ABoundaryRisingOverClayIsNotTakenAsFallingSteeply) { check_task(2027, 102027); }

// The circle search of a stage read the load flag of the earth-pressure run before this run
// set it: after a task that stopped in its earth pressure (seed 102094 before the slope over
// clay was mended), stage 1 of 2094 found another circle.
TEST_F(RandomTasks, TheCircleSearchCountsTheLoadsOfItsOwnRun) {
  // What a run stopped in an earth-pressure case leaves: only the permanent loads count.
  fresh_program();
  test_support::generate_random_task(2094);
  const auto task = std::make_unique<task::TaskData>(task::capture_task_data());
  const RunOutcome first = run();
  calc::earth_pressure_work.load_flag = 2;
  task::install_task_data(*task);
  const RunOutcome again = run();
  EXPECT_EQ(again.status, first.status);
  EXPECT_TRUE(again.results == first.results)
      << "the results differ from byte " << first_difference(first.results, again.results);
}

// The failure body of method 9 reached past the terrain and took the exit point x = 0: the
// terrain's first point where the task lay at the origin, a point off the terrain elsewhere.
TEST_F(RandomTasks, AMethod9BodyBeyondTheTerrainFailsWhereverTheTaskLies) { check_task(3011, 103011); }

// A layer boundary running up the wall face met the back at its top point at a shallow angle;
// its crossing came out up to a millimetre down the back, and the ground was found to cross twice.
TEST_F(RandomTasks, ALayerMeetingTheBackAtItsTopAtAShallowAngleCrossesItOnce) { check_task(4043, 104043); }

// The same shallow crossing at a top point of the back, but the rounding put the boundary's
// crossing off the vertex only where the task lay moved sideways, which then raised 3500.
TEST_F(RandomTasks, AShallowCrossingAtTheTopOfTheBackCountsOnceWhereverTheTaskLies) { check_task(4055, 104055); }

// Layer lines that run together along the ground were crossed by the active end wedge's slip
// line or not by the rounding of the point where it met them: a wedge through the air, or
// none, and a circle of the stage 7 factor of safety of 1.18 gave 1.34 moved sideways.
TEST_F(RandomTasks, AnEndWedgeCrossesLayersOfNoThicknessWhereverTheTaskLies) { check_task(3044, 103044); }

// The same coinciding layer lines under the end wedge: the factor of safety of stage 1 was
// 1.38 where the task lay at first and 1.40 moved sideways.
TEST_F(RandomTasks, AnEndWedgeMeetsTheGroundWhereALayerRunsOut) { check_task(4025, 104025); }

// Moved up, the factor of safety of stage 4 fell from 1.98 to 1.96: whether an end wedge's
// slip line met the next layer line at its current point was decided by the rounding.
TEST_F(RandomTasks, AnEndWedgeMeetsCoincidingLayerLinesMovedUp) { check_task(4056, 104056); }

// A level layer line that the ground crosses took its crossing on the sloping ground, some
// 5e-5 m off its level; over clay the short falling piece at the vertex raised 3503 where the
// task lay at first (2044) or only moved sideways (5018).
TEST_F(RandomTasks, ALevelBoundaryCrossedByTheGroundStaysLevelOverClay) {
  check_task(2044, 102044);
  check_task(5018, 105018);
}

// The stage 1 circles of the task moved twice counted variable area loads the first run had
// not (2.67, then 2.39): the run began with the load flag the run before had left.
TEST_F(RandomTasks, AStageCircleCountsItsVariableAreaLoadsWhereverTheTaskLies) { check_task(3046, 103046); }

// Rows 0.9 m apart got four or five kink points raised towards the row above by the rounding of
// their head levels: moved up, the final state's factor of safety of set 1 rose from 2.93 to 3.05.
TEST_F(RandomTasks, KinkPointsTowardsTheRowAboveCountTheSameWhereverTheTaskLies) { check_task(3049, 103049); }

// The same count of raised kink points in the two-body search: moved up, the factor of safety
// of stage 7 of set 2 fell from 1.706 to 1.683.
TEST_F(RandomTasks, TwoBodyKinkPointsTowardsTheRowAboveCountTheSameWhereverTheTaskLies) { check_task(3037, 103037); }

// The block check set the shared constant pi to its own value for the rest of its run, and
// the next run began with it: the second run's passive wedge was 48.4071 m long, not 48.4072.
TEST_F(RandomTasks, EachRunConvertsAnglesWithTheConstantOfTheTaskDefaults) { check_task(3101, 103101); }

// The layer levels over the slices of a circle were read from each segment's ordinate at
// x = 0, whose rounding on a steep ground segment some 40 m out is 6e-5 m (slope 13, 6004) or
// 1e-3 m (slope 350, 2073): the thin slices of a circle that just cuts the ground (factor of
// safety 0.001) weighed up to 1e-3 more or less when moved, and the circle of stage 3 (6004)
// or stage 8 (2073) changed by 2e-4.
TEST_F(RandomTasks, ThinSlicesUnderSteepGroundWeighTheSameWhereverTheTaskLies) {
  check_task(6004, 106004);
  check_task(2073, 102073);
}

// A slip ray of the earth pressure on a body's back that started on the top line of its layer,
// running almost along it, met the line at its start only where the rounding put the computed
// crossing within a millimetre of it; else it went on through the layers running together at
// the ground with a strip width divided by almost zero: moved sideways, the final state's
// factor of safety of set 1 fell from 0.559 to 0.520.
TEST_F(RandomTasks, ASlipRayStartingOnItsLayersTopLineLeavesThereWhereverTheTaskLies) { check_task(6086, 106086); }

// A slip ray of the earth pressure on a body's back, following the slip envelope to where a
// layer line meets the ground, crossed the layer line some micrometres before the ground where
// the task lay moved, and went on along it with a piece of no length and a negative load:
// the final state's factor of safety of set 1 was 0.398 at first and 0.400 moved.
TEST_F(RandomTasks, ASlipRayReachingTheGroundWhereALayerLineMeetsItEndsThere) { check_task(5013, 105013); }

// The sub-step points of the trial wedges were walked down the back in float: the rounding of
// each step alike drifted them from their depths below the top, and the earth force on the
// body, of which the required force of 12 kN is a small remainder, moved by 4e-5 with the task:
// the factor of safety of stage 9 was 30.776 where the task lay at first and 30.788 moved up.
TEST_F(RandomTasks, TheEarthForceOnTheBodyIsTheSameWhereverTheTaskLies) { check_task(1008, 101008); }

// Slip lines that followed the envelope met the ground at a shallow angle where an earlier one
// had ended; the rounding of that end put each next end tenths of a millimetre along, and the
// wedge's end drifted: the stage 7 factor of safety of 0.0317 moved by 0.02 % with the task.
TEST_F(RandomTasks, SlipLinesFollowingTheEnvelopeEndOnTheGroundWhereTheEarlierOneEnded) { check_task(3166, 103166); }

// Moved up, the final state's factor of safety of set 1 fell from 55.390 to 55.383: two cells
// of the body's weighed triangles had their centroids on a level layer line, and the rounding
// put them in the layer above or the one below as the task lay (the weight 167.367 or 167.347).
TEST_F(RandomTasks, ACellOnALayerLineWeighsInTheSameLayerWhereverTheTaskLies) { check_task(5053, 105053); }

// Moved up, the factor of safety of stage 2 of set 1 rose from 2.4545 to 2.4548: the sub-steps
// of the earth pressure on the body's inclined back were summed up in single precision and
// drifted up to 1e-4 m off the back, to the one side or the other as the task lay.
TEST_F(RandomTasks, TheEarthPressureOnAnInclinedBackStepsAlongItWhereverTheTaskLies) { check_task(6074, 106074); }

// A slip line of the earth pressure on the body's back ended at the edge of a bench, where the
// ground turns up steeply, some micrometres before it where the task lay at first and beyond it
// moved: the lines below it took the bench's slope, reached no further and the body needed no
// row force (999.99 in stage 18 of set 1), or the steep slope and a factor of safety of 75.7.
// The factor is checked to 0.5 %: the last sub-step of the back plane, whose slip line runs far
// up the slope, is 0.0938 m high within 2e-5 m of rounding of its levels about 43 m above the
// origin, which moves the earth force by 2e-4 and the small required force by 0.2 %.
TEST_F(RandomTasks, ASlipLineEndingAtABenchEdgeTakesTheSlopeBeyondItWhereverTheTaskLies) {
  constexpr std::size_t stage_18 = 18;
  fresh_program();
  test_support::generate_random_task(7202);
  const auto task = std::make_unique<task::TaskData>(task::capture_task_data());
  const real first = run().safeties[stage_18];
  EXPECT_NEAR(first, 75.6f, 0.5f);
  if (!whole_fixtures) return;
  task::install_task_data(*task);
  for (const auto& [dx, dy] : offsets()) {
    test_support::move_task(dx, dy);
    const auto moved_task = std::make_unique<task::TaskData>(task::capture_task_data());
    const real moved = run().safeties[stage_18];
    task::install_task_data(*moved_task);
    EXPECT_NEAR(moved, first, 0.005f * first) << "moved by " << dx << ", " << dy;
  }
}

// A trial wedge's slip line crossed the top and the bottom of a layer where the two meet on the
// ground, and the rounding of the two crossings decided whether the piece ended on the top or
// followed the bottom for some micrometres and was counted as a layer once more: the load on
// the ground entered the wedge of a few sub-steps six times over, moved elsewhere, and the final
// state's factor of safety of set 1 fell from 0.113 to 0.109 moved sideways.
TEST_F(RandomTasks, ASlipLineThroughTheEndOfALayerEndsOnItsTopWhereverTheTaskLies) { check_task(7197, 107197); }

// A slip line that met an upper one followed it to the ground where layer lines run along
// it, and crossed those layer tops a micrometre behind its point when the task lay higher:
// it skipped them and the ground with the share of the line load, and the factor of safety
// of stage 20 rose from 7.11 to 7.24.
TEST_F(RandomTasks, ASlipLineAlongTheEnvelopeMeetsLayersRunningAlongTheGroundWhereverTheTaskLies) {
  check_task(7454, 107454);
}

// The divisions of the triangle under the plane A-B put the centroid of one cell on a layer
// boundary, and the rounding put it in the layer above where the task lay at first, below
// it moved up: the cohesion along A-B, and the factor of safety of the final state of set 2
// with it, changed from 1.0827 to 1.0832.
TEST_F(RandomTasks, ACellCentredOnALayerBoundaryIsWeighedInTheSameLayerWhereverTheTaskLies) {
  check_task(7094, 107094);
}

// The governing trial of stage 8 was held by one row anchored 4 cm behind its slip line, its
// anchorage the difference of the row's end and the cut in coordinates of the task: moved
// right and up, their rounding changed it, and the factor of safety of 0.0022, by 1e-4.
TEST_F(RandomTasks, ARowAnchoredCentimetresBehindTheSlipLineHoldsTheSameWhereverTheTaskLies) {
  check_task(7270, 107270);
}

// The automatic circle search takes its lattice from the steepest of the chords over half the
// ground's width; their count, half the width less a step in steps of a fiftieth, is 24, but
// its truncated float quotient gave 23 where the task lay at first and 24 moved: the last
// chord, the steepest, turned the lattice, and the final state's circle moved from a factor of
// safety of 0.8452 to 0.8478.
TEST_F(RandomTasks, TheCircleSearchTakesTheSameChordsOfTheGroundWhereverTheTaskLies) { check_task(7304, 107304); }

// The earth pressure on a sliding body with and without the variable loads acted along lines
// of almost one slope, and the share of the variable loads was placed where they crossed at
// the mean height: hundreds of kilometres before or behind the base, a different way wherever
// the task lay. Moved, one back plane's resultant fell on the base and its inclination stopped
// the run (1036); where the task lay at first it fell behind the third of the base (9986).
TEST_F(RandomTasks, TheVariableShareOfAlmostParallelEarthPressuresLiesOnTheSameLineWhereverTheTaskLies) {
  check_task(11145, 111145);
}

// The soil behind the wall was weighed cell by cell with its moment about the task's origin
// summed in float: its centroid lost 0.9 mm a different way wherever the task lay, and the
// permanent resultant, 0.2 mm inside the base's wall-side corner, fell beside the base where
// the task lay at first (9985, the case not evaluated) and on it moved, where the bearing
// check stopped on the inclination of the resultant (1045).
TEST_F(RandomTasks, TheSoilBehindTheWallHasTheSameCentroidWhereverTheTaskLies) { check_task(60028, 160028); }

// The kink points raised towards the row above were added up step by step in the task's
// coordinates, each step rounded again: where the task lay at first, the third point of five,
// 0.54 m above the foot, lay a float step (2e-6 m) lower than its level, and the factor of
// safety of stage 17 of set 2 was 10.4114 and 10.4098 moved up. Each point rounded once gives
// 10.4108; what is left (9.6e-5 of it) is the moved task's own rounding of its levels some 44 m
// up, which the required force, 5.1 kN of the two bodies' 250 kN, magnifies forty times.
TEST_F(RandomTasks, RaisedKinkPointsOfTheTwoBodySearchLieOnTheirLevelsWhereverTheTaskLies) {
  check_task(20001, 120001);
}

// The back plane of the body met a layer line 1 cm above its kink point, and the last segment
// of the wall back, 1 cm less or more a float step as the task lay, was skipped as shorter than
// 1 cm where the task lay at first and walked moved up: the wedge from the kink point, whose
// slip line ends the envelope and spreads the area loads, was left out or not, and the final
// state's factor of safety of set 1 was 7.991 at first and 9.501 moved (now 9.501 both).
TEST_F(RandomTasks, ALastBackSegmentOfOneCentimetreCountsWhereverTheTaskLies) { check_task(50192, 150192); }

// With safety definition 3 a variable action joins a circle's final evaluation when it raises
// the driving and the resisting moment, the first by more. A variable area load on ground
// without friction raised the resisting moment of a circle of stage 10 by 0.008 of 42,591
// kNm/m, less than the rounding of its float sum: where the task lay at first the sum came out
// two float steps higher and the load joined, moved it came out the same and the load, 662
// kNm/m more driving moment, stayed out (1.1741 against 1.1959, and the stage's circle 1.1866
// against 1.1892). A resisting moment within the rounding of its sum counts as risen.
TEST_F(RandomTasks, AVariableLoadOnGroundWithoutFrictionJoinsTheCircleWhereverTheTaskLies) {
  check_task(40251, 140251);
}

// Under the back plane of a trial of stage 15 two slip lines ran a float step (3.8e-6 m)
// apart over 0.17 m and closed a bow-tie of a soil body; its area and moments, summed in
// float in the task's coordinates, left 4.7e-10 m2 and put its centroid 39 m before it,
// outside the groundwater line: where the task lay at first the run stopped in that stage
// (3506) and had no factor of safety, moved it had 1.0012. Summed in double from a corner
// of the body, the halves cancel.
TEST_F(RandomTasks, AThinSoilBodyAlongASlipLineIsWeighedOnItselfWhereverTheTaskLies) { check_task(20212, 120212); }

// Layer 4 thins out to 0.8 mm where a slip line along the envelope entered it, and the envelope
// ran on inside it, 1.9 mrad steeper than its top, to the end of an earlier slip line on the
// ground, where that top runs together with the line above. The crossing of the envelope with
// the top lay a tenth of a millimetre before that end where the task lay at first and behind it
// moved: moved, the slip line left the layer at once, each wedge below weighed 0.196 kN/m less,
// and the factor of safety of stage 8 was 29.9007 against 28.6060.
TEST_F(RandomTasks, AnEnvelopeEndingOnAThinLayersTopLeavesTheLayerThereWhereverTheTaskLies) {
  check_task(20270, 120270);
}

// The slip line of a circle's passive end wedge ran along a flat layer bottom and took the
// point beside the layer's left end: lying on that bottom within rounding, it counted as
// below it where the task lay higher, and the line walked along the bottom instead of
// rising on through the layer above, so the wedge stopped short of the ground and the
// stage's critical circle changed (safety 1.76 or 1.48 by where the task lay).
TEST_F(RandomTasks, APassiveSlipLineOnALayerBottomStaysInItsLayerWhereverTheTaskLies) { check_task(110207, 210207); }

// A nail crossed a trial circle of a stage between two slices: each slice's edges are
// rounded from its own centre, and where the task lay the one slice ended a float step
// before the next began. The nail lay in no slice and lost its force, and that circle,
// 2.32 against 2.84 moved, became the stage's critical circle instead of one of 2.47.
TEST_F(RandomTasks, ANailCrossingBetweenTwoSlicesKeepsItsForceWhereverTheTaskLies) { check_task(140159, 240159); }

// The lower triangle of a stage's sliding body, 16.9 m2 between the foot, the kink point and
// the wall head, was weighed by its 2500 cells with their areas added up in float: the sum
// came out 1.2e-4 m2 too large where the task lay at first and as much too small moved up,
// where the foot's float step moves the area by a tenth of that. The body weighed 617.3259 or
// 617.3206 kN/m, and the required force of 39.46 kN, a remainder of the body's forces, changed
// with it: the factor of safety of stage 13 of set 1 was 4.63633 at first and 4.63682 moved.
TEST_F(RandomTasks, ATriangleOfTheBodyWeighsTheSameWhereverTheTaskLies) { check_task(140199, 240199); }

// On a vertical back plane of the block check, with horizontal earth forces, the runs with and
// without the variable loads differed by one float step of the 1,122 kN/m where the task lay
// at first and by three moved: the share's vertical part, 1e-9 kN, divided its moment and put
// it 18,000 km behind the base, where the base check drew it down to the base level and gave
// its 0.4 N a moment of 2,200 kNm/m. The permanent resultant, 2.3 m in front of the base
// (9985, the case not evaluated), moved onto it, and the bearing check stopped on its
// inclination (1045). A component of the share within the rounding of the two runs is 0.
TEST_F(RandomTasks, AVariableShareThatIsRoundingOfTheEarthForceIsNoneWhereverTheTaskLies) {
  check_task(130149, 230149);
}

// The final state's critical circle dips 0.7 mm under a flat layer boundary at 23.67 m, and
// one slice's base lay 3.1e-6 m below it. Moved up by 12.25 m, the base rounded as a float
// level to the boundary itself and took the strength of the layer above (20.5 instead of
// 30.5 degrees): the factor was 1.98758 against 1.99169.
TEST_F(RandomTasks, ASliceBaseJustBelowAFlatBoundaryKeepsItsLayerWhereverTheTaskLies) { check_task(190056, 290056); }

// An area load's spread line meets the wall back, leaning 5 degrees, 11.8 mm above its foot,
// and the load point there split off a last piece whose inclination came from its rounded
// ends: the load point's float step over 12 mm turned the piece by 3e-4 rad as the task was
// moved, the wedge from the foot ended two to three tenths of a millimetre elsewhere on the
// ground, and the load's intensity in the wedge, scaled by that end, changed with it. The
// factor of safety of stage 19 of set 1 was 1.14095 where the task lay and 1.14125 moved.
TEST_F(RandomTasks, AWallBackSplitForALoadKeepsItsInclinationWhereverTheTaskLies) { check_task(180094, 280094); }

// The ground and the bottoms of layers 1 and 2 run up a battered face to the top of the wall
// back and meet the back there at 0.1 degrees. Cut with its rounded slope, the bottom of
// layer 2 crossed the back 3.8e-6 m above the top: a float step above it where the task lay
// at first, the top itself moved up by 12.25 m. From the point a float step off, the bottom of
// layer 1 crossed the back 0.16 mm down and the ground 1.2 mm down, which counted as the
// ground crossing the back a second time (3500), and the run stopped where moved it ran.
TEST_F(RandomTasks, BoundariesThroughTheTopOfTheWallBackCrossItThereWhereverTheTaskLies) {
  check_task(300016, 400016, Coordinates::on_grid);
}

// A cell of the second body of a trial of stage 13 has its centroid 0.0992 mm above a level
// layer line, within the tie of a tenth of a millimetre: on the line, in the layer below. Its
// three ordinates were summed in float, which rounds to the step of the sum: moved up by 12.25
// m the sum of 144 m rounded 7.6e-6 m up, the centroid came out 0.1030 mm above the line and
// weighed in the layer above, the body weighed 42.3323 instead of 42.3300 kN/m, and the factor
// of safety of stage 13 of set 2 was 2.394033 where the task lay and 2.393777 moved.
TEST_F(RandomTasks, ACellJustWithinTheTieOfALineWeighsInTheSameLayerWhereverTheTaskLies) {
  check_task(400077, 500077, Coordinates::on_grid);
}

// The passive end wedge of a stage circle: its slip line runs along the bottom of layer 2 to
// where layers 1 and 2 pinch out against the rising ground, and meets the ground and both
// bottoms at one point, its crossings with the line above and the line below a float step
// apart. Where the task lay at first it took the bottom, stopped short of the ground and
// resisted nothing; moved, it took the top onto the ground: the circle of stage 8 was 1.3720
// where the task lay and 1.4303 moved.
TEST_F(RandomTasks, APassiveSlipLineThroughAPinchOutReachesTheGroundWhereverTheTaskLies) {
  check_task(540059, 640059, Coordinates::on_grid);
}

// The automatic search walked its lattice of centres in sums of steps in the task's
// coordinates, rounded to the float step of the sum, which halves below x = 32. Where the
// task lay at first, centres just below 32 drifted from those of the moved task by float
// steps: in 430020 the search then met a circle whose slice base lies 1e-7 m above a layer
// boundary in the one layer or the other and walked on or stopped there (the circle of stage
// 8 at 0.654319 where the task lay and 0.652866 moved); in 620038 the critical centre ended
// a float step apart (the circle of stage 9 at 0.730199 and 0.730275).
TEST_F(RandomTasks, TheAutomaticSearchWalksTheSameCentresWhereverTheTaskLies) {
  check_task(430020, 530020, Coordinates::on_grid);
  check_task(620038, 720038, Coordinates::on_grid);
}

// The same critical circle of stage 1 where the task lies and moved by (7.5, 12.25): its
// safety iteration meets |eta - eta'| < 0.001 in pass 53 or 54 as a rounding of 1e-7 falls,
// 0.556178 or 0.556088. Circles agree within the step of the pass before the stop.
TEST_F(RandomTasks, ACircleStoppedAPassApartAgreesWithinThatPass) { check_task(620267, 720267, Coordinates::on_grid); }

// A cell of the second body of the governing trial of stage 6 lies beside a ground segment
// rising at 3.83, its centroid a tenth of a millimetre above it. Its three abscissae were summed
// in float, which rounds to the step of the sum: 7.6e-6 m for 119.95 m where the task lay, 1.5e-5
// m for 142.45 m moved by 7.5 m. The centroid came out 3.8e-6 m further right and the ground
// there 1.5e-5 m higher, the centroid 0.1068 mm above the ground or 0.0915 mm, within the tie:
// in the air or in the soil. The second body weighed 827.133 or 827.194 kN/m, and the factor of
// safety of stage 6 of set 2 was 0.971467 where the task lay and 0.971370 moved.
TEST_F(RandomTasks, ACellBesideASteepGroundSegmentWeighsTheSameWhereverTheTaskLies) {
  check_task(700031, 800031, Coordinates::on_grid);
}

// The final state of set 1, a one-body trial whose back plane is 2.6 m high: the slip ray of a
// sub-step 0.12 m above its foot meets the top of layer 2, at 32.95 m, 72.5 micrometres before
// the end of the slip line of the sub-step above, and 80.1 moved up by 12.25 m, where the kink
// point and the sub-steps round to 3.8e-6 m instead of 1.9e-6 m. The ray's crossing with that
// line's next piece drawn back lay 0.46 mm before the piece where the task lay, within the half
// millimetre of the crossing test, and 0.51 mm moved: where the task lay the slip line ended at
// its own crossing and dropped its piece through the ground layer, the sub-step's wedge weighed
// 0.92 instead of 1.19 kN/m, less than its cohesion, and the body's earth force fell from 9.673
// to 9.494 kN/m. The factor of safety was 8.0912 where the task lay and 8.0735 moved.
TEST_F(RandomTasks, ASlipRayMeetingAnEarlierLinesEndOnALayerTopGoesOnToTheGroundWhereverTheTaskLies) {
  check_task(700027, 800027, Coordinates::on_grid);
}

// Stage 10 of set 1, a trial from a kink point of row 17 with its wedges at 0.75 of the critical
// angle: with the variable loads the slip ray from segment 15 of the back meets the top of layer
// 4 at 44.5049934, beside the end of an earlier slip line on that top at 44.504982, and its
// crossing with the top rounds to 44.5049858 where the task lies, a float step (3.8e-6 m) from
// that end, and onto it moved up by 12.25 m. Where the task lay the piece ended at the crossing
// beside the end: the variable loads' share on the back was 934.99 instead of 843.08 kN/m, and
// the factor of safety 0.092670 instead of 0.097057 moved.
TEST_F(RandomTasks, ASlipRayMeetingAnEarlierLinesEndAFloatStepAsideGoesOnWhereverTheTaskLies) {
  check_task(700171, 800171, Coordinates::on_grid);
}

// Stage 21 of set 2, the two-body method: the governing trial's front body has its foot at
// y = 30.5, and the triangle from there to the kink point and the wall head has a mesh cell
// whose centroid lies 0.1 mm above the layer boundary at 31.2, on the tie. The mesh points were
// summed in float and rounded to the step of their level, 1.9e-6 m below y = 32 and 3.8e-6 m
// above: the cell of 1.14e-3 m2 fell in the lower layer (16.5 kN/m3) where the task lay and in
// the upper one (20 kN/m3) moved up. The front body weighed 74.0198 or 74.0238 kN/m, and the
// factor of safety was 0.795140 where the task lay and 0.795053 moved.
TEST_F(RandomTasks, AMeshCellOnALayerBoundaryWeighsTheSameWhereverTheTaskLies) {
  check_task(940081, 1040081, Coordinates::on_grid);
}

// Stage 7 of set 1: the spreading lines of two area loads pass under the foot of the governing
// trial's back and are traced on through the layers that run together along the excavation at
// 30.2 m and up its slope from (25, 30.2), crossing them beside that point and rising from it
// to the back 16 m on. Each crossing was rounded to a float in the task's coordinates, to
// 1.9e-6 m below 32 and 3.8e-6 m above: moved by (7.5, 12.25) the one load's point on the back
// came out a float step higher, 7.6e-6 m from the other's instead of 3.8e-6. The piece between
// them takes no sub-step, the sub-steps above shrank with their segment, and the horizontal
// earth force with the variable loads fell from 98.02547 to 98.02533 kN/m. The required force,
// 1.11 kN left of terms of some 100 kN, changed by 3.1e-4 of itself: the factor of safety was
// 15.032218 where the task lay and 15.036884 moved.
TEST_F(RandomTasks, ALoadSpreadThroughSeveralLayersReachesTheBackAtOnePointWhereverTheTaskLies) {
  check_task(1530041, 1630041, Coordinates::on_grid);
}

// A base of no effective width has a failure body of no size: the circle of no radius about
// A, which is the footing line's end point, meets the line there. Its float discriminant,
// cancelling A.x squared, was 0 where the task lay and -1.2e-4 moved to (3.25, 5.75): no exit
// point, and the run failed with 1026.
TEST_F(RandomTasks, AFailureBodyOfNoSizeLeavesAtTheFootingLinesEndWhereverTheTaskLies) {
  check_task(1840054, 1940054, Coordinates::on_grid);
}

}  // namespace

