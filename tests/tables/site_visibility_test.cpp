// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/site_visibility.h"

#include <gtest/gtest.h>

#include "calendar/calendar.h"

namespace saturnchart {

namespace {

// Checks whether Saturn counts as seen from a site, at an instant or at some time in a stretch,
// and how altitudes are printed. The stretches are given in hours from 0 h of one date; they are
// added as a fraction of a day, so 25.5 means 01:30 on the next day. For each stretch the
// altitudes at both ends are worked out first and handed to the search with the same cache.
double jdOf(int year, int month, int day, double hours) {
  return dateToJulianDay(month, day, year, 0).julianDay + hours / 24;
}

TEST(SiteVisibility, SeenWithBothLimits) {
  const VisibilityLimits limits{10, -6};
  // The pair is Saturn's altitude, then the Sun's: the first must reach its limit, the second must
  // not exceed its own.
  EXPECT_TRUE(seenWith({10, -6}, limits));  // the limits count
  EXPECT_TRUE(seenWith({45, -30}, limits));
  EXPECT_FALSE(seenWith({9.99, -30}, limits));
  EXPECT_FALSE(seenWith({45, -5.99}, limits));
}

// Stretches of 2026 December 24 and 25 (UT hours from 0 h of the 24th).
// Lisbon: dusk (the Sun at -6 degrees) near 17:48, Saturn below 10 degrees
// from about 00:10.
TEST(SiteVisibility, SeenDuringAStretch) {
  const ObserverSite lisbon{38.72, -9.14, 0};
  struct Case {
    const char* what;
    ObserverSite site;
    double from, to;  // hours
    bool seen;
  } cases[] = {
      {"from daylight to after Saturn is low: only the middle", lisbon, 16, 25.5, true},
      {"in daylight", lisbon, 8, 15, false},
      {"after Saturn is low, before dawn", lisbon, 25, 30, false},
      {"a whole day", lisbon, 0, 24, true},
      {"an instant in the dark", lisbon, 20, 20, true},
      {"an instant in daylight", lisbon, 12, 12, false},
      {"the far south: Saturn never 10 degrees up", {-85, 0, 0}, 0, 48, false},
      {"the polar night: dark all day, Saturn 10 degrees up at its highest",
       {78.2, 15.6, 0},
       0,
       48,
       true},
  };
  for (const Case& c : cases) {
    const double from = jdOf(2026, 12, 24, c.from), to = jdOf(2026, 12, 24, c.to);
    EphemerisCache cache;
    const SiteAltitudes a = siteAltitudes(from, c.site, &cache);
    const SiteAltitudes b = siteAltitudes(to, c.site, &cache);
    EXPECT_EQ(seenDuring(from, to, a, b, c.site, VisibilityLimits{}, &cache), c.seen) << c.what;
    // The description also picks the case: changing these words in the table would silently drop
    // the check that neither end alone is seen.
    if (std::string(c.what).find("only the middle") != std::string::npos) {
      EXPECT_FALSE(seenWith(a, VisibilityLimits{})) << c.what;
      EXPECT_FALSE(seenWith(b, VisibilityLimits{})) << c.what;
    }
  }
}

TEST(SiteVisibility, AltitudeText) {
  EXPECT_EQ(altitudeText(12.346), "12.35");
  // A value that rounds to zero loses its minus sign; -0.006 rounds to -0.01 and keeps it.
  EXPECT_EQ(altitudeText(-0.004), "0.00");
  EXPECT_EQ(altitudeText(-0.006), "-0.01");
  EXPECT_EQ(altitudeText(-89.999), "-90.00");
}

}  // namespace

}  // namespace saturnchart
