// Identifies which design code a build of the section design library applies.
#include "rcdesign.h"

extern "C" RCDESIGN_EXPORT const char* rcdesign_code_name() {
#if defined(RCDESIGN_CODE_DE)
  return "DIN 1045-1";
#else
  return "ON B 4700";
#endif
}
