// Text for a C stream gathered in a large buffer and written in large pieces.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace saturnchart {

class OutputBuffer {
 public:
  explicit OutputBuffer(std::FILE* out) : out_(out) {}
  ~OutputBuffer() { flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Where to write at most `room` chars (room <= kRoomMax); hand the end of
  // what was written to commit.
  char* reserve(std::size_t room) {
    if (used_ + room > sizeof text_) flush();
    return text_ + used_;
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - text_); }

  void append(std::string_view text);

  // Writes what is gathered to the stream.
  void flush();

  static constexpr std::size_t kRoomMax = 4096;

 private:
  std::FILE* out_;
  std::size_t used_ = 0;
  char text_[1 << 16];
};

// Writes the decimal digits of n (with "-" if negative) at out; gives the end.
char* writeInteger(char* out, long n);

}  // namespace saturnchart
