// SPDX-License-Identifier: GPL-3.0-or-later
// The TASS 1.7 series of data/tass17/redtass7.dat, as tables compiled into
// the program. The definitions are generated at build time by
// tools/tass_to_cpp.py; nothing here is edited by hand.
#pragma once
#include <cstdint>

namespace saturnchart {

namespace tass17 {

// One term of the series of moons 1-6 and 8: A * cos or sin of
// (phase + frequency * t + sum over j of multiplier[j] * dlambda[j]).
struct SeriesTerm {
  double amplitude;      // 1 for rho, z, zeta; rad for lambda
  double phase;          // rad
  double frequency;      // rad per Julian year
  int8_t multiplier[8];  // of the long-period longitudes of moons 1..8
};

// One block (moon, element) of the series, in file order.
struct SeriesBlock {
  int moon;     // theory number 1-6 or 8
  int element;  // 1 rho, 2 lambda, 3 z, 4 zeta
  int first;    // index of its first term in kTerms
  int count;    // number of terms, groups L and S together
  int groupL;   // terms before the split record (all of them when there is none)
};

// Constant part and mean rate of a mean longitude (the record 0 of a lambda block).
struct MeanLongitude {
  int moon;        // theory number
  double lambda0;  // rad
  double rate;     // rad per Julian year
};

// One Hyperion term: A * cos or sin of (phase + frequency * tau).
struct HyperionTerm {
  double amplitude;
  double phase;      // rad
  double frequency;  // rad per day
};

constexpr int kBlockCount = 28;
constexpr int kTermCount = 1079;
constexpr int kHyperionTermCount = 595;

extern const double kGaussianConstant;    // K, AU^1.5 / day
extern const double kSunSaturnMassRatio;  // S = M_Sun / M_Saturn
extern const double kEquatorInclination;  // I of Saturn's equator on the J2000 ecliptic, degrees
extern const double kEquatorNode;         // its ascending node from the J2000 equinox, degrees
extern const double kInverseMass[9];      // M_Saturn / m_j, moons 1..8 then the Sun
extern const double kMeanMotion[9];       // N_j, rad per day; the 9th is Saturn's heliocentric

extern const SeriesTerm kTerms[kTermCount];
extern const SeriesBlock kBlocks[kBlockCount];
extern const MeanLongitude kMeanLongitudes[7];  // moons 1-6 and 8, file order

extern const double kHyperionEpoch;                            // T_H, Julian day
extern const double kHyperionLongitudeRate;                    // n_H, rad per day
extern const double kHyperionRhoConstant;                      // C_rho
extern const double kHyperionLambdaConstant;                   // C_lambda, rad
extern const int kHyperionCount[4];                            // terms of rho, lambda, z, zeta
extern const HyperionTerm kHyperionTerms[kHyperionTermCount];  // rho, lambda, z, zeta in turn

}  // namespace tass17

}  // namespace saturnchart
