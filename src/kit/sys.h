// System services: files, starting programs from an argument vector, the clock,
// sleeping, the current directory, the user's folders and the screen size.
//
// Reading: the record file last read kept open for its path while the file has a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sys {

// ---- Files -------------------------------------------------------------------------------
bool file_exists(const std::filesystem::path& path);
// Size in bytes, -1 when the file does not exist or is no regular file.
std::int64_t file_size(const std::filesystem::path& path);
// Deletes a file; returns the number of files deleted (0 or 1).
std::int32_t delete_file(const std::filesystem::path& path);
// True when the file can be opened for writing (it is created when missing and then removed again).
bool can_write_file(const std::filesystem::path& path);
// Writes a file atomically: a new file under a name of its own beside it, then renamed over it
// and the folder synced, so the old file stays whole until the new one is complete. A symbolic
// link stays and its target is written; the file keeps its permission bits. False when it
// cannot, also when the file exists and may not be written or a link does not lead to a file (a
// loop): nothing is written then. The new file's name holds the host and the process, and a
// write removes the new files that earlier writes of this host left beside the file when their
// process was ended before the rename.
bool write_file_atomically(const std::filesystem::path& path, const std::string& bytes);
// Writes a scratch file, one the program writes to read it back itself (a picture to embed in a
// document): in place, without syncing it to the disk, as nothing is lost with it when the
// machine stops. False when it cannot be written whole; what was written is then removed.
bool write_scratch_file(const std::filesystem::path& path, const std::string& bytes);
// The host's name as the names of those new files hold it.
std::string host_name();

// How reading a whole file ended.
enum class ReadResult { read, not_opened, read_error, too_large };
// Reads a whole regular file of at most `limit` bytes, checking every read for an error (a
// failing disk, a pulled stick, a dropped share). The size the file system reports is not relied
// on (files of /proc and /sys report 0): the reading stops after `limit` bytes in any case.
// not_opened: missing, no regular file, or not permitted. bytes holds the file only when it was
// read, else nothing.
ReadResult read_file_bounded(const std::filesystem::path& path, std::size_t limit, std::string& bytes);
// The bound of read_file: no file the program reads whole comes near it.
inline constexpr std::size_t largest_whole_file = std::size_t{256} << 20;
// Reads a whole file of at most largest_whole_file bytes; false when it cannot be read.
bool read_file(const std::filesystem::path& path, std::string& bytes);
// Reads up to `size` bytes at `offset` of a file into out (one record of a file of fixed-length
// records): the number of bytes read, fewer at the file's end or on a read error, -1 when the
// file cannot be opened. The last regular file read stays open for the next record of the same
// path while the file has a name; one removed or renamed over is opened afresh.
std::int64_t read_file_at(const std::filesystem::path& path, std::uint64_t offset, char* out, std::size_t size);

// ---- Folders -----------------------------------------------------------------------------
std::filesystem::path current_directory();
bool set_current_directory(const std::filesystem::path& path);
// $XDG_CONFIG_HOME, default ~/.config; $XDG_DATA_HOME, default ~/.local/share.
std::filesystem::path config_home();
std::filesystem::path data_home();
// The data folders searched for applications: $XDG_DATA_HOME then $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share).
std::vector<std::filesystem::path> data_dirs();
// The running program's file (from /proc/self/exe), empty when unknown.
std::filesystem::path executable_path();

// ---- Programs ----------------------------------------------------------------------------
// Each starts argv[0] (searched on PATH when it holds no "/") with the further elements as its
// arguments, each exactly one argument; no shell is involved.
// Starts detached and returns at once: true when the program started.
bool start_program(const std::vector<std::string>& argv);
// Starts and waits: the exit code, 128 + signal when it was killed, -1 when it could not start.
std::int32_t run_program(const std::vector<std::string>& argv);
// Starts and waits, collecting its standard output (standard error is dropped); exit code as run_program.
std::int32_t run_program_output(const std::vector<std::string>& argv, std::string& output);
// The full path of a program found on PATH (or the name itself when it holds a "/" and exists);
// empty when not found.
std::string find_program(const std::string& name);
// Splits a command line at blanks outside double quotes; quotes group and are removed.
std::vector<std::string> split_command_line(const std::string& command);
// A command line with "%1" for a file becomes an argument vector: split first, then "%1" in each
// element replaced by the path, so the path is always inside one argument. Without "%1" the path
// is appended as the last argument.
std::vector<std::string> expand_command(const std::string& command, const std::string& path);

// ---- Clock -------------------------------------------------------------------------------
// Monotonic time since an arbitrary start, in seconds and in hundredths of a second.
double clock_seconds();
std::int64_t clock_hundredths();
void sleep_seconds(double seconds);

// ---- Desktop -----------------------------------------------------------------------------
// True when a display is available (DISPLAY or WAYLAND_DISPLAY set).
bool display_available();
// The screen size: 1920 x 1080 without a display (the Qt view reports the real one).
void screen_size(std::int32_t& width, std::int32_t& height);
// The command the desktop starts for files of an ending ("rtf", ".rtf"), from the default
// application's .desktop Exec line (desktop_exec_command); blank when not available.
std::string file_association(const std::string& ending);
// The Exec value of a desktop entry (as the file holds it) as a command line for
// expand_command: the value's escapes and quoting undone, its file code (%f, %F, %u, %U) the
// argument "%1" or the file's place in an argument, and the file appended when it has none;
// %% is a percent sign, the other codes give nothing. Blank for a value that is refused: a field
// code inside quotes, an unclosed quote, or an argument that the command line cannot carry
// (a double quote, or a "%1" of its own that would be taken for the file).
std::string desktop_exec_command(const std::string& exec);

}  // namespace sys
