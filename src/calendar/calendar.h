// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar dates, Julian days, the time argument T and packed time of day.
// T is Julian centuries of 36525 days from JD 2451545.0. Julian calendar
// before 1582 October 15, Gregorian from then on. INT is floor.
#pragma once
#include <cmath>
#include <string>

namespace saturnchart {

struct CivilDate {
  double month = 0;     // 1..12 as typed or computed, no range test
  double day = 0;       // day of month; may carry a fraction when typed
  double year = 0;      // astronomical numbering (year 0 exists)
  double utPacked = 0;  // Universal Time, packed HH.MMSShh
  std::string utText;   // UT as shown after "UT: " (" 12.3", "0", " .05")
};

struct PackedTime {
  double packed = 0;  // HH.MM
  std::string text;   // plain form without the trailing blank
};

struct JulianDayAndT {
  double julianDay = 0;  // days
  double t = 0;          // Julian centuries from JD 2451545.0
};

// x minus its whole part taken toward zero, with the sign of x. Inline: the
// angle reduction of every step uses it.
inline double signedFraction(double x) {
  if (x == 0) return 0;
  const double a = std::fabs(x);
  const double f = a - std::floor(a);
  return x < 0 ? -f : f;
}

// Packed HH.MMSShh (sign allowed) to decimal hours.
double packedTimeToHours(double packed);

// Decimal hours, 0 <= h < 24, to packed HH.MM and its text.
PackedTime hoursToPackedTime(double hours);

// Calendar date with packed UT to Julian day and T.
JulianDayAndT dateToJulianDay(double month, double day, double year, double utPacked);

// Julian day to calendar date with packed UT (HH.MM).
CivilDate julianDayToDate(double julianDay);

// A second of a calendar day: the date of the day, the second of it and the
// Julian day of its 0 h. The one record of an instant to the second, in UT
// (utcSecond) or in a zone's local time (calendar/local_time.h).
struct DaySecond {
  double year = 0, month = 0, day = 0;  // as julianDayToDate gives them
  long second = 0;                      // of the day, 0..86399
  double dayStart = 0;                  // Julian day of 0 h of that day (a whole number less 0.5)
};

// The day whose 0 h is the Julian day dayStart, at its second `second`.
DaySecond daySecondAt(double dayStart, long second);

// A Julian day (UT) rounded to the whole second (23:59:59.5 and later round
// into the next day).
DaySecond utcSecond(double julianDay);

// "YYYY-MM-DDTHH:MM:SS" of a day second: isoDateText, "T", clockText.
std::string daySecondText(const DaySecond& daySecond);

// "YYYY-MM-DD" of a day second's date. Years below 0 get a minus sign, all
// years at least 4 digits.
std::string isoDateText(const DaySecond& daySecond);

// "19:55:58" of a second of a day (0..86399), or of a duration as many
// seconds long (hours in two digits at least).
std::string clockText(long second);

// "19:55": the hours and the minute begun of the same.
std::string clockMinuteText(long second);

// daySecondText of utcSecond: a Julian day (UT) rounded to the whole second
// through the program's calendar conversion (Julian calendar before 1582
// October 15).
std::string utcSecondText(double julianDay);

// The days of a month of this calendar (astronomical year): the Julian
// calendar's leap years (every fourth) before 1582, the Gregorian ones
// (not 100s unless 400s) from 1582 on. October 1582 has 31 days, of which
// the 5th to the 14th do not exist (dayExists).
int daysInMonth(long year, int month);

// Whether the day exists in this calendar: month 1..12, day 1..daysInMonth,
// and not one of the ten days dropped at the Gregorian reform (1582 October
// 5 to 14), which julianDayToDate never gives.
bool dayExists(long year, int month, int day);

}  // namespace saturnchart
