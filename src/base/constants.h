// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up constants of the program. They never change after start-up.
// Angles are radians; lengths on the sky are arc seconds at unit distance
// (the angle a length at Saturn subtends from 1 AU).
#pragma once

namespace saturnchart {

// Every pi of the program is this value with eight decimals, not the
// full-precision one.
constexpr double kPi = 3.14159265;
constexpr double kDegToRad = kPi / 180;      // degrees to radians
constexpr double kRadToDeg = 1 / kDegToRad;  // radians to degrees
constexpr double kTwoPi = 2 * kPi;           // full turn, 6.2831853
constexpr double kHalfPi = kPi / 2;

constexpr double kObliquity = 0.409092809;  // ecliptic to equatorial, rad

// Drawing scale at start and after R, pixels per arc second at unit distance;
// single precision (0.18000000715255737).
constexpr double kInitialScale = double(0.18f);

constexpr double kSaturnEquatorialSemiDiameter = 82.73;  // arc s at unit distance
constexpr double kSaturnPolarSemiDiameter = 73.82;       // arc s at unit distance
constexpr double kGlobeAxisRatio = 1.119820828;          // equatorial / polar, drawing

// Ring bands, innermost first, arc seconds at unit distance.
constexpr double kRingBandInner[3] = {102.5817, 126.8483201, 168.4462964};
constexpr double kRingBandOuter[3] = {126.8483201, 162.0349411, 188.5903611};
constexpr int kRingBandColour[3] = {8, 15, 15};

constexpr double kSaturnPoleRightAscension = 0.709757203;  // rad, equatorial J2000
constexpr double kSaturnPoleDeclination = 1.457763094;     // rad, equatorial J2000
constexpr double kRingPlaneNode = 2.958544829;             // rad, on the J2000 ecliptic
constexpr double kRingPlaneInclination = 0.489764368;      // rad, to the J2000 ecliptic

constexpr const char* kNorthUpLabel = "NORTH IS UP";
constexpr const char* kSouthUpLabel = "SOUTH IS UP";
// The same with the chart mirrored east-west for a star diagonal.
constexpr const char* kNorthUpMirroredLabel = "NORTH UP, MIRRORED";
constexpr const char* kSouthUpMirroredLabel = "SOUTH UP, MIRRORED";

constexpr double kSecondsPerCentury = 3155760000.0;  // 36525 days of 86400 s

// Distance in time between two full steps, Julian centuries; single precision
// (0.0005000000237487257, 18.2625009 days).
constexpr double kFullStepInterval = double(0.0005f);

constexpr int kMoonCount = 9;

}  // namespace saturnchart
