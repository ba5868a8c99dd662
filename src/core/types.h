// Scalar types of the shared records: REAL is single precision and INTEGER is
// 32 bits wide, as the task file and the calculations hold them.
#pragma once

#include <cstdint>

using real = float;
using int32 = std::int32_t;
