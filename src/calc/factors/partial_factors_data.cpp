// The one instance of the factors in force, neutral at program start.
#include "calc/factors/partial_factors_data.h"

namespace calc {

ActivePartialFactors active_partial_factors{};

}  // namespace calc
