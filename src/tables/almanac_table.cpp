// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/almanac_table.h"

#include <cmath>
#include <vector>

#include "base/double_text.h"
#include "calendar/local_time.h"
#include "command_line/command_start.h"
#include "moons/sky_at_instant.h"
#include "tables/almanac_rows.h"
#include "tables/almanac_search.h"
#include "tables/event_forms.h"
#include "tables/event_table.h"
#include "tables/ics_form.h"
#include "tables/progress_line.h"
#include "tables/site_visibility.h"
#include "tables/star_pairs.h"
#include "tables/table_lines.h"
#include "tables/table_span.h"
#include "tables/text_form.h"

namespace saturnchart {

namespace {

// Runs the almanac command: writes the table's beginning, makes the searches that the chosen kinds
// need, has the rows built from their results and writes each row in the form asked for. The
// searches share one engine, which has to be started before them, and one progress bar divided
// between them. Altitudes are worked out row by row only when a site is given, and may then cause
// a row to be left out.
bool wants(unsigned kinds, AlmanacKind kind) { return kinds >> static_cast<int>(kind) & 1; }

// The kinds that come from the event search.
bool wantsEvents(unsigned kinds) {
  // One of these six is enough, because a single event search serves them all; the other kinds
  // come from searches of their own.
  for (AlmanacKind k :
       {AlmanacKind::Disappears, AlmanacKind::Reappears, AlmanacKind::ShadowEnters,
        AlmanacKind::ShadowLeaves, AlmanacKind::TransitStarts, AlmanacKind::TransitEnds})
    if (wants(kinds, k)) return true;
  return false;
}

std::string csvRow(const AlmanacRow& row, const CommandLine& cl, const SiteAltitudes& at) {
  // writeGeneral17 returns the end of what it wrote, where the closing zero goes; the extra char
  // is room for it.
  char jd[kGeneral17TextRoom + 1];
  *writeGeneral17(jd, row.jd) = '\0';
  std::string line = utcSecondText(row.jd) + "," + jd + "," + almanacRowMoon(row) + "," +
                     almanacRowName(row) + "," + almanacKindName(row.kind) + "," + row.detail +
                     "," + modelName(cl.model);
  // These optional columns must keep the conditions and the order that almanacHeader uses, or
  // values would stand under the wrong names.
  if (cl.zoneGiven) line += "," + localSecondText(row.jd, cl.zone);
  if (cl.siteGiven) line += "," + altitudeText(at.saturn) + "," + altitudeText(at.sun);
  return line + "\n";
}

std::string textRow(const AlmanacRow& row, const CommandLine& cl, const SiteAltitudes& at) {
  std::string line = instantWords(row.jd, textZone(cl)) + "  " + row.words;
  if (cl.siteGiven) line += " (" + altitudeWords(at, cl.sunBelow) + ")";
  return line + "\n";
}

IcsEvent icsRow(const AlmanacRow& row, const CommandLine& cl, const SiteAltitudes& at) {
  IcsEvent e;
  // Made from the row's own instant, moon and kind, not its place in the output, so leaving out
  // other rows does not change it.
  e.uid = icsTime(row.jd) + "-" + almanacRowMoon(row) + "-" + almanacKindName(row.kind);
  e.startJd = row.jd;
  e.summary = row.words;
  e.description = std::string(almanacKindName(row.kind)) +
                  (row.detail.empty() ? "" : " " + row.detail) + "; model " + modelName(cl.model);
  if (cl.siteGiven) e.description = altitudeWords(at, -91) + "; " + e.description;
  return e;
}

}  // namespace

std::string almanacHeader(const CommandLine& cl) {
  std::string header = "utc,jd,moon,name,kind,detail,model";
  if (cl.zoneGiven) header += ",local";
  if (cl.siteGiven) header += ",saturn_alt,sun_alt";
  return header;
}

int writeAlmanac(const CommandLine& cl, std::FILE* out) {
  const TableSpan span = tableSpan(cl, "almanac");
  // A failure here returns before any search has been run.
  if (writeTableBeginning(cl, almanacHeader(cl), span, out) != 0) return 1;

  SpanEngine engine;
  startSpanEngine(engine, cl.model, span.t0);
  std::vector<MoonEvent> events;
  AlmanacPoints points;
  std::vector<StarPair> starPairs;
  {
    // The enclosing block destroys the progress line before the first row is written.
    ProgressLine progress = ProgressLine::onStandardError();
    const bool eventsToo = wantsEvents(cl.kinds);
    const double share = eventsToo ? 0.4 : 0;  // of the bar for the event search
    if (eventsToo)
      events = findSpanEvents(engine, span.seconds, [&](double seconds) {
        // The bar takes a fraction and a Julian day; 43200 seconds into the span is fromJd + 0.5.
        progress.update(share * seconds / span.seconds, span.fromJd + seconds / 86400);
      });
    AlmanacSearch search;
    search.moons = cl.moons;
    search.elongations = wants(cl.kinds, AlmanacKind::Elongation);
    search.conjunctions = wants(cl.kinds, AlmanacKind::Conjunction);
    search.pairs = wants(cl.kinds, AlmanacKind::Pair);
    search.pairArcsec = cl.pairArcsec;
    // With the event search this is (1 - 0.4) / 2 = 0.3, so the parts run from 0 to 0.4, 0.7 and
    // 1; without it, the two remaining searches get 0.5 each.
    const double pointsShare = (1 - share) / 2;  // the moons' points, then the stars'
    if (search.elongations || search.conjunctions || search.pairs)
      points = findAlmanacPoints(engine, span.seconds, search, [&](double seconds) {
        progress.update(share + pointsShare * seconds / span.seconds,
                        span.fromJd + seconds / 86400);
      });
    if (search.pairs)
      starPairs = findStarPairs(engine, span.seconds, cl.moons, cl.pairArcsec, [&](double seconds) {
        // The 1 skips the moons' part: halfway through, after an event search, the bar stands at
        // 0.4 + 0.3 * 1.5 = 0.85.
        progress.update(share + pointsShare * (1 + seconds / span.seconds),
                        span.fromJd + seconds / 86400);
      });
  }
  // The lists of searches that were not run are empty and simply add no rows.
  const std::vector<AlmanacRow> rows = almanacRows(events, points, cl.moons, cl.kinds, starPairs);

  const VisibilityLimits limits{cl.minAltitude, cl.sunBelow};
  EphemerisCache siteCache;
  // Taken once before the loop, so that all calendar events of one output carry the same stamp.
  const double stampJd = commandLineJulianDay(CommandLine{});  // now
  TableLines lines(out);
  size_t written = 0;
  for (const AlmanacRow& row : rows) {
    if (!lines.goOn()) break;
    // Left at its defaults without a site; the row writers read it only when siteGiven is set.
    SiteAltitudes at;
    if (cl.siteGiven) {
      at = siteAltitudes(row.jd, cl.site, &siteCache);
      // Skipped before the count goes up, so formEnding hears the number of rows written, not the
      // number found.
      if (cl.visibleOnly && !seenWith(at, limits)) continue;
    }
    ++written;
    switch (cl.form) {
      case TableForm::Text:
        lines.buffer().append(textRow(row, cl, at));
        break;
      case TableForm::Ics:
        lines.buffer().append(icsEvent(icsRow(row, cl, at), stampJd));
        break;
      case TableForm::Csv:
      default:
        lines.buffer().append(csvRow(row, cl, at));
        break;
    }
  }
  // Asked again after the loop, so an output that was broken off gets no ending.
  if (lines.goOn()) lines.buffer().append(formEnding(cl, written));
  return lines.end();
}

}  // namespace saturnchart
