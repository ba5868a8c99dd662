// Checks shared by the tests of the input pages: the dump of a page with the settings the
// kit's dump leaves out (list entries, table layout, fonts), and the rectangle a widget must
// lie in.
#pragma once

#include <string>
#include <vector>

#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/headless.h"

namespace test_support {

// Numbers as "a,b,c" with runs of one value written "value*count".
inline std::string runs(const std::vector<int>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size();) {
    std::size_t j = i;
    while (j < values.size() && values[j] == values[i]) ++j;
    out += (out.empty() ? "" : ",") + std::to_string(values[i]) + (j - i > 1 ? "*" + std::to_string(j - i) : "");
    i = j;
  }
  return out;
}

// The kit's dump of a page, then one line per list, table and widget with a font of its own.
// The sub-pages of a tab box inside the page appear as their first line only (each has a dump of
// its own), and the page's own status is left out: which page of its tab box is in front
// depends on the pages built before it.
inline std::string page_dump(int handle) {
  const std::string full = gm::headless::dump(handle, gui::widget_name);
  std::string out;
  std::size_t cut_depth = std::string::npos;
  bool first = true;
  for (std::size_t at = 0; at < full.size();) {
    const std::size_t end = full.find('\n', at);
    std::string line = full.substr(at, end - at);
    at = end + 1;
    const std::size_t depth = line.find_first_not_of(' ');
    if (cut_depth != std::string::npos && depth > cut_depth) continue;
    cut_depth = std::string::npos;
    if (first) {
      const std::size_t status = line.find(" status=2");
      if (status != std::string::npos) line.erase(status, 9);
    } else if (line.compare(depth, 9, "tab_page ") == 0) {
      cut_depth = depth;
    }
    first = false;
    out += line + "\n";
  }
  std::string details;
  const auto walk = [&](auto&& self, int h, bool root) -> void {
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr || (!root && w->kind == gm::widget_kind::tab_page)) return;
    const std::string name = gui::widget_name(h);
    if (w->kind == gm::widget_kind::combo_box) {
      details += name + " entries=";
      for (std::size_t i = 0; i < w->entries.size(); ++i) details += (i == 0 ? "\"" : "|\"") + w->entries[i] + "\"";
      details += " selected=" + std::to_string(w->selected) + "\n";
    }
    if (w->kind == gm::widget_kind::value_array || w->kind == gm::widget_kind::text_array) {
      details += name + " " + std::to_string(w->columns) + "x" + std::to_string(w->rows) + " titles=";
      for (std::size_t i = 0; i < w->column_titles.size(); ++i) details += (i == 0 ? "" : "|") + w->column_titles[i];
      details += " rows=";
      for (std::size_t i = 0; i < w->row_titles.size() && i < 3; ++i) details += (i == 0 ? "" : "|") + w->row_titles[i];
      details += " row-title=" + std::to_string(w->row_title_width) +
                 " column-title=" + std::to_string(w->column_title_height) + " widths=" + runs(w->column_widths) +
                 " heights=" + runs(w->row_heights) + "\n";
    }
    if (w->kind == gm::widget_kind::value_entry && w->value_width != 8)
      details += name + " characters=" + std::to_string(w->value_width) + "\n";
    if (w->font.size != 0) details += name + " font=" + std::to_string(w->font.size) + "\n";
    if (w->kind == gm::widget_kind::text_entry && !w->attribute_words.empty()) {
      details += name + " capacity=" + std::to_string(w->capacity) + " words=";
      for (std::size_t i = 0; i < w->attribute_words.size(); ++i)
        details += (i == 0 ? "" : ",") + std::to_string(w->attribute_words[i]);
      details += "\n";
    }
    for (int child : gm::children_of(h)) self(self, child, false);
  };
  walk(walk, handle, true);
  return out + (details.empty() ? "" : "--\n" + details);
}

// The rectangle (width, height) a widget's children must lie in: a tab page is as large as its
// tab box, which places it.
inline void parent_extent(int parent, int& width, int& height) {
  const gm::Widget* p = gm::find_widget(parent);
  if (p->kind == gm::widget_kind::tab_page) p = gm::find_widget(p->parent);
  width = p->width;
  height = p->height;
}

}  // namespace test_support
