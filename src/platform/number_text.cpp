#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// A value that is not a finite number has no digits to show. It is written
// as "*" ("-*" for minus infinity), and a picture is filled with "*" after
// the "%" of a number too wide, so that "nan" or "inf" never reach the
// screen. The program keeps its values finite; this is the last guard.
std::string shortestDecimalText(double x) {
  if (x == 0) return "0";  // also -0
  if (!std::isfinite(x)) return x < 0 ? "-*" : "*";
  // Shortest round-trip digits in scientific form "d.ddde+XX", then laid out
  // in plain digits: the significant digits stay exactly those of the
  // shortest form, zeros only fill the places up to or after the point.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  const std::string sci(buf, res.ptr);

  std::string out;
  std::size_t pos = 0;
  if (sci[pos] == '-') {
    out += '-';
    ++pos;
  }
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (std::size_t i = pos; i < ePos; ++i)
    if (sci[i] != '.') digits += sci[i];
  const int exponent = std::atoi(sci.c_str() + ePos + 1);

  // The point stands after digit number exponent + 1 (counted from 1).
  const int pointAt = exponent + 1;
  const int count = static_cast<int>(digits.size());
  if (pointAt <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-pointAt), '0');
    out += digits;
  } else if (pointAt >= count) {
    out += digits;
    out.append(static_cast<std::size_t>(pointAt - count), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(pointAt));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(pointAt));
  }
  return out;
}

std::string plainNumberText(double x) {
  if (!std::isfinite(x)) return x < 0 ? "-* " : " * ";
  std::string digits = shortestDecimalText(std::fabs(x));
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  std::string out = x < 0 ? "-" : " ";
  out += digits;
  out += ' ';
  return out;
}

// The number is rounded to the picture's decimals by correctly rounded
// decimal formatting of the double ("%.*f"): the stored binary value decides,
// so 2.675 (stored just below) gives 2.67; a value that is exactly halfway in
// binary, such as 0.125, goes to the even neighbour.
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

  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  std::string text(buf);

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
