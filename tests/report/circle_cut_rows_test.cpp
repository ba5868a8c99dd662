// The rows cut by the critical circle as the document prints them, against the circle's own
// safety: an anchored wall of 6 m with two horizontal anchors and a rising one, and a nailed
// wall under a small circle at its head, each calculated as the command runs it under global
// safety with the circles alone. The moments of the circle are summed again from the printed
// slices and the printed row forces (Bishop's slices with moments about the centre, each row
// pulling along its line towards its anchorage), and every picture heading of the document is
// followed by its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/geometry/section_rows.h"
#include "core/program_state.h"
#include "report_fixture.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using namespace task;

constexpr float pi = 3.14159265f;

// A row of the section as typed: distance from the row above, free length, anchor body,
// inclination to the wall's normal (degrees), anchor force, force per metre of nail.
struct Row {
  float distance, length, body, inclination, anchor_force, nail_force;
};

// The sample's wall (foot (32, 30), head (33, 36)) with the rows given, one soil of 20 kN/m3,
// c 7.5, phi 30, groundwater far below, no loads, no construction stage; the circles alone, global safety,
// every part of the document printed.
void sample_wall(int32 type, const std::vector<Row>& rows) {
  app::load_task_defaults(1);
  wall_section_table.wall_type[1] = type;
  CurrentWallSection& c = current_wall_section;
  c.anchor_length = rows.front().length;
  c.anchor_body_length = rows.front().body;
  c.anchor_force = rows.front().anchor_force;
  c.nail_length = rows.front().length;
  c.current_row_count = static_cast<int32>(rows.size());
  for (int32 r = 1; r <= c.current_row_count; ++r) {
    const Row& v = rows[static_cast<std::size_t>(r - 1)];
    RowValues& t = c.nail_row_table[r];
    t[col_distance] = v.distance;
    t[col_length] = v.length;
    t[col_body_length] = v.body;
    t[col_inclination] = v.inclination;
    t[col_anchor_force] = v.anchor_force;
    t[col_nail_force] = v.nail_force;
  }
  calc::update_section_rows(c, 8);
  wall_section_table.nail_row_count[1] = c.current_row_count;
  store_mask_copies();
  // The groundwater far below every circle.
  for (int32 p = 1; p <= groundwater_lines.point_count; ++p) groundwater_lines.y[p] = 5.0f;
  option_switches[switch_area_loads_present] = toggle_off;
  area_load_table.load_count = 0;
  construction_stage_table.stage_count = 0;
  SlipSurfaceOptions& so = slip_surface_options;
  so.method_one_body = toggle_off;
  so.method_two_bodies = toggle_off;
  so.method_circles = toggle_on;
  so.safety_standard = standard_global;
  option_switches[switch_bearing_check] = toggle_off;
  option_switches[switch_sliding_check] = toggle_off;
  option_switches[switch_overturning_check] = toggle_off;
  report_test::switch_every_output_on();
}

// The given circle recalculated instead of a search.
void recalculate_circle(float x, float y, float radius) {
  slip_surface_options.slip_surface_mode = recalculate_slip_surfaces;
  RecalculationInput& r = recalculation_input;
  r.circle_x = x;
  r.circle_y = y;
  r.circle_radius = radius;
  r.kink_x = 37.0f;
  r.kink_y = 31.0f;
  r.end_x = 45.0f;
}

// The text of an RTF document without its control words and groups, line by line.
std::vector<std::string> plain_lines(const std::string& rtf) {
  std::string text = std::regex_replace(core::decode_cp1252(rtf), std::regex(R"(\\wmetafile8[0-9A-Fa-f\s]*)"), "");
  text = std::regex_replace(text, std::regex(R"(\\[a-z]+-?[0-9]* ?)"), "");
  std::string kept;
  for (char ch : text) {
    if (ch != '{' && ch != '}') kept.push_back(ch);
  }
  return report_test::lines_of(kept);
}

float number(const std::string& field) {
  std::string s = field;
  for (char& ch : s) {
    if (ch == ',') ch = '.';
  }
  return std::stof(s);
}

// What the document prints of the final state's critical circle.
struct PrintedCircle {
  float x = 0, y = 0, driving = 0, resisting = 0, radius = 0, eta = 0;
  std::vector<float> row_forces;  // the final state's force of each row (kN)
  struct Slice {
    float x, weight, angle;
  };
  std::vector<Slice> slices;
};

