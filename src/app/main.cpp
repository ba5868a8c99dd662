// Entry point of pellisto: "--help" and "--version" answered on standard output, with no view
// opened; otherwise the Qt view when a display (or a Qt platform) is there, else the headless
// view; then the main program, whose exit status the process returns. The view is torn down
// while its toolkit is still there, whichever way the program ended.
#include <cstdio>

#include "app/app.h"
#include "kit/gm.h"
#include "kit/qt/qt_start.h"

int main(int argc, char** argv) {
  if (argc > 1 && argv[1] != nullptr) {
    if (const auto text = app::program_information(argv[1])) {
      std::fputs(text->c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
  }
  gm::qt::start_view(argc, argv);
  const int status = app::main_program(argc, argv);
  gm::close_menu();
  return status;
}
