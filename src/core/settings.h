// Moving the settings between the user's settings file (the registry key
// "software\Quarvel") and the records that hold them while the program runs,
// the colour-scheme switch, the stored RTF commands and the mask font. The
// window is reached through the hooks the program sets when it starts
// (app::install_layer_hooks): a hook not set does nothing, as if there were no
// screen and no master window.
#pragma once

#include <string>
#include <string_view>

#include "core/settings_data.h"
#include "core/types.h"

namespace core {

// The key under which every value lies.
inline constexpr char settings_key[] = "software\\Quarvel";

struct SettingsHooks {
  // The screen's size, for a "ScreenRes" missing or malformed.
  void (*screen_size)(int32& width, int32& height) = nullptr;
  // Whether the master window exists; the three after it are called only when it does.
  bool (*master_window_exists)() = nullptr;
  // The master window's size as laid out, and its place and size as it stands.
  void (*master_window_size)(int32& width, int32& height) = nullptr;
  void (*master_window_geometry)(int32& x, int32& y, int32& width, int32& height) = nullptr;
  // Moves the master window and sizes it, drawn again at once with `redraw`.
  void (*place_master_window)(int32 x, int32 y, int32 width, int32 height, bool redraw) = nullptr;
  // Size and face applied to every live widget that has a font of its own.
  void (*apply_widget_fonts)(int32 size, const std::string& face) = nullptr;
  // The windows laid out for the font of size and face.
  void (*set_layout_font)(int32 size, const std::string& face) = nullptr;
};
SettingsHooks& settings_hooks();

// Reads every setting into program_paths, registry_settings and program_state
// and fits the master window to the screen (when the master window exists).
void load_settings();
// The GUI font size the settings hold ("FontSize"), `current` when none is stored; 8 for one
// outside 4 to 32.
int32 stored_font_size(int32 current);
// Lays the windows out for the GUI font of the settings (`start_size` when none is stored), once
// at start-up before any window shows: a windowed view scales its geometry to that font.
void set_layout_font_from_settings(int32 start_size);

// Writes every setting back, with the master window's corrected geometry
// (when the master window exists and is not maximised).
void save_settings();

// One stored value as text without its trailing blanks; empty when missing or blank.
std::string read_setting_text(const char* name, int length = path_length);

// The tool-bar switch between intensive (1) and transparent (0) layer colours.
// A settings file that cannot be written changes the scheme for this run only.
void toggle_colour_scheme();

// Keep the command as entered (cut to a path's length, without trailing blanks) and store it at
// once; the result is the write status (0 success).
int32 store_rtf_open_command(std::string_view text);
int32 store_rtf_print_command(std::string_view text);

// Adds step to font_size and applies size and face to every live widget that
// has a font of its own.
void change_font_size(int32 step);
// The whole window in the font of font_size and the mask face: the labels and captions without a
// font of their own, and the widgets' places at the scale that font gives, so captions stay whole.
void apply_window_font();

// A file name given on the command line, as UTF-8: decoded from the locale's
// character set (unchanged when that is UTF-8 or the text cannot be decoded).
// No byte is remapped: the old repair table would corrupt valid names.
std::string fix_umlauts(std::string_view text);

// The number a "FontSize" text stands for: one character, or two with a
// leading blank or sign allowed. false when the text is anything else.
bool parse_font_size(std::string_view text, int32& size);
// The screen size a "ScreenRes" text (" 1920 X 1080") stands for; false when
// it holds no "X" or no positive numbers on both sides.
bool parse_screen_resolution(std::string_view text, int32& width, int32& height);
// The four integers of a "winsize" text (four fields of ten characters, or any
// four numbers separated by blanks); false when it does not hold exactly four.
bool parse_window_size(std::string_view text, int32& x, int32& y, int32& width, int32& height);
// The "winsize" text of a geometry: each number right-aligned in ten characters.
std::string format_window_size(int32 x, int32 y, int32 width, int32 height);

}  // namespace core
