// SPDX-License-Identifier: GPL-3.0-or-later
// Full-precision units of angle and of the astronomical unit: for the
// accurate model, ERFA's chains, the stars, the photographs and the
// overlay's geometry. (The built-in model keeps the eight-decimal kPi of
// base/constants.h.)
#pragma once

namespace saturnchart {

constexpr double kPiFull = 3.141592653589793238462643;
constexpr double kDegreesPerRadian = 57.295779513082320876798;   // radians to degrees
constexpr double kRadiansPerDegree = 0.017453292519943295769;    // degrees to radians
constexpr double kArcsecPerRadian = 206264.8062470963551564734;  // arc seconds per radian
constexpr double kAuKm = 149597870.7;                            // the astronomical unit, km

}  // namespace saturnchart
