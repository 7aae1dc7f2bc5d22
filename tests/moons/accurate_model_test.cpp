// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/accurate_model.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephemeris/de405_saturn.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/erfa_planets.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/iapetus_light_curve.h"
#include "moons/moon_models.h"
#include "moons/tass17.h"
#include "moons/time_args.h"

namespace saturnchart {

namespace {

constexpr double kArcsec = 206264.8062470963551564734;  // per radian
constexpr double kDay = 86400.0;

double jdOf(int y, int m, int d, double hours) {
  double a, b;
  eraCal2jd(y, m, d, &a, &b);
  return a + b + hours / 24;
}

// ---------------------------------------------------------------------------
// UT to TT.

TEST(DeltaT, LeapSecondTable) {
  struct Case {
    const char* when;
    double jdUT, seconds, tolerance;
  };
  const Case cases[] = {
      {"2000-01-01", jdOf(2000, 1, 1, 0), 64.184, 1e-9},  // observed TT - UT1: 63.83
      {"2024-06-01", jdOf(2024, 6, 1, 0), 69.184, 1e-9},
      {"1990-01-01", jdOf(1990, 1, 1, 0), 57.184, 1e-9},
      {"1972-01-01", jdOf(1972, 1, 1, 0), 42.184, 1e-9},
  };
  for (const Case& c : cases) EXPECT_NEAR(deltaTSeconds(c.jdUT), c.seconds, c.tolerance) << c.when;
  // The observed value of 2000 (63.83 s) is within UT1 - UTC of the table's.
  EXPECT_NEAR(deltaTSeconds(jdOf(2000, 1, 1, 0)), 63.8, 0.4);
  // A leap second: 2016 December 31 ends with 36 s, 2017 starts with 37 s.
  EXPECT_NEAR(deltaTSeconds(jdOf(2016, 12, 31, 23.99)), 68.184, 1e-9);
  EXPECT_NEAR(deltaTSeconds(jdOf(2017, 1, 1, 0.01)), 69.184, 1e-9);
}

TEST(DeltaT, LongTermExpressionAsPublished) {
  struct Case {
    double year, seconds, tolerance;
  };
  const Case cases[] = {
      {1900.0, -2.79, 1e-9},
      {1800.0, 13.72, 1e-9},
      {1700.0, 8.83, 1e-9},
      {1600.0, 120.0, 1e-9},
      {1000.0, 1574.2, 1e-9},
      {0.0, 10583.6, 1e-9},
      {2150.0, -20 + 32 * 3.3 * 3.3, 1e-9},
      {-1000.0, -20 + 32 * 28.2 * 28.2, 1e-6},
      {1950.0, 29.07, 1e-9},
      {2000.0, 63.86, 1e-9},
      {2050.0, 93.0, 0.1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(espenakMeeusDeltaT(c.year), c.seconds, c.tolerance) << c.year;
  // The pieces meet (to the rounding of their published coefficients).
  for (double y : {1700.0, 1800.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0})
    EXPECT_NEAR(espenakMeeusDeltaT(y - 1e-9), espenakMeeusDeltaT(y + 1e-9), 0.2) << y;
}

TEST(DeltaT, JoinsWithoutAStep) {
  const double start = leapSecondTableStart(), end = leapSecondTableEnd();
  EXPECT_DOUBLE_EQ(start, jdOf(1960, 1, 1, 0));
  EXPECT_GE(end, jdOf(2026, 1, 1, 0));
  const double eps = 1e-7;  // days
  EXPECT_NEAR(deltaTSeconds(start - eps), deltaTSeconds(start), 1e-6);
  EXPECT_NEAR(deltaTSeconds(end - eps), deltaTSeconds(end), 1e-6);
  // The shifts of the long-term expression that the joins need.
  const double y0 = 2000 + (start - 2451545.0) / 365.25, y1 = 2000 + (end - 2451545.0) / 365.25;
  EXPECT_NEAR(deltaTSeconds(start - eps) - espenakMeeusDeltaT(y0), 0.024, 0.001);
  if (end == jdOf(2027, 1, 1, 0)) {
    EXPECT_NEAR(deltaTSeconds(end) - espenakMeeusDeltaT(y1), -6.509, 0.001);
  }
  // Far from the joins the shifted expression is used.
  const double jd1900 = jdOf(1900, 1, 1, 0);
  EXPECT_NEAR(deltaTSeconds(jd1900),
              espenakMeeusDeltaT(2000 + (jd1900 - 2451545.0) / 365.25) + 0.024, 0.001);
  EXPECT_NEAR(deltaTSeconds(jdOf(2100, 1, 1, 0)), 196.2, 0.3);
}

TEST(DeltaT, RoundTrip) {
  // Away from the small steps between the pieces of the long-term expression.
  for (double jd : {2415030.0, 2436934.5, 2451545.0, 2457754.5 - 0.3, 2460310.5, 2488070.0}) {
    const double tt = utToTT(jd);
    EXPECT_NEAR((tt - jd) * kDay, deltaTSeconds(jd), 1e-4);
    EXPECT_NEAR(ttToUT(tt), jd, 1e-9) << jd;
  }
}

// ---------------------------------------------------------------------------
// Earth, Sun and Saturn through the cache.

TEST(EphemerisCache, CloseToErfaAndIndependentOfHistory) {
  EphemerisCache warm;
  double worst[3] = {};
  const double kmPerAu = 149597870.7;
  auto km = [&](const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z)) *
           kmPerAu;
  };
  for (int i = 0; i < 400; ++i) {
    const double jd = 2460000.0 + i * 0.9137;
    const SolarSystemState c = solarSystemAt(jd, &warm), d = solarSystemAt(jd);
    worst[0] = std::fmax(worst[0], km(c.earth.position, d.earth.position));
    worst[1] = std::fmax(worst[1], km(c.sun.position, d.sun.position));
    worst[2] = std::fmax(worst[2], km(c.saturn.position, d.saturn.position));
    if (i % 37 == 0) {  // a fresh cache gives the very same values
      EphemerisCache fresh;
      const SolarSystemState f = solarSystemAt(jd, &fresh);
      EXPECT_EQ(f.earth.position.x, c.earth.position.x);
      EXPECT_EQ(f.saturn.velocity.z, c.saturn.velocity.z);
    }
  }
  EXPECT_LT(worst[0], 2.0);
  EXPECT_LT(worst[1], 1e-3);
  EXPECT_LT(worst[2], 1e-3);
  // Saturn's velocity is the rate of its position.
  const SolarSystemState a = solarSystemAt(2460000.0 - 0.5), b = solarSystemAt(2460000.0 + 0.5),
                         m = solarSystemAt(2460000.0);
  const Vec3 rate{b.saturn.position.x - a.saturn.position.x,
                  b.saturn.position.y - a.saturn.position.y,
                  b.saturn.position.z - a.saturn.position.z};
  EXPECT_LT(km(rate, m.saturn.velocity) / kDay * 1000, 0.01);  // m/s
}

// ---------------------------------------------------------------------------
// The oblate globe.

TEST(OblateGlobe, RaysPastTheLimb) {
  const double a = kSaturnEquatorialRadiusKm, b = kSaturnPolarRadiusKm;
  struct Case {
    Vec3 point, direction;
    bool meets;
  };
  const Case cases[] = {
      {{-1e6, 0, b - 1}, {1, 0, 0}, true},  // just inside the pole, seen edge-on
      {{-1e6, 0, b + 1}, {1, 0, 0}, false},
      {{-1e6, a - 1, 0}, {1, 0, 0}, true},  // at the equator
      {{-1e6, a + 1, 0}, {1, 0, 0}, false},
      {{1e6, 0, 0}, {1, 0, 0}, false},   // in front, looking away
      {{0, 0, 0}, {1, 0, 0}, true},      // inside
      {{-1e6, 0, 0}, {0, 1, 0}, false},  // passing by
      // 73.82" at unit distance (the fixed ellipse's polar semi-axis) is
      // 53540 km: inside the real pole.
      {{-1e6, 0, 53560}, {1, 0, 0}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rayMeetsGlobe(c.point, c.direction), c.meets)
        << c.point.x << " " << c.point.y << " " << c.point.z;
  Vec3 hit;
  ASSERT_TRUE(rayMeetsGlobe({-1e6, 0, 0}, {2, 0, 0}, &hit));
  EXPECT_NEAR(hit.x, -a, 1e-6);
  EXPECT_NEAR(hit.y, 0, 1e-9);
}

// Seen from latitude B, the outline has the semi-axes of apparentGlobe.
TEST(OblateGlobe, OutlineAtATilt) {
  const double kmPerUnit = 149597870.7 / kArcsec;  // km per arc second at unit distance
  for (double deg : {0.0, 12.0, 26.7}) {
    const double bLat = deg * ERFA_DD2R;
    const GlobeOutline o = apparentGlobe(bLat);
    EXPECT_NEAR(o.equatorial, 83.098, 0.001);
    const Vec3 d{std::cos(bLat), 0, std::sin(bLat)};    // toward the Earth
    const Vec3 up{-std::sin(bLat), 0, std::cos(bLat)};  // projected pole
    for (double f : {0.9999, 1.0001}) {
      const double r = o.polar * kmPerUnit * f;
      const Vec3 p{-1e6 * d.x + r * up.x, 0, -1e6 * d.z + r * up.z};
      EXPECT_EQ(rayMeetsGlobe(p, d), f < 1) << deg << " " << f;
    }
  }
  EXPECT_NEAR(apparentGlobe(0).polar, 74.957, 0.001);
}

// ---------------------------------------------------------------------------
// Against an independent evaluation: the published TASS positions of a test
// vector instant, Earth and Saturn straight from ERFA, the light time solved
// here and the offsets taken with ERFA's own tangent-plane projection.

struct Independent {
  double jdObserve;    // when the moon, at the vector's instant, is seen
  double west, north;  // arc seconds
  double distance;     // Saturn, AU
  double latitude;     // B, rad
  double poleAngle;    // P, rad
  double sunLatitude;  // B', rad
};

void earthSun(double jd, double earth[3], double sun[3], double sunVel[3]) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0, pvh, pvb);
  for (int i = 0; i < 3; ++i) {
    earth[i] = pvb[0][i];
    sun[i] = pvb[0][i] - pvh[0][i];
    sunVel[i] = pvb[1][i] - pvh[1][i];
  }
}

// Saturn's barycentre: DE405 within its span (checked against Debian's
// casacore table in tests/ephemeris), eraPlan94 outside it.
void saturnBary(double jd, double out[3], double vel[3]) {
  double pv[2][3], pvh[2][3], pvb[2][3], a[2][3], b[2][3];
  BodyState de405;
  if (de405Saturn(jd, 0, de405)) {
    const double p[3] = {de405.position.x, de405.position.y, de405.position.z};
    const double v[3] = {de405.velocity.x, de405.velocity.y, de405.velocity.z};
    for (int i = 0; i < 3; ++i) {
      out[i] = p[i];
      vel[i] = v[i];
    }
    return;
  }
  eraPlan94(jd, 0, 6, pv);
  eraPlan94(jd, -1e-3, 6, a);
  eraPlan94(jd, 1e-3, 6, b);
  eraEpv00(jd, 0, pvh, pvb);
  for (int i = 0; i < 3; ++i) {
    out[i] = pv[0][i] + pvb[0][i] - pvh[0][i];
    vel[i] = (b[0][i] - a[0][i]) / 2e-3 + pvb[1][i] - pvh[1][i];
  }
}

Independent independent(double jdMoon, const double moon[3]) {
  Independent r{};
  double s[3], sv[3], e[3], sun[3], sunVel[3], m[3];
  saturnBary(jdMoon, s, sv);
  for (int i = 0; i < 3; ++i) m[i] = s[i] + moon[i];
  double t = jdMoon;
  for (int it = 0; it < 6; ++it) {
    earthSun(t, e, sun, sunVel);
    double g[3];
    eraPmp(m, e, g);
    t = jdMoon + eraPm(g) * ERFA_AULT / kDay;
  }
  r.jdObserve = t;
  earthSun(t, e, sun, sunVel);
  double gm[3], gs[3], lt = 0;
  eraPmp(m, e, gm);
  for (int it = 0; it < 6; ++it) {
    saturnBary(t - lt, s, sv);
    eraPmp(s, e, gs);
    lt = eraPm(gs) * ERFA_AULT / kDay;
  }
  double xi, eta, um[3], us[3], len;
  eraPn(gm, &len, um);  // eraTpxev wants unit vectors
  eraPn(gs, &len, us);
  eraTpxev(um, us, &xi, &eta);
  r.west = -xi * kArcsec;
  r.north = eta * kArcsec;
  r.distance = eraPm(gs);
  const Vec3 pole = tassPoleEquatorial();
  double p[3] = {pole.x, pole.y, pole.z}, a, d, ap, dp;
  r.latitude = -std::asin(eraPdp(gs, p) / eraPm(gs));
  eraC2s(gs, &a, &d);
  eraC2s(p, &ap, &dp);
  r.poleAngle = eraAnp(eraPas(a, d, ap, dp));
  // The Sun from Saturn, with ERFA's aberration for an observer at Saturn.
  double sunNow[3], sunSat[3], sunDir[3], ppr[3], v[3];
  earthSun(t - lt, e, sunNow, sunVel);
  eraPmp(sunNow, s, sunSat);
  const double back = eraPm(sunSat) * ERFA_AULT / kDay;
  for (int i = 0; i < 3; ++i) sunDir[i] = sunNow[i] - sunVel[i] * back - s[i];
  double un[3], dist;
  eraPn(sunDir, &dist, un);
  for (int i = 0; i < 3; ++i) v[i] = sv[i] * ERFA_AULT / kDay;
  eraAb(un, v, dist, std::sqrt(1 - eraPdp(v, v)), ppr);
  r.sunLatitude = std::asin(eraPdp(ppr, p));
  return r;
}

struct TestVector {
  double jd;
  int moon;
  double p[3];
};

const TestVector kVectors[] = {
    {2451545.0, 0, {9.332034492862717e-04, -7.883301700444318e-04, -1.196079099386353e-05}},
    {2451545.0, 2, {1.451434754477220e-03, -1.330606148638239e-03, -6.302410936132082e-05}},
    {2451545.0, 5, {-6.330209434020929e-03, 5.508162656681887e-03, 1.810642755735646e-04}},
    {2451545.0, 6, {1.152277297709412e-03, 9.574578397515746e-03, -6.497110074470925e-04}},
    {2451545.0, 7, {-1.907912456345252e-02, -1.517755343030590e-02, 1.073722365193252e-03}},
    {2460385.0729166665, 1, {-1.519718069827164e-03, 4.711908700663973e-04, 9.641882363777717e-05}},
    {2460385.0729166665, 3, {6.847922321545475e-04, -2.424684524062700e-03, 1.191017741320988e-04}},
    {2460385.0729166665,
     4,
     {-2.205511837017055e-03, 2.750960158566464e-03, -3.138213298930841e-05}},
    {2460385.0729166665, 5, {1.030578163205552e-03, -8.002495539664822e-03, 4.459260967198925e-04}},
    {2460385.0729166665, 7, {2.195106864053127e-02, 6.529520093233348e-03, -3.179361324011611e-03}},
    {2444240.0, 0, {-1.045695144604153e-03, -6.178089811922473e-04, 1.439265385932025e-04}},
    {2444240.0, 6, {1.736784140702137e-03, -9.531593661427022e-03, 4.516897008847618e-04}},
    {2444240.0, 7, {-2.374367421688469e-02, -4.489756983762129e-03, 3.936447053887581e-03}},
    {2415020.0, 5, {5.052122254323050e-04, -7.901655659023919e-03, 4.896201246673266e-04}},
    {2415020.0, 7, {6.710309250152569e-03, 2.252622326891768e-02, 2.115603505593648e-03}},
    {2488070.0, 2, {4.153918151274692e-04, -1.924560938543431e-03, 6.859660231449782e-05}},
    {2488070.0, 7, {2.256881239519161e-02, 3.287972065718630e-03, -3.827068995831974e-03}},
};

TEST(AccurateModel, MatchesAnIndependentEvaluation) {
  double worst = 0;
  EphemerisCache cache;
  for (const TestVector& tv : kVectors) {
    const Independent want = independent(tv.jd, tv.p);
    for (EphemerisCache* c : {static_cast<EphemerisCache*>(nullptr), &cache}) {
      SaturnState s;
      MoonState m[kMoonCount];
      const AccurateStep step = computeAccurateModel(want.jdObserve, true, false, true, s, m, c);
      SCOPED_TRACE("JD " + std::to_string(tv.jd) + " moon " + std::to_string(tv.moon) +
                   (c ? " cached" : " direct"));
      EXPECT_NEAR(step.moonTime[tv.moon], tv.jd, 1e-8);  // 1 ms
      const double west = m[tv.moon].moonU / s.distance, north = m[tv.moon].moonV / s.distance;
      const double off = std::hypot(west - want.west, north - want.north);
      worst = std::fmax(worst, off);
      EXPECT_LT(off, 0.002);  // arc seconds; the requirement is 0.05
      EXPECT_NEAR(s.distance, want.distance, 1e-8);
      EXPECT_NEAR(s.earthLatitude, want.latitude, 1e-9);
      EXPECT_NEAR(s.poleAngle, want.poleAngle, 1e-9);
      EXPECT_NEAR(s.sunLatitude, want.sunLatitude, 1e-8);
    }
  }
  RecordProperty("worst_arcsec", std::to_string(worst));
}

// Iapetus's magnitude carries the phase term of its face: against the solar
// phase angle of Saturn straight from ERFA (the Earth's and Saturn's
// heliocentric places, light time left out) and the light curve at the
// orbital longitude of the theory seen along Saturn's direction, within what
// Iapetus's 0.024 AU from Saturn and the light time move the angle (0.15
// degrees at most, 0.01 magnitudes).
TEST(AccurateModel, IapetusMagnitudeWithItsPhaseTerm) {
  const double jds[] = {2461298.5, 2461390.5, 2461480.5, 2463100.5, 2465500.25};
  double largestPhase = 0;
  for (double jd : jds) {
    double pvh[2][3], pvb[2][3], saturn[2][3];
    eraEpv00(jd, 0, pvh, pvb);
    eraPlan94(jd, 0, 6, saturn);  // heliocentric, equatorial J2000 axes, AU
    double toSun[3], toEarth[3];
    for (int i = 0; i < 3; ++i) {
      toSun[i] = -saturn[0][i];
      toEarth[i] = pvh[0][i] - saturn[0][i];
    }
    const double phase =
        phaseAngleDegrees({toSun[0], toSun[1], toSun[2]}, {toEarth[0], toEarth[1], toEarth[2]});
    largestPhase = std::fmax(largestPhase, phase);
    TassResult tass;
    evaluateTass(jd, tass);
    const double longitude = orbitalLongitudeSeenFrom(tass.position[7], tass.velocity[7],
                                                      {toEarth[0], toEarth[1], toEarth[2]});
    EXPECT_NEAR(accurateIapetusMagnitude(jd, true, nullptr),
                iapetusMagnitudeAtPhase(longitude, phase), 0.012)
        << jd;
    EXPECT_GT(accurateIapetusMagnitude(jd, true, nullptr) - iapetusMagnitudeAt(longitude),
              0.027 * phase - 0.012)
        << jd;
  }
  EXPECT_GT(largestPhase, 5.5);  // the cases reach near quadrature
}

// ---------------------------------------------------------------------------
// The records at one instant.

class AccurateAtDate : public ::testing::Test {
 protected:
  void SetUp() override {
    step = computeAccurateModel(jd, false, false, true, saturn, north, &cache);
    computeAccurateModel(jd, false, true, true, southSaturn, south, &cache);
  }
  const double jd = 2460578.25;  // 2024 September 24, 18h UT
  EphemerisCache cache;
  AccurateStep step;
  SaturnState saturn, southSaturn;
  MoonState north[kMoonCount], south[kMoonCount];
};

TEST_F(AccurateAtDate, TimesAndSaturn) {
  EXPECT_DOUBLE_EQ(step.jdUT, jd);
  EXPECT_NEAR(step.deltaT, 69.184, 1e-9);
  EXPECT_NEAR(step.jdTT, jd + 69.184 / kDay, 1e-9);
  EXPECT_NEAR(saturn.lightTime * 36525, step.jdTT - step.saturnTime, 1e-9);
  EXPECT_NEAR(saturn.lightTime * 36525, saturn.distance * ERFA_AULT / kDay, 1e-12);
  EXPECT_GT(saturn.distance, 8.5);
  EXPECT_LT(saturn.distance, 9.0);
  EXPECT_NEAR(saturn.earthLatitude / ERFA_DD2R, 3.0, 2.0);  // rings nearly edge-on in 2024-25
  for (double angle : {saturn.earthLongitude, saturn.sunLongitude, saturn.poleAngle}) {
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 2 * ERFA_DPI);
  }
  EXPECT_DOUBLE_EQ(southSaturn.poleAngle, saturn.poleAngle);
}

