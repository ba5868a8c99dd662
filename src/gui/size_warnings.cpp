// A word in the status bar when a length typed on the page "Wand" is larger than the whole model
// is wide (a nail of 80 m in a cross-section of 60 m, a wall 100 m thick): such a value is taken,
// as its field's limits allow, but it is most likely a slip of the keyboard.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/widget_handles.h"
#include "gui/wall_sections.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

// The warning last shown and the text of pane 0 it covered.
std::string shown_warning;
std::string covered_text;

std::string metres(real value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string s = text;
  std::replace(s.begin(), s.end(), '.', ',');
  return s + " m";
}

// The width of the model: the span of every point of the ground surfaces and the layer lines;
// 0 when there is no line of two points.
real model_width() {
  bool any = false;
  real left = 0.0f, right = 0.0f;
  auto take = [&](real x) {
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x) : x;
    any = true;
  };
  const task::LayerLines& lines = task::layer_lines;
  const int32 layers = std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 k = 0; k <= layers; ++k)
    for (int32 p = 1; p <= std::clamp(lines.point_count[k], 0, task::max_points); ++p) take(lines.line_x[k][p]);
  const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  for (int32 p = 1; p <= std::clamp(initial.point_count, 0, task::max_points); ++p) take(initial.x[p]);
  return any ? right - left : 0.0f;
}

// The first length of the current section that is larger than the model is wide, as a warning.
std::string size_warning() {
  const real width = model_width();
  if (width <= 0.0f) return {};
  const task::CurrentWallSection& s = task::current_wall_section;
  // Short enough for the status bar's first pane.
  const std::string beyond = " > Modellbreite " + metres(width);
  if (s.wall_thickness > width) return "Wanddicke " + metres(s.wall_thickness) + beyond;
  if (s.nail_length > width) return "Nagellänge " + metres(s.nail_length) + beyond;
  if (s.anchor_length > width) return "Ankerlänge " + metres(s.anchor_length) + beyond;
  const int32 rows = std::clamp(s.current_row_count, 0, task::max_rows);
  for (int32 r = 1; r <= rows; ++r) {
    const real length = s.nail_row_table[r][task::col_length];
    if (length > width)
      return "Reihe " + std::to_string(r) + ": Länge " + metres(length) + beyond;
  }
  return {};
}

}  // namespace

void warn_of_sizes_beyond_model() {
  const int32 bar = core::master_window_widgets.status_bar;
  if (bar == 0) return;
  const std::string warning = size_warning();
  const std::string shown = gm::enq_status_bar_text(bar, 0);
  const bool showing = !shown_warning.empty() && shown == shown_warning;
  if (warning.empty()) {
    if (showing) gm::set_status_bar_text(bar, 0, covered_text);
    shown_warning.clear();
    return;
  }
  if (!showing) covered_text = shown;
  shown_warning = warning;
  gm::set_status_bar_text(bar, 0, warning);
}

}  // namespace gui
