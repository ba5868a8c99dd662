// Character counting, padding and trimming of UTF-8 texts, and the CP1252 codec.
#include "kit/text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kit {

namespace {

// Code points of the CP1252 bytes 0x80..0x9F; the undefined ones map to themselves.
constexpr std::array<char32_t, 32> kHighTable = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Continuation bytes have the form 10xxxxxx, so the mask keeps the top two bits: 0x82 & 0xC0 is
// 0x80, while the lead byte 0xE2 gives 0xC0.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool is_pad(char c) { return c == ' ' || c == '\0'; }

}  // namespace

// The lead byte sets the length and the first payload bits, and each continuation byte adds six
// more. pos must be below s.size(), as s[pos] is read unchecked. Every path moves pos forward by
// at least one, which is what ends the loops of char_count and encode_cp1252.
char32_t next_code_point(std::string_view s, std::size_t& pos) {
  const auto c0 = static_cast<unsigned char>(s[pos]);
  int len = 0;
  char32_t cp = 0;
  if (c0 < 0x80) {
    ++pos;
    return c0;
  } else if ((c0 & 0xE0) == 0xC0) {
    len = 2;
    cp = c0 & 0x1F;
  } else if ((c0 & 0xF0) == 0xE0) {
    len = 3;
    cp = c0 & 0x0F;
  } else if ((c0 & 0xF8) == 0xF0) {
    len = 4;
    cp = c0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text is rejected before its missing bytes are read.
  if (pos + len > s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i < len; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if (!is_continuation(c)) {
      ++pos;
      return 0xFFFD;
    }
    // For the bytes E2 82 AC, cp goes from 0x02 to 0x82 to 0x20AC, the euro sign.
    cp = (cp << 6) | (c & 0x3F);
  }
  // A value that a shorter sequence could hold is refused, so each code point has one accepted
  // spelling: C0 80 would otherwise decode to 0.
  const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += len;
  return cp;
}

// Picks the shortest form for cp, the counterpart of next_code_point: 0x20AC is below 0x10000 and
// becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t ascii_run_end(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  // Eight bytes at a time while none of them has its high bit set.
  while (end + 8 <= text.size()) {
    // memcpy reads the word at any alignment, and the mask tests all eight bytes alike, so byte
    // order does not matter.
    std::uint64_t word;
    std::memcpy(&word, text.data() + end, sizeof word);
    // The word only tells that a high bit is among its eight bytes; the byte loop below finds
    // which one.
    if ((word & 0x8080808080808080ULL) != 0) break;
    end += 8;
  }
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end;
}

namespace {

// Moves pos past one character; an ASCII byte is one without decoding.
void skip_char(std::string_view s, std::size_t& pos) {
  if (static_cast<unsigned char>(s[pos]) < 0x80) {
    ++pos;
  } else {
    next_code_point(s, pos);
  }
}

}  // namespace

int char_count(std::string_view s) {
  int n = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    skip_char(s, pos);
    ++n;
  }
  return n;
}

// Both loops stop at the end of the text, so a first beyond it gives an empty string, and a
// negative first acts as 0. In a text of characters 1, 2, 3 and 1 bytes long, first 1 and count 2
// give bytes 1 to 5.
std::string char_substr(std::string_view s, int first, int count) {
  std::size_t pos = 0;
  for (int i = 0; i < first && pos < s.size(); ++i) skip_char(s, pos);
  const std::size_t begin = pos;
  // A negative count, the default, means everything up to the end.
  if (count < 0) return std::string(s.substr(begin));
  for (int i = 0; i < count && pos < s.size(); ++i) skip_char(s, pos);
  return std::string(s.substr(begin, pos - begin));
}

std::string fit(std::string_view s, int n) {
  // A negative n is raised to 0 here, because char_substr would take it as "to the end" and return
  // the whole text.
  std::string out = char_substr(s, 0, n < 0 ? 0 : n);
  const int have = char_count(out);
  if (have < n) out.append(static_cast<std::size_t>(n - have), ' ');
  return out;
}

std::string pad_right(std::string_view s, int n) {
  std::string out(s);
  const int have = char_count(out);
  if (have < n) out.append(static_cast<std::size_t>(n - have), ' ');
  return out;
}

// Going back byte by byte cannot split a character, since every byte of a multi-byte one is 0x80
// or above and so never a pad.
std::string trim_right(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && is_pad(s[end - 1])) --end;
  return std::string(s.substr(0, end));
}

std::string trim(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size() && is_pad(s[begin])) ++begin;
  return trim_right(s.substr(begin));
}

bool is_blank(std::string_view s) {
  for (char c : s)
    if (!is_pad(c)) return false;
  return true;
}

std::string to_lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  // Lowering keeps the byte count, so texts of different sizes cannot match and the two copies are
  // spared.
  if (a.size() != b.size()) return false;
  return to_lower_ascii(a) == to_lower_ascii(b);
}

char32_t cp1252_to_unicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
  return byte;
}

// Outside 0x80..0x9F code point and byte are equal. The rest is searched in the table: 0x20AC
// stands at index 0 and gives byte 0x80, whereas code point 0x80 is not in it and gives -1.
int unicode_to_cp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighTable.size(); ++i)
    if (kHighTable[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

std::string decode_cp1252(std::string_view bytes) {
  std::string out;
  // A high byte grows to two or three bytes, so this is a guess for mostly ASCII text; the string
  // grows further if needed.
  out.reserve(bytes.size() + bytes.size() / 8);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A run of ASCII bytes is its own UTF-8.
    const std::size_t end = ascii_run_end(bytes, pos);
    out.append(bytes, pos, end - pos);
    if (end == bytes.size()) break;
    append_utf8(out, cp1252_to_unicode(static_cast<unsigned char>(bytes[end])));
    pos = end + 1;
  }
  return out;
}

std::string encode_cp1252(std::string_view utf8, bool* ok) {
  std::string out;
  // Each step reads at least one byte and writes exactly one, so the result never outgrows the
  // input.
  out.reserve(utf8.size());
  bool all = true;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t before = pos;
    const char32_t cp = next_code_point(utf8, pos);
    const bool invalid = cp == 0xFFFD && !(pos - before == 3);
    const int b = invalid ? -1 : unicode_to_cp1252(cp);
    if (b < 0) {
      out += '?';
      all = false;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (ok) *ok = all;
  return out;
}

// The encoded text is dropped and only the flag counts, so a '?' already in the text does not make
// it fail.
bool fits_cp1252(std::string_view utf8) {
  bool ok = true;
  encode_cp1252(utf8, &ok);
  return ok;
}

}  // namespace kit
