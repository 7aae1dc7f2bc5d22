// SPDX-License-Identifier: GPL-3.0-or-later
// The accurate model: Earth and Saturn from ERFA with Saturn's light time,
// the eight major moons from TASS 1.7, each at its own light-time instant,
// and Phoebe from its built-in model. It fills the same SaturnState and
// MoonState records as the built-in models, so that everything drawn from
// them works unchanged.
//
// Frames. Saturn's pole frame is built like the built-in one (z to the pole,
// y in the Earth's equator 90 degrees east of the pole's right ascension) but
// on the pole that TASS fixes (RA 40.58857, Dec 83.53822 deg, J2000). U, B,
// U', B' and P mean what they mean in the built-in model; P is counted from
// the J2000 north through east at Saturn's astrometric place.
//
// Offsets. moonU, moonV, shadowU, shadowV are astrometric J2000 offsets from
// Saturn's centre (west and north; both negated when south is up) in arc
// seconds times the distance in AU, i.e. arc seconds at unit distance.
// equatorOffset and poleOffset are the same offsets before the turn by P, so
// they include the perspective of each moon's depth; depth, sunDepth, sunX
// and sunY are plain lengths (arc seconds at unit distance) along the axes of
// the Earth-view and Sun-view frames.
//
// Globe. The flags are decided on Saturn's oblate globe (equatorial radius
// 60268 km, polar 54364 km): occulted when the line from the moon to the
// Earth meets it, eclipsed when the line from the moon to the Sun meets it,
// shadow on the globe when the sunlight past the moon meets it. The Sun's
// direction at Saturn includes the aberration of Saturn's motion (about 7").
// The shadow point is where that sunlight first meets the globe; when it
// misses, it is the point of the plane through Saturn's centre across the
// sunlight, as in the built-in model.
//
// Light time. Saturn's is iterated (ERFA); for each moon the light time to it
// is iterated with the theory's position at Saturn's instant carried along
// the moon's and Saturn's velocities (the moons' instants differ from
// Saturn's by at most 12 s for Iapetus, 45 s for Phoebe; the second-order
// remainder is under 1 m). Phoebe's built-in model is taken at Saturn's
// light-time instant on the TT scale and its own motion over the difference
// is left out (under 80 km).
#pragma once
#include "base/constants.h"
#include "ephemeris/erfa_planets.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/projection.h"

namespace saturnchart {

constexpr double kSaturnEquatorialRadiusKm = 60268.0;
constexpr double kSaturnPolarRadiusKm = 54364.0;

// What one evaluation used, for a table of results.
struct AccurateStep {
  double jdTT = 0;                   // the instant, Julian day TT
  double jdUT = 0;                   // the same instant, Julian day UT
  double deltaT = 0;                 // TT - UT, seconds
  double saturnTime = 0;             // when the light seen left Saturn's centre, JD TT
  double moonTime[kMoonCount] = {};  // when the light seen left each moon, JD TT
};

// Iapetus's magnitude at unit distance from the Sun and the Earth at the
// instant's phase angle, V(1,alpha), at the instant jd (TT when jdIsTT, else
// UT): the light curve of its two faces and their phase slopes
// (moons/iapetus_light_curve.h) at its orbital longitude seen from the Earth
// and the angle between the Sun and the Earth seen from Iapetus, from the
// theory at Saturn's light-time instant. cache as below.
double accurateIapetusMagnitude(double jd, bool jdIsTT, EphemerisCache* cache);

// Saturn and the nine moons at the instant jd, a Julian day on the TT scale
// when jdIsTT, else on the UT scale (turned into TT by utToTT). Fills saturn
// whole and every field of moons[0..8]; the three flags only when
// updateFlags (else they keep their values). cache may be null (every value
// straight from ERFA, some 80 us more per call) or a cache kept by the
// caller from call to call. When iapetusMagnitude is given it receives
// accurateIapetusMagnitude of the instant, from the same Saturn and theory.
// Saturn and the theory are evaluated once.
AccurateStep computeAccurateModel(double jd, bool jdIsTT, bool southUp, bool updateFlags,
                                  SaturnState& saturn, MoonState moons[kMoonCount],
                                  EphemerisCache* cache, double* iapetusMagnitude = nullptr);

// Does the ray from a point along a direction meet Saturn's oblate globe?
// Both in Saturn's pole frame (z to the pole), point in km from Saturn's
// centre, direction of any length. A point inside the globe counts as met;
// a ray that only grazes the surface does not. When met and hit is given,
// it receives the first point where the ray reaches the surface (the point
// itself when inside), km.
bool rayMeetsGlobe(const Vec3& point, const Vec3& direction, Vec3* hit = nullptr);

// The apparent semi-axes of the globe seen from latitude b (rad) above the
// equator, arc seconds at unit distance: along the projected equator and
// along the projected pole.
struct GlobeOutline {
  double equatorial = 0;
  double polar = 0;
};
GlobeOutline apparentGlobe(double latitude);

}  // namespace saturnchart
