// The creation step shared by every page table: one kit creator per kind of row, with the
// settings common to that kind, then the cell sizes of a table, the fonts and the callbacks.
#include "gui/widget_table.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "kit/gm.h"

namespace gui {

namespace {

// Third of the default text attribute words in text_words; the heading value below takes the same
// place for heading rows.
constexpr int32 label_attribute = 1;
constexpr int32 heading_attribute = 21;
// Tab pages are created with this fixed type, so a panel_type set on a tab_page row has no effect;
// frame rows pass their own.
constexpr int32 tab_page_type = 6;
constexpr int32 editable_mode = 0;
constexpr int32 rich_text_mode = 1;
constexpr int32 toggle_type = 7;
// The kit's widget properties every widget of the pages gets (tables: 131 off and 132 on).
constexpr int32 widget_prop_131 = 131;
constexpr int32 widget_prop_132 = 132;

// The default mask font: the captions of the pages fit their widgets at this face and size.
constexpr const char* default_mask_font_face = "Nimbus Sans";
constexpr int32 default_mask_font_size = 8;

// The text with "%N" replaced by the element's text.
std::string with_element(const std::string& text, const TableBuild& build) {
  const std::string::size_type at = text.find("%N");
  if (at == std::string::npos) return text;
  // Only the first "%N" is replaced, and at + 2 skips its two characters: with element_text "3",
  // "Layer %N top" becomes "Layer 3 top".
  return text.substr(0, at) + build.element_text + text.substr(at + 2);
}

// The order of the tests sets the priority: kit_text wins even when the row also lists words, then
// the row's own words, then the default for the kind.
std::vector<int32> text_words(const WidgetSpec& w) {
  if (w.kit_text) return {};
  if (!w.text_words.empty()) return w.text_words;
  return {0, 12, w.kind == row_kind::heading ? heading_attribute : label_attribute};
}

// Any kind other than value_table becomes a text array, so call this only for the two table kinds,
// as create_widget does.
int32 create_table(const WidgetSpec& w, int32 parent, const std::string& tool_tip) {
  const RowGeometry& g = w.geometry;
  const int32 table = w.kind == row_kind::value_table
                          ? gm::create_value_array(parent, g.x, g.y, g.width, g.height, w.columns, w.rows,
                                                   w.row_title_width, w.column_title_height, w.column_titles,
                                                   w.row_titles, tool_tip, w.scroll_mode, w.array_mode)
                          : gm::create_text_array(parent, g.x, g.y, g.width, g.height, w.columns, w.rows,
                                                  w.row_title_width, w.column_title_height, w.column_titles,
                                                  w.row_titles, tool_tip, w.scroll_mode, w.array_mode);
  // One attribute record read from cell (1, 1); only width and height change from cell to cell.
  gm::CellAttributes attributes;
  gm::enq_cell_attribs(table, 1, 1, attributes);
  // Sizes are applied in list order, so where two entries share a column or a row, the later one
  // decides its width or height. The other attributes read from cell (1, 1) are written to each
  // listed cell as well.
  for (const CellSize& size : w.cell_sizes) {
    attributes.width = size.width;
    attributes.height = size.height;
    gm::set_cell_attribs(table, size.column, size.row, attributes);
  }
  return table;
}

// Expands "%N" in the caption and tool tip up front, then makes the one kit call for the row's
// kind. List entries and table titles are passed on unexpanded, and settings a kind doesn't use
// are ignored, such as the tool tip of a window, tab box or rich text.
int32 create_widget(const WidgetSpec& w, int32 parent, const TableBuild& build) {
  const RowGeometry& g = w.geometry;
  const std::string caption = with_element(w.caption, build);
  const std::string tool_tip = with_element(w.tool_tip, build);
  switch (w.kind) {
    case row_kind::tab_page:
      return gm::create_panel(parent, g.x, g.y, g.width, g.height, tab_page_type, caption, tool_tip);
    case row_kind::tab_box:
      return gm::create_tab_dialogue_box(parent, g.x, g.y, g.width, g.height);
    case row_kind::frame:
      // A frame's caption is not passed on. Words given by the row are used on pages and in
      // dialogs alike; only an empty list is treated differently.
      return gm::create_panel(parent, g.x, g.y, g.width, g.height, w.panel_type, "", tool_tip,
                              w.panel_words.empty() && !build.dialog ? std::vector<int32>{0, 0, 0} : w.panel_words);
    case row_kind::heading:
    case row_kind::label:
      return gm::create_text_entry(parent, g.x, g.y, g.width, g.height, caption, w.capacity, gm::text_mode_label,
                                   text_words(w), w.scroll_mode, tool_tip);
    case row_kind::text_field:
      return gm::create_text_entry(parent, g.x, g.y, g.width, g.height, caption, w.capacity, gm::text_mode_edit, {},
                                   w.scroll_mode, tool_tip);
    case row_kind::value_field:
      return gm::create_value_entry_real(parent, g.x, g.y, g.width, g.height, w.value, w.value_width, w.decimals,
                                         w.min_value, w.max_value, editable_mode,
                                         build.dialog ? std::vector<int32>{} : std::vector<int32>{0, 0, 0}, tool_tip);
    case row_kind::toggle:
      return gm::create_toggle_button(parent, g.x, g.y, g.width, g.height, caption, w.state, toggle_type, tool_tip);
    case row_kind::choice_list: {
      const int32 list = gm::create_combo_box(parent, g.x, g.y, g.width, g.height, w.list_mode, tool_tip);
      for (const std::string& entry : w.entries) gm::set_list_entry(list, gm::list_append, entry);
      // Entries are numbered from 1 in the order appended, so this picks the first; a list without
      // entries gets no selection.
      if (!w.entries.empty()) gm::set_list_entry(list, gm::list_select, 1);
      return list;
    }
    case row_kind::push_button:
      return gm::create_push_button(parent, g.x, g.y, g.width, g.height, caption, w.mnemonic, tool_tip);
    case row_kind::value_table:
    case row_kind::text_table:
      return create_table(w, parent, tool_tip);
    case row_kind::window:
      return gm::create_complex_dialogue_box(parent, g.x, g.y, g.width, g.height, w.frame_style, caption, w.icon);
    case row_kind::rich_text:
      return gm::create_text_entry(parent, g.x, g.y, g.width, g.height, caption, w.capacity, rich_text_mode);
    case row_kind::icon:
      return gm::create_icon(parent, g.x, g.y, g.width, g.height, w.icon, tool_tip);
    case row_kind::tree_view:
      return gm::create_tree_view(parent, g.x, g.y, g.width, g.height, tool_tip);
  }
  // Every row_kind returns from the switch, so only a value outside the enumeration gets here.
  return 0;
}

bool is_table(row_kind kind) { return kind == row_kind::value_table || kind == row_kind::text_table; }

}  // namespace

void apply_mask_font(int32 widget) {
  const std::string& face = core::program_paths.gui_font_face;
  gm::set_font_attribs(widget, default_mask_font_size, face.empty() ? default_mask_font_face : face);
}

// For widths {50, 60} and 4 rows, the first loop gives cells (1, 1) and (2, 2), the second (2, 3)
// and (2, 4) with width 60 again. For three widths and 2 rows, the cells are (1, 1), (2, 2) and
// (3, 2), and the second loop adds nothing.
std::vector<CellSize> column_cell_sizes(const std::vector<int32>& widths, int32 rows, int32 height) {
  std::vector<CellSize> sizes;
  const auto columns = static_cast<int32>(widths.size());
  for (int32 c = 1; c <= columns; ++c) sizes.push_back({c, c < rows ? c : rows, widths[c - 1], height});
  // Reads the last width, so a table with rows needs at least one column width.
  for (int32 r = columns + 1; r <= rows; ++r) sizes.push_back({columns, r, widths[columns - 1], height});
  return sizes;
}

// The widget has to exist first, because the later settings and the callback codes all need its
// handle. The builder loop stores the returned handle in the row's slot, where later rows find
// their parent.
int32 create_row_widget(const WidgetSpec& widget, int32 parent, const TableBuild& build) {
  const int32 handle = create_widget(widget, parent, build);
  if (!build.dialog) {
    gm::set_widget_prop(handle, widget_prop_131, is_table(widget.kind) ? 0 : 1);
    if (is_table(widget.kind)) gm::set_widget_prop(handle, widget_prop_132, 1);
  }
  if (widget.bold) gm::set_font_attribs(handle, 0, "", 1);
  if (widget.font_size > 0) gm::set_font_attribs(handle, widget.font_size, core::program_paths.gui_font_face);
  if (widget.inactive) gm::set_widget_status(handle, gm::status_grey);
  // Each bit is tested on its own, so a row with plain_select_change defines three codes: the
  // handle itself, and the handle plus the select and change offsets.
  if ((widget.callbacks & plain) != 0) gm::define_callback(handle, handle);
  if ((widget.callbacks & select) != 0) gm::define_select_callback(handle, handle + gm::select_code_offset);
  if ((widget.callbacks & move) != 0) gm::define_move_callback(handle, handle + gm::move_code_offset);
  if ((widget.callbacks & change) != 0) gm::define_change_callback(handle, handle + gm::change_code_offset);
  return handle;
}

// The kit creates a dialogue box hidden; a command shows it.
void build_dialog_table(const std::vector<DialogRow>& rows) {
  // The master window's handle is read at this call, so it must already be stored; rows with an
  // empty parent slot are created under it.
  build_widget_table(rows, core::dialog_widgets,
                     {.outside_parent = core::master_window_widgets.master_window, .dialog = true});
}

std::vector<DialogRow> dialog_rows(const DialogWindow& window, std::vector<DialogRow> widgets) {
  const RowGeometry& g = window.geometry;
  const int32 panel_width = window.panel_width > 0 ? window.panel_width : g.width;
  // The order matters: the window's empty parent slot puts it under the outside parent, and the
  // panel reads its parent from the window's slot, which the builder fills just before. Swapped,
  // the panel would be created under whatever handle the slot held earlier.
  std::vector<DialogRow> rows = {
      {window.window,
       {},
       {.kind = row_kind::window,
        .geometry = g,
        .caption = window.caption,
        .icon = window.icon,
        .frame_style = window.frame_style}},
      {window.panel,
       window.window,
       {.kind = row_kind::frame, .geometry = {0, 0, panel_width, g.height}, .panel_type = window.panel_type}},
  };
  // The widget rows keep their order, so among them too a parent must come before its children.
  // Moving empties only this function's own parameter.
  rows.insert(rows.end(), std::make_move_iterator(widgets.begin()), std::make_move_iterator(widgets.end()));
  return rows;
}

}  // namespace gui
