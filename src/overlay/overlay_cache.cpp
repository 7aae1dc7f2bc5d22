// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "display/screen.h"
#include "overlay/layout_key.h"
#include "overlay/overlay_drawing.h"
#include "overlay/rgba_image.h"

namespace saturnchart {

namespace {

bool sameRect(const OutRect& a, const OutRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

OutRect intersection(const OutRect& a, const OutRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  return OutRect{x0, y0, std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1)};
}

}  // namespace

bool OverlayPictureCache::update(const OverlayScene& scene, int zoom) {
  const OverlayLayout layout = layOutOverlay(scene, zoom, placer_);
  std::string key = layoutKey(layout);
  const size_t rows = size_t(kScreenHeight) * size_t(zoom);
  if (zoom != zoom_) {
    picture_ = RgbaImage(kScreenWidth * zoom, kScreenHeight * zoom);
    zoom_ = zoom;
    drawnSpans_.assign(rows, RowSpan{});
    shownKey_.clear();
    shownPieces_.clear();
    shownBounds_.clear();
    shownAllowed_.clear();
    empty_ = true;
  }
  if (key == shownKey_) return false;
  const bool nothing = layout.pieces.empty();
  std::vector<std::string> keys;
  std::vector<OutRect> bounds;
  for (const OverlayPiece& piece : layout.pieces) {
    keys.push_back(pieceKey(piece, layout.textScale));
    bounds.push_back(pieceBounds(piece, layout.textScale));
  }
  std::vector<RowSpan> drawing(rows);
  markOverlaySpans(layout, drawing);
  if (!redrawChanged(layout, keys, bounds)) {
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
  }
  drawnSpans_ = std::move(drawing);
  empty_ = nothing;
  shownKey_ = std::move(key);
  shownPieces_ = std::move(keys);
  shownBounds_ = std::move(bounds);
  shownAllowed_ = layout.allowed;
  return true;
}

bool OverlayPictureCache::redrawChanged(const OverlayLayout& layout,
                                        const std::vector<std::string>& keys,
                                        const std::vector<OutRect>& bounds) {
  if (shownKey_.empty() || !std::equal(layout.allowed.begin(), layout.allowed.end(),
                                       shownAllowed_.begin(), shownAllowed_.end(), sameRect))
    return false;
  // The pieces that stay: matched in order, each new piece to the next old
  // one with its key. The others, old and new, are the changes.
  std::vector<OutRect> changed;
  size_t next = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    size_t k = next;
    while (k < shownPieces_.size() && shownPieces_[k] != keys[i]) ++k;
    if (k == shownPieces_.size()) {
      changed.push_back(bounds[i]);
      continue;
    }
    for (; next < k; ++next) changed.push_back(shownBounds_[next]);
    next = k + 1;
  }
  for (; next < shownPieces_.size(); ++next) changed.push_back(shownBounds_[next]);
  const OutRect whole{0, 0, picture_.width, picture_.height};
  std::vector<OutRect> dirty;
  for (const OutRect& r : changed) {
    const OutRect d = intersection(r, whole);
    if (!d.empty()) dirty.push_back(d);
  }
  changedSpans_.assign(size_t(picture_.height), RowSpan{});
  for (const OutRect& d : dirty) {
    for (int y = d.y; y <= d.bottom(); ++y) {
      std::memset(&picture_.rgba[(size_t(y) * size_t(picture_.width) + size_t(d.x)) * 4], 0,
                  size_t(d.width) * 4);
      changedSpans_[size_t(y)].add(d.x, d.right());
    }
  }
  // Every piece again inside the cleared rectangles it reaches, in order.
  std::vector<OutRect> clip;
  for (size_t i = 0; i < layout.pieces.size(); ++i) {
    clip.clear();
    for (const OutRect& d : dirty) {
      const OutRect near = intersection(d, bounds[i]);
      if (near.empty()) continue;
      for (const OutRect& a : layout.allowed) {
        const OutRect c = intersection(near, a);
        if (!c.empty()) clip.push_back(c);
      }
    }
    if (clip.empty()) continue;
    ClippedPainter paint(picture_.rgba.data(), picture_.width, picture_.height, clip);
    pieceShapes(layout.pieces[i], layout.textScale, paint);
  }
  return true;
}

}  // namespace saturnchart
