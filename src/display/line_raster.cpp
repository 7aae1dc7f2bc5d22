// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/line_raster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace saturnchart {

namespace {

using Int128 = __int128;

// Lines with every coordinate up to this size are clipped in 64-bit
// arithmetic: then every numerator and denominator below stays under 2^53.
constexpr int64_t kSmallCoordinate = int64_t{1} << 24;

// floor(a / b) and ceil(a / b) for b >= 1 and |a| + b < 2^53. The double
// quotient of such numbers never rounds across a whole number (a/b lies at
// least 1/b from the next one, more than its rounding error), so truncating
// it gives the whole part toward zero exactly; it costs a fraction of a
// 64-bit integer division.
inline int64_t truncatedQuotient(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(b));
}
inline int64_t floorDiv(int64_t a, int64_t b) {
  return a >= 0 ? truncatedQuotient(a, b) : -truncatedQuotient(b - 1 - a, b);
}
inline int64_t ceilDiv(int64_t a, int64_t b) {
  return a <= 0 ? -truncatedQuotient(-a, b) : truncatedQuotient(a + b - 1, b);
}
// The same for any 128-bit a and b > 0.
Int128 floorDiv(Int128 a, Int128 b) {
  Int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
Int128 ceilDiv(Int128 a, Int128 b) {
  Int128 q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return q;
}

template <typename Int>
Int magnitude(Int v) {
  return v < 0 ? -v : v;
}

// clipLine in the arithmetic of Int: long for small end points, 128 bits
// for the others.
template <typename Int>
bool clipIn(Int x0, Int y0, Int x1, Int y1, LineWalk& w) {
  w.xMajor = magnitude(x1 - x0) >= magnitude(y1 - y0);
  const Int a0 = w.xMajor ? x0 : y0, a1 = w.xMajor ? x1 : y1;
  const Int b0 = w.xMajor ? y0 : x0, b1 = w.xMajor ? y1 : x1;
  const Int aSize = w.xMajor ? kScreenWidth : kScreenHeight;
  const Int bSize = w.xMajor ? kScreenHeight : kScreenWidth;
  const Int dA = magnitude(a1 - a0), dB = magnitude(b1 - b0);
  w.sA = a1 >= a0 ? 1 : -1;
  w.sB = b1 >= b0 ? 1 : -1;
  if (dA == 0) {  // one pixel
    w.a = static_cast<int64_t>(a0);
    w.b = w.lastB = static_cast<int64_t>(b0);
    w.count = 1;
    w.twoA = 2;
    w.twoB = 0;
    w.rem = 0;
    return a0 >= 0 && a0 < aSize && b0 >= 0 && b0 < bSize;
  }
  Int lo = 0, hi = dA;
  const auto on = [](Int x, Int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  };
  if (on(x0, y0) && on(x1, y1)) {  // all of it
    w.a = static_cast<int64_t>(a0);
    w.b = static_cast<int64_t>(b0);
    w.lastB = static_cast<int64_t>(b1);
    w.count = static_cast<int64_t>(dA + 1);
    w.twoA = static_cast<int64_t>(2 * dA);
    w.twoB = static_cast<int64_t>(2 * dB);
    w.rem = static_cast<int64_t>(dA - 1);  // m(0) = 0
    return true;
  }
  // Steps i in [0, dA] with the major coordinate on the screen.
  if (w.sA > 0) {
    lo = std::max<Int>(lo, -a0);
    hi = std::min<Int>(hi, aSize - 1 - a0);
  } else {
    lo = std::max<Int>(lo, a0 - (aSize - 1));
    hi = std::min<Int>(hi, a0);
  }
  if (lo > hi) return false;
  // Minor offsets m with the minor coordinate on the screen.
  Int mLo, mHi;
  if (w.sB > 0) {
    mLo = -b0;
    mHi = bSize - 1 - b0;
  } else {
    mLo = b0 - (bSize - 1);
    mHi = b0;
  }
  mLo = std::max<Int>(mLo, 0);
  mHi = std::min<Int>(mHi, dB);
  if (mLo > mHi) return false;
  const Int twoA = 2 * dA, twoB = 2 * dB;
  if (dB > 0) {
    // m(i) >= mLo  <=>  2 i dB >= 2 mLo dA - dA + 1
    lo = std::max(lo, ceilDiv(2 * mLo * dA - dA + 1, twoB));
    // m(i) <= mHi  <=>  2 i dB <= 2 mHi dA + dA
    hi = std::min(hi, floorDiv(2 * mHi * dA + dA, twoB));
  }
  if (lo > hi) return false;
  const Int start = 2 * lo * dB + dA - 1;
  const Int m = floorDiv(start, twoA);
  w.a = static_cast<int64_t>(a0 + w.sA * lo);
  w.b = static_cast<int64_t>(b0 + w.sB * m);
  w.lastB = static_cast<int64_t>(b0 + w.sB * floorDiv(2 * hi * dB + dA - 1, twoA));
  w.count = static_cast<int64_t>(hi - lo + 1);
  w.twoA = static_cast<int64_t>(twoA);
  w.twoB = static_cast<int64_t>(twoB);
  w.rem = static_cast<int64_t>(start - m * twoA);
  return true;
}

// Long spans go to the library's memset.
__attribute__((noinline)) void longFill(uint8_t* p, int64_t n, uint8_t colour) {
  std::memset(p, colour, static_cast<size_t>(n));
}

// n >= 1 bytes from p on. Most runs of a line are a few pixels long: for
// them overlapping 16-, 8- and 4-byte stores, inside the run, beat a memset.
inline void fill(uint8_t* p, int64_t n, uint8_t colour) {
  const uint64_t eight = 0x0101010101010101ULL * colour;
  if (n >= 128) {
    longFill(p, n, colour);
  } else if (n >= 16) {
    const uint64_t sixteen[2] = {eight, eight};
    for (int64_t i = 0; i + 16 < n; i += 16) std::memcpy(p + i, sixteen, 16);
    std::memcpy(p + n - 16, sixteen, 16);
  } else if (n >= 8) {
    std::memcpy(p, &eight, 8);
    std::memcpy(p + n - 8, &eight, 8);
  } else if (n >= 4) {
    const uint32_t four = static_cast<uint32_t>(eight);
    std::memcpy(p, &four, 4);
    std::memcpy(p + n - 4, &four, 4);
  } else {
    p[0] = colour;
    p[n - 1] = colour;
    p[n / 2] = colour;
  }
}

}  // namespace

