// The settings: reading and writing the values of the key "software\Quarvel",
// fitting the master window to the screen, the colour-scheme switch, the RTF
// commands, the mask font and the command-line name. The window and its widgets
// are reached through the hooks the program sets (SettingsHooks).
#include "core/settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "kit/gino_registry.h"
#include "kit/gm_notices.h"
#include "kit/text.h"

namespace core {

namespace {

// Key spelling of the reads that the window geometry uses; names match without regard to case.
constexpr char window_key[] = "Software\\Quarvel";

// The registry values of the family's last folders in the order load and save handle them;
// the sibling JANK has no value here.
struct FolderValue {
  const char* name;
  int entry;
};
constexpr FolderValue folder_values[] = {
    {"KovaRoot", folder_kova}, {"DruxRoot", folder_drux}, {"MelbRoot", folder_melb}, {"FiroRoot", folder_firo},
    {"WipnRoot", folder_wipn}, {"QuelRoot", folder_quel}, {"HaskRoot", folder_hask}, {"ZotaRoot", folder_zota},
    {"PeloRoot", folder_pelo}, {"LurvRoot", folder_lurv}, {"TeboRoot", folder_tebo}, {"VoseRoot", folder_vose},
};

// A value as blank-padded text of the given length (all blanks when missing).
std::string read_padded(const char* key, const char* name, int length) {
  std::string text;
  gino::enq_registry_value(0, key, name, text, length);
  return text;
}

// A value without its trailing blanks; empty when missing or blank.
std::string read_value(const char* name, int length) { return trim_right(read_padded(settings_key, name, length)); }

int32 write_value(const char* key, const char* name, const std::string& text) {
  return gino::create_registry_value(0, key, name, 1, text);
}

// A decimal number with blanks ignored, truncated to an integer; false for anything else.
bool read_blank_free_number(std::string_view text, int32& value) {
  std::string digits;
  for (char c : text)
    if (c != ' ' && c != '\0') digits += c;
  if (digits.empty()) return false;
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-')) return false;
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size() || errno != 0 || !std::isfinite(number)) return false;
  if (number >= 2147483647.0 || number <= -2147483648.0) return false;
  value = static_cast<int32>(std::trunc(number));
  return true;
}

bool master_window_exists() {
  const auto hook = settings_hooks().master_window_exists;
  return hook != nullptr && hook();
}

void place_master_window(int32 x, int32 y, int32 width, int32 height, bool redraw) {
  if (const auto hook = settings_hooks().place_master_window; hook != nullptr) hook(x, y, width, height, redraw);
}

void set_layout_font(int32 size, const std::string& face) {
  if (const auto hook = settings_hooks().set_layout_font; hook != nullptr) hook(size, face);
}

// The integer right-aligned in w characters; w asterisks when it does not fit.
std::string right_aligned(int32 value, int w) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace

SettingsHooks& settings_hooks() {
  static SettingsHooks hooks;
  return hooks;
}

bool parse_font_size(std::string_view text, int32& size) {
  const int32 n = trimmed_length(text);
  if (n == 1) {
    if (text[0] < '0' || text[0] > '9') return false;
    size = text[0] - '0';
    return true;
  }
  if (n != 2) return false;
  const char first = text[0], second = text[1];
  if (second < '0' || second > '9') return false;
  if (first >= '0' && first <= '9') {
    size = (first - '0') * 10 + (second - '0');
  } else if (first == ' ' || first == '+') {
    size = second - '0';
  } else if (first == '-') {
    size = -(second - '0');
  } else {
    return false;
  }
  return true;
}

bool parse_screen_resolution(std::string_view text, int32& width, int32& height) {
  const int32 length = trimmed_length(text);
  const std::string_view used = text.substr(0, static_cast<std::size_t>(length));
  const std::size_t x = used.find('X');
  // The width stands between the first character and the one before the "X".
  if (x == std::string_view::npos || x < 3) return false;
  int32 w = 0, h = 0;
  if (!read_blank_free_number(used.substr(1, x - 2), w)) return false;
  // At most five characters after the "X": a separator and up to four digits.
  if (!read_blank_free_number(used.substr(x + 1, 5), h)) return false;
  if (w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

bool parse_window_size(std::string_view text, int32& x, int32& y, int32& width, int32& height) {
  std::istringstream in{std::string(trim(text))};
  long long v[4];
  for (auto& item : v) {
    if (!(in >> item)) return false;
    if (item > 2147483647LL || item < -2147483648LL) return false;
  }
  std::string rest;
  if (in >> rest) return false;
  x = static_cast<int32>(v[0]);
  y = static_cast<int32>(v[1]);
  width = static_cast<int32>(v[2]);
  height = static_cast<int32>(v[3]);
  return true;
}

std::string format_window_size(int32 x, int32 y, int32 width, int32 height) {
  return right_aligned(x, 10) + right_aligned(y, 10) + right_aligned(width, 10) + right_aligned(height, 10);
}

int32 stored_font_size(int32 current) {
  // A value that is not a one- or two-character number counts as missing.
  int32 size = current;
  int32 read = 0;
  if (parse_font_size(read_padded(settings_key, "FontSize", font_size_text_length), read)) size = read;
  return size < 4 || size > 32 ? 8 : size;
}

void set_layout_font_from_settings(int32 start_size) {
  set_layout_font(stored_font_size(start_size), read_value("FontFace", font_face_length));
}

void load_settings() {
  program_paths.prog_root = read_value("progRoot", path_length);
  program_paths.help_root = read_value("helpRoot", path_length);
  program_paths.data_root = read_value("dataRoot", path_length);
  program_paths.word_root = read_value("wordRoot", path_length);

  program_state.font_size = stored_font_size(program_state.font_size);
  program_paths.gui_font_face = read_value("FontFace", font_face_length);
  for (const FolderValue& folder : folder_values)
    program_paths.program_folders[folder.entry] = read_value(folder.name, path_length);
  program_paths.rtf_open_command = read_value("RtfOpen", path_length);
  program_paths.rtf_print_command = read_value("RtfPrnt", path_length);

  // A missing or malformed screen size is the real screen's, never 0.
  int32 width = 0, height = 0;
  if (!parse_screen_resolution(read_padded(settings_key, "ScreenRes", path_length), width, height))
    if (const auto hook = settings_hooks().screen_size; hook != nullptr) hook(width, height);
  registry_settings.screen_width = width;
  registry_settings.screen_height = height;

  // Fitting needs the master window; before it exists the sizes stay as they are.
  if (!master_window_exists()) return;
  settings_hooks().master_window_size(program_state.window_width, program_state.window_height);
  RegistrySettings& r = registry_settings;
  ProgramState& s = program_state;
  if (r.window_y < 60) r.window_y = 60;
  if (s.window_width == r.screen_width) r.window_x = 1;
  if (s.window_width + 50 > r.screen_width) {
    s.window_width = r.screen_width;
    r.window_x = 1;
  }
  if (s.window_height >= r.screen_height - 80) {
    s.window_height = r.screen_height - 80;
    r.window_y = 60;
  }
  place_master_window(r.window_x, r.window_y, s.window_width, s.window_height, false);
  // The plotting layer keeps its copy of the master window's size for the text sizes.
  s.sketch_state.window_width = s.window_width;
  s.sketch_state.window_height = s.window_height;
}

void save_settings() {
  // Every value in one write of the settings file: written one by one, each rewrote the file
  // and synced it and its folder.
  std::vector<std::pair<std::string, std::string>> values = {{"progRoot", program_paths.prog_root},
                                                             {"helpRoot", program_paths.help_root},
                                                             {"dataRoot", program_paths.data_root},
                                                             {"wordRoot", program_paths.word_root},
                                                             {"FontSize", right_aligned(program_state.font_size, 2)},
                                                             {"FontFace", program_paths.gui_font_face}};
  for (const FolderValue& folder : folder_values)
    values.emplace_back(folder.name, program_paths.program_folders[folder.entry]);

  // Without a master window there is no geometry to store: the stored one is kept.
  if (master_window_exists()) {
    int32 x = 0, y = 0, width = 0, height = 0;
    settings_hooks().master_window_geometry(x, y, width, height);
    if (x < 15) x = 15;
    if (y < 100) y = 100;
    const std::string window_type = read_padded(window_key, "wintype", window_size_text_length);
    if (window_type.empty() || window_type[0] != '1') {
      // The geometry as the settings hold it once written: the text cut to its stored length.
      const std::string stored = trim_right(kit::fit(format_window_size(x, y, width, height), window_size_text_length));
      int32 sx = 0, sy = 0, sw = 0, sh = 0;
      if (parse_window_size(stored, sx, sy, sw, sh)) {
        x = sx;
        y = sy;
        width = sw;
        height = sh;
      }
      place_master_window(x, y, width, height, true);
      values.emplace_back("winsize", format_window_size(x, y, width, height));
    }
  }

  values.emplace_back("RtfOpen", program_paths.rtf_open_command);
  values.emplace_back("RtfPrnt", program_paths.rtf_print_command);
  gino::create_registry_values(0, settings_key, values);
}

void toggle_colour_scheme() {
  gm::display_message_box("Farbschema",
                          "Wenn das Programm \"als Administrator\" gestartet wurde, gilt die Einstellung auch "
                          "weiterhin, sonst nur während dieses Programmaufrufes.",
                          3, 0);
  const std::string stored = read_padded(settings_key, "Farben", colour_text_length);
  // Writing the value back tests whether the key can be written.
  if (write_value(settings_key, "Farben", trim_right(stored)) != 0) {
    program_state.colour_scheme = program_state.colour_scheme == 1 ? 0 : 1;
    return;
  }
  // The stored value, not the one in memory, decides the direction.
  if (!stored.empty() && stored[0] == '1') {
    program_state.colour_scheme = 0;
    write_value(settings_key, "Farben", "0");
  } else {
    program_state.colour_scheme = 1;
    write_value(settings_key, "Farben", "1");
  }
}

int32 store_rtf_open_command(std::string_view text) {
  program_paths.rtf_open_command = trim_right(kit::fit(text, path_length));
  return write_value(settings_key, "rtfOpen", program_paths.rtf_open_command);
}

int32 store_rtf_print_command(std::string_view text) {
  program_paths.rtf_print_command = trim_right(kit::fit(text, path_length));
  return write_value(settings_key, "rtfPrnt", program_paths.rtf_print_command);
}

void change_font_size(int32 step) {
  // No range check here: the limits apply only when the size is loaded.
  program_state.font_size += step;
  if (const auto hook = settings_hooks().apply_widget_fonts; hook != nullptr)
    hook(program_state.font_size, program_paths.gui_font_face);
}

void apply_window_font() { set_layout_font(program_state.font_size, program_paths.gui_font_face); }

std::string fix_umlauts(std::string_view text) {
  std::string result(text);
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return result;
  const std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  if (codeset.empty() || equals_ignoring_case(codeset, "UTF-8") || equals_ignoring_case(codeset, "utf8")) return result;
  iconv_t converter = iconv_open("UTF-8", codeset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return result;
  std::string input(text);
  std::string output(input.size() * 4 + 4, '\0');
  char* in = input.data();
  std::size_t in_left = input.size();
  char* out = output.data();
  std::size_t out_left = output.size();
  const std::size_t done = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  // A text the locale cannot decode stays as it came.
  if (done == static_cast<std::size_t>(-1) || in_left != 0) return result;
  output.resize(output.size() - out_left);
  return output;
}

std::string read_setting_text(const char* name, int length) { return read_value(name, length); }

}  // namespace core
