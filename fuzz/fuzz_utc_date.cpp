// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the date parser of --utc (YYYY-MM-DDTHH:MM[:SS]) from any
// bytes.
//
// - A date taken exists in the program's calendar, with hours, minutes and
//   seconds in range; :60 only as 23:59:60 on a day that ends with a leap
//   second of ERFA's table.
// - Written back in the same form it reads as the same instant.
// - Within the Julian days the calendar constants are made for, the day
//   converts to a Julian day and back to the same day.
// - A refusal with a reason names the date; a refusal without one is a
//   word not of the form.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calendar/calendar.h"
#include "command_line/command_words.h"
#include "ephemeris/delta_t.h"

using namespace saturnchart;

namespace {

void check(bool condition, const char* what, const std::string& word) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_utc_date: %s (%s)\n", what, word.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string word(reinterpret_cast<const char*>(data), size);
  UtcInstant utc;
  std::string why;
  if (!readUtc(word, utc, why)) {
    if (!why.empty())
      check(why.find(word.substr(0, word.find_first_of("Tt"))) != std::string::npos,
            "a refusal that does not name the date", word);
    return 0;
  }
  check(why.empty(), "a date taken with a reason", word);
  const int64_t year = int64_t(utc.year);
  const int month = int(utc.month), day = int(utc.day);
  check(dayExists(year, month, day), "a day the calendar does not have", word);
  check(utc.hour >= 0 && utc.hour <= 23 && utc.minute >= 0 && utc.minute <= 59, "a bad time", word);
  if (utc.second == 60) {
    check(utc.hour == 23 && utc.minute == 59, "a second 60 not at 23:59", word);
    check(dayEndsWithLeapSecond(int(year), month, day), "a leap second on a day without", word);
  } else {
    check(utc.second >= 0 && utc.second <= 59, "a second out of range", word);
  }

  char text[64];
  std::snprintf(text, sizeof text, "%s%04lld-%02d-%02dT%02d:%02d:%02d", year < 0 ? "-" : "",
                static_cast<long long>(year < 0 ? -year : year), month, day, utc.hour, utc.minute,
                utc.second);
  UtcInstant again;
  std::string whyAgain;
  check(readUtc(text, again, whyAgain), "the date written back is refused", word);
  check(again.year == utc.year && again.month == utc.month && again.day == utc.day &&
            again.hour == utc.hour && again.minute == utc.minute && again.second == utc.second,
        "the date written back reads differently", word);

  const JulianDayAndT jd = dateToJulianDay(utc.month, utc.day, utc.year, 0);
  if (jd.julianDay > -1000000 && jd.julianDay < 6000000) {
    const CivilDate back = julianDayToDate(jd.julianDay);
    check(back.year == utc.year && back.month == utc.month && back.day == utc.day,
          "the day does not convert back to itself", word);
  }
  return 0;
}
