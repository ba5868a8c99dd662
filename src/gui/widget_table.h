// The widget tables of the input pages, the dialogs and the secondary windows: each is one table
// of rows (kind, parent, geometry, texts, value settings, list entries, callbacks with their
// handler and help key, handle slot) and one builder loop creates its widgets in row order, each
// widget's callbacks right after it. The pages' rows also name the widgets and give the event
// loop its compare chains (gui/page_dispatch.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/dialog_widgets.h"
#include "core/types.h"

namespace gui {

// What a row creates.
enum class row_kind {
  tab_page,     // panel whose parent is a tab box; caption = tab caption
  tab_box,      //
  frame,        // panel inside a page (panel_type 5 or 6)
  heading,      // read-only text, text attribute 21 (bold when `bold`)
  label,        // read-only text, text attribute 1
  text_field,   // editable text entry
  value_field,  // editable real value entry
  toggle,       //
  choice_list,  // combo box; entries appended, the first selected
  push_button,  //
  value_table,  // value array
  text_table,   // text array
  window,       // a dialogue box, built hidden; caption = title
  rich_text,    // an RTF document
  icon,         // a picture (reports its callbacks like a button)
  tree_view,    //
};

// Callback kinds a row defines; the code of each is the handle plus the kit's offset.
enum callback_kind : unsigned {
  no_callbacks = 0,
  plain = 1u << 0,
  select = 1u << 1,
  move = 1u << 2,
  change = 1u << 3,
  // A table whose cells hold choice lists: the own code of a list embedded in one of its cells
  // (a choice made in it) reaches the table's handler as a change of that cell. The lists define
  // their codes themselves; the builder defines nothing for this kind.
  cell_lists = 1u << 4,
};
constexpr unsigned plain_select = plain | select;
constexpr unsigned plain_select_change = plain | select | change;

// The handler a row's codes reach in the event loop (new handlers are added at the end).
enum class row_handler {
  none,                  // no callbacks, or codes that reach no handler (only the common tail runs)
  main_tab_change,       // handle_main_tab_change
  wall_sections_mask,    // handle_wall_sections_mask (widget, kind)
  terrain_tab,           // handle_terrain_tab (widget, kind)
  ground_point_insert,   // insert_table_point on a ground-surface table, re-read, terrain sketch
  ground_point_delete,   // delete_table_point on a ground-surface table, re-read, sketch, copies
  water_point_insert,    // insert_table_point on the groundwater table, re-read, layer sketch
  water_point_delete,    // delete_table_point on the groundwater table, re-read, sketch, copies
  loads_tab,             // handle_loads_tab (widget, kind)
  design_tab,            // handle_design_tab (widget, kind)
  design_factor_frame,   // handle_design_tab as for the permanent-actions factor field
  output_tab,            // handle_output_tab (widget)
  layer_fields,          // handle_layer_fields (widget, kind)
  layer_point_insert,    // insert_table_point on layer k's bottom table
  layer_point_delete,    // delete_table_point on layer k's bottom table
  layer_copy_polygon,    // copy_previous_layer_polygon (k - 1)
  layer_course_in_wall,  // generate_layer_course_in_wall (k)
  layer_insert,          // insert_layer (k)
  layer_delete,          // delete_layer (k)
  methods_tab,           // handle_methods_tab (widget, kind)
  checks_page_states,    // update_widget_states with the mask code of the checks pages (6)
  layer_tab_change,      // the shown layer page kept, then handle_main_tab_change
  output_page_frame,     // handle_output_tab (the page's panel, 1)
  bearing_factor_field,  // handle_methods_tab (widget, kind), compared after the chain
};

// Where a row's handle goes: a plain member of the page's handle record, or element `index` of
// one of its arrays (for a table built once per element, index 0 means the element being built).
// `name` is the slot's name in the widget names ("foot_x_field", "definition_labels").
template <class Record>
struct HandleSlot {
  int32 Record::*member = nullptr;
  int32* (*element)(Record&, int) = nullptr;
  int index = 0;
  const char* name = nullptr;
  bool indexed = false;  // an array element: its name carries the index

