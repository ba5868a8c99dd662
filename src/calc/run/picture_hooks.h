// The pictures the calculation draws while it runs: the cross-section of the current stage,
// the trial surfaces and circles, the bearing check's pictures. They live above the
// calculation; the pictures set these hooks (pictures::install_calculation_pictures), and
// the calculation calls them through the functions of its own headers, which draw nothing
// while no hook is set.
#pragma once

#include "core/types.h"

namespace calc {

struct PictureHooks {
  void (*draw_system_during_calculation)(int32 iteration) = nullptr;
  void (*draw_polygonal_slip_result)(int32 stage, int32 mode) = nullptr;
  void (*draw_circle_centre_marker)(int32 colour) = nullptr;
  void (*draw_slip_arc_line)(int32 colour) = nullptr;
  void (*draw_trial_circle_picture)(int32 stage, int32 output) = nullptr;
  void (*set_circle_picture_window)(int32 mode, real x_share, real y_share) = nullptr;
  void (*set_circle_search_window)() = nullptr;
  void (*draw_search_centre_marker)(real x, real y) = nullptr;
  void (*draw_circle_caption)(int32 colour) = nullptr;
  void (*draw_bearing_picture)(real mode) = nullptr;
  void (*draw_bearing_surface_line)(int32 footing_colour, int32 wedge_colour) = nullptr;
  void (*draw_bearing_failure_line)(int32 colour) = nullptr;
  void (*draw_bearing_closing_line)(int32 colour) = nullptr;
  void (*draw_bearing_captions)(int32 record, int32 mode) = nullptr;
  void (*draw_bearing_case_results)() = nullptr;
};

// The hooks in force; set once when the program starts.
PictureHooks& picture_hooks();

// The cross-section of the current stage while the calculation runs (iteration 0 a plain
// redraw, > 0 with the nail-length iteration number, -1 in the calculation frame itself).
void draw_system_during_calculation(int32 iteration);
// The stored polygonal slip surface of a stage for the result set in hand: mode 1 during a
// search (caption, value and rows), 2 the surface and its value, 3 also the rows.
void draw_polygonal_slip_result(int32 stage, int32 mode);

}  // namespace calc
