// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

}  // namespace

}  // namespace saturnchart
