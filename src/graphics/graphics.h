// Services of the graphics subsystem: the plotting layer (frames, world windows,
// transforms, zoom), the drawing primitives and colours, the output graphics
// (metafile and step pause), text labels and annotations, the picture library
// and the sketches; the undo services of the graphic editor are in graphics/edit_undo.h.
#pragma once

#include <string>

#include "core/types.h"

namespace graphics {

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
// Step 1 doubles, -1 halves, 0 resets the editor's zoom; other steps change nothing.
void set_graphics_zoom(int32 step, int32 frame);
// The zoom reset followed by a redraw of the current sketch.
void reset_graphics_zoom(int32 frame);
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
// Marks the graphic editor's edit points (the selected one on top).
void draw_point_markers();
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

// ---- Text labels and annotations -----------------------------------------------------------
// Mode 2: at the world point (x, y); other modes at the design-screen position (px, py). The
// caller's text is never changed. Returns 1.
int32 draw_text_label(int32 px, int32 py, real x, real y, int32 mode, const std::string& text, int32 colour,
                      int32 size_class, int32 direction, int32 text_length);
int32 draw_text_record_label(int32 px, int32 py, real x, real y, int32 mode, int32 record, int32 colour,
                             int32 size_class, int32 direction);
// Axes with scale; a degenerate range is widened in the caller's variables, dy is halved in
// place in the large form, and mode 1 returns the axes' positions in xa and ya.
void draw_axes_with_scale(int32 mode, real& xa, real& xb, real& ya, real& yb, real& dx, real& dy, int32 colour);
void draw_dimension_line(int32 kind, real x1, real y1, real x2, real y2, real pos, int32 colour,
                         const std::string& text, int32 text_length);
void draw_angle_arc(real xc, real yc, real angle, int32 direction, real factor);
void draw_picture_title(int32 record, int32 colour);
void draw_wall_dimensions(int32 first, int32 colour);

// ---- Sketches and the picture library beside the masks ----------------------------------------
// Draws picture `number` of the picture library at `library` into the frame (option: callers
// pass 0); nothing when the same picture and option were drawn last.
void draw_picture(int32 frame, const std::string& library, int32 number, int32 option);
// Draws the general view of the cross-section (sketch kind 5) into the sketch frame.
void draw_general_sketch();
// Redraws the terrain sketch beside the masks: ground surfaces, layer bottoms,
// groundwater line, the current element highlighted.
void draw_terrain_sketch();

// ---- Pictures of a calculation run ----------------------------------------------------------
// The cross-section of the current stage while the calculation runs (iteration 0 a plain
// redraw, > 0 with the nail-length iteration number, -1 in the calculation frame itself).
void draw_system_during_calculation(int32 iteration);
// The stored polygonal slip surface of a stage for the result set in hand: mode 1 during a
// search (caption, value and rows), 2 the surface and its value, 3 also the rows.
void draw_polygonal_slip_result(int32 stage, int32 mode);
// The overview of the wall sections with the values of the run, one column per section.
void draw_section_overview(int32 mode, int32 kind);
// The minimum safety factors and utilisations of all checks; appends the line of the
// safety summary file.
void draw_safety_summary();
// The result legend after a calculation.
void draw_result_legend();
// For entry i of wall_face_loads: the x of the wall face (the soil-side face of the wall
// outline, else its back segments) at the entry's top and bottom level. A level that no
// segment spans leaves its result unchanged.
void wall_face_x_at_height(int32 entry, real& x_top, real& x_bottom);

// ---- Report pictures of the system ---------------------------------------------------------
// Drawn into the metafile the report writer opened: the wall-section picture of the input list,
// the system picture of the input list and the system picture of the short input printout.
void draw_report_section_sketch();
void draw_report_system();
void draw_report_result_picture();

// Undo of data items: services the Undo command calls.
// Restores one data item of the undo buffer: item `kind` with its column, row and value.
void undo_data_item(int32 widget, int32 kind, int32 column, int32 row, real value);

// Redraws the sketch or picture shown last.
void redraw_current_graphic();

}  // namespace graphics
