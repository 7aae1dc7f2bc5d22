// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/saturn_geometry.h"

#include <cmath>

#include "base/constants.h"

namespace saturnchart {

namespace {

constexpr double kLightTimePerAu = 1.5812229e-07;  // Julian centuries per AU
constexpr double kFiveOverLn10 = 2.171472409;      // 5 / ln 10

}  // namespace

SaturnState computeSaturnState(const PlanetPositions& positions) {
  SaturnState s;
  const Vec3& g = positions.saturnFromEarth;
  s.distance = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  s.lightTime = s.distance * kLightTimePerAu;

  const Mat3 pole = poleMatrix(kSaturnPoleRightAscension, kSaturnPoleDeclination);

  // The Earth seen from Saturn, in Saturn's pole frame.
  const Vec3 w = applyMatrix(pole, Vec3{-g.x, -g.y, -g.z}, false);
  s.earthLatitude = std::atan(w.z / std::sqrt(w.x * w.x + w.y * w.y));
  s.earthLongitude = polarAngle(w.x, w.y).angle;

  // The celestial north pole in Saturn's pole frame.
  const Vec3 k = applyMatrix(pole, Vec3{0, 0, 1}, false);

  // The Sun seen from Saturn.
  const Vec3& h = positions.saturn;
  const Vec3 sun = eclipticToEquatorial(Vec3{-h.x, -h.y, -h.z}, kObliquity);
  const Vec3 q = applyMatrix(pole, sun, false);
  s.sunLatitude = std::atan(q.z / std::sqrt(q.x * q.x + q.y * q.y));
  s.sunLongitude = polarAngle(q.x, q.y).angle;

  const double r = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
  s.magnitudeOffset = std::log(r * s.distance) * kFiveOverLn10;

  // Celestial north in the Earth-view frame: depth, projected equator,
  // projected pole. The pole angle counts from the projected pole.
  const Mat3 view = directionMatrix(s.earthLongitude, s.earthLatitude);
  const Vec3 n = applyMatrix(view, k, false);
  s.poleAngle = polarAngle(n.z, n.y).angle;
  return s;
}

SkyOffset orientToSky(double a, double b, double poleAngle, bool southUp) {
  return turnPolarToSky(polarAngle(a, b), poleAngle, southUp);
}

SkyOffset turnPolarToSky(const Polar& earthView, double poleAngle, bool southUp) {
  double phi = earthView.angle + poleAngle;  // not reduced
  if (southUp) phi = phi + kPi;
  const PlaneVector uv = fromPolar(phi, earthView.radius);
  return {uv.x, uv.y};
}

}  // namespace saturnchart
