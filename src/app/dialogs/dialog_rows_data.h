// The widget rows of the dialogs and secondary windows: one row per widget in the order the
// builder creates it, with its slot in the dialog record, its parent's slot, geometry, texts,
// format, limits, accelerator and callbacks. Data only; dialog_rows.h builds a window from them.
#pragma once

#include "core/dialog_widgets.h"
#include "core/types.h"

namespace app {

// A handle slot of the dialog record.
using DialogSlot = int32 core::DialogWidgets::*;

enum class dialog_row_kind : int32 {
  panel,        // an inner panel grouping widgets
  label,        // a read-only text in its colour index
  heading,      // a label in the headings' colour
  value_entry,  // a real value of 8 characters with 3 decimals
  text_entry,   // an editable single-line text
  rich_text,    // an RTF document
  icon,         // a picture
  icon_button,  // a picture that reports a callback
  push_button,
  toggle_button,
  combo_box,
  tree_view,
};

// Callbacks a row defines: plain reports the handle, select the handle + 50000.
inline constexpr int32 no_callback = 0;
inline constexpr int32 plain_callback = 1;
inline constexpr int32 select_callback = 2;
inline constexpr int32 plain_and_select = plain_callback | select_callback;

// Colour indices of the texts: plain labels, headings (RGB 0, 0, 160), web addresses.
inline constexpr int32 label_colour = 1;
inline constexpr int32 heading_colour = 21;
inline constexpr int32 address_colour = 7;
// A label in the kit's own text attributes (no font, size or colour words).
inline constexpr int32 kit_text_colour = 0;

// Longest text of a label and of a text entry.
inline constexpr int32 label_capacity = 255;
inline constexpr int32 text_entry_capacity = 512;

struct DialogRow {
  DialogSlot handle;
  dialog_row_kind kind;
  DialogSlot parent;
  int32 x, y, width, height;
  // Caption, text, icon name or initial text.
  const char* text = "";
  const char* tool_tip = "";
  int32 callbacks = no_callback;
  // Accelerator letter, 0 for none.
  char key = 0;
  // Value entries: the initial value and the limits a user's input must keep. Toggles: 1 on.
  real value = 0.0f;
  real min_value = 0.0f;
  real max_value = 0.0f;
  // Labels: the text colour (headings take heading_colour); emphasised headings are bold.
  int32 colour = label_colour;
  bool emphasised = false;
  // Text and rich-text entries: the longest text.
  int32 capacity = text_entry_capacity;
  // Built unavailable (status 0).
  bool inactive = false;
  // Combo boxes: the kit's kind (1 a fixed list, 4 the installed fonts).
  int32 list_kind = 1;
};

// The window itself and its base panel, which fills it unless the window is wider.
struct DialogWindow {
  DialogSlot handle;
  DialogSlot base_panel;
  int32 x, y, width, height;
  int32 frame;
  const char* title;
  const char* icon;
  int32 base_width = 0;  // 0: the window's width
};

}  // namespace app
