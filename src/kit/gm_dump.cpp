// The text dump of a window's subtree: one line per widget in creation order, indented by depth,
// with its kind, name, geometry, caption, value, status, limits, tool tip and callbacks, so that
// a layout change shows as a diff of a golden file.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kit/gm.h"
#include "kit/headless.h"

namespace gm::headless {

namespace {

// These strings go into the dump as they stand, so renaming one changes the line of each widget of
// that kind in the golden files. The switch has no default, which lets a compiler that warns about
// unhandled enumerators point out a kind added later.
const char* kind_name(widget_kind kind) {
  switch (kind) {
    case widget_kind::master_window:
      return "master_window";
    case widget_kind::dialogue_box:
      return "dialogue_box";
    case widget_kind::menu_bar:
      return "menu_bar";
    case widget_kind::pulldown_menu:
      return "pulldown_menu";
    case widget_kind::menu_entry:
      return "menu_entry";
    case widget_kind::menu_separator:
      return "menu_separator";
    case widget_kind::tool_bar:
      return "tool_bar";
    case widget_kind::tool_bar_button:
      return "tool_bar_button";
    case widget_kind::status_bar:
      return "status_bar";
    case widget_kind::icon:
      return "icon";
    case widget_kind::panel:
      return "panel";
    case widget_kind::tab_box:
      return "tab_box";
    case widget_kind::tab_page:
      return "tab_page";
    case widget_kind::text_entry:
      return "text_entry";
    case widget_kind::value_entry:
      return "value_entry";
    case widget_kind::combo_box:
      return "combo_box";
    case widget_kind::toggle_button:
      return "toggle_button";
    case widget_kind::push_button:
      return "push_button";
    case widget_kind::value_array:
      return "value_array";
    case widget_kind::text_array:
      return "text_array";
    case widget_kind::tree_view:
      return "tree_view";
    case widget_kind::tree_entry:
      return "tree_entry";
    case widget_kind::graphics_frame:
      return "graphics_frame";
    case widget_kind::none:
      break;
  }
  // Reached for the kind none and for a value that matches no case, so the caller gets a printable
  // word and not a null pointer.
  return "none";
}

// A text in quotes, control characters written as escapes, cut after 80 characters.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  int shown = 0;
  // Unsigned, so that bytes from 0x80 up stay positive. The loop runs over the string's full
  // length, so an embedded zero byte is reached and escaped instead of ending the text.
  for (unsigned char c : text) {
    if (shown >= 80) {
      out += "...";
      break;
    }
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\0') {
      out += "\\0";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += static_cast<char>(c);
    }
    // UTF-8 continuation bytes (10xxxxxx) do not count towards the limit: in C3 A9 only C3 adds
    // one. An escape such as \t also counts once, though it writes two characters.
    if ((c & 0xC0) != 0x80) ++shown;
  }
  return out + "\"";
}

// %g keeps six significant digits and drops trailing zeros: 2.50 prints as 2.5 and 1234567 as
// 1.23457e+06. Values that differ only beyond the sixth digit therefore look the same in the dump.
std::string number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// A table's columns and rows, its title sizes and titles, and its column widths and row heights,
// runs of equal sizes written once with their count ("78,81,77,74" or "22*30").
std::string sizes(const std::vector<std::int32_t>& values) {
  std::string out;
  // No increment here: i jumps to the end of each run below. The run holds at least the element at
  // i, so the loop moves on every time. For 22, 22, 22, 40 the result is "22*3,40".
  for (std::size_t i = 0; i < values.size();) {
    std::size_t j = i;
    while (j < values.size() && values[j] == values[i]) ++j;
    out += (out.empty() ? "" : ",") + std::to_string(values[i]);
    if (j - i > 1) out += "*" + std::to_string(j - i);
    i = j;
  }
  return out;
}

std::string joined(const std::vector<std::string>& titles) {
  std::string out;
  // The separator depends on the index, not on whether out is empty, so an empty first title keeps
  // its place: "" and "A" give "|A".
  for (std::size_t i = 0; i < titles.size(); ++i) out += (i == 0 ? "" : "|") + titles[i];
  return out;
}

// The titles are joined before quoting, so the cut at 80 applies to the whole list, not to each
// title.
std::string table_shape(const Widget& w) {
  return " cells=" + std::to_string(w.columns) + "x" + std::to_string(w.rows) +
         " titles=" + std::to_string(w.row_title_width) + "x" + std::to_string(w.column_title_height) +
         " columns=" + quoted(joined(w.column_titles)) + " rows=" + quoted(joined(w.row_titles)) +
         " widths=" + sizes(w.column_widths) + " heights=" + sizes(w.row_heights);
}

