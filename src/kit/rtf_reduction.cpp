// The RTF-to-text reduction used to load rich-text entries without a view:
// the shown text and the hidden text of a document, counted in characters.
#include "kit/rtf_reduction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

#include "kit/sys.h"
#include "kit/text.h"

namespace gm {

// Turns plain or RTF text into a RichText, an array of code points with a hidden flag for each,
// and turns that back into UTF-8 with or without the hidden characters. load_rtf_file decodes a
// file first, then is_rtf decides between reduce_rtf and plain_rich_text. reduce_rtf walks the
// source once with a stack of group states: an opening brace copies the current state, a closing
// one drops it, and control words change the top entry. Both ways of building the text keep chars
// and hidden equally long.
RichText plain_rich_text(const std::string& utf8) {
  RichText r;
  std::size_t pos = 0;
  while (pos < utf8.size()) r.chars.push_back(kit::next_code_point(utf8, pos));
  r.hidden.assign(r.chars.size(), false);
  return r;
}

std::string shown_text(const RichText& text) {
  std::string out;
  out.reserve(text.chars.size());
  // hidden may be shorter than chars; characters without a flag count as shown. With 5 characters
  // and 2 flags, the last three are always output.
  const std::size_t flagged = std::min(text.hidden.size(), text.chars.size());
  for (std::size_t i = 0; i < text.chars.size(); ++i) {
    if (i < flagged && text.hidden[i]) continue;
    const char32_t c = text.chars[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      kit::append_utf8(out, c);
    }
  }
  return out;
}

std::string full_text(const RichText& text) {
  std::string out;
  for (char32_t c : text.chars) kit::append_utf8(out, c);
  return out;
}

namespace {

// Copied at each "{", so an inner group inherits hidden, skip and uc, and whatever it changes ends
// with its "}".
struct GroupState {
  bool hidden = false;
  bool skip = false;  // a destination whose text is not shown (tables, pictures, \*)
  int uc = 1;         // characters to skip after \uN
};

// The match is exact and case-sensitive. reduce_rtf asks only for the first word of a group, so
// the same word further on skips nothing.
bool is_skipped_destination(std::string_view word) {
  static constexpr std::string_view names[] = {"fonttbl",
                                               "colortbl",
                                               "stylesheet",
                                               "info",
                                               "pict",
                                               "object",
                                               "header",
                                               "footer",
                                               "headerl",
                                               "headerr",
                                               "footerl",
                                               "footerr",
                                               "xmlnstbl",
                                               "listtable",
                                               "listoverridetable",
                                               "rsidtbl",
                                               "generator",
                                               "themedata",
                                               "colorschememapping",
                                               "latentstyles",
                                               "datastore",
                                               "fldinst"};
  for (std::string_view n : names)
    if (word == n) return true;
  return false;
}

}  // namespace

// Gives code outside this file the same list that reduce_rtf uses.
bool is_skipped_rtf_destination(const std::string& word) { return is_skipped_destination(word); }

RichText reduce_rtf(const std::string& rtf) {
  // The bytes that end a run of text.
  static constexpr std::array<bool, 256> ends_text_run = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {'\\', '{', '}', '\r', '\n'}) ends[c] = true;
    return ends;
  }();
  RichText out;
  std::vector<GroupState> stack{GroupState{}};
  int skip_chars = 0;  // fallback characters after \uN still to skip
  // Adds to chars and hidden together, which keeps them in step. Inside a skipped destination it
  // returns before skip_chars is counted down.
  auto emit = [&](char32_t c) {
    if (stack.back().skip) return;
    if (skip_chars > 0) {
      --skip_chars;
      return;
    }
    out.chars.push_back(c);
    out.hidden.push_back(stack.back().hidden);
  };
  std::size_t i = 0;
  const std::size_t n = rtf.size();
  bool group_start = false;  // just after "{": a destination word may follow
  while (i < n) {
    char ch = rtf[i];
    if (ch == '{') {
      stack.push_back(stack.back());
      group_start = true;
      ++i;
      continue;
    }
    if (ch == '}') {
      // The outermost state is never popped, so a surplus "}" cannot leave stack.back() without an
      // entry.
      if (stack.size() > 1) stack.pop_back();
      group_start = false;
      skip_chars = 0;
      ++i;
      continue;
    }
    // Line breaks in the source are layout, not text. group_start is left alone, so a destination
    // word on the line after "{" is still recognised.
    if (ch == '\r' || ch == '\n') {
      ++i;
      continue;
    }
    if (ch != '\\') {
      group_start = false;
      std::size_t start = i;
      while (i < n && !ends_text_run[static_cast<unsigned char>(rtf[i])]) ++i;
      // i already stands behind the run, so the skipped text is passed over in one go.
      if (stack.back().skip) continue;
      // The run's characters, all in the same group: those still owed to a "\uN" are dropped,
      // the others appended together with their one hidden flag.
      std::string_view run = std::string_view(rtf).substr(start, i - start);
      std::size_t p = 0;
      while (skip_chars > 0 && p < run.size()) {
        kit::next_code_point(run, p);
        --skip_chars;
      }
      while (p < run.size()) {
        const std::size_t ascii_end = kit::ascii_run_end(run, p);
        // No ASCII at p, so one multi-byte character is decoded and the search for ASCII starts
        // again behind it.
        if (ascii_end == p) {
          out.chars.push_back(kit::next_code_point(run, p));
          continue;
        }
        // ASCII bytes are their own code points.
        const std::size_t at = out.chars.size();
        out.chars.resize(at + (ascii_end - p));
        std::transform(run.begin() + static_cast<std::ptrdiff_t>(p),
                       run.begin() + static_cast<std::ptrdiff_t>(ascii_end),
                       out.chars.begin() + static_cast<std::ptrdiff_t>(at),
                       [](char c) { return static_cast<char32_t>(static_cast<unsigned char>(c)); });
        p = ascii_end;
      }
      // resize fills only the new places: with 2 characters before and a run of 3, flags 2 to 4
      // get this group's value. This needs both arrays to have been equally long before the run.
      out.hidden.resize(out.chars.size(), stack.back().hidden);
      continue;
    }
    // A control symbol or word.
    ++i;
    // A lone backslash at the very end has no symbol or word to read.
    if (i >= n) break;
    char c = rtf[i];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++i;
      bool was_start = group_start;
      group_start = false;
      switch (c) {
        case '\\':
          emit(U'\\');
          break;
        case '{':
          emit(U'{');
          break;
        case '}':
          emit(U'}');
          break;
        case '~':
          emit(U'\u00A0');
          break;
        case '_':
          emit(U'\u2011');
          break;
        case '-':
          break;
        case '*':
          // Counts only right after "{"; the whole group, with the groups inside it, then gives no
          // text.
          if (was_start) stack.back().skip = true;
          break;
        case '\'': {
          if (i + 2 <= n) {
            std::string hex = rtf.substr(i, 2);
            i += 2;
            char* end = nullptr;
            long v = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) emit(kit::cp1252_to_unicode(static_cast<unsigned char>(v)));
          }
          break;
        }
        default:
          break;
      }
      continue;
    }
    std::size_t start = i;
    while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
    const std::string_view word = std::string_view(rtf).substr(start, i - start);
    bool has_param = false;
    long param = 0;
    if (i < n && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
      std::size_t ps = i;
      if (rtf[i] == '-') ++i;
      while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
      std::string digits = rtf.substr(ps, i - ps);
      // A minus without digits is consumed but is no parameter. "\li-360" gives the word li with
      // -360.
      has_param = digits != "-";
      param = has_param ? std::strtol(digits.c_str(), nullptr, 10) : 0;
    }
    // Just one blank is taken, so of two blanks after a word the second is text.
    if (i < n && rtf[i] == ' ') ++i;  // the delimiter belongs to the word
    bool was_start = group_start;
    group_start = false;
    // g stays valid through the branches below, as none of them pushes or pops a group. Words that
    // match no branch give no text.
    GroupState& g = stack.back();
    if (was_start && is_skipped_destination(word)) {
      g.skip = true;
    } else if (word == "v") {
      // \v and \v1 hide what follows, \v0 shows it again.
      g.hidden = !has_param || param != 0;
    } else if (word == "plain") {
      g.hidden = false;
    } else if (word == "par" || word == "line" || word == "sect") {
      emit(U'\n');
    } else if (word == "page") {
      emit(U'\f');
    } else if (word == "tab") {
      emit(U'\t');
    } else if (word == "cell") {
      // Cells end in a tab and rows in a newline: "a\cell b\cell\row" becomes a, tab, b, tab,
      // newline.
      emit(U'\t');
    } else if (word == "row") {
      emit(U'\n');
    } else if (word == "bullet") {
      emit(U'\u2022');
    } else if (word == "emdash") {
      emit(U'\u2014');
    } else if (word == "endash") {
      emit(U'\u2013');
    } else if (word == "lquote") {
      emit(U'\u2018');
    } else if (word == "rquote") {
      emit(U'\u2019');
    } else if (word == "ldblquote") {
      emit(U'\u201C');
    } else if (word == "rdblquote") {
      emit(U'\u201D');
    } else if (word == "uc" && has_param) {
      g.uc = static_cast<int>(param);
    } else if (word == "u" && has_param) {
      // The parameter is a signed 16-bit number, so larger values arrive negative: -3913 + 65536 =
      // 61623.
      long cp = param < 0 ? param + 65536 : param;
      emit(static_cast<char32_t>(cp));
      // Set after emit, which would otherwise swallow the character itself as a fallback.
      skip_chars = g.uc;
    } else if (word == "bin" && has_param && param > 0) {
      i += static_cast<std::size_t>(param);  // binary data is never text
    }
  }
  return out;
}

// Tests the very start only; text with a blank before the brace is loaded as plain text.
bool is_rtf(const std::string& text) { return text.rfind("{\\rtf", 0) == 0; }

// On a failed read, text and source keep their old values. On success source holds the decoded
// text, markup included, and text is built from it.
bool load_rtf_file(const std::filesystem::path& path, RichText& text, std::string& source) {
  std::string bytes;
  if (!sys::read_file(path, bytes)) return false;
  source = kit::decode_cp1252(bytes);
  text = is_rtf(source) ? reduce_rtf(source) : plain_rich_text(source);
  return true;
}

}  // namespace gm
