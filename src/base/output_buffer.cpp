// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/output_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "base/file_writing.h"

namespace saturnchart {

namespace {

int flushedDescriptor(std::FILE* out) {
  std::fflush(out);
  return fileno(out);
}

}  // namespace

OutputBuffer::OutputBuffer(std::FILE* out, std::string name)
    : fd_(flushedDescriptor(out)), name_(std::move(name)) {
  struct stat st;
  regularFile_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  if (regularFile_) {
    const int flags = fcntl(fd_, F_GETFL);
    appending_ = flags >= 0 && (flags & O_APPEND) != 0;
    tableStart_ = appending_ ? st.st_size : lseek(fd_, 0, SEEK_CUR);
  }
  eachLine_ = isatty(fd_) == 1;
}

off_t OutputBuffer::chunkStart() const {
  if (!appending_) return lseek(fd_, 0, SEEK_CUR);
  // Appended: the chunk goes at the file's end, whatever the offset says.
  struct stat st;
  return fstat(fd_, &st) == 0 ? st.st_size : off_t(-1);
}

void OutputBuffer::append(std::string_view text) {
  if (used_ + text.size() > sizeof text_) flush();
  if (text.size() > sizeof text_) {
    writeChunk(text);
    return;
  }
  std::memcpy(text_ + used_, text.data(), text.size());
  used_ += text.size();
  if (eachLine_) flush();
}

void OutputBuffer::flush() {
  if (used_ > 0) writeChunk(std::string_view(text_, used_));
  used_ = 0;
}

// A chunk begins and ends on whole lines: where it begins in a regular file
// is kept, to cut a part written before a failure off again, never below
// where the table began (what the file held before stays).
void OutputBuffer::writeChunk(std::string_view chunk) {
  if (error_ != 0) return;
  off_t start = regularFile_ && tableStart_ >= 0 ? chunkStart() : off_t(-1);
  if (start >= 0 && start < tableStart_) start = tableStart_;
  error_ = writeAll(fd_, chunk);
  if (error_ == 0 || start < 0) return;
  struct stat st;
  if (fstat(fd_, &st) != 0 || st.st_size <= start) return;  // nothing of the chunk went in
  if (ftruncate(fd_, start) == 0 && !appending_) lseek(fd_, start, SEEK_SET);
}

std::string OutputBuffer::message() const {
  return error_ == 0 ? "" : writeFailureText(name_, error_);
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
