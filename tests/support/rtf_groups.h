// The group structure of a written RTF document: whether it is whole, and if not,
// why, so that a test names the fault of a document it finds broken.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// Why the RTF document at `path` is not whole: missing, not starting with a group, a
// group closed that was not open, or groups left open at its end; empty when it is
// whole. An escaped brace or backslash is text.
std::string rtf_group_fault(const std::filesystem::path& path);

}  // namespace test_support
