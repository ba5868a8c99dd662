// The shared builders of labels, headings and table cell sizes.
#include "gui/widget_builders.h"

#include "kit/gm.h"

namespace gui {

namespace {
// Headings are built through create_label too, so this limit holds for both.
constexpr int32 label_capacity = 255;
constexpr int32 emphasised = 1;
}  // namespace

int32 create_label(int32 parent, int32 x, int32 y, int32 width, int32 height, const std::string& text, int32 style) {
  return gm::create_text_entry(parent, x, y, width, height, text, label_capacity, gm::text_mode_label, {0, 12, style},
                               1);
}

int32 create_bold_heading(int32 parent, int32 x, int32 y, int32 width, int32 height, const std::string& text,
                          int32 style) {
  const int32 heading = create_label(parent, x, y, width, height, text, style);
  // The emphasis is set on the finished label, so the handle returned is the label's own.
  gm::set_font_attribs(heading, 0, "", emphasised);
  return heading;
}

void set_cell_size(int32 table, int32 column, int32 row, int32 width, int32 height) {
  gm::CellAttributes attributes;
  // The record passed on below starts from cell (1, 1), so its other attributes come from there
  // and not from the target cell.
  gm::enq_cell_attribs(table, 1, 1, attributes);
  attributes.width = width;
  attributes.height = height;
  gm::set_cell_attribs(table, column, row, attributes);
}

}  // namespace gui
