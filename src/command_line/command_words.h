// SPDX-License-Identifier: GPL-3.0-or-later
// The words options take: numbers, whole numbers, calendar instants. Each
// reader gives false, and leaves its output alone, for a word it refuses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace saturnchart {

// A decimal number written out in full: no blanks, hex, nan or inf; finite.
bool readNumber(const std::string& word, double& out);

// A whole number of at most 18 characters, an optional sign and digits.
bool readWhole(const std::string& word, int64_t& out);

// LAT,LON[,HEIGHT]: degrees north (-90 to 90), degrees east (-180 to 180)
// and metres (-500 to 10000), each a number as readNumber reads it.
bool readSite(const std::string& word, ObserverSite& out);

// YYYY-MM-DDTHH:MM[:SS], UT; the year may carry a sign and has 4 to 7
// digits. A day that does not exist in the calendar (30 February, 31 April,
// 29 February of a common year, 1582 October 5 to 14) is refused with why
// naming it, and so is 23:59:60 on a day that did not end with a leap
// second; why stays empty for a word not of that form.
bool readUtc(const std::string& word, UtcInstant& out, std::string& why);

// A comma-separated list of names (compared without regard to case) or,
// when indices, also their indices 0, 1, ...: bit i of out for name i. An
// empty list, an empty item or an unknown one is refused with why naming it
// and the names there are.
bool readChoices(const std::string& word, const std::vector<std::string>& names, bool indices,
                 unsigned& out, std::string& why);

}  // namespace saturnchart
