// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstring>

#include "base/constants.h"
#include "base/sine_cosine.h"
#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"

namespace saturnchart {

OrbitElements rheaOrbit(const MoonTimeArgs& args, const RingPlaneOfDate& ring, ModelTrace* trace,
                        Kepler kepler) {
  const double days = args.innerDays;
  const double yearsA = args.rheaYearsA, yearsB = args.rheaYearsB;

  const double meanLongitude = reduceAngle(reduceAngle(1.390854419 * days) + 6.255172772);
  const double apse = 0.165806279 * yearsB;  // rad, not reduced
  const SinCos apseTrig = sineAndCosine(apse);
  const double sinApse = apseTrig.sine;
  const double perihelion =
      reduceAngle(yearsA * 0.00925024504 + 4.821472059 + 0.30787608 * sinApse);
  const double meanAnomaly = reduceAngle(meanLongitude - perihelion);
  const double eccentricity = double(0.0003f) * apseTrig.cosine + double(0.00098f);

  // Orbit pole: a free term precessing with n1 plus fixed offsets and a term in n2.
  const double n1 = reduceAngle(6.005503422 - 0.178023584 * yearsA);
  const double n2 = reduceAngle(0.846484687 - 0.00872664626 * yearsA);
  const SinCos t1 = sineAndCosine(n1), t2 = sineAndCosine(n2);
  const double p = 0.00596029939 * t1.sine + (-0.000110537519) + 0.000290888209 * t2.sine;
  const double q = 0.00596029939 * t1.cosine + (-0.000811578102) + 0.000290888209 * t2.cosine;

  // Plain arctangent of p / q (negative q gives the opposite node with a
  // negative inclination: the same orbit). For q exactly 0 the quotient has no
  // value; the arctangent is then taken as kPi/2 with the sign of p (its limit
  // as q falls to 0 from above), and as 0 when p is 0 too.
  double arctan;
  if (q != 0) {
    arctan = std::atan(p / q);
  } else if (p > 0) {
    arctan = kPi / 2;
  } else if (p < 0) {
    arctan = -kPi / 2;
  } else {
    arctan = 0;
  }
  const double node1 = reduceAngle(arctan);
  const double sinNode1 = std::sin(node1);
  // tan of the ring plane's inclination, which changes only with a new start date.
  thread_local double tanAngle = 0, tanValue = 0;
  thread_local bool tanValid = false;
  if (!tanValid || std::memcmp(&tanAngle, &ring.inclination, sizeof tanAngle) != 0) {
    tanAngle = ring.inclination;
    tanValue = std::tan(ring.inclination);
    tanValid = true;
  }
  const double node = node1 + p * (1 - 0.5 * (sinNode1 * sinNode1)) / tanValue;
  const double inclination = std::fabs(node1) >= 0.0001 ? p / sinNode1 : q / std::cos(node1);

  if (trace) {
    trace->meanLongitude = meanLongitude;
    trace->perihelion = perihelion;
    trace->meanAnomaly = meanAnomaly;
  }

  // node and argument of pericentre not reduced
  return keplerOrbit(meanAnomaly, eccentricity, double(726.89f), node - ring.node, inclination,
                     perihelion - node, kepler);
}

}  // namespace saturnchart
