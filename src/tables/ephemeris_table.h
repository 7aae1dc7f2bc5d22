// SPDX-License-Identifier: GPL-3.0-or-later
// The ephemeris table: moon positions and states as CSV, one row per instant
// per moon.
#pragma once
#include <cstdio>

#include "command_line/command_start.h"

namespace saturnchart {

// Writes the header and count x 9 rows, showing the progress of a long run
// on standard error while that is a terminal and out is not. Returns the
// exit status. Throws
// FatalError, before writing anything, when the instants leave the years
// the chart covers (chartCoversTime).
int writeEphemerisTable(const CommandLine& commandLine, std::FILE* out);

}  // namespace saturnchart
