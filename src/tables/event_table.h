// SPDX-License-Identifier: GPL-3.0-or-later
// The event table: occultations, eclipses, transits and shadow transits of
// the moons over a span of time, each found to the second, as CSV.
//
// Every instant is computed as the ephemeris table computes it: Saturn fresh
// at the instant, the ring plane of the span's first instant, the event flags
// always evaluated. The instants of a span are its start plus whole seconds.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "command_line/command_start.h"
#include "moons/sky_at_instant.h"

namespace saturnchart {

enum class EventKind { Occultation, Eclipse, Transit, Shadow };
constexpr int kEventKindCount = 4;

// "occultation", "eclipse", "transit", "shadow".
const char* eventKindName(EventKind kind);

// The sky at instants of one span: the model, the ring plane of the span's
// first instant, north up, the event flags evaluated.
struct SpanEngine {
  SkySettings settings;
  EphemerisCache cache;       // accurate model: Earth and Saturn nodes
  SkyAtInstant sky;           // the instant evaluated last
  double t0 = 0;              // first instant of the span, Julian centuries
  long long evaluations = 0;  // instants computed so far
};

// A fresh engine for the span starting at t0 with the model given.
void startSpanEngine(SpanEngine& engine, ModelChoice model, double t0);

// Computes Saturn and the nine moons with their flags at t0 + seconds into
// engine.sky (saturn, moons). Returns the instant's Julian day as the
// ephemeris table prints it.
double evaluateSpanInstant(SpanEngine& engine, double seconds);

// In front of the globe: depth > 0 and inside the globe. The built-in model
// tests its fixed globe ellipse with the Earth-view offsets; the accurate
// model follows the line of sight from the Earth past the moon and asks
// whether it meets Saturn's oblate globe, the test of its occultations with
// the direction reversed.
bool moonInTransit(const MoonState& moon, const SaturnState& saturn, ModelChoice model);

// One of the four states of moon k in the engine's last evaluation.
bool eventState(const SpanEngine& engine, int k, EventKind kind);

// The scan step, seconds: the shortest event that is sure to be found
// (derivation in event_table.cpp).
double eventScanStepSeconds();

struct MoonEvent {
  int moon = 0;
  EventKind kind = EventKind::Occultation;
  bool hasStart = false;                    // false: under way at the start of the span
  bool hasEnd = false;                      // false: no end found (see findSpanEvents)
  double startSeconds = 0, endSeconds = 0;  // from the span's start, whole seconds
  double startJd = 0, endJd = 0;            // the same instants as Julian days
};

// Every event of the span [0, spanSeconds] (spanSeconds whole), in order of
// start (those under way at the start first), then moon, then kind. Start is
// the first whole second with the state on, end the first with it off again.
// An event under way at the end of the span is followed past it until it
// ends (up to ten days on, within the years the chart covers); one under way
// at the start keeps no start (hasStart false).
// progress, when given, hears the seconds of the span scanned so far.
std::vector<MoonEvent> findSpanEvents(
    SpanEngine& engine, double spanSeconds,
    const std::function<void(double seconds)>& progress = nullptr);

// Writes the CSV header and one row per event. With a site (--site) the rows
// get Saturn's and the Sun's altitudes at the start and end of each event,
// and --visible keeps only the events during which Saturn is seen for a
// moment at least (seenDuring); with a zone (--tz) they get the start and
// end in local time. A run that takes a while shows its progress on
// standard error while that is a terminal. Returns the exit status.
// Throws FatalError, before writing anything, when the span leaves the years
// the chart covers.
int writeEventTable(const CommandLine& commandLine, std::FILE* out);

}  // namespace saturnchart
