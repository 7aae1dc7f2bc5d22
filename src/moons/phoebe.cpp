// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "base/constants.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"
#include "moons/outer_orbit.h"

namespace saturnchart {

OrbitElements phoebeOrbit(const MoonTimeArgs& args, ModelTrace* trace, Kepler kepler) {
  const double y = args.years1900;  // tropical years since JD 2415020.0

  const double node = reduceAngle((double(0.4347f) * y + double(224.51f)) * kDegToRad);
  const double inclination = reduceAngle((double(175.08f) - double(0.02f) * y) * kDegToRad);
  const double perihelion = reduceAngle((double(291.03f) - double(0.268f) * y) * kDegToRad);
  // Retrograde: the mean longitude decreases; about -410.9 rad at T = 0, not reduced.
  const double meanLongitude = (double(343.15f) - 238.86109927382725 * y) * kDegToRad;
  const double meanAnomaly = reduceAngle(meanLongitude - perihelion);

  // The ring plane on the ecliptic of the theory's epoch JD 2415020.0
  // (-1.0 Julian centuries); the same at every step, so built once.
  static const EpochRingPlane ringAtEpoch = epochRingPlane(-1.0);
  return fixedEllipseOrbit(node, inclination, perihelion, meanLongitude, meanAnomaly,
                           double(0.1659f), 17861.0, ringAtEpoch, trace, kepler);
}

}  // namespace saturnchart
