// A slope task for the circle tests: a ground surface over one soil layer, a facing of no
// weight at the toe, global safety and every factor 1, no water, loads or rows.
#pragma once

#include <utility>
#include <vector>

namespace slip_test {

using Points = std::vector<std::pair<float, float>>;

struct Soil {
  float gamma;
  float cohesion;
  float friction_degrees;
};

// The ground surface `ground` (increasing x) with the toe at point `toe`, the bottom of the
// one layer at `bottom`; the facing is `facing` high and thick.
void set_slope_task(const Points& ground, int toe, float bottom, const Soil& soil, float facing = 0.01f);
// Appends a row of section 1 to the list of all rows: its head, length, anchor body (0 for a
// nail), force per metre of nail, anchor force and inclination (degrees).
void add_row(float head_x, float head_y, float length, float body, float per_metre, float anchor_force,
             float inclination = 10.0f);
// Level groundwater at `level` over the whole ground.
void add_level_water(float level);
// An area load of `q` from x_start to x_end, variable or permanent.
void add_area_load(float x_start, float x_end, float q, bool variable);
// The centre grid of the circle search: corners P1 and P3 and the divisions both ways.
void set_grid(float x1, float y1, float x3, float y3, int divisions);
// Evaluates one trial circle as a search trial; returns its safety (0 when it is no trial).
float evaluate_circle(float x0, float y0, float radius);

// A trial circle over the slope of the ACADS task for the tests of its slices.
enum class SliceWater { none, toe, high };
struct SliceCase {
  const char* name;
  float x0, y0, radius;
  // 1; 2 with a boundary at y = 31 between a soil of 20 and one of 30 degrees; 3 with a
  // sloping boundary of several segments above it, so that one group of slices lies in
  // several layers.
  int layers;
  float bottom;     // the lowest boundary, once the arc is found
  float facing;     // height and thickness of the facing of 25 kN/m3 (thick: slices cross it)
  float arc_widen;  // the arc ends moved out beyond the ground cuts (bases above the ground)
  float widest;     // the widest slice
  SliceWater water;
  bool partial;  // partial factors, the water factors of the two sides apart
};
// Sets up the task of a case and its circle up to its arc, the arc's ends moved out and the
// lowest boundary set; the circle's slices not yet divided.
void set_slice_case(const SliceCase& c);
// Circles through the toe and the crest, one that barely dips under the surface, ones cut by
// one or two boundaries, ones below the lowest boundary, arcs reaching past the ground cuts,
// a heavy facing that several slices cross next to ones that do not, with and without water,
// and slice counts that leave rests after groups of 16, 8 and 4 slices.
const std::vector<SliceCase>& slice_cases();
// The slice steps of the circle up to the weights: the division, the layer and water levels,
// the bases and the water on the ground.
void slice_steps_before_weights();

}  // namespace slip_test
