// Line groups of the verification settings that the input list and the short
// input printout share: the lines of the safety standard's situation, the
// search settings, the safety rule, the load options and the earth pressure.
#pragma once

#include "core/types.h"

namespace report {

// The situation lines of a factor block by the safety standard: under EC 7 (A) the record lead_2,
// the design situation (1178 + choice) and the consequence class (4027 + choice); under
// DIN 1054 the record lead_3 (0: none) and the load-case class joined to record 3201; under
// EC 7 (D) the record lead_4 and the design situation (1221 + choice). Nothing under global safety.
void write_standard_lines(int32 lead_2, int32 lead_3, int32 lead_4, int32 load_case, int32 situation,
                          int32 consequence_class);
// Search mode: the kink-point lines and the optimisation of the lengths (with the required
// safety under global safety).
void write_search_lines();
// The safety rule of the two-body method.
void write_safety_rule_lines();
// The minimum earth pressure and the variable loads.
void write_load_option_lines();
// The lengths of the block check: the record 7077, then 7079 (optimised lengths) or 7078.
void write_optimised_length_lines();
// The selection of the bearing check by its method: the load-case class (methods 4 to 6), the
// design situation (7 and 9: 1178 + choice, 8: 1221 + choice).
void write_bearing_selection_lines(int32 method);
// The earth pressure on the facing: redistribution and reduction of the active pressure, each
// group followed by an empty paragraph when `spaced`.
void write_earth_pressure_lines(bool spaced);

}  // namespace report
