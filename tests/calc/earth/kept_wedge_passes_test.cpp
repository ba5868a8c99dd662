// The wedge passes kept for a body (WedgePassesKept) against the plain run: from the same state,
// a run that takes kept passes leaves the working record, the case record, the wall outline, the
// messages and the status byte for byte as the plain run leaves them; a change in front of the
// wall is taken, any change the passes read is not; the messages of the passes come again, and a
// run that failed is not kept. The reports of kept passes are replayed where they do what they did.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/earth/kept_wedge_passes.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "support/earth_pressure_fixture.h"
#include "support/polylines.h"
#include "task/task_data.h"

namespace {

using test_support::Points;
using test_support::set_layer_line;

template <class T>
std::vector<unsigned char> bytes_of(const T& area) {
  const auto* p = reinterpret_cast<const unsigned char*>(&area);
  return {p, p + sizeof area};
}
template <class T>
void put_bytes(T& area, const std::vector<unsigned char>& b) {
  std::memcpy(reinterpret_cast<unsigned char*>(&area), b.data(), sizeof area);
}

// Everything a run of the passes writes.
struct State {
  std::vector<unsigned char> work, cases, outline, reported, messages;
  int status = 0, warned = 0, clamp_seen = 0;
  bool operator==(const State&) const = default;
};

State state_now() {
  const core::ProgramState& ps = core::program_state;
  return {bytes_of(calc::earth_pressure_work), bytes_of(calc::earth_pressure_cases),
          bytes_of(calc::wall_outline),        bytes_of(ps.reported_messages),
          bytes_of(ps.run_message_list),       ps.run_status,
          calc::slope_warning_count,           calc::wedge_clamp_seen};
}

void put_state(const State& s) {
  core::ProgramState& ps = core::program_state;
  put_bytes(calc::earth_pressure_work, s.work);
  put_bytes(calc::earth_pressure_cases, s.cases);
  put_bytes(calc::wall_outline, s.outline);
  put_bytes(ps.reported_messages, s.reported);
  put_bytes(ps.run_message_list, s.messages);
  ps.run_status = s.status;
  calc::slope_warning_count = s.warned;
  calc::wedge_clamp_seen = s.clamp_seen;
}

bool reported(int number) {
  const auto& list = core::program_state.run_message_list;
  for (int i = 1; i <= list.message_count; ++i) {
    if (std::abs(list.message_numbers[i]) == number) return true;
  }
  return false;
}

class KeptWedgePasses : public test_support::EarthPressureTest {
 protected:
  // A layered ground with a kink behind the wall and points in front of it, groundwater and a
  // line load behind the wall.
  void SetUp() override {
    EarthPressureTest::SetUp();
    task::soil_layer_table.layer_count = 2;
    test_support::set_layer_values(2, 19, 9, 0, 27.5f, 0);
    set_layer_line(0, {{0, 6}, {4, 6}, {8, 6}, {12, 6}, {14, 6.4f}, {30, 6.4f}});
    set_layer_line(1, {{0, 3}, {5, 3}, {8, 3}, {10.2f, 3}, {12, 3.6f}, {30, 3.6f}});
    set_layer_line(2, {{0, -5}, {30, -5}});
    task::option_switches[task::switch_groundwater_present] = 1;
    set_water({{0, 1}, {4, 1}, {8, 1}, {30, 1.2f}});
    task::option_switches[task::switch_line_loads_present] = 1;
    task::LineLoadTable& t = task::line_load_table;
    t.load_count = 1;
    t.x[1] = 12.5f;
    t.load[1] = 10.0f;
    t.load_variable[1] = 2;
  }
  static void set_water(const Points& points) {
    task::GroundwaterWorkLines& g = task::groundwater_work_lines;
    test_support::set_points(g.point_count[1], g.x[1], g.y[1], points);
  }
  // The state a run of case `code` leaves from the state `from`, plainly and with the passes
  // kept; `taken` whether the kept run took kept passes.
  static void run_both(const State& from, int code, State& plain, State& kept, bool& taken) {
    put_state(from);
    run(code);
    plain = state_now();
    put_state(from);
    const calc::WedgePassesKept keep;
    const std::uint64_t before = calc::kept_wedge_passes_taken_again();
    run(code);
    taken = calc::kept_wedge_passes_taken_again() != before;
    kept = state_now();
  }
};

// From one state, the run that keeps its passes and the one that takes them again leave what
// the plain run leaves, to the byte.
TEST_F(KeptWedgePasses, PassesTakenAgainLeaveWhatThePlainRunLeaves) {
  for (const int code : {-1, -2}) {
    SCOPED_TRACE(code);
    SetUp();
    const State from = state_now();
    State plain, kept;
    bool taken = true;
    // The first run of a body keeps nothing (no kept passes were taken yet), the second keeps its
    // passes, the third takes them.
    for (const bool taken_again : {false, false, true}) {
      run_both(from, code, plain, kept, taken);
      ASSERT_LE(plain.status, 0);
      EXPECT_EQ(taken, taken_again);
      EXPECT_TRUE(kept == plain);
    }
    EXPECT_GT(calc::earth_pressure_work.slip_envelope_count, 1);
  }
}

// Bodies that each come once more, as in a task of several sections with a few stages each: once
// a fifth of the runs are of bodies run before, the first run of a new body is kept, and its
// second run takes it (kept from the second run only, no body would ever be taken again).
TEST_F(KeptWedgePasses, ABodyThatComesOnceMoreTakesItsFirstRunOnceBodiesComeAgain) {
  const State from = state_now();
  State plain, kept;
  bool taken = true;
  const struct {
    int code;
    bool taken_again;
  } runs[] = {{-1, false}, {-1, false}, {-2, false}, {-2, true}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.code);
    run_both(from, r.code, plain, kept, taken);
    ASSERT_LE(plain.status, 0);
    EXPECT_EQ(taken, r.taken_again);
    EXPECT_TRUE(kept == plain);
  }
}

