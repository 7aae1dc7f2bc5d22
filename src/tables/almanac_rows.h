// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac's rows: what an observer sees and does, one instant each,
// made from the events of a span and the searches' points.
#pragma once
#include <string>
#include <vector>

#include "tables/almanac_search.h"
#include "tables/event_table.h"
#include "tables/star_pairs.h"

namespace saturnchart {

// In the order of command_line's almanacKindNames (bit k of --kinds).
enum class AlmanacKind {
  Disappears,
  Reappears,
  ShadowEnters,
  ShadowLeaves,
  TransitStarts,
  TransitEnds,
  Elongation,
  Conjunction,
  Pair
};

struct AlmanacRow {
  double seconds = 0, jd = 0;  // from the span's start (whole seconds) and as a Julian day (UT)
  AlmanacKind kind = AlmanacKind::Disappears;
  int moon = 0;
  int other = -1;      // the pair's second moon, -1 for rows of one moon
  std::string star;    // a moon-star pair's star ("HIP 12345"), else empty
  std::string detail;  // `east 243.1" 8.9 radii`, "south", "from Saturn's shadow"
  std::string words;   // "Mimas reappears from Saturn's shadow"
};

// "disappears", ..., "pair".
const char* almanacKindName(AlmanacKind kind);

// "Mimas", or the pair's names joined by "-": "Tethys-Dione", "Titan-HIP 12345".
std::string almanacRowName(const AlmanacRow& row);

// "0", or the pair's indices joined by "-": "2-3" (a moon-star pair: the moon's).
std::string almanacRowMoon(const AlmanacRow& row);

// The rows of the events and points, in order of time (then moon, then
// kind), for the moons (bit k for moon k) and kinds (bit k for AlmanacKind
// k) chosen; a pair needs both its moons chosen. The moon-star pairs are
// pairs too.
// - A moon disappears when it goes behind the globe or into its shadow,
//   whichever comes first, and reappears when it comes out of both: where
//   an occultation and an eclipse overlap (or one begins as the other
//   ends) the moon stays out of view, and the row names the later end.
//   Stretches under way at the span's start give no disappears row.
// - shadow-enters/-leaves and transit-starts/-ends: the starts and ends of
//   the shadow transits and transits.
std::vector<AlmanacRow> almanacRows(const std::vector<MoonEvent>& events,
                                    const AlmanacPoints& points, unsigned moons, unsigned kinds,
                                    const std::vector<StarPair>& starPairs = {});

}  // namespace saturnchart
