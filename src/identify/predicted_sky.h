// SPDX-License-Identifier: GPL-3.0-or-later
// What the sky around Saturn holds at an instant: each moon's (and field
// star's) offset from Saturn's centre, its magnitude and whether it can be
// seen at all, from the models the tables use.
#pragma once
#include <string>
#include <vector>

#include "base/model_choice.h"
#include "ephemeris/saturn_geometry.h"

namespace saturnchart {

enum class SkyObjectKind { Moon, Star };

// Why a moon cannot be seen, from the model alone.
enum class ModelHidden { None, BehindGlobe, InShadow };

struct SkyObject {
  std::string name;  // "Titan", a star's designation
  SkyObjectKind kind = SkyObjectKind::Moon;
  int moon = -1;           // moon index 0..8, -1 for a star
  double westArcsec = 0;   // offset from Saturn's centre toward the west, arc seconds
  double northArcsec = 0;  // toward the north, arc seconds
  double v = 0;            // visual magnitude
  ModelHidden hidden = ModelHidden::None;
};

constexpr double kFieldStarRadiusArcsec = 3600;  // the stars looked for, around Saturn
constexpr double kFieldStarMagnitudeLimit = 11.5;

struct FieldStar;  // stars/star_field.h

// "HIP 12345", or for a Tycho star its J2000 place "J2000 123.4567+12.3456"
// (degrees).
std::string starName(const FieldStar& star);

struct PredictedSky {
  double julianDayUT = 0;
  SaturnState saturn;
  double saturnV = 0;  // Saturn's visual magnitude with its rings
  std::vector<SkyObject> objects;
};

// The nine moons at the instant julianDayUT (UT) with the given model:
// astrometric J2000 offsets as the ephemeris table gives them, north up;
// then the field stars (stars/star_field.h) in the same axes.
// Throws FatalError when the instant lies outside the years the chart covers.
PredictedSky predictSky(ModelChoice model, double julianDayUT);

// Saturn's visual magnitude with its rings (the Explanatory Supplement's
// form): 5 log10(r distance) from saturn.magnitudeOffset, the ring tilt B
// and the difference of the Sun's and the Earth's longitudes U' - U.
double saturnMagnitude(const SaturnState& saturn);

}  // namespace saturnchart
