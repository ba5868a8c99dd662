// The window "Graphik": never shown; its panel is the parent of the temporary widget through
// which a font change learns the highest widget handle in use.
#include <vector>

#include "app/app.h"
#include "gui/widget_table.h"

namespace app {

void build_graphics_window() {
  using Record = core::DialogWidgets;
  using gui::row_kind;
  static const std::vector<gui::DialogRow> rows = gui::dialog_rows({.window = PELLISTO_SLOT(graphics_window),
                                                                    .panel = PELLISTO_SLOT(graphics_window_panel),
                                                                    .geometry = {33, 134, 756, 490},
                                                                    .caption = "Graphik",
                                                                    .icon = "angl",
                                                                    .frame_style = 2},
                                                                   {});
  gui::build_dialog_table(rows);
}

}  // namespace app
