#include "ephemeris/vector_toolkit.h"

#include <cmath>

#include "app/constants.h"
#include "calendar/calendar.h"

Vec3 applyMatrix(const Mat3& m, const Vec3& v, bool transposed) {
  const double in[3] = {v.x, v.y, v.z};
  double out[3];
  for (int r = 0; r < 3; ++r) {
    double sum = 0.0;
    for (int c = 0; c < 3; ++c) sum += (transposed ? m.m[c][r] : m.m[r][c]) * in[c];
    out[r] = sum;
  }
  return {out[0], out[1], out[2]};
}

Mat3 orbitMatrix(double argPericentre, double node, double inclination) {
  const double cw = std::cos(argPericentre), sw = std::sin(argPericentre);
  const double cn = std::cos(node), sn = std::sin(node);
  const double ci = std::cos(inclination), si = std::sin(inclination);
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
  const double theta = kPi / 2 - poleDeclination;
  const double ct = std::cos(theta), st = std::sin(theta);
  const double ca = std::cos(poleRightAscension), sa = std::sin(poleRightAscension);
  Mat3 r;
  r.m[0][0] = ct * ca;
  r.m[0][1] = ct * sa;
  r.m[0][2] = -st;
  r.m[1][0] = -sa;
  r.m[1][1] = ca;
  r.m[1][2] = 0;
  r.m[2][0] = st * ca;
  r.m[2][1] = st * sa;
  r.m[2][2] = ct;
  return r;
}

Mat3 directionMatrix(double longitude, double latitude) {
  const double cl = std::cos(longitude), sl = std::sin(longitude);
  const double cb = std::cos(latitude), sb = std::sin(latitude);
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
  if (p.radius == 0) {
    p.angle = 0;
  } else if (x != 0 && y != 0) {
    p.angle = std::atan(y / x);
    p.radius = std::sqrt(y * y + x * x);
  } else if (x != 0) {
    p.angle = 0;
    p.radius = std::fabs(x);
  } else if (y <= 0) {
    p.angle = -kPi / 2;
    p.radius = std::fabs(y);
  } else {
    p.angle = kPi / 2;
    p.radius = y;
  }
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
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

double reduceAngle(double a) {
  double q = a / kTwoPi;
  q = signedFraction(q);
  a = q * kTwoPi;
  if (a < 0) a += kTwoPi;
  return a;
}

double solveKepler(double meanAnomaly, double eccentricity) {
  if (eccentricity == 0) return meanAnomaly;
  const double tolerance = double(1e-7f);
  double e = meanAnomaly;
  for (int iteration = 0; iteration <= 50; ++iteration) {
    const double f = eccentricity * std::sin(e) - e + meanAnomaly;
    const double next = f / (1 - eccentricity * std::cos(e)) + e;
    if (std::fabs(next - e) < tolerance) return e;
    e = next;
  }
  return e;
}

Vec3 orbitPosition(double semiMajorAxis, double eccentricity, double eccentricAnomaly,
                   double argPericentre, double node, double inclination) {
  const Vec3 p{semiMajorAxis * (std::cos(eccentricAnomaly) - eccentricity),
               std::sin(eccentricAnomaly) * std::sqrt(1 - eccentricity * eccentricity) *
                   semiMajorAxis,
               0};
  return applyMatrix(orbitMatrix(argPericentre, node, inclination), p, false);
}

Vec3 eclipticToEquatorial(const Vec3& v, double obliquity) {
  const Polar p = polarAngle(v.y, v.z);
  const PlaneVector yz = fromPolar(p.angle + obliquity, p.radius);
  return {v.x, yz.x, yz.y};
}
