// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/double_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "base/decimal_number.h"

namespace saturnchart {

namespace {

std::string general17(double x) {
  char text[kGeneral17TextRoom];
  // The string takes its length from the return value, so no terminating zero is needed in the
  // buffer.
  return std::string(text, writeGeneral17(text, x));
}

std::string printfText(const char* format, double x) {
  // The longest text asked for is the largest double with 17 decimals: a sign, 309 digits, the
  // point and 17 more, 328 characters in all.
  char text[512];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

double fromBits(uint64_t bits) {
  double x;
  // Copying the bytes keeps the bit pattern as it is, where a conversion would turn the integer
  // into a number of like value.
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Values where decimal texts go wrong: both signs of zero, subnormals, the
// ends of the double range and of the exact 128-bit way (1e-16 to 1e17),
// powers of ten and their neighbours, and exact ties at the 17th digit.
std::vector<double> hardValues() {
  std::vector<double> v = {0.0,
                           -0.0,
                           4.9e-324,
                           -4.9e-324,
                           2.2250738585072009e-308,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           -1.7976931348623157e308,
                           0.1,
                           0.5,
                           2.675,
                           1234567890123456.75,  // ties at the 17th digit: to even
                           1234567890123456.25,
                           1234567890123457.25,
                           9007199254740993.0,
                           99999999999999990.0,
                           99999999999999999.0,
                           2451545.0,
                           2460000.5};
  // The range runs past both ends of what is representable below: at p = -330 the power is 0, and
  // its upper neighbour is the smallest subnormal.
  for (int p = -330; p <= 308; ++p) {
    const double x = std::pow(10.0, p);
    v.push_back(x);
    v.push_back(std::nextafter(x, 0.0));
    v.push_back(std::nextafter(x, std::numeric_limits<double>::infinity()));
  }
  // Exponents below -1074 give 0 and those from 1024 up give infinity, which the filter at the end
  // removes.
  for (int e = -1080; e <= 1030; ++e) v.push_back(std::ldexp(1.0, e));
  // Binary fractions with few bits: their exact expansions end in 5 often
  // right after the 17th digit.
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // The shift is 11 to 50 places, which leaves at most 53 bits, so the conversion to double is
    // exact.
    const double integer = static_cast<double>(random() >> (11 + random() % 40));
    v.push_back(std::ldexp(integer, -static_cast<int>(random() % 70)));
  }
  std::vector<double> finite;
  for (double x : v)
    if (std::isfinite(x)) finite.push_back(x);
  return finite;
}

// Random bit patterns (every exponent) and random values of the sizes the
// tables print (arc seconds, Julian days, AU, radians).
std::vector<double> randomValues(int count) {
  std::vector<double> v;
  // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
  std::mt19937_64 random(20240315);
  for (int i = 0; i < count; ++i) {
    const double x = fromBits(random());
    // Patterns for infinities and NaNs are dropped, so this loop may add fewer than count values.
    if (std::isfinite(x)) v.push_back(x);
  }
  for (int i = 0; i < count; ++i) {
    // The upper 53 bits over 2^53 give a number from 0 up to but not including 1; less a half,
    // both signs occur.
    const double unit = static_cast<double>(random() >> 11) / 9007199254740992.0 - 0.5;
    // The remainder is cast to int before 60 is taken away, as the unsigned difference would wrap.
    // The exponents run from -60 to 59.
    v.push_back(std::ldexp(unit, static_cast<int>(random() % 120) - 60));
  }
  return v;
}

TEST(WriteGeneral17, GivesPrintfsText) {
  // ASSERT stops at the first difference instead of reporting thousands, and the hexadecimal form
  // shows exactly which double it was.
  for (const std::vector<double>& values : {hardValues(), randomValues(100000)})
    for (double x : values) ASSERT_EQ(general17(x), printfText("%.17g", x)) << std::hexfloat << x;
}

TEST(WriteGeneral17, KnownTexts) {
  // These texts are written out, so they hold independently of the library's printf. With 17
  // digits the exponent form begins at 1e17: 1e16 is still written in full.
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.10000000000000001"},
      {2460000.5, "2460000.5"},
      {1e16, "10000000000000000"},
      {1e17, "1e+17"},
      {1e-5, "1.0000000000000001e-05"},
      {1234567890123456.75, "1234567890123456.8"},  // tie, to the even 8
      {1234567890123456.25, "1234567890123456.2"},  // tie, to the even 2
      {4.9e-324, "4.9406564584124654e-324"},
      {-1.7976931348623157e308, "-1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(general17(c.x), c.text);
}

TEST(FixedDecimalText, GivesPrintfsText) {
  // Fewer random values: texts of up to 330 digits take their time.
  for (const std::vector<double>& values : {hardValues(), randomValues(5000)})
    for (int decimals : {0, 1, 2, 3, 4, 6, 17})
      for (double x : values) {
        char format[16];
        // The doubled percent sign leaves one behind, so 2 decimals give the format "%.2f".
        std::snprintf(format, sizeof format, "%%.%df", decimals);
        ASSERT_EQ(fixedDecimalText(x, decimals), printfText(format, x))
            << std::hexfloat << x << " " << decimals;
      }
}

TEST(ShortestDigits, SameDigitsAsToChars) {
  for (const std::vector<double>& values : {hardValues(), randomValues(100000)})
    for (double x : values) {
      // Zero is skipped, so nothing here settles what shortestDigits gives for it.
      if (x == 0) continue;
      char text[64];
      // to_chars writes no terminating zero, so one byte is held back for the one that strchr
      // needs. The sign is taken off here but not for shortestDigits, whose digits must therefore
      // leave it out.
      char* end =
          std::to_chars(text, text + sizeof text - 1, std::fabs(x), std::chars_format::scientific)
              .ptr;
      *end = '\0';
      const char* e = std::strchr(text, 'e');
      std::string digits;
      // The point is dropped and the exponent read separately: 2460000.5 is written 2.4600005e+06,
      // which gives the digits 24600005 and the exponent 6.
      for (const char* p = text; p < e; ++p)
        if (*p != '.') digits += *p;
      const int exponent = std::atoi(std::string(e + 1, static_cast<const char*>(end)).c_str());
      const ShortestDigits shortest = shortestDigits(x);
      ASSERT_EQ(std::string(shortest.digits, shortest.count), digits) << text;
      ASSERT_EQ(shortest.exponent, exponent) << text;
    }
}

TEST(ReadUnsignedDecimal, CorrectlyRounded) {
  for (const std::vector<double>& values : {hardValues(), randomValues(100000)})
    for (double x : values) {
      const double magnitude = std::fabs(x);
      // The three formats give a text that identifies the double, one with more digits than
      // needed, and one so short that it usually names another double. That is why the expected
      // value is read back from the text and is not magnitude itself.
      for (const char* format : {"%.17g", "%.25e", "%.3g"}) {
        const std::string text = printfText(format, magnitude);
        double want = 0;
        // from_chars reports the same error for too large and too small, so the size of magnitude
        // has to tell them apart. The largest double in "%.3g" is 1.8e+308, which is out of range.
        const bool inRange =
            std::from_chars(text.data(), text.data() + text.size(), want).ec == std::errc();
        // No unsigned number reads as -1, so a result that was never stored shows up.
        double read = -1;
        // Out of range either way: too large is refused, too small reads as 0.
        ASSERT_EQ(readUnsignedDecimal(text, read), inRange || magnitude < 1) << text;
        if (!inRange) {
          if (magnitude < 1) {
            ASSERT_EQ(read, 0.0) << text;
          }
          continue;
        }
        // The bytes are compared, so the last bit has to agree and a zero of the wrong sign would
        // fail.
        ASSERT_EQ(std::memcmp(&read, &want, sizeof read), 0) << text;
      }
    }
}

TEST(ParseDecimalNumber, RangeEnds) {
  // The whole text has to be a number: a trailing blank or an exponent without digits is refused,
  // while a point may stand first or last. A value too small becomes a zero that keeps its sign,
  // and a zero with a huge exponent is no overflow.
  const struct {
    const char* text;
    DecimalParse result;
    double value;
  } cases[] = {
      {"1.7976931348623157e308", DecimalParse::ok, 1.7976931348623157e308},
      {"1.8e308", DecimalParse::overflow, 0},
      {"-1e400", DecimalParse::overflow, 0},
      {"1e-400", DecimalParse::ok, 0},
      {"-1e-400", DecimalParse::ok, -0.0},
      {"4e-320", DecimalParse::ok, 4e-320},
      {"0e99999999999", DecimalParse::ok, 0},
      {"12.5", DecimalParse::ok, 12.5},
      {".5", DecimalParse::ok, 0.5},
      {"5.", DecimalParse::ok, 5},
      {"+3E2", DecimalParse::ok, 300},
      {"1e", DecimalParse::notANumber, 0},
      {".", DecimalParse::notANumber, 0},
      {"0x10", DecimalParse::notANumber, 0},
      {"inf", DecimalParse::notANumber, 0},
      {"1 ", DecimalParse::notANumber, 0},
  };
  for (const auto& c : cases) {
    double value = 99;
    EXPECT_EQ(parseDecimalNumber(c.text, value), c.result) << c.text;
    if (c.result == DecimalParse::ok) {
      EXPECT_EQ(value, c.value) << c.text;
      // -0.0 and 0.0 compare equal, so the sign of "-1e-400" needs a check of its own.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    } else {
      EXPECT_EQ(value, 99) << c.text;  // untouched
    }
  }
}

}  // namespace

}  // namespace saturnchart
