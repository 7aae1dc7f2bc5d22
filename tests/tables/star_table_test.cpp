// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/star_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/csv.h"

namespace saturnchart {

namespace {

// Runs the built program with --stars and checks its table, its exit status and its messages. Each
// command goes through the shell; the captured text is cut into lines, and the lines of the main
// table into fields, so the tests see just what a user would.
struct Output {
  std::string out;
  int status;
};

// The program with args, standard error joined to standard output when
// withErrors.
Output run(const std::string& args, bool withErrors = false) {
  // Standard error is either joined or thrown away, so a warning cannot be counted as a row of the
  // table.
  const std::string command =
      std::string(SATURNCHART_BINARY) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  Output result{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int raw = pclose(pipe);
  // pclose gives a wait status, not the exit code, which has to be taken out of it; a program
  // ended by a signal leaves -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

// 2026 December 25, 19:00 UT: five stars brighter than 10.5 within 30' and
// the faint Hipparcos star HIP 2492, nearest first.
TEST(StarTable, ChristmasEvening2026) {
  const Output o = run("--stars --utc 2026-12-25T19:00");
  ASSERT_EQ(o.status, 0);
  const std::vector<std::string> rows = lines(o.out);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], "hip,v,ra_j2000,dec_j2000,west,north,separation");
  // The empty first field is a star without a Hipparcos number. The separation follows from the
  // offsets: the root of 112.863 squared plus 288.510 squared is 309.800.
  EXPECT_EQ(rows[1], ",10.475,8.1291817,0.7135668,-112.863,-288.510,309.800");
  double last = 0;
  int bright = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> f = splitCsv(rows[i]);
    ASSERT_EQ(f.size(), 7u) << rows[i];
    EXPECT_GE(std::stod(f[6]), last);
    last = std::stod(f[6]);
    // The default radius of 30 arc minutes, in arc seconds.
    EXPECT_LE(last, 1800);
    if (std::stod(f[1]) < 10.5) ++bright;
    // Holds only for an empty field or 2492; another number would make the left side false and the
    // right side true.
    EXPECT_EQ(f[0].empty(), f[0] != "2492") << rows[i];  // HIP 2492 the only Hipparcos star
  }
  EXPECT_EQ(bright, 5);

  const Output limited = run("--stars --utc 2026-12-25T19:00 --mag-limit 10.4");
  EXPECT_EQ(lines(limited.out).size(), 3u);  // 10.375 and 9.425
  // The same evening as a Julian Day: 0.7916667 of a day after 0 h is 19:00. Only the star at
  // 309.8 arc seconds lies within 600, which with the header makes two lines.
  const Output near = run("--stars --jd 2461400.2916667 --radius-arcmin 10");
  EXPECT_EQ(lines(near.out).size(), 2u);
}

// Status 2 stands for arguments that are refused, 1 for a well-formed request that cannot be
// answered.
TEST(StarTable, RefusesBadArgumentsAndFarInstants) {
  const struct {
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {"--stars --radius-arcmin 0", 2, "--radius-arcmin needs a radius in arc minutes"},
      {"--stars --radius-arcmin 181", 2, "--radius-arcmin needs"},
      {"--stars --mag-limit x", 2, "--mag-limit needs a magnitude"},
      {"--stars --model tass", 2, "--model cannot be used with --stars"},
      {"--events --radius-arcmin 5", 2, "--radius-arcmin cannot be used with --events"},
      {"--stars --jd 100", 1, "the instant must lie within the years 1000 to 3000"},
  };
  for (const auto& c : cases) {
    const Output o = run(c.args, true);
    EXPECT_EQ(o.status, c.status) << c.args;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.args << ": " << o.out;
  }
  // A wide field at Saturn's far latitude says that it leaves the band.
  const Output wide = run("--stars --utc 2026-12-25T19:00 --radius-arcmin 180 --mag-limit 6", true);
  EXPECT_EQ(wide.status, 0);
  EXPECT_NE(wide.out.find("reaches past the catalogue's band"), std::string::npos);
}

}  // namespace saturnchart
