// Resets of the core's shared areas to their state at program start, one per
// group of areas; the test support calls them before every test.
#pragma once

namespace core {

// program_state with all its sub-records.
void reset_program_state();
// registry_settings and program_paths.
void reset_settings();
// widget_handles with every page record and dialog_widgets.
void reset_widget_handles();

}  // namespace core
