// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_spans.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace saturnchart {

namespace {

// The output pixels each shape can touch, as rectangles of rows and columns
// handed to mark.
class ShapeReach : public ShapeSink {
 public:
  void fill(const OutRect& r, uint32_t) override { box(r, 1); }
  void frame(const OutRect& r, int, uint32_t) override { box(r, 1); }
  void line(const OutPoint& a, const OutPoint& b, uint32_t) override { points({a, b}, 1); }
  // The pixels within radius + 0.5 of the centre, and the thickness more.
  void circle(const OutPoint& c, int radius, int thickness, uint32_t) override {
    // A centre x of 10.5 with radius 3 and thickness 1 gives 7.5 to 13.5, rounded outward to 7 and
    // 14; the margin of 2 then makes it columns 5 to 16.
    mark(c.x - radius, c.y - radius, c.x + radius, c.y + radius, thickness + 1);
  }
  void triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c, uint32_t) override {
    points({a, b, c}, 1);
  }
  // The glyphs' cells and their halo.
  void text(const OverlayText& x) override {
    // The painter's halo starts scale + 1 pixels left of and above the cells, so this margin
    // leaves one pixel spare; it is applied whether or not the text has a halo.
    mark(x.x, x.y, x.x + x.width(), x.y + x.height(), x.scale + 2);
  }

 protected:
  // Rows first..last, columns from..to.
  virtual void reach(int first, int last, int from, int to) = 0;

 private:
  // Output pixels left..right, top..bottom, widened by margin.
  void mark(double left, double top, double right, double bottom, int margin) {
    // Rounding is outward and comes before the cast, which alone would cut toward zero: an edge at
    // -0.5 has to give -1, not 0.
    reach(int(std::floor(top)) - margin, int(std::ceil(bottom)) + margin,
          int(std::floor(left)) - margin, int(std::ceil(right)) + margin);
  }
  void box(const OutRect& r, int margin) { mark(r.x, r.y, r.right(), r.bottom(), margin); }
  void points(std::initializer_list<OutPoint> ps, int margin) {
    double x0 = ps.begin()->x, x1 = x0, y0 = ps.begin()->y, y1 = y0;
    for (const OutPoint& p : ps) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    mark(x0, y0, x1, y1, margin);
  }
};

class SpanMarker : public ShapeReach {
 public:
  explicit SpanMarker(std::vector<RowSpan>& spans) : spans_(spans) {}

 private:
  void reach(int first, int last, int from, int to) override {
    // Rows index spans_ and are clamped to it; with no spans, last becomes -1 and the loop does
    // not run. Columns pass through unclamped.
    first = std::max(first, 0);
    last = std::min(last, int(spans_.size()) - 1);
    for (int y = first; y <= last; ++y) spans_[size_t(y)].add(from, to);
  }
  std::vector<RowSpan>& spans_;
};

class BoundsMarker : public ShapeReach {
 public:
  OutRect bounds;

 private:
  void reach(int first, int last, int from, int to) override {
    // The first mark replaces the empty bounds, so their initial corner never enters the union.
    if (bounds.empty()) {
      bounds = OutRect{from, first, to - from + 1, last - first + 1};
      return;
    }
    const int x0 = std::min(bounds.x, from), y0 = std::min(bounds.y, first);
    const int x1 = std::max(bounds.right(), to), y1 = std::max(bounds.bottom(), last);
    // Both ends count, hence the + 1: columns 3..7 joined with 5..12 give x 3 and width 10.
    bounds = OutRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
};

}  // namespace

void markOverlaySpans(const OverlayLayout& layout, std::vector<RowSpan>& spans) {
  SpanMarker marker(spans);
  // Spans already filled are only widened, so a caller that wants this layout's columns alone must
  // pass empty spans.
  for (const OverlayPiece& piece : layout.pieces) pieceShapes(piece, layout.textScale, marker);
}

OutRect pieceBounds(const OverlayPiece& piece, int textScale) {
  BoundsMarker marker;
  pieceShapes(piece, textScale, marker);
  return marker.bounds;
}

}  // namespace saturnchart
