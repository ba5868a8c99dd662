// The help pane and the documentation: the topic of a key is cut out of the help text file
// pelo.rtf (an RTF document whose topics begin with markers: "[HELP", a blank, the name, "]")
// and put, behind the document's preamble, into the help pane; the documentation page is
// handed to the browser.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/area_registry.h"
#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"

namespace gui {

HelpRequests help_requests{};
PELLISTO_RESET_AREA(help_requests);

namespace {

constexpr std::size_t line_length = 512;
constexpr std::size_t topic_capacity = 515000;
constexpr std::size_t box_text_length = 128;

// The help file read line by line as the help is sought: at most 512 characters a line, line
// ends and trailing blanks dropped.
class HelpLines {
 public:
  explicit HelpLines(const std::string& path) : in_(path, std::ios::binary) {}
  bool open() const { return static_cast<bool>(in_); }
  // The line read before the current one (empty before the second line).
  const std::string& previous() const { return previous_; }
  bool next(std::string& line) {
    previous_ = line;
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > line_length) line.resize(line_length);
    line = core::trim_right(line);
    return true;
  }

 private:
  std::ifstream in_;
  std::string previous_;
};

// The last "{" at or before position `upto` of the line, npos when there is none.
std::size_t group_start(const std::string& line, std::size_t upto) {
  if (line.empty()) return std::string::npos;
  return line.rfind('{', upto);
}

// The first "[" that can start a marker: not in the line's last column.
std::size_t marker_start(const std::string& line) {
  const std::size_t at = line.find('[');
  return at != std::string::npos && at + 1 < line.size() ? at : std::string::npos;
}

// Cuts the text back so that it ends just before its last "{" (unchanged without one).
void cut_before_last_group(std::string& text) {
  const std::size_t at = text.rfind('{');
  if (at != std::string::npos) text.resize(at);
}

// Reads the marker that starts at `at` of `line` up to its "]", going on to the following lines
// when the line ends first; each "/" with what follows it up to and including the next blank does
// not count. `line` is left as the line that holds the "]".
std::string read_marker(HelpLines& lines, std::string& line, std::size_t at) {
  std::string marker;
  bool skipping = false;
  for (;;) {
    for (std::size_t i = at; i < line.size(); ++i) {
      const char c = line[i];
      if (skipping) {
        if (c == ' ') skipping = false;
        continue;
      }
      if (c == '/') {
        skipping = true;
        continue;
      }
      marker += c;
      if (c == ']') return marker;
    }
    at = 0;
    if (!lines.next(line)) return marker;
  }
}

void show_topic_not_found(const std::string& key) {
  std::string text = "Der gewünschte Hilfetext " + core::trim_right(key) + " ist nicht verfügbar.";
  text = core::char_substr(text, 0, box_text_length);
  gm::display_error_box("Fehler in Hilfedatei", text);
}

}  // namespace

void show_help_topic(const std::string& help_file, const std::string& key) {
  ++help_requests.asked;
  std::string& last = core::program_paths.last_help_key;
  const std::string wanted = core::trim_right(key);
  if (wanted == core::trim_right(last)) return;
  last = key;

  HelpLines lines(help_file);
  if (!lines.open()) {
    gm::display_error_box("Fehler beim Datei öffenen", "Die Hilfedatei ist nicht vorhanden oder wird gerade verwendet.");
    return;
  }

  // The preamble: everything in front of the group of the first marker.
  std::string topic;
  std::string line;
  bool found_group = false;
  while (!found_group) {
    if (!lines.next(line)) {
      show_topic_not_found(key);
      return;
    }
    for (std::size_t at = line.find("[H"); at != std::string::npos && at + 1 < line.size();
         at = line.find("[H", at + 1)) {
      const std::size_t brace = group_start(line, at);
      if (brace != std::string::npos) {
        topic += line.substr(0, brace);
        found_group = true;
        break;
      }
      if (topic.find('{') != std::string::npos) {
        cut_before_last_group(topic);
        found_group = true;
        break;
      }
    }
    if (!found_group) topic += line;
  }

  // The marker of the key: the first "[" of each line starts the marker read there.
  for (;;) {
    const std::size_t at = marker_start(line);
    if (at != std::string::npos && core::trim_right(read_marker(lines, line, at)) == wanted) break;
    if (!lines.next(line)) {
      show_topic_not_found(key);
      return;
    }
  }

  // The topic: from the group of its marker (the line that holds the marker's "]", or the
  // line before it) to the group of the next marker.
  std::size_t brace = std::string::npos;
  for (std::size_t at = line.find('['); at != std::string::npos && brace == std::string::npos;
       at = line.find('[', at + 1))
    brace = group_start(line, at);
  if (brace != std::string::npos) {
    topic += line.substr(brace);
  } else {
    const std::string& previous = lines.previous();
    const std::size_t before = group_start(previous, std::string::npos);
    if (before != std::string::npos) topic += previous.substr(before);
    topic += line;
  }
  while (lines.next(line)) {
    const std::size_t next = line.find('[');
    if (next == std::string::npos) {
      topic += line;
      continue;
    }
    topic += line.substr(0, next + 1);
    cut_before_last_group(topic);
    break;
  }
  if (topic.size() > topic_capacity) topic.resize(topic_capacity);
  gm::set_text_setting(core::master_window_widgets.help_text, topic);
}

void open_documentation(const std::string& program_code) {
  const std::filesystem::path page = core::documentation_folder() / (core::trim_right(program_code) + ".htm");
  // The page is handed to the desktop, which opens it in the web browser. A page that is not
  // installed, or a desktop with no opener, is said in a box that names the guide's path, so the
  // user can open it by hand.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(page, ec)) {
    gm::display_error_box("Benutzerhandbuch fehlt", "Das Benutzerhandbuch ist nicht vorhanden:|" + page.string());
    return;
  }
  if (gino::execute_sys_command({"xdg-open", page.string()}, 0) != 0)
    gm::display_error_box("Kein Programm für HTML-Seiten",
                          "Das Programm xdg-open, das HTML-Seiten im Browser öffnet, ist nicht installiert.|"
                          "Das Benutzerhandbuch liegt unter:|" +
                              page.string());
}

}  // namespace gui
