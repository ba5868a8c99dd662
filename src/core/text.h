// Text helpers for every layer above the kit: the kit's character counting,
// padding and trimming of UTF-8 texts and its CP1252 codec under core:: names.
#pragma once

#include "kit/text.h"

namespace core {

using kit::append_utf8;
using kit::ascii_run_end;
using kit::char_count;
using kit::char_substr;
using kit::cp1252_to_unicode;
using kit::decode_cp1252;
using kit::encode_cp1252;
using kit::equals_ignoring_case;
using kit::fit;
using kit::fits_cp1252;
using kit::is_blank;
using kit::next_code_point;
using kit::pad_right;
using kit::to_lower_ascii;
using kit::trim;
using kit::trim_right;
using kit::unicode_to_cp1252;

}  // namespace core
