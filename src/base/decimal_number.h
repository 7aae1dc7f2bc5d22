// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal numbers as the line input and the settings files accept them: an
// optional sign, digits with an optional point (at least one digit), an
// optional exponent ("e" or "E", optional sign, digits). Nothing else, no
// blanks inside.
#pragma once
#include <string_view>

namespace saturnchart {

enum class DecimalParse { ok, notANumber, overflow };

// A magnitude below the smallest double reads as zero (of the number's sign).
DecimalParse parseDecimalNumber(std::string_view text, double& value);

}  // namespace saturnchart
