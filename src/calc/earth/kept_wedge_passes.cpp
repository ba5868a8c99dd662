// The passes of the trial wedges kept per body, and taken again where a later run of the same
// body reads the same.
#include "calc/earth/kept_wedge_passes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "task/task_data.h"

namespace calc {

namespace {

// What the passes read (the two walks of trial_wedge_earth_pressure with the force polygons, the
// section forces and the outline and line helpers they call, scale_loads_to_wedge between them
// and restore_outline after them), all compared in full with what the kept run read:
// - the working record as the steps before them leave it (the outline with its crossings, marks
//   and wall friction, the loads, their strips, levels and intensities, the nail and face loads,
//   the water crossings, the load flag, the phase, the resultant point a first walk reads before
//   it writes it ...), but for the pieces that every walk writes before it reads them (below);
// - the wall outline, the soil table, the groundwater work line, the switches, the load tables,
//   the wall-face loads, the current wall section, the slip-surface options, the pressure figure,
//   the partial factors in force, the nail loads, the case and its soil bodies, the warning
//   counters and force_second_case_run;
// - of each layer line, whether its points are finite with abscissae that never fall; of such a
//   line only the points from the last one before the window on (the window starts 0.05 m before
//   the leftmost point of the wall outline, and no search of the passes asks for a point before
//   it: they all start on the wall back or behind it, scan from the last point down or stop at
//   the first point beyond their abscissa) and whether point 1 is among them; any other line
//   whole. The groundwater work line is read from its first point (the chord of the last point
//   to the first is compared with the slip angle for its message) and is compared whole;
// - the run status, the messages reported so far and the run's message list, the output mode
//   and the message switches: a report adds to them only what they lack.
// What the passes leave and later code reads: the working record (the slip envelope, the end of
// the wedges, the loads' intensities, the outline put back ...), the case record (the sub-steps
// of the last walk and the section forces of both walks, the step count, the end of the wedges,
// the resultant), the wall outline's closing point, the warning counters, and the status and
// messages. A run that fails is not kept; nor is one with the redistribution by a figure (its
// case record holds more walks), nor one in a full list of reported messages.
struct BodyKey {
  std::array<std::uint32_t, 6> bits{};
  bool operator==(const BodyKey&) const = default;
};
struct BodyKeyHash {
  std::size_t operator()(const BodyKey& k) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t v : k.bits) h = (h ^ v) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

template <class T>
std::uint32_t bits_of(T v) {
  static_assert(sizeof v == sizeof(std::uint32_t));
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

using Bytes = std::vector<unsigned char>;

struct Piece {
  const unsigned char* at = nullptr;
  std::size_t size = 0;
};

template <class T>
Piece piece(const T& area) {
  return {reinterpret_cast<const unsigned char*>(&area), sizeof area};
}
// Elements from..to of a fixed array (none where to < from).
template <class A>
Piece elements(const A& a, int32 from, int32 to) {
  if (to < from) return {};
  return {reinterpret_cast<const unsigned char*>(&a[from]), static_cast<std::size_t>(to - from + 1) * sizeof a[from]};
}

void append(Bytes& to, const Piece& p) { to.insert(to.end(), p.at, p.at + p.size); }

// Whether `kept` holds the pieces one after another.
bool holds(const Bytes& kept, const std::vector<Piece>& pieces) {
  std::size_t size = 0;
  for (const Piece& p : pieces) size += p.size;
  if (kept.size() != size) return false;
  const unsigned char* at = kept.data();
  for (const Piece& p : pieces) {
    if (p.size != 0 && std::memcmp(at, p.at, p.size) != 0) return false;
    at += p.size;
  }
  return true;
}

// What the passes read that stays the same for the bodies of a stage.
void stage_pieces(std::vector<Piece>& pieces) {
  pieces.clear();
  const core::ProgramState& ps = core::program_state;
  for (const Piece p : {piece(task::soil_layer_table), piece(task::option_switches), piece(task::line_load_table),
                        piece(task::area_load_table), piece(task::wall_face_loads), piece(task::current_wall_section),
                        piece(task::slip_surface_options), piece(active_partial_factors), piece(nail_load_arrays),
                        piece(force_second_case_run), piece(ps.reported_messages), piece(ps.run_message_list),
                        piece(ps.output_mode), piece(ps.messages_enabled), piece(ps.calculation_running)}) {
    pieces.push_back(p);
  }
}

// What the passes read of the body: its outline and the working record as the steps before them
// leave it, each array as far as the passes read it (the outline with the two closing points, its
// marks and wall friction as far, the strips and the nail and face loads by their counts).
void body_pieces(std::vector<Piece>& pieces) {
  pieces.clear();
  const EarthPressureWork& w = earth_pressure_work;
  const EarthPressureCaseRecord& rec = earth_pressure_cases[earth_pressure_case];
  const core::ProgramState& ps = core::program_state;
  const WallOutline& o = wall_outline;
  const int32 np = std::clamp(o.point_count, 0, max_outline_points - 1);
  const int32 nb = std::clamp(w.body_outline_count, 0, max_body_outline_points);
  const int32 backup = std::clamp(w.outline_backup_count, 0, max_outline_marks);
  const int32 ns = std::clamp(rec.soil_body_count, 0, max_soil_bodies);
  const int32 na = std::clamp(w.area_load_count, 0, max_area_strips);
  const int32 nn = std::clamp(w.nail_force_work_count, 0, max_wall_forces);
  const int32 nf = std::clamp(w.wall_face_load_work_count, 0, task::wall_face_load_capacity);
  // The strips the loads are placed from; where there are any, the end of the first walk reads
  // the end of the last slip line on the ground, which the steps before leave where no slip line
  // of the walk writes it.
  const int32 ns_strips = std::min(na, max_spread_strips);
  for (const Piece p : {piece(earth_pressure_case),
                        piece(ps.run_status),
                        piece(slope_warning_count),
                        piece(wedge_clamp_seen),
                        piece(pressure_figure),
                        piece(o.point_count),
                        piece(o.first_base_index),
                        piece(o.second_base_index),
                        elements(o.x, 0, np + 1),
                        elements(o.y, 1, np + 1),
                        piece(rec.soil_body_count),
                        elements(rec.soil_body_x, 1, ns),
                        elements(rec.soil_body_y, 1, ns),
                        elements(rec.soil_body_weight, 1, ns),
                        elements(rec.soil_body_area, 1, ns),
                        piece(w.body_outline_count),
                        piece(w.wall_back_end),
                        piece(w.wall_base_end),
                        piece(w.outline_backup_count),
                        piece(w.outline_backup_back_end),
                        piece(w.outline_backup_base_end),
                        elements(w.outline_backup_x, 1, backup),
                        elements(w.outline_backup_y, 1, backup),
                        elements(w.body_outline_x, 1, nb + 2),
                        elements(w.body_outline_y, 1, nb + 2),
                        elements(w.outline_marks, 1, nb + 2),
                        elements(w.outline_wall_friction, 1, nb + 2),
                        piece(w.layer_friction_angle),
                        piece(w.layer_wall_friction_angle),
                        piece(w.line_load_x),
                        piece(w.line_load_value),
                        piece(w.line_load_count),
                        elements(w.area_load_x[1], 1, na),
                        elements(w.area_load_x[2], 1, na),
                        elements(w.area_load_value[1], 1, na),
                        elements(w.area_load_value[2], 1, na),
                        piece(w.area_load_count),
                        piece(w.line_load_intensity),
                        piece(w.line_load_levels),
                        piece(w.area_load_intensity),
                        piece(w.area_load_levels),
                        elements(w.area_load_share, 1, ns_strips),
                        elements(w.nail_force_work[1], 1, nn),
                        elements(w.nail_force_work[2], 1, nn),
                        piece(w.nail_force_work_count),
                        elements(w.wall_face_load_work[1], 1, nf),
                        elements(w.wall_face_load_work[2], 1, nf),
                        piece(w.wall_face_load_work_count),
                        piece(w.load_flag),
                        piece(w.wedge_share),
                        piece(w.cohesion_wedge_share),
                        piece(w.wedge_moment_sums),
                        piece(w.wedge_phase),
                        piece(w.wedge_end_kind),
                        piece(w.wedge_follows_envelope),
                        piece(w.water_crossing_x),
                        piece(w.water_crossing_level),
                        piece(w.water_crosses_body),
                        piece(w.water_outline_active),
                        piece(w.water_outline_start),
                        elements(w.wedge_layer_end_x, 0, ns_strips > 0 ? 0 : -1),
                        piece(w.layer_top_slope_used),
                        piece(w.wedge_redo_done),
                        piece(w.pressure_resultant_x),
                        piece(w.pressure_resultant_y)}) {
    pieces.push_back(p);
  }
}

// The window of the lines starts this far (m) before the leftmost point of the wall outline.
constexpr real window_margin = 0.05f;
real kept_passes_water_before = 0.0f;

// Whether the n points of a line are finite with abscissae that never fall.
bool line_rises(const task::PointCoords& x, const task::PointCoords& y, int32 n) {
  if (n < 2 || n > task::max_points) return false;
  for (int32 i = 1; i <= n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
    if (i > 1 && x[i] < x[i - 1]) return false;
  }
  return true;
}

// The inclination of the groundwater work line from its point `from` to its point `to`, as the
// passes compare it with a slip angle.
real water_inclination(const task::PointCoords& x, const task::PointCoords& y, int32 from, int32 to) {
  return std::atan((y[to] - y[from]) / (x[to] - x[from]));
}

// The steepest inclination of the first groundwater line before its window point `first`: of the
// chord from its last point to its first and of the segments before that point (minus infinity
// for none; one not a number is none, as it is steeper than no angle). The last line's is kept.
real steepest_water_before(int32 first) {
  static task::GroundwaterWorkLines line{};
  static int32 line_first = -1;
  static real steepest = 0.0f;
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  if (line_first == first && std::memcmp(&line, &g, sizeof g) == 0) return steepest;
  steepest = -std::numeric_limits<real>::infinity();
  const auto take = [](real v) { steepest = v > steepest ? v : steepest; };
  const int32 n = g.point_count[1];
  if (n >= 2 && n <= task::max_points) {
    take(water_inclination(g.x[1], g.y[1], n, 1));
    for (int32 p = 2; p <= std::min(first, n); ++p) take(water_inclination(g.x[1], g.y[1], p, p - 1));
  }
  line = g;
  line_first = first;
  return steepest;
}

// What the passes read of the layer lines and the groundwater work lines, as words (see above),
// and the first point of the window on the first groundwater line (1 where it is kept whole).
int32 window_lines(std::vector<std::uint32_t>& words) {
  words.clear();
  const WallOutline& o = wall_outline;
  real left = o.x[1];
  for (int32 p = 2; p <= std::clamp(o.point_count, 1, max_outline_points); ++p) left = std::min(left, o.x[p]);
  const real a = left - window_margin;
  const auto add_points = [&](const task::PointCoords& x, const task::PointCoords& y, int32 from, int32 to) {
    for (int32 p = from; p <= to; ++p) {
      words.push_back(bits_of(x[p]));
      words.push_back(bits_of(y[p]));
    }
  };
  // The first point of the window on the line.
  const auto add_line = [&](const task::PointCoords& x, const task::PointCoords& y, int32 n) {
    if (!line_rises(x, y, n)) {
      words.push_back(0);
      words.push_back(bits_of(n));
      add_points(x, y, 1, std::clamp(n, 0, task::max_points));
      return 1;
    }
    int32 first = 1;
    while (first < n && x[first + 1] < a) ++first;
    words.push_back(1);
    words.push_back(first == 1 ? 1 : 0);
    words.push_back(bits_of(n - first));
    add_points(x, y, first, n);
    return first;
  };
  const task::LayerLines& lines = task::layer_lines;
  const int32 last = std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 l = 0; l <= last; ++l) add_line(lines.line_x[l], lines.line_y[l], lines.point_count[l]);
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  const int32 first = add_line(g.x[1], g.y[1], g.point_count[1]);
  add_line(g.x[2], g.y[2], g.point_count[2]);
  kept_passes_water_before = steepest_water_before(first);
  return first;
}

// The areas the passes write: the working record, the case record and the wall outline. Of each,
// the words the passes read are compared (the pieces above); every other word the passes write
// before they read it, or never read: before passes that are to be kept, those words are marked,
// and a word still marked after them was not written and gets its old value back. So the words
// written are known, whatever they were before, and a run that takes the passes writes them alone.
constexpr int32 area_count = 3;
struct Area {
  unsigned char* at = nullptr;
  std::size_t words = 0;
};
template <class T>
Area area_of(T& a) {
  static_assert(sizeof a % 4 == 0);
  return {reinterpret_cast<unsigned char*>(&a), sizeof a / 4};
}
std::array<Area, area_count> areas() {
  return {area_of(earth_pressure_work), area_of(earth_pressure_cases[earth_pressure_case]), area_of(wall_outline)};
}
// The mark: as a float a signalling NaN, which no arithmetic gives.
constexpr std::uint32_t unwritten = 0x7fa1ce55u;

std::uint32_t word_at(const unsigned char* at, std::size_t i) {
  std::uint32_t v = 0;
  std::memcpy(&v, at + i * 4, 4);
  return v;
}

// What the passes of one body read (the stage's pieces and the lines' words by their number in
// the kept lists, then the body's pieces) and what they wrote.
struct KeptPasses {
  Bytes read;
  // Per area, runs of (first word, count) and the words written.
  std::array<std::vector<std::uint32_t>, area_count> runs;
  std::vector<std::uint32_t> words;
  std::unique_ptr<core::ReportedMessages> reported;
  std::unique_ptr<core::RunMessageList> messages;
  int32 status = 0;
  int32 warned = 0;
  int32 clamp_seen = 0;
  // The smallest slip angle a groundwater inclination may have been compared with.
  real water_angle = 0.0f;
  std::size_t bytes() const {
    std::size_t n = sizeof *this + read.capacity() + words.capacity() * sizeof(std::uint32_t);
    for (const auto& r : runs) n += r.capacity() * sizeof(std::uint32_t);
    return n + (reported ? sizeof *reported : 0) + (messages ? sizeof *messages : 0);
  }
};

struct KeptWedgePasses {
  int32 users = 0;
  std::unordered_map<BodyKey, KeptPasses, BodyKeyHash> bodies;
  // The stages' pieces and the lines' words read so far, and which of them the run reads.
  std::vector<Bytes> stages;
  std::vector<std::vector<std::uint32_t>> lines;
  std::uint32_t stage_now = 0, lines_now = 0;
  std::size_t bytes = 0;
  std::uint64_t forgotten = 0;
  std::uint64_t taken_again = 0;
  // The run in progress: whether its passes are being noted, under which body, what they read,
  // the areas before them and which of their words are read.
  bool noting = false;
  BodyKey body;
  Bytes read_now;
  std::array<std::vector<std::uint32_t>, area_count> before;
  std::array<std::vector<std::uint8_t>, area_count> compared;
  std::vector<std::uint8_t> written;
  int32 reported_before = 0;
  int32 messages_before = 0;
  // The steepest inclination of the first groundwater line before its window, and the smallest
  // slip angle of the run's pieces that may compare an inclination of the line with theirs.
  real water_before = 0.0f;
  real water_angle = 0.0f;
  // Scratch of the lookups.
  std::vector<Piece> pieces;
  std::vector<std::uint32_t> words;
};
KeptWedgePasses kept_passes;
PELLISTO_RESET_AREA(kept_passes);

// No more than this is kept (bytes), and no more stages and windows of the lines; beyond either,
// everything kept is given up.
constexpr std::size_t kept_bytes = std::size_t{48} << 20;
constexpr std::size_t kept_stages = 256;
constexpr std::size_t kept_line_windows = 4096;

void forget_bodies(KeptWedgePasses& kept) {
  kept.bodies.clear();
  kept.bytes = 0;
}
void forget_all(KeptWedgePasses& kept) {
  forget_bodies(kept);
  kept.stages.clear();
  kept.lines.clear();
  ++kept.forgotten;
}

// The number of what is read now in a kept list, kept anew where it is not yet there.
template <class List, class Same, class Make>
std::uint32_t number_in(List& list, std::uint32_t last, std::size_t capacity, Same same, Make make) {
  if (last < list.size() && same(list[last])) return last;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (same(list[i])) return static_cast<std::uint32_t>(i);
  }
  if (list.size() >= capacity) forget_all(kept_passes);
  list.push_back(make());
  return static_cast<std::uint32_t>(list.size() - 1);
}

// Marks the words of the areas that the passes do not read, keeping what they hold.
void mark_unread_words(KeptWedgePasses& kept) {
  const std::array<Area, area_count> all = areas();
  for (int32 a = 0; a < area_count; ++a) {
    const Area& area = all[static_cast<std::size_t>(a)];
    std::vector<std::uint32_t>& before = kept.before[static_cast<std::size_t>(a)];
    std::vector<std::uint8_t>& compared = kept.compared[static_cast<std::size_t>(a)];
    before.resize(area.words);
    std::memcpy(before.data(), area.at, area.words * 4);
    compared.assign(area.words, 0);
    for (const Piece& p : kept.pieces) {
      if (p.size == 0 || p.at < area.at || p.at >= area.at + area.words * 4) continue;
      const auto from = static_cast<std::size_t>(p.at - area.at) / 4;
      std::fill_n(compared.begin() + static_cast<std::ptrdiff_t>(from), p.size / 4, std::uint8_t{1});
    }
    for (std::size_t i = 0; i < area.words; ++i) {
      if (compared[i] == 0) std::memcpy(area.at + i * 4, &unwritten, 4);
    }
  }
}

// Gives the words the passes did not write their old values back, and hands the runs of words
// they wrote or changed to `take` (area, first word, count).
template <class Take>
void unmark_words(KeptWedgePasses& kept, Take take) {
  const std::array<Area, area_count> all = areas();
  for (int32 a = 0; a < area_count; ++a) {
    const Area& area = all[static_cast<std::size_t>(a)];
    const std::vector<std::uint32_t>& before = kept.before[static_cast<std::size_t>(a)];
    const std::vector<std::uint8_t>& compared = kept.compared[static_cast<std::size_t>(a)];
    std::vector<std::uint8_t>& written = kept.written;
    written.resize(area.words);
    for (std::size_t i = 0; i < area.words; ++i) {
      const std::uint32_t now = word_at(area.at, i);
      if (compared[i] != 0) {
        written[i] = now != before[i];
      } else if (now != unwritten) {
        written[i] = 1;
      } else {
        written[i] = 0;
        std::memcpy(area.at + i * 4, &before[i], 4);
      }
    }
    for (std::size_t i = 0; i < area.words;) {
      if (written[i] == 0) {
        ++i;
        continue;
      }
      std::size_t e = i + 1;
      while (e < area.words && written[e] != 0) ++e;
      take(a, i, e - i);
      i = e;
    }
  }
}

void put_back(const KeptPasses& k) {
  const std::array<Area, area_count> all = areas();
  const std::uint32_t* word = k.words.data();
  for (int32 a = 0; a < area_count; ++a) {
    const std::vector<std::uint32_t>& runs = k.runs[static_cast<std::size_t>(a)];
    for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
      std::memcpy(all[static_cast<std::size_t>(a)].at + std::size_t{runs[r]} * 4, word, std::size_t{runs[r + 1]} * 4);
      word += runs[r + 1];
    }
  }
  core::ProgramState& ps = core::program_state;
  if (k.reported) ps.reported_messages = *k.reported;
  if (k.messages) ps.run_message_list = *k.messages;
  ps.run_status = k.status;
  slope_warning_count = k.warned;
  wedge_clamp_seen = k.clamp_seen;
}

}  // namespace

