// The calculation's calls of the pictures it draws while it runs, each through its hook.
#include "calc/run/picture_hooks.h"

#include "calc/block/block_check.h"
#include "calc/slip/slip_circles.h"

namespace calc {

// The table is a function-local static, built with null pointers on the first call and kept until
// the program ends. The reference leads to that one table, so a hook assigned through it takes
// effect from the next draw call below.
PictureHooks& picture_hooks() {
  static PictureHooks hooks;
  return hooks;
}

namespace {

// The pointer is taken by value, so the test and the call use the same one even if the table
// changes in between. A skipped hook gives the caller no sign.
template <typename Hook, typename... Args>
void call(Hook hook, Args... args) {
  if (hook != nullptr) hook(args...);
}

}  // namespace

void draw_system_during_calculation(int32 iteration) {
  call(picture_hooks().draw_system_during_calculation, iteration);
}
void draw_polygonal_slip_result(int32 stage, int32 mode) {
  call(picture_hooks().draw_polygonal_slip_result, stage, mode);
}
void draw_circle_centre_marker(int32 colour) { call(picture_hooks().draw_circle_centre_marker, colour); }
void draw_slip_arc_line(int32 colour) { call(picture_hooks().draw_slip_arc_line, colour); }
void draw_trial_circle_picture(int32 stage, int32 output) {
  call(picture_hooks().draw_trial_circle_picture, stage, output);
}
// The values go on by position, and int32 and real convert into each other silently, so a swapped
// order would still compile.
void set_circle_picture_window(int32 mode, real x_share, real y_share) {
  call(picture_hooks().set_circle_picture_window, mode, x_share, y_share);
}
void set_circle_search_window() { call(picture_hooks().set_circle_search_window); }
void draw_search_centre_marker(real x, real y) { call(picture_hooks().draw_search_centre_marker, x, y); }
void draw_circle_caption(int32 colour) { call(picture_hooks().draw_circle_caption, colour); }
// Here mode is a real, unlike the int32 mode of the other hooks, and reaches the hook unrounded.
void draw_bearing_picture(real mode) { call(picture_hooks().draw_bearing_picture, mode); }
void draw_bearing_surface_line(int32 footing_colour, int32 wedge_colour) {
  call(picture_hooks().draw_bearing_surface_line, footing_colour, wedge_colour);
}
void draw_bearing_failure_line(int32 colour) { call(picture_hooks().draw_bearing_failure_line, colour); }
void draw_bearing_closing_line(int32 colour) { call(picture_hooks().draw_bearing_closing_line, colour); }
void draw_bearing_captions(int32 record, int32 mode) { call(picture_hooks().draw_bearing_captions, record, mode); }
void draw_bearing_case_results() { call(picture_hooks().draw_bearing_case_results); }

}  // namespace calc
