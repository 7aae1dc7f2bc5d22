// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"

namespace saturnchart {

namespace {

// a over its length, by division.
Vec3 direction(const Vec3& a) {
  const double n = norm(a);
  return {a.x / n, a.y / n, a.z / n};
}

// The nine moons of one step at time t, with the Saturn geometry of t.
class ProjectionAtDate : public ::testing::Test {
 protected:
  void SetUp() override {
    planets = computePlanetPositions(t);
    saturn = computeSaturnState(planets);
    const MoonTimeArgs args = computeMoonTimeArgs(t, saturn.lightTime);
    const RingPlaneOfDate ring = initRingPlaneOfDate(t);
    const PlanetElements& s = planets.elements[kPlanetSaturn];
    for (int k = 0; k < kMoonCount; ++k) {
      elements[k] = moonOrbit(k, t, args, ring, s.node, s.inclination);
      projectMoon(k, elements[k], saturn, false, north[k]);
      projectMoon(k, elements[k], saturn, true, south[k]);
    }
  }

  // The moon's position in the fixed ecliptic frame, centred on Saturn.
  Vec3 eclipticPosition(int k) const {
    const OrbitElements& e = elements[k];
    const Vec3 ringPos = orbitPosition(e.semiMajorAxis, e.eccentricity, e.eccentricAnomaly,
                                       e.argPericentre, e.node, e.inclination);
    return applyMatrix(orbitMatrix(0, kRingPlaneNode, kRingPlaneInclination), ringPos, false);
  }

  const double t = 0.24;
  PlanetPositions planets;
  SaturnState saturn;
  OrbitElements elements[kMoonCount];
  MoonState north[kMoonCount], south[kMoonCount];
};

}  // namespace

TEST_F(ProjectionAtDate, DepthsAreAlongTheEarthAndSunDirections) {
  // Independent of the frame chain: the Earth-view depth is the ecliptic
  // position along Saturn-to-Earth, the Sun-view depth along Saturn-to-Sun.
  const Vec3 toEarth =
      direction({planets.earth.x - planets.saturn.x, planets.earth.y - planets.saturn.y,
                 planets.earth.z - planets.saturn.z});
  const Vec3 toSun = direction({-planets.saturn.x, -planets.saturn.y, -planets.saturn.z});
  for (int k = 0; k < kMoonCount; ++k) {
    const Vec3 r = eclipticPosition(k);
    const double tol = 1e-8 * norm(r);
    EXPECT_NEAR(north[k].depth, dot(r, toEarth), tol) << k;
    EXPECT_NEAR(north[k].sunDepth, dot(r, toSun), tol) << k;
    // The full length is split between depth and the two sky offsets.
    EXPECT_NEAR(std::hypot(north[k].depth, north[k].equatorOffset, north[k].poleOffset), norm(r),
                tol)
        << k;
    EXPECT_NEAR(std::hypot(north[k].sunDepth, north[k].sunX, north[k].sunY), norm(r), tol) << k;
  }
}

TEST_F(ProjectionAtDate, RingPlaneMoonsTraceTheRingEllipse) {
  // Mimas to Dione lie within 1.6 degrees of the ring plane: seen from the
  // Earth their offsets along the projected pole are those of the ring
  // ellipse, whose minor axis is sin|B| of the major.
  const double sinB = std::sin(std::fabs(saturn.earthLatitude));
  for (int k = 0; k < 4; ++k) {
    const double r = norm(eclipticPosition(k));
    const double along = north[k].equatorOffset / r;
    const double ellipse = std::sqrt(1 - along * along) * sinB;
    EXPECT_NEAR(std::fabs(north[k].poleOffset) / r, ellipse, 0.03) << k;
    // Seen from below the ring plane (B < 0) the near half of the ellipse
    // lies above the centre, seen from above it lies below.
    if (std::fabs(north[k].depth) > 0.1 * r) {
      EXPECT_EQ(north[k].depth > 0, (north[k].poleOffset > 0) == (saturn.earthLatitude < 0)) << k;
    }
  }
}

TEST_F(ProjectionAtDate, SouthUpNegatesOnlyTheChartOffsets) {
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& n = north[k];
    const MoonState& s = south[k];
    // The half turn is kPi, which is 3.6e-9 short of pi.
    const double tol = 1e-8 * std::hypot(n.moonU, n.moonV) + 1e-12;
    const double shadowTol = 1e-8 * std::hypot(n.shadowU, n.shadowV) + 1e-12;
    EXPECT_NEAR(s.moonU, -n.moonU, tol) << k;
    EXPECT_NEAR(s.moonV, -n.moonV, tol) << k;
    EXPECT_NEAR(s.shadowU, -n.shadowU, shadowTol) << k;
    EXPECT_NEAR(s.shadowV, -n.shadowV, shadowTol) << k;
    EXPECT_EQ(s.depth, n.depth) << k;
    EXPECT_EQ(s.equatorOffset, n.equatorOffset) << k;
    EXPECT_EQ(s.poleOffset, n.poleOffset) << k;
    EXPECT_EQ(s.sunDepth, n.sunDepth) << k;
    EXPECT_EQ(s.sunX, n.sunX) << k;
    EXPECT_EQ(s.sunY, n.sunY) << k;
  }
}

