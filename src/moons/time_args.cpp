// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/time_args.h"

#include <cmath>

namespace saturnchart {

MoonTimeArgs computeMoonYearArgs(double t, double lightTime) {
  const double days = t * 36525;               // days from JD 2451545.0
  const double lightDays = lightTime * 36525;  // light time, days

  MoonTimeArgs a;
  // Tropical years from JD 2415020.314 with a single-precision offset of 33.73.
  const double years = (days + 36524.686) / 365.2421988 + double(33.73f);
  a.rheaYearsA = years + double(-22.98f);
  a.innerDays = (days + 40452.0) - lightDays;
  a.rheaYearsB = years + double(-13.32f);
  a.years1900 = (days + 36525.0) / 365.2421988;
  a.iapetusYears = (days + 41759.0) / 365.2421988;
  a.innerYears = a.innerDays / 365.25;
  return a;
}

MoonTimeArgs computeMoonTimeArgs(double t, double lightTime) {
  MoonTimeArgs a = computeMoonYearArgs(t, lightTime);
  const double days = t * 36525;               // days from JD 2451545.0
  const double julianDay = days + 2451545.0;   // the same product, once
  const double lightDays = lightTime * 36525;  // light time, days

  // Arguments of the Mimas-Tethys and Enceladus-Dione librations, rad, not reduced.
  const double w =
      ((julianDay - 2433282.423) - lightDays) * 0.0883415854189 / 365.25 + 7.415387503797695;
  const double argA = 0.5712462641777 * a.innerYears + 1.0367255756846;
  const double argB = 1.626297797 * a.innerYears + 2.0804324683772;

  const double sinW = std::sin(w), sin3W = std::sin(3 * w), sin5W = std::sin(5 * w);
  const double sinA = std::sin(argA), sinB = std::sin(argB);
  a.longPeriod[0] = -0.7577346947533 * sinW - 0.0124616508592 * sin3W - 0.0003490658504 * sin5W;
  a.longPeriod[1] = 0.0044738606493 * sinA + 0.003793182241 * sinB;
  a.longPeriod[2] = 0.0362173273981 * sinW + 0.005951572749 * sin3W + 0.0000174532925 * sin5W;
  a.longPeriod[3] = -0.0002559816236 * sinA - 0.0002181661565 * sinB;
  return a;
}

}  // namespace saturnchart
