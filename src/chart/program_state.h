// SPDX-License-Identifier: GPL-3.0-or-later
// The one process-wide state of the program: clock, date, view, geometry,
// moons, markers, tables and settings, plus the platform it draws on.
#pragma once
#include <cstdint>
#include <string>

#include "base/constants.h"
#include "base/model_choice.h"
#include "calendar/calendar.h"
#include "calendar/time_zones.h"
#include "chart/host.h"
#include "display/chart_records.h"
#include "ephemeris/erfa_planets.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "ephemeris/site_altitudes.h"
#include "moons/orbit_elements.h"
#include "moons/projection.h"
#include "moons/time_args.h"
#include "settings/settings_files.h"

namespace saturnchart {

struct MoonLookahead;  // chart/moon_lookahead.h

struct SimClock {
  double t = 0;          // Julian centuries from JD 2451545.0
  double step = 0;       // Julian centuries per step, may be negative or 0
  double lastFullT = 0;  // t when the last full step was chosen
  double stepCount = 0;  // steps since program start, never reset
};

struct ProgramState {
  SimClock clock;
  CivilDate date;        // of the current time
  double julianDay = 0;  // of the current time
  ViewSettings view;
  FieldBox box;
  PlanetPositions planets;
  SaturnState saturn;
  MoonTimeArgs timeArgs;
  MoonState moons[kMoonCount];
  RingPlaneOfDate ringPlane;
  MarkerState markers;
  MoonTable moonTable;
  EyepieceList eyepieces;
  ModelChoice model = ModelChoice::Spec;
  bool timeIsTT = false;          // SimClock.t counts TT, not UT (accurate model only)
  EphemerisCache ephemerisCache;  // accurate model: Earth and Saturn nodes
  // The observer's site, when given: the overlay shows Saturn's and the
  // Sun's altitudes above its horizon.
  bool siteGiven = false;
  ObserverSite site;
  // Those altitudes at julianDay, from every step (computeStepAltitudes,
  // chart/step_altitudes.h); altitudesKnown is false without a site and
  // outside the years the ephemeris gives them for.
  bool altitudesKnown = false;
  SiteAltitudes altitudes;
  // Whether the steps compute them; a front end that shows no overlay (the
  // headless runner without --overlay-png) leaves them out.
  bool altitudesWanted = true;
  // A zone, when given: the overlay shows the chart's instant in its local
  // time too.
  bool zoneGiven = false;
  TimeZone zone;
  // The eyepiece view last chosen: its true field (true arc seconds) and the
  // scale it set; it is shown while the scale stays so (0: none chosen).
  double eyepieceFieldArcsec = 0;
  double eyepieceScale = 0;
  Platform* platform = nullptr;
  // When set, the light steps take their moons from this worker where it
  // has computed them already (the same numbers); owned by the caller.
  MoonLookahead* lookahead = nullptr;
};

// Start-up: constants and built-in tables into a fresh state (no files read).
void initProgramState(ProgramState& state, Platform& platform);

}  // namespace saturnchart
