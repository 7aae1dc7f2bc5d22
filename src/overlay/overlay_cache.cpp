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
  const size_t rows = size_t(kScreenHeight) * size_t(zoom);
  if (zoom != zoom_) {
    picture_ = RgbaImage(kScreenWidth * zoom, kScreenHeight * zoom);
    zoom_ = zoom;
    drawn_ = false;
    shownPieces_.clear();
    shownBounds_.clear();
    shownAllowed_.clear();
    empty_ = true;
  }
  // The layout draws what the picture shows when its clip and every piece's
  // key are those drawn (the zoom, and with it the font scale, the same).
  keys_.resize(layout.pieces.size());
  for (size_t i = 0; i < layout.pieces.size(); ++i)
    writePieceKey(layout.pieces[i], layout.textScale, keys_[i]);
  const bool sameClip = std::equal(layout.allowed.begin(), layout.allowed.end(),
                                   shownAllowed_.begin(), shownAllowed_.end(), sameRect);
  if (drawn_ && sameClip && keys_ == shownPieces_) return false;
  if (!drawn_ || !sameClip) {
    // Everything again: the picture's pixels lie in the bounds of the
    // pieces drawn last time; clearing them clears the picture.
    const OutRect whole{0, 0, picture_.width, picture_.height};
    changedSpans_.assign(rows, RowSpan{});
    for (const OutRect& b : shownBounds_) clearRect(intersection(b, whole));
    bounds_.clear();
    for (const OverlayPiece& piece : layout.pieces) {
      bounds_.push_back(pieceBounds(piece, layout.textScale));
      markRows(intersection(bounds_.back(), whole));
    }
    if (!layout.pieces.empty()) drawOverlayLayout(layout, picture_);
  } else {
    redrawChanged(layout);
  }
  drawn_ = true;
  empty_ = layout.pieces.empty();
  std::swap(shownPieces_, keys_);
  std::swap(shownBounds_, bounds_);
  shownAllowed_ = layout.allowed;
  return true;
}

void OverlayPictureCache::clearRect(const OutRect& r) {
  if (r.empty()) return;
  for (int y = r.y; y <= r.bottom(); ++y)
    std::memset(&picture_.rgba[(size_t(y) * size_t(picture_.width) + size_t(r.x)) * 4], 0,
                size_t(r.width) * 4);
  markRows(r);
}

void OverlayPictureCache::markRows(const OutRect& r) {
  if (r.empty()) return;
  for (int y = r.y; y <= r.bottom(); ++y) changedSpans_[size_t(y)].add(r.x, r.right());
}

void OverlayPictureCache::redrawChanged(const OverlayLayout& layout) {
  // The pieces that stay: matched in order, each new piece to the next old
  // one with its key (and so its bounds). The others, old and new, are the
  // changes.
  const std::vector<std::string>& keys = keys_;
  bounds_.resize(keys.size());
  changed_.clear();
  size_t next = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    size_t k = next;
    while (k < shownPieces_.size() && shownPieces_[k] != keys[i]) ++k;
    if (k == shownPieces_.size()) {
      bounds_[i] = pieceBounds(layout.pieces[i], layout.textScale);
      changed_.push_back(bounds_[i]);
      continue;
    }
    bounds_[i] = shownBounds_[k];
    for (; next < k; ++next) changed_.push_back(shownBounds_[next]);
    next = k + 1;
  }
  for (; next < shownPieces_.size(); ++next) changed_.push_back(shownBounds_[next]);
  const OutRect whole{0, 0, picture_.width, picture_.height};
  dirty_.clear();
  for (const OutRect& r : changed_) {
    const OutRect d = intersection(r, whole);
    if (!d.empty()) dirty_.push_back(d);
  }
  changedSpans_.assign(size_t(picture_.height), RowSpan{});
  for (const OutRect& d : dirty_) clearRect(d);
  // Every piece again inside the cleared rectangles it reaches, in order.
  std::vector<OutRect> clip;
  for (size_t i = 0; i < layout.pieces.size(); ++i) {
    clip.clear();
    for (const OutRect& d : dirty_) {
      const OutRect near = intersection(d, bounds_[i]);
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
}

}  // namespace saturnchart
