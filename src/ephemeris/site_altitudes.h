// SPDX-License-Identifier: GPL-3.0-or-later
// Saturn and the Sun above the horizon of an observer's site: the
// topocentric altitudes of their centres, from ERFA, without atmospheric
// refraction.
#pragma once
#include "ephemeris/erfa_planets.h"

namespace saturnchart {

// A place on the Earth.
struct ObserverSite {
  double latitude = 0;   // geodetic latitude, degrees, north positive (WGS84)
  double longitude = 0;  // degrees, east positive
  double height = 0;     // metres above the WGS84 ellipsoid
};

// Altitudes above the site's horizon, degrees, positive up.
struct SiteAltitudes {
  double saturn = 0;  // Saturn's centre
  double sun = 0;     // the Sun's centre
  // Where the zenith lies seen from Saturn's centre on the sky: the
  // parallactic angle, degrees from north through east (-180 to 180; 0 when
  // Saturn crosses the meridian south of the zenith).
  double saturnParallacticAngle = 0;
};

// The altitudes at an instant given as a Julian day on the UT scale (taken as
// UT1; TT from deltaTSeconds). Both are observed places (light time, light
// deflection by the Sun, annual and diurnal aberration, precession-nutation
// IAU 2000B, the site's parallax) before refraction; polar motion is left out
// (under 0.5"). cache may be null (Earth, Sun and Saturn straight from ERFA)
// or one kept by the caller between calls.
SiteAltitudes siteAltitudes(double jdUT, const ObserverSite& site, EphemerisCache* cache);

// The instants for which the altitudes are given, Julian days (UT): the
// years 1000 to 3000, where ERFA's eraPlan94, Saturn's ephemeris outside
// DE405's span, holds.
constexpr double kSiteAltitudesFirstJulianDay = 2086302.5;
constexpr double kSiteAltitudesLastJulianDay = 2816787.5;

// Whether jdUT lies in that span (ends included).
inline bool siteAltitudesHold(double jdUT) {
  return jdUT >= kSiteAltitudesFirstJulianDay && jdUT <= kSiteAltitudesLastJulianDay;
}

// The fastest a body's altitude changes, degrees per second: the Earth's turn
// (15.041 degrees an hour) with a margin for the motion of the Sun and Saturn
// on the sky. Bounds the altitude between two instants.
constexpr double kAltitudeRateBound = 15.2 / 3600;

}  // namespace saturnchart
