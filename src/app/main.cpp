// Entry point of pellisto: the Qt view when a display (or a Qt platform) is there, else the
// headless view; then the main program, whose exit status the process returns. The view is
// torn down while its toolkit is still there, whichever way the program ended.
#include "app/app.h"
#include "kit/gm.h"
#include "kit/qt/qt_start.h"

int main(int argc, char** argv) {
  gm::qt::start_view(argc, argv);
  const int status = app::main_program(argc, argv);
  gm::close_menu();
  return status;
}
