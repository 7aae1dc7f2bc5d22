// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/vector_toolkit.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/sine_cosine.h"
#include "calendar/calendar.h"

namespace saturnchart {

// Each row summed from 0.0 over columns 0, 1, 2 (multiplyMatrix and
// multiplyTransposed spell the sums out).
Vec3 applyMatrix(const Mat3& m, const Vec3& v, bool transposed) {
  // For a rotation matrix the transpose is the inverse, so passing true takes a vector back
  // through the turn that false makes.
  return transposed ? multiplyTransposed(m, v) : multiplyMatrix(m, v);
}

Mat3 orbitMatrix(double argPericentre, double node, double inclination) {
  const SinCos w = sineAndCosine(argPericentre), n = sineAndCosine(node),
               i = sineAndCosine(inclination);
  return orbitMatrixFromTrig(w.sine, w.cosine, n.sine, n.cosine, i.sine, i.cosine);
}

// The columns are the orbit's own axes in the outer frame: toward pericentre, a quarter turn ahead
// in the plane, and the orbit's normal. With all three angles zero the matrix is the identity.
// Each sine comes before its cosine here, the reverse of directionMatrixFromTrig.
Mat3 orbitMatrixFromTrig(double sw, double cw, double sn, double cn, double si, double ci) {
  Mat3 r;
  r.m[0][0] = cw * cn - sw * sn * ci;
  r.m[0][1] = -sw * cn - cw * sn * ci;
  r.m[0][2] = sn * si;
  r.m[1][0] = cw * sn + sw * cn * ci;
  r.m[1][1] = -sw * sn + cw * cn * ci;
  r.m[1][2] = -cn * si;
  r.m[2][0] = sw * si;
  r.m[2][1] = cw * si;
  r.m[2][2] = ci;
  return r;
}

Mat3 poleMatrix(double poleRightAscension, double poleDeclination) {
  // The tilt is the pole's distance from the z axis. At declination kPi / 2 it is zero, and only
  // the turn by right ascension remains.
  const double theta = kPi / 2 - poleDeclination;
  const SinCos t = sineAndCosine(theta), a = sineAndCosine(poleRightAscension);
  const double ct = t.cosine, st = t.sine;
  const double ca = a.cosine, sa = a.sine;
  Mat3 r;
  r.m[0][0] = ct * ca;
  r.m[0][1] = ct * sa;
  r.m[0][2] = -st;
  r.m[1][0] = -sa;
  r.m[1][1] = ca;
  r.m[1][2] = 0;
  // The last row is the unit vector to the pole itself, so the z of a product is the component
  // along the pole.
  r.m[2][0] = st * ca;
  r.m[2][1] = st * sa;
  r.m[2][2] = ct;
  return r;
}

Mat3 directionMatrix(double longitude, double latitude) {
  const SinCos l = sineAndCosine(longitude), b = sineAndCosine(latitude);
  return directionMatrixFromTrig(l.cosine, l.sine, b.cosine, b.sine);
}

Mat3 directionMatrixFromTrig(double cl, double sl, double cb, double sb) {
  Mat3 r;
  r.m[0][0] = cl * cb;
  r.m[0][1] = sl * cb;
  r.m[0][2] = sb;
  r.m[1][0] = -sl;
  r.m[1][1] = cl;
  r.m[1][2] = 0;
  r.m[2][0] = -sb * cl;
  r.m[2][1] = -sb * sl;
  r.m[2][2] = cb;
  return r;
}

Polar polarAngle(double x, double y) {
  Polar p;
  p.radius = std::sqrt(x * x + y * y);
  // At the origin no direction exists; angle 0 is returned and y / x is never formed.
  if (p.radius == 0) {
    p.angle = 0;
  } else if (x != 0 && y != 0) {
    // The radius is sqrt(y*y + x*x): the same sum (addition commutes
    // exactly), so the same root as above.
    p.angle = std::atan(y / x);
  } else if (x != 0) {
    // A negative x also starts from 0 here and gets its half turn below.
    p.angle = 0;
    p.radius = std::fabs(x);
  } else if (y <= 0) {
    p.angle = -kPi / 2;
    p.radius = std::fabs(y);
  } else {
    p.angle = kPi / 2;
    p.radius = y;
  }
  // The arctangent covers only -kPi / 2 to kPi / 2, so the signs pick the offset: (-1, -1) gives
  // kPi / 4 and becomes 5 kPi / 4, while (1, -1) gives -kPi / 4 and becomes 7 kPi / 4.
  if (x >= 0 && y >= 0) {
    // first quadrant: the angle stands
  } else if (x < 0) {
    p.angle += kPi;
  } else {
    p.angle += kTwoPi;
  }
  return p;
}

PlaneVector fromPolar(double angle, double radius) {
  const SinCos t = sineAndCosine(angle);
  return {t.cosine * radius, t.sine * radius};
}

double reduceAngle(double a) {
  double q = a / kTwoPi;
  q = signedFraction(q);
  a = q * kTwoPi;
  // Where the fraction is negative, one turn lifts it into range: a quarter turn back becomes
  // three quarters forward.
  if (a < 0) a += kTwoPi;
  return a;
}

double solveKepler(double meanAnomaly, double eccentricity) {
  if (eccentricity == 0) return meanAnomaly;
  return solveKeplerWithTrig(meanAnomaly, eccentricity).eccentricAnomaly;
}

KeplerSolution solveKeplerWithTrig(double meanAnomaly, double eccentricity) {
  KeplerSolution out;
  if (eccentricity == 0) {
    const SinCos t = sineAndCosine(meanAnomaly);
    out.eccentricAnomaly = meanAnomaly;
    out.sinE = t.sine;
    out.cosE = t.cosine;
    return out;
  }
  // Newton's iteration, at most 51 passes, returning the estimate before the
  // correction that meets the tolerance; the sine and cosine of each
  // estimate are kept.
  const double tolerance = double(1e-7f);
  // M itself is the first estimate, unreduced, so E comes out in the same turn as M.
  double e = meanAnomaly;
  for (int iteration = 0; iteration <= 50; ++iteration) {
    const SinCos t = sineAndCosine(e);
    const double sinE = t.sine, cosE = t.cosine;
    const double f = eccentricity * sinE - e + meanAnomaly;
    // One Newton step; the divisor stays positive for eccentricities below 1. With M = 1 and
    // eccentricity 0.1, the first pass moves e from 1 to about 1.08895.
    const double next = f / (1 - eccentricity * cosE) + e;
    if (std::fabs(next - e) < tolerance) {
      // e is stored rather than next because sinE and cosE belong to e; storing next would break
      // the match between the three fields.
      out.eccentricAnomaly = e;
      out.sinE = sinE;
      out.cosE = cosE;
      return out;
    }
    e = next;
  }
  // After the last pass e holds a correction whose sine and cosine have not been evaluated yet.
  const SinCos t = sineAndCosine(e);
  out.eccentricAnomaly = e;
  out.sinE = t.sine;
  out.cosE = t.cosine;
  return out;
}

void solveKeplersWithTrig(const double* meanAnomalies, const double* eccentricities,
                          KeplerSolution* solutions, int count) {
  // Blocks of 16 keep the working arrays at a fixed size: a count of 20 is solved as 16 and then
  // 4, and a count of 0 does nothing.
  constexpr int kMost = 16;
  for (int start = 0; start < count; start += kMost) {
    const int n = std::min(count - start, kMost);
    const double* m = meanAnomalies + start;
    const double* ecc = eccentricities + start;
    KeplerSolution* out = solutions + start;
    double e[kMost];
    bool open[kMost];
    int left = 0;
    for (int k = 0; k < n; ++k) {
      // Circular orbits are settled at once; their e[k] stays unset, so later loops must test
      // open[k] before reading it.
      if (ecc[k] == 0) {
        const SinCos t = sineAndCosine(m[k]);
        out[k].eccentricAnomaly = m[k];
        out[k].sinE = t.sine;
        out[k].cosE = t.cosine;
        open[k] = false;
      } else {
        e[k] = m[k];
        open[k] = true;
        ++left;
      }
    }
    // Pass `iteration` of every equation still open, as solveKeplerWithTrig
    // makes it.
    const double tolerance = double(1e-7f);
    for (int iteration = 0; iteration <= 50 && left > 0; ++iteration) {
      for (int k = 0; k < n; ++k) {
        if (!open[k]) continue;
        const SinCos t = sineAndCosine(e[k]);
        const double sinE = t.sine, cosE = t.cosine;
        // Keep this arithmetic in step with solveKeplerWithTrig, operation for operation, or the
        // two can differ in the last bits.
        const double f = ecc[k] * sinE - e[k] + m[k];
        const double next = f / (1 - ecc[k] * cosE) + e[k];
        if (std::fabs(next - e[k]) < tolerance) {
          out[k].eccentricAnomaly = e[k];
          out[k].sinE = sinE;
          out[k].cosE = cosE;
          open[k] = false;
          // Once left reaches 0 the passes stop, so the slowest equation of the block sets their
          // number.
          --left;
        } else {
          e[k] = next;
        }
      }
    }
    // Equations still open after 51 passes get their newest estimate, as in the single solver.
    for (int k = 0; k < n; ++k)
      if (open[k]) {
        const SinCos t = sineAndCosine(e[k]);
        out[k].eccentricAnomaly = e[k];
        out[k].sinE = t.sine;
        out[k].cosE = t.cosine;
      }
  }
}

Vec3 orbitPosition(double semiMajorAxis, double eccentricity, double eccentricAnomaly,
                   double argPericentre, double node, double inclination) {
  const SinCos e = sineAndCosine(eccentricAnomaly);
  return orbitPositionFromTrig(semiMajorAxis, eccentricity, e.sine, e.cosine,
                               orbitMatrix(argPericentre, node, inclination));
}

Vec3 orbitPositionFromTrig(double semiMajorAxis, double eccentricity, double sinE, double cosE,
                           const Mat3& orbit) {
  // Measured from the focus, not the ellipse's centre: semi-major axis 10, eccentricity 0.6 and E
  // at a quarter turn give (-6, 8, 0). An eccentricity above 1 would make the root NaN.
  const Vec3 p{semiMajorAxis * (cosE - eccentricity),
               sinE * std::sqrt(1 - eccentricity * eccentricity) * semiMajorAxis, 0};
  return multiplyMatrix(orbit, p);
}

Vec3 eclipticToEquatorial(const Vec3& v, double obliquity) {
  return eclipticToEquatorialFromPolar(v.x, polarAngle(v.y, v.z), obliquity);
}

Vec3 eclipticToEquatorialFromPolar(double x, const Polar& yz, double obliquity) {
  // Turning about x only adds to the angle in the y-z plane. The sum may pass a full turn, which
  // does not matter to its sine and cosine.
  const PlaneVector turned = fromPolar(yz.angle + obliquity, yz.radius);
  return {x, turned.x, turned.y};
}

}  // namespace saturnchart
