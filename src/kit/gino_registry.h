// The graphics kit's routines that do not draw: the registry (one settings file
// per key), file associations, starting commands from an argument vector, and
// the trimmed length of a text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gino {

// Opening and closing the kit and its devices (GOPENGINO, GOGLWIN, GCLOSEDEVICE, GCLOSEGINO) are
// in kit/gino_graphics.h, with the device state they set.

// ---- Registry ----------------------------------------------------------------------------
// A key ("software\Quarvel") is one settings file under the configuration folder:
// $XDG_CONFIG_HOME/pellisto/software/quarvel.conf (key lower-cased, "\" separates folders).
// Lines are name=value; value names match without regard to case. Values are UTF-8 with
// backslash, newline, carriage return and tab escaped, so any text round-trips.

// The settings file of a key.
std::filesystem::path registry_key_file(const std::string& key);
// Fills text with the value padded with blanks to length characters (and cut to it); a missing
// value gives length blanks. Returns 0 when the value exists, 1 when it is missing. The root
// argument is accepted for the callers' form (0 = the user's settings).
std::int32_t enq_registry_value(std::int32_t root, const std::string& key, const std::string& name, std::string& text,
                                std::int32_t length);
// Writes the value (kind 1 = text; any other kind is stored as text too). Returns 0 on success,
// non-zero when the settings file cannot be read or written; the old file is then unchanged. The file is
// written beside and renamed over the old one. A damaged file (a line that is not name=value, or
// bytes that are not UTF-8) is kept aside as <file>.bad and only its good lines are carried over.
std::int32_t create_registry_value(std::int32_t root, const std::string& key, const std::string& name,
                                   std::int32_t kind, const std::string& text);
// Writes several text values of one key, in order, as create_registry_value writes each in turn,
// with the settings file written once. Returns 0 on success, non-zero as create_registry_value.
std::int32_t create_registry_values(std::int32_t root, const std::string& key,
                                    const std::vector<std::pair<std::string, std::string>>& values);

// ---- Programs ----------------------------------------------------------------------------
// The command the desktop associates with files of an ending ("rtf"), with "%1" standing for the
// file; blank when there is none. Filled blank-padded to length characters when length > 0.
void get_file_association(const std::string& ending, std::string& command, std::int32_t length = 512);
// Starts a program from an argument vector (argv[0] the program, each further element one
// argument, never through a shell). wait 0 or -1: start detached and return at once; 1: wait for
// it to end. Returns 0 when it started (with wait 1: its exit code), -1 when it could not start.
std::int32_t execute_sys_command(const std::vector<std::string>& argv, std::int32_t wait = 0, std::int32_t flags = 0);

// ---- Texts -------------------------------------------------------------------------------
// The position (in characters, from 1) of the last character that is neither a blank nor a
// zero character; 0 when there is none.
std::int32_t true_len(const std::string& text);

}  // namespace gino
