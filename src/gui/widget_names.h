// The names of the widgets: "record.member" for each handle slot of the widget table that the
// builders fill ("calculation_page.start_button", "master_window.file_separators[2]"), so that
// tests find widgets by name and the window dumps name them.
#pragma once

#include <string>
#include <vector>

#include "core/types.h"

namespace gui {

// The name of the slot that holds the handle; empty for 0 or a handle no slot holds.
std::string widget_name(int32 handle);

// The handle in the slot of that name; 0 when there is no such slot or it is not filled.
int32 widget_by_name(const std::string& name);

// Every slot's name, in the table's order.
std::vector<std::string> widget_names();

}  // namespace gui
