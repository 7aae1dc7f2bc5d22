#include "moons/projection.h"

#include <cmath>
#include <cstring>

#include "app/constants.h"
#include "ephemeris/vector_toolkit.h"

namespace {

// The matrices of the chain depend only on constants (ring plane, Saturn's
// pole) or on the four view angles of the SaturnState. Each is built by its
// builder exactly as it would be per call, and kept: the numbers are the same.
struct ProjectionFrames {
  Mat3 ringToEcliptic;    // ring-plane frame to the fixed ecliptic
  Mat3 equatorialToPole;  // equatorial frame to Saturn's pole frame
};

const ProjectionFrames& constantFrames() {
  static const ProjectionFrames frames{
      orbitMatrix(0, kRingPlaneNode, kRingPlaneInclination),
      poleMatrix(kSaturnPoleRightAscension, kSaturnPoleDeclination)};
  return frames;
}

struct ViewFrames {
  double angles[4] = {0, 0, 0, 0};  // U, B, U', B' the matrices were built from
  bool built = false;
  Mat3 earthView;  // Saturn's pole frame to the Earth-view frame
  Mat3 sunView;    // Saturn's pole frame to the Sun-view frame
};

// The view matrices of the given geometry, rebuilt only when one of its four
// angles differs (bit for bit) from those of the last call.
const ViewFrames& viewFrames(const SaturnState& saturn) {
  thread_local ViewFrames cache;
  const double angles[4] = {saturn.earthLongitude, saturn.earthLatitude, saturn.sunLongitude,
                            saturn.sunLatitude};
  if (!cache.built || std::memcmp(angles, cache.angles, sizeof angles) != 0) {
    std::memcpy(cache.angles, angles, sizeof angles);
    cache.earthView = directionMatrix(saturn.earthLongitude, saturn.earthLatitude);
    cache.sunView = directionMatrix(saturn.sunLongitude, saturn.sunLatitude);
    cache.built = true;
  }
  return cache;
}

}  // namespace

void projectMoon(int /*k*/, const OrbitElements& elements, const SaturnState& saturn,
                 bool southUp, MoonState& state) {
  const Mat3& ringToEcliptic = constantFrames().ringToEcliptic;
  const Mat3& equatorialToPole = constantFrames().equatorialToPole;
  const ViewFrames& views = viewFrames(saturn);
  const Mat3& earthView = views.earthView;
  const Mat3& sunView = views.sunView;

  // Ring-plane frame: orbitPosition, with the sines and cosines the model
  // has already evaluated taken over (the same values, so the same numbers).
  const SinCos anomaly = sinCosFrom(elements.eccentricAnomalyTrig, elements.eccentricAnomaly);
  const SinCos arg = {std::sin(elements.argPericentre), std::cos(elements.argPericentre)};
  const SinCos node = sinCosFrom(elements.nodeTrig, elements.node);
  const SinCos incl = sinCosFrom(elements.inclinationTrig, elements.inclination);
  const Mat3 orbit = orbitMatrixFromTrig(arg.sine, arg.cosine, node.sine, node.cosine,
                                         incl.sine, incl.cosine);
  const Vec3 ringPos = orbitPositionFromTrig(elements.semiMajorAxis, elements.eccentricity,
                                             anomaly.sine, anomaly.cosine, orbit);
  // Then ecliptic, equatorial and Saturn's pole frame.
  const Vec3 eclipticPos = multiplyMatrix(ringToEcliptic, ringPos);
  const Vec3 equatorialPos = eclipticToEquatorial(eclipticPos, kObliquity);
  const Vec3 polePos = multiplyMatrix(equatorialToPole, equatorialPos);

  // Earth view: depth toward the Earth, projected equator, projected pole.
  const Vec3 e = multiplyMatrix(earthView, polePos);
  state.depth = e.x;
  state.equatorOffset = e.y;
  state.poleOffset = e.z;
  const SkyOffset moonSky = orientToSky(e.y, e.z, saturn.poleAngle, southUp);
  state.moonU = moonSky.u;
  state.moonV = moonSky.v;

  // Sun view, from the pole-frame position carried back out of the Earth view
  // by the transposed product (the pole-frame position again, to rounding).
  const Vec3 back = multiplyTransposed(earthView, e);
  const Vec3 w = multiplyMatrix(sunView, back);
  state.sunDepth = w.x;
  state.sunX = w.y;
  state.sunY = w.z;

  // Shadow point: the moon moved along the sunlight into the plane through
  // Saturn's centre across the sunlight, then seen from the Earth.
  const Vec3 shadowPole = multiplyTransposed(sunView, Vec3{0, w.y, w.z});
  const Vec3 shadowEarth = multiplyMatrix(earthView, shadowPole);
  const SkyOffset shadowSky = orientToSky(shadowEarth.y, shadowEarth.z, saturn.poleAngle, southUp);
  state.shadowU = shadowSky.u;
  state.shadowV = shadowSky.v;
}
