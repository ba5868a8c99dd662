// The system's font configuration library keeps a few blocks for the whole run
// (Qt's font database asks it once); the leak checker is told to ignore them.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
