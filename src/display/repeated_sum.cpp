// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/repeated_sum.h"

#include <cfloat>

namespace saturnchart {

RepeatedSum addRepeatedly(double value, double step, int64_t count) {
  // Inside a binade of spacing u (magnitudes 2^e to 2^(e+1)) every addition
  // adds step rounded to a multiple of u, the same multiple each time; only
  // when step lies exactly half-way does round-half-even choose by the value,
  // and then it picks the multiple that leaves the value's last bit 0, so
  // from the second step inside the binade on the increment is fixed. After
  // two such steps the value jumps by that increment times the number of
  // steps that keep it inside the binade, one spacing away from its ends.
  constexpr int64_t kTwo52 = int64_t{1} << 52;
  // Spacing of the binade holding both a and b, when both lie in it one
  // spacing or more away from its ends; 0 otherwise.
  auto interiorUnit = [](double a, double b) {
    if (!(std::fabs(a) >= DBL_MIN) || !(std::fabs(b) >= DBL_MIN) || !std::isfinite(a) ||
        !std::isfinite(b) || (a < 0) != (b < 0))
      return 0.0;
    int ea, eb;
    std::frexp(a, &ea);
    std::frexp(b, &eb);
    if (ea != eb) return 0.0;
    const double unit = std::ldexp(1.0, ea - 53);
    for (double m : {std::fabs(a) / unit, std::fabs(b) / unit})  // 2^52 <= m < 2^53
      if (m < double(kTwo52 + 1) || m > double(2 * kTwo52 - 1)) return 0.0;
    return unit;
  };
  RepeatedSum sum;
  double x = value;
  double increment = 0;  // of the last addition
  double unit = 0;       // binade spacing of the last addition, 0 when not inside one
  int settled = 0;       // additions in a row inside the binade of unit
  int64_t done = 0;
  while (done < count) {
    if (settled >= 2) {
      const int64_t mantissa = static_cast<int64_t>(std::fabs(x) / unit);
      int64_t steps = static_cast<int64_t>(std::fabs(increment) / unit);  // of |x|, > 0
      int64_t room;
      if ((increment < 0) == (x < 0)) {  // |x| grows
        room = (2 * kTwo52 - 1 - mantissa) / steps;
      } else {
        room = (mantissa - kTwo52 - 1) / steps;
      }
      const int64_t jump = std::min(room, count - done);
      x = x + static_cast<double>(jump) * increment;  // exact: a multiple of unit in the binade
      done += jump;
      settled = 0;
      if (done >= count) break;
    }
    const double next = x + step;
    if (next == x) {
      sum.stuck = true;
      break;
    }
    const double u = interiorUnit(x, next);
    settled = (u != 0 && (settled == 0 || u == unit)) ? settled + 1 : (u != 0 ? 1 : 0);
    unit = u;
    increment = next - x;
    x = next;
    ++done;
  }
  sum.value = x;
  sum.added = done;
  return sum;
}

}  // namespace saturnchart
