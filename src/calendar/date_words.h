// SPDX-License-Identifier: GPL-3.0-or-later
// The English names of the days of the week and of the months, and a date in
// words as an observer reads it ("Fri 25 Dec").
#pragma once
#include <string>

#include "calendar/calendar.h"

namespace saturnchart {

// The day of the week, 0 (Sunday) to 6 (Saturday), of the day whose 0 h is
// the Julian day dayStart (a whole number less 0.5).
int weekdayOf(double dayStart);

// "Sun" to "Sat" of a day of the week 0 to 6; "?" for any other.
const char* weekdayAbbreviation(int weekday);

// "Jan" to "Dec" of a month 1 to 12; "?" for any other.
const char* monthAbbreviation(int month);

// "January" to "December" of a month 1 to 12; "?" for any other.
const char* monthName(int month);

// "Fri 25 Dec": the day of the week, the day and the month of a day
// second's date.
std::string dateWords(const DaySecond& daySecond);

}  // namespace saturnchart
