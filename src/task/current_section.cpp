// The current wall section: copying a section of the section table into the
// working copy (and its rows into the list of all rows), and the copies that
// reading the masks back keeps consistent.
#include <string>

#include "core/text.h"
#include "task/task.h"
#include "task/task_data.h"

namespace task {

real& section_value(CurrentWallSection& s, int n) {
  switch (n) {
    case sv_foot_x:
      return s.foot_x;
    case sv_foot_y:
      return s.foot_y;
    case sv_head_x:
      return s.head_x;
    case sv_head_y:
      return s.head_y;
    case sv_wall_thickness:
      return s.wall_thickness;
    case sv_wall_unit_weight:
      return s.wall_unit_weight;
    case sv_first_row_distance:
      return s.first_row_distance;
    case sv_row_spacing:
      return s.row_spacing;
    case sv_horizontal_spacing:
      return s.horizontal_spacing;
    case sv_anchor_extra:
      return s.anchor_extra;
    case sv_nail_length:
      return s.nail_length;
    case sv_anchor_length:
      return s.anchor_length;
    case sv_anchor_body_length:
      return s.anchor_body_length;
    case sv_nail_inclination:
      return s.nail_inclination;
    case sv_anchor_inclination:
      return s.anchor_inclination;
    case sv_bond_limit_force:
      return s.bond_limit_force;
    case sv_anchor_force:
      return s.anchor_force;
    case sv_prestress_force:
      return s.prestress_force;
    case sv_nail_spring:
      return s.nail_spring;
    case sv_anchor_spring:
      return s.anchor_spring;
    case sv_body_back_inclination:
      return s.body_back_inclination;
    case sv_nail_area:
      return s.nail_area;
    case sv_nail_yield:
      return s.nail_yield;
    case sv_anchor_area:
      return s.anchor_area;
    case sv_anchor_yield:
      return s.anchor_yield;
    default:
      throw core::index_error("section_values", n, 1, section_value_count);
  }
}

namespace {

// Section `s`'s values, row count and rows into the working copy `w` (rows beyond the count stay).
void copy_section_into(CurrentWallSection& w, int32 s) {
  for (int n = 1; n <= section_value_count; ++n) section_value(w, n) = wall_section_table.section_values[s][n];
  w.current_row_count = wall_section_table.nail_row_count[s];
  for (int32 r = 1; r <= w.current_row_count; ++r) {
    for (int32 c = 1; c <= row_columns; ++c) w.nail_row_table[r][c] = wall_section_table.nail_tables[s][r][c];
  }
}

}  // namespace

CurrentWallSection wall_section_working_copy(int32 section) {
  CurrentWallSection w = current_wall_section;
  copy_section_into(w, section);
  return w;
}

void refresh_listed_rows(AllNailRows& all, int32 section) {
  const int32 s = section;
  for (int32 r = 1; r <= wall_section_table.nail_row_count[s]; ++r) {
    // The list entry is refreshed only when the position table holds one;
    // the list is rebuilt from the sections whenever their rows change.
    const int32 entry = all.position[s][r];
    if (!all.rows.contains(entry)) continue;
    for (int32 c = 1; c <= row_columns; ++c) all.rows[entry][c] = wall_section_table.nail_tables[s][r][c];
  }
}

void get_wall_section_data(int32 section) {
  copy_section_into(current_wall_section, section);
  refresh_listed_rows(all_nail_rows, section);
}

void store_mask_copies() {
  // The working copy goes back into its slot.
  const int32 s = wall_section_table.current_section;
  if (wall_section_table.section_values.contains(s)) {
    for (int n = 1; n <= section_value_count; ++n) {
      wall_section_table.section_values[s][n] = section_value(current_wall_section, n);
    }
    const int32 rows = current_wall_section.current_row_count;
    wall_section_table.nail_row_count[s] = rows;
    for (int32 r = 1; r <= rows; ++r) {
      for (int32 c = 1; c <= row_columns; ++c) {
        wall_section_table.nail_tables[s][r][c] = current_wall_section.nail_row_table[r][c];
      }
    }
  }

  // Line 0 of the layer lines is the final ground surface.
  const Polyline& final_surface = ground_surface_lines.final_surface;
  layer_lines.point_count[0] = final_surface.point_count;
  for (int p = 1; p <= max_points; ++p) {
    layer_lines.line_x[0][p] = final_surface.x[p];
    layer_lines.line_y[0][p] = final_surface.y[p];
  }

  // The groundwater table's reader: the work line follows the entered line.
  groundwater_work_lines.point_count[1] = groundwater_lines.point_count;
  for (int p = 1; p <= max_points; ++p) {
    groundwater_work_lines.x[1][p] = groundwater_lines.x[p];
    groundwater_work_lines.y[1][p] = groundwater_lines.y[p];
  }
  option_switches[switch_groundwater_present] = groundwater_lines.point_count >= 2 ? 1 : 2;
}

}  // namespace task
