// The menu kit: widgets kept in the widget model by handle, callbacks and the
// event source, message boxes and the file browser. A view (kit/gm_view.h) shows
// the model; the headless view answers boxes from a script (kit/headless.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/gm_notices.h"
#include "kit/widget_model.h"
#include "kit/widget_store.h"

namespace gm {

// ---------------------------------------------------------------------------------------------
// Handles. Every create routine returns a new handle 1..49999; the lowest freed handle is
// reused first, so the handles stay small in a long session. A routine called with handle 0, a
// freed handle or a widget of the wrong kind sets nothing and reads 0 or blank.
// ---------------------------------------------------------------------------------------------

// The live handles in increasing order; routines that visit every widget (font size changes)
// walk these rather than a fixed range.
std::vector<std::int32_t> live_handles();
// The highest live handle, 0 when there is none.
std::int32_t highest_live_handle();
// True when the handle names a live widget.
bool is_live(std::int32_t handle);
// The widget's record for a change, nullptr for 0 or a freed handle. For views and tests; the
// program uses the routines (the read-only look-up: kit/widget_store.h).
Widget* find_widget_for_update(std::int32_t handle);
// The widget's kind (widget_kind::none for 0 or a freed handle).
widget_kind kind_of(std::int32_t handle);

// ---------------------------------------------------------------------------------------------
// Start and end
// ---------------------------------------------------------------------------------------------
void initialize_menu();
// Ends the kit: the view in use is torn down (its windows with it) and the headless view takes its
// place, so nothing of a windowed view is left for the destruction of static objects at exit.
void close_menu();
// The layout grid; grid mode 0 means positions and sizes are pixels.
void define_gui_grid(std::int32_t columns, std::int32_t rows);
void set_gui_grid_mode(std::int32_t mode);
// Shows the master window, which stays hidden until this call.
void manage();

// ---------------------------------------------------------------------------------------------
// Creators. Geometry in pixels relative to the parent, y downwards.
// ---------------------------------------------------------------------------------------------
std::int32_t create_master_window(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                  const std::string& title, const std::string& icon = "",
                                  std::int32_t icon_parameter = 0, std::int32_t title_bar_kind = -1,
                                  std::int32_t vertical_reference = 1, std::int32_t drawing_mode = 1);
// A secondary window; frame -1, 1, 2 or 6. Hidden until draw_window.
std::int32_t create_complex_dialogue_box(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                         std::int32_t height, std::int32_t frame, const std::string& title,
                                         const std::string& icon = "");
std::int32_t create_menu_bar(std::int32_t window);
// A pull-down menu below a menu-bar item (a menu entry of the bar) or below another menu.
std::int32_t create_pulldown_menu(std::int32_t parent);
// A menu-bar item or an entry of a pull-down menu; mnemonic is a character code or 0.
std::int32_t create_menu_entry(std::int32_t parent, const std::string& caption, std::int32_t mnemonic = 0,
                               const std::string& tool_tip = "");
std::int32_t create_menu_separator(std::int32_t parent);
std::int32_t create_tool_bar(std::int32_t window, const std::string& title, std::int32_t docking = 1,
                             std::int32_t button_size = 25);
std::int32_t create_tool_bar_button(std::int32_t bar, const std::string& icon, std::int32_t icon_kind = 7,
                                    const std::string& tool_tip = "");
// A status bar with its panes' right edges in pixels; panes are counted from 0.
std::int32_t create_status_bar(std::int32_t window, const std::vector<std::int32_t>& pane_edges);
std::int32_t create_icon(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         const std::string& icon, const std::string& tool_tip = "");
// type 0 main panel, 5 framed group, 6 plain frame; a panel whose parent is a tab box becomes a
// tab page with the title as its tab caption (the tab box sizes it).
std::int32_t create_panel(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t type, const std::string& title = "", const std::string& tool_tip = "",
                          const std::vector<std::int32_t>& attribute_words = {}, std::int32_t scroll_mode = -1);
// Pages are the panels created with this box as parent, in creation order; the first is in front.
std::int32_t create_tab_dialogue_box(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height);
// mode 19 read-only label, 0 editable field, other modes rich text; max_length up to 500000.
std::int32_t create_text_entry(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const std::string& text, std::int32_t max_length, std::int32_t mode,
                               const std::vector<std::int32_t>& attribute_words = {}, std::int32_t scroll_mode = 1,
                               const std::string& tool_tip = "");
// A real value entry: value_width characters, decimals shown; limits apply only when min != max
// and only to what a user types.
std::int32_t create_value_entry_real(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height, float value, std::int32_t value_width, std::int32_t decimals,
                                     float min_value, float max_value, std::int32_t mode = 0,
                                     const std::vector<std::int32_t>& attribute_words = {},
                                     const std::string& tool_tip = "");
// height includes the dropped list; mode 1 non-editable, 4 the installed fonts.
std::int32_t create_combo_box(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::int32_t mode = 1, const std::string& tool_tip = "");
std::int32_t create_toggle_button(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, const std::string& caption, std::int32_t state,
                                  std::int32_t type = 7, const std::string& tool_tip = "");
std::int32_t create_push_button(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, const std::string& caption, std::int32_t mnemonic = 0,
                                const std::string& tool_tip = "");
// Tables. Titles are one text with "|" between them; "*digits" numbers them 1, 2, 3 ...
std::int32_t create_value_array(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, std::int32_t columns, std::int32_t rows,
                                std::int32_t row_title_width, std::int32_t column_title_height,
                                const std::string& column_titles, const std::string& row_titles,
                                const std::string& tool_tip = "", std::int32_t scroll_mode = 1,
                                std::int32_t array_mode = 0);
std::int32_t create_text_array(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, std::int32_t columns, std::int32_t rows,
                               std::int32_t row_title_width, std::int32_t column_title_height,
                               const std::string& column_titles, const std::string& row_titles,
                               const std::string& tool_tip = "", std::int32_t scroll_mode = 1,
                               std::int32_t array_mode = 0);
// A tree view; its entries are created with create_tree_entry.
std::int32_t create_tree_view(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, const std::string& tool_tip = "");
// A new entry below a tree view or another entry; position -2 appends it as the last child.
// Below handle 0, a freed handle or another kind of widget nothing is created (result 0).
std::int32_t create_tree_entry(std::int32_t parent, std::int32_t position, const std::string& text);
// A graphics frame with its world box (x0..x1, y0..y1). Callbacks: own = mouse release,
// select = press, move = pointer movement; the action state carries the position.
std::int32_t create_graphics_frame(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, float world_x0, float world_x1, float world_y0, float world_y1,
                                   std::int32_t frame_kind = 0, const std::string& tool_tip = "");

// The program's icon resources, as a program's resource file binds them on other platforms: an icon
// name the program passes to a creator stands for a desktop theme icon name or an image file. The
// widgets keep the resource name; a view shows what it stands for.
void define_icon_resource(const std::string& name, const std::string& source);
// What the name stands for: the defined source, or the name itself when none is defined.
std::string icon_resource(const std::string& name);

// The children of a widget in creation order (tab pages of a tab box, entries of a tree ...).
std::vector<std::int32_t> children_of(std::int32_t parent);

// ---------------------------------------------------------------------------------------------
// Callbacks. The program chooses the codes: normally own = handle, select = handle + 50000,
// move = handle + 100000, change = handle + 200000; key callbacks 900000 + key. Code 0 disables.
// ---------------------------------------------------------------------------------------------
void define_callback(std::int32_t widget, std::int32_t code);
void define_select_callback(std::int32_t widget, std::int32_t code);
void define_move_callback(std::int32_t widget, std::int32_t code);
void define_change_callback(std::int32_t widget, std::int32_t code);
void define_key_callback(std::int32_t key, std::int32_t code);

// ---------------------------------------------------------------------------------------------
// Event source
// ---------------------------------------------------------------------------------------------

// The next action code, waiting while the queue is empty (the headless view runs the next
// scripted user step instead; with none left it returns -1, so nothing can hang). -1 once the
// master window is closed. Safe to call from a loop inside a handler.
std::int32_t action();
// The same; also stores the code in cell.
std::int32_t action(std::int32_t& cell);
// 1 when an action is pending, 0 otherwise; never waits. The widget argument is not needed to
// answer and is accepted for the callers' form.
std::int32_t check_callback(std::int32_t widget = 0);
// Queues the widget's own code (kind 0; select 1, move 2, change 3); values[0] becomes action-state
// word 1. A master window posts 100000 when that is its code.
void post_callback(std::int32_t widget, std::int32_t kind, const std::vector<std::int32_t>& values = {});
// Drops every pending action.
void flush_callback_queue();
// The state of the action last returned by action().
void enq_action_state(ActionState& state);
// Word n (1..9) of an action state; x and y rounded to whole numbers; 0 outside 1..9.
std::int32_t action_state_word(const ActionState& state, int n);
void set_action_state_word(ActionState& state, int n, std::int32_t value);

// For views and the graphics frames: queues a code with its state (the state's widget and kind
// as given). A code 0 is not queued.
void queue_action(std::int32_t code, const ActionState& state);
// Queues the code that the widget defines for that kind of action (own, select, move, change),
// filling the state's widget and kind; false when the widget defines no such code.
// A graphics frame delivers a mouse press as select, release as own, movement as move,
// with the position in state.x and state.y (frame coordinates, y up).
bool queue_widget_callback(std::int32_t widget, action_kind kind, ActionState state = {});
// Queues the key callback of a key; false when none is defined.
bool queue_key_callback(std::int32_t key);
// True once the master window was closed (then action() returns -1).
bool master_window_closed();
// Closes the master window as a user would: queues -1, after which action() keeps returning -1.
void close_master_window();

// ---------------------------------------------------------------------------------------------
// Showing and hiding
// ---------------------------------------------------------------------------------------------
// Shows a window or dialogue box without waiting.
void draw_window(std::int32_t window, std::int32_t mode = 0);
// Hides a window or dialogue box.
void remove_window(std::int32_t window);
// Redraws a widget with its current data.
void draw_widget(std::int32_t widget);
// Destroys a widget and everything below it; the handles become free.
void erase_widget(std::int32_t widget);
// -1 hidden (or a greyed array or list), 0 grey, 1 available, 2 tab page to the front or toggle
// "on" look. No callback fires. Status 2 on a tab page puts its siblings back to 1 where they were 2.
void set_widget_status(std::int32_t widget, std::int32_t status);
std::int32_t enq_widget_status(std::int32_t widget);
// The page in front of a tab box, 0 when it has none.
std::int32_t enq_tab_page(std::int32_t tab_box);
// Input focus.
void set_active_widget(std::int32_t widget);
std::int32_t enq_active_widget();

// ---------------------------------------------------------------------------------------------
// Properties and widget information
// ---------------------------------------------------------------------------------------------
inline constexpr std::int32_t prop_x = 1;
inline constexpr std::int32_t prop_y = 2;
inline constexpr std::int32_t prop_width = 3;
inline constexpr std::int32_t prop_height = 4;
inline constexpr std::int32_t prop_title = 5;          // caption, title, heading or tab caption
inline constexpr std::int32_t prop_display_state = 6;  // set 4 maximise, -1 normal; reported 3 or 1
inline constexpr std::int32_t prop_row_titles = 7;     // arrays: "|"-separated row titles
inline constexpr std::int32_t prop_column_titles = 8;  // arrays: "|"-separated column titles
inline constexpr std::int32_t prop_tool_tip = 9;
// Other numbers (131, 132, ...) are kept as given and read back.
void set_widget_prop(std::int32_t widget, std::int32_t prop, std::int32_t value);
void set_widget_prop(std::int32_t widget, std::int32_t prop, const std::string& text);
void enq_widget_prop(std::int32_t widget, std::int32_t prop, std::int32_t& value);
void enq_widget_prop(std::int32_t widget, std::int32_t prop, std::string& text);
// x, y, width and height at once.
void enq_widget_prop(std::int32_t widget, std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height);
// The widget's description: type, status, display state, geometry, caption (32768 characters).
void enq_widget_info(std::int32_t widget, WidgetInfo& info);
// Applies display state, geometry and caption of the description (type and parent are kept).
void set_widget_info(std::int32_t widget, const WidgetInfo& info);

// ---------------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------------
void set_status_bar_text(std::int32_t bar, std::int32_t pane, const std::string& text);
std::string enq_status_bar_text(std::int32_t bar, std::int32_t pane);
// The text of a text entry, cut to its capacity; a text beginning "{\rtf" is an RTF document
// (rich-text entries: shown through the RTF reader, hidden text findable). For other widgets the
// caption (toggles' "ja"/"nein").
void set_text_setting(std::int32_t widget, const std::string& text);
// The text as set, cut to length characters when length >= 0 (not padded); blank for 0 or a freed
// handle. After get_text_from_file: the shown text.
void enq_text_setting(std::int32_t widget, std::string& text, std::int32_t length = -1);
// Loads an RTF file into a rich-text entry (shown text with hidden text kept findable).
// Returns 1 when loaded, 0 when the file cannot be read (the entry then keeps its text).
std::int32_t get_text_from_file(std::int32_t widget, const std::string& path, std::int32_t length = 512);
// The character position (0-based, hidden text counted) of the first occurrence of text, -1 when
// not found. mode 1 is the only mode the program uses; length (when >= 0) takes the first length
// characters of text.
std::int32_t find_text(std::int32_t widget, std::int32_t mode, const std::string& text, std::int32_t length = -1);
// find_text for each of several texts at once, in one pass over the entry: for each text the
// position of its first occurrence, -1 when not found (all -1 for no rich-text entry).
std::vector<std::int32_t> find_first_texts(std::int32_t widget, const std::vector<std::string>& texts);
// Moves the caret or selection; positions beyond the end (2000000) mean the end.
void set_selected_text_range(std::int32_t widget, std::int32_t from, std::int32_t to);
void enq_selected_text_range(std::int32_t widget, std::int32_t& from, std::int32_t& to);
// Fills a rich-text entry with shown text and hidden flags directly (for an RTF reader).
void set_rich_text(std::int32_t widget, const RichText& text);

// ---------------------------------------------------------------------------------------------
// Values and toggles
// ---------------------------------------------------------------------------------------------
// The program sets any value; the limits do not apply.
void set_value_setting_real(std::int32_t widget, float value);
// The value as shown: rounded to the entry's decimals in single precision, half away from zero;
// with 0 decimals the integer part (truncated towards zero). 0 for a cleared entry.
void enq_value_setting(std::int32_t widget, float& value);
float enq_value_setting(std::int32_t widget);
// The value the entry holds: the one last set or typed, with all its decimals, whatever the
// entry shows. 0 for a cleared entry. A cell holds its value likewise (enq_cell_setting_real).
float enq_held_value(std::int32_t widget);
// True once after the user typed the entry's value (gm::input::type_value), until the program sets
// a value: a reader learns that a value was typed even when it equals the one stored.
bool take_typed_value(std::int32_t widget);
// What `widget` showed before the user's last input into it (a value or text typed, a cell
// edited), given once: false when the last input went elsewhere or was taken before. A reader
// that leaves an input where it does not take it records it for undo with this.
bool take_input_before(std::int32_t widget, InputContent& before);
// Kept by the input routines (gm::input) before they change the widget or its cell (column, row).
void keep_input_before(std::int32_t widget, std::int32_t column, std::int32_t row);
// What the entry, or the cell (column, row) of the array, shows now; widget 0 when there is none.
InputContent enq_input_content(std::int32_t widget, std::int32_t column, std::int32_t row);
std::int32_t enq_value_decimals(std::int32_t widget);
// The limits a user's value must keep (minimum == maximum: none); 0, 0 for no value entry.
void enq_value_limits(std::int32_t widget, float& minimum, float& maximum);
void clear_value_entry(std::int32_t widget);
// 1 on, 0 off.
void set_toggle_switch(std::int32_t widget, std::int32_t state);
void enq_toggle_switch(std::int32_t widget, std::int32_t& state);

// ---------------------------------------------------------------------------------------------
// Lists (combo boxes). Positions are 1-based.
// ---------------------------------------------------------------------------------------------
inline constexpr std::int32_t list_append = 0;
inline constexpr std::int32_t list_replace = 1;  // the entry at position gets the text
inline constexpr std::int32_t list_select = 2;   // select position (remembered even beyond the entries)
inline constexpr std::int32_t list_delete = -1;  // remove the entry at position
inline constexpr std::int32_t list_empty = -2;   // remove every entry; nothing selected
void set_list_entry(std::int32_t list, std::int32_t action, std::int32_t position, const std::string& text = "");
// Short form for appending: set_list_entry(list, 0, "text").
void set_list_entry(std::int32_t list, std::int32_t action, const std::string& text);
// Returns the selected position (0 when none); highest and lowest entry numbers (0, 0 when empty).
std::int32_t enq_list_status(std::int32_t list);
std::int32_t enq_list_status(std::int32_t list, std::int32_t& highest, std::int32_t& lowest, std::int32_t& selected);
// The entry's text, cut to length characters; blank outside the entries.
void enq_list_entry(std::int32_t list, std::int32_t position, std::string& text, std::int32_t length = 255);

// ---------------------------------------------------------------------------------------------
// Arrays. Cells are addressed column first, row second, both from 1.
// ---------------------------------------------------------------------------------------------
void set_cell_setting(std::int32_t table, std::int32_t column, std::int32_t row, float value);
void set_cell_setting(std::int32_t table, std::int32_t column, std::int32_t row, const std::string& text);
// A cleared or text cell reads 0.0 unless its text reads as a number.
void enq_cell_setting_real(std::int32_t table, std::int32_t column, std::int32_t row, float& value);
// The cell's shown text (a real cell formatted to its decimals), blank when cleared.
void enq_cell_setting_text(std::int32_t table, std::int32_t column, std::int32_t row, std::string& text,
                           std::int32_t length = 255);
void clear_array_cell(std::int32_t table, std::int32_t column, std::int32_t row);
// The number of columns and rows of a value or text array; 0, 0 for any other widget.
void enq_array_size(std::int32_t table, std::int32_t& columns, std::int32_t& rows);
// The marked block: first column, first row, number of columns and of rows; without a marking
// the current cell as a 1 x 1 block, and 0, 0, 0, 0 with neither.
void enq_array_cells(std::int32_t table, std::int32_t& first_column, std::int32_t& first_row, std::int32_t& columns,
                     std::int32_t& rows);
// The texts of a block, column by column (all rows of the first column, then the next ...).
void enq_text_array_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row, std::int32_t columns,
                      std::int32_t rows, std::vector<std::string>& texts);
