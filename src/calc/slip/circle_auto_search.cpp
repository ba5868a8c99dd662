// The automatic search for the critical slip circle: a pattern search over centres on a
// square lattice aligned with the steepest rising chord of the ground surface, sweeping the
// radius at every centre, moving to the centre that lowered the minimum, refining once.
//
// Rounding: the lattice's steps are whole multiples of 2^-14 m, so that its centres move exactly with
// the task.
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/worker_pool.h"
#include "kit/unit_log.h"
#include "task/task_data.h"

namespace calc {

namespace {

using core::program_state;

struct Point {
  real x;
  real y;
};

// Option switch that marks each new best centre of the search (1 on).
constexpr int32 switch_centre_markers = 10;

// The marker of the centre the search moves to, when the switch asks for it.
void mark_centre(const Point& c) {
  if (task::option_switches[switch_centre_markers] == 1) draw_search_centre_marker(c.x, c.y);
}

// More centres than this end the search with the lowest circle found so far.
constexpr std::size_t centre_limit = 10000;

bool stopped() { return program_state.run_status > 0; }

real distance(real ax, real ay, real bx, real by) {
  const real dx = bx - ax, dy = by - ay;
  return std::sqrt(dx * dx + dy * dy);
}

// The level of the ground surface at x on the last segment whose x range holds it; false
// when none does.
bool ground_level(real x, real& level) {
  const task::LayerLines& lines = task::layer_lines;
  bool found = false;
  for (int32 k = 2; k <= lines.point_count[0]; ++k) {
    const real x1 = lines.line_x[0][k - 1], x2 = lines.line_x[0][k];
    if (x1 <= x && x <= x2) {
      level = core::interpolate_linear(lines.line_y[0][k - 1], lines.line_y[0][k], x1, x2, x);
      found = true;
    }
  }
  return found;
}

// The chords start at steps of a fiftieth of the ground surface's width, the last one a step short of its
// middle. Half the width less a step is 24 steps for every width; counted as a truncated float quotient it
// came out 23 or 24 with where the task lies.
constexpr int32 chord_step_divisions = 50;
constexpr int32 chord_count = chord_step_divisions / 2 - 1;

// The steepest chord over half the ground surface's width; false when no chord rises.
bool steepest_chord(Point& start, Point& end) {
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = lines.point_count[0];
  if (n < 2) return false;
  const real width = lines.line_x[0][n] - lines.line_x[0][1];
  const real step = width / static_cast<real>(chord_step_divisions);
  if (!(step > 0.0f)) return false;
  const int32 count = chord_count;
  real best = 0.0f;
  bool found = false;
  for (int32 i = 1; i <= count; ++i) {
    const real x = lines.line_x[0][1] + static_cast<real>(i) * step;
    real y1 = 0.0f, y2 = 0.0f;
    if (!ground_level(x, y1) || !ground_level(x + width / 2.0f, y2)) continue;
    const real slope = (y2 - y1) / (width / 2.0f);
    if (slope > best + 1e-6f) {
      best = slope;
      start = {x, y1};
      end = {x + width / 2.0f, y2};
      found = true;
    }
  }
  return found;
}

real section_value(int32 s, int v) { return task::wall_section_table.section_values[s][v]; }

// The lattice's steps, and the start centre's rise above the wall head, are whole multiples of
// 2^-14 m (61 micrometres). A centre plus such a step is then an exact float sum wherever the task
// lies, and the walk visits the same lattice at 20 m as at 70 m. Rounded to the float step of their
// sum, which halves below 32 m and doubles above 64 m, the centres drifted apart by float steps from
// where the task lay, and the search could take another path at a circle on a jump of the method.
constexpr real lattice_unit = 1.0f / 16384.0f;

real on_lattice(real d) { return std::nearbyint(d / lattice_unit) * lattice_unit; }

// The inclination of a section's wall face from the vertical.
real wall_inclination(int32 s) {
  const real rise = section_value(s, task::sv_head_y) - section_value(s, task::sv_foot_y);
  return rise != 0.0f ? std::atan((section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x)) / rise)
                      : 0.0f;
}

// The search over the lattice; its minimum is kept in minimum_circle by the evaluations.
class AutomaticSearch {
 public:
  AutomaticSearch(int32 start_button, int32 stage) : start_button_(start_button), stage_(stage) {}

