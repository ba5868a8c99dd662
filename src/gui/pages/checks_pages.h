// The builders of the seven sub-pages of "Nachweise", each given the page's tab box, and the
// names of their handle slots; build_checks_page (gui/main_window.h) calls them in tab order.
#pragma once

#include <vector>

#include "core/types.h"
#include "gui/widget_table.h"

namespace gui {

void build_material_strength_page(int32 tab_box);
void build_pullout_page(int32 tab_box);
void build_circle_page(int32 tab_box);
void build_recalculation_page(int32 tab_box);
void build_bearing_page(int32 tab_box);
void build_capacity_page(int32 tab_box);

void append_material_strength_page_names(std::vector<NamedHandle>& out);
void append_pullout_page_names(std::vector<NamedHandle>& out);
void append_circle_page_names(std::vector<NamedHandle>& out);
void append_recalculation_page_names(std::vector<NamedHandle>& out);
void append_bearing_page_names(std::vector<NamedHandle>& out);
void append_capacity_page_names(std::vector<NamedHandle>& out);

}  // namespace gui
