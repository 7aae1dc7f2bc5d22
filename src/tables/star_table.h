// SPDX-License-Identifier: GPL-3.0-or-later
// The star table (--stars): the field stars around Saturn at an instant as
// CSV, one star a row, nearest first.
#pragma once
#include <cstdio>

#include "command_line/command_line.h"

namespace saturnchart {

// Writes the header and a row per star within --radius-arcmin of Saturn's
// centre at the command line's instant (UT), no fainter than --mag-limit:
//   hip,v,ra_j2000,dec_j2000,west,north,separation
// (hip empty for a Tycho star; degrees for the J2000 place; true arc seconds
// for the apparent offsets from Saturn's centre, west and north in the J2000
// axes). A field that reaches past the catalogue's band is said on standard
// error. Returns the exit status; throws FatalError, before writing
// anything, for an instant outside the years 1000 to 3000.
int writeStarTable(const CommandLine& commandLine, std::FILE* out);

}  // namespace saturnchart
