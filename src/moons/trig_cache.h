// SPDX-License-Identifier: GPL-3.0-or-later
// Sine and cosine of an angle that changes seldom (a constant of a run or of
// a full step), kept for the last angle seen so the step loop need not
// evaluate them again. The values are exactly std::sin and std::cos of that
// angle; a different angle, bit for bit, is evaluated afresh.
#pragma once
#include <cmath>
#include <cstring>

#include "base/sine_cosine.h"

namespace saturnchart {

struct CachedSinCos {
  double angle = 0;  // rad
  double sine = 0;
  double cosine = 1;
  bool valid = false;
};

inline const CachedSinCos& sinCosOf(CachedSinCos& cache, double angle) {
  if (!cache.valid || std::memcmp(&angle, &cache.angle, sizeof angle) != 0) {
    const SinCos t = sineAndCosine(angle);
    cache.angle = angle;
    cache.sine = t.sine;
    cache.cosine = t.cosine;
    cache.valid = true;
  }
  return cache;
}

// A sine and cosine already evaluated for exactly this angle.
inline CachedSinCos knownSinCos(double angle, double sine, double cosine) {
  CachedSinCos t;
  t.angle = angle;
  t.sine = sine;
  t.cosine = cosine;
  t.valid = true;
  return t;
}

// std::sin and std::cos of angle as the library evaluates them when the
// program runs. The angle passes through a volatile, so that the compiler
// cannot fold the sine of a constant itself (its rounding may differ from
// the library's in the last bit).
inline CachedSinCos libraryTrig(double angle) {
  volatile double opaque = angle;
  const double a = opaque;
  const SinCos t = sineAndCosine(a);
  return knownSinCos(a, t.sine, t.cosine);
}
// The sine alone, the same way.
inline double librarySine(double angle) {
  volatile double opaque = angle;
  return std::sin(opaque);
}

// The sine and cosine of angle: those of trig when it holds them for this
// angle bit for bit, else std::sin and std::cos afresh.
inline SinCos sinCosFrom(const CachedSinCos& trig, double angle) {
  if (trig.valid && std::memcmp(&angle, &trig.angle, sizeof angle) == 0)
    return {trig.sine, trig.cosine};
  return sineAndCosine(angle);
}

}  // namespace saturnchart
