// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/motion_bounds.h"

#include <algorithm>
#include <cmath>

#include "base/angle_units.h"
#include "base/constants.h"

namespace saturnchart {

namespace {

constexpr double kKmPerArcsec =
    kAuKm / kArcsecPerRadian;  // km at Saturn per arc s at unit distance

// Mean elements of each orbit: semi-major axis (km), a bound on the
// eccentricity (the mean value; for Hyperion and Phoebe, whose
// eccentricities swing under Titan's and the Sun's pulls, the mean plus
// 0.03), sidereal period (days).
struct Orbit {
  double semiMajorAxisKm, eccentricity, periodDays;
};
constexpr Orbit kOrbits[kMoonCount] = {
    {185539, 0.0196, 0.942422},    // Mimas
    {237948, 0.0047, 1.370218},    // Enceladus
    {294619, 0.0001, 1.887802},    // Tethys
    {377396, 0.0022, 2.736915},    // Dione
    {527108, 0.0013, 4.518212},    // Rhea
    {1221870, 0.0288, 15.945421},  // Titan
    {1500880, 0.1530, 21.276609},  // Hyperion
    {3560840, 0.0286, 79.3215},    // Iapetus
    {12947780, 0.1935, 550.31},    // Phoebe
};

// Allowance on the pericentre speed: the five inner moons 1 % (the node's and
// pericentre's motion, the perspective of the accurate model), the outer
// four 5 % (their perturbed semi-major axes and speeds as well).
constexpr double kInnerAllowance = 1.01, kOuterAllowance = 1.05;

// The fastest the view turns, rad/s: the direction of the Earth seen from
// Saturn at most (30.3 + 10.2 km/s) / 8.0 AU = 3.4e-8, its position angle a
// little faster at the tilts of Saturn's pole (1 / cos 27 deg); the Sun's
// direction turns five times slower.
constexpr double kViewTurnRate = 5e-8;

// Margin on the distance to an outline, arc seconds at unit distance.
constexpr double kOutlineMargin = 0.5;

}  // namespace

double moonSpeedBound(int k) {
  const Orbit& o = kOrbits[k];
  const double mean = 2 * kPi * o.semiMajorAxisKm / (o.periodDays * 86400);  // km/s
  const double e = o.eccentricity;
  const double pericentre = mean * std::sqrt((1 + e) / (1 - e));
  const double orbital = pericentre * (k < 5 ? kInnerAllowance : kOuterAllowance);
  const double turning = kViewTurnRate * o.semiMajorAxisKm * (1 + e);
  return (orbital + turning) / kKmPerArcsec;
}

double secondsToMove(int k, double distance) {
  return distance > 0 ? distance / moonSpeedBound(k) : 0;
}

double distanceToOutlineAtLeast(double measure, double smallerSemiAxis) {
  // The point lies on the outline scaled by 1 + measure. A centrally
  // symmetric convex outline and its copy scaled by l stand |l - 1| times
  // the least support distance (the smaller semi-axis) apart everywhere.
  return std::max(0.0, std::fabs(measure) * smallerSemiAxis - kOutlineMargin);
}

}  // namespace saturnchart
