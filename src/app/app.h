// Services of the program frame that other subsystems call: the about box's
// version text and the placement of the results window.
#pragma once

#include <string>

#include "core/types.h"

namespace app {

// Puts the program's version text into the version line of the about box.
void set_version_text();

// Fits the results window "Angaben und Ergebnisse" to the screen before it is shown.
void place_output_panel(int32 window);

// Shows the topic `key` ("[HELP name]") of the help text file `help_file` in the help pane.
void show_help_topic(const std::string& help_file, const std::string& key);

}  // namespace app
