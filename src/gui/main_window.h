// Services of the main window layout: the construction of the master window with its
// status bar, menus, main panel, main tab box and pages.
#pragma once

#include "core/types.h"

namespace gui {

// Builds the master window (hidden until the kit manages it) and keeps every handle in the
// widget table, each widget's callbacks defined right after it.
void build_main_window();

// Binds the icon resource names of the windows to theme icons and the program's own SVG files.
void define_icon_resources();

// The page "Texte": the project title and the 25 description lines with the buttons that insert
// or delete a line.
void build_text_page(int32 tab_box);
// Shows the project title and the description lines of the task.
void fill_text_page();
// Takes the title and the lines back into the task; recording mode 1 records changes for undo.
void read_text_page(int32 mode);
// The page's codes and the main tab box's own code. True when the code was one of them.
bool dispatch_text_page(int32 code);

// The page "Listen": the layer designations, the layer parameters and the polygon table of the
// cross-section, with the buttons that insert or delete a soil layer.
void build_lists_page(int32 tab_box);
// The page's codes. True when the code was one of them.
bool dispatch_lists_page(int32 code);

// The page "Rechnen" of the main tab box: its frame, heading, graphics frame, the start
// button and the toggle "nach Graphiken unterbrechen".
void build_calculation_page(int32 tab_box);
// The page's codes: the start button runs the compute command, the toggle sets the pause after
// each picture. True when the code was one of them.
bool dispatch_calculation_page(int32 code);

}  // namespace gui
