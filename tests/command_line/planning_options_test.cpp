// SPDX-License-Identifier: GPL-3.0-or-later
// The options for planning a night: the site, what counts as visible, the
// zone of local times, the rows of the track chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace saturnchart {

namespace {

CommandLineResult parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(PlanningOptions, TheirValues) {
  // The words after --site and --sun-below may contain or start with a minus sign and are still
  // read as values.
  const CommandLine events = parse({"--events", "--site", "38.72,-9.14", "--visible", "--min-alt",
                                    "15", "--sun-below", "-12", "--tz", "Europe/Lisbon"})
                                 .commandLine;
  EXPECT_TRUE(events.siteGiven);
  EXPECT_EQ(events.site.latitude, 38.72);
  EXPECT_EQ(events.site.longitude, -9.14);
  // The height is optional in --site; when it is left out, sea level is assumed.
  EXPECT_EQ(events.site.height, 0);
  EXPECT_TRUE(events.visibleOnly);
  EXPECT_EQ(events.minAltitude, 15);
  EXPECT_EQ(events.sunBelow, -12);
  EXPECT_TRUE(events.zoneGiven);
  EXPECT_EQ(events.zone.name, "Europe/Lisbon");

  const CommandLine track = parse({"--track", "--png", "t.png", "--row-minutes", "10", "--site",
                                   "-33.87,151.21,58", "--tz", "local"})
                                .commandLine;
  EXPECT_EQ(track.rowMinutes, 10);
  // The third number of the site is its height in metres.
  EXPECT_EQ(track.site.height, 58);
  EXPECT_TRUE(track.zoneGiven);
  EXPECT_EQ(track.zone.name, "");  // the system's zone

  const CommandLine plain = parse({"--events"}).commandLine;
  EXPECT_FALSE(plain.siteGiven);
  EXPECT_FALSE(plain.visibleOnly);
  EXPECT_FALSE(plain.zoneGiven);
  // The limits have defaults even when no site is given: 10 degrees for the altitude and -6 for
  // the Sun. They can be set only together with --site, as the messages below show.
  EXPECT_EQ(plain.minAltitude, 10);
  EXPECT_EQ(plain.sunBelow, -6);
  EXPECT_EQ(parse({"--track", "--png", "t.png"}).commandLine.rowMinutes, 60);
}

TEST(PlanningOptions, MessagesWordForWord) {
  // The text stops after the opening quote, so each case adds its own word and the closing quote.
  // When --site has no word at all, the case cuts off the last 7 characters, ", got '".
  const std::string site =
      "--site needs LAT,LON[,HEIGHT]: degrees north (-90 to 90), degrees east (-180 to 180) and "
      "metres (-500 to 10000), got '";
  // A day has 1440 minutes. 7 does not divide it, 0 is no length, and 2880 is longer than the day,
  // so all three get this message.
  const std::string rows =
      "--row-minutes needs a whole number of minutes that divides a day (1, 2, 5, 10, 15, 30, "
      "60, 120, ... 1440)";
  struct Case {
    // The order of the checks shows in the cases. --min-alt 95 with a site is refused for its
    // range although --visible is missing too, and --min-alt 20 without a site asks for --site
    // first. An option foreign to the mode is refused before its word is looked at, as long as the
    // mode is clear.
    std::vector<std::string> args;
    // A std::string rather than a literal, because some messages are put together at run time; the
    // one for an unknown zone contains the folder that timeZoneFolder() gives on this system. In
    // the last case, 100 days of 1440 rows and one closing row make 144001.
    std::string message;
  } cases[] = {
      {{"--events", "--site", "38.72"}, site + "38.72'"},
      {{"--events", "--site", "91,0"}, site + "91,0'"},
      {{"--events", "--site", "0,181"}, site + "0,181'"},
      {{"--events", "--site", "0,0,20000"}, site + "0,0,20000'"},
      {{"--events", "--site", "0,0,0,0"}, site + "0,0,0,0'"},
      {{"--events", "--site", "north,west"}, site + "north,west'"},
      {{"--events", "--site", "38.72,,"}, site + "38.72,,'"},
      {{"--events", "--site"}, site.substr(0, site.size() - 7)},  // no word to quote
      {{"--events", "--visible"}, "--visible needs --site LAT,LON[,HEIGHT]"},
      {{"--events", "--min-alt", "20"}, "--min-alt needs --site LAT,LON[,HEIGHT]"},
      {{"--track", "--png", "t.png", "--sun-below", "-12"},
       "--sun-below needs --site LAT,LON[,HEIGHT]"},
      {{"--events", "--site", "0,0", "--min-alt", "95"},
       "--min-alt needs an altitude in degrees from -90 to 90"},
      {{"--events", "--site", "0,0", "--sun-below", "x"},
       "--sun-below needs an altitude in degrees from -90 to 90"},
      {{"--track", "--png", "t.png", "--site", "0,0", "--visible"},
       "--visible cannot be used with --track"},
      {{"--ephemeris", "--site", "0,0"}, "--site cannot be used with --ephemeris"},
      {{"--ephemeris", "--tz", "UTC"}, "--tz cannot be used with --ephemeris"},
      {{"--events", "--tz", "Europe/Atlantis"},
       "--tz: no zone 'Europe/Atlantis' in the system's zone database (" + timeZoneFolder() +
           "); give a name such as Europe/Lisbon, or local"},
      {{"--events", "--tz"}, "--tz needs a ZONE such as Europe/Lisbon, or local"},
      {{"--events", "--row-minutes", "10"}, "--row-minutes cannot be used with --events"},
      // An option that does not go with the run says so before judging its word.
      {{"--events", "--row-minutes", "7"}, "--row-minutes cannot be used with --events"},
      {{"--row-minutes", "x", "--almanac"}, "--row-minutes cannot be used with --almanac"},
      {{"--width-arcsec", "0"}, "--width-arcsec cannot be used with the window"},
      {{"--identify", "p.png", "--days", "0"}, "--days cannot be used with --identify"},
      {{"--track", "--png", "t.png", "--night-of", "2026-12-25", "--row-minutes", "7"},
       "--row-minutes cannot be used with --night-of (the night sets the span)"},
      // Which run is meant is not known: the word is judged.
      {{"--events", "--almanac", "--row-minutes", "7"}, rows},
      {{"--events", "--row-minutes", "7", "-x"}, rows},
      {{"--track", "--png", "t.png", "--row-minutes", "7"}, rows},
      {{"--track", "--png", "t.png", "--row-minutes", "0"}, rows},
      {{"--track", "--png", "t.png", "--row-minutes", "2880"}, rows},
      {{"--track", "--png", "t.png", "--row-minutes", "1", "--days", "100"},
       "--track: 144001 rows, at most 100000 (fewer --days or more --row-minutes)"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parse(c.args);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.error, c.message);
  }
  // The longest track of hourly rows still fits.
  EXPECT_TRUE(parse({"--track", "--png", "t.png", "--days", "3660"}).ok);
}

}  // namespace

}  // namespace saturnchart
