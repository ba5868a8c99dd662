// A program as the main program is built: it starts the Qt view, shows its master
// window, closes the kit and returns from main. The process must end with the
// program's own code (0), not with a crash while static objects are destroyed.
#include <cstdio>

#include "kit/gm.h"
#include "kit/qt/qt_start.h"

int main(int argc, char** argv) {
  if (!gm::qt::start_view(argc, argv)) {
    std::fprintf(stderr, "view_exit_program: no display, the Qt view did not start\n");
    return 2;
  }
  gm::initialize_menu();
  const std::int32_t window = gm::create_master_window(0, 0, 400, 300, "Pellisto");
  gm::create_push_button(window, 10, 10, 120, 30, "Start Berechnung");
  gm::manage();
  gm::check_callback();  // lets the window be drawn
  gm::close_menu();
  return 0;
}
