// Bodies of report services whose sections are not built yet: the results report
// writes nothing for now.
#include "report/report.h"

namespace report {

void write_results_report(int32) {}

}  // namespace report