// After the passes of one run are kept, the task changes and the same body runs again: a
// change in front of the wall (the excavation) is taken again, a change that the passes read is
// not; either way the run leaves what the plain run leaves from the same state.
TEST_F(KeptWedgePasses, AChangeInFrontOfTheWallIsTakenAndAChangeThePassesReadIsNot) {
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool taken;
  };
  const Change changes[] = {
      {"nothing", [] {}, true},
      {"a ground point in front of the wall lowered", [] { task::layer_lines.line_y[0][2] = 5.0f; }, true},
      {"a layer point in front of the wall moved", [] { task::layer_lines.line_x[1][2] = 6.0f; }, true},
      {"a water point in front of the wall lowered", [] { task::groundwater_work_lines.y[1][2] = 0.5f; }, true},
      {"the ground point before the wall back lowered", [] { task::layer_lines.line_y[0][3] = 5.9f; }, false},
      {"a ground point behind the wall raised", [] { task::layer_lines.line_y[0][5] = 6.5f; }, false},
      {"a layer point behind the wall moved", [] { task::layer_lines.line_x[1][5] = 12.5f; }, false},
      {"a friction angle", [] { task::soil_layer_table.layer_parameters[1][4] = 31.0f; }, false},
      {"a unit weight", [] { task::soil_layer_table.layer_parameters[2][1] = 19.5f; }, false},
      {"the water line behind the wall", [] { task::groundwater_work_lines.y[1][4] = 1.5f; }, false},
      {"the line load", [] { task::line_load_table.load[1] = 12.0f; }, false},
      {"the slip angle factor", [] { calc::pressure_figure.slip_angle_factor = 0.95f; }, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    SetUp();
    {
      // Twice: the second run starts where a run of the body ends (the point of the pressure
      // resultant the first sub-step's section forces may read).
      const calc::WedgePassesKept keep;
      run(-1);
      run(-1);
      ASSERT_LE(core::program_state.run_status, 0);
    }
    c.apply();
    const State from = state_now();
    State plain, kept;
    bool taken = false;
    run_both(from, -1, plain, kept, taken);
    EXPECT_EQ(taken, c.taken);
    EXPECT_TRUE(kept == plain);
  }
}

// The passes report a water line steeper than the slip lines: a run that takes them reports it
// again where the list lacks it, and adds nothing where it holds it, as the plain run does.
TEST_F(KeptWedgePasses, AMessageOfThePassesComesAgain) {
  set_layer_line(0, {{0, 6}, {30, 6}});
  set_layer_line(1, {{0, 4}, {10.2f, 4}, {12, 4.6f}, {30, 4.6f}});
  task::option_switches[task::switch_line_loads_present] = 2;
  set_water({{0, 1}, {10.6f, 1}, {11.2f, 9}});
  // A run of the body from the end of the last one, with the lists of messages cleared or not.
  const auto run_again = [](bool cleared) {
    if (cleared) {
      core::clear_reported_messages();
      core::program_state.run_message_list.message_count = 0;
      core::program_state.run_status = 0;
    }
    const State from = state_now();
    State plain, kept;
    bool taken = false;
    run_both(from, -1, plain, kept, taken);
    EXPECT_TRUE(reported(calc::message_water_steeper_than_slip));
    // A warning where the list took it.
    EXPECT_EQ(plain.status < 0, cleared);
    EXPECT_TRUE(kept == plain);
    return taken;
  };
  // The first run keeps nothing, the second keeps the passes, the third takes them.
  EXPECT_FALSE(run_again(true));
  EXPECT_FALSE(run_again(true));
  EXPECT_TRUE(run_again(true));
  run_again(false);
}

