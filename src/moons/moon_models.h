// SPDX-License-Identifier: GPL-3.0-or-later
// The orbit model of each moon, giving its OrbitElements for the step.
#pragma once
#include "ephemeris/vector_toolkit.h"
#include "moons/orbit_elements.h"
#include "moons/time_args.h"

namespace saturnchart {

// Mimas, Enceladus, Tethys, Dione (k = 0..3), one row each of nine values:
// L0 (rad), n (rad/day), node0 (rad), node rate (rad/Julian year),
// i (rad), perihelion0 (rad), perihelion rate (rad/Julian year), e, a (arc s at unit distance).
extern const double kInnerMoonTable[4][9];

// Intermediate angles of one evaluation of a moon model, for inspection; a
// model fills the fields it has and leaves the others at 0.
struct ModelTrace {
  double meanLongitude = 0;   // lambda, rad (Titan, Phoebe: not reduced)
  double perihelion = 0;      // longitude of the pericentre, rad
  double meanAnomaly = 0;     // M, rad (Hyperion: not reduced)
  double saturnOrbitArc = 0;  // Titan: psi, arc to Saturn's orbital plane, rad
  double titanG = 0;          // Titan: g after the fixed-point passes, rad
};

struct OuterRingElements {
  double node = 0;           // rad
  double argPericentre = 0;  // rad, not reduced
  double inclination = 0;    // rad, reduced
};

// Ecliptic elements of epoch epochT (node, inclination, longitude of
// pericentre, rad) to ring-plane elements.
OuterRingElements outerOrbitFromEcliptic(double node, double inclination,
                                         double perihelionLongitude, double epochT);

// Whether a model solves Kepler's equation of its ellipse, or leaves it
// (keplerPending) for solvePendingKepler to solve together with others'.
enum class Kepler { Solve, Leave };

// The models, also filling trace (when not null) with their intermediates.
OrbitElements innerMoonOrbit(int k, const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                             ModelTrace* trace = nullptr, Kepler kepler = Kepler::Solve);
OrbitElements rheaOrbit(const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                        ModelTrace* trace = nullptr, Kepler kepler = Kepler::Solve);
// t: SimClock.t; saturnNode, saturnInclination: Saturn's orbit on the J2000
// ecliptic from the last full step, rad.
OrbitElements titanOrbit(double t, double saturnNode, double saturnInclination,
                         const RingPlaneOfDate& ring, ModelTrace* trace = nullptr,
                         Kepler kepler = Kepler::Solve);
OrbitElements hyperionOrbit(double t, const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                            ModelTrace* trace = nullptr, Kepler kepler = Kepler::Solve);
OrbitElements iapetusOrbit(const MoonTimeArgs& args, ModelTrace* trace = nullptr,
                           Kepler kepler = Kepler::Solve);
OrbitElements phoebeOrbit(const MoonTimeArgs& args, ModelTrace* trace = nullptr,
                          Kepler kepler = Kepler::Solve);

// The model of moon k (MoonIndex, moons/moon_index.h), as the step body calls it.
OrbitElements moonOrbit(int k, double t, const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                        double saturnNode, double saturnInclination, Kepler kepler = Kepler::Solve);

// Solves the pending Kepler equations of count elements together
// (solveKeplersWithTrig): every one ends as its model would have made it
// with Kepler::Solve, bit for bit.
void solvePendingKepler(OrbitElements* elements, int count);

// The ellipse of a moon model: eccentric anomaly from Kepler's equation for
// the mean anomaly (rad) and eccentricity, its sine and cosine handed on to
// the projection, and the other elements as given (semi-major axis in arc
// seconds at unit distance; node, inclination and argument of pericentre
// against the ring plane, rad).
inline OrbitElements keplerOrbit(double meanAnomaly, double eccentricity, double semiMajorAxis,
                                 double node, double inclination, double argPericentre,
                                 Kepler solve = Kepler::Solve) {
  OrbitElements el;
  if (solve == Kepler::Solve) {
    const KeplerSolution kepler = solveKeplerWithTrig(meanAnomaly, eccentricity);
    el.eccentricAnomaly = kepler.eccentricAnomaly;
    el.eccentricAnomalyTrig = knownSinCos(kepler.eccentricAnomaly, kepler.sinE, kepler.cosE);
  } else {
    el.eccentricAnomaly = meanAnomaly;
    el.keplerPending = true;
  }
  el.eccentricity = eccentricity;
  el.semiMajorAxis = semiMajorAxis;
  el.node = node;
  el.inclination = inclination;
  el.argPericentre = argPericentre;
  return el;
}

}  // namespace saturnchart
