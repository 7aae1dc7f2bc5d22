// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/window/window_overlay.h"

#include <sys/stat.h>

#include <ctime>

#include "overlay/chart_scene.h"
#include "overlay/help_card.h"
#include "overlay/overlay_picture.h"
#include "overlay/rgb_png.h"

namespace saturnchart {

namespace {

constexpr double kMessageSeconds = 4;

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// saturnchart-YYYYMMDD-HHMMSS.png of the local time; -2, -3, ... after it
// when a shot of the same second is there already.
std::string screenshotName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("saturnchart-") + stamp;
  std::string name = base + ".png";
  for (int n = 2; fileExists(name) && n < 100; ++n) name = base + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace

WindowOverlay::WindowOverlay(bool labels, double stepsPerSecond, bool night, int labelSize) {
  state_.labels = labels;
  state_.stepsPerSecond = stepsPerSecond;
  state_.night = night;
  state_.labelSize = labelSize;
}

void WindowOverlay::take(WindowKey key) {
  switch (key) {
    case WindowKey::Help:
      state_.helpCard = !state_.helpCard;
      break;
    case WindowKey::Overlay:
      state_.labels = !state_.labels;
      break;
    case WindowKey::Night:
      state_.night = !state_.night;
      break;
    case WindowKey::LabelSize:
      state_.labelSize = state_.labelSize % 3 + 1;
      break;
    case WindowKey::Stars:
      state_.stars = !state_.stars;
      break;
    case WindowKey::Screenshot:
      screenshotAsked_ = true;
      break;
    case WindowKey::Model:  // the window switches the core's model itself
      break;
  }
}

OverlayScene WindowOverlay::scene(const ChartCore& core, double nowSeconds) const {
  OverlayScene scene = chartScene(core.state(), core.chartShown(), state_.stars);
  scene.paused = core.paused();
  scene.realTime = state_.realTime;
  scene.stepsPerSecond = state_.stepsPerSecond;
  scene.labels = state_.labels;
  scene.night = state_.night;
  scene.labelSize = state_.labelSize;
  scene.starsShown = state_.stars;
  scene.starLimit = state_.starLimit;
  if (nowSeconds < messageUntil_) scene.message = message_;
  scene.keyHint = "F1 help";
  if (state_.helpCard) scene.helpCard = windowHelpCard();
  return scene;
}

bool WindowOverlay::update(const ChartCore& core, double nowSeconds) {
  return cache_.update(scene(core, nowSeconds), outputZoom_);
}

void WindowOverlay::saveScreenshotIfAsked(const ChartCore& core, double nowSeconds) {
  if (!screenshotAsked_) return;
  screenshotAsked_ = false;
  const int zoom = outputZoom_;
  const RgbaImage picture =
      screenWithOverlay(core.state().platform->screen, scene(core, nowSeconds), zoom);
  const std::string name = screenshotName();
  message_ = writeRgbPng(picture, name) ? "Saved " + name : "Cannot save " + name;
  messageUntil_ = nowSeconds + kMessageSeconds;
}

}  // namespace saturnchart
