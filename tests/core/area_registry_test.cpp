// The shared-area list: a registered area is value-initialised by one call.
#include <gtest/gtest.h>

#include <string>

#include "core/area_registry.h"

namespace {

// Registers one file-level area through the macro, then checks that a single reset restores its
// default member values and that the registry lists it under the variable's name.
struct SampleArea {
  int count = 0;
  double values[3] = {};
};
SampleArea sample_area;
PELLISTO_RESET_AREA(sample_area);

TEST(AreaRegistry, ResetAllAreasValueInitialisesARegisteredArea) {
  // Nonzero values first, so that the zeros below prove the reset.
  sample_area.count = 7;
  sample_area.values[2] = 1.5;
  core::reset_all_areas();
  EXPECT_EQ(sample_area.count, 0);
  EXPECT_EQ(sample_area.values[2], 0.0);
  bool listed = false;
  for (int i = 0; i < core::registered_area_count(); ++i)
    if (std::string(core::registered_area_name(i)) == "sample_area") listed = true;
  EXPECT_TRUE(listed);
}

}  // namespace
