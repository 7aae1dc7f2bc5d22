// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/de405_saturn.h"

#include <cmath>

#include "ephemeris/de405_saturn_table.h"

namespace saturnchart {

namespace {

constexpr int kCoefficients = 7;  // per component

// The Chebyshev sum and its derivative in tau, by Clenshaw's recurrence.
void chebyshev(const double* c, double tau, double& value, double& slope) {
  double b1 = 0, b2 = 0, d1 = 0, d2 = 0;
  for (int k = kCoefficients - 1; k >= 1; --k) {
    const double b = 2 * tau * b1 - b2 + c[k];
    const double d = 2 * tau * d1 - d2 + 2 * b1;
    b2 = b1;
    b1 = b;
    d2 = d1;
    d1 = d;
  }
  value = tau * b1 - b2 + c[0];
  slope = tau * d1 - d2 + b1;
}

}  // namespace

double de405FirstJd() { return kDe405Saturn.firstJd; }

double de405LastJd() {
  return kDe405Saturn.firstJd + kDe405Saturn.recordDays * kDe405Saturn.records;
}

bool de405Saturn(double date1, double date2, BodyState& state) {
  const De405Table& t = kDe405Saturn;
  // Days since the first record, with the two parts kept apart as long as
  // possible.
  const double days = (date1 - t.firstJd) + date2;
  if (!(days >= 0) || days > t.recordDays * t.records) return false;
  int record = int(std::floor(days / t.recordDays));
  if (record == t.records) record = t.records - 1;  // the very last instant
  const double tau = 2 * (days - record * t.recordDays) / t.recordDays - 1;
  const double* c = kDe405SaturnCoefficients[record];
  const double perDay = 2 / t.recordDays;  // d tau / dt
  double p[3], v[3];
  for (int i = 0; i < 3; ++i) chebyshev(c + i * kCoefficients, tau, p[i], v[i]);
  state.position = {p[0] / t.auKm, p[1] / t.auKm, p[2] / t.auKm};
  state.velocity = {v[0] * perDay / t.auKm, v[1] * perDay / t.auKm, v[2] * perDay / t.auKm};
  return true;
}

}  // namespace saturnchart
