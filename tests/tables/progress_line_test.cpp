// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace saturnchart {

namespace {

// Checks the text of the progress bar, the bytes it puts on a stream and the cases in which it
// stays silent. The first tests give ProgressLine a temporary file and zero waiting times, so that
// updates are due at once, and read the file back after the object's scope has closed. The last
// test runs the built program and counts what reaches standard error.
constexpr std::chrono::milliseconds kAtOnce{0};

std::string contents(std::FILE* file) {
  std::fflush(file);
  // The stream was just written, and C allows reading from it only after a flush or a
  // repositioning; the rewind also goes back to the first byte.
  std::rewind(file);
  std::string text;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

TEST(ProgressLine, TheBar) {
  EXPECT_EQ(ProgressLine::barText(0, 2461398.5),
            "[........................................]   0%  2026-12-24");
  EXPECT_EQ(ProgressLine::barText(0.5, 2461398.5),
            "[####################....................]  50%  2026-12-24");
  EXPECT_EQ(ProgressLine::barText(1, 2461398.5),
            "[########################################] 100%  2026-12-24");
  EXPECT_EQ(ProgressLine::barText(1.7, 2461398.5), ProgressLine::barText(1, 2461398.5));
  // The percentage is cut, not rounded, so 100% is kept for the end. The closing bracket is at
  // index 41, after one bracket and 40 cells.
  EXPECT_EQ(ProgressLine::barText(0.999, 2461398.5).substr(41, 6), "]  99%");
  EXPECT_EQ(ProgressLine::barText(0, 1000000.5).substr(47), "  -1975-11-08");  // Julian calendar
}

TEST(ProgressLine, RewrittenInPlaceAndClearedAtTheEnd) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    // The inner scope matters: the final clearing is written when the object is destroyed, before
    // the file is read.
    ProgressLine line(file, true, kAtOnce, kAtOnce);
    line.update(0.25, 2461398.5);
    line.update(0.5, 1000000.5);   // a longer date
    line.update(0.75, 2461398.5);  // a shorter one blanks the rest
  }
  const std::string a = ProgressLine::barText(0.25, 2461398.5);
  const std::string b = ProgressLine::barText(0.5, 1000000.5);
  const std::string c = ProgressLine::barText(0.75, 2461398.5);
  // The dates have 10, 11 and 10 characters, so the third text is padded with one blank, and the
  // clearing covers the longest text.
  EXPECT_EQ(contents(file), "\r" + a + "\r" + b + "\r" + c + std::string(b.size() - c.size(), ' ') +
                                "\r" + std::string(b.size(), ' ') + "\r");
  std::fclose(file);
}

TEST(ProgressLine, NothingWhenNotShownOrNotYetDue) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    ProgressLine hidden(file, false, kAtOnce, kAtOnce);
    hidden.update(0.5, 2461398.5);
    ProgressLine later(file, true, std::chrono::hours(1), kAtOnce);  // a short run
    later.update(0.5, 2461398.5);
    later.finish();
  }
  EXPECT_EQ(contents(file), "");
  std::fclose(file);
}

// Not a terminal (a file here): standard error stays clean.
TEST(ProgressLine, TablesWriteNothingOnStandardErrorIntoAFile) {
  for (const char* args : {"--events --utc 2026-01-01T00:00 --days 60",
                           "--ephemeris --utc 2026-01-01T00:00 --count 2000 --step 600"}) {
    // The order of the redirections counts: standard error goes to the pipe first, then standard
    // output alone is thrown away.
    const std::string command =
        std::string(SATURNCHART_BINARY) + " " + args + " 2>&1 >/dev/null | wc -c";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[64] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    pclose(pipe);
    EXPECT_EQ(std::string(buffer, n), "0\n") << args;
  }
}

}  // namespace

}  // namespace saturnchart
