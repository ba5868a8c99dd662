// The look of the input tables kept in step with the task data: by mask code, the rows that
// hold data and one free row usable and the rest grey (the design tables without a free row), the cells of nail and anchor rows by
// their kind, the current wall section marked, and the number formats set once at start-up.
#include <algorithm>
#include <string>

#include "core/program_state.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 current_section_green = 0xC0FFC0;
constexpr int32 plain_white = 0xFFFFFF;
constexpr int32 description_rows = 25;
constexpr int32 point_rows = 30;
constexpr int32 lists_rows = 20;
constexpr int32 merged_rows = 24;
constexpr int32 merged_columns = 99;
constexpr int32 merged_final_surface_row = 3;  // "GOK-e"
constexpr int32 merged_first_layer_row = 5;    // layer 1

// The rows of the wall sections usable, every other row grey.
void section_rows_active(int32 table, int32 sections, int32 columns) {
  for (int32 r = 1; r <= task::max_sections; ++r)
    for (int32 c = 1; c <= columns; ++c) r <= sections ? activate_table_cell(table, c, r) : grey_table_cell(table, c, r);
}

// Sets the numeric-cell attribute (and with decimals >= 0 the decimals) of a block of cells.
void format_cells(int32 table, int32 first_column, int32 last_column, int32 rows, int32 decimals) {
  if (table <= 0) return;
  for (int32 r = 1; r <= rows; ++r) {
    for (int32 c = first_column; c <= last_column; ++c) {
      gm::CellAttributes a;
      gm::enq_cell_attribs(table, c, r, a);
      a.numeric = 1;
      if (decimals >= 0) a.decimals = decimals;
      gm::set_cell_attribs(table, c, r, a);
    }
  }
}

// The cells of a block of rows and columns take limits (a typed value beyond them is refused).
void limit_cells(int32 table, int32 first_column, int32 last_column, int32 first_row, int32 last_row, float minimum,
                 float maximum) {
  if (table <= 0) return;
  for (int32 r = first_row; r <= last_row; ++r) {
    for (int32 c = first_column; c <= last_column; ++c) {
      gm::CellAttributes a;
      gm::enq_cell_attribs(table, c, r, a);
      a.min_value = minimum;
      a.max_value = maximum;
      gm::set_cell_attribs(table, c, r, a);
    }
  }
}

// The cells of a column take the limits of a value field.
void limit_cells_like(int32 table, int32 column, int32 rows, int32 field) {
  const gm::Widget* f = gm::find_widget(field);
  if (f != nullptr) limit_cells(table, column, column, 1, rows, f->min_value, f->max_value);
}

// The points of the final ground surface and of the layer bottoms lie at x and y of 0 or more
// (the input check refuses a negative one at the run); the upper limit is the largest number a
// cell takes at all.
constexpr float largest_coordinate = 1e8f;

void start_up_formats() {
  set_table_rows_active(core::text_page_widgets.description_table, description_rows, description_rows - 1, 1, 0);
  const int32 rows = core::wall_page_widgets.row_table;
  format_cells(rows, 1, 4, task::max_rows, 2);
  format_cells(rows, 5, 10, task::max_rows, 1);
  // "L" and "L-AK" as the lengths on "Nagel-/Ankerdefinition".
  limit_cells_like(rows, task::col_length, task::max_rows, core::wall_page_widgets.nail_length_field);
  limit_cells_like(rows, task::col_body_length, task::max_rows, core::wall_page_widgets.anchor_body_length_field);
  const core::TerrainPageWidgets& t = core::terrain_page_widgets;
  for (int32 table : {t.initial_surface_table, t.final_surface_table, t.groundwater_table})
    format_cells(table, 1, 2, point_rows, -1);
  limit_cells(t.final_surface_table, 1, 2, 1, point_rows, 0.0f, largest_coordinate);
  for (int32 k = 1; k <= task::max_layers; ++k) {
    format_cells(core::soil_layer_mask_widgets.layer_bottom_tables[k], 1, 2, point_rows, -1);
    limit_cells(core::soil_layer_mask_widgets.layer_bottom_tables[k], 1, 2, 1, point_rows, 0.0f, largest_coordinate);
  }
  format_cells(core::loads_page_widgets.line_load_table, 1, 2, task::max_line_loads, -1);
  format_cells(core::loads_page_widgets.area_load_table, 1, 4, task::max_area_loads, -1);
  const core::DesignPageWidgets& d = core::design_page_widgets;
  format_cells(d.design_section_table, 3, 5, task::max_sections, 3);
  for (int32 plates : {d.din_plate_table, d.ec2_plate_table}) {
    format_cells(plates, 2, 3, task::max_sections, 2);
    format_cells(plates, 5, 6, task::max_sections, 2);
  }
  const int32 stages = core::checks_page_widgets.stage_table;
  format_cells(stages, 1, 1, task::max_stages, 2);
  format_cells(stages, 2, 3, task::max_stages, 0);
  format_cells(core::lists_page_widgets.layer_parameters_table, 1, 4, lists_rows, -1);
  format_cells(core::lists_page_widgets.polygon_table, 1, merged_columns, merged_rows, -1);
  // On "Listen" the levels of the final ground surface (row "GOK-e") and of the layer bottoms.
  limit_cells(core::lists_page_widgets.polygon_table, 1, merged_columns, merged_final_surface_row,
              merged_final_surface_row, 0.0f, largest_coordinate);
  limit_cells(core::lists_page_widgets.polygon_table, 1, merged_columns, merged_first_layer_row, merged_rows, 0.0f,
              largest_coordinate);
}

