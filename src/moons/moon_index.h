// SPDX-License-Identifier: GPL-3.0-or-later
// The nine moons in the program's order, outward from Saturn (Phoebe last),
// and their names. Every array of kMoonCount moons is indexed so.
#pragma once
#include <string>

#include "base/constants.h"

namespace saturnchart {

enum MoonIndex : int {
  kMimas = 0,
  kEnceladus = 1,
  kTethys = 2,
  kDione = 3,
  kRhea = 4,
  kTitan = 5,
  kHyperion = 6,
  kIapetus = 7,
  kPhoebe = 8,
};
static_assert(kPhoebe + 1 == kMoonCount, "nine moons");

// "Mimas", "Enceladus", ... "Phoebe".
extern const char* const kMoonNames[kMoonCount];

// Moon k's name (kMoonNames[k]).
std::string moonName(int k);

}  // namespace saturnchart
