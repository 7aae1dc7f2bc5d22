// SPDX-License-Identifier: GPL-3.0-or-later
// The event table's text and calendar forms: an event in words, and as a
// VEVENT of the iCalendar file.
#pragma once
#include <string>

#include "command_line/command_line.h"
#include "ephemeris/site_altitudes.h"
#include "tables/event_table.h"
#include "tables/ics_form.h"

namespace saturnchart {

// The first lines of a table in the command line's form: the CSV header
// (csvHeader, without its line end), the line naming the span from fromJd
// to toJd in words, or the beginning of the calendar.
std::string formBeginning(const CommandLine& commandLine, const std::string& csvHeader,
                          double fromJd, double toJd);

// The last lines after rowsWritten rows: "  nothing to see in this span"
// for words without a row, the end of the calendar, nothing for CSV.
std::string formEnding(const CommandLine& commandLine, size_t rowsWritten);

// "Mimas behind Saturn", "Mimas in Saturn's shadow", "Mimas in transit
// across Saturn's globe", "Mimas's shadow on Saturn's globe".
std::string eventWords(const MoonEvent& event);

// One line: "Fri 25 Dec 17:31:21 to 19:55:57  Mimas in Saturn's shadow",
// the end with its date when that differs; "until ..." with "(under way at
// the start)" for an event without a start; in the zone of --tz, else UT;
// with a site the altitudes at start and end in words (atStart unused
// without a start).
std::string eventTextRow(const MoonEvent& event, const CommandLine& commandLine,
                         const SiteAltitudes& atStart, const SiteAltitudes& atEnd);

// The event as a VEVENT: DTSTART at its start (or at the span's start,
// spanStartJd, for one under way there), DTEND at its end when it has one.
IcsEvent eventIcsEvent(const MoonEvent& event, const CommandLine& commandLine, double spanStartJd,
                       const SiteAltitudes& atStart, const SiteAltitudes& atEnd);

}  // namespace saturnchart
