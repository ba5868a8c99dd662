// Text helpers of the lowest layer: texts are UTF-8 in memory and counted in
// characters, not bytes; files hold CP1252, converted by the one codec here.
// The layers above reach them as core:: names through core/text.h.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// Number of characters (code points) of a UTF-8 text.
int char_count(std::string_view utf8);

// The characters [first, first + count) of a UTF-8 text, 0-based, clipped to the text.
std::string char_substr(std::string_view utf8, int first, int count = -1);

// Pads with blanks or cuts to exactly n characters.
std::string fit(std::string_view utf8, int n);

// Pads with blanks to at least n characters; never cuts.
std::string pad_right(std::string_view utf8, int n);

// The text without trailing blanks and zero characters.
std::string trim_right(std::string_view utf8);

// The text without leading and trailing blanks and zero characters.
std::string trim(std::string_view utf8);

// True when the text is empty or holds only blanks and zero characters.
bool is_blank(std::string_view utf8);

// Case-insensitive equality for ASCII letters (registry names, endings).
bool equals_ignoring_case(std::string_view a, std::string_view b);
std::string to_lower_ascii(std::string_view s);

// CP1252 bytes to UTF-8. The five bytes CP1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the C1 code points of the same value, so a
// foreign file round-trips through encode_cp1252.
std::string decode_cp1252(std::string_view bytes);

// UTF-8 to CP1252 bytes. A character CP1252 cannot hold becomes '?', and
// *ok (when given) is set to false; invalid UTF-8 bytes count likewise.
std::string encode_cp1252(std::string_view utf8, bool* ok = nullptr);

// True when every character of the text has a CP1252 byte.
bool fits_cp1252(std::string_view utf8);

// One CP1252 byte to its code point, and back (-1 when there is none).
char32_t cp1252_to_unicode(unsigned char byte);
int unicode_to_cp1252(char32_t cp);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t cp);

// Decodes the code point at pos and advances pos; invalid bytes give U+FFFD and advance by one.
char32_t next_code_point(std::string_view utf8, std::size_t& pos);
// The end of the run of ASCII bytes from pos: the first byte at or after pos that is not
// ASCII, or the text's size.
std::size_t ascii_run_end(std::string_view text, std::size_t pos);

}  // namespace kit
