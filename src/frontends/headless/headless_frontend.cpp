#include "frontends/headless/headless_frontend.h"

#include <fstream>
#include <iostream>

#include "display/png_writer.h"

namespace saturnchart {

void writeScreenText(const Screen& screen, std::ostream& out) {
  for (int row = 1; row <= kTextRows; ++row) out << textRow(screen, row) << '\n';
}

bool writeHeadlessOutputs(const Screen& screen, const HeadlessOptions& options) {
  bool ok = true;
  if (!options.pngPath.empty()) ok = writeScreenPng(screen, options.pngPath) && ok;
  if (options.screenTextPath == "-") {
    writeScreenText(screen, std::cout);
    std::cout.flush();
  } else if (!options.screenTextPath.empty()) {
    std::ofstream out(options.screenTextPath, std::ios::binary);
    if (out) writeScreenText(screen, out);
    out.close();
    if (!out) {
      std::cerr << "saturnchart: cannot write " << options.screenTextPath << "\n";
      ok = false;
    }
  }
  return ok;
}

namespace {

// The first step after `after` at which --at keys are still to come; -1 none.
double nextStepWithKeys(const HeadlessOptions& options, const std::vector<bool>& fired,
                        double after) {
  double next = -1;
  for (size_t i = 0; i < options.stepKeys.size(); ++i) {
    const double step = options.stepKeys[i].step;
    if (fired[i] || !(step > after)) continue;
    if (next < 0 || step < next) next = step;
  }
  return next;
}

}  // namespace

int runHeadless(ChartCore& core, const HeadlessOptions& options) {
  Platform& platform = *core.state().platform;
  std::deque<int>& queue = platform.keyboard.queue;
  queue.insert(queue.end(), options.typedKeys.begin(), options.typedKeys.end());
  std::vector<bool> fired(options.stepKeys.size(), false);
  for (;;) {
    RunLimits limits;
    limits.statusLineOf = nextStepWithKeys(options, fired, core.state().clock.stepCount);
    if (options.stopAtStep) limits.keysHandledOf = *options.stopAtStep;
    const RunResult result = core.run(limits);
    switch (result.stop) {
      case RunStop::StatusLine: {
        const double step = core.state().clock.stepCount;
        for (size_t i = 0; i < options.stepKeys.size(); ++i) {
          if (fired[i] || options.stepKeys[i].step != step) continue;
          fired[i] = true;
          const std::vector<int>& keys = options.stepKeys[i].keys;
          queue.insert(queue.end(), keys.begin(), keys.end());
        }
        break;
      }
      case RunStop::Delay:  // the runner never sleeps
      case RunStop::StepsTaken:
        break;
      case RunStop::KeysHandled:
        return writeHeadlessOutputs(platform.screen, options) ? 0 : 1;
      case RunStop::NeedKey: {
        const bool ok = writeHeadlessOutputs(platform.screen, options);
        std::cerr << "saturnchart: headless script ended while waiting for a key\n";
        return ok ? 0 : 1;
      }
      case RunStop::Quit:
        // After Q the outputs show the cleared screen.
        return writeHeadlessOutputs(platform.screen, options) ? result.exitStatus : 1;
    }
  }
}

}  // namespace saturnchart
