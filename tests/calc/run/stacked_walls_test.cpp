// Walls of stacked nailed sections, the head of each lower section the foot of the one above,
// calculated as the command runs them: the ground of the final state runs up the soil-side face
// of each upper section from the joint to its head (the input check wants a point of it at
// every head), so the slip lines of an upper section's facing earth pressure start on the
// ground, and the ground at the head of a lower section rises along the face above it.
//
// Hand values: with the facing's settings (no wall friction, no cohesion, the earth-pressure
// factor 0.85) a plane back under plane ground carries Coulomb's active force. For a back of
// height H battered by a (leaning towards the soil, so alpha = -a in Coulomb's formula), ground
// rising behind at beta and friction phi:
//   Ka = cos^2(phi + a) / (cos^2 a cos a (1 + sqrt(sin phi sin(phi - beta) / (cos a cos(a + beta))))^2),
//   E = 0.5 gamma H^2 Ka normal to the back, Eh = 0.85 E cos a.
// A section below the top one carries, on its own back, the force of the whole wall down to its
// foot less that of the wall above it (the soil held by the sections above weighs on its wedges).
// The trial wedges sum thin wedges at the closed-form critical angle, which gives Coulomb's force
// for a plane back and plane ground up to the rounding of the sub-steps: the values are checked
// to 0.2 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/gm.h"
#include "support/example_walls.h"
#include "support/polylines.h"
#include "support/random_task.h"
#include "support/stacked_sections.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using namespace task;
using test_support::Point;

// Message numbers of the facing beam that refused the rows of an upper section.
constexpr int32 row_cut_message = 7135;
constexpr int32 no_support_message = 7136;

struct Wall {
  int32 sections = 2;      // of equal height, from 38 m down to 30 m (one or two) or 29 m (three)
  real inclination = 10;   // of every nail row, degrees below the wall normal
  bool two_layers = true;  // a gravel layer below 34 m, else the sand throughout
  bool area_load = true;   // 10 kN/m2 variable from x = 36 m on
};

real section_height(const Wall& w) { return w.sections == 1 ? 8.0f : w.sections == 2 ? 4.0f : 3.0f; }

void lay_out_section(int32 s, Point foot, Point head, real inclination) {
  CurrentWallSection values = test_support::example_nail_values();
  // Two rows a section: a quarter and three quarters of its height below its head.
  const real h = head.y - foot.y;
  values.first_row_distance = h / 4.0f;
  values.row_spacing = h / 2.0f;
  values.nail_inclination = inclination;
  test_support::lay_out_nail_section(s, "A " + std::to_string(s), foot, head, values);
  FacingDesignInput& fd = facing_design_input;
  fd.concrete_grade[s] = 5;
  fd.steel_grade[s] = 1;
  fd.cover_earth[s] = 0.04f;
  fd.cover_air[s] = 0.04f;
}

// The terrain lines of the task from its final ground: the initial ground the same, line 0 and
// the groundwater work lines following them.
void set_ground(const std::vector<Point>& final_surface, real water_level) {
  GroundSurfaceLines& g = ground_surface_lines;
  test_support::set_polyline(g.final_surface.x, g.final_surface.y, g.final_surface.point_count, final_surface);
  test_support::set_polyline(layer_lines.line_x[0], layer_lines.line_y[0], layer_lines.point_count[0], final_surface);
  test_support::set_polyline(groundwater_lines.x, groundwater_lines.y, groundwater_lines.point_count,
                             {{0.0f, water_level}, {60.0f, water_level}});
  option_switches[switch_groundwater_present] = toggle_on;
  GroundwaterWorkLines& w = groundwater_work_lines;
  w.point_count[1] = groundwater_lines.point_count;
  w.x[1] = groundwater_lines.x;
  w.y[1] = groundwater_lines.y;
}

// EC 7 (D), one sliding body, no circles, the facing's earth pressure and forces.
void ec7_checks() {
  SlipSurfaceOptions& so = slip_surface_options;
  so.safety_standard = standard_ec7_2014;
  so.method_one_body = toggle_on;
  so.method_two_bodies = toggle_off;
  so.method_circles = toggle_off;
  option_switches[switch_bearing_method] = bearing_ec7_d_din_1054;
  option_switches[switch_earth_pressure_and_forces] = toggle_on;
  test_support::set_ec7_d_selections_and_factors();
}