WedgePassesKept::WedgePassesKept() { ++kept_passes.users; }
WedgePassesKept::~WedgePassesKept() { --kept_passes.users; }

bool take_kept_wedge_passes() {
  KeptWedgePasses& kept = kept_passes;
  kept.noting = false;
  const core::ProgramState& ps = core::program_state;
  if (kept.users <= 0 || task::option_switches[task::switch_pressure_redistribution] == 1 ||
      ps.reported_messages.reported_count >= core::max_reported_messages || ps.run_status > 0) {
    return false;
  }
  stage_pieces(kept.pieces);
  const std::uint64_t forgotten = kept.forgotten;
  kept.stage_now = number_in(
      kept.stages, kept.stage_now, kept_stages, [&](const Bytes& b) { return holds(b, kept.pieces); },
      [&] {
        Bytes b;
        for (const Piece& p : kept.pieces) append(b, p);
        return b;
      });
  window_lines(kept.words);
  kept.water_before = kept_passes_water_before;
  kept.lines_now = number_in(
      kept.lines, kept.lines_now, kept_line_windows,
      [&](const std::vector<std::uint32_t>& l) { return l == kept.words; }, [&] { return kept.words; });
  if (kept.forgotten != forgotten) {
    // The lines' list was full and the stages went with it.
    kept.stages.emplace_back();
    for (const Piece& p : kept.pieces) append(kept.stages.back(), p);
    kept.stage_now = static_cast<std::uint32_t>(kept.stages.size() - 1);
  }
  body_pieces(kept.pieces);
  kept.pieces.insert(kept.pieces.begin(), {piece(kept.stage_now), piece(kept.lines_now)});
  const WallOutline& o = wall_outline;
  kept.body.bits = {bits_of(o.x[1]),
                    bits_of(o.y[1]),
                    bits_of(o.x[2]),
                    bits_of(o.y[2]),
                    bits_of(pressure_figure.slip_angle_factor),
                    bits_of(earth_pressure_case)};
  const auto found = kept.bodies.find(kept.body);
  if (found != kept.bodies.end() && !(kept.water_before > found->second.water_angle) &&
      holds(found->second.read, kept.pieces)) {
    put_back(found->second);
    ++kept.taken_again;
    return true;
  }
  kept.read_now.clear();
  for (const Piece& p : kept.pieces) append(kept.read_now, p);
  mark_unread_words(kept);
  kept.reported_before = ps.reported_messages.reported_count;
  kept.messages_before = ps.run_message_list.message_count;
  kept.water_angle = std::numeric_limits<real>::infinity();
  kept.noting = true;
  return false;
}

