#include <cmath>

#include "app/constants.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/orbit_elements.h"

namespace {

// Inclination from its cosine c, as kPi/2 - atan(c / sqrt(1 - c*c)). At
// |c| >= 1 (a plane lying in the reference plane, or rounding just past it)
// the quotient is infinite or NaN; the inclination is then taken as 0 for
// c >= 1 and kPi for c <= -1. Every |c| < 1 goes through the formula.
double inclinationFromCosine(double c) {
  if (c >= 1) return 0;
  if (c <= -1) return kPi;
  return kPi / 2 - std::atan(c / std::sqrt(1 - c * c));
}

}  // namespace

PlaneOrientation precessPlane(double node0, double inclination0, double t) {
  // IAU 1976 precession angles from J2000.0, arc seconds to radians.
  const double eta =
      t * (double(47.0029f) + t * (double(-0.03302f) + double(0.00006f) * t)) * kDegToRad / 3600;
  const double bigPi =
      (629554.982 + t * (double(-869.8089f) + double(0.03536f) * t)) * kDegToRad / 3600;
  const double p =
      t * (5029.0966 + t * (double(1.11113f) - double(0.000006f) * t)) * kDegToRad / 3600;

  const double sinI = std::sin(inclination0), cosI = std::cos(inclination0);
  const double sinEta = std::sin(eta), cosEta = std::cos(eta);
  const double d = node0 - bigPi;
  const double sinD = std::sin(d), cosD = std::cos(d);

  const double y = sinI * sinD;
  const double x = -sinEta * cosI + cosEta * sinI * cosD;
  PlaneOrientation out;
  out.node = reduceAngle(polarAngle(x, y).angle + p + bigPi);
  const double c = cosI * cosEta + sinI * sinEta * cosD;
  out.inclination = inclinationFromCosine(c);
  return out;
}

RingPlaneOfDate initRingPlaneOfDate(double t) {
  const PlaneOrientation plane = precessPlane(kRingPlaneNode, kRingPlaneInclination, t);
  RingPlaneOfDate ring;
  ring.node = plane.node;
  ring.inclination = plane.inclination;
  return ring;
}

RingPlaneArcs eclipticToRingPlane(double delta, double inclination, double ringInclination) {
  const double sinI = std::sin(inclination), cosI = std::cos(inclination);
  const double sinR = std::sin(ringInclination), cosR = std::cos(ringInclination);
  const double sinD = std::sin(delta), cosD = std::cos(delta);

  RingPlaneArcs out;
  out.node = polarAngle(-cosI * sinR + sinI * cosR * cosD, sinI * sinD).angle;
  out.arc = polarAngle(sinI * cosR - cosI * sinR * cosD, sinR * sinD).angle;
  const double c = cosI * cosR + sinI * sinR * cosD;
  out.inclination = inclinationFromCosine(c);
  return out;
}
