// Bodies of report services whose sections are not built yet: the sections of
// the results chapter and of the short results printout write nothing for now.
#include "report/results_report.h"

namespace report {

void write_report_block_stability() {}
void write_short_block_stability() {}
void write_short_stability_picture() {}

}  // namespace report