  void run() {
    SlipCircleData& d = slip_circle_data;
    d.visited_count = 0;
    set_circle_picture_window(1, 32.0f, 16.0f);
    Point start{}, end{};
    if (!steepest_chord(start, end)) {
      core::report_message(message_no_rising_chord);
      core::raise_run_status(1);
      return;
    }
    const task::LayerLines& lines = task::layer_lines;
    const real width = lines.line_x[0][lines.point_count[0]] - lines.line_x[0][1];
    const real middle =
        (wall_outline.x[wall_outline.first_base_index] + wall_outline.x[wall_outline.second_base_index]) / 2.0f;
    const real top = wall_outline.y[1];
    for (int32 attempt = 1; attempt <= 3; ++attempt) {
      if (attempt == 2) {
        const Point a{(start.x + middle - width / 8.0f) / 2.0f, (start.y + top) / 2.0f};
        const Point b{(end.x + middle + width / 8.0f) / 2.0f, (end.y + top) / 2.0f};
        start = a;
        end = b;
      } else if (attempt == 3) {
        start = {middle - width / 8.0f, top};
        end = {middle + width / 8.0f, top};
      }
      if (walk(start, end)) return;
      if (stopped() || limit_reached_) return;
    }
    core::report_message(message_no_automatic_circle);
    core::raise_run_status(1);
  }

 private:
  // One walk from the start centre along the lattice of the chord; true when it found a circle.
  bool walk(Point chord_start, Point chord_end) {
    const auto& s1 = task::wall_section_table.section_values[1];
    Point centre{(s1[task::sv_head_x] + s1[task::sv_foot_x]) / 2.0f,
                 s1[task::sv_head_y] + on_lattice((s1[task::sv_head_y] - s1[task::sv_foot_y]) / 10.0f)};
    const real step = task::circle_search_input.centre_step;
    Point u{(chord_end.x - chord_start.x) / 20.0f, (chord_end.y - chord_start.y) / 20.0f};
    if (step != 0.0f) {
      const real length = distance(chord_start.x, chord_start.y, chord_end.x, chord_end.y);
      u = {step * (chord_end.x - chord_start.x) / length, step * (chord_end.y - chord_start.y) / length};
    }
    u = {on_lattice(u.x), on_lattice(u.y)};
    best_ = core::big_value;
    best_centre_ = centre;
    bool refined = false;
    for (;;) {
      const Point v{-u.y, u.x};
      const Point candidates[9] = {centre,
                                   {centre.x + u.x, centre.y + u.y},
                                   {centre.x + u.x + v.x, centre.y + u.y + v.y},
                                   {centre.x + v.x, centre.y + v.y},
                                   {centre.x - u.x + v.x, centre.y - u.y + v.y},
                                   {centre.x - u.x, centre.y - u.y},
                                   {centre.x - u.x - v.x, centre.y - u.y - v.y},
                                   {centre.x - v.x, centre.y - v.y},
                                   {centre.x + u.x - v.x, centre.y + u.y - v.y}};
      bool improved = false;
      if (!sweep_candidates(candidates, improved)) return best_ < core::big_value;
      if (improved) {
        centre = best_centre_;
        mark_centre(centre);
        continue;
      }
      if (!refined && best_ < core::big_value) {
        u = {u.x / 2.0f, u.y / 2.0f};
        refined = true;
        centre = best_centre_;
        mark_centre(centre);
        continue;
      }
      return best_ < core::big_value;
    }
  }

