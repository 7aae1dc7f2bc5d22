// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/time_zones.h"

#include <gtest/gtest.h>

#include <string>

namespace saturnchart {

namespace {

TEST(TimeZones, NamesOfTheDatabaseOnly) {
  struct Case {
    const char* name;
    bool exists;
  } cases[] = {
      {"Europe/Lisbon", true},
      {"America/Argentina/Buenos_Aires", true},
      {"UTC", true},
      {"Etc/GMT+5", true},
      {"Europe", false},  // a folder of the database
      {"Europe/Atlantis", false},
      {"", false},
      {"/usr/share/zoneinfo/UTC", false},  // names only, no paths
      {"../zoneinfo/UTC", false},
      {"Europe/Lisbon ", false},
      {"EST5EDT,M3.2.0,M11.1.0", false},  // a rule, not a name
  };
  for (const Case& c : cases) EXPECT_EQ(timeZoneExists(c.name), c.exists) << c.name;
}

// Offsets from the database at instants around the year, seconds east of UTC.
TEST(TimeZones, OffsetsFollowTheZonesRules) {
  constexpr long long kJan15 = 1768435200;  // 2026-01-15T00:00:00Z
  constexpr long long kJul15 = 1784073600;  // 2026-07-15T00:00:00Z
  struct Case {
    const char* zone;
    long january, july;
  } cases[] = {
      {"Europe/Lisbon", 0, 3600},
      {"Europe/Berlin", 3600, 7200},
      {"America/New_York", -18000, -14400},
      {"Australia/Sydney", 39600, 36000},
      {"Asia/Kolkata", 19800, 19800},
      {"Asia/Kathmandu", 20700, 20700},
      {"UTC", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utcOffsetSeconds(TimeZone{c.zone}, kJan15), c.january) << c.zone;
    EXPECT_EQ(utcOffsetSeconds(TimeZone{c.zone}, kJul15), c.july) << c.zone;
  }
}

// Lisbon's clocks in 2026: forward at 01:00 UTC on March 29, back at 01:00
// UTC on October 25; and local mean time before 1912.
TEST(TimeZones, TheSecondOfTheChange) {
  const TimeZone lisbon{"Europe/Lisbon"};
  constexpr long long kSpring = 1774746000;  // 2026-03-29T01:00:00Z
  constexpr long long kAutumn = 1792890000;  // 2026-10-25T01:00:00Z
  EXPECT_EQ(utcOffsetSeconds(lisbon, kSpring - 1), 0);
  EXPECT_EQ(utcOffsetSeconds(lisbon, kSpring), 3600);
  EXPECT_EQ(utcOffsetSeconds(lisbon, kAutumn - 1), 3600);
  EXPECT_EQ(utcOffsetSeconds(lisbon, kAutumn), 0);
  EXPECT_EQ(utcOffsetSeconds(lisbon, -2208988800LL), -2205);  // 1900: -0:36:45
}

}  // namespace

}  // namespace saturnchart
