// Interface of the section design libraries rcdesign_de and rcdesign_at.
// Each export takes an input, an output and a status record owned by the caller.
#pragma once

#if defined(_WIN32)
#define RCDESIGN_EXPORT
#else
#define RCDESIGN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// The design code this build of the library applies: "DIN 1045-1" or "ON B 4700".
RCDESIGN_EXPORT const char* rcdesign_code_name();
}
