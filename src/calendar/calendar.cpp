// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/calendar.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/number_text.h"

namespace saturnchart {

namespace {

// The two single-precision constants of the Julian-day algorithm, widened.
const double kMonthDays = double(30.6001f);  // 30.600099563598633
const double kYearShift = double(122.1f);    // 122.0999984741211

// Tolerance added to the minutes before they are cut to whole minutes, so
// that a time that went through a Julian day (13 h 45 min comes back as
// 13.749999... h) keeps its minute. 1e-5 min is 0.6 ms.
constexpr double kMinuteTolerance = 1e-5;

}  // namespace

double packedTimeToHours(double packed) {
  bool negative = false;
  double p = packed;
  if (p < 0) {
    negative = true;
    p = -p;
  }
  if (p == 0) return 0;
  const double h = std::floor(p);

  // Digits after the point of the shortest decimal text, in pairs:
  // minutes, seconds, hundredths. Missing digits count as 0.
  const std::string text = shortestDecimalText(p);
  int d[6] = {0, 0, 0, 0, 0, 0};
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    for (int i = 0; i < 6 && point + 1 + i < text.size(); ++i) d[i] = text[point + 1 + i] - '0';
  }
  const double minutes = 10 * d[0] + d[1];
  const double seconds = 10 * d[2] + d[3];
  const double hundredths = 10 * d[4] + d[5];

  const double m = (seconds / 60 + minutes) + hundredths / 6000;
  double hours = m / 60 + h;
  if (negative) hours = -hours;
  return hours;
}

PackedTime hoursToPackedTime(double hours) {
  PackedTime out;
  // Only 0 <= h < 24 is a time of day (julianDayToDate gives nothing else
  // for a finite Julian day). Anything beyond, or not a number, has no
  // packed form: NaN, shown as " *".
  if (!(hours >= 0 && hours < 24)) {
    out.packed = std::nan("");
    out.text = " *";
    return out;
  }
  if (hours == 0) {
    out.packed = 0;
    out.text = "0";
    return out;
  }
  double h = std::floor(hours);
  const double f = signedFraction(hours);
  double m = std::floor(60 * f + kMinuteTolerance);
  if (m == 60) {
    // Only the tolerance can lift the minutes to 60. Carry into the hour,
    // except at the last hour of the day, which keeps 59 minutes.
    if (h < 23) {
      h = h + 1;
      m = 0;
    } else {
      m = 59;
    }
  }
  out.packed = m / 100 + h;

  // Text from the whole hours and minutes themselves, so that the binary
  // value of the packed double never shows (1 h 14 min is " 1.14").
  // Plain form without the trailing blank: no zero before the point, no
  // point for whole hours, a trailing zero of the minutes dropped.
  const int hh = static_cast<int>(h);
  const int mm = static_cast<int>(m);
  char text[32];  // " ", at most 11 characters of hours, ".", 2 digits
  char* end = text;
  *end++ = ' ';
  if (hh != 0 || mm == 0) end = std::to_chars(end, text + sizeof text, hh).ptr;
  if (mm != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + mm / 10);
    if (mm % 10 != 0) *end++ = static_cast<char>('0' + mm % 10);
  }
  out.text.assign(text, end);
  return out;
}

JulianDayAndT dateToJulianDay(double month, double day, double year, double utPacked) {
  const double f = packedTimeToHours(utPacked) / 24;
  double y = year;
  double m = month;
  if (month < 3) {
    y = year - 1;
    m = month + 12;
  }
  const double a = std::floor(y / 100);
  double b = 2 - a + std::floor(a / 4);
  const bool julianCalendar =
      year < 1582 || (year == 1582 && month < 10) || (year == 1582 && month == 10 && day < 15);
  if (julianCalendar) b = 0;

  const double jd0 =
      std::floor(365.25 * y) + std::floor(m * kMonthDays + kMonthDays) + day + 1720994.5 + b;
  JulianDayAndT out;
  out.t = (jd0 - 2451545.0) / 36525 + f / 36525;
  out.julianDay = jd0 + f;
  return out;
}

CivilDate julianDayToDate(double julianDay) {
  const double x = julianDay + 0.5;
  const double z = std::floor(x);
  const double f = x - z;

  double a = z;
  if (z >= 2299161) {
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    a = (z + 1) + (alpha - std::floor(alpha / 4));
  }
  const double b = a + 1524;
  const double c = std::floor((b - kYearShift) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / kMonthDays);

  CivilDate out;
  out.day = (b - d) - std::floor(kMonthDays * e);
  const PackedTime ut = hoursToPackedTime(f * 24);
  out.utPacked = ut.packed;
  out.utText = ut.text;
  out.month = e - 1;
  if (e > 13.5) out.month = e - 13;
  out.year = c - 4716;
  if (out.month < 2.5) out.year = c - 4715;
  return out;
}

int daysInMonth(long year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month != 2) return kDays[month - 1];
  const bool fourth = year % 4 == 0;  // also for negative years
  const bool leap = year < 1582 ? fourth : fourth && (year % 100 != 0 || year % 400 == 0);
  return leap ? 29 : 28;
}

bool dayExists(long year, int month, int day) {
  if (day < 1 || day > daysInMonth(year, month)) return false;
  return !(year == 1582 && month == 10 && day >= 5 && day <= 14);
}

DaySecond daySecondAt(double dayStart, long second) {
  const CivilDate date = julianDayToDate(dayStart);
  DaySecond result;
  result.year = date.year;
  result.month = date.month;
  result.day = date.day;
  result.second = second;
  result.dayStart = dayStart;
  return result;
}

DaySecond utcSecond(double julianDay) {
  const double x = julianDay + 0.5;
  double dayNumber = std::floor(x);
  double seconds = std::nearbyint((x - dayNumber) * 86400);
  if (seconds >= 86400) {
    seconds -= 86400;
    dayNumber += 1;
  }
  return daySecondAt(dayNumber - 0.5, static_cast<long>(seconds));  // from 0 h of the day
}

std::string daySecondText(const DaySecond& u) { return isoDateText(u) + "T" + clockText(u.second); }

std::string isoDateText(const DaySecond& u) {
  const long year = static_cast<long>(u.year);
  char text[64];
  std::snprintf(text, sizeof text, "%s%04ld-%02d-%02d", year < 0 ? "-" : "",
                year < 0 ? -year : year, static_cast<int>(u.month), static_cast<int>(u.day));
  return text;
}

std::string clockText(long second) {
  char text[64];  // room for any long the compiler cannot rule out
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", second / 3600, second / 60 % 60,
                second % 60);
  return text;
}

std::string clockMinuteText(long second) {
  char text[48];  // room for any long the compiler cannot rule out
  std::snprintf(text, sizeof text, "%02ld:%02ld", second / 3600, second / 60 % 60);
  return text;
}

std::string utcSecondText(double julianDay) { return daySecondText(utcSecond(julianDay)); }

}  // namespace saturnchart
