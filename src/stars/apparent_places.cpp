// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/apparent_places.h"

#include "stars/star_index.h"

#include "base/angle_units.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace saturnchart {

namespace {

// Turns catalogue and astrometric directions into apparent ones and measures the arc between two
// directions. An ApparentFrame is built first from a sighting, then passed to the star and Saturn
// functions. Both go through the same deflection and aberration, so their offset compares like
// with like.
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianYear = 365.25;

void toArray(const Vec3& v, double a[3]) {
  a[0] = v.x;
  a[1] = v.y;
  a[2] = v.z;
}

// Deflection by the Sun, then aberration, of a unit direction.
Vec3 deflectAndAberrate(const Vec3& p, const ApparentFrame& f) {
  double pa[3], eh[3], v[3], deflected[3], aberrated[3];
  toArray(p, pa);
  toArray(f.sunToEarth, eh);
  toArray(f.velocity, v);
  eraLdsun(pa, eh, f.sunDistance, deflected);
  eraAb(deflected, v, f.sunDistance, f.inverseLorentz, aberrated);
  return {aberrated[0], aberrated[1], aberrated[2]};
}

}  // namespace

ApparentFrame apparentFrame(const SaturnSighting& sight) {
  ApparentFrame f;
  f.years = (sight.jdTT - kJ2000) / kDaysPerJulianYear;
  // The Sun's position is one light time older than the Earth's, so it is moved on before the two
  // are subtracted.
  const Vec3 sunNow = add(sight.sun.position, scale(sight.sun.velocity, sight.lightTimeDays));
  const Vec3 fromSun = sub(sight.earth.position, sunNow);
  f.sunDistance = norm(fromSun);
  f.sunToEarth = scale(fromSun, 1 / f.sunDistance);
  f.velocity = scale(sight.earth.velocity, lightTimePerAu());  // AU/day times days/AU
  f.inverseLorentz = std::sqrt(1 - dot(f.velocity, f.velocity));
  return f;
}

Vec3 apparentStarDirection(const Vec3& directionJ2000, const Vec3& motion,
                           const ApparentFrame& frame) {
  return deflectAndAberrate(starDirectionAt(IndexedStar{directionJ2000, motion}, frame.years),
                            frame);
}

Vec3 apparentSaturnDirection(const SaturnSighting& sight, const ApparentFrame& frame) {
  return deflectAndAberrate(unit(sight.saturnFromEarth), frame);
}

SkyArcOffset offsetFrom(const Vec3& centre, const Vec3& direction) {
  const Vec3 c = unit(centre), d = unit(direction);
  // East and north at the centre.
  const double ce = std::hypot(c.x, c.y);
  // At a pole ce is 0 and east is undefined; a fixed axis avoids dividing by zero.
  const Vec3 east = ce > 0 ? Vec3{-c.y / ce, c.x / ce, 0} : Vec3{0, 1, 0};
  const Vec3 north{-c.z * east.y, c.z * east.x, c.x * east.y - c.y * east.x};
  const double x = dot(d, east), y = dot(d, north);
  const double across = std::hypot(x, y);
  SkyArcOffset r;
  // atan2 stays precise for tiny angles, where acos of a cosine near 1 loses digits.
  const double angle = std::atan2(across, dot(d, c));  // radians along the great circle
  r.separation = angle * kArcsecPerRadian;
  // Splits the arc by its tangent components: 5 arc seconds with x:y = 3:4 gives west -3, north 4.
  // Without a tangent part both stay 0.
  if (across > 0) {
    r.west = -r.separation * x / across;
    r.north = r.separation * y / across;
  }
  return r;
}

}  // namespace saturnchart