TEST_F(AccurateAtDate, ChartOffsetsTurnLikeTheRings) {
  for (int k = 0; k < kMoonCount; ++k) {
    SCOPED_TRACE(k);
    const MoonState& m = north[k];
    const SkyOffset o = orientToSky(m.equatorOffset, m.poleOffset, saturn.poleAngle, false);
    const double scale = std::hypot(m.moonU, m.moonV);
    EXPECT_NEAR(o.u, m.moonU, 1e-8 * scale);
    EXPECT_NEAR(o.v, m.moonV, 1e-8 * scale);
    // South up: the chart offsets change sign, the rest does not.
    const MoonState& s = south[k];
    EXPECT_NEAR(s.moonU, -m.moonU, 1e-9 * scale);
    EXPECT_NEAR(s.moonV, -m.moonV, 1e-9 * scale);
    EXPECT_NEAR(s.shadowU, -m.shadowU, 1e-9 * scale);
    EXPECT_NEAR(s.shadowV, -m.shadowV, 1e-9 * scale);
    EXPECT_EQ(s.depth, m.depth);
    EXPECT_EQ(s.equatorOffset, m.equatorOffset);
    EXPECT_EQ(s.sunX, m.sunX);
    EXPECT_EQ(s.sunDepth, m.sunDepth);
  }
}

