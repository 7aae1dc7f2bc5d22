// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue as unit vectors with their motions, and the lookup of the
// stars near a direction by right ascension (the catalogue's order), so that
// a field is found without going through the whole catalogue.
#pragma once
#include <vector>

#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

struct IndexedStar {
  Vec3 direction;  // unit vector at epoch J2000.0, ICRS axes
  Vec3 motion;     // proper motion as a tangent vector, radians per Julian year
};

// One entry per catalogue star, in the catalogue's order; built at the first
// call, then kept.
const std::vector<IndexedStar>& indexedStars();

// The star's direction carried linearly along its motion for years (Julian
// years from J2000.0, either sign): unit(direction + years * motion).
Vec3 starDirectionAt(const IndexedStar& star, double years);

// Indices (into kCatalogueStars) of every star whose direction at years from
// J2000.0 may lie within radiusDeg of the unit vector centre (ICRS): a
// superset, to be cut by the caller's own exact test. The catalogue is
// searched by right ascension within the cap's width (its own motion over
// years widened for the few stars that move faster than 0.3"/yr, which are
// looked at one by one). Appends to out.
void starsNear(const Vec3& centre, double radiusDeg, double years, std::vector<int>& out);

}  // namespace saturnchart
