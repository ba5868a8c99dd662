// Golden files: what a test writes to disk compared byte for byte with a file
// kept beside the tests, so that a change in layout shows as a diff. With
// PELLISTO_UPDATE_GOLDEN=1 in the environment the golden file is written instead.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// Success when `bytes` equal the golden file tests/<relative>. A difference names the
// first differing byte and its line, and leaves the bytes written now in the test run's
// temporary folder (golden/<relative>); a missing golden file fails as well. The path of
// that temporary folder is written as "$TEMP" in both.
::testing::AssertionResult matches_golden(const std::string& written, const std::string& relative);

}  // namespace test_support