  static bool among(const std::vector<Point>& points, const Point& c) {
    for (const Point& p : points) {
      if (std::fabs(p.x - c.x) <= 0.001f && std::fabs(p.y - c.y) <= 0.001f) return true;
    }
    return false;
  }
  bool visited(const Point& c) const { return among(visited_, c); }

  // The sweeps at the candidates not tried yet, in their order; false when the search must end.
  // The sweeps do not depend on each other: on more than one thread each is a unit of
  // run_circle_units, and the best centre is followed from the lowest circle once they are done,
  // as the serial loop follows it after each circle.
  bool sweep_candidates(const Point (&candidates)[9], bool& improved) {
    const real lowest_start = section_value(task::wall_section_table.section_count, task::sv_head_y);
    if (core::calculation_threads() <= 1) {
      for (const Point& c : candidates) {
        if (visited(c)) continue;
        if (c.y < lowest_start) continue;
        if (!remember(c)) return false;
        if (!sweep(c, &improved, nullptr)) return false;
      }
      return true;
    }
    // The centres the serial loop takes, up to the one at the limit of centres.
    std::vector<Point> taken;
    bool at_limit = false;
    Point limit_centre{};
    for (const Point& c : candidates) {
      if (visited(c) || among(taken, c)) continue;
      if (c.y < lowest_start) continue;
      if (visited_.size() + taken.size() >= centre_limit) {
        at_limit = true;
        limit_centre = c;
        break;
      }
      taken.push_back(c);
    }
    std::vector<char> evaluated(taken.size(), 0);
    const real best_before = best_;
    if (!taken.empty()) sweep_section();
    const bool went_on = run_circle_units(
        static_cast<int32>(taken.size()),
        [&](int32 i) {
          const Point c = taken[static_cast<std::size_t>(i)];
          // The centre is kept as tried before its sweep, on the main thread.
          if (!kit::note_in_unit([this, c] { remember(c); })) remember(c);
          bool any = false;
          const bool go_on = sweep(c, nullptr, &any);
          evaluated[static_cast<std::size_t>(i)] = any ? 1 : 0;
          return go_on;
        },
        1);
    if (!went_on) return false;
    // After a circle lowers the minimum below the best, the best follows the minimum.
    const MinimumCircle& m = slip_circle_data.minimum_circle;
    const bool any = std::find(evaluated.begin(), evaluated.end(), 1) != evaluated.end();
    if (any && m.found == 1 && m.safety < best_before) {
      best_ = m.safety;
      best_centre_ = {m.centre_x, m.centre_y};
      improved = true;
    }
    return !(at_limit && !remember(limit_centre));
  }

  // Keeps a centre as tried. The shared list holds the first centres; the search's own list
  // grows, so that no centre tried is forgotten and tried again. False at the limit.
  bool remember(const Point& c) {
    if (visited_.size() >= centre_limit) {
      core::report_message_with_int(message_automatic_search_limit, static_cast<int32>(centre_limit));
      limit_reached_ = true;
      return false;
    }
    visited_.push_back(c);
    SlipCircleData& d = slip_circle_data;
    if (d.visited_count < max_visited_centres) {
      ++d.visited_count;
      d.visited_centre_x[d.visited_count] = c.x;
      d.visited_centre_y[d.visited_count] = c.y;
    }
    return true;
  }

  // The radius sweep at one centre; false when the search must end. With `improved` the best
  // centre follows the lowest circle after each circle; `evaluated`, where given, is set when a
  // circle was evaluated.
  // The section of the wall the sweeps start from: that of the stage's excavation level, the last
  // in the final state; made the current section.
  int32 sweep_section() const {
    task::WallSectionTable& sections = task::wall_section_table;
    const int32 last = sections.section_count;
    int32 s = last;
    if (stage_ > 0) {
      const real level = task::construction_stage_table.stage_level[stage_];
      s = 1;
      for (int32 k = 1; k <= last; ++k) {
        if (section_value(k, task::sv_foot_y) <= level && level < section_value(k, task::sv_head_y)) s = k;
      }
    }
    // The task's records are the main thread's: written where it changes, so that a sweep on a
    // worker finds it set (the same for every centre).
    if (sections.current_section != s) sections.current_section = s;
    return s;
  }

