// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/iapetus_light_curve.h"

#include "base/angle_units.h"

#include <cmath>

namespace saturnchart {

namespace {

constexpr double kMeanMagnitude = 1.5;  // V(1,0), the mean of the light curve
constexpr double kHalfRange = 0.85;     // half the 1.7 magnitudes between the faces
constexpr double kFullTurn = 6.283185307179586476925;
constexpr double kMeanPhaseSlope = 0.045;       // mag/deg, between the faces' 0.028 and 0.062
constexpr double kHalfPhaseSlopeRange = 0.017;  // mag/deg, half their difference

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

double iapetusMagnitudeAt(double orbitalLongitude) {
  return kMeanMagnitude + kHalfRange * std::sin(orbitalLongitude);
}

double iapetusPhaseCoefficient(double orbitalLongitude) {
  return kMeanPhaseSlope + kHalfPhaseSlopeRange * std::sin(orbitalLongitude);
}

double iapetusMagnitudeAtPhase(double orbitalLongitude, double phaseDegrees) {
  return iapetusMagnitudeAt(orbitalLongitude) +
         iapetusPhaseCoefficient(orbitalLongitude) * phaseDegrees;
}

double phaseAngleDegrees(const Vec3& toSun, const Vec3& toEarth) {
  // atan2 of |a x b| and a . b keeps small angles exact.
  const Vec3 c = cross(toSun, toEarth);
  return std::atan2(std::sqrt(dot(c, c)), dot(toSun, toEarth)) * kDegreesPerRadian;
}

double orbitalLongitudeSeenFrom(const Vec3& position, const Vec3& velocity, const Vec3& toward) {
  const Vec3 pole = unit(cross(position, velocity));
  const Vec3 e = unit(toward);
  // The point of superior conjunction: away from the viewer, in the plane.
  const Vec3 behind = unit(sub(scale(pole, dot(e, pole)), e));
  const Vec3 ahead = cross(pole, behind);  // a quarter turn on, along the motion
  const double longitude = std::atan2(dot(position, ahead), dot(position, behind));
  return longitude < 0 ? longitude + kFullTurn : longitude;
}

}  // namespace saturnchart
