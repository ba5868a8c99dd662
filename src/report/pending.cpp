// Bodies of report services whose sections are not built yet: the block-stability
// table of the short results printout writes nothing for now.
#include "report/results_report.h"

namespace report {

void write_short_block_stability() {}

}  // namespace report
