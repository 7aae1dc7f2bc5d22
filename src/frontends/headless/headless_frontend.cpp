#include "frontends/headless/headless_frontend.h"

#include <fstream>
#include <iostream>
#include <utility>

#include "display/png_writer.h"

namespace saturnchart {

HeadlessFrontend::HeadlessFrontend(HeadlessOptions options)
    : options_(std::move(options)), fired_(options_.stepKeys.size(), false) {}

void HeadlessFrontend::attach(Platform& platform) {
  platform.frontend = this;
  platform.keyboard.queue.insert(platform.keyboard.queue.end(), options_.typedKeys.begin(),
                                 options_.typedKeys.end());
}

void writeScreenText(const Screen& screen, std::ostream& out) {
  for (int row = 1; row <= kTextRows; ++row) out << textRow(screen, row) << '\n';
}

bool HeadlessFrontend::writeOutputs(const Screen& screen) const {
  bool ok = true;
  if (!options_.pngPath.empty()) ok = writeScreenPng(screen, options_.pngPath) && ok;
  if (options_.screenTextPath == "-") {
    writeScreenText(screen, std::cout);
    std::cout.flush();
  } else if (!options_.screenTextPath.empty()) {
    std::ofstream out(options_.screenTextPath, std::ios::binary);
    if (out) writeScreenText(screen, out);
    out.close();
    if (!out) {
      std::cerr << "saturnchart: cannot write " << options_.screenTextPath << "\n";
      ok = false;
    }
  }
  return ok;
}

void HeadlessFrontend::waitForKey(Platform& platform) {
  if (!platform.keyboard.queue.empty()) return;
  const bool ok = writeOutputs(platform.screen);
  std::cerr << "saturnchart: headless script ended while waiting for a key\n";
  throw ProgramExit{ok ? 0 : 1};
}

void HeadlessFrontend::afterStatusLine(Platform& platform, double stepCount) {
  for (size_t i = 0; i < options_.stepKeys.size(); ++i) {
    if (fired_[i] || options_.stepKeys[i].step != stepCount) continue;
    fired_[i] = true;
    const std::vector<int>& keys = options_.stepKeys[i].keys;
    platform.keyboard.queue.insert(platform.keyboard.queue.end(), keys.begin(), keys.end());
  }
}

void HeadlessFrontend::afterKeyHandling(Platform& platform, double stepCount) {
  if (!options_.stopAtStep || *options_.stopAtStep != stepCount) return;
  const bool ok = writeOutputs(platform.screen);
  throw ProgramExit{ok ? 0 : 1};
}

}  // namespace saturnchart
