// Records of the kit's widget model: every widget the program creates, keyed by
// its handle, with the data a view shows, and the state of the last action.
// Data only; the routines that work on them are in kit/gm.h.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gm {

// Every kind of widget the program builds.
enum class widget_kind : std::int32_t {
  none = 0,
  master_window,
  dialogue_box,  // complex dialogue box (secondary window)
  menu_bar,
  pulldown_menu,
  menu_entry,
  menu_separator,
  tool_bar,
  tool_bar_button,
  status_bar,
  icon,
  panel,
  tab_box,
  tab_page,     // a panel whose parent is a tab box
  text_entry,   // label, edit field or rich text, by its mode
  value_entry,  // real value entry
  combo_box,
  toggle_button,
  push_button,
  value_array,
  text_array,
  tree_view,
  tree_entry,
  graphics_frame,
};

// The kit's type numbers as the widget information reports them; the program tells
// text entries (10), value entries (11), value arrays (23) and text arrays (24) apart by them.
inline constexpr std::int32_t type_text_entry = 10;
inline constexpr std::int32_t type_value_entry = 11;
inline constexpr std::int32_t type_value_array = 23;
inline constexpr std::int32_t type_text_array = 24;

// Widget status values; the four values are distinct states.
inline constexpr std::int32_t status_hidden = -1;  // not applicable: hidden, or a greyed array or list
inline constexpr std::int32_t status_grey = 0;
inline constexpr std::int32_t status_available = 1;
inline constexpr std::int32_t status_selected = 2;  // tab page in front, toggle "on" look

// Offsets of the derived callback codes and the reserved codes.
inline constexpr std::int32_t select_code_offset = 50000;
inline constexpr std::int32_t move_code_offset = 100000;
inline constexpr std::int32_t change_code_offset = 200000;
inline constexpr std::int32_t key_code_offset = 900000;
inline constexpr std::int32_t highest_handle = 49999;
inline constexpr std::int32_t closed_code = -1;  // the master window was closed

// Text entry modes the program uses.
inline constexpr std::int32_t text_mode_edit = 0;
inline constexpr std::int32_t text_mode_label = 19;  // read-only display text
inline constexpr std::int32_t rich_text_capacity = 500000;

// Kind of a user action, kept in the action state (word 3).
enum class action_kind : std::int32_t { none = 0, own = 1, select = 2, move = 3, change = 4, key = 5, posted = 6 };

// The state of the last action, as the program reads it after an action code.
// Word positions (1-based) as the program addresses them:
//   1 value: the page shown for a tab box, 1 resize / 2 closed for a window, the posted value
//   2 widget, 3 kind of action (action_kind), 4 key code, 5 mouse button,
//   6 x and 7 y of the mouse in the frame's coordinates (y up, rounded in the word view),
//   8 column and 9 row of the acted-on cell (0 when none).
struct ActionState {
  std::int32_t value = 0;
  std::int32_t widget = 0;
  action_kind kind = action_kind::none;
  std::int32_t key = 0;
  std::int32_t button = 0;
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t column = 0;
  std::int32_t row = 0;
};
inline constexpr int action_state_words = 9;

// Attributes of one table cell. Word positions (1-based) of the record:
//   1 type (0 real, 1 text), 2 decimals, 3 numeric-cell attribute (the 16-bit value that
//   follows the decimals), 4 marking attribute, 5 width, 6 height (pixels; set per column and row),
//   7 background RGB, 8 text RGB, 9 editable (1 yes, 0 no), 10 format, 11 justification,
//   12 embedded widget (0 none).
// The limits a user's typed value must keep are not words; min == max means no limits.
struct CellAttributes {
  std::int32_t type = 0;
  std::int32_t decimals = 2;
  std::int32_t numeric = 0;
  std::int32_t marking = 0;
  std::int32_t width = 60;
  std::int32_t height = 20;
  std::int32_t background = 0xFFFFFF;
  std::int32_t foreground = 0;
  std::int32_t editable = 1;
  std::int32_t format = 0;
  std::int32_t justification = 0;
  std::int32_t embedded_widget = 0;
  float min_value = 0.0f;
  float max_value = 0.0f;
  friend bool operator==(const CellAttributes&, const CellAttributes&) = default;
};
inline constexpr int cell_attribute_words = 12;

// The description of one widget that the widget information reads and applies.
struct WidgetInfo {
  std::int32_t type = 0;  // kit type number (10, 11, 23, 24, ...)
  std::int32_t status = 0;
  std::int32_t display_state = 1;  // windows: 3 maximised, 1 normal
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t parent = 0;
  std::string text;  // caption or title, at most 32768 characters
};
inline constexpr int widget_info_text_capacity = 32768;

// Font attributes of a widget; size 0 means the widget has no font of its own.
struct FontAttributes {
  std::int32_t size = 0;
  std::string face;
  std::int32_t bold = 0;  // attribute 4: emphasis
};

// One cell of a value or text array.
struct Cell {
  bool filled = false;  // false: cleared, reads 0.0 or blanks
  float value = 0.0f;
  std::string text;  // shown text; for a real cell the value formatted to its decimals
  CellAttributes attributes;
};

