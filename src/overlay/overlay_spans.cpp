// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_spans.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace saturnchart {

namespace {

class SpanMarker : public ShapeSink {
 public:
  explicit SpanMarker(std::vector<RowSpan>& spans) : spans_(spans) {}

  void fill(const OutRect& r, uint32_t) override { box(r, 1); }
  void frame(const OutRect& r, int, uint32_t) override { box(r, 1); }
  void line(const OutPoint& a, const OutPoint& b, uint32_t) override { points({a, b}, 1); }
  // The pixels within radius + 0.5 of the centre, and the thickness more.
  void circle(const OutPoint& c, int radius, int thickness, uint32_t) override {
    mark(c.x - radius, c.y - radius, c.x + radius, c.y + radius, thickness + 1);
  }
  void triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c, uint32_t) override {
    points({a, b, c}, 1);
  }
  // The glyphs' cells and their halo.
  void text(const OverlayText& x) override {
    mark(x.x, x.y, x.x + x.width(), x.y + x.height(), x.scale + 1);
  }

 private:
  // Output pixels left..right, top..bottom, widened by margin.
  void mark(double left, double top, double right, double bottom, int margin) {
    const int height = int(spans_.size());
    const int first = std::max(0, int(std::floor(top)) - margin);
    const int last = std::min(height - 1, int(std::ceil(bottom)) + margin);
    const int from = int(std::floor(left)) - margin, to = int(std::ceil(right)) + margin;
    for (int y = first; y <= last; ++y) spans_[size_t(y)].add(from, to);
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

  std::vector<RowSpan>& spans_;
};

}  // namespace

void markOverlaySpans(const OverlayLayout& layout, std::vector<RowSpan>& spans) {
  SpanMarker marker(spans);
  for (const OverlayPiece& piece : layout.pieces) pieceShapes(piece, layout.textScale, marker);
}

}  // namespace saturnchart
