// The bending design of circular sections: a base reinforcement on a ring and the designed reinforcement
// spread over an arc, found by repeated designs of the section with the arc bars as given layers.
#include <cmath>
#include <vector>

#include "bending.h"

namespace rcdesign {

namespace {

// Finds the reinforcement of a circular section by running the general bending design repeatedly
// on an inner copy of the input. The copy carries the arc bars, the ring bars and the caller's
// layers as given layers, and the two layers the design adds show how much steel is still lacking.
// The arc total is bracketed between a lower and an upper bound and halved until that remainder is
// small against the arc. The ring is never changed; it is reported as the top result, the arc as
// the bottom result.
constexpr double pi = 3.14159265358979;
constexpr float failed_inner_design = 0.099999f;

double radians(double degrees) { return degrees * pi / 180; }

}  // namespace

// Areas are made positive in the caller's array itself, and the work vectors are then refilled, so
// their former contents are lost. A count of 0 leaves both vectors empty.
void load_added_layers(bending_input_din& in, BendingWork& w) {
  const int32_t count = in.added_layer_count;
  w.layer_depth.assign(count, 0.0);
  w.layer_area.assign(count, 0.0);
  for (int32_t j = 0; j < count; ++j) {
    in.added_layer_areas[j] = std::fabs(in.added_layer_areas[j]);
    w.layer_depth[j] = in.added_layer_depths[j];
    w.layer_area[j] = in.added_layer_areas[j];
  }
}

int design_circular_section(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w) {
  const float diameter = in.section->dimensions[0];
  const double r = diameter / 2.0, r1 = in.cover_top, r2 = in.cover_bottom, arc = in.arc_angle;

  // The inner design: the circle with the arc positions, the ring bars and the caller's layers as given layers.
  bending_input_din copy{};
  copy.design_mode = in.design_mode;
  copy.option_flags = in.option_flags;
  copy.fcd = in.fcd;
  copy.fyd = in.fyd;
  copy.eps_cu = in.eps_cu;
  copy.eps_su = in.eps_su;
  copy.lightweight_density = in.lightweight_density;
  // The section points at the local diameter, so the copy must not outlive this call.
  const rc_section section{6, 1, {0, 0}, &diameter};
  copy.section = &section;
  copy.user_minimum_on = in.user_minimum_on;
  copy.user_minimum_percent = in.user_minimum_percent;

  // One bar position for each started 10 degrees, with both ends of the arc occupied: 90 degrees
  // give 10 positions at a step of 10. A full circle would put the last bar on the first, so 360
  // degrees give 36 instead of 37.
  int positions = static_cast<int>(arc / 10) + 1;
  if (positions < 2) positions = 2;
  const bool full_circle = std::fabs(arc - 360) < 0.1;
  if (full_circle) --positions;
  const double step = full_circle ? arc / positions : arc / (positions - 1);

  std::vector<float> depths, areas;
  double least = 1e30, greatest = -1e30;
  for (int k = 0; k < positions; ++k) {
    // The angle is counted from the lowest point, so the arc lies symmetrically about the bottom
    // of the circle.
    const double depth = r + r2 * std::cos(radians(-arc / 2 + k * step));
    depths.push_back(static_cast<float>(depth));
    areas.push_back(0.0f);
    least = std::min(least, depth);
    greatest = std::max(greatest, depth);
  }
  // The ring is 18 bars at 20 degrees; the two at equal depth are merged, which leaves nine layers
  // from 10 to 170 degrees.
  const double ring_bar_pair = 2 * (2 * pi * r1 * in.ring_reinforcement / 18);
  for (int k = 0; k < 9; ++k) {
    depths.push_back(static_cast<float>(r + r1 * std::cos(radians(10 + 20 * k))));
    areas.push_back(static_cast<float>(ring_bar_pair));
  }
  for (int32_t j = 0; j < in.added_layer_count; ++j) {
    depths.push_back(in.added_layer_depths[j]);
    areas.push_back(in.added_layer_areas[j]);
  }
  copy.added_layer_count = static_cast<int32_t>(depths.size());
  // The copy refers to the vectors' storage: they must not grow from here on, and spread() reaches
  // the next design by writing into areas.
  copy.added_layer_depths = depths.data();
  copy.added_layer_areas = areas.data();

  // The two design layers sit on the arc's radius, at a quarter of the arc angle but at most 20
  // degrees from the vertical: 60 degrees of arc give 15.
  const double g = std::min(arc / 4, 20.0);
  const float cover = static_cast<float>(r - r2 * std::cos(radians(g)));
  const double n = in.axial_force;
  // Without axial force the eccentricity is unbounded: the widest factor, so that the upper bound of the arc
  // total can grow past what the two design layers need.
  const double e = std::fabs(n) <= 0.001 ? 1e30 : std::fabs(in.moment / n);
  const double f = e > diameter ? 1.7 : 1 + 0.7 * e / diameter;
  const double circle_area = pi * diameter * diameter / 4;

  auto spread = [&](double total) {
    for (int k = 0; k < positions; ++k) areas[k] = static_cast<float>(total / positions);
  };
  auto copy_back = [&] {
    in.fcd = copy.fcd;
    in.fyd = copy.fyd;
    in.eps_cu = copy.eps_cu;
    in.eps_su = copy.eps_su;
  };

  double arc_total = 0, lower = 0, upper = 0, designed = 0;
  for (int pass = 0;; ++pass) {
    copy.cover_top = copy.cover_bottom = cover;
    copy.moment = in.moment;
    copy.axial_force = in.axial_force;
    // A fresh work area for each pass takes over just the strip data, so the caller's layers in w
    // stay untouched.
    BendingWork inner;
    inner.strip_count = w.strip_count;
    inner.strip_height = w.strip_height;
    inner.strip_width = w.strip_width;
    load_added_layers(copy, inner);
    const int result = design_bending(copy, out, status, inner);
    copy_back();
    if (result != 0) {
      out.as_top = out.as_bottom = out.as_top_designed = out.as_bottom_designed = failed_inner_design;
      return -1;
    }
    designed = out.as_top_designed + out.as_bottom_designed;
    if (designed > circle_area) {
      set_status(status, 1, 17, 0);
      return -1;
    }
    // The first pass runs with an empty arc. If nothing is lacking, the arc stays 0; otherwise the
    // demand sets the bounds: 0.0040 with f = 1.7 gives upper 0.0068 and a first trial of 0.0034.
    if (pass == 0) {
      if (designed < 1e-6) break;
      arc_total = designed * f / 2;
      upper = designed * f;
      spread(arc_total);
      continue;
    }
    const double a = std::fabs(designed);
    // Converged when the remainder is tiny or below 2 % of the arc, and it is then added: 0.00005
    // beside 0.0051 ends at 0.00515. A remainder of zero does not end the search, as the arc may
    // then be too large.
    if ((a > 1e-9 && a < 2e-6) || (designed > 1e-9 && 100 * designed / arc_total < 2)) {
      arc_total += designed;
      break;
    }
    if (pass >= 50) {
      // A design layer left empty inside the arc means the arc cannot carry the forces.
      const double top_depth = cover, bottom_depth = diameter - cover;
      const bool empty_inside = (out.as_top_designed < 1e-6f && top_depth > least && top_depth < greatest) ||
                                (out.as_bottom_designed < 1e-6f && bottom_depth > least && bottom_depth < greatest);
      if (empty_inside) {
        set_status(status, 1, 17, 0);
      } else {
        const double change = arc_total > 0 ? 100 * a / arc_total : 0.0;
        set_status(status, 1, 19, change < 2e9 ? static_cast<int32_t>(change) : 2000000000);
      }
      return -1;
    }
    // A demand beyond the bracket widens it; otherwise a remaining demand raises the lower bound,
    // and none lowers the upper.
    if (designed + arc_total > upper)
      upper = (arc_total + designed) * f;
    else if (a >= 1e-7)
      lower = arc_total;
    else
      upper = arc_total;
    arc_total = (lower + upper) / 2;
    spread(arc_total);
  }
  const double ring_total = 2 * pi * r1 * in.ring_reinforcement;
  // Must be read before the next lines overwrite the results of the inner design.
  const double inner_final = out.as_top + out.as_bottom;
  out.as_top = out.as_top_designed = static_cast<float>(ring_total);
  out.as_bottom_designed = static_cast<float>(arc_total);
  out.as_bottom = static_cast<float>(arc_total + inner_final);
  return 0;
}

}  // namespace rcdesign
