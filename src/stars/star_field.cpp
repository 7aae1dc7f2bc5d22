// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/star_field.h"

#include <algorithm>
#include <cmath>

#include "stars/apparent_places.h"
#include "stars/star_catalogue.h"
#include "stars/star_index.h"

namespace saturnchart {

// Lists the catalogue stars around Saturn, nearest first, and tells how far the catalogue's band
// reaches around it. A search of the star index about Saturn's astrometric direction gives
// candidates, whose numbers index both the catalogue and the indexed stars. Each is then measured
// between apparent places, and that separation decides whether it stays.
std::vector<FieldStar> fieldStarsOf(const SaturnSighting& sight, double radiusArcsec,
                                    double magLimit) {
  const ApparentFrame frame = apparentFrame(sight);
  const Vec3 saturn = apparentSaturnDirection(sight, frame);
  std::vector<int> near;
  starsNear(unit(sight.saturnFromEarth), radiusArcsec / 3600, frame.years, near);
  const std::vector<IndexedStar>& stars = indexedStars();
  std::vector<FieldStar> out;
  for (int i : near) {
    const CatalogueStar& c = kCatalogueStars[i];
    if (double(c.v) > magLimit) continue;
    const IndexedStar& s = stars[size_t(i)];
    const SkyArcOffset o = offsetFrom(saturn, apparentStarDirection(s.direction, s.motion, frame));
    if (o.separation > radiusArcsec) continue;
    FieldStar f;
    f.hip = c.hip;
    f.v = c.v;
    f.raJ2000 = c.ra;
    f.decJ2000 = c.dec;
    f.west = o.west;
    f.north = o.north;
    f.separation = o.separation;
    out.push_back(f);
  }
  std::stable_sort(out.begin(), out.end(), [](const FieldStar& a, const FieldStar& b) {
    // Equal separations put the smaller magnitude, the brighter star, first.
    if (a.separation != b.separation) return a.separation < b.separation;
    return a.v < b.v;
  });
  return out;
}

double catalogueReachDeg(const SaturnSighting& sight) {
  constexpr double kBandDeg = 3.4;
  constexpr double kRadPerDeg = 3.141592653589793238462643 / 180;
  const double obliquity = 84381.406 / 3600 * kRadPerDeg;  // J2000 (IAU 2006)
  const Vec3 p = unit(sight.saturnFromEarth);
  // Saturn's ecliptic latitude: the equatorial vector is turned about the x axis by the obliquity,
  // and its new z is the sine.
  const double beta = std::asin(-std::sin(obliquity) * p.y + std::cos(obliquity) * p.z);
  // At latitude -2.5 degrees this leaves 0.9; beyond 3.4 either way it is negative.
  return kBandDeg - std::fabs(beta) / kRadPerDeg;
}

std::vector<FieldStar> fieldStars(double jdTT, double radiusArcsec, double magLimit,
                                  EphemerisCache* cache) {
  return fieldStarsOf(sightSaturn(jdTT, cache), radiusArcsec, magLimit);
}

}  // namespace saturnchart
