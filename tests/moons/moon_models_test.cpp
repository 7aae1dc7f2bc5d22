// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/moon_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/constants.h"
#include "digits.h"
#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

namespace {

// The ring plane of T = 0 (the precessed ring plane), rounded to nine decimals.
const RingPlaneOfDate kExampleRing{2.958544829, 0.489764366};

// Saturn's orbital node and inclination at T = 0, as the planet table gives
// them: degrees to radians, reduced.
double saturnNodeAtEpoch() { return reduceAngle(113.665524 * kDegToRad); }
double saturnInclinationAtEpoch() { return reduceAngle(2.488878 * kDegToRad); }

}  // namespace

TEST(InnerMoons, MimasAtEpoch) {
  const MoonTimeArgs args = computeMoonTimeArgs(0, 0);
  const RingPlaneOfDate ring{2.958544829, 0};
  ModelTrace trace;
  const OrbitElements el = innerMoonOrbit(0, args, ring, &trace);
  const PrintedValue values[] = {
      {"lambda", trace.meanLongitude, "5.59660778"},
      {"perihelion", trace.perihelion, "4.77104296"},
      {"M", trace.meanAnomaly, "0.82556482"},
      {"E", el.eccentricAnomaly, "0.84035818"},
      {"argPericentre", el.argPericentre, "-0.50541985"},
      {"node", el.node, "2.31791799"},
  };
  expectAllPrinted(values);
  EXPECT_EQ(el.inclination, 0.0274016692563);
  EXPECT_EQ(el.semiMajorAxis, 255.89);
  EXPECT_EQ(el.eccentricity, 0.01986);
}

TEST(InnerMoons, EveryRowGivesItsTableConstantsAndAConsistentEllipse) {
  const MoonTimeArgs args = computeMoonTimeArgs(0.24, 1.4e-6);
  for (int k = 0; k < 4; ++k) {
    ModelTrace trace;
    const OrbitElements el = innerMoonOrbit(k, args, kExampleRing, &trace);
    EXPECT_EQ(el.inclination, kInnerMoonTable[k][4]) << k;
    EXPECT_EQ(el.eccentricity, kInnerMoonTable[k][7]) << k;
    EXPECT_EQ(el.semiMajorAxis, kInnerMoonTable[k][8]) << k;
    // Kepler's equation holds to the solver's tolerance.
    EXPECT_NEAR(el.eccentricAnomaly - el.eccentricity * std::sin(el.eccentricAnomaly),
                trace.meanAnomaly, 1e-7)
        << k;
    // argPericentre and node are differences of reduced angles, not reduced.
    EXPECT_GT(el.argPericentre, -kTwoPi);
    EXPECT_LT(el.argPericentre, kTwoPi);
    EXPECT_GT(el.node, -kTwoPi);
    EXPECT_LT(el.node, kTwoPi);
  }
}

TEST(Rhea, AtEpoch) {
  const MoonTimeArgs args = computeMoonTimeArgs(0, 0);
  ModelTrace trace;
  const OrbitElements el = rheaOrbit(args, kExampleRing, &trace);
  const PrintedValue values[] = {
      {"lambda", trace.meanLongitude, "3.17376866"},
      {"perihelion", trace.perihelion, "6.12244655"},
      {"M", trace.meanAnomaly, "3.33450741"},
      {"e", el.eccentricity, "0.00111194828"},
      {"E", el.eccentricAnomaly, "3.33429446"},
      {"inclination", el.inclination, "0.00590086441"},
      {"node", el.node, "2.08340665"},
      {"argPericentre", el.argPericentre, "1.08049507"},
  };
  expectAllPrinted(values);
  EXPECT_EQ(el.semiMajorAxis, 726.8900146484375);
}

