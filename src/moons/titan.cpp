#include <cmath>

#include "app/constants.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"

OrbitElements titanOrbit(double t, double saturnNode, double saturnInclination,
                         const RingPlaneOfDate& ring, ModelTrace* trace) {
  const double years = 100 * t + 109.9986311;  // Julian years from JD 2411368.0

  // Saturn's orbital plane on the ecliptic of date.
  const PlaneOrientation saturnPlane = precessPlane(saturnNode, saturnInclination, t);

  const double libration = (double(40.69f) - double(0.506f) * years) * kDegToRad;  // not reduced
  const double sinLib = std::sin(libration);
  // Titan's node on the ecliptic of date minus the ring plane's node, rad.
  const double nodeOffset = (double(0.65f) * sinLib + double(-0.11345f)) * kDegToRad;
  // Inclination to the ecliptic of date, rad.
  const double inclination = (double(0.3058333f) * std::cos(libration) -
                              double(0.00013f) * years + 27.438833) *
                             kDegToRad;
  // Mean longitude, rad, about 15836 at T = 0 and not reduced.
  const double meanLongitude =
      (824625.475797 * t + 907337.13920216 + 0.07316666 * sinLib) * kDegToRad;

  const RingPlaneArcs ringArcs = eclipticToRingPlane(nodeOffset, inclination, ring.inclination);
  // Arc along the orbit from its ecliptic node to its node on Saturn's orbital plane.
  const double psi = eclipticToRingPlane(nodeOffset - saturnPlane.node + ring.node, inclination,
                                         saturnPlane.inclination)
                         .arc;

  // Fixed-point iteration for g, eleven passes without a convergence test.
  const double g0 = double(103.199f) * kDegToRad;
  const double sin2g0 = std::sin(2 * g0);
  double g = double(108.2633f) * kDegToRad;
  for (int pass = 0; pass < 11; ++pass) {
    g = (double(0.50956f) * years - double(0.65f) * sinLib - psi * kRadToDeg +
         double(108.2633f) + double(0.36667f) * (std::sin(2 * g) - sin2g0)) *
        kDegToRad;
  }

  const double perihelion =
      (double(0.5235f) * years + 276.1283333 + 0.36666666 * (std::sin(2 * g) - sin2g0)) *
      kDegToRad;
  const double meanAnomaly = reduceAngle(meanLongitude - perihelion);
  const double eccentricity =
      double(0.000186f) * (std::cos(2 * g) - std::cos(2 * g0)) + double(0.0291f);

  if (trace) {
    trace->meanLongitude = meanLongitude;
    trace->perihelion = perihelion;
    trace->meanAnomaly = meanAnomaly;
    trace->saturnOrbitArc = psi;
    trace->titanG = g;
  }

  OrbitElements el;
  el.eccentricAnomaly = solveKepler(meanAnomaly, eccentricity);
  el.inclination = ringArcs.inclination;
  el.node = ringArcs.node;
  el.argPericentre = g - ringArcs.arc;  // not reduced
  el.eccentricity = eccentricity;
  el.semiMajorAxis = double(1684.35f);
  return el;
}

OrbitElements titanOrbit(double t, double saturnNode, double saturnInclination,
                         const RingPlaneOfDate& ring) {
  return titanOrbit(t, saturnNode, saturnInclination, ring, nullptr);
}
