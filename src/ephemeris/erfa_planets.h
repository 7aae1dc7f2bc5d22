// SPDX-License-Identifier: GPL-3.0-or-later
// Earth and Sun from ERFA, Saturn from JPL's DE405 (ephemeris/de405_saturn.h)
// within its span and from ERFA's eraPlan94 outside it, and Saturn as seen
// from the Earth with its light time. Axes: J2000 mean equator and equinox
// (eraEpv00 and DE405 give BCRS/ICRF axes and eraPlan94 the J2000 dynamical
// frame; they differ by some 0.02", which is left alone). Saturn is the
// barycentre of its system (Titan pulls Saturn's centre up to some 290 km,
// 0.05", from it; left alone). Positions in AU, velocities in AU per day, instants as
// Julian days on the TT scale (used as TDB: the two differ by under 2 ms).
#pragma once
#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

struct BodyState {
  Vec3 position;  // AU
  Vec3 velocity;  // AU/day
};

// The three bodies at one instant.
struct SolarSystemState {
  BodyState earth;   // barycentric, from eraEpv00
  BodyState sun;     // barycentric: eraEpv00's barycentric less heliocentric Earth
  BodyState saturn;  // heliocentric: DE405's barycentric less sun, or eraPlan94 outside DE405
};

// The same straight from ERFA (about 65 us, nearly all of it eraEpv00).
SolarSystemState solarSystemAt(double jdTT);

// Spacing of the nodes of EphemerisCache, days.
constexpr double kEphemerisNodeDays = 2.0;

// Nodes of solarSystemAt every kEphemerisNodeDays of TT (on a fixed grid of
// Julian days, so a value never depends on what was asked before), with a
// cubic Hermite curve through the positions and velocities of the two nodes
// around an instant. Off the direct values by under 2 km for the Earth and
// far less for the Sun and Saturn. Owned by the caller; starts empty.
struct EphemerisCache {
  static constexpr int kSlots = 4;
  long long node[kSlots] = {0, 0, 0, 0};  // node number: Julian day / kEphemerisNodeDays
  bool filled[kSlots] = {false, false, false, false};
  SolarSystemState state[kSlots];
  long long evaluations = 0;  // nodes computed so far
};

// From the cache, or straight from ERFA when cache is null.
SolarSystemState solarSystemAt(double jdTT, EphemerisCache* cache);

// Saturn as seen from the Earth at an instant.
struct SaturnSighting {
  double jdTT = 0;           // the instant of observation
  double saturnTime = 0;     // jdTT less the light time: when the light left Saturn, JD TT
  double lightTimeDays = 0;  // days
  BodyState earth;           // barycentric, at jdTT
  BodyState saturn;          // barycentric, at saturnTime
  BodyState sun;             // barycentric, at saturnTime
  Vec3 saturnHeliocentric;   // at saturnTime
  Vec3 saturnFromEarth;      // astrometric: saturn.position - earth.position, AU
};

// Iterates the light time until it settles to 1e-12 day. With a cache only
// the nodes come from the ephemerides; without one, eraEpv00 is called once
// (the Sun at saturnTime is carried back from jdTT along its velocity, which
// is off by a few metres) and Saturn is evaluated once for each round of the
// iteration (DE405's position and velocity; outside its span eraPlan94 three
// times, the position and two more for a central difference: eraPlan94's
// own velocity leaves out the rates of its perturbations, some 10 m/s).
SaturnSighting sightSaturn(double jdTT, EphemerisCache* cache);

// Light time for a distance, days per AU.
double lightTimePerAu();

}  // namespace saturnchart
