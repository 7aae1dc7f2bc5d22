// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/command_line.h"

#include "command_line/command_start.h"
#include "command_line/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace saturnchart {

namespace {

// Takes the vector by value so that a test can write its arguments as a braced list. The name of
// the program is not among them: an empty list already means the window.
CommandLineResult parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(CommandLine, ModesAndTheirOptions) {
  EXPECT_EQ(parse({}).commandLine.mode, RunMode::Window);
  EXPECT_EQ(parse({"--help"}).commandLine.mode, RunMode::Help);
  // The C++ literal "D\\r" reaches the parser as D, backslash, r, and the key script turns the
  // last two into one key, 13. In the same way \\e becomes 27, and the number before the colon of
  // --at is the step after which its keys come.
  const CommandLine headless = parse({"--headless", "--type", "D\\r", "--at", "5:Z\\e", "--steps",
                                      "10", "--png", "a.png", "--screen-text", "-"})
                                   .commandLine;
  EXPECT_EQ(headless.mode, RunMode::Headless);
  EXPECT_EQ(headless.typedKeys, (std::vector<int>{'D', 13}));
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
  // The year may carry a minus sign: the word after --utc is taken as its value although it starts
  // like an option.
  const CommandLine utc = parse({"--ephemeris", "--utc", "-0100-01-01T06:30:15"}).commandLine;
  EXPECT_EQ(utc.utc.year, -100);
  EXPECT_EQ(utc.utc.second, 15);
  // The packed time puts minutes and seconds into the decimals: 6 + 30 / 100 + 15 / 10000 =
  // 6.3015.
  EXPECT_EQ(utcPackedTime(utc.utc), 6.3015);
  // A table without --jd, --utc or --now is made for the present moment.
  EXPECT_EQ(parse({"--ephemeris"}).commandLine.instant, InstantSource::Now);
}

TEST(CommandLine, StartingTheChartDirectly) {
  const CommandLine window = parse({"--utc", "2024-03-15T13:45", "--south-up"}).commandLine;
  // Giving a start instant is what sets startDirectly; without one, as in the plain --headless
  // below, it stays false.
  EXPECT_TRUE(window.startDirectly);
  EXPECT_TRUE(window.southUp);
  // No --step was given, so this is the default of 60 seconds, and the seconds missing from the
  // --utc word are accepted too.
  EXPECT_EQ(window.stepSeconds, 60);
  const CommandLine headless = parse({"--headless", "--now", "--step", "-3600"}).commandLine;
  EXPECT_TRUE(headless.startDirectly);
  // A negative step is valid and makes the chart run backwards; the word -3600 is read as a value,
  // not as an unknown option.
  EXPECT_EQ(headless.stepSeconds, -3600);
  EXPECT_FALSE(parse({"--headless"}).commandLine.startDirectly);
  EXPECT_TRUE(parse({"--headless", "--one-thread"}).commandLine.oneThread);
  EXPECT_FALSE(parse({"--headless"}).commandLine.oneThread);
}

// --settings DIR and --user-settings for the chart; --version and --help
// alone or with anything else.
TEST(CommandLine, SettingsFolderAndVersion) {
  // The folder is one argument, so a space in it needs no treatment by the parser.
  const CommandLine window = parse({"--settings", "/etc/my scope"}).commandLine;
  EXPECT_EQ(window.mode, RunMode::Window);
  EXPECT_EQ(window.settingsFolder, "/etc/my scope");
  EXPECT_FALSE(window.userSettings);
  const CommandLine headless = parse({"--headless", "--user-settings", "--now"}).commandLine;
  EXPECT_TRUE(headless.userSettings);
  EXPECT_EQ(headless.settingsFolder, "");
  const CommandLine plain = parse({"--headless"}).commandLine;
  EXPECT_FALSE(plain.userSettings);
  EXPECT_EQ(plain.settingsFolder, "");

  EXPECT_EQ(parse({"--version"}).commandLine.mode, RunMode::Version);
  // --version replaces the mode that another option has chosen, and --help in turn replaces
  // --version. Neither hides a bad argument, as the last check shows.
  EXPECT_EQ(parse({"--ephemeris", "--version"}).commandLine.mode, RunMode::Version);
  EXPECT_EQ(parse({"--version", "--help"}).commandLine.mode, RunMode::Help);
  EXPECT_FALSE(parse({"--version", "--bogus"}).ok);
}

TEST(CommandLine, BadArgumentsNameThemselves) {
  // The list covers words that are no number (x), not finite (nan), too large for a double (1e999)
  // or followed by other text (12abc), as well as options that do not fit the mode. Where two
  // options exclude each other, the one named is usually the later: --settings after
  // --user-settings names --settings, and the reverse order names --user-settings. Two modes are
  // an exception, since that message lists them all.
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
      {{"--headless", "--settings"}, "--settings"},
      {{"--headless", "--settings", ""}, "--settings"},
      {{"--ephemeris", "--settings", "dir"}, "--settings"},
      {{"--events", "--user-settings"}, "--user-settings"},
      {{"--settings", "a", "--settings", "b"}, "--settings"},
      {{"--settings", "a", "--user-settings"}, "--user-settings"},
      {{"--user-settings", "--settings", "a"}, "--settings"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parse(c.args);
    EXPECT_FALSE(r.ok) << c.named;
    // Only the presence of the option's name is checked here, so the wording may change without
    // breaking this test; MessagesWordForWord pins the full text.
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
  }
}

// The messages are made from the table of options: what an option needs,
// the group of start instants, the modes and their names.
TEST(CommandLine, MessagesWordForWord) {
  // Checks between options wait until the whole line is read: --at 50:Z before --steps 10 fails
  // just as --at 11:Z after it does. Messages on two output files keep a fixed order as well,
  // naming --png before --overlay-png even when the command line has them the other way round.
  struct Case {
    // Output paths are compared after they are simplified, so a.png and ./a.png, or o.png and
    // x/../o.png, count as one file, while the message quotes the paths as they were typed. An
    // option without a value, such as --mirror, may not be repeated either.
    std::vector<std::string> args;
    // The lowest rate other than 0 is one step a day: 1 / 86400 = 0.0000115741 steps per second.
    // Control characters in an unknown argument are shown as an escape, the byte 0x1B as the four
    // characters \x1B, so that a terminal printing the message does not act on them.
    const char* message;
  } cases[] = {
      {{"--zoom"}, "--zoom needs a whole factor from 1 to 16"},
      {{"--zoom", "17"}, "--zoom needs a whole factor from 1 to 16"},
      {{"--utc"}, "--utc needs YYYY-MM-DDTHH:MM[:SS]"},
      {{"--utc", "2024-3-1T00:00"}, "--utc needs YYYY-MM-DDTHH:MM[:SS], got '2024-3-1T00:00'"},
      {{"--headless", "--type"}, "--type needs KEYS"},
      {{"--headless", "--type", "\\"}, "--type: key script ends with a lone backslash"},
      {{"--headless", "--at"}, "--at needs N:KEYS, N a whole step number 1 or more"},
      {{"--headless", "--at", "0:"},
       "--at needs N:KEYS, N a whole step number 1 or more, got '0:'"},
      {{"--headless", "--at", "5"}, "--at needs N:KEYS, N a whole step number 1 or more, got '5'"},
      {{"--headless", "--at", "5:\\q"}, "--at: unknown escape \\q in a key script"},
      {{"--utc", "2023-02-29T00:00"},
       "--utc: 2023-02-29 does not exist: February 2023 has 28 days"},
      {{"--utc", "2024-04-31T00:00"}, "--utc: 2024-04-31 does not exist: April has 30 days"},
      {{"--utc", "1582-10-10T00:00"},
       "--utc: 1582-10-10 does not exist: the calendar goes from 1582-10-04 to 1582-10-15"},
      {{"--utc", "2024-06-30T23:59:60"},
       "--utc: no leap second ends 2024-06-30 in ERFA's leap-second table, so it has no 23:59:60"},
      {{"--utc", "2016-12-31T12:00:60"},
       "--utc needs YYYY-MM-DDTHH:MM[:SS], got '2016-12-31T12:00:60'"},
      {{"--rate", "1e10"},
       "--rate needs a number of steps per second from 0 to 1000000000 (0: unpaced; else at "
       "least 0.0000115741, one step a day), got '1e10'"},
      {{"--rate", "1e-300"},
       "--rate needs a number of steps per second from 0 to 1000000000 (0: unpaced; else at "
       "least 0.0000115741, one step a day), got '1e-300'"},
      // One value per option, one file per output.
      {{"--headless", "--png", "a.png", "--png", "b.png"}, "--png is given twice; give it once"},
      {{"--events", "--days", "2", "--days", "3"}, "--days is given twice; give it once"},
      {{"--model", "spec", "--model", "tass"}, "--model is given twice; give it once"},
      {{"--events", "--site", "38,-9", "--site", "40,-8"}, "--site is given twice; give it once"},
      {{"--events", "--tz", "UTC", "--tz", "Europe/Lisbon"}, "--tz is given twice; give it once"},
      {{"--mirror", "--mirror"}, "--mirror is given twice; give it once"},
      {{"--headless", "--png", "a.png", "--screen-text", "./a.png"},
       "--png and --screen-text name one file: 'a.png' and './a.png'; the second would replace "
       "the first"},
      {{"--headless", "--overlay-png", "x/../o.png", "--png", "o.png"},
       "--png and --overlay-png name one file: 'o.png' and 'x/../o.png'; the second would "
       "replace the first"},
      {{"--identify", "p.png", "--out", "p.png"},
       "--identify and --out name one file: 'p.png'; the second would replace the first"},
      {{"--headless", "--steps", "10", "--at", "11:Z"},
       "--at 11:... comes after the last step (--steps 10); its keys would never be typed"},
      {{"--headless", "--at", "50:Z", "--steps", "10"},
       "--at 50:... comes after the last step (--steps 10); its keys would never be typed"},
      {{"--events", "--site", "38,-9", "--min-alt", "20"},
       "--min-alt needs --visible (without it every event is listed)"},
      {{"--events", "--site", "38,-9", "--sun-below", "-12"},
       "--sun-below needs --visible (without it every event is listed)"},
      {{"--headless", "--steps", "1000000000000001"},
       "--steps needs a whole number from 1 to 1000000000000000"},
      {{"--headless", "--png", "-", "--screen-text", "-"},
       "--png - and --screen-text - cannot both go to standard output"},
      {{"--south-up"}, "--south-up needs a start instant (--jd, --utc or --now)"},
      {{"--south-up", "--step", "1"},
       "--step and --south-up need a start instant (--jd, --utc or --now)"},
      {{"--\x1b[2J"}, "unknown argument '--\\x1B[2J'"},
      {{"--ephemeris", "--jd", "1", "--now"}, "--now: give only one of --jd, --utc and --now"},
      {{"--headless", "--track"},
       "give only one of --headless, --ephemeris, --identify, --events, --track, --almanac and "
       "--stars"},
      {{"--identify"}, "--identify needs a PHOTO (PNG, JPEG or FITS)"},
      {{"--identify", "p.png", "--now"}, "--now cannot be used with --identify"},
      {{"--identify", "p.png", "--scale", "0"},
       "--scale needs arc seconds a pixel, above 0 and at most 60"},
      {{"--identify", "p.png", "--out", "-"}, "--out needs a FILE"},
      {{"--csv", "x.csv"}, "--csv cannot be used with the window"},
      {{"--track"}, "--track needs --png FILE|-"},
      {{"--events", "--count", "3"}, "--count cannot be used with --events"},
      {{"--zoom", "2", "--headless"}, "--zoom cannot be used with --headless"},
      {{"--tt", "--headless"}, "--tt cannot be used with --headless"},
      {{"--days", "2"}, "--days cannot be used with the window"},
      {{"--step", "5"}, "--step needs a start instant (--jd, --utc or --now)"},
      {{"--ephemeris", "--tt"},
       "--tt needs --model tass (the built-in model makes no difference between UT and TT)"},
      {{"--png"}, "--png needs a FILE or -"},
      {{"-x"}, "unknown argument '-x'"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parse(c.args);
    EXPECT_FALSE(r.ok) << c.message;
    // The text must match to the last character, so a change to a message or to the option table
    // that it is made from has to be repeated in the list above.
    EXPECT_EQ(r.error, c.message);
  }
  // The help wins over everything but a bad argument.
  EXPECT_EQ(parse({"--headless", "--ephemeris", "-h", "--tt"}).commandLine.mode, RunMode::Help);
  // 0 is outside the range of --zoom, and asking for help does not excuse it.
  EXPECT_FALSE(parse({"--help", "--zoom", "0"}).ok);
}

// Days of the program's calendar (Julian before 1582, Gregorian after, the
// ten days of the reform dropped) and the leap seconds of ERFA's table.
TEST(CommandLine, DaysThatExistAndLeapSeconds) {
  struct Case {
    // The years show both leap rules. 1500 is a leap year because the Julian calendar takes every
    // fourth year; 1700 and 1900 are not, because the Gregorian one drops centuries that 400 does
    // not divide, and 2000 stays. Negative years follow the rule of four too: -100 is a leap year,
    // -101 is not.
    const char* utc;
    // Second 60 is taken only at 23:59 of a day that the table ends with a leap second, such as
    // 2016-12-31. The day before it, 2024-12-31 and 1960-12-31 have none and are refused.
    bool taken;
  } cases[] = {
      {"2024-02-29T00:00", true},     {"2023-02-29T00:00", false},
      {"2000-02-29T00:00", true},     {"1900-02-29T00:00", false},
      {"1500-02-29T00:00", true},     {"1700-02-29T12:00", false},
      {"-0100-02-29T00:00", true},    {"-0101-02-29T00:00", false},
      {"2024-02-30T00:00", false},    {"2024-04-30T00:00", true},
      {"2024-04-31T00:00", false},    {"2024-06-31T00:00", false},
      {"2024-12-31T00:00", true},     {"1582-10-04T23:59", true},
      {"1582-10-05T00:00", false},    {"1582-10-14T23:59", false},
      {"1582-10-15T00:00", true},     {"2016-12-31T23:59:60", true},
      {"2015-06-30T23:59:60", true},  {"1972-06-30T23:59:60", true},
      {"2016-12-30T23:59:60", false}, {"2024-12-31T23:59:60", false},
      {"1960-12-31T23:59:60", false},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parse({"--ephemeris", "--utc", c.utc});
    EXPECT_EQ(r.ok, c.taken) << c.utc << ": " << r.error;
    if (!c.taken) {
      // The colon tells the two kinds of refusal apart. "--utc: " opens a message about a
      // well-formed time that does not exist, whereas a word of the wrong shape gets "--utc
      // needs". The prefix is 7 characters long.
      EXPECT_EQ(r.error.substr(0, 7), "--utc: ") << c.utc;
    }
  }
  // A leap second is the instant its day ends: the next day at 0h.
  const CommandLine leap = parse({"--ephemeris", "--utc", "2016-12-31T23:59:60"}).commandLine;
  // Second 60 is packed as it stands, without a carry into the minutes: 23 + 59 / 100 + 60 / 10000
  // = 23.596.
  EXPECT_EQ(utcPackedTime(leap.utc), 23.596);
  // The carry happens in the Julian day, which must equal that of the following midnight exactly,
  // not just nearly.
  EXPECT_EQ(commandLineJulianDay(leap),
            commandLineJulianDay(parse({"--ephemeris", "--utc", "2017-01-01T00:00"}).commandLine));
}

TEST(CommandLine, FractionalRateAndPngOnStandardOutput) {
  EXPECT_EQ(parse({"--rate", "0.5"}).commandLine.stepsPerSecond, 0.5);
  // 0 is a value of its own, meaning unpaced, and so is exempt from the lower limit that refuses
  // 1e-300.
  EXPECT_EQ(parse({"--rate", "0"}).commandLine.stepsPerSecond, 0);
  // The dash is stored as an ordinary path; here the parser only passes it on.
  EXPECT_EQ(parse({"--headless", "--png", "-"}).commandLine.pngPath, "-");
  EXPECT_EQ(parse({"--track", "--png", "-"}).commandLine.pngPath, "-");
  EXPECT_EQ(parse({"--headless", "--at", "1:Z"}).commandLine.timedKeys.at(0).step, 1);
  // An empty key script is allowed. "0:" is refused for its step number, not for the lack of keys.
  EXPECT_TRUE(parse({"--headless", "--at", "5:"}).ok);
}

// A row of the table is all an option needs: these hold for every row.
TEST(OptionTable, EveryRowIsWhole) {
  const std::string usage = usageText();
  std::vector<std::string> names;
  for (const OptionRow& row : optionTable()) {
    const std::string name = row.name;
    SCOPED_TRACE(name);
    EXPECT_EQ(name.substr(0, 2), "--");
    // names holds the rows seen so far and gets this one only afterwards, so a hit means that an
    // earlier row has the same name.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << "named twice";
    names.push_back(name);
    EXPECT_NE(row.modes, 0u);
    // modes, listed and required are sets of bits, one within the other: required inside listed,
    // listed inside modes. The expression keeps the bits of the inner set that the outer one
    // lacks. With modes 0110 and listed 0011, for example, 0001 is left and the check fails.
    EXPECT_EQ(row.listed & ~row.modes, 0u) << "listed in a mode it does not belong to";
    EXPECT_EQ(row.required & ~row.listed, 0u) << "needed in a mode that does not list it";
    if (row.argument) {
      // need is the text that follows "needs" in the messages, so a row that takes a word cannot
      // leave it empty.
      EXPECT_NE(*row.need, '\0') << "takes a word but says nothing of it";
    }
    if (row.namesMode && !row.argument) {
      // An option that only chooses a mode has no word to store, so it must not bring a reader.
      // One that chooses a mode and also takes a word is exempt.
      EXPECT_EQ(row.read, nullptr);
    }
    // The usage text shows it: in a synopsis, a note or the note of its group.
    EXPECT_NE(usage.find(name + (row.argument ? " " : "")), std::string::npos);
  }
}

TEST(OptionTable, UsageTextShape) {
  const std::string usage = usageText();
  EXPECT_EQ(usage.substr(0, 19), "usage: saturnchart ");
  // The count of lines below relies on this: the loop sees only lines closed by a newline, so text
  // after the last one would be neither measured nor counted.
  EXPECT_EQ(usage.back(), '\n');
  size_t start = 0, lines = 0;
  for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
    EXPECT_LE(end - start, 84u) << usage.substr(start, end - start);
  // The exact count makes an unplanned change of the text show up. An option that adds a line to
  // the usage has to raise this number.
  EXPECT_EQ(lines, 89u);
  // Where a mode lists the start instants, they are alternatives; where it
  // does not, START stands for them.
  EXPECT_NE(usage.find("--events [--jd JD | --utc YYYY-MM-DDTHH:MM[:SS] | --now]\n"),
            std::string::npos);
  EXPECT_NE(usage.find("[--label-size 1|2|3] [START] [SETTINGS]\n"), std::string::npos);
  EXPECT_NE(usage.find("--png FILE|-\n                   [--model tass|spec]"), std::string::npos);
  // The parser accepts -h, but the usage does not list it. The space after it in the search keeps
  // --headless, which contains -h as well, from matching.
  EXPECT_EQ(usage.find("-h "), std::string::npos);
  // The settings folder options, for the chart only, as SETTINGS.
  EXPECT_NE(usage.find("[START] [SETTINGS]\n"), std::string::npos);
  EXPECT_NE(usage.find("SETTINGS: --settings DIR | --user-settings, "), std::string::npos);
  EXPECT_NE(usage.find("       saturnchart --version\n"), std::string::npos);
}

// The program itself: stdout, stderr and exit status.
struct Output {
  std::string out;
  // The exit status of the command, or -1 when it did not end by a normal exit, for example when a
  // signal stopped it.
  int status;
};

// Runs the built program through the shell and collects its standard output. The shell splits args
// at spaces, so a value containing one needs quotes. Error output goes to /dev/null, so tests
// based on this see the exit status but not the message.
Output runProgram(const std::string& args) {
  const std::string command = std::string(SATURNCHART_BINARY) + " " + args + " 2>/dev/null";
  Output result{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  // The loop above has read to the end of the output by now, so the command cannot be stuck on a
  // full pipe while pclose waits for it. The value is a wait status, not the exit code, and has to
  // be unpacked by the macros below.
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

TEST(EphemerisTable, TwentySevenRowsForThreeInstants) {
  const Output o = runProgram("--ephemeris --jd 2451545.0 --count 3 --step 3600");
  EXPECT_EQ(o.status, 0);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = o.out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(o.out.substr(start, end - start));
  // Three instants with nine moons each give 27 rows, and the header makes 28.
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

TEST(Program, VersionIsTheProgramsNameAndOneNumber) {
  const Output o = runProgram("--version");
  EXPECT_EQ(o.status, 0);
  // regex_match has to cover the whole output, so any extra line or a missing final newline fails.
  EXPECT_TRUE(std::regex_match(o.out, std::regex("saturnchart [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << o.out;
  EXPECT_NE(runProgram("--help").out.find("--version"), std::string::npos);
}

// Bad arguments must leave standard output empty, so that whoever reads the table from a pipe
// never takes a message for data. Status 2 tells of the failure.
TEST(EphemerisTable, ErrorsPrintNothingAndExitWithTwo) {
  for (const char* args :
       {"--ephemeris --count 0", "--ephemeris --jd", "--bogus", "--ephemeris --step x"}) {
    const Output o = runProgram(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(o.out, "") << args;
  }
}

}  // namespace

namespace {

TEST(EphemerisTable, AccurateModelKeepsTheColumnsAndTakesTtOnRequest) {
  const Output ut = runProgram("--ephemeris --utc 2024-03-15T13:45 --model tass");
  // This is the same number as 2024-03-15T13:45: the day starts at 2460384.5, and 13.75 / 24 =
  // 0.5729167 is added. With --tt it is read as TT instead of UT, so both runs print the same date
  // but compute different instants.
  const Output tt = runProgram("--ephemeris --jd 2460385.0729166665 --model tass --tt");
  const Output spec = runProgram("--ephemeris --utc 2024-03-15T13:45");
  ASSERT_EQ(ut.status, 0);
  ASSERT_EQ(tt.status, 0);
  // Only the header lines are compared: the model may change the numbers but not the columns.
  EXPECT_EQ(ut.out.substr(0, ut.out.find('\n')), spec.out.substr(0, spec.out.find('\n')));
  const size_t row = ut.out.find('\n') + 1;
  EXPECT_EQ(ut.out.substr(row, 25), "2460385.0729166665,0,Mima");
  EXPECT_EQ(tt.out.substr(row, 25), "2460385.0729166665,0,Mima");
  EXPECT_NE(ut.out, tt.out);  // 69 s apart
  EXPECT_NE(ut.out, spec.out);
  // The header and one row for each of the nine moons, all closed by a newline.
  EXPECT_EQ(std::count(ut.out.begin(), ut.out.end(), '\n'), 10);
}

}  // namespace

}  // namespace saturnchart
