// Readers of the two export files for the tests: each record is taken with the payload length
// its place in the layout gives, so a record of another length or a file with bytes left over
// fails the walk; the values come back for the checks by hand.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/types.h"
#include "task/framed_records.h"
#include "task/task_file.h"

namespace export_test {

using Points = std::vector<std::pair<real, real>>;

// Takes records in order; the first record that does not fit fails the test and ends the walk.
class Walk {
 public:
  explicit Walk(std::string_view bytes) : reader_(bytes) {}
  // Moves to the next record and accepts it only if it holds exactly this many bytes; the values
  // are then taken from it in stored order with i4(), r4() and text(). After one failure it
  // returns false without touching the reader, so a single misfit gives one message here, not a
  // string of them.
  bool record(int length) {
    if (failed_) return false;
    if (!reader_.next_record(length)) {
      ADD_FAILURE() << "record " << reader_.records_read() + 1 << " at byte " << reader_.position() << " does not hold "
                    << length << " bytes";
      failed_ = true;
    }
    return !failed_;
  }
  // After a failure the value readers return zero or an empty string, so the walkers can run on to
  // their end without a check at each step.
  int32 i4() { return failed_ ? 0 : reader_.i4(); }
  real r4() { return failed_ ? 0.0f : reader_.r4(); }
  std::string text(int n) { return failed_ ? std::string() : reader_.text(n); }
  // A count that cannot be read comes back as 0, which leaves the loop it controls empty.
  int32 i4_record() { return record(4) ? i4() : 0; }
  real r4_record() { return record(4) ? r4() : 0.0f; }
  // A polyline is a 4-byte record with the point count, then one 8-byte record per point. A count
  // of 0 gives no points; a misfit keeps the points read before it.
  Points polyline() {
    Points points;
    const int32 n = i4_record();
    for (int32 p = 0; p < n && record(8); ++p) {
      // x is read in a statement of its own because C++ does not fix the order in which arguments
      // are evaluated; two r4() calls in one argument list could swap the coordinates.
      const real x = r4();
      points.emplace_back(x, r4());
    }
    return points;
  }
  // All N values share one record, so reals<4>() asks for 16 bytes. If the record does not fit,
  // the array stays all zeros.
  template <std::size_t N>
  std::array<real, N> reals() {
    std::array<real, N> v{};
    if (record(static_cast<int>(4 * N)))
      for (real& x : v) x = r4();
    return v;
  }
  template <std::size_t N>
  std::array<int32, N> ints() {
    std::array<int32, N> v{};
    if (record(static_cast<int>(4 * N)))
      for (int32& x : v) x = i4();
    return v;
  }
  bool failed() const { return failed_; }
  bool at_end() const { return reader_.at_end(); }
  int records() const { return reader_.records_read(); }

