// The bearing methods of the block check as the sample-task tests run them: each method
// with the standard of safety the input check admits for it, the load cases of the checks
// chosen, and the name of a test of one method.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/types.h"

namespace test_support {

struct BlockMethodCase {
  int32 method, standard;
};

// Methods 1 to 9 with their standards; method 7 is admitted with no standard for the bearing
// and sliding checks and so runs the overturning check alone.
std::vector<BlockMethodCase> every_block_method();
// The method and its standard into the task, load case, situation and class 1 for every
// check; for method 7 the bearing and sliding checks off.
void select_block_method(const BlockMethodCase& c);
// "method_<n>".
std::string block_method_name(const ::testing::TestParamInfo<BlockMethodCase>& info);

}  // namespace test_support
