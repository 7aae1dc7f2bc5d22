// SPDX-License-Identifier: GPL-3.0-or-later
// saturnchart: the window (no arguments), the headless runner, the
// ephemeris table, the event table, the track chart, the star table and the
// identification of a photograph; --help, --version.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/file_writing.h"
#include "chart/chart_session.h"
#include "command_line/command_line.h"
#include "command_line/command_start.h"
#include "frontends/headless/headless_frontend.h"
#include "frontends/installation/installation.h"
#include "identify/identify_run.h"
#include "tables/almanac_table.h"
#include "tables/ephemeris_table.h"
#include "tables/event_table.h"
#include "tables/star_table.h"
#include "tables/track_chart.h"
#ifdef SATURNCHART_WINDOW
#include "frontends/window/sdl_window.h"
#endif

namespace saturnchart {
namespace {

// Where the chart reads its settings files, and where the examples are.
SettingsPlace settingsPlaceFor(const CommandLine& cl) {
  SettingsPlace place;
  place.examplesFolder = examplesFolder();
  place.folder = cl.userSettings ? prepareUserSettings(place.examplesFolder) : cl.settingsFolder;
  return place;
}

// The chart's session, its settings read; a focal length that was replaced
// is said on standard error.
std::unique_ptr<ChartSession> openSession(const CommandLine& cl, bool unpaced) {
  std::unique_ptr<ChartSession> session = openChartSession(cl, unpaced, settingsPlaceFor(cl));
  const std::string& note = session->state.eyepieces.focalLengthNote;
  if (!note.empty()) std::fprintf(stderr, "saturnchart: %s\n", note.c_str());
  return session;
}

int runHeadlessChart(const CommandLine& cl) {
  HeadlessOptions options;
  options.typedKeys = cl.typedKeys;
  options.stepKeys = cl.timedKeys;
  if (cl.stepLimit >= 0) options.stopAtStep = cl.stepLimit;
  options.pngPath = cl.pngPath;
  options.screenTextPath = cl.screenTextPath;
  options.overlayPngPath = cl.overlayPngPath;
  options.overlay = !cl.noOverlay;
  options.night = cl.night;
  options.labelSize = cl.labelSize;
  options.stars = !cl.noStars;
  options.starLimit = cl.starLimit;
  // Unpaced: the steps follow one another as fast as they can be computed.
  const std::unique_ptr<ChartSession> session = openSession(cl, true);
  return runHeadless(session->core, options);
}

int runWindowChart(const CommandLine& cl) {
  // The settings files first: one that cannot be used is said before a
  // window opens (and closes again at once).
  const std::unique_ptr<ChartSession> session = openSession(cl, cl.stepsPerSecond == 0);
#ifdef SATURNCHART_WINDOW
  SdlWindowOptions options;
  options.zoom = cl.zoom;
  options.stepsPerSecond = cl.stepsPerSecond;
  options.overlay = !cl.noOverlay;
  options.stars = !cl.noStars;
  options.starLimit = cl.starLimit;
  options.realTime = cl.realTime;
  options.night = cl.night;
  options.labelSize = cl.labelSize;
  options.title = std::string("saturnchart (model: ") + modelName(cl.model) + ")";
  std::string message;
  std::unique_ptr<SdlWindow> window = SdlWindow::open(options, message);
  if (!window) {
    std::fprintf(stderr,
                 "saturnchart: cannot open a window (%s); run with --headless or --ephemeris\n",
                 message.c_str());
    return 1;
  }
  return window->run(session->core);
#else
  std::fprintf(stderr,
               "saturnchart: built without the window; run with --headless or --ephemeris\n");
  return 1;
#endif
}

// --identify PHOTO: the command line's instant (if any), model, zone and
// hints handed to the identification.
int runIdentifyCommand(const CommandLine& cl) {
  IdentifyOptions options;
  options.photoPath = cl.photoPath;
  options.model = cl.model;
  if (cl.instant != InstantSource::Now) {
    options.instantGiven = true;
    options.julianDayUT = commandLineJulianDay(cl);
    options.instantOption = cl.instant == InstantSource::Utc ? "--utc" : "--jd";
  }
  options.zoneGiven = cl.zoneGiven;
  options.zone = cl.zone;
  options.hints.scaleArcsecPerPx = cl.scaleHintArcsecPerPx;
  options.hints.northGiven = cl.northHintGiven;
  options.hints.northDeg = cl.northHintDeg;
  options.csvPath = cl.identifyCsvPath;
  options.outPath = cl.identifyOutPath;
  return runIdentify(options);
}

// A text on standard output, the write checked: the exit status.
int writeToStandardOutput(const std::string& text) {
  std::string message;
  if (writeWholeFile("-", text, message)) return 0;
  if (!message.empty()) std::fprintf(stderr, "saturnchart: %s\n", message.c_str());
  return 1;
}

// A picture asked for on standard output while that is a terminal: what to
// say (nothing is computed then), else "". A PNG's bytes would only garble
// the terminal.
std::string pictureForTerminal(const CommandLine& cl) {
  if (isatty(STDOUT_FILENO) != 1) return "";
  const char* option = cl.pngPath == "-"          ? "--png"
                       : cl.overlayPngPath == "-" ? "--overlay-png"
                                                  : "";
  if (!*option) return "";
  return std::string(option) +
         " -: a PNG is not written to a terminal; name a file, or send it into a pipe (" + option +
         " - | display)";
}

// The program: arguments, mode, status.
int runMain(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLineResult parsed = parseCommandLine(args);
  if (!parsed.ok) {
    // The message again after the usage, where a terminal leaves it in sight.
    std::fprintf(stderr, "saturnchart: %s\n%ssaturnchart: %s\n", parsed.error.c_str(),
                 usageText().c_str(), parsed.error.c_str());
    return 2;
  }
  const CommandLine& cl = parsed.commandLine;
  const std::string terminal = pictureForTerminal(cl);
  if (!terminal.empty()) {
    std::fprintf(stderr, "saturnchart: %s\n", terminal.c_str());
    return 2;
  }
  try {
    switch (cl.mode) {
      case RunMode::Help:
        return writeToStandardOutput(usageText());
      case RunMode::Version:
        return writeToStandardOutput(std::string("saturnchart ") + programVersion() + "\n");
      case RunMode::Ephemeris:
        return writeEphemerisTable(cl, stdout);
      case RunMode::Events:
        return writeEventTable(cl, stdout);
      case RunMode::Identify:
        return runIdentifyCommand(cl);
      case RunMode::Almanac:
        return writeAlmanac(cl, stdout);
      case RunMode::Track:
        return writeTrackChart(cl);
      case RunMode::Stars:
        return writeStarTable(cl, stdout);
      case RunMode::Headless:
        return runHeadlessChart(cl);
      case RunMode::Window:
      default:
        return runWindowChart(cl);
    }
  } catch (const FatalError& error) {
    std::fprintf(stderr, "saturnchart: %s\n", error.message.c_str());
    return 1;
  }
}

}  // namespace
}  // namespace saturnchart

int main(int argc, char** argv) { return saturnchart::runMain(argc, argv); }
