// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/decimal_number.h"

#include "base/double_text.h"

namespace saturnchart {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Checks the syntax by hand and leaves only the conversion to readUnsignedDecimal; value is
// written only when the result is ok.
DecimalParse parseDecimalNumber(std::string_view text, double& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t mantissaStart = i;
  size_t digits = 0;
  bool point = false;
  // A second point ends the scan, so "1.2.3" is refused by the end-of-text check below.
  while (i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point))) {
    if (text[i] == '.') {
      point = true;
    } else {
      ++digits;
    }
    ++i;
  }
  // Refuses empty text, a lone sign and a lone point.
  if (digits == 0) return DecimalParse::notANumber;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.size() || !isDigit(text[i])) return DecimalParse::notANumber;
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  if (i != text.size()) return DecimalParse::notANumber;

  double magnitude = 0;
  // The sign is left out and the exponent kept: "-.5e1" is read as ".5e1", giving 5, and then
  // negated to -5.
  if (!readUnsignedDecimal(text.substr(mantissaStart), magnitude)) return DecimalParse::overflow;
  value = negative ? -magnitude : magnitude;
  return DecimalParse::ok;
}

}  // namespace saturnchart
