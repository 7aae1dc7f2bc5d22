// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the calendar conversions and the number forms on arbitrary
// doubles (the input read as 8-byte doubles, any bit pattern: NaN, infinity,
// subnormals, huge values).
//
// - No conversion may do anything undefined (the sanitizers watch), and no
//   number form may show "nan" or "inf".
// - The shortest decimal text reads back as the same double.
// - A time of day 0 <= h < 24 packs into hours and minutes below 60.
// - A Julian day of the range the calendar constants are made for
//   (-1000000 to 6000000) converts to a date that converts back to the same
//   day, with the minutes of the day in the packed time.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "calendar/calendar.h"

using namespace saturnchart;

namespace {

void check(bool condition, const char* what, double x) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_calendar: %s (%.17g)\n", what, x);
    std::abort();
  }
}

bool hasNanOrInf(const std::string& text) {
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

void numberForms(double x) {
  const std::string shortest = shortestDecimalText(x);
  check(!hasNanOrInf(shortest) && shortest.find('e') == std::string::npos,
        "shortest text with an exponent, nan or inf", x);
  if (std::isfinite(x))
    check(std::strtod(shortest.c_str(), nullptr) == x, "shortest text reads back differently", x);
  check(!hasNanOrInf(plainNumberText(x)), "plain form shows nan or inf", x);
  for (const char* picture : {"##.##", "###.#", "####"}) {
    const std::string text = pictureNumberText(x, picture);
    check(!hasNanOrInf(text), "picture form shows nan or inf", x);
    check(text.size() >= std::strlen(picture), "picture form narrower than its picture", x);
  }
}

void timeOfDay(double hours) {
  const PackedTime packed = hoursToPackedTime(hours);
  check(!hasNanOrInf(packed.text), "packed time text shows nan or inf", hours);
  if (!(hours >= 0 && hours < 24)) return;
  check(packed.packed >= 0 && packed.packed < 24, "packed time outside 0..24", hours);
  const double wholeHours = std::floor(packed.packed);
  // The minutes are cut, not rounded, except within the 1e-5 minutes the
  // conversion allows for a time that went through a Julian day.
  check(wholeHours <= std::floor(hours + 1e-5 / 60), "packed time in a later hour", hours);
  check(packed.packed <= hours + 1e-5 / 60, "packed time later than the hours", hours);
  check(packed.packed - wholeHours < 0.595, "packed minutes of 60 or more", hours);
}

void julianDay(double jd) {
  const CivilDate date = julianDayToDate(jd);
  check(!hasNanOrInf(date.utText), "date UT text shows nan or inf", jd);
  if (!(jd >= -1000000 && jd <= 6000000)) return;
  check(date.month >= 1 && date.month <= 12 && date.month == std::floor(date.month), "month", jd);
  check(date.day >= 1 && date.day <= 31 && date.day == std::floor(date.day), "day", jd);
  check(date.year == std::floor(date.year), "year not whole", jd);
  // The day converts back exactly; the packed time holds the minutes of the
  // day, cut (the packed double itself need not read back as those digits:
  // 2 h 47 min is 0.47 + 2 = 2.4699999999999998).
  const double midnight = std::floor(jd + 0.5) - 0.5;
  check(dateToJulianDay(date.month, date.day, date.year, 0).julianDay == midnight,
        "date does not convert back to its day", jd);
  const double hhmm = std::nearbyint(date.utPacked * 100);
  const double minutes = std::floor(hhmm / 100) * 60 + std::fmod(hhmm, 100);
  const double exact = (jd - midnight) * 1440;
  check(minutes <= exact + 1e-5 + 1e-6 && minutes > exact - 1 - 1e-6, "minutes of the day", jd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<double> x(size / 8);
  for (size_t i = 0; i < x.size(); ++i) std::memcpy(&x[i], data + 8 * i, 8);
  for (double v : x) {
    numberForms(v);
    (void)signedFraction(v);
    (void)packedTimeToHours(v);
    timeOfDay(v);
    julianDay(v);
  }
  // Whole dates from four values at a time: nothing undefined, whatever
  // they are.
  for (size_t i = 0; i + 4 <= x.size(); i += 4) {
    const JulianDayAndT r = dateToJulianDay(x[i], x[i + 1], x[i + 2], x[i + 3]);
    (void)julianDayToDate(r.julianDay);
  }
  return 0;
}
