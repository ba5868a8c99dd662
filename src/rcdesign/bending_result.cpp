// The result step of every bending design: the strain-state words, the minimum and maximum reinforcement
// rules of both rule sets, the check of a set-aside top layer and the return to the caller's face order.
#include <algorithm>
#include <cmath>

#include "bending.h"

namespace rcdesign {

namespace {

// These markers lie outside the ranges tested in assemble_bending_result: 999.99 is not below 500
// and 99990 is not below 1, so turning a mirrored result back leaves the marked values alone.
constexpr float no_axis_depth = 999.99f;
constexpr float undefined_lever = -99.99f;
constexpr float core_lever = -999.99f;
constexpr float no_concrete_force = 99990.0f;

// A force below 0.01 counts as pure bending: the huge value avoids the division and puts the
// section on the large-eccentricity side of each limit.
double eccentricity(const bending_input_din& in) {
  return std::fabs(in.axial_force) < 0.01 ? 1e10 : std::fabs(in.moment / in.axial_force);
}

// Adds half the shortfall to each layer.
void add_half_shortfall(bending_output& out, double shortfall) {
  out.as_top += static_cast<float>(shortfall / 2);
  out.as_bottom += static_cast<float>(shortfall / 2);
}

// Runs after a raise, because the rules may lift the two sides by different amounts; the larger
// area then goes to both.
void make_symmetric(bending_output& out, const BendingWork& w) {
  if (!w.symmetric) return;
  out.as_top = out.as_bottom = std::max(out.as_top, out.as_bottom);
}

// Raises each side towards half the required total, the top side first.
void spread_minimum(bending_output& out, const BendingWork& w, double minimum) {
  // Callers ensure that the total is below the minimum, otherwise the first difference would be
  // negative and remove steel. With minimum 10, top 1 and bottom 6 the top gets min(3, 4) = 3 and
  // the bottom nothing. With top 1 and bottom 2 the top gets 4 and the bottom min(3, 3) = 3.
  const double a_top = out.as_top + w.added_above, a_bottom = out.as_bottom + w.added_below;
  double total = a_top + a_bottom;
  if (a_top < minimum / 2) {
    const double raise = std::min(minimum - total, minimum / 2 - a_top);
    out.as_top += static_cast<float>(raise);
    total += raise;
  }
  if (a_bottom < minimum / 2) out.as_bottom += static_cast<float>(std::min(minimum - total, minimum / 2 - a_bottom));
}

}  // namespace

// Finds the centroid of the concrete force for a strain plane running from eps_cu at the top to
// zero at depth h, then compares its distance from w.ys with the load eccentricity. Leaves
// core_lever for a compression force within that distance, undefined_lever otherwise; steel plays
// no part.
void uniform_compression_centroid(const bending_input_din& in, bending_output& out, const BendingWork& w) {
  out.lever_arm = undefined_lever;
  const double n = in.axial_force;
  if (std::fabs(n) < 0.01) return;
  const Plane p{in.eps_cu, -in.eps_cu / w.h};
  double force = 0, moment = 0, top = 0;
  // Strips are numbered from 1, and each one contributes the stress at its middle times its area.
  for (int i = 1; i <= w.strip_count; ++i) {
    const double mid = top + w.strip_height[i] / 2;
    const double f = concrete_stress(in, w, p.at(mid)) * w.strip_height[i] * w.strip_width[i];
    force += f;
    moment += f * mid;
    top += w.strip_height[i];
  }
  if (force == 0) return;
  const double e_core = w.ys - moment / force;
  if (n < 0 && std::fabs(in.moment / n) <= e_core) out.lever_arm = core_lever;
}

// Works with the areas found by the design, before any minimum is added, so a later raise does not
// change the depths, force or lever arm stored here.
void store_strain_state_output(const bending_input_din& in, bending_output& out, const BendingWork& w) {
  const double x = w.x;
  // Without a compression zone there is no axis or concrete force to report, so markers are
  // stored; the lever arm may still change to core_lever.
  if (x < 0.00001) {
    out.neutral_axis_depth = no_axis_depth;
    out.concrete_force = no_concrete_force;
    out.lever_arm = out.concrete_resultant_depth = undefined_lever;
    uniform_compression_centroid(in, out, w);
    return;
  }
  out.neutral_axis_depth = static_cast<float>(x);
  const Plane p = plane_through_axis(x, w.edge_strain);
  double force = 0, moment = 0, top = 0;
  for (int i = 1; i <= w.strip_count && top < x; ++i) {
    const double bottom = top + w.strip_height[i];
    const double mean = (concrete_stress(in, w, p.at(top)) + concrete_stress(in, w, p.at(bottom))) / 2;
    // The strip that holds the axis counts only down to it: from 0.10 to 0.15 with x = 0.12 the
    // part is 0.02.
    const double part = std::min(bottom, x) - top;
    const double f = mean * w.strip_width[i] * part;
    force += f;
    moment += f * (top + part / 2);
    top = bottom;
  }
  out.concrete_force = static_cast<float>(force);
  out.concrete_resultant_depth = static_cast<float>(force != 0 ? moment / force : 0.0);
  // With the axis at or below w.deepest there is no tension layer to measure a lever arm from; the
  // concrete force and its depth stay as computed.
  if (x >= w.deepest) {
    uniform_compression_centroid(in, out, w);
    return;
  }
  double tension = 0, tension_moment = 0, compression = 0, compression_moment = 0;
  // Tension strain is positive, so the sign sorts each layer into one of the two resultants.
  auto add_layer = [&](double y, double area) {
    const double eps = p.at(y);
    const double f = steel_stress(in, w, eps) * area;
    if (eps >= 0) {
      tension += f;
      tension_moment += f * y;
    } else {
      compression += f;
      compression_moment += f * y;
    }
  };
  add_layer(in.cover_top, out.as_top);
  add_layer(w.d, out.as_bottom);
  for (size_t j = 0; j < w.layer_depth.size(); ++j) add_layer(w.layer_depth[j], w.layer_area[j]);
  // Also keeps the division by the tension force below away from zero.
  if (std::fabs(tension) < 0.001) {
    uniform_compression_centroid(in, out, w);
    return;
  }
  // Concrete and compressed steel share one centroid. If it lies at 0.08 and that of the tension
  // steel at 0.45, the lever arm is 0.37.
  const double a_c = (force * out.concrete_resultant_depth + compression_moment) / (compression + force);
  const double a_t = tension_moment / tension;
  out.lever_arm = static_cast<float>(std::fabs(a_t - a_c));
}

// Returns 0 when nothing changes, 1 when the maximum is exceeded and 4 when the minimum applied.
// Added layers count towards the total, but only the two designed areas are raised.
int check_din_minimum_reinforcement(const bending_input_din& in, bending_output& out, BendingWork& w) {
  const double e = eccentricity(in), n = in.axial_force;
  const bool compression_member = n < 0 && e <= 3.5 * w.h;
  // For an area of 0.2 the maximum is 0.018 for a compression member and 0.016 otherwise.
  const double maximum = (compression_member ? 0.09 : 0.08) * w.ac;
  // Reads the output afresh on each call, so the test after a raise sees the new areas.
  auto total = [&] { return out.as_top + w.added_above + out.as_bottom + w.added_below; };
  if (in.user_minimum_on) {
    // The user minimum replaces the code minimum, never the maximum.
    const double minimum = w.ac * in.user_minimum_percent / 100;
    int result = 0;
    if (total() <= minimum) {
      add_half_shortfall(out, minimum - total());
      result = 4;
    }
    return total() > maximum ? 1 : result;
  }
  if (total() > maximum) return 1;
  if (!compression_member) return 0;
  // With a force of -2000 and fyd of 400000 the minimum is 0.15 * 2000 / 400000 = 0.00075.
  const double minimum = 0.15 * std::fabs(n) / in.fyd;
  if (total() >= minimum) return 0;
  w.governing_minimum = minimum;
  add_half_shortfall(out, minimum - total());
  make_symmetric(out, w);
  return 4;
}

// Uses the same return codes as the DIN check. ts must be the sum of the tension forces of the
// layers below the axis, as formed in assemble_bending_result, because it is the divisor of the
// width average.
int check_reinforcement_limits(const bending_input_din& in, bending_output& out, double ts, BendingWork& w) {
  const double e = eccentricity(in), n = in.axial_force, h = w.h, ac = w.ac, fyd = in.fyd;
  const int type = in.section->section_type;
  const double a_top = out.as_top + w.added_above, a_bottom = out.as_bottom + w.added_below;
  const double total = a_top + a_bottom;
  if (in.user_minimum_on) {
    const double minimum = ac * in.user_minimum_percent / 100;
    if (total > minimum) return total > 0.08 * ac ? 1 : 0;
    add_half_shortfall(out, minimum - total);
    // After the raise the total equals the minimum, so testing the minimum against the maximum is
    // enough.
    return minimum > 0.08 * ac ? 1 : 4;
  }
  if (total > 0.08 * ac) return 1;
  // At large eccentricity each side has its own limit of half the overall maximum.
  if (e >= 2 * h && (a_top > 0.04 * ac || a_bottom > 0.04 * ac)) return 1;
  const bool slab = type == 1 || (type == 2 && in.section->dimensions[0] > 4 * h);
  if (slab && n < 0 && e < 2 * h && total > 0.04 * ac) return 1;

  // Width of the tension zone, weighted by the tension forces of the layers below the neutral axis.
  double bt = 0;
  if (type == 1) {
    bt = 1.0;
  } else if (type == 2) {
    bt = in.section->dimensions[0];
  } else if (ts < 1e-11) {
    // Without a noticeable tension force the average would divide by almost zero, so the width at
    // the bottom layer is used.
    bt = strip_width_at_depth(w, w.d);
  } else {
    auto weighted = [&](double y, double area) {
      return y > w.x ? strip_width_at_depth(w, y) * area * proportional_layer_stress(in, w, y) : 0.0;
    };
    double sum = weighted(in.cover_top, out.as_top) + weighted(w.d, out.as_bottom);
    for (size_t j = 0; j < w.layer_depth.size(); ++j) sum += weighted(w.layer_depth[j], w.layer_area[j]);
    // Forces of 300 at width 0.3 and 100 at width 0.5 give (90 + 50) / 400 = 0.35.
    bt = sum / ts;
  }
  // Kept to tell at the end whether a rule really changed an area; only then is 4 returned.
  const float before_top = out.as_top, before_bottom = out.as_bottom;
  if (n < 0 && e <= 2 * h) {
    const double minimum = std::max(0.0028 * ac, 0.15 * std::fabs(n) / fyd);
    if (total < minimum) {
      w.governing_minimum = minimum;
      spread_minimum(out, w, minimum);
      make_symmetric(out, w);
    }
  }
  if (e >= 2 * h) {
    // Types 3 and 4 take a deeper tension zone of 0.65 h instead of half the depth.
    const double zf = (type == 3 || type == 4) ? 0.65 * h : h / 2;
    double minimum = std::max(std::fabs(1220 * bt * zf / fyd), 0.0028 * bt * zf);
    const double fcd = std::fabs(in.fcd);
    // The two ranges exclude each other, so at most one factor applies: 25000 gives 1.15 and 30000
    // gives 1.3.
    if (fcd > 22500 && fcd <= 27500) minimum *= 1.15;
    if (fcd > 27500) minimum *= 1.3;
    // Recorded even when the bottom layer already suffices, unlike in the other two branches. The
    // minimum concerns the bottom side alone, so steel at the top does not count towards it.
    w.governing_minimum = minimum;
    const double bottom_now = out.as_bottom + w.added_below;
    if (bottom_now < minimum) {
      out.as_bottom += static_cast<float>(minimum - bottom_now);
      make_symmetric(out, w);
    }
  }
  if (n > 0 && e <= 2 * h) {
    const double minimum = std::max(std::fabs(1525 * bt * h / fyd), 0.0035 * bt * h);
    if (total < minimum) {
      w.governing_minimum = minimum;
      spread_minimum(out, w, minimum);
      make_symmetric(out, w);
    }
  }
  return out.as_top != before_top || out.as_bottom != before_bottom ? 4 : 0;
}

// The order is fixed: the strain state and designed areas are stored first, then the rules may
// raise the areas, and only then are the results turned back, so the rules work in the orientation
// of the design.
void assemble_bending_result(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w) {
  store_strain_state_output(in, out, w);
  // Stored in the caller's face order straight away, before the minimum rules touch the areas.
  out.as_top_designed = w.mirrored ? out.as_bottom : out.as_top;
  out.as_bottom_designed = w.mirrored ? out.as_top : out.as_bottom;

  double ts = 0;
  // Uses the same layers and stresses as the width average in check_reinforcement_limits, so that
  // its weights add up to one.
  auto tension = [&](double y, double area) {
    if (y > w.x) ts += proportional_layer_stress(in, w, y) * area;
  };
  tension(in.cover_top, out.as_top);
  tension(w.d, out.as_bottom);
  for (size_t j = 0; j < w.layer_depth.size(); ++j) tension(w.layer_depth[j], w.layer_area[j]);

  int rule = 0;
  if (din_laws(in))
    rule = check_din_minimum_reinforcement(in, out, w);
  else if (input_rules(in))
    rule = check_reinforcement_limits(in, out, ts, w);
  // Only the one field is written, so other status values set by the design remain.
  if (rule == 1) status.error_code = 2;
  if (rule == 4) status.warning_code = 1;

  if (w.top_set_aside) {
    in.cover_top = static_cast<float>(w.saved_cover_top);
    // Undoes the face swap made above to get the area of the design's own top layer before the
    // minimum. More than a trace there contradicts setting the layer aside and ends in error 4.
    const float designed_top = w.mirrored ? out.as_bottom_designed : out.as_top_designed;
    if (designed_top > 1e-6f) {
      if (w.mirrored) mirror_strip_model(in, w);
      set_status(status, 1, 4, 0);
      return;
    }
  }
  if (w.mirrored) {
    // Depths are measured from the other face: with h = 0.5 an axis at 0.12 becomes 0.38. The
    // lever arm is a distance and needs no change.
    if (out.neutral_axis_depth < 500) out.neutral_axis_depth = static_cast<float>(w.h - out.neutral_axis_depth);
    if (out.concrete_force < 1.0f)
      out.concrete_resultant_depth = static_cast<float>(w.h - out.concrete_resultant_depth);
    mirror_strip_model(in, w);
    std::swap(out.as_top, out.as_bottom);
  }
}

}  // namespace rcdesign
