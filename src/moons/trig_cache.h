// Sine and cosine of an angle that changes seldom (a constant of a run or of
// a full step), kept for the last angle seen so the step loop need not
// evaluate them again. The values are exactly std::sin and std::cos of that
// angle; a different angle, bit for bit, is evaluated afresh.
#pragma once
#include <cmath>
#include <cstring>

struct CachedSinCos {
  double angle = 0;  // rad
  double sine = 0;
  double cosine = 1;
  bool valid = false;
};

inline const CachedSinCos& sinCosOf(CachedSinCos& cache, double angle) {
  if (!cache.valid || std::memcmp(&angle, &cache.angle, sizeof angle) != 0) {
    cache.angle = angle;
    cache.sine = std::sin(angle);
    cache.cosine = std::cos(angle);
    cache.valid = true;
  }
  return cache;
}
