// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the screen writes them. A value that is not finite is never
// written as "nan" or "inf": it shows as "*" (picture form "%" and stars).
#pragma once
#include <string>
#include <string_view>

namespace saturnchart {

// Shortest decimal text that reads back as the same double, never with an
// exponent ("12.3045", "0.05", "2451545", "-1.3").
std::string shortestDecimalText(double x);

// Plain form: " " or "-", the shortest digits with no zero before the point
// for magnitudes below 1 (".05"), then one blank: " 3 ", "-.5 ", " 2024 ".
std::string plainNumberText(double x);

// Picture form for pictures like "##.##", "###.#", "####": rounded to the
// picture's decimals, right-aligned in its width; a number too wide is
// written in full after a "%".
std::string pictureNumberText(double x, std::string_view picture);

}  // namespace saturnchart
