// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in moon table: names, magnitudes at 1 AU from Sun and Earth, and
// palette colours.
#include "display/chart_records.h"

namespace saturnchart {

const MoonTable kMoonTable = {
    {"Mimas    ", "Enceladus", "Tethys   ", "Dione    ", "Rhea     ", "Titan    ", "Hyperion ",
     "Iapetus  ", "Phoebe   "},
    {3.3, 2.1, 0.6, 0.8, 0.1, -1.28, 4.63, 1.5, 6.89},  // magnitude at 1 AU from Sun and Earth
    {4, 9, 13, 12, 5, 15, 10, 11, 14},                  // red, light blue, ... yellow
};

}  // namespace saturnchart
