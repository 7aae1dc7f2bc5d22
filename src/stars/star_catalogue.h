// SPDX-License-Identifier: GPL-3.0-or-later
// The field stars: every star of Stellarium 0.22's default catalogue
// (Hipparcos and Tycho-2, complete to about V 10.5) within 3.4 degrees of
// the J2000 ecliptic, compiled in from data/stars/stars.txt by
// tools/stars_to_cpp.py, in order of right ascension.
#pragma once

namespace saturnchart {

struct CatalogueStar {
  double ra;    // degrees, ICRS, epoch J2000.0, 0..360
  double dec;   // degrees
  float pmRa;   // proper motion along ra, times cos dec, mas/yr
  float pmDec;  // proper motion along dec, mas/yr
  float v;      // Johnson V, magnitudes
  int hip;      // Hipparcos number; 0 for a Tycho star
};

extern const int kCatalogueStarCount;
extern const CatalogueStar kCatalogueStars[];  // sorted by ra

}  // namespace saturnchart
