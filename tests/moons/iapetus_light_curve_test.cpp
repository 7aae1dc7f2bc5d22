// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/iapetus_light_curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace saturnchart {

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(IapetusLightCurve, BrightestAtWesternFaintestAtEasternElongation) {
  EXPECT_DOUBLE_EQ(iapetusMagnitudeAt(3 * kPi / 2), 0.65);  // trailing face
  EXPECT_DOUBLE_EQ(iapetusMagnitudeAt(kPi / 2), 2.35);      // leading face
  EXPECT_NEAR(iapetusMagnitudeAt(0), 1.5, 1e-15);           // the conjunctions: the mean
  EXPECT_NEAR(iapetusMagnitudeAt(kPi), 1.5, 1e-15);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double m = iapetusMagnitudeAt(degrees * kPi / 180);
    EXPECT_GE(m, 0.65 - 1e-12);
    EXPECT_LE(m, 2.35 + 1e-12);
  }
}

// The phase slope: 0.028 mag/deg on the bright trailing face, 0.062 on the
// dark leading face, in between elsewhere; the magnitude at a phase angle
// adds slope times angle to the light curve.
TEST(IapetusLightCurve, PhaseSlopeSteeperOnTheDarkFace) {
  struct Case {
    double longitudeDegrees, phaseDegrees, slope, magnitude;
  };
  const Case cases[] = {
      {270, 0, 0.028, 0.65},          // western elongation at opposition
      {270, 6, 0.028, 0.65 + 0.168},  // ... near quadrature
      {90, 6, 0.062, 2.35 + 0.372},   // eastern elongation, dark face
      {0, 3, 0.045, 1.5 + 0.135},     // superior conjunction
      {180, 1, 0.045, 1.5 + 0.045},   // inferior conjunction
  };
  for (const Case& c : cases) {
    const double longitude = c.longitudeDegrees * kPi / 180;
    EXPECT_NEAR(iapetusPhaseCoefficient(longitude), c.slope, 1e-12) << c.longitudeDegrees;
    EXPECT_NEAR(iapetusMagnitudeAtPhase(longitude, c.phaseDegrees), c.magnitude, 1e-12)
        << c.longitudeDegrees << " " << c.phaseDegrees;
  }
}

TEST(IapetusLightCurve, PhaseAngleBetweenTheDirections) {
  struct Case {
    Vec3 toSun, toEarth;
    double degrees, tolerance;
  };
  const Case cases[] = {
      {{1, 0, 0}, {2, 0, 0}, 0, 1e-12},
      {{1, 0, 0}, {0, 3, 0}, 90, 1e-12},
      {{1, 0, 0}, {-1, 0, 0}, 180, 1e-12},
      // Saturn at quadrature, 9.5 AU from the Sun, the Earth 1 AU off the line.
      {{-9.5, 0, 0}, {-9.5, 1, 0}, 6.0090060, 1e-6},
      // A tiny angle: 1e-9 rad kept exactly.
      {{1, 0, 0}, {1, 1e-9, 0}, 1e-9 * 180 / kPi, 1e-20},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(phaseAngleDegrees(c.toSun, c.toEarth), c.degrees, c.tolerance) << c.degrees;
}

// A moon on a circle about Saturn, seen from far along -y (the viewer at
// toward = (0, -1, 0)) or from above the orbit's plane: the longitude is
// the angle from the point behind Saturn (+y) in the sense of the motion.
TEST(IapetusLightCurve, OrbitalLongitudeFromTheViewersSide) {
  struct Case {
    const char* what;
    Vec3 position, velocity, toward;
    double longitude;  // degrees
  };
  const Case cases[] = {
      // Counter-clockwise seen from +z: behind Saturn the moon moves toward -x.
      {"superior conjunction", {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, 0},
      {"a quarter on", {-1, 0, 0}, {0, -1, 0}, {0, -1, 0}, 90},
      {"inferior conjunction", {0, -1, 0}, {1, 0, 0}, {0, -1, 0}, 180},
      {"three quarters on", {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, 270},
      {"clockwise motion", {1, 0, 0}, {0, -1, 0}, {0, -1, 0}, 90},
      {"viewer 40 degrees above the plane",
       {-1, 0, 0},
       {0, -1, 0},
       {0, -std::cos(0.7), std::sin(0.7)},
       90},
      {"lengths in any unit", {0, -2e6, 0}, {3e-3, 0, 0}, {0, -1e9, 0}, 180},
      {"45 degrees on",
       {-std::sqrt(0.5), std::sqrt(0.5), 0},
       {-std::sqrt(0.5), -std::sqrt(0.5), 0},
       {0, -1, 0},
       45},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(orbitalLongitudeSeenFrom(c.position, c.velocity, c.toward) * 180 / kPi, c.longitude,
                1e-9)
        << c.what;
}

}  // namespace

}  // namespace saturnchart
