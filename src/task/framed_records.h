// Framed records of the task and export files: each record is its payload
// between two copies of the payload length (32-bit little-endian); items are
// little-endian integers and singles and blank-padded CP1252 texts.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/types.h"

namespace task {

// Collects the records of one file in memory; the caller writes bytes() out.
class RecordWriter {
 public:
  // Starts a record; items follow, end_record() frames it.
  void begin_record();
  void i4(int32 value);
  void r4(real value);
  // The text cut or blank-padded to n characters and written as n CP1252 bytes.
  void text(std::string_view utf8, int n);
  void end_record();

  // Shorthands for a record of a single item.
  void i4_record(int32 value);
  void r4_record(real value);
  void text_record(std::string_view utf8, int n);
  // A record of several integers, or of several singles, in order.
  void i4_record(std::initializer_list<int32> values);
  void r4_record(std::initializer_list<real> values);

  const std::string& bytes() const { return out_; }
  int record_count() const { return record_count_; }
  std::size_t payload_size() const { return payload_.size(); }

 private:
  std::string out_;
  std::string payload_;
  int record_count_ = 0;
};

// Reads the records of a file held in memory. A record is accepted only when
// both length markers agree, it lies inside the file and its length is the one
// the layout expects; the items are then taken from its payload in order.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

  // Reads the next record, which must hold exactly `length` payload bytes.
  // False when the file ends before it or the record is damaged; the position
  // then stays where it was.
  bool next_record(int length);

  int32 i4();
  real r4();
  // n CP1252 bytes as UTF-8, trailing blanks and zero bytes removed.
  std::string text(int n);

  bool at_end() const { return position_ >= bytes_.size(); }
  std::size_t position() const { return position_; }
  int records_read() const { return records_read_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  std::string_view payload_;
  std::size_t item_ = 0;
  int records_read_ = 0;
};

}  // namespace task
