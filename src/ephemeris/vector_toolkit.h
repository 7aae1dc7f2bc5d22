// Vectors, rotation matrices, polar angles, angle reduction, Kepler's
// equation and orbit positions. All angles radians; every pi is kPi.
#pragma once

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