void finish_wedge_passes() {
  KeptWedgePasses& kept = kept_passes;
  if (!kept.noting) return;
  kept.noting = false;
  KeptPasses k;
  unmark_words(kept, [&](int32 a, std::size_t from, std::size_t count) {
    std::vector<std::uint32_t>& runs = k.runs[static_cast<std::size_t>(a)];
    runs.push_back(static_cast<std::uint32_t>(from));
    runs.push_back(static_cast<std::uint32_t>(count));
    const std::size_t at = k.words.size();
    k.words.resize(at + count);
    std::memcpy(&k.words[at], areas()[static_cast<std::size_t>(a)].at + from * 4, count * 4);
  });
  const core::ProgramState& ps = core::program_state;
  // A run that failed is not kept.
  if (ps.run_status > 0) return;
  // A message shown on the screen would not be shown again by a run that takes the passes.
  const bool reported = ps.reported_messages.reported_count != kept.reported_before;
  if (ps.output_mode == 0 && ps.messages_enabled != 0 && reported) return;
  // A piece whose ray misses the line in the window compares the chord or a segment before it
  // with its slip angle: where one of those may be steeper, other points there may give another
  // message.
  if (kept.water_before > kept.water_angle) return;
  if (reported) k.reported = std::make_unique<core::ReportedMessages>(ps.reported_messages);
  if (ps.run_message_list.message_count != kept.messages_before) {
    k.messages = std::make_unique<core::RunMessageList>(ps.run_message_list);
  }
  k.status = ps.run_status;
  k.warned = slope_warning_count;
  k.clamp_seen = wedge_clamp_seen;
  k.water_angle = kept.water_angle;
  k.read = std::move(kept.read_now);
  kept.read_now = {};
  const auto found = kept.bodies.find(kept.body);
  if (found != kept.bodies.end()) {
    kept.bytes -= found->second.bytes();
    kept.bodies.erase(found);
  }
  if (kept.bytes + k.bytes() > kept_bytes) forget_bodies(kept);
  kept.bytes += k.bytes();
  kept.bodies.emplace(kept.body, std::move(k));
}

void note_water_slip_angle(real theta) {
  KeptWedgePasses& kept = kept_passes;
  // An inclination is never steeper than an angle not a number.
  if (kept.noting && theta < kept.water_angle) kept.water_angle = theta;
}

std::uint64_t kept_wedge_passes_taken_again() { return kept_passes.taken_again; }
std::size_t kept_wedge_passes_count() { return kept_passes.bodies.size(); }

}  // namespace calc
