// SPDX-License-Identifier: GPL-3.0-or-later
// The formulas of eclipticToRingPlane and precessPlane from sines and cosines
// the caller already has; the same arithmetic, so the same numbers.
#pragma once
#include "moons/orbit_elements.h"

namespace saturnchart {

// sinD, cosD of delta; sinI, cosI of the orbit's inclination; sinR, cosR of
// the ring plane's (or other reference plane's) inclination.
RingPlaneArcs ringPlaneArcsFromTrig(double sinD, double cosD, double sinI, double cosI, double sinR,
                                    double cosR);
// A alone.
double ringPlaneArcFromTrig(double sinD, double cosD, double sinI, double cosI, double sinR,
                            double cosR);
// precessPlane with sin and cos of inclination0 given.
PlaneOrientation precessPlaneFromTrig(double node0, double sinInclination0, double cosInclination0,
                                      double t);

}  // namespace saturnchart
