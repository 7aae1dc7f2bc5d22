// SPDX-License-Identifier: GPL-3.0-or-later
// One night's track chart: dusk to dawn at the site, a row a minute, hour
// ticks in local time and UT with ticks every 10 minutes, the width of the
// inner moons, east and west as the chart turns them, a form for paper.
#include "tables/night_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/local_time.h"
#include "command_line/command_line.h"
#include "ephemeris/site_altitudes.h"
#include "tables/event_table.h"
#include "tables/night_span.h"

namespace saturnchart {

namespace {

CommandLine nightOf(const std::vector<std::string>& more) {
  std::vector<std::string> args = {"--track",       "--night-of",  "2026-12-25",
                                   "--site",        "38.72,-9.14", "--tz",
                                   "Europe/Lisbon", "--png",       "unused.png"};
  args.insert(args.end(), more.begin(), more.end());
  const CommandLineResult parsed = parseCommandLine(args);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  return parsed.commandLine;
}

int pixel(const NightChart& chart, int64_t x, int64_t y) {
  return chart.pixels[size_t(y) * kNightWidth + size_t(x)];
}

// Dusk and dawn are the seconds at which the Sun's centre passes -6 degrees.
TEST(NightChart, DuskToDawnToTheSecond) {
  const ObserverSite lisbon{38.72, -9.14, 0};
  TimeZone zone;
  zone.name = "Europe/Lisbon";
  const NightSpan night = nightSpan(2026, 12, 25, &zone, lisbon, -6);
  ASSERT_TRUE(night.dark);
  const double second = 1.0 / 86400;
  EXPECT_LE(siteAltitudes(night.duskJd, lisbon, nullptr).sun, -6);
  EXPECT_GT(siteAltitudes(night.duskJd - second, lisbon, nullptr).sun, -6);
  EXPECT_GT(siteAltitudes(night.dawnJd, lisbon, nullptr).sun, -6);
  EXPECT_LE(siteAltitudes(night.dawnJd - second, lisbon, nullptr).sun, -6);
  // Lisbon in December: dusk near 17:50, dawn near 07:25 (UTC there).
  EXPECT_NEAR(std::fmod(night.duskJd + 0.5, 1) * 24, 17.8, 0.3);
  EXPECT_NEAR(std::fmod(night.dawnJd + 0.5, 1) * 24, 7.45, 0.3);
  // Beyond the polar circle in midsummer the Sun stays up: 18 h to 6 h.
  const NightSpan white = nightSpan(2026, 6, 21, nullptr, {78.2, 15.6, 0}, -6);
  EXPECT_FALSE(white.dark);
  EXPECT_NEAR(white.dawnJd - white.duskJd, 0.5, 1e-9);
}

// A row a minute from dusk's minute; at each whole hour of local time a long
// tick and its label on the left, at each whole hour of UT one on the
// right, a tick every 10 minutes on both sides and none between.
TEST(NightChart, HourAndTenMinuteTicks) {
  const NightChart chart = drawNightChart(nightOf({}));
  EXPECT_EQ(chart.rows, int(std::ceil((chart.dawnJd - chart.startJd) * 1440 - 1e-9)) + 1);
  int hours = 0, tens = 0;
  TimeZone zone;
  zone.name = "Europe/Lisbon";
  for (int i = 0; i < chart.rows; ++i) {
    const double jd = chart.startJd + i / 1440.0;
    const long local = localSecond(jd, zone).second, ut = utcSecond(jd).second;
    const int64_t y = kNightPlotTop + i;
    const bool longLeft = pixel(chart, kNightPlotLeft - 8, y) == chart.text;
    const bool anyLeft = pixel(chart, kNightPlotLeft - 1, y) == chart.text;
    const bool longRight = pixel(chart, kNightPlotRight + 8, y) == chart.text;
    EXPECT_EQ(longLeft, local % 3600 == 0) << i;
    EXPECT_EQ(anyLeft, local % 600 == 0) << i;
    EXPECT_EQ(longRight, ut % 3600 == 0) << i;
    hours += longLeft;
    tens += anyLeft;
  }
  EXPECT_GE(hours, 13);
  EXPECT_GE(tens, 6 * 13);
}

// The inner five set the width: Mimas to Rhea stay on the plot all night,
// Titan runs off it; south up or mirrored turns east and west round.
TEST(NightChart, WidthOfTheInnerMoonsAndTheTurnedViews) {
  const NightChart chart = drawNightChart(nightOf({}));
  const NightChart south = drawNightChart(nightOf({"--south-up"}));
  const NightChart mirrored = drawNightChart(nightOf({"--mirror"}));
  const NightChart both = drawNightChart(nightOf({"--south-up", "--mirror"}));
  const NightChart titan = drawNightChart(nightOf({"--moons", "Titan"}));
  EXPECT_GT(chart.widthArcsec, 100);
  EXPECT_LT(chart.widthArcsec, 220);
  EXPECT_NE(titan.widthArcsec, chart.widthArcsec);
  EXPECT_EQ(chart.westSign, 1);
  EXPECT_EQ(south.westSign, -1);
  EXPECT_EQ(mirrored.westSign, -1);
  EXPECT_EQ(both.westSign, 1);
  for (double west : {-40.0, 0.0, 55.5}) {
    EXPECT_EQ(nightColumn(south, west) - kNightCentreX, kNightCentreX - nightColumn(chart, west));
  }
  EXPECT_EQ(south.pixels.size(), chart.pixels.size());
  EXPECT_NE(south.pixels, chart.pixels);
  // Turned twice is not turned, but for the caption's words.
  const size_t below = 48 * size_t(kNightWidth);
  EXPECT_TRUE(
      std::equal(both.pixels.begin() + below, both.pixels.end(), chart.pixels.begin() + below));
}

// The caption's second line says the night in words and fits the page, a
// zone's long name included; where the Sun stays up it says so.
TEST(NightChart, CaptionFitsThePage) {
  const ObserverSite lisbon{38.72, -9.14, 0}, buenosAires{-34.6, -58.4, 0}, tromso{69.65, 18.96, 0},
      svalbard{78.2, 15.6, 0};
  struct Case {
    const char* zone;
    ObserverSite site;
    int month;
    const char* caption;
  } const cases[] = {
      {"Europe/Lisbon", lisbon, 12,
       "dusk 17:48 to dawn 07:21 Europe/Lisbon, Sun at -6 deg; a row a minute"},
      {"America/Argentina/Buenos_Aires", buenosAires, 12,
       "dusk 20:35 to dawn 05:08 America/Argentina/Buenos_Aires, Sun at -6 deg"},
      {"Europe/Oslo", tromso, 6,
       "18:00 to 06:00 Europe/Oslo, the Sun above -6 deg all night; a row a minute"},
      // The polar night: no dusk and no dawn, noon to noon.
      {"Arctic/Longyearbyen", svalbard, 12,
       "12:00 to 12:00 Arctic/Longyearbyen, the Sun at -6 deg or lower all day"},
  };
  for (const Case& c : cases) {
    TimeZone zone;
    zone.name = c.zone;
    const NightSpan night = nightSpan(2026, c.month, 21, &zone, c.site, -6);
    const std::string caption = nightCaption(night, &zone, -6);
    EXPECT_EQ(caption, c.caption);
    EXPECT_LE(caption.size(), kNightCaptionRoom);
  }
}

TEST(NightChart, PrintIsDarkOnWhite) {
  const NightChart paper = drawNightChart(nightOf({"--print"}));
  EXPECT_EQ(pixel(paper, 2, 2), 15);  // white paper
  EXPECT_EQ(paper.text, 0);
  size_t white = 0;
  for (uint8_t p : paper.pixels) white += p == 15;
  EXPECT_GT(white, paper.pixels.size() / 3);
  for (int c : paper.moonColour) EXPECT_NE(c, 15);
}

TEST(NightChart, CommandLine) {
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  const Bad bad[] = {
      {{"--track", "--night-of", "2026-02-30", "--png", "a.png"},
       "--night-of: 2026-02-30 does not exist: February 2026 has 28 days"},
      {{"--track", "--night-of", "tonight", "--png", "a.png"},
       "--night-of needs a date YYYY-MM-DD, got 'tonight'"},
      {{"--events", "--print"}, "--print cannot be used with --events"},
      {{"--track", "--print", "--png", "a.png"}, "--print needs --night-of YYYY-MM-DD"},
      {{"--track", "--night-of", "2026-12-25", "--days", "2", "--png", "a.png"},
       "--days cannot be used with --night-of (the night sets the span)"},
      {{"--track", "--night-of", "2026-12-25", "--now", "--png", "a.png"},
       "--now cannot be used with --night-of (the night sets the span)"},
  };
  for (const Bad& b : bad) {
    const CommandLineResult parsed = parseCommandLine(b.args);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error, b.message);
  }
}

}  // namespace

}  // namespace saturnchart