// A nailed wall from (32, foot) to (33, 38), battered 1:8 (7.125 deg), in stacked sections of
// equal height numbered from the top; sand (19 kN/m3, 30 deg) above 34 m over gravel (21 kN/m3,
// 32.5 deg, c 5 kN/m2), groundwater 1 m below the foot, EC 7.
void build_wall(const Wall& w) {
  app::load_task_defaults(1);
  const real top = 38.0f;
  const real h = section_height(w);
  const real bottom = top - static_cast<real>(w.sections) * h;
  const real t = 0.25f;
  // The course in the wall as "Verlauf für End-GOK in der Wand erzeugen" lays it: in front of the
  // foot, then every head (above a joint it leaves out the point inside the upper wall, which
  // would lie behind the head below).
  std::vector<Point> ground{
      {0.0f, bottom + 0.2f}, {25.0f, bottom + 0.2f}, {32.0f + t / 32.0f - t / 2.0f, bottom + t / 4.0f}};
  for (int32 s = w.sections; s >= 1; --s)
    ground.push_back({33.0f - static_cast<real>(s - 1) * h / 8.0f, top - static_cast<real>(s - 1) * h});
  ground.push_back({60.0f, 40.0f});
  set_ground(ground, bottom - 1.0f);
  InitialSurface& initial = ground_surface_lines.initial_surface;
  test_support::set_polyline(initial.x, initial.y, initial.point_count, ground);
  initial.y_e = initial.y;
  GroundwaterWorkLines& work = groundwater_work_lines;
  work.point_count[2] = initial.point_count;
  work.x[2] = initial.x;
  work.y[2] = initial.y;

  SoilLayerTable& soil = soil_layer_table;
  soil.layer_count = w.two_layers ? 2 : 1;
  soil.layer_names[1] = "Sand";
  soil.layer_names[2] = "Kies";
  const real boundary = w.two_layers ? 34.0f : 0.0f;
  test_support::set_polyline(layer_lines.line_x[1], layer_lines.line_y[1], layer_lines.point_count[1],
                             {{0.0f, boundary}, {60.0f, boundary}});
  test_support::set_polyline(layer_lines.line_x[2], layer_lines.line_y[2], layer_lines.point_count[2],
                             {{0.0f, 0.0f}, {60.0f, 0.0f}});
  const real sand[] = {19.0f, 10.0f, 0.0f, 30.0f};
  const real gravel[] = {21.0f, 11.0f, 5.0f, 32.5f};
  for (int32 j = 1; j <= 4; ++j) {
    soil.layer_parameters[1][j] = sand[j - 1];
    soil.layer_parameters[2][j] = gravel[j - 1];
  }

  construction_stage_table = ConstructionStageTable{};
  area_load_table.x_start[1] = 36.0f;
  area_load_table.from_stage[1] = 1;
  if (!w.area_load) {
    area_load_table.load_count = 0;
    option_switches[switch_area_loads_present] = toggle_off;
  }

  wall_section_table.section_count = w.sections;
  for (int32 s = 1; s <= w.sections; ++s) {
    const real head_y = top - static_cast<real>(s - 1) * h;
    const real head_x = 33.0f - static_cast<real>(s - 1) * h / 8.0f;
    lay_out_section(s, {head_x - h / 8.0f, head_y - h}, {head_x, head_y}, w.inclination);
  }
  wall_section_table.current_section = 1;
  get_wall_section_data(1);
  ec7_checks();
  core::program_state.data_modified = 0;
}

