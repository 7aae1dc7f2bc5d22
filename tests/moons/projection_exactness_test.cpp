// SPDX-License-Identifier: GPL-3.0-or-later
// The projection as the step runs it (sines and cosines handed on by the
// models, cached frames, the nine moons side by side) gives bit for bit the
// numbers of the plain chain of frame changes.
#include <gtest/gtest.h>

#include <array>

#include <cstring>

#include "base/constants.h"
#include "common/moon_bits.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"
#include "moons/projection.h"

namespace saturnchart {

namespace {

// The chain written out with the toolkit's plain operations, every sine
// evaluated afresh.
MoonState plainChain(const OrbitElements& el, const SaturnState& saturn, bool southUp) {
  const Vec3 r1 = orbitPosition(el.semiMajorAxis, el.eccentricity, el.eccentricAnomaly,
                                el.argPericentre, el.node, el.inclination);
  const Vec3 r2 = applyMatrix(orbitMatrix(0, kRingPlaneNode, kRingPlaneInclination), r1, false);
  const Vec3 r3 = eclipticToEquatorial(r2, kObliquity);
  const Vec3 s =
      applyMatrix(poleMatrix(kSaturnPoleRightAscension, kSaturnPoleDeclination), r3, false);
  const Mat3 v = directionMatrix(saturn.earthLongitude, saturn.earthLatitude);
  const Mat3 sun = directionMatrix(saturn.sunLongitude, saturn.sunLatitude);
  const Vec3 e = applyMatrix(v, s, false);
  MoonState out;
  out.depth = e.x;
  out.equatorOffset = e.y;
  out.poleOffset = e.z;
  const SkyOffset moon = orientToSky(e.y, e.z, saturn.poleAngle, southUp);
  out.moonU = moon.u;
  out.moonV = moon.v;
  const Vec3 w = applyMatrix(sun, applyMatrix(v, e, true), false);
  out.sunDepth = w.x;
  out.sunX = w.y;
  out.sunY = w.z;
  const Vec3 q = applyMatrix(v, applyMatrix(sun, Vec3{0, w.y, w.z}, true), false);
  const SkyOffset shadow = orientToSky(q.y, q.z, saturn.poleAngle, southUp);
  out.shadowU = shadow.u;
  out.shadowV = shadow.v;
  return out;
}

::testing::AssertionResult sameNumbers(const MoonState& a, const MoonState& b) {
  const std::array<double, 10> x = moonNumbers(a), y = moonNumbers(b);
  for (int i = 0; i < 10; ++i)
    if (std::memcmp(&x[i], &y[i], sizeof x[i]) != 0)
      return ::testing::AssertionFailure()
             << "field " << i << ": " << std::hexfloat << x[i] << " against " << y[i];
  return ::testing::AssertionSuccess();
}

// The elements without the sines and cosines the model handed on.
OrbitElements bare(const OrbitElements& el) {
  OrbitElements out;
  out.eccentricAnomaly = el.eccentricAnomaly;
  out.eccentricity = el.eccentricity;
  out.semiMajorAxis = el.semiMajorAxis;
  out.argPericentre = el.argPericentre;
  out.node = el.node;
  out.inclination = el.inclination;
  return out;
}

class ProjectionExactness : public ::testing::TestWithParam<double> {};

TEST_P(ProjectionExactness, StepProjectionIsThePlainChain) {
  const double t = GetParam();
  const PlanetPositions planets = computePlanetPositions(t);
  const SaturnState saturn = computeSaturnState(planets);
  const RingPlaneOfDate ring = initRingPlaneOfDate(t);
  const PlanetElements& s = planets.elements[kPlanetSaturn];
  for (double step = 0; step < 3e-5; step += 1e-6) {  // a few days of steps
    const double now = t + step;
    const MoonTimeArgs args = computeMoonTimeArgs(now, saturn.lightTime);
    OrbitElements elements[kMoonCount];
    for (int k = 0; k < kMoonCount; ++k)
      elements[k] = moonOrbit(k, now, args, ring, s.node, s.inclination);
    for (bool southUp : {false, true}) {
      MoonState together[kMoonCount];
      projectMoons(elements, saturn, southUp, together);
      for (int k = 0; k < kMoonCount; ++k) {
        const MoonState want = plainChain(elements[k], saturn, southUp);
        MoonState one, plain;
        projectMoon(k, elements[k], saturn, southUp, one);
        projectMoon(k, bare(elements[k]), saturn, southUp, plain);
        ASSERT_TRUE(sameNumbers(one, want)) << "moon " << k << " t " << now;
        ASSERT_TRUE(sameNumbers(plain, want)) << "moon " << k << " t " << now;
        ASSERT_TRUE(sameNumbers(together[k], want)) << "moon " << k << " t " << now;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, ProjectionExactness,
                         ::testing::Values(0.0, 0.24, -1.37, 3.9, -20.5));

TEST(ProjectionExactness, ChangedElementsDropWhatTheModelHandedOn) {
  // Sines kept for an angle count only for that angle: elements changed
  // after the model are projected from their own values.
  const double t = 0.24;
  const SaturnState saturn = computeSaturnState(computePlanetPositions(t));
  const MoonTimeArgs args = computeMoonTimeArgs(t, saturn.lightTime);
  const RingPlaneOfDate ring = initRingPlaneOfDate(t);
  for (int k : {0, 3, 6}) {  // inclination (inner moons) and node (Hyperion) handed on too
    OrbitElements el = moonOrbit(k, t, args, ring, 1.98, 0.043);
    el.eccentricAnomaly += 0.25;
    el.inclination = -el.inclination;
    el.node = el.node + 1;
    MoonState got;
    projectMoon(k, el, saturn, false, got);
    EXPECT_TRUE(sameNumbers(got, plainChain(el, saturn, false))) << k;
    // Even a change of sign alone: -0 and +0 have sines of opposite sign.
    OrbitElements flat = bare(el);
    flat.eccentricAnomaly = 0.0;
    flat.eccentricAnomalyTrig = knownSinCos(-0.0, std::sin(-0.0), std::cos(-0.0));
    projectMoon(k, flat, saturn, false, got);
    EXPECT_TRUE(sameNumbers(got, plainChain(flat, saturn, false))) << k;
  }
}

}  // namespace

}  // namespace saturnchart
