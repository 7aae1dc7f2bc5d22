// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace saturnchart {

namespace {

TEST(SignedFraction, KeepsTheSignOfX) {
  EXPECT_EQ(signedFraction(2.75), 0.75);
  EXPECT_EQ(signedFraction(-2.75), -0.75);
  EXPECT_EQ(signedFraction(0), 0);
  EXPECT_EQ(signedFraction(5), 0);
  EXPECT_EQ(signedFraction(-5), 0);
  EXPECT_EQ(signedFraction(-0.25), -0.25);
}

struct PackedCase {
  double packed;
  double hours;
};

TEST(PackedTimeToHours, DigitPairsAreMinutesSecondsHundredths) {
  const PackedCase cases[] = {
      {12.3045, 12.5125},
      {12.3, 12.5},    // a lone digit is the tens of minutes
      {12.75, 13.25},  // 75 minutes stay 75 minutes
      {-1.3, -1.5},
      {7, 7},
      {0, 0},
      {0.0005, (5.0 / 60 + 0) / 60},  // five seconds
      {12.304567, ((45.0 / 60 + 30) + 67.0 / 6000) / 60 + 12},
      {12.3045678, ((45.0 / 60 + 30) + 67.0 / 6000) / 60 + 12},  // seventh digit ignored
      {0.00001, (0.0 + 10.0 / 6000) / 60},                       // "0.00001": ten hundredths
      {1e-7, 0},                                                 // digits past the sixth only
  };
  for (const PackedCase& c : cases) EXPECT_EQ(packedTimeToHours(c.packed), c.hours) << c.packed;
}

struct HoursCase {
  double hours;
  double packed;
  const char* text;
};

TEST(HoursToPackedTime, WholeMinutesAndTheirText) {
  const HoursCase cases[] = {
      {0, 0, "0"},
      {12.5, 12.3, " 12.3"},
      {12, 12, " 12"},
      {5.0 / 60, 0.05, " .05"},
      {1 + 14.0 / 60, 14.0 / 100 + 1, " 1.14"},
      {13.75, 45.0 / 100 + 13, " 13.45"},
      {6 + 30.0 / 60 + 45.0 / 3600, 30.0 / 100 + 6, " 6.3"},
      {23 + 1.0 / 60, 1.0 / 100 + 23, " 23.01"},
      {0.0001, 0, " 0"},  // below one minute, but not midnight itself
  };
  for (const HoursCase& c : cases) {
    const PackedTime p = hoursToPackedTime(c.hours);
    EXPECT_EQ(p.packed, c.packed) << c.hours;
    EXPECT_EQ(p.text, c.text) << c.hours;
  }
}

TEST(HoursToPackedTime, SecondsAreDroppedButRoundingNoiseIsNot) {
  // 11 h 59 min 59.9 s stays in minute 59.
  EXPECT_EQ(hoursToPackedTime(11 + 59.0 / 60 + 59.9 / 3600).packed, 59.0 / 100 + 11);
  // A hair below a whole minute counts as that minute.
  EXPECT_EQ(hoursToPackedTime(13.75 - 1e-9).text, " 13.45");
  EXPECT_EQ(hoursToPackedTime(1 + 14.0 / 60 - 1e-10).text, " 1.14");
  // ... carried into the next hour ...
  const PackedTime carried = hoursToPackedTime(22.9999999999);
  EXPECT_EQ(carried.packed, 23);
  EXPECT_EQ(carried.text, " 23");
  EXPECT_EQ(hoursToPackedTime(0.9999999999).text, " 1");
  // ... except in the last hour of the day.
  const PackedTime last = hoursToPackedTime(23.9999999999);
  EXPECT_EQ(last.packed, 59.0 / 100 + 23);
  EXPECT_EQ(last.text, " 23.59");
}

struct DateCase {
  double month, day, year, ut;
  double julianDay;
};

TEST(DateToJulianDay, KnownDays) {
  const DateCase cases[] = {
      {1, 1, 2000, 12, 2451545.0},    {10, 15, 1582, 0, 2299160.5},  // first Gregorian day
      {10, 4, 1582, 0, 2299159.5},                                   // last Julian day
      {10, 10, 1582, 0, 2299165.5},  // a dropped day, taken as Julian
      {1, 1, -100, 0, 1684532.5},     {1, 1, -4712, 12, 0.0},       {3, 15, 2024, 0, 2460384.5},
      {10, 14.5, 1582, 0, 2299170.0},  // a typed fraction of the day is still Julian
      {2, 29, 1900, 0, 2415079.5},     // same as March 1
      {3, 1, 1900, 0, 2415079.5},     {13, 1, 1999, 0, 2451544.5},  // month 13 is January of the
                                                                    // next year
  };
  for (const DateCase& c : cases)
    EXPECT_EQ(dateToJulianDay(c.month, c.day, c.year, c.ut).julianDay, c.julianDay)
        << c.month << "/" << c.day << "/" << c.year;
}

TEST(DateToJulianDay, TimeArgumentIsTwoQuotients) {
  EXPECT_EQ(dateToJulianDay(1, 1, 2000, 12).t, 0.0);
  const JulianDayAndT r = dateToJulianDay(3, 15, 2024, 13.45);
  EXPECT_EQ(r.t, (2460384.5 - 2451545.0) / 36525 + (13.75 / 24) / 36525);
  EXPECT_EQ(r.julianDay, 2460384.5 + 13.75 / 24);
}

struct CivilCase {
  double julianDay;
  double month, day, year, ut;
  const char* text;
};

TEST(JulianDayToDate, KnownDates) {
  const CivilCase cases[] = {
      {2451545.0, 1, 1, 2000, 12, " 12"}, {2451544.5, 1, 1, 2000, 0, "0"},
      {2299160.5, 10, 15, 1582, 0, "0"},  {2299159.5, 10, 4, 1582, 0, "0"},
      {1684532.5, 1, 1, -100, 0, "0"},    {0.0, 1, 1, -4712, 12, " 12"},
      {2451603.5, 2, 29, 2000, 0, "0"},   {2451603.5 + 5.0 / 1440, 2, 29, 2000, 0.05, " .05"},
  };
  for (const CivilCase& c : cases) {
    const CivilDate d = julianDayToDate(c.julianDay);
    EXPECT_EQ(d.month, c.month) << c.julianDay;
    EXPECT_EQ(d.day, c.day) << c.julianDay;
    EXPECT_EQ(d.year, c.year) << c.julianDay;
    EXPECT_EQ(d.utPacked, c.ut) << c.julianDay;
    EXPECT_EQ(d.utText, c.text) << c.julianDay;
  }
}

TEST(CalendarRoundTrip, TimeOfDayComesBackToTheMinute) {
  const CivilDate a = julianDayToDate(dateToJulianDay(3, 15, 2024, 13.45).julianDay);
  EXPECT_EQ(a.month, 3);
  EXPECT_EQ(a.day, 15);
  EXPECT_EQ(a.year, 2024);
  EXPECT_EQ(a.utPacked, 45.0 / 100 + 13);
  EXPECT_EQ(a.utText, " 13.45");

  EXPECT_EQ(julianDayToDate(dateToJulianDay(3, 15, 2024, 1.14).julianDay).utText, " 1.14");

  const CivilDate b = julianDayToDate(dateToJulianDay(7, 4, 1990, 6.3045).julianDay);
  EXPECT_EQ(b.utPacked, 30.0 / 100 + 6);  // seconds are not kept
  EXPECT_EQ(b.utText, " 6.3");

  // Every minute of a day, on dates far apart (the Julian day's rounding
  // grows with its size).
  const double years[] = {-4000, 1582, 2024, 9999};
  for (double year : years) {
    for (int minute = 0; minute < 1440; ++minute) {
      const int hh = minute / 60, mm = minute % 60;
      const double packed = mm / 100.0 + hh;
      const CivilDate d = julianDayToDate(dateToJulianDay(11, 20, year, packed).julianDay);
      ASSERT_EQ(d.day, 20) << year << " " << packed;
      ASSERT_EQ(d.utPacked, mm / 100.0 + hh) << year << " " << packed;
    }
  }
}

TEST(CalendarRoundTrip, DatesSurviveOverTheWholeRange) {
  // Midnight Julian days from -1000000 to 6000000: to a date and back.
  for (double jd = -1000000.5; jd < 6000000; jd += 997) {
    const CivilDate d = julianDayToDate(jd);
    ASSERT_EQ(d.utPacked, 0) << jd;
    ASSERT_EQ(dateToJulianDay(d.month, d.day, d.year, 0).julianDay, jd)
        << jd << ": " << d.month << "/" << d.day << "/" << d.year;
  }
  // The ten days around the calendar switch, one by one.
  for (double jd = 2299150.5; jd < 2299171; jd += 1) {
    const CivilDate d = julianDayToDate(jd);
    ASSERT_EQ(dateToJulianDay(d.month, d.day, d.year, 0).julianDay, jd) << jd;
  }
}

}  // namespace

}  // namespace saturnchart
