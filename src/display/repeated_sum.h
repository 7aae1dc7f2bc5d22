// SPDX-License-Identifier: GPL-3.0-or-later
// Loops that step a double by repeated addition (value += step), as the
// globe and the rings draw their lines, and the arithmetic that passes over
// long runs of such additions with the same doubles as taken one by one.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace saturnchart {

// The value after `count` additions of step, bit for bit, in a few
// operations per binade instead of one per addition. It stops early, with
// stuck set, at the first addition that would leave the value unchanged
// (from there the loops end).
struct RepeatedSum {
  double value = 0;
  int64_t added = 0;  // additions made, at most count
  bool stuck = false;
};
RepeatedSum addRepeatedly(double value, double step, int64_t count);

// A closed range of magnitudes |x|; empty when lo > hi.
struct MagnitudeRange {
  double lo = 0, hi = HUGE_VAL;
  bool empty() const { return !(lo <= hi); }
  void meet(double l, double h) {
    lo = std::max(lo, l);
    hi = std::min(hi, h);
  }
};

// x has not passed the limit, in the direction of the step.
inline bool notPassed(double x, double limit, double step) {
  return step > 0 ? x <= limit : x >= limit;
}

// Repeated addition that stops when the sum no longer moves (only at scales
// so large that the step vanishes beside the running value).
inline bool advance(double& value, double step) {
  const double next = value + step;
  if (next == value) return false;
  value = next;
  return true;
}

// Runs the loop "for value = start by repeated addition of step while value
// has not passed limit" and calls body(value) for the values with
// lo <= |value| <= hi, where |value| grows with every step. Values below lo
// are passed over in bulk, and the loop ends once |value| exceeds hi.
template <typename Body>
void loopOverRange(double start, double step, double limit, MagnitudeRange range, Body body) {
  if (range.empty()) return;
  double value = start;
  const double lo = range.lo;
  while (std::fabs(value) < lo && std::isfinite(lo)) {
    // Every value before the one landed on must lie below lo; the estimate
    // is pulled back until the landed value does, and the jump is repeated
    // from there (the drift of a long run of additions can be many steps).
    double estimate = std::floor((lo - std::fabs(value)) / std::fabs(step)) - 2;
    if (estimate < 64) break;
    bool moved = false;
    for (double back = 16; estimate >= 1; back *= 4) {
      const int64_t count = static_cast<int64_t>(std::min(estimate, 4e18));
      const RepeatedSum sum = addRepeatedly(value, step, count);
      if (std::fabs(sum.value) < lo) {
        moved = sum.value != value;
        value = sum.value;
        if (sum.stuck) {  // the loop would end on this value
          if (notPassed(value, limit, step) && std::fabs(value) >= lo &&
              std::fabs(value) <= range.hi)
            body(value);
          return;
        }
        break;
      }
      estimate -= back;
    }
    if (!moved) break;
  }
  while (notPassed(value, limit, step)) {
    const double magnitude = std::fabs(value);
    if (magnitude > range.hi) return;
    if (magnitude >= lo) body(value);
    if (!advance(value, step)) return;
  }
}

}  // namespace saturnchart