TEST_F(AccurateAtDate, FlagsKeptWhenNotUpdated) {
  MoonState m[kMoonCount];
  for (MoonState& s : m) s.occulted = s.eclipsed = s.shadowOnGlobe = 7;
  SaturnState s;
  computeAccurateModel(jd, false, false, false, s, m, &cache);
  for (const MoonState& x : m) {
    EXPECT_EQ(x.occulted, 7);
    EXPECT_EQ(x.eclipsed, 7);
    EXPECT_EQ(x.shadowOnGlobe, 7);
  }
  EXPECT_EQ(m[5].moonU, north[5].moonU);
}

TEST_F(AccurateAtDate, GivenAsTT) {
  SaturnState s;
  MoonState m[kMoonCount];
  const AccurateStep tt = computeAccurateModel(step.jdTT, true, false, true, s, m, &cache);
  EXPECT_NEAR(tt.jdUT, jd, 1e-9);
  for (int k = 0; k < kMoonCount; ++k) EXPECT_NEAR(m[k].moonU, north[k].moonU, 1e-6);
}

// The cache changes nothing that can be seen.
TEST_F(AccurateAtDate, CacheAgreesWithDirectErfa) {
  SaturnState s;
  MoonState m[kMoonCount];
  computeAccurateModel(jd, false, false, true, s, m, nullptr);
  EXPECT_NEAR(s.distance, saturn.distance, 1e-8);
  EXPECT_NEAR(s.poleAngle, saturn.poleAngle, 1e-9);
  EXPECT_NEAR(s.earthLatitude, saturn.earthLatitude, 1e-9);
  for (int k = 0; k < kMoonCount; ++k) {
    EXPECT_NEAR(m[k].moonU, north[k].moonU, 1e-4) << k;  // arc seconds at unit distance
    EXPECT_NEAR(m[k].moonV, north[k].moonV, 1e-4) << k;
    EXPECT_NEAR(m[k].shadowU, north[k].shadowU, 1e-4) << k;
  }
}

