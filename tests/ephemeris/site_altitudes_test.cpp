// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/site_altitudes.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/delta_t.h"

namespace saturnchart {

namespace {

constexpr double kRad = 3.14159265358979323846 / 180;  // radians per degree

struct SiteCase {
  const char* where;
  ObserverSite site;
  double jdUT;
};

// Sites from the Arctic to the southern hemisphere, instants by day and by
// night, at the solstices and equinoxes and between them.
const SiteCase kCases[] = {
    {"Lisbon, evening", {38.72, -9.14, 100}, 2461399.3},
    {"Lisbon, midnight", {38.72, -9.14, 100}, 2461399.5},
    {"Lisbon, summer noon", {38.72, -9.14, 100}, 2460483.0254},
    {"Greenwich, equinox", {51.4769, 0, 46}, 2460390.0},
    {"Tromso, polar night", {69.65, 18.96, 0}, 2460666.0},
    {"Quito", {-0.18, -78.47, 2850}, 2460000.2},
    {"Sydney", {-33.87, 151.21, 50}, 2459000.9},
    {"Mauna Kea", {19.82, -155.47, 4205}, 2461000.65},
    {"Cape Town, 1995", {-33.93, 18.42, 10}, 2449900.1},
};

// The Sun's altitude from the low-precision formulas of J. Meeus,
// Astronomical Algorithms (2nd ed. 1998), chapter 25 (apparent place, about
// 0.01 degree) and 12.4 (mean sidereal time), without parallax: a
// calculation that shares nothing with ERFA.
double meeusSunAltitude(double jdUT, double latitude, double longitude) {
  const double jdTT = jdUT + 69.0 / 86400;
  const double t = (jdTT - 2451545.0) / 36525;
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kRad;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double omega = (125.04 - 1934.136 * t) * kRad;
  const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * kRad;
  const double eps0 = 23 + 26.0 / 60 + (21.448 - 46.8150 * t) / 3600;
  const double eps = (eps0 + 0.00256 * std::cos(omega)) * kRad;
  const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
  const double dec = std::asin(std::sin(eps) * std::sin(lambda));
  const double d = jdUT - 2451545.0, tu = d / 36525;
  const double gmst = 280.46061837 + 360.98564736629 * d + 0.000387933 * tu * tu;
  const double h = gmst * kRad + longitude * kRad - ra;
  const double phi = latitude * kRad;
  return std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h)) /
         kRad;
}

// ERFA's own chain from an ICRS place to an observed one (eraAtco13, IAU
// 2006/2000A, the leap seconds of its table), refraction off, given the
// body's barycentric place with the parallax of its barycentric distance:
// the parallax step then turns it into the place seen from the site.
double erfaChainAltitude(const Vec3& barycentric, const ObserverSite& site, double jdUT) {
  double p[3] = {barycentric.x, barycentric.y, barycentric.z};
  double ra, dec;
  eraC2s(p, &ra, &dec);
  const double parallax = 1 / norm(barycentric) / ERFA_DAS2R;  // arc seconds
  double aob, zob, hob, dob, rob, eo;
  const int status = eraAtco13(eraAnp(ra), dec, 0, 0, parallax, 0, jdUT, 0, 0,
                               site.longitude * kRad, site.latitude * kRad, site.height, 0, 0, 0, 0,
                               0, 0, &aob, &zob, &hob, &dob, &rob, &eo);
  EXPECT_EQ(status, 0);
  return 90 - zob / kRad;
}

TEST(SiteAltitudes, SunAgreesWithAnIndependentLowPrecisionCalculation) {
  for (const SiteCase& c : kCases) {
    const SiteAltitudes a = siteAltitudes(c.jdUT, c.site, nullptr);
    EXPECT_NEAR(a.sun, meeusSunAltitude(c.jdUT, c.site.latitude, c.site.longitude), 0.02)
        << c.where;
  }
}

TEST(SiteAltitudes, SaturnAndSunAgreeWithErfasOwnChain) {
  for (const SiteCase& c : kCases) {
    const double jdTT = c.jdUT + deltaTSeconds(c.jdUT) / 86400;
    const SaturnSighting sight = sightSaturn(jdTT, nullptr);
    const SolarSystemState then = solarSystemAt(jdTT - 499.0 / 86400, nullptr);
    const SiteAltitudes a = siteAltitudes(c.jdUT, c.site, nullptr);
    EXPECT_NEAR(a.saturn, erfaChainAltitude(sight.saturn.position, c.site, c.jdUT), 1e-4)
        << c.where;
    EXPECT_NEAR(a.sun, erfaChainAltitude(then.sun.position, c.site, c.jdUT), 2e-4) << c.where;
  }
}

// The cache of the chart's tables gives the same altitudes to far better
// than the table's hundredths of a degree.
TEST(SiteAltitudes, CachedEphemerisGivesTheSameAltitudes) {
  EphemerisCache cache;
  for (const SiteCase& c : kCases) {
    const SiteAltitudes direct = siteAltitudes(c.jdUT, c.site, nullptr);
    const SiteAltitudes cached = siteAltitudes(c.jdUT, c.site, &cache);
    EXPECT_NEAR(cached.saturn, direct.saturn, 1e-6) << c.where;
    EXPECT_NEAR(cached.sun, direct.sun, 1e-6) << c.where;
  }
}

// The premise of kAltitudeRateBound: over a day at each site, no altitude
// changes faster.
TEST(SiteAltitudes, NoAltitudeChangesFasterThanTheBound) {
  for (const SiteCase& c : kCases) {
    EphemerisCache cache;
    SiteAltitudes before = siteAltitudes(c.jdUT, c.site, &cache);
    for (int minute = 1; minute <= 1440; ++minute) {
      const SiteAltitudes after = siteAltitudes(c.jdUT + minute / 1440.0, c.site, &cache);
      EXPECT_LE(std::fabs(after.saturn - before.saturn), kAltitudeRateBound * 60) << c.where;
      EXPECT_LE(std::fabs(after.sun - before.sun), kAltitudeRateBound * 60) << c.where;
      before = after;
    }
  }
}

// Saturn's parallactic angle against PyEphem 4.1.4 (Saturn.parallactic_angle,
// no refraction), at sites in both hemispheres, east and west of the meridian.
// PyEphem's own planet theory and reduction leave up to 0.09 degrees between
// the two; the zenith arrow the angle turns needs a degree.
TEST(SiteAltitudes, ParallacticAngleAgreesWithPyEphem) {
  struct Case {
    double jdUT;
    ObserverSite site;
    double degrees;
  } cases[] = {
      {2461400.2916667, {38.72, -9.14, 0}, 2.180},      // Lisbon 2026-12-25 19:00
      {2461400.4375000, {38.72, -9.14, 0}, 45.682},     // Lisbon 22:30, westward
      {2461399.9375000, {-33.87, 151.21, 0}, 140.508},  // Sydney 10:30 UT
      {2461400.0416667, {-33.87, 151.21, 0}, 125.409},  // Sydney 13:00 UT
      {2461566.6250000, {51.48, 0.0, 0}, -38.846},      // Greenwich 2027-06-10 03:00, east
  };
  for (const Case& c : cases)
    EXPECT_NEAR(siteAltitudes(c.jdUT, c.site, nullptr).saturnParallacticAngle, c.degrees, 0.15)
        << c.jdUT;
}

}  // namespace

}  // namespace saturnchart
