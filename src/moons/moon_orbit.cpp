#include "moons/moon_models.h"

namespace saturnchart {

OrbitElements moonOrbit(int k, double t, const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                        double saturnNode, double saturnInclination) {
  switch (k) {
    case 0:
    case 1:
    case 2:
    case 3:
      return innerMoonOrbit(k, args, ring);
    case 4:
      return rheaOrbit(args, ring);
    case 5:
      return titanOrbit(t, saturnNode, saturnInclination, ring);
    case 6:
      return hyperionOrbit(t, args, ring);
    case 7:
      return iapetusOrbit(args);
    case 8:
      return phoebeOrbit(args);
    default:
      return OrbitElements{};  // no such moon: an all-zero ellipse at Saturn's centre
  }
}

}  // namespace saturnchart
