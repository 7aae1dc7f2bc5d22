// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/almanac_search.h"
#include "tables/star_pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/julian_day.h"
#include "calendar/calendar.h"
#include "moons/accurate_model.h"
#include "moons/moon_index.h"

namespace saturnchart {

namespace {

double startT(int year, int month, int day) { return dateToJulianDay(month, day, year, 0).t; }

// The accurate ephemeris's east-west offset (true arc s, west positive) at
// a Julian day (UT), straight from the model.
double westOffset(double jd, int moon, EphemerisCache& cache) {
  SaturnState saturn;
  MoonState moons[kMoonCount];
  computeAccurateModel(jd, false, false, false, saturn, moons, &cache);
  return moons[moon].moonU / saturn.distance;
}

// The peaks of sense * offset over a span, found on their own: hourly
// samples, a golden-section search in continuous time down to 20 s, then a
// parabola fitted to the offsets of whole seconds about it.
std::vector<double> offsetPeaks(double jd0, double days, int moon, int sense) {
  EphemerisCache cache;
  auto f = [&](double jd) { return sense * westOffset(jd, moon, cache); };
  std::vector<double> peaks;
  const double h = 1.0 / 24;
  double a = f(jd0 - h), b = f(jd0);
  for (double jd = jd0; jd <= jd0 + days; jd += h) {
    const double c = f(jd + h);
    if (b > a && b >= c) {
      double lo = jd - h, hi = jd + h;
      const double g = (std::sqrt(5.0) - 1) / 2;
      double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
      double f1 = f(x1), f2 = f(x2);
      while ((hi - lo) * 86400 > 20) {
        if (f1 < f2) {
          lo = x1;
          x1 = x2;
          f1 = f2;
          x2 = lo + g * (hi - lo);
          f2 = f(x2);
        } else {
          hi = x2;
          x2 = x1;
          f2 = f1;
          x1 = hi - g * (hi - lo);
          f1 = f(x1);
        }
      }
      // The last 20 s: a least-squares parabola through the offsets of
      // every second 60 s either way, which evens out the model's
      // rounding (some 1e-12 of the offset, as large as its change in
      // a second or two from a peak as flat as Iapetus's).
      const double mid = (lo + hi) / 2;
      double s[5] = {}, sy[3] = {};  // sums of x^0..x^4 and of y x^0..x^2
      for (int k = -60; k <= 60; ++k) {
        const double y = f(mid + k / 86400.0) - f(mid), x = k;
        for (int p = 0; p < 5; ++p) s[p] += std::pow(x, p);
        for (int p = 0; p < 3; ++p) sy[p] += y * std::pow(x, p);
      }
      // Normal equations of y = c0 + c1 x + c2 x^2 (s[1] = s[3] = 0).
      const double c2 = (sy[2] * s[0] - sy[0] * s[2]) / (s[4] * s[0] - s[2] * s[2]);
      const double c1 = sy[1] / s[2];
      peaks.push_back(mid + (-c1 / (2 * c2)) / 86400);
    }
    a = b;
    b = c;
  }
  return peaks;
}

// Greatest elongations of Titan and Iapetus over a year: each at the second
// at which the accurate ephemeris's east-west offset peaks (within the
// rounding to whole seconds), none missed, none extra.
TEST(AlmanacSearch, GreatestElongationsOfTitanAndIapetusWhereTheOffsetPeaks) {
  const double t0 = startT(2026, 1, 1);
  const double jd0 = julianDayOfT(t0), days = 365;
  SpanEngine engine;
  startSpanEngine(engine, ModelChoice::Tass, t0);
  AlmanacSearch search;
  search.moons = 1u << kTitan | 1u << kIapetus;
  search.conjunctions = search.pairs = false;
  const AlmanacPoints points = findAlmanacPoints(engine, days * 86400, search);
  double worst = 0;  // seconds
  for (int moon : {kTitan, kIapetus}) {
    for (int sense : {1, -1}) {
      const std::vector<double> peaks = offsetPeaks(jd0, days, moon, sense);
      std::vector<Elongation> found;
      for (const Elongation& e : points.elongations)
        if (e.moon == moon && e.east == (sense < 0)) found.push_back(e);
      ASSERT_EQ(found.size(), peaks.size()) << moon << " " << sense;
      EXPECT_GE(found.size(), moon == kTitan ? 22u : 4u);
      for (size_t i = 0; i < found.size(); ++i) {
        const double off = (found[i].jd - peaks[i]) * 86400;
        worst = std::fmax(worst, std::fabs(off));
        EXPECT_NEAR(off, 0, 1.0) << moon << " " << sense << " " << i;
        EXPECT_EQ(found[i].jd, julianDayOfT(t0 + found[i].seconds / kSecondsPerCentury));
        EphemerisCache cache;
        EXPECT_NEAR(found[i].arcsec, std::fabs(westOffset(found[i].jd, moon, cache)), 1e-9);
      }
    }
  }
  RecordProperty("worst_seconds", std::to_string(worst));
}

// Titan at greatest elongation stands some 20 Saturn radii out, Iapetus some
// 59; the east-west offset and the radii agree with Saturn's apparent
// equatorial radius.
TEST(AlmanacSearch, ElongationsInArcSecondsAndSaturnRadii) {
  SpanEngine engine;
  startSpanEngine(engine, ModelChoice::Tass, startT(2026, 12, 1));
  AlmanacSearch search;
  search.conjunctions = search.pairs = false;
  const AlmanacPoints points = findAlmanacPoints(engine, 90 * 86400.0, search);
  bool titan = false, iapetus = false;
  for (const Elongation& e : points.elongations) {
    const double radius = e.arcsec / e.radii;  // true arc s
    EXPECT_GT(radius, 7.5);
    EXPECT_LT(radius, 10.5);
    if (e.moon == kTitan) {
      titan = true;
      EXPECT_NEAR(e.radii, 20.3, 0.6);
    }
    if (e.moon == kIapetus) {
      iapetus = true;
      EXPECT_NEAR(e.radii, 59, 2.5);
    }
  }
  EXPECT_TRUE(titan);
  EXPECT_TRUE(iapetus);
}

// A conjunction is the first second past the crossing of Saturn's centre
// line; superior when behind Saturn. A pair is at its least separation,
// closer than the limit, with the position angle of its direction.
TEST(AlmanacSearch, ConjunctionsAndPairsAtTheirSecond) {
  const double t0 = startT(2026, 12, 20);
  SpanEngine engine;
  startSpanEngine(engine, ModelChoice::Tass, t0);
  AlmanacSearch search;
  search.elongations = false;
  search.pairArcsec = 10;
  const double span = 10 * 86400.0;
  const AlmanacPoints points = findAlmanacPoints(engine, span, search);
  ASSERT_GE(points.conjunctions.size(), 30u);  // Mimas alone has 21
  int superior = 0;
  for (const Conjunction& c : points.conjunctions) {
    evaluateSpanInstant(engine, c.seconds);
    const MoonState now = engine.sky.moons[c.moon];
    evaluateSpanInstant(engine, c.seconds - 1);
    const MoonState before = engine.sky.moons[c.moon];
    EXPECT_NE(now.moonU < 0, before.moonU < 0) << c.moon << " " << c.seconds;
    EXPECT_EQ(c.superior, now.depth < 0);
    EXPECT_EQ(c.north, now.moonV > 0);
    superior += c.superior;
  }
  EXPECT_GT(superior, 0);
  EXPECT_LT(superior, int(points.conjunctions.size()));
  ASSERT_FALSE(points.pairs.empty());
  for (const ClosePair& p : points.pairs) {
    auto separationAt = [&](double s) {
      evaluateSpanInstant(engine, s);
      const SkyAtInstant& st = engine.sky;
      const MoonState &a = st.moons[p.first], &b = st.moons[p.second];
      const double d = st.saturn.distance;
      return std::hypot(a.moonU / d - b.moonU / d, a.moonV / d - b.moonV / d);
    };
    EXPECT_LT(p.arcsec, 10);
    EXPECT_EQ(separationAt(p.seconds), p.arcsec);
    EXPECT_LE(p.arcsec, separationAt(p.seconds + 1));
    EXPECT_LT(p.arcsec, separationAt(p.seconds - 1));
    EXPECT_GE(p.positionAngle, 0);
    EXPECT_LT(p.positionAngle, 360);
    EXPECT_LT(p.first, p.second);
  }
}

// Moons passing field stars: in late January 2026 Rhea passes HIP 117761
// (V 5.9) and Mimas HIP 117875 (V 8.4) within 5"; each at the second of
// least separation, which the star table and the ephemeris table give too.
TEST(AlmanacSearch, MoonsPassingFieldStars) {
  const double t0 = startT(2026, 1, 15);
  SpanEngine engine;
  startSpanEngine(engine, ModelChoice::Tass, t0);
  const std::vector<StarPair> pairs = findStarPairs(engine, 15 * 86400.0, 0x1FF, 5);
  bool rhea = false, mimas = false;
  for (const StarPair& p : pairs) {
    EXPECT_LT(p.arcsec, 5);
    rhea = rhea || (p.moon == 4 && p.hip == 117761);
    if (p.moon == 0 && p.hip == 117875) {
      mimas = true;
      EXPECT_EQ(starName(p), "HIP 117875");
      EXPECT_NEAR(p.arcsec, 3.91, 0.01);
      EXPECT_NEAR(p.positionAngle, 156.7, 0.1);
      EXPECT_EQ(utcSecondText(p.jd), "2026-01-24T10:57:43");
    }
  }
  EXPECT_TRUE(rhea);
  EXPECT_TRUE(mimas);
}

}  // namespace

}  // namespace saturnchart
