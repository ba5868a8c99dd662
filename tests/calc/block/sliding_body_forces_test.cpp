// The forces on a sliding body: the weighed triangles, the surface loads in their range,
// the wall forces, and the settings that the earth pressure on a back plane puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/sliding_body.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/polygonal_slip.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using namespace task;

// Level layer lines from x = 0 to 100 at the given levels (line 0 the ground), moved by (dx, dy).
template <std::size_t N>
void set_level_lines(const real (&levels)[N], real dx, real dy) {
  for (std::size_t l = 0; l < N; ++l) {
    layer_lines.point_count[l] = 2;
    layer_lines.line_x[l][1] = 0.0f + dx;
    layer_lines.line_x[l][2] = 100.0f + dx;
    layer_lines.line_y[l][1] = levels[l] + dy;
    layer_lines.line_y[l][2] = levels[l] + dy;
  }
}

// Layers 1..count with unit weights 17 + l dry_step above the water and 9 + l wet_step below it.
void set_unit_weights(int32 count, real dry_step, real wet_step) {
  soil_layer_table.layer_count = count;
  for (int32 l = 1; l <= count; ++l) {
    soil_layer_table.layer_parameters[l][1] = 17.0f + dry_step * static_cast<real>(l);
    soil_layer_table.layer_parameters[l][2] = 9.0f + wet_step * static_cast<real>(l);
  }
}

// The sample task: ground rising from the wall head (33, 36) to (60, 40), one layer with
// gamma 20 and gamma' 10 down to y = 0, groundwater at 28 m.
class SlidingBody : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
    gui::read_all_masks();
    get_wall_section_data(1);
    calc::build_wall_outline(1);
  }
};

TEST_F(SlidingBody, ATriangleWeighsItsAreaTimesTheUnitWeightAboveAndBelowTheWater) {
  struct Case {
    real y_low;  // the triangle (40, y), (44, y), (40, y + 3): area 6 m2
    real weight;
  };
  for (const Case& c : {Case{30.0f, 120.0f}, Case{20.0f, 60.0f}}) {
    real w = 0.0f, phi = -1.0f, cohesion = -1.0f;
    EXPECT_TRUE(calc::weigh_triangle(40.0f, c.y_low, 44.0f, c.y_low, 40.0f, c.y_low + 3.0f, w, &phi, &cohesion));
    EXPECT_NEAR(w, c.weight, 1e-2) << c.y_low;
    // Along the first side (4 m in the layer): phi 30 degrees, c = 7.5 x 4.
    EXPECT_NEAR(phi, 30.0f * core::deg_to_rad, 1e-5);
    EXPECT_NEAR(cohesion, 30.0f, 1e-3);
  }
}

// A triangle weighed again after a change of the soil, the water or the layer lines weighs what
// the task now holds: weighed sums kept for the same triangle are not reused across a change.
TEST_F(SlidingBody, ATriangleWeighedAgainAfterAChangeWeighsTheNewTask) {
  // Under a bearing method without the failure line's normal forces the searches keep the sums
  // of the triangles they weighed.
  option_switches[switch_bearing_method] = bearing_global_din_4017;
  // The triangle's weight as the bodies sum it, and its friction and cohesion along the first side.
  const auto weigh = [](real* phi = nullptr, real* cohesion = nullptr) {
    calc::block_check_work.weight_sum = 0.0f;
    real w = 0.0f;
    EXPECT_TRUE(calc::weigh_triangle(40.0f, 30.0f, 44.0f, 30.0f, 40.0f, 33.0f, w, phi, cohesion));
    return calc::block_check_work.weight_sum;
  };
  EXPECT_NEAR(weigh(), 120.0f, 1e-2);
  soil_layer_table.layer_parameters[1][1] = 22.0f;
  EXPECT_NEAR(weigh(), 132.0f, 1e-2) << "unit weight";
  groundwater_work_lines.y[1][1] = groundwater_work_lines.y[1][2] = 35.0f;
  for (int p = 3; p <= groundwater_work_lines.point_count[1]; ++p) groundwater_work_lines.y[1][p] = 35.0f;
  EXPECT_NEAR(weigh(), 60.0f, 1e-2) << "groundwater above the triangle";
  real phi = 0.0f, cohesion = 0.0f;
  weigh(&phi, &cohesion);
  soil_layer_table.layer_parameters[1][4] += 5.0f;
  soil_layer_table.layer_parameters[1][3] += 2.0f;
  real phi_after = 0.0f, cohesion_after = 0.0f;
  weigh(&phi_after, &cohesion_after);
  EXPECT_NEAR(phi_after - phi, 5.0f * core::deg_to_rad, 1e-5) << "friction angle";
  EXPECT_NEAR(cohesion_after - cohesion, 8.0f, 1e-3) << "cohesion along the 4 m side";
}

// Under a bearing method that adds the normal forces on the failure line, a triangle weighed again
// gives the sums of its first weighing and adds the normal forces of its first row again, in the
// cells' layers and from the block check's state of the moment: the same bits as weighed afresh,
// where layer lines and the water cross the first side, for a triangle of no area and for one
// above the ground surface.
TEST_F(SlidingBody, ATriangleWeighedAgainAddsTheNormalForcesOfTheFailureLineAsWeighedAfresh) {
  option_switches[switch_bearing_method] = bearing_ec7_a_on_b_4435;
  set_unit_weights(3, 1.5f, 0.5f);
  const real levels[] = {40.0f, 31.5f, 29.0f, 0.0f};
  set_level_lines(levels, 0.0f, 0.0f);
  calc::BlockCheckWork& work = calc::block_check_work;
  calc::block_base_points = {38.0f, 30.0f, 46.0f, 30.5f, 1.0f};
  const auto set_state = [&](real mean_gamma, real v) {
    work.eff_left_x = 39.0f;
    work.eff_right_x = 45.0f;
    work.eff_area = 6.0f;
    work.char_check.v = v;
    work.mean_gamma = mean_gamma;
  };
  struct Sums {
    real weight = 0.0f, moment = 0.0f;
    calc::LayerSums dry{}, submerged{}, length{}, normals{};
  };
  const auto weigh = [&](const std::array<real, 6>& t) {
    core::program_state.run_status = 0;
    work.weight_sum = work.weight_moment_sum = 0.0f;
    work.dry_area_sums.fill(0.0f);
    work.submerged_area_sums.fill(0.0f);
    work.layer_length_sums.fill(0.0f);
    work.failure_line_normal_sums.fill(0.0f);
    calc::set_body_triangle(t[0], t[1], t[2], t[3], t[4], t[5]);
    calc::triangle_soil_weight();
    return Sums{work.weight_sum,          work.weight_moment_sum, work.dry_area_sums,
                work.submerged_area_sums, work.layer_length_sums, work.failure_line_normal_sums};
  };
  // A change of the soil makes the next weighing forget the triangles weighed before.
  const auto weigh_afresh = [&](const std::array<real, 6>& t) {
    soil_layer_table.layer_parameters[3][1] += 1.0f;
    weigh(t);
    soil_layer_table.layer_parameters[3][1] -= 1.0f;
    return weigh(t);
  };
  const auto expect_same = [](const Sums& a, const Sums& b) {
    EXPECT_EQ(a.weight, b.weight);
    EXPECT_EQ(a.moment, b.moment);
    for (int32 l = 1; l <= max_layers; ++l) {
      EXPECT_EQ(a.dry[l], b.dry[l]) << "layer " << l;
      EXPECT_EQ(a.submerged[l], b.submerged[l]) << "layer " << l;
      EXPECT_EQ(a.length[l], b.length[l]) << "layer " << l;
      EXPECT_EQ(a.normals[l], b.normals[l]) << "layer " << l;
    }
  };
  struct Case {
    const char* what;
    std::array<real, 6> t;
    real water;    // the level of the groundwater
    bool normals;  // whether the first side takes normal forces
  };
  const Case cases[] = {
      {"first side across both boundaries", {36.0f, 28.0f, 46.0f, 32.5f, 40.0f, 36.0f}, 20.0f, true},
      {"first side across the water and a boundary", {37.0f, 27.5f, 45.0f, 30.5f, 43.0f, 35.0f}, 28.75f, true},
      {"first side beside the base, on the ground side", {30.0f, 33.0f, 37.5f, 31.0f, 34.0f, 38.0f}, 20.0f, true},
      {"no area, but a first side", {36.0f, 28.0f, 41.0f, 30.0f, 46.0f, 32.0f}, 20.0f, true},
      {"above the ground surface", {40.0f, 45.0f, 44.0f, 45.0f, 40.0f, 48.0f}, 20.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32 p = 1; p <= groundwater_work_lines.point_count[1]; ++p) groundwater_work_lines.y[1][p] = c.water;
    set_state(19.0f, 500.0f);
    const Sums first = weigh_afresh(c.t);
    const real normal_sum = std::accumulate(first.normals.begin(), first.normals.end(), 0.0f);
    EXPECT_EQ(normal_sum != 0.0f, c.normals);
    expect_same(weigh(c.t), first);
    // Another state of the block check: the kept triangle's normal forces follow it.
    set_state(21.0f, 800.0f);
    const Sums again = weigh(c.t);
    const Sums afresh = weigh_afresh(c.t);
    expect_same(again, afresh);
    if (c.normals) {
      EXPECT_NE(std::accumulate(afresh.normals.begin(), afresh.normals.end(), 0.0f), normal_sum);
    }
  }
}

// With the groundwater switched on but no groundwater line entered, the soil is dry.
TEST_F(SlidingBody, WithoutAGroundwaterLineTheSoilIsDry) {
  groundwater_work_lines.point_count[1] = 0;
  real w = 0.0f;
  EXPECT_TRUE(calc::weigh_triangle(40.0f, 20.0f, 44.0f, 20.0f, 40.0f, 23.0f, w));
  EXPECT_LE(core::program_state.run_status, 0);
  EXPECT_NEAR(w, 120.0f, 1e-2);  // 6 m2 x 20
}

// The rows that reach beyond the earth-pressure slip line hold the body back: with the
// rows examined the earth force on the back plane at the rows' ends is smaller, and the
// rows that cross the line carry their share in the block-check entries.
TEST_F(SlidingBody, TheAnchorageBeyondTheSlipLineReducesTheEarthForce) {
  const int32 rows = all_nail_rows.entry_count;
  ASSERT_GE(rows, 2);
  real x_k = 0.0f, y_k = 0.0f, x_face = 0.0f, inclination = 0.0f;
  calc::nail_end_point(current_wall_section.foot_y, -rows, x_face, x_k, y_k, inclination);
  // A back plane 2 m in front of the rows' ends, up to the ground (rising 4 in 27 from
  // (33, 36)).
  const real x_b = x_k - 2.0f, y_e = 36.0f + (x_b - 33.0f) * 4.0f / 27.0f;
  real x_t = 0.0f, y_t = 0.0f;
  calc::BodyForce g0{}, q0{}, g{}, q{};
  calc::earth_pressure_on_body(0, 0, x_b, y_k, x_b, y_e, 1.0f, x_t, y_t, g0, q0);
  ASSERT_LE(core::program_state.run_status, 0);
  calc::earth_pressure_on_body(0, rows, x_b, y_k, x_b, y_e, 1.0f, x_t, y_t, g, q);
  ASSERT_LE(core::program_state.run_status, 0);
  real total = 0.0f;
  for (int32 r = 1; r < rows; ++r) total += calc::row_force_maxima.blocks[calc::rf_block_force][0][r];
  EXPECT_GT(total, 0.0f);
  EXPECT_LT(g.magnitude, g0.magnitude);
  EXPECT_EQ(calc::row_force_maxima.blocks[calc::rf_block_force][0][rows], 0.0f) << "the last row is not examined";
}

