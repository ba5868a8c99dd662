// The pool of the calculation's worker threads: every unit of a step runs once, its log is
// replayed and done called in the units' order, and the caller's unit areas are those the step's
// last unit left, where the units' costs differ enough that idle workers take units of another's
// block; a unit that ends the step ends it after itself, and one that throws does so on the caller;
// the messages of the units, the calling thread's among them, are listed once each in their order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/fixed_array.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "kit/unit_log.h"

namespace {

class WorkerPool : public ::testing::Test {
 protected:
  void SetUp() override { core::set_calculation_threads(4); }
  void TearDown() override { core::set_calculation_threads(0); }
};

// Spends about `ms` milliseconds of the thread's time.
void spend(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// Units of a step, some costly: workers done with their own blocks take units of the others
// (those of the last block, or, where the last block is cheap, its worker after the step's last
// unit), and the last unit's areas still reach the caller.
struct Step {
  int32 count;
  int32 costly_from;  // units from here on cost a few milliseconds
  int32 ends_at;      // the unit that ends the step (count: none)
  int32 costly_to = 1000;  // and up to here
};

TEST_F(WorkerPool, EveryUnitRunsOnceAndTheLastUnitsAreasReachTheCaller) {
  for (const Step s : {Step{40, 30, 40}, Step{40, 0, 40}, Step{13, 10, 13}, Step{40, 30, 35}, Step{40, 30, 3},
                       Step{40, 0, 40, 30}, Step{40, 0, 35, 30}}) {
    SCOPED_TRACE(testing::Message() << s.count << " units, costly from " << s.costly_from << " to " << s.costly_to
                                    << ", ending at " << s.ends_at);
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(s.count));
    std::vector<int32> done;
    core::program_state.show_extreme = -1;
    const int32 taken = core::run_units(
        s.count,
        [&](int32 i) {
          runs[static_cast<std::size_t>(i)].fetch_add(1);
          if (i >= s.costly_from && i < s.costly_to) spend(3);
          // What the unit leaves in an area of its own copy, and a call for its log.
          core::program_state.show_extreme = 1000 + i;
          kit::note_in_unit([&done, i] { done.push_back(-1 - i); });
          return i != s.ends_at;
        },
        [&](int32 i) { done.push_back(i); });
    const int32 last = std::min(s.ends_at, s.count - 1);
    EXPECT_EQ(taken, last + 1);
    for (int32 i = 0; i <= last; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << "unit " << i;
    // Each unit's log replayed, then done, in the units' order.
    std::vector<int32> expected;
    for (int32 i = 0; i <= last; ++i) {
      expected.push_back(-1 - i);
      expected.push_back(i);
    }
    EXPECT_EQ(done, expected);
    EXPECT_EQ(core::program_state.show_extreme, 1000 + last);
  }
}

// A unit's messages reach the caller's list once each, in the units' order: also those of the
// units the calling thread runs on its own areas, whose list it puts back before the replay. Its
// block is cheap, so that it takes units of the others, some after the unit that ends the step.
TEST_F(WorkerPool, EachUnitsMessagesAreListedOnceInTheirOrder) {
  for (const int32 ends_at : {40, 15}) {
    SCOPED_TRACE(ends_at);
    core::program_state.reported_messages.reported_count = 0;
    core::run_units(
        40,
        [&](int32 i) {
          if (i >= 10) spend(3);
          core::report_message_with_int(60, i);
          return i != ends_at;
        },
        nullptr);
    const int32 last = std::min(ends_at, 39);
    const core::ReportedMessages& list = core::program_state.reported_messages;
    ASSERT_EQ(list.reported_count, last + 1);
    for (int32 i = 0; i <= last; ++i) EXPECT_EQ(list.reported_values[i + 1], i) << "message " << i + 1;
  }
}

// A fault that a unit throws on a worker reaches the calling thread where the serial run would
// meet it, after the units before it, and ends the step there.
TEST_F(WorkerPool, AFaultOfAUnitIsThrownOnTheCallingThreadInItsPlace) {
  for (const bool carry_all : {false, true}) {
    SCOPED_TRACE(carry_all);
    constexpr int32 count = 40, faulty = 25;
    std::vector<int32> replayed;
    std::vector<int32> done;
    const auto unit = [&](int32 i) {
      kit::note_in_unit([&replayed, i] { replayed.push_back(i); });
      if (i == faulty) {
        core::fixed_array<int32, 1, 3, "units"> values{};
        return values.at(i) == 0;  // out of range: throws
      }
      return true;
    };
    bool thrown = false;
    try {
      core::run_units(count, unit, [&](int32 i) { done.push_back(i); }, core::UnitStep{.carry_all = carry_all});
    } catch (const core::index_error&) {
      thrown = true;
    }
    EXPECT_TRUE(thrown) << "the fault reaches the calling thread";
    // Every unit before the faulty one was replayed and taken, in order; the faulty one noted
    // what it did before the fault; no later unit was replayed.
    ASSERT_EQ(static_cast<int32>(replayed.size()), faulty + 1);
    for (int32 i = 0; i <= faulty; ++i) EXPECT_EQ(replayed[static_cast<std::size_t>(i)], i);
    ASSERT_EQ(static_cast<int32>(done.size()), faulty);
    // The pool serves the next step.
    std::atomic<int32> units{0};
    EXPECT_EQ(core::run_units(count, [&](int32) { return ++units > 0; }, nullptr), count);
    EXPECT_EQ(units.load(), count);
  }
}

// What the merge registered below sees: the workers of each step, and how many units had ended.
struct MergesSeen {
  std::vector<int32> workers;
  std::vector<int32> units_ended;
  std::atomic<int32> ended{0};
};
MergesSeen* merges_seen = nullptr;
[[maybe_unused]] const bool merge_registered = core::register_step_merge([](int32 workers) {
  if (merges_seen == nullptr) return;
  merges_seen->workers.push_back(workers);
  merges_seen->units_ended.push_back(merges_seen->ended.load());
});

// A step's merges run on the calling thread once every unit has ended and before the units' logs
// are replayed, with the number of workers the step took; each unit ran on one of them.
TEST_F(WorkerPool, TheMergesRunAfterTheUnitsAndBeforeTheirLogs) {
  MergesSeen seen;
  merges_seen = &seen;
  constexpr int32 count = 24;
  std::vector<int32> worker_of(count, -1);
  std::vector<std::size_t> merges_before_log;
  const int32 taken = core::run_units(
      count,
      [&](int32 i) {
        if (i % 5 == 0) spend(2);
        worker_of[static_cast<std::size_t>(i)] = core::unit_worker();
        kit::note_in_unit([&] { merges_before_log.push_back(seen.workers.size()); });
        seen.ended.fetch_add(1);
        return true;
      },
      nullptr);
  merges_seen = nullptr;
  EXPECT_EQ(taken, count);
  ASSERT_EQ(seen.workers.size(), 1u);
  EXPECT_EQ(seen.workers[0], core::unit_workers(count));
  EXPECT_EQ(seen.units_ended[0], count);
  for (int32 i = 0; i < count; ++i) {
    EXPECT_GE(worker_of[static_cast<std::size_t>(i)], 0) << "unit " << i;
    EXPECT_LT(worker_of[static_cast<std::size_t>(i)], seen.workers[0]) << "unit " << i;
  }
  EXPECT_EQ(merges_before_log, std::vector<std::size_t>(count, 1u));
}

}  // namespace
