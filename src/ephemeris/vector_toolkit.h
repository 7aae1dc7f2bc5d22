// SPDX-License-Identifier: GPL-3.0-or-later
// Vectors, rotation matrices, polar angles, angle reduction, Kepler's
// equation and orbit positions. All angles radians; every pi is kPi.
#pragma once
#include <cmath>

namespace saturnchart {

struct Vec3 {
  double x = 0, y = 0, z = 0;  // units follow the caller
};

struct Mat3 {
  double m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // m[row][column]
};

struct Polar {
  double angle = 0;   // rad, 0..2pi
  double radius = 0;  // >= 0
};

struct PlaneVector {
  double x = 0, y = 0;
};

// M.v, or M^T.v when transposed; each row summed from 0.0 over columns 0, 1, 2.
Vec3 applyMatrix(const Mat3& m, const Vec3& v, bool transposed);

// Rz(node).Rx(inclination).Rz(argPericentre): orbit plane (x to pericentre)
// to the frame the elements are referred to.
Mat3 orbitMatrix(double argPericentre, double node, double inclination);

// Equatorial axes to a frame with z to the pole (ra, dec), y in the equator
// at ra + 90 degrees.
Mat3 poleMatrix(double poleRightAscension, double poleDeclination);

// Axes to a frame with x toward (longitude, latitude), y along increasing
// longitude, z along increasing latitude.
Mat3 directionMatrix(double longitude, double latitude);
// The same from the cosines and sines of longitude and latitude.
Mat3 directionMatrixFromTrig(double cosLongitude, double sinLongitude, double cosLatitude,
                             double sinLatitude);

// Direction of (x, y) from the x axis toward y, 0..2pi, by a plain arctangent
// with quadrant offsets.
Polar polarAngle(double x, double y);

// x = cos(angle) * radius, y = sin(angle) * radius.
PlaneVector fromPolar(double angle, double radius);

// An angle brought into one turn, 0..2pi.
double reduceAngle(double a);

// E - e sin E = M by Newton's iteration; returns the estimate before the
// correction that met the tolerance.
double solveKepler(double meanAnomaly, double eccentricity);

// Position on the ellipse in the frame of the elements; unit of a.
Vec3 orbitPosition(double semiMajorAxis, double eccentricity, double eccentricAnomaly,
                   double argPericentre, double node, double inclination);

// Rotation about x by obliquity, through the polar form of (y, z).
Vec3 eclipticToEquatorial(const Vec3& v, double obliquity);
// The same from x and the polar form (polarAngle) of (y, z).
Vec3 eclipticToEquatorialFromPolar(double x, const Polar& yz, double obliquity);

// --- The same operations from sines and cosines already at hand ----------
// Each gives bit for bit the result of the operation above when the sines
// and cosines passed are std::sin and std::cos of that operation's angles.

// Mat3 product without the transposed choice: applyMatrix(m, v, false) and
// applyMatrix(m, v, true), with the same sums in the same order.
inline Vec3 multiplyMatrix(const Mat3& m, const Vec3& v) {
  double x = 0.0, y = 0.0, z = 0.0;
  x += m.m[0][0] * v.x;
  x += m.m[0][1] * v.y;
  x += m.m[0][2] * v.z;
  y += m.m[1][0] * v.x;
  y += m.m[1][1] * v.y;
  y += m.m[1][2] * v.z;
  z += m.m[2][0] * v.x;
  z += m.m[2][1] * v.y;
  z += m.m[2][2] * v.z;
  return {x, y, z};
}
inline Vec3 multiplyTransposed(const Mat3& m, const Vec3& v) {
  double x = 0.0, y = 0.0, z = 0.0;
  x += m.m[0][0] * v.x;
  x += m.m[1][0] * v.y;
  x += m.m[2][0] * v.z;
  y += m.m[0][1] * v.x;
  y += m.m[1][1] * v.y;
  y += m.m[2][1] * v.z;
  z += m.m[0][2] * v.x;
  z += m.m[1][2] * v.y;
  z += m.m[2][2] * v.z;
  return {x, y, z};
}

// Vector arithmetic of the accurate model (each component in its inputs' unit).
inline Vec3 add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 scale(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double norm(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 unit(const Vec3& a) { return scale(a, 1 / norm(a)); }
// m v with each row summed from its first product on (not from 0.0 as
// multiplyMatrix sums: an all-zero row can differ in the sign of its zero).
inline Vec3 multiplyRows(const Mat3& m, const Vec3& v) {
  return {m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z,
          m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
          m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z};
}

// orbitMatrix(argPericentre, node, inclination) from the sines and cosines
// of the three angles.
Mat3 orbitMatrixFromTrig(double sinArgPericentre, double cosArgPericentre, double sinNode,
                         double cosNode, double sinInclination, double cosInclination);

// solveKepler together with the sine and cosine of the E it returns. The
// iteration evaluates them for its last estimate anyway; they are passed on
// (and evaluated afresh only when no iteration produced them).
struct KeplerSolution {
  double eccentricAnomaly = 0;  // E, rad: the value solveKepler returns
  double sinE = 0;              // std::sin(E)
  double cosE = 1;              // std::cos(E)
};
KeplerSolution solveKeplerWithTrig(double meanAnomaly, double eccentricity);

// solveKeplerWithTrig for count equations at once (meanAnomalies and
// eccentricities in, solutions out): each solution is that of
// solveKeplerWithTrig bit for bit, the same operations in the same order;
// the iterations of the equations go side by side, so that the processor
// overlaps their sines and cosines.
void solveKeplersWithTrig(const double* meanAnomalies, const double* eccentricities,
                          KeplerSolution* solutions, int count);

// orbitPosition from the sine and cosine of E and the orbit's matrix
// (orbitMatrix or orbitMatrixFromTrig of its three angles).
Vec3 orbitPositionFromTrig(double semiMajorAxis, double eccentricity, double sinE, double cosE,
                           const Mat3& orbit);

}  // namespace saturnchart
