// Entry point of pellisto. The main program with its windows and event loop
// is not built yet; until then the program resets its shared areas, says so and ends.
#include <cstdio>

#include "core/area_registry.h"

int main(int argc, char** argv) {
  (void)argv;
  // Every shared area starts as the tests' clean state starts it.
  core::reset_all_areas();
  std::fprintf(stderr, "pellisto: das Hauptprogramm ist noch nicht gebaut (%d Argument(e) ignoriert).\n", argc - 1);
  return 0;
}
