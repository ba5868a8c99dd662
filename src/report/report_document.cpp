// The report document of a task: both files created, the prologue, the input
// list as the output page selects it, the closing brace, and the preview
// loaded into the results window with the position of every heading; and the
// command "Test der Eingabedaten", which writes it with the input check's findings.
#include <algorithm>
#include <cstdio>

#include "calc/calc.h"
#include "core/data_folders.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm_notices.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "report/report_hooks.h"
#include "task/task_data.h"

namespace report {

namespace {

using core::program_paths;
using core::program_state;

constexpr int input_list_flags[] = {flag_wall_sections, flag_soil_layers, flag_groundwater,  flag_surface_loads,
                                    flag_verifications, flag_design,      flag_wall_picture, flag_layer_picture};

bool input_list_selected() {
  for (int f : input_list_flags) {
    if (task::report_section_flags[f] == task::toggle_on) return true;
  }
  return false;
}

// The task is not saved yet, so its document has no name.
constexpr int32 message_task_not_saved = 9940;
// The preview copy cannot be created in the data folder.
constexpr int32 message_preview_not_created = 9941;

// Reports a failure of the document output as its numbered message (shown or recorded as the
// output mode says); the output has failed even where the message was handled before.
void raise_failure(int32 number) {
  core::report_message(number);
  core::raise_run_status(1);
}

// Creates the task's document; an existing file is replaced. False when it cannot be written.
bool create_document(const std::filesystem::path& path) {
  if (path.empty()) return false;
  return open_document_file(false, path);
}

}  // namespace

std::filesystem::path document_path_for(const std::filesystem::path& task_path) {
  if (task_path.empty()) return {};
  std::filesystem::path doc = task_path;
  doc.replace_extension(".rtf");
  // A task file that already ends in .rtf must not be overwritten by its document.
  if (doc == task_path) doc += ".rtf";
  return doc;
}

void write_rtf_document(int32 kind, int32 rich_text, int32 tree) {
  core::SketchState& sketch = program_state.sketch_state;
  sketch.colour_output = task::report_section_flags[flag_colour_pictures];

  // An unsaved task has no name for its document.
  if (core::is_blank(program_paths.task_path)) {
    raise_failure(message_task_not_saved);
    return;
  }
  const std::filesystem::path doc = document_path_for(core::trim(program_paths.task_path));
  program_paths.report_path = doc.string();
  if (!create_document(doc)) {
    gm::display_error_box("Fehler beim Datei öffenen",
                          "Die Word-Datei " + core::trim_right(program_paths.report_path) +
                              " mit den Angaben und Ergebnissen kann nicht beschrieben werden. Sie wird "
                              "möglicherweise gerade bearbeitet.");
    close_document_file(false);
    core::raise_run_status(1);
    return;
  }

  // A blank dataRoot means the user's data folder, which may not exist yet.
  core::make_shared_data_folder();
  const std::filesystem::path preview = core::data_folder() / (program_paths.program_code + ".rtf");
  program_paths.viewer_path = preview.string();
  if (!open_document_file(true, preview)) {
    abort_document_output();
    raise_failure(message_preview_not_created);
    return;
  }

  program_state.results_state = 1;
  task::soil_layer_table.layer_names[0] = task::ground_surface_name;

  core::OutputNavigation& nav = program_state.output_navigation;
  nav.navigation_tree = tree;
  for (int32 i = 1; i <= nav.heading_count; ++i) {
    if (nav.heading_entries[i] != 0) erase_heading_entry(nav.heading_entries[i]);
    nav.heading_entries[i] = 0;
  }
  nav.heading_count = 0;
  nav.current_chapter_entry = 0;
  nav.current_section_entry = 0;
  nav.current_subheading_entry = 0;
  program_state.paragraph_continues = 0;
  program_state.document_blank_skip = 0;
  program_state.heading_kept = 0;

  if (!write_report_header(shown_version_text(), task::project_text.project_title)) return;

  const bool input_list = input_list_selected();
  if (input_list) {
    if (kind == 3) {
      write_run_messages_report(rich_text, 5, 4);
      if (document_output_ended()) return;
      write_rtf_empty_paragraph();
      write_rtf_empty_paragraph();
    }
    write_rtf_chapter_heading(2);
    if (task::slip_surface_options.safety_standard > task::standard_global) write_rtf_standard_notes();
    write_rtf_text_block(6, std::span<const std::string>(task::project_text.description_lines.begin(),
                                                         task::project_text.description_lines.end()));
    write_input_wall_sections();
    write_input_ground_surface(task::report_section_flags[flag_soil_layers]);
    write_input_soil_layers(task::report_section_flags[flag_soil_layers]);
    write_input_groundwater(task::option_switches[task::switch_groundwater_present],
                            task::report_section_flags[flag_groundwater]);
    write_input_surface_loads(task::option_switches[task::switch_line_loads_present],
                              task::option_switches[task::switch_area_loads_present],
                              task::report_section_flags[flag_surface_loads]);
    write_input_analysis_settings();
    write_input_design_data();
    write_input_graphics();
  }
  if (task::report_section_flags[flag_short_input] == task::toggle_on) write_short_input_printout(input_list ? 1 : 0);
  // A failure of a writer ended the output: it is neither completed nor loaded.
  if (document_output_ended()) return;

  if (kind == 2) {
    // The results follow; the preview is read meanwhile. A failed output closed both files.
    if (!document_file_open(false) || !document_file_open(true)) {
      abort_document_output();
      return;
    }
    flush_document_files();
  } else if (!finish_rtf_document()) {
    return;
  }
  load_preview_into_results(rich_text);
}

bool finish_rtf_document() {
  const bool document_ok = write_document_line(false, "}");
  const bool preview_ok = write_document_line(true, "}");
  close_document_files();
  if (!document_ok || !preview_ok) {
    core::raise_run_status(1);
    return false;
  }
  return true;
}

void load_preview_into_results(int32 rich_text) {
  flush_document_files();
  core::OutputNavigation& nav = program_state.output_navigation;
  // The headings' marks, all found in one pass over the loaded text.
  std::vector<std::string> marks;
  for (int32 i = 1; i <= nav.heading_count; ++i) {
    char search[16];
    std::snprintf(search, sizeof search, "HEAD%03d", static_cast<int>(i));
    marks.emplace_back(search);
  }
  const std::vector<int32> positions = load_preview(rich_text, program_paths.viewer_path, marks);
  for (int32 i = 1; i <= nav.heading_count; ++i) nav.heading_positions[i] = positions[static_cast<std::size_t>(i - 1)];
  scroll_preview_to(rich_text, std::max<int32>(0, nav.heading_positions[1]));
}

}  // namespace report
