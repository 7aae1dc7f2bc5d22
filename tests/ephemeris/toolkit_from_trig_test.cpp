// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's operations from sines and cosines already at hand give the
// very numbers of the operations they stand in for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "base/constants.h"
#include "calendar/calendar.h"
#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

namespace {

// Equal bit for bit (so +0 and -0 differ).
::testing::AssertionResult sameBits(double a, double b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << a << " and " << b << " differ";
}

::testing::AssertionResult sameBits(const Vec3& a, const Vec3& b) {
  for (auto [p, q] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}}) {
    const auto same = sameBits(p, q);
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

TEST(SolveKeplerWithTrig, SameAnomalyAndItsSineAndCosine) {
  struct Case {
    double meanAnomaly, eccentricity;
  };
  const Case cases[] = {
      {0.82556482, 0.01986},  // Mimas at T = 0
      {3.0, 0.000212},        // Tethys: met after one correction
      {5.9, 0.1659},          // Phoebe
      {-4.9, 0.10419},        // Hyperion: M not reduced
      {123.4, 0},             // circular: E = M
      {-0.0, 0},              // the sign of zero carries into sin E
      {1e-9, 0.5},
      {2.5, 0.9},
      {-0.4381, 0.99},  // 51 iterations without meeting the tolerance
  };
  for (const Case& c : cases) {
    const KeplerSolution got = solveKeplerWithTrig(c.meanAnomaly, c.eccentricity);
    const double e = solveKepler(c.meanAnomaly, c.eccentricity);
    EXPECT_TRUE(sameBits(got.eccentricAnomaly, e)) << c.meanAnomaly << " " << c.eccentricity;
    EXPECT_TRUE(sameBits(got.sinE, std::sin(e))) << c.meanAnomaly << " " << c.eccentricity;
    EXPECT_TRUE(sameBits(got.cosE, std::cos(e))) << c.meanAnomaly << " " << c.eccentricity;
  }
  // The last case really runs out of iterations: its E is far from a root.
  const double e = solveKepler(-0.4381, 0.99);
  EXPECT_GT(std::fabs(e - 0.99 * std::sin(e) + 0.4381), 1e-3);
}

// Many equations solved side by side (some met at once, some circular,
// some that run out of iterations, more than one batch of 16) give each
// the solution of solveKeplerWithTrig, bit for bit.
TEST(SolveKeplersWithTrig, EachAsSolvedAlone) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> anomaly(-20, 20), unit(0, 1);
  std::vector<double> m, e;
  for (int i = 0; i < 200; ++i) {
    m.push_back(anomaly(random));
    const double u = unit(random);
    e.push_back(i % 9 == 0 ? 0 : i % 13 == 0 ? 0.99 : u * u * 0.3);
  }
  m.push_back(-0.4381);  // 51 iterations without meeting the tolerance
  e.push_back(0.99);
  m.push_back(-0.0);
  e.push_back(0);
  for (int count : {1, 9, 16, 17, int(m.size())}) {
    std::vector<KeplerSolution> together(static_cast<size_t>(count));
    solveKeplersWithTrig(m.data(), e.data(), together.data(), count);
    for (int k = 0; k < count; ++k) {
      const KeplerSolution alone = solveKeplerWithTrig(m[size_t(k)], e[size_t(k)]);
      ASSERT_TRUE(sameBits(together[size_t(k)].eccentricAnomaly, alone.eccentricAnomaly)) << k;
      ASSERT_TRUE(sameBits(together[size_t(k)].sinE, alone.sinE)) << k;
      ASSERT_TRUE(sameBits(together[size_t(k)].cosE, alone.cosE)) << k;
    }
  }
}

TEST(OrbitFromTrig, SameMatrixAndPosition) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> angle(-4 * kPi, 4 * kPi);
  for (int i = 0; i < 2000; ++i) {
    const double w = angle(random), node = angle(random), incl = angle(random) / 4;
    const double anomaly = angle(random), e = i % 7 == 0 ? 0 : std::fabs(angle(random)) / 20;
    const double a = 100 + i;
    const Mat3 plain = orbitMatrix(w, node, incl);
    const Mat3 fromTrig = orbitMatrixFromTrig(std::sin(w), std::cos(w), std::sin(node),
                                              std::cos(node), std::sin(incl), std::cos(incl));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) ASSERT_TRUE(sameBits(fromTrig.m[r][c], plain.m[r][c]));
    ASSERT_TRUE(
        sameBits(orbitPositionFromTrig(a, e, std::sin(anomaly), std::cos(anomaly), fromTrig),
                 orbitPosition(a, e, anomaly, w, node, incl)));
  }
}

TEST(MatrixProducts, EachSumStartsFromPositiveZero) {
  // Products that are all -0 still sum to +0: the rows start at 0.0.
  Mat3 m;
  for (auto& row : m.m)
    for (double& x : row) x = -1;
  const Vec3 v{0, 0, 0};
  for (const Vec3& r : {multiplyMatrix(m, v), multiplyTransposed(m, v), applyMatrix(m, v, false),
                        applyMatrix(m, v, true)}) {
    EXPECT_TRUE(sameBits(r.x, 0.0));
    EXPECT_TRUE(sameBits(r.y, 0.0));
    EXPECT_TRUE(sameBits(r.z, 0.0));
  }
  // Transposed: column c of m against v.
  Mat3 n;
  double k = 1;
  for (auto& row : n.m)
    for (double& x : row) x = k++;
  const Vec3 u{1, 10, 100};
  EXPECT_TRUE(sameBits(multiplyTransposed(n, u), Vec3{1 + 40 + 700, 2 + 50 + 800, 3 + 60 + 900}));
  EXPECT_TRUE(sameBits(multiplyMatrix(n, u), Vec3{1 + 20 + 300, 4 + 50 + 600, 7 + 80 + 900}));
}

TEST(ReduceAngle, TheFractionOfTheCalendar) {
  // reduceAngle carries its own copy of signedFraction; both give the same.
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> wide(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double a = wide(random) / std::ldexp(1.0, static_cast<int>(random() % 40));
    double want = signedFraction(a / kTwoPi) * kTwoPi;
    if (want < 0) want += kTwoPi;
    ASSERT_TRUE(sameBits(reduceAngle(a), want)) << a;
  }
  EXPECT_TRUE(sameBits(reduceAngle(-0.0), 0.0));
}

}  // namespace

}  // namespace saturnchart
