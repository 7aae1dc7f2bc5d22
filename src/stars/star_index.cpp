// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/star_index.h"

#include <algorithm>
#include <cmath>

#include "base/angle_units.h"
#include "stars/star_catalogue.h"

namespace saturnchart {

namespace {

constexpr double kRadPerDeg = kPiFull / 180;
constexpr double kRadPerMas = kRadPerDeg / 3.6e6;
// Stars faster than this are kept apart and tested one by one, so that the
// search by right ascension widens by this rate only.
constexpr double kFastMasPerYear = 300;
// The apparent place lies within this of the place carried to the date
// (annual aberration up to 20.5", light deflection far less away from the
// Sun's disc), degrees.
constexpr double kApparentMarginDeg = 1.0 / 60;

struct Index {
  std::vector<IndexedStar> stars;
  std::vector<int> fast;     // indices of the stars faster than kFastMasPerYear
  std::vector<char> isFast;  // per star
};

const Index& index() {
  static const Index built = [] {
    Index r;
    r.stars.resize(size_t(kCatalogueStarCount));
    r.isFast.assign(size_t(kCatalogueStarCount), 0);
    for (int i = 0; i < kCatalogueStarCount; ++i) {
      const CatalogueStar& c = kCatalogueStars[i];
      const double a = c.ra * kRadPerDeg, d = c.dec * kRadPerDeg;
      const double ca = std::cos(a), sa = std::sin(a), cd = std::cos(d), sd = std::sin(d);
      const Vec3 p{cd * ca, cd * sa, sd};
      const Vec3 east{-sa, ca, 0};
      const Vec3 north{-sd * ca, -sd * sa, cd};
      IndexedStar& s = r.stars[size_t(i)];
      s.direction = p;
      s.motion =
          add(scale(east, double(c.pmRa) * kRadPerMas), scale(north, double(c.pmDec) * kRadPerMas));
      if (std::hypot(double(c.pmRa), double(c.pmDec)) > kFastMasPerYear) {
        r.fast.push_back(i);
        r.isFast[size_t(i)] = 1;
      }
    }
    return r;
  }();
  return built;
}

// The first catalogue index with ra >= raDeg.
int firstAtOrAfter(double raDeg) {
  const CatalogueStar* begin = kCatalogueStars;
  const CatalogueStar* end = kCatalogueStars + kCatalogueStarCount;
  return int(std::lower_bound(begin, end, raDeg,
                              [](const CatalogueStar& s, double ra) { return s.ra < ra; }) -
             begin);
}

}  // namespace

const std::vector<IndexedStar>& indexedStars() { return index().stars; }

Vec3 starDirectionAt(const IndexedStar& star, double years) {
  return unit(add(star.direction, scale(star.motion, years)));
}

void starsNear(const Vec3& centre, double radiusDeg, double years, std::vector<int>& out) {
  const Index& idx = index();
  const Vec3 c = unit(centre);
  // The slow stars: their catalogue places within the radius and what they
  // can move; the fast ones by their places at the date.
  const double slowMarginDeg = kFastMasPerYear * std::fabs(years) / 3.6e6;
  const double reachDeg = std::min(radiusDeg + kApparentMarginDeg + slowMarginDeg, 180.0);
  const double cosReach = std::cos(reachDeg * kRadPerDeg);
  const double dec = std::asin(std::clamp(c.z, -1.0, 1.0)) / kRadPerDeg;
  const double ra = std::fmod(std::atan2(c.y, c.x) / kRadPerDeg + 360, 360);
  auto take = [&](int from, int to) {  // catalogue indices [from, to)
    for (int i = from; i < to; ++i)
      if (!idx.isFast[size_t(i)] && dot(idx.stars[size_t(i)].direction, c) >= cosReach)
        out.push_back(i);
  };
  if (std::fabs(dec) + reachDeg >= 90) {
    take(0, kCatalogueStarCount);  // the cap holds a pole: every right ascension
  } else {
    // Half the width in right ascension of a cap of radius r at dec.
    const double half =
        std::asin(std::min(1.0, std::sin(reachDeg * kRadPerDeg) / std::cos(dec * kRadPerDeg))) /
            kRadPerDeg +
        1e-9;
    const double lo = ra - half, hi = ra + half;
    if (lo < 0) {
      take(firstAtOrAfter(lo + 360), kCatalogueStarCount);
      take(0, firstAtOrAfter(hi));
    } else if (hi >= 360) {
      take(firstAtOrAfter(lo), kCatalogueStarCount);
      take(0, firstAtOrAfter(hi - 360));
    } else {
      take(firstAtOrAfter(lo), firstAtOrAfter(hi));
    }
  }
  const double cosRadius = std::cos(std::min(radiusDeg + kApparentMarginDeg, 180.0) * kRadPerDeg);
  for (int i : idx.fast)
    if (dot(starDirectionAt(idx.stars[size_t(i)], years), c) >= cosRadius) out.push_back(i);
}

}  // namespace saturnchart
