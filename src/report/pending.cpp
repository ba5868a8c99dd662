// Bodies of report services whose sections are not built yet: the sections of
// the results chapter and of the short results printout write nothing for now.
#include "report/results_report.h"

namespace report {

void write_report_max_nail_forces(int32) {}
void write_report_nail_capacity(int32) {}
void write_report_facing_design(int32, int32, real, real) {}
void write_report_punching(int32) {}
void write_short_block_stability() {}
void write_short_facing_design(int32, int32) {}
void write_short_punching() {}

}  // namespace report