// Shown text of a rich-text entry with its hidden parts: hidden[i] tells whether
// character i (counted in characters, not bytes) is hidden text. A found position
// counts every character, hidden ones included.
struct RichText {
  std::u32string chars;
  std::vector<bool> hidden;
};

// Callback codes defined for a widget; 0 means none.
struct CallbackCodes {
  std::int32_t own = 0;
  std::int32_t select = 0;
  std::int32_t move = 0;
  std::int32_t change = 0;
};

// One widget.
struct Widget {
  widget_kind kind = widget_kind::none;
  std::int32_t parent = 0;
  std::int32_t sequence = 0;  // creation order (handles are reused, so they do not tell it)
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t status = status_available;
  std::int32_t display_state = 1;  // windows: 3 maximised, 1 normal
  bool shown = true;               // windows and dialogue boxes: shown by draw_window, hidden by remove_window
  std::string title;               // caption, title or label text
  std::string tool_tip;
  std::string icon;
  std::int32_t mode = 0;                      // text entry mode, combo box mode, panel type, frame kind ...
  std::int32_t capacity = 0;                  // maximum text length of a text entry
  std::vector<std::int32_t> attribute_words;  // text attribute words as given at creation
  CallbackCodes codes;
  FontAttributes font;
  // text entries
  std::string text;  // as set; for a loaded file its shown text
  std::string rtf;   // RTF source (UTF-8) when the content is RTF, for a view's reader; else empty
  RichText rich;     // shown and hidden characters, searched by find_text
  std::int32_t selection_start = 0, selection_end = 0;
  // value entries
  float value = 0.0f;
  std::int32_t value_width = 8;
  std::int32_t decimals = 2;
  float min_value = 0.0f, max_value = 0.0f;  // min == max: no limits
  bool cleared = false;                      // a cleared entry reads 0 and shows nothing
  bool typed = false;  // the value was typed by the user and not yet taken (take_typed_value)
  // toggles
  std::int32_t toggle = 0;
  // lists
  std::vector<std::string> entries;
  std::int32_t selected = 0;  // 1-based; 0 none; may lie beyond the entries; tab box: the page in front
  // arrays
  std::int32_t columns = 0, rows = 0;
  std::int32_t row_title_width = 0, column_title_height = 0;
  std::vector<std::string> column_titles, row_titles;
  std::vector<Cell> cells;  // columns x rows, column-major from (1, 1)
  std::vector<std::int32_t> column_widths, row_heights;
  std::int32_t current_column = 0, current_row = 0;
  std::int32_t mark_column = 0, mark_row = 0, mark_columns = 0, mark_rows = 0;  // marked range
  // status bars
  std::vector<std::int32_t> pane_edges;
  std::vector<std::string> pane_texts;
  // graphics frames: the world box given at creation
  float world_x0 = 0.0f, world_x1 = 0.0f, world_y0 = 0.0f, world_y1 = 0.0f;
  // tool bars
  std::int32_t docking = 0, button_size = 0;
  // accelerator or mnemonic character code
  std::int32_t mnemonic = 0;
  std::map<std::int32_t, std::int32_t> props;  // further numeric properties (131, 132, ...)
};

// What an entry or the cell of an array shows: its value or text and whether it shows nothing. The
// input routines keep it before the user's input changes the widget (gm::take_input_before).
struct InputContent {
  std::int32_t widget = 0;  // 0: nothing kept
  widget_kind kind = widget_kind::none;
  std::int32_t column = 0, row = 0;  // the cell of an array; 0, 0 for an entry
  bool cleared = false;
  float value = 0.0f;
  std::string text;
};

// A queued action: its code and the action state that comes with it.
struct QueuedAction {
  std::int32_t code = 0;
  ActionState state;
};

// One box the program showed, as the headless view records it.
enum class box_kind : std::int32_t { message = 0, info = 1, error = 2, file_browser = 3, warning = 4 };
struct BoxRecord {
  box_kind kind = box_kind::message;
  std::string title;
  std::string text;  // for a file browser: the filter
  std::int32_t icon = 0;
  std::int32_t buttons = 0;
  std::int32_t answer = 0;  // the code returned (message boxes)
};

// The whole model: widgets by handle, freed handles, the event queue, key callbacks.
struct WidgetModel {
  std::vector<Widget> widgets;             // index = handle; [0] unused
  std::vector<std::int32_t> free_handles;  // freed, reused lowest first
  std::deque<QueuedAction> queue;
  ActionState last_state;
  std::map<std::int32_t, std::int32_t> key_codes;  // key -> code
  std::int32_t created = 0;                        // widgets created so far, for the creation order
  bool initialised = false;
  bool master_closed = false;
  std::int32_t grid_columns = 0, grid_rows = 0, grid_mode = 0;
  std::int32_t active_widget = 0;
  std::int32_t last_table = 0;  // the table acted on or given a current cell last
  // A refused typed number's line in pane 0 of a status bar, and the text it covered, put back
  // by the next number taken while the pane still shows the refusal.
  std::int32_t refusal_bar = 0;
  std::string refusal_line, refusal_covered;
  InputContent input_before;
  // The program's icon resources: resource name -> desktop theme icon name or image file.
  std::map<std::string, std::string> icon_resources;
};

extern WidgetModel widget_model;

}  // namespace gm
