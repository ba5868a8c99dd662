// Small builders shared by the pages of the master window: read-only labels and headings in the
// kit's style words, and the cell sizes of a table set from the attributes of its first cell.
#pragma once

#include <string>

#include "core/types.h"

namespace gui {

// Text attribute word of a plain label, of a heading, and of the heading of the page "Texte".
inline constexpr int32 label_style = 1;
inline constexpr int32 heading_style = 21;
inline constexpr int32 text_heading_style = 146;

// A read-only text of at most 255 characters with text attribute words 0, 12, style; no callbacks.
int32 create_label(int32 parent, int32 x, int32 y, int32 width, int32 height, const std::string& text,
                   int32 style = label_style);
// A heading (style 21 unless given) emphasised with font attribute 4.
int32 create_bold_heading(int32 parent, int32 x, int32 y, int32 width, int32 height, const std::string& text,
                          int32 style = heading_style);

// Reads the attributes of cell (1, 1), changes only width and height and applies them to cell
// (column, row): that sets the width of the column and the height of the row; (0, 0) sizes all.
void set_cell_size(int32 table, int32 column, int32 row, int32 width, int32 height);

}  // namespace gui
