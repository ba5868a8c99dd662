// The soil layers inserted, deleted and given the bottom polygon of the layer above, on a layer
// page and on the page "Listen". A layer moves as its bottom line, designation and four
// parameters; every widget the move changes is written with undo, and the counts that change
// behind the widgets are recorded as data items, so that one Undo takes the operation back.
#include <algorithm>
#include <string>

#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 relayout_lists_page = 1;
constexpr int32 relayout_layer_tables = 3;
constexpr int parameter_count = 4;

namespace item = core::undo_item;

const char* const insert_title = "Fehler beim Schicht einfügen";
const char* const delete_title = "Fehler beim Schicht löschen";
const char* const pick_first_text = "Es muss zuerst ein Element angeklickt werden,||das einer Schicht zugeordnet werden kann";

task::SoilLayerTable& soil() { return task::soil_layer_table; }
task::LayerLines& lines() { return task::layer_lines; }
const core::SoilLayerMaskWidgets& pages() { return core::soil_layer_mask_widgets; }

void set_caption(int32 k) {
  gm::set_widget_prop(pages().layer_pages[k], gm::prop_title, layer_page_caption(k, soil().layer_names[k]));
}

// A text entry written with undo: read silently, written, read again with recording.
void set_text_with_undo(int32 entry, const std::string& text) {
  std::string shown;
  undo_track_text(entry, shown, task::layer_name_length, 0);
  gm::set_text_setting(entry, text);
  undo_track_text(entry, shown, task::layer_name_length, undo_record);
}

void set_value_with_undo(int32 entry, real value) {
  real shown = 0.0f;
  undo_track_value(entry, shown, 0);
  gm::set_value_setting_real(entry, value);
  undo_track_value(entry, shown, undo_record);
}

// A value entry emptied, recorded.
void clear_value_with_undo(int32 entry) {
  real shown = 0.0f;
  undo_track_value(entry, shown, 0);
  gm::clear_value_entry(entry);
  undo_track_value(entry, shown, undo_record);
}

// Line `from` with its layer's designation and parameters 1..4 into layer `to`; the points of
// line `to` behind the moved count become 0. Then layer `to`'s table and its page fields show it
// (with undo; the fields empty for a line without points, as the fill shows them, so that none
// keeps the layer that was there before), and its page gets its caption.
void move_layer(int32 from, int32 to) {
  task::LayerLines& l = lines();
  task::SoilLayerTable& s = soil();
  const int32 count = std::clamp(l.point_count[from], 0, task::max_points);
  l.point_count[to] = count;
  for (int32 p = 1; p <= task::max_points; ++p) {
    l.line_x[to][p] = p <= count ? l.line_x[from][p] : 0.0f;
    l.line_y[to][p] = p <= count ? l.line_y[from][p] : 0.0f;
    layer_table_points.x[to][p] = l.line_x[to][p];
    layer_table_points.y[to][p] = l.line_y[to][p];
  }
  s.layer_names[to] = s.layer_names[from];
  for (int c = 1; c <= parameter_count; ++c) s.layer_parameters[to][c] = s.layer_parameters[from][c];
  write_point_table(pages().layer_bottom_tables[to], count, l.line_x[to], l.line_y[to]);
  set_text_with_undo(pages().layer_name_entries[to],
                     count > 0 ? s.layer_names[to] : std::string(task::layer_name_length, ' '));
  for (int c = 1; c <= parameter_count; ++c) {
    if (count > 0) {
      set_value_with_undo(parameter_entry(to, c), s.layer_parameters[to][c]);
    } else {
      clear_value_with_undo(parameter_entry(to, c));
    }
  }
  set_caption(to);
}

// Layer t emptied: a blank designation, parameters 0, no points; its page shows it with undo.
void empty_layer(int32 t) {
  task::LayerLines& l = lines();
  task::SoilLayerTable& s = soil();
  const int32 entry = pages().layer_name_entries[t];
  std::string shown;
  undo_track_text(entry, shown, task::layer_name_length, 0);
  undo_record_item_text(item::layer_caption, t, shown);
  s.layer_names[t] = std::string(task::layer_name_length, ' ');
  gm::set_text_setting(entry, s.layer_names[t]);
  undo_track_text(entry, shown, task::layer_name_length, undo_record);
  for (int c = 1; c <= parameter_count; ++c) {
    s.layer_parameters[t][c] = 0.0f;
    set_value_with_undo(parameter_entry(t, c), 0.0f);
  }
  const int32 table = pages().layer_bottom_tables[t];
  const int32 count = std::clamp(l.point_count[t], 0, task::max_points);
  for (int32 p = 1; p <= task::max_points; ++p) {
    l.line_x[t][p] = 0.0f;
    l.line_y[t][p] = 0.0f;
    layer_table_points.x[t][p] = 0.0f;
    layer_table_points.y[t][p] = 0.0f;
  }
  // The emptied rows show nothing, so that a re-read gives the layer no point.
  for (int32 p = 1; p <= count; ++p) {
    clear_real_cell_with_undo(table, 1, p);
    clear_real_cell_with_undo(table, 2, p);
  }
  l.point_count[t] = 0;
}

