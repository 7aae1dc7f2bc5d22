// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal texts of doubles, digit for digit as the C library writes and reads
// them, without the standard library's floating-point <charconv> (which the
// browser edition's library lacks).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace saturnchart {

// Room writeGeneral17 needs: the longest text is a sign, 17 digits, a point
// and "e-308" (or "-0.0000" and 17 digits); it may write scratch chars past
// its text within the room.
constexpr std::size_t kGeneral17TextRoom = 40;

// Writes x as printf("%.17g") does: the exact binary value rounded to 17
// significant digits (to nearest, ties to even), fixed form for decimal
// exponents -4 to 16 and "d.ddde+XX" otherwise, trailing zeros and a bare
// point dropped; -0 as "-0". Takes out with kGeneral17TextRoom chars; gives
// the end of the text (no terminating zero).
char* writeGeneral17(char* out, double x);

// The text of printf("%.*f", decimals, x) for decimals >= 0: the exact binary
// value rounded to that many decimals (to nearest, ties to even).
std::string fixedDecimalText(double x, int decimals);

// The shortest decimal digits that read back as x (as std::to_chars gives
// them): x = digits[0].digits[1..count-1] x 10^exponent. For finite, non-zero
// x; the sign is not part of it.
struct ShortestDigits {
  char digits[17];
  int count = 0;
  int exponent = 0;  // decimal exponent of the first digit
};
ShortestDigits shortestDigits(double x);

// Reads a decimal text of digits, at most one point and an optional exponent
// ("12.5", ".5", "3e-7"; no sign, no blanks) as the correctly rounded double,
// as strtod in the "C" locale reads it. Gives false when the magnitude is too
// large for a double (value untouched); a magnitude below the smallest
// subnormal reads as 0.
bool readUnsignedDecimal(std::string_view text, double& value);

}  // namespace saturnchart
