// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/erfa_planets.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "ephemeris/de405_saturn.h"

namespace saturnchart {

namespace {

constexpr int kSaturnNumber = 6;  // eraPlan94's planet number for Saturn

Vec3 fromArray(const double a[3]) { return {a[0], a[1], a[2]}; }

// date1 + date2 is the Julian day; ERFA keeps the two parts apart.
void earthAndSun(double date1, double date2, BodyState& earth, BodyState& sun) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(date1, date2, pvh, pvb);
  earth.position = fromArray(pvb[0]);
  earth.velocity = fromArray(pvb[1]);
  sun.position = sub(earth.position, fromArray(pvh[0]));
  sun.velocity = sub(earth.velocity, fromArray(pvh[1]));
}

// eraPlan94's own velocity leaves out the rates of its perturbations (some
// 10 m/s for Saturn), so the velocity is taken from its positions, by a
// central difference over +-0.01 day (off by well under 1 mm/s).
BodyState plan94Saturn(double date1, double date2) {
  constexpr double kHalfStep = 0.01;  // days
  double pv[2][3], before[2][3], after[2][3];
  eraPlan94(date1, date2, kSaturnNumber, pv);
  eraPlan94(date1, date2 - kHalfStep, kSaturnNumber, before);
  eraPlan94(date1, date2 + kHalfStep, kSaturnNumber, after);
  const Vec3 v = scale(sub(fromArray(after[0]), fromArray(before[0])), 1 / (2 * kHalfStep));
  return {fromArray(pv[0]), v};
}

// Heliocentric Saturn at date1 + date2: DE405's barycentric Saturn less the
// barycentric Sun given (at the same instant) inside DE405's span, eraPlan94
// outside it.
BodyState saturnAt(double date1, double date2, const BodyState& sun) {
  BodyState barycentric;
  if (!de405Saturn(date1, date2, barycentric)) return plan94Saturn(date1, date2);
  return {sub(barycentric.position, sun.position), sub(barycentric.velocity, sun.velocity)};
}

SolarSystemState direct(double date1, double date2) {
  SolarSystemState s;
  earthAndSun(date1, date2, s.earth, s.sun);
  s.saturn = saturnAt(date1, date2, s.sun);
  return s;
}

// Cubic Hermite through (p0, v0) at u = 0 and (p1, v1) at u = 1; u in
// units of the node spacing h (days).
BodyState hermite(const BodyState& a, const BodyState& b, double u, double h) {
  const double u2 = u * u, u3 = u2 * u;
  const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
  const double h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  const double d00 = (6 * u2 - 6 * u) / h, d10 = 3 * u2 - 4 * u + 1;
  const double d01 = (6 * u - 6 * u2) / h, d11 = 3 * u2 - 2 * u;
  BodyState r;
  r.position = {
      h00 * a.position.x + h10 * h * a.velocity.x + h01 * b.position.x + h11 * h * b.velocity.x,
      h00 * a.position.y + h10 * h * a.velocity.y + h01 * b.position.y + h11 * h * b.velocity.y,
      h00 * a.position.z + h10 * h * a.velocity.z + h01 * b.position.z + h11 * h * b.velocity.z};
  r.velocity = {d00 * a.position.x + d10 * a.velocity.x + d01 * b.position.x + d11 * b.velocity.x,
                d00 * a.position.y + d10 * a.velocity.y + d01 * b.position.y + d11 * b.velocity.y,
                d00 * a.position.z + d10 * a.velocity.z + d01 * b.position.z + d11 * b.velocity.z};
  return r;
}

const SolarSystemState& nodeState(long long k, EphemerisCache& cache) {
  int slot = -1;
  for (int i = 0; i < EphemerisCache::kSlots; ++i)
    if (cache.filled[i] && cache.node[i] == k) return cache.state[i];
  // Replace an empty slot, else the one farthest from k.
  long long farthest = -1;
  for (int i = 0; i < EphemerisCache::kSlots; ++i) {
    if (!cache.filled[i]) {
      slot = i;
      break;
    }
    const long long d = cache.node[i] > k ? cache.node[i] - k : k - cache.node[i];
    if (d > farthest) {
      farthest = d;
      slot = i;
    }
  }
  cache.node[slot] = k;
  cache.filled[slot] = true;
  cache.state[slot] = direct(double(k) * kEphemerisNodeDays, 0.0);
  ++cache.evaluations;
  return cache.state[slot];
}

}  // namespace

double lightTimePerAu() { return ERFA_AULT / ERFA_DAYSEC; }

SolarSystemState solarSystemAt(double jdTT) { return direct(jdTT, 0.0); }

SolarSystemState solarSystemAt(double jdTT, EphemerisCache* cache) {
  if (!cache) return direct(jdTT, 0.0);
  const double h = kEphemerisNodeDays;
  const long long k = (long long)std::floor(jdTT / h);
  const double u = (jdTT - double(k) * h) / h;
  const SolarSystemState a = nodeState(k, *cache);
  const SolarSystemState& b = nodeState(k + 1, *cache);
  SolarSystemState s;
  s.earth = hermite(a.earth, b.earth, u, h);
  s.sun = hermite(a.sun, b.sun, u, h);
  s.saturn = hermite(a.saturn, b.saturn, u, h);
  return s;
}

SaturnSighting sightSaturn(double jdTT, EphemerisCache* cache) {
  SaturnSighting r;
  r.jdTT = jdTT;
  const SolarSystemState now = solarSystemAt(jdTT, cache);
  r.earth = now.earth;
  const double perAu = lightTimePerAu();
  double lt = 0;
  BodyState saturnHelio = now.saturn, sun = now.sun;
  for (int i = 0; i < 12; ++i) {
    const double when = jdTT - lt;
    if (cache) {
      const SolarSystemState then = i == 0 ? now : solarSystemAt(when, cache);
      saturnHelio = then.saturn;
      sun = then.sun;
    } else {
      sun.position = sub(now.sun.position, scale(now.sun.velocity, lt));
      sun.velocity = now.sun.velocity;
      saturnHelio = i == 0 ? now.saturn : saturnAt(jdTT, -lt, sun);
    }
    const Vec3 g = sub(add(saturnHelio.position, sun.position), r.earth.position);
    const double next = norm(g) * perAu;
    const bool settled = std::fabs(next - lt) < 1e-12;
    lt = next;
    if (settled && i > 0) break;
  }
  // One last evaluation at the settled light time.
  const double when = jdTT - lt;
  if (cache) {
    const SolarSystemState then = solarSystemAt(when, cache);
    saturnHelio = then.saturn;
    sun = then.sun;
  } else {
    sun.position = sub(now.sun.position, scale(now.sun.velocity, lt));
    sun.velocity = now.sun.velocity;
    saturnHelio = saturnAt(jdTT, -lt, sun);
  }
  r.lightTimeDays = lt;
  r.saturnTime = when;
  r.sun = sun;
  r.saturnHeliocentric = saturnHelio.position;
  r.saturn.position = add(saturnHelio.position, sun.position);
  r.saturn.velocity = add(saturnHelio.velocity, sun.velocity);
  r.saturnFromEarth = sub(r.saturn.position, r.earth.position);
  return r;
}

}  // namespace saturnchart