// The rows of a table from 1 to `used` usable, the others up to `limit` spare (no free row).
void exact_rows(int32 table, int32 limit, int32 used, int32 columns) {
  for (int32 r = 1; r <= limit; ++r)
    for (int32 c = 1; c <= columns; ++c) r <= used ? activate_table_cell(table, c, r) : grey_table_cell(table, c, r);
}

void lists_page_rows() {
  const int32 n = std::clamp(task::soil_layer_table.layer_count, 0, lists_rows);
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  exact_rows(w.layer_names_table, lists_rows, n, 1);
  exact_rows(w.layer_parameters_table, lists_rows, n, 4);
  exact_rows(w.polygon_table, merged_rows, n + 4, merged_columns);
}

void section_rows() {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  const task::WallSectionTable& t = task::wall_section_table;
  set_table_rows_active(w.section_table, task::max_sections, t.section_count, 2, 0);
  for (int32 s = 1; s <= std::min(t.section_count, task::max_sections); ++s) {
    for (int32 c = 1; c <= 2; ++c) {
      gm::CellAttributes a;
      gm::enq_cell_attribs(w.section_table, c, s, a);
      a.background = s == t.current_section ? current_section_green : plain_white;
      gm::set_cell_attribs(w.section_table, c, s, a);
    }
  }
  const int32 s = t.current_section;
  if (s < 1 || s > t.section_count) return;
  set_section_headings(t.section_names[s]);
}

// Columns 5 to 7 of the nail table by the kind of each row of the current section: an anchor
// row (a body length above 0) offers the anchor and prestress forces, a nail row the nail force.
// A highlighted element that is one of the section's rows limits the switch to that row.
void row_kinds() {
  const task::WallSectionTable& t = task::wall_section_table;
  const int32 s = t.current_section;
  if (!t.nail_row_count.contains(s)) return;
  const int32 count = std::clamp(t.nail_row_count[s], 0, task::max_rows);
  const int32 element = core::program_state.sketch_state.current_element;
  const int32 table = core::wall_page_widgets.row_table;
  for (int32 r = 1; r <= count; ++r) {
    if (element > 0 && element <= count && r != element) continue;
    const bool anchor = t.nail_tables[s][r][task::col_body_length] > 0.0f;
    anchor ? grey_table_cell(table, 5, r) : activate_table_cell(table, 5, r);
    anchor ? activate_table_cell(table, 6, r) : grey_table_cell(table, 6, r);
    anchor ? activate_table_cell(table, 7, r) : grey_table_cell(table, 7, r);
  }
}

}  // namespace

// Only looks change here; before the windows exist every table handle is 0 and nothing happens.
void relayout_input_tables(int32 mask) {
  const task::LayerLines& lines = task::layer_lines;
  const task::GroundSurfaceLines& g = task::ground_surface_lines;
  switch (mask) {
    case 0:
      start_up_formats();
      break;
    case 1:
      lists_page_rows();
      break;
    case 2:
      set_table_rows_active(core::wall_page_widgets.row_table, task::max_rows,
                            task::current_wall_section.current_row_count, task::shown_row_columns, 0);
      break;
    case 3:
      for (int32 k = 1; k <= task::max_layers; ++k)
        set_table_rows_active(core::soil_layer_mask_widgets.layer_bottom_tables[k], point_rows, lines.point_count[k], 2,
                              0);
      break;
    case 4: {
      const core::TerrainPageWidgets& w = core::terrain_page_widgets;
      set_table_rows_active(w.final_surface_table, point_rows, g.final_surface.point_count, 2, 0);
      set_table_rows_active(w.initial_surface_table, point_rows, g.initial_surface.point_count, 2, 0);
      set_table_rows_active(w.groundwater_table, point_rows, task::groundwater_lines.point_count, 2, 0);
      break;
    }
    case 5:
      set_table_rows_active(core::loads_page_widgets.line_load_table, task::max_line_loads,
                            task::line_load_table.load_count, 4, 0);
      break;
    case 6:
      set_table_rows_active(core::loads_page_widgets.area_load_table, task::max_area_loads,
                            task::area_load_table.load_count, 6, 0);
      break;
    case 7:
      section_rows();
      break;
    case 11: {
      // Only a highlighted element that is a stage row limits the relayout to it.
      const int32 element = core::program_state.sketch_state.current_element;
      const int32 single = element > 0 && element <= task::max_stages ? element : 0;
      set_table_rows_active(core::checks_page_widgets.stage_table, task::max_stages,
                            task::construction_stage_table.stage_count, 3, single);
      break;
    }
    case 12: {
      // The design tables hold a row per wall section and no free row (a row without a section
      // takes no input); the grade table's columns then follow the design switch.
      const core::DesignPageWidgets& d = core::design_page_widgets;
      const int32 sections = std::clamp(task::wall_section_table.section_count, 0, task::max_sections);
      section_rows_active(d.design_section_table, sections, 5);
      section_rows_active(d.din_plate_table, sections, 6);
      section_rows_active(d.ec2_plate_table, sections, 6);
      show_design_grade_columns();
      break;
    }
    case 13:
      row_kinds();
      break;
    default:
      break;
  }
}

}  // namespace gui
