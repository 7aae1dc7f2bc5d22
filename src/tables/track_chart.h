// SPDX-License-Identifier: GPL-3.0-or-later
// The track chart: the planning chart of the moons over a span of days. Time
// runs down the page, one pixel row per hour (or per a number of minutes that
// divides a day) from a whole hour (or such a multiple) of UT; each
// moon's west offset (true arc seconds, west to the right as on the chart
// with north up) runs across it in the moon's colour, over Saturn's ring
// extent (dark grey) and globe (light grey) as bands down the middle. While a
// moon is occulted or eclipsed its curve is left out, cut at the instants the
// event table finds. Days are labelled at 0 h of UT, or of a zone. From an
// observer's site the rows in which Saturn can be seen get a dark blue
// background. 640 pixels wide, the screen's palette, text in the built-in
// 8x16 font.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/model_choice.h"
#include "command_line/command_line.h"
#include "tables/site_visibility.h"

namespace saturnchart {

constexpr int kTrackWidth = 640;
constexpr int kTrackPlotTop = 56;     // pixel row of the first hour
constexpr int kTrackPlotLeft = 64;    // first pixel column of the curves
constexpr int kTrackPlotRight = 632;  // last pixel column of the curves
constexpr int kTrackCentreX = 348;    // pixel column of Saturn's centre
constexpr int kTrackBottomMargin = 16;
constexpr int kTrackRingColour = 8;
constexpr int kTrackGlobeColour = 7;
constexpr int kTrackTextColour = 15;
constexpr int kTrackSeenColour = 1;  // background of the rows with Saturn seen from the site

struct TrackChart {
  int height = 0;
  std::vector<uint8_t> pixels;  // colour index per pixel, row major, kTrackWidth wide
  double startJd = 0;           // the instant of the first row (Julian day, UT)
  double startT = 0;            // the same, Julian centuries
  int rows = 0;                 // rows drawn: row i is startT + i * rowMinutes
  int rowMinutes = 60;          // minutes from one row to the next
  double widthArcsec = 0;       // true arc seconds across the plot columns
  double pixelsPerArcsec = 0;
  int westSign = 1;  // +1: west to the right (north up), -1: to the left (south up or mirrored)
  ModelChoice model = ModelChoice::Tass;
};

// The first row's instant for a span starting at t0 (Julian centuries): t0
// itself when it is a whole hour of UT (to a millisecond), else the whole
// hour before it. With rowMinutes (a divisor of 1440) the same with whole
// multiples of rowMinutes from 0 h UT.
double trackStartT(double t0);
double trackStartT(double t0, int rowMinutes);

// What a chart may show besides the moons.
struct TrackOptions {
  double widthArcsec = 0;   // true arc seconds across; 0: the moons of widthMoons fit
  unsigned widthMoons = 0;  // bit k: moon k's greatest offset sets the width; 0: Iapetus fits
  int westSign = 1;         // -1: west to the left, as south up or mirrored
  int rowMinutes = 60;      // a divisor of 1440
  bool zoneGiven = false;   // day labels at 0 h of the zone, not of UT
  TimeZone zone;
  bool siteGiven = false;  // the rows with Saturn seen from the site are marked
  ObserverSite site;
  VisibilityLimits limits;
  // When given, hears how far the drawing has come (0..1) and the instant
  // (Julian day, UT) reached.
  std::function<void(double done, double julianDay)> progress;
};

// Draws the chart of `days` days from trackStartT(t0, rowMinutes).
TrackChart drawTrackChart(ModelChoice model, double t0, double days, const TrackOptions& options);
// The same with one row per hour and nothing else besides the moons.
TrackChart drawTrackChart(ModelChoice model, double t0, double days, double widthArcsec);

// Pixel column of a west offset (true arc seconds), halves to even.
int64_t trackColumn(const TrackChart& chart, double westArcsec);

// Writes the chart as an 8-bit paletted PNG with the screen's palette (pixel
// values are colour indices). Returns false (and says why on stderr) when
// the file cannot be written.
bool writeTrackPng(const TrackChart& chart, const std::string& path);

// --track: draws and writes the chart (with --night-of, the night's chart of
// tables/night_chart.h), showing its progress on standard
// error while that is a terminal. Returns the exit status. Throws
// FatalError when the span leaves the years the chart covers.
int writeTrackChart(const CommandLine& commandLine);

}  // namespace saturnchart
