// SPDX-License-Identifier: GPL-3.0-or-later
// Saturn's apparent geometry from the Earth: distance, light time, ring tilt,
// the Sun's direction in Saturn's pole frame, position angle of the pole and
// the magnitude term; and the turn from Earth-view to chart offsets.
#pragma once
#include "ephemeris/planet_positions.h"

namespace saturnchart {

struct SaturnState {
  double distance = 0;        // Earth to Saturn, AU
  double lightTime = 0;       // Julian centuries
  double earthLongitude = 0;  // U, Earth seen from Saturn in Saturn's pole frame, rad 0..2pi
  double earthLatitude = 0;   // B, Earth above the ring plane, rad (north positive)
  double sunLongitude = 0;    // U', rad 0..2pi
  double sunLatitude = 0;     // B', rad
  double poleAngle = 0;       // P, position angle of the north pole, north through east, rad 0..2pi
  double magnitudeOffset = 0;  // 5 log10(r * distance), magnitudes
};

SaturnState computeSaturnState(const PlanetPositions& positions);

struct SkyOffset {
  double u = 0;  // toward celestial west (north up) or east (south up)
  double v = 0;  // toward celestial north (north up) or south (south up)
};

// Earth-view (a along the projected equator, b along the projected pole) to
// chart offsets, turned by the pole angle P and by kPi when south is up.
// Same unit in and out.
SkyOffset orientToSky(double a, double b, double poleAngle, bool southUp);

// The same from the polar form (polarAngle) of (a, b).
SkyOffset turnPolarToSky(const Polar& earthView, double poleAngle, bool southUp);

}  // namespace saturnchart