// Writes a block in the same order; cells beyond the table are skipped.
void set_text_array_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row, std::int32_t columns,
                      std::int32_t rows, const std::vector<std::string>& texts);
// Cell attributes. Setting also sets the cell's column width and row height; (0, 0) applies the
// sizes to every column and row and the other attributes to every cell.
void enq_cell_attribs(std::int32_t table, std::int32_t column, std::int32_t row, CellAttributes& attributes);
void set_cell_attribs(std::int32_t table, std::int32_t column, std::int32_t row, const CellAttributes& attributes);
// Word n (1..12) of a cell attribute record, and its change; 0 outside.
std::int32_t cell_attribute_word(const CellAttributes& attributes, int n);
void set_cell_attribute_word(CellAttributes& attributes, int n, std::int32_t value);
// The table's current cell (also reported by the action state after any action).
void set_active_cell(std::int32_t table, std::int32_t column, std::int32_t row);
void enq_active_cell(std::int32_t table, std::int32_t& column, std::int32_t& row);

// ---------------------------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------------------------
// size <= 0 keeps the size, an empty face keeps the face, bold < 0 keeps the emphasis
// (attribute 4: 1 emphasised, 0 normal).
void set_font_attribs(std::int32_t widget, std::int32_t size, const std::string& face = "", std::int32_t bold = -1);
// Size 0 means the widget has no font of its own.
void enq_font_attribs(std::int32_t widget, FontAttributes& font);

// ---------------------------------------------------------------------------------------------
// File browser. The message boxes: kit/gm_notices.h.
// ---------------------------------------------------------------------------------------------
// A file chooser: name and folder in and out (512 characters each); filter "pattern|desc|...";
// mode 0 open, 1 save. A blank name on return means cancelled; name and folder are then unchanged
// except that the name is blank.
void file_browser(std::string& name, std::string& folder, const std::string& filter, std::int32_t mode,
                  const std::string& title);

// The screen size in pixels (1920 x 1080 without a display).
void enq_screen_size(std::int32_t& width, std::int32_t& height);
// The height a window's menu bar, tool bars and status bar take from its own, in the kit's pixels;
// -1 when the view cannot tell (without a display, before the window is shown).
std::int32_t enq_window_bars_height(std::int32_t window);
// The GUI font (size in points, face; blank for the default) the windows are laid out for: a
// windowed view scales the kit's geometry to it, so that captions keep fitting their widgets.
void set_layout_font(std::int32_t size, const std::string& face);

}  // namespace gm
