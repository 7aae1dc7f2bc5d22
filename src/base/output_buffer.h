// SPDX-License-Identifier: GPL-3.0-or-later
// Text for a C stream gathered in a large buffer and written in large
// pieces of whole lines, every write checked.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace saturnchart {

// The buffer goes out when it is full, on flush, and after every commit
// when the stream is a terminal; what is committed or appended must end on
// a whole line. A write that fails is kept (the first) and nothing more is
// written; when the stream is a regular file, what that write put in is cut
// off again, so that the file ends on a whole line. A file appended to
// (O_APPEND) is never cut below the size it had when the buffer was made.
class OutputBuffer {
 public:
  // Anything out has buffered is written first; the buffer then writes
  // through out's file descriptor. name: for messages ("standard output").
  explicit OutputBuffer(std::FILE* out, std::string name = "standard output");
  ~OutputBuffer() { flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Where to write at most `room` chars (room <= kRoomMax); hand the end of
  // what was written to commit.
  char* reserve(std::size_t room) {
    if (used_ + room > sizeof text_) flush();
    return text_ + used_;
  }
  void commit(const char* end) {
    used_ = static_cast<std::size_t>(end - text_);
    if (eachLine_) flush();
  }

  void append(std::string_view text);

  // Writes what is gathered to the stream.
  void flush();

  bool good() const { return error_ == 0; }
  int error() const { return error_; }  // errno of the write that failed, 0 for none
  // "cannot write NAME: REASON"; empty when good, and for a closed pipe.
  std::string message() const;

  static constexpr std::size_t kRoomMax = 4096;

 private:
  void writeChunk(std::string_view chunk);
  off_t chunkStart() const;  // where the next chunk goes in the regular file; -1 unknown

  int fd_;
  std::string name_;
  int error_ = 0;
  bool eachLine_ = false;  // a terminal: every commit at once
  bool regularFile_ = false;
  bool appending_ = false;  // opened with O_APPEND: every write goes at the end
  off_t tableStart_ = -1;   // regular file: where the first chunk went, or its size when appending
  std::size_t used_ = 0;
  char text_[1 << 16];
};

// Writes the decimal digits of n (with "-" if negative) at out; gives the end.
char* writeInteger(char* out, long n);

}  // namespace saturnchart
