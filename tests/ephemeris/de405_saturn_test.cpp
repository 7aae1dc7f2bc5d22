// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/de405_saturn.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace saturnchart {

namespace {

constexpr double kArcsecPerRadian = 206264.80624709636;

struct TableCase {
  double jd;           // TDB
  double position[3];  // AU, barycentric, ICRF
  double velocity[3];  // AU/day
};

// Saturn straight from Debian's casacore table of DE405 (numpy's Chebyshev
// sums over the table's own coefficients, tools/de405_saturn.py with a cases
// file): the ends of the span, the two sides of a record boundary and
// instants between.
const TableCase kTable[] = {
    {2436912.5,
     {1.637578632499031e+00, -9.145465204179359e+00, -3.846681284960540e+00},
     {5.196851641860428e-03, 9.035073702862873e-04, 1.497428983584496e-04}},
    {2436912.75,
     {1.638877830425260e+00, -9.145239244077136e+00, -3.846643814216436e+00},
     {5.196731752125801e-03, 9.041734451094719e-04, 1.500230541627777e-04}},
    {2440000.5,
     {8.937674237964465e+00, 2.744347303494874e+00, 7.490726676908624e-01},
     {-1.980886512719053e-03, 4.876384659706983e-03, 2.098697355214819e-03}},
    {2444239.5,
     {-9.299611614554832e+00, 1.150400679813763e+00, 8.748149198966362e-01},
     {-1.132661698607473e-03, -5.127897688492644e-03, -2.068762211762244e-03}},
    {2451545.0,
     {6.399274880014118e+00, 6.172010347844458e+00, 2.273849603393823e+00},
     {-4.286971742580844e-03, 3.521586471297924e-03, 1.638898837103122e-03}},
    {2455000.123,
     {-9.314437222789632e+00, 1.110164860949459e+00, 8.595093237877899e-01},
     {-1.104007654925851e-03, -5.131845015302959e-03, -2.072132881333493e-03}},
    {2460000.5,
     {8.289210735034928e+00, -4.720799589415667e+00, -2.306958422648242e+00},
     {2.672418929662805e-03, 4.389448677126801e-03, 1.697961175878129e-03}},
    {2461041.5,
     {9.504277763280715e+00, 3.836648221314369e-01, -2.508928813354492e-01},
     {-4.559078317285458e-04, 5.136924475653663e-03, 2.141433669566283e-03}},
    {2456112.5,
     {-8.553962858672527e+00, -4.437204479771760e+00, -1.464533953285861e+00},
     {2.364204337450632e-03, -4.504431130211586e-03, -1.962323629361838e-03}},
    {2456112.499999,
     {-8.553962861036199e+00, -4.437204475268344e+00, -1.464533951323979e+00},
     {2.364204334714832e-03, -4.504431131630749e-03, -1.962323629830205e-03}},
    {2465000.75,
     {-7.553855710103637e+00, 4.737034519496080e+00, 2.281979226731493e+00},
     {-3.487423769180664e-03, -4.301281289747097e-03, -1.626452178802336e-03}},
    {2470000.5,
     {5.626714079055438e+00, -7.506923670682855e+00, -3.343813412377719e+00},
     {4.300114812596813e-03, 2.972292177512589e-03, 1.042603222257547e-03}},
    {2475000.3,
     {-4.211318482533788e+00, 7.327538644459651e+00, 3.210252592915224e+00},
     {-5.177565021923241e-03, -2.582461488679795e-03, -8.388454035708631e-04}},
    {2473488.499999,
     {4.318693508742237e+00, 7.457466678520144e+00, 2.894881228807231e+00},
     {-5.201146899236879e-03, 2.360545915049207e-03, 1.199570556948985e-03}},
};

}  // namespace

// Within 0.01" of the table seen from the Earth (distances of 8 AU and more:
// 0.01" is 4e-7 AU there); the evaluation is in fact exact to rounding.
TEST(De405Saturn, AgreesWithTheCasacoreTable) {
  for (const TableCase& c : kTable) {
    BodyState s;
    const bool covered = de405Saturn(c.jd, 0, s);
    if (c.jd > de405LastJd()) {
      EXPECT_FALSE(covered) << c.jd;
      continue;
    }
    ASSERT_TRUE(covered) << c.jd;
    const Vec3 want{c.position[0], c.position[1], c.position[2]};
    const Vec3 wantV{c.velocity[0], c.velocity[1], c.velocity[2]};
    EXPECT_LT(norm(sub(s.position, want)) / 8 * kArcsecPerRadian, 1e-6) << c.jd;
    EXPECT_LT(norm(sub(s.velocity, wantV)), 1e-15) << c.jd;  // AU/day
  }
}

TEST(De405Saturn, SpanAndItsEdges) {
  BodyState s;
  EXPECT_DOUBLE_EQ(de405FirstJd(), 2436912.5);
  EXPECT_DOUBLE_EQ(de405LastJd(), 2473488.5);
  EXPECT_TRUE(de405Saturn(2436912.5, 0, s));
  EXPECT_TRUE(de405Saturn(2473488.5, 0, s));
  EXPECT_TRUE(de405Saturn(2451545.0, -14632.5, s));  // the first instant, split
  EXPECT_FALSE(de405Saturn(2436912.5, -1e-6, s));
  EXPECT_FALSE(de405Saturn(2473488.5, 1e-6, s));
  EXPECT_FALSE(de405Saturn(NAN, 0, s));
}

// The velocity is the rate of the position, across a record boundary too.
TEST(De405Saturn, VelocityIsTheRateOfThePosition) {
  for (double jd : {2451545.0, 2456112.5, 2461041.5 + 0.3}) {
    BodyState before, after, now;
    ASSERT_TRUE(de405Saturn(jd, -0.01, before));
    ASSERT_TRUE(de405Saturn(jd, 0.01, after));
    ASSERT_TRUE(de405Saturn(jd, 0, now));
    const Vec3 rate = scale(sub(after.position, before.position), 1 / 0.02);
    EXPECT_LT(norm(sub(rate, now.velocity)), 1e-11) << jd;  // AU/day: 2 mm/s
  }
}

// Near eraPlan94 (which the program takes outside the span), as it should be:
// the two differ by up to some 5e-3 AU (under 90" as seen from the Earth).
TEST(De405Saturn, CloseToPlan94) {
  for (double jd = 2437000.5; jd < 2473400; jd += 1000) {
    BodyState s;
    ASSERT_TRUE(de405Saturn(jd, 0, s));
    double pv[2][3], pvh[2][3], pvb[2][3];
    eraPlan94(jd, 0, 6, pv);
    eraEpv00(jd, 0, pvh, pvb);
    const Vec3 plan94{pv[0][0] + pvb[0][0] - pvh[0][0], pv[0][1] + pvb[0][1] - pvh[0][1],
                      pv[0][2] + pvb[0][2] - pvh[0][2]};
    EXPECT_LT(norm(sub(s.position, plan94)), 5e-3) << jd;
  }
}

}  // namespace saturnchart
