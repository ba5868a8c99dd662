// The widget model's routines: handles, creators, status, properties, texts,
// values, lists, tables and fonts. Every routine checks its handle first, so a
// call before the windows exist (handle 0) or on a freed handle does nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/gm_view.h"
#include "kit/headless.h"
#include "kit/headless_view.h"
#include "kit/number_parse.h"
#include "kit/rtf_reduction.h"
#include "kit/text.h"

namespace gm {

namespace {

// Turns a handle into its slot, or null for 0, negative numbers, numbers past the end and freed
// slots, whose kind is none. The pointer goes straight into the model's vector, so it is good only
// until the next creation, which may grow the vector and move the widgets; look the handle up
// again after that.
Widget* live(std::int32_t handle) {
  if (handle <= 0 || handle >= static_cast<std::int32_t>(widget_model.widgets.size())) return nullptr;
  Widget& w = widget_model.widgets[static_cast<std::size_t>(handle)];
  return w.kind == widget_kind::none ? nullptr : &w;
}

// Narrows live() to the kinds a routine can work on. A handle of the wrong kind then counts as
// missing, so a list routine called with, say, a push button returns without touching fields that
// mean nothing there.
Widget* live_of(std::int32_t handle, std::initializer_list<widget_kind> kinds) {
  Widget* w = live(handle);
  if (w == nullptr) return nullptr;
  for (widget_kind k : kinds)
    if (w->kind == k) return w;
  return nullptr;
}

bool is_window(const Widget& w) { return w.kind == widget_kind::master_window || w.kind == widget_kind::dialogue_box; }
bool is_array(const Widget& w) { return w.kind == widget_kind::value_array || w.kind == widget_kind::text_array; }

// Tells the view that a widget's data is new. Callers write the model first and call this last, so
// that a view reading the widget back finds the finished state.
void changed(std::int32_t handle) { current_view().widget_changed(handle); }

// Takes the lowest freed handle, else the next new one; 0 when every handle is in use.
std::int32_t allocate(Widget w) {
  // Slot 0 is filled with an empty widget and stays unused, so that handle 0 can mean "no widget"
  // throughout.
  if (widget_model.widgets.empty()) widget_model.widgets.resize(1);
  std::int32_t handle = 0;
  auto& free = widget_model.free_handles;
  // Freed numbers go first and the lowest of them wins: with 7, 3 and 5 free the next widget gets
  // 3. Handles therefore say nothing about age, which is why each widget also carries a creation
  // sequence.
  if (!free.empty()) {
    auto it = std::min_element(free.begin(), free.end());
    handle = *it;
    free.erase(it);
  } else if (static_cast<std::int32_t>(widget_model.widgets.size()) <= highest_handle) {
    // The current size is the index the next slot will have: with slot 0 and two widgets the size
    // is 3, and the new widget becomes handle 3. The test before it lets highest_handle itself
    // still be given out.
    handle = static_cast<std::int32_t>(widget_model.widgets.size());
    widget_model.widgets.emplace_back();
  } else {
    return 0;
  }
  // The widget is stored before the view hears of it, so the view can look the new handle up
  // during the call.
  widget_model.widgets[static_cast<std::size_t>(handle)] = std::move(w);
  current_view().widget_created(handle);
  return handle;
}

// Common start of the creators: fills kind, parent and geometry, and registers nothing yet. A
// parent that is not live is recorded as 0, so no new widget hangs from a freed slot whose number
// might later go to something else.
Widget make(widget_kind kind, std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height) {
  Widget w;
  w.kind = kind;
  w.parent = live(parent) != nullptr ? parent : 0;
  w.x = x;
  w.y = y;
  w.width = width;
  w.height = height;
  return w;
}

// Prepares a text for an entry. The capacity counts characters, not bytes, so a multi-byte
// character is not split at the cut; a capacity of 0 or less means no limit.
std::string fit_capacity(const std::string& given, std::int32_t capacity) {
  // A NUL ends the text, as it ends a string handed to the toolkit: an entry created with the
  // text CHAR(0) is empty.
  const std::string text = given.substr(0, given.find('\0'));
  if (capacity <= 0 || kit::char_count(text) <= capacity) return text;
  return kit::char_substr(text, 0, capacity);
}

// An RTF text set by the program uses "|" as the kit's line break.
std::string rtf_with_line_breaks(std::string text) {
  for (char& c : text)
    if (c == '|') c = '\n';
  return text;
}

// Shortens a text to a number of characters. A negative length means the whole text, while 0 gives
// an empty one.
std::string cut(const std::string& text, std::int32_t length) {
  if (length < 0) return text;
  return kit::char_count(text) <= length ? text : kit::char_substr(text, 0, length);
}

// "a|b|c" or "*digits" (numbers 1..count) into titles.
std::vector<std::string> split_titles(const std::string& titles, std::int32_t count) {
  std::vector<std::string> out;
  // Just the first character is tested, so whatever follows the star is ignored: "*" with a count
  // of 3 gives "1", "2", "3". The bar form below ignores the count, so there may be more or fewer
  // titles than columns or rows.
  if (titles.rfind('*', 0) == 0) {
    for (std::int32_t i = 1; i <= count; ++i) out.push_back(std::to_string(i));
    return out;
  }
  std::size_t start = 0;
  while (true) {
    // Each bar ends one title and empty ones are kept, because position decides which column or
    // row a title belongs to: "a||c" gives "a", "" and "c".
    std::size_t bar = titles.find('|', start);
    out.push_back(titles.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // For an empty text the loop has pushed one empty title; it is dropped here so that no text
  // means no titles.
  if (titles.empty()) out.clear();
  return out;
}

// The reverse of split_titles for reading titles back. Numbered titles come back written out,
// "1|2|3", not as the star form they were set with.
std::string join_titles(const std::vector<std::string>& titles) {
  std::string out;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (i > 0) out += '|';
    out += titles[i];
  }
  return out;
}

// Columns and rows count from 1, and cells lie column after column: with 5 rows, column 3, row 2
// is index 2 * 5 + 1 = 11. The index depends on the row count, so rows cannot be changed without
// laying the cells out anew. Null comes back for a position outside the table and for a widget
// that is not a table.
Cell* cell_at(Widget& w, std::int32_t column, std::int32_t row) {
  if (!is_array(w) || column < 1 || row < 1 || column > w.columns || row > w.rows) return nullptr;
  return &w.cells[static_cast<std::size_t>((column - 1) * w.rows + (row - 1))];
}

Cell* cell_of(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* w = live(table);
  return w == nullptr ? nullptr : cell_at(*w, column, row);
}

// The shown text of a real with the given decimals.
std::string format_real(float value, std::int32_t decimals) {
  // The buffer holds the longest case: a sign, 39 digits for the largest float, the point, 9
  // decimals and the closing NUL make 51 characters. The clamp on the decimals is what keeps that
  // bound.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 9), static_cast<double>(value));
  return buffer;
}

// A number given as text, read as a typed number is (kit/number_parse.h). False when it is none.
bool parse_real(const std::string& text, float& value) {
  // On failure the caller's value is left as it was, so callers set their own default before the
  // call.
  const kit::ReadNumber read = kit::read_number(text);
  if (!read.taken()) return false;
  value = read.value;
  return true;
}

// Builds both table kinds. Cells, column widths and row heights are sized here to match the column
// and row counts, and the cell routines index them without a further size check, so the counts and
// these lists have to change together.
Widget new_array(widget_kind kind, std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::int32_t columns, std::int32_t rows, std::int32_t row_title_width,
                 std::int32_t column_title_height, const std::string& column_titles, const std::string& row_titles,
                 const std::string& tool_tip, std::int32_t scroll_mode, std::int32_t array_mode) {
  Widget w = make(kind, parent, x, y, width, height);
  // Negative counts become 0, which gives a table without cells; otherwise the conversion to an
  // unsigned size below would ask for an enormous one.
  w.columns = std::max(columns, 0);
  w.rows = std::max(rows, 0);
  w.row_title_width = row_title_width;
  w.column_title_height = column_title_height;
  w.column_titles = split_titles(column_titles, w.columns);
  w.row_titles = split_titles(row_titles, w.rows);
  w.tool_tip = tool_tip;
  w.mode = array_mode;
  w.props[0] = scroll_mode;
  w.cells.resize(static_cast<std::size_t>(w.columns) * static_cast<std::size_t>(w.rows));
  if (kind == widget_kind::text_array)
    for (Cell& c : w.cells) c.attributes.type = 1;
  w.column_widths.assign(static_cast<std::size_t>(w.columns), CellAttributes{}.width);
  w.row_heights.assign(static_cast<std::size_t>(w.rows), CellAttributes{}.height);
  return w;
}

// The type number reported by enq_widget_info. Four kinds have a constant of their own; the others
// are given as 100 plus their place in the widget_kind enumeration, so reordering that enumeration
// changes the numbers callers see.
std::int32_t kit_type(widget_kind kind) {
  switch (kind) {
    case widget_kind::text_entry:
      return type_text_entry;
    case widget_kind::value_entry:
      return type_value_entry;
    case widget_kind::value_array:
      return type_value_array;
    case widget_kind::text_array:
      return type_text_array;
    default:
      return 100 + static_cast<std::int32_t>(kind);
  }
}

// Erases a widget with all that hangs from it, children first. The loop runs over the copy that
// children_of returns, so freeing slots during the recursion does not disturb it.
void erase_tree(std::int32_t handle) {
  for (std::int32_t child : children_of(handle)) erase_tree(child);
  Widget* w = live(handle);
  if (w == nullptr) return;
  // Embedded widgets and parents keep no dangling handle.
  for (Widget& other : widget_model.widgets) {
    if (is_array(other))
      for (Cell& c : other.cells)
        if (c.attributes.embedded_widget == handle) c.attributes.embedded_widget = 0;
    if (other.kind == widget_kind::tab_box && other.selected == handle) other.selected = 0;
  }
  // The model's own references are dropped together with the widget. Since the number will be
  // handed out again, a reference left standing would later point to an unrelated widget.
  if (widget_model.active_widget == handle) widget_model.active_widget = 0;
  if (widget_model.last_table == handle) widget_model.last_table = 0;
  // A frame's picture is kept under its handle, so it has to go before the number is reused; a new
  // frame with this handle would otherwise find the old picture.
  if (w->kind == widget_kind::graphics_frame) forget_graphics_frame(handle);
  // The view is told while the slot still holds the widget, so it can still look up its kind and
  // parent. Only then is the slot emptied and the number put on the free list.
  current_view().widget_erased(handle);
  widget_model.widgets[static_cast<std::size_t>(handle)] = Widget{};
  widget_model.free_handles.push_back(handle);
}

}  // namespace

// ---- Handles ---------------------------------------------------------------------------------

std::vector<std::int32_t> live_handles() {
  // Lists the handles in increasing order, as a copy taken at the time of the call. Slot 0 is
  // skipped, as it is not a widget.
  std::vector<std::int32_t> out;
  for (std::size_t h = 1; h < widget_model.widgets.size(); ++h)
    if (widget_model.widgets[h].kind != widget_kind::none) out.push_back(static_cast<std::int32_t>(h));
  return out;
}

std::int32_t highest_live_handle() {
  // The test compares before it decrements: with 4 slots the loop looks at 3, 2 and 1 and stops
  // before slot 0. An empty vector ends it at once.
  for (std::size_t h = widget_model.widgets.size(); h-- > 1;)
    if (widget_model.widgets[h].kind != widget_kind::none) return static_cast<std::int32_t>(h);
  return 0;
}

bool is_live(std::int32_t handle) { return live(handle) != nullptr; }
// Gives write access to a widget's fields. Nothing is sent to the view on this path, and the
// pointer has the short life described at live().
Widget* find_widget_for_update(std::int32_t handle) { return live(handle); }
widget_kind kind_of(std::int32_t handle) {
  const Widget* w = live(handle);
  return w == nullptr ? widget_kind::none : w->kind;
}

// Finds children by scanning the whole model, since a widget stores its parent but no list of
// children. A parent that is not live has none; in particular handle 0 gives an empty list,
// although top-level widgets carry 0 as their parent.
std::vector<std::int32_t> children_of(std::int32_t parent) {
  std::vector<std::int32_t> out;
  if (live(parent) == nullptr) return out;
  for (std::size_t h = 1; h < widget_model.widgets.size(); ++h)
    if (widget_model.widgets[h].kind != widget_kind::none && widget_model.widgets[h].parent == parent)
      out.push_back(static_cast<std::int32_t>(h));
  // Creation order: handles are reused, so they do not give it.
  std::stable_sort(out.begin(), out.end(), [](std::int32_t a, std::int32_t b) {
    return widget_model.widgets[static_cast<std::size_t>(a)].sequence <
           widget_model.widgets[static_cast<std::size_t>(b)].sequence;
  });
  return out;
}

// ---- Start and end -----------------------------------------------------------------------------

void initialize_menu() { widget_model.initialised = true; }
void close_menu() {
  // Just the flag is taken back; the widgets remain in the model until reset_model replaces it.
  widget_model.initialised = false;
  set_view(nullptr);  // the windowed view goes while its toolkit is still there
}
void define_gui_grid(std::int32_t columns, std::int32_t rows) {
  widget_model.grid_columns = columns;
  widget_model.grid_rows = rows;
}
void set_gui_grid_mode(std::int32_t mode) { widget_model.grid_mode = mode; }

// Puts all master windows on show. Dialogue boxes stay hidden until draw_window is called for
// them.
void manage() {
  for (std::int32_t h : live_handles()) {
    Widget* w = live(h);
    if (w->kind == widget_kind::master_window) {
      w->shown = true;
      current_view().window_shown(h, true);
    }
  }
}

// ---- Creators ----------------------------------------------------------------------------------

namespace {
// The way every creator enters its widget. The sequence number rises with each creation and is not
// reused, so children_of can restore creation order. It also advances when allocate finds no free
// handle and returns 0, which leaves a harmless gap.
std::int32_t add(Widget w) {
  w.sequence = ++widget_model.created;
  return allocate(std::move(w));
}
}  // namespace

std::int32_t create_master_window(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                  const std::string& title, const std::string& icon, std::int32_t icon_parameter,
                                  std::int32_t title_bar_kind, std::int32_t vertical_reference,
                                  std::int32_t drawing_mode) {
  Widget w = make(widget_kind::master_window, 0, x, y, width, height);
  w.title = title;
  w.icon = icon;
  // A master window starts hidden; manage or draw_window shows it once its contents have been
  // created.
  w.shown = false;
  // Creation parameters without a field of their own go into the numbered property map, the same
  // map set_widget_prop writes to for property numbers it does not treat specially.
  w.props[1] = icon_parameter;
  w.props[2] = title_bar_kind;
  w.props[3] = vertical_reference;
  w.props[4] = drawing_mode;
  return add(std::move(w));
}

std::int32_t create_complex_dialogue_box(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                         std::int32_t height, std::int32_t frame, const std::string& title,
                                         const std::string& icon) {
  Widget w = make(widget_kind::dialogue_box, parent, x, y, width, height);
  w.mode = frame;
  w.title = title;
  w.icon = icon;
  w.shown = false;
  return add(std::move(w));
}

std::int32_t create_menu_bar(std::int32_t window) { return add(make(widget_kind::menu_bar, window, 0, 0, 0, 0)); }
std::int32_t create_pulldown_menu(std::int32_t parent) {
  return add(make(widget_kind::pulldown_menu, parent, 0, 0, 0, 0));
}

std::int32_t create_menu_entry(std::int32_t parent, const std::string& caption, std::int32_t mnemonic,
                               const std::string& tool_tip) {
  Widget w = make(widget_kind::menu_entry, parent, 0, 0, 0, 0);
  w.title = caption;
  w.mnemonic = mnemonic;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

std::int32_t create_menu_separator(std::int32_t parent) {
  return add(make(widget_kind::menu_separator, parent, 0, 0, 0, 0));
}

std::int32_t create_tool_bar(std::int32_t window, const std::string& title, std::int32_t docking,
                             std::int32_t button_size) {
  // A tool bar has no position or width of its own; its height is the button size, which its
  // buttons also take over when they are created.
  Widget w = make(widget_kind::tool_bar, window, 0, 0, 0, button_size);
  w.title = title;
  w.docking = docking;
  w.button_size = button_size;
  return add(std::move(w));
}

std::int32_t create_tool_bar_button(std::int32_t bar, const std::string& icon, std::int32_t icon_kind,
                                    const std::string& tool_tip) {
  Widget w = make(widget_kind::tool_bar_button, bar, 0, 0, 0, 0);
  // Buttons are square and as large as their bar says. The size is copied at creation, so a bar
  // that is not live leaves the button with width and height 0.
  if (const Widget* b = live(bar)) w.width = w.height = b->button_size;
  w.icon = icon;
  w.mode = icon_kind;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

void define_icon_resource(const std::string& name, const std::string& source) {
  widget_model.icon_resources[name] = source;
}

// A name without a definition is returned unchanged, so a caller can pass either a defined name or
// a direct source. The lookup is a single step: a source that is itself a defined name is not
// followed further.
std::string icon_resource(const std::string& name) {
  const auto found = widget_model.icon_resources.find(name);
  return found == widget_model.icon_resources.end() ? name : found->second;
}

std::int32_t create_status_bar(std::int32_t window, const std::vector<std::int32_t>& pane_edges) {
  Widget w = make(widget_kind::status_bar, window, 0, 0, 0, 0);
  w.pane_edges = pane_edges;
  // There is one text for each pane edge, and a bar created without edges still gets a single
  // pane. Panes count from 0: two edges give panes 0 and 1.
  w.pane_texts.assign(pane_edges.empty() ? 1 : pane_edges.size(), std::string());
  return add(std::move(w));
}

std::int32_t create_icon(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         const std::string& icon, const std::string& tool_tip) {
  Widget w = make(widget_kind::icon, parent, x, y, width, height);
  w.icon = icon;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

// Creates a panel, or a tab page when the parent is a tab box. The kind is decided here once, from
// the parent, and set_widget_status relies on it to recognise a page.
std::int32_t create_panel(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t type, const std::string& title, const std::string& tool_tip,
                          const std::vector<std::int32_t>& attribute_words, std::int32_t scroll_mode) {
  Widget* tab = live_of(parent, {widget_kind::tab_box});
  Widget w = make(tab != nullptr ? widget_kind::tab_page : widget_kind::panel, parent, x, y, width, height);
  w.mode = type;
  w.title = title;
  w.tool_tip = tool_tip;
  w.attribute_words = attribute_words;
  w.props[0] = scroll_mode;
  if (tab != nullptr) {
    // The tab box places and sizes its pages.
    w.x = 0;
    w.y = 0;
    w.width = tab->width;
    w.height = tab->height;
  }
  std::int32_t handle = add(std::move(w));
  if (handle != 0 && tab != nullptr) {
    Widget* t = live(parent);  // the vector may have grown
    // The first page added to a tab box becomes its selected page, so a box with pages has one to
    // show without a call from the program. Later pages leave the selection alone.
    if (t->selected == 0) {
      t->selected = handle;
      live(handle)->status = status_selected;
    }
  }
  return handle;
}

std::int32_t create_tab_dialogue_box(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height) {
  return add(make(widget_kind::tab_box, parent, x, y, width, height));
}

std::int32_t create_text_entry(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const std::string& text, std::int32_t max_length, std::int32_t mode,
                               const std::vector<std::int32_t>& attribute_words, std::int32_t scroll_mode,
                               const std::string& tool_tip) {
  Widget w = make(widget_kind::text_entry, parent, x, y, width, height);
  // A negative length becomes 0, which fit_capacity reads as no limit; a large one is held to the
  // rich-text capacity.
  w.capacity = std::clamp(max_length, 0, rich_text_capacity);
  w.mode = mode;
  w.attribute_words = attribute_words;
  w.props[0] = scroll_mode;
  w.tool_tip = tool_tip;
  // The text is cut first and then examined, so the RTF test and the reduction work on what the
  // entry really holds. The entry keeps three forms: the text as given, the RTF source with its
  // line breaks (empty for plain text) and the characters that searching and selecting work on.
  w.text = fit_capacity(text, w.capacity);
  if (is_rtf(w.text)) w.rtf = rtf_with_line_breaks(w.text);
  w.rich = w.rtf.empty() ? plain_rich_text(w.text) : reduce_rtf(w.rtf);
  return add(std::move(w));
}

std::int32_t create_value_entry_real(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height, float value, std::int32_t value_width, std::int32_t decimals,
                                     float min_value, float max_value, std::int32_t mode,
                                     const std::vector<std::int32_t>& attribute_words, const std::string& tool_tip) {
  Widget w = make(widget_kind::value_entry, parent, x, y, width, height);
  w.value = value;
  w.value_width = value_width;
  // The decimals are held to 0 to 9, the same range format_real uses, so that enq_value_setting
  // rounds with a sensible power of ten.
  w.decimals = std::clamp(decimals, 0, 9);
  // The limits are stored for whoever asks through enq_value_limits; they are not applied to the
  // starting value here, nor to values set later by set_value_setting_real.
  w.min_value = min_value;
  w.max_value = max_value;
  w.mode = mode;
  w.attribute_words = attribute_words;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

std::int32_t create_combo_box(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::int32_t mode, const std::string& tool_tip) {
  Widget w = make(widget_kind::combo_box, parent, x, y, width, height);
  w.mode = mode;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

std::int32_t create_toggle_button(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, const std::string& caption, std::int32_t state,
                                  std::int32_t type, const std::string& tool_tip) {
  Widget w = make(widget_kind::toggle_button, parent, x, y, width, height);
  w.title = caption;
  // A state other than 1 counts as off, so a 2 or a negative number is stored as 0.
  // set_toggle_switch applies the same rule.
  w.toggle = state == 1 ? 1 : 0;
  w.mode = type;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

std::int32_t create_push_button(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, const std::string& caption, std::int32_t mnemonic,
                                const std::string& tool_tip) {
  Widget w = make(widget_kind::push_button, parent, x, y, width, height);
  w.title = caption;
  w.mnemonic = mnemonic;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

std::int32_t create_value_array(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, std::int32_t columns, std::int32_t rows,
                                std::int32_t row_title_width, std::int32_t column_title_height,
                                const std::string& column_titles, const std::string& row_titles,
                                const std::string& tool_tip, std::int32_t scroll_mode, std::int32_t array_mode) {
  return add(new_array(widget_kind::value_array, parent, x, y, width, height, columns, rows, row_title_width,
                       column_title_height, column_titles, row_titles, tool_tip, scroll_mode, array_mode));
}

std::int32_t create_text_array(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, std::int32_t columns, std::int32_t rows,
                               std::int32_t row_title_width, std::int32_t column_title_height,
                               const std::string& column_titles, const std::string& row_titles,
                               const std::string& tool_tip, std::int32_t scroll_mode, std::int32_t array_mode) {
  return add(new_array(widget_kind::text_array, parent, x, y, width, height, columns, rows, row_title_width,
                       column_title_height, column_titles, row_titles, tool_tip, scroll_mode, array_mode));
}

std::int32_t create_tree_view(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, const std::string& tool_tip) {
  Widget w = make(widget_kind::tree_view, parent, x, y, width, height);
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

std::int32_t create_tree_entry(std::int32_t parent, std::int32_t position, const std::string& text) {
  // An entry needs a tree or an entry to hang from: a missing tree (handle 0) gets none.
  if (live_of(parent, {widget_kind::tree_view, widget_kind::tree_entry}) == nullptr) return 0;
  Widget w = make(widget_kind::tree_entry, parent, 0, 0, 0, 0);
  w.title = text;
  // For a tree entry the mode field holds the position asked for. What mode means depends on the
  // kind: an icon kind for a tool bar button, a frame kind for a graphics frame.
  w.mode = position;
  return add(std::move(w));
}

std::int32_t create_graphics_frame(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, float world_x0, float world_x1, float world_y0, float world_y1,
                                   std::int32_t frame_kind, const std::string& tool_tip) {
  Widget w = make(widget_kind::graphics_frame, parent, x, y, width, height);
  w.world_x0 = world_x0;
  w.world_x1 = world_x1;
  w.world_y0 = world_y0;
  w.world_y1 = world_y1;
  w.mode = frame_kind;
  w.tool_tip = tool_tip;
  return add(std::move(w));
}

// ---- Callbacks ---------------------------------------------------------------------------------

void define_callback(std::int32_t widget, std::int32_t code) {
  if (Widget* w = live(widget)) w->codes.own = code;
}
void define_select_callback(std::int32_t widget, std::int32_t code) {
  if (Widget* w = live(widget)) w->codes.select = code;
}
void define_move_callback(std::int32_t widget, std::int32_t code) {
  if (Widget* w = live(widget)) w->codes.move = code;
}
void define_change_callback(std::int32_t widget, std::int32_t code) {
  if (Widget* w = live(widget)) w->codes.change = code;
}
void define_key_callback(std::int32_t key, std::int32_t code) {
  // Code 0 removes the key from the map instead of storing a 0, so the map holds just the keys
  // that have a callback.
  if (code == 0)
    widget_model.key_codes.erase(key);
  else
    widget_model.key_codes[key] = code;
}

// ---- Showing and hiding --------------------------------------------------------------------------

void draw_window(std::int32_t window, std::int32_t /*mode*/) {
  Widget* w = live(window);
  if (w == nullptr) return;
  // The model's flag is set before the view is called, so the view sees a shown window when it
  // reads the widget. The redraw comes last, once the window is up.
  w->shown = true;
  current_view().window_shown(window, true);
  current_view().redraw(window);
}

// Hides the window but keeps it and its children with all their contents; draw_window brings it
// back. Use erase_widget to give the handles up.
void remove_window(std::int32_t window) {
  Widget* w = live(window);
  if (w == nullptr) return;
  w->shown = false;
  current_view().window_shown(window, false);
}

void draw_widget(std::int32_t widget) {
  if (live(widget) != nullptr) current_view().redraw(widget);
}

// Frees the widget and everything below it. The numbers may be given to the next widgets created,
// so a caller that keeps a handle should set it to 0 after this call.
void erase_widget(std::int32_t widget) {
  if (live(widget) == nullptr) return;
  erase_tree(widget);
}

void set_widget_status(std::int32_t widget, std::int32_t status) {
  Widget* w = live(widget);
  // A status outside -1 to 2 is ignored, and the widget keeps the one it has.
  if (w == nullptr || status < -1 || status > 2) return;
  // Selecting a tab page is more than a status change: its tab box must point to it and the page
  // selected before must step back, so that one page at a time is selected.
  if (status == status_selected && w->kind == widget_kind::tab_page) {
    if (Widget* tab = live_of(w->parent, {widget_kind::tab_box})) {
      std::int32_t before = tab->selected;
      // The old page is made available just when it was still marked as selected. A page that has
      // been given another status in the meantime keeps that status.
      if (Widget* old = live(before); old != nullptr && before != widget && old->status == status_selected)
        old->status = status_available;
      live(w->parent)->selected = widget;
      if (before != widget && before != 0) changed(before);
    }
  }
  w = live(widget);
  w->status = status;
  changed(widget);
}

std::int32_t enq_widget_status(std::int32_t widget) {
  const Widget* w = live(widget);
  return w == nullptr ? 0 : w->status;
}

std::int32_t enq_tab_page(std::int32_t tab_box) {
  const Widget* t = live_of(tab_box, {widget_kind::tab_box});
  // A box without a selection and one whose recorded page is no longer live both answer 0.
  return t == nullptr || live(t->selected) == nullptr ? 0 : t->selected;
}

void set_active_widget(std::int32_t widget) {
  if (live(widget) == nullptr) return;
  widget_model.active_widget = widget;
  changed(widget);
}
std::int32_t enq_active_widget() {
  // The recorded handle is checked again when it is read, so the caller gets a live widget or 0.
  return live(widget_model.active_widget) != nullptr ? widget_model.active_widget : 0;
}

// ---- Properties ----------------------------------------------------------------------------------

namespace {
// Folds the accepted codes into two states: 3 and 4 are stored as 3, 1 and -1 as 1, and other
// values change nothing. State 3 stretches a window over the whole screen as the view reports it;
// state 1 changes the state alone and leaves position and size as they stand. A widget that is not
// a window just records the state.
void set_display_state(Widget& w, std::int32_t value) {
  if (value == 4 || value == 3) {
    w.display_state = 3;
    if (is_window(w)) {
      std::int32_t sw = 0, sh = 0;
      current_view().screen_size(sw, sh);
      w.x = 0;
      w.y = 0;
      w.width = sw;
      w.height = sh;
    }
  } else if (value == -1 || value == 1) {
    w.display_state = 1;
  }
}
}  // namespace

void set_widget_prop(std::int32_t widget, std::int32_t prop, std::int32_t value) {
  Widget* w = live(widget);
  if (w == nullptr) return;
  switch (prop) {
    case prop_x:
      w->x = value;
      break;
    case prop_y:
      w->y = value;
      break;
    case prop_width:
      w->width = value;
      break;
    case prop_height:
      w->height = value;
      break;
    case prop_display_state:
      set_display_state(*w, value);
      break;
    case prop_title:
    case prop_row_titles:
    case prop_column_titles:
    case prop_tool_tip:
      // A number given for a text property is written as its decimal text, so 12 becomes the title
      // "12". The text version reports the change itself, hence the return without a second
      // notification.
      set_widget_prop(widget, prop, std::to_string(value));
      return;
    default:
      // Any other property number is stored under that number and can be read back with
      // enq_widget_prop, whether or not the kit gives it a meaning.
      w->props[prop] = value;
      break;
  }
  changed(widget);
}

void set_widget_prop(std::int32_t widget, std::int32_t prop, const std::string& text) {
  Widget* w = live(widget);
  if (w == nullptr) return;
  switch (prop) {
    case prop_title:
      w->title = text;
      break;
    case prop_tool_tip:
      w->tool_tip = text;
      break;
    case prop_row_titles:
      w->row_titles = split_titles(text, w->rows);
      break;
    case prop_column_titles:
      w->column_titles = split_titles(text, w->columns);
      break;
    default: {
      // A text for a numeric property is read as a number and its fraction dropped: "12.7" sets
      // 12. Text that is no number changes nothing. The two versions cannot call each other
      // endlessly, because each passes on just those properties that the other handles itself.
      float v = 0.0f;
      if (parse_real(text, v)) set_widget_prop(widget, prop, static_cast<std::int32_t>(v));
      return;
    }
  }
  changed(widget);
}

void enq_widget_prop(std::int32_t widget, std::int32_t prop, std::int32_t& value) {
  value = 0;
  Widget* w = live(widget);
  if (w == nullptr) return;
  switch (prop) {
    case prop_x:
      value = w->x;
      break;
    case prop_y:
      value = w->y;
      break;
    case prop_width:
      value = w->width;
      break;
    case prop_height:
      value = w->height;
      break;
    case prop_display_state:
      value = w->display_state;
      break;
    default: {
      // The lookup uses find because the index operator would add an entry for each property
      // merely asked about. A property that was not set reads as 0.
      auto it = w->props.find(prop);
      value = it == w->props.end() ? 0 : it->second;
    }
  }
}

void enq_widget_prop(std::int32_t widget, std::int32_t prop, std::string& text) {
  text.clear();
  const Widget* w = live(widget);
  if (w == nullptr) return;
  switch (prop) {
    case prop_title:
      text = w->title;
      break;
    case prop_tool_tip:
      text = w->tool_tip;
      break;
    case prop_row_titles:
      text = join_titles(w->row_titles);
      break;
    case prop_column_titles:
      text = join_titles(w->column_titles);
      break;
    default: {
      // Numeric properties are fetched through the integer version and written as digits, so one
      // that was not set gives "0", whereas a dead handle gives an empty text.
      std::int32_t v = 0;
      enq_widget_prop(widget, prop, v);
      text = std::to_string(v);
    }
  }
}

void enq_widget_prop(std::int32_t widget, std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height) {
  enq_widget_prop(widget, prop_x, x);
  enq_widget_prop(widget, prop_y, y);
  enq_widget_prop(widget, prop_width, width);
  enq_widget_prop(widget, prop_height, height);
}

void enq_widget_info(std::int32_t widget, WidgetInfo& info) {
  // The record is reset first, so a handle that is not live gives the default values and nothing
  // left over from an earlier call.
  info = WidgetInfo{};
  const Widget* w = live(widget);
  if (w == nullptr) return;
  info.type = kit_type(w->kind);
  info.status = w->status;
  info.display_state = w->display_state;
  info.x = w->x;
  info.y = w->y;
  info.width = w->width;
  info.height = w->height;
  info.parent = w->parent;
  info.text = cut(w->title, widget_info_text_capacity);
}

// Writes back position, size, display state and title; type, status and parent in the record are
// ignored. Unlike set_widget_prop, display state 3 does not stretch a window here, as the record
// brings its own geometry. A title longer than the record's capacity comes back shortened after a
// read and a write.
void set_widget_info(std::int32_t widget, const WidgetInfo& info) {
  Widget* w = live(widget);
  if (w == nullptr) return;
  w->x = info.x;
  w->y = info.y;
  w->width = info.width;
  w->height = info.height;
  if (info.display_state == 3 || info.display_state == 4)
    w->display_state = 3;
  else if (info.display_state == 1 || info.display_state == -1)
    w->display_state = 1;
  w->title = cut(info.text, widget_info_text_capacity);
  changed(widget);
}

// ---- Texts -------------------------------------------------------------------------------------

void set_status_bar_text(std::int32_t bar, std::int32_t pane, const std::string& text) {
  Widget* w = live_of(bar, {widget_kind::status_bar});
  if (w == nullptr || pane < 0 || pane >= static_cast<std::int32_t>(w->pane_texts.size())) return;
  // Status texts are limited to 255 characters; the rest is dropped.
  w->pane_texts[static_cast<std::size_t>(pane)] = cut(text, 255);
  changed(bar);
}

std::string enq_status_bar_text(std::int32_t bar, std::int32_t pane) {
  const Widget* w = live_of(bar, {widget_kind::status_bar});
  if (w == nullptr || pane < 0 || pane >= static_cast<std::int32_t>(w->pane_texts.size())) return "";
  return w->pane_texts[static_cast<std::size_t>(pane)];
}

// Sets the text of an entry, or the title of any other kind of widget. For an entry all three
// forms are rebuilt together: the given text, the RTF source and the reduced characters.
void set_text_setting(std::int32_t widget, const std::string& text) {
  Widget* w = live(widget);
  if (w == nullptr) return;
  if (w->kind == widget_kind::text_entry) {
    w->text = fit_capacity(text, w->capacity);
    // A rich-text entry takes an RTF document, in which "|" is the kit's line break; the text cut
    // at the capacity may lack its end.
    w->rtf = is_rtf(w->text) ? rtf_with_line_breaks(w->text) : std::string();
    w->rich = w->rtf.empty() ? plain_rich_text(w->text) : reduce_rtf(w->rtf);
    // The old selection counted characters of the old text and could lie beyond the end of the new
    // one, so it goes back to the start.
    w->selection_start = w->selection_end = 0;
  } else {
    w->title = text;
  }
  changed(widget);
}

void enq_text_setting(std::int32_t widget, std::string& text, std::int32_t length) {
  text.clear();
  const Widget* w = live(widget);
  if (w == nullptr) return;
  // For an entry filled by set_text_setting this is the text as given, RTF codes included; after
  // set_rich_text or get_text_from_file it is the shown text. A negative length returns all of it.
  text = cut(w->kind == widget_kind::text_entry ? w->text : w->title, length);
}

namespace {

// The body of set_rich_text, taking over the text instead of copying it.
void take_rich_text(std::int32_t widget, RichText&& text) {
  Widget* w = live_of(widget, {widget_kind::text_entry});
  if (w == nullptr) return;
  w->rich = std::move(text);
  // There must be one hidden flag for each character. Missing flags are added as visible and
  // surplus ones dropped, before shown_text reads the two side by side.
  w->rich.hidden.resize(w->rich.chars.size(), false);
  w->text = shown_text(w->rich);
  // The new characters no longer stem from the stored RTF source, so that source is dropped. A
  // caller that does have a source, such as get_text_from_file, has to set it after this call.
  w->rtf.clear();
  w->selection_start = w->selection_end = 0;
  changed(widget);
}

// The first place of needle in text, npos when there is none: Horspool's search, which skips
// ahead by the last character of each window (a search for a heading marker passes a whole
// document's characters).
std::size_t find_chars(std::u32string_view text, std::u32string_view needle) {
  const std::size_t m = needle.size();
  // An empty needle is found at place 0, as in the standard library's find; a needle longer than
  // the text cannot occur, and the window arithmetic below relies on that being settled.
  if (m == 0 || m > text.size()) return m == 0 ? 0 : std::u32string_view::npos;
  if (m == 1) return text.find(needle[0]);
  std::array<std::size_t, 256> shift;
  shift.fill(m);
  // Each character gets its distance from the needle's end, later occurrences overwriting earlier
  // ones: for "abac" a is 1, b is 2 and all others are 4. The last character is left out, so that
  // every shift is at least 1 and the search moves on.
  for (std::size_t i = 0; i + 1 < m; ++i)
    if (needle[i] < 256) shift[needle[i]] = m - 1 - i;
  const auto shift_of = [&](char32_t c) {
    if (c < 256) return shift[c];
    // Characters from 256 on have no place in the table, so their rightmost occurrence before the
    // last character is looked up directly. The result follows the same rule as the table, and the
    // full length m when there is none.
    for (std::size_t i = m - 1; i-- > 0;)
      if (needle[i] == c) return m - 1 - i;
    return m;
  };
  const std::u32string_view head = needle.substr(0, m - 1);
  // Looking for "abc" in "xxabc": the first window ends on a, whose shift is 2, so the next one
  // starts at 2, ends on c and matches. The last character is compared first because it is cheap
  // and rules out most windows before the rest is compared.
  for (std::size_t pos = 0; pos + m <= text.size(); pos += shift_of(text[pos + m - 1])) {
    if (text[pos + m - 1] == needle[m - 1] && text.substr(pos, m - 1) == head) return pos;
  }
  return std::u32string_view::npos;
}

}  // namespace

std::int32_t get_text_from_file(std::int32_t widget, const std::string& path, std::int32_t /*length*/) {
  Widget* w = live_of(widget, {widget_kind::text_entry});
  if (w == nullptr) return 0;
  RichText rich;
  std::string source;
  // Trailing blanks of the path are removed before loading. When loading fails the entry has not
  // been touched yet, so it keeps its old text and the result is 0.
  if (!load_rtf_file(kit::trim_right(path), rich, source)) return 0;
  take_rich_text(widget, std::move(rich));
  w = live(widget);
  // The source is put back after take_rich_text, which clears it. It is kept just for a real RTF
  // file; a plain text is fully described by its characters.
  if (is_rtf(source)) {
    w->rtf = std::move(source);
  } else {
    w->rtf.clear();
  }
  return 1;
}

// The copy is complete before the entry is changed, so it is fine to pass the entry's own rich
// text.
void set_rich_text(std::int32_t widget, const RichText& text) { take_rich_text(widget, RichText(text)); }

// Returns the place of the first exact match, counted from 0 in the entry's characters, hidden
// ones included. set_selected_text_range counts the same way, so the result can be passed straight
// on. A negative length uses the whole search text; -1 means not found or not a text entry.
std::int32_t find_text(std::int32_t widget, std::int32_t /*mode*/, const std::string& text, std::int32_t length) {
  const Widget* w = live_of(widget, {widget_kind::text_entry});
  if (w == nullptr) return -1;
  std::string needle = length >= 0 ? kit::char_substr(text, 0, length) : text;
  std::u32string wanted;
  std::size_t pos = 0;
  while (pos < needle.size()) wanted.push_back(kit::next_code_point(needle, pos));
  // find_chars would report an empty text at place 0; here it counts as not found.
  if (wanted.empty()) return -1;
  const std::size_t hit = find_chars(w->rich.chars, wanted);
  return hit == std::u32string_view::npos ? -1 : static_cast<std::int32_t>(hit);
}

// Finds the first place of several texts in a single pass instead of one search for each. The
// results stand in the order of the texts given: in "abab" the texts "ba", "ab" and "x" give 1, 0
// and -1. An empty text stays at -1.
std::vector<std::int32_t> find_first_texts(std::int32_t widget, const std::vector<std::string>& texts) {
  std::vector<std::int32_t> found(texts.size(), -1);
  const Widget* w = live_of(widget, {widget_kind::text_entry});
  if (w == nullptr) return found;
  std::vector<std::u32string> wanted(texts.size());
  std::vector<std::size_t> open;   // the texts not found yet
  std::array<bool, 256> starts{};  // the first characters of the texts, beyond Latin-1 in one
  bool wide_start = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t pos = 0; pos < texts[i].size();) wanted[i].push_back(kit::next_code_point(texts[i], pos));
    if (wanted[i].empty()) continue;
    open.push_back(i);
    if (wanted[i][0] < 256)
      starts[wanted[i][0]] = true;
    else
      wide_start = true;
  }
  const std::u32string_view chars = w->rich.chars;
  // Positions in increasing order: the first place a text matches is its first occurrence.
  for (std::size_t at = 0; at < chars.size() && !open.empty(); ++at) {
    const char32_t c = chars[at];
    // Passes over a position at once when no text starts with its character. All first characters
    // from 256 on share one flag, so for them the full comparison below decides.
    if (c < 256 ? !starts[c] : !wide_start) continue;
    for (std::size_t k = 0; k < open.size();) {
      const std::u32string& t = wanted[open[k]];
      if (t[0] == chars[at] && chars.substr(at, t.size()) == t) {
        found[open[k]] = static_cast<std::int32_t>(at);
        // A text that has been found leaves the list, so a later match cannot overwrite its first
        // place, and the pass ends early once the list is empty. Erasing moves the next text to
        // index k, so k stays where it is.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
  }
  return found;
}

void set_selected_text_range(std::int32_t widget, std::int32_t from, std::int32_t to) {
  Widget* w = live_of(widget, {widget_kind::text_entry});
  if (w == nullptr) return;
  // Both ends may lie from 0 to the number of characters, the last being the place behind the
  // final character. They are limited separately and not swapped when from is greater than to.
  std::int32_t end = static_cast<std::int32_t>(w->rich.chars.size());
  w->selection_start = std::clamp(from, 0, end);
  w->selection_end = std::clamp(to, 0, end);
  // Reports a moved selection instead of a changed widget, so that a view can follow each move by
  // itself.
  current_view().selection_moved(widget);
}

void enq_selected_text_range(std::int32_t widget, std::int32_t& from, std::int32_t& to) {
  from = to = 0;
  const Widget* w = live_of(widget, {widget_kind::text_entry});
  if (w == nullptr) return;
  from = w->selection_start;
  to = w->selection_end;
}

// ---- Values and toggles ------------------------------------------------------------------------

void set_value_setting_real(std::int32_t widget, float value) {
  Widget* w = live_of(widget, {widget_kind::value_entry});
  if (w == nullptr) return;
  // The value is kept as given, neither rounded nor limited. Setting it ends the cleared state and
  // withdraws the typed mark, since the content now comes from the program and not from the user.
  w->value = value;
  w->cleared = false;
  w->typed = false;
  changed(widget);
}

// Tells whether the user typed the value, and takes the mark away in the same step: a second call
// without new typing returns false.
bool take_typed_value(std::int32_t widget) {
  Widget* w = live_of(widget, {widget_kind::value_entry});
  if (w == nullptr || !w->typed) return false;
  w->typed = false;
  return true;
}

bool take_input_before(std::int32_t widget, InputContent& before) {
  // The model has one such place for all widgets. Content kept for another widget is left where it
  // is and false is returned; a match is moved out and the place emptied, so it is handed over
  // once.
  InputContent& kept = widget_model.input_before;
  if (widget == 0 || kept.widget != widget) return false;
  before = std::move(kept);
  kept = InputContent{};
  return true;
}

void keep_input_before(std::int32_t widget, std::int32_t column, std::int32_t row) {
  // Replaces whatever was kept before, even if nobody has taken it. Column and row matter for
  // tables alone.
  widget_model.input_before = enq_input_content(widget, column, row);
}

InputContent enq_input_content(std::int32_t widget, std::int32_t column, std::int32_t row) {
  InputContent content;
  Widget* w = live(widget);
  if (w == nullptr) return content;
  content.widget = widget;
  content.kind = w->kind;
  if (is_array(*w)) {
    const Cell* c = cell_at(*w, column, row);
    // A position outside the table gives a wholly empty record, without the widget handle entered
    // above, so the caller does not take it for the content of a real cell.
    if (c == nullptr) return InputContent{};
    content.column = column;
    content.row = row;
    content.cleared = !c->filled;
    content.value = c->value;
    content.text = c->text;
  } else {
    content.cleared = w->cleared;
    content.value = w->value;
    content.text = w->text;
  }
  return content;
}

// Returns the value as the entry's decimals show it, where enq_held_value gives the stored one. A
// cleared entry reads as 0, and an infinite or undefined value is returned as it is, untouched by
// the rounding.
float enq_value_setting(std::int32_t widget) {
  const Widget* w = live_of(widget, {widget_kind::value_entry});
  if (w == nullptr || w->cleared) return 0.0f;
  if (!std::isfinite(w->value)) return w->value;
  // Without decimals the fraction is cut off, not rounded: 2.9 gives 2 and -2.9 gives -2.
  if (w->decimals <= 0) return std::trunc(w->value);
  float f = std::pow(10.0f, static_cast<float>(w->decimals));
  float s = w->value < 0.0f ? -1.0f : 1.0f;
  // Rounds halves away from zero. With one decimal, -1.25 becomes -12.5, then -13 after adding the
  // signed half, and so -1.3. Without the sign the half would pull negative values towards zero
  // and give -1.2.
  return std::trunc(w->value * f + 0.5f * s) / f;
}

void enq_value_setting(std::int32_t widget, float& value) { value = enq_value_setting(widget); }

float enq_held_value(std::int32_t widget) {
  const Widget* w = live_of(widget, {widget_kind::value_entry});
  return w == nullptr || w->cleared ? 0.0f : w->value;
}

std::int32_t enq_value_decimals(std::int32_t widget) {
  const Widget* w = live_of(widget, {widget_kind::value_entry});
  return w == nullptr ? 0 : w->decimals;
}

void enq_value_limits(std::int32_t widget, float& minimum, float& maximum) {
  const Widget* w = live_of(widget, {widget_kind::value_entry});
  minimum = w == nullptr ? 0.0f : w->min_value;
  maximum = w == nullptr ? 0.0f : w->max_value;
}

void clear_value_entry(std::int32_t widget) {
  Widget* w = live_of(widget, {widget_kind::value_entry});
  if (w == nullptr) return;
  w->value = 0.0f;
  // The flag tells an emptied entry from one that holds a real 0; enq_input_content passes the
  // difference on, while the value routines return 0 for both.
  w->cleared = true;
  changed(widget);
}

void set_toggle_switch(std::int32_t widget, std::int32_t state) {
  Widget* w = live_of(widget, {widget_kind::toggle_button});
  if (w == nullptr) return;
  w->toggle = state == 1 ? 1 : 0;
  changed(widget);
}

void enq_toggle_switch(std::int32_t widget, std::int32_t& state) {
  const Widget* w = live_of(widget, {widget_kind::toggle_button});
  state = w == nullptr ? 0 : w->toggle;
}

// ---- Lists -------------------------------------------------------------------------------------

void set_list_entry(std::int32_t list, std::int32_t action, std::int32_t position, const std::string& text) {
  Widget* w = live_of(list, {widget_kind::combo_box});
  if (w == nullptr) return;
  auto count = static_cast<std::int32_t>(w->entries.size());
  switch (action) {
    case list_append:
      w->entries.push_back(text);
      break;
    case list_empty:
      w->entries.clear();
      w->selected = 0;
      break;
    case list_select:
      // Positions count from 1 and 0 stands for no selection, so negative numbers are stored as 0.
      w->selected = std::max(position, 0);
      break;
    case list_replace:
      // Replacing the place just behind the last entry appends, so a caller can fill a list by
      // counting up from 1. Places further out are ignored, as they would leave a gap.
      if (position >= 1 && position <= count)
        w->entries[static_cast<std::size_t>(position - 1)] = text;
      else if (position == count + 1)
        w->entries.push_back(text);
      break;
    case list_delete:
      if (position >= 1 && position <= count) {
        w->entries.erase(w->entries.begin() + (position - 1));
        // Keeps the selection on the same entry when the ones behind the deleted place move up:
        // with 4 selected, deleting 2 makes it 3, and deleting 4 itself leaves nothing selected.
        if (w->selected == position)
          w->selected = 0;
        else if (w->selected > position)
          --w->selected;
      }
      break;
    default:
      return;
  }
  changed(list);
}

void set_list_entry(std::int32_t list, std::int32_t action, const std::string& text) {
  // Position 0 suits appending and emptying, which ignore it. Used with list_select it takes the
  // selection away, and with list_replace or list_delete no entry is changed.
  set_list_entry(list, action, 0, text);
}

std::int32_t enq_list_status(std::int32_t list, std::int32_t& highest, std::int32_t& lowest, std::int32_t& selected) {
  highest = lowest = selected = 0;
  const Widget* w = live_of(list, {widget_kind::combo_box});
  if (w == nullptr) return 0;
  highest = static_cast<std::int32_t>(w->entries.size());
  // Entries are numbered without gaps, so the lowest is 1 as soon as there is one, and the highest
  // equals the number of entries.
  lowest = highest > 0 ? 1 : 0;
  selected = w->selected;
  return selected;
}

std::int32_t enq_list_status(std::int32_t list) {
  std::int32_t highest = 0, lowest = 0, selected = 0;
  return enq_list_status(list, highest, lowest, selected);
}

void enq_list_entry(std::int32_t list, std::int32_t position, std::string& text, std::int32_t length) {
  text.clear();
  const Widget* w = live_of(list, {widget_kind::combo_box});
  if (w == nullptr || position < 1 || position > static_cast<std::int32_t>(w->entries.size())) return;
  text = cut(w->entries[static_cast<std::size_t>(position - 1)], length);
}

// ---- Arrays ------------------------------------------------------------------------------------

void set_cell_setting(std::int32_t table, std::int32_t column, std::int32_t row, float value) {
  Cell* c = cell_of(table, column, row);
  if (c == nullptr) return;
  c->filled = true;
  // The cell keeps the full value beside the text made with its decimals, so that set_cell_attribs
  // can later show more digits than the text has now.
  c->value = value;
  c->text = format_real(value, c->attributes.decimals);
  changed(table);
}

void set_cell_setting(std::int32_t table, std::int32_t column, std::int32_t row, const std::string& text) {
  Cell* c = cell_of(table, column, row);
  if (c == nullptr) return;
  c->filled = true;
  c->text = text;
  float v = 0.0f;
  // A text that is no number is kept as it is, with a value of 0. The cell counts as filled even
  // when the text is empty; clear_array_cell is the way to empty it.
  c->value = parse_real(text, v) ? v : 0.0f;
  changed(table);
}

void enq_cell_setting_real(std::int32_t table, std::int32_t column, std::int32_t row, float& value) {
  const Cell* c = cell_of(table, column, row);
  value = c == nullptr || !c->filled ? 0.0f : c->value;
}

void enq_cell_setting_text(std::int32_t table, std::int32_t column, std::int32_t row, std::string& text,
                           std::int32_t length) {
  const Cell* c = cell_of(table, column, row);
  text = c == nullptr || !c->filled ? std::string() : cut(c->text, length);
}

void clear_array_cell(std::int32_t table, std::int32_t column, std::int32_t row) {
  Cell* c = cell_of(table, column, row);
  if (c == nullptr) return;
  // Empties the content but keeps the cell's attributes, so a later value is shown with the same
  // decimals.
  c->filled = false;
  c->value = 0.0f;
  c->text.clear();
  changed(table);
}

void enq_array_size(std::int32_t table, std::int32_t& columns, std::int32_t& rows) {
  const Widget* w = live(table);
  const bool array = w != nullptr && is_array(*w);
  columns = array ? w->columns : 0;
  rows = array ? w->rows : 0;
}

void enq_array_cells(std::int32_t table, std::int32_t& first_column, std::int32_t& first_row, std::int32_t& columns,
                     std::int32_t& rows) {
  first_column = first_row = columns = rows = 0;
  const Widget* w = live(table);
  if (w == nullptr || !is_array(*w)) return;
  // A marked block goes before the current cell. Without a mark the current cell is reported as a
  // block of one, and without either all four results stay 0.
  if (w->mark_columns > 0 && w->mark_rows > 0) {
    first_column = w->mark_column;
    first_row = w->mark_row;
    columns = w->mark_columns;
    rows = w->mark_rows;
  } else if (w->current_column > 0 && w->current_row > 0) {
    first_column = w->current_column;
    first_row = w->current_row;
    columns = rows = 1;
  }
}

void enq_text_array_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row, std::int32_t columns,
                      std::int32_t rows, std::vector<std::string>& texts) {
  texts.clear();
  Widget* w = live(table);
  for (std::int32_t c = 0; c < columns; ++c)
    for (std::int32_t r = 0; r < rows; ++r) {
      const Cell* cell = w == nullptr ? nullptr : cell_at(*w, first_column + c, first_row + r);
      // Exactly one text is added for each place asked for, empty for cells that are unfilled or
      // outside the table. The list thus has columns times rows entries even for a dead handle,
      // and a caller can work out its index.
      texts.push_back(cell == nullptr || !cell->filled ? std::string() : cell->text);
    }
}

// Fills a block from a list laid out column by column, the order enq_text_array_1 returns. For 2
// columns and 3 rows, texts[3] goes to the first row of the second column.
void set_text_array_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row, std::int32_t columns,
                      std::int32_t rows, const std::vector<std::string>& texts) {
  Widget* w = live(table);
  if (w == nullptr || !is_array(*w)) return;
  std::size_t i = 0;
  for (std::int32_t c = 0; c < columns; ++c)
    for (std::int32_t r = 0; r < rows; ++r, ++i) {
      // A list that is too short ends the filling, and the remaining cells keep their content.
      if (i >= texts.size()) break;
      Cell* cell = cell_at(*w, first_column + c, first_row + r);
      // A place outside the table still uses up its text, because the index advances with the
      // loop; the texts after it stay with their own cells.
      if (cell == nullptr) continue;
      float v = 0.0f;
      if (w->kind == widget_kind::value_array) {
        if (parse_real(texts[i], v)) {
          cell->filled = true;
          cell->value = v;
          cell->text = format_real(v, cell->attributes.decimals);
        } else {
          // In a value table a text that is no number empties the cell, in contrast to
          // set_cell_setting, which would keep the text with a value of 0.
          cell->filled = false;
          cell->value = 0.0f;
          cell->text.clear();
        }
      } else {
        cell->filled = true;
        cell->text = texts[i];
        cell->value = parse_real(texts[i], v) ? v : 0.0f;
      }
    }
  // One notification covers the whole block, so the view does not have to update for each cell.
  changed(table);
}

void enq_cell_attribs(std::int32_t table, std::int32_t column, std::int32_t row, CellAttributes& attributes) {
  attributes = CellAttributes{};
  Widget* w = live(table);
  if (w == nullptr || !is_array(*w)) return;
  // A column or row of 0, which addresses all of them in set_cell_attribs, is answered from the
  // first one.
  std::int32_t c = std::max(column, 1), r = std::max(row, 1);
  if (const Cell* cell = cell_at(*w, c, r)) {
    attributes = cell->attributes;
    // Width and height belong to the whole column and row, so the table's lists decide and
    // override the copy in the cell, which may be out of date after a change made through a
    // neighbour.
    attributes.width = w->column_widths[static_cast<std::size_t>(c - 1)];
    attributes.height = w->row_heights[static_cast<std::size_t>(r - 1)];
  }
}

void set_cell_attribs(std::int32_t table, std::int32_t column, std::int32_t row, const CellAttributes& attributes) {
  Widget* w = live(table);
  if (w == nullptr || !is_array(*w)) return;
  if (column < 0 || row < 0 || column > w->columns || row > w->rows) return;
  // 0 stands for all columns or all rows: column 2 with row 0 covers the whole second column, and
  // 0 with 0 the whole table. In an empty table the ranges run from 1 to 0, so the loops do
  // nothing.
  std::int32_t c0 = column == 0 ? 1 : column, c1 = column == 0 ? w->columns : column;
  std::int32_t r0 = row == 0 ? 1 : row, r1 = row == 0 ? w->rows : row;
  // Even when a single cell is addressed, its width applies to the entire column and its height to
  // the entire row.
  for (std::int32_t c = c0; c <= c1; ++c) w->column_widths[static_cast<std::size_t>(c - 1)] = attributes.width;
  for (std::int32_t r = r0; r <= r1; ++r) w->row_heights[static_cast<std::size_t>(r - 1)] = attributes.height;
  for (std::int32_t c = c0; c <= c1; ++c)
    for (std::int32_t r = r0; r <= r1; ++r) {
      Cell* cell = cell_at(*w, c, r);
      // The comparison must come before the attributes are overwritten. When the decimals differ,
      // a filled cell of a value table gets its text made anew from the stored value: 3.14159 goes
      // from "3.14" to "3.1416" when 2 decimals become 4. Text tables keep their text.
      bool decimals_changed = cell->attributes.decimals != attributes.decimals;
      cell->attributes = attributes;
      if (decimals_changed && cell->filled && w->kind == widget_kind::value_array)
        cell->text = format_real(cell->value, attributes.decimals);
    }
  changed(table);
}

// Gives access to the attributes by number, 1 to 12, for callers that handle them as a row of
// words. set_cell_attribute_word uses the same numbering, so a change has to be made in both.
// Other numbers read as 0 and are ignored when written.
std::int32_t cell_attribute_word(const CellAttributes& a, int n) {
  switch (n) {
    case 1:
      return a.type;
    case 2:
      return a.decimals;
    case 3:
      return a.numeric;
    case 4:
      return a.marking;
    case 5:
      return a.width;
    case 6:
      return a.height;
    case 7:
      return a.background;
    case 8:
      return a.foreground;
    case 9:
      return a.editable;
    case 10:
      return a.format;
    case 11:
      return a.justification;
    case 12:
      return a.embedded_widget;
    default:
      return 0;
  }
}

void set_cell_attribute_word(CellAttributes& a, int n, std::int32_t value) {
  switch (n) {
    case 1:
      a.type = value;
      break;
    case 2:
      a.decimals = value;
      break;
    case 3:
      a.numeric = value;
      break;
    case 4:
      a.marking = value;
      break;
    case 5:
      a.width = value;
      break;
    case 6:
      a.height = value;
      break;
    case 7:
      a.background = value;
      break;
    case 8:
      a.foreground = value;
      break;
    case 9:
      a.editable = value;
      break;
    case 10:
      a.format = value;
      break;
    case 11:
      a.justification = value;
      break;
    case 12:
      a.embedded_widget = value;
      break;
    default:
      break;
  }
}

void set_active_cell(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* w = live(table);
  if (w == nullptr || !is_array(*w)) return;
  // The cell must exist; unlike in set_cell_attribs, 0 is not accepted here. A refused call leaves
  // both the current cell and last_table as they were.
  if (column < 1 || row < 1 || column > w->columns || row > w->rows) return;
  w->current_column = column;
  w->current_row = row;
  widget_model.last_table = table;
  changed(table);
}

void enq_active_cell(std::int32_t table, std::int32_t& column, std::int32_t& row) {
  column = row = 0;
  const Widget* w = live(table);
  if (w == nullptr || !is_array(*w)) return;
  column = w->current_column;
  row = w->current_row;
}

// ---- Fonts -------------------------------------------------------------------------------------

void set_font_attribs(std::int32_t widget, std::int32_t size, const std::string& face, std::int32_t bold) {
  Widget* w = live(widget);
  if (w == nullptr) return;
  // Each part has a value meaning "leave as it is": a size of 0 or less, an empty face, a negative
  // bold. This allows one property of the font to be changed alone; any other non-zero bold is
  // stored as 1.
  if (size > 0) w->font.size = size;
  if (!face.empty()) w->font.face = kit::trim_right(face);
  if (bold >= 0) w->font.bold = bold == 0 ? 0 : 1;
  changed(widget);
}

void enq_font_attribs(std::int32_t widget, FontAttributes& font) {
  const Widget* w = live(widget);
  font = w == nullptr ? FontAttributes{} : w->font;
}

void enq_screen_size(std::int32_t& width, std::int32_t& height) { current_view().screen_size(width, height); }

std::int32_t enq_window_bars_height(std::int32_t window) { return current_view().window_bars_height(window); }

void set_layout_font(std::int32_t size, const std::string& face) {
  current_view().layout_font(size, kit::trim_right(face));
}

// ---- Reset -------------------------------------------------------------------------------------

void reset_model() {
  // Replaces the whole model at once, without a widget_erased call for each widget. All handles
  // and widget pointers held from before are void, and numbering starts at 1 again. The script,
  // the frame pictures and the view are reset along with it so that none of them refers to the old
  // widgets.
  widget_model = WidgetModel{};
  reset_headless_script();
  gino::reset_graphics();  // frame pictures are keyed by handle, which start again at 1
  set_view(nullptr);
}

}  // namespace gm
