// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/sky_at_instant.h"

#include <cctype>

#include "base/julian_day.h"
#include "calendar/calendar.h"
#include "moons/accurate_model.h"
#include "moons/moon_models.h"

namespace saturnchart {

namespace {

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const char* const kChartYearsRange = "-50000 to 50000";
const std::string kChartYearsText =
    "THE CHART COVERS THE YEARS " + upperCase(std::string(kChartYearsRange));

bool chartCoversTime(double t) {
  static const double earliest = dateToJulianDay(1, 1, kFirstChartYear, 0).t;
  static const double end = dateToJulianDay(1, 1, kLastChartYear + 1, 0).t;
  return t >= earliest && t < end;
}

void computeBuiltInMoons(const SaturnState& saturn, const RingPlaneOfDate& ringPlane,
                         double saturnNode, double saturnInclination, bool southUp, bool eventFlags,
                         double t, MoonTimeArgs& timeArgs, MoonState moons[kMoonCount]) {
  timeArgs = computeMoonTimeArgs(t, saturn.lightTime);
  // Each moon's model, projection and event states depend only on its own
  // numbers: the nine orbits, their Kepler equations solved side by side
  // (solvePendingKepler, the numbers of each model's own solution), then the
  // nine projections side by side (projectMoons, the numbers of
  // projectMoon), then the flags give what taking the moons one after
  // another gives.
  // Each record made in its place (not made and then copied).
  const auto orbit = [&](int k) {
    return moonOrbit(k, t, timeArgs, ringPlane, saturnNode, saturnInclination, Kepler::Leave);
  };
  static_assert(kMoonCount == 9, "one orbit per moon");
  OrbitElements elements[kMoonCount] = {orbit(0), orbit(1), orbit(2), orbit(3), orbit(4),
                                        orbit(5), orbit(6), orbit(7), orbit(8)};
  solvePendingKepler(elements, kMoonCount);
  projectMoons(elements, saturn, southUp, moons);
  if (eventFlags)
    for (int k = 0; k < kMoonCount; ++k) updateEventStates(moons[k]);
}

void computeSkyAtInstant(const SkySettings& settings, double t, SkyAtInstant& sky,
                         EphemerisCache* cache) {
  if (settings.model == ModelChoice::Tass) {
    computeAccurateModel(julianDayOfT(t), settings.timeIsTT, settings.southUp, settings.eventFlags,
                         sky.saturn, sky.moons, cache,
                         settings.iapetusMagnitude ? &sky.iapetusMagnitude : nullptr);
    return;
  }
  sky.planets = computePlanetPositions(t);
  sky.saturn = computeSaturnState(sky.planets);
  const PlanetElements& saturnOrbit = sky.planets.elements[kPlanetSaturn];
  computeBuiltInMoons(sky.saturn, settings.ringPlane, saturnOrbit.node, saturnOrbit.inclination,
                      settings.southUp, settings.eventFlags, t, sky.timeArgs, sky.moons);
}

}  // namespace saturnchart
