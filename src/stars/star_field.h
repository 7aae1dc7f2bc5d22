// SPDX-License-Identifier: GPL-3.0-or-later
// The stars around Saturn at an instant: found from the index by right
// ascension, carried to their apparent places and placed as offsets from
// Saturn's centre (JPL's DE405 Saturn, whatever model draws the moons).
#pragma once
#include <limits>
#include <vector>

#include "ephemeris/erfa_planets.h"

namespace saturnchart {

struct FieldStar {
  int hip = 0;          // Hipparcos number; 0 for a Tycho star
  double v = 0;         // Johnson V, magnitudes
  double raJ2000 = 0;   // catalogue place, degrees, ICRS, epoch J2000.0
  double decJ2000 = 0;  // degrees
  // Apparent offset from Saturn's apparent centre, true arc seconds: west
  // and north in the J2000 axes (the moons' west and north), and the
  // separation.
  double west = 0, north = 0, separation = 0;
};

constexpr double kNoMagnitudeLimit = std::numeric_limits<double>::infinity();

// The stars within radiusArcsec of Saturn's centre at jdTT (Julian day TT),
// no fainter than magLimit, nearest first (equal separations by V, then by
// catalogue order). cache as for sightSaturn: null, or one kept by the
// caller.
std::vector<FieldStar> fieldStars(double jdTT, double radiusArcsec, double magLimit,
                                  EphemerisCache* cache);

// The same around a sighting already made (sight.jdTT).
std::vector<FieldStar> fieldStarsOf(const SaturnSighting& sight, double radiusArcsec,
                                    double magLimit);

// How far a field around this sighting's Saturn may reach before it leaves
// the catalogue's band (3.4 degrees either side of the J2000 ecliptic),
// degrees: 3.4 less Saturn's ecliptic latitude, at least 0.5 from 1600 to 2200.
double catalogueReachDeg(const SaturnSighting& sight);

}  // namespace saturnchart
