#include "moons/projection.h"

#include "app/constants.h"
#include "ephemeris/vector_toolkit.h"

void projectMoon(int /*k*/, const OrbitElements& elements, const SaturnState& saturn,
                 bool southUp, MoonState& state) {
  const Mat3 ringToEcliptic = orbitMatrix(0, kRingPlaneNode, kRingPlaneInclination);
  const Mat3 equatorialToPole = poleMatrix(kSaturnPoleRightAscension, kSaturnPoleDeclination);
  const Mat3 earthView = directionMatrix(saturn.earthLongitude, saturn.earthLatitude);
  const Mat3 sunView = directionMatrix(saturn.sunLongitude, saturn.sunLatitude);

  // Ring-plane frame, then ecliptic, equatorial and Saturn's pole frame.
  const Vec3 ringPos = orbitPosition(elements.semiMajorAxis, elements.eccentricity,
                                     elements.eccentricAnomaly, elements.argPericentre,
                                     elements.node, elements.inclination);
  const Vec3 eclipticPos = applyMatrix(ringToEcliptic, ringPos, false);
  const Vec3 equatorialPos = eclipticToEquatorial(eclipticPos, kObliquity);
  const Vec3 polePos = applyMatrix(equatorialToPole, equatorialPos, false);

  // Earth view: depth toward the Earth, projected equator, projected pole.
  const Vec3 e = applyMatrix(earthView, polePos, false);
  state.depth = e.x;
  state.equatorOffset = e.y;
  state.poleOffset = e.z;
  const SkyOffset moonSky = orientToSky(e.y, e.z, saturn.poleAngle, southUp);
  state.moonU = moonSky.u;
  state.moonV = moonSky.v;

  // Sun view, from the pole-frame position carried back out of the Earth view.
  const Vec3 back = applyMatrix(earthView, e, true);
  const Vec3 w = applyMatrix(sunView, back, false);
  state.sunDepth = w.x;
  state.sunX = w.y;
  state.sunY = w.z;

  // Shadow point: the moon moved along the sunlight into the plane through
  // Saturn's centre across the sunlight, then seen from the Earth.
  const Vec3 shadowPole = applyMatrix(sunView, Vec3{0, w.y, w.z}, true);
  const Vec3 shadowEarth = applyMatrix(earthView, shadowPole, false);
  const SkyOffset shadowSky = orientToSky(shadowEarth.y, shadowEarth.z, saturn.poleAngle, southUp);
  state.shadowU = shadowSky.u;
  state.shadowV = shadowSky.v;
}