// The sample's wall (32, 30) to (33, 36) split at 34 m: section 1 above the joint, 2 below, the
// final ground led up the wall through the joint, the sample's stage at 32 m in the lower one.
void build_sample_split_at_34(int32 current) {
  app::load_task_defaults(1);
  WallSectionTable& t = wall_section_table;
  const CurrentWallSection sample = current_wall_section;
  const real joint_x = 32.0f + 4.0f / 6.0f;
  t.section_count = 2;
  for (int32 s : {1, 2}) {
    CurrentWallSection values = sample;
    values.current_row_count = 0;
    values.nail_row_table = {};
    const bool upper = s == 1;
    const Point foot = upper ? Point{joint_x, 34.0f} : Point{32.0f, 30.0f};
    const Point head = upper ? Point{33.0f, 36.0f} : Point{joint_x, 34.0f};
    test_support::lay_out_nail_section(s, upper ? "Oben" : "Unten", foot, head, values);
    FacingDesignInput& f = facing_design_input;
    f.concrete_grade[s] = f.concrete_grade[1];
    f.steel_grade[s] = f.steel_grade[1];
  }
  set_ground({{0.0f, 30.2f}, {25.0f, 30.2f}, {31.8854f, 30.0625f}, {joint_x, 34.0f}, {33.0f, 36.0f}, {60.0f, 40.0f}},
             28.0f);
  // The rows above the sample's stage at 32 m are installed in it.
  int32 rows = 0;
  for (int32 s = 1; s <= 2; ++s)
    for (int32 r = 1; r <= t.nail_row_count[s]; ++r)
      if (t.nail_tables[s][r][col_head_y] > construction_stage_table.stage_level[1] + 0.01f) ++rows;
  construction_stage_table.stage_nail_rows[1] = rows;
  t.current_section = current;
  get_wall_section_data(current);
  store_mask_copies();
  core::program_state.data_modified = 0;
}

std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(PELLISTO_TEST_SOURCE_DIR) / "calc" / "run" / "stacked" / (name + ".plx");
}

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A calculation as the command runs it, in a fresh folder: the task written there (or the
// stored task copied there and opened), the masks read back, messages on.
class StackedWallRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    folder_ = test_support::fresh_folder("stacked");
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    core::program_paths.data_root = folder_.string();
    window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
  }

  void open_stored(const std::string& name) {
    std::filesystem::copy_file(fixture(name), folder_ / "wand1.plx", std::filesystem::copy_options::overwrite_existing);
    app::open_task_file();
    ASSERT_EQ(core::program_state.run_status, 0);
  }

  // Runs the calculation of the task in memory; the numbers of the run's messages.
  std::vector<int32> calculate() {
    write_task_file();
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
    core::program_state.run_status = 0;
    app::perform_calculation(77, window_, text_, tree_);
    std::vector<int32> numbers;
    const core::RunMessageList& list = core::program_state.run_message_list;
    for (int32 i = 1; i <= list.message_count; ++i) numbers.push_back(list.message_numbers[i]);
    return numbers;
  }

  static real section_eh(int32 s) { return calc::facing_pressure_results.summary[s][3]; }

  // What an engineer reads of section s: a run without error, no row refused as a support, the
  // earth pressure along the whole back, and the facing carrying it.
  static void expect_section_carries_its_pressure(int32 s, const std::vector<int32>& messages) {
    SCOPED_TRACE("section " + std::to_string(s));
    const calc::FacingPressureResults& p = calc::facing_pressure_results;
    ASSERT_GT(p.point_count[s], 0);
    const auto& v = task::wall_section_table.section_values[s];
    // The sub-steps reach from the head to the foot of the section.
    real covered = 0.0f;
    for (int32 j = 1; j <= p.point_count[s]; ++j) covered += std::fabs(p.values[s][j][4]);
    EXPECT_NEAR(covered, v[sv_head_y] - v[sv_foot_y], 0.01f);
    EXPECT_GT(section_eh(s), 0.0f);
    const calc::FacingForceResults& f = calc::facing_force_results;
    real largest = 0.0f;
    for (int32 k = 1; k <= f.facing_node_count[s]; ++k)
      largest = std::max(largest, std::fabs(f.facing_moment[1][s][k]));
    EXPECT_GT(largest, 0.1f);
    for (int32 n : messages) {
      EXPECT_NE(n, row_cut_message);
      EXPECT_NE(n, no_support_message);
    }
    EXPECT_LE(core::program_state.run_status, 0);
  }

  std::filesystem::path folder_;
  int32 window_ = 0, text_ = 0, tree_ = 0;
};

