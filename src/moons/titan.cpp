// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "base/constants.h"
#include "base/sine_cosine.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"
#include "moons/plane_arcs.h"
#include "moons/trig_cache.h"

namespace saturnchart {

OrbitElements titanOrbit(double t, double saturnNode, double saturnInclination,
                         const RingPlaneOfDate& ring, ModelTrace* trace, Kepler kepler) {
  const double years = 100 * t + 109.9986311;  // Julian years from JD 2411368.0

  // Saturn's orbital plane on the ecliptic of date. Its J2000 inclination
  // and the ring plane's change only with a full step or a new start date.
  thread_local CachedSinCos saturnInclinationTrig, ringInclinationTrig;
  const CachedSinCos& is0 = sinCosOf(saturnInclinationTrig, saturnInclination);
  const PlaneOrientation saturnPlane = precessPlaneFromTrig(saturnNode, is0.sine, is0.cosine, t);
  const CachedSinCos& iq = sinCosOf(ringInclinationTrig, ring.inclination);

  const double libration = (double(40.69f) - double(0.506f) * years) * kDegToRad;  // not reduced
  const SinCos librationTrig = sineAndCosine(libration);
  const double sinLib = librationTrig.sine;
  // Titan's node on the ecliptic of date minus the ring plane's node, rad.
  const double nodeOffset = (double(0.65f) * sinLib + double(-0.11345f)) * kDegToRad;
  // Inclination to the ecliptic of date, rad.
  const double inclination =
      (double(0.3058333f) * librationTrig.cosine - double(0.00013f) * years + 27.438833) *
      kDegToRad;
  // Mean longitude, rad, about 15836 at T = 0 and not reduced.
  const double meanLongitude =
      (824625.475797 * t + 907337.13920216 + 0.07316666 * sinLib) * kDegToRad;
  const SinCos inclinationTrig = sineAndCosine(inclination);
  const double sinI = inclinationTrig.sine, cosI = inclinationTrig.cosine;

  // Node, node-to-node arc and inclination against the ring plane.
  const SinCos offsetTrig = sineAndCosine(nodeOffset);
  const RingPlaneArcs ringArcs =
      ringPlaneArcsFromTrig(offsetTrig.sine, offsetTrig.cosine, sinI, cosI, iq.sine, iq.cosine);
  // Arc along the orbit from its ecliptic node to its node on Saturn's
  // orbital plane: the same arc formula with that plane for the ring plane.
  const double saturnDelta = nodeOffset - saturnPlane.node + ring.node;
  const SinCos deltaTrig = sineAndCosine(saturnDelta);
  const SinCos planeTrig = sineAndCosine(saturnPlane.inclination);
  const double psi = ringPlaneArcFromTrig(deltaTrig.sine, deltaTrig.cosine, sinI, cosI,
                                          planeTrig.sine, planeTrig.cosine);

  // Fixed-point iteration for g, eleven passes without a convergence test.
  // Once a pass returns its own input, every later pass would return it
  // again, so the passes left are skipped: the result is the same.
  static const double g0 = double(103.199f) * kDegToRad;
  static const double sin2g0 = std::sin(2 * g0);
  static const double cos2g0 = std::cos(2 * g0);
  // The first pass starts from the same g at every step: the sine of its
  // double is a constant, evaluated by the library once. The sine of each
  // new g serves its pass and, for the last g, the perihelion.
  const double gConstant =
      double(0.50956f) * years - double(0.65f) * sinLib - psi * kRadToDeg + double(108.2633f);
  static const double gStart = double(108.2633f) * kDegToRad;
  static const double sin2gStart = librarySine(2 * gStart);
  double g = gStart;
  double sin2g = sin2gStart;  // std::sin(2 * g)
  for (int pass = 0; pass < 11; ++pass) {
    const double next = (gConstant + double(0.36667f) * (sin2g - sin2g0)) * kDegToRad;
    if (next == g) break;
    g = next;
    sin2g = std::sin(2 * g);
  }

  const double perihelion =
      (double(0.5235f) * years + 276.1283333 + 0.36666666 * (sin2g - sin2g0)) * kDegToRad;
  const double meanAnomaly = reduceAngle(meanLongitude - perihelion);
  const double eccentricity = double(0.000186f) * (std::cos(2 * g) - cos2g0) + double(0.0291f);

  if (trace) {
    trace->meanLongitude = meanLongitude;
    trace->perihelion = perihelion;
    trace->meanAnomaly = meanAnomaly;
    trace->saturnOrbitArc = psi;
    trace->titanG = g;
  }

  return keplerOrbit(meanAnomaly, eccentricity, double(1684.35f), ringArcs.node,
                     ringArcs.inclination, g - ringArcs.arc, kepler);  // not reduced
}

}  // namespace saturnchart
