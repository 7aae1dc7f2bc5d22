// SPDX-License-Identifier: GPL-3.0-or-later
// The track chart for planning a night: finer rows, days labelled in a zone,
// the rows in which Saturn can be seen from the site.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/constants.h"
#include "calendar/calendar.h"
#include "display/font8x16.h"
#include "display/screen.h"
#include "display/status_lines.h"
#include "tables/event_table.h"
#include "tables/track_chart.h"

namespace saturnchart {

namespace {

int pixel(const TrackChart& chart, long x, long y) {
  return chart.pixels[size_t(y) * kTrackWidth + size_t(x)];
}

// True when the text's glyphs are drawn at (x, y) in the colour, on the
// background given.
bool showsText(const TrackChart& chart, long x, long y, const std::string& text, int colour,
               int background = 0) {
  for (size_t c = 0; c < text.size(); ++c)
    for (int r = 0; r < kCellHeight; ++r)
      for (int b = 0; b < kCellWidth; ++b) {
        const bool on = kFont8x16[static_cast<unsigned char>(text[c])][r] & (0x80 >> b);
        if (pixel(chart, x + long(c) * kCellWidth + b, y + r) != (on ? colour : background))
          return false;
      }
  return true;
}

double tOf(int year, int month, int day, double utPacked) {
  return dateToJulianDay(month, day, year, utPacked).t;
}

bool tickAt(const TrackChart& chart, long y) {
  return pixel(chart, kTrackPlotLeft - 5, y) == kTrackRingColour &&
         pixel(chart, kTrackWidth - 2, y) == kTrackRingColour;
}

TEST(TrackPlanning, TenMinuteRows) {
  TrackOptions options;
  options.rowMinutes = 10;
  const double t0 = tOf(2026, 12, 24, 3.07);  // 03:07 UT: the rows from 03:00
  const TrackChart chart = drawTrackChart(ModelChoice::Tass, t0, 1, options);
  EXPECT_EQ(chart.rows, 145);
  EXPECT_EQ(chart.rowMinutes, 10);
  EXPECT_NEAR((chart.startT - tOf(2026, 12, 24, 3)) * kSecondsPerCentury, 0, 1e-3);
  EXPECT_EQ(utcSecondText(chart.startJd), "2026-12-24T03:00:00");
  EXPECT_EQ(trackStartT(tOf(2026, 12, 24, 3.2), 10), tOf(2026, 12, 24, 3.2));  // on a row
  EXPECT_NEAR((trackStartT(tOf(2026, 12, 24, 3.2), 60) - tOf(2026, 12, 24, 3)) * kSecondsPerCentury,
              0, 1e-3);
  const std::string across =
      std::to_string(long(chart.widthArcsec)) + " arc sec across, one row per 10 minutes";
  EXPECT_TRUE(
      showsText(chart, kTrackCentreX - long(across.size()) * 4, 32, across, kTrackTextColour));
  // Each row at its own instant: Titan's pixel where its offset then puts it
  // (or another moon's on top).
  SpanEngine engine;
  startSpanEngine(engine, ModelChoice::Tass, chart.startT);
  int titan = 0, rows = 0;
  for (int i = 0; i < chart.rows; i += 5) {
    evaluateSpanInstant(engine, i * 600.0);
    const MoonState& m = engine.sky.moons[5];
    if (m.occulted || m.eclipsed) continue;
    const long x = trackColumn(chart, m.moonU / engine.sky.saturn.distance);
    const int got = pixel(chart, x, kTrackPlotTop + i);
    titan += got == kMoonTable.colour[5];
    ++rows;
  }
  EXPECT_GT(titan, rows * 9 / 10);
  // The day label at 0 h UT, 21 hours (126 rows) down.
  EXPECT_TRUE(tickAt(chart, kTrackPlotTop + 126));
  EXPECT_TRUE(showsText(chart, 4, kTrackPlotTop + 126 - 8, "Dec 25", kTrackTextColour));
  EXPECT_FALSE(tickAt(chart, kTrackPlotTop + 125));
}

TEST(TrackPlanning, DaysLabelledInTheZone) {
  struct Case {
    const char* zone;
    int rowMinutes;
    int month;
    int firstMidnightRow;  // rows from 0 h UT of the first day
    int rowsPerDay;
    const char* label;  // of the first midnight
    const char* named;  // in the line above the chart, where the whole name does not fit
  } cases[] = {
      {"Europe/Lisbon", 60, 7, 23, 24, "Jul 2", "Europe/Lisbon"},   // summer time, UTC+1
      {"Europe/Lisbon", 60, 12, 0, 24, "Dec 1", "Europe/Lisbon"},   // winter, UTC
      {"Asia/Kolkata", 10, 12, 111, 144, "Dec 2", "Asia/Kolkata"},  // UTC+5:30: 18:30 UT
      {"America/New_York", 15, 12, 20, 96, "Dec 1", "New_York"},    // UTC-5: 05:00 UT
  };
  for (const Case& c : cases) {
    TrackOptions options;
    options.rowMinutes = c.rowMinutes;
    options.zoneGiven = true;
    options.zone.name = c.zone;
    const TrackChart chart =
        drawTrackChart(ModelChoice::Spec, tOf(2026, c.month, 1, 0), 2, options);
    SCOPED_TRACE(c.zone);
    const long y = kTrackPlotTop + c.firstMidnightRow;
    EXPECT_TRUE(tickAt(chart, y));
    EXPECT_TRUE(tickAt(chart, y + c.rowsPerDay));
    EXPECT_TRUE(showsText(chart, 4, y - 8, c.label, kTrackTextColour));
    for (long other = kTrackPlotTop; other < kTrackPlotTop + chart.rows; ++other)
      if ((other - y) % c.rowsPerDay != 0) {
        EXPECT_FALSE(tickAt(chart, other)) << other - kTrackPlotTop;
      }
    const std::string tail = std::string(", days in ") + c.named;
    const std::string across =
        std::to_string(long(chart.widthArcsec)) + " arc sec across, " +
        (c.rowMinutes == 60 ? std::string("one row per hour")
                            : "one row per " + std::to_string(c.rowMinutes) + " minutes") +
        tail;
    EXPECT_TRUE(
        showsText(chart, kTrackCentreX - long(across.size()) * 4, 32, across, kTrackTextColour))
        << across;
  }
}

// Lisbon, late December: Saturn is seen from dusk until it sinks below 10
// degrees a little after midnight.
TEST(TrackPlanning, RowsWithSaturnSeenFromTheSite) {
  TrackOptions options;
  options.rowMinutes = 10;
  options.siteGiven = true;
  options.site = {38.72, -9.14, 0};
  const TrackChart chart = drawTrackChart(ModelChoice::Tass, tOf(2026, 12, 24, 12), 1, options);
  EphemerisCache cache;
  int seen = 0;
  for (int i = 0; i < chart.rows; ++i) {
    const bool expected = seenWith(
        siteAltitudes(chart.startJd + i * 10 / 1440.0, options.site, &cache), options.limits);
    int blue = 0;
    for (long x = kTrackPlotLeft; x <= kTrackPlotRight; ++x)
      blue += pixel(chart, x, kTrackPlotTop + i) == kTrackSeenColour;
    if (expected) {
      EXPECT_GT(blue, 300) << i;
      ++seen;
    } else {
      EXPECT_EQ(blue, 0) << i;
    }
  }
  EXPECT_GT(seen, 30);  // more than five hours
  EXPECT_LT(seen, 50);
  EXPECT_TRUE(showsText(chart, kTrackPlotLeft, kTrackPlotTop + chart.rows,
                        "dark blue: Saturn 10 deg up or more, the Sun -6 deg or lower",
                        kTrackTextColour));
}

// --moons chooses the moons whose reach sets the width: the inner five
// fill the page where Iapetus's width squeezes them into the ring band;
// south up (or mirrored) puts west on the left.
TEST(TrackPlanning, WidthOfTheMoonsChosenAndWestOnTheLeft) {
  const double t0 = tOf(2026, 12, 25, 18);
  TrackOptions options;
  options.rowMinutes = 10;
  const TrackChart iapetus = drawTrackChart(ModelChoice::Tass, t0, 1, options);
  options.widthMoons = 0x1F;  // Mimas to Rhea
  const TrackChart inner = drawTrackChart(ModelChoice::Tass, t0, 1, options);
  EXPECT_LT(inner.widthArcsec * 4, iapetus.widthArcsec);
  EXPECT_GT(inner.widthArcsec, 100);  // Rhea's 75" either side
  options.westSign = -1;
  const TrackChart turned = drawTrackChart(ModelChoice::Tass, t0, 1, options);
  EXPECT_EQ(turned.widthArcsec, inner.widthArcsec);
  for (double west : {-60.0, 0.0, 75.0})
    EXPECT_EQ(trackColumn(turned, west) - kTrackCentreX, kTrackCentreX - trackColumn(inner, west));
  EXPECT_TRUE(showsText(turned, kTrackPlotLeft, 32, "W", kTrackTextColour));
  EXPECT_TRUE(showsText(inner, kTrackPlotLeft, 32, "E", kTrackTextColour));
}

}  // namespace

}  // namespace saturnchart
