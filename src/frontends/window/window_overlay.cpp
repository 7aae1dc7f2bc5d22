// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/window/window_overlay.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "overlay/chart_scene.h"
#include "overlay/help_card.h"
#include "overlay/layout_key.h"
#include "overlay/overlay_drawing.h"
#include "overlay/overlay_layout.h"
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

void markOverlaySpans(const OverlayLayout& layout, std::vector<CanvasSpan>& spans) {
  const int height = int(spans.size());
  // Output pixels left..right, top..bottom, widened by margin.
  auto mark = [&](double left, double top, double right, double bottom, int margin) {
    const int first = std::max(0, int(std::floor(top)) - margin);
    const int last = std::min(height - 1, int(std::ceil(bottom)) + margin);
    const int from = int(std::floor(left)) - margin, to = int(std::ceil(right)) + margin;
    for (int y = first; y <= last; ++y) spans[size_t(y)].add(from, to);
  };
  auto box = [&](const OutRect& r, int margin) { mark(r.x, r.y, r.right(), r.bottom(), margin); };
  const int t = layout.textScale;
  auto text = [&](const OverlayText& x) {
    mark(x.x, x.y, x.x + x.width(), x.y + x.height(), x.scale + 1);
  };
  auto points = [&](std::initializer_list<OutPoint> ps, int margin) {
    double x0 = ps.begin()->x, x1 = x0, y0 = ps.begin()->y, y1 = y0;
    for (const OutPoint& p : ps) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    mark(x0, y0, x1, y1, margin);
  };
  for (const MarkerRing& ring : layout.rings)
    mark(ring.centre.x - ring.radius, ring.centre.y - ring.radius, ring.centre.x + ring.radius,
         ring.centre.y + ring.radius, t + 1);
  for (const EdgeArrow& arrow : layout.arrows)
    points({arrow.tip, arrow.baseLeft, arrow.baseRight}, 1);
  for (const MoonLabel& label : layout.labels) {
    text(label.text);
    box(label.box, 1);
    if (label.leader) points({label.leaderFrom, label.leaderTo}, 1);
  }
  if (layout.compassShown) {
    const Compass& c = layout.compass;
    box(c.box, t + 1);
    points({c.origin, c.northTip, c.eastTip}, t + 1);
    text(c.north);
    text(c.east);
  }
  for (const OverlayText& x : layout.texts) text(x);
  if (layout.cardShown) {
    box(layout.card.box, t + 1);
    for (const OverlayText& line : layout.card.lines) text(line);
  }
}

WindowOverlay::WindowOverlay(bool labels, double stepsPerSecond) {
  state_.labels = labels;
  state_.stepsPerSecond = stepsPerSecond;
}

void WindowOverlay::take(WindowKey key) {
  switch (key) {
    case WindowKey::Help:
      state_.helpCard = !state_.helpCard;
      break;
    case WindowKey::Overlay:
      state_.labels = !state_.labels;
      break;
    case WindowKey::Screenshot:
      screenshotAsked_ = true;
      break;
  }
}

OverlayScene WindowOverlay::scene(const ChartCore& core, double nowSeconds) const {
  OverlayScene scene = chartScene(core.state(), core.chartShown());
  scene.paused = core.paused();
  scene.realTime = state_.realTime;
  scene.stepsPerSecond = state_.stepsPerSecond;
  scene.labels = state_.labels;
  if (nowSeconds < messageUntil_) scene.message = message_;
  scene.keyHint = "F1 help";
  if (state_.helpCard) scene.helpCard = windowHelpCard();
  return scene;
}

bool WindowOverlay::update(const ChartCore& core, double nowSeconds) {
  const int zoom = outputZoom_;
  const OverlayLayout layout = layOutOverlay(scene(core, nowSeconds), zoom);
  std::string key = layoutKey(layout);
  const size_t rows = size_t(kScreenHeight) * size_t(zoom);
  if (zoom != pictureZoom_) {
    picture_ = RgbaImage(kScreenWidth * zoom, kScreenHeight * zoom);
    pictureZoom_ = zoom;
    drawnSpans_.assign(rows, CanvasSpan{});
    shownKey_.clear();
    empty_ = true;
  }
  if (key == shownKey_) return false;
  const bool nothing = layout.rings.empty() && layout.arrows.empty() && layout.labels.empty() &&
                       !layout.compassShown && layout.texts.empty() && !layout.cardShown;
  std::vector<CanvasSpan> drawing(rows);
  if (!nothing) markOverlaySpans(layout, drawing);
  // The picture's pixels lie in the spans drawn last time: clearing them
  // clears the picture.
  const int width = picture_.width;
  for (size_t y = 0; y < rows; ++y) {
    const CanvasSpan s = drawnSpans_[y];
    const int from = std::max(s.first, 0), to = std::min(s.last, width - 1);
    if (from <= to)
      std::memset(&picture_.rgba[(y * size_t(width) + size_t(from)) * 4], 0,
                  size_t(to - from + 1) * 4);
  }
  if (!nothing) drawOverlayLayout(layout, picture_);
  changedSpans_ = drawnSpans_;
  for (size_t y = 0; y < rows; ++y)
    if (!drawing[y].empty()) changedSpans_[y].add(drawing[y].first, drawing[y].last);
  drawnSpans_ = std::move(drawing);
  empty_ = nothing;
  shownKey_ = std::move(key);
  return true;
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
