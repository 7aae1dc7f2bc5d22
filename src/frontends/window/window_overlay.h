// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay in the window: its own picture, laid over the screen at the
// window's output resolution, and the keys the window takes for itself (F1
// the help card, F2 the overlay off and on, F12 and PrintScreen a
// screenshot), which never reach the program.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_core.h"
#include "overlay/chart_scene.h"
#include "overlay/overlay_cache.h"
#include "overlay/overlay_scene.h"
#include "overlay/rgba_image.h"

namespace saturnchart {

enum class WindowKey { Help, Overlay, Model, Night, LabelSize, Stars, Screenshot };

class WindowOverlay {
 public:
  WindowOverlay(bool labels, double stepsPerSecond, bool night = false, int labelSize = 1);
  WindowOverlay(const WindowOverlay&) = delete;
  WindowOverlay& operator=(const WindowOverlay&) = delete;

  void take(WindowKey key);
  void setRealTime(bool on) { view_.realTime = on; }
  bool night() const { return view_.night; }
  // The field stars shown (F4 turns them off and on) up to magnitude limit.
  void setStars(bool on, double limit) {
    view_.stars = on;
    view_.starLimit = limit;
  }

  // The overlay's scene of the chart as the core has it, with the window's
  // state; nowSeconds: the window's clock, for the message's few seconds.
  OverlayScene scene(const ChartCore& core, double nowSeconds) const;

  // The whole factor by which the window shows the screen.
  void setOutputZoom(int zoom) { outputZoom_ = zoom; }

  // Brings the picture to the scene at the output zoom; true when what it
  // shows changed.
  bool update(const ChartCore& core, double nowSeconds);
  // The picture to lay over the screen (640 zoom x 480 zoom), or null when
  // it holds nothing.
  const RgbaImage* picture() const { return cache_.empty() ? nullptr : &cache_.picture(); }
  // Per output row, the columns from the first pixel that the last update
  // that changed the picture changed to the last, and the rows that hold
  // any.
  const std::vector<RowSpan>& changedSpans() const { return cache_.changedSpans(); }
  RowSpan changedRows() const { return cache_.changedRows(); }

  // A screenshot asked for with F12 or PrintScreen: what the window shows,
  // overlay included, as saturnchart-YYYYMMDD-HHMMSS.png in the current
  // folder; the overlay says so for a few seconds.
  void saveScreenshotIfAsked(const ChartCore& core, double nowSeconds);

 private:
  int outputZoom_ = 1;
  OverlayPictureCache cache_;  // 640*zoom x 480*zoom, kept between changes
  OverlayView view_;           // F1, F2, F4, F5, F6, --star-limit and the window's pace
  bool screenshotAsked_ = false;
  std::string message_;
  double messageUntil_ = 0;  // window clock, seconds
};

}  // namespace saturnchart
