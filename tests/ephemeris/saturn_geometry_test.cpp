// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/saturn_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"

namespace saturnchart {

namespace {

// Angles reduced or shifted with the program's rounded kPi differ slightly from those of the
// standard trigonometric functions, so such comparisons cannot be held to rounding error.
constexpr double kPiError = 1e-8;  // results mixing true directions and kPi offsets

double length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(SaturnState, AtEpoch) {
  const PlanetPositions p = computePlanetPositions(0);
  // The state is derived wholly from the positions, which are kept so that the distances can be
  // checked against the same vectors.
  const SaturnState s = computeSaturnState(p);
  EXPECT_NEAR(s.distance, 8.653, 0.0005);
  EXPECT_NEAR(s.earthLatitude * kRadToDeg, -19.0, 0.05);  // south face of the rings
  EXPECT_NEAR(s.sunLatitude * kRadToDeg, -20.7, 0.05);
  EXPECT_NEAR(s.poleAngle * kRadToDeg, 0.25, 0.005);
  // This is 5 log10 of the product of Saturn's distances from the Sun and the Earth: 9.18 * 8.653
  // is about 79.43, which gives 9.50.
  EXPECT_NEAR(s.magnitudeOffset, 9.50, 0.005);
  EXPECT_NEAR(length(p.saturn), 9.18, 0.005);
  EXPECT_EQ(s.distance, length(p.saturnFromEarth));
  EXPECT_EQ(s.lightTime, s.distance * 1.5812229e-07);
}

// Against the classical formulas from Saturn's geocentric right ascension
// and declination and the pole (ra0, dec0).
TEST(SaturnState, AgreesWithTiltAndPositionAngleFormulas) {
  const double ra0 = kSaturnPoleRightAscension, dec0 = kSaturnPoleDeclination;
  // T counts centuries, so the 33 samples lie about 3.1 years apart and span more than three
  // orbits of Saturn, with both faces of the rings turned to the Earth.
  for (double t = -0.5; t <= 0.5; t += 0.0311) {
    const PlanetPositions p = computePlanetPositions(t);
    const SaturnState s = computeSaturnState(p);
    const Vec3& g = p.saturnFromEarth;
    const double ra = std::atan2(g.y, g.x);
    const double dec = std::asin(g.z / length(g));
    // The sine of the Earth's latitude is the dot product of the pole with the direction from
    // Saturn to the Earth. Both terms are negative because ra and dec point the other way, from
    // the Earth to Saturn.
    const double sinB =
        -std::sin(dec0) * std::sin(dec) - std::cos(dec0) * std::cos(dec) * std::cos(ra0 - ra);
    EXPECT_NEAR(s.earthLatitude, std::asin(sinB), kPiError) << t;
    double pa = std::atan2(
        std::cos(dec0) * std::sin(ra0 - ra),
        std::sin(dec0) * std::cos(dec) - std::cos(dec0) * std::sin(dec) * std::cos(ra0 - ra));
    // atan2 returns angles from -pi to pi, while poleAngle runs from 0 to a full turn.
    if (pa < 0) pa += 2 * M_PI;
    double diff = s.poleAngle - pa;
    // Angles on either side of north differ by almost a turn, so whole turns are removed before
    // comparing. For 0.001 against 6.282 the difference of -6.281 becomes 0.0022.
    diff -= 2 * M_PI * std::round(diff / (2 * M_PI));
    EXPECT_NEAR(diff, 0, 1e-7) << t;

    EXPECT_GE(s.poleAngle, 0);
    EXPECT_LE(s.poleAngle, kTwoPi);
    EXPECT_GE(s.earthLongitude, 0);
    EXPECT_LE(s.earthLongitude, kTwoPi);
    EXPECT_GE(s.sunLongitude, 0);
    EXPECT_LE(s.sunLongitude, kTwoPi);
    const double r = length(p.saturn);
    EXPECT_NEAR(s.magnitudeOffset, 5 * std::log10(r * s.distance), 1e-8) << t;
  }
}

TEST(SaturnState, EarthAndSunDirectionsInThePoleFrame) {
  const PlanetPositions p = computePlanetPositions(0.13);
  const SaturnState s = computeSaturnState(p);
  const Mat3 pole = poleMatrix(kSaturnPoleRightAscension, kSaturnPoleDeclination);
  // The Earth-view frame's first axis points to the Earth.
  const Vec3& g = p.saturnFromEarth;
  // Reversed and divided by the distance, the vector becomes the unit direction from Saturn to the
  // Earth.
  const Vec3 fromSaturn{-g.x / s.distance, -g.y / s.distance, -g.z / s.distance};
  const Vec3 w = applyMatrix(pole, fromSaturn, false);
  const Vec3 toEarth = applyMatrix(directionMatrix(s.earthLongitude, s.earthLatitude), w, false);
  // A longitude error of 1e-8 moves y by up to that much but x and z only by its square, so y
  // alone needs the wider tolerance.
  EXPECT_NEAR(toEarth.x, 1, 1e-15);
  EXPECT_NEAR(toEarth.y, 0, kPiError);
  EXPECT_NEAR(toEarth.z, 0, 1e-15);
  // The Sun lies close to the Earth as seen from Saturn (within 6.5 degrees).
  const Vec3 sunDir{std::cos(s.sunLatitude) * std::cos(s.sunLongitude),
                    std::cos(s.sunLatitude) * std::sin(s.sunLongitude), std::sin(s.sunLatitude)};
  const Vec3 earthDir{std::cos(s.earthLatitude) * std::cos(s.earthLongitude),
                      std::cos(s.earthLatitude) * std::sin(s.earthLongitude),
                      std::sin(s.earthLatitude)};
  // For unit vectors the dot product is the cosine of the angle between them, so a larger value
  // means a smaller angle.
  const double cosAngle = sunDir.x * earthDir.x + sunDir.y * earthDir.y + sunDir.z * earthDir.z;
  EXPECT_GT(cosAngle, std::cos(6.5 * kDegToRad));
  // The Sun's latitude against the plain rotation of the heliocentric vector.
  const double ce = std::cos(kObliquity), se = std::sin(kObliquity);
  const Vec3& h = p.saturn;
  // The heliocentric vector is reversed to point at the Sun and turned about the x axis by the
  // obliquity, from ecliptic to equatorial axes. It keeps its length, hence the division by
  // length(q) below.
  const Vec3 sunEq{-h.x, -h.y * ce + h.z * se, -h.y * se - h.z * ce};
  const Vec3 q = applyMatrix(pole, sunEq, false);
  EXPECT_NEAR(s.sunLatitude, std::asin(q.z / length(q)), kPiError);
}

// A pole leaning west must not give a negative angle: 5 degrees west of north comes out as 355.
TEST(SaturnState, PoleWestOfNorthGivesAngleBelowTwoPi) {
  const SaturnState s = computeSaturnState(computePlanetPositions(0.05));
  EXPECT_GT(s.poleAngle * kRadToDeg, 350);
  EXPECT_LT(s.poleAngle * kRadToDeg, 360);
}

TEST(SaturnState, RingTiltChangesSignAtTheCrossing) {
  // The Earth crossed Saturn's ring plane in 2009 (T about 0.097).
  const SaturnState before = computeSaturnState(computePlanetPositions(0.09));
  const SaturnState after = computeSaturnState(computePlanetPositions(0.10));
  EXPECT_LT(before.earthLatitude, 0);
  EXPECT_GT(after.earthLatitude, 0);
  // The tilt must already be small a year before the later sample, so the change of sign is a
  // passage through zero and not a jump.
  EXPECT_LT(std::fabs(before.earthLatitude), 1.5 * kDegToRad);
}

TEST(OrientToSky, PoleTiltedByThePoleAngle) {
  for (double p : {0.0, 0.25 * kDegToRad, 1.3, 3.0, 353.2 * kDegToRad}) {
    const SkyOffset north = orientToSky(0, 1, p, false);
    EXPECT_NEAR(north.u, -std::sin(p), kPiError) << p;
    EXPECT_NEAR(north.v, std::cos(p), kPiError) << p;
    const SkyOffset south = orientToSky(0, 1, p, true);
    EXPECT_NEAR(south.u, std::sin(p), kPiError) << p;
    EXPECT_NEAR(south.v, -std::cos(p), kPiError) << p;
    // The centre has no direction of its own, yet it must come out as exactly zero in both
    // orientations.
    const SkyOffset centre = orientToSky(0, 0, p, true);
    EXPECT_EQ(centre.u, 0);
    EXPECT_EQ(centre.v, 0);
    EXPECT_EQ(orientToSky(0, 0, p, false).u, 0);
    EXPECT_EQ(orientToSky(0, 0, p, false).v, 0);
  }
}

TEST(OrientToSky, TurnsWithoutStretching) {
  const double p = 0.4;
  // One point lies in each quadrant and one on the axis, so an angle taken in the wrong quadrant
  // would show.
  const double pts[][2] = {{3, 4}, {-120, 15}, {-7, -2}, {50, -0.5}, {188.59, 0}};
  for (const auto& pt : pts) {
    const SkyOffset o = orientToSky(pt[0], pt[1], p, false);
    EXPECT_NEAR(std::hypot(o.u, o.v), std::hypot(pt[0], pt[1]), 1e-12);
    // Counter-clockwise by P.
    EXPECT_NEAR(o.u, pt[0] * std::cos(p) - pt[1] * std::sin(p), 1e-6);
    // The error of kPi shifts a point in proportion to its distance from the centre, so these
    // bounds are wider than those for unit vectors. With P = 0.4 the point (3, 4) goes to (1.206,
    // 4.852), still 5 from the centre.
    EXPECT_NEAR(o.v, pt[0] * std::sin(p) + pt[1] * std::cos(p), 1e-6);
    const SkyOffset s = orientToSky(pt[0], pt[1], p, true);
    EXPECT_NEAR(s.u, -o.u, 1e-6);
    EXPECT_NEAR(s.v, -o.v, 1e-6);
  }
  // Zero pole angle, north up: a point on the projected equator stays put.
  const SkyOffset e = orientToSky(1, 0, 0, false);
  EXPECT_EQ(e.u, 1);
  EXPECT_EQ(e.v, 0);
}

}  // namespace

}  // namespace saturnchart
