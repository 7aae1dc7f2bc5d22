#include "base/decimal_number.h"

#include <charconv>
#include <string>
#include <system_error>

namespace saturnchart {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

DecimalParse parseDecimalNumber(std::string_view text, double& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t mantissaStart = i;
  size_t digits = 0;
  long pointPosition = -1;  // digits before the point
  long firstNonZero = -1;   // index of the first non-zero digit among all digits
  while (i < text.size() && (isDigit(text[i]) || (text[i] == '.' && pointPosition < 0))) {
    if (text[i] == '.') {
      pointPosition = long(digits);
    } else {
      if (text[i] != '0' && firstNonZero < 0) firstNonZero = long(digits);
      ++digits;
    }
    ++i;
  }
  if (digits == 0) return DecimalParse::notANumber;
  if (pointPosition < 0) pointPosition = long(digits);
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i >= text.size() || !isDigit(text[i])) return DecimalParse::notANumber;
    while (i < text.size() && isDigit(text[i])) {
      if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (i != text.size()) return DecimalParse::notANumber;

  const std::string_view body = text.substr(mantissaStart);
  double magnitude = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    // Decimal exponent of the leading digit: >= 0 means too large, else too small.
    if (firstNonZero >= 0 && pointPosition - firstNonZero - 1 + exponent >= 0)
      return DecimalParse::overflow;
    magnitude = 0;
  } else if (error != std::errc() || end != body.data() + body.size()) {
    return DecimalParse::notANumber;
  }
  value = negative ? -magnitude : magnitude;
  return DecimalParse::ok;
}

}  // namespace saturnchart
