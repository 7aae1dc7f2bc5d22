// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/pace_text.h"

#include <cmath>
#include <cstdio>

namespace saturnchart {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr double kYear = 365.25 * kDay;

// "1 day", "2 days": the unit's singular for exactly one.
std::string counted(double value, const char* singular, const char* plural) {
  // The rounded digits pick the word, not the value: 1.001 prints as "1" and so takes the
  // singular.
  const std::string digits = fewDigits(value);
  return digits + " " + (digits == "1" ? singular : plural);
}

}  // namespace

std::string fewDigits(double x) {
  char text[64];
  const double a = std::fabs(x);
  // Zero is taken here because log10(0) below has no finite value to turn into a count of
  // decimals.
  if (a >= 100 || a == 0) {
    std::snprintf(text, sizeof text, "%.0f", x);
  } else {
    // Enough decimals for three significant digits: for 0.0167 log10 is about -1.78 and its floor
    // -2, which gives 4. With the cap of 12, values far below 1e-12 end up as "0".
    const int decimals = a >= 10 ? 1 : a >= 1 ? 2 : 2 - int(std::floor(std::log10(a)));
    std::snprintf(text, sizeof text, "%.*f", decimals > 12 ? 12 : decimals, x);
    std::string s(text);
    // Only zeros after a point may go: "60.0" loses its last zero, then the point, and stays 60.
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  return text;
}

std::string shortDuration(double seconds) {
  const double a = std::fabs(seconds);
  if (a <= kMinute) return fewDigits(a) + " s";
  if (a <= kHour) return fewDigits(a / kMinute) + " min";
  if (a <= kDay) return fewDigits(a / kHour) + " h";
  if (a <= kYear) return counted(a / kDay, "day", "days");
  return counted(a / kYear, "year", "years");
}

std::string durationInWords(double seconds) {
  const double a = std::fabs(seconds);
  // The limits are strict here, unlike those of shortDuration: exactly 60 seconds reads "1
  // minute", where shortDuration keeps "60 s".
  if (a < kMinute) return counted(a, "second", "seconds");
  if (a < kHour) return counted(a / kMinute, "minute", "minutes");
  if (a < kDay) return counted(a / kHour, "hour", "hours");
  if (a < kYear) return counted(a / kDay, "day", "days");
  return counted(a / kYear, "year", "years");
}

namespace {

std::string paceTextOf(double stepSeconds, double stepsPerSecond) {
  const double step = std::fabs(stepSeconds);
  if (step == 0) return "1 step = 0 s: time stands still";
  std::string text = "1 step = " + shortDuration(step);
  if (stepsPerSecond < 0) return text;
  if (stepsPerSecond == 0) return text + ", steps as fast as they compute";
  const std::string rate = fewDigits(stepsPerSecond);
  text += ", " + rate + (rate == "1" ? " step/s: " : " steps/s: ");
  // A step of 60 s at 60 steps/s makes 3600 s, which is no longer below kHour and reads "1 hour".
  return text + durationInWords(step * stepsPerSecond) + " of sky per second";
}

}  // namespace

std::string paceText(double stepSeconds, double stepsPerSecond) {
  // Asked for again every frame with the same pace: the last one is kept.
  thread_local bool kept = false;
  thread_local double keptStep = 0, keptRate = 0;
  thread_local std::string keptText;
  // The flag matters on a thread's first call: a step and rate of 0 would otherwise match the
  // initial keys and return an empty text.
  if (kept && stepSeconds == keptStep && stepsPerSecond == keptRate) return keptText;
  keptText = paceTextOf(stepSeconds, stepsPerSecond);
  keptStep = stepSeconds;
  keptRate = stepsPerSecond;
  kept = true;
  return keptText;
}

}  // namespace saturnchart