// ---------------------------------------------------------------------------
// The built-in models are coarse, but not that coarse.

TEST(AccurateModel, CloseToTheBuiltInModels) {
  // arc seconds on the sky
  // Phoebe keeps its model here, but the built-in projection leaves out the
  // perspective of its depth (up to 1% of its distance from Saturn).
  const double tolerance[kMoonCount] = {3, 3, 3, 3, 3, 15, 13, 30, 30};
  double worst[kMoonCount] = {};
  EphemerisCache cache;
  for (int i = 0; i < 61; ++i) {
    const double jd = 2451545.0 + i * 182.6 + 0.31 * i;  // 2000 - 2030
    const double t = (jd - 2451545.0) / 36525;
    const PlanetPositions planets = computePlanetPositions(t);
    const SaturnState builtIn = computeSaturnState(planets);
    const MoonTimeArgs args = computeMoonTimeArgs(t, builtIn.lightTime);
    const RingPlaneOfDate ring = initRingPlaneOfDate(t);
    const PlanetElements& e = planets.elements[kPlanetSaturn];
    SaturnState s;
    MoonState accurate[kMoonCount];
    computeAccurateModel(jd, false, false, true, s, accurate, &cache);
    for (int k = 0; k < kMoonCount; ++k) {
      MoonState m;
      projectMoon(k, moonOrbit(k, t, args, ring, e.node, e.inclination), builtIn, false, m);
      const double du = m.moonU / builtIn.distance - accurate[k].moonU / s.distance;
      const double dv = m.moonV / builtIn.distance - accurate[k].moonV / s.distance;
      worst[k] = std::fmax(worst[k], std::hypot(du, dv));
    }
  }
  for (int k = 0; k < kMoonCount; ++k) {
    EXPECT_LT(worst[k], tolerance[k]) << "moon " << k;
    RecordProperty("worst_arcsec_" + std::to_string(k), std::to_string(worst[k]));
  }
}

