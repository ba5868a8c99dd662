// The contents of widgets kept and put back: a capture of a window's part, the widgets whose
// contents changed since, and their return, told to the view.
#include "kit/widget_contents.h"

#include <cstring>

#include "kit/gm.h"
#include "kit/gm_view.h"

namespace gm {

namespace {

// Unlike ==, this takes a NaN as equal to the same NaN and tells 0.0 from -0.0, so a value counts
// as unchanged only if its bits are.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_cell(const Cell& a, const Cell& b) {
  return a.filled == b.filled && same_bits(a.value, b.value) && a.text == b.text && a.attributes == b.attributes;
}

// Climbs the parent links until root, a parent of 0 or a handle without a widget is met. The
// widget itself is not tested, so root is not below itself.
bool below(const Widget& w, std::int32_t root) {
  for (std::int32_t p = w.parent; p > 0;) {
    if (p == root) return true;
    const Widget* parent = find_widget(p);
    if (parent == nullptr) return false;
    p = parent->parent;
  }
  return false;
}

// Copies all but the cells, which the caller adds. The field list here must match those in
// same_scalars and restore_widget_contents: a field missing from one of them would go unnoticed as
// a change or not be put back.
WidgetContents contents_of(std::int32_t handle, const Widget& w) {
  WidgetContents c;
  c.handle = handle;
  c.status = w.status;
  c.title = w.title;
  c.text = w.text;
  c.value = w.value;
  c.cleared = w.cleared;
  c.toggle = w.toggle;
  c.entries = w.entries;
  c.selected = w.selected;
  c.current_column = w.current_column;
  c.current_row = w.current_row;
  return c;
}

bool same_scalars(const WidgetContents& c, const Widget& w) {
  return c.status == w.status && c.title == w.title && c.text == w.text && same_bits(c.value, w.value) &&
         c.cleared == w.cleared && c.toggle == w.toggle && c.entries == w.entries && c.selected == w.selected &&
         c.current_column == w.current_column && c.current_row == w.current_row;
}

}  // namespace

std::vector<WidgetContents> capture_widget_contents(std::int32_t root) {
  std::vector<WidgetContents> out;
  for (std::int32_t h : live_handles()) {
    const Widget* w = find_widget(h);
    if (h != root && !below(*w, root)) continue;
    WidgetContents c = contents_of(h, *w);
    // Each cell is stored with its index, so that changed_widget_contents can later drop some and
    // the others still find their place.
    for (std::size_t i = 0; i < w->cells.size(); ++i) c.cells.emplace_back(static_cast<std::int32_t>(i), w->cells[i]);
    out.push_back(std::move(c));
  }
  return out;
}

// The records returned hold the captured values, not the present ones, and can go straight to
// restore_widget_contents.
std::vector<WidgetContents> changed_widget_contents(const std::vector<WidgetContents>& captured) {
  std::vector<WidgetContents> out;
  for (const WidgetContents& c : captured) {
    const Widget* w = find_widget(c.handle);
    if (w == nullptr) continue;
    std::vector<std::pair<std::int32_t, Cell>> cells;
    for (const auto& [i, cell] : c.cells) {
      if (i < 0 || static_cast<std::size_t>(i) >= w->cells.size()) continue;
      if (!same_cell(cell, w->cells[static_cast<std::size_t>(i)])) cells.emplace_back(i, cell);
    }
    if (cells.empty() && same_scalars(c, *w)) continue;
    // The other fields are kept in full even if only a cell differs, since the restore writes them
    // all without asking which changed.
    WidgetContents changed = c;
    changed.cells = std::move(cells);
    out.push_back(std::move(changed));
  }
  return out;
}

void restore_widget_contents(const std::vector<WidgetContents>& contents) {
  for (const WidgetContents& c : contents) {
    Widget* w = find_widget_for_update(c.handle);
    if (w == nullptr) continue;
    w->status = c.status;
    w->title = c.title;
    w->text = c.text;
    w->value = c.value;
    w->cleared = c.cleared;
    w->toggle = c.toggle;
    w->entries = c.entries;
    w->selected = c.selected;
    w->current_column = c.current_column;
    w->current_row = c.current_row;
    // Only the listed cells are overwritten; the others keep their present contents and the table
    // its size.
    for (const auto& [i, cell] : c.cells)
      if (i >= 0 && static_cast<std::size_t>(i) < w->cells.size()) w->cells[static_cast<std::size_t>(i)] = cell;
    // Comes after the last write, so a view that reads the widget during this call finds it fully
    // restored.
    current_view().widget_changed(c.handle);
  }
}

std::size_t widget_contents_size(const std::vector<WidgetContents>& contents) {
  std::size_t bytes = 0;
  for (const WidgetContents& c : contents) {
    // sizeof covers the record with its vector and string objects, but not what they point to,
    // hence the added lengths and the loops. Lengths are counted, not capacities.
    bytes += sizeof c + c.title.size() + c.text.size();
    for (const std::string& e : c.entries) bytes += sizeof e + e.size();
    for (const auto& cell : c.cells) bytes += sizeof cell + cell.second.text.size();
  }
  return bytes;
}

}  // namespace gm
