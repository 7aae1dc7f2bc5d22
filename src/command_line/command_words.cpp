// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/command_words.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_words.h"
#include "ephemeris/delta_t.h"

namespace saturnchart {

namespace {

// Checks the words of options strictly and turns them into values. Each reader works on locals and
// assigns its output just before returning true, so a refused word leaves the caller's value as it
// was. readSite splits its word and hands the parts to readNumber, readUtc takes its fixed-width
// fields through digitsAt, and readChoices tries readWhole before it compares names. Where a
// reader has a why, it is set for refusals that need explaining, so callers should pass it in
// empty.
bool digitsAt(const std::string& s, size_t at, size_t count, int& out) {
  if (at + count > s.size()) return false;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  out = value;
  return true;
}

}  // namespace

bool readSite(const std::string& word, ObserverSite& out) {
  // Starting with one empty part makes the count of parts the commas plus one; "52," gives a
  // second, empty part, which readNumber then refuses.
  std::vector<std::string> parts(1);
  for (char c : word) {
    if (c == ',') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  if (parts.size() < 2 || parts.size() > 3) return false;
  // Without a third part the height stays at the default of ObserverSite, and the range check
  // below covers it too.
  ObserverSite site;
  if (!readNumber(parts[0], site.latitude) || !readNumber(parts[1], site.longitude)) return false;
  if (parts.size() == 3 && !readNumber(parts[2], site.height)) return false;
  if (std::fabs(site.latitude) > 90 || std::fabs(site.longitude) > 180 || site.height < -500 ||
      site.height > 10000)
    return false;
  out = site;
  return true;
}

bool readNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  const char* begin = word.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  // The end must be the end of the whole word, so "12abc" is refused, and ERANGE catches a value
  // too large for a double, such as 1e999.
  if (end != begin + word.size() || errno == ERANGE || !std::isfinite(value)) return false;
  // strtod itself skips leading blanks and reads "0x10" as 16, so those spellings have to be
  // looked for in the word.
  for (char c : word)
    if (c == ' ' || c == '\t' || c == '\n' || c == 'x' || c == 'X' || c == 'n' || c == 'N')
      return false;  // no blanks, hex or nan/inf words
  out = value;
  return true;
}

bool readWhole(const std::string& word, int64_t& out) {
  // Eighteen digits stay below the int64_t limit of about 9.2e18, so strtoll below cannot
  // overflow.
  if (word.empty() || word.size() > 18) return false;
  size_t i = (word[0] == '-' || word[0] == '+') ? 1 : 0;
  if (i == word.size()) return false;
  for (size_t k = i; k < word.size(); ++k)
    if (word[k] < '0' || word[k] > '9') return false;
  out = std::strtoll(word.c_str(), nullptr, 10);
  return true;
}

bool readUtc(const std::string& word, UtcInstant& out, std::string& why) {
  size_t pos = 0;
  bool negative = false;
  // Steps over either sign, but sets negative for a minus alone.
  if (pos < word.size() && (word[pos] == '-' || word[pos] == '+')) negative = word[pos++] == '-';
  size_t yearStart = pos;
  while (pos < word.size() && word[pos] >= '0' && word[pos] <= '9') ++pos;
  if (pos - yearStart < 4 || pos - yearStart > 7) return false;
  const long yearDigits = std::strtol(word.substr(yearStart, pos - yearStart).c_str(), nullptr, 10);
  const long year = negative ? -yearDigits : yearDigits;
  int month, day, hour, minute, second = 0;
  // The shortest rest, "-MM-DDTHH:MM", has 12 characters; checking it first keeps each index up to
  // pos + 11 within the word.
  if (word.size() < pos + 12) return false;
  if (word[pos] != '-' || !digitsAt(word, pos + 1, 2, month) || word[pos + 3] != '-' ||
      !digitsAt(word, pos + 4, 2, day) || (word[pos + 6] != 'T' && word[pos + 6] != 't') ||
      !digitsAt(word, pos + 7, 2, hour) || word[pos + 9] != ':' ||
      !digitsAt(word, pos + 10, 2, minute))
    return false;
  const std::string date = word.substr(0, pos + 6);  // as typed: "2023-02-29"
  pos += 12;
  // Anything after the minutes must be exactly ":SS": for "2023-02-28T12:30:45" pos is 16 here,
  // and 16 + 3 is the length, 19.
  if (pos < word.size()) {
    if (word[pos] != ':' || !digitsAt(word, pos + 1, 2, second) || pos + 3 != word.size())
      return false;
  }
  // Second 60 passes the range check at 23:59 only; whether that day has one is settled after the
  // date is known to exist.
  const bool leapSecond = hour == 23 && minute == 59 && second == 60;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      (second > 59 && !leapSecond))
    return false;
  if (!dayExists(year, month, day)) {
    why = date + " does not exist: ";
    // A day within the month's length that still does not exist falls in the calendar's gap, so
    // the month's length would be no explanation.
    if (day <= daysInMonth(year, month))
      why += "the calendar goes from 1582-10-04 to 1582-10-15";
    else if (month == 2)
      why += "February " + std::to_string(year) + " has " +
             std::to_string(daysInMonth(year, month)) + " days";
    else
      why += std::string(monthName(month)) + " has " + std::to_string(daysInMonth(year, month)) +
             " days";
    return false;
  }
  // The year test comes first, so the leap-second lookup is asked only about 1960 to 9999; a year
  // outside is refused without it.
  if (leapSecond &&
      !(year >= 1960 && year <= 9999 && dayEndsWithLeapSecond(int(year), month, day))) {
    why = "no leap second ends " + date + " in ERFA's leap-second table, so it has no 23:59:60";
    return false;
  }
  out.year = double(year);
  out.month = month;
  out.day = day;
  out.hour = hour;
  out.minute = minute;
  out.second = second;
  return true;
}

namespace {

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

}  // namespace

// Names and indices may be mixed and repeated, as a repeat sets the same bit again: with indices,
// "0,2,0" gives 1 | 4 = 5. The list of names must not be longer than an unsigned has bits.
bool readChoices(const std::string& word, const std::vector<std::string>& names, bool indices,
                 unsigned& out, std::string& why) {
  auto refuse = [&](const std::string& item) {
    std::string known;
    for (size_t i = 0; i < names.size(); ++i) known += (i ? ", " : "") + names[i];
    why = (item.empty() ? std::string("an empty item") : "no '" + item + "'") + " among " + known;
    if (indices) why += " (or 0 to " + std::to_string(names.size() - 1) + ")";
    return false;
  };
  unsigned bits = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = word.find(',', start);
    const std::string item =
        word.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int64_t index = -1;
    // An index wins over a name spelled the same; a number out of range falls through to the names
    // and is refused there unless one matches.
    if (indices && readWhole(item, index) && index >= 0 && index < int64_t(names.size())) {
      bits |= 1u << index;
    } else {
      size_t i = 0;
      while (i < names.size() && lowerCase(names[i]) != lowerCase(item)) ++i;
      if (item.empty() || i == names.size()) return refuse(item);
      bits |= 1u << i;
    }
    if (comma == std::string::npos) break;
    // After a trailing comma, start equals the word's length, so the next item is empty and is
    // refused.
    start = comma + 1;
  }
  out = bits;
  return true;
}

}  // namespace saturnchart
