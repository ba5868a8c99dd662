// The widgets of the master window's tab pages as the compare chain and the common tail see
// them: each page's widget table gives the codes its rows compare and the handler they reach.
#pragma once

#include "core/types.h"
#include "gui/widget_table.h"

namespace gui {

// A page widget's code resolved: the handler of its row, the widget, the kind the handler gets
// (1 own, 0 select, 2 change) and, for a widget of a layer page, the layer. A choice in a list
// embedded in a table cell resolves to the table with kind 2 and the list's cell (column and
// row; 0 for every other code), which the run makes the table's current cell first.
struct PageTarget {
  row_handler handler = row_handler::none;
  int32 widget = 0;
  int32 kind = 0;
  int layer = 0;
  int32 column = 0;
  int32 row = 0;
};

// The row of the chain's pages built from tables ("Wand", "Schichten", "Nachweise", "Lasten",
// "Bemessung", "Ausgabeumf.", in tab order) whose code this is; false when none compares it.
// The layer pages and the factor entries of the bearing panel are the tail's.
bool find_chain_target(int32 code, PageTarget& target);

// The row of layer page k (1..20) whose code this is.
bool find_layer_target(int32 layer, int32 code, PageTarget& target);

// The factor entry of the bearing panel whose code this is.
bool find_bearing_factor_target(int32 code, PageTarget& target);

// Runs the row's handler.
void run_page_target(const PageTarget& target);

}  // namespace gui
