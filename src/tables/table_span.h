// SPDX-License-Identifier: GPL-3.0-or-later
// The span of time a table covers, checked against the years the chart
// covers, and the first lines of a table written before its span is searched.
#pragma once
#include <cstdio>
#include <string>

#include "command_line/command_line.h"

namespace saturnchart {

// Throws FatalError ("WHAT must lie within the years 1000 to 3000") unless
// the instants fromT and toT (Julian centuries) both lie within the years
// the chart covers.
void requireChartYears(double fromT, double toT, const std::string& what);

// The span of the event table and the almanac: from the command line's
// start (spanStartT) for --days days, to the whole second.
struct TableSpan {
  double t0 = 0;                // the first instant, Julian centuries
  double seconds = 0;           // from the first instant to the last, whole seconds
  double fromJd = 0, toJd = 0;  // the first and the last instant, Julian days (UT)
};

// The command line's span; throws FatalError ("the span of the TABLENAME
// must lie within the years ...") when it leaves the years the chart covers.
TableSpan tableSpan(const CommandLine& commandLine, const std::string& tableName);

// Writes the first lines of a table in the command line's form
// (formBeginning: the CSV header csvHeader, the span in words, or the
// calendar's beginning) at once, so that an output that cannot be written
// stops the table before its span is searched. Returns the exit status as
// TableLines::end gives it: 0 when the lines went out.
int writeTableBeginning(const CommandLine& commandLine, const std::string& csvHeader,
                        const TableSpan& span, std::FILE* out);

}  // namespace saturnchart
