// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/track_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include "base/constants.h"
#include "base/julian_day.h"
#include "calendar/date_words.h"
#include "calendar/local_time.h"
#include "display/chart_records.h"
#include "display/font8x16.h"
#include "display/png_writer.h"
#include "moons/accurate_model.h"
#include "moons/moon_index.h"
#include "tables/event_table.h"
#include "tables/night_chart.h"
#include "tables/progress_line.h"
#include "tables/table_span.h"
#include "tables/track_drawing.h"

namespace saturnchart {

namespace {

// Iapetus's greatest distance from Saturn in the built-in model: a (1 + e),
// arc seconds at unit distance.
const double kIapetusApocentre = double(4908.6f) * (1 + double(0.02828f));
// Room left beyond Iapetus's greatest elongation by the chosen width.
constexpr double kIapetusMargin = 1.02;
constexpr double kSecondsPerHour = 3600;
constexpr double kWidthMargin = 1.05;  // room beyond the widest curve of the moons chosen

// Hidden stretches of one moon, [start, end) in whole seconds from the first
// row, merged and in order.
using Stretches = std::vector<std::pair<double, double>>;

Stretches mergeStretches(Stretches s) {
  std::sort(s.begin(), s.end());
  Stretches merged;
  for (const auto& piece : s) {
    if (!merged.empty() && piece.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, piece.second);
    else
      merged.push_back(piece);
  }
  return merged;
}

std::string dayLabel(double year, double month, double day) {
  if (month == 1 && day == 1) return std::to_string(static_cast<int64_t>(year));
  char text[16];
  std::snprintf(text, sizeof text, "%s %d", monthAbbreviation(static_cast<int>(month)),
                static_cast<int>(day));
  return text;
}

// "one row per hour", "one row per 10 minutes", "one row per 2 hours".
std::string rowText(int rowMinutes) {
  if (rowMinutes == 60) return "one row per hour";
  if (rowMinutes % 60 == 0) return "one row per " + std::to_string(rowMinutes / 60) + " hours";
  if (rowMinutes == 1) return "one row per minute";
  return "one row per " + std::to_string(rowMinutes) + " minutes";
}

std::string numberText(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

TrackPlot trackPlot(const TrackChart& chart) {
  return {kTrackPlotLeft, kTrackPlotRight, kTrackCentreX, chart.pixelsPerArcsec, chart.westSign};
}

}  // namespace

double trackStartT(double t0, int rowMinutes) {
  if (rowMinutes == 60) return trackStartT(t0);
  const double jd = julianDayOfT(t0);
  const double rowsPerDay = 1440 / rowMinutes;   // whole: rowMinutes divides a day
  const double units = (jd + 0.5) * rowsPerDay;  // rows from 0 h UT of JD 0
  const double nearest = std::nearbyint(units);
  if (std::fabs(units - nearest) * rowMinutes * 60 < 1e-3) return t0;
  const double startJd = std::floor(units) / rowsPerDay - 0.5;
  return tOfJulianDay(startJd);
}

double trackStartT(double t0) {
  const double jd = julianDayOfT(t0);
  const double hours = (jd + 0.5) * 24;  // hours from 0 h UT of JD 0
  const double nearest = std::nearbyint(hours);
  if (std::fabs(hours - nearest) * kSecondsPerHour < 1e-3) return t0;
  const double startJd = std::floor(hours) / 24 - 0.5;
  return tOfJulianDay(startJd);
}

int64_t trackColumn(const TrackChart& chart, double west) {
  return plotColumn(trackPlot(chart), west);
}

TrackChart drawTrackChart(ModelChoice model, double t0, double days, double widthArcsec) {
  TrackOptions options;
  options.widthArcsec = widthArcsec;
  return drawTrackChart(model, t0, days, options);
}

TrackChart drawTrackChart(ModelChoice model, double t0, double days, const TrackOptions& options) {
  TrackChart chart;
  chart.model = model;
  chart.rowMinutes = options.rowMinutes;
  const double rowSeconds = options.rowMinutes * 60.0;
  const double rowsPerDay = 1440 / options.rowMinutes;  // 24 for hourly rows
  chart.startT = trackStartT(t0, options.rowMinutes);
  chart.startJd = julianDayOfT(chart.startT);
  chart.rows = static_cast<int>(std::floor(days * rowsPerDay + 1e-9)) + 1;
  chart.height = kTrackPlotTop + chart.rows + kTrackBottomMargin;
  chart.pixels.assign(size_t(chart.height) * kTrackWidth, 0);
  const double spanSeconds = (chart.rows - 1) * rowSeconds;
  // The instant of row i, as a Julian day: one division, as i / 24.0 is for
  // hourly rows.
  auto rowJd = [&](int i) { return chart.startJd + double(i) * options.rowMinutes / 1440.0; };
  auto tell = [&](double done, double seconds) {
    if (options.progress) options.progress(done, chart.startJd + seconds / 86400);
  };

  SpanEngine engine;
  startSpanEngine(engine, model, chart.startT);
  std::vector<TrackRow> rows(chart.rows);
  double nearest = 1e300;
  for (int i = 0; i < chart.rows; ++i) {
    evaluateSpanInstant(engine, i * rowSeconds);
    rows[i] = sampleTrackRow(engine);
    nearest = std::min(nearest, rows[i].distance);
    if (i % 64 == 0) tell(0.5 * i / chart.rows, i * rowSeconds);
  }

  // The stretches hidden behind or in the shadow of the globe, to the second.
  Stretches hidden[kMoonCount];
  const std::vector<MoonEvent> events = findSpanEvents(engine, spanSeconds, [&](double seconds) {
    tell(0.5 + 0.5 * seconds / std::max(spanSeconds, 1.0), seconds);
  });
  for (const MoonEvent& event : events) {
    if (event.kind != EventKind::Occultation && event.kind != EventKind::Eclipse) continue;
    hidden[event.moon].emplace_back(event.hasStart ? event.startSeconds : 0,
                                    event.hasEnd ? event.endSeconds : spanSeconds + 1);
  }
  for (int k = 0; k < kMoonCount; ++k) {
    for (int i = 0; i < chart.rows; ++i)  // a graze too short for the scan
      if (rows[i].hidden[k]) hidden[k].emplace_back(i * rowSeconds, i * rowSeconds + 1);
    hidden[k] = mergeStretches(hidden[k]);
  }

  double widest = 0;  // of the moons that set the width, true arc s
  for (const TrackRow& row : rows)
    for (int k = 0; k < kMoonCount; ++k)
      if (options.widthMoons >> k & 1) widest = std::max(widest, std::fabs(row.west[k]));
  chart.widthArcsec = options.widthArcsec > 0 ? options.widthArcsec
                      : options.widthMoons
                          ? std::max(std::ceil(2 * widest * kWidthMargin / 10) * 10, 10.0)
                          : std::ceil(2 * kIapetusApocentre / nearest * kIapetusMargin / 10) * 10;
  chart.westSign = options.westSign;
  chart.pixelsPerArcsec = (kTrackPlotRight - kTrackCentreX) / (chart.widthArcsec / 2);
  TrackCanvas canvas{chart.height, chart.pixels};
  const TrackPlot plot = trackPlot(chart);

  // From a site: the rows with Saturn seen, behind everything.
  if (options.siteGiven) {
    EphemerisCache cache;
    for (int i = 0; i < chart.rows; ++i)
      if (seenWith(siteAltitudes(rowJd(i), options.site, &cache), options.limits))
        canvas.span(kTrackPlotLeft, kTrackPlotRight, kTrackPlotTop + i, kTrackSeenColour);
  }

  // Bands: the ring extent, the globe over it.
  for (int i = 0; i < chart.rows; ++i)
    drawBands(canvas, plot, rows[i], kTrackPlotTop + i, kTrackRingColour, kTrackGlobeColour);

  // Day labels at 0 h (UT or the zone's), with ticks at both edges: at the
  // row of 0 h, or the row nearest to it when it falls between two rows. A
  // label that would overlap the one above it is left out (its ticks stay).
  const TimeZone* dayZone = options.zoneGiven ? &options.zone : nullptr;
  int64_t lastLabelY = -kCellHeight;
  double previousDay = 0;
  for (int i = 0; i < chart.rows; ++i) {
    const DaySecond day = daySecondIn(rowJd(i), dayZone);
    const bool newDay = i == 0 ? day.second == 0 : day.dayStart != previousDay;
    previousDay = day.dayStart;
    if (!newDay) continue;
    const int64_t y = kTrackPlotTop + i - int64_t(std::nearbyint(day.second / rowSeconds));
    if (y - lastLabelY >= kCellHeight) {
      canvas.text(4, y - kCellHeight / 2, dayLabel(day.year, day.month, day.day), kTrackTextColour);
      lastLabelY = y;
    }
    canvas.span(kTrackPlotLeft - 8, kTrackPlotLeft - 3, y, kTrackRingColour);
    canvas.span(kTrackPlotRight + 3, kTrackWidth - 1, y, kTrackRingColour);
  }

  // Caption, legend and orientation.
  const DaySecond start = utcSecond(chart.startJd);  // a whole hour
  const std::string caption = "Saturn's moons from " + isoDateText(start) + " " +
                              clockMinuteText(start.second) + " UT, " + numberText(days) +
                              (days == 1 ? " day" : " days") + " (model: " + modelName(model) + ")";
  canvas.text(8, 0, caption, kTrackTextColour);
  int64_t x = 8;
  for (int k = 0; k < kMoonCount; ++k) {
    const std::string name = moonName(k);
    canvas.text(x, 16, name, kMoonTable.colour[k]);
    x += int64_t(name.size() + 2) * kCellWidth;
  }
  std::string across =
      numberText(chart.widthArcsec) + " arc sec across, " + rowText(options.rowMinutes);
  if (options.zoneGiven) {
    // The zone's name when it fits between the E and the W, else its last part.
    const std::string& zone = options.zone.name;
    const std::string city = zone.substr(zone.rfind('/') + 1);
    constexpr size_t kRoom = 66;  // characters between the E and the W, with a blank each side
    if (zone.empty()) {
      across += ", days in local time";
    } else if (across.size() + 10 + zone.size() <= kRoom) {
      across += ", days in " + zone;
    } else if (across.size() + 10 + city.size() <= kRoom) {
      across += ", days in " + city;
    } else {
      across += ", local days";
    }
  }
  drawOrientation(canvas, plot, 32, across, kTrackTextColour);

  // Curves: the visible pieces between rows, cut where a hidden stretch
  // begins or ends, then the points of the rows on top.
  std::map<double, TrackRow> cuts;  // samples at the cut instants
  auto sampleAt = [&](double seconds) -> const TrackRow& {
    auto found = cuts.find(seconds);
    if (found == cuts.end()) {
      evaluateSpanInstant(engine, seconds);
      found = cuts.emplace(seconds, sampleTrackRow(engine)).first;
    }
    return found->second;
  };
  auto point = [&](int k, double seconds) {
    const double row = seconds / rowSeconds;
    const double whole = std::nearbyint(row);
    const TrackRow& sample = (row == whole) ? rows[size_t(whole)] : sampleAt(seconds);
    return std::pair<int64_t, int64_t>(plotColumn(plot, sample.west[k]),
                                       kTrackPlotTop + int64_t(std::nearbyint(row)));
  };
  for (int k = 0; k < kMoonCount; ++k) {
    const int colour = kMoonTable.colour[k];
    size_t next = 0;  // first hidden stretch not yet passed
    for (int i = 0; i + 1 < chart.rows; ++i) {
      const double from = i * rowSeconds, to = from + rowSeconds;
      double a = from;
      while (a <= to) {
        while (next < hidden[k].size() && hidden[k][next].second <= a) ++next;
        if (next < hidden[k].size() && hidden[k][next].first <= a) {
          a = hidden[k][next].second;  // first visible second after the stretch
          continue;
        }
        double b = to;
        if (next < hidden[k].size() && hidden[k][next].first <= to) b = hidden[k][next].first - 1;
        const auto p = point(k, a), q = point(k, b);
        canvas.line(p.first, p.second, q.first, q.second, kTrackPlotLeft, kTrackPlotRight, colour);
        a = b + 1;
        if (b == to) break;
      }
    }
  }
  for (int k = 0; k < kMoonCount; ++k)
    for (int i = 0; i < chart.rows; ++i) {
      if (rows[i].hidden[k]) continue;
      const int64_t column = plotColumn(plot, rows[i].west[k]);
      if (column >= kTrackPlotLeft && column <= kTrackPlotRight)
        canvas.set(column, kTrackPlotTop + i, kMoonTable.colour[k]);
    }

  if (options.siteGiven)
    canvas.text(kTrackPlotLeft, kTrackPlotTop + chart.rows, seenNote("dark blue", options.limits),
                kTrackTextColour);
  return chart;
}

bool writeTrackPng(const TrackChart& chart, const std::string& path) {
  return writePalettedPng(chart.pixels.data(), kTrackWidth, chart.height, path);
}

int writeTrackChart(const CommandLine& cl) {
  if (cl.nightGiven) return writeNightChart(cl);
  const double t0 = trackStartT(spanStartT(cl), cl.rowMinutes);
  const double rowsPerDay = 1440 / cl.rowMinutes;
  const double tEnd = t0 + std::floor(cl.spanDays * rowsPerDay + 1e-9) * (cl.rowMinutes * 60.0) /
                               kSecondsPerCentury;
  requireChartYears(t0, tEnd, "the span of the chart");
  TrackOptions options;
  options.widthArcsec = cl.widthArcsec;
  options.rowMinutes = cl.rowMinutes;
  options.zoneGiven = cl.zoneGiven;
  options.zone = cl.zone;
  options.siteGiven = cl.siteGiven;
  options.site = cl.site;
  options.limits = {cl.minAltitude, cl.sunBelow};
  options.widthMoons = cl.moonsGiven ? cl.moons : 0;
  options.westSign = cl.southUp != cl.mirror ? -1 : 1;
  TrackChart chart;
  {
    ProgressLine progress = ProgressLine::onStandardError();
    options.progress = [&](double done, double jd) { progress.update(done, jd); };
    chart = drawTrackChart(cl.model, t0, cl.spanDays, options);
  }
  return writeTrackPng(chart, cl.pngPath) ? 0 : 1;
}

}  // namespace saturnchart
