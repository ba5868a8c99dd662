// Building a dialog or secondary window from its widget rows (dialog_rows_data.h).
#pragma once

#include <span>

#include "app/dialogs/dialog_rows_data.h"

namespace app {

// Creates the window hidden, its base panel, and every row's widget in order, each with its
// settings and callbacks; the handles go into dialog_widgets.
void build_dialog(const DialogWindow& window, std::span<const DialogRow> rows);

}  // namespace app
