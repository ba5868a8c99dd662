// Helpers shared by the calculation run and its section loop: the list of all rows
// rebuilt from the section table, the length of one row, and the recording of the
// steps a run calls.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "core/types.h"

namespace calc {

// Rebuilds all_nail_rows from the wall-section table: section by section and row by row,
// numbered from 1 without gaps, columns 1 to 10 of each row with its section, its row and
// the position table; the count is the number of rows.
void rebuild_all_nail_rows();

// Gives all-rows entry n the length L: column 2 of the entry, of its row in the section's
// nail table and, for the current section, of the working copy.
void set_entry_length(int32 entry, real length);

// Told every step a run calls, as "name(argument,...)", just before the step runs; empty
// (nothing is told) except while a test watches the steps and the data they are given.
extern std::function<void(const std::string& step)> run_step_listener;

void note_run_step(const char* name, std::initializer_list<int32> arguments = {});

}  // namespace calc
