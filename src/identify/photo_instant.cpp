// SPDX-License-Identifier: GPL-3.0-or-later
// The photograph's instant: from the command line, or from the file's own
// time and its offset from UTC (or the zone given for the camera).
#include <cmath>
#include <cstdio>
#include <ctime>

#include "identify/identify_run.h"

namespace saturnchart {

namespace {

// Days from 1970-01-01 of a Gregorian date.
long long daysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

double unixSecondsOf(const PhotoClock& c) {
  return double(daysFromCivil(c.year, c.month, c.day)) * 86400.0 + c.hour * 3600.0 +
         c.minute * 60.0 + c.second;
}

constexpr double kUnixEpochJulianDay = 2440587.5;

}  // namespace

std::string utcText(double julianDayUT) {
  const double seconds = std::round((julianDayUT - kUnixEpochJulianDay) * 86400.0 * 10) / 10;
  const auto whole = static_cast<std::time_t>(std::floor(seconds));
  std::tm tm{};
  gmtime_r(&whole, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%04.1f UTC", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                tm.tm_sec + (seconds - std::floor(seconds)));
  return text;
}

bool photoInstant(const PhotoClock& clock, const IdentifyOptions& options, double& julianDayUT,
                  std::string& text, std::string& message) {
  if (options.instantGiven) {
    julianDayUT = options.julianDayUT;
    text = utcText(julianDayUT) + " (from " + options.instantOption + ")";
    return true;
  }
  if (!clock.known) {
    if (!clock.text.empty())
      message = "the photograph's time '" + clock.text + "' (" + clock.source +
                ") is not a date and time; give --utc or --jd";
    else
      message =
          "the photograph says no time it was taken (no EXIF DateTimeOriginal, no FITS "
          "DATE-OBS); give --utc or --jd";
    return false;
  }
  const double local = unixSecondsOf(clock);
  double utc;
  std::string how;
  if (clock.hasOffset) {
    utc = local - clock.offsetMinutes * 60.0;
    how = clock.source + " " + clock.text;
  } else if (options.zoneGiven) {
    // The zone's offset at the instant: taken at the local time read as
    // UTC, then again at the instant that gives.
    const auto guess = static_cast<long long>(std::floor(local));
    long offset = utcOffsetSeconds(options.zone, guess);
    offset = utcOffsetSeconds(options.zone, guess - offset);
    utc = local - double(offset);
    how = clock.source + " " + clock.text + " in " +
          (options.zone.name.empty() ? std::string("the system's zone") : options.zone.name);
  } else {
    message = "the photograph's time " + clock.text + " (" + clock.source +
              ") says no offset from UTC; give --tz ZONE (the camera clock's zone) or --utc";
    return false;
  }
  julianDayUT = kUnixEpochJulianDay + utc / 86400.0;
  text = utcText(julianDayUT) + " (from " + how + ")";
  return true;
}

}  // namespace saturnchart
