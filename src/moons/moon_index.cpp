// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/moon_index.h"

namespace saturnchart {

// Gives each moon's name by its position, which must follow MoonIndex; k must be 0 to 8.
const char* const kMoonNames[kMoonCount] = {"Mimas", "Enceladus", "Tethys",  "Dione", "Rhea",
                                            "Titan", "Hyperion",  "Iapetus", "Phoebe"};

std::string moonName(int k) { return kMoonNames[k]; }

}  // namespace saturnchart
