// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "display/screen.h"
#include "overlay/layout_key.h"
#include "overlay/overlay_drawing.h"
#include "overlay/overlay_layout.h"

namespace saturnchart {

bool OverlayPictureCache::update(const OverlayScene& scene, int zoom) {
  const OverlayLayout layout = layOutOverlay(scene, zoom);
  std::string key = layoutKey(layout);
  const size_t rows = size_t(kScreenHeight) * size_t(zoom);
  if (zoom != zoom_) {
    picture_ = RgbaImage(kScreenWidth * zoom, kScreenHeight * zoom);
    zoom_ = zoom;
    drawnSpans_.assign(rows, RowSpan{});
    shownKey_.clear();
    empty_ = true;
  }
  if (key == shownKey_) return false;
  const bool nothing = layout.pieces.empty();
  std::vector<RowSpan> drawing(rows);
  markOverlaySpans(layout, drawing);
  // The picture's pixels lie in the spans drawn last time: clearing them
  // clears the picture.
  const int width = picture_.width;
  for (size_t y = 0; y < rows; ++y) {
    const RowSpan s = drawnSpans_[y];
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

}  // namespace saturnchart
