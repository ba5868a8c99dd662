// Graphics frames of the menu kit: which frame the graphics kit draws into,
// its pixel bounds and coordinate bounds (y up), clearing, the grab cursor, and
// mouse input in a frame delivered as callback codes with the frame position.
#pragma once

#include <cstdint>

#include "kit/display_list.h"
#include "kit/widget_model.h"

namespace gm {

// Makes the frame the one the screen device draws into; after a handle that is no frame the
// screen device draws nowhere.
void activate_graphics_frame(std::int32_t frame);
// Empties the frame's picture and fills it with colour index 0 as defined now.
void clear_graphics_frame(std::int32_t frame);
// The frame's pixel bounds: x0 = 0, x1 = width, y0 = 0, y1 = height; all 0 for a handle that is no frame.
void enq_graphics_pixel_bounds(std::int32_t frame, std::int32_t& x0, std::int32_t& x1, std::int32_t& y0,
                               std::int32_t& y1);
// The frame's own coordinate bounds (y up) mapped onto its pixels; drawing and mouse positions use them.
// Until set they are the world box given at creation.
void set_graphics_frame_bounds(std::int32_t frame, float x0, float x1, float y0, float y1);
void enq_graphics_frame_bounds(std::int32_t frame, float& x0, float& x1, float& y0, float& y1);
// Cursor of a frame: kind 2 with on = 1 the grab cursor, on = 0 back to the normal cursor.
void set_gui_cursor(std::int32_t frame, std::int32_t kind, std::int32_t on);
std::int32_t enq_gui_cursor(std::int32_t frame);

// For views: the picture of a frame (nullptr for a handle that is no frame).
const gino::DisplayList* graphics_frame_picture(std::int32_t frame);
// Frame coordinates (y up) of a pixel position inside the frame (pixels from its upper left corner).
void frame_position_of_pixel(std::int32_t frame, float pixel_x, float pixel_y, float& x, float& y);
// Mouse input at a pixel position inside the frame: a press queues the frame's select code, a
// release its own code, a movement its move code, each with the frame position in the action
// state (x, y) and the button. Returns false when the frame defines no such code.
// A notch of the mouse wheel is a press of button 4 (turned away from the user) or 5 (towards).
bool deliver_frame_mouse(std::int32_t frame, action_kind kind, float pixel_x, float pixel_y, std::int32_t button = 1);
inline constexpr std::int32_t wheel_up_button = 4;
inline constexpr std::int32_t wheel_down_button = 5;
// Forgets what the graphics device keeps of a frame (called when the widget is erased, so a
// reused handle starts with an empty picture).
void forget_graphics_frame(std::int32_t frame);

}  // namespace gm
