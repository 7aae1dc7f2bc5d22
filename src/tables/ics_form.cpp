// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/ics_form.h"

#include <cstdio>

#include "calendar/calendar.h"

namespace saturnchart {

namespace {

// Builds calendar text as strings: icsBegin, then an icsEvent for each row, then icsEnd, joined in
// that order by the caller. Inside an event, icsText escapes a value first and icsLine folds the
// whole line last. That order makes the added backslashes count towards the line's length and
// keeps the folding breaks from being escaped.
constexpr size_t kFoldOctets = 75;  // octets a line at most, the line break not counted

}  // namespace

std::string icsTime(double julianDay) {
  const DaySecond u = utcSecond(julianDay);
  long year = static_cast<long>(u.year);
  int month = static_cast<int>(u.month), day = static_cast<int>(u.day);
  long s = u.second;
  // The whole date and time are replaced along with the year, so the text keeps its fixed width.
  if (year < 0) year = 0, month = 1, day = 1, s = 0;
  if (year > 9999) year = 9999, month = 12, day = 31, s = 86399;
  char text[64];
  // Second 71758 of the day prints as 195558.
  std::snprintf(text, sizeof text, "%04ld%02d%02dT%02ld%02ld%02ldZ", year, month, day, s / 3600,
                s / 60 % 60, s % 60);
  return text;
}

std::string icsText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // A CR is dropped, so a CRLF in the input gives one escaped break.
    if (c == '\\' || c == ';' || c == ',')
      escaped += std::string("\\") + c;
    else if (c == '\n')
      escaped += "\\n";
    else if (c != '\r')
      escaped += c;
  }
  return escaped;
}

std::string icsLine(const std::string& line) {
  std::string folded;
  size_t start = 0, room = kFoldOctets;
  // 160 ASCII octets are cut into 75, 74 and 11.
  while (line.size() - start > room) {
    // More than room octets remain, so line[cut] exists. Stepping back stops at start + 1, so each
    // pass takes an octet and the loop ends even on malformed UTF-8.
    size_t cut = start + room;
    // Back to the first octet of a UTF-8 character (not 10xxxxxx).
    while (cut > start + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    folded += line.substr(start, cut - start) + "\r\n ";
    start = cut;
    room = kFoldOctets - 1;  // the leading blank takes one
  }
  return folded + line.substr(start) + "\r\n";
}

std::string icsBegin() {
  return icsLine("BEGIN:VCALENDAR") + icsLine("VERSION:2.0") +
         icsLine("PRODID:-//saturnchart//Saturn's moons//EN") + icsLine("CALSCALE:GREGORIAN") +
         icsLine("METHOD:PUBLISH");
}

std::string icsEvent(const IcsEvent& e, double stampJd) {
  std::string text = icsLine("BEGIN:VEVENT");
  text += icsLine("UID:" + e.uid + "@saturnchart");
  text += icsLine("DTSTAMP:" + icsTime(stampJd));
  text += icsLine("DTSTART:" + icsTime(e.startJd));
  if (e.hasEnd) text += icsLine("DTEND:" + icsTime(e.endJd));
  text += icsLine("SUMMARY:" + icsText(e.summary));
  if (!e.description.empty()) text += icsLine("DESCRIPTION:" + icsText(e.description));
  text += icsLine("TRANSP:TRANSPARENT");
  return text + icsLine("END:VEVENT");
}

std::string icsEnd() { return icsLine("END:VCALENDAR"); }

}  // namespace saturnchart
