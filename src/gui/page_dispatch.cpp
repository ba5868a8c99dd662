// The compare chain's part of the tab pages and the common tail's part: every page built from a
// widget table is compared row by row from that table (the codes a row defines and the handler
// it names), so that a widget added to a page is dispatched without a list of its own here.
#include "gui/page_dispatch.h"

#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 point_rows = task::max_points;
constexpr int32 point_columns = 2;
constexpr int32 relayout_layer_tables = 3;

bool compared(const NamedHandle& row) {
  return row.callbacks != no_callbacks && row.handler != row_handler::bearing_factor_field;
}

// The rows of the pages the chain compares, in tab order.
const std::vector<NamedHandle>& chain_rows() {
  static const std::vector<NamedHandle> rows = [] {
    std::vector<NamedHandle> all;
    append_wall_page_names(all);
    append_terrain_page_names(all);
    append_checks_page_names(all);
    append_loads_page_names(all);
    append_design_page_names(all);
    append_output_page_names(all);
    std::vector<NamedHandle> kept;
    for (const NamedHandle& row : all)
      if (compared(row)) kept.push_back(row);
    return kept;
  }();
  return rows;
}

// The rows of each layer page, element k for page k.
const std::vector<std::vector<NamedHandle>>& layer_rows() {
  static const std::vector<std::vector<NamedHandle>> rows = [] {
    std::vector<NamedHandle> all;
    append_soil_layer_page_names(all);
    std::vector<std::vector<NamedHandle>> pages(core::soil_layer_page_count + 1);
    for (const NamedHandle& row : all)
      if (row.callbacks != no_callbacks) pages.at(row.element).push_back(row);
    return pages;
  }();
  return rows;
}

// The factor entries of the bearing panel, in the panel's order.
const std::vector<NamedHandle>& bearing_factor_rows() {
  static const std::vector<NamedHandle> rows = [] {
    std::vector<NamedHandle> all;
    append_checks_page_names(all);
    std::vector<NamedHandle> kept;
    for (const NamedHandle& row : all)
      if (row.handler == row_handler::bearing_factor_field) kept.push_back(row);
    return kept;
  }();
  return rows;
}

// The kind the row's code gives its handler; -1 for a code the row does not compare. A widget
// not built (handle 0) compares nothing.
int32 kind_of(const NamedHandle& row, int32 code) {
  const int32 handle = *row.slot;
  if (handle == 0) return -1;
  if ((row.callbacks & plain) != 0 && code == handle) return 1;
  if ((row.callbacks & select) != 0 && code == handle + gm::select_code_offset) return 0;
  if ((row.callbacks & change) != 0 && code == handle + gm::change_code_offset) return 2;
  return -1;
}

// The cell of the table that embeds the list whose own code this is: a choice made in it. Only
// a list the table holds (its parent) in one of its cells; false for every other code.
bool cell_list_cell(const NamedHandle& row, int32 code, int32& column, int32& row_index) {
  const int32 table = *row.slot;
  if ((row.callbacks & cell_lists) == 0 || table == 0 || code <= 0 || code > gm::highest_handle) return false;
  const gm::Widget* list = gm::find_widget(code);
  if (list == nullptr || list->kind != gm::widget_kind::combo_box || list->parent != table ||
      list->codes.own != code)
    return false;
  const gm::Widget* grid = gm::find_widget(table);
  if (grid == nullptr) return false;
  for (int32 r = 1; r <= grid->rows; ++r) {
    for (int32 c = 1; c <= grid->columns; ++c) {
      gm::CellAttributes a;
      gm::enq_cell_attribs(table, c, r, a);
      if (a.embedded_widget != code) continue;
      column = c;
      row_index = r;
      return true;
    }
  }
  return false;
}

