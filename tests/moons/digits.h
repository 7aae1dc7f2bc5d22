// SPDX-License-Identifier: GPL-3.0-or-later
// Comparison of a computed value with a printed one, to half a unit in the
// last printed digit.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace saturnchart {

// Tolerance of a decimal text: 0.5 in its last decimal place.
inline double halfLastDigit(const char* text) {
  const char* dot = std::strchr(text, '.');
  const int decimals = dot ? static_cast<int>(std::strlen(dot + 1)) : 0;
  return 0.5 * std::pow(10.0, -decimals);
}

struct PrintedValue {
  const char* name;
  double actual;
  const char* printed;  // decimal text, e.g. "-0.50541985"
};

inline void expectPrinted(const PrintedValue& v) {
  EXPECT_NEAR(v.actual, std::strtod(v.printed, nullptr), halfLastDigit(v.printed))
      << v.name << " expected " << v.printed;
}

template <std::size_t N>
void expectAllPrinted(const PrintedValue (&values)[N]) {
  for (const PrintedValue& v : values) expectPrinted(v);
}

}  // namespace saturnchart