PrintedCircle printed_circle(const std::string& rtf) {
  PrintedCircle c;
  const std::vector<std::string> lines = plain_lines(rtf);
  const std::regex circle_row(R"(^MinEta E +(\S+) +(\S+) +(\S+) +(\S+) +(\S+) +(\S+))");
  const std::regex row_force(R"(^ +[0-9]+[NA] +(-?[0-9]+,[0-9]+) +-?[0-9]+,[0-9]+)");
  const std::regex slice(R"(^ *[0-9]+ +(\S+) +\S+ +(\S+) +(\S+) +(\S+) +(\S+)$)");
  bool in_rows = false, in_slices = false;
  for (const std::string& line : lines) {
    std::smatch m;
    if (line.find("Kräfte der vom kritischen Gleitkreis") != std::string::npos) in_rows = true;
    if (line.find("Kritischer Gleitkreis im Endzustand") != std::string::npos) in_slices = true;
    if (c.row_forces.empty() && std::regex_search(line, m, circle_row)) {
      c.x = number(m[1]);
      c.y = number(m[2]);
      c.driving = number(m[3]);
      c.resisting = number(m[4]);
      c.radius = number(m[5]);
      c.eta = number(m[6]);
    } else if (in_rows && std::regex_search(line, m, row_force)) {
      c.row_forces.push_back(number(m[1]));
    } else if (in_rows && !c.row_forces.empty() && line.find_first_not_of(' ') == std::string::npos) {
      in_rows = false;
    } else if (in_slices && std::regex_search(line, m, slice)) {
      // Load and water on the slices are 0 in these tasks.
      EXPECT_EQ(number(m[3]), 0.0f);
      EXPECT_EQ(number(m[4]), 0.0f);
      c.slices.push_back({number(m[1]), number(m[2]), number(m[5]) * pi / 180.0f});
    }
  }
  return c;
}

// The moments of the printed circle summed again from its printed slices and row forces: the
// weights about the centre, each row's pull along its line towards its anchorage per metre of
// wall, and Bishop's resistance of the bases at the printed eta (one soil: c 7.5, phi 30).
struct Moments {
  float driving, resisting;
};

Moments moments_from_print(const PrintedCircle& c) {
  const float tan_phi = std::tan(30.0f * pi / 180.0f), cohesion = 7.5f;
  const std::size_t n = c.slices.size();
  const float width = n >= 2 ? (c.slices.back().x - c.slices.front().x) / static_cast<float>(n - 1) : 0.0f;
  double driving = 0.0, resisting = 0.0;
  for (const PrintedCircle::Slice& s : c.slices) {
    driving += s.weight * (s.x - c.x);
    const double top = s.weight * tan_phi + cohesion * width;
    resisting += top * c.radius / (std::cos(s.angle) + std::sin(s.angle) * tan_phi / c.eta);
  }
  const CurrentWallSection& w = current_wall_section;
  const float omega = std::atan((w.head_x - w.foot_x) / (w.head_y - w.foot_y));
  for (std::size_t r = 0; r < c.row_forces.size(); ++r) {
    if (c.row_forces[r] == 0.0f) continue;
    const RowValues& row = all_nail_rows.rows[static_cast<int32>(r + 1)];
    const float a = omega + row[col_inclination] * pi / 180.0f;
    const float fx = std::cos(a), fy = -std::sin(a);
    const float force = c.row_forces[r] / w.horizontal_spacing;
    const float moment = (row[col_head_x] - c.x) * fy - (row[col_head_y] - c.y) * fx;
    driving -= force * moment;
    const float w_ratio = std::fabs(moment) / c.radius;
    resisting += force * std::sqrt(1.0f - w_ratio * w_ratio) * tan_phi * c.radius / c.eta;
  }
  return {static_cast<float>(driving), static_cast<float>(resisting)};
}

// Every heading of a picture is followed by its picture before the next heading: the headings
// stand as "[HEADnnn]" markers, a picture as a metafile group.
::testing::AssertionResult every_picture_heading_has_its_picture(const std::string& rtf) {
  static const std::vector<std::string> picture_headings = {
      "Kritische Gleitkreise\\par", "Geometrie der Wandabschnitte", "Systemdarstellung", "Erddruck und Stützlinie\\par",
      "Schnittkräfte der Spritzbetonschale"};
  const std::regex marker(R"(\[HEAD[0-9]{3}\])");
  std::vector<std::size_t> at;
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), marker); it != std::sregex_iterator(); ++it)
    at.push_back(static_cast<std::size_t>(it->position()));
  at.push_back(rtf.size());
  int checked = 0;
  for (std::size_t i = 0; i + 1 < at.size(); ++i) {
    const std::string part = rtf.substr(at[i], at[i + 1] - at[i]);
    const std::string head = part.substr(0, std::min<std::size_t>(part.size(), 200));
    for (const std::string& h : picture_headings) {
      if (head.find(core::encode_cp1252(h)) == std::string::npos) continue;
      ++checked;
      if (part.find("\\wmetafile8") == std::string::npos)
        return ::testing::AssertionFailure() << "no picture under " << h;
    }
  }
  if (checked == 0) return ::testing::AssertionFailure() << "no picture heading";
  return ::testing::AssertionSuccess() << checked << " picture headings";
}

