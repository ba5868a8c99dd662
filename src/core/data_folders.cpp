// Resolution of the program's folders from the settings, the executable's
// place and the user's XDG folders.
#include "core/data_folders.h"

#include <system_error>

#include "core/settings_data.h"
#include "core/text.h"
#include "kit/sys.h"

namespace core {

namespace fs = std::filesystem;

fs::path folder_from_setting(std::string_view stored) {
  std::string value = trim(stored);
  if (value.empty()) return {};
  return fs::path(value);
}

fs::path installed_data_folder() {
  // The program's own file stays where it is while it runs: its folders are found once. Whether
  // the folder beside it exists is asked every time.
  static const fs::path exe = sys::executable_path();
  static const fs::path beside =
      exe.empty() ? fs::path("share") / "pellisto" : exe.parent_path().parent_path() / "share" / "pellisto";
  std::error_code ec;
  if (!exe.empty() && fs::is_directory(beside, ec)) return beside;
#ifdef PELLISTO_BUILD_DATA_DIR
  return fs::path(PELLISTO_BUILD_DATA_DIR);
#else
  return beside;
#endif
}

fs::path prog_folder() {
  fs::path stored = folder_from_setting(program_paths.prog_root);
  return stored.empty() ? installed_data_folder() : stored;
}

fs::path family_data_folder() { return prog_folder() / "90"; }

fs::path help_folder() {
  fs::path stored = folder_from_setting(program_paths.help_root);
  return stored.empty() ? installed_data_folder() / "Hilf" : stored;
}

fs::path documentation_folder() {
  fs::path help = help_folder();
  // A stored folder may end with a separator; its sibling is taken from the last real name.
  if (!help.has_filename()) help = help.parent_path();
  return help.parent_path() / "Doku";
}

fs::path shared_data_folder() { return sys::data_home() / "Quarvel"; }

fs::path data_folder() {
  fs::path stored = folder_from_setting(program_paths.data_root);
  return stored.empty() ? shared_data_folder() : stored;
}

bool make_shared_data_folder() {
  std::error_code ec;
  const fs::path folder = shared_data_folder();
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

fs::path help_text_file() { return help_folder() / "pelo.rtf"; }

fs::path picture_library_file() { return help_folder() / "pelo.stg"; }

}  // namespace core
