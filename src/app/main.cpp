// Entry point of pellisto. The main program with its windows and event loop
// is not built yet; until then the program says so and ends.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argv;
  std::fprintf(stderr, "pellisto: das Hauptprogramm ist noch nicht gebaut (%d Argument(e) ignoriert).\n", argc - 1);
  return 0;
}
