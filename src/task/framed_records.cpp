// Byte-level writing and reading of framed records: little-endian lengths,
// integers and singles, CP1252 texts.
#include "task/framed_records.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

#include "core/text.h"

namespace task {

namespace {

// Shifting the value rather than copying its memory gives the same byte order on every host:
// 0x01020304 goes out as 04 03 02 01.
void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

// Does no bounds check, so callers must first make sure that four bytes exist from `at`. The cast
// to unsigned char keeps a byte such as 0x80 from sign-extending into the higher bytes.
std::uint32_t get_u32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

}  // namespace

// Items collected but not yet framed by end_record() are dropped here.
void RecordWriter::begin_record() { payload_.clear(); }

void RecordWriter::i4(int32 value) { put_u32(payload_, static_cast<std::uint32_t>(value)); }

void RecordWriter::r4(real value) { put_u32(payload_, std::bit_cast<std::uint32_t>(value)); }

void RecordWriter::text(std::string_view utf8, int n) {
  std::string bytes = core::encode_cp1252(core::fit(utf8, n));
  // Every character takes one CP1252 byte, so the fitted text is n bytes long.
  bytes.resize(static_cast<std::size_t>(n), ' ');
  payload_ += bytes;
}

void RecordWriter::end_record() {
  // Counts the payload alone, without the markers: a single integer gives length 4 and adds 12
  // bytes to out_.
  const auto length = static_cast<std::uint32_t>(payload_.size());
  put_u32(out_, length);
  out_ += payload_;
  put_u32(out_, length);
  payload_.clear();
  ++record_count_;
}

void RecordWriter::i4_record(int32 value) {
  begin_record();
  i4(value);
  end_record();
}

void RecordWriter::r4_record(real value) {
  begin_record();
  r4(value);
  end_record();
}

void RecordWriter::i4_record(std::initializer_list<int32> values) {
  begin_record();
  for (const int32 v : values) i4(v);
  end_record();
}

void RecordWriter::r4_record(std::initializer_list<real> values) {
  begin_record();
  for (const real v : values) r4(v);
  end_record();
}

void RecordWriter::text_record(std::string_view utf8, int n) {
  begin_record();
  text(utf8, n);
  end_record();
}

bool RecordReader::next_record(int length) {
  const std::size_t left = bytes_.size() - position_;
  // The 8 bytes are the two length markers; a record with an empty payload is never accepted.
  if (length <= 0 || left < 8) return false;
  const std::uint32_t lead = get_u32(bytes_, position_);
  if (lead != static_cast<std::uint32_t>(length)) return false;
  // Must come before the trailing marker is read, which would otherwise lie outside the bytes.
  // With lead 4, at least 12 bytes must be left.
  if (left - 8 < lead) return false;
  const std::uint32_t trail = get_u32(bytes_, position_ + 4 + lead);
  if (trail != lead) return false;
  // State changes only from here on, after every check has passed. The payload is a view into the
  // caller's buffer, which must outlive the reader.
  payload_ = bytes_.substr(position_ + 4, lead);
  item_ = 0;
  position_ += 8 + lead;
  ++records_read_;
  return true;
}

int32 RecordReader::i4() {
  // Before the first accepted record the payload is empty, so this throws too.
  if (item_ + 4 > payload_.size()) throw std::logic_error("record item beyond its payload");
  const std::uint32_t v = get_u32(payload_, item_);
  item_ += 4;
  return static_cast<int32>(v);
}

real RecordReader::r4() {
  if (item_ + 4 > payload_.size()) throw std::logic_error("record item beyond its payload");
  const std::uint32_t v = get_u32(payload_, item_);
  item_ += 4;
  return std::bit_cast<real>(v);
}

std::string RecordReader::text(int n) {
  // The sign is tested first because a negative n would become a huge size in the cast.
  if (n < 0 || item_ + static_cast<std::size_t>(n) > payload_.size())
    throw std::logic_error("record item beyond its payload");
  const std::string_view raw = payload_.substr(item_, static_cast<std::size_t>(n));
  // Moves on by the full field width, however short the trimmed text is, so the next item starts
  // in its place.
  item_ += static_cast<std::size_t>(n);
  return core::trim_right(core::decode_cp1252(raw));
}

}  // namespace task