void after_layer_operation() {
  relayout_input_tables(relayout_lists_page);
  relayout_input_tables(relayout_layer_tables);
  pictures::draw_terrain_sketch();
  gino::flush_graphics();
  gm::draw_widget(core::terrain_page_widgets.terrain_tab_box);
}

// The layer that the buttons of "Listen" act on: the one picked in its tables, else 0.
int32 picked_layer() {
  const core::ProgramState& ps = core::program_state;
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  const int32 k = ps.sketch_state.current_element;
  // Only a layer picked on this page counts: an element another page highlighted (a load, a
  // row, a point) names no layer.
  const bool picked_here = ps.active_widget == w.layer_names_table || ps.active_widget == w.layer_parameters_table ||
                           ps.active_widget == w.polygon_table;
  if (!picked_here || k < 1 || k > soil().layer_count) return 0;
  return k;
}

// The two layer tables of "Listen" written with undo from layers 1..`rows`, a row behind the last
// layer blank: an Undo's read of that page takes the layers back from them, those without a
// bottom line (and so without a page read) as well.
void write_layer_rows_with_undo(int32 rows) {
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  const task::SoilLayerTable& s = soil();
  for (int32 i = 1; i <= std::min(rows, task::max_layers); ++i) {
    const bool layer = i <= s.layer_count;
    set_text_cell_with_undo(w.layer_names_table, 1, i, layer ? s.layer_names[i] : std::string(" "));
    for (int c = 1; c <= parameter_count; ++c) {
      if (layer)
        set_real_cell_with_undo(w.layer_parameters_table, c, i, s.layer_parameters[i][c]);
      else
        clear_real_cell_with_undo(w.layer_parameters_table, c, i);
    }
  }
}

// The page "Listen" after an operation from its buttons.
void show_layer_rows() {
  relayout_input_tables(relayout_lists_page);
  gm::draw_widget(core::lists_page_widgets.lists_frame);
}

}  // namespace

void copy_previous_layer_polygon(int32 previous_layer) {
  const int32 m = previous_layer;
  const int32 k = m + 1;
  if (m < 0 || k > task::max_layers) return;
  task::LayerLines& l = lines();
  const int32 count = std::clamp(l.point_count[m], 0, task::max_points);
  // An empty line gives no polygon: the layer keeps its own.
  if (count == 0) return;
  const int32 table = pages().layer_bottom_tables[k];
  const int32 old_count = l.point_count[k];
  l.point_count[k] = count;
  for (int32 p = 1; p <= count; ++p) {
    l.line_x[k][p] = l.line_x[m][p];
    l.line_y[k][p] = l.line_y[m][p];
  }
  core::undo_group_begin();
  write_point_table(table, count, l.line_x[k], l.line_y[k]);
  undo_record_item(item::line_count, 0, k, static_cast<real>(old_count));
  core::undo_group_end();
  // The table read back takes what was recorded above; it records nothing more.
  without_undo_recording([&] { read_layer_bottom_table(table, k); });
  relayout_input_tables(relayout_layer_tables);
  gm::draw_widget(table);
  pictures::draw_terrain_sketch();
  gino::flush_graphics();
}

void insert_layer(int32 layer) {
  const int32 k = layer;
  task::SoilLayerTable& s = soil();
  if (s.layer_count >= task::max_layers) {
    gm::display_error_box(insert_title, "Die maximale Anzahl der Schichten wird bereits verwendet.");
    return;
  }
  if (k < 1 || k > task::max_layers) return;
  const int32 old_count = s.layer_count;
  core::undo_group_begin();
  for (int32 j = old_count; j >= k; --j) move_layer(j, j + 1);
  s.layer_count = old_count + 1;
  write_layer_rows_with_undo(s.layer_count);
  update_terrain_copies(1);
  undo_record_item(item::layer_count, 0, 0, static_cast<real>(old_count));
  core::undo_group_end();
  after_layer_operation();
}

void delete_layer(int32 layer) {
  const int32 k = layer;
  task::SoilLayerTable& s = soil();
  const int32 t = s.layer_count;
  if (t <= 0) {
    gm::display_error_box(delete_title, "Keine Schicht vorhanden.");
    return;
  }
  // A page behind the last layer holds no layer: deleting there would empty the last one.
  if (k < 1 || k > t) return;
  core::undo_group_begin();
  for (int32 u = k; u <= t - 1; ++u) move_layer(u + 1, u);
  s.layer_count = t - 1;
  const int32 old_points = lines().point_count[t];
  empty_layer(t);
  set_caption(t);
  write_layer_rows_with_undo(t);
  update_terrain_copies(0);
  undo_record_item(item::last_line_count, 0, 0, static_cast<real>(old_points));
  undo_record_item(item::layer_count, 0, 0, static_cast<real>(t));
  core::undo_group_end();
  after_layer_operation();
}

void insert_layer_at_click() {
  const int32 k = picked_layer();
  if (k == 0) {
    gm::display_error_box(insert_title, pick_first_text);
    return;
  }
  insert_layer(k);
  show_layer_rows();
}

void delete_layer_at_click() {
  const int32 k = picked_layer();
  if (k == 0) {
    gm::display_error_box(delete_title, pick_first_text);
    return;
  }
  delete_layer(k);
  show_layer_rows();
}

}  // namespace gui
