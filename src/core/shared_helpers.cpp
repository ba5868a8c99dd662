// The significant length of a text and the linear interpolation.
#include "core/shared_helpers.h"

#include "core/text.h"

namespace core {

int32 trimmed_length(std::string_view text) { return char_count(trim_right(text)); }

}  // namespace core
