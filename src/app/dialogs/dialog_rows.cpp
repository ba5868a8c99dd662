// The one builder behind the dialogs' widget tables: each row becomes its kit widget under the
// parent named by its slot, with colour, emphasis, limits, accelerator, status and callbacks.
#include "app/dialogs/dialog_rows.h"

#include <vector>

#include "core/widget_handles.h"
#include "kit/gm.h"

namespace app {

namespace {

constexpr int32 base_panel_type = 0;
constexpr int32 group_panel_type = 5;
// With 3 decimals, 8 characters hold at most a value like 1234.567; a minus sign costs one of the
// leading digits.
constexpr int32 value_width = 8;
constexpr int32 value_decimals = 3;
constexpr int32 rich_text_mode = 1;
constexpr int32 toggle_type = 7;
constexpr int32 bold = 1;

// An empty list leaves the kit's own text attributes in force. Otherwise the colour is the last of
// three words: heading_colour gives {0, 12, 21}.
std::vector<int32> text_colour(int32 colour) {
  if (colour == kit_text_colour) return {};
  return {0, 12, colour};
}

// Makes the bare widget only; build_dialog stores the handle and adds emphasis, status and
// callbacks. The kind decides how r.text is read: as caption, icon name or initial text.
int32 create(const DialogRow& r, int32 parent) {
  using k = dialog_row_kind;
  switch (r.kind) {
    case k::panel:
      return gm::create_panel(parent, r.x, r.y, r.width, r.height, group_panel_type);
    case k::label:
    case k::heading:
      // A heading takes heading_colour whatever colour its row gives.
      return gm::create_text_entry(parent, r.x, r.y, r.width, r.height, r.text, label_capacity, gm::text_mode_label,
                                   text_colour(r.kind == k::heading ? heading_colour : r.colour), 1, r.tool_tip);
    case k::value_entry:
      return gm::create_value_entry_real(parent, r.x, r.y, r.width, r.height, r.value, value_width, value_decimals,
                                         r.min_value, r.max_value, 0, {}, r.tool_tip);
    case k::text_entry:
      return gm::create_text_entry(parent, r.x, r.y, r.width, r.height, r.text, r.capacity, gm::text_mode_edit, {}, 1,
                                   r.tool_tip);
    case k::rich_text:
      return gm::create_text_entry(parent, r.x, r.y, r.width, r.height, r.text, r.capacity, rich_text_mode);
    case k::icon:
    case k::icon_button:
      // Both kinds make the same widget; an icon button reports only if its row also sets
      // callbacks.
      return gm::create_icon(parent, r.x, r.y, r.width, r.height, r.text, r.tool_tip);
    case k::push_button:
      return gm::create_push_button(parent, r.x, r.y, r.width, r.height, r.text, r.key, r.tool_tip);
    case k::toggle_button:
      // Only exactly 1 switches the toggle on; 0.5 would leave it off.
      return gm::create_toggle_button(parent, r.x, r.y, r.width, r.height, r.text, r.value == 1.0f ? 1 : 0, toggle_type,
                                      r.tool_tip);
    case k::combo_box:
      return gm::create_combo_box(parent, r.x, r.y, r.width, r.height, r.list_kind, r.tool_tip);
    case k::tree_view:
      return gm::create_tree_view(parent, r.x, r.y, r.width, r.height, r.tool_tip);
  }
  // With no default case above, a compiler can warn when a new kind is not handled.
  return 0;
}

}  // namespace

// The kit creates a dialogue box hidden; a command shows it.
void build_dialog(const DialogWindow& window, std::span<const DialogRow> rows) {
  core::DialogWidgets& d = core::dialog_widgets;
  const int32 box =
      gm::create_complex_dialogue_box(core::master_window_widgets.master_window, window.x, window.y, window.width,
                                      window.height, window.frame, window.title, window.icon);
  d.*window.handle = box;
  // A base_width of 0 makes the panel as wide as the window. Its handle is stored before the loop,
  // so the first row can already name it as parent.
  d.*window.base_panel = gm::create_panel(box, 0, 0, window.base_width > 0 ? window.base_width : window.width,
                                          window.height, base_panel_type);
  for (const DialogRow& r : rows) {
    // The parent's handle is read from its slot at this moment, so a panel's row must come before
    // the rows inside it.
    const int32 h = create(r, d.*r.parent);
    d.*r.handle = h;
    if (r.emphasised) gm::set_font_attribs(h, 0, "", bold);
    if (r.inactive) gm::set_widget_status(h, gm::status_grey);
    // The callbacks are bits: plain_and_select is 1 | 2 = 3 and passes both tests. A widget with
    // handle 120 then reports 120 and, with the offset of 50000, 50120.
    if ((r.callbacks & plain_callback) != 0) gm::define_callback(h, h);
    if ((r.callbacks & select_callback) != 0) gm::define_select_callback(h, h + gm::select_code_offset);
  }
}

}  // namespace app
