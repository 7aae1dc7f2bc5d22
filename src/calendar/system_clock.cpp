// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/system_clock.h"

#include <chrono>

#include "calendar/local_time.h"

namespace saturnchart {

double systemClockJulianDay() {
  using namespace std::chrono;
  const double seconds =
      duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
  // The clock counts from 1970 January 1, 0 h UTC, so 43200 seconds, half a day, gives Julian day
  // 2440588.0.
  return seconds / 86400.0 + kUnixEpochJulianDay;
}

}  // namespace saturnchart
