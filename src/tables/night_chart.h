// SPDX-License-Identifier: GPL-3.0-or-later
// The track chart of one night (--track --night-of DATE): dusk to dawn at the
// observer's site, one pixel row a minute down the page, each moon's west
// offset across it, hour ticks in local time (left) and UT (right) with
// ticks every 10 minutes, each curve named at its two ends, a width set by
// the moons chosen (the inner five by default), east and west as the chart
// shows them (north up, south up, mirrored), and a form for paper.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/time_zones.h"
#include "command_line/command_line.h"
#include "tables/night_span.h"

namespace saturnchart {

constexpr int kNightWidth = 640;
constexpr int kNightPlotTop = 104;    // pixel row of dusk's minute
constexpr int kNightPlotLeft = 56;    // first pixel column of the curves
constexpr int kNightPlotRight = 583;  // last pixel column of the curves
constexpr int kNightCentreX = 320;    // Saturn's centre

struct NightChart {
  int height = 0;
  std::vector<uint8_t> pixels;  // colour index per pixel, row major, kNightWidth wide
  double startJd = 0;           // the first row's instant (Julian day, UT): dusk's whole minute
  int rows = 0;                 // row i is startJd + i minutes
  double duskJd = 0, dawnJd = 0;
  double widthArcsec = 0;  // true arc seconds across the plot's columns
  double pixelsPerArcsec = 0;
  int westSign = 1;  // +1: west to the right (north up), -1: west to the left
  // The colours used (palette indices), dark on white with --print.
  int background = 0, text = 15, ring = 8, globe = 7, seen = 1, grid = 7;
  int moonColour[9] = {};
};

// The caption's second line, at most kNightCaptionRoom characters (the
// page's width from its margin): "dusk 17:52 to dawn 07:25 Europe/Lisbon,
// Sun at -6 deg; a row a minute", or where the Sun stays up (night.dark
// false) "18:00 to 06:00 ZONE, the Sun above -6 deg all night; ..."; the
// zone as zoneWords names it; "; a row a minute" left out where it would
// not fit.
constexpr size_t kNightCaptionRoom = (kNightWidth - 8) / 8;
std::string nightCaption(const NightSpan& night, const TimeZone* zone, double sunBelow);

// Pixel column of a west offset (true arc seconds), halves to even.
int64_t nightColumn(const NightChart& chart, double westArcsec);

// The chart of the command line's night: --night-of, --site (default 0,0),
// --tz (default UT), --sun-below (dusk and dawn), --min-alt (the rows with
// Saturn seen), --moons (the width; default Mimas to Rhea), --width-arcsec,
// --south-up, --mirror, --print, --model.
NightChart drawNightChart(const CommandLine& commandLine);

// --track --night-of: draws the chart and writes it to --png. Returns the
// exit status.
int writeNightChart(const CommandLine& commandLine);

}  // namespace saturnchart
