// SPDX-License-Identifier: GPL-3.0-or-later
// Apparent geocentric places of the stars and of Saturn at an instant, and a
// star's offset from Saturn's centre on the sky.
//
// The chain is ERFA's for a star: the catalogue place carried by its proper
// motion to the date (linearly in the tangent plane, no parallax or radial
// velocity), the light's deflection by the Sun (eraLdsun) and the annual
// aberration of the Earth's barycentric motion (eraAb). Saturn takes the
// same deflection and aberration after its light time. Precession and
// nutation then turn star and Saturn alike; the offsets are kept in the
// J2000 (GCRS) axes, the axes in which the accurate model gives the moons'
// west and north, so stars and moons are drawn in one frame.
#pragma once
#include "ephemeris/erfa_planets.h"

namespace saturnchart {

// What the chain needs of the Earth at the instant.
struct ApparentFrame {
  double years = 0;           // Julian years of TT from J2000.0, for the proper motions
  Vec3 sunToEarth;            // unit vector, the heliocentric Earth (BCRS axes)
  double sunDistance = 0;     // Sun to Earth, AU
  Vec3 velocity;              // the Earth's barycentric velocity in units of c
  double inverseLorentz = 0;  // sqrt(1 - |velocity|^2)
};

// The frame of the sighting's instant (sight.jdTT); the Sun at that instant
// is carried from saturnTime along its velocity.
ApparentFrame apparentFrame(const SaturnSighting& sight);

// A star's apparent direction (unit vector, GCRS axes) from its J2000
// direction and its motion (radians per Julian year, tangent).
Vec3 apparentStarDirection(const Vec3& directionJ2000, const Vec3& motion,
                           const ApparentFrame& frame);

// Saturn's apparent direction (unit vector, GCRS axes) from its astrometric
// place (sight.saturnFromEarth).
Vec3 apparentSaturnDirection(const SaturnSighting& sight, const ApparentFrame& frame);

// A direction's offset from a centre, true arc seconds along the great
// circle: west and north at the centre (J2000 axes), and the separation
// (hypot of the two).
struct SkyArcOffset {
  double west = 0, north = 0;  // arc seconds
  double separation = 0;       // arc seconds
};
SkyArcOffset offsetFrom(const Vec3& centre, const Vec3& direction);

}  // namespace saturnchart
