// SPDX-License-Identifier: GPL-3.0-or-later
// The system clock as a Julian day (UT, taking the clock's UTC for UT).
#pragma once

namespace saturnchart {

double systemClockJulianDay();

}  // namespace saturnchart
