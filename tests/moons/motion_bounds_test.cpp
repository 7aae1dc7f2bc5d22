// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/motion_bounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace saturnchart {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The distance from (x, y) to the ellipse x^2/a^2 + y^2/b^2 = 1, from below:
// the nearest of many points on it, less the most a point between two of
// them can be nearer.
double distanceToEllipseFromBelow(double x, double y, double a, double b) {
  constexpr int kPoints = 20000;
  double nearest = INFINITY;
  for (int i = 0; i < kPoints; ++i) {
    const double u = 2 * kPi * i / kPoints;
    nearest = std::fmin(nearest, std::hypot(x - a * std::cos(u), y - b * std::sin(u)));
  }
  return nearest - kPi * a / kPoints;
}

// Never more than the true distance, inside and outside, for the globe's
// outlines of both models; and as close as the margin on the minor axis.
TEST(MotionBounds, DistanceToTheOutlineIsALowerBound) {
  const double axes[][2] = {{82.73, 73.82}, {83.10, 74.96}, {83.10, 83.10}};
  const double measures[] = {-0.9, -0.3, -0.01, 0.002, 0.05, 0.4, 2.5};
  for (const auto& ab : axes) {
    const double a = ab[0], b = ab[1];
    for (double m : measures)
      for (int j = 0; j < 16; ++j) {
        const double u = 0.37 + j * kPi / 8;
        const double x = (1 + m) * a * std::cos(u), y = (1 + m) * b * std::sin(u);
        const double bound = distanceToOutlineAtLeast(m, b);
        EXPECT_LE(bound, distanceToEllipseFromBelow(x, y, a, b)) << a << " " << m << " " << u;
        EXPECT_GE(bound, 0);
      }
    EXPECT_NEAR(distanceToOutlineAtLeast(0.4, b), 0.4 * b - 0.5, 1e-12);
  }
  EXPECT_EQ(distanceToOutlineAtLeast(0.001, 73.82), 0);  // within the margin
}

// Faster moons need less time; no time for no distance.
TEST(MotionBounds, SecondsToMove) {
  for (int k = 0; k < 9; ++k) EXPECT_GT(moonSpeedBound(k), 0);
  EXPECT_LT(secondsToMove(0, 10), secondsToMove(4, 10));  // Mimas before Rhea
  EXPECT_LT(secondsToMove(4, 10), secondsToMove(7, 10));  // Rhea before Iapetus
  EXPECT_NEAR(secondsToMove(0, 10), 10 / moonSpeedBound(0), 1e-9);
  EXPECT_EQ(secondsToMove(3, 0), 0);
  EXPECT_EQ(secondsToMove(3, -1), 0);
}

}  // namespace

}  // namespace saturnchart
