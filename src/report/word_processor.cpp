// Opening RTF documents and the page templates in the word processor: the
// program comes from the stored open command or the desktop's association of
// ".rtf" and is started from an argument vector, never through a shell.
#include <filesystem>

#include "core/data_folders.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gino_registry.h"
#include "kit/sys.h"
#include "report/report.h"

namespace report {

namespace {

// No word processor could be started on a document.
constexpr int32 message_word_processor_not_started = 9942;
constexpr int32 command_length = 512;

void open_template(const char* name) {
  ensure_report_templates();
  open_rtf_file((core::shared_data_folder() / name).string());
}

}  // namespace

std::vector<std::string> rtf_open_arguments(const std::string& rtf_command, const std::string& rtf_open,
                                            const std::string& association, const std::string& path) {
  const std::string file = core::trim_right(path);
  if (core::is_blank(file)) return {};
  std::string command;
  if (rtf_command.empty() || rtf_command[0] != '1') command = core::trim(association);
  if (command.empty()) command = core::trim(rtf_open);
  if (command.empty()) return {};
  return sys::expand_command(command, file);
}

void open_rtf_file(const std::string& path) {
  std::string association;
  gino::get_file_association("rtf", association, command_length);
  const std::string rtf_open = core::read_setting_text("RtfOpen");
  core::program_paths.rtf_open_command = rtf_open;
  const std::vector<std::string> argv =
      rtf_open_arguments(core::read_setting_text("RtfCommand"), rtf_open, association, path);
  if (argv.empty() || gino::execute_sys_command(argv, 0) != 0) core::report_message(message_word_processor_not_started);
}

void edit_head_template() { open_template("qvlhead.rtf"); }

void edit_foot_template() { open_template("qvlfoot.rtf"); }

}  // namespace report
