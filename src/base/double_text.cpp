// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/double_text.h"

#define FMT_HEADER_ONLY
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace saturnchart {

namespace {

using u128 = unsigned __int128;

// 5^s for s = 0..32; 5^32 < 2^75, so a 53-bit significand times any of them
// fits in 128 bits.
struct PowersOfFive {
  u128 p[33];
  constexpr PowersOfFive() : p() {
    p[0] = 1;
    for (int s = 1; s <= 32; ++s) p[s] = p[s - 1] * 5;
  }
};
constexpr PowersOfFive kFive;

constexpr uint64_t kTen16 = 10000000000000000ull;
constexpr uint64_t kTen17 = 100000000000000000ull;

// "00" to "99".
constexpr char kPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "4748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293"
    "949596979899";

// The 8 digits of n < 10^8, leading zeros included, as 8 chars in memory
// order, all lanes at once: n splits into two 4-digit halves (32-bit lanes),
// each into two 2-digit parts (16-bit lanes), each into two digits (8-bit
// lanes), the quotients taken by multiplying with rounded-up reciprocals
// (10486 / 2^20 for 1/100 below 10^4, 103 / 2^10 for 1/10 below 100), which
// are exact in those ranges.
void writeEightDigits(char* out, uint32_t n) {
  const uint64_t halves = (n / 10000) | (uint64_t(n % 10000) << 32);
  const uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007f0000007full;
  const uint64_t pairs = (((halves - 100 * hundreds) << 16) + hundreds);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000f000f000f000full;
  const uint64_t digits = tens + ((pairs - 10 * tens) << 8) + 0x3030303030303030ull;
  std::memcpy(out, &digits, 8);
}

// The 17 digits of 10^16 <= n < 10^17 at digits[0..16] (digits holds 32
// chars); gives the index of the last digit that is not a trailing zero.
int writeSeventeenDigits(char* digits, uint64_t n) {
  const uint64_t rest = n % kTen16;
  digits[0] = static_cast<char>('0' + n / kTen16);
  writeEightDigits(digits + 1, static_cast<uint32_t>(rest / 100000000));
  writeEightDigits(digits + 9, static_cast<uint32_t>(rest % 100000000));
  // Trailing zero digits are the highest zero bytes of the words less '0'
  // (memory order is lowest byte first).
  uint64_t high, low;
  std::memcpy(&high, digits + 1, 8);
  std::memcpy(&low, digits + 9, 8);
  high ^= 0x3030303030303030ull;
  low ^= 0x3030303030303030ull;
  if (low != 0) return 16 - __builtin_clzll(low) / 8;
  if (high != 0) return 8 - __builtin_clzll(high) / 8;
  return 0;
}

// For a finite magnitude 1e-16 <= a < 1e17 (not subnormal): n, the exact a
// rounded to 17 significant digits (to nearest, ties to even), and k, its
// decimal exponent, with a ~ n x 10^(k - 16), 10^16 <= n < 10^17. Gives
// false outside that range, where the caller takes the general way.
//
// a = m 2^e exactly (m the 53-bit significand). With s = 16 - k in 0..32,
// a 10^s = m 5^s 2^(e + s): m 5^s is an exact 128-bit integer, and the
// binary shift by e + s is exact too, with the bits shifted out deciding the
// rounding. k starts from the binary exponent's estimate, which is never
// above the true decimal exponent and at most one below.
bool roundToSeventeen(uint64_t bits, uint64_t& n, int& k) {
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  if (biased == 0 || biased == 0x7ff) return false;
  const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
  const int e = biased - 1075;
  // floor(log10(2^(e + 52))): 78913 / 2^18 is log10(2) to 6 places, exact
  // enough for binary exponents far beyond this range.
  k = ((e + 52) * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int s = 16 - k;
    if (s < 0 || s > 32) return false;
    const u128 v = m * kFive.p[s];
    const int shift = -(e + s);
    u128 q;
    bool roundUp = false;
    if (shift <= 0) {
      if (shift < -10) return false;  // cannot happen in range; keeps the shift safe
      q = v << -shift;
    } else {
      if (shift >= 128) return false;
      q = v >> shift;
      const u128 rest = v & ((u128(1) << shift) - 1);
      const u128 half = u128(1) << (shift - 1);
      roundUp = rest > half || (rest == half && (q & 1));
    }
    if (q >= kTen17) {  // the estimate was one too low
      ++k;
      continue;
    }
    if (q < kTen16) return false;  // cannot happen: the estimate is never too high
    n = static_cast<uint64_t>(q) + (roundUp ? 1 : 0);
    if (n == kTen17) {  // 99999999999999999.5 and above round to 10^17
      n = kTen16;
      ++k;
    }
    return true;
  }
  return false;
}

// Lays out the 17 digits (in a buffer of 32 chars) with decimal exponent k
// as "%.17g" does, digits after `last` being trailing zeros. The copies are of
// fixed sizes, some writing past the text's end within the room.
char* layOutGeneral17(char* out, const char* digits, int last, int k) {
  if (k >= 0 && k < 17) {  // "ddd.ddd" or "ddd"
    const int whole = k + 1;
    std::memcpy(out, digits, 17);
    if (last < whole) return out + whole;
    std::memcpy(out + whole + 1, digits + whole, 16);
    out[whole] = '.';
    return out + last + 2;
  }
  if (k >= -4 && k < 0) {  // "0.000ddd"
    std::memcpy(out, "0.000", 5);
    std::memcpy(out + 1 - k, digits, 17);
    return out + 1 - k + last + 1;
  }
  out[0] = digits[0];  // "d.ddde+XX"
  std::memcpy(out + 2, digits + 1, 16);
  out[1] = '.';
  out += last > 0 ? last + 2 : 1;
  *out++ = 'e';
  *out++ = k < 0 ? '-' : '+';
  const int magnitude = k < 0 ? -k : k;
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(out, kPairs + 2 * (magnitude % 100), 2);
  return out + 2;
}

}  // namespace

char* writeGeneral17(char* out, double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (!std::isfinite(x)) {
    char text[kGeneral17TextRoom];
    const int length = std::snprintf(text, sizeof text, "%.17g", x);
    std::memcpy(out, text, static_cast<std::size_t>(length));
    return out + length;
  }
  if (bits >> 63) *out++ = '-';
  if (x == 0) {
    *out++ = '0';
    return out;
  }
  uint64_t n;
  int k;
  if (roundToSeventeen(bits & ~(uint64_t(1) << 63), n, k)) {
    char digits[32] = {};
    const int last = writeSeventeenDigits(digits, n);
    return layOutGeneral17(out, digits, last, k);
  }
  // Subnormal, tiny or huge magnitudes: {fmt}'s exact formatting, which
  // gives printf's text for "g" with a precision.
  return fmt::format_to(out, "{:.17g}", std::fabs(x));
}

std::string fixedDecimalText(double x, int decimals) {
  if (!std::isfinite(x)) {
    char text[16];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
  }
  // The precisions of the screen's pictures with their format compiled in,
  // so that no format string is parsed at each call (the status line's
  // every step); the same formatting, so the same text.
  switch (decimals) {
    case 0:
      return fmt::format(FMT_COMPILE("{:.0f}"), x);
    case 1:
      return fmt::format(FMT_COMPILE("{:.1f}"), x);
    case 2:
      return fmt::format(FMT_COMPILE("{:.2f}"), x);
    case 3:
      return fmt::format(FMT_COMPILE("{:.3f}"), x);
    default:
      return fmt::format("{:.{}f}", x, decimals);
  }
}

ShortestDigits shortestDigits(double x) {
  // {fmt}'s shortest form is "ddd", "ddd.ddd", "0.000ddd" or "d.ddde+XX".
  char text[64];
  const char* const end = fmt::format_to(text, "{}", std::fabs(x));
  ShortestDigits result;
  int pointAt = -1;  // digits (leading zeros included) before the point
  int seen = 0;      // digits seen, leading zeros included
  int leadingZeros = 0;
  const char* p = text;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      pointAt = seen;
      continue;
    }
    if (result.count == 0 && *p == '0') {
      ++leadingZeros;
    } else {
      result.digits[result.count++] = *p;
    }
    ++seen;
  }
  if (pointAt < 0) pointAt = seen;
  int exponent = 0;
  if (p < end) {  // "e+XX" or "e-XX"
    const bool negative = p[1] == '-';
    for (p += 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  // Trailing zeros of an integer form ("1e+22" is written "1e+22", but
  // "1200" as it stands) are not significant digits.
  while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
  result.exponent = pointAt - leadingZeros - 1 + exponent;
  return result;
}

bool readUnsignedDecimal(std::string_view text, double& value) {
  // strtod needs a terminated text; its reading in the "C" locale (the
  // program never sets another) of this plain syntax is correctly rounded.
  const std::string copy(text);
  const double read = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(read)) return false;
  value = read;
  return true;
}

}  // namespace saturnchart
