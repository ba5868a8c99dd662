// Helpers shared by the writers of the block-stability section: the records
// shown, the method in force and the line forms of its tables.
#pragma once

#include <cmath>
#include <string>

#include "calc/block/block_results_data.h"
#include "core/types.h"

namespace report::block_lines {

// The record `r` of the block check's results (1..6); only read.
const calc::BlockCheckRecord& record(int32 r);
// The bearing method in force (1..9).
int32 method();
// Degrees of an angle in radians.
real degrees(real radians);
// The value-kind letter that the next heading appends (blank: none).
void set_letter(char letter);
// A paragraph of the record's text alone, with "(k)"/"(d)" appended after one blank when
// `suffix` is not blank.
void write_record_with_suffix(int32 record, const char* suffix);
// A blank line with the record's text from `column` on.
void start_line(int32 column, int32 record);
// The value written without blanking the rest of the line (the text after the field stays).
void put_field(int32 column, real value, int w, int d);
// True when a value shown against an upper limit fails it: above the limit or not a number.
inline bool above_limit(real value, real limit) { return !(value <= limit); }
// True when a value shown against a lower limit fails it: below the limit or not a number.
inline bool below_limit(real value, real limit) { return !(value >= limit); }
// The quotient shown for N / R: not a number when R is not positive (shown as asterisks).
inline real quotient(real n, real r) { return r > 0.0f ? n / r : std::nanf(""); }
// Marks the shared line at `column` and sets the check-not-met flag.
void mark_line(int32 column, int32& not_met);

// Record 2 holds a later phase with embedment whose result lies clearly below record 1's.
bool later_phase_shown(const calc::BlockCheckRecord& r, const calc::BlockCheckRecord& r2);
// Record 2 holds cases whose result lies clearly below record 1's: the pictures draw its body too.
bool later_phase_drawn(const calc::BlockCheckRecord& r, const calc::BlockCheckRecord& r2);
// The bearing action of a record under method m (4..9) and the resistance it is set against.
real bearing_action(const calc::BlockCheckRecord& r, int32 m);
real bearing_resistance(const calc::BlockCheckRecord& r, int32 m);
// A sliding safety line: F5.2 at `column` (marked at column + 6 below 1.0), ">100.00" above 100.
void write_sliding_safety_line(int32 text, real eta, int32 column, int32 length, int32& not_met);
// Methods 1 to 8: the eccentricity of the record (F6.3 at 7) and its class text from column 20,
// marked by its class.
void write_eccentricity_line(const calc::BlockCheckRecord& r);
// Method 9: the eccentricity lines of the all-loads record r1 and the permanent-loads record r3.
void write_method9_eccentricity(const calc::BlockCheckRecord& r1, const calc::BlockCheckRecord& r3);
// A line of the whole record's text, marked behind it.
void write_marked_record(int32 text);
// Method 8: the overturning moments and their utilisation, or the three lines saying no moment
// check is needed.
void write_moment_lines(const calc::BlockCheckRecord& r1);

}  // namespace report::block_lines