// ---------------------------------------------------------------------------
// Events on the oblate globe.

// Ten days of 2009, with the rings nearly edge-on: every inner moon passes
// behind the globe, into its shadow and casts its shadow on it. The flags,
// from rays against the spheroid, are checked against the apparent outline
// of the globe in the Earth-view and Sun-view offsets; points within 0.1% of
// the outline are left out.
TEST(AccurateModel, EventsOnTheOblateGlobe) {
  EphemerisCache cache;
  int occulted = 0, eclipsed = 0, shadows = 0, beyondFixedEllipse = 0, checked = 0;
  SaturnState s;
  MoonState m[kMoonCount];
  for (int i = 0; i < 10 * 288; ++i) {
    const double jd = 2454880.5 + i / 288.0;  // every 5 minutes
    computeAccurateModel(jd, false, false, true, s, m, &cache);
    const GlobeOutline earth = apparentGlobe(s.earthLatitude), sun = apparentGlobe(s.sunLatitude);
    for (int k = 0; k < 5; ++k) {
      const MoonState& x = m[k];
      const double inE =
          std::pow(x.equatorOffset / earth.equatorial, 2) + std::pow(x.poleOffset / earth.polar, 2);
      const double inS = std::pow(x.sunX / sun.equatorial, 2) + std::pow(x.sunY / sun.polar, 2);
      if (std::fabs(inE - 1) > 1e-3) {
        ++checked;
        EXPECT_EQ(x.occulted, x.depth < 0 && inE < 1) << "JD " << jd << " moon " << k;
        const bool fixed =
            std::fabs(x.equatorOffset) < 82.73 &&
            std::fabs(x.poleOffset) < std::sqrt(1 - std::pow(x.equatorOffset / 82.73, 2)) * 73.82;
        if (x.occulted && !fixed) ++beyondFixedEllipse;
      }
      if (std::fabs(inS - 1) > 1e-3) {
        EXPECT_EQ(x.eclipsed, x.sunDepth < 0 && inS < 1) << "JD " << jd << " moon " << k;
        EXPECT_EQ(x.shadowOnGlobe, x.sunDepth > 0 && inS < 1) << "JD " << jd << " moon " << k;
      }
      occulted += x.occulted;
      eclipsed += x.eclipsed;
      shadows += x.shadowOnGlobe;
      if (x.shadowOnGlobe) {  // the shadow point lies on the visible globe
        EXPECT_LT(std::hypot(x.shadowU, x.shadowV), earth.equatorial * 1.0001);
      }
    }
  }
  EXPECT_GT(checked, 10000);
  EXPECT_GT(occulted, 100);
  EXPECT_GT(eclipsed, 100);
  EXPECT_GT(shadows, 100);
  EXPECT_GT(beyondFixedEllipse, 0);
}

// 2009 February 24: Titan and its shadow cross Saturn's globe (the event of
// the well-known Hubble pictures of that day).
TEST(AccurateModel, TitanAndItsShadowOnTheGlobe) {
  EphemerisCache cache;
  SaturnState s;
  MoonState m[kMoonCount];
  auto at = [&](double hours) {
    computeAccurateModel(jdOf(2009, 2, 24, hours), false, false, true, s, m, &cache);
    return m[5];
  };
  const MoonState before = at(8), shadow = at(12), transit = at(14), after = at(18);
  EXPECT_EQ(before.shadowOnGlobe + before.occulted + before.eclipsed, 0);
  EXPECT_EQ(shadow.shadowOnGlobe, 1);
  EXPECT_GT(transit.depth, 0);  // in front of the globe
  EXPECT_LT(std::hypot(transit.equatorOffset, transit.poleOffset), 83.1);
  EXPECT_EQ(transit.shadowOnGlobe, 0);
  EXPECT_EQ(after.shadowOnGlobe + after.occulted + after.eclipsed, 0);
  EXPECT_GT(std::hypot(after.equatorOffset, after.poleOffset), 83.1);
}

}  // namespace

}  // namespace saturnchart
