// Bodies of report services whose sections are not built yet: none at present.
#include "report/results_report.h"

namespace report {}  // namespace report