bool find_in(const std::vector<NamedHandle>& rows, int32 code, PageTarget& target) {
  for (const NamedHandle& row : rows) {
    const int32 kind = kind_of(row, code);
    if (kind >= 0) {
      target = {row.handler, *row.slot, kind, row.element};
      return true;
    }
    int32 column = 0, cell_row = 0;
    if (cell_list_cell(row, code, column, cell_row)) {
      target = {row.handler, *row.slot, 2, row.element, column, cell_row};
      return true;
    }
  }
  return false;
}

void shift_points(bool insert, int32 table, int32& count) {
  if (insert) {
    insert_table_point(table, point_rows, count, point_columns);
  } else {
    delete_table_point(table, point_rows, count, point_columns);
  }
}

// "Pkt. einf." and "Pkt. lösch." of the two ground-surface tables; each point button is one
// step that gives the lines back whole.
void ground_point_button(int32 button, bool insert) {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  task::GroundSurfaceLines& g = task::ground_surface_lines;
  const bool initial = button == w.initial_insert_point_button || button == w.initial_delete_point_button;
  record_terrain_lines_change([&] {
    shift_points(insert, initial ? w.initial_surface_table : w.final_surface_table,
                 initial ? g.initial_surface.point_count : g.final_surface.point_count);
    read_ground_surface_table();
    if (!insert) update_terrain_copies(1);
  });
  pictures::draw_terrain_sketch();
  gino::flush_graphics();
}

// "Pkt. einf." and "Pkt. lösch." of the groundwater table.
void water_point_button(bool insert) {
  record_terrain_lines_change([&] {
    shift_points(insert, core::terrain_page_widgets.groundwater_table, task::groundwater_lines.point_count);
    read_groundwater_table();
    if (!insert) update_terrain_copies(1);
  });
  pictures::draw_layers_sketch();
  gino::flush_graphics();
}

// "Pkt. davor einf." and "Punkt löschen" of layer page k.
void layer_point_button(int layer, bool insert) {
  const int32 table = core::soil_layer_mask_widgets.layer_bottom_tables[layer];
  record_terrain_lines_change([&] {
    shift_points(insert, table, task::layer_lines.point_count[layer]);
    read_layer_bottom_table(table, layer);
    if (!insert) update_terrain_copies(1);
  });
  pictures::draw_terrain_sketch();
}

// The tab box of "Schichten": the layer page now shown is kept before the page's help.
void layer_tab_change() {
  gm::ActionState state;
  gm::enq_action_state(state);
  core::program_state.selected_layer_page = gm::action_state_word(state, 1);
  handle_main_tab_change();
}

}  // namespace

bool find_chain_target(int32 code, PageTarget& target) { return find_in(chain_rows(), code, target); }

bool find_layer_target(int32 layer, int32 code, PageTarget& target) {
  if (layer < 1 || layer > core::soil_layer_page_count) return false;
  return find_in(layer_rows()[layer], code, target);
}

bool find_bearing_factor_target(int32 code, PageTarget& target) { return find_in(bearing_factor_rows(), code, target); }

