// The registry as one settings file per key in the user's configuration folder,
// and the other non-drawing routines of the graphics kit: file associations,
// starting commands, the trimmed length of a text.
#include "kit/gino_registry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "kit/sys.h"
#include "kit/text.h"

namespace gino {

namespace fs = std::filesystem;

// ---- Settings files ----------------------------------------------------------------------------

namespace {

// One folder or file name of a key: lower-cased; "/" and a leading "." cannot leave the folder.
std::string key_component(const std::string& part) {
  // Builds one path component, so a slash inside a key part must not reach the file system as a
  // separator, and a zero character must not end the name early.
  std::string out;
  for (char c : kit::to_lower_ascii(part)) {
    if (c == '/')
      out += "%2f";
    else if (c == '\0')
      out += "%00";
    else
      out += c;
  }
  // Only a part that is exactly "." or ".." changes: ".." becomes "%2e.", while ".abc" keeps its
  // dot. Without this such a part would name the current or the parent folder.
  if (out == "." || out == "..") out = "%2e" + out.substr(1);
  return out;
}

// Strict UTF-8 check shared by both directions: escape uses it to decide how to write high bytes,
// read_settings to reject a line. Empty text is valid.
bool valid_utf8(const std::string& s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    // The lead bytes left out cannot start a valid sequence: 0x80..0xBF are continuation bytes,
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards lies beyond U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07u;
    } else {
      return false;
    }
    // The sequence needs extra + 1 bytes from i on; a text cut inside a character fails here,
    // before the loop could read past its end.
    if (n - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A4 starts with cp = 3 and ends as (3 << 6) | 0x24
      // = 0xE4.
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // Rejects overlong forms, surrogates and values above U+10FFFF. Two-byte sequences need no
    // test, because a lead of 0xC2 or more already gives at least 0x80.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

// Escapes backslash, line ends, tab, "=" (in names) and bytes that are not UTF-8 text.
std::string escape(const std::string& text, bool name) {
  std::string out;
  // Decided once for the whole text: a single bad byte makes every high byte go out as \xNN, so
  // the written line is plain ASCII there and passes the UTF-8 check on reading.
  bool utf8 = valid_utf8(text);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '=':
        // read_settings splits a line at its first "=", so one inside a name must be hidden as \e;
        // in a value it can stand as it is.
        if (name)
          out += "\\e";
        else
          out += '=';
        break;
      default:
        if (c < 0x20 || c == 0x7F || (!utf8 && c >= 0x80)) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes escape; false for a malformed escape.
bool unescape(const std::string& text, std::string& out) {
  // The result is built up as the text is read, so after a false return out holds only the part
  // before the bad escape.
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'e':
        out += '=';
        break;
      case 'x': {
        // Here i is at the "x" and both digits must exist: in "\x41" i is 1 and the size 4, so i +
        // 2 = 3 is still inside.
        if (i + 2 >= text.size()) return false;
        int hi = hex_digit(text[i + 1]), lo = hex_digit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

struct Entry {
  std::string name;   // unescaped
  std::string value;  // unescaped
};

// Damage is not all or nothing: the good lines are in entries even when damaged is set, and bytes
// keeps the original content so that it can be saved aside before a rewrite.
struct SettingsFile {
  std::vector<Entry> entries;
  bool exists = false;
  bool damaged = false;     // some line was not name=value text
  bool unreadable = false;  // the file is there, but reading it failed
  std::string bytes;        // the file as read
};

SettingsFile read_settings(const fs::path& file) {
  SettingsFile s;
  const sys::ReadResult read = sys::read_file_bounded(file, sys::largest_whole_file, s.bytes);
  if (read != sys::ReadResult::read) {
    // A file that could not be opened counts as an empty key; any other failed read sets
    // unreadable, which stops create_registry_values from replacing the file.
    s.unreadable = read != sys::ReadResult::not_opened;
    return s;
  }
  s.exists = true;
  std::size_t start = 0;
  while (start < s.bytes.size()) {
    std::size_t nl = s.bytes.find('\n', start);
    std::string line = s.bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? s.bytes.size() : nl + 1;
    // Accepts files with CRLF line ends. A carriage return belonging to a value is written as \r
    // by escape, so none is lost here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t eq = line.find('=');
    Entry e;
    // The test for a missing "=" must come before the substr calls, since npos + 1 wraps to 0.
    // "a=b=c" gives name "a" and value "b=c"; "=x" is damaged.
    if (eq == 0 || eq == std::string::npos || !valid_utf8(line) || line.find('\0') != std::string::npos ||
        !unescape(line.substr(0, eq), e.name) || !unescape(line.substr(eq + 1), e.value)) {
      s.damaged = true;
      continue;
    }
    s.entries.push_back(std::move(e));
  }
  return s;
}

// The first match wins when a name occurs twice. The pointer refers into s.entries and is valid
// only while s lives unchanged.
const Entry* find_entry(const SettingsFile& s, const std::string& name) {
  for (const Entry& e : s.entries)
    if (kit::equals_ignoring_case(e.name, name)) return &e;
  return nullptr;
}

}  // namespace

fs::path registry_key_file(const std::string& padded_key) {
  const std::string key = kit::trim(padded_key);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= key.size()) {
    std::size_t bs = key.find('\\', start);
    std::string part = key.substr(start, bs == std::string::npos ? std::string::npos : bs - start);
    // Leading, trailing and doubled backslashes give empty parts, which are skipped: "\a\\b\"
    // yields a and b.
    if (!part.empty()) parts.push_back(key_component(part));
    if (bs == std::string::npos) break;
    start = bs + 1;
  }
  if (parts.empty()) parts.emplace_back("default");
  fs::path file = sys::config_home() / "pellisto";
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) file /= parts[i];
  // The ending is appended to the name, not exchanged for an extension, so a last part "a.b"
  // becomes "a.b.conf".
  file /= parts.back() + ".conf";
  return file;
}

std::int32_t enq_registry_value(std::int32_t /*root*/, const std::string& key, const std::string& name,
                                std::string& text, std::int32_t length) {
  SettingsFile s = read_settings(registry_key_file(key));
  // An unreadable file has no entries, so its values are reported as missing, with result 1.
  const Entry* e = find_entry(s, kit::trim_right(name));
  std::string value = e != nullptr ? e->value : std::string();
  text = length >= 0 ? kit::fit(value, length) : value;
  return e != nullptr ? 0 : 1;
}

std::int32_t create_registry_value(std::int32_t root, const std::string& key, const std::string& name,
                                   std::int32_t /*kind*/, const std::string& text) {
  return create_registry_values(root, key, {{name, text}});
}

std::int32_t create_registry_values(std::int32_t /*root*/, const std::string& key,
                                    const std::vector<std::pair<std::string, std::string>>& values) {
  // All names are checked before the disk is touched, so one blank name rejects the whole call
  // with 2 and nothing is written.
  for (const auto& [name, text] : values)
    if (kit::trim_right(name).empty()) return 2;
  fs::path file = registry_key_file(key);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return 1;
  SettingsFile s = read_settings(file);
  // Its values would be lost with a file written without them.
  if (s.unreadable) return 1;
  if (s.damaged) {
    // Keep the damaged file for a person to look at; only its good lines are carried over.
    fs::path bad = file;
    bad += ".bad";
    // Without the copy the rewrite below would destroy the bad lines for good, so a failed copy
    // ends the call with the settings file untouched.
    if (!sys::write_file_atomically(bad, s.bytes)) return 1;
  }
  // Each value in turn: it replaces the first line of its name and drops the later ones, or is
  // added at the end.
  std::vector<Entry> entries = std::move(s.entries);
  // Setting a to 9 in A=1, b=2, a=3 gives a=9, b=2: the entry keeps its place but takes the new
  // spelling. Each pair works on the result of the one before, so of two pairs with the same name
  // the later text stays.
  for (const auto& [name, text] : values) {
    const std::string wanted = kit::trim_right(name);
    bool written = false;
    std::vector<Entry> next;
    next.reserve(entries.size() + 1);
    for (Entry& e : entries) {
      if (kit::equals_ignoring_case(e.name, wanted)) {
        if (written) continue;  // one line per name
        next.push_back(Entry{wanted, text});
        written = true;
      } else {
        next.push_back(std::move(e));
      }
    }
    if (!written) next.push_back(Entry{wanted, text});
    entries = std::move(next);
  }
  // The file is rebuilt from the entries alone, so blank lines and "#" lines of the old file are
  // not carried over.
  std::string out;
  for (const Entry& e : entries) out += escape(e.name, true) + "=" + escape(e.value, false) + "\n";
  return sys::write_file_atomically(file, out) ? 0 : 1;
}

// ---- Programs ----------------------------------------------------------------------------------

void get_file_association(const std::string& ending, std::string& command, std::int32_t length) {
  std::string assoc = sys::file_association(ending);
  // A length of 0 or less returns the command unpadded and uncut, unlike enq_registry_value, where
  // only a negative length does.
  command = length > 0 ? kit::fit(assoc, length) : assoc;
}

std::int32_t execute_sys_command(const std::vector<std::string>& argv, std::int32_t wait, std::int32_t /*flags*/) {
  if (argv.empty()) return -1;
  // The program's result is passed on unchanged, so an exit code of -1 would look the same as a
  // failed start. Any wait value other than 1 takes the detached path below.
  if (wait == 1) return sys::run_program(argv);
  return sys::start_program(argv) ? 0 : -1;
}

// ---- Texts -------------------------------------------------------------------------------------

std::int32_t true_len(const std::string& text) { return kit::char_count(kit::trim_right(text)); }

}  // namespace gino
