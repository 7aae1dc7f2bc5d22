// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/site_visibility.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace saturnchart {

// Judges whether Saturn is in view from altitudes alone, and writes altitudes as text. seenDuring
// tries seenWith on both ends, then on the midpoints of ever shorter pieces, dropping a piece when
// the rate bound shows that nothing inside it can pass.
bool seenWith(const SiteAltitudes& a, const VisibilityLimits& limits) {
  return a.saturn >= limits.minAltitude && a.sun <= limits.sunBelow;
}

bool seenDuring(double fromJd, double toJd, const SiteAltitudes& from, const SiteAltitudes& to,
                const ObserverSite& site, const VisibilityLimits& limits, EphemerisCache* cache) {
  if (seenWith(from, limits) || seenWith(to, limits)) return true;
  struct Piece {
    double a, b;  // Julian days
    SiteAltitudes at, bt;
  };
  std::vector<Piece> pieces{{fromJd, toJd, from, to}};
  while (!pieces.empty()) {
    const Piece p = pieces.back();
    pieces.pop_back();
    const double seconds = (p.b - p.a) * 86400;
    if (seconds <= 1) continue;
    // The highest Saturn and the lowest Sun the rate bound allows inside.
    const double saturnMost = (p.at.saturn + p.bt.saturn + kAltitudeRateBound * seconds) / 2;
    const double sunLeast = (p.at.sun + p.bt.sun - kAltitudeRateBound * seconds) / 2;
    // Climbing from one end and falling to the other at the full rate R peaks at (end + end + R *
    // seconds) / 2, so a peak under the limit clears the whole piece.
    if (saturnMost < limits.minAltitude || sunLeast > limits.sunBelow) continue;
    const double middle = (p.a + p.b) / 2;
    const SiteAltitudes m = siteAltitudes(middle, site, cache);
    if (seenWith(m, limits)) return true;
    // Both halves reuse m, so each halving costs one new evaluation.
    pieces.push_back({p.a, middle, p.at, m});
    pieces.push_back({middle, p.b, m, p.bt});
  }
  return false;
}

std::string altitudeText(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", degrees);
  // A value such as -0.004 rounds to "-0.00".
  if (std::string(text) == "-0.00") return "0.00";
  return text;
}

}  // namespace saturnchart
