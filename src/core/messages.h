// Numbered messages: a number is looked up in the message file KvlError.txt,
// shown in a box while the program runs interactively and recorded in the
// run's message list, which raises the run status (never lowers it).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/types.h"

namespace core {

// Reports a message without values; placeholders of its text stay visible.
void report_message(int32 number);
// Reports a message with one integer; each pair of number and value is handled once.
void report_message_with_int(int32 number, int32 int_value);
// Reports a message with one real.
void report_message_with_real(int32 number, real real_value);
// Reports a message with an integer (first placeholder of a line) and a real (later ones).
void report_message_with_values(int32 number, int32 int_value, real real_value);
// Reports a message with an integer and two reals (a section and a point (x, y) of it, a section
// and a row with its height): the "$(Iw)" placeholders take the integer, the "$(Fw.d)" ones the
// first real and every later one the second. Each set of number and values is handled once.
void report_message_with_int_and_reals(int32 number, int32 int_value, real first_real, real second_real);

// One call of the routines above as report_recorder sees it after the call: its arguments,
// whether it added an entry to the handled messages (or met their list full) and whether it added
// one to the run's list.
struct ReportCall {
  int32 number = 0;
  int32 value_kind = 0;
  int32 int_value = 0;
  real real_value = 0.0f;
  real second_real_value = 0.0f;
  bool same_value_needed = false;
  bool handled_added = false;
  bool handled_full = false;
  bool listed = false;
};
// Where set, is handed every call of the reporting routines (a run that notes what it reports).
extern thread_local void (*report_recorder)(const ReportCall& call);
// Makes a call of the reporting routines again, as it was made (its number, values and value kind).
void report_again(const ReportCall& call);

// Writes the values into the "$(Iw)" / "$(Fw.d)" placeholders among the first
// `length` characters of `line` (value_kind 0 none, 1 integer, 2 real, 3 both, 4 an integer
// and two reals, the second real only for kind 4).
void expand_message_placeholders(std::string& line, int32 length, int32 value_kind, int32 int_value, real real_value,
                                 real second_real_value = 0.0f);

// Empties the list of handled messages (count 0, its three arrays 0), so that each message
// is handled again.
void clear_reported_messages();

// The boxes of the errors a calculation reports: held from the start of its loop; a run that
// fails gives its one box of the outcome and drops them, one that succeeds shows them in turn.
void hold_error_boxes();
void show_held_error_boxes();
void drop_held_error_boxes();

// Appends one entry (positive error, negative warning) to the run's message
// list and raises `status` to what the list now holds.
void add_run_message(int32& status, int32 number, int32 value_kind, int32 int_value, real real_value,
                     real second_real_value = 0.0f);

// Order of the run status values: 0 < -1 (warnings) < 1..999 (errors) < 1000 (abort).
int32 status_severity(int32 status);
// The more severe of the two status values (the first when they rank alike).
int32 raised_status(int32 status, int32 candidate);
// Raises program_state.run_status to at least `candidate`; never lowers it.
void raise_run_status(int32 candidate);

// Full path of the message file (progRoot + "90/KvlError.txt").
std::filesystem::path message_file_path();

// Reads the record of `number` from the message file: kind 1 error, 2 warning
// (a kind line with neither word counts as an error), its title, and its text
// lines (CP1252 decoded, each cut at 255 characters, trailing blanks kept).
// Returns 0 when found, 1 when the file cannot be read, 2 when it lacks the number.
int32 read_message_record(int32 number, int32& kind, std::string& title, std::vector<std::string>& lines);

// The four-digit form of a message number with leading zeros (12 -> "0012").
std::string message_number_digits(int32 number);

}  // namespace core
