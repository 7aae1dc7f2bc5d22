// SPDX-License-Identifier: GPL-3.0-or-later
// The start instant a command line asks for: --jd, --utc or now.
#pragma once
#include "command_line/command_line.h"

namespace saturnchart {

// The start instant of a command line as a Julian day (UT): --jd, --utc
// through the calendar conversion, or now from the system clock.
double commandLineJulianDay(const CommandLine& commandLine);

// The first instant of the span of a command line, Julian centuries: --utc
// through the calendar conversion, --jd, or now rounded to the whole second.
double spanStartT(const CommandLine& commandLine);

}  // namespace saturnchart
