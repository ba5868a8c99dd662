// Services of the program frame that other subsystems call: the about box's
// version text, the help pane and the layout of the main and results windows.
#pragma once

#include <string>

#include "core/types.h"

namespace app {

// Puts the program's version text into the version line of the about box.
void set_version_text();

// Shows the topic `key` ("[HELP name]") of the help text file `help_file` in the help pane.
void show_help_topic(const std::string& help_file, const std::string& key);

// Position and size of the output panel of the results window from the screen resolution.
void place_output_panel(int32 window);

// Lays out the panels and widgets of the main window for a window type (mode); the
// calculation passes 7 with the results window's handles and four zeros.
void layout_main_window(int32 mode, int32 results_window, int32 results_text, int32 results_tree, int32 a, int32 b,
                        int32 c, int32 d);

}  // namespace app
