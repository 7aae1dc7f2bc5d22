// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"
#include "digits.h"
#include "moons/orbit_elements.h"

namespace saturnchart {

TEST(PrecessPlane, AtEpochReturnsThePlaneUpToTheErrorOfKPi) {
  // kPi / 2 falls 1.8e-9 short of a half right angle, and the node passes
  // through the arctangent of its own tangent.
  struct Case {
    double node, inclination;
  } cases[] = {{kRingPlaneNode, kRingPlaneInclination}, {2.0, 0.1}, {5.5, 1.2}, {0.3, 2.8}};
  for (const Case& c : cases) {
    const PlaneOrientation p = precessPlane(c.node, c.inclination, 0);
    EXPECT_NEAR(p.node, c.node, 5e-9) << c.node;
    EXPECT_NEAR(p.inclination, c.inclination - 1.79e-9, 5e-10) << c.inclination;
  }
  // A node outside one turn comes back inside it.
  EXPECT_NEAR(precessPlane(-1.0, 0.5, 0).node, kTwoPi - 1.0, 5e-9);
}

TEST(PrecessPlane, RingPlaneAtTheTheoryEpochs) {
  const PlaneOrientation p1900 = precessPlane(kRingPlaneNode, kRingPlaneInclination, -1);
  const PlaneOrientation pIapetus =
      precessPlane(kRingPlaneNode, kRingPlaneInclination, -1.14329911);
  const PlaneOrientation p2100 = precessPlane(kRingPlaneNode, kRingPlaneInclination, 1);
  const PrintedValue values[] = {
      {"node t=-1", p1900.node, "2.93421023"},
      {"inclination t=-1", p1900.inclination, "0.48999131"},
      {"node t=-1.1433", pIapetus.node, "2.93072429"},
      {"inclination t=-1.1433", pIapetus.inclination, "0.49002385"},
      {"node t=1", p2100.node, "2.98289380"},
      {"inclination t=1", p2100.inclination, "0.48953756"},
  };
  expectAllPrinted(values);
}

TEST(PrecessPlane, InitRingPlaneOfDateIsThePrecessedRingPlane) {
  for (double t : {-1.0, 0.0, 0.24}) {
    const PlaneOrientation p = precessPlane(kRingPlaneNode, kRingPlaneInclination, t);
    const RingPlaneOfDate r = initRingPlaneOfDate(t);
    EXPECT_EQ(r.node, p.node) << t;
    EXPECT_EQ(r.inclination, p.inclination) << t;
  }
  // The ring plane of T = 0 is the pair the moon models are checked with,
  // 2.958544829 and 0.489764366, to the kPi error.
  const RingPlaneOfDate r0 = initRingPlaneOfDate(0);
  EXPECT_NEAR(r0.node, 2.958544829, 5e-9);
  EXPECT_NEAR(r0.inclination, 0.489764366, 5e-10);
}

TEST(EclipticToRingPlane, CommonNodeGivesHalfTurnAndDifferenceOfInclinations) {
  const RingPlaneArcs r = eclipticToRingPlane(0, 0.3, 0.5);
  EXPECT_NEAR(r.node, kPi, 1e-15);
  EXPECT_NEAR(r.arc, kPi, 1e-15);
  EXPECT_NEAR(r.inclination, 0.2, 2e-9);
}

namespace {
struct V3 {
  double x, y, z;
};
V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double wrap(double a) { return a < 0 ? a + 2 * M_PI : a; }
}  // namespace

TEST(EclipticToRingPlane, AgreesWithThePoleVectorsOfBothPlanes) {
  // N, A and J from the poles of the orbit and of the ring plane on a common
  // ecliptic (ring node at longitude 0, orbit node at delta).
  const double cases[][3] = {{1.1, 0.45, 0.49}, {4.0, 0.47, 0.49}, {-2.5, 3.05, 0.49}};
  for (const auto& c : cases) {
    const double delta = c[0], i = c[1], ringI = c[2];
    const RingPlaneArcs r = eclipticToRingPlane(delta, i, ringI);
    const V3 orbitPole{std::sin(i) * std::sin(delta), -std::sin(i) * std::cos(delta), std::cos(i)};
    const V3 ringPole{0, -std::sin(ringI), std::cos(ringI)};
    const V3 ringNode{1, 0, 0};
    const V3 orbitNode{std::cos(delta), std::sin(delta), 0};
    const V3 node = cross(ringPole, orbitPole);  // orbit's ascending node on the ring plane
    const double n = wrap(std::atan2(dot(cross(ringNode, node), ringPole), dot(ringNode, node)));
    const double arc =
        wrap(std::atan2(dot(cross(orbitNode, node), orbitPole), dot(orbitNode, node)));
    EXPECT_NEAR(r.node, n, 1e-8) << delta;
    EXPECT_NEAR(r.arc, arc, 1e-8) << delta;
    EXPECT_NEAR(r.inclination, std::acos(dot(orbitPole, ringPole)), 1e-8) << delta;
  }
}

TEST(EclipticToRingPlane, OrbitInTheRingPlaneHasZeroInclination) {
  // c = 1: the guard gives 0 instead of dividing by zero; the opposite
  // orientation (c = -1) gives kPi. No NaN either way.
  const RingPlaneArcs same = eclipticToRingPlane(0, 0.5, 0.5);
  EXPECT_EQ(same.inclination, 0.0);
  const RingPlaneArcs flipped = eclipticToRingPlane(kPi, kPi - 0.5, 0.5);
  EXPECT_FALSE(std::isnan(flipped.inclination));
  EXPECT_NEAR(flipped.inclination, kPi, 1e-7);
  const PlaneOrientation flat = precessPlane(1.0, 0.0, 0);
  EXPECT_EQ(flat.inclination, 0.0);
}

}  // namespace saturnchart
