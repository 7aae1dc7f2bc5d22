// SPDX-License-Identifier: GPL-3.0-or-later
// The pace in words.
#include "overlay/pace_text.h"

#include <gtest/gtest.h>

namespace saturnchart {
namespace {

// The sky time is step times rate: 3600 s at 30 steps/s is 108000 s, or 1.25 days. A step of
// exactly one larger unit keeps the smaller one ("60 min", "24 h"), while the sky time moves up
// ("1 hour"). The step's sign is dropped, rate 0 means unpaced, and a negative rate leaves the
// rate out.
TEST(PaceText, SaysStepRateAndSkyTimePerSecond) {
  struct Case {
    double stepSeconds, stepsPerSecond;
    const char* text;
  } cases[] = {
      {60, 60, "1 step = 60 s, 60 steps/s: 1 hour of sky per second"},
      {-60, 60, "1 step = 60 s, 60 steps/s: 1 hour of sky per second"},
      {120, 60, "1 step = 2 min, 60 steps/s: 2 hours of sky per second"},
      {30, 60, "1 step = 30 s, 60 steps/s: 30 minutes of sky per second"},
      {3600, 30, "1 step = 60 min, 30 steps/s: 1.25 days of sky per second"},
      {86400, 60, "1 step = 24 h, 60 steps/s: 60 days of sky per second"},
      {86400 * 10, 1, "1 step = 10 days, 1 step/s: 10 days of sky per second"},
      {1.0 / 60, 60, "1 step = 0.0167 s, 60 steps/s: 1 second of sky per second"},
      {2000000, 60, "1 step = 23.1 days, 60 steps/s: 3.8 years of sky per second"},
      {60, 0, "1 step = 60 s, steps as fast as they compute"},
      {60, -1, "1 step = 60 s"},
      {0, 60, "1 step = 0 s: time stands still"},
  };
  // A failed row doesn't stop the rest, and the message gives both inputs to identify it.
  for (const Case& c : cases)
    EXPECT_EQ(paceText(c.stepSeconds, c.stepsPerSecond), c.text)
        << c.stepSeconds << " s at " << c.stepsPerSecond;
}

// Three significant digits, without trailing zeros: 0.016666 gives 0.0167, and 1.999 rounds to
// 2.00, written "2".
TEST(PaceText, FewDigits) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {{60, "60"},           {1.5, "1.5"},   {1, "1"},
               {0.016666, "0.0167"}, {123.4, "123"}, {12.34, "12.3"},
               {0.5, "0.5"},         {1.999, "2"},   {0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(fewDigits(c.x), c.text) << c.x;
}

}  // namespace
}  // namespace saturnchart
