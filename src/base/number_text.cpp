// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/number_text.h"

#include "base/double_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace saturnchart {

// A value that is not a finite number has no digits to show. It is written
// as "*" ("-*" for minus infinity), and a picture is filled with "*" after
// the "%" of a number too wide, so that "nan" or "inf" never reach the
// screen. The program keeps its values finite; this is the last guard.
std::string shortestDecimalText(double x) {
  if (x == 0) return "0";  // also -0
  if (!std::isfinite(x)) return x < 0 ? "-*" : "*";
  // The shortest round-trip digits, laid out in plain digits: the
  // significant digits stay exactly those of the shortest form, zeros only
  // fill the places up to or after the point.
  const ShortestDigits shortest = shortestDigits(x);
  const char* const digits = shortest.digits;
  const int count = shortest.count;
  const int exponent = shortest.exponent;

  // At most a sign, "0.", 323 zeros and 17 digits (4.9e-324), or 17 digits
  // and 292 zeros (1.7976931348623157e308).
  char out[400];
  std::size_t n = 0;
  if (x < 0) out[n++] = '-';

  // The point stands after digit number exponent + 1 (counted from 1).
  const int pointAt = exponent + 1;
  auto put = [&](const char* from, int length) {
    std::memcpy(out + n, from, static_cast<std::size_t>(length));
    n += static_cast<std::size_t>(length);
  };
  auto zeros = [&](int length) {
    std::memset(out + n, '0', static_cast<std::size_t>(length));
    n += static_cast<std::size_t>(length);
  };
  if (pointAt <= 0) {
    put("0.", 2);
    zeros(-pointAt);
    put(digits, count);
  } else if (pointAt >= count) {
    put(digits, count);
    zeros(pointAt - count);
  } else {
    put(digits, pointAt);
    out[n++] = '.';
    put(digits + pointAt, count - pointAt);
  }
  return std::string(out, n);
}

std::string plainNumberText(double x) {
  if (!std::isfinite(x)) return x < 0 ? "-* " : " * ";
  const std::string digits = shortestDecimalText(std::fabs(x));
  const std::size_t skip = digits.size() > 1 && digits[0] == '0' && digits[1] == '.' ? 1 : 0;
  std::string out;
  out.reserve(digits.size() + 2 - skip);
  out += x < 0 ? '-' : ' ';
  out.append(digits, skip, std::string::npos);
  out += ' ';
  return out;
}

// The number is rounded to the picture's decimals by correctly rounded
// decimal formatting of the double ("%.*f"): the stored binary value decides,
// so 2.675 (stored just below) gives 2.67; a value that is exactly halfway in
// binary, such as 0.125, goes to the even neighbour. fixedDecimalText gives
// the text of "%.*f" several times faster (the tests compare the two).
//
// A zero before the point is dropped when that alone makes the number fit
// ("#.##" with -0.5 gives "-.50"). A number that still does not fit is
// written as "%" followed by the same rounded digits, with no padding:
// 999.95 with "###.#" gives "%1000.0".
std::string pictureNumberText(double x, std::string_view picture) {
  const std::size_t width = picture.size();
  int decimals = 0;
  const std::size_t point = picture.find('.');
  if (point != std::string_view::npos) {
    for (std::size_t i = point + 1; i < picture.size(); ++i)
      if (picture[i] == '#') ++decimals;
  }

  if (!std::isfinite(x)) return "%" + std::string(width, '*');

  std::string text = fixedDecimalText(x, decimals);

  if (text.size() > width) {
    const bool negative = text[0] == '-';
    const std::size_t lead = negative ? 1 : 0;
    if (text.size() == width + 1 && text.size() > lead + 1 && text[lead] == '0' &&
        text[lead + 1] == '.')
      text.erase(lead, 1);
  }
  if (text.size() > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace saturnchart
