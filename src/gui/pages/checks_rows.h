// Short forms of the widgets the sub-pages of "Nachweise" are made of: each gives the widget of
// one table row with the settings that all widgets of its kind share on these pages. Every
// input widget's codes reach the methods handler.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/widget_handles.h"
#include "gui/widget_table.h"

namespace gui::checks_rows {

// The smallest value above 0 that a field with these decimals shows. A factor the calculation
// divides by, or a step or count a search cannot do with 0, has it as its lower limit.
constexpr float smallest_shown(int32 decimals) {
  float value = 1.0f;
  for (int32 i = 0; i < decimals; ++i) value /= 10.0f;
  return value;
}
inline constexpr float least_factor = smallest_shown(2);
inline constexpr float greatest_factor = 10.0f;

inline WidgetSpec tab_page(RowGeometry g, std::string caption, std::string tool_tip = {}) {
  return {.kind = row_kind::tab_page, .geometry = g, .caption = std::move(caption), .tool_tip = std::move(tool_tip)};
}

inline WidgetSpec frame(RowGeometry g, int32 panel_type = 5) {
  return {.kind = row_kind::frame, .geometry = g, .panel_type = panel_type};
}

inline WidgetSpec label(RowGeometry g, std::string caption, std::string tool_tip = {}) {
  return {.kind = row_kind::label, .geometry = g, .caption = std::move(caption), .tool_tip = std::move(tool_tip)};
}

inline WidgetSpec heading(RowGeometry g, std::string caption, bool bold = false) {
  return {.kind = row_kind::heading, .geometry = g, .caption = std::move(caption), .bold = bold};
}

inline WidgetSpec bold_heading(RowGeometry g, std::string caption) { return heading(g, std::move(caption), true); }

// A value field with 2 decimals unless given; min == max means no limits. The help topics and
// pictures of the page's fields are in gui/methods_fields.h.
inline WidgetSpec field(RowGeometry g, std::string tool_tip, float value, float min_value, float max_value) {
  return {.kind = row_kind::value_field,
          .geometry = g,
          .tool_tip = std::move(tool_tip),
          .value = value,
          .min_value = min_value,
          .max_value = max_value,
          .callbacks = plain_select,
          .handler = row_handler::methods_tab};
}

// A partial safety factor: above 0 (the calculation divides by it) and at most 10.
inline WidgetSpec factor_field(RowGeometry g, std::string tool_tip, float value = 1.0f) {
  return field(g, std::move(tool_tip), value, least_factor, greatest_factor);
}

inline WidgetSpec toggle(RowGeometry g, std::string caption, std::string tool_tip, int32 state) {
  return {.kind = row_kind::toggle,
          .geometry = g,
          .caption = std::move(caption),
          .tool_tip = std::move(tool_tip),
          .state = state,
          .callbacks = plain_select,
          .handler = row_handler::methods_tab};
}

inline WidgetSpec list(RowGeometry g, std::string tool_tip, std::vector<std::string> entries) {
  return {.kind = row_kind::choice_list,
          .geometry = g,
          .tool_tip = std::move(tool_tip),
          .entries = std::move(entries),
          .callbacks = plain_select,
          .handler = row_handler::methods_tab};
}

inline WidgetSpec button(RowGeometry g, std::string caption, std::string tool_tip = {}) {
  return {.kind = row_kind::push_button,
          .geometry = g,
          .caption = std::move(caption),
          .tool_tip = std::move(tool_tip),
          .callbacks = select,
          .handler = row_handler::methods_tab};
}

// The same widget with another setting.
inline WidgetSpec with_capacity(WidgetSpec w, int32 capacity) {
  w.capacity = capacity;
  return w;
}
inline WidgetSpec emphasised(WidgetSpec w) {
  w.bold = true;
  return w;
}

// A sub-page whose factor block is built twice, for the construction stages and for the final
// state: the page's own rows created before the two blocks and after them, each block's table
// with the record its handles go into and the prefix of its names, and the slot of the blocks'
// parent.
template <class Block>
struct FactorSubPage {
  using Page = core::ChecksPageWidgets;
  std::vector<WidgetRow<Page>> before;
  std::vector<WidgetRow<Block>> stages_table;
  Block& stages;
  const char* stages_name;
  std::vector<WidgetRow<Block>> final_table;
  Block& final_state;
  const char* final_name;
  std::vector<WidgetRow<Page>> after;
  int32 Page::*blocks_parent;
};

template <class Block>
void build_factor_subpage(const FactorSubPage<Block>& s, int32 tab_box) {
  core::ChecksPageWidgets& p = core::checks_page_widgets;
  build_widget_table(s.before, p, {.outside_parent = tab_box});
  build_widget_table(s.stages_table, s.stages, {.outside_parent = p.*s.blocks_parent});
  build_widget_table(s.final_table, s.final_state, {.outside_parent = p.*s.blocks_parent});
  build_widget_table(s.after, p);
}

template <class Block>
void append_factor_subpage_names(const FactorSubPage<Block>& s, std::vector<NamedHandle>& out) {
  core::ChecksPageWidgets& p = core::checks_page_widgets;
  append_named_slots(s.before, p, "checks_page", 0, out);
  append_named_slots(s.stages_table, s.stages, s.stages_name, 0, out);
  append_named_slots(s.final_table, s.final_state, s.final_name, 0, out);
  append_named_slots(s.after, p, "checks_page", 0, out);
}

}  // namespace gui::checks_rows
