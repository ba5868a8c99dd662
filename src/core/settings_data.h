// The settings kept in the user's settings file while the program runs, and
// the record of paths and shared texts that many subsystems read. Texts are
// UTF-8 and hold the value only (no blank padding); a blank path is empty.
#pragma once

#include <string>

#include "core/fixed_array.h"
#include "core/types.h"

namespace core {

// Lengths of the fixed texts (characters); readers and writers cut to them.
inline constexpr int path_length = 512;
inline constexpr int short_text_length = 80;
inline constexpr int footer_line_length = 255;
inline constexpr int program_code_length = 4;
inline constexpr int font_face_length = 80;
inline constexpr int font_size_text_length = 255;
inline constexpr int window_size_text_length = 255;
inline constexpr int colour_text_length = 8;

inline constexpr int clipboard_cell_count = 200;
inline constexpr int footer_line_capacity = 25;
inline constexpr int recent_task_capacity = 50;
inline constexpr int program_folder_count = 13;

// Entries of program_folders: the twelve siblings of the family, then this program.
enum ProgramFolder : int {
  folder_kova = 1,
  folder_drux = 2,
  folder_melb = 3,
  folder_firo = 4,
  folder_wipn = 5,
  folder_quel = 6,
  folder_hask = 7,
  folder_zota = 8,
  folder_lurv = 9,
  folder_tebo = 10,
  folder_jank = 11,
  folder_vose = 12,
  folder_pelo = 13,
};

// The integers of the settings that are neither paths nor fields of program_state.
struct RegistrySettings {
  // Position of the master window in pixels.
  int32 window_x;
  int32 window_y;
  // Screen size in pixels (from "ScreenRes", else the real screen).
  int32 screen_width;
  int32 screen_height;
};

struct ProgramPaths {
  // Current task file; empty when the task has no file yet.
  std::string task_path;
  // The task's report document (task path with the extension rtf).
  std::string report_path;
  // RTF file last loaded into the results window.
  std::string viewer_path;
  // Picture library path as the picture routines take it (80 characters).
  std::string picture_file;
  // Help topic key shown last in the help pane.
  std::string last_help_key;
  // Program, help and data folders as stored; empty means "resolve" (see data_folders.h).
  std::string prog_root;
  std::string help_root;
  std::string data_root;
  // Line buffer of all report writers.
  std::string report_line;
  // The word processor's program file.
  std::string word_root;
  // The program's own clipboard.
  fixed_array<std::string, 1, clipboard_cell_count, "clipboard_cells"> clipboard_cells;
  // Name of the GUI font.
  std::string gui_font_face;
  // The task's page-foot lines.
  fixed_array<std::string, 1, footer_line_capacity, "footer_lines"> footer_lines;
  // "PELO".
  std::string program_code;
  std::string help_text_path;
  std::string picture_library_path;
  // "ja" and "nein" for table cells.
  std::string yes_word;
  std::string no_word;
  // Last folder per family program (see ProgramFolder).
  fixed_array<std::string, 1, program_folder_count, "program_folders"> program_folders;
  // "k" characteristic or "d" design value, added to the next report heading; or empty.
  std::string value_kind_letter;
  // Commands that open and print an RTF document; "%1" marks the document's path.
  std::string rtf_open_command;
  std::string rtf_print_command;
  // Recently used task paths, newest first.
  fixed_array<std::string, 1, recent_task_capacity, "recent_tasks"> recent_tasks;
  friend bool operator==(const ProgramPaths&, const ProgramPaths&) = default;
};

extern RegistrySettings registry_settings;
extern ProgramPaths program_paths;

}  // namespace core
