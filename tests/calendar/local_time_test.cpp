// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/local_time.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"

namespace saturnchart {

namespace {

// The Julian day of a UT calendar instant.
double jdOf(int year, int month, int day, int hour, int minute, int second) {
  return dateToJulianDay(month, day, year, 0).julianDay +
         (hour * 3600 + minute * 60 + second) / 86400.0;
}

TEST(LocalTime, AcrossTheChangesOfDaylightSavingTime) {
  struct Case {
    const char* zone;
    double jd;
    const char* local;
  } cases[] = {
      // Lisbon: forward at 01:00 UTC on 2026 March 29, back at 01:00 UTC on October 25.
      {"Europe/Lisbon", jdOf(2026, 3, 29, 0, 59, 59), "2026-03-29T00:59:59+00:00"},
      {"Europe/Lisbon", jdOf(2026, 3, 29, 1, 0, 0), "2026-03-29T02:00:00+01:00"},
      {"Europe/Lisbon", jdOf(2026, 10, 25, 0, 59, 59), "2026-10-25T01:59:59+01:00"},
      {"Europe/Lisbon", jdOf(2026, 10, 25, 1, 0, 0), "2026-10-25T01:00:00+00:00"},
      // New York, forward at 07:00 UTC on 2026 March 8: the local date too.
      {"America/New_York", jdOf(2026, 3, 8, 6, 59, 59), "2026-03-08T01:59:59-05:00"},
      {"America/New_York", jdOf(2026, 3, 8, 7, 0, 0), "2026-03-08T03:00:00-04:00"},
      {"America/New_York", jdOf(2026, 12, 26, 3, 0, 0), "2026-12-25T22:00:00-05:00"},
      // Sydney's summer over the new year.
      {"Australia/Sydney", jdOf(2026, 12, 31, 13, 0, 0), "2027-01-01T00:00:00+11:00"},
      {"Asia/Kathmandu", jdOf(2026, 12, 26, 0, 9, 13), "2026-12-26T05:54:13+05:45"},
      // Local mean time, with its seconds.
      {"Europe/Lisbon", jdOf(1900, 1, 1, 12, 0, 0), "1900-01-01T11:23:15-00:36:45"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(localSecondText(c.jd, TimeZone{c.zone}), c.local) << c.zone << " " << c.jd;
}

// The same second as the UT columns: rounded once, then shifted by the
// zone's offset; dates before 1582 in the Julian calendar, as the UT column.
TEST(LocalTime, TheSecondOfTheUtColumn) {
  const TimeZone utc{"UTC"};
  for (double jd : {2461400.5 + 0.49999 / 86400, 2461400.5 + 0.5 / 86400 + 1e-9, 2461400.49999999,
                    2299160.5, 2299159.5, 1721423.5, 1000000.25})
    EXPECT_EQ(localSecondText(jd, utc), utcSecondText(jd) + "+00:00") << jd;
}

TEST(LocalTime, UnixSeconds) {
  EXPECT_EQ(unixSecond(2440587.5), 0);
  EXPECT_EQ(unixSecond(jdOf(2026, 3, 29, 1, 0, 0)), 1774746000);
  EXPECT_EQ(unixSecond(jdOf(1900, 1, 1, 0, 0, 0)), -2208988800LL);
}

}  // namespace

}  // namespace saturnchart
