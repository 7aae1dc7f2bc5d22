// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/almanac_rows.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "command_line/command_line.h"
#include "display/status_lines.h"

namespace saturnchart {

namespace {

// Turns a span's events and the searches' points into one list of worded rows. A moon's
// occultations and eclipses are first merged into stretches out of view; crossings, elongations,
// conjunctions and pairs give their rows directly. The moon mask is applied while rows are made,
// but the kind mask only afterwards, so the merging does not depend on the kinds asked for. A
// stable sort by time, moon and kind comes last. The constant stands for a missing start and, as
// minus infinity, sorts ahead of any real time.
constexpr double kNoTime = -std::numeric_limits<double>::infinity();

// Both numbers go to snprintf even when the pattern has one conversion; the spare argument is
// ignored. The pattern may hold conversions for doubles only, and text beyond 127 characters is
// cut.
std::string format(const char* pattern, double a, double b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// A row of one moon (other -1).
AlmanacRow moonRow(double seconds, double jd, AlmanacKind kind, int moon, std::string detail,
                   std::string words) {
  // other and star keep their defaults here; the pair loops in almanacRows set one or the other
  // afterwards.
  AlmanacRow row;
  row.seconds = seconds;
  row.jd = jd;
  row.kind = kind;
  row.moon = moon;
  row.detail = std::move(detail);
  row.words = std::move(words);
  return row;
}

// A stretch out of view: behind the globe or in its shadow.
struct Hidden {
  double start = kNoTime, startJd = 0;  // kNoTime: under way at the span's start
  bool hasEnd = false;
  double end = 0, endJd = 0;
  // Each end keeps its own cause, since a merged stretch can begin behind the globe and end in the
  // shadow, or the reverse.
  bool startsInShadow = false, endsInShadow = false;
};

// Sorts one moon's occultations and eclipses by start, joins them in a single pass and gives at
// most two rows per stretch. Behind the globe from 100 to 500 and in shadow from 400 to 900 become
// one stretch: "disappears behind Saturn" at 100, "reappears from Saturn's shadow" at 900, and
// nothing at 400 or 500.
void addHiddenRows(const std::vector<MoonEvent>& events, int moon, std::vector<AlmanacRow>& rows) {
  std::vector<Hidden> pieces;
  for (const MoonEvent& e : events) {
    if (e.moon != moon || (e.kind != EventKind::Occultation && e.kind != EventKind::Eclipse))
      continue;
    Hidden h;
    if (e.hasStart) h.start = e.startSeconds, h.startJd = e.startJd;
    h.hasEnd = e.hasEnd;
    // Copied even when the event has no end, so end and endJd mean something only where hasEnd is
    // true.
    h.end = e.endSeconds;
    h.endJd = e.endJd;
    h.startsInShadow = h.endsInShadow = e.kind == EventKind::Eclipse;
    pieces.push_back(h);
  }
  // The merge compares each piece with the last stretch only, which is enough because starts never
  // fall. Pieces with equal starts keep the order of the events, and the first of them names the
  // disappearance.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Hidden& a, const Hidden& b) { return a.start < b.start; });
  std::vector<Hidden> merged;
  for (const Hidden& h : pieces) {
    if (!merged.empty()) {
      Hidden& last = merged.back();
      // A stretch without an end takes in every later piece. Equality counts as touching, so a
      // piece starting on the second the last one ends gives no extra pair of rows.
      if (!last.hasEnd || h.start <= last.end) {  // overlapping or touching: one stretch
        // Only a later end, or none at all, replaces the present one, and its cause goes with it.
        // After 100 to 500, a piece from 200 to 300 changes nothing.
        if (last.hasEnd && (!h.hasEnd || h.end > last.end)) {
          last.hasEnd = h.hasEnd;
          last.end = h.end;
          last.endJd = h.endJd;
          last.endsInShadow = h.endsInShadow;
        }
        continue;
      }
    }
    merged.push_back(h);
  }
  const std::string name = moonName(moon);
  for (const Hidden& h : merged) {
    if (h.start != kNoTime) {
      const std::string detail = h.startsInShadow ? "into Saturn's shadow" : "behind Saturn";
      rows.push_back(moonRow(h.start, h.startJd, AlmanacKind::Disappears, moon, detail,
                             name + " disappears " + detail));
    }
    if (h.hasEnd) {
      const std::string detail = h.endsInShadow ? "from Saturn's shadow" : "from behind Saturn";
      rows.push_back(moonRow(h.end, h.endJd, AlmanacKind::Reappears, moon, detail,
                             name + " reappears " + detail));
    }
  }
}

// The two ends are written independently, so an event with only one of them gives a single row.
// Whatever is not a Shadow is worded as a transit; the caller lets only these two kinds through.
void addCrossingRows(const MoonEvent& e, std::vector<AlmanacRow>& rows) {
  const bool shadow = e.kind == EventKind::Shadow;
  const std::string name = moonName(e.moon);
  if (e.hasStart)
    rows.push_back(moonRow(e.startSeconds, e.startJd,
                           shadow ? AlmanacKind::ShadowEnters : AlmanacKind::TransitStarts, e.moon,
                           "",
                           shadow ? name + "'s shadow enters Saturn's globe"
                                  : name + " starts its transit across Saturn's globe"));
  if (e.hasEnd)
    rows.push_back(moonRow(e.endSeconds, e.endJd,
                           shadow ? AlmanacKind::ShadowLeaves : AlmanacKind::TransitEnds, e.moon,
                           "",
                           shadow ? name + "'s shadow leaves Saturn's globe"
                                  : name + " ends its transit across Saturn's globe"));
}

}  // namespace

const char* almanacKindName(AlmanacKind kind) {
  // There is no range check: a kind without a name at its number would index past the list.
  return almanacKindNames()[static_cast<size_t>(kind)].c_str();
}

std::string almanacRowName(const AlmanacRow& row) {
  // Tested first because a moon-star row has other at -1 and would otherwise be named like a row
  // of one moon.
  if (!row.star.empty()) return moonName(row.moon) + "-" + row.star;
  return row.other < 0 ? moonName(row.moon) : moonName(row.moon) + "-" + moonName(row.other);
}

std::string almanacRowMoon(const AlmanacRow& row) {
  return row.other < 0 ? std::to_string(row.moon)
                       : std::to_string(row.moon) + "-" + std::to_string(row.other);
}

std::vector<AlmanacRow> almanacRows(const std::vector<MoonEvent>& events,
                                    const AlmanacPoints& points, unsigned moons, unsigned kinds,
                                    const std::vector<StarPair>& starPairs) {
  // With moons = 5, binary 101, moons 0 and 2 are chosen.
  auto chosen = [&](int k) { return (moons >> k & 1) != 0; };
  std::vector<AlmanacRow> rows;
  for (int k = 0; k < kMoonCount; ++k)
    if (chosen(k)) addHiddenRows(events, k, rows);
  for (const MoonEvent& e : events)
    if (chosen(e.moon) && (e.kind == EventKind::Transit || e.kind == EventKind::Shadow))
      addCrossingRows(e, rows);
  for (const Elongation& e : points.elongations) {
    if (!chosen(e.moon)) continue;
    rows.push_back(moonRow(
        e.seconds, e.jd, AlmanacKind::Elongation, e.moon,
        std::string(e.east ? "east " : "west ") + format("%.1f\" %.1f radii", e.arcsec, e.radii),
        moonName(e.moon) + " at greatest " + (e.east ? "eastern" : "western") + " elongation, " +
            format("%.1f\" (%.1f Saturn radii)", e.arcsec, e.radii)));
  }
  for (const Conjunction& c : points.conjunctions) {
    if (!chosen(c.moon)) continue;
    const char* side = c.north ? "north" : "south";
    // The offset is signed, north positive. The words name the side, so the sign is taken off:
    // -12.3 reads as south by 12.3".
    rows.push_back(moonRow(c.seconds, c.jd, AlmanacKind::Conjunction, c.moon,
                           std::string(c.superior ? "superior " : "inferior ") + side,
                           moonName(c.moon) + " at " + (c.superior ? "superior" : "inferior") +
                               " conjunction, passing " + side + " of Saturn's centre" +
                               format(" by %.1f\"", c.north ? c.arcsec : -c.arcsec)));
  }
  for (const ClosePair& p : points.pairs) {
    if (!chosen(p.first) || !chosen(p.second)) continue;
    AlmanacRow row = moonRow(p.seconds, p.jd, AlmanacKind::Pair, p.first,
                             format("%.1f\" pa %.1f", p.arcsec, p.positionAngle),
                             moonName(p.first) + " and " + moonName(p.second) +
                                 format(" %.1f\" apart", p.arcsec) + ", " + moonName(p.second) +
                                 format(" at position angle %.0f deg", p.positionAngle));
    // Set after moonRow, which leaves -1; the position angle in the words is that of this second
    // moon seen from the first.
    row.other = p.second;
    rows.push_back(row);
  }
  for (const StarPair& p : starPairs) {
    if (!chosen(p.moon)) continue;
    // format takes two numbers at most, so the three in the detail need two calls.
    AlmanacRow row =
        moonRow(p.seconds, p.jd, AlmanacKind::Pair, p.moon,
                format("%.1f\" pa %.1f", p.arcsec, p.positionAngle) + format(" V %.1f", p.v),
                moonName(p.moon) + format(" passes %.1f\" from ", p.arcsec) + starName(p) +
                    format(" (V %.1f), the star at position angle %.0f deg", p.v, p.positionAngle));
    row.star = starName(p);
    rows.push_back(row);
  }
  rows.erase(
      std::remove_if(rows.begin(), rows.end(),
                     [&](const AlmanacRow& r) { return !(kinds >> static_cast<int>(r.kind) & 1); }),
      rows.end());
  // Rows alike in time, moon and kind stay in the order they were made, so a moon's pair with
  // another moon precedes its pair with a star.
  std::stable_sort(rows.begin(), rows.end(), [](const AlmanacRow& a, const AlmanacRow& b) {
    if (a.seconds != b.seconds) return a.seconds < b.seconds;
    if (a.moon != b.moon) return a.moon < b.moon;
    return static_cast<int>(a.kind) < static_cast<int>(b.kind);
  });
  return rows;
}

}  // namespace saturnchart
