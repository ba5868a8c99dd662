// The task file (*.plx): writing the task into it and reading it back, for
// the current layout and every older one that ends after an appended group,
// and the header shared with the export files.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/types.h"
#include "task/framed_records.h"

namespace task {

// Number of record groups appended to the core records over the versions.
inline constexpr int appended_group_count = 18;

// Where the parts of a written file end, in bytes from its start.
struct TaskFileLayout {
  int record_count = 0;
  std::size_t core_end = 0;  // after the last core record
  // group_end[k]: after group k (1..18); group_end[0] is core_end.
  std::array<std::size_t, appended_group_count + 1> group_end{};
  // The first record holding a real that is not finite (1-based; 0: none). Its reader would
  // refuse such a file.
  int first_non_finite_record = 0;
};

// The footer lines, the project title and the 25 description lines: the first
// records of the task file and of both export files.
void common_task_header(RecordWriter& out);

// Writes the task into the file named by task_path. The file is written beside
// the old one under a name of its own and renamed over it when complete (a
// link's target is written, the permission bits stay), so a failed write leaves
// the stored task as it was; a task file that may not be written, or a link
// that leads to no file (a loop), is refused and nothing is written. Either
// failure shows "Fehler mit Datei", sets run_status to 1 and returns. A task
// holding a value that is not a finite number is not written either (its reader
// would refuse the file): the box "Fehler mit Datei" names the value, run_status
// becomes 1 and the file on disk stays as it was.
// The working copy shows the current section again afterwards.
void write_task_file();

// The bytes write_task_file writes, with the same effects on the task data
// (sliding_bodies 0 in search mode, line 0's point count).
std::string task_file_bytes(TaskFileLayout* layout = nullptr);

// Reads the file named by task_path into the task records; run_status 0 when it
// read (the masks are the caller's: app::open_task_file shows the task). A file
// that cannot be read leaves every shared area as it was, shows the error box and
// sets run_status to 1.
void read_task_file();

// Whether the file at path would read: nothing is changed, nothing is shown.
bool task_file_reads(const std::string& path);

// The same on the bytes of a file already loaded; `path` names it in the box.
// Returns run_status.
int32 read_task_bytes(std::string_view bytes, const std::string& path);

}  // namespace task
