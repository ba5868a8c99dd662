// The prologue of every report document, copied from the five templates in the
// user's data folder: the framing texts unchanged, the page head and foot with
// their tables removed and the program, project and file placeholders filled.
#include <fstream>

#include "core/data_folders.h"
#include "core/dialog_widgets.h"
#include "core/messages.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm_notices.h"
#include "report/report.h"

namespace report {

namespace {

enum class template_kind { framing, head, foot };

struct template_file {
  const char* name;
  template_kind kind;
  const char* missing_text;
};

constexpr template_file templates[] = {
    {"qvlhdr1.txt", template_kind::framing, "Folgende Header-Datei wurde nicht gefunden: "},
    {"qvlhead.rtf", template_kind::head, "Die Datei für die Kopfzeilen wurde nicht gefunden: "},
    {"qvlhdr2.txt", template_kind::framing, "Folgende Header-Datei wurde nicht gefunden: "},
    {"qvlfoot.rtf", template_kind::foot, "Die Datei für die Fußzeilen wurde nicht gefunden: "},
    {"qvlhdr3.txt", template_kind::framing, "Folgende Header-Datei wurde nicht gefunden: "},
};

// One line of a template file, CP1252 decoded, its line end removed; any length.
bool read_template_line(std::ifstream& in, std::string& line) {
  std::string raw;
  if (!std::getline(in, raw)) return false;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line = core::decode_cp1252(raw);
  return true;
}

// Writes a template line into the document, then the preview copy, without trailing blanks.
// Template lines are written whole: they may hold binary picture data.
bool write_template_line(const std::string& line) {
  const std::string text = core::trim_right(line);
  const bool ok = write_document_line(false, text, false);
  write_document_line(true, text, false);
  return ok;
}

// The three lines that replace a placeholder: the text in front, the value, the text behind.
void write_replaced(const std::string& line, std::size_t at, std::size_t placeholder_length, const std::string& value) {
  if (at > 0) write_template_line(line.substr(0, at));
  write_template_line(value);
  const std::string behind = line.substr(at + placeholder_length);
  if (!core::is_blank(behind)) write_template_line(behind);
}

// Drops a table that opens at `at` in line up to its closing mark, reading further lines when
// the mark lies beyond this one. The text behind the mark stays in line. False at the file's end.
bool drop_table(std::ifstream& in, std::string& line, std::size_t at, const std::string& close, bool& ended_line) {
  if (at > 0) write_template_line(line.substr(0, at));
  std::string rest = line.substr(at);
  std::size_t mark = rest.find(close);
  while (mark == std::string::npos) {
    if (!read_template_line(in, rest)) return false;
    mark = rest.find(close);
  }
  line = rest.substr(mark + close.size());
  ended_line = core::is_blank(line);
  return true;
}

struct placeholder_values {
  std::string program_line;
  std::string project_line;
  std::string path_line;
};

// Copies the page head or foot. False when the file ends inside a table (the rest is dropped).
void copy_rtf_template(std::ifstream& in, template_kind kind, const placeholder_values& values) {
  std::string line;
  while (read_template_line(in, line)) {
    if (kind == template_kind::foot) {
      const std::size_t v = line.find("\\viewkind4");
      if (v != std::string::npos) line[v + 9] = '1';
    }
    bool ended = false;
    std::size_t p = line.find("{\\fonttbl");
    if (p != std::string::npos && !drop_table(in, line, p, "}}", ended)) return;
    p = line.find("{\\colortbl");
    if (p != std::string::npos && !drop_table(in, line, p, "}", ended)) return;
    p = line.find("{\\stylesheet");
    if (p != std::string::npos) {
      if (!drop_table(in, line, p, "}}", ended)) return;
      if (ended) continue;
    }
    p = line.find("$Program}");
    if (p != std::string::npos) {
      const std::size_t m = line.find(" m}", p + 8);
      if (m != std::string::npos) line = line.substr(0, p + 8) + "m}" + line.substr(m + 3);
    }
    if ((p = line.find("$Programm")) != std::string::npos) {
      write_replaced(line, p, 9, values.program_line);
    } else if ((p = line.find("$Projekt")) != std::string::npos) {
      write_replaced(line, p, 8, values.project_line);
    } else if ((p = line.find("$Datei")) != std::string::npos) {
      write_replaced(line, p, 6, values.path_line);
    } else {
      write_template_line(line);
    }
  }
}

// The version number: characters 9 to 15 of the version text ("Version 8.28.13, ...").
std::string version_number(std::string text) {
  if (core::is_blank(text)) text = core::version_text;
  return core::trim(core::char_substr(text, 8, 7));
}

}  // namespace

void ensure_report_templates() {
  if (!core::make_shared_data_folder()) return;
  for (const template_file& t : templates) {
    const std::filesystem::path target = core::shared_data_folder() / t.name;
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::copy_file(core::prog_folder() / t.name, target, std::filesystem::copy_options::skip_existing, ec);
  }
}

bool write_report_header(const std::string& version_text, const std::string& title) {
  ensure_report_templates();
  placeholder_values values;
  values.program_line = "Programm: Pellisto V " + version_number(version_text);
  values.project_line = core::trim_right("Projekt:  " + rtf_escaped(core::trim_right(title)));
  values.path_line = core::trim_right("Datei:  " + rtf_escaped(core::trim_right(core::program_paths.task_path)));

  for (const template_file& t : templates) {
    const std::filesystem::path path = core::shared_data_folder() / t.name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      gm::display_error_box("Dateifehler", t.missing_text + path.string());
      abort_document_output();
      return false;
    }
    if (t.kind != template_kind::framing) {
      copy_rtf_template(in, t.kind, values);
      continue;
    }
    std::string line;
    const bool first = (&t == &templates[0]);
    while (read_template_line(in, line)) {
      if (!write_template_line(line) && first) {
        gm::display_error_box("Dateifehler", "Die Ergebnisdatei " + core::trim_right(core::program_paths.report_path) +
                                                 " ist mit einem Textprogramm (wie Word, ...) geöffnet "
                                                 "und kann nicht beschrieben werden.");
        abort_document_output();
        return false;
      }
    }
  }
  return true;
}

}  // namespace report
