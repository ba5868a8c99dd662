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
// On screen: the design-screen column one character behind a horizontal label of char_count
// characters drawn from column px, so that a label placed there does not run into it. In
// document output px itself.
int32 design_column_after_label(int32 px, int32 char_count, int32 size_class);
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
// Draws the picture of the picture library shown last in the graphical help again (after its
// frame was resized and cleared).
void redraw_picture();
// Draws the general view of the cross-section (sketch kind 5) into the sketch frame.
void draw_general_sketch();
// The view of the analysis methods (graphic kind 4 in recalculation, 9 in search mode).
void draw_methods_sketch();
// The system with the given slip surface through the kink point and the end point (kind 6).
void draw_given_slip_surface_sketch();
// The wall sketch of `section_drawn` (0 every section) with `current_element` highlighted; with
// `current_subelement` > 0 the construction stages' levels, that stage marked (kind 18, else 8).
void draw_wall_sketch();
// Redraws the terrain sketch beside the masks: ground surfaces, layer bottoms,
// groundwater line, the current element highlighted.
void draw_terrain_sketch();
// The layer sketch (the groundwater line highlighted) and the loads sketch beside the masks.
void draw_layers_sketch();
void draw_loads_sketch();

// ---- System components, loads and nail rows in the pictures --------------------------------
// The soil layers of the task filled in their colours, their lines in line_colour, the
// edited line (current_element >= 0) with its point numbers in label_colour and, when
// label_colour is not 0, each layer's name.
void draw_soil_layers(int32 line_colour, int32 label_colour);
// Line k of layer_lines (0 the final ground surface) as a solid polyline; nothing with
// fewer than two points.
void draw_layer_line(int32 k, int32 colour);
// The groundwater working line, dashed, when the task has one.
void draw_groundwater(int32 colour);
// One groundwater line of n points (x[0] is point 1), dashed; highlighted when it is the
// edited element and numbered while a groundwater element is edited.
void draw_groundwater_line_labels(int32 colour, int32 line_number, int32 n, const real* x, const real* y);
// A closed body of n points (x[0] is point 1), front face 1..e1, back face e2..n: kind 0
// outline only, 1 filled grey, -1 filled with the middle-third bands of wall_outline.
void draw_polyline_markers(const real* x, const real* y, int32 n, int32 e1, int32 e2, int32 colour, int32 kind);
// draw_polyline_markers with wall_outline.
void draw_wall_outline(int32 colour, int32 kind);
// The grid of slip-circle centres.
void draw_frame_rectangle(int32 colour);
// The world extents of a system picture for a drawing mode; a negative mode skips the
// fit to the frame's shape. An empty box (nothing to draw) is returned with xmin > xmax
// and ymin > ymax.
void wall_drawing_extents(int32 mode, real& xmin, real& xmax, real& ymin, real& ymax);
// A box with no width or no height widened by 1 m on each side of the empty extent.
void widen_degenerate_box(real& xmin, real& xmax, real& ymin, real& ymax);
// The box fitted to a drawing surface of height-to-width ratio r: 1.1 times its height or
// its width kept, anchored at its right end and bottom, with a tenth of margin around.
void fit_box_to_ratio(real r, real& xmin, real& xmax, real& ymin, real& ymax);
// One load symbol: kind <= 1 a distributed load (x1 != x2) or a line load on the ground
// (labelled for kind 1 only), kind 6 a force arrow labelled with p1 and designation code p2.
void draw_loads(int32 kind, real x1, real y1, real x2, real y2, real p1, real p2, real extra, real spacing, real scale,
                int32 colour);
// One family of loads scaled to the picture: 1 the ground of the bearing model's strips,
// 2 line and area loads, 7 and -7 the nail and anchor rows of all sections.
void draw_loads_scaled(int32 kind, int32 load_colour, int32 surface_colour);

// ---- Frames of the sketches and result pictures ----------------------------------------------
// Sets a sketch's world window with margins at the left and at the bottom (xmin and ymin
// are moved in place, the y pair swapped when ymin > ymax), draws its scale axes and its
// caption (record caption_record, or "M 1:" and the fixed scale of a large picture).
void set_sketch_window(real& xmin, real xmax, real& ymin, real& ymax, int32 caption_record, int32 colour);
// Frames a report or result picture of the given kind: window, title, ground and layer
// background, scale axes, caption, and for kind 14 the soil-parameter legend.
void set_result_picture_window(int32 kind, int32 title_colour, int32 line_colour, int32 axis_colour);

// ---- Pictures of the input list (each leaves the task and the wall outline as before) ------
// The wall-section picture: all sections with their rows, dimensions and angles.
void draw_report_section_sketch();
// The system picture of the input list; leaves current_subelement -1 and section_drawn 0.
void draw_report_system();
// The system picture of the short input printout, with the soil-parameter legend.
void draw_report_result_picture();

// ---- Pictures of a calculation run ----------------------------------------------------------
// The cross-section of the current stage while the calculation runs (iteration 0 a plain
// redraw, > 0 with the nail-length iteration number, -1 in the calculation frame itself).
// Sets graphic_kind 8 and leaves section_drawn at -(current section); the task and the
// wall outline are as before.
void draw_system_during_calculation(int32 iteration);
// The stored polygonal slip surface of a stage for the result set in hand: mode 1 during a
// search (caption, value and rows), 2 the surface and its value, 3 also the rows.
void draw_polygonal_slip_result(int32 stage, int32 mode);
// The facing of every wall section side by side with its moment line (kind 1) or its two
// force lines (kind 2), on screen into the calculation frame, in document output into the
// open metafile; one section shows both. mode is not read. Sets graphic_kind 10.
void draw_section_overview(int32 mode, int32 kind);
// The governing values of the checks switched on, in the calculation frame, and their
// line of 100 columns appended to peloerge.dat in the working folder (message 9943 when
// it cannot be). A redraw (graphic_kind already 11) appends no further line.
void draw_safety_summary();
// The table of the governing results of the checks switched on, in the calculation frame
// after an interactive run; sets graphic_kind 13.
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

// ---- System components and loads in the pictures ---------------------------------------------
// The soil layers of the task, their lines in line_colour, names in label_colour (0 none).
void draw_soil_layers(int32 line_colour, int32 label_colour);
// The groundwater working line when the task has one.
void draw_groundwater(int32 colour);
// A closed body of n points (x[0] is point 1), front face 1..e1, back face e2..n: kind 0
// outline only, 1 filled grey, -1 filled with the middle-third bands of wall_outline.
void draw_polyline_markers(const real* x, const real* y, int32 n, int32 e1, int32 e2, int32 colour, int32 kind);
// The grid of slip-circle centres.
void draw_frame_rectangle(int32 colour);
// One family of loads scaled to the picture: 1 the strips of the bearing model, 2 line and
// area loads, 5 the forces of the force table, 7 and -7 the nail and anchor rows.
void draw_loads_scaled(int32 kind, int32 load_colour, int32 surface_colour);

// Builds the window "Graphik bearbeiten" of the graphic editor, hidden.
void build_graphic_edit_dialog();
// The dialog "Rastergenauigkeit": kind 1 takes the step from its value entry, kind 2 hides it.
void handle_grid_step_dialog(int32 kind, int32 dialog, int32 entry);
// Moves the whole cross-section of the task by dx horizontally and dy vertically (metres).
void shift_system(real dx, real dy);
// The graphic editor's handler: 0 when the window is opened, else the widget of an action or
// one of the editor's codes.
void handle_graphic_edit_dialog(int32 code);

}  // namespace graphics
