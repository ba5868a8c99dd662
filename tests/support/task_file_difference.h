// Where two task files first differ, for a failure's text.
#pragma once

#include <string>

namespace test_support {

// "same" for equal bytes; else the record and the word in it where they first differ, both
// words as a real and as an integer, or the two lengths.
std::string task_file_difference(const std::string& a, const std::string& b);

}  // namespace test_support