// Appends the widget's line to out and then recurses into its children, all calls sharing the same
// out. Optional fields are left out at their default, which keeps lines short.
void dump_widget(std::int32_t handle, int depth, const std::function<std::string(std::int32_t)>& name_of,
                 std::string& out) {
  const Widget* w = find_widget(handle);
  // An unknown handle writes nothing, and its children are not visited either.
  if (w == nullptr) return;
  std::string line(2 * static_cast<std::size_t>(depth), ' ');
  line += kind_name(w->kind);
  // Calling an empty std::function would throw, hence the test. A missing name becomes "-", so the
  // second field is present on every line.
  const std::string name = name_of ? name_of(handle) : std::string();
  line += " " + (name.empty() ? std::string("-") : name);
  // Left out only when all four numbers are zero; a widget of no size but with a position still
  // shows it.
  if (w->width != 0 || w->height != 0 || w->x != 0 || w->y != 0)
    line += " @" + std::to_string(w->x) + "," + std::to_string(w->y) + " " + std::to_string(w->width) + "x" +
            std::to_string(w->height);
  if (!w->title.empty()) line += " " + quoted(w->title);
  if (w->kind == widget_kind::text_entry) line += " text=" + quoted(w->text) + " mode=" + std::to_string(w->mode);
  if (w->kind == widget_kind::value_entry) {
    line += " value=" + number(w->value) + " decimals=" + std::to_string(w->decimals);
    // Equal bounds, such as 0 and 0, count as no limits.
    if (w->min_value != w->max_value) line += " limits=" + number(w->min_value) + ".." + number(w->max_value);
  }
  if (w->kind == widget_kind::toggle_button) line += " toggle=" + std::to_string(w->toggle);
  if (w->kind == widget_kind::panel || w->kind == widget_kind::tab_page || w->kind == widget_kind::dialogue_box)
    line += " type=" + std::to_string(w->mode);
  if (w->kind == widget_kind::graphics_frame)
    line += " world=" + number(w->world_x0) + ".." + number(w->world_x1) + "," + number(w->world_y0) + ".." +
            number(w->world_y1);
  if (!w->icon.empty()) line += " icon=" + quoted(w->icon);
  if (w->kind == widget_kind::tool_bar)
    line += " docking=" + std::to_string(w->docking) + " button=" + std::to_string(w->button_size);
  if (w->kind == widget_kind::value_array || w->kind == widget_kind::text_array) line += table_shape(*w);
  if (w->kind == widget_kind::status_bar) {
    line += " panes=";
    for (std::size_t i = 0; i < w->pane_edges.size(); ++i) {
      line += (i == 0 ? "" : ",") + std::to_string(w->pane_edges[i]);
      // The edges decide how many panes appear. A pane without a text prints "": edges 100 and 200
      // with the single text Ready give 100:"Ready",200:"".
      line += ":" + quoted(i < w->pane_texts.size() ? w->pane_texts[i] : std::string());
    }
  }
  if (w->font.bold == 1) line += " bold";
  if (w->mnemonic != 0) line += " key=" + std::string(1, static_cast<char>(w->mnemonic));
  if (w->status != status_available) line += " status=" + std::to_string(w->status);
  if (!w->tool_tip.empty()) line += " tip=" + quoted(w->tool_tip);
  std::string codes;
  // Records which callbacks are set, not their codes, so renumbering a code from one nonzero value
  // to another leaves the dump unchanged.
  const auto add = [&](const char* what, std::int32_t code) {
    if (code != 0) codes += std::string(codes.empty() ? "" : ",") + what;
  };
  add("own", w->codes.own);
  add("select", w->codes.select);
  add("move", w->codes.move);
  add("change", w->codes.change);
  if (!codes.empty()) line += " callbacks=" + codes;
  // Written before the recursion, so that a parent stands above its children.
  out += line + "\n";
  for (std::int32_t child : children_of(handle)) dump_widget(child, depth + 1, name_of, out);
}

}  // namespace

// Returns an empty string if root is not a known widget. name_of may be empty; the names then
// print as "-".
std::string dump(std::int32_t root, const std::function<std::string(std::int32_t)>& name_of) {
  std::string out;
  dump_widget(root, 0, name_of, out);
  return out;
}

}  // namespace gm::headless
