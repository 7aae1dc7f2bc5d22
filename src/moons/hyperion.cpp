// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "base/constants.h"
#include "base/sine_cosine.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"
#include "moons/trig_cache.h"

namespace saturnchart {

OrbitElements hyperionOrbit(double t, const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                            ModelTrace* trace, Kepler kepler) {
  const double y = args.years1900;

  const double theta = reduceAngle((20528.475120663643 * t + 20621.60511791706) * kDegToRad);
  const double zeta = reduceAngle((double(148.72f) - double(19.184f) * y) * kDegToRad);
  const SinCos thetaTrig = sineAndCosine(theta), zetaTrig = sineAndCosine(zeta);
  const SinCos twoZetaTrig = sineAndCosine(2 * zeta);
  const double sinTheta = thetaTrig.sine, cosTheta = thetaTrig.cosine;
  const double sinZeta = zetaTrig.sine;

  const double semiMajorAxis = double(2044.4f) - double(7.1f) * cosTheta;
  const double eccentricity = double(0.02414f) * zetaTrig.cosine - double(0.00401f) * cosTheta -
                              double(0.00183f) * twoZetaTrig.cosine + double(0.10419f);
  const double perihelion =
      reduceAngle((double(70.05f) - double(18.6562f) * y - double(13.67f) * sinZeta +
                   (double(0.93f) * twoZetaTrig.sine - double(0.47f) * sinTheta)) *
                  kDegToRad);
  const double meanLongitude =
      reduceAngle((618002.62014 * t + 618178.9131392676 + double(9.092f) * sinTheta +
                   double(0.211f) * std::sin(theta + zeta) +
                   (double(0.192f) * std::sin(zeta - theta) - double(0.077f) * sinZeta)) *
                  kDegToRad);
  const double meanAnomaly = meanLongitude - perihelion;  // not reduced, in (-2pi, 2pi)

  // Orbit pole against the ring plane: two precessing terms and a fixed offset.
  const double n1 = (double(95.9f) - double(2.392f) * y) * kDegToRad;  // not reduced
  const double n2 = (double(42.78f) - 0.5 * y) * kDegToRad;            // not reduced
  const SinCos t1 = sineAndCosine(n1), t2 = sineAndCosine(n2);
  const double p =
      (double(0.574f) * t1.sine + double(-0.061f) + double(0.315f) * t2.sine) * kDegToRad;
  const double q =
      (double(0.574f) * t1.cosine + double(-0.747f) + double(0.315f) * t2.cosine) * kDegToRad;
  const double node = polarAngle(q, p).angle;
  const SinCos nodeTrig = sineAndCosine(node);
  const double sinNode = nodeTrig.sine, cosNode = nodeTrig.cosine;
  // p / sin(node); when p is exactly 0 the node is 0 or kPi and that quotient
  // has no value, so the inclination is taken from q / cos(node) instead.
  const double inclination = p != 0 ? p / sinNode : q / cosNode;

  // Small-angle arcs of the triangle ecliptic - ring plane - orbit.
  thread_local CachedSinCos ringInclinationTrig;  // changes only with a new start date
  const CachedSinCos& iq = sinCosOf(ringInclinationTrig, ring.inclination);
  const double sinR = iq.sine, cosR = iq.cosine;
  const double arc1 = polarAngle(cosNode * cosR * inclination + sinR, sinNode * inclination).angle;
  const double arc2 = polarAngle(sinR * cosNode + cosR * inclination, sinR * sinNode).angle;

  if (trace) {
    trace->meanLongitude = meanLongitude;
    trace->perihelion = perihelion;
    trace->meanAnomaly = meanAnomaly;
  }

  OrbitElements el = keplerOrbit(meanAnomaly, eccentricity, semiMajorAxis, node, inclination,
                                 perihelion - (ring.node + arc1 + arc2), kepler);  // not reduced
  el.nodeTrig = knownSinCos(node, sinNode, cosNode);
  return el;
}

}  // namespace saturnchart
