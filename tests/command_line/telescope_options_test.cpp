// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the chart at the telescope: --optics, --night,
// --label-size and --tz with the chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace saturnchart {
namespace {

// Runs parseCommandLine on short argument lists and checks the resulting settings or the exact
// error text, with no chart drawn. The three optics names stand for two separate flips: straight
// sets neither, newtonian only southUp, diagonal only mirror. Every result carries ok, error and
// commandLine, so the accepting tests assert ok first and print the parser's own message if it
// refuses.
TEST(TelescopeOptions, OpticsSetTheFlips) {
  struct Case {
    const char* optics;
    bool southUp, mirror;
  } cases[] = {
      {"straight", false, false},
      {"newtonian", true, false},
      {"diagonal", false, true},
  };
  for (const Case& c : cases) {
    const CommandLineResult r =
        parseCommandLine({"--headless", "--utc", "2026-12-25T19:00", "--optics", c.optics});
    ASSERT_TRUE(r.ok) << c.optics << ": " << r.error;
    EXPECT_EQ(r.commandLine.southUp, c.southUp) << c.optics;
    EXPECT_EQ(r.commandLine.mirror, c.mirror) << c.optics;
  }
}

TEST(TelescopeOptions, NightLabelSizeAndZoneReachTheChart) {
  const CommandLineResult r =
      parseCommandLine({"--headless", "--utc", "2026-12-25T19:00", "--night", "--label-size", "3",
                        "--tz", "Australia/Sydney"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.commandLine.night);
  EXPECT_EQ(r.commandLine.labelSize, 3);
  EXPECT_TRUE(r.commandLine.zoneGiven);
  EXPECT_EQ(r.commandLine.zone.name, "Australia/Sydney");
  // Without --headless no start instant is needed, so --night alone must parse. It also shows the
  // label size left at 1 when --label-size is absent, night mode or not.
  const CommandLineResult window = parseCommandLine({"--night"});
  ASSERT_TRUE(window.ok) << window.error;
  EXPECT_EQ(window.commandLine.labelSize, 1);
}

TEST(TelescopeOptions, MisusesAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--optics", "refractor"}, "--optics needs straight, newtonian or diagonal"},
      {{"--optics", "diagonal", "--mirror"},
       "--optics sets the orientation itself: give it or --mirror, not both"},
      {{"--headless", "--utc", "2026-12-25T19:00", "--optics", "straight", "--south-up"},
       "--optics sets the orientation itself: give it or --south-up, not both"},
      {{"--headless", "--optics", "newtonian"},
       "--optics newtonian needs a start instant (--jd, --utc or --now)"},
      {{"--label-size", "4"}, "--label-size needs 1, 2 or 3"},
      {{"--ephemeris", "--night"}, "--night cannot be used with --ephemeris"},
  };
  // The whole message is compared, so rewording one in the parser means changing it here too. The
  // --south-up case includes --utc so that the orientation clash is its only fault; the newtonian
  // case leaves the instant out on purpose.
  for (const Case& c : cases) {
    const CommandLineResult r = parseCommandLine(c.args);
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
}  // namespace saturnchart
