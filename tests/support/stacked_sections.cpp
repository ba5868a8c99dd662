/*
 * Turns the one-section task in memory into a two-section one. Section 2 starts as a copy of
 * section 1, and both then get their own foot and head in the section table. Each section is
 * loaded as the working copy and its rows are updated there, so the table has to be filled before.
 * The ground and water lines follow, and the section asked for is loaded last.
 */
#include "support/stacked_sections.h"

#include "calc/geometry/section_rows.h"
#include "support/polylines.h"
#include "task/task.h"
#include "task/task_data.h"

namespace test_support {

namespace {

void place(int32 s, real foot_x, real foot_y, real head_x, real head_y) {
  auto& v = task::wall_section_table.section_values[s];
  v[task::sv_foot_x] = foot_x;
  v[task::sv_foot_y] = foot_y;
  v[task::sv_head_x] = head_x;
  v[task::sv_head_y] = head_y;
}

}  // namespace

void make_stacked_sections(int32 current) {
  task::WallSectionTable& t = task::wall_section_table;
  task::store_mask_copies();
  t.section_count = 2;
  t.section_names[2] = "A 2";
  t.wall_type[2] = t.wall_type[1];
  t.section_values[2] = t.section_values[1];
  task::FacingDesignInput& f = task::facing_design_input;
  f.concrete_grade[2] = f.concrete_grade[1];
  f.steel_grade[2] = f.steel_grade[1];
  f.cover_earth[2] = f.cover_earth[1];
  f.cover_air[2] = f.cover_air[1];
  f.min_row_spacing[2] = f.min_row_spacing[1];
  f.nail_plate_shape[2] = f.nail_plate_shape[1];
  f.nail_plate_size[2] = f.nail_plate_size[1];
  f.nail_plate_width[2] = f.nail_plate_width[1];
  f.anchor_plate_shape[2] = f.anchor_plate_shape[1];
  f.anchor_plate_size[2] = f.anchor_plate_size[1];
  f.anchor_plate_width[2] = f.anchor_plate_width[1];
  place(1, 32.5f, 32.0f, 33.0f, 36.0f);
  place(2, 32.0f, 28.0f, 32.5f, 32.0f);
  // The row update takes the working copy, so each section is made current and loaded before it.
  for (int32 s : {2, 1}) {
    t.current_section = s;
    task::get_wall_section_data(s);
    calc::update_section_rows(task::current_wall_section, -1);
    calc::update_section_rows(task::current_wall_section, 2);
  }

  task::Polyline& final_surface = task::ground_surface_lines.final_surface;
  set_polyline(final_surface.x, final_surface.y, final_surface.point_count,
               {{0.0f, 28.2f}, {31.8854f, 28.0625f}, {32.5f, 32.0f}, {33.0f, 36.0f}, {60.0f, 40.0f}});
  task::GroundwaterLines& water = task::groundwater_lines;
  set_polyline(water.x, water.y, water.point_count, {{0.0f, 25.0f}, {60.0f, 25.0f}});

  // The loop ended on section 1, so the section asked for is loaded again here.
  t.current_section = current;
  task::get_wall_section_data(current);
  // Line 0 and the groundwater work line follow the lines entered.
  task::store_mask_copies();
}

}  // namespace test_support
