// The graphics kit's drawing routines: pen, lines, polylines, solid and hatched
// polygons, broken lines, colours, texts, and the device switch between the
// screen frames and the Windows-metafile device. Everything draws into display lists.
//
// Metafiles: a flushed metafile written once something may look at it or change it, as it stood at
// the flush; the bytes of the metafile just written kept for its embedding while the device says it
// wrote that file.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "kit/display_list.h"

namespace gino {

// ---- Start and end ---------------------------------------------------------------------------
// Opens the kit: default palette, solid thin lines, screen device (no frame yet).
void open_gino();
// Makes the screen (the window's graphics frames) the current device.
void ogl_win();
void close_device();
void close_gino();
// Every frame picture, the metafile device and the drawing state as at program start.
void reset_graphics();

// ---- Colours and line attributes -------------------------------------------------------------
// Defines colour index i (0..255) from red, green and blue; components are clamped to 0..1.
void define_rgb(std::int32_t index, float red, float green, float blue);
// The colour of an index as defined now (black outside 0..255).
Rgb enq_rgb(std::int32_t index);
void set_line_colour(std::int32_t index);
void set_line_width(float width);
// 0 solid, 1 dashed, 2 dotted, 32 and above: a style defined by define_broken_line_style.
void set_broken_line(std::int32_t style);
// A user style (32 and above): values (count, dash length, gap length, offset) in device units.
void define_broken_line_style(std::int32_t style, float count, float dash, float gap, float offset);
// The hatch record of a style: value 1 line spacing (device units), 2 angle (degrees),
// 6 cross-hatching (1) or not (0). Style 1 is the kit's 45-degree hatch.
void enq_hatch_style(std::int32_t style, std::array<float, hatch_record_size>& record);
void define_hatch_style(std::int32_t style, const std::array<float, hatch_record_size>& record);
void set_char_font(std::int32_t font);
void set_font_weight(std::int32_t weight);
void set_error_mode(std::int32_t mode);

// ---- Drawing (device coordinates) -------------------------------------------------------------
void move_to_2d(float x, float y);
// A line from the pen in the current colour and broken-line style; the pen moves to (x, y).
void draw_line_to_2d(float x, float y);
// A polyline from the pen through n points; the pen ends at the last one.
void draw_polyline_to_2d(std::int32_t n, const float* x, const float* y);
// Fills the polygon from the pen through n points in the current line colour: style 0 solid,
// another style hatched with that hatch style (its lines in the current broken-line style).
void fill_polygon_to_2d_1(std::int32_t style, std::int32_t n, const float* x, const float* y);
// Character width and height in device units, string angle in degrees counter-clockwise.
void set_char_size(float width, float height);
void set_str_angle(float degrees);
// The first n characters of the text at the pen, the pen at the left end of the baseline.
// Trailing blanks and everything from a zero character on are not drawn.
void display_str(const std::string& text, std::int32_t n);
// Screen: the view repaints the frames. Metafile: the picture is completed; its file is written
// before the device, its name, limits or status are next used or the file is removed.
void flush_graphics();

// The primitives drawn between these two calls on the screen are the frame's backdrop (the
// part of a picture drawn again under each of its changing parts): a backdrop equal to the
// frame's last one is not kept twice, the last one moves to the end of the picture instead, which
// paints the same. Each call seals the picture (as a flush does). The metafile device keeps
// every copy, as drawn. end_backdrop returns the number of the frame's backdrop now (numbers
// are never given twice), 0 where none is kept.
void begin_backdrop();
std::int64_t end_backdrop();
// Moves the backdrop numbered `backdrop` to the end of the picture, as drawing it again would;
// false where the frame drawn into keeps no backdrop of that number (another frame, a cleared
// one, another backdrop since), and outside the screen.
bool raise_backdrop(std::int64_t backdrop);
// A backdrop number not given before (a cleared frame's list takes one).
std::int64_t new_backdrop_serial();

// ---- Metafile device -------------------------------------------------------------------------
// Suspends the screen device; drawing goes nowhere until a device is opened.
void suspend_device();
// Returns to the screen device (the metafile is written first when it holds unwritten drawing).
void gui_win();
// Opens the metafile device with its nominal size; the drawing limits start as that size.
void wmf(std::int32_t mode, std::int32_t width, std::int32_t height);
// Deletes a file; returns 0 when no file of that name is left, 1 when it could not be removed.
std::int32_t remove_file(const std::string& name);
void set_device_file_name(const std::string& name, std::int32_t mode);
void define_picture_units(float units);
void enq_drawing_limits(float& width, float& height);
// The logical extent of the metafile picture.
void set_drawing_limits(float width, float height);
// Persistent transforms of the current device, applied to everything drawn afterwards: the
// transform given last acts first on a point (rotation counter-clockwise in degrees).
void rotate_2d(float degrees);
void shift_2d(float dx, float dy);

// ---- Clipping -----------------------------------------------------------------------------------
// The part [t0, t1] (0 at p, 1 at q) of the segment from p to q inside the box x0..x1, y0..y1;
// false when no part of positive length is, or a point is no number.
bool clip_segment(double x0, double x1, double y0, double y1, double px, double py, double qx, double qy,
                  double& t0, double& t1);

// ---- For views and tests ---------------------------------------------------------------------
// Calls piece(first, count) for each piece a line or polyline was drawn as, in drawing order:
// the `count` points from index `first` (a piece shares its first point with the end of the
// piece before). A primitive drawn as one piece is one piece.
template <class Piece>
void for_each_drawn_piece(const Primitive& p, Piece&& piece) {
  std::size_t first = 0;
  for (const std::uint32_t join : p.joins) {
    piece(first, join - first + 1);
    first = join;
  }
  piece(first, p.points.size() - first);
}
// The primitives of a list as they were drawn, each joined line split into its pieces.
std::vector<Primitive> drawn_primitives(const DisplayList& list);
// Whether anyone will see the screen frames: a run without a display that ends after its
// calculation shows none of its pictures, and drawing into the frames then keeps nothing (the
// metafile device draws as ever). Until reset_graphics.
void set_screen_unseen(bool unseen);
// Whether what is drawn now is kept anywhere: false while drawing goes to an unseen or suspended
// screen, to no frame, or to a closed metafile. A picture that only draws may then be left out.
bool drawing_kept();
// The kind of device drawn into now.
device_kind current_device();
// The picture of the metafile device (page coordinates, y up), as drawn: each joined line split
// into its pieces (drawn_primitives).
const DisplayList& metafile_picture();
// Result of the last write of the metafile (metafile_written, metafile_write_failed, or
// metafile_not_written).
std::int32_t metafile_write_status();
// The bytes of the metafile the device last wrote to the file `name`, as the file holds them;
// false when the device has not written that file since it was last opened, removed or renamed.
bool written_metafile_bytes(const std::string& name, std::string& bytes);

}  // namespace gino
