// The window "Graphik bearbeiten": its widgets, its dialog handler with the backup taken at every
// (re)start and restored by "abbrechen", and the routing of its widgets' callbacks.
#include <algorithm>

#include "core/area_registry.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/editor_state_data.h"
#include "editor/point_tools.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/widget_builders.h"
#include "kit/gm.h"
#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "pictures/editor_hooks.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace editor {

// Creates the graphic editor's window and turns the callback codes of its widgets into events for
// a single handler. build_graphic_edit_dialog has to run first, since dispatch_graphic_editor
// refuses every code while the window handle is 0. The dispatcher handles zoom and the grid dialog
// itself and passes the rest to handle_graphic_edit_dialog, which tries the point tools, the
// buttons, the view lists and the value fields in turn within one undo group. A start event copies
// the geometry into editor_backup, and a confirmed cancel writes it back to the task and the
// masks. Edit points are collected again through a hook of the pictures, and both they and the
// selection are shared in editor_state.
EditorState editor_state{};
PELLISTO_RESET_AREA(editor_state);
EditorBackup editor_backup{};
PELLISTO_RESET_AREA(editor_backup);

namespace {

using core::GraphicEditorWidgets;

// One widget can send up to three codes: its bare handle, the handle plus the select offset and
// the handle plus the move offset. The dispatcher tells the actions apart by these sums alone.
constexpr int32 select_offset = gm::select_code_offset;
constexpr int32 move_offset = gm::move_code_offset;

GraphicEditorWidgets& widgets() { return core::graphic_editor_widgets; }
core::SketchState& sketch() { return core::program_state.sketch_state; }

void plain(int32 w) { gm::define_callback(w, w); }
void on_select(int32 w) { gm::define_select_callback(w, w + select_offset); }

int32 caption(int32 parent, int32 x, int32 y, int32 width, const std::string& text) {
  return gm::create_text_entry(parent, x, y, width, 25, text, 80, 19, {0, 12, gui::label_style});
}

// Icons register the select code only, so the dispatcher recognises them by handle plus offset.
int32 icon(int32 parent, int32 x, int32 width, const std::string& name, const std::string& tip) {
  const int32 w = gm::create_icon(parent, x, 10, width, 30, name, tip);
  on_select(w);
  return w;
}

// ---- backup and restore ----------------------------------------------------------------------

void take_backup() {
  // Runs at every start event, and a change of view, a fit to the window or the icon for showing
  // the points starts the editor too. "abbrechen" therefore returns to the latest start, which may
  // be later than the opening of the window. The coordinate arrays are copied whole, whatever
  // their counts say.
  EditorBackup& b = editor_backup;
  const task::CurrentWallSection& c = task::current_wall_section;
  b.wall_points = {};
  b.wall_points[1] = c.head_x, b.wall_points[2] = c.head_y, b.wall_points[3] = c.foot_x, b.wall_points[4] = c.foot_y;
  // Clamped here because the count later bounds the loops that write rows back into the section
  // and the mask.
  b.row_count = std::clamp(c.current_row_count, 0, task::max_rows);
  b.rows = c.nail_row_table;
  const task::LayerLines& lines = task::layer_lines;
  b.line_counts = lines.point_count;
  b.line_x = lines.line_x;
  b.line_y = lines.line_y;
  const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  b.initial_count = initial.point_count, b.initial_x = initial.x, b.initial_y = initial.y;
  const task::GroundwaterWorkLines& work = task::groundwater_work_lines;
  b.water_count = work.point_count[1], b.water_x = work.x[1], b.water_y = work.y[1];
  b.line_load_count = task::line_load_table.load_count;
  b.line_load_x = task::line_load_table.x;
  b.area_load_count = task::area_load_table.load_count;
  b.area_start_x = task::area_load_table.x_start;
  b.area_end_x = task::area_load_table.x_end;
  b.grid_x = task::circle_search_input.grid_x;
  b.grid_y = task::circle_search_input.grid_y;
  const task::RecalculationInput& r = task::recalculation_input;
  // The five slots hold kink x, kink y, end x, centre x and centre y; restore_backup unpacks them
  // by the same numbers.
  b.recalc_points[1] = r.kink_x, b.recalc_points[2] = r.kink_y, b.recalc_points[3] = r.end_x;
  b.recalc_points[4] = r.circle_x, b.recalc_points[5] = r.circle_y;
}

void show_point_rows(int32 table, int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  // All rows are cleared before the valid ones are written. Going back from five points to three
  // would otherwise leave rows 4 and 5 showing points that are no longer there.
  for (int32 p = 1; p <= task::max_points; ++p) {
    gm::clear_array_cell(table, 1, p);
    gm::clear_array_cell(table, 2, p);
  }
  for (int32 p = 1; p <= std::clamp(count, 0, task::max_points); ++p) {
    gm::set_cell_setting(table, 1, p, x[p]);
    gm::set_cell_setting(table, 2, p, y[p]);
  }
}

// The edits went into the current section's stored values and rows as well as into its working
// copy: the restored points and rows go back there too, and into the list of every section's rows.
void store_wall_backup_in_section() {
  // The coordinates and rows are read from the working copy, not from the backup, so
  // restore_backup has to fill the working copy before it calls this.
  const EditorBackup& b = editor_backup;
  task::WallSectionTable& t = task::wall_section_table;
  const task::CurrentWallSection& c = task::current_wall_section;
  const int32 s = t.current_section;
  // A current section outside the table has no stored values to write back, and the working copy
  // alone is restored.
  if (!t.section_values.contains(s)) return;
  t.section_values[s][task::sv_head_x] = c.head_x;
  t.section_values[s][task::sv_head_y] = c.head_y;
  t.section_values[s][task::sv_foot_x] = c.foot_x;
  t.section_values[s][task::sv_foot_y] = c.foot_y;
  t.nail_row_count[s] = b.row_count;
  for (int32 r = 1; r <= b.row_count; ++r)
    for (int32 col = 1; col <= task::col_head_y; ++col) t.nail_tables[s][r][col] = c.nail_row_table[r][col];
  task::get_wall_section_data(s);
}

// The geometry of the backup into the task and the masks; the fields show it again.
void restore_backup() {
  const EditorBackup& b = editor_backup;
  task::CurrentWallSection& c = task::current_wall_section;
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  c.head_x = b.wall_points[1], c.head_y = b.wall_points[2], c.foot_x = b.wall_points[3], c.foot_y = b.wall_points[4];
  gm::set_value_setting_real(wall.foot_x_field, c.foot_x);
  gm::set_value_setting_real(wall.foot_y_field, c.foot_y);
  gm::set_value_setting_real(wall.head_x_field, c.head_x);
  gm::set_value_setting_real(wall.head_y_field, c.head_y);
  for (int32 r = 1; r <= b.row_count; ++r) {
    for (int32 col = 1; col <= task::col_head_y; ++col) c.nail_row_table[r][col] = b.rows[r][col];
    // The first eight mask columns carry the same numbers as the data columns. Mask columns 9 and
    // 10 do not follow that pattern and are filled from the area and proof stress columns.
    for (int32 col = 1; col <= 8; ++col) gm::set_cell_setting(wall.row_table, col, r, c.nail_row_table[r][col]);
    gm::set_cell_setting(wall.row_table, 9, r, c.nail_row_table[r][task::col_area]);
    gm::set_cell_setting(wall.row_table, 10, r, c.nail_row_table[r][task::col_proof_stress]);
  }
  c.current_row_count = b.row_count;
  store_wall_backup_in_section();
  task::LayerLines& lines = task::layer_lines;
  lines.point_count = b.line_counts;
  lines.line_x = b.line_x;
  lines.line_y = b.line_y;
  task::Polyline& final_surface = task::ground_surface_lines.final_surface;
  final_surface.point_count = lines.point_count[0], final_surface.x = lines.line_x[0], final_surface.y = lines.line_y[0];
  task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  initial.point_count = b.initial_count, initial.x = b.initial_x, initial.y = b.initial_y;
  const core::TerrainPageWidgets& terrain = core::terrain_page_widgets;
  show_point_rows(terrain.initial_surface_table, initial.point_count, initial.x, initial.y);
  show_point_rows(terrain.final_surface_table, lines.point_count[0], lines.line_x[0], lines.line_y[0]);
  for (int32 k = 1; k <= task::max_layers; ++k)
    show_point_rows(core::soil_layer_mask_widgets.layer_bottom_tables[k], lines.point_count[k], lines.line_x[k],
                    lines.line_y[k]);
  gui::relayout_input_tables(3);
  task::GroundwaterWorkLines& work = task::groundwater_work_lines;
  task::GroundwaterLines& water = task::groundwater_lines;
  work.point_count[1] = b.water_count, work.x[1] = b.water_x, work.y[1] = b.water_y;
  // The entered line has to be restored along with the working copy: collect_edit_points copies
  // the entered line over the working one whenever the groundwater view is collected, and would
  // bring the discarded edit back.
  water.point_count = b.water_count, water.x = b.water_x, water.y = b.water_y;
  show_point_rows(terrain.groundwater_table, b.water_count, b.water_x, b.water_y);
  gui::relayout_input_tables(4);
  const core::LoadsPageWidgets& loads = core::loads_page_widgets;
  task::line_load_table.load_count = b.line_load_count;
  task::line_load_table.x = b.line_load_x;
  for (int32 i = 1; i <= std::clamp(b.line_load_count, 0, task::max_line_loads); ++i)
    gm::set_cell_setting(loads.line_load_table, 1, i, b.line_load_x[i]);
  task::area_load_table.load_count = b.area_load_count;
  task::area_load_table.x_start = b.area_start_x;
  task::area_load_table.x_end = b.area_end_x;
  for (int32 i = 1; i <= std::clamp(b.area_load_count, 0, task::max_area_loads); ++i) {
    gm::set_cell_setting(loads.area_load_table, 1, i, b.area_start_x[i]);
    gm::set_cell_setting(loads.area_load_table, 2, i, b.area_end_x[i]);
  }
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  task::CircleSearchInput& grid = task::circle_search_input;
  // All corners return to the task, but only corners 1 and 3 have fields on the page to be
  // refreshed.
  grid.grid_x = b.grid_x;
  grid.grid_y = b.grid_y;
  gm::set_value_setting_real(checks.p1_x_field, grid.grid_x[1]);
  gm::set_value_setting_real(checks.p1_y_field, grid.grid_y[1]);
  gm::set_value_setting_real(checks.p3_x_field, grid.grid_x[3]);
  gm::set_value_setting_real(checks.p3_y_field, grid.grid_y[3]);
  task::RecalculationInput& r = task::recalculation_input;
  r.kink_x = b.recalc_points[1], r.kink_y = b.recalc_points[2], r.end_x = b.recalc_points[3];
  r.circle_x = b.recalc_points[4], r.circle_y = b.recalc_points[5];
  gm::set_value_setting_real(checks.kink_x_field, r.kink_x);
  gm::set_value_setting_real(checks.kink_y_field, r.kink_y);
  gm::set_value_setting_real(checks.end_x_field, r.end_x);
  gm::set_value_setting_real(checks.centre_x_field, r.circle_x);
  gm::set_value_setting_real(checks.centre_y_field, r.circle_y);
  // The restore writes the tables from the task: no edit of the user's, nothing to undo.
  const int32 suspended = core::undo_buffer.recording_suspended;
  core::undo_buffer.recording_suspended = 1;
  gui::fill_terrain_tables(1);
  // The earlier value is put back instead of 0, so a suspension already in force before the
  // restore stays in force.
  core::undo_buffer.recording_suspended = suspended;
  gui::update_terrain_copies(1);
}

void close_editor() {
  gm::remove_window(widgets().editor_window);
  // Both flags are cleared before the redraw, so the picture is drawn as one outside the editor.
  sketch().graphic_editor_open = 0;
  sketch().view_held = 0;
  pictures::redraw_current_graphic();
}

// ---- one function per button -----------------------------------------------------------------

void on_cancel() {
  const int32 answer = gm::display_message_box(
      "Änderungen löschen", "Sollen wirklich alle Änderungen rückgängig gemacht werden ?", 1, 3);
  // Any answer other than yes leaves the task, the window and the undo buffer as they are.
  if (answer != gm::answer_yes) return;
  // The restore precedes the closing because close_editor redraws the sketch, which should already
  // show the old geometry. The undo buffer is emptied at the end, as its entries describe edits
  // that have just been taken back.
  restore_backup();
  close_editor();
  core::empty_undo_buffer();
}

// The edits are already in the task when this runs, so accepting them means only closing the
// window and drawing the input table again.
void on_apply() {
  close_editor();
  const int32 table = editor_state.current_table_widget;
  if (table > 0) gm::draw_widget(table);
  // The layer parameters and the polygon table are drawn as a pair; the second is not recorded in
  // current_table_widget.
  if (table > 0 && table == core::lists_page_widgets.layer_parameters_table)
    gm::draw_widget(core::lists_page_widgets.polygon_table);
}

// The selected point's coordinates in value fields 1 and 2; while a point is held the fields
// show where the mouse would put it.
void show_selected_point() {
  if (editor_state.tool == PointTool::holding) return;
  const int32 p = editor_state.selected_point;
  // A selection of 0, or a number left over from a view with more points, changes neither the
  // fields nor the stage.
  if (p < 1 || p > editor_state.points.count) return;
  gm::set_value_setting_real(widgets().value_fields[1], editor_state.points.x[p]);
  gm::set_value_setting_real(widgets().value_fields[2], editor_state.points.y[p]);
  // In the stage view the selected stage is the one the sketch shows.
  if (current_view() == View::stages) sketch().current_subelement = p;
  show_value_fields();
}

// The mouse in the drawing, at the position of the kit's last action.
EditorEvent mouse_event(EventKind kind) {
  gm::ActionState state;
  gm::enq_action_state(state);
  return {.kind = kind, .x = state.x, .y = state.y};
}

EditorEvent widget_event(int32 widget) { return {.kind = EventKind::widget, .widget = widget}; }

// The edit points of the sketch just redrawn, collected and marked.
void mark_edit_points() {
  // The markers are drawn from the list that the collection has just rebuilt, so the two calls
  // cannot be swapped.
  collect_edit_points();
  graphics::draw_point_markers(editor_state.points, editor_state.selected_point);
}

// The zoom a press of the frame stands for: the wheel turned away from the user is button 4
// (zoom in), towards the user button 5 (zoom out); 0 for a press of a mouse button.
int32 wheel_step() {
  gm::ActionState state;
  gm::enq_action_state(state);
  return state.button == gm::wheel_up_button ? 1 : state.button == gm::wheel_down_button ? -1 : 0;
}

// One zoom step in or out, the picture drawn anew with its points and shown at once.
void zoom(int32 step, int32 frame) {
  // The zoom is set first because the redraw uses it, and the markers come after the redraw so
  // that they lie on top of the picture.
  graphics::set_graphics_zoom(step, frame);
  pictures::redraw_current_graphic();
  graphics::draw_point_markers(editor_state.points, editor_state.selected_point);
  gino::flush_graphics();
}

}  // namespace

