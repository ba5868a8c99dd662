// Services of the plotting layer: frames, world windows, transforms, zoom, the drawing
// primitives and colours, the output graphics (metafile and step pause), text labels and
// annotations, one load symbol. The pictures drawn with them are in pictures/pictures.h.
#pragma once

#include <filesystem>
#include <string>

#include "core/types.h"

namespace graphics {

struct EditPoints;

// ---- Plotting layer ------------------------------------------------------------------------
// Graphics defaults: palette, line width, font, the editor's grid step and zoom.
void init_graphics();
// Makes a frame current: mode 1 a drawing frame (grey background), any other mode the library
// picture frame (white background, picture window 0..100).
void set_graphics_frame(int32 frame, int32 mode);
// Target 5: the sketch frame (the editor frame while the editor is open); 6: the calculation frame.
void select_drawing_frame(int32 target, int32 option);
// Sets the world window (the editor's zoom honoured) and fits it to the frame.
void set_world_window(real xmin, real xmax, real ymin, real ymax);
// Scale and offsets for the current window and frame; widens the window to the frame's shape.
void fit_picture_frame();
// Gives a report or result window the frame's shape and 10 % margins (or the page of the large
// form) and makes it the world window.
void fit_world_window(real& xmin, real& xmax, real& ymin, real& ymax);
real world_to_screen_x(real x);
real world_to_screen_y(real y);
real world_to_metafile_x(real x);
real world_to_metafile_y(real y);
// A pixel position counted from the frame's upper left corner, as world coordinates.
real device_to_world_x(int32 px);
real device_to_world_y(int32 py);
// Design-screen positions (640 x 350) scaled to the metafile picture in document output.
int32 scale_design_x(int32 v);
int32 scale_design_y(int32 v);
// Step 1 doubles, -1 halves (within 1/4096 .. 4096), 0 resets the editor's zoom; other steps change nothing.
void set_graphics_zoom(int32 step, int32 frame);
// A box with no width or no height widened by 1 m on each side of the empty extent.
void widen_degenerate_box(real& xmin, real& xmax, real& ymin, real& ymax);
// The box fitted to a drawing surface of height-to-width ratio r: 1.1 times its height or
// its width kept, anchored at its right end and bottom, with a tenth of margin around.
void fit_box_to_ratio(real r, real& xmin, real& xmax, real& ymin, real& ymax);
// Has no effect; kept for the drawing code's calls.
void set_drawing_option(int32 option);

// ---- Drawing primitives and colours (world coordinates) ------------------------------------
int32 plot_move_to(real x, real y);
int32 plot_line_to(real x, real y, int32 colour);
// Style 1 or 2: the kit's broken lines 1 or 2; any other style solid.
void draw_dashed_line(real x, real y, int32 style, int32 colour);
// The first n vertices of polygon_x/polygon_y; fill_mode 0 none, 1 solid, s > 1 hatched with
// spacing s; an outline when outline_colour >= 0.
int32 plot_polygon(int32 n, int32 outline_colour, int32 fill_colour, int32 fill_mode);
void plot_rectangle(real x, real y, real half_width, real half_height, int32 outline_colour, int32 fill_colour,
                    int32 fill_mode);
// A circle as a polygon of 72 chords.
void draw_circle(real xc, real yc, real r, int32 outline_colour, int32 fill_colour, int32 fill_mode);
// kind 1 selects the line colour of a program colour; kind 2 through the spare index 18 (texts).
void set_plot_colour(int32 colour, int32 kind);
// Kit colours of n soil layers (n <= 20) from friction angles (degrees) and cohesions (kN/m2);
// layer i is element i - 1 of both arrays.
void define_layer_colours(int32 n, const real* friction_angles, const real* cohesions);
// Marks edit points on the drawing, the selected one (0: none) on top.
void draw_point_markers(const EditPoints& points, int32 selected);
void swap_reals(real& a, real& b);
real triangle_area(real x1, real x2, real x3, real y1, real y2, real y3);
// Moves the non-blank characters of the first n characters to the front, blanks after them.
void remove_blanks(std::string& text, int32 n);

// ---- Output graphics -----------------------------------------------------------------------
// Document output only: opens the metafile of a picture (kind 1 preview, 2 document copy).
int32 begin_output_graphic(int32 lines, int32 kind);
// Document output: completes the metafile and returns to the screen. On screen with pause 1 and
// a start button: the step pause.
int32 end_output_graphic(int32 pause, int32 button);
// The metafile of a target: 1 the preview's (PELOb.wmf), 2 the document's (PELO.wmf).
std::filesystem::path picture_file_path(int32 target);
// The program's colour indices 20 to 26, the colours of the masks.
void define_mask_colours();
// How a label of a document picture reads its output text: the document's own reading
// (report::read_document_text, set when the program starts), so that a missing output text
// file ends that output once. Not set, the label reads the output text as on the screen.
using DocumentTextReader = bool (*)(int32 record, std::string& text, int32& length);
DocumentTextReader& document_text_reader();

// ---- Text labels and annotations -----------------------------------------------------------
// Mode 2: at the world point (x, y); other modes at the design-screen position (px, py). The
// caller's text is never changed. Returns 1.
int32 draw_text_label(int32 px, int32 py, real x, real y, int32 mode, const std::string& text, int32 colour,
                      int32 size_class, int32 direction, int32 text_length);
int32 draw_text_record_label(int32 px, int32 py, real x, real y, int32 mode, int32 record, int32 colour,
                             int32 size_class, int32 direction);
// On screen: the design-screen column one character behind a horizontal label of char_count
// characters drawn from column px, so that a label placed there does not run into it. In
// document output px itself.
int32 design_column_after_label(int32 px, int32 char_count, int32 size_class);
// The character width and height of a label of the size class (0 small, 1 normal, 2 large), in
// device units.
void label_character_size(int32 size_class, real& width, real& height);
// Axes with scale; a degenerate range is widened in the caller's variables, dy is halved in
// place in the large form, and mode 1 returns the axes' positions in xa and ya.
void draw_axes_with_scale(int32 mode, real& xa, real& xb, real& ya, real& yb, real& dx, real& dy, int32 colour);
void draw_dimension_line(int32 kind, real x1, real y1, real x2, real y2, real pos, int32 colour,
                         const std::string& text, int32 text_length);
void draw_angle_arc(real xc, real yc, real angle, int32 direction, real factor);
void draw_picture_title(int32 record, int32 colour);

// One load symbol: kind <= 1 a distributed load (x1 != x2) or a line load on the ground
// (labelled for kind 1 only), kind 6 a force arrow labelled with p1 and designation code p2.
void draw_loads(int32 kind, real x1, real y1, real x2, real y2, real p1, real p2, real extra, real spacing, real scale,
                int32 colour);

}  // namespace graphics
