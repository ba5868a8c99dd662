// The contents of widgets kept and put back as they were: what fills, readers and the user change
// in a widget, apart from its place and size. The program's Redo keeps the contents an Undo
// changes and puts them back, so that every mask is again as the edit left it, cell for cell.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/widget_model.h"

namespace gm {

// Status, caption, text, value, toggle, list entries and choice, current cell, and cells of a
// table by index (column-major from (1, 1)) with their attributes.
struct WidgetContents {
  std::int32_t handle = 0;
  std::int32_t status = 0;
  std::string title;
  std::string text;
  float value = 0.0f;
  bool cleared = false;
  std::int32_t toggle = 0;
  std::vector<std::string> entries;
  std::int32_t selected = 0;
  std::int32_t current_column = 0;
  std::int32_t current_row = 0;
  std::vector<std::pair<std::int32_t, Cell>> cells;
};

// The contents of `root` and of every widget below it, all cells of their tables.
std::vector<WidgetContents> capture_widget_contents(std::int32_t root);

// Of a capture, the widgets whose contents differ now, each with only its cells that differ
// (numbers compared bit for bit): what puts the widgets back as they were captured. A widget no
// longer live, or a table of another size, is left out.
std::vector<WidgetContents> changed_widget_contents(const std::vector<WidgetContents>& captured);

// Puts contents back into their widgets; each widget is told to the view. A widget no longer
// live, or a cell beyond its table, is passed over.
void restore_widget_contents(const std::vector<WidgetContents>& contents);

// The bytes the contents hold, roughly: for bounding what is kept.
std::size_t widget_contents_size(const std::vector<WidgetContents>& contents);

}  // namespace gm
