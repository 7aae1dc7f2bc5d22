// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/window/window_overlay.h"

#include <sys/stat.h>

#include <ctime>

#include "overlay/chart_scene.h"
#include "overlay/overlay_picture.h"
#include "overlay/rgb_png.h"

namespace saturnchart {

namespace {

// Keeps the window's own view state and turns it into a picture and, on request, a file. Keys only
// flip or step values in view_ or raise the screenshot flag; nothing is drawn at that moment. Each
// update builds a scene from the core and view_ and passes it to the cache at the output zoom. A
// raised flag waits for saveScreenshotIfAsked, whose message scene() then adds until its time is
// over.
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
  // Each round tests the name made by the round before: with the plain name and -2 taken, n = 2
  // gives -2 and n = 3 gives -3, which is free and ends the loop.
  for (int n = 2; fileExists(name) && n < 100; ++n) name = base + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace

WindowOverlay::WindowOverlay(bool labels, double stepsPerSecond, bool night, int labelSize) {
  view_.labels = labels;
  view_.stepsPerSecond = stepsPerSecond;
  view_.night = night;
  view_.labelSize = labelSize;
  view_.keyHint = "F1 help";
}

void WindowOverlay::take(WindowKey key) {
  switch (key) {
    case WindowKey::Help:
      view_.helpCard = !view_.helpCard;
      break;
    case WindowKey::Overlay:
      view_.labels = !view_.labels;
      break;
    case WindowKey::Night:
      view_.night = !view_.night;
      break;
    case WindowKey::LabelSize:
      // Steps 1, 2, 3 and round again: 2 % 3 + 1 is 3, 3 % 3 + 1 is 1.
      view_.labelSize = view_.labelSize % 3 + 1;
      break;
    case WindowKey::Stars:
      view_.stars = !view_.stars;
      break;
    case WindowKey::Screenshot:
      screenshotAsked_ = true;
      break;
    case WindowKey::Model:  // the window switches the core's model itself
      break;
  }
}

OverlayScene WindowOverlay::scene(const ChartCore& core, double nowSeconds) const {
  OverlayScene scene = overlayScene(core, view_);
  // The text is not cleared when its time is over; it is just no longer copied into the scene.
  if (nowSeconds < messageUntil_) scene.message = message_;
  return scene;
}

bool WindowOverlay::update(const ChartCore& core, double nowSeconds) {
  return cache_.update(scene(core, nowSeconds), outputZoom_);
}

void WindowOverlay::saveScreenshotIfAsked(const ChartCore& core, double nowSeconds) {
  if (!screenshotAsked_) return;
  // Lowered before the work, so one key press makes one attempt even when writing fails.
  screenshotAsked_ = false;
  const int zoom = outputZoom_;
  // Drawn before message_ is replaced, so the shot cannot contain the message about itself.
  const RgbaImage picture =
      screenWithOverlay(core.state().platform->screen, scene(core, nowSeconds), zoom);
  const std::string name = screenshotName();
  message_ = writeRgbPng(picture, name) ? "Saved " + name : "Cannot save " + name;
  messageUntil_ = nowSeconds + kMessageSeconds;
}

}  // namespace saturnchart
