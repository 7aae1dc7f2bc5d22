// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_writing.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// Whether fd takes bytes within kStopWaitMs (or has an error the write will
// say); false when it stays blocked.
bool takesBytesSoon(int fd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kStopWaitMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd one = {fd, POLLOUT, 0};
    const int ready = poll(&one, 1, left.count() > 0 ? int(left.count()) : 0);
    if (ready > 0) return true;  // writable, or an error or hang-up the write will report
    if (ready < 0 && errno != EINTR) return true;
    if (ready == 0 && left.count() <= 0) return false;
  }
}

// Opens path for writing; an open that blocks (a pipe nobody reads) ends
// the program when a stop signal comes.
int openForWriting(const std::string& path, int flags) {
  for (;;) {
    const int fd = open(path.c_str(), flags | O_WRONLY | O_CLOEXEC);
    if (fd >= 0 || errno != EINTR) return fd;
    HeldStopSignals::stopPromptly();
  }
}

// Straight into a device or pipe: there is no old file to keep.
int writeInto(const std::string& path, std::string_view bytes) {
  const int fd = openForWriting(path, 0);
  if (fd < 0) return errno;
  int error = writeAll(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// An old file written over in place, keeping its owner, group, mode and
// links: room for the bytes reserved first, then written, then cut to size.
int writeInPlace(const std::string& target, const struct stat& old, std::string_view bytes) {
  const int fd = openForWriting(target, 0);
  if (fd < 0) return errno;
  int error = 0;
  const off_t length = static_cast<off_t>(bytes.size());
  if (length > old.st_size && fallocate(fd, 0, 0, length) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    error = errno;
    const int cut = ftruncate(fd, old.st_size);  // what the reservation added goes again
    (void)cut;                                   // the old bytes are untouched either way
  }
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && ftruncate(fd, length) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

constexpr int kInPlace = -1;  // writeBeside: the rename would not keep the owner or group

// Renames temporary to target; over a file there (replace true), or never
// replacing one (replace false: EEXIST when there is one). Gives 0 or the
// errno; moved tells whether temporary's name is gone (renamed; after a
// hard link it still stands).
int putInPlace(const std::string& temporary, const std::string& target, bool replace, bool& moved) {
  moved = false;
  if (replace) {
    moved = rename(temporary.c_str(), target.c_str()) == 0;
    return moved ? 0 : errno;
  }
#ifdef RENAME_NOREPLACE
  moved = renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
  const int error = moved ? 0 : errno;
#else
  const int error = ENOSYS;
#endif
  // A file system without that rename: a hard link never replaces either.
  if (error == EINVAL || error == ENOSYS)
    return link(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
  return error;
}

// Into a temporary file beside target, then put in place by rename (over
// target, replace true) or by a rename that never replaces (replace false);
// mode for the new file; old, when given, the file it replaces, whose owner
// and group it takes (kInPlace when it cannot).
int writeBeside(const std::string& target, mode_t mode, std::string_view bytes,
                const struct stat* old, bool replace) {
  std::string temporary = folderOf(target) + "/.saturnchart-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return old && (errno == EACCES || errno == EPERM) ? kInPlace : errno;
  HeldStopSignals::noteTemporaryFile(temporary.c_str());
  int error = 0;
  struct stat made;
  if (old && fstat(fd, &made) == 0 && (made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
      fchown(fd, old->st_uid, old->st_gid) != 0)
    error = kInPlace;
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;  // after the owner: chown clears set-id
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  bool moved = false;
  if (error == 0) error = putInPlace(temporary, target, replace, moved);
  if (!moved) unlink(temporary.c_str());  // after a link, its second name
  HeldStopSignals::noteTemporaryFile(nullptr);
  return error;
}

mode_t creationMode(unsigned mode) {
  const mode_t mask = umask(0);
  umask(mask);
  return mode & ~mask;
}

int writeFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return ENOENT;
  const std::string target = linkTarget(path);
  struct stat old;
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return writeInto(target, bytes);
    if (access(target.c_str(), W_OK) != 0) return errno;  // a file that may not be changed stays
    if (old.st_nlink > 1) return writeInPlace(target, old, bytes);  // its other names see it too
    const int error = writeBeside(target, old.st_mode & 07777, bytes, &old, true);
    return error == kInPlace ? writeInPlace(target, old, bytes) : error;
  }
  return writeBeside(target, creationMode(0666), bytes, nullptr, true);
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (HeldStopSignals::arrived() && !takesBytesSoon(fd)) HeldStopSignals::stopPromptly();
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

NewFile writeNewFile(const std::string& path, std::string_view bytes, unsigned mode, int& error) {
  const HeldStopSignals held;
  error = writeBeside(path, creationMode(mode), bytes, nullptr, false);
  if (error == EEXIST) return NewFile::AlreadyThere;
  return error == 0 ? NewFile::Written : NewFile::Failed;
}

}  // namespace saturnchart
