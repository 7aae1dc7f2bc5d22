// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/stop_signals.h"

namespace saturnchart {

namespace {

// The folder part of a path ("." for none) and the rest.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a link names, when path is a link that resolves; else path.
std::string linkTarget(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string target = real;
  std::free(real);
  return target;
}

// Straight into a device or pipe: there is no old file to keep.
int writeInto(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = writeAll(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Into a temporary file beside target, renamed over it; mode for the new file.
int writeBeside(const std::string& target, mode_t mode, std::string_view bytes) {
  std::string temporary = folderOf(target) + "/.saturnchart-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

int writeFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return ENOENT;
  const std::string target = linkTarget(path);
  struct stat old;
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return writeInto(target, bytes);
    if (access(target.c_str(), W_OK) != 0) return errno;  // a file that may not be changed stays
    return writeBeside(target, old.st_mode & 07777, bytes);
  }
  const mode_t mask = umask(0);
  umask(mask);
  return writeBeside(target, 0666 & ~mask, bytes);
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

std::string writeFailureText(const std::string& name, int error) {
  if (error == EPIPE) return "";
  return "cannot write " + name + ": " + std::strerror(error);
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& message) {
  int error;
  if (path == "-") {
    std::fflush(stdout);
    error = writeAll(STDOUT_FILENO, bytes);
  } else {
    const HeldStopSignals held;
    error = writeFile(path, bytes);
  }
  message = error == 0 ? "" : writeFailureText(path == "-" ? kStandardOutputName : path, error);
  return error == 0;
}

}  // namespace saturnchart
