// The words options take: numbers, whole numbers, calendar instants. Each
// reader gives false, and leaves its output alone, for a word it refuses.
#pragma once
#include <cstdint>
#include <string>

#include "app/command_line.h"

namespace saturnchart {

// A decimal number written out in full: no blanks, hex, nan or inf; finite.
bool readNumber(const std::string& word, double& out);

// A whole number of at most 18 characters, an optional sign and digits.
bool readWhole(const std::string& word, int64_t& out);

// LAT,LON[,HEIGHT]: degrees north (-90 to 90), degrees east (-180 to 180)
// and metres (-500 to 10000), each a number as readNumber reads it.
bool readSite(const std::string& word, ObserverSite& out);

// YYYY-MM-DDTHH:MM[:SS], UT; the year may carry a sign and up to 7 digits.
bool readUtc(const std::string& word, UtcInstant& out);

}  // namespace saturnchart
