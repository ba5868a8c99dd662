// Bodies of calculation services whose subsystem is not built yet: none at present.
#include "calc/calc.h"

namespace calc {}  // namespace calc
