// SPDX-License-Identifier: GPL-3.0-or-later
// The moon theories' time arguments and the inner moons' long-period terms.
#pragma once

namespace saturnchart {

struct MoonTimeArgs {
  double innerDays = 0;     // days since JD 2411093.0, less the light time
  double innerYears = 0;    // innerDays / 365.25, Julian years
  double rheaYearsA = 0;    // tropical years since JD 2415020.314, plus 10.75
  double rheaYearsB = 0;    // tropical years since JD 2415020.314, plus 20.40999984741211
  double years1900 = 0;     // tropical years since JD 2415020.0
  double iapetusYears = 0;  // tropical years since JD 2409786.0
  double longPeriod[4] = {0, 0, 0, 0};  // Mimas, Enceladus, Tethys, Dione, rad
};

// t: Julian centuries from JD 2451545.0; lightTime: Julian centuries.
MoonTimeArgs computeMoonTimeArgs(double t, double lightTime);

// The same without the long-period terms (left 0), for a model that reads
// only the year and day counts (Phoebe alongside the accurate model).
MoonTimeArgs computeMoonYearArgs(double t, double lightTime);

}  // namespace saturnchart
