// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace saturnchart {

namespace {

// Checks how doubles are turned into text in three forms: the shortest decimal without an
// exponent, the plain form with a sign place and a closing blank, and the picture form that fits a
// number into a pattern of # marks. Tables of a value and its expected text fix the chosen cases.
// Loops over computed and seeded random values then hold the shortest form to reading back through
// strtod and the picture form to the digits snprintf gives.
struct TextCase {
  double x;
  const char* text;
};

// Negative zero loses its sign here, unlike in the picture form, where -0.001 gives "-0.00".
TEST(ShortestDecimalText, ShortestDigitsWithoutExponent) {
  const TextCase cases[] = {
      {12.3045, "12.3045"},
      {0.05, "0.05"},
      {2451545, "2451545"},
      {-1.3, "-1.3"},
      {0, "0"},
      {-0.0, "0"},
      {1e-7, "0.0000001"},  // to_chars alone writes 1e-07
      {-1.5e-5, "-0.000015"},
      {0.0005, "0.0005"},
      {1e22, "10000000000000000000000"},  // 1e+22
      {123456789012345680000.0, "123456789012345680000"},
      {0.14 + 1, "1.1400000000000001"},  // the binary value shows
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(shortestDecimalText(c.x), c.text) << c.x;
}

TEST(ShortestDecimalText, ReadsBackAsTheSameDouble) {
  const double values[] = {
      1.0 / 3,    2.0 / 3e-9,        6.02214076e23, 4.9e-324, 1.7976931348623157e308,
      -2299160.5, 13.749999999534339};
  for (double x : values) {
    const std::string text = shortestDecimalText(x);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
  }
}

// A number that is not negative has a blank where the minus would stand, and one blank always
// follows. The zero before the point is dropped, so -0.5 gives "-.5 ", but 0 itself keeps its
// digit.
TEST(PlainNumberText, SignDigitsAndOneBlank) {
  const TextCase cases[] = {
      {3, " 3 "},
      {2024, " 2024 "},
      {15, " 15 "},
      {-0.5, "-.5 "},
      {0.05, " .05 "},
      {0, " 0 "},
      {12.3, " 12.3 "},
      {-12.5, "-12.5 "},
      {1e-6, " .000001 "},
      {-4712, "-4712 "},
      {1e21, " 1000000000000000000000 "},
  };
  for (const TextCase& c : cases) EXPECT_EQ(plainNumberText(c.x), c.text) << c.x;
}

// The length of the picture is the width of the field, and the marks after its point are the
// decimals.
struct PictureCase {
  double x;
  const char* picture;
  const char* text;
};

// The minus sign takes up a place of the width: -12.3 fills all five of "###.#", while 5 in "####"
// gets three blanks.
TEST(PictureNumberText, RoundedAndRightAligned) {
  const PictureCase cases[] = {
      {13.45, "##.##", "13.45"},
      {0.14 + 1, "##.##", " 1.14"},
      {0.05, "##.##", " 0.05"},
      {12.956, "##.##", "12.96"},
      {3.3, "##.##", " 3.30"},
      {-2.5, "##.##", "-2.50"},
      {-12.3, "###.#", "-12.3"},
      {50 / (double(0.18f) * 9), "###.#", " 30.9"},  // grid size of the status line
      {999.94, "###.#", "999.9"},
      {5, "####", "   5"},
      {-5, "####", "  -5"},
      {1234.4, "####", "1234"},
  };
  for (const PictureCase& c : cases)
    EXPECT_EQ(pictureNumberText(c.x, c.picture), c.text) << c.x << " " << c.picture;
}

TEST(PictureNumberText, RoundsTheStoredBinaryValue) {
  // 2.675 is stored just below 2.675; 0.125 and 2.5 are exact halves and go
  // to the even neighbour.
  EXPECT_EQ(pictureNumberText(2.675, "#.##"), "2.67");
  EXPECT_EQ(pictureNumberText(2.665, "#.##"), "2.67");  // stored just above
  EXPECT_EQ(pictureNumberText(0.125, "#.##"), "0.12");
  EXPECT_EQ(pictureNumberText(2.5, "####"), "   2");
  EXPECT_EQ(pictureNumberText(-0.001, "##.##"), "-0.00");
}

// "-0.50" needs five places and "#.##" has four, so the zero goes and "-.50" fits; 0.50 fits as it
// is and keeps it.
TEST(PictureNumberText, LeadingZeroGivesWayBeforeOverflow) {
  EXPECT_EQ(pictureNumberText(-0.5, "#.##"), "-.50");
  EXPECT_EQ(pictureNumberText(0.5, ".##"), ".50");
  EXPECT_EQ(pictureNumberText(0.5, "#.##"), "0.50");
}

// The width is judged after rounding: 999.95 becomes 1000.0, six characters for five places. The
// decimals of the picture still hold behind the percent sign.
TEST(PictureNumberText, TooWideIsWrittenInFullAfterPercent) {
  const PictureCase cases[] = {
      {999.95, "###.#", "%1000.0"},  // rounding carries it past the width
      {1234.5, "##.##", "%1234.50"}, {-12.34, "##.##", "%-12.34"},
      {12345, "####", "%12345"},     {-1000, "####", "%-1000"},
  };
  for (const PictureCase& c : cases)
    EXPECT_EQ(pictureNumberText(c.x, c.picture), c.text) << c.x << " " << c.picture;
}

}  // namespace

namespace {

// Every finite double, including exact binary halves at each number of
// decimals, is rounded as "%.*f" rounds it (the picture form rounds with
// fixedDecimalText, not the C library).
TEST(PictureNumberText, RoundsAsPrintfDoes) {
  // A fixed seed makes a failure repeat with the same values.
  std::mt19937_64 random(20240315);
  std::vector<double> values;
  for (int k = -4000; k <= 4000; ++k) {
    values.push_back(k / 8.0);     // halves at 2 decimals: odd eighths
    values.push_back(k / 1024.0);  // and at more
    values.push_back(k / 100.0 + 0.005);
  }
  for (int i = 0; i < 20000; ++i) {
    // Powers from 2^-30 to 2^29; the factor below lies in [-0.5, 0.5), so no value exceeds 2^28 in
    // size, nine digits before the point.
    const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 60) - 30);
    values.push_back((static_cast<double>(random() >> 11) / 9007199254740992.0 - 0.5) * magnitude);
  }
  for (double x : {0.0, -0.0, -0.001, -0.004999, 4.9e-324, -4.9e-324, 999.95, 23.595})
    values.push_back(x);
  // Pictures 24 wide, wide enough for every value: the text is the rounded
  // digits, padded.
  for (int decimals : {0, 1, 2, 3, 8}) {
    // With 2 decimals this is 21 marks, the point and 2 marks: 24 again, matching the %24 below.
    const std::string picture =
        decimals == 0 ? std::string(24, '#')
                      : std::string(23 - decimals, '#') + "." + std::string(decimals, '#');
    for (double x : values) {
      char want[64];
      std::snprintf(want, sizeof want, "%24.*f", decimals, x);
      ASSERT_EQ(pictureNumberText(x, picture), want) << x << " " << picture;
    }
  }
}

TEST(ShortestDecimalText, RandomValuesReadBackWithoutExponent) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    // Random bits can form infinities and NaN, which have no decimal digits, and NaN would never
    // compare equal to itself.
    if (!std::isfinite(x)) continue;
    const std::string text = shortestDecimalText(x);
    ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
  }
  EXPECT_EQ(shortestDecimalText(4.9e-324), "0." + std::string(323, '0') + "5");
  // 17 significant digits and 292 zeros make the 309 digits of the largest double.
  EXPECT_EQ(shortestDecimalText(-1.7976931348623157e308),
            "-17976931348623157" + std::string(292, '0'));
}

}  // namespace

}  // namespace saturnchart
