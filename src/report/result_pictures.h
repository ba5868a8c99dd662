// The result pictures of the results report, drawn through the plotting layer into the
// metafile the report opened: the polygonal slip surfaces of the final state and of the
// stages, the force polygon, the circles with the block failure body, the earth pressure
// on the wall and its scale bars. Each leaves the task, the results and the stage
// geometry as they were.
#pragma once

#include <string>

#include "core/types.h"
#include "task/task_data.h"

namespace report {

// ---- Polygonal slip surfaces (result set in task::recalculation_input.sliding_bodies) ----
void draw_slip_surface_final_picture();
void draw_slip_surface_stage_picture();
void draw_force_polygon();

// The values of the force polygon of the governing final-state surface of set m, in design
// values when the set's factors make it so (then `design` is true); forces in kN/m, angles in
// radians, T the row force per metre of wall.
struct ForcePolygonValues {
  bool design;
  real g1, p1g, p1q, w1, q1;
  real earth_h_permanent, earth_v_permanent, earth_h_variable, earth_v_variable;
  real c1_first, c1_second, phi1;  // slip line 1: its two cohesion values and friction angle
  real g2, p2g, p2q, w2, q2;
  real c2_first, c2_second, phi2;    // slip line 2
  real c12_first, c12_second, phi12;  // the inner slip line between the bodies
  real q12;
  real phi12_stored;  // the inner friction angle without its factor
  real t;             // row force per metre of wall
  real unit;          // stage value 1
  real row_angle;     // the row inclination of the surface
  real beta1, beta2;  // inclinations of slip lines 1 and 2
};
// Loads the set's final-state factors for the values and puts the factors in force back.
ForcePolygonValues force_polygon_values(int32 m);
// Whether set m's force polygon shows design values.
bool force_polygon_in_design_values(int32 m);
// atan(dy / dx) of a slip line; a vertical line gives +-pi/2, a point 0.
real slip_line_inclination(real dy, real dx);

// ---- Circles, block failure body and earth pressure ----------------------------------------
// block_body 1: the failure body of the block's bearing-capacity check is drawn too.
void draw_circle_picture(int32 block_body);
// The block's failure body with its nails `rows` (those the circle picture draws).
void draw_block_failure_body(int32 legend_y, const task::AllNailRows& rows);
void draw_earth_pressure_picture();
// A scale bar at the design-screen point (px, py): value v drawn over the length lv (world).
void draw_scale_bar(int32 px, int32 py, real v, real lv, int32 unit_record, int32 caption_record, int32 colour);
// The label of a scale bar: its value f x P by size and the unit's text ("" for a bar
// without value: v not above 0).
std::string scale_bar_label(real v, real lv, real window_width, const std::string& unit, real* bar_length = nullptr);

}  // namespace report
