// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/moon_models.h"

namespace saturnchart {

// Picks the orbit model for a moon number, and solves in batches the Kepler equations that models
// called with Kepler::Leave put off. Until solvePendingKepler runs, such an element's
// eccentricAnomaly is still its mean anomaly.
OrbitElements moonOrbit(int k, double t, const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                        double saturnNode, double saturnInclination, Kepler kepler) {
  switch (k) {
    case 0:
    case 1:
    case 2:
    case 3:
      return innerMoonOrbit(k, args, ring, nullptr, kepler);
    case 4:
      return rheaOrbit(args, ring, nullptr, kepler);
    case 5:
      return titanOrbit(t, saturnNode, saturnInclination, ring, nullptr, kepler);
    case 6:
      return hyperionOrbit(t, args, ring, nullptr, kepler);
    case 7:
      return iapetusOrbit(args, nullptr, kepler);
    case 8:
      return phoebeOrbit(args, nullptr, kepler);
    default:
      return OrbitElements{};  // no such moon: an all-zero ellipse at Saturn's centre
  }
}

void solvePendingKepler(OrbitElements* elements, int count) {
  constexpr int kMost = 16;
  // Blocks of kMost keep the arrays at a fixed size: 20 elements go as 0..15, then 16..19.
  for (int start = 0; start < count; start += kMost) {
    double meanAnomalies[kMost], eccentricities[kMost];
    int index[kMost];
    int n = 0;
    for (int k = start; k < count && k < start + kMost; ++k) {
      if (!elements[k].keplerPending) continue;
      // Skipped elements leave no gaps in the inputs, so index[n] leads solution n back to its
      // element.
      index[n] = k;
      meanAnomalies[n] = elements[k].eccentricAnomaly;
      eccentricities[n] = elements[k].eccentricity;
      ++n;
    }
    KeplerSolution solutions[kMost];
    solveKeplersWithTrig(meanAnomalies, eccentricities, solutions, n);
    for (int i = 0; i < n; ++i) {
      OrbitElements& el = elements[index[i]];
      el.eccentricAnomaly = solutions[i].eccentricAnomaly;
      // Stored with its angle, as the projection reuses it only while that equals eccentricAnomaly
      // bit for bit.
      el.eccentricAnomalyTrig =
          knownSinCos(solutions[i].eccentricAnomaly, solutions[i].sinE, solutions[i].cosE);
      el.keplerPending = false;
    }
  }
}

}  // namespace saturnchart
