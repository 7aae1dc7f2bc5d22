// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/night_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/julian_day.h"
#include "calendar/calendar.h"
#include "calendar/date_words.h"
#include "calendar/local_time.h"
#include "display/chart_records.h"
#include "display/png_writer.h"
#include "moons/moon_index.h"
#include "moons/sky_at_instant.h"
#include "tables/event_table.h"
#include "tables/night_span.h"
#include "tables/site_visibility.h"
#include "tables/table_span.h"
#include "tables/text_form.h"
#include "tables/track_chart.h"
#include "tables/track_drawing.h"

namespace saturnchart {

namespace {

// Dark colours for paper, one a moon: red, blue, magenta, brown, green,
// black, light blue, cyan, light red.
constexpr int kPrintMoonColours[kMoonCount] = {4, 1, 5, 6, 2, 0, 9, 3, 12};
constexpr unsigned kInnerFive = 0x1F;  // Mimas to Rhea: the default width
constexpr double kWidthMargin = 1.08;  // room beyond the widest curve
constexpr int kNameLines = 3;          // lines of names above and below the curves
constexpr int kNameGap = 4;            // pixels at least between two names on a line

struct Name {
  int64_t x;  // the column the name belongs to (its curve's end)
  std::string text;
  int colour;
  bool onPlot;  // the curve's end lies within the plot
};

// Names on lines from y0 (one line each 16 pixels, away from the plot by
// step): each as near its column as the names already on a line allow,
// on the first line with room; a short line joins it to its curve's end at
// plotY.
void placeNames(TrackCanvas& canvas, std::vector<Name> names, int64_t y0, int step, int64_t plotY) {
  std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.x < b.x; });
  int64_t lineEnd[kNameLines];
  std::fill(lineEnd, lineEnd + kNameLines, int64_t(-1000));
  for (const Name& n : names) {
    const int64_t w = int64_t(n.text.size()) * kCellWidth;
    const int64_t wanted = std::min(std::max(n.x - w / 2, int64_t(0)), int64_t(canvas.width) - w);
    int line = 0;
    while (line < kNameLines && wanted < lineEnd[line] + kNameGap) ++line;
    int64_t left = wanted;
    if (line == kNameLines) {  // no room: on the line that ends first, moved on
      line = int(std::min_element(lineEnd, lineEnd + kNameLines) - lineEnd);
      left = lineEnd[line] + kNameGap;
    }
    lineEnd[line] = left + w;
    const int64_t y = y0 + int64_t(line) * step;
    canvas.text(left, y, n.text, n.colour);
    if (n.onPlot) {  // the joining line, between the name's line and the plot
      const int64_t from = step < 0 ? y + kCellHeight : plotY + 1;
      const int64_t to = step < 0 ? plotY - 1 : y - 1;
      for (int64_t r = from; r <= to; r += 2) canvas.set(n.x, r, n.colour);
    }
  }
}

TrackPlot nightPlot(const NightChart& chart) {
  return {kNightPlotLeft, kNightPlotRight, kNightCentreX, chart.pixelsPerArcsec, chart.westSign};
}

}  // namespace

int64_t nightColumn(const NightChart& chart, double west) {
  return plotColumn(nightPlot(chart), west);
}

std::string nightCaption(const NightSpan& night, const TimeZone* zone, double sunBelow) {
  char sun[32];
  std::snprintf(sun, sizeof sun, "%g", sunBelow);
  const auto clock = [&](double jd) { return clockMinuteText(daySecondIn(jd, zone).second); };
  // Where the Sun is down at noon there is no dusk, where it does not come up
  // again no dawn (the polar night): the span runs from or to noon.
  const std::string from = (night.darkAtNoon ? "" : "dusk ") + clock(night.duskJd);
  const std::string to = (night.darkTillNoon ? "" : "dawn ") + clock(night.dawnJd);
  std::string caption;
  if (!night.dark)
    caption = "18:00 to 06:00 " + zoneWords(zone) + ", the Sun above " + sun + " deg all night";
  else if (night.darkAtNoon && night.darkTillNoon)
    caption = from + " to " + to + " " + zoneWords(zone) + ", the Sun at " + sun +
              " deg or lower all day";
  else
    caption = from + " to " + to + " " + zoneWords(zone) + ", Sun at " + sun + " deg";
  const std::string rows = "; a row a minute";
  return caption.size() + rows.size() <= kNightCaptionRoom ? caption + rows : caption;
}

