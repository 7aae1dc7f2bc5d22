// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac's searches over a span: greatest elongations, conjunctions
// with Saturn and close pairs of moons, each found to the whole second from
// the span's start on the instants the event table computes.
//
// Offsets are the true apparent ones, arc seconds: the chart offsets (west
// and north, arc seconds at unit distance) divided by Saturn's distance.
#pragma once
#include <vector>

#include "tables/event_table.h"

namespace saturnchart {

// The sampling step of the searches, seconds: a 48th of Mimas's orbit, in
// which no moon turns more than 7.5 degrees about Saturn, so that between
// two samples an offset passes at most one extreme or one zero and a
// separation at most one least value.
constexpr double kAlmanacSampleSeconds = 1695;

// The searches' instants, seconds from the span's start: every
// kAlmanacSampleSeconds from 0, the span's end, and one step before the
// start and after the end (where the chart covers them), so that what falls
// between the span's ends and their neighbours is found too.
std::vector<double> almanacSampleTimes(const SpanEngine& engine, double spanSeconds);

struct Elongation {
  int moon = 0;
  double seconds = 0, jd = 0;  // the instant, from the span's start and as a Julian day
  bool east = false;           // greatest eastern (true) or western elongation
  double arcsec = 0;           // the east-west offset from Saturn's centre, true arc s (> 0)
  double radii = 0;            // the same in Saturn's equatorial radii
};

struct Conjunction {
  int moon = 0;
  double seconds = 0, jd = 0;  // the first whole second on the other side of Saturn's centre
  bool superior = false;       // behind Saturn (true) or in front of it
  bool north = false;          // passing north (true) or south of Saturn's centre
  double arcsec = 0;           // north-south offset then, true arc s (north positive)
};

struct ClosePair {
  int first = 0, second = 0;  // the moons, first < second
  double seconds = 0, jd = 0;
  double arcsec = 0;         // least separation, true arc s
  double positionAngle = 0;  // of the second from the first, degrees from north through east
};

struct AlmanacPoints {
  std::vector<Elongation> elongations;
  std::vector<Conjunction> conjunctions;
  std::vector<ClosePair> pairs;
};

// What to search for: the moons (bit k for moon k) and the pair limit.
struct AlmanacSearch {
  unsigned moons = (1u << kMoonCount) - 1;
  bool elongations = true, conjunctions = true, pairs = true;
  double pairArcsec = 5;  // pairs closer than this, true arc s
};

// The elongations, conjunctions and close pairs of the span [0, spanSeconds]
// (whole seconds), each list in order of time.
// - Greatest elongation: the whole second s at which the east-west offset
//   u(s) stands at its extreme: u(s - 1) < u(s) >= u(s + 1) for the western
//   (largest west) one, and the same reversed for the eastern.
// - Conjunction: the first whole second at which u has the sign it has
//   after passing zero; superior when the moon is then farther than Saturn.
//   A moon behind the globe or in its shadow then is out of view: none.
// - Pair: the whole second of least separation d, d(s - 1) > d(s) <= d(s + 1),
//   closer than the limit, both moons in view then (neither behind the globe
//   nor in its shadow).
// progress, when given, hears the seconds sampled so far.
AlmanacPoints findAlmanacPoints(SpanEngine& engine, double spanSeconds, const AlmanacSearch& search,
                                const std::function<void(double seconds)>& progress = nullptr);

}  // namespace saturnchart