TEST_F(ProjectionAtDate, TurnByThePoleAngleKeepsTheDistance) {
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& m = north[k];
    const double sky = std::hypot(m.equatorOffset, m.poleOffset);
    EXPECT_NEAR(std::hypot(m.moonU, m.moonV), sky, 1e-12 * sky) << k;
    // And the chart offset is the sky offset turned by P (counter-clockwise).
    const double turned = std::atan2(m.moonV, m.moonU) - std::atan2(m.poleOffset, m.equatorOffset);
    EXPECT_NEAR(std::remainder(turned - saturn.poleAngle, 2 * M_PI), 0, 1e-8) << k;
  }
}

TEST_F(ProjectionAtDate, ShadowPointIsTheMoonMovedAlongTheSunlight) {
  // The shadow point differs from the moon by sunDepth along the unit vector
  // toward the Sun, which the Earth sees foreshortened; on the sky the move is
  // the same direction for every moon.
  double refAngle = 0;
  bool haveRef = false;
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& m = north[k];
    const double du = m.moonU - m.shadowU, dv = m.moonV - m.shadowV;
    const double move = std::hypot(du, dv);
    if (std::fabs(m.sunDepth) < 1) continue;
    const double perDepth = move / std::fabs(m.sunDepth);
    // |sky projection of the Sun direction| = sin(Sun-Saturn-Earth angle), below 0.11 for Saturn.
    EXPECT_LT(perDepth, 0.11) << k;
    const double angle = std::atan2(dv, du) + (m.sunDepth < 0 ? M_PI : 0);
    if (!haveRef) {
      refAngle = angle;
      haveRef = true;
    } else {
      EXPECT_NEAR(std::remainder(angle - refAngle, 2 * M_PI), 0, 1e-6) << k;
    }
  }
}

namespace {

// A hand-made Saturn geometry; poleAngle turns the chart.
SaturnState geometry(double u, double b, double sunU, double sunB, double p) {
  SaturnState s;
  s.distance = 9;
  s.earthLongitude = u;
  s.earthLatitude = b;
  s.sunLongitude = sunU;
  s.sunLatitude = sunB;
  s.poleAngle = p;
  return s;
}

OrbitElements orbit(double a, double e, double anomaly, double w, double node, double i) {
  OrbitElements el;
  el.semiMajorAxis = a;
  el.eccentricity = e;
  el.eccentricAnomaly = anomaly;
  el.argPericentre = w;
  el.node = node;
  el.inclination = i;
  return el;
}

// The moon's position in Saturn's pole frame, from its Earth-view values.
Vec3 poleFramePosition(const MoonState& m, const SaturnState& s) {
  return applyMatrix(directionMatrix(s.earthLongitude, s.earthLatitude),
                     {m.depth, m.equatorOffset, m.poleOffset}, true);
}

}  // namespace

TEST(Projection, SunAndEarthInOneDirectionPutShadowsOnTheirMoons) {
  const SaturnState s = geometry(1.3, -0.35, 1.3, -0.35, 0.2);
  const OrbitElements cases[] = {orbit(1684.35, 0.029, 2.0, -0.7, 3.5, 0.006),
                                 orbit(17861.0, 0.1659, 5.3, -1.58, 0.26, 2.66),
                                 orbit(255.89, 0.0199, 0.84, -0.5, 2.3, 0.027)};
  for (const OrbitElements& el : cases) {
    MoonState m;
    projectMoon(0, el, s, false, m);
    const double tol = 1e-12 * el.semiMajorAxis * 4;
    EXPECT_NEAR(m.shadowU, m.moonU, tol);
    EXPECT_NEAR(m.shadowV, m.moonV, tol);
    EXPECT_NEAR(m.sunDepth, m.depth, tol);
    EXPECT_NEAR(m.sunX, m.equatorOffset, tol);
    EXPECT_NEAR(m.sunY, m.poleOffset, tol);
  }
}

