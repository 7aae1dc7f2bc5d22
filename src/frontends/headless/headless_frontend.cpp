// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/headless_frontend.h"

#include <iostream>

#include "base/file_writing.h"
#include "base/stop_signals.h"
#include "calendar/calendar.h"
#include "display/night_colours.h"
#include "display/png_writer.h"
#include "overlay/chart_scene.h"
#include "overlay/overlay_picture.h"
#include "overlay/rgb_png.h"
#include "tables/progress_line.h"

namespace saturnchart {

void writeScreenText(const Screen& screen, std::ostream& out) { out << screenText(screen); }

// Each file is written whole or not at all; "-" is standard output.
bool writeHeadlessOutputs(const Screen& screen, const HeadlessOptions& options) {
  bool ok = true;
  if (!options.pngPath.empty())
    ok = writeScreenPng(screen, options.pngPath, shownPalette(options.night)) && ok;
  if (!options.screenTextPath.empty()) {
    std::cout.flush();
    std::string message;
    if (!writeWholeFile(options.screenTextPath, screenText(screen), message)) {
      if (!message.empty()) std::cerr << "saturnchart: " << message << "\n";
      ok = false;
    }
  }
  return ok;
}

bool writeOverlayPicture(const ChartCore& core, const HeadlessOptions& options) {
  if (options.overlayPngPath.empty()) return true;
  constexpr int kZoom = 2;  // the window's look at zoom 2
  OverlayScene scene = chartScene(core.state(), core.chartShown(), options.stars);
  scene.paused = core.paused();
  scene.labels = options.overlay;
  scene.starsShown = options.stars;
  scene.starLimit = options.starLimit;
  scene.stepsPerSecond = -1;  // the runner has no pace of its own
  scene.night = options.night;
  scene.labelSize = options.labelSize;
  const RgbaImage picture = screenWithOverlay(core.state().platform->screen, scene, kZoom);
  return writeRgbPng(picture, options.overlayPngPath);
}

namespace {

// Both kinds of output; false when one could not be written.
bool writeAll(const ChartCore& core, const HeadlessOptions& options) {
  const bool screenOutputs = writeHeadlessOutputs(core.state().platform->screen, options);
  const bool overlayPicture = writeOverlayPicture(core, options);
  return screenOutputs && overlayPicture;
}

constexpr int64_t kStepsBetweenLooks = 1000;  // steps run between looks at signals and progress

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

std::string openRunText(double julianDay) {
  return "no --steps: Ctrl-C ends the run and writes the outputs; at " +
         isoDateText(utcSecond(julianDay));
}

int runHeadless(ChartCore& core, const HeadlessOptions& options) {
  Platform& platform = *core.state().platform;
  // The site's altitudes are only for the overlay's picture.
  core.state().altitudesWanted = !options.overlayPngPath.empty();
  std::deque<int>& queue = platform.keyboard.queue;
  queue.insert(queue.end(), options.typedKeys.begin(), options.typedKeys.end());
  std::vector<bool> fired(options.stepKeys.size(), false);
  // A stop signal ends the run at the step reached, with its outputs
  // written; the signal then ends the program (when `held` ends).
  const HeldStopSignals held;
  ProgressLine progress = ProgressLine::onStandardError();
  for (;;) {
    RunLimits limits;
    limits.statusLineOf = nextStepWithKeys(options, fired, core.state().clock.stepCount);
    if (options.stopAtStep) limits.keysHandledOf = *options.stopAtStep;
    limits.maxSteps = kStepsBetweenLooks;
    const RunResult result = core.run(limits);
    if (HeldStopSignals::arrived()) {
      progress.finish();
      return writeAll(core, options) ? 0 : 1;
    }
    if (options.stopAtStep)
      progress.update(core.state().clock.stepCount / *options.stopAtStep, core.state().julianDay);
    else  // without an end: say how it ends, lest the run seem to hang
      progress.show(openRunText(core.state().julianDay));
    if (result.stop == RunStop::KeysHandled || result.stop == RunStop::NeedKey ||
        result.stop == RunStop::Quit)
      progress.finish();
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
        return writeAll(core, options) ? 0 : 1;
      case RunStop::NeedKey: {
        const bool ok = writeAll(core, options);
        std::cerr << "saturnchart: headless script ended while waiting for a key\n";
        return ok ? 0 : 1;
      }
      case RunStop::Quit:
        // After Q the outputs show the cleared screen.
        return writeAll(core, options) ? result.exitStatus : 1;
    }
  }
}

}  // namespace saturnchart
