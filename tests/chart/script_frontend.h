// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted driver for in-process runs of the whole program: keys come
// from a queue filled up front or at given steps, the run stops after a
// given step or when the program waits for a key that is not there.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chart/chart_core.h"
#include "chart/program_state.h"
#include "settings/settings_files.h"

namespace saturnchart {

struct Script {
  std::map<double, std::string> keysAfterStatusLine;  // step number -> keys
  double stopAfterStep = -1;                          // -1: run until keys run out
  std::function<void(double stepCount)> onStatusLine;
  int waitsForKey = 0;  // the program waited for a key the script did not give
};

// The program with settings files of the current folder (tests/fixtures),
// keys typed up front.
struct ProgramRun {
  Platform platform;
  Script frontend;
  ProgramState state;
  ChartCore core{state};
  int status = -1;
  bool ended = false;  // the program ended (Q), rather than the script running out

  ProgramRun() { initProgramState(state, platform); }
  void type(const std::string& keys) {
    for (unsigned char c : keys) platform.keyboard.queue.push_back(c);
  }
  // From the start dialogue.
  void run() {
    loadSettingsFiles(state.eyepieces);
    core.startWithDialogue();
    drive();
  }
  // From a start instant, as the command line gives it.
  void runFrom(const StartInstant& start, double stepSeconds, bool southUp) {
    loadSettingsFiles(state.eyepieces);
    core.startAt(start, stepSeconds, southUp);
    drive();
  }
  // Stops at every status line, for the keys and the hook of the script.
  void drive() {
    for (;;) {
      RunLimits limits;
      limits.statusLineOf = state.clock.stepCount + 1;
      limits.keysHandledOf = frontend.stopAfterStep;
      const RunResult result = core.run(limits);
      switch (result.stop) {
        case RunStop::StatusLine: {
          const double step = state.clock.stepCount;
          if (frontend.onStatusLine) frontend.onStatusLine(step);
          auto it = frontend.keysAfterStatusLine.find(step);
          if (it != frontend.keysAfterStatusLine.end())
            for (unsigned char c : it->second) platform.keyboard.queue.push_back(c);
          break;
        }
        case RunStop::Delay:
        case RunStop::StepsTaken:
          break;
        case RunStop::KeysHandled:
          status = 0;
          return;
        case RunStop::NeedKey:
          ++frontend.waitsForKey;
          status = 0;
          return;
        case RunStop::Quit:
          status = result.exitStatus;
          ended = true;
          return;
      }
    }
  }
  std::string row(int r) const { return std::string(textRow(platform.screen, r)); }
  int pixel(int x, int y) const { return readPixel(platform.screen, x, y); }
};

}  // namespace saturnchart