bool clipLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, LineWalk& walk) {
  const auto small = [](int64_t v) { return v >= -kSmallCoordinate && v <= kSmallCoordinate; };
  if (small(x0) && small(y0) && small(x1) && small(y1))
    return clipIn<int64_t>(x0, y0, x1, y1, walk);
  return clipIn<Int128>(x0, y0, x1, y1, walk);
}

PixelBounds walkBounds(const LineWalk& w) {
  const int64_t aLast = w.a + w.sA * (w.count - 1);
  const int64_t aMin = std::min(w.a, aLast), aMax = std::max(w.a, aLast);
  const int64_t bMin = std::min(w.b, w.lastB), bMax = std::max(w.b, w.lastB);
  if (w.xMajor) return {aMin, bMin, aMax, bMax};
  return {bMin, aMin, bMax, aMax};
}

void paintWalk(Screen& screen, const LineWalk& w, uint8_t colour) {
  uint8_t* pixels = screen.pixels.data();
  int64_t rem = w.rem;
  if (!w.xMajor) {
    // One pixel per row.
    int64_t at = w.a * kScreenWidth + w.b;
    const int64_t down = w.sA * kScreenWidth;
    for (int64_t i = 0; i < w.count; ++i) {
      pixels[at] = colour;
      at += down;
      rem += w.twoB;
      if (rem >= w.twoA) {
        rem -= w.twoA;
        at += w.sB;
      }
    }
    return;
  }
  uint8_t* row = pixels + w.b * kScreenWidth;
  const int64_t nextRow = w.sB * kScreenWidth;
  int64_t column = w.a;    // first pixel of the run
  int64_t left = w.count;  // pixels still to set
  if (w.twoB == 0) {
    fill(row + (w.sA > 0 ? column : column - left + 1), left, colour);
    return;
  }
  if (w.twoA >= (int64_t{1} << 52)) {
    // Only from end points beyond 2^50: pixel by pixel, in the range of long.
    for (int64_t i = 0; i < w.count; ++i) {
      row[column] = colour;
      column += w.sA;
      rem += w.twoB;
      if (rem >= w.twoA) {
        rem -= w.twoA;
        row += nextRow;
      }
    }
    return;
  }
  // Runs of pixels on one row: the run from a step holds the k steps until
  // rem + k * 2dB reaches 2dA. After the first run rem < 2dB, and with
  // 2dA = Q * 2dB + R the next run has Q + 1 steps when rem < R, else Q.
  const int64_t q = floorDiv(w.twoA, w.twoB), r = w.twoA - q * w.twoB;
  // Change of rem over a run of q or q + 1 steps.
  const int64_t shortRun = q * w.twoB - w.twoA, longRun = shortRun + w.twoB;
  int64_t k = ceilDiv(w.twoA - rem, w.twoB);
  rem += k * w.twoB - w.twoA;  // after the first run
  for (;;) {
    const int64_t n = std::min(k, left);
    fill(row + (w.sA > 0 ? column : column - n + 1), n, colour);
    left -= n;
    if (left == 0) return;
    column += w.sA * n;
    row += nextRow;
    const bool longer = rem < r;
    k = longer ? q + 1 : q;
    rem += longer ? longRun : shortRun;
  }
}

void fillRowSpan(Screen& screen, int64_t row, int64_t x0, int64_t x1, uint8_t colour) {
  fill(screen.pixels.data() + row * kScreenWidth + x0, x1 - x0 + 1, colour);
}

}  // namespace saturnchart
