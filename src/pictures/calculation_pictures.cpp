// The pictures the calculation draws while it runs, set as its hooks.
#include "calc/run/picture_hooks.h"
#include "pictures/pictures.h"

namespace pictures {

// Fills the shared hook record, taken by reference, with this module's drawing functions, so the
// calculation reaches them through the hooks; a repeated call merely assigns the same functions
// again.
void install_calculation_pictures() {
  calc::PictureHooks& h = calc::picture_hooks();
  h.draw_system_during_calculation = draw_system_during_calculation;
  // The lambda gives the hook a plain two-argument signature with no return value.
  h.draw_polygonal_slip_result = [](int32 stage, int32 mode) { draw_polygonal_slip_result(stage, mode); };
  h.draw_circle_centre_marker = draw_circle_centre_marker;
  h.draw_slip_arc_line = draw_slip_arc_line;
  // Not purely drawing: with a picture open but nothing kept, it still defines layer colours and
  // saves the varied input.
  h.draw_trial_circle_picture = draw_trial_circle_picture;
  h.set_circle_picture_window = set_circle_picture_window;
  h.set_circle_search_window = set_circle_search_window;
  h.draw_search_centre_marker = draw_search_centre_marker;
  // Moves the caption position on even when no picture is open.
  h.draw_circle_caption = draw_circle_caption;
  h.draw_bearing_picture = draw_bearing_picture;
  h.draw_bearing_surface_line = draw_bearing_surface_line;
  h.draw_bearing_failure_line = draw_bearing_failure_line;
  h.draw_bearing_closing_line = draw_bearing_closing_line;
  h.draw_bearing_captions = draw_bearing_captions;
  h.draw_bearing_case_results = draw_bearing_case_results;
}

}  // namespace pictures
