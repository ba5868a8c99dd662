// What both polygonal searches share: a pass over the rows with its governing record,
// the kink positions along a row and the kink points raised above it, the tests
// against earlier wall sections, the abort poll, and the end of a pass with the length
// iteration, the store and the picture.
//
// Rounding: kink points raised towards the row above set off from the row's axis in double.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/facing/facing_results_data.h"
#include "calc/geometry/levels.h"
#include "calc/slip/polygonal_slip.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/types.h"
#include "core/unit_areas.h"
#include "core/worker_pool.h"
#include "kit/unit_log.h"
#include "task/task_data.h"

namespace calc {

// One pass of a search over the rows of the stage.
struct SearchPass {
  int32 handle;
  int32 stage;
  bool two_bodies;
  int32 iteration;  // the length-iteration step counter
  real x_a;         // A, the foot of the slip surface on the wall face
  real y_a;
  int32 trial_colour;    // drawing colour 8
  int32 caption_colour;  // drawing colour 2
  // The governing trial so far.
  real safety_min;
  PolygonRecord best;
  // The last evaluated trial's required force, and whether any trial was evaluated.
  real last_required;
  bool evaluated;
  // The exit level of the previous kink point (once one was found).
  bool exit_known;
  real last_exit_y;
};

// Steps of a kink walk: go on, or end the search at once (abort or error).
enum class KinkStep { go_on, end_search };

// The quantities both methods store of a trial.
struct TrialValues {
  real r_d, a_d, a_dg, f_k, total, total_permanent;
  real x_a, y_a, x_b, y_b, x_e, y_e, x_t, y_t;  // A, B, E and T (two bodies: F)
  real theta_m, facing;
  real w, g, q, u;  // the (first) body
  real c_ab, y_ab, phi_ab, n_ab, n_ab_design;
};
// A trial record with these values, the start row, and the rows and marks of the trial
// as they stand.
PolygonRecord trial_record(const TrialValues& v, int32 start_row);

// The body in front of the back plane (or interface) of a kink point, and the rows that
// cross its lower plane.
struct FrontBody {
  real facing;  // facing weight
  real x_e, y_e;
  real permanent_load, variable_load;
  real weight, phi_ab, c_ab, phi_be, c_be;
  real water;
  PolygonTrialRows lower_rows;
  RowForcesCurrent lower_marks;
};
enum class BodyOutcome { evaluate, skip, end_search };
// The front body of kink point B: the facing, the exit E (mode 1 vertical, 2 inclined; no
// exit: skip), the surface loads, the soil weight with its strengths (search mode: skip
// when the lower plane is flatter than half its friction angle), the water and the rows
// across A-B. In the two-body search A-B and B-E are drawn once E is known.
BodyOutcome front_body(SearchPass& pass, real x_b, real y_b, real alpha, int32 start_row, int32 exit_mode,
                       FrontBody& body);

// Sets up a pass: A at the stage's excavation level (the wall foot in the final state and
// in recalculation mode).
void begin_search_pass(SearchPass& pass);
// The picture and data set-up before a row is evaluated; false when the row is skipped
// (not in the stage, or of the other kind in the one-body search).
bool prepare_row(SearchPass& pass, int32 r);
// True when the current section is not the first and y lies strictly between the foot
// and the head level of an earlier section.
bool within_earlier_section(real y);
// The abort poll after a trial: true (with run_status 1000) when the start button was
// pressed.
bool abort_requested(int32 handle);
// A trial's safety from R_d and A_d (20000 when no force is needed; large values capped).
real trial_safety(real r_d, real a_d);
// Takes the trial over as governing when its safety is at most the minimum and R_d > 0.
void take_if_governing(SearchPass& pass, real safety, const PolygonRecord& trial);
// A kink point to evaluate, as the walk hands it on.
struct KinkUnit {
  real x_b, y_b, alpha;
  int32 start_row;
};
// What the evaluation of a kink point on a worker leaves for the pass besides its log (its
// trials, taken as governing when the log is replayed): the pass's fields it set.
struct KinkUnitResult {
  bool evaluated = false;
  real last_required = 0.0f;
  bool exit_known = false;
  real last_exit_y = 0.0f;
  bool ended = false;  // it ended the search (an abort or an error)
};
// The pass into which take_if_governing on this thread notes its trials in the unit's log, to be
// taken when the log is replayed (null: it takes them into the pass it is given at once).
void note_trials_for(SearchPass* pass);
// Takes a worker's results of a kink point into the pass, as the serial walk takes them.
void take_kink_result(SearchPass& pass, const KinkUnitResult& result);
// The exit E the front body of a kink point finds (the walk reads the last one).
void note_kink_exit(SearchPass& pass, real x_b, real y_b);

// Draws the stretch from point 1 to point 2 in the trial colour.
void draw_trial_line(const SearchPass& pass, real x1, real y1, real x2, real y2);
// The end of a pass: the 20000 rule, the length iteration, the store and the picture.
// True when the length iteration asks for another pass.
bool finish_search_pass(SearchPass& pass);

// How many kink points a position gets when the row above lies dv higher: one per 0.2 m,
// rounded, 2 to 5. The head levels carry the rounding of where the task lies, so a spacing
// within 0.2 mm of a half step counts as the half: rows 0.9 m apart get five points wherever
// the task lies. Spacings up to 0.2 m (with the same tie) get no raised points.
inline constexpr real kink_raise_step = 0.2f;
inline constexpr real kink_raise_tie = 0.0002f;
// A kink position along the row this close before the row's end is the end (m).
inline constexpr real kink_end_tie = 0.0001f;

inline int32 kink_point_count(real dv) {
  const real steps = dv / kink_raise_step + 0.5f + kink_raise_tie / kink_raise_step;
  return std::clamp(static_cast<int32>(steps), 2, 5);
}

// Walks the kink points of row r (search mode: along the row's axis, each position with
// its raised points; recalculation mode: the given kink point) and calls
// evaluate(x_b, y_b, alpha, start_row) for each; stops when it says end_search.
template <typename Evaluate>
KinkStep walk_kink_points(SearchPass& pass, int32 r, Evaluate&& evaluate) {
  const task::CurrentWallSection& c = task::current_wall_section;
  PolygonSearchState& state = polygon_search_state;
  if (task::slip_surface_options.slip_surface_mode == 2) {
    int32 found = 0;
    real x_b = 0.0f, y_b = 0.0f, alpha = state.lower_plane_angle;
    find_first_cut_nail_row(r, found, x_b, y_b, alpha);
    if (found != r || !(alpha > 0.0f)) return KinkStep::go_on;
    pass.x_a = c.foot_x;
    pass.y_a = c.foot_y;
    state.lower_plane_angle = alpha;
    return evaluate(x_b, y_b, alpha, r);
  }
  const task::RowValues& v = task::all_nail_rows.rows[r];
  const int32 kink_mode = task::slip_surface_options.kink_point_position == 2 ? 0 : 1;
  const real theta = row_direction(r);
  const real length = v[task::col_length];
  const real d = length > 0.0f ? length / 10.0f : 0.1f;
  const real tan_beta = std::tan(c.body_back_inclination * core::pi / 180.0f);
  const int32 section = task::wall_section_table.current_section;
  constexpr int32 most_positions = 200;

  // How many kink points a position gets, their step and the start row.
  int32 points = 1;
  real raise = 0.0f;
  int32 start_row = r;
  if (r > 1) {
    const int32 s = std::clamp<int32>(task::all_nail_rows.entry_section[r], 1, task::max_sections);
    const bool anchor_wall = task::wall_section_table.wall_type[s] == task::anchor_wall;
    int32 above = 0;
    for (int32 i = r - 1; i >= 1; --i) {
      const real la = task::all_nail_rows.rows[i][task::col_body_length];
      if (anchor_wall ? la != 0.0f : la <= 0.0f) {
        above = i;
        break;
      }
    }
    if (above == 0) return KinkStep::go_on;
    const real dv = task::all_nail_rows.rows[above][task::col_head_y] - v[task::col_head_y];
    if (dv > kink_raise_step + kink_raise_tie) {
      points = kink_point_count(dv);
      raise = dv / points;
      start_row = above + 1;
    }
  }
  if (pass.two_bodies) start_row = r;

  for (int32 count = 1;; ++count) {
    // Each position is set off from the head in double and rounded once (steps added up in
    // single precision in the task's coordinates drift, a different way wherever the task
    // lies); one within kink_end_tie of the row's end is the end.
    real x = static_cast<real>(static_cast<double>(c.head_x) + count * static_cast<double>(d));
    real x_end = 0.0f, y_end = 0.0f;
    row_end_point(r, x_end, y_end);
    const bool at_end = x > x_end - kink_end_tie || kink_mode == 0;
    if (at_end) x = x_end;
    real x_b = x;
    real y_b = v[task::col_head_y] - std::tan(theta) * (x - v[task::col_head_x]);
    if (section > 1) {
      if (pass.two_bodies) {
        if (pass.exit_known && y_b > pass.last_exit_y) break;
      } else {
        real ground = 0.0f;
        int32 flag = 0;
        ground_level_at(x_b, ground, flag);
        if (flag == 0 && y_b > ground) break;
      }
    }
    const bool go_on = !at_end && count < most_positions;
    if (kink_mode == 1 && c.head_x >= x_b + tan_beta * (c.head_y - y_b) && count < most_positions) continue;
    if (std::abs(x_b - pass.x_a) > 0.0001f) state.lower_plane_angle = std::atan2(y_b - pass.y_a, x_b - pass.x_a);
    if (state.lower_plane_angle > 0.0f) {
      // Each raised point is set off from the point on the row's axis in double and rounded
      // once: the steps added up in single precision in the task's coordinates drift by some
      // micrometres a point, a different way wherever the task lies.
      const double axis_x = x_b;
      const double axis_y = static_cast<double>(v[task::col_head_y]) -
                            std::tan(static_cast<double>(theta)) * (axis_x - static_cast<double>(v[task::col_head_x]));
      for (int32 j = 1; j <= points; ++j) {
        if (j > 1) {
          const double rise = static_cast<double>(j - 1) * static_cast<double>(raise);
          y_b = static_cast<real>(axis_y + rise);
          x_b = static_cast<real>(axis_x + static_cast<double>(tan_beta) * rise);
          if (std::abs(x_b - pass.x_a) > 0.0001f) {
            state.lower_plane_angle = std::atan2(y_b - pass.y_a, x_b - pass.x_a);
          }
          if (section > 1 && pass.exit_known && y_b > pass.last_exit_y) continue;
        }
        if (evaluate(x_b, y_b, state.lower_plane_angle, start_row) == KinkStep::end_search) {
          return KinkStep::end_search;
        }
      }
    }
    if (!go_on) break;
  }
  return KinkStep::go_on;
}

// The fewest kink points a worker takes: a fresh one costs some milliseconds, against tens of
// microseconds for waking a worker and copying the areas in.
inline constexpr int32 kink_units_least = 2;

// Walks the kink points of row r as walk_kink_points does and evaluates them on the worker
// threads, each from the state the walk left and on its own copy of what it writes; the
// trials are taken in the serial order with the serial comparison.
template <typename Evaluate>
KinkStep evaluate_kink_points_in_parallel(SearchPass& pass, int32 r, Evaluate&& evaluate) {
  std::vector<KinkUnit> units;
  const bool later_section = task::wall_section_table.current_section > 1;
  // The walk is made on a copy first: a row with too few kink points for two workers is walked
  // and evaluated serially, from the pass and plane angle as they were.
  SearchPass walked = pass;
  const real plane_angle = polygon_search_state.lower_plane_angle;
  walk_kink_points(walked, r, [&](real x_b, real y_b, real alpha, int32 start_row) {
    units.push_back({x_b, y_b, alpha, start_row});
    // In later sections the walk reads the exit of the last kink point evaluated.
    if (later_section) note_kink_exit(walked, x_b, y_b);
    return KinkStep::go_on;
  });
  if (core::unit_workers(static_cast<int32>(units.size()), kink_units_least) < 2) {
    polygon_search_state.lower_plane_angle = plane_angle;
    return walk_kink_points(pass, r, [&](real x_b, real y_b, real alpha, int32 start_row) {
      return evaluate(pass, x_b, y_b, alpha, start_row);
    });
  }
  pass = walked;
  std::vector<KinkUnitResult> results(units.size());
  const SearchPass start = pass;
  const auto unit = [&](int32 i) {
    const KinkUnit& u = units[static_cast<std::size_t>(i)];
    KinkUnitResult& result = results[static_cast<std::size_t>(i)];
    SearchPass own = start;
    own.evaluated = false;
    own.exit_known = false;
    // The walk hands each kink point on with the search state's plane angle set to its own.
    polygon_search_state.lower_plane_angle = u.alpha;
    note_trials_for(&pass);
    const KinkStep step = evaluate(own, u.x_b, u.y_b, u.alpha, u.start_row);
    note_trials_for(nullptr);
    result.evaluated = own.evaluated;
    result.last_required = own.last_required;
    result.exit_known = own.exit_known;
    result.last_exit_y = own.last_exit_y;
    result.ended = step == KinkStep::end_search;
    return !result.ended;
  };
  const auto done = [&](int32 i) { take_kink_result(pass, results[static_cast<std::size_t>(i)]); };
  const auto count = static_cast<int32>(units.size());
  const int32 taken = core::run_units(count, unit, done, core::UnitStep{.least = kink_units_least});
  // An abort found while the trials were taken, or a unit that ended the search.
  if (taken < count || kit::unit_replay_stopped() || results[static_cast<std::size_t>(taken - 1)].ended) {
    return KinkStep::end_search;
  }
  return KinkStep::go_on;
}

// Runs the passes of a search: every row from the last to the first, each kink point
// evaluated by `evaluate`, then the end of the pass, again while the length iteration
// asks for it.
template <typename Evaluate>
void run_polygon_search(int32 handle, int32 stage, bool two_bodies, Evaluate&& evaluate) {
  core::SketchState& sketch = core::program_state.sketch_state;
  SearchPass pass{};
  pass.handle = handle;
  pass.stage = stage;
  pass.two_bodies = two_bodies;
  pass.trial_colour = sketch.drawing_colours[8];
  pass.caption_colour = sketch.drawing_colours[2];
  polygon_search_state = {};
  // One thread walks and evaluates the kink points in turn; more share them out.
  const bool parallel = core::calculation_threads() > 1 && core::unit_probe == nullptr;
  for (int32 passes = 0;; ++passes) {
    begin_search_pass(pass);
    for (int32 r = std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); r >= 1; --r) {
      if (!prepare_row(pass, r)) continue;
      if (parallel) {
        if (evaluate_kink_points_in_parallel(pass, r, evaluate) == KinkStep::end_search) return;
        continue;
      }
      auto kink = [&](real x_b, real y_b, real alpha, int32 start_row) {
        if (core::unit_probe == nullptr) return evaluate(pass, x_b, y_b, alpha, start_row);
        core::unit_probe(true);
        const KinkStep step = evaluate(pass, x_b, y_b, alpha, start_row);
        core::unit_probe(false);
        return step;
      };
      if (walk_kink_points(pass, r, kink) == KinkStep::end_search) return;
    }
    if (!finish_search_pass(pass)) return;
  }
}

}  // namespace calc
