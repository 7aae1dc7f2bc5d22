// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's almanac (--almanac): the rows of almanac_rows.h over the
// span of a command line, as CSV, text or an iCalendar file.
#pragma once
#include <cstdio>
#include <string>

#include "command_line/command_line.h"

namespace saturnchart {

// The CSV's header: "utc,jd,moon,name,kind,detail,model", then with a zone
// ",local", with a site ",saturn_alt,sun_alt".
std::string almanacHeader(const CommandLine& commandLine);

// Writes the almanac of the command line's span in its form: the CSV header
// and a row each; a text line each (in the zone's local time with --tz,
// else UT, with the altitudes in words with --site) under a line naming the
// span; or an iCalendar file of one VEVENT a row. --visible keeps the rows
// at whose instant Saturn is seen. A run that takes a while shows its
// progress on standard error while that is a terminal. Returns the exit
// status; throws FatalError, before writing anything, when the span leaves
// the years the chart covers.
int writeAlmanac(const CommandLine& commandLine, std::FILE* out);

}  // namespace saturnchart
