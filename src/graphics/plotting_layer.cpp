// The plotting layer: the graphics defaults, the current frame and its device
// box, the world window fitted with equal scales, the editor's zoom, and the
// transforms from world to screen or metafile coordinates and back.
#include <cmath>

#include "core/area_registry.h"
#include "core/unit_areas.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"

namespace graphics {

// Holds the mapping between world coordinates and the screen or metafile. On screen,
// set_graphics_frame stores the frame's device box, then set_world_window stores the window and
// lets fit_picture_frame derive scale and offsets from both, so the frame must come first. In
// document output the metafile transforms stretch the window over the pixel size in the sketch
// state and ignore plot_scale. Functions that change the window also renew window_empty, which
// draw_text_label reads.
thread_local constinit PlotState plot_state{};
PELLISTO_RESET_AREA(plot_state);
PELLISTO_UNIT_AREA(plot_state);
OutputGraphic output_graphic{};
PELLISTO_RESET_AREA(output_graphic);

namespace {

core::SketchState& sketch() { return core::program_state.sketch_state; }
bool document_output() { return core::program_state.output_mode == 2; }

struct PaletteEntry {
  int32 index;
  real red, green, blue;
};

constexpr PaletteEntry basic_palette[] = {
    {1, 0.0f, 0.0f, 0.0f},     {2, 0.0f, 0.0f, 0.75f},  {3, 0.0f, 0.75f, 0.0f},    {4, 0.0f, 0.75f, 0.75f},
    {5, 0.75f, 0.0f, 0.0f},    {6, 0.75f, 0.0f, 0.75f}, {7, 0.6f, 0.35f, 0.0f},    {8, 0.75f, 0.75f, 0.75f},
    {9, 0.5f, 0.5f, 0.5f},     {10, 0.0f, 0.0f, 1.0f},  {11, 0.0f, 1.0f, 0.0f},    {12, 0.0f, 1.0f, 1.0f},
    {13, 1.0f, 0.0f, 0.0f},    {14, 1.0f, 0.0f, 1.0f},  {15, 1.0f, 1.0f, 0.0f},    {16, 1.0f, 1.0f, 1.0f},
    {91, 0.7f, 0.7f, 0.7f},    {92, 0.8f, 0.6f, 0.4f},  {93, 0.55f, 0.55f, 0.55f}, {94, 0.75f, 0.75f, 0.75f},
    {95, 0.95f, 0.95f, 0.95f},
};

// True when a world window of this size can be mapped (neither empty nor undefined).
bool usable_extent(real width, real height) {
  // NaN compares unequal to zero, so without the finite tests an undefined extent would pass; a
  // negative one does pass.
  return std::isfinite(width) && std::isfinite(height) && width != 0.0f && height != 0.0f;
}

void update_window_empty() {
  const PlotState& p = plot_state;
  plot_state.window_empty = usable_extent(p.world_xmax - p.world_xmin, p.world_ymax - p.world_ymin) ? 0 : 1;
}

}  // namespace

// Resets the zoom and releases a held view, so the next set_world_window takes its arguments as
// given. A grid step already set is kept; 0 counts as not set and becomes 0.001.
void init_graphics() {
  for (const PaletteEntry& e : basic_palette) gino::define_rgb(e.index, e.red, e.green, e.blue);
  gino::set_line_width(0.01f);
  gino::set_char_font(101);
  gino::set_font_weight(0);
  gino::set_error_mode(0);
  if (plot_state.grid_step == 0.0f) plot_state.grid_step = 0.001f;
  plot_state.zoom_factor = 1.0f;
  sketch().view_held = 0;
}

// Stores the bounds twice: as whole pixels for the metafile and device_to_world functions, and as
// reals for the screen scale. Mode 1 leaves the world window alone; other modes set 0..100 in x
// and, with a picture height ratio of 2, 0..50 in y. plot_scale is not refitted here.
void set_graphics_frame(int32 frame, int32 mode) {
  core::SketchState& s = sketch();
  int32 x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  gm::enq_graphics_pixel_bounds(frame, x0, x1, y0, y1);
  s.pixel_x0 = x0;
  s.pixel_width = x1 - x0;
  s.pixel_y0 = y0;
  s.pixel_height = y1 - y0;
  PlotState& p = plot_state;
  p.device_xmin = static_cast<real>(x0);
  p.device_xmax = static_cast<real>(x0 + s.pixel_width);
  p.device_ymin = static_cast<real>(y0);
  p.device_ymax = static_cast<real>(y0 + s.pixel_height);
  gm::activate_graphics_frame(frame);
  gm::set_graphics_frame_bounds(frame, p.device_xmin, p.device_xmax, p.device_ymin, p.device_ymax);
  if (mode == 1) {
    const real grey = s.graphic_editor_open == 1 ? 0.4f : 0.5f;
    gino::define_rgb(0, grey, grey, grey);
  } else {
    gino::define_rgb(0, 1.0f, 1.0f, 1.0f);
    p.world_xmin = 0.0f;
    p.world_xmax = 100.0f;
    p.world_ymin = 0.0f;
    p.world_ymax = 100.0f;
    if (p.picture_height_ratio != 0.0f) p.world_ymax = 100.0f / p.picture_height_ratio;
    update_window_empty();
  }
  gm::clear_graphics_frame(frame);
}

// Targets other than 5 and 6 switch no frame and only record the device box in force. The recorded
// maxima give fit_world_window its screen shape.
void select_drawing_frame(int32 target, int32 /*option*/) {
  const core::SketchState& s = sketch();
  if (target == 5) {
    set_graphics_frame(s.graphic_editor_open == 1 ? s.editor_frame : s.sketch_frame, 1);
  } else if (target == 6) {
    set_graphics_frame(s.calculation_frame, 1);
  }
  plot_state.selected_frame_ymax = plot_state.device_ymax;
  plot_state.selected_frame_xmax = plot_state.device_xmax;
}

void set_world_window(real xmin, real xmax, real ymin, real ymax) {
  PlotState& p = plot_state;
  const core::SketchState& s = sketch();
  // A held view ignores the four arguments, which keeps a zoomed window when the caller passes its
  // full window again.
  if (s.view_held == 0) {
    p.world_xmin = xmin;
    p.world_xmax = xmax;
    p.world_ymin = ymin;
    p.world_ymax = ymax;
  }
  if (p.zoom_factor == 1.0f) {
    p.saved_window[1] = p.world_xmin;
    p.saved_window[2] = p.world_xmax;
    p.saved_window[3] = p.world_ymin;
    p.saved_window[4] = p.world_ymax;
  }
  // The zoomed size comes from saved_window, not from the present window, so repeated calls at one
  // factor do not shrink it further: a saved width of 100 at zoom 2 gives 50 each time, before the
  // fit below.
  if (s.graphic_editor_open == 1 && p.zoom_factor != 1.0f) {
    const real cx = (p.world_xmin + p.world_xmax) * 0.5f;
    const real cy = (p.world_ymin + p.world_ymax) * 0.5f;
    const real hx = (p.saved_window[2] - p.saved_window[1]) * 0.5f / p.zoom_factor;
    const real hy = (p.saved_window[4] - p.saved_window[3]) * 0.5f / p.zoom_factor;
    p.world_xmin = cx - hx;
    p.world_xmax = cx + hx;
    p.world_ymin = cy - hy;
    p.world_ymax = cy + hy;
  }
  fit_picture_frame();
}

void fit_picture_frame() {
  PlotState& p = plot_state;
  p.offset_x = 0.0f;
  p.offset_y = 0.0f;
  p.plot_scale = 1.0f;
  update_window_empty();
  const real device_width = p.device_xmax - p.device_xmin;
  const real device_height = p.device_ymax - p.device_ymin;
  if (device_width == 0.0f || device_height == 0.0f) return;
  // A window without width or height has no shape to fit: nothing is drawn into it.
  if (p.window_empty == 1) return;
  const real frame_shape = device_height > 0.0f ? device_width / device_height : 1.0f;
  const real window_width = p.world_xmax - p.world_xmin;
  const real window_height = p.world_ymax - p.world_ymin;
  const real window_shape = window_height > 0.0f ? window_width / window_height : 1.0f;
  // The window is relatively wider than the frame, so the width sets the scale and the window
  // grows upward. A window of 100 by 20 in a frame of 400 by 200 has shapes 5 and 2: its height
  // becomes 50 and the scale 4.
  if (window_shape >= frame_shape) {
    p.world_ymax = p.world_ymin + window_height * window_shape / frame_shape;
    p.plot_scale = device_width / window_width;
    p.offset_x = 0.0f;
    p.offset_y = (device_height - (p.world_ymax - p.world_ymin) * p.plot_scale) * 0.5f;
  } else {
    // The picture is centred by widening the window on both sides: the window then spans
    // exactly the frame, so what is drawn at its right edge stays inside the frame.
    p.plot_scale = device_height / window_height;
    p.offset_y = 0.0f;
    p.offset_x = 0.0f;
    const real new_width = window_width * frame_shape / window_shape;
    p.world_xmin = p.world_xmin - (new_width - window_width) * 0.5f;
    p.world_xmax = p.world_xmin + new_width;
  }
  update_window_empty();
}

// Enlarges the caller's bounds to the picture's height-to-width ratio and stores them as the world
// window. Missing height is added at the top, missing width at the left. On an unusable extent or
// ratio the bounds stay unchanged. plot_scale and the offsets are left to fit_picture_frame.
void fit_world_window(real& xmin, real& xmax, real& ymin, real& ymax) {
  PlotState& p = plot_state;
  const core::SketchState& s = sketch();
  real a = 0.0f;
  if (document_output()) {
    if (s.pixel_width != 0) a = static_cast<real>(s.pixel_height) / static_cast<real>(s.pixel_width);
  } else if (p.selected_frame_xmax != 0.0f) {
    a = p.selected_frame_ymax / p.selected_frame_xmax;
  }
  const real width = xmax - xmin;
  const real height = ymax - ymin;
  // A one-point or zero-width picture, or a frame without a shape, has nothing to fit: the
  // world window is marked empty and the primitives draw nothing until the next window.
  if (!usable_extent(width, height) || !std::isfinite(a) || a <= 0.0f) {
    p.window_empty = 1;
    return;
  }
  const real c = height / width;
  if (a > c) {
    ymax = ymin + (ymax - ymin) * a / c;
  } else {
    xmin = xmax - (xmax - xmin) * c / a;
  }
  const real dx = xmax - xmin;
  const real dy = ymax - ymin;
  // A margin of a tenth on every side keeps the ratio: 0..10 by 0..5 becomes -1..11 by -0.5..5.5.
  // xmin and ymax are counted from edges already moved, hence the two tenths.
  xmax = xmax + dx / 10.0f;
  xmin = xmax - dx - 2.0f * dx / 10.0f;
  ymin = ymin - dy / 10.0f;
  ymax = ymin + dy + 2.0f * dy / 10.0f;
  // The chosen scale replaces the fit: 100 gives a window 21.7 wide and 16.05 high, counted from
  // the right and lower edges whatever the picture's extent.
  if (s.large_picture == 1 && s.large_picture_scale > 0) {
    const real n = static_cast<real>(s.large_picture_scale);
    xmin = xmax - 21.7f * n / 100.0f;
    ymax = ymin + 16.05f * n / 100.0f;
  }
  p.world_xmin = xmin;
  p.world_xmax = xmax;
  p.world_ymin = ymin;
  p.world_ymax = ymax;
  update_window_empty();
}

real world_to_screen_x(real x) {
  const PlotState& p = plot_state;
  return p.device_xmin + p.offset_x + (x - p.world_xmin) * p.plot_scale;
}

real world_to_screen_y(real y) {
  const PlotState& p = plot_state;
  return p.device_ymin + p.offset_y + (y - p.world_ymin) * p.plot_scale;
}

// Each axis is mapped on its own, so equal scales in x and y depend on the window having the
// picture's shape, as fit_world_window gives it.
real world_to_metafile_x(real x) {
  const PlotState& p = plot_state;
  const real width = p.world_xmax - p.world_xmin;
  if (width == 0.0f) return 0.0f;
  return (x - p.world_xmin) / width * static_cast<real>(sketch().pixel_width);
}

real world_to_metafile_y(real y) {
  const PlotState& p = plot_state;
  const real height = p.world_ymax - p.world_ymin;
  if (height == 0.0f) return 0.0f;
  return (y - p.world_ymin) / height * static_cast<real>(sketch().pixel_height);
}

real device_to_world_x(int32 px) {
  const PlotState& p = plot_state;
  const core::SketchState& s = sketch();
  if (s.pixel_width == 0) return p.world_xmin;
  return p.world_xmin +
         static_cast<real>(px - s.pixel_x0) / static_cast<real>(s.pixel_width) * (p.world_xmax - p.world_xmin);
}

// Pixel rows count downward and world y upward: row pixel_y0 gives world_ymax, row pixel_y0 +
// pixel_height gives world_ymin.
real device_to_world_y(int32 py) {
  const PlotState& p = plot_state;
  const core::SketchState& s = sketch();
  if (s.pixel_height == 0) return p.world_ymin;
  return p.world_ymin + static_cast<real>(s.pixel_y0 + s.pixel_height - py) / static_cast<real>(s.pixel_height) *
                            (p.world_ymax - p.world_ymin);
}

// Adding 0.5 before the cast rounds a non-negative result: design column 320 of 640 in a picture
// 1600 wide gives 800.
int32 scale_design_x(int32 v) {
  if (!document_output()) return v;
  return static_cast<int32>(static_cast<real>(v) / 640.0f * static_cast<real>(sketch().pixel_width) + 0.5f);
}

int32 scale_design_y(int32 v) {
  if (!document_output()) return v;
  return static_cast<int32>(static_cast<real>(v) / 350.0f * static_cast<real>(sketch().pixel_height) + 0.5f);
}

// Leaves the window itself as it is; the new factor takes effect at the next set_world_window.
// Stepping back to 1 releases the view, and step 0 also marks the editor as open.
void set_graphics_zoom(int32 step, int32 /*frame*/) {
  PlotState& p = plot_state;
  core::SketchState& s = sketch();
  if (step == 1 || step == -1) {
    // Beyond 4096 the window (a few millimetres) is finer than single-precision coordinates of
    // a cross-section resolve; below 1/4096 the picture is a dot. A step past them keeps the zoom.
    constexpr real greatest_zoom = 4096.0f;
    constexpr real least_zoom = 1.0f / greatest_zoom;
    if (step == 1 && p.zoom_factor < greatest_zoom) p.zoom_factor *= 2.0f;
    if (step == -1 && p.zoom_factor > least_zoom) p.zoom_factor *= 0.5f;
    s.view_held = p.zoom_factor != 1.0f ? 1 : 0;
  } else if (step == 0) {
    p.zoom_factor = 1.0f;
    s.view_held = 0;
    s.graphic_editor_open = 1;
  }
}

void set_drawing_option(int32 /*option*/) {}

// Opens a side without length to 2 units, 5..5 becoming 4..6, because fit_world_window treats such
// a box as empty.
void widen_degenerate_box(real& xmin, real& xmax, real& ymin, real& ymax) {
  if (xmin == xmax && ymin == ymax) {
    xmin -= 1.0f;
    xmax += 1.0f;
    ymin -= 1.0f;
    ymax += 1.0f;
  }
  if (xmin == xmax) {
    xmin -= 1.0f;
    xmax += 1.0f;
  }
  if (ymin == ymax) {
    ymin -= 1.0f;
    ymax += 1.0f;
  }
}

void fit_box_to_ratio(real r, real& xmin, real& xmax, real& ymin, real& ymax) {
  const real w = xmax - xmin;
  const real h = 1.1f * (ymax - ymin);
  real big_w = 0.0f, big_h = 0.0f;
  if (w * r > h) {
    big_w = w;
    big_h = w * r;
  } else {
    big_w = h / r;
    big_h = h;
  }
  xmin = xmax - big_w - big_w / 10.0f;
  xmax = xmax + big_w / 10.0f;
  ymin = ymin - big_h / 10.0f;
  ymax = ymin + big_h + 2.0f * big_h / 10.0f;
}

}  // namespace graphics
