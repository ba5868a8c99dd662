// The window "Graphik": never shown; its panel is the parent of the temporary widget through
// which a font change learns the highest widget handle in use.
#include "app/app.h"
#include "app/dialogs/dialog_rows.h"

namespace app {

void build_graphics_window() {
  using D = core::DialogWidgets;
  static constexpr DialogWindow window{
      &D::graphics_window, &D::graphics_window_panel, 33, 134, 756, 490, 2, "Graphik", "angl"};
  build_dialog(window, {});
}

}  // namespace app
