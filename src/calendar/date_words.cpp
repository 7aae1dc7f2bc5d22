// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/date_words.h"

#include <cmath>

namespace saturnchart {

namespace {

constexpr const char* kWeekdayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// The weekday comes from the day count alone, so no calendar rule enters: 1970 January 1 has
// dayStart 2440587.5, n is 2440589, and its remainder by 7 is 4, Thursday.
int weekdayOf(double dayStart) {
  // Julian day 0 fell on a Monday, whose 0 h (dayStart -0.5) gives 1.
  const long long n = static_cast<long long>(std::floor(dayStart + 1.5));
  // C++ gives the remainder the sign of n, so a day before Julian day 0 needs the added 7: n = -1
  // gives -1, then 6, Saturday.
  return static_cast<int>(((n % 7) + 7) % 7);
}

const char* weekdayAbbreviation(int weekday) {
  return weekday >= 0 && weekday < 7 ? kWeekdayAbbreviations[weekday] : "?";
}

const char* monthAbbreviation(int month) {
  return month >= 1 && month <= 12 ? kMonthAbbreviations[month - 1] : "?";
}

const char* monthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "?";
}

// The weekday is taken from dayStart but the number and month from the date fields, so both must
// describe the same day. A fraction in the day is cut off.
std::string dateWords(const DaySecond& d) {
  return std::string(weekdayAbbreviation(weekdayOf(d.dayStart))) + " " +
         std::to_string(static_cast<int>(d.day)) + " " +
         monthAbbreviation(static_cast<int>(d.month));
}

}  // namespace saturnchart