// The passes of a run that reported the water line's warning are kept with the lists of messages
// cleared or holding the warning; then the lists change and the body runs again. The kept passes
// are taken where replaying their reports does what they did then, so the lists and the status
// come out as the plain run's; else the passes are walked.
TEST_F(KeptWedgePasses, TheReportsOfKeptPassesAreReplayedWhereTheyDoWhatTheyDid) {
  struct Case {
    const char* name;
    bool kept_with_warning;  // the kept run found the warning reported already
    std::function<void()> between;
    bool taken;
  };
  const auto report_other = [] { core::report_message_with_int(calc::message_steep_boundary_warning, 3); };
  const auto fill_reported = [] {
    for (int i = 1; i <= core::max_reported_messages; ++i) core::report_message_with_int(9901, i);
  };
  const Case cases[] = {
      {"nothing reported since", false, [] {}, true},
      {"another message reported since", false, report_other, true},
      {"the warning reported since", false, [] { core::report_message(calc::message_water_steeper_than_slip); }, false},
      {"the warning's number reported with a value since", false,
       [] { core::report_message_with_int(calc::message_water_steeper_than_slip, 4); }, false},
      {"the warning reported then and now", true, [] { core::report_message(calc::message_water_steeper_than_slip); },
       true},
      {"the warning reported then but not now", true, [] {}, false},
      {"no room left in the reported list", false, fill_reported, false},
      {"no room left in the run's list", false,
       [] {
         core::RunMessageList& m = core::program_state.run_message_list;
         for (int i = 1; i <= core::max_run_messages; ++i) m.message_numbers[i] = -9901;
         m.message_count = core::max_run_messages;
       },
       false},
      // The warning goes in after an error: the plain run fails.
      {"an error in the run's list", false,
       [] {
         core::RunMessageList& m = core::program_state.run_message_list;
         m.message_numbers[1] = 9901;
         m.message_count = 1;
       },
       false},
  };
  const auto clear = [] {
    core::clear_reported_messages();
    core::program_state.run_message_list.message_count = 0;
    core::program_state.run_status = 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set_layer_line(0, {{0, 6}, {30, 6}});
    set_layer_line(1, {{0, 4}, {10.2f, 4}, {12, 4.6f}, {30, 4.6f}});
    task::option_switches[task::switch_line_loads_present] = 2;
    set_water({{0, 1}, {10.6f, 1}, {11.2f, 9}});
    {
      const calc::WedgePassesKept keep;
      for (int pass = 0; pass < 2; ++pass) {
        clear();
        if (c.kept_with_warning) core::report_message(calc::message_water_steeper_than_slip);
        run(-1);
        ASSERT_LE(core::program_state.run_status, 0);
      }
    }
    clear();
    c.between();
    const State from = state_now();
    State plain, kept;
    bool taken = !c.taken;
    run_both(from, -1, plain, kept, taken);
    if (c.taken) {
      EXPECT_TRUE(reported(calc::message_water_steeper_than_slip));
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_TRUE(kept == plain);
  }
}

// A run whose passes fail (a layer line that does not reach the sub-steps) is not kept: the next
// run walks its passes again and fails with the same message.
TEST_F(KeptWedgePasses, ARunThatFailedIsNotKept) {
  set_layer_line(2, {{10.5f, -5}, {30, -5}});
  const State from = state_now();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    State plain, kept;
    bool taken = true;
    run_both(from, -1, plain, kept, taken);
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(reported(calc::message_layer_line_level));
    EXPECT_FALSE(taken);
    EXPECT_TRUE(kept == plain);
  }
  EXPECT_EQ(calc::kept_wedge_passes_count(), 0u);
}

