// The link check's program: it is linked, never run (src/link_check/CMakeLists.txt).
int main() { return 0; }
