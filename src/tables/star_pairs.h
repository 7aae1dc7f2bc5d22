// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac's moon-star pairs: a moon passing closer than a limit to a
// field star (stars/star_field.h), at the whole second of least separation.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tables/event_table.h"

namespace saturnchart {

struct StarPair {
  int moon = 0;
  int hip = 0;                       // Hipparcos number; 0 for a Tycho star
  double v = 0;                      // the star's V, magnitudes
  double raJ2000 = 0, decJ2000 = 0;  // its catalogue place, degrees
  double seconds = 0, jd = 0;        // the instant, from the span's start and as a Julian day (UT)
  double arcsec = 0;                 // least separation, true arc s
  double positionAngle = 0;          // of the star from the moon, degrees from north through east
};

// "HIP 12345", or "star 8.1292+0.7136" (RA and Dec, degrees) for one without.
std::string starName(const StarPair& pair);

// The pairs of the span [0, spanSeconds] (whole seconds) of the moons chosen
// (bit k for moon k) closer than pairArcsec to a star, in order of time: the
// whole second s of least separation d, d(s - 1) > d(s) <= d(s + 1), the
// moon in view then. Sampled every kAlmanacSampleSeconds; between samples a
// separation shrinks at most by the moon's speed bound (moons/motion_bounds.h)
// and Saturn's motion among the stars.
std::vector<StarPair> findStarPairs(SpanEngine& engine, double spanSeconds, unsigned moons,
                                    double pairArcsec,
                                    const std::function<void(double seconds)>& progress = nullptr);

}  // namespace saturnchart
