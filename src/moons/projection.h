// SPDX-License-Identifier: GPL-3.0-or-later
// Moons and their shadows on the sky plane, and the occultation, eclipse and
// shadow-on-globe states. Lengths in arc seconds at unit distance.
#pragma once
#include <cstdint>

#include "base/constants.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/orbit_elements.h"

namespace saturnchart {

struct MoonState {
  double moonU = 0, moonV = 0;      // chart offsets: west, north (negated when south is up)
  double depth = 0;                 // Earth view, positive toward the Earth
  double equatorOffset = 0;         // Earth view, along the projected equator
  double poleOffset = 0;            // Earth view, along the projected pole
  double sunDepth = 0;              // Sun view, positive toward the Sun
  double sunX = 0, sunY = 0;        // Sun view, along equator and pole
  double shadowU = 0, shadowV = 0;  // chart offsets of the shadow point
  int16_t occulted = 0;
  int16_t eclipsed = 0;
  int16_t shadowOnGlobe = 0;
};

// The moon's position in the fixed ecliptic frame (arc seconds at unit
// distance) from its elements on the ring plane: the first stage of
// projectMoon.
Vec3 ringPlaneToEcliptic(const OrbitElements& elements);

// Fills every field of state except the three flags.
void projectMoon(int k, const OrbitElements& elements, const SaturnState& saturn, bool southUp,
                 MoonState& state);

// projectMoon for k = 0 to 8, giving the same numbers; each step of the
// chain is taken for all nine moons before the next, which lets the
// processor overlap the work of neighbouring moons.
void projectMoons(const OrbitElements elements[kMoonCount], const SaturnState& saturn, bool southUp,
                  MoonState states[kMoonCount]);

// Inside the fixed globe ellipse (82.73 along x, 73.82 along y)?
bool insideGlobeEllipse(double x, double y);

// Recomputes the three flags from the state's offsets.
void updateEventStates(MoonState& state);

}  // namespace saturnchart