 private:
  task::RecordReader reader_;
  bool failed_ = false;
};

// The bytes of the shared header as the task file has them now.
inline std::string header_bytes() {
  // The header is built from the task state at the moment of the call, so that state must still be
  // the one the export was written from.
  task::RecordWriter out;
  task::common_task_header(out);
  return out.bytes();
}

// Values after a misfit are zeros that look like stored ones, so complete has to be checked before
// the other fields are relied on.
struct KvlFile {
  Points ground, water;
  std::vector<Points> layers;
  std::vector<std::string> names;
  std::vector<std::array<real, 4>> soil;
  std::vector<std::array<real, 4>> strips;
  std::array<int32, 100> switches{};
  bool has_factors = false;
  int32 bearing_choice = 0;
  std::array<real, 4> bearing_factors{};
  std::array<real, 4> base{};
  std::array<real, 3> all_loads{}, permanent{};
  real k16 = -1.0f;
  std::array<int32, 40> report_flags{};
  std::array<int32, 2> k18{};
  std::array<real, 3> g_q_r{};
  real adjust = -1.0f, base_friction = -1.0f, sliding = -1.0f;
  int32 k23 = -1;
  std::vector<std::array<real, 2>> deltas;
  bool complete = false;
};

inline KvlFile walk_kvl(const std::string& bytes) {
  KvlFile f;
  const std::string head = header_bytes();
  EXPECT_EQ(bytes.substr(0, head.size()), head) << "the file opens with the task file's header";
  // The view is cut, not the string: bytes.substr() would make a temporary that is gone after this
  // statement. Record numbers and byte positions in failure messages therefore count from the end
  // of the header.
  Walk w(std::string_view(bytes).substr(head.size()));
  f.ground = w.polyline();
  f.water = w.polyline();
  const int32 n = w.i4_record();
  // The polylines of all layers come first, then name and soil values alternate: with two layers,
  // line, line, name, soil, name, soil.
  for (int32 i = 0; i < n; ++i) f.layers.push_back(w.polyline());
  for (int32 i = 0; i < n; ++i) {
    if (w.record(80)) f.names.push_back(w.text(80));
    f.soil.push_back(w.reals<4>());
  }
  const int32 ns = w.i4_record();
  for (int32 s = 0; s < ns; ++s) f.strips.push_back(w.reals<4>());
  const auto sw = w.ints<100>();
  f.switches = sw;
  // Values from 4 up bring two extra records, of 4 and 16 bytes. Reading them under the wrong
  // condition would shift every later record. After a failure the switches are zeros and the
  // branch is skipped.
  if (sw[5] > 3) {
    f.has_factors = true;
    f.bearing_choice = w.i4_record();
    f.bearing_factors = w.reals<4>();
  }
  f.base = w.reals<4>();
  f.all_loads = w.reals<3>();
  f.k16 = w.r4_record();
  f.report_flags = w.ints<40>();
  f.k18 = w.ints<2>();
  f.g_q_r = w.reals<3>();
  f.permanent = w.reals<3>();
  f.adjust = w.r4_record();
  f.base_friction = w.r4_record();
  f.k23 = w.i4_record();
  f.sliding = w.r4_record();
  for (int32 i = 0; i < n; ++i) f.deltas.push_back(w.reals<2>());
  EXPECT_TRUE(w.at_end()) << "bytes after the last record";
  // This covers the records only; a header that differs is reported by its own check above and
  // does not clear the flag.
  f.complete = !w.failed() && w.at_end();
  return f;
}

// Five reals and two integers of 4 bytes each, in stored order, which makes the 28-byte row
// record.
struct DrxRow {
  real head_x, head_y, h, v, length;
  int32 one, kind;
};

struct DrxFile {
  Points ground, water;
  std::array<real, 2> unit_weight_and_friction{};
  // The first of the three integers is the number of outline points.
  std::array<int32, 3> outline_head{};
  Points outline;
  std::array<real, 3> bearing{};
  std::vector<std::string> names;
  std::vector<Points> layers;
  std::vector<std::array<real, 7>> soil;
  std::array<int32, 20> switches{};
  bool has_line_loads = false, has_area_loads = false, has_wall_forces = false;
  int32 line_load_count = 0, area_load_count = 0, wall_force_count = 0;
  std::vector<DrxRow> rows;
  std::array<int32, 4> grades{};
  std::array<real, 4> figure_settings{};
  int32 figure_int = 0;
  Points figure;
  Points grid;
  std::array<int32, 40> report_flags{};
  std::array<real, 3> permanent{};
  int32 safety_definition = 0;
  bool has_bearing_gqr = false;
  Points water_again;
  // These count the rows whose later records hold the expected 2 and 0.0, to be compared with the
  // number of rows. A failed walk also yields 0.0, so the zero count means something only when
  // complete is set.
  int32 row_kind_records = 0, row_zero_records = 0;
  std::vector<real> area_ends;
  bool complete = false;
};

inline DrxFile walk_drx(const std::string& bytes) {
  DrxFile f;
  const std::string head = header_bytes();
  EXPECT_EQ(bytes.substr(0, head.size()), head) << "the file opens with the task file's header";
  Walk w(std::string_view(bytes).substr(head.size()));
  f.ground = w.polyline();
  f.water = w.polyline();
  f.unit_weight_and_friction = w.reals<2>();
  f.outline_head = w.ints<3>();
  // polyline() does not fit here, because the point count sits in a 12-byte record with two other
  // integers.
  for (int32 p = 0; p < f.outline_head[0] && w.record(8); ++p) {
    const real x = w.r4();
    f.outline.emplace_back(x, w.r4());
  }
  f.bearing = w.reals<3>();
  const int32 n = w.i4_record();
  // Names, polylines and soil values each form a block over all layers, unlike the alternating
  // name and soil records in walk_kvl.
  for (int32 i = 0; i < n; ++i)
    if (w.record(80)) f.names.push_back(w.text(80));
  for (int32 i = 0; i < n; ++i) f.layers.push_back(w.polyline());
  for (int32 i = 0; i < n; ++i) f.soil.push_back(w.reals<7>());
  // Each switch is a 4-byte record of its own; ints<20>() would ask for one record of 80 bytes and
  // fail.
  for (int32& s : f.switches) s = w.i4_record();
  // The index is zero-based. Count and load records exist only when the switch is 1; of the loads
  // just the record length is checked, and their values are not kept.
  if (f.switches[2] == 1) {
    f.has_line_loads = true;
    f.line_load_count = w.i4_record();
    for (int32 i = 0; i < f.line_load_count; ++i) w.record(12);
  }
  if (f.switches[3] == 1) {
    f.has_area_loads = true;
    f.area_load_count = w.i4_record();
    for (int32 i = 0; i < f.area_load_count; ++i) w.record(16);
  }
  const int32 e = w.i4_record();
  for (int32 r = 0; r < e && w.record(28); ++r) {
    DrxRow row{};
    row.head_x = w.r4();
    row.head_y = w.r4();
    row.h = w.r4();
    row.v = w.r4();
    row.length = w.r4();
    row.one = w.i4();
    row.kind = w.i4();
    f.rows.push_back(row);
  }
  if (f.switches[8] == 1) {
    f.has_wall_forces = true;
    f.wall_force_count = w.i4_record();
    for (int32 i = 0; i < f.wall_force_count; ++i) w.record(20);
  }
  f.grades = w.ints<4>();
  w.ints<2>();                           // 0, 2
  f.figure_settings[0] = w.r4_record();  // wall step length
  f.figure_settings[1] = w.r4_record();  // slip angle factor
  // These two settings share one 8-byte record, while the two before them have a record each.
  const auto d22 = w.reals<2>();
  f.figure_settings[2] = d22[0];
  f.figure_settings[3] = d22[1];
  f.figure_int = w.i4_record();  // minimum pressure switch
  w.r4_record();                 // adjusted factor
  const int32 nf = w.i4_record();
  for (int32 p = 0; p < nf && w.record(8); ++p) {
    const real depth = w.r4();
    f.figure.emplace_back(depth, w.r4());
  }
  w.r4_record();  // 0.25
  // No count precedes the grid points; the layout has exactly four.
  for (int k = 0; k < 4 && w.record(8); ++k) {
    const real x = w.r4();
    f.grid.emplace_back(x, w.r4());
  }
  w.ints<2>();    // grid divisions
  w.i4_record();  // arc wedges
  w.r4_record();  // centre step
  w.r4_record();  // radius step
  w.i4_record();  // bearing load case
  w.reals<4>();   // bearing factors
  w.i4_record();  // export selection
  w.r4_record();  // 0.5
  w.i4_record();  // report flag 0
  w.i4_record();  // variable loads
  // Forty separate 4-byte records here, against a single 160-byte record in walk_kvl.
  for (int32& flag : f.report_flags) flag = w.i4_record();
  w.ints<8>();    // eight 2
  w.ints<8>();    // eight 0
  w.i4_record();  // 0
  f.permanent = w.reals<3>();
  f.safety_definition = w.i4_record();
  // Definitions above 1 add a 4-byte and a 24-byte record.
  if (f.safety_definition > 1) {
    w.i4_record();  // load-case class
    w.reals<6>();   // its partial factors
  }
  // Switch 6 is the bearing method.
  if (f.switches[5] >= 5) {
    // Only the presence of the 12-byte record is noted, not its three values.
    f.has_bearing_gqr = true;
    w.reals<3>();
  }
  w.i4_record();  // 0
  w.i4_record();  // switch 21
  w.reals<2>();   // concrete and steel factors
  w.i4_record();  // 0
  w.reals<2>();   // facing values
  w.r4_record();  // sliding factor
  // After an earlier misfit the value reads as 0 and this check fails as well, so the first
  // message in the log is the one to follow.
  EXPECT_EQ(w.i4_record(), 1) << "switch 22";
  w.ints<2>();    // class and situation
  w.r4_record();  // earth-resistance factor
  EXPECT_EQ(w.i4_record(), 2) << "the 2 after the earth-resistance factor";
  w.ints<2>();  // 0, 0
  w.ints<2>();  // 2, 0
  f.water_again = w.polyline();
  EXPECT_EQ(w.r4_record(), 1.0f) << "the 1.0 after the groundwater points";
  // One record per row read earlier, so the row count carries over from the 28-byte records and is
  // not stored again here.
  for (std::size_t r = 0; r < f.rows.size(); ++r)
    if (w.i4_record() == 2) ++f.row_kind_records;
  w.reals<2>();   // 0.0, 0.0
  w.i4_record();  // 2
  for (std::size_t r = 0; r < f.rows.size(); ++r)
    if (w.r4_record() == 0.0f) ++f.row_zero_records;
  EXPECT_EQ(w.i4_record(), 2) << "the 2 after the rows' zeros";
  w.ints<3>();    // 1, 0, 0
  w.r4_record();  // 0.0
  w.reals<4>();   // four 1.0
  // One real per area load closes the file, far from the 16-byte load records, and it reuses their
  // count.
  if (f.has_area_loads)
    for (int32 i = 0; i < f.area_load_count; ++i) f.area_ends.push_back(w.r4_record());
  EXPECT_TRUE(w.at_end()) << "bytes after the last record";
  f.complete = !w.failed() && w.at_end();
  return f;
}

}  // namespace export_test