// The divisions of the triangle A (32, 30), B (37, 31.1), H (32.56, 33.1) put the centroid
// of the 47th cell along A-B on the boundary at 31.04 (within its rounding) between a layer
// without cohesion above and one of 1.5 kN/m2 below. The rounding of where the triangle lay
// put that cell above the boundary or below it: where it lay at first the cohesion force
// along A-B was 7.07 kN, moved up 7.22 kN, and the two-body factor of safety with it.
TEST_F(SlidingBody, ACellCentredOnALayerBoundaryIsWeighedBelowItWhereverTheTriangleLies) {
  struct Offset {
    real dx, dy;
  };
  for (const Offset o :
       {Offset{0, 0}, Offset{0, 12.25f}, Offset{7.5f, 0}, Offset{3.25f, 5.75f}, Offset{-4.25f, -6.5f}}) {
    SCOPED_TRACE(std::to_string(o.dx) + ", " + std::to_string(o.dy));
    soil_layer_table.layer_count = 2;
    for (int32 j = 1; j <= 2; ++j) {
      auto& p = soil_layer_table.layer_parameters[j];
      p[1] = 20.0f;
      p[2] = 10.0f;
      p[3] = j == 1 ? 0.0f : 1.5f;
      p[4] = 30.0f;
    }
    const real levels[] = {40.0f, 31.039999f, 0.0f};
    set_level_lines(levels, o.dx, o.dy);
    option_switches[switch_groundwater_present] = 2;
    real w = 0.0f, phi = 0.0f, cohesion = 0.0f;
    ASSERT_TRUE(calc::weigh_triangle(32.0f + o.dx, 30.0f + o.dy, 37.0f + o.dx, 31.1f + o.dy, 32.56f + o.dx,
                                     33.1f + o.dy, w, &phi, &cohesion));
    // 47 of the 50 cells of 0.10239 m along A-B lie in the lower layer.
    EXPECT_NEAR(cohesion, 47.0f * 1.5f * std::hypot(5.0f, 1.1f) / 50.0f, 1e-3f);
  }
}

// A triangle of a front body of seed 940081, its foot at y = 30.5, has a cell whose centroid
// lies 0.1 mm above the boundary at 31.2, on the tie. Its mesh points were summed in float and
// rounded to the step of their level, 1.9e-6 m where the triangle lay and 3.8e-6 m moved up by
// 12.25 m: the cell of 1.14e-3 m2 fell in the lower layer or in the upper one, the triangle in
// the task weighed 55.2545 or 55.2584 kN/m, the front body 74.0198 or 74.0238, the required force
// 16.1176 or 16.1193 kN, and the two-body factor of stage 21 was 0.795140 or 0.795053.
TEST_F(SlidingBody, AMeshCellOnALayerBoundaryWeighsTheSameWhereverTheTriangleLies) {
  soil_layer_table.layer_count = 2;
  for (int32 j = 1; j <= 2; ++j) {
    auto& p = soil_layer_table.layer_parameters[j];
    p[1] = j == 1 ? 16.5f : 20.0f;
    p[2] = 10.0f;
    p[3] = 0.0f;
    p[4] = 30.0f;
  }
  option_switches[switch_groundwater_present] = 2;
  real first = 0.0f;
  for (const real dy : {0.0f, 12.25f, 5.75f}) {
    const real levels[] = {40.0f, 31.1999969f, 0.0f};
    set_level_lines(levels, 0.0f, dy);
    real w = 0.0f;
    ASSERT_TRUE(
        calc::weigh_triangle(32.15f, 30.5f + dy, 34.2926216f, 32.5098228f + dy, 33.2599945f, 34.1999969f + dy, w));
    if (dy == 0.0f) first = w;
    EXPECT_EQ(w, first) << "moved up by " << dy;
  }
}

TEST_F(SlidingBody, SoilAboveTheGroundAndDegenerateTrianglesWeighNothing) {
  real w = -1.0f, phi = -1.0f, cohesion = -1.0f;
  EXPECT_TRUE(calc::weigh_triangle(40.0f, 45.0f, 44.0f, 45.0f, 40.0f, 48.0f, w, &phi, &cohesion));
  EXPECT_EQ(w, 0.0f);
  EXPECT_FALSE(calc::weigh_triangle(40.0f, 30.0f, 44.0f, 30.0f, 48.0f, 30.0f, w, &phi, &cohesion));
  EXPECT_EQ(w, 0.0f);
  EXPECT_EQ(phi, 0.0f);
  EXPECT_EQ(cohesion, 0.0f);
}

TEST_F(SlidingBody, SurfaceLoadsCountWithinTheirRange) {
  // The sample's area load: 10 kN/m2 from x = 35 to 60, variable.
  calc::BodyForce g{}, q{};
  calc::surface_load_resultant(45.0f, g, q);
  EXPECT_EQ(g.magnitude, 0.0f);
  EXPECT_NEAR(q.magnitude, 100.0f, 1e-3);
  EXPECT_NEAR(q.x, 40.0f, 1e-4);
  EXPECT_EQ(q.inclination, 0.0f);
  // An area load that starts exactly at the end of the range does not count ...
  calc::surface_load_resultant(35.0f, g, q);
  EXPECT_EQ(q.magnitude, 0.0f);
  // ... a line load exactly there does, and variable loads are left out when switched off.
  option_switches[switch_line_loads_present] = 1;
  line_load_table.load_count = 1;
  line_load_table.x[1] = 35.0f;
  line_load_table.load[1] = 12.0f;
  line_load_table.load_variable[1] = 2;
  slip_surface_options.variable_loads = 2;
  calc::surface_load_resultant(35.0f, g, q);
  EXPECT_NEAR(g.magnitude, 12.0f, 1e-5);
  calc::surface_load_resultant(45.0f, g, q);
  EXPECT_NEAR(g.magnitude, 12.0f, 1e-5);
  EXPECT_EQ(q.magnitude, 0.0f);
}

TEST_F(SlidingBody, AWallWithoutForcesHasOnlyItsFacingWeight) {
  current_wall_section.wall_unit_weight = 25.0f;
  real x_w = 0.0f, w = 0.0f;
  calc::BodyForce g{}, q{};
  calc::wall_force_resultant(30.0f, x_w, w, g, q);
  // 0.25 m thick, centre line as long as the face: sqrt(1 + 36) = 6.083 m.
  EXPECT_NEAR(w, 0.25f * 25.0f * 6.0828f, 1e-2);
  EXPECT_EQ(g.magnitude, 0.0f);
  EXPECT_EQ(g.x, 0.0f);
  EXPECT_EQ(q.inclination, 0.0f);
}

TEST_F(SlidingBody, TheWallForcesAreThePointForcesAtTheHeadOfTheForceTable) {
  option_switches[switch_nail_forces_present] = toggle_on;
  calc::NailLoadArrays& f = calc::nail_load_arrays;
  f.nail_force_count = 3;
  f.point_force_count = 2;
  const float forces[3][4] = {{33, 34, 10, 0}, {33, 35, 0, 5}, {33, 34, -50, 20}};  // 3 a nail appended after them
  for (int k = 1; k <= 3; ++k) {
    f.nail_force_x[k] = forces[k - 1][0], f.nail_force_y[k] = forces[k - 1][1];
    f.nail_force_hv[1][k] = forces[k - 1][2], f.nail_force_hv[2][k] = forces[k - 1][3];
    f.nail_force_variable[k] = 2;
  }
  f.nail_force_variable[2] = 1;
  real x_w = 0.0f, w = 0.0f;
  calc::BodyForce g{}, q{};
  calc::wall_force_resultant(30.0f, x_w, w, g, q);
  EXPECT_FLOAT_EQ(g.magnitude, 10.0f) << "the permanent point force alone, not the nail";
  EXPECT_FLOAT_EQ(g.y, 34.0f);
  EXPECT_FLOAT_EQ(q.magnitude, 5.0f);
}

TEST_F(SlidingBody, TheEarthPressureOnABackPlanePutsItsSettingsBack) {
  const OptionSwitches switches = option_switches;
  const SoilLayerTable soil = soil_layer_table;
  const calc::WallOutline outline = calc::wall_outline;
  real x_t = 0.0f, y_t = 0.0f;
  calc::BodyForce g{}, q{};
  calc::earth_pressure_on_body(0, 0, 36.0f, 32.0f, 36.0f, 36.55f, 1.1f, x_t, y_t, g, q);
  EXPECT_LE(core::program_state.run_status, 0);
  EXPECT_GT(g.magnitude, 0.0f);
  EXPECT_GT(x_t, 36.0f);
  EXPECT_EQ(option_switches[switch_pressure_redistribution], switches[switch_pressure_redistribution]);
  EXPECT_EQ(option_switches[switch_coefficient_mode], switches[switch_coefficient_mode]);
  EXPECT_EQ(option_switches[switch_groundwater_present], switches[switch_groundwater_present]);
  EXPECT_EQ(soil_layer_table.layer_parameters[1][5], soil.layer_parameters[1][5]);
  EXPECT_EQ(calc::pressure_figure.slip_angle_factor, 1.0f);
  for (int32 p = 1; p <= 4; ++p) {
    EXPECT_EQ(calc::wall_outline.x[p], outline.x[p]);
    EXPECT_EQ(calc::wall_outline.y[p], outline.y[p]);
  }
}

void make_every_load_permanent() {
  for (int32 i = 1; i <= max_line_loads; ++i) line_load_table.load_variable[i] = 2;
  for (int32 i = 1; i <= max_area_loads; ++i) area_load_table.load_variable[i] = 2;
  for (int32 i = 1; i <= wall_face_load_capacity; ++i) wall_face_loads.load_kind[i] = 2;
}

// What the earth pressure on the second of two back planes leaves: both case records, the
// working record, the forces and the run status.
struct Outcome {
  calc::EarthPressureCases cases{};
  calc::EarthPressureWork work{};
  calc::BodyForce permanent{}, variable{};
  real x_t = 0.0f, y_t = 0.0f;
  int32 status = 0;
  int32 message_count = 0;
};

