// Output text file records and the report writers' text helpers.
#include "core/output_texts.h"

#include <algorithm>
#include <vector>

#include "core/data_folders.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "kit/gm_notices.h"
#include "kit/sys.h"

namespace core {

namespace {

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Gives one element per character, so the positions and the count in apply_colour_markup are
// characters, not UTF-8 bytes.
std::u32string to_u32(std::string_view utf8) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) out.push_back(next_code_point(utf8, pos));
  return out;
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

void append_ascii(std::u32string& out, std::string_view ascii) {
  for (char c : ascii) out.push_back(static_cast<char32_t>(c));
}

}  // namespace

std::filesystem::path output_text_file_path() { return family_data_folder() / "kvltexte.rnd"; }

bool read_output_text(int32 record, std::string& text, int32& length) {
  // The sign is ignored: -5 reads the same record as 5, from byte 320 on.
  const int32 n = record < 0 ? -record : record;
  char bytes[output_text_record_length];
  // Record 0 is no record: it reads as blanks, as does a short or missing one.
  const std::int64_t got = sys::read_file_at(output_text_file_path(),
                                             n >= 1 ? static_cast<std::uint64_t>(n - 1) * output_text_record_length : 0,
                                             bytes, n >= 1 ? sizeof bytes : 0);
  if (got < 0) {
    gm::display_error_box("Fehler beim Datei öffenen", "Die Datei kvltexte.rnd konnte nicht gefunden werden.");
    raise_run_status(1);
    return false;
  }
  // Only the first got bytes were set by the read; the rest of the buffer is uninitialised and
  // must be blanked before it is decoded.
  std::fill(bytes + got, bytes + sizeof bytes, ' ');
  // Padding comes before decoding because one CP1252 byte is one character; afterwards an umlaut
  // takes two bytes and the byte length no longer tells the 80 characters.
  text = decode_cp1252(std::string_view(bytes, sizeof bytes));
  length = trimmed_length(text);
  return true;
}

// An empty part counts as contained in any text, even an empty one.
bool contains_text(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  return text.find(part) != std::string_view::npos;
}

void apply_decimal_comma(std::string& text) {
  const std::size_t n = trim_right(text).size();
  // A point is converted only between a digit before it and a character after it, which takes at
  // least three characters.
  if (char_count(std::string_view(text).substr(0, n)) < 3) return;
  bool converted = false;
  // Byte positions suffice: the characters tested are ASCII, and no byte of a
  // multi-byte character is a point, a digit, a blank or a brace.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (text[i] != '.' || !is_digit(static_cast<unsigned char>(text[i - 1]))) continue;
    const char after = text[i + 1];
    // Each point between two digits is converted, not just the first: "1.2.3" becomes "1,2,3".
    if (is_digit(static_cast<unsigned char>(after))) {
      text[i] = ',';
      converted = true;
    } else if (converted && (after == ' ' || after == '{' || after == '}')) {
      // The flag depends on points further left only: "1.5 3. x" becomes "1,5 3, x", but in "3.
      // 1.5" the first point stays.
      text[i] = ',';
    }
  }
}

void apply_colour_markup(std::string& text, int32 count) {
  const std::u32string input = to_u32(text);
  const std::size_t n = std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), input.size());
  // The result grows as needed: every group adds six characters.
  std::u32string result;
  result.reserve(n + 64);
  int open_groups = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const char32_t c = input[j];
    // A "{" among the first two characters is copied and opens no group; a "}" met while no group
    // is open is copied as well.
    if (c == U'{' && j >= 2) {
      append_ascii(result, " {\\cf2 ");
      ++open_groups;
    } else if (c == U'}' && open_groups > 0) {
      append_ascii(result, " }");
      --open_groups;
    } else {
      result.push_back(c);
    }
  }
  if (open_groups > 0) result.push_back(U'}');

  const std::size_t first_mark = result.find(U'\x01');
  if (first_mark != std::u32string::npos) {
    result[first_mark] = U' ';
    bool closed = false;
    for (char32_t& c : result) {
      if (c == U'\x02') {
        c = U'}';
        closed = true;
      }
    }
    std::u32string marked;
    // The colour group starts before the whole text, not at the mark: "A", code 1, "B", code 2,
    // "C" becomes "{\cf6 A B}C".
    append_ascii(marked, "{\\cf6 ");
    marked += result;
    // Without a code 2 the group ends with the text; trailing blanks and null characters go first,
    // so the brace follows the last visible character.
    if (!closed) {
      while (!marked.empty() && (marked.back() == U' ' || marked.back() == U'\0')) marked.pop_back();
      marked.push_back(U'}');
    }
    result = marked;
  }
  text = to_utf8(result);
}

}  // namespace core
