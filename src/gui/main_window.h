// Services of the main window layout: the construction of the master window with its
// status bar, menus, main panel, main tab box and pages; the topics of the help pane.
#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "gui/widget_table.h"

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
// The general text lines into the task, each cut to 66 characters with a box; then the help
// topic, the picture and the general sketch.
void check_general_text(int32 text_array, int32 help_pane, const std::string& help_key, int32 picture_frame,
                        int32 picture_number);
// The project title into the task; then the help topic, the picture and the general sketch.
void handle_project_title(int32 title_entry, int32 help_pane, const std::string& help_key, int32 picture_frame,
                          int32 picture_number, std::string& title);

// The page "Listen": the layer designations, the layer parameters and the polygon table of the
// cross-section, with the buttons that insert or delete a soil layer.
void build_lists_page(int32 tab_box);
// The page's codes. True when the code was one of them.
bool dispatch_lists_page(int32 code);

// The page "Wand" with its tab box and the sub-pages "Wandgeometrie", "Nagel-/Ankerdefinition"
// and "Nagel-/Ankertabelle".
void build_wall_page(int32 tab_box);
void append_wall_page_names(std::vector<NamedHandle>& out);

// The page "Schichten" with its tab box and the sub-page "GOK, GW".
void build_terrain_page(int32 tab_box);
void append_terrain_page_names(std::vector<NamedHandle>& out);

// The page "Nachweise" with its tab box and its seven sub-pages, from "Allgem." to
// "Tragfähigkeit".
void build_checks_page(int32 tab_box);
void append_checks_page_names(std::vector<NamedHandle>& out);
// The partial-factor entries of the bearing panel on "Grundbr./Erddr." (with the input panels).
void build_bearing_factor_entries();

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

// The page "Rechnen" of the main tab box: its frame, heading, graphics frame, the start
// button and the toggle "nach Graphiken unterbrechen".
void build_calculation_page(int32 tab_box);
// The page's codes: the start button runs the compute command, the toggle sets the pause after
// each picture. True when the code was one of them.
bool dispatch_calculation_page(int32 code);
// The toggle "nach Graphiken unterbrechen": 1 pauses after each picture, 2 does not.
void set_calculation_pause(int32 toggle);
// What the pages ask of the program frame above them: the command the start button of the page
// "Rechnen" runs ("Aufgabe berechnen"), the dialog of the RTF commands shown with the task's
// settings as the masks are filled. The program sets them when it starts
// (app::install_layer_hooks); one not set does nothing.
struct FrameCommands {
  void (*compute_task)() = nullptr;
  void (*fill_rtf_command_dialog)() = nullptr;
  void (*undo_last_input)() = nullptr;
};
FrameCommands& frame_commands();

// Shows the topic `key` ("[HELP name]") of the help text file `help_file` in the help pane.
void show_help_topic(const std::string& help_file, const std::string& key);
// Whether the widget lies on the page (or is it).
bool lies_on_page(int32 widget, int32 page);
// The topic of the page or table a widget of the tab pages lies on ("" for none): what the pane
// shows for a widget whose handler names no topic of its own.
std::string page_help_topic(int32 widget);
// The widget with the focus when it stands on the page now in front (every tab page above it
// chosen, none hidden or greyed); 0 otherwise.
int32 focused_widget_in_front();
// The program's documentation page for the program code ("Pelo").
void open_documentation(const std::string& program_code);

}  // namespace gui