// The sample task afresh (set_up), changed by the variant, and two back planes on it.
template <typename SetUp, typename Variant>
Outcome two_planes(SetUp set_up, Variant variant, int32 force_run) {
  set_up();
  variant();
  calc::force_second_case_run = force_run;
  Outcome out;
  // A plane before, so that the second (reaching into the water) starts from what an earlier
  // body left.
  const auto plane = [&](real x_b, real y_b, real x_e, real factor) {
    const real y_e = 36.0f + (x_e - 33.0f) * 4.0f / 27.0f;
    calc::earth_pressure_on_body(0, 0, x_b, y_b, x_e, y_e, factor, out.x_t, out.y_t, out.permanent, out.variable);
  };
  plane(45.7f, 29.05f, 44.95f, 1.0f);
  plane(41.3f, 26.0f, 40.1f, 0.8f);
  out.cases = calc::earth_pressure_cases;
  out.work = calc::earth_pressure_work;
  out.status = core::program_state.run_status;
  out.message_count = core::program_state.run_message_list.message_count;
  return out;
}

bool same_bits(const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The earth pressure on a back plane takes case 2 from case 1 where its run would repeat that of
// case 1 (the same water, no variable load): taken that way or run in full, the two give the
// same records, bit for bit.
TEST_F(SlidingBody, CaseTwoTakenFromCaseOneOrRunGivesTheSameRecords) {
  struct Case {
    std::string name;
    void (*variant)();
    bool cases_alike;  // whether case 2 gives what case 1 gives
  };
  const Case cases[] = {
      {"the sample's variable loads", [] {}, false},
      {"every load permanent", make_every_load_permanent, true},
      {"variable loads left out", [] { slip_surface_options.variable_loads = 2; }, true},
      // Case 1 leaves the water out where its factor is above that of the soil: case 2 differs.
      {"water left out of case 1",
       [] {
         make_every_load_permanent();
         partial_factor_sets.bearing_partial_factors.bearing_gamma_water = 1.35f;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [this] { SetUp(); };
    const Outcome run = two_planes(set_up, c.variant, 1);
    const Outcome taken = two_planes(set_up, c.variant, 0);
    ASSERT_LE(run.status, 0);
    EXPECT_EQ(taken.status, run.status);
    EXPECT_EQ(taken.message_count, run.message_count);
    EXPECT_TRUE(same_bits(taken.cases[1], run.cases[1]));
    EXPECT_TRUE(same_bits(taken.cases[2], run.cases[2]));
    EXPECT_TRUE(same_bits(taken.work, run.work));
    EXPECT_TRUE(same_bits(taken.permanent, run.permanent));
    EXPECT_TRUE(same_bits(taken.variable, run.variable));
    EXPECT_EQ(taken.x_t, run.x_t);
    EXPECT_EQ(taken.y_t, run.y_t);
    const calc::EarthPressureCaseRecord& e1 = run.cases[1];
    const calc::EarthPressureCaseRecord& e2 = run.cases[2];
    EXPECT_GT(e1.step_count, 10);
    const bool alike = e1.case_resultant_h == e2.case_resultant_h && e1.case_resultant_v == e2.case_resultant_v &&
                       e1.step_count == e2.step_count;
    EXPECT_EQ(alike, c.cases_alike) << e1.case_resultant_h << " " << e2.case_resultant_h;
  }
}

// Round corners and round levels put a cell's centroid on a layer or water line, and the
// rounding of the task's coordinates put it some micrometres above or below, as the task
// lay: within a tenth of a millimetre it is on the line, in the layer below it and dry.
TEST_F(SlidingBody, ACellOnALayerOrWaterLineWeighsTheSameWhicheverWayItIsRounded) {
  // A second layer of 18 kN/m3 (buoyant 10) below a level line at y = 31; the water at 28.
  soil_layer_table.layer_count = 2;
  soil_layer_table.layer_parameters[2] = soil_layer_table.layer_parameters[1];
  soil_layer_table.layer_parameters[2][1] = 18.0f;
  layer_lines.point_count[2] = layer_lines.point_count[1];
  layer_lines.line_x[2] = layer_lines.line_x[1];
  layer_lines.line_y[2] = layer_lines.line_y[1];
  layer_lines.line_y[1][1] = 31.0f;
  layer_lines.line_y[1][2] = 31.0f;
  struct Case {
    real y_c;  // the centroid of a cell of 0.5 m2 at x = 40
    real unit_weight;
  };
  for (const Case& c : {Case{31.0f, 18.0f}, Case{31.000004f, 18.0f}, Case{31.00003f, 18.0f}, Case{30.999996f, 18.0f},
                        Case{31.001f, 20.0f}, Case{28.0f, 18.0f}, Case{27.999996f, 18.0f}, Case{27.99997f, 18.0f},
                        Case{28.000004f, 18.0f}, Case{27.999f, 10.0f}}) {
    const real xs[3] = {40.0f, 40.0f, 40.0f};
    const real ys[3] = {c.y_c, c.y_c, c.y_c};
    real x_c = 0.0f, w = 0.0f;
    calc::unit_weight_at_point(xs, ys, 0.5f, 0.0f, x_c, w);
    EXPECT_LE(core::program_state.run_status, 0);
    EXPECT_FLOAT_EQ(w, 0.5f * c.unit_weight) << "centroid at y = " << c.y_c;
  }
}

// A cell whose centroid lies 0.0992 mm above a level line is on it, within the tie of a tenth
// of a millimetre, wherever the task lies. Its three ordinates summed in float rounded to the
// float step of the sum: with the line at 35.75 m the centroid came out within the tie, with
// the line at 48 m (the cell 12.25 m higher) 3.8e-6 m further up, beyond it in the layer above.
TEST_F(SlidingBody, ACellATenthOfAMillimetreAboveALineWeighsInTheSameLayerWhereverItLies) {
  // Layer 1 of 20 kN/m3 above a level line at y, layer 2 of 18 kN/m3 below it; no water.
  soil_layer_table.layer_count = 2;
  soil_layer_table.layer_parameters[2] = soil_layer_table.layer_parameters[1];
  soil_layer_table.layer_parameters[2][1] = 18.0f;
  groundwater_work_lines.point_count[1] = 0;
  // The corners' heights above the line in steps of 2^-18 m; their mean is 26 steps, 0.0992 mm.
  constexpr real step = 1.0f / 262144.0f;
  constexpr real heights[3] = {-5169.0f * step, -5931.0f * step, 11178.0f * step};
  struct Placement {
    real dx, y;  // the cell's shift and the line's level
  };
  for (const Placement& p :
       {Placement{0.0f, 35.75f}, Placement{7.5f, 48.0f}, Placement{-4.25f, 31.5f}, Placement{3.25f, 43.25f}}) {
    const real levels[3] = {p.y + 5.0f, p.y, p.y - 20.0f};
    set_level_lines(levels, p.dx, 0.0f);
    const real xs[3] = {33.3455f + p.dx, 33.3163f + p.dx, 33.3455f + p.dx};
    const real ys[3] = {p.y + heights[0], p.y + heights[1], p.y + heights[2]};
    real x_c = 0.0f, w = 0.0f;
    calc::unit_weight_at_point(xs, ys, 0.01f, 0.0f, x_c, w);
    EXPECT_LE(core::program_state.run_status, 0);
    EXPECT_FLOAT_EQ(w, 0.01f * 18.0f) << "line at y = " << p.y;
  }
}

// The level of a line is read at a cell's centroid, and on a steep line the rounding of the
// centroid's abscissa moves the level several times as far. The three abscissae of a cell of a
// second body of seed 700031, summed in float, rounded to the step of their sum: 7.6e-6 m for
// 119.95 m where the task lay, 1.5e-5 m for 142.45 m moved by 7.5 m. Moved, the centroid came
// out 3.8e-6 m further right, the ground rising at 3.83 beside it 1.5e-5 m higher, and the
// centroid, 0.1068 mm above the ground where the task lay, 0.0915 mm above it, within the tie:
// in the soil. Its abscissa rounded once, the cell is in the air wherever it lies.
TEST_F(SlidingBody, ACellBesideASteepGroundSegmentWeighsTheSameWhereverItLies) {
  soil_layer_table.layer_count = 1;
  groundwater_work_lines.point_count[1] = 0;
  for (const real dx : {0.0f, 7.5f, -4.25f, 3.25f}) {
    // The ground rises from (39.29, 46.4) to (40.83, 52.3); layer 1 reaches down to y = 0.
    const real ground_x[] = {30.0f, 39.2900085f, 40.8300018f, 100.0f};
    const real ground_y[] = {46.4000092f, 46.4000092f, 52.3000031f, 52.3000031f};
    layer_lines.point_count[0] = 4;
    for (int32 j = 1; j <= 4; ++j) {
      layer_lines.line_x[0][j] = ground_x[j - 1] + dx;
      layer_lines.line_y[0][j] = ground_y[j - 1];
    }
    layer_lines.point_count[1] = 2;
    layer_lines.line_x[1][1] = 0.0f + dx;
    layer_lines.line_x[1][2] = 100.0f + dx;
    layer_lines.line_y[1][1] = 0.0f;
    layer_lines.line_y[1][2] = 0.0f;
    const real xs[3] = {40.0253525f + dx, 39.9434357f + dx, 39.9792328f + dx};
    const real ys[3] = {49.1638794f, 48.9988213f, 48.9988213f};
    real x_c = 0.0f, w = -1.0f;
    calc::unit_weight_at_point(xs, ys, 0.003f, 0.0f, x_c, w);
    EXPECT_LE(core::program_state.run_status, 0);
    EXPECT_EQ(w, 0.0f) << "cell moved by " << dx;
    EXPECT_EQ(x_c - dx, 39.9826736f) << "cell moved by " << dx;
  }
}

// The sub-steps down an inclined back plane lie on it: summed up in single precision in the
// task's coordinates they drifted off it by some 1e-5 m, to the one side or the other as the
// task lay, and the earth force of a sliding body changed by 4e-5 when the task was moved.
TEST_F(SlidingBody, TheSubStepsOfTheEarthPressureLieOnTheInclinedBackPlane) {
  struct Case {
    real x_b, y_b, x_e;  // the foot of the plane and its top on the ground
  };
  for (const Case& c :
       {Case{41.3f, 30.7f, 40.1f}, Case{38.259151f, 31.32914f, 37.867718f}, Case{45.7f, 29.05f, 44.95f}}) {
    const real y_e = 36.0f + (c.x_e - 33.0f) * 4.0f / 27.0f;
    real x_t = 0.0f, y_t = 0.0f;
    calc::BodyForce g{}, q{};
    calc::earth_pressure_on_body(0, 0, c.x_b, c.y_b, c.x_e, y_e, 0.8f, x_t, y_t, g, q);
    ASSERT_LE(core::program_state.run_status, 0);
    const double ex = static_cast<double>(c.x_e) - c.x_b, ey = static_cast<double>(y_e) - c.y_b;
    const double length = std::hypot(ex, ey);
    for (int32 e = 1; e <= 2; ++e) {
      const calc::EarthPressureCaseRecord& rec = calc::earth_pressure_cases[e];
      EXPECT_GT(rec.step_count, 10);
      double off = 0.0;
      for (int32 n = 1; n <= rec.step_count; ++n) {
        const double px = static_cast<double>(rec.step_x[n]) - c.x_b, py = static_cast<double>(rec.step_y[n]) - c.y_b;
        off = std::max(off, std::fabs(px * ey - py * ex) / length);
      }
      EXPECT_LT(off, 5e-6) << "case " << e << ", plane from x = " << c.x_b;
    }
  }
}

// The variable loads only scale the earth pressure on a back plane, so the results of the two
// runs act along almost or exactly one line, and where those lines cross was rounding: the share
// of the variable loads was placed up to half a metre off its line. Its line follows from the
// moments of the two results.
TEST_F(SlidingBody, TheShareOfTheVariableLoadsActsAlongTheLineThatTheMomentsGive) {
  struct Case {
    real x_b, y_b, x_e;  // the foot of the plane and its top on the ground
  };
  for (const Case& c : {Case{36.0f, 32.0f, 36.0f}, Case{33.4121323f, 31.5f, 33.4121323f}, Case{41.3f, 30.7f, 40.1f},
                        Case{45.7f, 29.05f, 44.95f}}) {
    const real y_e = 36.0f + (c.x_e - 33.0f) * 4.0f / 27.0f;
    real x_t = 0.0f, y_t = 0.0f;
    calc::BodyForce g{}, q{};
    calc::earth_pressure_on_body(0, 0, c.x_b, c.y_b, c.x_e, y_e, 1.0f, x_t, y_t, g, q);
    ASSERT_LE(core::program_state.run_status, 0);
    const calc::EarthPressureCaseRecord& e1 = calc::earth_pressure_cases[1];
    const calc::EarthPressureCaseRecord& e2 = calc::earth_pressure_cases[2];
    const double h = static_cast<double>(e2.case_resultant_h) - e1.case_resultant_h;
    const double v = static_cast<double>(e2.case_resultant_v) - e1.case_resultant_v;
    ASSERT_GT(std::hypot(h, v), 0.1) << "plane from x = " << c.x_b;
    // A point (x, y) lies on a force's line when x v - y h equals the force's own value of it.
    const auto moment = [](double x, double y, double fh, double fv) { return x * fv - y * fh; };
    const double m = moment(e2.case_resultant_x, e2.case_resultant_y, e2.case_resultant_h, e2.case_resultant_v) -
                     moment(e1.case_resultant_x, e1.case_resultant_y, e1.case_resultant_h, e1.case_resultant_v);
    const double off = std::fabs(moment(q.x, q.y, h, v) - m) / std::hypot(h, v);
    EXPECT_LT(off, 1e-4) << "plane from x = " << c.x_b;
    EXPECT_NEAR(q.y, (static_cast<double>(e1.case_resultant_y) + e2.case_resultant_y) / 2.0, 1e-5);
  }
}

// A body's weight and its moment about the task's origin are summed over the 2500 cells of
// each triangle; summed cell by cell in float, the moment of a few hundred kN some tens of
// metres from the origin lost up to a millimetre of the centroid, a different one wherever the
// body lay, and a resultant on the base's corner fell on the base or beside it.
TEST_F(SlidingBody, TheCentroidOfAWeighedBodyIsTheSameWhereverTheBodyLies) {
  for (const real dx : {0.0f, 3.25f, 7.5f, 15.0f}) {
    calc::BlockCheckWork& work = calc::block_check_work;
    work.weight_sum = 0.0f;
    work.weight_moment_sum = 0.0f;
    real w1 = 0.0f, w2 = 0.0f;
    // Two triangles of one dry layer: (40, 30), (44, 30), (40, 33) and (44, 30), (44, 34), (40, 33).
    ASSERT_TRUE(calc::weigh_triangle(40.0f + dx, 30.0f, 44.0f + dx, 30.0f, 40.0f + dx, 33.0f, w1));
    ASSERT_TRUE(calc::weigh_triangle(44.0f + dx, 30.0f, 44.0f + dx, 34.0f, 40.0f + dx, 33.0f, w2));
    ASSERT_NEAR(w1 + w2, 280.0f, 1e-2) << dx;
    const double exact = (6.0 * (124.0 / 3.0 + dx) + 8.0 * (128.0 / 3.0 + dx)) / 14.0;
    EXPECT_NEAR(work.weight_moment_sum / work.weight_sum, exact, 2e-5) << dx;
  }
}

// A triangle's area is shared out over its 2500 cells, and the cells' areas are summed per
// layer. Added one by one in float, the sum of this triangle of 16.9 m2 (the lower one of a
// sliding body behind the wall) was off by up to 1.2e-4 m2, a different amount for each last
// bit of the cell area: its weight was 337.7463 kN/m where it lay first and 337.7414 moved up, where
// the float step of the foot corner moves it by 0.0001 (337.7439 and 337.7438).
TEST_F(SlidingBody, ATriangleWeighsItsAreaTimesTheUnitWeightWhereverItLies) {
  struct Offset {
    real dx, dy;
  };
  for (const Offset o : {Offset{0, 0}, Offset{0, 12.25f}, Offset{7.5f, 12.25f}, Offset{3.25f, 5.75f}}) {
    SCOPED_TRACE(std::to_string(o.dx) + ", " + std::to_string(o.dy));
    soil_layer_table.layer_count = 1;
    soil_layer_table.layer_parameters[1][1] = 20.0f;
    const real levels[] = {40.0f, 0.0f};
    set_level_lines(levels, o.dx, o.dy);
    option_switches[switch_groundwater_present] = 2;
    const real xs[3] = {32.2155647f + o.dx, 38.9308968f + o.dx, 33.0099983f + o.dx};
    const real ys[3] = {31.4299984f + o.dy, 33.4634247f + o.dy, 36.7000008f + o.dy};
    real w = 0.0f;
    ASSERT_TRUE(calc::weigh_triangle(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], w));
    const double area = 0.5 * std::abs((static_cast<double>(xs[1]) - xs[0]) * (static_cast<double>(ys[2]) - ys[0]) -
                                       (static_cast<double>(xs[2]) - xs[0]) * (static_cast<double>(ys[1]) - ys[0]));
    EXPECT_NEAR(w, 20.0 * area, 1e-6 * 20.0 * area);
  }
}

// The sums of a triangle weighed cell by cell: each of the 2500 cells of its mesh (50 divisions
// a side, the mesh points in double) is looked up on the water line and on the layer lines from
// the ground down, in the mesh's order, and its area, first-side length, weight and moment are
// summed in double. A centroid within 0.1 mm of a line is on it: dry, and in the layer below.
struct CellByCell {
  bool weighed = true;  // false where a lookup failed; the sums are those before that cell
  double weight = 0.0, moment = 0.0;
  std::array<double, max_layers + 1> dry{}, submerged{}, length{};
  std::array<int32, 51> side_layer{};  // the layer of first cell k of the first row (0 above the ground)
};

CellByCell weigh_cell_by_cell(const std::array<real, 6>& t) {
  constexpr int32 n = 50;
  constexpr real tie = 1e-4f;
  const real x1 = t[0], y1 = t[1], x2 = t[2], y2 = t[3], x3 = t[4], y3 = t[5];
  // The triangle's area as the weighing takes it: Heron's formula on the float sides.
  const double l1 = std::hypot(x2 - x1, y2 - y1), l2 = std::hypot(x3 - x2, y3 - y2), l3 = std::hypot(x1 - x3, y1 - y3);
  const double p = (l1 + l2 + l3) / 2.0;
  const real a = static_cast<real>(std::sqrt(std::max(0.0, p * (p - l1) * (p - l2) * (p - l3)))) / (n * n);
  const real d1x = (x2 - x1) / n, d1y = (y2 - y1) / n, d2x = (x3 - x1) / n, d2y = (y3 - y1) / n;
  const auto gx = [&](int32 j, int32 k) { return double{x1} + j * double{d2x} + k * double{d1x}; };
  const auto gy = [&](int32 j, int32 k) { return double{y1} + j * double{d2y} + k * double{d1y}; };
  const int32 layers = soil_layer_table.layer_count;
  const GroundwaterWorkLines& g = groundwater_work_lines;
  const bool water = option_switches[switch_groundwater_present] == 1 && g.point_count[1] >= 1;
  CellByCell r;
  // One cell on three mesh points (row, point); false where a lookup fails.
  const auto cell = [&](const int32(&pts)[3][2], real s, int32 side = 0) {
    double sum_x = 0.0, sum_y = 0.0;
    for (const auto& [j, k] : pts) {
      sum_x += gx(j, k);
      sum_y += gy(j, k);
    }
    const real x_c = static_cast<real>(sum_x / 3.0);
    const double y_c = sum_y / 3.0;
    bool below_water = false;
    real level = 0.0f;
    if (water) {
      if (!calc::polyline_level_at(g.point_count[1], g.x[1], g.y[1], x_c, level)) return false;
      below_water = level > y_c + tie;
    }
    for (int32 l = 0; l <= layers; ++l) {
      if (!calc::polyline_level_at(layer_lines.point_count[l], layer_lines.line_x[l], layer_lines.line_y[l], x_c,
                                   level))
        return false;
      if (!(level < y_c - (l < layers ? tie : 0.0f))) continue;
      if (l == 0) return true;  // above the ground surface
      if (side > 0) r.side_layer[side] = l;
      const real w = a * soil_layer_table.layer_parameters[l][below_water ? 2 : 1];
      (below_water ? r.submerged : r.dry)[l] += a;
      r.length[l] += s;
      r.weight += w;
      r.moment += static_cast<double>(w) * x_c;
      return true;
    }
    return false;
  };
  for (int32 j = 0; j < n; ++j) {
    for (int32 k = 1; k <= n - j; ++k) {
      const real s = j == 0 ? static_cast<real>(std::hypot(gx(0, k) - gx(0, k - 1), gy(0, k) - gy(0, k - 1))) : 0.0f;
      r.weighed = cell({{j, k - 1}, {j, k}, {j + 1, k - 1}}, s, j == 0 ? k : 0) &&
                  (k == n - j || cell({{j, k}, {j + 1, k - 1}, {j + 1, k}}, 0.0f));
      if (!r.weighed) return r;
    }
  }
  return r;
}

// A line by its points.
struct Line {
  std::vector<real> x, y;
};

// Layer line l on the points of `line`.
void set_layer_line(int32 l, const Line& line) {
  layer_lines.point_count[l] = static_cast<int32>(line.x.size());
  for (std::size_t p = 0; p < line.x.size(); ++p) {
    layer_lines.line_x[l][static_cast<int32>(p) + 1] = line.x[p];
    layer_lines.line_y[l][static_cast<int32>(p) + 1] = line.y[p];
  }
}

// The groundwater line on the points of `line`, switched on.
void set_water_line(const Line& line) {
  GroundwaterWorkLines& g = groundwater_work_lines;
  g.point_count[1] = static_cast<int32>(line.x.size());
  for (std::size_t p = 0; p < line.x.size(); ++p) {
    g.x[1][static_cast<int32>(p) + 1] = line.x[p];
    g.y[1][static_cast<int32>(p) + 1] = line.y[p];
  }
  option_switches[switch_groundwater_present] = 1;
}

// The ground and three boundaries over x = 20..60: kinks within the triangles, a steep rise,
// a vertical step at x = 41 and a level boundary on a row of centroids.
const Line crossing_lines[5] = {
    {{20.0f, 36.0f, 39.5f, 41.0f, 60.0f}, {40.0f, 40.0f, 46.5f, 46.5f, 47.0f}},
    {{20.0f, 37.3f, 38.1f, 41.0f, 41.0f, 44.2f, 60.0f}, {33.0f, 33.4f, 31.9f, 32.6f, 34.1f, 33.2f, 33.0f}},
    {{20.0f, 60.0f}, {30.392f, 30.392f}},
    {{20.0f, 35.0f, 43.0f, 60.0f}, {27.0f, 28.3f, 26.2f, 25.0f}},
    {{20.0f, 60.0f}, {0.0f, 0.0f}},
};

// Weighs triangle t by triangle_soil_weight alone and expects the bits of weigh_cell_by_cell;
// true where it weighed without a failed lookup.
bool expect_weighed_as_cell_by_cell(const std::array<real, 6>& t, const std::string& what) {
  SCOPED_TRACE(what + ": triangle (" + std::to_string(t[0]) + ", " + std::to_string(t[1]) + "), (" +
               std::to_string(t[2]) + ", " + std::to_string(t[3]) + "), (" + std::to_string(t[4]) + ", " +
               std::to_string(t[5]) + ")");
  core::program_state.run_status = 0;
  calc::BlockCheckWork& work = calc::block_check_work;
  work.weight_sum = work.weight_moment_sum = 0.0f;
  work.dry_area_sums.fill(0.0f);
  work.submerged_area_sums.fill(0.0f);
  work.layer_length_sums.fill(0.0f);
  calc::set_body_triangle(t[0], t[1], t[2], t[3], t[4], t[5]);
  calc::triangle_soil_weight();
  const CellByCell r = weigh_cell_by_cell(t);
  EXPECT_EQ(core::program_state.run_status > 0, !r.weighed);
  EXPECT_EQ(work.weight_sum, static_cast<real>(r.weight));
  EXPECT_EQ(work.weight_moment_sum, static_cast<real>(r.moment));
  for (int32 l = 1; l <= soil_layer_table.layer_count; ++l) {
    EXPECT_EQ(work.dry_area_sums[l], static_cast<real>(r.dry[l])) << "layer " << l;
    EXPECT_EQ(work.submerged_area_sums[l], static_cast<real>(r.submerged[l])) << "layer " << l;
    EXPECT_EQ(work.layer_length_sums[l], static_cast<real>(r.length[l])) << "layer " << l;
  }
  return r.weighed;
}

// Most cells of a weighed triangle lie wholly within one layer and on one side of the water,
// and cells that share them are weighed together; the sums are the same bits as cell by cell,
// wherever lines cross the mesh's rows, kink, rise steeply or stand vertical, or pass a row of
// centroids within the tie, whichever corner the mesh starts from, and where a lookup fails.
TEST_F(SlidingBody, CellsThatShareALayerWeighAsTheyDoCellByCell) {
  option_switches[switch_bearing_method] = bearing_global_din_4017;
  set_unit_weights(4, 1.25f, 0.75f);
  const Line(&lines)[5] = crossing_lines;
  for (int32 l = 0; l <= 4; ++l) set_layer_line(l, lines[l]);
  GroundwaterWorkLines& g = groundwater_work_lines;
  set_water_line({{20.0f, 36.2f, 40.4f, 60.0f}, {31.2f, 31.9f, 29.4f, 29.0f}});

  // Triangles over the lines: one from (34, 30) with a level first side 1.2 m below its third
  // corner, whose 17th row has the centroids of its first cells on the level boundary at 30.392,
  // in each of its corners' orders; then triangles drawn at random.
  std::vector<std::array<real, 6>> triangles;
  const real a[2] = {34.0f, 30.0f}, b[2] = {44.0f, 30.0f}, c[2] = {36.5f, 31.2f};
  for (const auto& [p, q, r] : {std::array{a, b, c}, std::array{a, c, b}, std::array{b, a, c}, std::array{b, c, a},
                                std::array{c, a, b}, std::array{c, b, a}})
    triangles.push_back({p[0], p[1], q[0], q[1], r[0], r[1]});
  triangles.push_back({34.0f, 30.0f, 44.0f, 30.0f, 34.0f, 31.2f});
  // A flat one whose rows rise by 0.12 mm: the centroids of a row lie 0.04 mm apart in height.
  triangles.push_back({34.0f, 30.0f, 44.0f, 30.0f, 36.5f, 30.006f});
  std::uint32_t seed = 12345u;
  const auto uniform = [&](real low, real high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<real>(seed >> 8) / 16777216.0f;
  };
  for (int32 i = 0; i < 40; ++i) {
    std::array<real, 6> t{};
    for (int32 p = 0; p < 3; ++p) {
      t[2 * p] = uniform(30.0f, 50.0f);
      t[2 * p + 1] = uniform(22.0f, 48.0f);
    }
    triangles.push_back(t);
  }
  const auto weigh_all = [&](const char* what) {
    for (const std::array<real, 6>& t : triangles) expect_weighed_as_cell_by_cell(t, what);
  };
  weigh_all("lines over the whole range");
  // A level water line 0.16 mm above the foot of the flat triangle: the first cells of its first
  // row lie 0.12 mm below it, beyond the tie and under water, the second cells 0.08 mm below it,
  // within the tie and dry.
  for (int32 p = 1; p <= 4; ++p) g.y[1][p] = 30.00016f;
  weigh_all("water on the first row of a flat triangle");
  // A boundary rising at 0.5 along the first side of a triangle (34, 30), (44, 35), (36, 31.5),
  // 0.1 mm below the centroids of the first cells of its first row, 3.33 mm above the side: on
  // the tie, where the rounding of each level and centroid decides the cell's layer.
  triangles.push_back({34.0f, 30.0f, 44.0f, 35.0f, 36.0f, 31.5f});
  set_layer_line(2, {{20.0f, 60.0f}, {23.0032333f, 43.0032333f}});
  weigh_all("a sloping boundary on the tie of a row");
  set_layer_line(2, lines[2]);
  // A boundary that ends at x = 45 inside some of them: their weighing stops at the first cell
  // beyond it, with the sums of the cells before.
  set_layer_line(3, {{20.0f, 35.0f, 45.0f}, {27.0f, 28.3f, 26.0f}});
  weigh_all("a boundary ending at x = 45");
  set_layer_line(3, lines[3]);
  // A terraced ground, benches of 1 m and risers of 2 m, and triangles whose first side runs
  // just below its corners, so that their rows pass along several benches and risers, a few
  // centimetres to half a metre below them; then with vertical risers.
  triangles.clear();
  for (int32 i = 0; i < 24; ++i) {
    const auto below_stairs = [&](real t) {
      const real depth = uniform(0.03f, 0.6f);
      return std::array<real, 2>{34.3f + 3.9f * t, 36.0f + 6.0f * t - depth};
    };
    const std::array<real, 2> p = below_stairs(uniform(0.0f, 0.3f)), q = below_stairs(uniform(0.7f, 1.0f));
    const std::array<real, 2> r = {uniform(33.0f, 39.0f), uniform(30.0f, 35.0f)};
    if (i % 2 == 0) {
      triangles.push_back({p[0], p[1], q[0], q[1], r[0], r[1]});
    } else {
      triangles.push_back({q[0], q[1], p[0], p[1], r[0], r[1]});
    }
  }
  set_layer_line(0, {{20.0f, 34.0f, 34.3f, 35.3f, 35.6f, 36.6f, 36.9f, 37.9f, 38.2f, 60.0f},
                     {36.0f, 36.0f, 38.0f, 38.0f, 40.0f, 40.0f, 42.0f, 42.0f, 44.0f, 44.0f}});
  weigh_all("a terraced ground");
  set_layer_line(0, {{20.0f, 34.3f, 34.3f, 35.6f, 35.6f, 36.9f, 36.9f, 38.2f, 38.2f, 60.0f},
                     {36.0f, 36.0f, 38.0f, 38.0f, 40.0f, 40.0f, 42.0f, 42.0f, 44.0f, 44.0f}});
  weigh_all("a terraced ground with vertical risers");
}

// The sums of a weighed triangle are kept with what its weighing read of the task: the points of
// the layer and water lines about its abscissae, down to the first line below it, and the unit
// weights down to that layer. The same triangle weighed again after a change the weighing does not
// read (as the stages of an excavation change the lines before the wall) takes them again; after a
// change it reads it is weighed afresh. Either way the sums are the bits of the task as it now
// stands, weighed cell by cell.
TEST_F(SlidingBody, AKeptTriangleIsTakenAgainWhereTheTaskReadsTheSameAboutIt) {
  option_switches[switch_bearing_method] = bearing_global_din_4017;
  set_unit_weights(5, 1.25f, 0.75f);
  // Lines from x = 20 to 60 with points before the triangles (x = 20, 24, 28), kinks and a vertical
  // step among them and points behind them; line 4 lies below every triangle, line 5 below it.
  const Line lines[] = {
      {{20.0f, 24.0f, 28.0f, 36.0f, 39.5f, 41.0f, 52.0f, 56.0f, 60.0f},
       {39.0f, 39.5f, 40.0f, 40.0f, 46.5f, 46.5f, 47.0f, 47.0f, 47.0f}},
      {{20.0f, 24.0f, 28.0f, 37.3f, 38.1f, 41.0f, 41.0f, 44.2f, 56.0f, 60.0f},
       {33.0f, 33.0f, 33.0f, 33.4f, 31.9f, 32.6f, 34.1f, 33.2f, 33.0f, 33.0f}},
      {{20.0f, 24.0f, 28.0f, 56.0f, 60.0f}, {30.392f, 30.392f, 30.392f, 30.392f, 30.392f}},
      {{20.0f, 24.0f, 28.0f, 35.0f, 43.0f, 56.0f, 60.0f}, {26.8f, 26.9f, 27.0f, 28.3f, 26.2f, 25.0f, 25.0f}},
      {{20.0f, 24.0f, 28.0f, 56.0f, 60.0f}, {10.0f, 10.0f, 10.0f, 10.0f, 10.0f}},
      {{20.0f, 24.0f, 28.0f, 56.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
  };
  const auto set_base = [&] {
    for (int32 l = 0; l <= 5; ++l) set_layer_line(l, lines[l]);
    set_unit_weights(5, 1.25f, 0.75f);
    set_water_line({{20.0f, 24.0f, 28.0f, 36.2f, 40.4f, 44.0f, 47.0f, 56.0f, 60.0f},
                    {31.0f, 31.1f, 31.2f, 31.9f, 29.4f, 29.3f, 29.1f, 29.0f, 29.0f}});
  };
  // Triangles drawn at random, their corners within 3 m of a point from (33, 22) to (47, 36): between
  // the points at x = 28 and 56, each below the ground.
  std::vector<std::array<real, 6>> triangles;
  std::uint32_t seed = 4242u;
  const auto uniform = [&](real low, real high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<real>(seed >> 8) / 16777216.0f;
  };
  for (int32 i = 0; i < 30; ++i) {
    const real x = uniform(33.0f, 47.0f), y = uniform(22.0f, 36.0f);
    std::array<real, 6> t{};
    for (int32 p = 0; p < 3; ++p) {
      t[2 * p] = x + uniform(-3.0f, 3.0f);
      t[2 * p + 1] = y + uniform(-3.0f, 3.0f);
    }
    triangles.push_back(t);
  }
  // How many of the triangles weighed again take their kept sums.
  enum class Taken { all, some, none };
  struct Case {
    const char* what;
    void (*change)();
    Taken taken;
  };
  const Case cases[] = {
      {"the lines before the triangles, a point more",
       [] {
         for (int32 l = 0; l <= 5; ++l) {
           LayerLines& ll = layer_lines;
           const int32 n = ll.point_count[l];
           for (int32 p = n; p >= 2; --p) {
             ll.line_x[l][p + 1] = ll.line_x[l][p];
             ll.line_y[l][p + 1] = ll.line_y[l][p];
           }
           ll.point_count[l] = n + 1;
           ll.line_x[l][2] = 22.0f;
           ll.line_y[l][2] = ll.line_y[l][1] - 1.5f;
           if (ll.line_x[l][3] < 25.0f) ll.line_y[l][3] -= 0.7f;
         }
         groundwater_work_lines.y[1][1] -= 2.0f;
         groundwater_work_lines.y[1][2] -= 2.0f;
       },
       Taken::all},
      {"the lines and the water behind the triangles",
       [] {
         for (int32 l = 0; l <= 5; ++l) layer_lines.line_y[l][layer_lines.point_count[l]] += 0.8f;
         groundwater_work_lines.y[1][9] += 0.5f;
       },
       Taken::all},
      {"a line below the first line below every triangle, and its layer",
       [] {
         layer_lines.line_y[5][1] = -3.0f;
         soil_layer_table.layer_parameters[5][1] = 23.0f;
         soil_layer_table.layer_parameters[5][2] = 13.0f;
       },
       Taken::all},
      {"the last point before some triangles", [] { layer_lines.line_y[1][3] = 33.6f; }, Taken::some},
      {"a point among the triangles", [] { layer_lines.line_y[3][5] = 26.5f; }, Taken::some},
      {"the water among the triangles", [] { groundwater_work_lines.y[1][6] = 29.6f; }, Taken::some},
      {"the ground turned back before the triangles",
       [] {
         layer_lines.line_x[0][1] = 25.0f;
         layer_lines.line_y[0][1] = 40.0f;
       },
       Taken::none},
      {"a unit weight of every triangle's layers", [] { soil_layer_table.layer_parameters[1][1] = 18.5f; },
       Taken::none},
      {"no groundwater", [] { option_switches[switch_groundwater_present] = 2; }, Taken::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_base();
    std::size_t weighed = 0;
    for (const std::array<real, 6>& t : triangles) weighed += expect_weighed_as_cell_by_cell(t, "before") ? 1 : 0;
    ASSERT_EQ(weighed, triangles.size());
    c.change();
    const std::uint64_t before = calc::kept_triangles_taken_again();
    for (const std::array<real, 6>& t : triangles) expect_weighed_as_cell_by_cell(t, "after");
    const std::uint64_t taken = calc::kept_triangles_taken_again() - before;
    switch (c.taken) {
      case Taken::all:
        EXPECT_EQ(taken, triangles.size());
        break;
      case Taken::some:
        EXPECT_GT(taken, 0u);
        EXPECT_LT(taken, triangles.size());
        break;
      case Taken::none:
        EXPECT_EQ(taken, 0u);
        break;
    }
  }
}

// Each search goes through the stages, whose lines before the wall differ, and the next search
// meets the same bodies in the first stage again: a triangle is taken again under each of the last
// four tasks it was weighed in, with the bits of that task weighed cell by cell; under one it was
// weighed in before those it is weighed afresh.
TEST_F(SlidingBody, ATriangleIsTakenAgainUnderEachOfTheLastTasksItWasWeighedIn) {
  option_switches[switch_bearing_method] = bearing_global_din_4017;
  set_unit_weights(4, 1.25f, 0.75f);
  for (int32 l = 0; l <= 4; ++l) set_layer_line(l, crossing_lines[l]);
  // Stage k: the water line at x = 36.2, the last point before the triangle, at 31.9 + k / 10.
  const auto stage = [](int32 k) {
    set_water_line({{20.0f, 36.2f, 40.4f, 60.0f}, {31.2f, 31.9f + 0.1f * static_cast<real>(k), 29.4f, 29.0f}});
  };
  const std::array<real, 6> t = {37.0f, 30.0f, 44.0f, 31.0f, 39.0f, 34.0f};
  const auto taken_in = [&](int32 k) {
    stage(k);
    const std::uint64_t before = calc::kept_triangles_taken_again();
    expect_weighed_as_cell_by_cell(t, "stage " + std::to_string(k));
    return calc::kept_triangles_taken_again() - before;
  };
  struct Step {
    int32 stage;
    std::uint64_t taken;
  };
  // Stages 1..4, then each again; stage 5 takes the place of stage 1, the oldest kept, then stage 1
  // that of stage 2.
  const Step steps[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {4, 1}, {2, 1}, {3, 1},
                        {5, 0}, {2, 1}, {1, 0}, {3, 1}, {4, 1}, {5, 1}, {2, 0}};
  for (const Step& s : steps) EXPECT_EQ(taken_in(s.stage), s.taken) << "stage " << s.stage;
}

// Under the bearing methods that take the normal forces on the failure line, each piece of a
// weighed triangle's first side adds the normal force on it to its cell's layer, in the cells'
// order, from its own length and inclination, wherever the pieces' ends round to float alike or
// not, weighed afresh or kept; the forces follow the state of the block check.
TEST_F(SlidingBody, EachPieceOfTheFirstSideTakesItsOwnNormalForce) {
  option_switches[switch_bearing_method] = bearing_partial_on_b_4435;
  set_unit_weights(3, 1.5f, 0.5f);
  const real levels[] = {40.0f, 31.5f, 29.0f, 0.0f};
  set_level_lines(levels, 0.0f, 0.0f);
  calc::BlockCheckWork& work = calc::block_check_work;
  const calc::BlockBasePoints base = {38.0f, 30.0f, 46.0f, 30.5f, 1.0f};
  calc::block_base_points = base;
  work.eff_left_x = 39.0f;
  work.eff_right_x = 45.0f;
  work.eff_area = 6.0f;
  // The normal forces of the first side's pieces, one by one, as the bearing check defines them.
  const auto expected = [&](const std::array<real, 6>& t, const CellByCell& cells) {
    std::array<real, max_layers + 1> sums{};
    const real d1x = (t[2] - t[0]) / 50, d1y = (t[3] - t[1]) / 50;
    for (int32 k = 1; k <= 50; ++k) {
      const double x0 = double{t[0]} + (k - 1) * double{d1x}, x1 = double{t[0]} + k * double{d1x};
      const double y0 = double{t[1]} + (k - 1) * double{d1y}, y1 = double{t[1]} + k * double{d1y};
      if (cells.side_layer[k] == 0 || !(std::abs(static_cast<real>(std::hypot(x1 - x0, y1 - y0))) > 1e-4f)) continue;
      const real fx0 = static_cast<real>(x0), fx1 = static_cast<real>(x1);
      const real fy0 = static_cast<real>(y0), fy1 = static_cast<real>(y1);
      const real xm = (fx0 + fx1) / 2.0f, ym = (fy0 + fy1) / 2.0f;
      const real dx = fx1 - fx0, dy = fy1 - fy0;
      const real alpha = dx == 0.0f ? core::pi / 2.0f : std::abs(std::atan(dy / dx));
      const real cos2 = std::cos(alpha) * std::cos(alpha);
      real sigma = 0.0f;
      if (work.eff_left_x <= xm && xm <= work.eff_right_x) {
        const real base_y =
            base.base_y1 + (base.base_y2 - base.base_y1) * (xm - base.base_x1) / (base.base_x2 - base.base_x1);
        sigma = (work.char_check.v / work.eff_area + work.mean_gamma * (base_y - ym)) * cos2;
      } else if (xm < base.base_x1) {
        real ground = ym;
        int32 flag = 0;
        calc::ground_level_at(xm, ground, flag);
        sigma = work.mean_gamma * (ground - ym) * cos2;
      } else {
        continue;
      }
      sums[cells.side_layer[k]] += sigma * std::hypot(dx, dy) * base.footing_length;
    }
    return sums;
  };
  std::vector<std::array<real, 6>> triangles = {
      {36.0f, 28.0f, 46.0f, 32.5f, 40.0f, 36.0f},
      {37.0f, 27.5f, 45.0f, 30.5f, 43.0f, 35.0f},
      {30.0f, 33.0f, 37.5f, 31.0f, 34.0f, 38.0f},
      {46.0f, 27.0f, 33.0f, 34.5f, 44.0f, 38.0f},
  };
  std::uint32_t seed = 777u;
  const auto uniform = [&](real low, real high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<real>(seed >> 8) / 16777216.0f;
  };
  for (int32 i = 0; i < 12; ++i)
    triangles.push_back({uniform(31.0f, 46.0f), uniform(26.0f, 34.0f), uniform(31.0f, 46.0f), uniform(26.0f, 34.0f),
                         uniform(31.0f, 46.0f), uniform(34.0f, 39.0f)});
  struct State {
    real mean_gamma, v;
  };
  for (const State& state : {State{19.0f, 500.0f}, State{21.0f, 800.0f}}) {
    work.mean_gamma = state.mean_gamma;
    work.char_check.v = state.v;
    for (const std::array<real, 6>& t : triangles) {
      SCOPED_TRACE("triangle (" + std::to_string(t[0]) + ", " + std::to_string(t[1]) + "), (" + std::to_string(t[2]) +
                   ", " + std::to_string(t[3]) + "), mean gamma " + std::to_string(state.mean_gamma));
      const std::array<real, max_layers + 1> sums = expected(t, weigh_cell_by_cell(t));
      EXPECT_NE(std::accumulate(sums.begin(), sums.end(), 0.0f), 0.0f);
      for (const char* how : {"afresh or kept", "kept"}) {
        core::program_state.run_status = 0;
        work.failure_line_normal_sums.fill(0.0f);
        calc::set_body_triangle(t[0], t[1], t[2], t[3], t[4], t[5]);
        calc::triangle_soil_weight();
        for (int32 l = 1; l <= 3; ++l) EXPECT_EQ(work.failure_line_normal_sums[l], sums[l]) << how << ", layer " << l;
      }
    }
  }
}

// The searches weigh for the layer sums alone. Those are the bits of the whole weighing and of the
// cells weighed one by one, wherever the triangle lies against the lines (a corner on a vertex of a
// layer line, a kink within it, under and across the water, on and above the ground surface, wholly
// in one layer close to a line), under every bearing method; the weight and moment sums and the normal forces on the
// failure line are left as they were. Sums kept from a weighing for the layer sums alone do not serve a whole one,
// which is weighed afresh and adds the normal forces as one that never met the triangle; sums kept
// from a whole weighing serve one for the layer sums.
TEST_F(SlidingBody, AWeighingForTheLayerSumsAloneTakesTheLayerSumsOfTheWholeWeighing) {
  set_unit_weights(4, 1.25f, 0.75f);
  for (int32 l = 0; l <= 4; ++l) set_layer_line(l, crossing_lines[l]);
  set_water_line({{20.0f, 36.2f, 40.4f, 60.0f}, {31.2f, 31.9f, 29.4f, 29.0f}});
  calc::BlockCheckWork& work = calc::block_check_work;
  calc::block_base_points = {36.0f, 30.0f, 46.0f, 30.5f, 1.0f};
  work.eff_left_x = 37.0f;
  work.eff_right_x = 45.0f;
  work.eff_area = 8.0f;
  work.char_check.v = 600.0f;
  work.mean_gamma = 19.5f;
  struct Case {
    const char* what;
    std::array<real, 6> t;
  };
  const Case cases[] = {
      {"a corner on a vertex of a layer line", {37.3f, 33.4f, 44.0f, 31.0f, 39.0f, 38.0f}},
      {"a kink of a layer line within", {35.0f, 31.0f, 42.5f, 30.8f, 38.5f, 35.5f}},
      {"under the water", {34.0f, 24.0f, 44.0f, 25.0f, 38.0f, 28.0f}},
      {"across the water line and a layer line", {34.0f, 28.0f, 44.0f, 30.5f, 38.0f, 33.0f}},
      {"its top side on the ground surface", {36.0f, 40.0f, 39.5f, 46.5f, 38.0f, 30.0f}},
      {"above the ground surface", {30.0f, 41.0f, 34.0f, 41.0f, 32.0f, 44.0f}},
      // Triangles whose cells all lie in one layer and on one side of the water, though the
      // lines' levels about them do not tell: the cells clear a line by some centimetres.
      {"in one layer, its top side on a level ground", {22.0f, 35.0f, 34.0f, 40.0f, 22.0f, 40.0f}},
      {"in one layer under a kink of the ground", {34.0f, 38.0f, 38.0f, 38.0f, 37.8f, 41.0f}},
      {"in one layer over a vertical step of a layer line", {39.0f, 34.11f, 43.0f, 34.2f, 41.0f, 36.0f}},
      {"in one layer just above the water", {44.0f, 29.335f, 50.0f, 29.4f, 47.0f, 30.2f}},
      // Its top row of cells a third of a millimetre below the ground; one whose cells at a corner
      // on the ground rise above it.
      {"a thin one along the ground", {22.0f, 39.95f, 34.0f, 40.0f, 22.0f, 40.0f}},
      {"partly above the ground at a kink", {34.0f, 38.0f, 38.0f, 43.5f, 34.0f, 40.0f}},
  };
  struct Sums {
    calc::LayerSums dry{}, submerged{}, length{}, normals{};
    real weight = 0.0f, moment = 0.0f;
  };
  // The triangle weighed from sums set to marks, the layer sums cleared.
  const auto weigh = [&](const std::array<real, 6>& t, calc::WeighingUse use) {
    core::program_state.run_status = 0;
    work.weight_sum = 5.0f;
    work.weight_moment_sum = 7.0f;
    work.failure_line_normal_sums.fill(3.0f);
    work.dry_area_sums.fill(0.0f);
    work.submerged_area_sums.fill(0.0f);
    work.layer_length_sums.fill(0.0f);
    calc::set_body_triangle(t[0], t[1], t[2], t[3], t[4], t[5]);
    calc::triangle_soil_weight(use);
    return Sums{work.dry_area_sums, work.submerged_area_sums, work.layer_length_sums, work.failure_line_normal_sums,
                work.weight_sum,    work.weight_moment_sum};
  };
  const auto expect_layer_sums = [](const Sums& s, const CellByCell& r, const char* how) {
    for (int32 l = 1; l <= 4; ++l) {
      EXPECT_EQ(s.dry[l], static_cast<real>(r.dry[l])) << how << ", layer " << l;
      EXPECT_EQ(s.submerged[l], static_cast<real>(r.submerged[l])) << how << ", layer " << l;
      EXPECT_EQ(s.length[l], static_cast<real>(r.length[l])) << how << ", layer " << l;
    }
  };
  const auto expect_left = [](const Sums& s, const char* how) {
    EXPECT_EQ(s.weight, 5.0f) << how;
    EXPECT_EQ(s.moment, 7.0f) << how;
    for (int32 l = 1; l <= 4; ++l) EXPECT_EQ(s.normals[l], 3.0f) << how << ", layer " << l;
  };
  const int32 methods[] = {bearing_global_din_4017, bearing_partial_on_b_4435, bearing_ec7_a_on_b_4435};
  for (std::size_t m = 0; m < std::size(methods); ++m) {
    option_switches[switch_bearing_method] = methods[m];
    // A unit weight of its own for each method: no triangle weighed before is taken again.
    soil_layer_table.layer_parameters[1][1] = 18.0f + 0.5f * static_cast<real>(m);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", bearing method " + std::to_string(methods[m]));
      const CellByCell r = weigh_cell_by_cell(c.t);
      ASSERT_TRUE(r.weighed);
      const Sums alone = weigh(c.t, calc::WeighingUse::layer_sums);
      expect_layer_sums(alone, r, "for the layer sums, afresh");
      expect_left(alone, "for the layer sums, afresh");
      const Sums whole = weigh(c.t, calc::WeighingUse::everything);
      expect_layer_sums(whole, r, "whole");
      EXPECT_EQ(whole.weight, 5.0f + static_cast<real>(r.weight));
      EXPECT_EQ(whole.moment, 7.0f + static_cast<real>(r.moment));
      // The normal forces as weighed afresh under another unit weight, which they do not read.
      soil_layer_table.layer_parameters[1][1] += 0.25f;
      const Sums afresh = weigh(c.t, calc::WeighingUse::everything);
      soil_layer_table.layer_parameters[1][1] -= 0.25f;
      for (int32 l = 1; l <= 4; ++l) EXPECT_EQ(whole.normals[l], afresh.normals[l]) << "layer " << l;
      const Sums kept = weigh(c.t, calc::WeighingUse::layer_sums);
      expect_layer_sums(kept, r, "for the layer sums, kept");
      expect_left(kept, "for the layer sums, kept");
    }
  }
}

// A body weighed for its weight alone, as the searches weigh the body behind the wall and the
// wedge behind it, has the weight and the strength along its planes of the whole weighing.
TEST_F(SlidingBody, ABodyWeighedForItsWeightAloneWeighsAsWithItsCentroid) {
  option_switches[switch_bearing_method] = bearing_ec7_a_on_b_4435;
  set_unit_weights(3, 1.5f, 0.5f);
  set_layer_line(0, {{20.0f, 33.0f, 38.0f, 45.0f, 60.0f}, {36.0f, 36.0f, 38.5f, 39.0f, 41.0f}});
  set_layer_line(1, {{20.0f, 37.0f, 60.0f}, {32.0f, 33.5f, 31.0f}});
  set_layer_line(2, {{20.0f, 60.0f}, {29.0f, 29.0f}});
  set_layer_line(3, {{20.0f, 60.0f}, {0.0f, 0.0f}});
  set_water_line({{20.0f, 60.0f}, {30.5f, 30.5f}});
  struct Body {
    real x_b, y_b, x_e, x_f;
  };
  for (const Body& b : {Body{40.0f, 30.0f, 42.0f, 52.0f}, Body{37.0f, 27.5f, 41.0f, 47.5f}}) {
    SCOPED_TRACE("kink (" + std::to_string(b.x_b) + ", " + std::to_string(b.y_b) + ")");
    real y_e = 0.0f, y_f = 0.0f;
    int32 flag = 0;
    calc::ground_level_at(b.x_e, y_e, flag);
    calc::ground_level_at(b.x_f, y_f, flag);
    struct Weighed {
      real x_c = -1.0f, w = 0.0f, phi_1 = 0.0f, c_1 = 0.0f, phi_2 = 0.0f, c_2 = 0.0f;
    };
    // For the weight alone first, then with the centroid, each weighed afresh.
    Weighed alone, whole;
    for (const calc::WeighingUse use : {calc::WeighingUse::layer_sums, calc::WeighingUse::everything}) {
      Weighed& r = use == calc::WeighingUse::everything ? whole : alone;
      core::program_state.run_status = 0;
      calc::soil_weight_behind_wall(31.5f, 27.0f, b.x_b, b.y_b, b.x_e, y_e, r.x_c, r.w, r.phi_1, r.c_1, r.phi_2, r.c_2,
                                    use);
      ASSERT_EQ(core::program_state.run_status, 0);
      EXPECT_EQ(r.x_c == -1.0f, use == calc::WeighingUse::layer_sums) << "the centroid taken only with everything";
    }
    EXPECT_EQ(alone.w, whole.w);
    EXPECT_EQ(alone.phi_1, whole.phi_1);
    EXPECT_EQ(alone.c_1, whole.c_1);
    EXPECT_EQ(alone.phi_2, whole.phi_2);
    EXPECT_EQ(alone.c_2, whole.c_2);
    Weighed wedge_alone, wedge_whole;
    for (const calc::WeighingUse use : {calc::WeighingUse::layer_sums, calc::WeighingUse::everything}) {
      Weighed& r = use == calc::WeighingUse::everything ? wedge_whole : wedge_alone;
      core::program_state.run_status = 0;
      calc::soil_weight_between_x(b.x_b, b.y_b, b.x_e, y_e, b.x_f, y_f, r.x_c, r.w, r.phi_1, r.c_1, use);
      ASSERT_EQ(core::program_state.run_status, 0);
    }
    EXPECT_GT(wedge_whole.w, 0.0f);
    EXPECT_EQ(wedge_alone.w, wedge_whole.w);
    EXPECT_EQ(wedge_alone.phi_1, wedge_whole.phi_1);
    EXPECT_EQ(wedge_alone.c_1, wedge_whole.c_1);
  }
}

// Where no variable load reaches a back plane's wedge, the two runs differ by a few float steps
// of the earth force; with horizontal forces (no friction on the plane) the vertical part of a
// real share is rounding as well. Divided by that rounding the share's moment placed it 18,000
// km off when the task lay elsewhere, and the base check, drawing it down to the base level,
// gave 0.4 N a moment that moved the resultant 3 m onto the base. Such a component is 0.
TEST_F(SlidingBody, TheShareOfTheVariableLoadsLeavesOutWhatIsRoundingOfTheTwoRuns) {
  struct Case {
    real x_b, y_b;                  // the foot of the back plane
    calc::CaseForce without, with;  // relative to the foot
    bool h_share, v_share;          // which components are a share
  };
  const Case cases[] = {
      // A task's back plane where it lay and moved by (3.25, 5.75): 1 and 3 float steps.
      {36.5586739f,
       28.5178623f,
       {0.0400657654f, 4.59650612f, 1121.71948f, 0.00971146114f},
       {0.0400657654f, 4.59650612f, 1121.7196f, 0.009711463f},
       false,
       false},
      {39.8086739f,
       34.2678604f,
       {0.0400657654f, 4.5965004f, 1121.7196f, 0.00971146207f},
       {0.0400657654f, 4.59648514f, 1121.71997f, 0.009711463f},
       false,
       false},
      // A horizontal share of 28 kN whose vertical part is a float step.
      {39.8086739f,
       34.2678604f,
       {0.0400657654f, 4.5965004f, 1121.7196f, 0.00971146207f},
       {0.0400657654f, 4.6102f, 1150.0f, 0.00971146300f},
       true,
       false},
      // A real share, a thousandth of the force, inclined as the force is.
      {39.8086739f, 34.2678604f, {0.5f, 4.0f, 1000.0f, 250.0f}, {0.52f, 4.005f, 1001.0f, 250.25f}, true, true},
  };
  for (const Case& c : cases) {
    const calc::CaseForce e1{c.x_b + c.without.x, c.y_b + c.without.y, c.without.h, c.without.v};
    const calc::CaseForce e2{c.x_b + c.with.x, c.y_b + c.with.y, c.with.h, c.with.v};
    real xq = 0.0f, yq = 0.0f, hq = 0.0f, vq = 0.0f;
    calc::variable_load_share(c.x_b, c.y_b, e1, e2, xq, yq, hq, vq);
    SCOPED_TRACE("share of " + std::to_string(c.with.h - c.without.h) + " kN from x = " + std::to_string(c.x_b));
    EXPECT_EQ(hq != 0.0f, c.h_share) << hq;
    EXPECT_EQ(vq != 0.0f, c.v_share) << vq;
    EXPECT_FLOAT_EQ(yq, (e1.y + e2.y) / 2.0f) << "at the mean height";
    if (c.h_share && !c.v_share) {
      EXPECT_EQ(xq, -calc::far_abscissa) << "as a horizontal share";
    }
    if (c.v_share) {
      // On the line that the difference of the two runs' moments gives.
      const auto moment = [&](double x, double y, double h, double v) { return (x - c.x_b) * v - (y - c.y_b) * h; };
      const double m = moment(e2.x, e2.y, e2.h, e2.v) - moment(e1.x, e1.y, e1.h, e1.v);
      EXPECT_NEAR(moment(xq, yq, hq, vq), m, 1e-3 * std::hypot(hq, vq));
      EXPECT_NEAR(xq, c.x_b + 0.5, 0.5) << "beside the plane";
    }
  }
}

// A 7.62 m wall battered 29.25 degrees from the vertical, foot A (50, 25), head H (54.26741,
// 32.62), in level ground at the head's level (and in front at the foot's); one soil of gamma
// 19.64, c 5, phi 30 down to y = 10. A kink B below the batter (x_B < x_H) has its vertical back
// plane end on the face at E, and the body is the triangle A-B-E. Its weight is the triangle's
// area by the shoelace formula times gamma; the cohesion along A-B and B-E is c times their
// lengths. (The triangles A-B-H and B-E-H weighed before counted B-E-H twice: for B (53.5,
// 25.24384) 296.9 kN/m against 206.4.) Where the ground line runs along the facing's outer
// face, E lies in front of the soil's face and the body ends where B-E meets that face, at M.
TEST_F(SlidingBody, ABodyBelowTheBatterIsTheTriangleUpToWhereItsBackPlaneMeetsTheFace) {
  CurrentWallSection& c = current_wall_section;
  c.foot_x = 50.0f;
  c.foot_y = 25.0f;
  c.head_x = 54.26741f;
  c.head_y = 32.62f;
  set_unit_weights(1, 0.0f, 0.0f);
  soil_layer_table.layer_parameters[1][1] = 19.64f;
  soil_layer_table.layer_parameters[1][3] = 5.0f;
  soil_layer_table.layer_parameters[1][4] = 30.0f;
  option_switches[switch_groundwater_present] = 2;
  set_layer_line(1, {{0.0f, 100.0f}, {10.0f, 10.0f}});
  // The soil's face from the foot to the head, at the face's slope.
  const double face_slope = (32.62 - 25.0) / (54.26741 - 50.0);
  struct Kink {
    real x_b, y_b;
  };
  for (const real offset : {0.0f, 0.2f}) {
    // The ground line's face `offset` in front of the soil's face.
    set_layer_line(0, {{0.0f, 50.0f - offset, 54.26741f - offset, 54.26741f, 100.0f},
                       {25.0f, 25.0f, 32.62f, 32.62f, 32.62f}});
    for (const Kink& k : {Kink{53.5f, 25.24384f}, Kink{53.0f, 25.762f}}) {
      SCOPED_TRACE("kink (" + std::to_string(k.x_b) + ", " + std::to_string(k.y_b) + "), face offset " +
                   std::to_string(offset));
      real y_e = 0.0f;
      int32 flag = 0;
      calc::ground_level_at(k.x_b, y_e, flag);
      ASSERT_EQ(flag, 0);
      // M on the soil's face above B; with no offset E itself.
      const double y_m = 25.0 + (k.x_b - 50.0) * face_slope;
      if (offset == 0.0f) {
        EXPECT_NEAR(y_e, y_m, 1e-4);
      }
      const double xa = 50.0, ya = 25.0, xb = k.x_b, yb = k.y_b, xm = k.x_b;
      const double area = 0.5 * std::abs(xa * (yb - y_m) + xb * (y_m - ya) + xm * (ya - yb));
      real x_c = 0.0f, w = 0.0f, phi_1 = 0.0f, c_1 = 0.0f, phi_2 = 0.0f, c_2 = 0.0f;
      core::program_state.run_status = 0;
      calc::soil_weight_behind_wall(50.0f, 25.0f, k.x_b, k.y_b, k.x_b, y_e, x_c, w, phi_1, c_1, phi_2, c_2);
      ASSERT_EQ(core::program_state.run_status, 0);
      EXPECT_NEAR(w, 19.64 * area, 2e-4 * 19.64 * area);
      EXPECT_NEAR(x_c, (xa + xb + xm) / 3.0, 1e-3) << "the triangle's centroid";
      EXPECT_NEAR(c_1, 5.0 * std::hypot(xb - xa, yb - ya), 1e-3);
      EXPECT_NEAR(c_2, 5.0 * (y_m - yb), 1e-3);
      EXPECT_NEAR(phi_1, 30.0f * core::deg_to_rad, 1e-5);
      EXPECT_NEAR(phi_2, 30.0f * core::deg_to_rad, 1e-5);
      real x_m = 0.0f, y_top = 0.0f;
      ASSERT_TRUE(calc::back_plane_meets_face(50.0f, 25.0f, k.x_b, k.y_b, k.x_b, y_e, x_m, y_top));
      EXPECT_NEAR(y_top, y_m, 1e-4);
      if (offset == 0.0f) {
        EXPECT_EQ(y_top, y_e) << "an exit on the face is the corner itself";
      }
    }
  }
}

// Where the back plane reaches the ground at or behind the head, on a battered or a vertical
// wall, the body is weighed as the fan of triangles from B over the ground points behind the head,
// the triangle B-E and the last corner, and the triangle A-B-H: the same bits as those triangles.
TEST_F(SlidingBody, ABodyUpToTheGroundBehindTheHeadWeighsAsItsTrianglesFromTheHead) {
  CurrentWallSection& c = current_wall_section;
  set_unit_weights(2, 1.5f, 0.5f);
  soil_layer_table.layer_parameters[1][3] = 4.0f;
  soil_layer_table.layer_parameters[2][3] = 7.0f;
  set_layer_line(1, {{0.0f, 100.0f}, {29.0f, 27.5f}});
  set_layer_line(2, {{0.0f, 100.0f}, {10.0f, 10.0f}});
  set_water_line({{0.0f, 100.0f}, {26.5f, 26.5f}});
  struct Case {
    const char* what;
    real head_x;         // the foot at (50, 25), the head at the level 32.62
    real x_b, y_b, x_e;  // the kink and the exit's abscissa
  };
  const Case cases[] = {
      {"battered wall, exit behind the head", 54.26741f, 55.5f, 25.7f, 55.5f},
      {"battered wall, exit beyond a ground point", 54.26741f, 56.0f, 25.5f, 58.2f},
      {"battered wall, exit at the head", 54.26741f, 54.26741f, 26.0f, 54.26741f},
      {"vertical wall", 50.0f, 54.0f, 26.0f, 54.0f},
      {"vertical wall, exit beyond a ground point", 50.0f, 54.0f, 26.0f, 57.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c.foot_x = 50.0f;
    c.foot_y = 25.0f;
    c.head_x = k.head_x;
    c.head_y = 32.62f;
    set_layer_line(0, {{0.0f, 50.0f, k.head_x, 57.0f, 100.0f}, {25.0f, 25.0f, 32.62f, 33.5f, 34.0f}});
    real y_e = 0.0f;
    int32 flag = 0;
    calc::ground_level_at(k.x_e, y_e, flag);
    real x_m = 0.0f, y_m = 0.0f;
    EXPECT_FALSE(calc::back_plane_meets_face(50.0f, 25.0f, k.x_b, k.y_b, k.x_e, y_e, x_m, y_m));
    // The triangles from the head, summed in their order.
    real w_hand = 0.0f, part = 0.0f, phi_back = 0.0f, c_back = 0.0f, phi_base = 0.0f, c_base = 0.0f;
    real cx = k.head_x, cy = 32.62f;
    if (k.x_e > 57.0f) {
      calc::weigh_triangle(cx, cy, 57.0f, 33.5f, k.x_b, k.y_b, part);
      w_hand += part;
      cx = 57.0f;
      cy = 33.5f;
    }
    calc::weigh_triangle(k.x_b, k.y_b, k.x_e, y_e, cx, cy, part, &phi_back, &c_back);
    w_hand += part;
    calc::weigh_triangle(50.0f, 25.0f, k.x_b, k.y_b, k.head_x, 32.62f, part, &phi_base, &c_base);
    w_hand += part;
    real x_c = 0.0f, w = 0.0f, phi_1 = 0.0f, c_1 = 0.0f, phi_2 = 0.0f, c_2 = 0.0f;
    core::program_state.run_status = 0;
    calc::soil_weight_behind_wall(50.0f, 25.0f, k.x_b, k.y_b, k.x_e, y_e, x_c, w, phi_1, c_1, phi_2, c_2);
    ASSERT_EQ(core::program_state.run_status, 0);
    EXPECT_GT(w, 0.0f);
    EXPECT_EQ(w, w_hand);
    EXPECT_EQ(phi_1, phi_base);
    EXPECT_EQ(c_1, c_base);
    EXPECT_EQ(phi_2, phi_back);
    EXPECT_EQ(c_2, c_back);
  }
}

}  // namespace
