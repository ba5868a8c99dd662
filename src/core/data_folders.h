// Where the program's files lie. The folders stored in the settings (progRoot,
// helpRoot, dataRoot) are used as they stand; a blank one is resolved here,
// each time a path is built, and never written back.
#pragma once

#include <filesystem>
#include <string_view>

namespace core {

// The installed data folder: share/pellisto beside the executable's bin/, or
// the build tree's copy of data/ when there is none beside the executable.
std::filesystem::path installed_data_folder();

// progRoot, or the installed data folder when it is blank.
std::filesystem::path prog_folder();
// The family's data folder below progRoot ("90"): message file, output texts,
// coefficient tables, the version tool.
std::filesystem::path family_data_folder();
// helpRoot, or Hilf in the installed data folder when it is blank: help text
// file and picture library.
std::filesystem::path help_folder();
// The documentation folder: the help folder's sibling "Doku".
std::filesystem::path documentation_folder();
// The user's shared data folder "Quarvel" under XDG_DATA_HOME: recent-task
// list, version lists, report templates and report pictures.
std::filesystem::path shared_data_folder();
// dataRoot, or the shared data folder when it is blank: the report's preview copy.
std::filesystem::path data_folder();

// Creates the shared data folder when it is missing; false when it cannot.
bool make_shared_data_folder();

// A folder path as stored in the settings; an empty path for a blank text.
std::filesystem::path folder_from_setting(std::string_view stored);

// The help text file and the picture library in the help folder.
std::filesystem::path help_text_file();
std::filesystem::path picture_library_file();

}  // namespace core
