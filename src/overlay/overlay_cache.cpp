// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <variant>

#include "display/screen.h"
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

// Whether two pieces draw the same pixels at one font scale: the numbers,
// texts and colours their shapes are drawn from (shapesOf in
// overlay_pieces.cpp) the same. A label draws its text (its leader is a
// piece of its own), an edge arrow its corners and shaft, not the moon's
// direction; the compass and the zenith arrow not their box around all.
bool drawsTheSame(const OverlayPiece& a, const OverlayPiece& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<MoonLabel>(&a)) return x->text == std::get<MoonLabel>(b).text;
  if (const auto* x = std::get_if<EdgeArrow>(&a)) {
    const EdgeArrow& y = std::get<EdgeArrow>(b);
    return x->tip == y.tip && x->baseLeft == y.baseLeft && x->baseRight == y.baseRight &&
           x->tail == y.tail && x->rgb == y.rgb;
  }
  if (const auto* x = std::get_if<Compass>(&a)) {
    const Compass& y = std::get<Compass>(b);
    return x->origin == y.origin && x->northTip == y.northTip && x->eastTip == y.eastTip &&
           x->north == y.north && x->east == y.east && x->rgb == y.rgb;
  }
  if (const auto* x = std::get_if<ZenithArrow>(&a)) {
    const ZenithArrow& y = std::get<ZenithArrow>(b);
    return x->origin == y.origin && x->tip == y.tip && x->label == y.label && x->rgb == y.rgb;
  }
  return a == b;
}

}  // namespace

bool OverlayPictureCache::update(const OverlayScene& scene, int zoom) {
  const OverlayLayout& layout = layouter_.layOut(scene, zoom);
  bool remade = false;
  if (zoom != zoom_) {
    picture_ = RgbaImage(kScreenWidth * zoom, kScreenHeight * zoom);
    zoom_ = zoom;
    drawn_ = false;
    shownPieces_.clear();
    shownBounds_.clear();
    shownAllowed_.clear();
    empty_ = true;
    changedSpans_.assign(size_t(picture_.height), RowSpan{});
    changedRows_ = RowSpan{};
    remade = true;
  }
  // The very layout drawn last time: nothing to do.
  if (drawn_ && layouter_.unchanged()) return false;
  for (int y = changedRows_.first; y <= changedRows_.last; ++y)
    changedSpans_[size_t(y)] = RowSpan{};
  changedRows_ = RowSpan{};
  // With another clip or font scale every piece may draw otherwise: all are
  // drawn again (the picture's pixels lie in the bounds of the pieces drawn
  // last time).
  const bool sameClip = std::equal(layout.allowed.begin(), layout.allowed.end(),
                                   shownAllowed_.begin(), shownAllowed_.end(), sameRect);
  redrawChanged(layout, !drawn_ || !sameClip || layout.textScale != shownTextScale_);
  drawn_ = true;
  empty_ = layout.pieces.empty();
  shownPieces_ = layout.pieces;  // in place: the pieces' room is kept
  std::swap(shownBounds_, bounds_);
  shownAllowed_ = layout.allowed;
  shownTextScale_ = layout.textScale;
  return remade || !changedRows_.empty();
}

void OverlayPictureCache::redrawChanged(const OverlayLayout& layout, bool everyChanged) {
  // The pieces that stay: matched in order, each new piece to the next old
  // one that draws the same (and so has the same bounds). The
  // others, old and new, are the changes.
  const std::vector<OverlayPiece>& pieces = layout.pieces;
  bounds_.resize(pieces.size());
  changed_.clear();
  size_t next = everyChanged ? shownPieces_.size() : 0;
  if (everyChanged)
    for (const OutRect& b : shownBounds_) changed_.push_back(b);
  for (size_t i = 0; i < pieces.size(); ++i) {
    size_t k = next;
    while (k < shownPieces_.size() && !drawsTheSame(shownPieces_[k], pieces[i])) ++k;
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
  // In the picture; two that overlap joined when the rectangle around both
  // is no larger than the two (a piece that moved a little: its bounds
  // before and after).
  const OutRect whole{0, 0, picture_.width, picture_.height};
  size_t count = 0;
  for (const OutRect& r : changed_) {
    const OutRect d = intersection(r, whole);
    if (!d.empty()) changed_[count++] = d;
  }
  changed_.resize(count);
  auto area = [](const OutRect& r) { return int64_t(r.width) * int64_t(r.height); };
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < changed_.size() && !joined; ++i)
      for (size_t j = i + 1; j < changed_.size(); ++j) {
        const OutRect& a = changed_[i];
        const OutRect& b = changed_[j];
        if (intersection(a, b).empty()) continue;
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const OutRect both{x0, y0, std::max(a.right(), b.right()) - x0 + 1,
                           std::max(a.bottom(), b.bottom()) - y0 + 1};
        if (area(both) > area(a) + area(b)) continue;
        changed_[i] = both;
        changed_.erase(changed_.begin() + std::ptrdiff_t(j));
        joined = true;
        break;
      }
  }
  for (const OutRect& d : changed_) redrawArea(layout, d);
}

void OverlayPictureCache::redrawArea(const OverlayLayout& layout, const OutRect& area) {
  clip_.clear();
  for (const OutRect& a : layout.allowed) {
    const OutRect c = intersection(area, a);
    if (!c.empty()) clip_.push_back(c);
  }
  // The kept pixels of the area are asked for now, to be at hand when they
  // are compared after the drawing (the picture is seldom in the caches).
  for (int y = area.y; y <= area.bottom(); ++y) {
    const uint8_t* row = &picture_.rgba[size_t(y) * size_t(picture_.width) * 4];
    for (size_t at = size_t(area.x) * 4; at < size_t(area.right() + 1) * 4; at += 64)
      __builtin_prefetch(row + at);
    __builtin_prefetch(row + size_t(area.right()) * 4);
  }
  fresh_.assign(size_t(area.width) * size_t(area.height) * 4, 0);
  if (!clip_.empty()) {
    // Every piece that reaches the area, in order.
    ClippedPainter paint(fresh_.data(), area, clip_);
    for (size_t i = 0; i < layout.pieces.size(); ++i)
      if (!intersection(bounds_[i], area).empty())
        pieceShapes(layout.pieces[i], layout.textScale, paint);
  }
  // Row by row, the pixels from the first that differs to the last (found
  // sixteen at a time where the row is the same).
  constexpr int kRun = 16;
  const size_t rowBytes = size_t(area.width) * 4;
  for (int y = area.y; y <= area.bottom(); ++y) {
    const uint8_t* fresh = fresh_.data() + size_t(y - area.y) * rowBytes;
    uint8_t* kept = &picture_.rgba[(size_t(y) * size_t(picture_.width) + size_t(area.x)) * 4];
    if (std::memcmp(fresh, kept, rowBytes) == 0) continue;
    auto same = [&](int x, int n) {
      return std::memcmp(fresh + size_t(x) * 4, kept + size_t(x) * 4, size_t(n) * 4) == 0;
    };
    int first = 0, last = area.width - 1;
    while (last - first + 1 >= kRun && same(first, kRun)) first += kRun;
    while (same(first, 1)) ++first;
    while (last - first + 1 > kRun && same(last - kRun + 1, kRun)) last -= kRun;
    while (same(last, 1)) --last;
    std::memcpy(kept + size_t(first) * 4, fresh + size_t(first) * 4, size_t(last - first + 1) * 4);
    changedSpans_[size_t(y)].add(area.x + first, area.x + last);
    changedRows_.add(y, y);
  }
}

}  // namespace saturnchart
