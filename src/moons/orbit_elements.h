// SPDX-License-Identifier: GPL-3.0-or-later
// Orbit elements against the ring plane, precession of a plane, the ring
// plane of the start date and the turn of ecliptic elements to the ring plane.
#pragma once
#include "moons/trig_cache.h"

namespace saturnchart {

// One moon's ellipse for the current step; angles against the ring plane,
// not necessarily within one turn.
struct OrbitElements {
  double eccentricAnomaly = 0;  // E, rad
  double eccentricity = 0;
  double semiMajorAxis = 0;  // arc seconds at unit distance
  double argPericentre = 0;  // from the moon's ascending node on the ring plane, rad
  double node = 0;           // along the ring plane from its node on the ecliptic, rad
  double inclination = 0;    // to the ring plane, rad

  // Sines and cosines the model has evaluated anyway, handed on to the
  // projection. Each holds the angle it belongs to and counts only while
  // that angle is the field's value bit for bit (see sinCosFrom); a
  // record built or changed by hand simply has them evaluated afresh.
  CachedSinCos eccentricAnomalyTrig;
  CachedSinCos nodeTrig;
  CachedSinCos inclinationTrig;

  // Kepler's equation not solved yet: eccentricAnomaly holds the mean
  // anomaly, rad (models asked to leave it; solvePendingKepler solves it).
  bool keplerPending = false;
};

// The ring plane on the ecliptic of the start date.
struct RingPlaneOfDate {
  double node = 0;         // ascending node on the ecliptic of date, rad 0..2pi
  double inclination = 0;  // to the ecliptic of date, rad 0..pi
};

struct PlaneOrientation {
  double node = 0;         // rad
  double inclination = 0;  // rad
};

// A plane's node and inclination carried from the ecliptic and equinox of
// J2000.0 to those of epoch t (Julian centuries from JD 2451545.0); IAU 1976.
PlaneOrientation precessPlane(double node0, double inclination0, double t);

// The ring plane (kRingPlaneNode, kRingPlaneInclination) precessed to t.
RingPlaneOfDate initRingPlaneOfDate(double t);

struct RingPlaneArcs {
  double node = 0;         // N: orbit's ascending node on the ring plane, rad
  double arc = 0;          // A: along the orbit from its ecliptic node to its ring-plane node, rad
  double inclination = 0;  // J: orbit to the ring plane, rad
};

// delta: orbit node minus ring-plane node on one ecliptic; i, ringInclination
// to that ecliptic. All radians.
RingPlaneArcs eclipticToRingPlane(double delta, double inclination, double ringInclination);

}  // namespace saturnchart
