// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/time_args.h"

#include <gtest/gtest.h>

#include "digits.h"

namespace saturnchart {

// Checks computeMoonTimeArgs against fixed values at time zero, then by comparing calls that
// differ in one argument. The comparisons show which results light time may change and how far
// each count moves for a given step of time. No state is shared, so the tests can run in any
// order.
TEST(MoonTimeArgs, EpochValuesWithoutLightTime) {
  const MoonTimeArgs a = computeMoonTimeArgs(0, 0);
  EXPECT_EQ(a.innerDays, 40452.0);
  EXPECT_EQ(a.innerYears, 110.75154004106776);
  const PrintedValue values[] = {
      {"rheaYearsA", a.rheaYearsA, "110.751276194"},
      {"rheaYearsB", a.rheaYearsB, "120.411276042"},
      {"years1900", a.years1900, "100.002135898"},
      {"iapetusYears", a.iapetusYears, "114.332352990"},
      {"Mimas term", a.longPeriod[0], "0.517387438"},
      {"Enceladus term", a.longPeriod[1], "0.00438741014"},
      {"Tethys term", a.longPeriod[2], "-0.0290541375"},
      {"Dione term", a.longPeriod[3], "-0.000251015994"},
  };
  expectAllPrinted(values);
}

TEST(MoonTimeArgs, LightTimeEntersOnlyInnerCountsAndLibrationW) {
  const double t = 0.24, tau = 1.4231e-6;
  const MoonTimeArgs plain = computeMoonTimeArgs(t, 0);
  const MoonTimeArgs late = computeMoonTimeArgs(t, tau);
  // Both arguments are in units of 36525 days, so tau is 1.4231e-6 * 36525 = 0.05198 days, about
  // 75 minutes, and it is subtracted.
  EXPECT_NEAR(plain.innerDays - late.innerDays, 0.052, 0.0005);
  EXPECT_NEAR(plain.innerYears - late.innerYears, (plain.innerDays - late.innerDays) / 365.25,
              1e-12);
  // Exact equality: even a rounding-sized trace of tau in these counts fails.
  EXPECT_EQ(late.rheaYearsA, plain.rheaYearsA);
  EXPECT_EQ(late.rheaYearsB, plain.rheaYearsB);
  EXPECT_EQ(late.years1900, plain.years1900);
  EXPECT_EQ(late.iapetusYears, plain.iapetusYears);
  // Every long-period term moves with the light time (W for Mimas and Tethys,
  // innerYears for Enceladus and Dione).
  for (int k = 0; k < 4; ++k) EXPECT_NE(late.longPeriod[k], plain.longPeriod[k]) << k;
}

TEST(MoonTimeArgs, ArgumentsAreLinearInTimeBothWays) {
  // Negative time needs nothing special: equal steps either side give equal
  // differences of every year count.
  const MoonTimeArgs before = computeMoonTimeArgs(-0.01, 0);
  const MoonTimeArgs now = computeMoonTimeArgs(0, 0);
  const MoonTimeArgs after = computeMoonTimeArgs(0.01, 0);
  // A step of 0.01 is 0.01 * 36525 = 365.25 days.
  EXPECT_NEAR(now.innerDays - before.innerDays, 365.25, 1e-9);
  EXPECT_NEAR(after.innerDays - now.innerDays, 365.25, 1e-9);
  EXPECT_NEAR(now.years1900 - before.years1900, after.years1900 - now.years1900, 1e-9);
  // This count uses a year of 365.2421988 days, so the step is about 1.0000214; a 365.25-day year
  // would give 1 and fail.
  EXPECT_NEAR(now.iapetusYears - before.iapetusYears, 365.25 / 365.2421988, 1e-9);
}

}  // namespace saturnchart
