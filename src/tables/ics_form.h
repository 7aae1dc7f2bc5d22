// SPDX-License-Identifier: GPL-3.0-or-later
// The tables' calendar form: an iCalendar file (RFC 5545) with one VEVENT
// a row, its times in UTC, lines ended by CRLF and folded at 75 octets.
#pragma once
#include <string>

namespace saturnchart {

// One event of the calendar.
struct IcsEvent {
  std::string uid;      // unique among the program's events: "20261225T195558Z-0-reappears"
  double startJd = 0;   // Julian day (UT)
  bool hasEnd = false;  // a duration: DTEND at endJd
  double endJd = 0;
  std::string summary;      // one line of words
  std::string description;  // more words (altitudes, model)
};

// "20261225T195558Z": a Julian day (UT) rounded to the whole second, as
// iCalendar's DATE-TIME in UTC (years 0 to 9999; others are clamped there,
// which the tables' spans do not reach in practice).
std::string icsTime(double julianDay);

// A TEXT value escaped: backslash, semicolon and comma get a backslash, a
// line break becomes "\n".
std::string icsText(const std::string& text);

// One content line folded: at most 75 octets a line, continued lines
// starting with a blank, never splitting a UTF-8 character; each line ends
// with CRLF.
std::string icsLine(const std::string& line);

// "BEGIN:VCALENDAR" with VERSION, PRODID and CALSCALE.
std::string icsBegin();
// One VEVENT, its DTSTAMP the instant stampJd (Julian day, UT): when the
// file was made.
std::string icsEvent(const IcsEvent& event, double stampJd);
// "END:VCALENDAR".
std::string icsEnd();

}  // namespace saturnchart
