// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_writing.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/output_buffer.h"

namespace saturnchart {

namespace {

namespace fs = std::filesystem;

class WholeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "saturnchart-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string path(const char* name) const { return (folder / name).string(); }
  std::string read(const char* name) const {
    std::ifstream in(folder / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Only the named files, no temporary beside them.
  size_t entries() const {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  fs::path folder;
};

TEST_F(WholeFiles, ReplaceTheOldFileAndKeepItsMode) {
  std::string message;
  ASSERT_TRUE(writeWholeFile(path("a.txt"), "first\n", message)) << message;
  EXPECT_EQ(read("a.txt"), "first\n");
  chmod(path("a.txt").c_str(), 0640);
  ASSERT_TRUE(writeWholeFile(path("a.txt"), "second\n", message)) << message;
  EXPECT_EQ(read("a.txt"), "second\n");
  struct stat st;
  ASSERT_EQ(stat(path("a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WholeFiles, ALinkStaysALinkAndItsFileIsReplaced) {
  std::string message;
  ASSERT_TRUE(writeWholeFile(path("real.txt"), "old", message));
  fs::create_symlink("real.txt", folder / "link.txt");
  ASSERT_TRUE(writeWholeFile(path("link.txt"), "new", message)) << message;
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ(read("real.txt"), "new");
  EXPECT_EQ(entries(), 2u);
}

TEST_F(WholeFiles, FailuresNameTheFileAndTheReason) {
  std::string message;
  EXPECT_FALSE(writeWholeFile(path("none/a.txt"), "x", message));
  EXPECT_EQ(message, "cannot write " + path("none/a.txt") + ": No such file or directory");
  fs::create_directory(folder / "dir");
  EXPECT_FALSE(writeWholeFile(path("dir"), "x", message));
  EXPECT_EQ(message, "cannot write " + path("dir") + ": Is a directory");
  EXPECT_FALSE(writeWholeFile("/dev/full", "x", message));
  EXPECT_EQ(message, "cannot write /dev/full: No space left on device");
  EXPECT_TRUE(writeWholeFile("/dev/null", "x", message)) << message;  // a device: written into
  EXPECT_EQ(entries(), 1u);
  EXPECT_EQ(writeFailureText("standard output", EPIPE), "");  // a closed pipe ends quietly
}

TEST_F(WholeFiles, OutputBufferNamesAFailedWriteAndStopsWriting) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  {
    OutputBuffer buffer(full, "the full device");
    buffer.append("a line\n");
    EXPECT_TRUE(buffer.good());
    buffer.flush();
    EXPECT_FALSE(buffer.good());
    EXPECT_EQ(buffer.error(), ENOSPC);
    EXPECT_EQ(buffer.message(), "cannot write the full device: No space left on device");
  }
  std::fclose(full);
  std::FILE* file = std::fopen(path("t.csv").c_str(), "w");
  {
    OutputBuffer buffer(file, "t.csv");
    std::string big(100000, 'x');
    big += '\n';
    buffer.append("head\n");
    buffer.append(big);  // longer than the buffer: written as one piece
    buffer.append("tail\n");
  }
  std::fclose(file);
  EXPECT_EQ(read("t.csv").size(), 5 + 100001 + 5);
}

// Runs work in a child process under a file size limit of limitBytes
// (SIGXFSZ ignored): the child's exit status.
template <typename Work>
int underSizeLimit(rlim_t limitBytes, Work work) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {limitBytes, limitBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(work());
  }
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A table appended to a file (>>) whose first write fails leaves the file as
// it was; one that fails later is cut back to its last whole line, never
// into what the file held before.
TEST_F(WholeFiles, AnAppendedTableNeverCutsWhatTheFileHeld) {
  const std::string before(6000, 'o');  // above the limit already
  std::ofstream(path("log.csv"), std::ios::binary) << before << "\n";
  const std::string line(99, 'x');
  auto appendTable = [&] {
    std::FILE* file = std::fopen(path("log.csv").c_str(), "a");
    OutputBuffer buffer(file, "log.csv");
    for (int i = 0; i < 1000 && buffer.good(); ++i) buffer.append(line + "\n");
    buffer.flush();
    const int error = buffer.error();
    std::fclose(file);
    return error == EFBIG ? 0 : 1;
  };
  EXPECT_EQ(underSizeLimit(4096, appendTable), 0);
  EXPECT_EQ(read("log.csv"), before + "\n");
  std::ofstream(path("short.csv"), std::ios::binary) << "a\nb\n";
  const auto appendShort = [&] {
    std::FILE* file = std::fopen(path("short.csv").c_str(), "a");
    OutputBuffer buffer(file, "short.csv");
    buffer.append("c\n");
    buffer.flush();  // fits
    const std::string big(200000, 'y');
    buffer.append(big + "\n");  // does not: cut back to "c\n"
    buffer.flush();
    const int error = buffer.error();
    std::fclose(file);
    return error == EFBIG ? 0 : 1;
  };
  EXPECT_EQ(underSizeLimit(100000, appendShort), 0);
  EXPECT_EQ(read("short.csv"), "a\nb\nc\n");
}

// A file replaced keeps its owner and group (root gives them to the new
// file); a file with a second name is written in place, so both names keep
// seeing it.
TEST_F(WholeFiles, AReplacedFileKeepsItsOwnerGroupModeAndLinks) {
  std::string message;
  ASSERT_TRUE(writeWholeFile(path("a.png"), "old", message)) << message;
  chmod(path("a.png").c_str(), 0640);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path("a.png").c_str(), 65534, 65534), 0);
  }
  struct stat before, after;
  ASSERT_EQ(stat(path("a.png").c_str(), &before), 0);
  ASSERT_TRUE(writeWholeFile(path("a.png"), "new bytes", message)) << message;
  ASSERT_EQ(stat(path("a.png").c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(read("a.png"), "new bytes");

  ASSERT_EQ(link(path("a.png").c_str(), path("b.png").c_str()), 0);
  ASSERT_TRUE(writeWholeFile(path("b.png"), "linked", message)) << message;
  EXPECT_EQ(read("a.png"), "linked");
  ASSERT_TRUE(writeWholeFile(path("b.png"), "linked, and longer than before", message));
  EXPECT_EQ(read("a.png"), "linked, and longer than before");
  // In place under a size limit: the room is reserved first, so the old
  // bytes stay.
  const int status = underSizeLimit(10, [&] {
    std::string why;
    return !writeWholeFile(path("b.png"), std::string(5000, 'z'), why) &&
                   why == "cannot write " + path("b.png") + ": File too large"
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read("a.png"), "linked, and longer than before");
  EXPECT_EQ(entries(), 2u);
}

// A new file is made whole or not at all and never replaces one there.
TEST_F(WholeFiles, ANewFileNeverReplacesOne) {
  int error = 0;
  EXPECT_EQ(writeNewFile(path("n.txt"), "first", 0644, error), NewFile::Written);
  EXPECT_EQ(writeNewFile(path("n.txt"), "second", 0644, error), NewFile::AlreadyThere);
  EXPECT_EQ(read("n.txt"), "first");
  EXPECT_EQ(writeNewFile(path("none/n.txt"), "x", 0644, error), NewFile::Failed);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(entries(), 1u);
}

}  // namespace

}  // namespace saturnchart
