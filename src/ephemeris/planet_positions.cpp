// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/planet_positions.h"

#include "base/constants.h"

namespace saturnchart {

namespace {

// Polynomial elements c0 + c1 T + c2 T^2 + c3 T^3 on the ecliptic and
// equinox of T = 0, planet by planet, element by element:
// a (AU), e, L, i, node, longitude of perihelion (degrees).
const double kElementTable[2][6][4] = {
    {
        // Earth
        {1.000001018, 0, 0, 0},
        {0.01670862, -0.000042037, -0.0000001236, 0.00000000004},
        {100.466449, 35999.3728519, -0.00000568, 0},
        {0, 0.0130546, -0.00000931, -0.000000034},
        {174.873174, -0.2410908, 0.00004067, 0.000001327},
        {102.937348, 0.3225557, 0.00015026, 0.000000478},
    },
    {
        // Saturn
        {9.554909596, 0, 0, 0},
        {0.05550862, -0.000346818, -0.0000006456, 0.00000000338},
        {50.0774710, 1222.11379430, 0.00210040, -0.000000019},
        {2.488878, 0.00255515, -0.00004903, 0.0000000180},
        {113.665524, -0.2566649, -0.00018345, 0.0000003570},
        {93.0567870, 0.5665496, 0.000528090, 0.000004882},
    },
};

PlanetElements evaluateAll(int planet, double t) {
  PlanetElements el;
  el.semiMajorAxis = evaluateElement(planet, 0, t);
  el.eccentricity = evaluateElement(planet, 1, t);
  el.meanLongitude = evaluateElement(planet, 2, t);
  el.inclination = evaluateElement(planet, 3, t);
  el.node = evaluateElement(planet, 4, t);
  el.perihelion = evaluateElement(planet, 5, t);
  return el;
}

}  // namespace

double evaluateElement(int planet, int element, double t) {
  const double* c = kElementTable[planet][element];
  double s = 0;
  for (int n = 3; n >= 1; --n) s = (c[n] + s) * t;
  s = s + c[0];
  if (element < 2) return s;
  return reduceAngle(s * kDegToRad);
}

namespace {

// Heliocentric ecliptic position (AU) from a planet's elements.
Vec3 positionFromElements(const PlanetElements& el) {
  const double meanAnomaly = el.meanLongitude - el.perihelion;  // not reduced
  const double eccentricAnomaly = solveKepler(meanAnomaly, el.eccentricity);
  const double argPerihelion = el.perihelion - el.node;  // not reduced
  return orbitPosition(el.semiMajorAxis, el.eccentricity, eccentricAnomaly, argPerihelion, el.node,
                       el.inclination);
}

}  // namespace

Vec3 heliocentricPosition(int planet, double t) {
  return positionFromElements(evaluateAll(planet, t));
}

PlanetPositions computePlanetPositions(double t) {
  PlanetPositions p;
  p.elements[kPlanetEarth] = evaluateAll(kPlanetEarth, t);
  p.elements[kPlanetSaturn] = evaluateAll(kPlanetSaturn, t);
  p.earth = positionFromElements(p.elements[kPlanetEarth]);
  p.saturn = positionFromElements(p.elements[kPlanetSaturn]);
  const Vec3 d{p.saturn.x - p.earth.x, p.saturn.y - p.earth.y, p.saturn.z - p.earth.z};
  p.saturnFromEarth = eclipticToEquatorial(d, kObliquity);
  return p;
}

}  // namespace saturnchart