// The stored tasks are the walls as built here (PELLISTO_UPDATE_GOLDEN=1 writes them anew), and
// the input check accepts them.
TEST(StackedWallFixtures, StoredTasksAreTheWallsAsBuiltAndPassTheInputCheck) {
  const std::vector<std::pair<std::string, std::function<void()>>> fixtures{
      {"two_sections_nails_10deg", [] { build_wall({.sections = 2, .inclination = 10}); }},
      {"three_sections_nails_15deg", [] { build_wall({.sections = 3, .inclination = 15}); }},
      {"sample_split_at_34", [] { build_sample_split_at_34(1); }},
  };
  for (const auto& [name, build] : fixtures) {
    SCOPED_TRACE(name);
    test_support::fresh_state();
    build();
    const std::string bytes = task_file_bytes();
    if (std::getenv("PELLISTO_UPDATE_GOLDEN") != nullptr) std::ofstream(fixture(name), std::ios::binary) << bytes;
    EXPECT_TRUE(bytes_of(fixture(name)) == bytes) << fixture(name) << " is not the task as built";
    EXPECT_TRUE(test_support::task_passes_input_check());
  }
}

struct NailCase {
  const char* name;
  int32 sections;
  real inclination;
  const char* stored;  // the stored task it is, or nullptr
  real upper_eh;       // hand value of the top section's Eh (kN/m)
};

// Top section of two, 4 m: a = 7.125 deg, beta = atan(2/27) = 4.236 deg, phi 30 deg: Ka = 0.30003,
// E = 0.5 * 19 * 16 * 0.30003 = 45.605, Eh = 0.85 * 45.605 * cos a = 38.465. Top section of
// three, 3 m: E = 0.5 * 19 * 9 * 0.30003 = 25.653, Eh = 21.636. (The area load from x = 36 m lies
// beyond the wedges of the top section: its slip line from the foot reaches the ground at
// x = 35.4 m and 35.0 m.)
constexpr real upper_of_two = 38.465f;
constexpr real upper_of_three = 21.636f;

const NailCase nail_cases[] = {
    {"two_sections_nails_0deg", 2, 0.0f, nullptr, upper_of_two},
    {"two_sections_nails_10deg", 2, 10.0f, "two_sections_nails_10deg", upper_of_two},
    {"two_sections_nails_15deg", 2, 15.0f, nullptr, upper_of_two},
    {"three_sections_nails_0deg", 3, 0.0f, nullptr, upper_of_three},
    {"three_sections_nails_10deg", 3, 10.0f, nullptr, upper_of_three},
    {"three_sections_nails_15deg", 3, 15.0f, "three_sections_nails_15deg", upper_of_three},
};

class StackedWallNails : public StackedWallRun, public ::testing::WithParamInterface<NailCase> {};

