// SPDX-License-Identifier: GPL-3.0-or-later
// JPL DE405's Chebyshev coefficients for Saturn, compiled in from
// data/de405/saturn_de405.txt by tools/de405_to_cpp.py at build time.
#pragma once

namespace saturnchart {

struct De405Table {
  double firstJd;     // start of the first record, Julian day TDB
  double recordDays;  // length of every record, days
  double auKm;        // DE405's astronomical unit, km
  int records;        // records in kDe405SaturnCoefficients
};

extern const De405Table kDe405Saturn;

// One row per record: x0..x6, y0..y6, z0..z6, km, ICRF axes, origin the solar
// system barycentre, in tau = 2 (t - start) / recordDays - 1.
extern const double kDe405SaturnCoefficients[][21];

}  // namespace saturnchart
