/*
 * Checks the command line at two levels: argument lists are parsed in process and the resulting
 * fields or error text compared, and the built program is run through a shell and its table and
 * exit status compared. The parser tests go through parse, the table tests through runProgram,
 * which returns what the program wrote to standard output. No test depends on another or on their
 * order. The expected texts fix the table's column names, row order and number format, so a change
 * to any of these has to be made here too.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace saturnchart {

namespace {

CommandLineResult parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(CommandLine, ModesAndTheirOptions) {
  EXPECT_EQ(parse({}).commandLine.mode, RunMode::Window);
  EXPECT_EQ(parse({"--help"}).commandLine.mode, RunMode::Help);
  // The doubled backslashes reach the parser as a backslash and a letter, so it is the parser that
  // must turn \r into 13 and \e into 27. In "5:Z\e" the number before the colon is the step at
  // which the keys are due.
  const CommandLine headless = parse({"--headless", "--type", "D\\r", "--at", "5:Z\\e", "--steps",
                                      "10", "--png", "a.png", "--screen-text", "-"})
                                   .commandLine;
  EXPECT_EQ(headless.mode, RunMode::Headless);
  EXPECT_EQ(headless.typedKeys, (std::vector<int>{'D', 13}));
  // An ASSERT, because the lines after it read element 0.
  ASSERT_EQ(headless.timedKeys.size(), 1u);
  EXPECT_EQ(headless.timedKeys[0].step, 5);
  EXPECT_EQ(headless.timedKeys[0].keys, (std::vector<int>{'Z', 27}));
  EXPECT_EQ(headless.stepLimit, 10);
  const CommandLine table =
      parse({"--ephemeris", "--jd", "2451545.0", "--count", "3", "--step", "3600"}).commandLine;
  EXPECT_EQ(table.mode, RunMode::Ephemeris);
  EXPECT_EQ(table.instant, InstantSource::JulianDay);
  EXPECT_EQ(table.julianDay, 2451545.0);
  EXPECT_EQ(table.count, 3);
  EXPECT_EQ(table.stepSeconds, 3600);
  // The value begins with a minus sign and must still be taken as the year -100, not as another
  // option.
  const CommandLine utc = parse({"--ephemeris", "--utc", "-0100-01-01T06:30:15"}).commandLine;
  EXPECT_EQ(utc.utc.year, -100);
  EXPECT_EQ(utc.utc.second, 15);
  // The packed form puts minutes and seconds in the decimals: 6 + 30/100 + 15/10000 = 6.3015.
  EXPECT_EQ(utcPackedTime(utc.utc), 6.3015);
  EXPECT_EQ(parse({"--ephemeris"}).commandLine.instant, InstantSource::Now);
}

TEST(CommandLine, StartingTheChartDirectly) {
  // No mode is named, so this is the window; giving an instant is enough to start directly, and
  // the step is then 60 seconds unless --step says otherwise.
  const CommandLine window = parse({"--utc", "2024-03-15T13:45", "--south-up"}).commandLine;
  EXPECT_TRUE(window.startDirectly);
  EXPECT_TRUE(window.southUp);
  EXPECT_EQ(window.stepSeconds, 60);
  // A negative step is valid, unlike the negative --steps refused further down.
  const CommandLine headless = parse({"--headless", "--now", "--step", "-3600"}).commandLine;
  EXPECT_TRUE(headless.startDirectly);
  EXPECT_EQ(headless.stepSeconds, -3600);
  EXPECT_FALSE(parse({"--headless"}).commandLine.startDirectly);
  EXPECT_TRUE(parse({"--headless", "--one-thread"}).commandLine.oneThread);
  EXPECT_FALSE(parse({"--headless"}).commandLine.oneThread);
}

TEST(CommandLine, BadArgumentsNameThemselves) {
  // Each list holds one mistake, and `named` is the option the message must mention: a malformed
  // value, a missing one, an option that does not fit the mode, or a clash. For --jd with --utc
  // the later option is named, for --headless with --ephemeris the first.
  struct Case {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--ephemeris", "--count", "0"}, "--count"},
      {{"--ephemeris", "--count", "x"}, "--count"},
      {{"--ephemeris", "--jd"}, "--jd"},
      {{"--ephemeris", "--jd", "nan"}, "--jd"},
      {{"--ephemeris", "--jd", "12abc"}, "--jd"},
      {{"--ephemeris", "--utc", "2024-13-01T00:00"}, "--utc"},
      {{"--ephemeris", "--utc", "2024-03-15"}, "--utc"},
      {{"--ephemeris", "--jd", "1", "--utc", "2024-03-15T00:00"}, "--utc"},
      {{"--ephemeris", "--step", "1e999"}, "--step"},
      {{"--ephemeris", "--tt"}, "--tt"},
      {{"--ephemeris", "--png", "x.png"}, "--png"},
      {{"--headless", "--count", "3"}, "--count"},
      {{"--headless", "--type", "\\q"}, "--type"},
      {{"--headless", "--at", "x:Z"}, "--at"},
      {{"--headless", "--steps", "-1"}, "--steps"},
      {{"--type", "Z"}, "--type"},
      {{"--south-up"}, "--south-up"},
      {{"--ephemeris", "--one-thread"}, "--one-thread"},
      {{"--model", "best"}, "--model"},
      {{"--headless", "--ephemeris"}, "--headless"},
      {{"--zoom", "0"}, "--zoom"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parse(c.args);
    EXPECT_FALSE(r.ok) << c.named;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
  }
}

// The program itself: stdout, stderr and exit status.
struct Output {
  std::string out;
  // The exit status, or -1 when the program did not end by exiting.
  int status;
};

Output runProgram(const std::string& args) {
  // The shell splits args at blanks, so an argument with a blank needs its own quotes. Standard
  // error is discarded and cannot be checked through Output.
  const std::string command = std::string(SATURNCHART_BINARY) + " " + args + " 2>/dev/null";
  Output result{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  // The pipe is read to its end first, so the program can finish writing. pclose gives a wait
  // status, which has to be unpacked before it compares with an exit code.
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

TEST(EphemerisTable, TwentySevenRowsForThreeInstants) {
  const Output o = runProgram("--ephemeris --jd 2451545.0 --count 3 --step 3600");
  EXPECT_EQ(o.status, 0);
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text closed by a newline counts as a line, so the count below also requires one after the
  // last row.
  for (size_t end; (end = o.out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(o.out.substr(start, end - start));
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0],
            "jd,moon,name,u,v,west,north,depth,equatorOffset,poleOffset,sunDepth,sunX,sunY,shadowU,"
            "shadowV,occulted,eclipsed,shadowOnGlobe,distance,earthLatitude,poleAngle");
  EXPECT_EQ(lines[1].substr(0, 16), "2451545,0,Mimas,");
  EXPECT_EQ(lines[9].substr(0, 17), "2451545,8,Phoebe,");
  EXPECT_EQ(lines[10].substr(0, 27), "2451545.0416666665,0,Mimas,");
  EXPECT_EQ(lines[27].substr(0, 28), "2451545.0833333335,8,Phoebe,");
  // distance, B and P of T = 0 close each row.
  EXPECT_NE(lines[1].find(",8.6532286428557441,-0.331963358656437,"), std::string::npos)
      << lines[1];
}

TEST(EphemerisTable, ErrorsPrintNothingAndExitWithTwo) {
  for (const char* args :
       {"--ephemeris --count 0", "--ephemeris --jd", "--bogus", "--ephemeris --step x"}) {
    // A refused command line must leave standard output empty, without even the heading.
    const Output o = runProgram(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(o.out, "") << args;
  }
}

}  // namespace

namespace {

TEST(EphemerisTable, AccurateModelKeepsTheColumnsAndTakesTtOnRequest) {
  const Output ut = runProgram("--ephemeris --utc 2024-03-15T13:45 --model tass");
  // The same Julian day number as the UTC above: 13:45 is 0.5729 of a day after midnight, and
  // midnight falls at .5. With --tt it is read on the other time scale, so the jd column agrees
  // while the positions differ.
  const Output tt = runProgram("--ephemeris --jd 2460385.0729166665 --model tass --tt");
  const Output spec = runProgram("--ephemeris --utc 2024-03-15T13:45");
  ASSERT_EQ(ut.status, 0);
  ASSERT_EQ(tt.status, 0);
  EXPECT_EQ(ut.out.substr(0, ut.out.find('\n')), spec.out.substr(0, spec.out.find('\n')));
  const size_t row = ut.out.find('\n') + 1;
  EXPECT_EQ(ut.out.substr(row, 25), "2460385.0729166665,0,Mima");
  EXPECT_EQ(tt.out.substr(row, 25), "2460385.0729166665,0,Mima");
  EXPECT_NE(ut.out, tt.out);  // 69 s apart
  EXPECT_NE(ut.out, spec.out);
  // The heading and nine moons: without --count there is one instant.
  EXPECT_EQ(std::count(ut.out.begin(), ut.out.end(), '\n'), 10);
}

}  // namespace

}  // namespace saturnchart