// The slip lines of the top section's earth pressure start on the ground, which runs up its back:
// they left the soil at their start, the section got no earth pressure and its slip envelope ran
// up its face at 83 deg, which every row at 7 deg or more below the normal crossed at 90 deg or
// more (7135, then 7136 "kein Auflager"; at 0 deg the run went on with the section unloaded).
TEST_P(StackedWallNails, TheTopSectionCarriesItsEarthPressureOnItsRows) {
  const NailCase& c = GetParam();
  if (c.stored != nullptr) {
    open_stored(c.stored);
  } else {
    build_wall({.sections = c.sections, .inclination = c.inclination});
  }
  const std::vector<int32> messages = calculate();
  for (int32 s = 1; s <= c.sections; ++s) expect_section_carries_its_pressure(s, messages);
  EXPECT_NEAR(section_eh(1), c.upper_eh, 0.002f * c.upper_eh);
  // No row of the top section is cut by the slip line of its earth pressure.
  for (int32 r = 1; r <= task::wall_section_table.nail_row_count[1]; ++r) {
    const int32 n = task::all_nail_rows.position[1][r];
    EXPECT_EQ(calc::facing_cut_marks.values[n], 0.0f) << "row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Walls, StackedWallNails, ::testing::ValuesIn(nail_cases),
                         [](const ::testing::TestParamInfo<NailCase>& info) { return info.param.name; });

// The earth pressure on every section of a wall in sand, without loads, against the hand values:
// the section below a joint carries the force of the wall down to its foot less that of the wall
// above, so the sections together carry what the undivided wall does. At the head of a lower
// section the ground runs on up the face of the section above; the slope of the ground there was
// that face's (83 deg, limited to the friction angle with 3509), whose flat critical slip lines
// gave the section below 7 % (of two) and 7 % and 14 % (of three) too little.
TEST_F(StackedWallRun, EachSectionCarriesTheWallsForceBetweenItsHeadAndItsFoot) {
  // E(depth z) = 0.5 * 19 * z^2 * 0.30003 normal to the back; Eh = 0.85 * cos a * E = 2.40403 * z^2.
  const auto eh_to = [](real z) { return 0.85f * std::cos(std::atan(1.0f / 8.0f)) * 0.5f * 19.0f * 0.30003f * z * z; };
  struct Expected {
    int32 sections;
    std::vector<real> eh;
  };
  const Expected walls[] = {
      {1, {eh_to(8.0f)}},                                                        // 153.86
      {2, {eh_to(4.0f), eh_to(8.0f) - eh_to(4.0f)}},                             // 38.46, 115.39
      {3, {eh_to(3.0f), eh_to(6.0f) - eh_to(3.0f), eh_to(9.0f) - eh_to(6.0f)}},  // 21.64, 64.91, 108.18
  };
  for (const Expected& e : walls) {
    SCOPED_TRACE(std::to_string(e.sections) + " sections");
    SetUp();
    build_wall({.sections = e.sections, .inclination = 10, .two_layers = false, .area_load = false});
    const std::vector<int32> messages = calculate();
    for (int32 s = 1; s <= e.sections; ++s) {
      expect_section_carries_its_pressure(s, messages);
      EXPECT_NEAR(section_eh(s), e.eh[static_cast<std::size_t>(s - 1)], 0.002f * e.eh[static_cast<std::size_t>(s - 1)])
          << "section " << s;
    }
  }
}

// Coulomb's wedge behind a plane back battered by a (its head further into the soil) under plane
// ground rising at beta from the head, no wall friction and no cohesion, as the hand calculation
// of the loads: the slip plane from a point of the back at depth z rises at the critical angle
// theta of the soil wedge (found by scanning E(rho) = W sin(rho - phi) / cos(rho - phi + a)), the
// same at every depth, and meets the ground at ground_end(z). A load within the wedge adds
// load * F_K to E, F_K = sin(theta - phi) / cos(theta - phi + a); the facing's factor 0.85 acts on
// the earth's weight alone. So a section from depth zh to zf carries, horizontally,
//   0.85 cos a Ka gamma / 2 (zf^2 - zh^2)
//   + cos a F_K q (in(ground_end(zf)) - in(ground_end(zh)))   (area load q from xs to xt, in(x) = its
//                                                               width from xs to min(x, xt), 0 before xs)
//   + cos a F_K P where ground_end(zh) < x_P <= ground_end(zf)                  (line load P at x_P):
// a load in front of the wedge of its head bears on the sections above.
struct CoulombWall {
  double phi;          // friction angle (rad)
  double batter;       // a (rad)
  double beta;         // ground slope behind the head (rad)
  double head_x, head_y;
  double gamma;        // kN/m3
};

struct CoulombHand {
  CoulombWall wall;
  double theta = 0.0;  // critical slip angle from the horizontal
  double ka = 0.0;     // E = Ka gamma z^2 / 2 normal to the back
  double fk = 0.0;

  explicit CoulombHand(const CoulombWall& w) : wall(w) {
    const double ta = std::tan(w.batter), tb = std::tan(w.beta);
    // The wedge of a back of height 1 from its foot (0, 0) to its head (tan a, 1).
    const auto e_of = [&](double rho) {
      const double t = (1.0 - ta * tb) / (std::sin(rho) - std::cos(rho) * tb);
      const double area = 0.5 * std::fabs(ta * t * std::sin(rho) - t * std::cos(rho));
      return area * std::sin(rho - w.phi) / std::cos(rho - w.phi + w.batter);
    };
    double best = 0.0;
    for (double rho = w.phi + 1e-5; rho < std::atan(1.0 / ta); rho += 1e-5) {
      const double e = e_of(rho);
      if (e > best) {
        best = e;
        theta = rho;
      }
    }
    ka = 2.0 * best;
    fk = std::sin(theta - w.phi) / std::cos(theta - w.phi + w.batter);
  }

  double ground_end(double z) const {
    const double fx = wall.head_x - z * std::tan(wall.batter), fy = wall.head_y - z;
    const double tt = std::tan(theta), tb = std::tan(wall.beta);
    return (wall.head_y - fy + fx * tt - wall.head_x * tb) / (tt - tb);
  }

  // Eh of the section from depth zh to zf under an area load q from xs to xt (q 0 for none) and a
  // line load p at xp (p 0 for none).
  double carried_eh(double zh, double zf, double q, double xs, double xt, double p, double xp) const {
    const double ca = std::cos(wall.batter);
    double eh = 0.85 * ca * ka * wall.gamma / 2.0 * (zf * zf - zh * zh);
    const auto in = [&](double x) { return std::max(0.0, std::min(x, xt) - xs); };
    if (q > 0.0) eh += ca * fk * q * (in(ground_end(zf)) - in(ground_end(zh)));
    if (p > 0.0 && ground_end(zh) < xp && xp <= ground_end(zf)) eh += ca * fk * p;
    return eh;
  }
};

// The walls of build_wall in sand alone.
const CoulombWall sand_wall{30.0 * std::acos(-1.0) / 180.0, std::atan(1.0 / 8.0), std::atan(2.0 / 27.0), 33.0, 38.0, 19.0};

struct LoadCase {
  const char* name;
  int32 sections;
  real area_from;  // 10 kN/m2 from here to area_to; 0 for none
  real line_at;    // 20 kN/m here; 0 for none
  real area_to = 60.0f;
};

void put_loads(const LoadCase& c) {
  area_load_table.x_start[1] = c.area_from;
  area_load_table.x_end[1] = c.area_to;
  if (c.area_from == 0.0f) {
    area_load_table.load_count = 0;
    option_switches[switch_area_loads_present] = toggle_off;
  }
  if (c.line_at > 0.0f) {
    LineLoadTable& t = line_load_table;
    t.load_count = 1;
    t.x[1] = c.line_at;
    t.load[1] = 20.0f;
    t.load_variable[1] = toggle_on;
    t.from_stage[1] = 1;
    option_switches[switch_line_loads_present] = toggle_on;
  }
}

// The loads behind an upper section reached no lower section: their spreading lines at the
// friction angle reach the wall above the lower head, on the face of the section above, and
// inserted nothing, so the load acted on no sub-step (Eh of the lower of two sections 115.394
// with and without any load); and, placed from the lower head, a load was spread as if the
// lower wedge began on the ground at the head, where it begins behind the head above (a line
// load at 36 m gave the lower section 45 % of its force). Every section now carries its share by
// hand, and the sections of two together what the undivided wall of 8 m carries.
const LoadCase load_cases[] = {
    // Over every wedge: Coulomb's surcharge on every section.
    {"area_load_over_every_wedge_one_section", 1, 30.0f, 0.0f},
    {"area_load_over_every_wedge_two_sections", 2, 30.0f, 0.0f},
    {"area_load_over_every_wedge_three_sections", 3, 30.0f, 0.0f},
    // From behind the top head on: partly in front of the lower wedges.
    {"area_load_from_34_two_sections", 2, 34.0f, 0.0f},
    {"area_load_from_34_three_sections", 3, 34.0f, 0.0f},
    {"area_load_from_36_two_sections", 2, 36.0f, 0.0f},
    {"area_load_from_36_three_sections", 3, 36.0f, 0.0f},
    // Ending in the wedges of the lower of two, which begin on the ground at x = 35.1 m.
    {"area_load_from_34_to_36_5_two_sections", 2, 34.0f, 0.0f, 36.5f},
    {"area_load_from_35_5_to_37_two_sections", 2, 35.5f, 0.0f, 37.0f},
    // In the wedges of the top section, of the middle one, beyond those of the top one.
    {"line_load_at_34_two_sections", 2, 0.0f, 34.0f},
    {"line_load_at_34_three_sections", 3, 0.0f, 34.0f},
    {"line_load_at_35_three_sections", 3, 0.0f, 35.0f},
    {"line_load_at_36_two_sections", 2, 0.0f, 36.0f},
    {"line_load_at_36_three_sections", 3, 0.0f, 36.0f},
};

class StackedWallLoads : public StackedWallRun, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StackedWallLoads, EachSectionCarriesTheLoadsOfItsWedges) {
  const LoadCase& c = GetParam();
  const Wall wall{.sections = c.sections, .inclination = 10, .two_layers = false, .area_load = true};
  build_wall(wall);
  put_loads(c);
  const std::vector<int32> messages = calculate();
  const CoulombHand hand(sand_wall);
  const double h = section_height(wall);
  double sum = 0.0;
  for (int32 s = 1; s <= c.sections; ++s) {
    expect_section_carries_its_pressure(s, messages);
    const double expected = hand.carried_eh((s - 1) * h, s * h, c.area_from > 0.0f ? 10.0 : 0.0, c.area_from,
                                            c.area_to, c.line_at > 0.0f ? 20.0 : 0.0, c.line_at);
    EXPECT_NEAR(section_eh(s), expected, 0.002 * expected) << "section " << s;
    sum += section_eh(s);
  }
  if (c.sections != 2) return;
  // The undivided wall of the same height under the same loads.
  SetUp();
  build_wall({.sections = 1, .inclination = 10, .two_layers = false, .area_load = true});
  put_loads(c);
  calculate();
  EXPECT_NEAR(sum, section_eh(1), 0.0005 * section_eh(1));
}