class CircleCutRows : public report_test::ReportTest {
 protected:
  std::string calculated_document() {
    std::ofstream(folder_ / "wand1.plx", std::ios::binary) << task_file_bytes();
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    app::open_task_file();
    EXPECT_EQ(core::program_state.run_status, 0);
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
    core::program_state.run_status = 0;
    app::perform_calculation(77, window_, rich_text_, tree_);
    EXPECT_LE(core::program_state.run_status, 0);
    return report_test::read_bytes(document());
  }

  // The printed circle's moments and safety against those summed from its print.
  static void expect_moments_from_its_print(const PrintedCircle& c) {
    ASSERT_GT(c.radius, 0.0f);
    ASSERT_GE(c.slices.size(), 10u);
    const Moments m = moments_from_print(c);
    EXPECT_NEAR(m.driving, c.driving, 0.005f * c.driving);
    EXPECT_NEAR(m.resisting, c.resisting, 0.005f * c.resisting);
    EXPECT_NEAR(m.resisting / m.driving, c.eta, 0.01f);
  }
};

// Rows 1 and 3 horizontal, row 2 rising by 20.5 degrees, each 8 m free and 4 m bonded with
// 150 kN. The forces printed for the critical circle of the search are those its safety counts;
// the circle through (30.52, 37.62) with 9.36 m leaves every bond beyond it, and each row holds
// its 150 kN. The rising row was dropped there (0,00 and a safety of 2.59 instead of 3.19):
// its line, drawn on in front of its head, met the ground in front of the wall below the
// circle's end.
TEST_F(CircleCutRows, TheAnchorsOfTheAnchoredWallAreSummedIntoThePrintedSafety) {
  const float horizontal = -std::atan(1.0f / 6.0f) * 180.0f / pi;
  for (const bool search : {true, false}) {
    SCOPED_TRACE(search ? "search" : "the circle of 9.36 m");
    TearDown();
    SetUp();
    sample_wall(anchor_wall, {{1.0f, 8.0f, 4.0f, horizontal, 150.0f, 0.0f},
                              {2.0f, 8.0f, 4.0f, -30.0f, 150.0f, 0.0f},
                              {2.0f, 8.0f, 4.0f, horizontal, 150.0f, 0.0f}});
    if (!search) recalculate_circle(30.52f, 37.62f, 9.36f);
    const std::string doc = calculated_document();
    const PrintedCircle c = printed_circle(doc);
    ASSERT_EQ(c.row_forces.size(), 3u);
    for (std::size_t r = 0; !search && r < 3; ++r) {
      SCOPED_TRACE(testing::Message() << "anchor " << r + 1);
      EXPECT_NEAR(c.row_forces[r], 150.0f, 0.01f) << "the bond lies beyond the circle";
    }
    if (!search) {
      EXPECT_NEAR(c.eta, 3.19f, 0.005f);
    }
    expect_moments_from_its_print(c);
    EXPECT_TRUE(every_picture_heading_has_its_picture(doc));
  }
}

// Small circles of 2.33 m at the head of the sample's wall with nails of 10 m: where the first
// nail starts inside the sliding mass it holds with its part beyond the circle, where it passes
// under the circle's end on the face it holds nothing; the printed forces are those the safety
// counted, and the circle's picture stands under its heading.
TEST_F(CircleCutRows, ANailUnderASmallCircleIsSummedIntoThePrintedSafety) {
  struct Case {
    float x, y;
    bool holds;
  };
  for (const Case k : {Case{32.5f, 36.5f, true}, Case{31.75f, 37.25f, false}}) {
    SCOPED_TRACE(testing::Message() << "centre " << k.x << ", " << k.y);
    TearDown();
    SetUp();
    sample_wall(nail_wall, {{0.85f, 10.0f, 0.0f, 10.0f, 0.0f, 15.0f},
                            {1.1f, 10.0f, 0.0f, 10.0f, 0.0f, 15.0f},
                            {1.1f, 10.0f, 0.0f, 10.0f, 0.0f, 15.0f}});
    recalculate_circle(k.x, k.y, 2.33f);
    const std::string doc = calculated_document();
    const PrintedCircle c = printed_circle(doc);
    ASSERT_EQ(c.row_forces.size(), 3u);
    EXPECT_EQ(c.row_forces[0] > 0.0f, k.holds) << c.row_forces[0];
    EXPECT_EQ(c.row_forces[1], 0.0f);
    EXPECT_NEAR(c.radius, 2.33f, 0.005f);
    if (c.eta < 99.0f) expect_moments_from_its_print(c);
    EXPECT_TRUE(every_picture_heading_has_its_picture(doc));
  }
}

}  // namespace
