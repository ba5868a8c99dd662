// The page "Texte" of the main tab box: the project title and the 25 free description lines of
// the task, with the buttons that insert a line before the current one or delete it. The main
// tab box reports its own code here too: every change of page.
#include <string>

#include "app/app.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/undo_recorders.h"
#include "gui/widget_builders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

// The title field takes 60 characters of the 80 the task holds.
constexpr int32 title_field_length = 60;
constexpr int32 row_count = task::max_description_lines;

// After a line was shifted in or out, the lines are read back without undo entries for the shift.
void check_lines_after_shift() {
  core::undo_buffer.recording_suspended = 1;
  app::invoke_check_general_text();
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
    app::invoke_project_title_handler();
  } else if (code == p.description_table || code == p.description_table + gm::select_code_offset) {
    app::invoke_check_general_text();
  } else {
    return false;
  }
  return true;
}

}  // namespace gui