INSTANTIATE_TEST_SUITE_P(Walls, StackedWallLoads, ::testing::ValuesIn(load_cases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

struct SampleSplit {
  const char* name;
  std::function<void(int32)> build;
  real upper_eh;
  real lower_eh;
};

// The sample (20 kN/m3, 30 deg, ground behind rising 4/27, beta = 8.427 deg) split into stacked
// sections. At 32 m (the support's fixture, section 1 (32.5, 32) to (33, 36)): a = 7.125 deg,
// Ka = 0.31443, E = 0.5 * 20 * 16 * 0.31443 = 50.309, Eh = 0.85 * E * cos a = 42.432. At 34 m
// (section 1 (32.667, 34) to (33, 36)): a = 9.462 deg, Ka = 0.29845, E = 0.5 * 20 * 4 * 0.29845 =
// 11.938, Eh = 10.009. (The sample's area load from x = 35 m lies beyond the wedges of the top
// section at 34 m; it is taken off the split at 32 m, whose wedges reach x = 35.6 m.) Below the
// joint at 32 m the whole wall of 8 m less the top section: Eh = 0.85 * cos a * 0.5 * 20 *
// 0.31443 * (64 - 16) = 127.297. Below the joint at 34 m the soil of the wall of 6 m less the top
// section, 0.85 * cos a * 0.5 * 20 * 0.29845 * (36 - 4) = 80.074, and the whole load in the
// wedges (CoulombHand: theta = 53.436 deg, F_K = 0.47369, the slip plane from the foot reaches
// the ground at x = 36.876 m): cos a * F_K * 10 * (36.876 - 35) = 8.766, Eh = 88.840, what the
// undivided sample carries (98.849) less the top section. The load reached no lower section
// (80.074 with it as without it).
const SampleSplit sample_splits[] = {
    {"at_32_without_the_load",
     [](int32 current) {
       test_support::make_stacked_sections(current);
       area_load_table.load_count = 0;
       option_switches[switch_area_loads_present] = toggle_off;
     },
     42.432f, 127.297f},
    {"at_34", build_sample_split_at_34, 10.009f, 88.840f},
};

class StackedSample : public StackedWallRun, public ::testing::WithParamInterface<SampleSplit> {};

// The sample split stopped with 7135 and 7136 whichever section was current.
TEST_P(StackedSample, CalculatesWhicheverSectionIsCurrent) {
  for (int32 current : {1, 2}) {
    SCOPED_TRACE("current " + std::to_string(current));
    SetUp();
    app::load_task_defaults(1);
    GetParam().build(current);
    const std::vector<int32> messages = calculate();
    for (int32 s = 1; s <= 2; ++s) expect_section_carries_its_pressure(s, messages);
    EXPECT_NEAR(section_eh(1), GetParam().upper_eh, 0.002f * GetParam().upper_eh);
    EXPECT_NEAR(section_eh(2), GetParam().lower_eh, 0.002f * GetParam().lower_eh);
  }
}

INSTANTIATE_TEST_SUITE_P(Splits, StackedSample, ::testing::ValuesIn(sample_splits),
                         [](const ::testing::TestParamInfo<SampleSplit>& info) { return info.param.name; });

}  // namespace
