// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/evening_twilight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace saturnchart {

namespace {

// Tonight's evening, the Sun's centre 6 degrees down, against PyEphem 4.1.4
// (Observer with pressure 0, horizon -6, next_setting or previous_setting
// of the Sun with use_center): before dusk the coming one, after dusk and
// in the small hours the one that began the night, none in polar summer.
TEST(EveningTwilight, TonightAsPyEphemFindsIt) {
  struct Case {
    const char* where;
    ObserverSite site;
    double nowJd;
    double eveningJd;  // NaN: none
    double toleranceSeconds;
  } cases[] = {
      {"Lisbon, afternoon", {38.72, -9.14, 100}, 2461400.125, 2461400.243346, 5},
      {"Lisbon, after dusk", {38.72, -9.14, 100}, 2461400.4375, 2461400.243346, 5},
      {"Lisbon, 3 a.m.", {38.72, -9.14, 100}, 2461400.625, 2461400.243346, 5},
      {"Sydney, morning", {-33.87, 151.21, 50}, 2461399.5, 2461399.900256, 5},
      {"Sydney, night", {-33.87, 151.21, 50}, 2461400.0, 2461399.900256, 5},
      {"Tromso, near polar night", {69.65, 18.96, 0}, 2461396.0, 2461396.036896, 10},
      {"Quito", {-0.18, -78.47, 2850}, 2460745.25, 2460745.491678, 5},
      {"Tromso, midsummer", {69.65, 18.96, 0}, 2461213.0, NAN, 0},
  };
  for (const Case& c : cases) {
    EphemerisCache cache;
    const double evening = eveningAt(c.nowJd, -6, c.site, &cache);
    if (std::isnan(c.eveningJd)) {
      EXPECT_TRUE(std::isnan(evening)) << c.where;
      continue;
    }
    EXPECT_NEAR(evening, c.eveningJd, c.toleranceSeconds / 86400) << c.where;
    // Just before it the Sun is above the altitude, at it below or on it.
    EXPECT_GT(siteAltitudes(evening - 2.0 / 86400, c.site, &cache).sun, -6) << c.where;
    EXPECT_LE(siteAltitudes(evening, c.site, &cache).sun, -6) << c.where;
  }
}

// A span without a sinking gives none; the first of two is found.
TEST(EveningTwilight, SinkingInASpan) {
  const ObserverSite lisbon{38.72, -9.14, 100};
  EXPECT_TRUE(std::isnan(sunSinksThrough(2461400.3, 2461400.9, -6, lisbon, nullptr)));
  EXPECT_NEAR(sunSinksThrough(2461400.0, 2461402.0, -6, lisbon, nullptr), 2461400.243346,
              5.0 / 86400);
}

}  // namespace

}  // namespace saturnchart