void build_graphic_edit_dialog() {
  GraphicEditorWidgets& w = widgets();
  w.editor_window = gm::create_complex_dialogue_box(core::master_window_widgets.master_window, 25, 127, 990, 682, 6,
                                                    "Graphik bearbeiten", "grab");
  plain(w.editor_window);
  w.editor_panel = gm::create_panel(w.editor_window, 0, 0, 990, 682, 0);
  const int32 panel = w.editor_panel;
  w.tab_caption = caption(panel, 10, 50, 170, "Karteiblatt ");
  w.tab_choice = gm::create_combo_box(panel, 10, 80, 170, 200, 1, "Auswahl der Graphik zu Karteiblatt");
  // The order fixes the entry numbers that the field set-up selects: 1 for the wall, 2 for the
  // layers, 3 for groundwater, 4 for the checks and 5 for the loads. Moving an entry means
  // changing those numbers as well.
  for (const char* entry : {"Wand", "Schichten", "Grundwasser", "Nachweise", "Lasten", "Listen"})
    gm::set_list_entry(w.tab_choice, gm::list_append, entry);
  plain(w.tab_choice);
  on_select(w.tab_choice);
  w.subtab_caption = caption(panel, 10, 110, 170, "untergeordnetes Karteiblatt ");
  w.subtab_choice =
      gm::create_combo_box(panel, 10, 140, 170, 200, 1, "Auswahl der Graphik zu untergeordnetem Karteiblatt");
  plain(w.subtab_choice);
  on_select(w.subtab_choice);
  for (int32 i = 1; i <= core::editor_value_fields; ++i) {
    // Each caption and its entry take 60 pixels, the entry 30 below its caption: field 1 has them
    // at 170 and 200, field 2 at 230 and 260.
    const int32 y = 170 + 60 * (i - 1);
    w.value_captions[i] = caption(panel, 10, y, 170, "Text " + std::to_string(i) + " ");
    w.value_fields[i] = gm::create_value_entry_real(panel, 20, y + 30, 100, 25, 0.0f, 8, 2, 0.0f, 0.0f);
    plain(w.value_fields[i]);
    // For fields 3 and 4 the dispatcher treats the select code like a change of the value; for
    // field 2 it accepts the code and does nothing.
    if (i >= 2) on_select(w.value_fields[i]);
  }
  w.undo_icon = icon(panel, 190, 30, "undo", "Letzte Veränderung der Punktkoordinaten rückgängig");
  gm::set_widget_status(w.undo_icon, 0);
  w.insert_point_icon = icon(panel, 230, 30, "pktp", "Punkt einfügen");
  w.delete_point_icon = icon(panel, 270, 30, "pktm", "Punkt löschen");
  w.zoom_in_icon = icon(panel, 310, 30, "lupp", "Graphik vergrößern");
  w.zoom_out_icon = icon(panel, 350, 30, "lupm", "Graphik verkleinern");
  w.fit_icon = icon(panel, 390, 30, "org0", "Graphik an Fenster anpassen");
  w.show_points_icon = icon(panel, 430, 40, "bepu", "Bearbeitungspunkte anzeigen");
  w.grid_icon = icon(panel, 480, 30, "rast", "Bearbeitungspunkte an Raster anpassen");
  w.cancel_button = gm::create_push_button(panel, 800, 10, 90, 25, "abbrechen", 'a', "Änderungen verwerfen");
  on_select(w.cancel_button);
  w.apply_button = gm::create_push_button(panel, 900, 10, 75, 25, "OK", 'O', "Änderungen übernehmen");
  on_select(w.apply_button);
  w.graphics_panel = gm::create_panel(panel, 190, 50, 790, 620, 0);
  // The caption of the drawing in the dark blue of the main window's headings, bold.
  w.geometry_caption = gm::create_text_entry(w.graphics_panel, 20, 3, 220, 25, "Aktuelle Geometrie ", 80, 19,
                                             {0, 12, gui::text_heading_style});
  gm::set_font_attribs(w.geometry_caption, 0, "", 1);
  w.editor_frame = gm::create_graphics_frame(w.graphics_panel, 10, 30, 770, 580, 0.0f, 1000.0f, 0.0f, 750.0f);
  gm::clear_graphics_frame(w.editor_frame);
  // The frame needs all three codes: the bare handle reports a release, the select code a press or
  // a turn of the wheel, and the move code a movement of the mouse.
  plain(w.editor_frame);
  on_select(w.editor_frame);
  gm::define_move_callback(w.editor_frame, w.editor_frame + move_offset);
  core::program_state.sketch_state.editor_frame = w.editor_frame;
  pictures::EditorHooks& hooks = pictures::editor_hooks();
  // From here on the pictures call back into the editor: the fields are set up when a sketch
  // begins, the points are collected and marked once it is redrawn, and a change of page restarts
  // the editor.
  hooks.sketch_begins = setup_graphic_editor_fields;
  hooks.sketch_redrawn = mark_edit_points;
  hooks.page_changed = refresh_graphic_editor;
}

