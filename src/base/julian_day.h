// SPDX-License-Identifier: GPL-3.0-or-later
// Time in Julian centuries T (of 36525 days from JD 2451545.0, the epoch
// J2000) and the Julian day, both ways, with the same operations in the same
// order wherever the program converts.
#pragma once

namespace saturnchart {

constexpr double kJ2000JulianDay = 2451545.0;  // JD of the epoch J2000 (T = 0)
constexpr double kDaysPerCentury = 36525;      // Julian century

// Julian day of T: T * 36525 + 2451545.0.
inline double julianDayOfT(double t) { return t * kDaysPerCentury + kJ2000JulianDay; }
// T of a Julian day: (JD - 2451545.0) / 36525.
inline double tOfJulianDay(double julianDay) {
  return (julianDay - kJ2000JulianDay) / kDaysPerCentury;
}

}  // namespace saturnchart
