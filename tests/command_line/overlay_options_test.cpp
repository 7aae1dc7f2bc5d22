// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the overlay and of real time: --overlay-png,
// --no-overlay and --realtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace saturnchart {
namespace {

TEST(OverlayOptions, AreReadForTheirModes) {
  {
    const CommandLineResult r = parseCommandLine(
        {"--headless", "--utc", "2026-12-24T19:00", "--overlay-png", "o.png", "--no-overlay"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.commandLine.overlayPngPath, "o.png");
    EXPECT_TRUE(r.commandLine.noOverlay);
    // The overlay has an output path of its own; asking for it does not request the plain picture.
    EXPECT_TRUE(r.commandLine.pngPath.empty());
  }
  {
    // Real time starts at now unless a start is given.
    const CommandLineResult r = parseCommandLine({"--realtime"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.commandLine.realTime);
    EXPECT_TRUE(r.commandLine.startDirectly);
    // --realtime alone sets both the start instant and startDirectly, so no --now is needed.
    EXPECT_EQ(r.commandLine.instant, InstantSource::Now);
    EXPECT_FALSE(r.commandLine.noOverlay);
  }
  {
    const CommandLineResult r =
        parseCommandLine({"--realtime", "--utc", "2026-12-24T19:00", "--south-up", "--no-overlay"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.commandLine.startDirectly);
    // A given start replaces the default of now, and options that need a start instant, such as
    // --south-up, are accepted with it.
    EXPECT_EQ(r.commandLine.instant, InstantSource::Utc);
    EXPECT_TRUE(r.commandLine.southUp);
    EXPECT_TRUE(r.commandLine.noOverlay);
  }
}

TEST(OverlayOptions, MisusesAreNamed) {
  // These cases cover a missing file name, options given in a mode they do not belong to, and a
  // conflict within one mode: --step is refused with --realtime because the two would both set the
  // pace. That message adds its reason in brackets, and the comparison includes it.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--headless", "--overlay-png"}, "--overlay-png needs a FILE or -"},
      {{"--headless", "--overlay-png", ""}, "--overlay-png needs a FILE or -"},
      {{"--overlay-png", "o.png"}, "--overlay-png cannot be used with the window"},
      {{"--headless", "--realtime"}, "--realtime cannot be used with --headless"},
      {{"--ephemeris", "--no-overlay"}, "--no-overlay cannot be used with --ephemeris"},
      {{"--realtime", "--step", "10"},
       "--step cannot be used with --realtime (real time makes its own steps)"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parseCommandLine(c.args);
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(OverlayOptions, TheUsageTellsOfThem) {
  const std::string usage = usageText();
  // The forms differ on purpose. Square brackets find the option in a synopsis, where it is
  // optional; a name followed by a colon finds the note that explains it.
  for (const char* text : {"[--realtime]", "[--overlay-png FILE|-]",
                           "--no-overlay: ", "--realtime: the chart follows the system clock"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace saturnchart