void run_page_target(const PageTarget& t) {
  // A choice in a cell's list is read as a value typed into that cell: the cell is current.
  if (t.column > 0 && t.row > 0) gm::set_active_cell(t.widget, t.column, t.row);
  switch (t.handler) {
    case row_handler::none:
      break;
    case row_handler::main_tab_change:
      handle_main_tab_change();
      break;
    case row_handler::layer_tab_change:
      layer_tab_change();
      break;
    case row_handler::wall_sections_mask:
      handle_wall_sections_mask(t.widget, t.kind);
      break;
    case row_handler::terrain_tab:
      handle_terrain_tab(t.widget, t.kind);
      break;
    case row_handler::ground_point_insert:
    case row_handler::ground_point_delete:
      ground_point_button(t.widget, t.handler == row_handler::ground_point_insert);
      break;
    case row_handler::water_point_insert:
    case row_handler::water_point_delete:
      water_point_button(t.handler == row_handler::water_point_insert);
      break;
    case row_handler::loads_tab:
      handle_loads_tab(t.widget, t.kind);
      break;
    case row_handler::design_tab:
      handle_design_tab(t.widget, t.kind);
      break;
    case row_handler::design_factor_frame:
      // The panel "Teilsicherheiten" stands for its first field.
      handle_design_tab(core::design_page_widgets.onorm_permanent_field, 1);
      break;
    case row_handler::output_tab:
      handle_output_tab(t.widget, t.kind);
      break;
    case row_handler::output_page_frame:
      handle_output_tab(t.widget, 1);
      break;
    case row_handler::layer_fields:
      handle_layer_fields(t.widget, t.kind);
      break;
    case row_handler::layer_point_insert:
    case row_handler::layer_point_delete:
      layer_point_button(t.layer, t.handler == row_handler::layer_point_insert);
      break;
    case row_handler::layer_copy_polygon:
      copy_previous_layer_polygon(t.layer - 1);
      break;
    case row_handler::layer_course_in_wall:
      generate_layer_course_in_wall(t.layer);
      break;
    case row_handler::layer_insert:
      insert_layer(t.layer);
      break;
    case row_handler::layer_delete:
      delete_layer(t.layer);
      break;
    case row_handler::methods_tab:
    case row_handler::bearing_factor_field:
      handle_methods_tab(t.widget, t.kind);
      break;
    case row_handler::checks_page_states:
      update_widget_states(states_methods);
      break;
  }
}

bool dispatch_page_widgets(int32 code) {
  if (dispatch_text_page(code)) return true;
  PageTarget target;
  if (find_chain_target(code, target)) {
    run_page_target(target);
    return true;
  }
  return dispatch_lists_page(code) || dispatch_calculation_page(code);
}

namespace {

// A widget of the pages that got the focus while no handler named a topic: the pane shows the
// topic of its page or table, not the one of the widget before (a switch of "Ausgabeumf." its
// own, as its handler gives it).
void show_topic_of_focused_page_widget(int32 code) {
  HelpRequests& r = help_requests;
  const bool none_asked = r.asked == r.asked_at_last_action;
  r.asked_at_last_action = r.asked;
  if (!none_asked || code <= gm::select_code_offset || code >= gm::move_code_offset) return;
  const int32 widget = code - gm::select_code_offset;
  const gm::Widget* w = gm::find_widget(widget);
  if (w == nullptr || w->codes.select != code || page_help_topic(widget).empty()) return;
  if (lies_on_page(widget, core::output_page_widgets.output_page)) {
    handle_output_tab(widget, 0);
  } else {
    show_help_topic(core::program_paths.help_text_path, page_help_topic(widget));
  }
  r.asked_at_last_action = r.asked;
}

}  // namespace

void dispatch_page_tail(int32 code) {
  PageTarget target;
  // Every layer page is compared, a match on one page does not end the comparisons; a line whose
  // point count changed has its page's table laid out anew.
  for (int layer = 1; layer <= core::soil_layer_page_count; ++layer) {
    const int32 before = task::layer_lines.point_count[layer];
    if (find_layer_target(layer, code, target)) run_page_target(target);
    if (task::layer_lines.point_count[layer] != before) relayout_input_tables(relayout_layer_tables);
  }
  if (find_bearing_factor_target(code, target)) run_page_target(target);
  // The variable-load toggles of the load rows, once the masks exist; the handler takes their own
  // code as it takes a selection.
  if (core::program_state.masks_ready != 1) {
    show_topic_of_focused_page_widget(code);
    return;
  }
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  for (int32 row = 1; row <= core::line_load_rows; ++row)
    if (w.line_load_variable_toggles[row] != 0 && code == w.line_load_variable_toggles[row])
      handle_loads_tab(w.line_load_variable_toggles[row], 0);
  for (int32 row = 1; row <= core::area_load_rows; ++row)
    if (w.area_load_variable_toggles[row] != 0 && code == w.area_load_variable_toggles[row])
      handle_loads_tab(w.area_load_variable_toggles[row], 0);
  show_topic_of_focused_page_widget(code);
}

}  // namespace gui
