// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/vector_toolkit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"

namespace saturnchart {

namespace {

// The pi of the system differs from the true one by 3.6e-9; results that
// mix the two (true directions against kPi quadrant offsets) hold to this.
constexpr double kPiError = 1e-8;

void expectVecNear(const Vec3& a, const Vec3& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

Vec3 unitVector(double longitude, double latitude) {
  return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
          std::sin(latitude)};
}

struct PolarCase {
  double x, y;
  double angle, radius;
};

TEST(PolarAngle, AxesAndQuadrants) {
  const PolarCase cases[] = {
      {0, 0, 0, 0},
      {-2, 0, kPi, 2},
      {3, 0, 0, 3},
      {0, 5, kPi / 2, 5},
      {0, -5, -kPi / 2 + kTwoPi, 5},
      {-1, -1, std::atan(1.0) + kPi, std::sqrt(2.0)},
      {1, -1, std::atan(-1.0) + kTwoPi, std::sqrt(2.0)},
      {-1, 1, std::atan(-1.0) + kPi, std::sqrt(2.0)},
      {3, 4, std::atan(4.0 / 3), 5},
  };
  for (const PolarCase& c : cases) {
    const Polar p = polarAngle(c.x, c.y);
    EXPECT_EQ(p.angle, c.angle) << c.x << ", " << c.y;
    EXPECT_EQ(p.radius, c.radius) << c.x << ", " << c.y;
  }
  EXPECT_DOUBLE_EQ(polarAngle(0, -5).angle, 4.712388975);
  EXPECT_EQ(polarAngle(-2, 0).angle, 3.14159265);
}

TEST(PolarAngle, FromPolarGoesBack) {
  const double points[][2] = {{3, 4}, {-3, 4}, {-3, -4}, {3, -4}, {0, -2}, {-7, 0}};
  for (const auto& pt : points) {
    const Polar p = polarAngle(pt[0], pt[1]);
    EXPECT_GE(p.angle, 0);
    EXPECT_LE(p.angle, kTwoPi);
    const PlaneVector back = fromPolar(p.angle, p.radius);
    // The kPi quadrant offsets turn the point by up to 7.2e-9 rad.
    EXPECT_NEAR(back.x, pt[0], p.radius * kPiError);
    EXPECT_NEAR(back.y, pt[1], p.radius * kPiError);
  }
}

TEST(ReduceAngle, OneTurn) {
  EXPECT_EQ(reduceAngle(0), 0);
  EXPECT_EQ(reduceAngle(kTwoPi), 0);
  EXPECT_NEAR(reduceAngle(-0.5), kTwoPi - 0.5, 1e-15);
  EXPECT_NEAR(reduceAngle(7), 7 - kTwoPi, 1e-15);
  EXPECT_NEAR(reduceAngle(-7), 2 * kTwoPi - 7, 1e-15);
  EXPECT_NEAR(reduceAngle(1000), 1000 - 159 * kTwoPi, 1e-12);
  // A tiny negative remainder vanishes in the addition of 2pi.
  EXPECT_EQ(reduceAngle(-1e-17), kTwoPi);
}

TEST(SolveKepler, CircularOrbitReturnsMeanAnomaly) {
  EXPECT_EQ(solveKepler(123.4, 0), 123.4);
  EXPECT_EQ(solveKepler(-5, 0), -5);
}

TEST(SolveKepler, StopsOneCorrectionShort) {
  const double tolerance = double(1e-7f);
  struct Case {
    double m, e;
  };
  const Case cases[] = {{1, 0.5}, {0.3, 0.3}, {-2, 0.05550862}, {10, 0.2}, {3, 0.9}, {2, 0.9}};
  for (const Case& c : cases) {
    const double e = solveKepler(c.m, c.e);
    const double residual = e - c.e * std::sin(e) - c.m;
    EXPECT_LT(std::fabs(residual), tolerance * (1 + c.e)) << c.m << ", " << c.e;
    // The correction from the returned value is below the tolerance ...
    const double next = (c.e * std::sin(e) - e + c.m) / (1 - c.e * std::cos(e)) + e;
    EXPECT_LT(std::fabs(next - e), tolerance) << c.m << ", " << c.e;
  }
  // ... and was not applied: the result stays measurably off the root that
  // further iterations reach.
  double root = 0.3;
  for (int i = 0; i < 100; ++i)
    root = (0.3 * std::sin(root) - root + 0.3) / (1 - 0.3 * std::cos(root)) + root;
  const double shortOf = std::fabs(solveKepler(0.3, 0.3) - root);
  EXPECT_GT(shortOf, 1e-9);
  EXPECT_LT(shortOf, tolerance);
}

TEST(Matrices, TransposedProductUndoesTheRotation) {
  const Mat3 matrices[] = {orbitMatrix(0.7, 2.1, 0.4),           orbitMatrix(-3, 5, 3.0),
                           poleMatrix(0.709757203, 1.457763094), poleMatrix(4, -0.3),
                           directionMatrix(1.2, -0.4),           directionMatrix(5.5, 1.5)};
  const Vec3 v{0.3, -1.7, 2.2};
  for (const Mat3& m : matrices)
    expectVecNear(applyMatrix(m, applyMatrix(m, v, false), true), v, 1e-14);
}

TEST(Matrices, PoleAndDirectionFrames) {
  const double ra = 0.709757203, dec = 1.457763094;
  // The pole matrix uses kPi / 2, so the pole is found to the error of kPi.
  expectVecNear(applyMatrix(poleMatrix(ra, dec), unitVector(ra, dec), false), {0, 0, 1}, kPiError);
  expectVecNear(applyMatrix(poleMatrix(2.5, -0.7), unitVector(2.5, -0.7), false), {0, 0, 1},
                kPiError);
  expectVecNear(applyMatrix(directionMatrix(1.2, -0.4), unitVector(1.2, -0.4), false), {1, 0, 0},
                1e-15);
  expectVecNear(applyMatrix(directionMatrix(4.0, 0.9), unitVector(4.0, 0.9), false), {1, 0, 0},
                1e-15);
  // y of the pole frame lies in the equator at ra + 90 degrees.
  expectVecNear(applyMatrix(poleMatrix(ra, dec), unitVector(ra + kPi / 2, 0), false), {0, 1, 0},
                kPiError);
}

TEST(Matrices, ProductSumsRowByRow) {
  Mat3 m;
  int k = 1;
  for (auto& row : m.m)
    for (double& x : row) x = k++;
  const Vec3 v{1, 10, 100};
  const Vec3 a = applyMatrix(m, v, false);
  EXPECT_EQ(a.x, 321);
  EXPECT_EQ(a.y, 654);
  EXPECT_EQ(a.z, 987);
  const Vec3 t = applyMatrix(m, v, true);
  EXPECT_EQ(t.x, 741);
  EXPECT_EQ(t.y, 852);
  EXPECT_EQ(t.z, 963);
}

TEST(OrbitPosition, EllipseInTheElementFrame) {
  // Pericentre on the x axis when all angles are 0.
  expectVecNear(orbitPosition(2, 0.1, 0, 0, 0, 0), {2 * 0.9, 0, 0}, 1e-15);
  // Distance a (1 - e cos E), and the point lies in the orbit plane whose
  // pole is the third column of the orbit matrix.
  const double a = 9.5, e = 0.055, ecc = 2.3, w = 1.6, node = 1.98, inc = 0.0434;
  const Vec3 p = orbitPosition(a, e, ecc, w, node, inc);
  EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), a * (1 - e * std::cos(ecc)), 1e-14);
  const Vec3 pole{std::sin(node) * std::sin(inc), -std::cos(node) * std::sin(inc), std::cos(inc)};
  EXPECT_NEAR(p.x * pole.x + p.y * pole.y + p.z * pole.z, 0, 1e-14);
}

