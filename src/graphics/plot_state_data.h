// The plotting layer's state: world window, device box, scale and offsets of the
// current frame, the current plot point, the shared vertex buffers and the editor's
// zoom; the list of edit points the editor marks; and the name of the metafile being drawn.
// Data only.
#pragma once

#include <string>

#include "core/fixed_array.h"
#include "core/types.h"

namespace graphics {

inline constexpr int max_polygon_vertices = 1000;
inline constexpr int max_edit_points = 1000;
inline constexpr int metafile_name_length = 512;

struct PlotState {
  // The world window mapped onto the current frame.
  real world_xmin;
  real world_xmax;
  real world_ymin;
  real world_ymax;
  // The device box of the current frame (its pixel bounds as reals).
  real device_xmin;
  real device_xmax;
  real device_ymin;
  real device_ymax;
  // The current plot point (world); a library picture keeps its pen here in device units.
  real current_x;
  real current_y;
  // Device units per world unit, equal in x and y.
  real plot_scale;
  // Device offsets that centre the picture in the frame.
  real offset_x;
  real offset_y;
  // device_xmax and device_ymax of the frame chosen last by select_drawing_frame.
  real selected_frame_xmax;
  real selected_frame_ymax;
  // Height ratio of the library picture read last (0 before any).
  real picture_height_ratio;
  // Vertex buffers of polygons, rectangles and circles (world).
  core::fixed_array<real, 1, max_polygon_vertices, "polygon_x"> polygon_x;
  core::fixed_array<real, 1, max_polygon_vertices, "polygon_y"> polygon_y;
  // Snap step of the graphic editor; 0.001 when none was set.
  real grid_step;
  // The world window (xmin, xmax, ymin, ymax) in force when the zoom factor was last 1.
  core::fixed_array<real, 1, 4, "saved_window"> saved_window;
  // Zoom of the graphic editor: 1 or a power of two.
  real zoom_factor = 1.0f;
  // 1 while the world window has no width or no height (a one-point or zero-width
  // picture): the primitives and labels then draw nothing.
  int32 window_empty;
};

// Points marked on a drawing (world metres), 1 to count: the graphic editor's edit points.
struct EditPoints {
  int32 count;
  core::fixed_array<real, 1, max_edit_points, "edit_points_x"> x;
  core::fixed_array<real, 1, max_edit_points, "edit_points_y"> y;
};

// The metafile of the picture being drawn in document output.
struct OutputGraphic {
  // Full path of the metafile of the current picture (preview or document copy).
  std::string metafile_name;
  // 1 after end_output_graphic wrote the metafile completely, 0 otherwise.
  int32 metafile_complete;
  friend bool operator==(const OutputGraphic&, const OutputGraphic&) = default;
};

extern thread_local constinit PlotState plot_state;
extern OutputGraphic output_graphic;

}  // namespace graphics
