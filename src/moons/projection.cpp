// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/projection.h"

#include <cmath>
#include <cstring>

#include "base/constants.h"
#include "base/sine_cosine.h"
#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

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

// The chain in three stages. projectMoon runs them one after another for
// one moon; projectMoons runs each stage for all nine moons before the next,
// so that the independent work of neighbouring moons (a sine, an
// arctangent) stands side by side, where the processor overlaps it. Each
// moon's numbers come from the very same operations in the same order.

// Stage 1: ring-plane frame and ecliptic frame, and the polar form of the
// ecliptic (y, z) with which eclipticToEquatorial begins.
struct EclipticStage {
  Vec3 ecliptic;
  Polar yz;
};

EclipticStage eclipticStage(const OrbitElements& el) {
  EclipticStage out;
  out.ecliptic = ringPlaneToEcliptic(el);
  out.yz = polarAngle(out.ecliptic.y, out.ecliptic.z);
  return out;
}

// Stage 2: the rest of eclipticToEquatorial, Saturn's pole frame, the Earth
// and Sun views and the shadow point; the polar forms of the two sky offsets
// with which orientToSky begins.
struct SkyStage {
  Polar moon, shadow;
};

SkyStage viewStage(const EclipticStage& in, const ViewFrames& views, MoonState& state) {
  const Mat3& earthView = views.earthView;
  const Mat3& sunView = views.sunView;
  // Equatorial frame: the ecliptic (y, z) turned by the obliquity in polar form.
  const Vec3 equatorialPos = eclipticToEquatorialFromPolar(in.ecliptic.x, in.yz, kObliquity);
  const Vec3 polePos = multiplyMatrix(constantFrames().equatorialToPole, equatorialPos);

  // Earth view: depth toward the Earth, projected equator, projected pole.
  const Vec3 e = multiplyMatrix(earthView, polePos);
  state.depth = e.x;
  state.equatorOffset = e.y;
  state.poleOffset = e.z;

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

  SkyStage out;
  out.moon = polarAngle(e.y, e.z);
  out.shadow = polarAngle(shadowEarth.y, shadowEarth.z);
  return out;
}

// Stage 3: the end of orientToSky for the moon and its shadow point.
void chartStage(const SkyStage& in, const SaturnState& saturn, bool southUp, MoonState& state) {
  const SkyOffset moon = turnPolarToSky(in.moon, saturn.poleAngle, southUp);
  const SkyOffset shadow = turnPolarToSky(in.shadow, saturn.poleAngle, southUp);
  state.moonU = moon.u;
  state.moonV = moon.v;
  state.shadowU = shadow.u;
  state.shadowV = shadow.v;
}

}  // namespace

Vec3 ringPlaneToEcliptic(const OrbitElements& el) {
  // orbitPosition, with the sines and cosines the model has already
  // evaluated taken over (the same values, so the same numbers).
  const SinCos anomaly = sinCosFrom(el.eccentricAnomalyTrig, el.eccentricAnomaly);
  const SinCos arg = sineAndCosine(el.argPericentre);
  const SinCos node = sinCosFrom(el.nodeTrig, el.node);
  const SinCos incl = sinCosFrom(el.inclinationTrig, el.inclination);
  const Mat3 orbit =
      orbitMatrixFromTrig(arg.sine, arg.cosine, node.sine, node.cosine, incl.sine, incl.cosine);
  const Vec3 ringPos =
      orbitPositionFromTrig(el.semiMajorAxis, el.eccentricity, anomaly.sine, anomaly.cosine, orbit);
  return multiplyMatrix(constantFrames().ringToEcliptic, ringPos);
}

void projectMoon(int /*k*/, const OrbitElements& elements, const SaturnState& saturn, bool southUp,
                 MoonState& state) {
  const EclipticStage ecliptic = eclipticStage(elements);
  const SkyStage sky = viewStage(ecliptic, viewFrames(saturn), state);
  chartStage(sky, saturn, southUp, state);
}

void projectMoons(const OrbitElements elements[kMoonCount], const SaturnState& saturn, bool southUp,
                  MoonState states[kMoonCount]) {
  const ViewFrames& views = viewFrames(saturn);
  EclipticStage ecliptic[kMoonCount];
  for (int k = 0; k < kMoonCount; ++k) ecliptic[k] = eclipticStage(elements[k]);
  SkyStage sky[kMoonCount];
  for (int k = 0; k < kMoonCount; ++k) sky[k] = viewStage(ecliptic[k], views, states[k]);
  for (int k = 0; k < kMoonCount; ++k) chartStage(sky[k], saturn, southUp, states[k]);
}

}  // namespace saturnchart
