// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "base/constants.h"
#include "base/sine_cosine.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/orbit_elements.h"
#include "moons/plane_arcs.h"

namespace saturnchart {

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

PlaneOrientation precessPlaneFromTrig(double node0, double sinI, double cosI, double t) {
  // IAU 1976 precession angles from J2000.0, arc seconds to radians.
  const double eta =
      t * (double(47.0029f) + t * (double(-0.03302f) + double(0.00006f) * t)) * kDegToRad / 3600;
  const double bigPi =
      (629554.982 + t * (double(-869.8089f) + double(0.03536f) * t)) * kDegToRad / 3600;
  const double p =
      t * (5029.0966 + t * (double(1.11113f) - double(0.000006f) * t)) * kDegToRad / 3600;

  const SinCos etaTrig = sineAndCosine(eta);
  const double sinEta = etaTrig.sine, cosEta = etaTrig.cosine;
  const double d = node0 - bigPi;
  const SinCos dTrig = sineAndCosine(d);
  const double sinD = dTrig.sine, cosD = dTrig.cosine;

  const double y = sinI * sinD;
  const double x = -sinEta * cosI + cosEta * sinI * cosD;
  PlaneOrientation out;
  out.node = reduceAngle(polarAngle(x, y).angle + p + bigPi);
  const double c = cosI * cosEta + sinI * sinEta * cosD;
  out.inclination = inclinationFromCosine(c);
  return out;
}

PlaneOrientation precessPlane(double node0, double inclination0, double t) {
  const SinCos i = sineAndCosine(inclination0);
  return precessPlaneFromTrig(node0, i.sine, i.cosine, t);
}

RingPlaneOfDate initRingPlaneOfDate(double t) {
  const PlaneOrientation plane = precessPlane(kRingPlaneNode, kRingPlaneInclination, t);
  RingPlaneOfDate ring;
  ring.node = plane.node;
  ring.inclination = plane.inclination;
  return ring;
}

double ringPlaneArcFromTrig(double sinD, double cosD, double sinI, double cosI, double sinR,
                            double cosR) {
  return polarAngle(sinI * cosR - cosI * sinR * cosD, sinR * sinD).angle;
}

RingPlaneArcs ringPlaneArcsFromTrig(double sinD, double cosD, double sinI, double cosI, double sinR,
                                    double cosR) {
  RingPlaneArcs out;
  out.node = polarAngle(-cosI * sinR + sinI * cosR * cosD, sinI * sinD).angle;
  out.arc = ringPlaneArcFromTrig(sinD, cosD, sinI, cosI, sinR, cosR);
  const double c = cosI * cosR + sinI * sinR * cosD;
  out.inclination = inclinationFromCosine(c);
  return out;
}

RingPlaneArcs eclipticToRingPlane(double delta, double inclination, double ringInclination) {
  const SinCos d = sineAndCosine(delta), i = sineAndCosine(inclination),
               r = sineAndCosine(ringInclination);
  return ringPlaneArcsFromTrig(d.sine, d.cosine, i.sine, i.cosine, r.sine, r.cosine);
}

}  // namespace saturnchart
