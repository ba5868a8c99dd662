// A wall of two stacked nailed sections built from the sample task: section 1 from (32.5, 32)
// to (33, 36) on section 2 from (32, 28) to (32.5, 32), the final ground led up the wall's
// front through the joint as "Verlauf für End-GOK in der Wand erzeugen" leads it (with the
// point inside the upper wall left out), the sample's stage at 32.00 on the joint, and water
// below the lower foot. The rows of each section are laid out from its definition values.
#pragma once

#include "core/types.h"

namespace test_support {

// From the records in memory (the sample's, read or defaulted); `current` is the section left
// current afterwards.
void make_stacked_sections(int32 current);

}  // namespace test_support
