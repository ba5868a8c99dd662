// The program's run state: status word, flags, unit numbers and the small
// sub-records of the sketches, the message lists, the results window's section
// tree and the recent-task trees. One instance, zero at program start.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"

namespace core {

// Capacities of the sub-records.
inline constexpr int max_run_messages = 100;
inline constexpr int max_reported_messages = 100;
inline constexpr int max_headings = 500;
inline constexpr int max_recent_tasks = 50;
// recent_full_path_option: whole paths or shortened ones; the panel's tree is filled only from
// this master-window width on.
inline constexpr int32 recent_whole_paths = 1;
inline constexpr int32 recent_short_paths = 2;
inline constexpr int32 recent_panel_width = 1300;
inline constexpr int sketch_colour_count = 9;

// State of the sketches and pictures beside the masks, and the frame part of
// the plotting layer (pixel box, frame handles, picture options).
struct SketchState {
  // Pixel box of the current frame; in document output the metafile picture's size.
  int32 pixel_x0;
  int32 pixel_y0;
  int32 pixel_width;
  int32 pixel_height;
  // Master window size in pixels; in document output the nominal metafile page.
  int32 window_width;
  int32 window_height;
  // Reference width and height of the device box of the frame chosen last.
  int32 reference_width;
  int32 reference_height;

  // Handles of the four graphics frames, copied from the widget tables at start-up.
  int32 picture_frame;
  int32 sketch_frame;
  int32 calculation_frame;
  int32 editor_frame;

  // Which sketch is shown (1 terrain, 2 groundwater, 3 loads, 5 general, ...).
  int32 graphic_kind;
  // Element selected in the mask (-10 initial surface, 0 or -1 none, ...).
  int32 current_element;
  // Secondary selection, e.g. the construction stage of the wall sketch.
  int32 current_subelement;
  // Wall section drawn: > 0 that section, 0 every section, < 0 none.
  int32 section_drawn;
  // Colour numbers of the sketches.
  fixed_array<int32, 1, sketch_colour_count, "drawing_colours"> drawing_colours;
  // 1: sketches go to the enlarged graphics window, 0: to the frame beside the masks.
  int32 sketch_window_flag;

  // Picture options set by the report writers around each document picture.
  int32 preview_picture;
  int32 colour_output;
  int32 large_picture;
  int32 large_picture_scale;

  // Picture library: last picture and option drawn (nothing drawn again when equal).
  int32 last_picture_number;
  int32 last_picture_option;
  // 1 after the box on an unreadable library was shown, until the file is read again.
  int32 picture_library_unreadable;