// Passes kept by a run on one thread are taken by the same body's run on the calculation's other
// threads, each on its own copy of the task (the layers' names, whose bytes tell where each
// thread's copy holds its characters, are not what the passes read), and leave what the plain
// run leaves.
TEST_F(KeptWedgePasses, PassesKeptOnOneThreadAreTakenOnTheOthers) {
  task::soil_layer_table.layer_names[1] = "Kies";
  task::soil_layer_table.layer_names[2] = "Schluff, sandig, steif bis halbfest";
  const State from = state_now();
  State plain, kept;
  bool taken = true;
  for (int n = 0; n < 2; ++n) run_both(from, -1, plain, kept, taken);
  ASSERT_LE(plain.status, 0);
  core::set_calculation_threads(4);
  constexpr int32 units = 16;
  std::vector<State> left(units);
  std::vector<char> took(units, 0);
  const int32 ran = core::run_units(
      units,
      [&](int32 i) {
        put_state(from);
        const calc::WedgePassesKept keep;
        const std::uint64_t before = calc::kept_wedge_passes_taken_again();
        run(-1);
        took[static_cast<std::size_t>(i)] = calc::kept_wedge_passes_taken_again() != before ? 1 : 0;
        left[static_cast<std::size_t>(i)] = state_now();
        return true;
      },
      nullptr);
  core::set_calculation_threads(0);
  ASSERT_EQ(ran, units);
  for (int32 i = 0; i < units; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(took[static_cast<std::size_t>(i)], 1);
    EXPECT_TRUE(left[static_cast<std::size_t>(i)] == plain);
  }
}

// The workers of a step read the store as the step found it and keep what they add aside, each
// numbering the stages new to the store on from the store's; after the step the passes they kept
// are numbered as the store's: a run under each stage takes only passes kept under it, and leaves
// what the plain run leaves (passes taken under another stage's number would not). The stages
// differ in the unit weight of the upper layer.
TEST_F(KeptWedgePasses, PassesKeptAsideInAStepAreTakenUnderTheirOwnStageAfterIt) {
  const auto stage = [](int k) { task::soil_layer_table.layer_parameters[1][1] = 19.0f + static_cast<float>(k); };
  const State from = state_now();
  std::array<State, 3> plain_of;
  for (int k = 0; k < 3; ++k) {
    stage(k);
    put_state(from);
    run(-1);
    plain_of[static_cast<std::size_t>(k)] = state_now();
    ASSERT_LE(plain_of[static_cast<std::size_t>(k)].status, 0);
  }
  ASSERT_FALSE(plain_of[1] == plain_of[2]);
  // Stage 0 is in the store before the step, with the body's passes.
  stage(0);
  State plain, kept;
  bool taken = true;
  for (int n = 0; n < 2; ++n) run_both(from, -1, plain, kept, taken);
  core::set_calculation_threads(4);
  constexpr int32 units = 16;
  std::vector<char> same(units, 0);
  const int32 ran = core::run_units(
      units,
      [&](int32 i) {
        // The even workers run under stage 1, the odd ones under stage 2: both new to the store.
        const int k = 1 + core::unit_worker() % 2;
        stage(k);
        put_state(from);
        const calc::WedgePassesKept keep;
        run(-1);
        same[static_cast<std::size_t>(i)] = state_now() == plain_of[static_cast<std::size_t>(k)] ? 1 : 0;
        return true;
      },
      nullptr);
  core::set_calculation_threads(0);
  ASSERT_EQ(ran, units);
  for (int32 i = 0; i < units; ++i) EXPECT_EQ(same[static_cast<std::size_t>(i)], 1) << "unit " << i;
  // A later step reads the store as this one left it: the body's passes are those of one of the
  // two stages, taken by runs under that stage alone.
  core::set_calculation_threads(4);
  constexpr int32 checks = 8;
  std::vector<char> took(checks, 0), right(checks, 0);
  const int32 checked = core::run_units(
      checks,
      [&](int32 i) {
        const int k = 1 + i % 2;
        stage(k);
        put_state(from);
        const calc::WedgePassesKept keep;
        const std::uint64_t before = calc::kept_wedge_passes_taken_again();
        run(-1);
        took[static_cast<std::size_t>(i)] = calc::kept_wedge_passes_taken_again() != before ? 1 : 0;
        right[static_cast<std::size_t>(i)] = state_now() == plain_of[static_cast<std::size_t>(k)] ? 1 : 0;
        return true;
      },
      nullptr);
  core::set_calculation_threads(0);
  ASSERT_EQ(checked, checks);
  int32 taken_under[3] = {0, 0, 0};
  for (int32 i = 0; i < checks; ++i) {
    EXPECT_EQ(right[static_cast<std::size_t>(i)], 1) << "check " << i;
    taken_under[1 + i % 2] += took[static_cast<std::size_t>(i)];
  }
  EXPECT_GT(taken_under[1] + taken_under[2], 0);
}

}  // namespace
