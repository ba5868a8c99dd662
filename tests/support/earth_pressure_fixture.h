// The common set-up of the earth-pressure tests: one dry layer behind a vertical wall, with
// helpers for the layer lines, the layer values, the wall outline and one run.
#pragma once

#include <gtest/gtest.h>

#include "calc/earth/earth_pressure_data.h"
#include "support/polylines.h"

namespace test_support {

// Line k of the layer lines (0 the ground surface) through the points.
void set_layer_line(int k, const Points& points);
// Unit weight, buoyant unit weight, cohesion, friction angle and wall friction angle (degrees)
// of layer j.
void set_layer_values(int j, float gamma, float gamma_b, float cohesion, float phi, float delta);
// A wall outline whose back runs down the given points, then along the base and up the front.
void set_wall_outline(const Points& back, float thickness);

// A clean state with messages on and document output; one wall section; one layer (gamma 20,
// gamma' 10, no cohesion, phi 30, no wall friction) under level ground at 6 from x 0 to 30,
// its bottom at -5; the wall back from (10, 6) down to (10, 0), 0.3 m thick, 25 kN/m3; no
// groundwater, surface loads, wall forces, wall-face loads or redistribution; earth-pressure
// rules 1; sub-steps of 0.2 m, slip angle factor 1, trial wedges at 100 %, no cohesion wedge
// and no minimum earth pressure.
class EarthPressureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // One earth-pressure run of case 1 (code -1) or case 2 (code -2) from run status 0; the
  // record of its case.
  static const calc::EarthPressureCaseRecord& run(int code = -1);
};

}  // namespace test_support