TEST(Projection, MoonOnTheSunLineCastsItsShadowAtTheCentre) {
  const SaturnState base = geometry(0.7, 0.4, 0.9, 0.45, 5.9);
  const OrbitElements el = orbit(1684.35, 0.029, 2.0, -0.7, 3.5, 0.006);
  MoonState probe;
  projectMoon(5, el, base, false, probe);
  const Vec3 s = poleFramePosition(probe, base);
  const double r = norm(s);
  const double sunLongitude = polarAngle(s.x, s.y).angle;
  const double sunLatitude = std::atan(s.z / std::sqrt(s.x * s.x + s.y * s.y));

  // Sun straight beyond the moon: moon between Saturn and the Sun.
  MoonState between;
  projectMoon(5, el, geometry(0.7, 0.4, sunLongitude, sunLatitude, 5.9), false, between);
  EXPECT_NEAR(between.sunX, 0, 1e-9 * r);
  EXPECT_NEAR(between.sunY, 0, 1e-9 * r);
  EXPECT_NEAR(between.sunDepth, r, 1e-9 * r);
  EXPECT_NEAR(between.shadowU, 0, 1e-9 * r);
  EXPECT_NEAR(between.shadowV, 0, 1e-9 * r);

  // Sun on the far side: the moon is straight behind Saturn seen from the Sun.
  MoonState behind;
  projectMoon(5, el, geometry(0.7, 0.4, sunLongitude + kPi, -sunLatitude, 5.9), false, behind);
  EXPECT_NEAR(behind.sunX, 0, 1e-8 * r);
  EXPECT_NEAR(behind.sunY, 0, 1e-8 * r);
  EXPECT_NEAR(behind.sunDepth, -r, 1e-8 * r);
  EXPECT_NEAR(behind.shadowU, 0, 1e-8 * r);
  EXPECT_NEAR(behind.shadowV, 0, 1e-8 * r);

  // Moving the Sun changes none of the Earth-view values.
  EXPECT_EQ(between.depth, probe.depth);
  EXPECT_EQ(between.moonU, probe.moonU);
  EXPECT_EQ(behind.moonV, probe.moonV);
}

TEST(Projection, MoonAtSaturnsCentreStaysThere) {
  const SaturnState s = geometry(0.7, 0.4, 0.9, 0.45, 5.9);
  MoonState m;
  m.occulted = 1;  // the flags are not projectMoon's
  projectMoon(0, orbit(0, 0, 0, 0, 0, 0), s, true, m);
  EXPECT_EQ(m.moonU, 0.0);
  EXPECT_EQ(m.moonV, 0.0);
  EXPECT_EQ(m.shadowU, 0.0);
  EXPECT_EQ(m.shadowV, 0.0);
  EXPECT_EQ(m.depth, 0.0);
  EXPECT_EQ(m.sunDepth, 0.0);
  EXPECT_EQ(m.occulted, 1);
}

TEST(Projection, ResultsDoNotDependOnEarlierGeometries) {
  // The view matrices are kept between calls; a new SaturnState must
  // replace them.
  const SaturnState a = geometry(0.7, 0.4, 0.9, 0.45, 5.9);
  const SaturnState b = geometry(2.0, -0.3, 2.1, -0.28, 0.1);
  const OrbitElements el = orbit(1684.35, 0.029, 2.0, -0.7, 3.5, 0.006);
  MoonState firstA, fromB, againA;
  projectMoon(5, el, a, false, firstA);
  projectMoon(5, el, b, false, fromB);
  projectMoon(5, el, a, false, againA);
  EXPECT_EQ(againA.moonU, firstA.moonU);
  EXPECT_EQ(againA.shadowV, firstA.shadowV);
  EXPECT_EQ(againA.sunDepth, firstA.sunDepth);
  EXPECT_NE(fromB.moonU, firstA.moonU);
  EXPECT_NE(fromB.sunDepth, firstA.sunDepth);
  // Only the Sun's direction changed: the Earth view follows, the Sun view too.
  SaturnState sunMoved = a;
  sunMoved.sunLongitude += 0.1;
  MoonState m;
  projectMoon(5, el, sunMoved, false, m);
  EXPECT_EQ(m.depth, firstA.depth);
  EXPECT_NE(m.sunX, firstA.sunX);
}

}  // namespace saturnchart
