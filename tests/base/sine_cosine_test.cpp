// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace saturnchart {

namespace {

// std::sin and std::cos called through pointers the compiler cannot see
// through, so that it neither merges them into one sincos nor folds them.
double (*volatile librarySin)(double) = static_cast<double (*)(double)>(std::sin);
double (*volatile libraryCos)(double) = static_cast<double (*)(double)>(std::cos);

uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The same bits, or both NaN.
bool sameValue(double a, double b) {
  return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// One call gives the library's sine and cosine bit for bit on each of the
// library's paths: tiny angles (below 2^-27 sqrt 2 the cosine is 1, below
// 2^-26 the sine is the angle), the kernel without reduction (|x| < pi/4),
// the reductions by pi/2 near their quadrant edges, medium and huge
// arguments, infinities and NaN; and over a spread of angles of every size
// the steps see.
TEST(SineAndCosine, GivesTheLibrarysSineAndCosineBitForBit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny[] = {0.0, -0.0, 5e-324, 1e-310, 1e-300, 1e-9, 1.05e-8, 1.1e-8, 1.4e-8, 1.5e-8};
  const double large[] = {0.5,  -2.5,  100.0,  15836.0, 1e5,  1647099.0, 1e9,
                          1e22, 1e300, -1e300, inf,     -inf, nan};
  std::vector<double> angles(std::begin(tiny), std::end(tiny));
  angles.insert(angles.end(), std::begin(large), std::end(large));
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 20000; ++i) {
    const double u = unit(random);
    angles.push_back(u);                      // the kernel alone and the first reductions
    angles.push_back(u * 20);                 // a few turns
    angles.push_back(u * 1e6);                // mean longitudes far from the epoch
    angles.push_back(std::ldexp(u, i % 60));  // every size up to 2^60
  }
  for (int k = -64; k <= 64; ++k) {  // right at the quadrant edges k pi/4
    const double edge = k * 0.7853981633974483;
    angles.push_back(std::nextafter(edge, -inf));
    angles.push_back(edge);
    angles.push_back(std::nextafter(edge, inf));
  }
  int wrong = 0;
  for (double x : angles) {
    const SinCos both = sineAndCosine(x);
    if (!sameValue(both.sine, librarySin(x)) || !sameValue(both.cosine, libraryCos(x))) {
      if (++wrong <= 5) ADD_FAILURE() << "angle " << x;
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << angles.size() << " angles";
}

}  // namespace saturnchart