NightChart drawNightChart(const CommandLine& cl) {
  NightChart chart;
  const TimeZone* zone = textZone(cl);
  const NightSpan night =
      nightSpan(cl.nightOf.year, cl.nightOf.month, cl.nightOf.day, zone, cl.site, cl.sunBelow);
  chart.duskJd = night.duskJd;
  chart.dawnJd = night.dawnJd;
  const double startT = trackStartT(tOfJulianDay(night.duskJd), 1);  // dusk's whole minute
  chart.startJd = julianDayOfT(startT);
  chart.rows = int(std::ceil((night.dawnJd - chart.startJd) * 1440 - 1e-9)) + 1;
  requireChartYears(startT, startT + chart.rows * 60 / kSecondsPerCentury,
                    "the night of the chart");
  chart.westSign = cl.southUp != cl.mirror ? -1 : 1;
  if (cl.print) {
    chart.background = 15, chart.text = 0, chart.ring = 7, chart.globe = 8, chart.seen = 11;
    chart.grid = 8;
  }
  for (int k = 0; k < kMoonCount; ++k)
    chart.moonColour[k] = cl.print ? kPrintMoonColours[k] : kMoonTable.colour[k];

  const int64_t nameTop = 48, plotTop = kNightPlotTop;  // three lines of names above
  const int64_t plotBottom = plotTop + chart.rows - 1;
  chart.height = int(plotBottom + 4 + kNameLines * kCellHeight + 4 + kCellHeight + 4);
  chart.pixels.assign(size_t(chart.height) * kNightWidth, uint8_t(chart.background));
  TrackCanvas canvas{chart.height, chart.pixels, kNightWidth};

  // The rows, one a minute.
  SpanEngine engine;
  startSpanEngine(engine, cl.model, startT);
  std::vector<TrackRow> rows(chart.rows);
  const unsigned widthMoons = cl.moonsGiven ? cl.moons : kInnerFive;
  double widest = 0, ringWidest = 0;
  for (int i = 0; i < chart.rows; ++i) {
    evaluateSpanInstant(engine, i * 60.0);
    rows[i] = sampleTrackRow(engine);
    for (int k = 0; k < kMoonCount; ++k)
      if (widthMoons >> k & 1) widest = std::max(widest, std::fabs(rows[i].west[k]));
    ringWidest = std::max(ringWidest, rows[i].ringHalfWidth);
  }
  chart.widthArcsec =
      cl.widthArcsec > 0
          ? cl.widthArcsec
          : std::ceil(2 * std::max(widest, 1.1 * ringWidest) * kWidthMargin / 10) * 10;
  chart.pixelsPerArcsec = (kNightPlotRight - kNightCentreX) / (chart.widthArcsec / 2);
  const TrackPlot plot = nightPlot(chart);
  auto rowJd = [&](int i) { return chart.startJd + double(i) / 1440.0; };
  auto column = [&](double west) { return plotColumn(plot, west); };

  // The rows with Saturn seen, then the hour lines, then the bands.
  EphemerisCache cache;
  const VisibilityLimits limits{cl.minAltitude, cl.sunBelow};
  for (int i = 0; i < chart.rows; ++i)
    if (seenWith(siteAltitudes(rowJd(i), cl.site, &cache), limits))
      canvas.span(kNightPlotLeft, kNightPlotRight, plotTop + i, chart.seen);
  for (int i = 0; i < chart.rows; ++i)
    if (daySecondIn(rowJd(i), zone).second % 3600 == 0)
      for (int64_t x = kNightPlotLeft; x <= kNightPlotRight; x += 3)
        canvas.set(x, plotTop + i, chart.grid);
  for (int i = 0; i < chart.rows; ++i)
    drawBands(canvas, plot, rows[i], plotTop + i, chart.ring, chart.globe);

  // The curves, left out where a moon is hidden.
  for (int k = 0; k < kMoonCount; ++k) {
    for (int i = 0; i < chart.rows; ++i) {
      if (rows[i].hidden[k]) continue;
      const int64_t x = column(rows[i].west[k]);
      if (i + 1 < chart.rows && !rows[i + 1].hidden[k])
        canvas.line(x, plotTop + i, column(rows[i + 1].west[k]), plotTop + i + 1, kNightPlotLeft,
                    kNightPlotRight, chart.moonColour[k]);
      else if (x >= kNightPlotLeft && x <= kNightPlotRight)
        canvas.set(x, plotTop + i, chart.moonColour[k]);
    }
  }

  // Ticks: local time on the left (hours labelled, every 10 minutes a
  // tick, longer at the half hour), UT on the right.
  for (int i = 0; i < chart.rows; ++i) {
    const int64_t y = plotTop + i;
    const long local = daySecondIn(rowJd(i), zone).second, ut = utcSecond(rowJd(i)).second;
    if (local % 600 == 0) {
      const int length = local % 3600 == 0 ? 8 : local % 1800 == 0 ? 5 : 3;
      canvas.span(kNightPlotLeft - length, kNightPlotLeft - 1, y, chart.text);
      if (local % 3600 == 0)
        canvas.text(4, y - kCellHeight / 2, clockMinuteText(local), chart.text);
    }
    if (ut % 600 == 0) {
      const int length = ut % 3600 == 0 ? 8 : ut % 1800 == 0 ? 5 : 3;
      canvas.span(kNightPlotRight + 1, kNightPlotRight + length, y, chart.text);
      if (ut % 3600 == 0) {
        char hour[32];  // room for any long the compiler cannot rule out
        std::snprintf(hour, sizeof hour, "%02ld UT", ut / 3600);
        canvas.text(kNightPlotRight + 12, y - kCellHeight / 2, hour, chart.text);
      }
    }
  }

  // Each curve named at both ends: at the column of the first and of the
  // last row, held at the plot's edge (with an arrow) for a moon beyond it.
  for (int end = 0; end < 2; ++end) {
    const TrackRow& row = rows[end == 0 ? 0 : chart.rows - 1];
    std::vector<Name> names;
    for (int k = 0; k < kMoonCount; ++k) {
      const int64_t x = column(row.west[k]);
      Name n{x, moonName(k), chart.moonColour[k], x >= kNightPlotLeft && x <= kNightPlotRight};
      if (x < kNightPlotLeft) n.x = kNightPlotLeft, n.text = "<" + n.text;
      if (x > kNightPlotRight) n.x = kNightPlotRight, n.text += ">";
      if (!n.onPlot) n.x += (x < kNightPlotLeft ? 1 : -1) * int64_t(n.text.size()) * 4;
      names.push_back(n);
    }
    if (end == 0)
      placeNames(canvas, names, nameTop + (kNameLines - 1) * kCellHeight, -kCellHeight, plotTop);
    else
      placeNames(canvas, names, plotBottom + 4, kCellHeight, plotBottom);
  }

  // Caption, the night and the orientation.
  const DaySecond evening = daySecondAt(
      dateToJulianDay(cl.nightOf.month, cl.nightOf.day, cl.nightOf.year, 0).julianDay, 0);
  canvas.text(8, 0,
              "Saturn's moons, the night of " + dateWords(evening) + " " +
                  std::to_string(long(cl.nightOf.year)) + " at " + siteWords(cl.site) +
                  " (model: " + modelName(cl.model) + ")",
              chart.text);
  canvas.text(8, 16, nightCaption(night, zone, cl.sunBelow), chart.text);
  char across[64];
  std::snprintf(across, sizeof across, "%g arc sec across%s", chart.widthArcsec,
                cl.southUp && cl.mirror ? ", south up, mirrored"
                : cl.southUp            ? ", south up"
                : cl.mirror             ? ", mirrored"
                                        : "");
  drawOrientation(canvas, plot, 32, across, chart.text);
  canvas.text(8, chart.height - kCellHeight - 2,
              seenNote(cl.print ? "tinted" : "dark blue", limits), chart.text);
  return chart;
}

int writeNightChart(const CommandLine& cl) {
  const NightChart chart = drawNightChart(cl);
  return writePalettedPng(chart.pixels.data(), kNightWidth, chart.height, cl.pngPath) ? 0 : 1;
}

}  // namespace saturnchart
