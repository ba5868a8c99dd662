// The whole calculation on a seeded random task, as the task command runs it, and the
// checks every run must pass: a status with its message, no index fault, no NaN or
// infinity in the results, the task kept and a document whose groups balance. The run
// over seeds and the fixtures of the faults it found share it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/types.h"
#include "support/random_task.h"
#include "task/task_data.h"

namespace test_support {

// What one calculation left: its status, the result records and the message list as bytes,
// and the factors of safety (polygonal sets 1 and 2, then the circles, stages 0..25 each).
struct RunOutcome {
  int32 status = 0;
  bool index_fault = false;
  std::string document_fault;  // empty when the document was written with balanced groups
  std::string numbers;         // the run's message numbers, for a failure text
  std::vector<unsigned char> results;
  std::vector<unsigned char> messages;
  std::vector<real> safeties;
};

// The place of a factor of safety in RunOutcome::safeties: polygonal result set 1 or 2, or
// the circles, at stage k (0 the final state).
std::size_t polygonal_safety(int32 result_set, int32 stage);
std::size_t circle_safety(int32 stage);

// True when two factors of safety of the same place, the task where it lies and moved,
// are one result: equal within 1e-4 of their size (of 0.1 below it), and circles within
// the last pass of their iteration.
bool same_safety(std::size_t place, real a, real b);

// Offsets of the first non-finite floats in result bytes, and the first byte in which two
// result captures differ, as "byte of result record n".
std::vector<std::size_t> non_finite_offsets(const std::vector<unsigned char>& bytes);
std::string first_difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// The placements a task is moved to in turn, each from the last: to the right by 7.5 m,
// then up by 12.25 m, then back by (-4.25, -6.5) to (3.25, 5.75) from where it lay. A task
// whose coordinates are as drawn rounds anew at each move, so a placement is reached by the
// same moves as the run that found a fault.
enum class Placement { right = 1, up = 2, back = 3 };
std::pair<real, real> placement_offset(Placement p);  // the move that reaches p from the one before

// The part of the calculation a fixture runs: the methods where its fault lay and, for a
// construction stage, the stages up to it (the later ones are dropped; the final state is
// then that of the last stage kept and is not compared). Every method off but those named.
struct RunScope {
  bool one_body = false;    // polygonal result set 1, one body with earth pressure
  bool two_bodies = false;  // polygonal result set 2
  bool circles = false;
  bool block = false;     // bearing capacity, sliding and overturning of the block
  bool facing = false;    // earth pressure on the facing, the beam, punching
  int32 last_stage = -1;  // -1 every stage and the final state
  // A reduction of the task's own beyond the methods and stages, applied after them.
  std::function<void()> adjust{};
};

// Every method off in the task in the records but those of the scope, and the stages beyond
// its last one dropped; then the scope's own reduction.
void apply_run_scope(const RunScope& scope);

// A factor of safety the fixture's fault gave a worked value for.
struct WorkedSafety {
  std::size_t place = 0;
  real value = 0.0f;
  real tolerance = 0.0f;
};

// A fixture of a fault the random tasks found: the task of `seed`, reduced to `scope`,
// calculated where it lies and at each placement named, where its status and every factor
// of safety must agree with the first run's; with `other` set, calculated again after that
// task, where the results and messages must be the same bits. `status`, where set, is the
// status the first run must end with: a fault that raised an error everywhere would keep the
// statuses equal.
struct FaultCase {
  std::uint32_t seed = 0;
  Coordinates coordinates = Coordinates::as_drawn;
  RunScope scope{};
  std::vector<Placement> placements{};
  std::uint32_t other = 0;
  std::vector<WorkedSafety> worked{};
  std::optional<int32> status{};
};

class RandomTaskRun : public ::testing::Test {
 protected:
  void SetUp() override;

  // A fresh program with the sample task, its paths and the results window.
  void fresh_program();
  // The task in the records calculated as the task command does it.
  RunOutcome run();
  // The checks every run passes; `failed` is set when one fails.
  void expect_sound(const RunOutcome& o, const std::string& where, bool& failed);

  // The task (`scope` applied, when given) calculated again after the task of `other` gives
  // the same bits in its results and messages as `first`.
  void expect_same_after(std::uint32_t other, Coordinates coordinates, const RunScope* scope,
                         const task::TaskData& task, const RunOutcome& first, bool& failed);

  // The run over seeds: every sound check on the task of `seed`, again after `other`;
  // with `moved`, also at the three placements, whose factors must agree.
  void check_task(std::uint32_t seed, std::uint32_t other, Coordinates coordinates, bool moved);

  // A fault's fixture. With PELLISTO_RANDOM_VERIFY set, the whole task is calculated beside
  // the reduced one where it lies and at each placement, and every factor of safety in the
  // scope must be the same bits in both: the reduction still runs the fault's calculation.
  void check_fault(const FaultCase& c);

  std::filesystem::path folder_;
  int32 window_ = 0;
  int32 text_ = 0;
  int32 tree_ = 0;
};

}  // namespace test_support
