// saturnchart: the window (no arguments), the headless runner, the
// ephemeris table, the event table and the track chart.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/ephemeris_table.h"
#include "app/event_table.h"
#include "app/moon_lookahead.h"
#include "app/program.h"
#include "app/program_state.h"
#include "app/start_dialogue.h"
#include "app/track_chart.h"
#include "frontends/headless/headless_frontend.h"
#ifdef SATURNCHART_WINDOW
#include "frontends/window/sdl_window.h"
#endif

namespace saturnchart {
namespace {

// The program, from the dialogue or from a start instant of the command line.
int runChart(ProgramState& state, const CommandLine& cl) {
  if (!cl.startDirectly) return runProgram(state);
  StartInstant start;
  if (cl.instant == InstantSource::Utc) {
    start.calendarDate = true;
    start.month = cl.utc.month;
    start.day = cl.utc.day;
    start.year = cl.utc.year;
    start.utPacked = utcPackedTime(cl.utc);
  } else {
    start.julianDay = commandLineJulianDay(cl);
  }
  return runProgramFrom(state, start, cl.stepSeconds, cl.southUp);
}

// Unpaced, the steps follow one another as fast as they can be computed:
// the moons of the coming steps are then worked out on a second thread.
using Lookahead = std::unique_ptr<MoonLookahead, void (*)(MoonLookahead*)>;
Lookahead lookaheadFor(const CommandLine& cl, bool unpaced) {
  if (!unpaced || cl.oneThread || cl.model != ModelChoice::Spec)
    return Lookahead(nullptr, [](MoonLookahead*) {});
  return startMoonLookahead();
}

// The chart on a platform: the state, the look-ahead of unpaced runs, the
// run. The program's own end (Q) gives its status to ended.
template <typename Ended>
int runChartOn(Platform& platform, const CommandLine& cl, bool unpaced, Ended ended) {
  auto state = std::make_unique<ProgramState>();
  initProgramState(*state, platform);
  state->model = cl.model;
  state->view.mirror = cl.mirror;
  const Lookahead lookahead = lookaheadFor(cl, unpaced);
  state->lookahead = lookahead.get();
  try {
    return ended(runChart(*state, cl));
  } catch (const ProgramExit& exit) {
    return exit.status;  // a headless front end has written its outputs
  }
}

int runHeadless(const CommandLine& cl) {
  HeadlessOptions options;
  options.typedKeys = cl.typedKeys;
  options.stepKeys = cl.timedKeys;
  if (cl.stepLimit >= 0) options.stopAtStep = cl.stepLimit;
  options.pngPath = cl.pngPath;
  options.screenTextPath = cl.screenTextPath;
  HeadlessFrontend frontend(options);
  auto platform = std::make_unique<Platform>();
  frontend.attach(*platform);
  // After Q the outputs show the cleared screen.
  return runChartOn(*platform, cl, true, [&](int status) {
    return frontend.writeOutputs(platform->screen) ? status : 1;
  });
}

int runWindow(const CommandLine& cl) {
#ifdef SATURNCHART_WINDOW
  SdlWindowOptions options;
  options.zoom = cl.zoom;
  options.rate = static_cast<int>(cl.rate);
  options.title = std::string("saturnchart (model: ") + modelName(cl.model) + ")";
  std::string message;
  std::unique_ptr<SdlWindowFrontend> window = SdlWindowFrontend::open(options, message);
  if (!window) {
    std::fprintf(stderr,
                 "saturnchart: cannot open a window (%s); run with --headless or --ephemeris\n",
                 message.c_str());
    return 1;
  }
  auto platform = std::make_unique<Platform>();
  platform->frontend = window.get();
  return runChartOn(*platform, cl, cl.rate == 0, [](int status) { return status; });
#else
  (void)cl;
  std::fprintf(stderr,
               "saturnchart: built without the window; run with --headless or --ephemeris\n");
  return 1;
#endif
}

// The program: arguments, mode, status.
int runMain(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLineResult parsed = parseCommandLine(args);
  if (!parsed.ok) {
    std::fprintf(stderr, "saturnchart: %s\n%s", parsed.error.c_str(), usageText().c_str());
    return 2;
  }
  const CommandLine& cl = parsed.commandLine;
  try {
    switch (cl.mode) {
      case RunMode::Help:
        std::fputs(usageText().c_str(), stdout);
        return 0;
      case RunMode::Ephemeris:
        return writeEphemerisTable(cl, stdout);
      case RunMode::Events:
        return writeEventTable(cl, stdout);
      case RunMode::Track:
        return writeTrackChart(cl);
      case RunMode::Headless:
        return runHeadless(cl);
      case RunMode::Window:
      default:
        return runWindow(cl);
    }
  } catch (const FatalError& error) {
    std::fprintf(stderr, "saturnchart: %s\n", error.message.c_str());
    return 1;
  }
}

}  // namespace
}  // namespace saturnchart

int main(int argc, char** argv) { return saturnchart::runMain(argc, argv); }
