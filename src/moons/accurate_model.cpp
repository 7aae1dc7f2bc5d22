// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/accurate_model.h"

#include <cmath>

#include "base/angle_units.h"
#include "base/julian_day.h"
#include "base/sine_cosine.h"
#include "ephemeris/delta_t.h"
#include "moons/iapetus_light_curve.h"
#include "moons/moon_index.h"
#include "moons/moon_models.h"
#include "moons/tass17.h"
#include "moons/time_args.h"

namespace saturnchart {

namespace {

constexpr double kFiveOverLn10 = 2.171472409;  // as in the built-in model

Mat3 transpose(const Mat3& m) {
  Mat3 t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.m[i][j] = m.m[j][i];
  return t;
}

double turn(double a) {  // into 0..2pi
  return a < 0 ? a + 2 * kPiFull : a;
}

// A frame with x toward the unit vector d (given in Saturn's pole frame), y
// along increasing longitude, z along increasing latitude: the built-in
// directionMatrix(longitude, latitude) of d, without going through angles.
Mat3 viewMatrix(const Vec3& d) {
  const double cb = std::sqrt(d.x * d.x + d.y * d.y);
  return directionMatrixFromTrig(d.x / cb, d.y / cb, cb, d.z);
}

struct Frames {
  Mat3 pole;  // equatorial J2000 to Saturn's pole frame
};

const Frames& frames() {
  static const Frames f = [] {
    Frames r;
    const Vec3 z = tassPoleEquatorial();
    const double cd = std::sqrt(z.x * z.x + z.y * z.y);
    const double ca = z.x / cd, sa = z.y / cd, sd = z.z;
    r.pole.m[0][0] = sd * ca;
    r.pole.m[0][1] = sd * sa;
    r.pole.m[0][2] = -cd;
    r.pole.m[1][0] = -sa;
    r.pole.m[1][1] = ca;
    r.pole.m[1][2] = 0;
    r.pole.m[2][0] = cd * ca;
    r.pole.m[2][1] = cd * sa;
    r.pole.m[2][2] = sd;
    return r;
  }();
  return f;
}

// Phoebe's built-in orbit at TT Julian day jd, equatorial J2000, AU.
Vec3 phoebePosition(double jd, double lightTimeCenturies) {
  const double t = tOfJulianDay(jd);
  const MoonTimeArgs args = computeMoonYearArgs(t, lightTimeCenturies);  // Phoebe reads only years
  const Vec3 ecliptic = ringPlaneToEcliptic(phoebeOrbit(args));
  return scale(eclipticToEquatorial(ecliptic, kObliquity), 1 / kArcsecPerRadian);
}

struct Sky {
  Mat3 earthView;     // pole frame to Earth view
  Mat3 sunView;       // pole frame to Sun view
  double distance;    // AU
  double cosP, sinP;  // of the turn to the chart, south-up included
};

// Earth-view coordinates of a point r (pole frame, AU, from Saturn's centre)
// to its offsets before and after the turn, with perspective.
void skyOffsets(const Sky& sky, const Vec3& r, double& depth, double& a, double& b, double& u,
                double& v) {
  const Vec3 e = multiplyRows(sky.earthView, r);
  const double f = sky.distance / (sky.distance - e.x) * kArcsecPerRadian;
  depth = e.x * kArcsecPerRadian;
  a = e.y * f;
  b = e.z * f;
  u = a * sky.cosP - b * sky.sinP;
  v = a * sky.sinP + b * sky.cosP;
}

}  // namespace

bool rayMeetsGlobe(const Vec3& point, const Vec3& direction, Vec3* hit) {
  // Stretch z by a / b so that the globe becomes a sphere of radius a.
  const double a = kSaturnEquatorialRadiusKm;
  const double k = kSaturnEquatorialRadiusKm / kSaturnPolarRadiusKm;
  const Vec3 p{point.x, point.y, point.z * k};
  const Vec3 d{direction.x, direction.y, direction.z * k};
  const double dd = dot(d, d), pd = dot(p, d), c = dot(p, p) - a * a;
  if (c <= 0) {
    if (hit) *hit = point;
    return true;
  }
  if (pd >= 0) return false;  // heading away
  const double disc = pd * pd - dd * c;
  if (disc <= 0) return false;  // misses, or only grazes
  if (hit) *hit = add(point, scale(direction, (-pd - std::sqrt(disc)) / dd));
  return true;
}

GlobeOutline apparentGlobe(double latitude) {
  const double a = kSaturnEquatorialRadiusKm / kAuKm * kArcsecPerRadian;
  const double b = kSaturnPolarRadiusKm / kAuKm * kArcsecPerRadian;
  const SinCos t = sineAndCosine(latitude);
  const double c = t.cosine, s = t.sine;
  return {a, std::sqrt(b * b * c * c + a * a * s * s)};
}

namespace {

// Saturn at an instant: its geometry, and what the moons are seen with.
struct SaturnView {
  AccurateStep step;  // the times (moonTime left for the moons)
  SaturnSighting sight;
  Vec3 g;            // Saturn from the Earth, equatorial J2000, AU
  Vec3 q;            // direction of the Sun from Saturn, pole frame
  double perAu = 0;  // light time, days per AU
  Sky sky;
};

SaturnView viewSaturn(double jd, bool jdIsTT, bool southUp, SaturnState& saturn,
                      EphemerisCache* cache) {
  SaturnView view;
  AccurateStep& step = view.step;
  step.jdUT = jdIsTT ? ttToUT(jd) : jd;
  step.deltaT = deltaTSeconds(step.jdUT);
  step.jdTT = jdIsTT ? jd : jd + step.deltaT / 86400.0;

  view.sight = sightSaturn(step.jdTT, cache);
  const SaturnSighting& sight = view.sight;
  step.saturnTime = sight.saturnTime;
  const Mat3& pole = frames().pole;
  const Vec3& g = view.g = sight.saturnFromEarth;
  const double distance = norm(g);
  const double perAu = view.perAu = lightTimePerAu();  // days per AU
  const double c = 1 / perAu;                          // AU per day

  const Vec3 w = unit(multiplyRows(pole, scale(g, -1)));  // the Earth seen from Saturn
  saturn.distance = distance;
  saturn.lightTime = sight.lightTimeDays / 36525;
  saturn.earthLatitude = std::atan(w.z / std::sqrt(w.x * w.x + w.y * w.y));
  saturn.earthLongitude = turn(std::atan2(w.y, w.x));

  // The Sun seen from Saturn: where its light left it, shifted by the
  // aberration of Saturn's barycentric motion.
  const Vec3 toSun = sub(sight.sun.position, sight.saturn.position);
  const double sunLight = norm(toSun) * perAu;
  const Vec3 sunThen = sub(sight.sun.position, scale(sight.sun.velocity, sunLight));
  const Vec3 sunDir =
      unit(add(unit(sub(sunThen, sight.saturn.position)), scale(sight.saturn.velocity, 1 / c)));
  const Vec3& q = view.q = multiplyRows(pole, sunDir);
  saturn.sunLatitude = std::atan(q.z / std::sqrt(q.x * q.x + q.y * q.y));
  saturn.sunLongitude = turn(std::atan2(q.y, q.x));
  saturn.magnitudeOffset = std::log(norm(sight.saturnHeliocentric) * distance) * kFiveOverLn10;

  Sky& sky = view.sky;
  sky.earthView = viewMatrix(w);
  sky.sunView = viewMatrix(q);
  sky.distance = distance;
  const Vec3 north{pole.m[0][2], pole.m[1][2], pole.m[2][2]};  // J2000 north, pole frame
  const Vec3 n = multiplyRows(sky.earthView, north);
  saturn.poleAngle = turn(std::atan2(n.y, n.z));
  const double turnAngle = saturn.poleAngle + (southUp ? kPiFull : 0.0);
  const SinCos turnTrig = sineAndCosine(turnAngle);
  sky.cosP = turnTrig.cosine;
  sky.sinP = turnTrig.sine;
  return view;
}

// Iapetus's magnitude V(1, alpha) from the theory at Saturn's instant, with
// Saturn as seen in view.
double iapetusMagnitudeSeen(const SaturnView& view, const TassResult& tass) {
  const Vec3& p = tass.position[kIapetus];  // from Saturn, equatorial J2000, AU
  const Vec3 toEarth = sub(scale(view.g, -1), p);
  const Vec3 toSun = sub(sub(view.sight.sun.position, view.sight.saturn.position), p);
  return iapetusMagnitudeAtPhase(
      orbitalLongitudeSeenFrom(p, tass.velocity[kIapetus], scale(view.g, -1)),
      phaseAngleDegrees(toSun, toEarth));
}

}  // namespace

double accurateIapetusMagnitude(double jd, bool jdIsTT, EphemerisCache* cache) {
  SaturnState saturn;
  const SaturnView view = viewSaturn(jd, jdIsTT, false, saturn, cache);
  TassResult tass;
  evaluateTass(view.sight.saturnTime, tass);
  return iapetusMagnitudeSeen(view, tass);
}

AccurateStep computeAccurateModel(double jd, bool jdIsTT, bool southUp, bool updateFlags,
                                  SaturnState& saturn, MoonState moons[kMoonCount],
                                  EphemerisCache* cache, double* iapetusMagnitude) {
  const SaturnView view = viewSaturn(jd, jdIsTT, southUp, saturn, cache);
  AccurateStep step = view.step;
  const SaturnSighting& sight = view.sight;
  const Mat3& pole = frames().pole;
  const Vec3& g = view.g;
  const Vec3& q = view.q;
  const double perAu = view.perAu;
  const Sky& sky = view.sky;

  // The moons, the theory at Saturn's instant.
  TassResult tass;
  evaluateTass(sight.saturnTime, tass);
  if (iapetusMagnitude) *iapetusMagnitude = iapetusMagnitudeSeen(view, tass);
  const Vec3 phoebe = phoebePosition(sight.saturnTime, saturn.lightTime);
  const Mat3 sunViewBack = transpose(sky.sunView);
  const double kmPerAu = kAuKm;

  for (int k = 0; k < kMoonCount; ++k) {
    const Vec3 p = k == kPhoebe ? phoebe : tass.position[k];
    const Vec3 v = k == kPhoebe ? Vec3{} : tass.velocity[k];
    const Vec3 vRel = add(v, sight.saturn.velocity);
    // Light time to the moon; dt = moon's instant minus Saturn's, days.
    double dt = 0;
    Vec3 fromEarth = add(g, p);
    for (int i = 0; i < 3; ++i) {
      dt = sight.lightTimeDays - norm(fromEarth) * perAu;
      fromEarth = add(g, add(p, scale(vRel, dt)));
    }
    step.moonTime[k] = sight.saturnTime + dt;
    const Vec3 seen = sub(fromEarth, g);           // apparent, from Saturn's centre
    const Vec3 atMoonTime = add(p, scale(v, dt));  // geometric, at the moon's instant
    const Vec3 seenPole = multiplyRows(pole, seen);
    const Vec3 truePole = multiplyRows(pole, atMoonTime);
    const Vec3 nowPole = multiplyRows(pole, p);  // at Saturn's instant

    MoonState& m = moons[k];
    skyOffsets(sky, seenPole, m.depth, m.equatorOffset, m.poleOffset, m.moonU, m.moonV);
    const Vec3 sv = multiplyRows(sky.sunView, truePole);
    m.sunDepth = sv.x * kArcsecPerRadian;
    m.sunX = sv.y * kArcsecPerRadian;
    m.sunY = sv.z * kArcsecPerRadian;

    // Shadow: the sunlight past the moon at Saturn's instant.
    const Vec3 nowKm = scale(nowPole, kmPerAu);
    Vec3 hitKm;
    const bool shadowOnGlobe = rayMeetsGlobe(nowKm, scale(q, -1), &hitKm);
    Vec3 shadowPoint;
    if (shadowOnGlobe) {
      shadowPoint = scale(hitKm, 1 / kmPerAu);
    } else {
      const Vec3 across = multiplyRows(sky.sunView, nowPole);
      shadowPoint = multiplyRows(sunViewBack, Vec3{0, across.y, across.z});
    }
    double unusedDepth, unusedA, unusedB;
    skyOffsets(sky, shadowPoint, unusedDepth, unusedA, unusedB, m.shadowU, m.shadowV);

    if (updateFlags) {
      const Vec3 toEarth = multiplyRows(pole, scale(fromEarth, -1));
      m.occulted = rayMeetsGlobe(scale(seenPole, kmPerAu), toEarth) ? 1 : 0;
      m.eclipsed = rayMeetsGlobe(scale(truePole, kmPerAu), q) ? 1 : 0;
      m.shadowOnGlobe = shadowOnGlobe ? 1 : 0;
    }
  }
  return step;
}

}  // namespace saturnchart