void handle_graphic_edit_dialog(const EditorEvent& received) {
  const GraphicEditorWidgets& w = widgets();
  // A copy, because the loop may replace the event with a start.
  EditorEvent event = received;
  core::undo_group_begin();
  for (;;) {
    if (event.kind == EventKind::start) {
      // The backup is taken before the tools or the value fields can act on this event, so it
      // holds the geometry from before any edit.
      take_backup();
      setup_graphic_editor_fields(sketch().graphic_kind);
    }
    // The point tools see each event first, a start included. What they take leaves widget at 0
    // and skips the branches below, as does a mouse event they did not take.
    const bool taken = insert_or_delete_edit_point(event);
    const int32 widget = !taken && event.kind == EventKind::widget ? event.widget : 0;
    if (widget == 0) {
      // taken by the mouse tools, or a start
    } else if (widget == w.cancel_button) {
      on_cancel();
    } else if (widget == w.apply_button) {
      on_apply();
    } else if (choose_view(widget)) {
      // A new view restarts the editor on it, within the same undo group.
      event = {};
      // An empty event is a start by default. On the second pass it takes the backup, sets up the
      // new view's fields, names no widget and reaches the break, so the loop runs at most twice.
      continue;
    } else if (widget == w.value_fields[3] || widget == w.value_fields[4]) {
      // The picture is drawn again only when the field reports that it wrote something.
      if (write_value_field(widget == w.value_fields[3] ? 3 : 4)) {
        pictures::redraw_current_graphic();
        gino::flush_graphics();
      }
    }
    break;
  }
  // Runs after whichever branch was taken, so the fields show the selection as the event has left
  // it.
  show_selected_point();
  core::undo_group_end();
}

