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
