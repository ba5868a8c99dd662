// The box of the bearing check's cross-section, which the failure body's wedge tip must lie
// in and the bearing pictures are fitted to, and the result record those pictures show.
#include <algorithm>
#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "task/task_data.h"

namespace calc {

namespace {

using core::program_state;

// Without a device box the picture keeps the shape of a screen frame.
constexpr real screen_shape = 0.75f;

}  // namespace

void bearing_picture_extents(int32 code, real& x_min, real& x_max, real& y_min, real& y_max,
                             const task::LayerLines& lines, const task::GroundwaterWorkLines& water) {
  x_min = y_min = core::big_value;
  x_max = y_max = -core::big_value;
  auto widen = [&](real x, real y) {
    x_min = std::min(x_min, x);
    x_max = std::max(x_max, x);
    y_min = std::min(y_min, y);
    y_max = std::max(y_max, y);
  };
  for (int32 l = 0; l <= std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers); ++l)
    for (int32 p = 1; p <= std::clamp<int32>(lines.point_count[l], 0, task::max_points); ++p)
      widen(lines.line_x[l][p], lines.line_y[l][p]);
  for (int32 p = 1; p <= std::clamp<int32>(water.point_count[1], 0, task::max_points); ++p)
    widen(water.x[1][p], water.y[1][p]);
  // Nothing to draw: a box about the origin.
  if (x_min > x_max) x_min = x_max = y_min = y_max = 0.0f;

  const int32 c = std::abs(code);
  if (c >= 2 && c <= 9) y_max += (y_max - y_min) / 6.0f * static_cast<real>(c);
  if (c == 10 && x_max - x_min < 1.75f * (y_max - y_min)) y_max += (y_max - y_min) / 5.0f;
  graphics::widen_degenerate_box(x_min, x_max, y_min, y_max);
  if (code < 0) return;

  const graphics::PlotState& p = graphics::plot_state;
  const core::SketchState& s = program_state.sketch_state;
  const real device_w = p.device_xmax - p.device_xmin, device_h = p.device_ymax - p.device_ymin;
  real r = device_w > 0.0f && device_h > 0.0f ? device_h / device_w : screen_shape;
  if (program_state.output_mode != 0 && s.pixel_width > 0 && s.pixel_height > 0 && s.reference_width > 0 &&
      s.reference_height > 0) {
    r = r * (static_cast<real>(s.pixel_height) / static_cast<real>(s.reference_height)) /
        (static_cast<real>(s.pixel_width) / static_cast<real>(s.reference_width));
  }
  graphics::fit_box_to_ratio(r, x_min, x_max, y_min, y_max);
}

void bearing_method_flag(int32& record) { record = record_all_loads; }

}  // namespace calc
