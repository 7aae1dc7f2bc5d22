// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/apparent_places.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephemeris/delta_t.h"
#include "stars/star_catalogue.h"
#include "stars/star_field.h"
#include "stars/star_index.h"

namespace saturnchart {

namespace {

constexpr double kArcsec = 206264.80624709636;  // per radian
constexpr double kDay = 86400.0;

// A star's offset from Saturn by ERFA's own chain, from the same catalogue
// place: eraApci13 for the Earth's parameters, eraAtci13 for the star (proper
// motion, deflection, aberration, bias-precession-nutation to CIRS) turned
// back to the GCRS axes by the same matrix; Saturn's astrometric place
// (sightSaturn) deflected and aberrated with ERFA's parameters; the offset
// from ERFA's separation and position angle.
struct Reference {
  double west, north;  // arc seconds
};

Reference erfaOffset(const FieldStar& s, const SaturnSighting& sight) {
  const double jd = sight.jdTT;
  eraASTROM astrom;
  double eo;
  eraApci13(jd, 0, &astrom, &eo);
  const double dec = s.decJ2000 * ERFA_DD2R;
  // The catalogue's motion of this star, in eraAtci13's units.
  double pmRa = 0, pmDec = 0;
  for (int i = 0; i < kCatalogueStarCount; ++i)
    if (kCatalogueStars[i].ra == s.raJ2000 && kCatalogueStars[i].dec == s.decJ2000) {
      pmRa = kCatalogueStars[i].pmRa;
      pmDec = kCatalogueStars[i].pmDec;
    }
  const double pr = pmRa / 3.6e6 * ERFA_DD2R / std::cos(dec);  // dRA/dt, rad/yr
  const double pd = pmDec / 3.6e6 * ERFA_DD2R;
  double ri, di;
  eraAtci13(s.raJ2000 * ERFA_DD2R, dec, pr, pd, 0, 0, jd, 0, &ri, &di, &eo);
  double cirs[3], star[3];
  eraS2c(ri, di, cirs);
  eraTrxp(astrom.bpn, cirs, star);
  double g[3], pn[3], deflected[3], saturn[3], len;
  g[0] = sight.saturnFromEarth.x;
  g[1] = sight.saturnFromEarth.y;
  g[2] = sight.saturnFromEarth.z;
  eraPn(g, &len, pn);
  eraLdsun(pn, astrom.eh, astrom.em, deflected);
  eraAb(deflected, astrom.v, astrom.em, astrom.bm1, saturn);
  const double sep = eraSepp(saturn, star) * kArcsec;
  const double pa = eraPap(saturn, star);
  return {-sep * std::sin(pa), sep * std::cos(pa)};
}

}  // namespace

// Every star within 30' of Saturn at instants across DE405's span and beyond
// it, against ERFA's chain: within 0.5" each and 0.2" RMS (required); in
// fact within a few mas.
TEST(ApparentPlaces, AgreeWithErfasChainFromTheCatalogue) {
  const double instantsUT[] = {2438820.5,   2444000.25, 2451545.0, 2455000.7, 2461400.2916667,
                               2461571.625, 2466000.1,  2471877.0, 2415020.0, 2488070.0};
  double sumSq = 0, worst = 0;
  int count = 0;
  for (double jdUT : instantsUT) {
    const double jdTT = jdUT + deltaTSeconds(jdUT) / kDay;
    const SaturnSighting sight = sightSaturn(jdTT, nullptr);
    const std::vector<FieldStar> field = fieldStarsOf(sight, 1800, kNoMagnitudeLimit);
    EXPECT_FALSE(field.empty()) << jdUT;
    for (const FieldStar& s : field) {
      const Reference want = erfaOffset(s, sight);
      const double off = std::hypot(s.west - want.west, s.north - want.north);
      EXPECT_LT(off, 0.5) << "JD " << jdUT << " star at " << s.raJ2000 << " " << s.decJ2000;
      EXPECT_NEAR(s.separation, std::hypot(s.west, s.north), 1e-9);
      sumSq += off * off;
      worst = std::fmax(worst, off);
      ++count;
    }
  }
  ASSERT_GT(count, 30);
  const double rms = std::sqrt(sumSq / count);
  EXPECT_LT(rms, 0.2);
  EXPECT_LT(worst, 0.01);  // arc seconds: what the two chains in fact agree to
  RecordProperty("stars", count);
  RecordProperty("worst_arcsec", std::to_string(worst));
  RecordProperty("rms_arcsec", std::to_string(rms));
}

// Apparent places of date against PyEphem 4.1.4 (its own precession,
// nutation, aberration and deflection), for bright and field stars given the
// catalogue's place and motion: the program's GCRS direction turned to the
// true equator and equinox of date by ERFA's IAU 2000B matrix. PyEphem
// differs by 0.02 to 0.58"; ERFA's own full chain differs from PyEphem by the
// same amounts, and from the program by under 5 mas, so the differences are
// PyEphem's (its shorter nutation and aberration).
struct PyEphemCase {
  const char* what;
  double jdUT;
  double ra, dec;      // catalogue, degrees, J2000
  double pmRa, pmDec;  // mas/yr
  double gRa, gDec;    // PyEphem's apparent geocentric place of date, degrees
};

const PyEphemCase kPyEphem[] = {
    // Generated with PyEphem: ephem.FixedBody with _ra, _dec, _pmra, _pmdec,
    // _epoch J2000, computed at the date (UT); g_ra and g_dec.
    {"HIP 7069 1965/3/1 00:00", 2438820.5000000, 22.7771079, 6.6194780, 24.1, 23.7, 22.314189923,
     6.437074837},
    {"HIP 49669 1965/3/1 00:00", 2438820.5000000, 152.0929610, 11.9672070, -248.7, 5.6,
     151.630927875, 12.138068103},
    {"HIP 65474 1965/3/1 00:00", 2438820.5000000, 201.2982470, -11.1613220, -42.3, -30.6,
     200.838371336, -10.979998147},
    {"HIP 7069 2000/1/1 12:00", 2451545.0000000, 22.7771079, 6.6194780, 24.1, 23.7, 22.774963067,
     6.617667616},
    {"HIP 49669 2000/1/1 12:00", 2451545.0000000, 152.0929610, 11.9672070, -248.7, 5.6,
     152.092496684, 11.966479474},
    {"HIP 65474 2000/1/1 12:00", 2451545.0000000, 201.2982470, -11.1613220, -42.3, -30.6,
     201.293711872, -11.158633066},
    {"HIP 7069 2026/12/25 19:00", 2461400.2916667, 22.7771079, 6.6194780, 24.1, 23.7, 23.134329221,
     6.760250284},
    {"HIP 49669 2026/12/25 19:00", 2461400.2916667, 152.0929610, 11.9672070, -248.7, 5.6,
     152.457719458, 11.832945910},
    {"HIP 65474 2026/12/25 19:00", 2461400.2916667, 201.2982470, -11.1613220, -42.3, -30.6,
     201.655255134, -11.302217508},
    {"HIP 7069 2027/6/15 03:00", 2461571.6250000, 22.7771079, 6.6194780, 24.1, 23.7, 23.136103557,
     6.761368727},
    {"HIP 49669 2027/6/15 03:00", 2461571.6250000, 152.0929610, 11.9672070, -248.7, 5.6,
     152.459072045, 11.832392705},
    {"HIP 65474 2027/6/15 03:00", 2461571.6250000, 201.2982470, -11.1613220, -42.3, -30.6,
     201.666289376, -11.306828323},
    {"HIP 7069 2055/9/1 12:00", 2471877.0000000, 22.7771079, 6.6194780, 24.1, 23.7, 23.505897884,
     6.904586373},
    {"HIP 49669 2055/9/1 12:00", 2471877.0000000, 152.0929610, 11.9672070, -248.7, 5.6,
     152.823343587, 11.695079455},
    {"HIP 65474 2055/9/1 12:00", 2471877.0000000, 201.2982470, -11.1613220, -42.3, -30.6,
     202.026764634, -11.446545578},
};

TEST(ApparentPlaces, AgreeWithPyEphem) {
  double worst = 0;
  for (const PyEphemCase& c : kPyEphem) {
    const double jdTT = c.jdUT + deltaTSeconds(c.jdUT) / kDay;
    const SaturnSighting sight = sightSaturn(jdTT, nullptr);
    const ApparentFrame frame = apparentFrame(sight);
    const double a = c.ra * ERFA_DD2R, d = c.dec * ERFA_DD2R;
    const Vec3 p{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    const Vec3 east{-std::sin(a), std::cos(a), 0};
    const Vec3 north{-std::sin(d) * std::cos(a), -std::sin(d) * std::sin(a), std::cos(d)};
    const double perMas = ERFA_DD2R / 3.6e6;
    const Vec3 motion = add(scale(east, c.pmRa * perMas), scale(north, c.pmDec * perMas));
    const Vec3 gcrs = apparentStarDirection(p, motion, frame);
    double rbpn[3][3], v[3] = {gcrs.x, gcrs.y, gcrs.z}, ofDate[3], ra, dec;
    eraPnm00b(jdTT, 0, rbpn);
    eraRxp(rbpn, v, ofDate);
    eraC2s(ofDate, &ra, &dec);
    const double off = eraSeps(eraAnp(ra), dec, c.gRa * ERFA_DD2R, c.gDec * ERFA_DD2R) * kArcsec;
    // ERFA's full chain of date (eraAtci13, less the equation of the origins).
    double ri, di, eo;
    eraAtci13(a, d, c.pmRa * perMas / std::cos(d), c.pmDec * perMas, 0, 0, jdTT, 0, &ri, &di, &eo);
    const double erfa = eraSeps(eraAnp(ra), dec, eraAnp(ri - eo), di) * kArcsec;
    const double erfaToPyEphem =
        eraSeps(eraAnp(ri - eo), di, c.gRa * ERFA_DD2R, c.gDec * ERFA_DD2R) * kArcsec;
    EXPECT_LT(erfa, 0.005) << c.what;
    EXPECT_LT(off, 0.6) << c.what;
    EXPECT_NEAR(off, erfaToPyEphem, 0.005) << c.what;  // PyEphem's own difference from ERFA
    worst = std::fmax(worst, off);
  }
  RecordProperty("worst_arcsec", std::to_string(worst));
}

// The offsets: true arcs along the great circle, west and north at the
// centre, in the J2000 axes.
TEST(ApparentPlaces, OffsetsAreTrueArcsWestAndNorth) {
  const double d = 20 * ERFA_DD2R, a = 30 * ERFA_DD2R;
  const Vec3 centre{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  struct Case {
    double dra, ddec;    // degrees from the centre
    double west, north;  // want, arc seconds
    double tolerance;
  };
  const Case cases[] = {
      {0, 0.5, 0, 1800, 1e-6},    // north
      {0, -0.5, 0, -1800, 1e-6},  // south
      // Along the parallel: the small circle bends 2.9" north of the great one.
      {0.5 / std::cos(d), 0, -1800, 2.86, 0.3},  // east: west negative
      {-0.5 / std::cos(d), 0, 1800, 2.86, 0.3},  // west
  };
  for (const Case& c : cases) {
    const double a2 = a + c.dra * ERFA_DD2R, d2 = d + c.ddec * ERFA_DD2R;
    const Vec3 p{std::cos(d2) * std::cos(a2), std::cos(d2) * std::sin(a2), std::sin(d2)};
    const SkyArcOffset o = offsetFrom(centre, p);
    EXPECT_NEAR(o.west, c.west, c.tolerance) << c.dra << " " << c.ddec;
    EXPECT_NEAR(o.north, c.north, c.tolerance) << c.dra << " " << c.ddec;
    double pc[3] = {centre.x, centre.y, centre.z}, pp[3] = {p.x, p.y, p.z};
    EXPECT_NEAR(o.separation, eraSepp(pc, pp) * kArcsec, 1e-7);
  }
  EXPECT_EQ(offsetFrom(centre, centre).separation, 0);
}

}  // namespace saturnchart
