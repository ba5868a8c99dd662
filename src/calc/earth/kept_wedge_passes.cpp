// The passes of the trial wedges kept per body, and taken again where a later run of the same
// body reads the same.
//
// `WedgePassesKept` lives in the one-body searches: the two passes of the trial wedges of a trial
// body kept with all they read, the layer and groundwater lines from a window 0.05 m before the
// wall outline on, and the words of the records they wrote, found by marking the words they do not
// read before them, all packed by their runs of equal words (`core::pack_words`) and up to 64 MB;
// taken again where a later stage runs the same body and reads the same; a body kept from its
// second run on, from its first once a fifth of the runs are of bodies run before; their report
// calls, noted through `core::report_recorder`, made again through the same report routine where
// they would find and add exactly what they did. The store is one for all the calculation's
// threads: while a parallel step runs, its units read it without a lock and each worker keeps what
// it adds aside, taken into the store after the step; the run in progress is each thread's own.
#include "calc/earth/kept_wedge_passes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <atomic>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/area_registry.h"
#include "core/messages.h"
#include "core/packed_words.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "task/task_data.h"

namespace calc {

namespace {

// What the passes read (the two walks of trial_wedge_earth_pressure with the force polygons, the
// section forces and the outline and line helpers they call, scale_loads_to_wedge between them
// and restore_outline after them), all compared with what the kept run read, bit for bit:
// - per stage: the soil table's values (not its names), the switches, the line and area load
//   tables, the wall-face loads, the current wall section, the slip-surface options, the partial
//   factors in force, the nail loads, force_second_case_run, the output mode and the message
//   switches;
// - per body: the case, the run status, the warning counters, the pressure figure (with the slip
//   angle factor), the wall outline to its closing point, the case's soil bodies, and the working
//   record as the steps before leave it: the outline with its two closing points, marks and wall
//   friction, the outline before the loads, the friction angles, the loads, strips, shares, levels
//   and intensities, the nail and face loads, the load flag and shares, the moment sums, the phase
//   and wedge flags, the water crossings, the top slopes used, the point of the pressure resultant
//   (the first section forces of the last walk may read the last run's), and where there are strips
//   the end of the last slip line on the ground (the end of the first walk reads it, and only a
//   slip line of the walk writes it); the rest of the record every walk writes before it reads it;
// - of each layer line and of the two groundwater work lines, whether its points are finite with
//   abscissae that never fall; of such a line only the points from the last one before the window
//   on (the window starts 0.05 m before the leftmost point of the wall outline: the searches of
//   the passes start on the wall back or behind it, scan a line from its last point down, or stop
//   at the first point beyond their abscissa, or hold an abscissa in a segment, so no point before
//   the window changes what they find) and whether point 1 is among them; any other line whole;
// - of the first groundwater line before the window, for the message of a line steeper than the
//   slip line: a ray that misses the line in the window compares the chord from the last point to
//   the first, or a segment before the window, with its slip angle. Kept passes are taken only
//   where none of those can be steeper than the smallest slip angle of the pieces that compare.
// - the messages reported so far and the run's message list, which only the reports of the passes
//   read (core::report_message*: whether the call's entry is there, room in both lists, and for
//   a warning whether the run's list holds an error), and the run status, which they read only
//   as failed() and which only those reports and raises to an error change (see replays_exactly).
// What the passes write: words of the working record, of the case record and of the wall outline
// (noted word by word, see below), the warning counters, the status and the messages. A run that
// fails is not kept; nor is one with the redistribution by a figure, one that met a full list of
// reported messages, or one that showed a message on the screen.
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

// Only the bytes of plain data say what it holds: those of a string hold where its characters
// lie, which differs between threads (and between two strings of the same text).
template <class T>
Piece piece(const T& area) {
  static_assert(std::is_trivially_copyable_v<T>);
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

// What is kept is packed by its runs of equal words: what the passes of a body read and write
// holds many (unused load slots, the abscissa of a vertical back at every sub-step).
using Packed = std::vector<std::uint32_t>;

// The words of the pieces one after another; false where a piece is not whole words.
bool words_of(const std::vector<Piece>& pieces, std::vector<std::uint32_t>& out) {
  out.clear();
  for (const Piece& p : pieces) {
    if (p.size % 4 != 0) return false;
    const std::size_t at = out.size();
    out.resize(at + p.size / 4);
    if (p.size != 0) std::memcpy(&out[at], p.at, p.size);
  }
  return true;
}

// What the passes read that stays the same for the bodies of a stage.
void stage_pieces(std::vector<Piece>& pieces) {
  pieces.clear();
  const core::ProgramState& ps = core::program_state;
  const task::SoilLayerTable& soils = task::soil_layer_table;
  // The passes read the layers' values, not their names.
  for (const Piece p : {piece(soils.layer_count), piece(soils.layer_parameters), piece(soils.layer_extra_parameter),
                        piece(task::option_switches), piece(task::line_load_table),
                        piece(task::area_load_table), piece(task::wall_face_loads), piece(task::current_wall_section),
                        piece(task::slip_surface_options), piece(active_partial_factors), piece(nail_load_arrays),
                        piece(force_second_case_run), piece(ps.output_mode), piece(ps.messages_enabled),
                        piece(ps.calculation_running)}) {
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
thread_local real kept_passes_water_before = 0.0f;

// The steepest inclination of the first groundwater line before its window point `first`: of the
// chord from its last point to its first and of the segments before that point (minus infinity
// for none; one not a number is none, as it is steeper than no angle). The last line's is kept.
real steepest_water_before(int32 first) {
  static thread_local task::GroundwaterWorkLines line{};
  static thread_local int32 line_first = -1;
  static thread_local real steepest = 0.0f;
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  if (line_first == first && std::memcmp(&line, &g, sizeof g) == 0) return steepest;
  steepest = -std::numeric_limits<real>::infinity();
  const auto take = [](real v) { steepest = v > steepest ? v : steepest; };
  const int32 n = g.point_count[1];
  if (n >= 2 && n <= task::max_points) {
    take(water_inclination(n, 1));
    for (int32 p = 2; p <= std::min(first, n); ++p) take(water_inclination(p, p - 1));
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

// The arrays of the case record that the last walk writes at its sub-steps.
constexpr std::array<StepArray EarthPressureCaseRecord::*, 13> step_arrays{
    &EarthPressureCaseRecord::step_x,          &EarthPressureCaseRecord::step_y,
    &EarthPressureCaseRecord::step_dx,         &EarthPressureCaseRecord::step_dy,
    &EarthPressureCaseRecord::step_force,      &EarthPressureCaseRecord::step_angle,
    &EarthPressureCaseRecord::section_force_h, &EarthPressureCaseRecord::section_force_v,
    &EarthPressureCaseRecord::section_moment,  &EarthPressureCaseRecord::thrust_point_x,
    &EarthPressureCaseRecord::step_mid_level,  &EarthPressureCaseRecord::section_mid_x,
    &EarthPressureCaseRecord::section_width};

// The areas the passes write: the working record (but for the ends of its outline arrays beyond
// the most points an outline holds, which no one touches), the results at the end of the case
// record and the wall outline. Of each, the words the passes read are compared (the pieces above);
// every other word the passes write before they read it, or never read: before passes that are to
// be kept, those words are marked, and a word still marked after them was not written and gets its
// old value back. So the words written are known, whatever they were before, and a run that takes
// the passes writes them alone. The sub-steps of the case record are written by the last walk
// alone (the first walk, of the pre-run, stores none), up to its step count: they are kept as such.
constexpr int32 area_count = 7;
struct Area {
  unsigned char* at = nullptr;
  std::size_t words = 0;
};
template <class T>
unsigned char* address(T& a) {
  return reinterpret_cast<unsigned char*>(&a);
}
Area area_between(unsigned char* from, unsigned char* to) { return {from, static_cast<std::size_t>(to - from) / 4}; }
std::array<Area, area_count> areas() {
  EarthPressureWork& w = earth_pressure_work;
  EarthPressureCaseRecord& rec = earth_pressure_cases[earth_pressure_case];
  constexpr int32 end = body_outline_slots + 1;
  static_assert(sizeof(EarthPressureCaseRecord) % 4 == 0 && sizeof(EarthPressureWork) % 4 == 0 &&
                sizeof(WallOutline) % 4 == 0);
  return {area_between(address(w), address(w.outline_marks[end])),
          area_between(address(w.outline_wall_friction), address(w.outline_wall_friction[end])),
          area_between(address(w.outline_backup_x), address(w.outline_backup_x[end])),
          area_between(address(w.outline_backup_y), address(w.outline_backup_y[end])),
          area_between(address(w.outline_backup_count), address(w) + sizeof w),
          area_between(address(rec.case_resultant_x), address(rec) + sizeof rec),
          area_between(address(wall_outline), address(wall_outline) + sizeof wall_outline)};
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
  Packed read;
  // Per area, runs of (first word, count) and the words written (packed).
  std::array<std::vector<std::uint32_t>, area_count> runs;
  Packed words;
  // The calls of the reports, in order (see replays_exactly).
  std::vector<core::ReportCall> calls;
  int32 warned = 0;
  int32 clamp_seen = 0;
  // The smallest slip angle a groundwater inclination may have been compared with.
  real water_angle = 0.0f;
  // The sub-steps of the case record, array after array (packed).
  int32 steps = 0;
  Packed step_values;
  std::size_t bytes() const {
    std::size_t n = sizeof *this + read.capacity() * sizeof(std::uint32_t) + words.capacity() * sizeof(std::uint32_t) +
                    step_values.capacity() * sizeof(std::uint32_t);
    for (const auto& r : runs) n += r.capacity() * sizeof(std::uint32_t);
    return n + calls.capacity() * sizeof(core::ReportCall);
  }
};

// What is kept, shared by the threads: its answers are a pure function of what a run reads, so a
// run on any thread takes what a run on another one kept. Written only where no unit runs.
struct KeptStore {
  std::unordered_map<BodyKey, KeptPasses, BodyKeyHash> bodies;
  // The bodies run so far.
  std::unordered_set<BodyKey, BodyKeyHash> seen;
  // The stages' pieces and the lines' words read so far.
  std::vector<Bytes> stages;
  std::vector<std::vector<std::uint32_t>> lines;
  std::size_t bytes = 0;
  std::uint64_t forgotten = 0;
  std::uint64_t taken_again = 0;
  std::uint64_t runs = 0;        // runs of the bodies
  std::uint64_t runs_again = 0;  // runs of a body run before
};
KeptStore kept_store;
PELLISTO_RESET_AREA(kept_store);
// What each worker of the parallel step in progress adds (take_kept_aside): its counts, the bodies
// it ran, and the stages, lines and passes it keeps, the stages and lines numbered on from the
// store's; empty outside a step. The bytes of the passes kept aside by all the workers together.
std::array<KeptStore, core::most_unit_workers> kept_aside;
std::atomic<std::size_t> kept_aside_bytes{0};

// The run in progress on this thread: whether its passes are being noted, under which body,
// what they read (the numbers of its stage and lines in the store's lists, as the store stood
// when it was forgotten `forgotten` times), the areas before them and which of their words are
// read.
struct KeptWedgePasses {
  int32 users = 0;
  std::uint32_t stage_now = 0, lines_now = 0;
  std::uint64_t forgotten = 0;
  bool noting = false;
  BodyKey body;
  std::vector<std::uint32_t> read_now;
  bool read_whole = false;  // whether read_now holds the pieces the run reads
  std::array<std::vector<std::uint32_t>, area_count> before;
  std::array<std::vector<std::pair<std::size_t, std::size_t>>, area_count> read_ranges;
  int32 reported_before = 0;
  std::vector<core::ReportCall> calls_now;
  bool met_full = false;
  // The steepest inclination of the first groundwater line before its window, and the smallest
  // slip angle of the run's pieces that may compare an inclination of the line with theirs.
  real water_before = 0.0f;
  real water_angle = 0.0f;
  // Scratch of the lookups and of the packing.
  std::vector<Piece> pieces;
  std::vector<std::uint32_t> words;
  std::vector<std::uint32_t> unpacked;
  Packed packed;
};
thread_local KeptWedgePasses kept_passes;
PELLISTO_RESET_AREA(kept_passes);

// Whether the report call finds the entry of a number reported with a value.
bool finds(const core::ReportCall& c, int32 number, int32 value) {
  return number == c.number && (!c.same_value_needed || value == c.int_value);
}

// The messages of kept passes are replayed, not keyed. A report reads of the message state only
// whether its entry is among those handled so far, whether the handled list has room, whether the
// run's list has room and, for a warning, whether that list holds an error before it; the status
// it raises follows from those and the status before. Inside the passes nothing else reads the
// lists, and the status only as failed(); besides the reports, only raises to an error write it,
// and a kept run did not fail. So where the status before is the same (it is keyed) and each call,
// in order, finds its entry now exactly where it found it then (the entries the earlier calls add
// being the same), with room in both lists for what the calls add and no error in the run's list
// where they add a warning, the passes read the same at every report and every failed(), and the
// calls replayed through the same routines leave the lists and the status as the plain run does.
// A call that found an entry added by an earlier call of the run finds it in every replay, and
// one like an earlier call finds what that one found or added: neither is noted.
bool replays_exactly(const KeptPasses& k) {
  const core::ProgramState& ps = core::program_state;
  const core::ReportedMessages& r = ps.reported_messages;
  const core::RunMessageList& m = ps.run_message_list;
  const int32 handled = std::clamp(r.reported_count, 0, core::max_reported_messages);
  const int32 listed = std::clamp(m.message_count, 0, core::max_run_messages);
  int32 adds = 0, lists = 0;
  for (std::size_t n = 0; n < k.calls.size(); ++n) {
    const core::ReportCall& c = k.calls[n];
    if (c.number < 0) return false;
    bool there = false;
    for (int32 i = 1; i <= handled && !there; ++i) there = finds(c, r.reported_numbers[i], r.reported_values[i]);
    for (std::size_t e = 0; e < n && !there; ++e) {
      there = k.calls[e].handled_added && finds(c, k.calls[e].number, k.calls[e].int_value);
    }
    if (there == c.handled_added) return false;
    adds += c.handled_added ? 1 : 0;
    lists += c.listed ? 1 : 0;
  }
  if (handled + adds > core::max_reported_messages || listed + lists > core::max_run_messages) return false;
  // What a kept run adds to the run's list are warnings (an error fails the run).
  for (int32 i = 1; i <= listed && lists > 0; ++i) {
    if (m.message_numbers[i] > 0) return false;
  }
  return true;
}

// The most calls of the reports a run notes; one with more is not kept.
constexpr std::size_t kept_calls = 64;

// Notes a report call of the passes (see replays_exactly).
void note_report(const core::ReportCall& c) {
  KeptWedgePasses& kept = kept_passes;
  if (!kept.noting) return;
  if (c.handled_full) kept.met_full = true;
  if (!c.handled_added) {
    const core::ReportedMessages& r = core::program_state.reported_messages;
    const int32 handled = std::clamp(r.reported_count, 0, core::max_reported_messages);
    for (int32 i = kept.reported_before + 1; i <= handled; ++i) {
      if (finds(c, r.reported_numbers[i], r.reported_values[i])) return;
    }
    for (const core::ReportCall& e : kept.calls_now) {
      if (e.number == c.number && e.int_value == c.int_value && e.same_value_needed == c.same_value_needed) return;
    }
  }
  if (kept.calls_now.size() >= kept_calls) kept.met_full = true;
  if (!kept.met_full) kept.calls_now.push_back(c);
}

// No more than this is kept (bytes), and no more stages and windows of the lines; beyond either,
// everything kept is given up.
constexpr std::size_t kept_bytes = std::size_t{64} << 20;
constexpr std::size_t kept_stages = 256;
constexpr std::size_t kept_line_windows = 4096;
constexpr std::size_t kept_seen = std::size_t{1} << 20;

void forget_bodies(KeptStore& kept) {
  kept.bodies.clear();
  kept.bytes = 0;
}
void forget_all(KeptStore& kept) {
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
  if (list.size() >= capacity) forget_all(kept_store);
  list.push_back(make());
  return static_cast<std::uint32_t>(list.size() - 1);
}

// The number of what is read now, as number_in gives it, where the store's list is read only: in
// the store's list, else in the list kept aside (numbered on from the store's), where it is added
// if it is in neither. False where the two together are full.
template <class List, class Same, class Make>
bool number_aside(const List& list, List& aside, std::uint32_t& number, std::size_t capacity, Same same, Make make) {
  const std::size_t base = list.size();
  if (number < base && same(list[number])) return true;
  if (number >= base && number - base < aside.size() && same(aside[number - base])) return true;
  for (std::size_t i = 0; i < base; ++i) {
    if (!same(list[i])) continue;
    number = static_cast<std::uint32_t>(i);
    return true;
  }
  for (std::size_t i = 0; i < aside.size(); ++i) {
    if (!same(aside[i])) continue;
    number = static_cast<std::uint32_t>(base + i);
    return true;
  }
  if (base + aside.size() >= capacity) return false;
  aside.push_back(make());
  number = static_cast<std::uint32_t>(base + aside.size() - 1);
  return true;
}

// Keeps the passes of a body in the store, in place of those it kept of it.
void keep_body(KeptStore& store, const BodyKey& body, KeptPasses&& k) {
  const auto found = store.bodies.find(body);
  if (found != store.bodies.end()) {
    store.bytes -= found->second.bytes();
    store.bodies.erase(found);
  }
  if (store.bytes + k.bytes() > kept_bytes) forget_bodies(store);
  store.bytes += k.bytes();
  store.bodies.emplace(body, std::move(k));
}

// After a parallel step: what each worker kept aside into the store, worker by worker. The
// numbers of the stages and lines its passes read are those of the store then (the first two
// words of what they read). Once the store's lists are forgotten, the passes a worker kept
// aside are dropped: the numbers they read name others (the order changes what is kept, never a
// result).
void take_kept_aside(int32 workers) {
  KeptStore& store = kept_store;
  const std::size_t stage_base = store.stages.size(), line_base = store.lines.size();
  const std::uint64_t forgotten = store.forgotten;
  std::vector<std::uint32_t> stage_numbers, line_numbers, words;
  for (int32 w = 0; w < workers; ++w) {
    KeptStore& aside = kept_aside[static_cast<std::size_t>(w)];
    store.runs += aside.runs;
    store.runs_again += aside.runs_again;
    store.taken_again += aside.taken_again;
    for (const BodyKey& b : aside.seen) {
      store.seen.insert(b);
      if (store.seen.size() > kept_seen) store.seen.clear();
    }
    if (!aside.bodies.empty() && store.forgotten == forgotten) {
      stage_numbers.clear();
      for (Bytes& b : aside.stages) {
        stage_numbers.push_back(number_in(
            store.stages, 0, kept_stages, [&](const Bytes& kept) { return kept == b; }, [&] { return std::move(b); }));
      }
      line_numbers.clear();
      for (std::vector<std::uint32_t>& l : aside.lines) {
        line_numbers.push_back(number_in(
            store.lines, 0, kept_line_windows, [&](const std::vector<std::uint32_t>& kept) { return kept == l; },
            [&] { return std::move(l); }));
      }
      for (auto& [body, k] : aside.bodies) {
        if (store.forgotten != forgotten) break;
        words.clear();
        core::unpack_words(k.read, words);
        if (words.size() < 2) continue;
        if (words[0] >= stage_base || words[1] >= line_base) {
          if (words[0] >= stage_base) words[0] = stage_numbers[words[0] - stage_base];
          if (words[1] >= line_base) words[1] = line_numbers[words[1] - line_base];
          Packed read;
          core::pack_words(words.data(), words.size(), read);
          k.read = std::move(read);
        }
        keep_body(store, body, std::move(k));
      }
    }
    aside = KeptStore{};
  }
  kept_aside_bytes.store(0);
}
[[maybe_unused]] const bool kept_aside_taken = core::register_step_merge(take_kept_aside);

// A block of marks as long as the longest area.
const std::vector<std::uint32_t>& marks() {
  static const std::vector<std::uint32_t> m(sizeof(EarthPressureWork) / 4 + 1, unwritten);
  return m;
}

// Marks the words of the areas that the passes do not read, keeping what they hold, and notes the
// ranges of words they read.
void mark_unread_words(KeptWedgePasses& kept) {
  const std::array<Area, area_count> all = areas();
  for (int32 a = 0; a < area_count; ++a) {
    const Area& area = all[static_cast<std::size_t>(a)];
    std::vector<std::uint32_t>& before = kept.before[static_cast<std::size_t>(a)];
    before.resize(area.words);
    std::memcpy(before.data(), area.at, area.words * 4);
    // The words read, as sorted ranges [from, to) that do not touch.
    std::vector<std::pair<std::size_t, std::size_t>>& read = kept.read_ranges[static_cast<std::size_t>(a)];
    read.clear();
    for (const Piece& p : kept.pieces) {
      if (p.size == 0 || p.at < area.at || p.at >= area.at + area.words * 4) continue;
      const auto from = static_cast<std::size_t>(p.at - area.at) / 4;
      read.emplace_back(from, from + p.size / 4);
    }
    std::sort(read.begin(), read.end());
    std::size_t n = 0;
    for (const auto& r : read) {
      if (n > 0 && r.first <= read[n - 1].second) {
        read[n - 1].second = std::max(read[n - 1].second, r.second);
      } else {
        read[n++] = r;
      }
    }
    read.resize(n);
    std::size_t from = 0;
    for (std::size_t i = 0; i <= n; ++i) {
      const std::size_t to = i < n ? read[i].first : area.words;
      if (to > from) std::memcpy(area.at + from * 4, marks().data(), (to - from) * 4);
      if (i < n) from = read[i].second;
    }
  }
}

// Gives the words the passes did not write their old values back, and hands the runs of words
// they wrote or changed to `take` (area, first word, count). Blocks of words are compared at once:
// most are left as they were.
template <class Take>
void unmark_words(KeptWedgePasses& kept, Take take) {
  constexpr std::size_t block = 16;
  const std::array<Area, area_count> all = areas();
  for (int32 a = 0; a < area_count; ++a) {
    const Area& area = all[static_cast<std::size_t>(a)];
    const std::uint32_t* before = kept.before[static_cast<std::size_t>(a)].data();
    const std::uint32_t* mark = marks().data();
    std::size_t run_from = 0, run_to = 0;  // the run of written words being gathered
    const auto written = [&](std::size_t i) {
      if (run_to == i) {
        ++run_to;
        return;
      }
      if (run_to > run_from) take(a, run_from, run_to - run_from);
      run_from = i;
      run_to = i + 1;
    };
    // Words [from, to): read ones compared with what they held, the others with the mark.
    const auto scan = [&](std::size_t from, std::size_t to, bool read) {
      for (std::size_t i = from; i < to; i += block) {
        const std::size_t n = std::min(block, to - i);
        const unsigned char* now = area.at + i * 4;
        if (std::memcmp(now, read ? static_cast<const void*>(before + i) : mark, n * 4) == 0) {
          if (!read) std::memcpy(area.at + i * 4, before + i, n * 4);
          continue;
        }
        for (std::size_t j = i; j < i + n; ++j) {
          const std::uint32_t w = word_at(area.at, j);
          if (read ? w != before[j] : w != unwritten) {
            written(j);
          } else if (!read) {
            std::memcpy(area.at + j * 4, before + j, 4);
          }
        }
      }
    };
    const std::vector<std::pair<std::size_t, std::size_t>>& read = kept.read_ranges[static_cast<std::size_t>(a)];
    std::size_t from = 0;
    for (std::size_t i = 0; i <= read.size(); ++i) {
      const std::size_t to = i < read.size() ? read[i].first : area.words;
      scan(from, to, false);
      if (i < read.size()) {
        scan(read[i].first, read[i].second, true);
        from = read[i].second;
      }
    }
    if (run_to > run_from) take(a, run_from, run_to - run_from);
  }
}

void put_back(const KeptPasses& k) {
  const std::array<Area, area_count> all = areas();
  std::vector<std::uint32_t>& unpacked = kept_passes.unpacked;
  unpacked.clear();
  core::unpack_words(k.words, unpacked);
  const std::size_t written = unpacked.size();
  core::unpack_words(k.step_values, unpacked);
  const std::uint32_t* word = unpacked.data();
  for (int32 a = 0; a < area_count; ++a) {
    const std::vector<std::uint32_t>& runs = k.runs[static_cast<std::size_t>(a)];
    for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
      std::memcpy(all[static_cast<std::size_t>(a)].at + std::size_t{runs[r]} * 4, word, std::size_t{runs[r + 1]} * 4);
      word += runs[r + 1];
    }
  }
  EarthPressureCaseRecord& rec = earth_pressure_cases[earth_pressure_case];
  const std::uint32_t* v = unpacked.data() + written;
  for (StepArray EarthPressureCaseRecord::*s : step_arrays) {
    if (k.steps > 0) std::memcpy(&(rec.*s)[1], v, static_cast<std::size_t>(k.steps) * sizeof(real));
    v += k.steps;
  }
  rec.step_count = k.steps;
  // The reports again, as the passes made them: they add what the kept run added and raise the
  // status as it did.
  for (const core::ReportCall& c : k.calls) core::report_again(c);
  slope_warning_count = k.warned;
  wedge_clamp_seen = k.clamp_seen;
}

}  // namespace

WedgePassesKept::WedgePassesKept() { ++kept_passes.users; }
WedgePassesKept::~WedgePassesKept() {
  if (--kept_passes.users <= 0) core::report_recorder = nullptr;
}

bool take_kept_wedge_passes() {
  KeptWedgePasses& kept = kept_passes;
  kept.noting = false;
  const core::ProgramState& ps = core::program_state;
  if (kept.users <= 0 || task::option_switches[task::switch_pressure_redistribution] == 1 ||
      ps.reported_messages.reported_count >= core::max_reported_messages || ps.run_status > 0) {
    return false;
  }
  const WallOutline& o = wall_outline;
  kept.body.bits = {bits_of(o.x[1]),
                    bits_of(o.y[1]),
                    bits_of(o.x[2]),
                    bits_of(o.y[2]),
                    bits_of(pressure_figure.slip_angle_factor),
                    bits_of(earth_pressure_case)};
  const KeptStore& store = kept_store;
  // In a unit: the store as the step found it, then what this worker kept aside in the step.
  KeptStore* const aside = core::in_unit() ? &kept_aside[static_cast<std::size_t>(core::unit_worker())] : nullptr;
  KeptStore& counts = aside != nullptr ? *aside : kept_store;
  // The body's passes in the store, and those this worker kept aside in the step.
  const KeptPasses* found = nullptr;
  const KeptPasses* found_aside = nullptr;
  if (const auto f = store.bodies.find(kept.body); f != store.bodies.end()) found = &f->second;
  if (aside != nullptr) {
    if (const auto a = aside->bodies.find(kept.body); a != aside->bodies.end()) found_aside = &a->second;
  }
  const bool first_run = aside == nullptr ? counts.seen.insert(kept.body).second
                                          : !store.seen.contains(kept.body) && counts.seen.insert(kept.body).second;
  if (counts.seen.size() > kept_seen) counts.seen.clear();
  ++counts.runs;
  if (!first_run) ++counts.runs_again;
  const std::uint64_t taken_again = store.taken_again + (aside != nullptr ? aside->taken_again : 0);
  const std::uint64_t runs_again = store.runs_again + (aside != nullptr ? aside->runs_again : 0);
  const std::uint64_t runs = store.runs + (aside != nullptr ? aside->runs : 0);
  // A body's passes are kept from its second run on, so that searches of bodies run once pay little
  // for the keeping; from its first run on once bodies come again: once those that come again
  // mostly take kept passes (the bodies of a wall come again in every stage), or a fifth of the
  // runs are of bodies run before. In a task of several sections with a few stages each, a body
  // mostly comes once more, in the next stage of its section: kept from its second run on, it
  // would find nothing kept then, and its bodies would never count as taken often.
  const bool taken_often = taken_again > 0 && taken_again * 2 >= runs_again;
  const bool bodies_come_again = runs_again * 5 >= runs;
  if (found == nullptr && found_aside == nullptr && first_run && !taken_often && !bodies_come_again) return false;
  stage_pieces(kept.pieces);
  const auto same_stage = [&](const Bytes& b) { return holds(b, kept.pieces); };
  const auto new_stage = [&] {
    Bytes b;
    for (const Piece& p : kept.pieces) append(b, p);
    return b;
  };
  const auto same_lines = [&](const std::vector<std::uint32_t>& l) { return l == kept.words; };
  const auto new_lines = [&] { return kept.words; };
  if (aside != nullptr) {
    // Where the lists are full, the run is not kept (the store forgets them after the step).
    const bool numbered = number_aside(store.stages, aside->stages, kept.stage_now, kept_stages, same_stage, new_stage);
    window_lines(kept.words);
    kept.water_before = kept_passes_water_before;
    if (!numbered ||
        !number_aside(store.lines, aside->lines, kept.lines_now, kept_line_windows, same_lines, new_lines)) {
      return false;
    }
  } else {
    KeptStore& writable = kept_store;
    const std::uint64_t forgotten = writable.forgotten;
    kept.stage_now = number_in(writable.stages, kept.stage_now, kept_stages, same_stage, new_stage);
    window_lines(kept.words);
    kept.water_before = kept_passes_water_before;
    kept.lines_now = number_in(writable.lines, kept.lines_now, kept_line_windows, same_lines, new_lines);
    if (writable.forgotten != forgotten) {
      // The lines' list was full and the stages and bodies went with it.
      found = nullptr;
      writable.stages.emplace_back();
      for (const Piece& p : kept.pieces) append(writable.stages.back(), p);
      kept.stage_now = static_cast<std::uint32_t>(writable.stages.size() - 1);
    }
  }
  body_pieces(kept.pieces);
  kept.pieces.insert(kept.pieces.begin(), {piece(kept.stage_now), piece(kept.lines_now)});
  kept.read_whole = words_of(kept.pieces, kept.read_now);
  for (const KeptPasses* k : {found, found_aside}) {
    if (k != nullptr && kept.read_whole && !(kept.water_before > k->water_angle) &&
        core::packs_words(k->read, kept.read_now.data(), kept.read_now.size()) && replays_exactly(*k)) {
      put_back(*k);
      ++counts.taken_again;
      return true;
    }
  }
  kept.forgotten = store.forgotten;
  mark_unread_words(kept);
  kept.reported_before = ps.reported_messages.reported_count;
  kept.calls_now.clear();
  kept.met_full = false;
  core::report_recorder = note_report;
  kept.water_angle = std::numeric_limits<real>::infinity();
  kept.noting = true;
  return false;
}

void finish_wedge_passes() {
  KeptWedgePasses& kept = kept_passes;
  if (!kept.noting) return;
  kept.noting = false;
  core::report_recorder = nullptr;
  KeptPasses k;
  std::vector<std::uint32_t>& written = kept.unpacked;
  written.clear();
  unmark_words(kept, [&](int32 a, std::size_t from, std::size_t count) {
    std::vector<std::uint32_t>& runs = k.runs[static_cast<std::size_t>(a)];
    runs.push_back(static_cast<std::uint32_t>(from));
    runs.push_back(static_cast<std::uint32_t>(count));
    const std::size_t at = written.size();
    written.resize(at + count);
    std::memcpy(&written[at], areas()[static_cast<std::size_t>(a)].at + from * 4, count * 4);
  });
  // Packed into a list of its own length.
  const auto packed = [&](const std::vector<std::uint32_t>& w) {
    kept.packed.clear();
    core::pack_words(w.data(), w.size(), kept.packed);
    return Packed(kept.packed.begin(), kept.packed.end());
  };
  const core::ProgramState& ps = core::program_state;
  // A run that failed is not kept, nor one that met a full list.
  if (ps.run_status > 0 || kept.met_full || !kept.read_whole) return;
  // A message shown on the screen would not be shown again by a run that takes the passes.
  const bool reported = ps.reported_messages.reported_count != kept.reported_before;
  if (ps.output_mode == 0 && ps.messages_enabled != 0 && reported) return;
  // A piece whose ray misses the line in the window compares the chord or a segment before it
  // with its slip angle: where one of those may be steeper, other points there may give another
  // message.
  if (kept.water_before > kept.water_angle) return;
  k.calls = kept.calls_now;
  const EarthPressureCaseRecord& rec = earth_pressure_cases[earth_pressure_case];
  k.steps = std::clamp(rec.step_count, 0, max_wall_steps);
  k.words = packed(written);
  written.clear();
  for (StepArray EarthPressureCaseRecord::*s : step_arrays) {
    for (int32 n = 1; n <= k.steps; ++n) written.push_back(std::bit_cast<std::uint32_t>((rec.*s)[n]));
  }
  k.step_values = packed(written);
  k.warned = slope_warning_count;
  k.clamp_seen = wedge_clamp_seen;
  k.water_angle = kept.water_angle;
  k.read = packed(kept.read_now);
  KeptStore& store = kept_store;
  // The numbers of the stage and the lines the run read name others once the lists were forgotten.
  if (store.forgotten != kept.forgotten) return;
  if (!core::in_unit()) {
    keep_body(store, kept.body, std::move(k));
    return;
  }
  // Kept aside for the store, within what it may hold for all the workers together.
  KeptStore& aside = kept_aside[static_cast<std::size_t>(core::unit_worker())];
  const std::size_t size = k.bytes();
  const auto found = aside.bodies.find(kept.body);
  if (found != aside.bodies.end()) {
    const std::size_t old = found->second.bytes();
    aside.bytes -= old;
    kept_aside_bytes.fetch_sub(old);
    aside.bodies.erase(found);
  }
  if (store.bytes + kept_aside_bytes.load() + size > kept_bytes) return;
  kept_aside_bytes.fetch_add(size);
  aside.bytes += size;
  aside.bodies.emplace(kept.body, std::move(k));
}

void note_water_slip_angle(real theta) {
  KeptWedgePasses& kept = kept_passes;
  // An inclination is never steeper than an angle not a number.
  if (kept.noting && theta < kept.water_angle) kept.water_angle = theta;
}

std::uint64_t kept_wedge_passes_taken_again() {
  // In a unit, with what this worker took in the step so far.
  return kept_store.taken_again +
         (core::in_unit() ? kept_aside[static_cast<std::size_t>(core::unit_worker())].taken_again : 0);
}
std::size_t kept_wedge_passes_count() { return kept_store.bodies.size(); }

}  // namespace calc
