// SPDX-License-Identifier: GPL-3.0-or-later
// Heliocentric Earth and Saturn from polynomial elements on the ecliptic and
// equinox of J2000.0 (T = 0). Geometric positions, no light time.
#pragma once
#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

constexpr int kPlanetEarth = 0;
constexpr int kPlanetSaturn = 1;

// Evaluated elements of one planet. Angles in radians reduced to 0..2pi.
struct PlanetElements {
  double semiMajorAxis = 0;  // AU
  double eccentricity = 0;
  double meanLongitude = 0;  // L, rad
  double inclination = 0;    // i, rad
  double node = 0;           // Omega, rad
  double perihelion = 0;     // longitude of perihelion, rad
};

struct PlanetPositions {
  Vec3 earth;                  // heliocentric Earth, ecliptic axes, AU
  Vec3 saturn;                 // heliocentric Saturn, ecliptic axes, AU
  Vec3 saturnFromEarth;        // Saturn minus Earth, equatorial axes, AU
  PlanetElements elements[2];  // Earth, Saturn
};

// Element k (0 a, 1 e, 2 L, 3 i, 4 node, 5 perihelion) of planet p at T
// (Julian centuries from JD 2451545.0); radians, reduced, for k >= 2.
double evaluateElement(int planet, int element, double t);

// Heliocentric ecliptic position of planet p at T, AU.
Vec3 heliocentricPosition(int planet, double t);

PlanetPositions computePlanetPositions(double t);

}  // namespace saturnchart
