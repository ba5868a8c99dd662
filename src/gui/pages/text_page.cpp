// The page "Texte" of the main tab box: the project title and the 25 free description lines of
// the task, with the buttons that insert a line before the current one or delete it. The main
// tab box reports its own code here too: every change of page.
#include <string>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/undo_recorders.h"
#include "gui/widget_builders.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

// The title field takes 60 characters of the 80 the task holds.
constexpr int32 title_field_length = 60;
constexpr int32 row_count = task::max_description_lines;

// The picture of the graphic help.
constexpr int32 help_picture = 45;
// The help keys of the page "Texte".
const std::string general_text_help = "[HELP AllgemText]";
const std::string project_title_help = "[HELP ProjText]";
// Characters of a general text line that the report uses.
constexpr int general_text_shown = 66;

// After an entry on the page "Texte": its help topic, the picture of the graphic help and the
// general sketch.
void show_text_page_help(int32 help_pane, const std::string& help_key, int32 picture_frame, int32 picture_number) {
  (void)help_pane;
  show_help_topic(core::program_paths.help_text_path, help_key);
  pictures::draw_picture(picture_frame, core::program_paths.picture_library_path, picture_number, 0);
  pictures::draw_general_sketch();
  gino::flush_graphics();
}

void invoke_check_general_text() {
  check_general_text(core::text_page_widgets.description_table, core::master_window_widgets.help_text,
                     general_text_help, core::master_window_widgets.graphic_help_frame, help_picture);
}

void invoke_project_title_handler() {
  handle_project_title(core::text_page_widgets.project_title_field, core::master_window_widgets.help_text,
                       project_title_help, core::master_window_widgets.graphic_help_frame, help_picture,
                       task::project_text.project_title);
}

// After a line was shifted in or out, the lines are read back without undo entries for the shift.
void check_lines_after_shift() {
  core::undo_buffer.recording_suspended = 1;
  invoke_check_general_text();
  core::undo_buffer.recording_suspended = 0;
}

}  // namespace

void build_text_page(int32 tab_box) {
  core::TextPageWidgets& p = core::text_page_widgets;
  p.text_page = gm::create_panel(tab_box, 40, 50, 175, 125, 6, "Texte", "Beschreibende Texte zur Aufgabe", {0, 12, 0});
  p.text_frame = gm::create_panel(p.text_page, 10, 10, 630, 350, 5, "", "", {0, 12, 0});
  p.insert_line_button = gm::create_push_button(p.text_frame, 80, 300, 180, 30, "Zeile davor einfügen", 'e',
                                                "Zeile vor aktueller Zeile einfügen");
  gm::define_callback(p.insert_line_button, p.insert_line_button);
  p.delete_line_button =
      gm::create_push_button(p.text_frame, 370, 300, 180, 30, "aktuelle Zeile löschen", 'l', "aktuelle Zeile löschen");
  gm::define_callback(p.delete_line_button, p.delete_line_button);
  p.project_label = create_label(p.text_frame, 220, 10, 60, 25, "Projekt ");
  p.project_title_field = gm::create_text_entry(p.text_frame, 280, 10, 270, 25, " ", title_field_length,
                                                gm::text_mode_edit, {}, 1, "Bezeichnung für das Projekt");
  gm::define_callback(p.project_title_field, p.project_title_field);
  gm::define_select_callback(p.project_title_field, p.project_title_field + gm::select_code_offset);
  p.description_heading =
      create_bold_heading(p.text_frame, 10, 3, 210, 25, "Allgemeine Beschreibung ", text_heading_style);
  p.description_table = gm::create_text_array(p.text_frame, 80, 40, 470, 250, 1, row_count, 25, 25,
                                              "25 Zeilen beliebiger Text je 66 Zeichen", "*digits", "", 1, 0);
  set_cell_size(p.description_table, 0, 0, 422, 22);
  gm::define_callback(p.description_table, p.description_table);
  gm::define_select_callback(p.description_table, p.description_table + gm::select_code_offset);
}

void fill_text_page() {
  const core::TextPageWidgets& p = core::text_page_widgets;
  gm::set_text_setting(p.project_title_field, task::project_text.project_title);
  for (int32 row = 1; row <= row_count; ++row)
    gm::set_cell_setting(p.description_table, 1, row, task::project_text.description_lines[row]);
}

void read_text_page(int32 mode) {
  const core::TextPageWidgets& p = core::text_page_widgets;
  gui::undo_track_text(p.project_title_field, task::project_text.project_title, task::project_title_length, mode);
  for (int32 row = 1; row <= row_count; ++row)
    gui::undo_track_text_cell(p.description_table, 1, row, task::project_text.description_lines[row],
                              task::description_line_length, mode);
}

bool dispatch_text_page(int32 code) {
  const core::TextPageWidgets& p = core::text_page_widgets;
  if (code == core::master_window_widgets.main_tab_box) {
    handle_main_tab_change();
  } else if (code == p.insert_line_button) {
    insert_text_line(p.description_table, task::project_text.description_lines);
    check_lines_after_shift();
  } else if (code == p.delete_line_button) {
    delete_text_line(p.description_table, task::project_text.description_lines);
    check_lines_after_shift();
  } else if (code == p.project_title_field) {
    gui::undo_track_text(p.project_title_field, task::project_text.project_title, task::project_title_length, 1);
  } else if (code == p.project_title_field + gm::select_code_offset) {
    invoke_project_title_handler();
  } else if (code == p.description_table || code == p.description_table + gm::select_code_offset) {
    invoke_check_general_text();
  } else {
    return false;
  }
  return true;
}

void check_general_text(int32 text_array, int32 help_pane, const std::string& help_key, int32 picture_frame,
                        int32 picture_number) {
  // The text array is the target of the edit commands.
  gm::ActionState state;
  gm::enq_action_state(state);
  core::program_state.active_widget = state.widget;
  core::program_state.active_column = state.column;
  core::program_state.active_row = state.row;

  auto& lines = task::project_text.description_lines;
  for (int i = 1; i <= task::max_description_lines; ++i) {
    undo_track_text_cell(text_array, 1, i, lines[i], task::description_line_length, undo_record);
    // The task line keeps what was read; the next reading takes the cut text and records it.
    if (core::char_count(core::trim_right(lines[i])) > general_text_shown) {
      gm::display_error_box("Eingabefehler",
                            "Maximal können 66 Zeichen eingegeben werden. Überzählige Zeichen werden abgeschnitten");
      gm::set_cell_setting(text_array, 1, i, core::char_substr(lines[i], 0, general_text_shown));
    }
  }
  show_text_page_help(help_pane, help_key, picture_frame, picture_number);
}

void handle_project_title(int32 title_entry, int32 help_pane, const std::string& help_key, int32 picture_frame,
                          int32 picture_number, std::string& title) {
  undo_track_text(title_entry, title, task::project_title_length, undo_record);
  show_text_page_help(help_pane, help_key, picture_frame, picture_number);
}

}  // namespace gui
