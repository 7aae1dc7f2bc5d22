// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/event_forms.h"

#include "calendar/local_time.h"
#include "display/status_lines.h"
#include "tables/text_form.h"

namespace saturnchart {

// The span is used only by the text form and csvHeader only by CSV; a form other than the three
// named is treated as CSV.
std::string formBeginning(const CommandLine& cl, const std::string& csvHeader, double fromJd,
                          double toJd) {
  switch (cl.form) {
    case TableForm::Text:
      return spanWords(fromJd, toJd, cl) + "\n";
    case TableForm::Ics:
      return icsBegin();
    case TableForm::Csv:
    default:
      return csvHeader + "\n";
  }
}

std::string formEnding(const CommandLine& cl, size_t rowsWritten) {
  // rowsWritten counts what is left after the moon and visibility filters of writeEventTable, so
  // this line also appears when events were found but all were dropped.
  if (cl.form == TableForm::Text && rowsWritten == 0) return "  nothing to see in this span\n";
  if (cl.form == TableForm::Ics) return icsEnd();
  return "";
}

std::string eventWords(const MoonEvent& event) {
  const std::string name = moonName(event.moon);
  switch (event.kind) {
    case EventKind::Occultation:
      return name + " behind Saturn";
    case EventKind::Eclipse:
      return name + " in Saturn's shadow";
    case EventKind::Transit:
      return name + " in transit across Saturn's globe";
    case EventKind::Shadow:
    default:
      return name + "'s shadow on Saturn's globe";
  }
}

std::string eventTextRow(const MoonEvent& e, const CommandLine& cl, const SiteAltitudes& atStart,
                         const SiteAltitudes& atEnd) {
  const TimeZone* zone = textZone(cl);
  std::string line;
  if (e.hasStart) {
    const DaySecond start = daySecondIn(e.startJd, zone);
    line = instantWords(start) + repeatedHourMark(e.startJd, zone);
    // Days are compared in the zone printed: an event from 21:50 to 22:10 UT runs from 23:50 to
    // 00:10 two hours east, so its end gets a date there but not in UT.
    if (e.hasEnd) {  // the end's date only when it is another day's
      const DaySecond end = daySecondIn(e.endJd, zone);
      line += " to " +
              (end.dayStart == start.dayStart ? clockText(end.second) : instantWords(end)) +
              repeatedHourMark(e.endJd, zone);
    }
  } else if (e.hasEnd) {
    line = "until " + instantWords(e.endJd, zone);
  }
  // With neither a start nor an end known, line is still empty here and the row begins with these
  // two spaces.
  line += "  " + eventWords(e);
  if (!e.hasStart) line += " (under way at the start)";
  if (cl.siteGiven) {
    line += " (";
    // For a missing start or end writeEventTable passes the altitudes at the span's own limit,
    // which serve its visibility test; they are not the event's, so they stay out of the row.
    if (e.hasStart) line += "start: " + altitudeWords(atStart, cl.sunBelow);
    if (e.hasStart && e.hasEnd) line += "; ";
    if (e.hasEnd) line += "end: " + altitudeWords(atEnd, cl.sunBelow);
    line += ")";
  }
  return line + "\n";
}

IcsEvent eventIcsEvent(const MoonEvent& e, const CommandLine& cl, double spanStartJd,
                       const SiteAltitudes& atStart, const SiteAltitudes& atEnd) {
  IcsEvent ics;
  ics.startJd = e.hasStart ? e.startJd : spanStartJd;
  ics.hasEnd = e.hasEnd;
  ics.endJd = e.endJd;
  // Start, moon and kind make the uid, so a repeated run that finds the same start second yields
  // the same one; for an event under way it changes with the span's start.
  ics.uid = icsTime(ics.startJd) + "-" + std::to_string(e.moon) + "-" + eventKindName(e.kind);
  ics.summary = eventWords(e);
  std::string description = eventKindName(e.kind);
  if (!e.hasStart) description += ", under way at the start of the table";
  if (cl.siteGiven) {
    // No altitude lies below -90 degrees, so a Sun limit of -91 is never met and the description
    // does not depend on cl.sunBelow, unlike the text row.
    if (e.hasStart) description += "; at the start " + altitudeWords(atStart, -91);
    if (e.hasEnd) description += "; at the end " + altitudeWords(atEnd, -91);
  }
  ics.description = description + "; model " + modelName(cl.model);
  return ics;
}

}  // namespace saturnchart
