// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/delta_t.h"

#include <erfa.h>

#include <cmath>
#include <initializer_list>

namespace saturnchart {

namespace {

constexpr double kTtMinusTai = 32.184;     // seconds
constexpr double kTableStart = 2436934.5;  // 1960 January 1, 0h UTC
constexpr double kSecondsPerDay = 86400.0;

double decimalYear(double jd) { return 2000.0 + (jd - 2451545.0) / 365.25; }

// TAI - UTC + 32.184 s at a UT Julian day inside the table's span.
double tableDeltaT(double jdUT) {
  int iy, im, id;
  double fd, dat = 0;
  eraJd2cal(jdUT, 0.0, &iy, &im, &id, &fd);
  eraDat(iy, im, id, fd, &dat);
  return dat + kTtMinusTai;
}

struct Joins {
  double end;          // first UT Julian day after the table's span
  double pastShift;    // added to the long-term expression before 1960
  double futureShift;  // and after the end
};

const Joins& joins() {
  static const Joins j = [] {
    Joins r;
    // The first year for which eraDat warns that the table may be out of date.
    int year = 1972;
    double dat;
    while (year < 3000 && eraDat(year, 1, 1, 0.0, &dat) == 0) ++year;
    double d1, d2;
    eraCal2jd(year, 1, 1, &d1, &d2);
    r.end = d1 + d2;
    r.pastShift = tableDeltaT(kTableStart) - espenakMeeusDeltaT(decimalYear(kTableStart));
    r.futureShift = tableDeltaT(r.end - 0.5) - espenakMeeusDeltaT(decimalYear(r.end));
    return r;
  }();
  return j;
}

double poly(double t, std::initializer_list<double> c) {
  // c0 + c1 t + c2 t^2 + ..., by Horner's rule from the highest power.
  double s = 0;
  for (auto it = c.end(); it != c.begin();) {
    --it;
    s = s * t + *it;
  }
  return s;
}

}  // namespace

double espenakMeeusDeltaT(double y) {
  if (y < -500) {
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
  }
  if (y < 500) {
    return poly(y / 100,
                {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521});
  }
  if (y < 1600) {
    return poly((y - 1000) / 100,
                {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
  }
  if (y < 1700) return poly(y - 1600, {120, -0.9808, -0.01532, 1.0 / 7129});
  if (y < 1800) {
    return poly(y - 1700, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000});
  }
  if (y < 1860) {
    return poly(y - 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                           -0.0000001699, 0.000000000875});
  }
  if (y < 1900) {
    return poly(y - 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174});
  }
  if (y < 1920) return poly(y - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
  if (y < 1941) return poly(y - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
  if (y < 1961) return poly(y - 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
  if (y < 1986) return poly(y - 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
  if (y < 2005) {
    return poly(y - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
  }
  if (y < 2050) return poly(y - 2000, {62.92, 0.32217, 0.005589});
  const double u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

double leapSecondTableStart() { return kTableStart; }

double leapSecondTableEnd() { return joins().end; }

bool dayEndsWithLeapSecond(int year, int month, int day) {
  double d1, d2;
  if (eraCal2jd(year, month, day, &d1, &d2) != 0) return false;
  int nextYear, nextMonth, nextDay;
  double fraction, before, after;
  if (eraJd2cal(d1 + d2 + 1, 0.0, &nextYear, &nextMonth, &nextDay, &fraction) != 0) return false;
  if (eraDat(year, month, day, 0.0, &before) != 0) return false;
  if (eraDat(nextYear, nextMonth, nextDay, 0.0, &after) != 0) return false;
  return after - before == 1;
}

double deltaTSeconds(double jdUT) {
  const Joins& j = joins();
  if (jdUT < kTableStart) return espenakMeeusDeltaT(decimalYear(jdUT)) + j.pastShift;
  if (jdUT >= j.end) return espenakMeeusDeltaT(decimalYear(jdUT)) + j.futureShift;
  return tableDeltaT(jdUT);
}

double utToTT(double jdUT) { return jdUT + deltaTSeconds(jdUT) / kSecondsPerDay; }

double ttToUT(double jdTT) {
  // TT - UT changes by far less than a second per day, so a few rounds of
  // UT = TT - deltaT(UT) settle it (across a leap second, on its later side).
  double ut = jdTT - deltaTSeconds(jdTT) / kSecondsPerDay;
  for (int i = 0; i < 3; ++i) ut = jdTT - deltaTSeconds(ut) / kSecondsPerDay;
  return ut;
}

}  // namespace saturnchart
