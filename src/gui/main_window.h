// Services of the main window layout: the construction of the master window with its
// status bar, menus, main panel, main tab box and pages.
#pragma once

#include <vector>

#include "core/types.h"
#include "gui/widget_table.h"

namespace gui {

// Builds the master window (hidden until the kit manages it) and keeps every handle in the
// widget table, each widget's callbacks defined right after it.
void build_main_window();

// The page "Wand" with its tab box and the sub-pages "Wandgeometrie", "Nagel-/Ankerdefinition"
// and "Nagel-/Ankertabelle".
void build_wall_page(int32 tab_box);
void append_wall_page_names(std::vector<NamedHandle>& out);

// The page "Schichten" with its tab box and the sub-page "GOK, GW".
void build_terrain_page(int32 tab_box);
void append_terrain_page_names(std::vector<NamedHandle>& out);

// The page "Lasten": the line-load and area-load tables with their buttons.
void build_loads_page(int32 tab_box);
void append_loads_page_names(std::vector<NamedHandle>& out);

// The page "Bemessung" with its tab box and the sub-pages "Kenndaten", "ON B 4700",
// "DIN 1045-1" and "EC 2 (A,D)".
void build_design_page(int32 tab_box);
void append_design_page_names(std::vector<NamedHandle>& out);

// The page "Ausgabeumf.": the switches of the printed input, results and pictures.
void build_output_page(int32 tab_box);
void append_output_page_names(std::vector<NamedHandle>& out);

// The twenty soil-layer pages in the tab box of "Schichten" (built with the input panels).
void build_soil_layer_pages();
void append_soil_layer_page_names(std::vector<NamedHandle>& out);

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
