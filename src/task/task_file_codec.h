// One walk over the task file's records serves the writer and the reader: the
// codec either writes the fields it is handed or reads the file into them, so
// both sides follow the same layout, record for record.
#pragma once

#include <cstddef>
#include <string>

#include "core/types.h"
#include "task/framed_records.h"
#include "task/task_file.h"

namespace task {

// Thrown while reading: the file ends before a record, or a record is damaged
// (length markers disagree, or its length is not the layout's).
struct FileEnds {};
// Thrown while reading: a count or enumerated value the records cannot hold, or a
// real that is not a finite number.
struct BadValue {
  const char* what;
};
// Thrown while reading: the final surface of the file has no points, so the
// rest of the file is not read.
struct StopReading {};

class TaskFileCodec {
 public:
  explicit TaskFileCodec(RecordWriter& writer) : writer_(&writer) {}
  explicit TaskFileCodec(RecordReader& reader) : reader_(&reader) {}

  bool reading() const { return reader_ != nullptr; }

  // One record of `length` payload bytes whose items `items` hands to i4, r4, text.
  template <typename Items>
  void record(int length, Items&& items) {
    begin(length);
    items();
    end(length);
  }

  void i4(int32& value);
  void r4(real& value);
  void text(std::string& value, int n);
  // A count: read values outside lo..hi are refused (BadValue).
  void count(int32& value, int lo, int hi, const char* what);
  // Items the writer takes from elsewhere and the reader drops.
  void i4_out(int32 value);
  void r4_out(real value);

  // The writer notes where the core records and each group end.
  void mark_core_end();
  void mark_group_end(int group);
  TaskFileLayout layout;

 private:
  void begin(int length);
  void end(int length);
  real read_finite();
  void write_real(real value);

  RecordWriter* writer_ = nullptr;
  RecordReader* reader_ = nullptr;
};

// The walks. The reader's own rules between records are applied inside them
// where they depend on the order of the records.
void walk_header(TaskFileCodec& c);
void walk_core_records(TaskFileCodec& c);
// One appended group, 1..18.
void walk_group(TaskFileCodec& c, int group);

}  // namespace task
