// SPDX-License-Identifier: GPL-3.0-or-later
#include "identify/predicted_sky.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "base/fatal_error.h"
#include "base/julian_day.h"
#include "display/chart_records.h"
#include "ephemeris/delta_t.h"
#include "moons/moon_index.h"
#include "moons/sky_at_instant.h"
#include "stars/star_field.h"

namespace saturnchart {

double saturnMagnitude(const SaturnState& saturn) {
  constexpr double kRadToDeg = 57.295779513082320876;
  double du = std::fabs(saturn.sunLongitude - saturn.earthLongitude) * kRadToDeg;
  // Longitudes of 359 and 1 degrees differ by 358 here, which folds to 2.
  if (du > 180) du = 360 - du;
  const double sinB = std::sin(std::fabs(saturn.earthLatitude));
  return -8.88 + saturn.magnitudeOffset + 0.044 * du - 2.60 * sinB + 1.25 * sinB * sinB;
}

// Without a positive hip number the position serves as the name; the forced sign of the
// declination keeps the two numbers apart.
std::string starName(const FieldStar& star) {
  char text[64];
  if (star.hip > 0)
    std::snprintf(text, sizeof text, "HIP %d", star.hip);
  else
    std::snprintf(text, sizeof text, "J2000 %.4f%+.4f", star.raJ2000, star.decJ2000);
  return text;
}

// Throws FatalError when the instant is outside the chart's years. The moons go in first, in index
// order, so objects[k] is moon k; the stars follow, and nothing is sorted by brightness.
PredictedSky predictSky(ModelChoice model, double julianDayUT) {
  const double t = tOfJulianDay(julianDayUT);
  if (!chartCoversTime(t))
    throw FatalError{std::string("the photograph's instant must lie within the years ") +
                     kChartYearsRange};
  // As the tables take an instant: Saturn fresh, the ring plane of the
  // instant, north up, the flags evaluated; and the legend's magnitudes.
  SkySettings settings;
  settings.model = model;
  settings.ringPlane = initRingPlaneOfDate(t);
  settings.iapetusMagnitude = true;
  SkyAtInstant at;
  EphemerisCache cache;
  computeSkyAtInstant(settings, t, at, &cache);
  PredictedSky sky;
  sky.julianDayUT = julianDayUT;
  sky.saturn = at.saturn;
  sky.saturnV = saturnMagnitude(at.saturn);
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& m = at.moons[k];
    SkyObject o;
    o.name = moonName(k);
    o.moon = k;
    // Dividing by the distance makes the offset an angle: the same moonU at distance 10 gives nine
    // tenths of the angle at 9.
    o.westArcsec = m.moonU / at.saturn.distance;
    o.northArcsec = m.moonV / at.saturn.distance;
    const double magnitude =
        model == ModelChoice::Tass && k == kIapetus ? at.iapetusMagnitude : kMoonTable.magnitude[k];
    // The same offset enters Saturn's own magnitude, so moons and planet shift together.
    o.v = magnitude + at.saturn.magnitudeOffset;
    // A moon both occulted and eclipsed counts as behind the globe. Hidden moons stay in the list;
    // solvePlate passes over them.
    o.hidden = m.occulted ? ModelHidden::BehindGlobe
                          : (m.eclipsed ? ModelHidden::InShadow : ModelHidden::None);
    sky.objects.push_back(o);
  }
  // The field stars (the catalogue's, to V 11.5) within a degree: their
  // apparent offsets in the moons' axes.
  for (const FieldStar& star :
       fieldStars(utToTT(julianDayUT), kFieldStarRadiusArcsec, kFieldStarMagnitudeLimit, nullptr)) {
    SkyObject o;
    o.name = starName(star);
    o.kind = SkyObjectKind::Star;
    // Star offsets are already angles, so they are not divided by Saturn's distance.
    o.westArcsec = star.west;
    o.northArcsec = star.north;
    o.v = star.v;
    sky.objects.push_back(o);
  }
  return sky;
}

}  // namespace saturnchart