TEST(Rhea, OrbitPoleStaysContinuousWhenTheArctangentBranchFlips) {
  // Over the 35-year cycle of the free pole term q changes sign, and the
  // plain arctangent then puts the node half a turn away with a negative
  // inclination. The orbit pole (sin i sin node, -sin i cos node, cos i) must
  // not notice: from year to year it moves by the precession only (about
  // 0.001 rad), never by the 0.012 rad of a flipped pole.
  bool sawNegative = false, sawPositive = false;
  double previous[3] = {0, 0, 0};
  for (int year = 0; year < 40; ++year) {
    const MoonTimeArgs args = computeMoonTimeArgs(year * 0.01, 0);
    const OrbitElements el = rheaOrbit(args, kExampleRing);
    (el.inclination < 0 ? sawNegative : sawPositive) = true;
    EXPECT_NEAR(std::fabs(el.inclination), 0.0059, 0.0012) << year;
    const double pole[3] = {std::sin(el.inclination) * std::sin(el.node),
                            -std::sin(el.inclination) * std::cos(el.node),
                            std::cos(el.inclination)};
    if (year > 0) {
      EXPECT_LT(std::hypot(pole[0] - previous[0], pole[1] - previous[1]), 0.003) << year;
    }
    std::copy(pole, pole + 3, previous);
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

TEST(Titan, AtEpochWithTheUnroundedRingPlane) {
  ModelTrace trace;
  const OrbitElements el = titanOrbit(0, saturnNodeAtEpoch(), saturnInclinationAtEpoch(),
                                      initRingPlaneOfDate(0), &trace);
  const PrintedValue values[] = {
      {"psi", trace.saturnOrbitArc, "0.0806780"},
      {"g", trace.titanG, "2.7887711"},
      {"M", trace.meanAnomaly, "2.8533071"},
      {"e", el.eccentricity, "0.029408188"},
      {"E", el.eccentricAnomaly, "2.8614386"},
      {"node", el.node, "3.5073258"},
      {"inclination", el.inclination, "0.0063866653"},
      {"argPericentre", el.argPericentre, "-0.7228948"},
  };
  expectAllPrinted(values);
  EXPECT_EQ(el.semiMajorAxis, 1684.3499755859375);
  // The mean longitude is used unreduced in the difference.
  EXPECT_NEAR(trace.meanLongitude, 15836, 1);
}

TEST(Hyperion, AtEpoch) {
  const MoonTimeArgs args = computeMoonTimeArgs(0, 0);
  ModelTrace trace;
  const OrbitElements el = hyperionOrbit(0, args, kExampleRing, &trace);
  const PrintedValue values[] = {
      {"a", el.semiMajorAxis, "2045.8283"},
      {"e", el.eccentricity, "0.12494398"},
      {"lambda", trace.meanLongitude, "1.18255911"},
      {"perihelion", trace.perihelion, "6.24560916"},
      {"M", trace.meanAnomaly, "-5.06305004"},
      {"E", el.eccentricAnomaly, "-4.9413672"},
      {"node", el.node, "3.6018518"},
      {"inclination", el.inclination, "0.017430126"},
      {"argPericentre", el.argPericentre, "-6.5959802"},
  };
  expectAllPrinted(values);
}

TEST(Iapetus, AtEpoch) {
  const MoonTimeArgs args = computeMoonTimeArgs(0, 0);
  ModelTrace trace;
  const OrbitElements el = iapetusOrbit(args, &trace);
  const PrintedValue values[] = {
      {"lambda", trace.meanLongitude, "3.79740136"},
      {"perihelion", trace.perihelion, "0.172639852"},
      {"M", trace.meanAnomaly, "3.62476151"},
      {"E", el.eccentricAnomaly, "3.61194500"},
      {"node", el.node, "3.72187224"},
      {"inclination", el.inclination, "0.262152952"},
      {"argPericentre", el.argPericentre, "-6.44478580"},
  };
  expectAllPrinted(values);
  EXPECT_EQ(el.eccentricity, 0.028279999271035194);
  EXPECT_EQ(el.semiMajorAxis, 4908.60009765625);
}

TEST(Phoebe, AtEpoch) {
  const MoonTimeArgs args = computeMoonTimeArgs(0, 0);
  ModelTrace trace;
  const OrbitElements el = phoebeOrbit(args, &trace);
  const PrintedValue values[] = {
      {"perihelion", trace.perihelion, "4.61167345"},
      {"M", trace.meanAnomaly, "5.45067124"},
      {"E", el.eccentricAnomaly, "5.31388869"},
      {"node", el.node, "0.258470437"},
      {"inclination", el.inclination, "2.65862811"},
      {"argPericentre", el.argPericentre, "-1.57965214"},
  };
  expectAllPrinted(values);
  EXPECT_NEAR(trace.meanLongitude, -410.9, 0.05);
  EXPECT_EQ(el.eccentricity, 0.16590000689029694);
  EXPECT_EQ(el.semiMajorAxis, 17861.0);
}

TEST(OuterOrbitFromEcliptic, RingPlaneItselfMapsToZeroInclination) {
  // An orbit lying in the ring plane of the epoch: no tilt, and the
  // pericentre longitude counted along the ecliptic and then the plane comes
  // back as the same angle counted from the ring plane's own node.
  const PlaneOrientation ring = precessPlane(kRingPlaneNode, kRingPlaneInclination, -1.0);
  const OuterRingElements r = outerOrbitFromEcliptic(ring.node, ring.inclination, 4.0, -1.0);
  EXPECT_NEAR(r.inclination, 0.0, 1e-7);
  // The inclination is reduced into one turn, so a prograde orbit tilted a
  // little the other way does not come out negative.
  const OuterRingElements tilted =
      outerOrbitFromEcliptic(ring.node, ring.inclination - 0.01, 4.0, -1.0);
  EXPECT_NEAR(tilted.inclination, 0.01, 1e-7);
}

TEST(MoonOrbit, DispatchesEachIndexToItsModel) {
  const double t = 0.24;
  const MoonTimeArgs args = computeMoonTimeArgs(t, 1.4e-6);
  const RingPlaneOfDate ring = initRingPlaneOfDate(0.2);
  const double sn = saturnNodeAtEpoch(), si = saturnInclinationAtEpoch();
  const OrbitElements expected[9] = {innerMoonOrbit(0, args, ring),
                                     innerMoonOrbit(1, args, ring),
                                     innerMoonOrbit(2, args, ring),
                                     innerMoonOrbit(3, args, ring),
                                     rheaOrbit(args, ring),
                                     titanOrbit(t, sn, si, ring),
                                     hyperionOrbit(t, args, ring),
                                     iapetusOrbit(args),
                                     phoebeOrbit(args)};
  for (int k = 0; k < 9; ++k) {
    const OrbitElements got = moonOrbit(k, t, args, ring, sn, si);
    EXPECT_EQ(got.eccentricAnomaly, expected[k].eccentricAnomaly) << k;
    EXPECT_EQ(got.eccentricity, expected[k].eccentricity) << k;
    EXPECT_EQ(got.semiMajorAxis, expected[k].semiMajorAxis) << k;
    EXPECT_EQ(got.argPericentre, expected[k].argPericentre) << k;
    EXPECT_EQ(got.node, expected[k].node) << k;
    EXPECT_EQ(got.inclination, expected[k].inclination) << k;
  }
  // Semi-major axes grow outward in MoonIndex order (moons/moon_index.h).
  for (int k = 1; k < 9; ++k) EXPECT_GT(expected[k].semiMajorAxis, expected[k - 1].semiMajorAxis);
}

namespace {
bool sameBits(const OrbitElements& a, const OrbitElements& b) {
  return a.eccentricAnomaly == b.eccentricAnomaly && a.eccentricity == b.eccentricity &&
         a.semiMajorAxis == b.semiMajorAxis && a.argPericentre == b.argPericentre &&
         a.node == b.node && a.inclination == b.inclination;
}
}  // namespace

// Kepler's equations left by the models and solved together give each
// model's own elements bit for bit, the sine and cosine of E handed on
// included, over instants from -3000 to +3000 years.
TEST(MoonOrbit, PendingKeplerSolvedTogetherAsAlone) {
  const RingPlaneOfDate ring = initRingPlaneOfDate(0.2);
  const double sn = saturnNodeAtEpoch(), si = saturnInclinationAtEpoch();
  for (double t = -30; t <= 30; t += 0.0731) {
    const MoonTimeArgs args = computeMoonTimeArgs(t, 1.4e-6);
    OrbitElements alone[kMoonCount], together[kMoonCount];
    for (int k = 0; k < kMoonCount; ++k) {
      alone[k] = moonOrbit(k, t, args, ring, sn, si);
      together[k] = moonOrbit(k, t, args, ring, sn, si, Kepler::Leave);
      EXPECT_TRUE(together[k].keplerPending) << k;
    }
    solvePendingKepler(together, kMoonCount);
    for (int k = 0; k < kMoonCount; ++k) {
      ASSERT_TRUE(sameBits(together[k], alone[k])) << k << " " << t;
      ASSERT_FALSE(together[k].keplerPending);
      const CachedSinCos& a = alone[k].eccentricAnomalyTrig;
      const CachedSinCos& b = together[k].eccentricAnomalyTrig;
      ASSERT_EQ(std::memcmp(&a.angle, &b.angle, sizeof a.angle), 0) << k << " " << t;
      ASSERT_EQ(std::memcmp(&a.sine, &b.sine, sizeof a.sine), 0) << k << " " << t;
      ASSERT_EQ(std::memcmp(&a.cosine, &b.cosine, sizeof a.cosine), 0) << k << " " << t;
      ASSERT_EQ(a.valid, b.valid);
    }
  }
}

TEST(MoonOrbit, ResultsDoNotDependOnEarlierCalls) {
  // Values kept from call to call (sines of the ring plane's and Saturn's
  // inclinations) must follow a new start date or a new full step.
  const double t = 0.24;
  const MoonTimeArgs args = computeMoonTimeArgs(t, 1.4e-6);
  const RingPlaneOfDate ringA = initRingPlaneOfDate(0.2), ringB = initRingPlaneOfDate(-1.5);
  const double nodeA = 1.98, inclA = 0.0434, nodeB = 1.99, inclB = 0.0435;
  OrbitElements first[kMoonCount];
  for (int k = 0; k < kMoonCount; ++k) first[k] = moonOrbit(k, t, args, ringA, nodeA, inclA);
  for (int k = 0; k < kMoonCount; ++k) {
    const OrbitElements other = moonOrbit(k, t, args, ringB, nodeB, inclB);
    const OrbitElements again = moonOrbit(k, t, args, ringA, nodeA, inclA);
    EXPECT_TRUE(sameBits(again, first[k])) << k;
    if (k <= 6) {  // Iapetus and Phoebe use no ring plane of date
      EXPECT_FALSE(sameBits(other, first[k])) << k;
    }
  }
  // A change of the inclinations alone reaches the models that use them:
  // Rhea, Titan, Hyperion through the ring plane, Titan through Saturn's orbit.
  const RingPlaneOfDate tilted{ringA.node, ringA.inclination + 0.001};
  for (int k = 4; k <= 6; ++k) {
    EXPECT_FALSE(sameBits(moonOrbit(k, t, args, tilted, nodeA, inclA), first[k])) << k;
  }
  EXPECT_FALSE(sameBits(moonOrbit(5, t, args, ringA, nodeA, inclA + 0.001), first[5]));
}

}  // namespace saturnchart
