// A scripted front end for in-process runs of the whole program: keys come
// from a queue filled up front or at given steps, the run stops after a
// given step or when the program waits for a key that is not there.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/program.h"
#include "app/program_state.h"

namespace saturnchart {

struct ScriptFrontend : Frontend {
  std::map<double, std::string> keysAfterStatusLine;  // step number -> keys
  double stopAfterStep = -1;                          // -1: run until keys run out
  std::function<void(double stepCount)> onStatusLine;
  int waitsForKey = 0;

  void waitForKey(Platform&) override {
    ++waitsForKey;
    throw ProgramExit{0};
  }
  void afterStatusLine(Platform& platform, double stepCount) override {
    if (onStatusLine) onStatusLine(stepCount);
    auto it = keysAfterStatusLine.find(stepCount);
    if (it != keysAfterStatusLine.end())
      for (unsigned char c : it->second) platform.keyboard.queue.push_back(c);
  }
  void afterKeyHandling(Platform&, double stepCount) override {
    if (stopAfterStep >= 0 && stepCount >= stopAfterStep) throw ProgramExit{0};
  }
};

// The program with settings files from tests/fixtures, keys typed up front.
struct ProgramRun {
  Platform platform;
  ScriptFrontend frontend;
  ProgramState state;
  int status = -1;
  bool ended = false;  // runProgram returned (Q), rather than the script running out

  ProgramRun() {
    platform.frontend = &frontend;
    initProgramState(state, platform);
  }
  void type(const std::string& keys) {
    for (unsigned char c : keys) platform.keyboard.queue.push_back(c);
  }
  void run() {
    try {
      status = runProgram(state);
      ended = true;
    } catch (const ProgramExit& e) {
      status = e.status;
    }
  }
  std::string row(int r) const { return std::string(textRow(platform.screen, r)); }
  int pixel(int x, int y) const { return readPixel(platform.screen, x, y); }
};

}  // namespace saturnchart
