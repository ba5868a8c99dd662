// The program's windows built as the start-up builds them, for the tests of the windows.
#pragma once

#include <vector>

#include "core/dialog_widgets.h"

namespace test_support {

// A dialog or secondary window by the name of its golden dump and screenshot.
struct ProgramWindow {
  const char* name;
  int32 core::DialogWidgets::*window;
};

// The dialogs and secondary windows of the dialog record, the results window left out.
const std::vector<ProgramWindow>& dialog_windows();

// The master window, the dialogs and secondary windows in the start-up's order (the export
// dialog and the graphic editor's left to their builders), the input panels and the version text.
void build_program_windows();

}  // namespace test_support
