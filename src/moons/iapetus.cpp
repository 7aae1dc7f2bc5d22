// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "base/constants.h"
#include "base/sine_cosine.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"
#include "moons/outer_orbit.h"
#include "moons/plane_arcs.h"

namespace saturnchart {

// Stores the sine and cosine of the precessed inclination with the plane, so each later conversion
// needs trig only for the moon's own angles.
EpochRingPlane epochRingPlane(double epochT) {
  const PlaneOrientation plane = precessPlane(kRingPlaneNode, kRingPlaneInclination, epochT);
  EpochRingPlane ring;
  ring.node = plane.node;
  ring.inclination = plane.inclination;
  const SinCos trig = sineAndCosine(plane.inclination);
  ring.sinInclination = trig.sine;
  ring.cosInclination = trig.cosine;
  return ring;
}

// Moves an orbit from the ecliptic to the ring plane by solving the triangle of the two nodes. The
// angles are radians and must refer to the same ecliptic as ring.
OuterRingElements outerOrbitFromEpochPlane(double node, double inclination,
                                           double perihelionLongitude, const EpochRingPlane& ring) {
  const double delta = node - ring.node;
  const SinCos d = sineAndCosine(delta), i = sineAndCosine(inclination);
  const RingPlaneArcs arcs = ringPlaneArcsFromTrig(d.sine, d.cosine, i.sine, i.cosine,
                                                   ring.sinInclination, ring.cosInclination);
  OuterRingElements out;
  out.node = arcs.node;
  // Perihelion longitude minus node is the argument from the ecliptic node; taking off the arc
  // restarts it at the ring-plane node. For Iapetus at y = 0 that is 354.457 - 142.188 = 212.268
  // degrees, less the arc.
  out.argPericentre = perihelionLongitude - arcs.arc - node;  // not reduced
  out.inclination = reduceAngle(arcs.inclination);
  return out;
}

// Precesses the ring plane on every call; with a fixed epoch, keep an EpochRingPlane and call
// outerOrbitFromEpochPlane.
OuterRingElements outerOrbitFromEcliptic(double node, double inclination,
                                         double perihelionLongitude, double epochT) {
  return outerOrbitFromEpochPlane(node, inclination, perihelionLongitude, epochRingPlane(epochT));
}

// The position follows from meanAnomaly alone; meanLongitude only reaches the trace, so the caller
// must keep the two consistent. A null trace is skipped.
OrbitElements fixedEllipseOrbit(double node, double inclination, double perihelionLongitude,
                                double meanLongitude, double meanAnomaly, double eccentricity,
                                double semiMajorAxis, const EpochRingPlane& ring, ModelTrace* trace,
                                Kepler kepler) {
  const OuterRingElements ringEl =
      outerOrbitFromEpochPlane(node, inclination, perihelionLongitude, ring);
  if (trace) {
    trace->meanLongitude = meanLongitude;
    trace->perihelion = perihelionLongitude;
    trace->meanAnomaly = meanAnomaly;
  }
  return keplerOrbit(meanAnomaly, eccentricity, semiMajorAxis, ringEl.node, ringEl.inclination,
                     ringEl.argPericentre, kepler);
}

// Node, inclination, perihelion and mean longitude are linear in y, without periodic terms, while
// eccentricity and semi-major axis stay constant.
OrbitElements iapetusOrbit(const MoonTimeArgs& args, ModelTrace* trace, Kepler kepler) {
  const double y = args.iapetusYears;  // tropical years since JD 2409786.0

  const double node = reduceAngle((142.1883333 - 0.0229166666 * y) * kDegToRad);
  const double inclination = reduceAngle((18.439833333 - double(0.009f) * y) * kDegToRad);
  const double perihelion = reduceAngle((double(0.135f) * y + 354.45666666) * kDegToRad);
  const double meanLongitude = reduceAngle((1657.4674034305974 * y + 75.4268333) * kDegToRad);
  // The difference of two reduced angles can be negative: at y = 0 it is 75.427 - 354.457 =
  // -279.030 degrees, equivalent to 80.970.
  const double meanAnomaly = reduceAngle(meanLongitude - perihelion);

  // The ring plane on the ecliptic of the theory's epoch JD 2409786.0
  // (-1.14329911 Julian centuries); the same at every step, so built once.
  static const EpochRingPlane ringAtEpoch = epochRingPlane(-1.14329911);
  return fixedEllipseOrbit(node, inclination, perihelion, meanLongitude, meanAnomaly,
                           double(0.02828f), double(4908.6f), ringAtEpoch, trace, kepler);
}

}  // namespace saturnchart
