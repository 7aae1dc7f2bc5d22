// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's pace in words: "1 step = 60 s, 60 steps/s: 1 hour of sky per
// second".
#pragma once
#include <string>

namespace saturnchart {

// stepSeconds: sky time per step, seconds (the sign is ignored: the words
// say how much, "time runs backwards" says which way). stepsPerSecond: the
// front end's pace; 0 when it runs unpaced, negative when it has no pace of
// its own (the headless runner).
std::string paceText(double stepSeconds, double stepsPerSecond);

// A length of time in short units: "60 s", "1.5 min", "2 h", "3 days".
// Seconds up to 60, minutes up to 60, hours up to 24, days up to a year.
std::string shortDuration(double seconds);

// A length of time in words: "1 hour", "30 minutes", "2.5 days".
std::string durationInWords(double seconds);

// Up to three significant digits, no trailing zeros: 60, 1.5, 0.0167.
std::string fewDigits(double x);

}  // namespace saturnchart
