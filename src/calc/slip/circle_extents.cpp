// The extents of the circle analysis's pictures and whether there is a picture to draw into:
// the circle search reads both (it skips the drawing of trials that no frame shows).
#include <algorithm>
#include <cmath>

#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "graphics/plot_state_data.h"
#include "task/task_data.h"

namespace calc {

bool circle_picture_open() {
  const graphics::PlotState& p = graphics::plot_state;
  return p.device_xmax > p.device_xmin && p.device_ymax > p.device_ymin && p.window_empty == 0;
}

void layer_drawing_extents(int32 mode, real& x_min, real& x_max, real& y_min, real& y_max) {
  const task::LayerLines& lines = task::layer_lines;
  const int32 layers = task::soil_layer_table.layer_count;
  x_min = core::big_value;
  x_max = -core::big_value;
  y_min = core::big_value;
  if (std::abs(mode) != 12) y_max = -core::big_value;
  for (int32 l = 0; l <= layers; ++l) {
    for (int32 p = 1; p <= lines.point_count[l]; ++p) {
      x_min = std::fmin(x_min, lines.line_x[l][p]);
      x_max = std::fmax(x_max, lines.line_x[l][p]);
      y_min = std::fmin(y_min, lines.line_y[l][p]);
      y_max = std::fmax(y_max, lines.line_y[l][p]);
    }
  }
  if (mode == 11) {
    const task::CircleSearchInput& g = task::circle_search_input;
    x_min = std::fmin(x_min, g.grid_x[1]);
    x_max = std::fmax(x_max, g.grid_x[3]);
    y_max = std::fmax(y_max, g.grid_y[3]);
  }
  if (mode == 12) y_max += (y_max - y_min) / 10.0f;
  if (x_max == x_min) {
    x_min -= 1.0f;
    x_max += 1.0f;
  }
  if (y_max == y_min) {
    y_min -= 1.0f;
    y_max += 1.0f;
  }
  const graphics::PlotState& p = graphics::plot_state;
  const real device_w = p.device_xmax - p.device_xmin, device_h = p.device_ymax - p.device_ymin;
  // Without a device box the picture keeps the shape of a screen frame.
  const real a = device_w > 0.0f && device_h > 0.0f ? device_h / device_w : 0.75f;
  real w = x_max - x_min;
  real h = w * a;
  if (!(h > 1.1f * (y_max - y_min))) {
    h = 1.1f * (y_max - y_min);
    w = h / a;
  }
  x_min = x_max - 1.1f * w;
  x_max = x_max + 0.1f * w;
  if (mode > 1) y_min = y_min - h / 10.0f;
  y_max = y_min + 1.2f * h;
}

}  // namespace calc
