// The window "Angaben und Ergebnisse": the task's input and results document with a tree of its
// sections. Built hidden at start-up; the report writer loads the document into it.
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "gui/widget_table.h"
#include "kit/gm.h"

namespace app {

namespace {

using Record = core::DialogWidgets;
using gui::DialogRow;
using gui::row_kind;

// An empty RTF document; "|" is the kit's line break.
constexpr char empty_document[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}|{\\colortbl "
    ";\\red0\\green0\\blue0;}|\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\\par|}| ";

const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows = gui::dialog_rows(
      {.window = PELLISTO_SLOT(results_window),
       .panel = PELLISTO_SLOT(results_panel),
       .geometry = {20, 129, 1009, 657},
       .caption = "Angaben und Ergebnisse",
       .icon = "erge",
       .frame_style = -1,
       .panel_type = 5},
      {
          {PELLISTO_SLOT(results_tree_heading),
           PELLISTO_SLOT(results_panel),
           {.kind = row_kind::heading, .geometry = {20, 0, 100, 25}, .caption = "Abschnitte "}},
          {PELLISTO_SLOT(results_text_heading),
           PELLISTO_SLOT(results_panel),
           {.kind = row_kind::heading, .geometry = {250, 0, 190, 25}, .caption = "Angaben und Ergebnisse "}},
          {PELLISTO_SLOT(results_tree),
           PELLISTO_SLOT(results_panel),
           {.kind = row_kind::tree_view, .geometry = {10, 30, 210, 680}}},
          {PELLISTO_SLOT(results_text),
           PELLISTO_SLOT(results_panel),
           {.kind = row_kind::rich_text,
            .geometry = {240, 30, 760, 680},
            .caption = empty_document,
            .capacity = gm::rich_text_capacity}},
      });
  return rows;
}

}  // namespace

void build_results_window() { gui::build_dialog_table(dialog_table()); }

}  // namespace app
