// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/site_altitudes.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "base/angle_units.h"
#include "ephemeris/delta_t.h"

namespace saturnchart {

namespace {

constexpr double kJ2000 = 2451545.0;

void toArray(const Vec3& v, double a[3]) {
  a[0] = v.x;
  a[1] = v.y;
  a[2] = v.z;
}

// A body's observed place: altitude, degrees, and the parallactic angle at
// it, degrees (the position angle of the direction to the zenith, from north
// through east).
struct ObservedPlace {
  double altitude = 0;
  double parallacticAngle = 0;
};

// The observed place of a body seen in the direction of the vector fromSite
// (BCRS axes, any length: the body's place less the site's, light time
// already taken), with the star-independent parameters of the site.
ObservedPlace observedPlace(const Vec3& fromSite, bool deflect, eraASTROM& astrom) {
  double p[3], deflected[3], aberrated[3], cirs[3];
  toArray(unit(fromSite), p);
  if (deflect) {
    eraLdsun(p, astrom.eh, astrom.em, deflected);
  } else {
    eraCp(p, deflected);  // the Sun itself: no deflection of its own light
  }
  eraAb(deflected, astrom.v, astrom.em, astrom.bm1, aberrated);
  eraRxp(astrom.bpn, aberrated, cirs);
  double ri, di;
  eraC2s(cirs, &ri, &di);
  double azimuth, zenithDistance, hourAngle, declination, rightAscension;
  eraAtioq(eraAnp(ri), di, &astrom, &azimuth, &zenithDistance, &hourAngle, &declination,
           &rightAscension);
  ObservedPlace place;
  place.altitude = 90.0 - zenithDistance * kDegreesPerRadian;
  // tan q = sin h / (tan phi cos dec - sin dec cos h), phi the geodetic
  // latitude (given by its sine and cosine), h and dec observed.
  place.parallacticAngle =
      std::atan2(std::sin(hourAngle) * astrom.cphi,
                 astrom.sphi * std::cos(declination) -
                     astrom.cphi * std::sin(declination) * std::cos(hourAngle)) *
      kDegreesPerRadian;
  return place;
}

}  // namespace

SiteAltitudes siteAltitudes(double jdUT, const ObserverSite& site, EphemerisCache* cache) {
  const double jdTT = jdUT + deltaTSeconds(jdUT) / 86400.0;
  const double tt2 = jdTT - kJ2000, ut2 = jdUT - kJ2000;

  const SolarSystemState now = solarSystemAt(jdTT, cache);
  double ebpv[2][3], ehp[3];
  toArray(now.earth.position, ebpv[0]);
  toArray(now.earth.velocity, ebpv[1]);
  toArray(sub(now.earth.position, now.sun.position), ehp);
  double x, y, s;
  eraXys00b(kJ2000, tt2, &x, &y, &s);
  eraASTROM astrom;
  // No polar motion; refraction constants 0.
  eraApco(kJ2000, tt2, ebpv, ehp, x, y, s, eraEra00(kJ2000, ut2),
          site.longitude / kDegreesPerRadian, site.latitude / kDegreesPerRadian, site.height, 0, 0,
          eraSp00(kJ2000, tt2), 0, 0, &astrom);
  const Vec3 siteAt{astrom.eb[0], astrom.eb[1], astrom.eb[2]};  // barycentric, AU

  // Saturn where its light seen from the Earth's centre left it: the site's
  // own light time differs by under 0.03 s.
  const SaturnSighting sight = sightSaturn(jdTT, cache);
  SiteAltitudes result;
  const ObservedPlace saturn = observedPlace(sub(sight.saturn.position, siteAt), true, astrom);
  result.saturn = saturn.altitude;
  result.saturnParallacticAngle = saturn.parallacticAngle;

  // The Sun, where its light left it (some 499 s earlier).
  const double perAu = lightTimePerAu();
  Vec3 sun = now.sun.position;
  for (int i = 0; i < 2; ++i)
    sun = sub(now.sun.position, scale(now.sun.velocity, norm(sub(sun, siteAt)) * perAu));
  result.sun = observedPlace(sub(sun, siteAt), false, astrom).altitude;
  return result;
}

}  // namespace saturnchart
