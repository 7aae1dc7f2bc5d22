#include "base/output_buffer.h"

#include <cstring>

namespace saturnchart {

void OutputBuffer::append(std::string_view text) {
  if (used_ + text.size() > sizeof text_) flush();
  if (text.size() > sizeof text_) {
    std::fwrite(text.data(), 1, text.size(), out_);
    return;
  }
  std::memcpy(text_ + used_, text.data(), text.size());
  used_ += text.size();
}

void OutputBuffer::flush() {
  if (used_ > 0) std::fwrite(text_, 1, used_, out_);
  used_ = 0;
}

char* writeInteger(char* out, long n) {
  unsigned long magnitude =
      n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  if (n < 0) *out++ = '-';
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

}  // namespace saturnchart
