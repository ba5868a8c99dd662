// Services of the pictures: the sketches and the picture library beside the masks, the
// system components and loads in the pictures, the frames of the sketches and result
// pictures, the pictures of the input list and of a calculation run, the circle and
// bearing pictures; what they draw with is the plotting layer (graphics/graphics.h).
#pragma once

#include <string>
#include <vector>

#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/geometry/stage_geometry.h"
#include "core/types.h"
#include "task/task_data.h"

namespace pictures {

// ---- What a picture draws ----------------------------------------------------------------------
// A picture draws the task's records; where it shows them otherwise (the rows at the lengths of
// a result, a window that takes in a result's circles) it passes what it draws to the routines
// below and leaves the task as it is.
// The far (third) corner of the grid of circle centres, which the window of a picture takes in.
struct GridCorner {
  real x, y;
};
// The task's own corner.
GridCorner task_grid_corner();
// The ground surface and layer bottoms and the groundwater work lines a picture draws: the task's,
// or the layers cut at the excavation (calc::excavation_cut) that the picture holds.
struct PictureTerrain {
  const task::LayerLines& lines;
  const task::GroundwaterWorkLines& water;
};
PictureTerrain task_terrain();
PictureTerrain cut_terrain(const calc::ExcavationCut& cut);
// What a result picture fits its window to and draws its background with: the nail and anchor
// rows at the lengths it shows, the grid corner and the terrain.
struct PictureContent {
  const task::AllNailRows& rows;
  GridCorner grid_corner;
  PictureTerrain terrain = task_terrain();
};
// The task's rows, grid corner and terrain.
PictureContent task_picture_content();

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
// label_colour is not 0, each layer's name where it meets no line, wall or bar of `rows`.
void draw_soil_layers(int32 line_colour, int32 label_colour, const task::AllNailRows& rows = task::all_nail_rows,
                      const PictureTerrain& terrain = task_terrain());
// The fill colours of the soil layers as draw_soil_layers defines them, without drawing.
void define_soil_layer_colours();
// Line k of `lines` (0 the final ground surface) as a solid polyline; nothing with fewer than
// two points.
void draw_layer_line(int32 k, int32 colour, const task::LayerLines& lines = task::layer_lines);
// The groundwater working line of `water`, dashed, when the task has groundwater.
void draw_groundwater(int32 colour, const task::GroundwaterWorkLines& water = task::groundwater_work_lines);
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
// and ymin > ymax. Mode 11 takes in the grid of circle centres up to `grid_corner`; the ground
// and layer lines taken in are `lines`.
void wall_drawing_extents(int32 mode, real& xmin, real& xmax, real& ymin, real& ymax,
                          GridCorner grid_corner = task_grid_corner(),
                          const task::LayerLines& lines = task::layer_lines);
// One family of loads scaled to the picture: 1 the ground of the bearing model's strips,
// 2 line and area loads, 7 and -7 the nail and anchor rows of all sections, as `rows` holds them.
void draw_loads_scaled(int32 kind, int32 load_colour, int32 surface_colour,
                       const task::AllNailRows& rows = task::all_nail_rows);

// The bar of entry r of the nail and anchor rows `rows` as the pictures draw it: from the head along
// the row's angle (turned by the wall's batter) to the end of the free length, and for an
// anchor on around its grouted body and back to that end.
struct NailBar {
  std::vector<real> x, y;
};
NailBar nail_bar(const task::AllNailRows& rows, int32 r);

// ---- Frames of the sketches and result pictures ----------------------------------------------
// Sets a sketch's world window with margins at the left and at the bottom (xmin and ymin
// are moved in place, the y pair swapped when ymin > ymax), draws its scale axes and its
// caption (record caption_record, or "M 1:" and the fixed scale of a large picture).
void set_sketch_window(real& xmin, real xmax, real& ymin, real& ymax, int32 caption_record, int32 colour);
// The sketch's caption (its scale) at the foot of the window, as set_sketch_window draws it.
void draw_sketch_caption(int32 caption_record, int32 colour);
// Frames a report or result picture of the given kind: window, title, ground and layer
// background, scale axes, caption, and for kind 14 the soil-parameter legend; the window takes
// in the rows and the grid corner of `content`, the background is its terrain.
void set_result_picture_window(int32 kind, int32 title_colour, int32 line_colour, int32 axis_colour,
                               const PictureContent& content = task_picture_content());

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
// search (caption, value and rows), 2 the surface and its value, 3 also the rows; the rows are
// `rows` (a result picture's at the lengths it shows).
void draw_polygonal_slip_result(int32 stage, int32 mode, const task::AllNailRows& rows = task::all_nail_rows);
// The bar of entry r of `rows` in that picture, for the result set in hand: where it starts
// along the row from the row's head, its length and its half width across (world units). A
// share above the capacity runs on past the row's end.
struct ResultRowBar {
  real start = 0.0f, length = 0.0f, half = 0.0f;
};
ResultRowBar result_row_bar(int32 stage, int32 r, const task::AllNailRows& rows = task::all_nail_rows);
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

// Redraws the sketch or picture shown last.
void redraw_current_graphic();
// The zoom reset followed by a redraw of the current sketch.
void reset_graphics_zoom(int32 frame);
// The dimension figure of the wall section `wall` (the current one when not given) with the wall
// outline built for it: height, row spacings, lengths, angles.
void draw_wall_dimensions(int32 first, int32 colour, const task::CurrentWallSection& wall = task::current_wall_section);

// ---- Pictures of the circle analysis (each returns at once when there is no frame) ----------
void draw_circle_centre_marker(int32 colour);
// The line of the arc between the two arc ends, closed up to the ground at the right end.
void draw_slip_arc_line(int32 colour);
// The captions (first call of a search, or the critical circle) and the cross-section.
void draw_trial_circle_picture(int32 stage, int32 output);
// Calculation frame and world window of a circle picture: the extents of the mode
// (calc::layer_drawing_extents), widened to the left by 1/x_share of the width and below by
// 1/y_share of the height, twice that in a frame that takes no more than 3/4 of the window.
void set_circle_picture_window(int32 mode, real x_share, real y_share);
// Calculation frame and world window of the centre-grid search.
void set_circle_search_window();
// The marker of a new best centre of the automatic search: a circle of five pixels.
void draw_search_centre_marker(real x, real y);
// The caption of an evaluated circle and the force labels of its nails and anchors; the
// caption position advances also without a frame.
void draw_circle_caption(int32 colour);

// ---- Pictures of the bearing check -----------------------------------------------------------
void draw_bearing_picture(real mode);
// Ground line, wall sections, block base, nails and the design resultant; the nails are `rows`,
// at the check's lengths where it used the optimised ones.
void draw_bearing_system(int32 mode, int32 kind, int32 arrow_colour, int32 nail_colour, int32 wall_colour,
                         int32 ground_colour, const task::AllNailRows& rows = task::all_nail_rows);
void draw_bearing_surface_line(int32 footing_colour, int32 wedge_colour);
void draw_bearing_failure_line(int32 colour);
void draw_bearing_closing_line(int32 colour);
// The caption of result record `record` for the mode: its text, colour and position.
calc::BearingCaption bearing_caption(int32 record, int32 mode);
void draw_bearing_captions(int32 record, int32 mode);
// The failure body of result record r (the effective base's ends, the wedge tip, the failure
// line with its exit point and the footing line) into the work area, where the three line
// pictures above find it; the counts are kept to the capacity of the lines.
void failure_body_into_work(const calc::BlockCheckRecord& r);
// The embedment band of record r: from the failure line's exit point E up by the embedment
// depth, over to the effective base's left end L and down, with 30 strokes of that height
// from the line E-L while they lie before L; `least_step` keeps the strokes at least 1/200
// of the world window apart. The depth is also set as the work area's fifth failure value.
void draw_embedment_band(const calc::BlockCheckRecord& r, int32 colour, bool least_step);
void draw_bearing_case_results();

// Sets the calculation's picture hooks (calc/run/picture_hooks.h) to the pictures above.
void install_calculation_pictures();

}  // namespace pictures
