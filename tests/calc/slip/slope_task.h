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
// Evaluates one trial circle as a search trial; returns its safety (0 when it is no trial).
float evaluate_circle(float x0, float y0, float radius);

}  // namespace slip_test
