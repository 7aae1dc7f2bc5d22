// SPDX-License-Identifier: GPL-3.0-or-later
// One chart as a front end runs it: the screen and keyboard, the program
// state, the look-ahead worker of unpaced runs, and the core, started as the
// command line asks (the dialogue, or an instant with its step and
// orientation).
#pragma once
#include <memory>

#include "chart/chart_core.h"
#include "chart/moon_lookahead.h"
#include "command_line/command_line.h"

namespace saturnchart {

// A start instant of the command line (--utc, --jd or --now).
StartInstant commandLineStart(const CommandLine& cl);

struct ChartSession {
  Platform platform;
  ProgramState state;
  std::unique_ptr<MoonLookahead, void (*)(MoonLookahead*)> lookahead{nullptr,
                                                                     [](MoonLookahead*) {}};
  ChartCore core{state};
};

// Loads the settings files of the place's folder (the current folder by
// default; a missing file's message says where the examples are when the
// place knows) and starts the core. With
// unpaced set (steps as fast as they compute) and one thread not asked for,
// the moons of coming steps are worked out on a second thread. Throws
// FatalError for a settings file that cannot be used or a start instant
// outside the years the chart covers.
std::unique_ptr<ChartSession> openChartSession(const CommandLine& cl, bool unpaced,
                                               const SettingsPlace& settings = {});
// The same with the eyepiece list already read (the browser's settings
// form); throws FatalError only for a start outside the years covered.
std::unique_ptr<ChartSession> openChartSessionWith(const CommandLine& cl,
                                                   const EyepieceList& eyepieces, bool unpaced);

}  // namespace saturnchart
