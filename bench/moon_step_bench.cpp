// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the moon computation and one full-step Saturn computation.
#include <benchmark/benchmark.h>

#include "base/constants.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/moon_models.h"
#include "moons/projection.h"
#include "moons/time_args.h"

namespace saturnchart {

namespace {

constexpr double kBenchT = 0.24;  // 2024 January, Julian centuries from J2000.0

// Planets, Saturn, ring plane and elements are computed once at kBenchT, outside the timed loop,
// so only the moons' work is measured. They stay fixed while t moves on: after 1,000,000
// iterations t is 0.1 centuries, ten years, past them.
void BM_MoonStep(benchmark::State& st) {
  const PlanetPositions planets = computePlanetPositions(kBenchT);
  const SaturnState saturn = computeSaturnState(planets);
  const RingPlaneOfDate ring = initRingPlaneOfDate(kBenchT);
  const PlanetElements& elements = planets.elements[kPlanetSaturn];
  // Kept across iterations, so each step works on the entries the step before left.
  MoonState moons[kMoonCount];
  double t = kBenchT;
  const double step = 1e-7;  // about five minutes of simulated time
  for (auto _ : st) {
    t += step;
    const MoonTimeArgs args = computeMoonTimeArgs(t, saturn.lightTime);
    for (int k = 0; k < kMoonCount; ++k) {
      const OrbitElements orbit = moonOrbit(k, t, args, ring, elements.node, elements.inclination);
      projectMoon(k, orbit, saturn, false, moons[k]);
      updateEventStates(moons[k]);
    }
    // Together with the clobber below, makes the compiler really store the nine results.
    benchmark::DoNotOptimize(moons);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MoonStep);

void BM_SaturnFullStep(benchmark::State& st) {
  double t = kBenchT;
  for (auto _ : st) {
    // 1e-7 * 36525 * 86400 = 315.6 seconds; a new t each time keeps the work from being hoisted
    // out of the loop.
    t += 1e-7;
    const PlanetPositions planets = computePlanetPositions(t);
    SaturnState saturn = computeSaturnState(planets);
    benchmark::DoNotOptimize(saturn);
  }
}
BENCHMARK(BM_SaturnFullStep);

}  // namespace

}  // namespace saturnchart
