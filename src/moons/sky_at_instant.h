// SPDX-License-Identifier: GPL-3.0-or-later
// The sky at an instant: Saturn's geometry and the nine moons with their
// event flags, in either model, Saturn computed once. The chart's steps and
// every table reach the models through here; it knows nothing of a chart,
// a screen or a step.
#pragma once
#include <string>

#include "base/constants.h"
#include "base/model_choice.h"
#include "ephemeris/erfa_planets.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/orbit_elements.h"
#include "moons/projection.h"
#include "moons/time_args.h"

namespace saturnchart {

// The years the sky is computed for: -50000 January 1, 0 h UT, up to 50001
// January 1, 0 h. The polynomial elements of Earth and Saturn have lost all
// meaning long before; beyond about -64000 and 80000 Saturn's eccentricity
// passes 1 and no position can be computed at all.
constexpr int kFirstChartYear = -50000;
constexpr int kLastChartYear = 50000;
// "-50000 to 50000", for the messages.
extern const char* const kChartYearsRange;
// "THE CHART COVERS THE YEARS -50000 TO 50000", for the chart's messages.
extern const std::string kChartYearsText;
// t in Julian centuries from JD 2451545.0 within those years; false for NaN.
bool chartCoversTime(double t);

// What the sky depends on besides the instant.
struct SkySettings {
  ModelChoice model = ModelChoice::Spec;
  bool timeIsTT = false;          // t counts TT, not UT (accurate model only)
  RingPlaneOfDate ringPlane;      // built-in model: the ring plane the moons are taken on
  bool southUp = false;           // the chart offsets turned for south up
  bool eventFlags = true;         // the three flags evaluated (else left as they are)
  bool iapetusMagnitude = false;  // accurate model: Iapetus's magnitude wanted too
};

// One evaluation. Fields a model does not fill keep their values.
struct SkyAtInstant {
  PlanetPositions planets;  // built-in model: Earth and Saturn at t
  SaturnState saturn;
  MoonTimeArgs timeArgs;  // built-in model: the moons' time arguments
  MoonState moons[kMoonCount];
  double iapetusMagnitude = 0;  // accurate model, when asked: accurateIapetusMagnitude at t
};

// Saturn fresh at t (Julian centuries from JD 2451545.0), then the nine
// moons with that geometry. cache: the accurate model's Earth and Saturn
// nodes, kept by the caller from call to call (may be null).
void computeSkyAtInstant(const SkySettings& settings, double t, SkyAtInstant& sky,
                         EphemerisCache* cache);

// The built-in models' nine moons at t with Saturn's geometry given (that of
// t, or of the chart's last full step) and Saturn's orbit (node and
// inclination on the J2000 ecliptic, rad): the time arguments, the nine
// orbits with their Kepler equations solved side by side, the nine
// projections side by side, then the flags when eventFlags.
void computeBuiltInMoons(const SaturnState& saturn, const RingPlaneOfDate& ringPlane,
                         double saturnNode, double saturnInclination, bool southUp, bool eventFlags,
                         double t, MoonTimeArgs& timeArgs, MoonState moons[kMoonCount]);

}  // namespace saturnchart