void refresh_graphic_editor(int32 frame) {
  // The hook calls this at every change of page, so it does nothing unless the editor is open.
  if (sketch().graphic_editor_open != 1) return;
  graphics::set_graphics_zoom(0, frame);
  sketch().view_held = 0;
  sketch().graphic_editor_open = 1;
  pictures::redraw_current_graphic();
  // The empty event is a start: after a change of page the backup is taken anew.
  handle_graphic_edit_dialog({});
}

bool dispatch_graphic_editor(int32 code) {
  const GraphicEditorWidgets& w = widgets();
  if (w.editor_window == 0 || code == 0) return false;
  core::SketchState& s = sketch();
  const int32 frame = w.editor_frame;
  // The test for 0 keeps a widget that was never created from matching a bare offset: with handle
  // 0, a code equal to select_offset would otherwise count as its selection.
  auto is = [code](int32 widget, int32 offset) { return widget != 0 && code == widget + offset; };
  // A turn of the wheel arrives with the same code as a press of a mouse button, so it has to be
  // sorted out first; otherwise zooming would pick a point or start a pan.
  if (is(w.editor_frame, select_offset) && wheel_step() != 0) {
    zoom(wheel_step(), frame);
  } else if (is(w.editor_frame, select_offset) || is(w.editor_frame, move_offset) || is(w.editor_frame, 0)) {
    if (is(w.editor_frame, select_offset)) {
      gui::show_help_topic(core::program_paths.help_text_path, "[HELP GraphBe]");
      handle_graphic_edit_dialog(mouse_event(EventKind::press));
    } else {
      handle_graphic_edit_dialog(mouse_event(is(w.editor_frame, 0) ? EventKind::release : EventKind::move));
    }
  } else if (is(w.tab_choice, 0) || is(w.subtab_choice, 0)) {
    handle_graphic_edit_dialog(widget_event(code));
  } else if (is(w.tab_choice, select_offset) || is(w.subtab_choice, select_offset)) {
    // The focus coming to a list (the window activated by a press on the picture) chooses
    // nothing: the view, its selected point and its fields stay.
  } else if (is(w.value_fields[1], 0) || is(w.value_fields[2], 0) || is(w.value_fields[3], 0) ||
             is(w.value_fields[4], 0)) {
    handle_graphic_edit_dialog(widget_event(code));
  } else if (is(w.value_fields[3], select_offset) || is(w.value_fields[4], select_offset)) {
    // The offset is taken off so that the handler can compare against plain widget handles,
    // whichever callback brought the event.
    handle_graphic_edit_dialog(widget_event(code - select_offset));
  } else if (is(w.undo_icon, select_offset) || is(w.insert_point_icon, select_offset) ||
             is(w.delete_point_icon, select_offset)) {
    handle_graphic_edit_dialog(widget_event(code - select_offset));
  } else if (is(w.zoom_in_icon, select_offset) || is(w.zoom_out_icon, select_offset)) {
    zoom(is(w.zoom_in_icon, select_offset) ? 1 : -1, frame);
  } else if (is(w.fit_icon, select_offset)) {
    // The zoom is reset before the restart, and the restart also renews the backup.
    pictures::reset_graphics_zoom(frame);
    handle_graphic_edit_dialog({});
  } else if (is(w.show_points_icon, select_offset)) {
    s.view_held = 0;
    s.graphic_editor_open = 1;
    pictures::redraw_current_graphic();
    handle_graphic_edit_dialog({});
  } else if (is(w.grid_icon, select_offset)) {
    const core::DialogWidgets& d = core::dialog_widgets;
    // The entry is loaded with the step in force before the dialog appears, so it opens on the
    // current value.
    gm::set_value_setting_real(d.grid_step_entry, graphics::plot_state.grid_step);
    gm::draw_window(d.grid_step_dialog);
  } else if (is(w.cancel_button, select_offset) || is(w.apply_button, select_offset)) {
    handle_graphic_edit_dialog(widget_event(code - select_offset));
    // A "no" to the question of "abbrechen" leaves the window open with its points usable.
    if (is(w.cancel_button, select_offset) && s.graphic_editor_open == 1) return true;
    // Reached after OK or a confirmed cancel. The zoom made in the editor's frame is dropped, so
    // the next opening starts from the whole picture.
    graphics::set_graphics_zoom(0, frame);
    s.view_held = 0;
    s.graphic_editor_open = 0;
  } else {
    // These codes belong to the editor but call for no action. Reporting them as taken stops the
    // event loop from looking further, while any other code returns false and is left to the other
    // handlers.
    return code == w.value_fields[2] + select_offset || code == w.zoom_out_icon || code == w.fit_icon ||
           code == w.editor_window;
  }
  return true;
}

}  // namespace editor
