// SPDX-License-Identifier: GPL-3.0-or-later
// TASS 1.7 (Vienne & Duriez 1995; Hyperion: Duriez & Vienne 1997) for
// Saturn's eight major moons: the four orbital elements of each moon from the
// built-in series, and from them Saturn-centred geometric positions and
// velocities. Lengths in AU (the theory's unit), velocities in AU per day,
// times as Julian days on the TT scale.
//
// Moons are indexed 0..7 in the program's order (MoonIndex, moons/moon_index.h): Mimas, Enceladus,
// Tethys, Dione, Rhea, Titan, Hyperion, Iapetus. The theory's own number of
// moon k is k + 1 (its 7 is Hyperion, its 8 Iapetus).
#pragma once
#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

constexpr int kTassMoonCount = 8;

// The elements of one moon.
struct TassElements {
  double rho = 0;     // relative offset of the mean motion, n = N (1 + rho)
  double lambda = 0;  // mean longitude, rad, reduced to 0..2pi
  double k = 0;       // e cos(perihelion longitude)
  double h = 0;       // e sin(perihelion longitude)
  double q = 0;       // sin(I/2) cos(node)
  double p = 0;       // sin(I/2) sin(node)
};

// Everything one evaluation of the theory gives for an instant.
struct TassResult {
  double jdTT = 0;                          // the instant, Julian day TT
  double deltaLambda[kTassMoonCount] = {};  // long-period part of lambda, rad (Hyperion: 0)
  TassElements elements[kTassMoonCount];
  double semiMajorAxis[kTassMoonCount] = {};  // AU
  Vec3 positionTass[kTassMoonCount];  // Saturn-centred, theory's frame (Saturn's equator), AU
  Vec3 velocityTass[kTassMoonCount];  // same frame, AU/day, two-body velocity of the elements
  Vec3 position[kTassMoonCount];      // J2000 mean equator and equinox, AU
  Vec3 velocity[kTassMoonCount];      // J2000 mean equator and equinox, AU/day
};

// All eight moons at jdTT.
void evaluateTass(double jdTT, TassResult& result);

// The same by the code for any processor, even where evaluateTass takes the
// one for AVX2 (the two give the same bits; the tests check both).
void evaluateTassAnyProcessor(double jdTT, TassResult& result);

// The theory's frame (x to the ascending node of Saturn's equator on the J2000
// ecliptic, z to Saturn's north pole) turned to the J2000 ecliptic; and the
// matrix that turns it to the J2000 mean equator (through the VSOP87-to-FK5
// matrix).
Vec3 tassToEcliptic(const Vec3& v);
Mat3 tassToEquatorialMatrix();

// Saturn's north pole as the theory fixes it, unit vector in J2000 mean
// equatorial axes (RA 40.58857 deg, Dec 83.53822 deg).
Vec3 tassPoleEquatorial();

}  // namespace saturnchart