TEST(EclipticToEquatorial, RotationAboutX) {
  const double eps = kObliquity;
  const Vec3 x = eclipticToEquatorial({1, 0, 0}, eps);
  EXPECT_EQ(x.x, 1);
  EXPECT_EQ(x.y, 0);
  EXPECT_EQ(x.z, 0);
  const Vec3 y = eclipticToEquatorial({0, 1, 0}, eps);
  EXPECT_EQ(y.x, 0);
  EXPECT_EQ(y.y, std::cos(eps));
  EXPECT_EQ(y.z, std::sin(eps));
  const Vec3 zero = eclipticToEquatorial({0, 0, 0}, eps);
  EXPECT_EQ(zero.y, 0);
  EXPECT_EQ(zero.z, 0);
  // Against a plain rotation, to the error of kPi in the quadrant offsets.
  const Vec3 vs[] = {{0.3, 2, 1}, {0.3, -2, 1}, {-1, -2, -1}, {5, 2, -1}, {0, 0, -3}};
  for (const Vec3& v : vs) {
    const Vec3 r{v.x, v.y * std::cos(eps) - v.z * std::sin(eps),
                 v.y * std::sin(eps) + v.z * std::cos(eps)};
    expectVecNear(eclipticToEquatorial(v, eps), r, 3 * kPiError);
  }
}

}  // namespace

}  // namespace saturnchart