  // The graphic editor as the sketches see it: 1 while its window is open (a sketch goes to its
  // frame); 1 while a redraw keeps its zoomed or moved view. Its own state is editor::editor_state.
  int32 graphic_editor_open;
  int32 view_held;
  int32 edit_points_shown;
  int32 zoom_active;
};

// The section tree of the results window for the current document.
struct OutputNavigation {
  int32 heading_count;
  // Tree entry of heading i (0 for a sub-heading without entry).
  fixed_array<int32, 1, max_headings, "heading_entries"> heading_entries;
  // Character position of the marker of heading i in the loaded preview.
  fixed_array<int32, 1, max_headings, "heading_positions"> heading_positions;
  // The results window's tree widget; 0 until a document was written.
  int32 navigation_tree;
  int32 current_chapter_entry;
  int32 current_section_entry;
  int32 current_subheading_entry;
};

// Messages recorded during a run or a document output.
struct RunMessageList {
  int32 message_count;
  // Positive for an error, negative for a warning.
  fixed_array<int32, 1, max_run_messages, "message_numbers"> message_numbers;
  // 0 none, 1 an integer, 2 a real, 3 both, 4 an integer and two reals.
  fixed_array<int32, 1, max_run_messages, "message_value_kinds"> message_value_kinds;
  fixed_array<int32, 1, max_run_messages, "message_int_values"> message_int_values;
  fixed_array<real, 1, max_run_messages, "message_real_values"> message_real_values;
  // The second real of value kind 4 (0.0 for the other kinds).
  fixed_array<real, 1, max_run_messages, "message_second_real_values"> message_second_real_values;
};

// While a calculation runs, the boxes of the errors it reports are held (hold 1): the run's
// outcome decides which box the user gets. Entries are positions in the run's message list.
struct HeldErrorBoxes {
  int32 hold;
  int32 count;
  fixed_array<int32, 1, max_run_messages, "held_entries"> entries;
};

// Message numbers already handled since the last reset, each once.
struct ReportedMessages {
  int32 reported_count;
  fixed_array<int32, 1, max_reported_messages, "reported_numbers"> reported_numbers;
  // The integer value passed with the number (read only for numbers reported with one).
  fixed_array<int32, 1, max_reported_messages, "reported_values"> reported_values;
  // Third array of the record; cleared with the others, otherwise unused.
  fixed_array<int32, 1, max_reported_messages, "reported_extra"> reported_extra;
  // The two reals passed with a number of value kind 4 (read only for those numbers).
  fixed_array<real, 1, max_reported_messages, "reported_first_reals"> reported_first_reals;
  fixed_array<real, 1, max_reported_messages, "reported_second_reals"> reported_second_reals;
};

// Widget state of the two recent-task trees (main-window panel and window).
struct RecentTaskTrees {
  int32 panel_tree;
  int32 window_tree;
  int32 panel_toggle;
  int32 window_toggle;
  // Tree entries last created; one count serves both trees.
  int32 recent_entry_count;
  fixed_array<int32, 1, max_recent_tasks, "panel_entries"> panel_entries;
  fixed_array<int32, 1, max_recent_tasks, "window_entries"> window_entries;
};

struct ProgramState {
  // 0 success, -1 warnings only, 1..999 error, 1000 aborted by the user.
  int32 run_status;
  // I/O unit numbers (set by the start-up: 10, 12, 13, 14, 20).
  int32 task_unit;
  SketchState sketch_state;
  // Master window size in pixels; during document output the picture size.
  int32 window_width;
  int32 window_height;
  // -1 or 1: relative or absolute extreme in the circle picture's caption.
  int32 show_extreme;
  // 1 while the circular slip-surface analysis runs.
  int32 factor_context;
  int32 report_unit;
  int32 circle_log_unit;
  int32 picture_unit;
  int32 preview_unit;
  // 0 interactive; 2 document or batch output.
  int32 output_mode;
  OutputNavigation output_navigation;
  // 1 changed since the last save; -1 changed and the stale document dealt with; 0 unchanged.
  int32 data_modified;
  // 1 a results document of the current task exists.
  int32 results_state;
  // 1 while the results window shows the results of a calculation; 0 once the input list alone
  // replaced them or a task was loaded.
  int32 results_calculated;
  RunMessageList run_message_list;
  // GUI font size of the masks (12 after start-up).
  int32 font_size;
  // Page shown in the tab box of the page "Schichten".
  int32 selected_layer_page;
  int32 footer_line_count;
  // 1 the calculation waits after each picture; 2 it does not.
  int32 pause_after_graphics;
  // Widget for which undo recording is armed.
  int32 focus_widget;
  int32 calculation_running;
  HeldErrorBoxes held_error_boxes;
  // The new-version notice's "do not show again" choice.
  int32 remind_flag;
  // 1 message texts are looked up and shown; 0 while a new task is created.
  int32 messages_enabled;
  ReportedMessages reported_messages;
  int32 recent_task_count;
  // 1 whole paths, 2 shortened paths, 0 before any list file exists.
  int32 recent_full_path_option;
  RecentTaskTrees recent_task_trees;
  // 1 once the input masks are built.
  int32 masks_ready;
  // 1 after a complete calculation, 0 after a task was loaded.
  int32 calculation_done;
  // Layer colours: 1 intensive, 0 transparent.
  int32 colour_scheme;
  // Widget and table cell of the last action in a mask (0 = none).
  int32 active_widget;
  int32 active_column;
  int32 active_row;
  // Tab page of the element the graphic editor works on, 0 when none.
  int32 edited_element_page;
  // 0 interactive; 1 command-line run with "-c"; 2 with "-C".
  int32 batch_run;
  // Main page whose input is checked at the next tab change; 0 until one was shown.
  int32 active_page;
  // 1 after a sub-heading or label line: the next paragraph goes without its leading "\par".
  int32 paragraph_continues;
  // Following empty paragraphs that go into the preview copy only.
  int32 document_blank_skip;
  // 1 from a heading to the next text or picture: the paragraphs between keep with the next one,
  // so that no heading is left at the foot of a page.
  int32 heading_kept;
};

extern thread_local constinit ProgramState program_state;

}  // namespace core
