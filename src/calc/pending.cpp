// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/block/block_check.h"
#include "calc/calc.h"

namespace calc {

// The steps of the block check that are not built yet: the footing model, the failure
// body and the pictures; they leave the work area as it is.
void footing_surface_line(CheckSurfaceLine& /*line*/) {}
void layering_below_base(CheckSurfaceLine& /*line*/) {}
void layering_below_base_by_phase(CheckSurfaceLine& /*line*/) {}
void store_bearing_surface_line() {}
void build_block_failure_body() {}
void draw_bearing_picture(real /*mode*/) {}
void bearing_picture_extents(int32 /*code*/, real& /*x_min*/, real& /*x_max*/, real& /*y_min*/, real& /*y_max*/) {}
void draw_bearing_system(int32 /*mode*/, int32 /*kind*/, int32 /*arrow_colour*/, int32 /*nail_colour*/,
                         int32 /*wall_colour*/, int32 /*ground_colour*/) {}
void draw_bearing_surface_line(int32 /*footing_colour*/, int32 /*wedge_colour*/) {}
void draw_bearing_failure_line(int32 /*colour*/) {}
void draw_bearing_closing_line(int32 /*colour*/) {}
void draw_bearing_captions(int32 /*record*/, int32 /*mode*/) {}
void draw_bearing_case_results() {}
void bearing_method_flag(int32& record) { record = 1; }

// The slip polygon of the earth-pressure run is not kept yet: the run leaves no count with
// its scratch polygon, and no report section or picture reads it.
void keep_facing_slip_polygon(int32 /*section*/) {}

}  // namespace calc
