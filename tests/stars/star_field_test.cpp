// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/star_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "stars/apparent_places.h"
#include "stars/star_catalogue.h"
#include "stars/star_index.h"

namespace saturnchart {

namespace {

constexpr double kDay = 86400.0;
constexpr double kDegToRad = 3.14159265358979323846 / 180;

// 2026 December 25, 19:00 UT, on the TT scale.
constexpr double kChristmas2026 = 2461400.2916666667 + 69.184 / kDay;

Vec3 directionOf(double raDeg, double decDeg) {
  const double a = raDeg * kDegToRad, d = decDeg * kDegToRad;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

}  // namespace

TEST(StarCatalogue, SortedByRightAscensionWithinTheBand) {
  ASSERT_GT(kCatalogueStarCount, 28000);
  const double obliquity = 84381.406 / 3600 * kDegToRad;
  int hip = 0, bright = 0;
  for (int i = 0; i < kCatalogueStarCount; ++i) {
    const CatalogueStar& s = kCatalogueStars[i];
    if (i > 0) {
      ASSERT_LE(kCatalogueStars[i - 1].ra, s.ra) << i;
    }
    const Vec3 p = directionOf(s.ra, s.dec);
    const double beta = std::asin(-std::sin(obliquity) * p.y + std::cos(obliquity) * p.z);
    ASSERT_LE(std::fabs(beta) / kDegToRad, 3.4 + 1e-6) << i;
    if (s.hip > 0) ++hip;
    if (s.v <= 10.5) ++bright;
  }
  EXPECT_EQ(hip, 6544);
  EXPECT_EQ(bright, 28050);
  // Spica and Regulus, the brightest in the band, at their Hipparcos places.
  const struct {
    int hip;
    double ra, dec, v;
  } known[] = {{65474, 201.298247, -11.161322, 0.98}, {49669, 152.092961, 11.967207, 1.38}};
  for (const auto& k : known) {
    const CatalogueStar* s = std::find_if(kCatalogueStars, kCatalogueStars + kCatalogueStarCount,
                                          [&](const CatalogueStar& c) { return c.hip == k.hip; });
    ASSERT_NE(s, kCatalogueStars + kCatalogueStarCount) << k.hip;
    EXPECT_NEAR(s->ra, k.ra, 1e-6);
    EXPECT_NEAR(s->dec, k.dec, 1e-6);
    EXPECT_NEAR(s->v, k.v, 0.01);
  }
}

// The lookup by right ascension finds exactly what a scan of the whole
// catalogue finds: around the sky (both sides of RA 0/360 too), at dates far
// from J2000 (the fast stars) and for large radii.
TEST(StarIndex, FindsWhatAFullScanFinds) {
  const std::vector<IndexedStar>& stars = indexedStars();
  const struct {
    double ra, dec, radiusDeg, years;
  } cases[] = {{0.05, 0.5, 0.5, 0}, {359.95, -0.5, 0.5, 26}, {359.9, 0.3, 2, -300},
               {180, 0, 0.5, 200},  {271.0, -23.5, 1, 26},   {90, 23.4, 0.5, -400},
               {8.1, 0.9, 0.5, 27}, {120, 20, 5, 0}};
  for (const auto& c : cases) {
    const Vec3 centre = directionOf(c.ra, c.dec);
    std::vector<int> found;
    starsNear(centre, c.radiusDeg, c.years, found);
    const std::set<int> got(found.begin(), found.end());
    EXPECT_EQ(got.size(), found.size()) << "no star twice";
    const double cosR = std::cos((c.radiusDeg + 1.0 / 60) * kDegToRad);
    int want = 0;
    for (int i = 0; i < kCatalogueStarCount; ++i) {
      if (dot(starDirectionAt(stars[size_t(i)], c.years), centre) < cosR) continue;
      ++want;
      EXPECT_TRUE(got.count(i)) << "RA " << c.ra << " Dec " << c.dec << ": star " << i;
    }
    EXPECT_GT(want, 0) << c.ra;
  }
}

// 2026 December 25 19:00 UT: five stars brighter than V 10.5 within 30' of
// Saturn, nearest first, with the columns the table prints.
TEST(StarField, ChristmasEvening2026) {
  const std::vector<FieldStar> field = fieldStars(kChristmas2026, 1800, 10.5, nullptr);
  ASSERT_EQ(field.size(), 5u);
  for (size_t i = 1; i < field.size(); ++i) EXPECT_LE(field[i - 1].separation, field[i].separation);
  for (const FieldStar& s : field) {
    EXPECT_LE(s.v, 10.5);
    EXPECT_LE(s.separation, 1800);
    EXPECT_NEAR(std::hypot(s.west, s.north), s.separation, 1e-9);
  }
  // The brightest, V 9.4, 24' north and a little west of Saturn.
  const auto brightest = std::min_element(
      field.begin(), field.end(), [](const FieldStar& a, const FieldStar& b) { return a.v < b.v; });
  EXPECT_NEAR(brightest->v, 9.425, 1e-6);
  EXPECT_NEAR(brightest->north, 1420.3, 0.5);
  EXPECT_NEAR(brightest->west, 170.2, 0.5);
  // Without a limit the faint Hipparcos star HIP 2492 (V 10.98) comes in.
  const std::vector<FieldStar> all = fieldStars(kChristmas2026, 1800, kNoMagnitudeLimit, nullptr);
  EXPECT_EQ(all.size(), 6u);
  EXPECT_TRUE(
      std::any_of(all.begin(), all.end(), [](const FieldStar& s) { return s.hip == 2492; }));
  // A smaller radius keeps the nearest ones.
  const std::vector<FieldStar> near = fieldStars(kChristmas2026, 600, kNoMagnitudeLimit, nullptr);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_NEAR(near[0].separation, all[0].separation, 1e-9);
}

// With a cache the offsets agree with the direct evaluation.
TEST(StarField, CacheAgreesWithDirect) {
  EphemerisCache cache;
  const std::vector<FieldStar> direct =
      fieldStars(kChristmas2026, 1800, kNoMagnitudeLimit, nullptr);
  const std::vector<FieldStar> cached = fieldStars(kChristmas2026, 1800, kNoMagnitudeLimit, &cache);
  ASSERT_EQ(direct.size(), cached.size());
  for (size_t i = 0; i < direct.size(); ++i) {
    EXPECT_NEAR(direct[i].west, cached[i].west, 1e-3);
    EXPECT_NEAR(direct[i].north, cached[i].north, 1e-3);
  }
}

}  // namespace saturnchart