  template <int32 Record::*Member>
  static constexpr HandleSlot of(const char* name) {
    return {Member, nullptr, 0, name, false};
  }
  template <auto Array>
  static constexpr HandleSlot at(const char* name, int index) {
    return {nullptr, [](Record& r, int i) { return &(r.*Array)[i]; }, index, name, true};
  }
  // A member of a record inside the page's record, and element `index` of an array there.
  template <auto Sub, auto Member>
  static constexpr HandleSlot in(const char* name) {
    return {nullptr, [](Record& r, int) { return &((r.*Sub).*Member); }, 0, name, false};
  }
  template <auto Sub, auto Array>
  static constexpr HandleSlot in_at(const char* name, int index) {
    return {nullptr, [](Record& r, int i) { return &((r.*Sub).*Array)[i]; }, index, name, true};
  }
  // An empty slot: as a parent, the outside parent the builder is given.
  constexpr bool empty() const { return member == nullptr && element == nullptr; }
};

// The slot of a record member (`Record` is the page's record type in scope).
#define PELLISTO_SLOT(member) (::gui::HandleSlot<Record>::of<&Record::member>(#member))
// The slot of element `index` of an array member.
#define PELLISTO_SLOT_AT(array, index) (::gui::HandleSlot<Record>::at<&Record::array>(#array, (index)))
// The slot of a member, or of element `index` of an array, of a record inside the page's record
// (`Sub` names that record's type): named "sub.member".
#define PELLISTO_SLOT_IN(sub, Sub, member) (::gui::HandleSlot<Record>::in<&Record::sub, &Sub::member>(#sub "." #member))
#define PELLISTO_SLOT_IN_AT(sub, Sub, array, index) \
  (::gui::HandleSlot<Record>::in_at<&Record::sub, &Sub::array>(#sub "." #array, (index)))

// Size of one table cell as it is applied to the cell (column, row): the cell's column gets the
// width, its row the height.
struct CellSize {
  int32 column;
  int32 row;
  int32 width;
  int32 height;
};

// The cell sizes of a table whose columns have these widths and whose rows are all `height`
// high: the diagonal cells (c, c) give the column widths (the last row's cell where a table has
// more columns than rows), then the last column's cells further down give the remaining rows.
std::vector<CellSize> column_cell_sizes(const std::vector<int32>& widths, int32 rows, int32 height);

// Widget geometry in pixels relative to the parent.
struct RowGeometry {
  int32 x = 0, y = 0, width = 0, height = 0;
};

inline constexpr int32 default_text_capacity = 255;
// The longest text of a dialog's text entries (the commands of "Rtf-Datei Aufruf").
inline constexpr int32 command_text_capacity = 512;

// One widget of a page, without its slots. Fields left out keep the defaults of the kind.
struct WidgetSpec {
  row_kind kind;
  RowGeometry geometry{};
  std::string caption{};   // caption, heading text, tab caption or initial text; "%N" the element
  std::string tool_tip{};  // "%N" the element
  // windows and icons: the picture's name; windows: the kit's frame style
  std::string icon{};
  int32 frame_style = 0;
  // frames and tab pages
  int32 panel_type = 5;
  std::vector<int32> panel_words{};  // panel attribute words; empty: 0, 0, 0 (in a dialog: none)
  // labels and headings
  bool bold = false;                       // font attribute 4 = 1 (headings)
  bool kit_text = false;                   // no text attribute words: the kit's own
  std::vector<int32> text_words{};         // text attribute words; empty: 0, 12, 1 (label) or 21 (heading)
  int32 scroll_mode = 1;                   // labels, headings and tables
  int32 capacity = default_text_capacity;  // labels, headings, text fields and rich text
  // value fields (attribute words 0, 0, 0; in a dialog none)
  float value = 0.0f;
  int32 value_width = 8;
  int32 decimals = 2;
  float min_value = 0.0f, max_value = 0.0f;  // equal: no limits
  // toggles and buttons
  int32 state = 0;    // toggle: 1 on, 0 off
  char mnemonic = 0;  // push button letter, 0 none
  // choice lists: the kit's list mode (1 a fixed list, 4 the installed fonts)
  int32 list_mode = 1;
  std::vector<std::string> entries{};
  // tables
  int32 columns = 0, rows = 0;
  int32 row_title_width = 0, column_title_height = 0;
  std::string column_titles{}, row_titles{};
  int32 array_mode = 0;
  std::vector<CellSize> cell_sizes{};  // applied in this order after the table is created
  // the mask font of its own (face from the settings, size `font_size`); 0: none
  int32 font_size = 0;
  bool inactive = false;  // built unavailable (greyed)
  // callbacks
  unsigned callbacks = no_callbacks;
  row_handler handler = row_handler::none;
  std::string help{};  // help topic the handler shows; "" when the handler chooses it
};

// One row of a page's table: the widget, the slot its handle goes into and its parent's slot.
template <class Record>
struct WidgetRow {
  HandleSlot<Record> slot;
  HandleSlot<Record> parent;  // empty: the outside parent
  WidgetSpec widget;
};

// What a builder loop is given besides the rows.
struct TableBuild {
  int32 outside_parent = 0;    // parent of rows whose parent slot is empty
  int element = 0;             // element for array slots with index 0 (a per-element table)
  std::string element_text{};  // replaces "%N" in captions and tool tips
  // A dialog's rows: no page widget properties; frames and value fields without attribute words.
  bool dialog = false;
};

// The address of a slot in the record (nullptr for an empty slot).
template <class Record>
int32* slot_address(Record& record, const HandleSlot<Record>& slot, int element) {
  if (slot.member != nullptr) return &(record.*slot.member);
  if (slot.element != nullptr) return slot.element(record, slot.index == 0 ? element : slot.index);
  return nullptr;
}

// Gives a widget placed directly on a page the default mask font, which the widgets inside it
// take over unless they have a font of their own.
void apply_mask_font(int32 widget);

// Creates one widget with its settings, cell sizes and callbacks; returns its handle.
int32 create_row_widget(const WidgetSpec& widget, int32 parent, const TableBuild& build);

// The builder loop: creates the rows in order, each after its parent, and stores every handle.
// The widgets placed directly on a page built here (a tab page of the outside parent) get the
// mask font.
template <class Record>
void build_widget_table(const std::vector<WidgetRow<Record>>& rows, Record& record, const TableBuild& build = {}) {
  std::vector<int32> pages;
  for (const WidgetRow<Record>& row : rows) {
    const int32* parent = slot_address(record, row.parent, build.element);
    const int32 parent_handle = parent != nullptr ? *parent : build.outside_parent;
    const int32 handle = create_row_widget(row.widget, parent_handle, build);
    if (parent == nullptr && row.widget.kind == row_kind::tab_page) pages.push_back(handle);
    if (std::find(pages.begin(), pages.end(), parent_handle) != pages.end()) apply_mask_font(handle);
    if (int32* slot = slot_address(record, row.slot, build.element)) *slot = handle;
  }
}

// A dialog or secondary window: its window row first, under the master window, then its base
// panel and widgets; the handles go into the dialog record.
using DialogRow = WidgetRow<core::DialogWidgets>;
void build_dialog_table(const std::vector<DialogRow>& rows);

// The window of a dialog or secondary window and the base panel that fills it.
struct DialogWindow {
  HandleSlot<core::DialogWidgets> window;
  HandleSlot<core::DialogWidgets> panel;
  RowGeometry geometry;
  std::string caption;
  std::string icon;
  int32 frame_style = 0;
  int32 panel_width = 0;  // 0: the window's width
  int32 panel_type = 0;
};

// A dialog's table: its window row, its base panel row, then its widgets.
std::vector<DialogRow> dialog_rows(const DialogWindow& window, std::vector<DialogRow> widgets);

// One named handle slot, for the widget names, with the codes its row compares and their handler
// (and the element of a table built once per element).
struct NamedHandle {
  std::string name;
  const int32* slot;
  unsigned callbacks = no_callbacks;
  row_handler handler = row_handler::none;
  int element = 0;
};

// The slots of a table under "<prefix>.<name>" ("<prefix>.<name>[i]" for array elements).
template <class Record>
void append_named_slots(const std::vector<WidgetRow<Record>>& rows, Record& record, const std::string& prefix,
                        int element, std::vector<NamedHandle>& out) {
  for (const WidgetRow<Record>& row : rows) {
    const int32* slot = slot_address(record, row.slot, element);
    if (slot == nullptr) continue;
    std::string name = prefix + "." + row.slot.name;
    if (row.slot.indexed) name += "[" + std::to_string(row.slot.index == 0 ? element : row.slot.index) + "]";
    out.push_back({name, slot, row.widget.callbacks, row.widget.handler, element});
  }
}

}  // namespace gui