  bool sweep(const Point& c, bool* improved, bool* evaluated) {
    SlipCircleData& d = slip_circle_data;
    const int32 last = task::wall_section_table.section_count;
    const int32 s = sweep_section();
    real level = 0.0f, face_x = 0.0f;
    real r0 = 0.0f;
    if (stage_ > 0) {
      level = task::construction_stage_table.stage_level[stage_];
      face_x = core::interpolate_linear(section_value(s, task::sv_foot_x), section_value(s, task::sv_head_x),
                                        section_value(s, task::sv_foot_y), section_value(s, task::sv_head_y), level);
      if (face_x == core::undefined_value) face_x = section_value(s, task::sv_foot_x);
      const real thickness = section_value(s, task::sv_wall_thickness) / std::cos(wall_inclination(s));
      r0 = std::max(distance(c.x, c.y, face_x, level), distance(c.x, c.y, face_x - thickness, level));
    } else {
      const real a1 = wall_inclination(1);
      const real t1 = section_value(1, task::sv_wall_thickness);
      const real fx = section_value(1, task::sv_foot_x), fy = section_value(1, task::sv_foot_y);
      r0 = std::max(distance(c.x, c.y, fx, fy), distance(c.x, c.y, fx - t1 * std::cos(a1), fy + t1 * std::sin(a1)));
    }
    real rs = std::max(0.2f, (section_value(1, task::sv_head_y) - section_value(last, task::sv_foot_y)) / 50.0f);
    real r_end = 0.0f;
    int32 cuts = 0;
    d.trial_centre_x = c.x;
    d.trial_centre_y = c.y;
    circle_search_start_values(stage_, r0, r_end, rs, cuts);
    if (stopped()) return false;
    for (int32 k = 0;; ++k) {
      const real r = r0 + static_cast<real>(k) * rs;
      if (r > r_end) break;
      if (cuts_a_wall(c, r, s, face_x, level)) continue;
      d.trial_centre_x = c.x;
      d.trial_centre_y = c.y;
      d.trial_radius = r;
      if (evaluated != nullptr) *evaluated = true;
      if (!evaluate_counted_trial(stage_)) return false;
      if (improved != nullptr && d.minimum_circle.found == 1 && d.minimum_circle.safety < best_) {
        best_ = d.minimum_circle.safety;
        best_centre_ = {d.minimum_circle.centre_x, d.minimum_circle.centre_y};
        *improved = true;
      }
      if (start_button_pressed(start_button_)) return false;
    }
    return true;
  }

  // A circle that holds the head of a wall section but not its foot cuts through the wall.
  bool cuts_a_wall(const Point& c, real r, int32 s, real face_x, real level) const {
    const int32 last = task::wall_section_table.section_count;
    const int32 checked = stage_ > 0 ? s : last;
    for (int32 k = 1; k <= checked; ++k) {
      real fx = section_value(k, task::sv_foot_x), fy = section_value(k, task::sv_foot_y);
      if (stage_ > 0 && k == s) {
        fx = face_x;
        fy = level;
      }
      const bool head = distance(c.x, c.y, section_value(k, task::sv_head_x), section_value(k, task::sv_head_y)) < r;
      const bool foot = distance(c.x, c.y, fx, fy) < r;
      if (head && !foot) return true;
    }
    return false;
  }

  int32 start_button_;
  int32 stage_;
  real best_ = core::big_value;
  Point best_centre_{};
  std::vector<Point> visited_;
  bool limit_reached_ = false;
};

}  // namespace

void search_circles_automatic(int32 start_button, int32 stage) {
  SlipCircleData& d = slip_circle_data;
  d.circle_caption_position[1] = 10;
  d.circle_caption_position[2] = 35;
  AutomaticSearch(start_button, stage).run();
}

}  // namespace calc
