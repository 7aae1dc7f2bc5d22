// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/planet_positions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"

namespace saturnchart {

namespace {

double length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(EvaluateElement, AtEpochEveryElementIsItsConstantTerm) {
  const double c0[2][6] = {{1.000001018, 0.01670862, 100.466449, 0, 174.873174, 102.937348},
                           {9.554909596, 0.05550862, 50.0774710, 2.488878, 113.665524, 93.0567870}};
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(evaluateElement(p, 0, 0), c0[p][0]);
    EXPECT_EQ(evaluateElement(p, 1, 0), c0[p][1]);
    for (int k = 2; k < 6; ++k)
      EXPECT_EQ(evaluateElement(p, k, 0), reduceAngle(c0[p][k] * kDegToRad)) << p << " " << k;
  }
  EXPECT_EQ(evaluateElement(kPlanetEarth, 3, 0), 0);
}

TEST(EvaluateElement, PolynomialsInTime) {
  // Semi-major axes do not move.
  for (double t : {-3.0, -0.5, 0.7, 4.0}) {
    EXPECT_EQ(evaluateElement(kPlanetEarth, 0, t), 1.000001018);
    EXPECT_EQ(evaluateElement(kPlanetSaturn, 0, t), 9.554909596);
  }
  // Sums of the coefficients at T = 1, and alternating sums at T = -1.
  EXPECT_NEAR(evaluateElement(kPlanetSaturn, 1, 1),
              0.05550862 - 0.000346818 - 0.0000006456 + 0.00000000338, 1e-16);
  EXPECT_NEAR(evaluateElement(kPlanetEarth, 1, -1),
              0.01670862 + 0.000042037 - 0.0000001236 - 0.00000000004, 1e-16);
  EXPECT_NEAR(evaluateElement(kPlanetSaturn, 5, 2),
              (93.0567870 + 0.5665496 * 2 + 0.000528090 * 4 + 0.000004882 * 8) * kDegToRad, 1e-12);
  // Earth's mean longitude runs through 100 turns a century; the result is
  // one turn: 36099.8392951 degrees minus 100 turns.
  EXPECT_NEAR(evaluateElement(kPlanetEarth, 2, 1),
              (100.466449 + 35999.3728519 - 0.00000568 - 36000) * kDegToRad, 1e-10);
  for (double t = -2; t <= 2; t += 0.0137)
    for (int p = 0; p < 2; ++p)
      for (int k = 2; k < 6; ++k) {
        const double a = evaluateElement(p, k, t);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, kTwoPi);
      }
}

TEST(HeliocentricPosition, NegativeInclinationIsReducedButActsTheSame) {
  const double t = -0.1;
  const double inc = evaluateElement(kPlanetEarth, 3, t);
  EXPECT_GT(inc, kTwoPi - 1e-4);
  EXPECT_LT(inc, kTwoPi);
  // The same orbit with the small negative inclination itself.
  const double rawInc = ((-0.000000034 * t - 0.00000931) * t + 0.0130546) * t * kDegToRad;
  const double e = evaluateElement(kPlanetEarth, 1, t);
  const double l = evaluateElement(kPlanetEarth, 2, t);
  const double node = evaluateElement(kPlanetEarth, 4, t);
  const double peri = evaluateElement(kPlanetEarth, 5, t);
  const Vec3 expected =
      orbitPosition(1.000001018, e, solveKepler(l - peri, e), peri - node, node, rawInc);
  const Vec3 got = heliocentricPosition(kPlanetEarth, t);
  // Same to the error of kTwoPi in the reduction (7e-9 rad).
  EXPECT_NEAR(got.x, expected.x, 1e-8);
  EXPECT_NEAR(got.y, expected.y, 1e-8);
  EXPECT_NEAR(got.z, expected.z, 1e-8);
  EXPECT_NE(got.z, 0);
}

TEST(HeliocentricPosition, EpochPositions) {
  // Earth at 2000 January 1.5 lies in the reference ecliptic, near
  // (-0.177, 0.967, 0) AU.
  const Vec3 earth = heliocentricPosition(kPlanetEarth, 0);
  EXPECT_EQ(earth.z, 0);
  EXPECT_NEAR(earth.x, -0.1772, 2e-3);
  EXPECT_NEAR(earth.y, 0.9672, 2e-3);
  // Saturn then stood in Aries, about 1.3 degrees south of the ecliptic.
  const Vec3 saturn = heliocentricPosition(kPlanetSaturn, 0);
  EXPECT_NEAR(std::atan2(saturn.y, saturn.x) * kRadToDeg, 45.5, 0.5);
  EXPECT_NEAR(std::asin(saturn.z / length(saturn)) * kRadToDeg, -2.3, 0.2);
  EXPECT_NEAR(length(saturn), 9.18, 0.005);
}

TEST(HeliocentricPosition, DistancesFromTheSunStayInRange) {
  for (double t = -1; t <= 1; t += 0.0007) {
    const double re = length(heliocentricPosition(kPlanetEarth, t));
    const double rs = length(heliocentricPosition(kPlanetSaturn, t));
    ASSERT_GT(re, 0.983) << t;
    ASSERT_LT(re, 1.017) << t;
    ASSERT_GT(rs, 9.0) << t;
    ASSERT_LT(rs, 10.1) << t;
  }
}

TEST(ComputePlanetPositions, EarthToSaturnInEquatorialAxes) {
  for (double t : {-0.3, 0.0, 0.244}) {
    const PlanetPositions p = computePlanetPositions(t);
    const Vec3 d{p.saturn.x - p.earth.x, p.saturn.y - p.earth.y, p.saturn.z - p.earth.z};
    const double ce = std::cos(kObliquity), se = std::sin(kObliquity);
    // The turn through the polar form holds to the error of kPi.
    EXPECT_NEAR(p.saturnFromEarth.x, d.x, 1e-15);
    EXPECT_NEAR(p.saturnFromEarth.y, d.y * ce - d.z * se, 1e-7);
    EXPECT_NEAR(p.saturnFromEarth.z, d.y * se + d.z * ce, 1e-7);
    EXPECT_NEAR(length(p.saturnFromEarth), length(d), 1e-13);

    const Vec3 e = heliocentricPosition(kPlanetEarth, t);
    EXPECT_EQ(p.earth.x, e.x);
    EXPECT_EQ(p.earth.y, e.y);
    EXPECT_EQ(p.earth.z, e.z);
    // The evaluated elements kept for the moon models.
    EXPECT_EQ(p.elements[kPlanetSaturn].inclination, evaluateElement(kPlanetSaturn, 3, t));
    EXPECT_EQ(p.elements[kPlanetSaturn].node, evaluateElement(kPlanetSaturn, 4, t));
    EXPECT_EQ(p.elements[kPlanetSaturn].meanLongitude, evaluateElement(kPlanetSaturn, 2, t));
    EXPECT_EQ(p.elements[kPlanetEarth].perihelion, evaluateElement(kPlanetEarth, 5, t));
    EXPECT_EQ(p.elements[kPlanetEarth].eccentricity, evaluateElement(kPlanetEarth, 1, t));
    EXPECT_EQ(p.elements[kPlanetSaturn].semiMajorAxis, 9.554909596);
  }
}

}  // namespace

}  // namespace saturnchart
