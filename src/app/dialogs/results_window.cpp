// The window "Angaben und Ergebnisse": the task's input and results document with a tree of its
// sections. Built hidden at start-up; the report writer loads the document into it.
#include <string>
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/widget_handles.h"
#include "kit/gm.h"

namespace app {

namespace {

// An empty RTF document; "|" is the kit's line break.
constexpr char empty_document[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}|{\\colortbl "
    ";\\red0\\green0\\blue0;}|\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\\par|}| ";

// Headings are labels in colour index 21.
const std::vector<int32> heading_attributes{0, 12, 21};
constexpr int32 rich_text_mode = 1;

}  // namespace

void build_results_window() {
  core::DialogWidgets& d = core::dialog_widgets;
  d.results_window = gm::create_complex_dialogue_box(core::master_window_widgets.master_window, 20, 129, 1009, 657, -1,
                                                     "Angaben und Ergebnisse", "erge");
  d.results_panel = gm::create_panel(d.results_window, 0, 0, 1009, 657, 5);
  d.results_tree_heading = gm::create_text_entry(d.results_panel, 20, 0, 100, 25, "Abschnitte ", 255,
                                                 gm::text_mode_label, heading_attributes);
  d.results_text_heading = gm::create_text_entry(d.results_panel, 250, 0, 190, 25, "Angaben und Ergebnisse ", 255,
                                                 gm::text_mode_label, heading_attributes);
  d.results_tree = gm::create_tree_view(d.results_panel, 10, 30, 210, 680);
  d.results_text =
      gm::create_text_entry(d.results_panel, 240, 30, 760, 680, empty_document, gm::rich_text_capacity, rich_text_mode);
}

}  // namespace app
