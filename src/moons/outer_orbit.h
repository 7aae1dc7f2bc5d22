// SPDX-License-Identifier: GPL-3.0-or-later
// outerOrbitFromEcliptic with the ring plane of the epoch prepared once.
#pragma once
#include "moons/moon_models.h"

namespace saturnchart {

// The ring plane on the ecliptic of a theory's epoch, with the sine and
// cosine of its inclination.
struct EpochRingPlane {
  double node = 0;         // rad
  double inclination = 0;  // rad
  double sinInclination = 0;
  double cosInclination = 1;
};

// precessPlane(kRingPlaneNode, kRingPlaneInclination, epochT) and its sines.
EpochRingPlane epochRingPlane(double epochT);

// outerOrbitFromEcliptic for the epoch of ring.
OuterRingElements outerOrbitFromEpochPlane(double node, double inclination,
                                           double perihelionLongitude, const EpochRingPlane& ring);

// A fixed ellipse given on the ecliptic of a theory's epoch (node,
// inclination, longitude of pericentre, mean longitude, mean anomaly, rad)
// turned into the step's OrbitElements: ring-plane angles, the eccentricity
// and semi-major axis (arc seconds at unit distance), the eccentric anomaly.
OrbitElements fixedEllipseOrbit(double node, double inclination, double perihelionLongitude,
                                double meanLongitude, double meanAnomaly, double eccentricity,
                                double semiMajorAxis, const EpochRingPlane& ring, ModelTrace* trace,
                                Kepler kepler);

}  // namespace saturnchart
