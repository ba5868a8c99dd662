// Services of the input masks that other subsystems call: filling every mask
// from the task data and reading every mask back into it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/types.h"
#include "task/task_data.h"

namespace gui {

// Fills every input mask from the task data (callers pass 1).
void fill_all_masks(int32 mode);

// Takes every input mask back into the task data; keeps the current section
// and its slot of the section table equal, line 0 of the layer lines equal to
// the final ground surface, and derives `groundwater_present`.
void read_all_masks();

// Clears the layer-polygon copies of the page "Listen".
void clear_layer_list_copies();

// Copies the initial ground surface into the second groundwater work line and
// refreshes the terrain copies of the sketches (callers pass 0).
void update_terrain_copies(int32 mode);

// Line 0 and layer lines 1..layers written back into their point tables after the input
// check clipped them; the tables laid out again, the copies and the terrain sketch refreshed.
void refill_layer_tables(int32 layers);

// Fills the stage choice lists of the load masks ("für alle", "ab BZ k",
// "Endzust.") from the construction stages (callers pass 0).
void fill_stage_choice_lists(int32 mode);

// Relayout of the input tables: the used rows of a mask's tables made usable,
// the rest greyed, and the current wall section's name in the wall tab captions.
// mask code: 0 all tables at start, 2 the nail table, 3 a layer table, 7 the
// section list, 13 the row colours of the nail table, ...
void relayout_input_tables(int32 mask);
// The grade table's columns 2 to 5 of the sections usable while the facing design is on, grey
// otherwise (the rule of the pages of "Bemessung", without bringing a page to the front).
void show_design_grade_columns();

// Takes both load tables of the loads mask (counts, positions, values, variable
// flags, stage codes) into the task data: afterwards every load equals the
// value in the mask.
void read_load_tables();
// Whether a counted row of either load table holds a variable load.
bool any_variable_load_row();
// The methods page's switch "veränderl. Lasten berücksichtigen" (task::toggle_on or toggle_off)
// set as the loads ask, its toggle recorded when it moves.
void set_variable_loads_switch(int32 value);

// Sets the partial factors of one mask page to the defaults of the chosen
// standard, design situation and consequence class and shows them (mode 1
// facing design, 2 bearing, 3/4 polygonal stages/final, 5/6 circles of the
// stages/final state, 7/8 capacity, 9/10 the second polygonal set); group 0.
void set_default_factors(int32 mode, int32 group);
// The list of the panel of `mode` (2 to 10) whose choice its defaults depend on and which holds
// none under the task's standard ("Bemessungssituation", ...); empty when nothing is missing.
std::string choice_missing_for_defaults(int32 mode);

// The widgets usable for the task (mask code 0 all, 1 after the design code changed).
void update_widget_states(int32 mask);
// Mode 1: the concrete and steel grade lists of the sections for the design code, the stored
// grades selected (one the code does not offer becomes its first, with a notice); every mode
// then redraws the tab box of "Bemessung".
void fill_grade_lists(int32 mode);
// While an undo restores, or a handler reads behind entries of its own, the page "Bemessung"
// shows the task's choices as they stand: a fill brings none into its lists' entries.
bool design_choices_restored();
// A grade or list position of the page "Bemessung" that a fill brought into its list's entries,
// recorded with the exact old one (its field found by the task value) in the step under way (an
// undo group open), so that Undo gives it back. A fill of the whole task shown (opened, after
// the calculation) is no step: it records nothing, nor does an undo that restores.
void record_design_choice(const int32& choice, int32 before);
// A section that comes into being (its name typed into an empty row) is given the first concrete
// and steel grade where it holds none, recorded (the fill of the lists would raise them
// silently), and its lists on "Bemessung" show its grades.
void give_section_grades(int32 section);

// Creates the per-layer pages, the factor panels and the recent-task panel (once, at start-up).
void build_input_panels();
// The recent-task panel of the main window; also keeps the handles of both recent-task trees and
// their toggles and gives the window "Aufgaben zuletzt verwendet" its callback.
void build_recent_task_panel();
// Refills the design-situation lists of the partial-factor pages that a list code refills
// (calc::factor_situation_lists), selects the stored choices and captions the consequence-class
// labels of their pages; the lists and the page "Nachweise" are redrawn for every code.
void fill_factor_situation_lists(int32 list_code);
// Rebuilds a recent-task tree from the list (task::shown_recent_tasks): 1 the main window's panel,
// 2 the window "Aufgaben zuletzt verwendet"; the toggle shows the path option.
void fill_recent_tasks_tree(int32 which);
// The panel's tree rebuilt when the window is wide enough to show the panel.
void refresh_recent_task_panel();

// Fills the choice lists of the masks; acts only once the masks are ready.
void fill_choice_lists();

// As read_all_masks, and the project title and the description lines into the task.
void read_all_masks_and_text();

// The page "Wand" into the task data: the section list, the values of the current section and
// its table of rows, each change recorded for undo in one group.
void read_wall_section_mask();

// The page "GOK, GW": the toggle and both surface tables (line 0 follows the final surface),
// and the groundwater table with the groundwater switch.
void read_ground_surface_table();
void read_groundwater_table();
// Writes the two surface tables, the groundwater table and the 20 layer bottom tables from the
// task data with undo recording, and empties the rows below each line.
void fill_terrain_tables(int32 flag);

// The layer pages: designations and parameters of the layers with points, and the bottom table
// of layer k into line k.
void read_layer_designations();
void read_layer_bottom_table(int32 table, int32 layer);

// The stage code "Endzust." follows a change of the stage count: every load stored with the old
// final-state code gets the new one, so that it keeps acting in the final state only. Its list
// and cell are recorded for undo; while Undo reads back, or while recording is suspended (a
// table re-read after a stage row operation, which remaps the codes itself), nothing is remapped.
void remap_final_stage_codes(int32 old_stage_count, int32 new_stage_count);
// The stage codes of the loads, line loads first, as the task holds them.
std::vector<int32> load_stage_codes();
// Gives the loads the new codes, each changed one shown in its list and cell and recorded for
// undo against the old code.
void set_load_stage_codes(const std::vector<int32>& old_codes, const std::vector<int32>& new_codes);
// The codes after a stage row was inserted before, or deleted at, `row` of `old_stage_count`
// stages: a load keeps acting from the same stage (from the one that follows a deleted stage),
// and "Endzust." stays the final state.
std::vector<int32> stage_codes_after_row_operation(const std::vector<int32>& codes, int32 row, int32 old_stage_count,
                                                   bool inserted);

// The readers of the pages "Bemessung", "Nachweise" and "Ausgabeumf.".
void read_design_mask();
void read_methods_mask();
void read_output_options();
// The page "Listen": its two layer tables from the task data (flag 0 empties them first), the
// two layer tables back into the task and the layer pages, and the merged polygon table back
// into the polylines.
void fill_layer_table(int32 flag);
void read_layer_names();
void rebuild_layer_polygons();
// A change of the lines made silently and recorded as one item that keeps the lines before it
// whole; its undo puts them back and shows them in the tables again.
void record_terrain_lines_change(const std::function<void()>& change);
void restore_terrain_lines(int32 number);
// The mask pages whose fill belongs to their readers: "Nachweise", "Bemessung", "Ausgabeumf.".
void fill_methods_pages();
void fill_design_page();
void fill_output_page();
// The factors of the facing design stand in two places: the factor entries of the design code's
// sub-page of "Bemessung", read while the design is on, and the earth-pressure factors of
// "Grundbr./Erddr.", read while it is off. Each shows the task's factors again when the design
// switch hands the factors from one to the other, so that the next read changes none of them.
void show_design_factor_entries();
void show_earth_pressure_factor_fields();

// The description lines of the task's texts.
using DescriptionLines = decltype(task::ProjectText::description_lines);

// A change of page of a tab box: the help, picture and sketch of the page now in front.
void handle_main_tab_change();
// F1: the help of the field in focus shown again in the help pane, as its focus shows it; without
// a field of the pages in focus, or for a field without a topic of its own, the topic of its page.
void show_focused_widget_help();
// The graphic editor's frame redrawn and the editor restarted on it, when the editor is open (a
// change of page or of the wall section in the masks).
void refresh_graphic_editor_frame();
// Insert an empty description line before the active line of the text grid, or delete the active
// line, shifting the lines below (a line is refused when line 25 is not empty).
void insert_text_line(int32 text_grid, DescriptionLines& lines);
void delete_text_line(int32 text_grid, DescriptionLines& lines);
// The tables of the page "Listen" (kind 1 own, 0 select, 2 change): takes them into the task and
// shows the help and sketch of the touched cell.
void handle_layers_tab(int32 widget, int32 kind);
// The buttons "Schicht einfügen" and "Schicht löschen" of the page "Listen".
void insert_layer_at_click();
void delete_layer_at_click();

// The page handlers of the pages "Nachweise" (with the bearing-factor entries of the input
// panels), "Bemessung" and "Ausgabeumf.": the widget whose callback arrived and its kind (1 own,
// 0 select, 2 change; the output page ignores the kind).
void handle_methods_tab(int32 widget, int32 kind);
void handle_design_tab(int32 widget, int32 kind);
void handle_output_tab(int32 widget, int32 kind);

// The page handlers of "Wand", "GOK, GW" with the layer bottom tables, the layer fields and
// "Lasten" (1 own, 0 select, 2 change): the touched widget or table read into the task, its help,
// picture and sketch.
void handle_wall_sections_mask(int32 widget, int32 kind);
void handle_terrain_tab(int32 widget, int32 kind);
void handle_layer_fields(int32 widget, int32 kind);
void handle_loads_tab(int32 widget, int32 kind);

// Inserts a row before the current row of a value table (a copy of it), or deletes the current
// row, the cells below moving with it (each changed cell recorded for undo, in one group);
// `row_count` changes by one. A table whose `row_limit` rows are used takes no further row; a
// deletion without a current row among the used ones does nothing.
void insert_table_point(int32 table, int32 row_limit, int32& row_count, int32 columns);
void delete_table_point(int32 table, int32 row_limit, int32& row_count, int32 columns);
// Deletes the current row of the nail and anchor table of the page "Wand"; the row moving into
// its place takes over its distance in addition to its own.
void delete_nail_row();
// The layer operations of a layer page: layer m + 1 given the polygon of line m, the course of
// layer k's bottom in the wall, a layer inserted or deleted at page k.
void copy_previous_layer_polygon(int32 previous_layer);
void generate_layer_course_in_wall(int32 layer);
void insert_layer(int32 layer);
void delete_layer(int32 layer);
// The row buttons of the load tables: a load inserted before the selected row, or that row deleted.
void insert_line_load_row();
void delete_line_load_row();
void insert_area_load_row();
void delete_area_load_row();

// Shows message `number` of the message file in an error box, each time an input is refused (a
// paste that does not fit, a course with too many points); not a message of a run, so it is
// neither listed nor kept as handled.
void show_refusal_box(int32 number);

// The widgets of the tab pages in the compare chain; true when the code was one of them. The
// common tail's part of the pages: the widgets of the 20 layer pages, the factor entries of the
// bearing panel and the variable-load toggles of the load rows.
bool dispatch_page_widgets(int32 code);
void dispatch_page_tail(int32 code);

}  // namespace gui
