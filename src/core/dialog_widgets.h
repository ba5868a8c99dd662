// Widget handles of the dialogs and secondary windows (built hidden at
// start-up), and the about box's version text. Handles are 0 until the
// windows are built; a handle is also the widget's plain callback code.
#pragma once

#include "core/types.h"

namespace core {

// The program's version as the about box shows it; the new-version check and
// the report header read it back from the widget.
inline constexpr char version_text[] = "Version 8.28.13, 14.12.2025";
inline constexpr int version_text_length = 27;

struct DialogWidgets {
  // Window "Angaben und Ergebnisse" (callback code 100001).
  int32 results_window;
  int32 results_panel;
  int32 results_tree_heading;
  int32 results_text_heading;
  int32 results_tree;
  int32 results_text;

  // Window "Graphik", never shown; its panel hosts temporary widgets.
  int32 graphics_window;
  int32 graphics_window_panel;

  // Dialog "Parallelverschiebung".
  int32 parallel_shift_dialog;
  int32 parallel_shift_panel;
  int32 parallel_shift_inner_panel;
  int32 parallel_shift_heading;
  int32 shift_x0_label;
  int32 shift_x0_entry;
  int32 shift_y0_label;
  int32 shift_y0_entry;
  int32 shift_ok_button;
  int32 shift_cancel_button;

  // Dialog "Schriftgröße".
  int32 font_size_dialog;
  int32 font_size_panel;
  int32 font_size_label;
  int32 font_size_choice;
  int32 font_size_cancel_button;
  int32 font_size_ok_button;

  // About box "Programminformationen Pellisto".
  int32 about_box;
  int32 about_panel;
  int32 maker_panel;
  int32 maker_logo;
  int32 maker_line_1;
  int32 maker_line_2;
  int32 maker_web_line;
  int32 program_panel;
  int32 program_icon;
  int32 program_line;
  int32 version_text_line;
  int32 about_ok_button;
  int32 kit_panel;
  int32 kit_logo;
  int32 kit_line_1;
  int32 kit_line_2;
  int32 kit_web_line;

  // Dialog "Font-Auswahl".
  int32 font_dialog;
  int32 font_panel;
  int32 font_upper_panel;
  int32 font_list;
  int32 font_cancel_button;
  int32 font_ok_button;
  int32 font_larger_icon;
  int32 font_smaller_icon;
  int32 font_upper_heading;
  int32 font_sample_panel;
  int32 font_sample_text;
  int32 font_sample_value;
  int32 font_lower_heading;

  // Dialog "Rastergenauigkeit".
  int32 grid_step_dialog;
  int32 grid_step_panel;
  int32 grid_step_inner_panel;
  int32 grid_step_heading;
  int32 grid_step_label;
  int32 grid_step_entry;
  int32 grid_step_ok_button;

  // Dialog "Daten exportieren".
  int32 export_dialog;
  int32 export_panel;
  int32 export_target_label;
  int32 export_target_list;
  int32 export_section_label;
  int32 export_section_list;
  int32 export_note;
  int32 export_cancel_button;
  int32 export_ok_button;

  // Window "Aufgaben zuletzt verwendet".
  int32 recent_tasks_window;
  int32 recent_tasks_panel;
  int32 window_toggle;
  int32 window_tree;

  // Window "Fußzeilen".
  int32 footers_window;
  int32 footers_panel;
  int32 footer_text;

  // Notice "Neue Programmversion".
  int32 new_version_dialog;
  int32 new_version_panel;
  int32 new_version_heading;
  int32 new_version_number_line;
  int32 new_version_download_line;
  int32 new_version_toggle;
  int32 new_version_close_button;
  int32 new_version_info_button;
  int32 new_version_download_button;

  // Dialog "Rtf-Datei Aufruf".
  int32 rtf_command_dialog;
  int32 rtf_command_panel;
  int32 rtf_standard_toggle;
  int32 rtf_save_button;
  int32 rtf_close_button;
  int32 rtf_open_label;
  int32 rtf_open_entry;
  int32 rtf_print_label;
  int32 rtf_print_entry;
};

// The dialogs' group of the widget table (a member of widget_handles).
extern DialogWidgets& dialog_widgets;

}  // namespace core
