// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/rgba_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "display/font8x16.h"

namespace saturnchart {

uint32_t RgbaImage::rgbAt(int x, int y) const {
  const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  return uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]);
}

uint8_t RgbaImage::alphaAt(int x, int y) const {
  return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
}

ClippedPainter::ClippedPainter(uint8_t* rgba, int width, int height, std::vector<OutRect> clip)
    : rgba_(rgba), width_(width), height_(height), clip_(std::move(clip)) {}

void ClippedPainter::pixel(int x, int y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  bool inside = false;
  for (const OutRect& r : clip_)
    if (x >= r.x && x <= r.right() && y >= r.y && y <= r.bottom()) {
      inside = true;
      break;
    }
  if (!inside) return;
  uint8_t* p = rgba_ + (size_t(y) * size_t(width_) + size_t(x)) * 4;
  p[0] = uint8_t(rgb >> 16);
  p[1] = uint8_t(rgb >> 8);
  p[2] = uint8_t(rgb);
  p[3] = 255;
}

// The pixels pixel() would set one by one: the rectangle's part in each clip
// rectangle and in the picture, a row at a time (where clip rectangles
// overlap, the same pixels are set twice).
void ClippedPainter::fill(const OutRect& r, uint32_t rgb) {
  const uint8_t bytes[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
  for (const OutRect& c : clip_) {
    const int x0 = std::max({r.x, c.x, 0}), x1 = std::min({r.right(), c.right(), width_ - 1});
    const int y0 = std::max({r.y, c.y, 0}), y1 = std::min({r.bottom(), c.bottom(), height_ - 1});
    for (int y = y0; y <= y1; ++y) {
      uint8_t* p = rgba_ + (size_t(y) * size_t(width_) + size_t(x0)) * 4;
      for (int x = x0; x <= x1; ++x, p += 4) std::memcpy(p, bytes, 4);
    }
  }
}

void ClippedPainter::frame(const OutRect& r, int thickness, uint32_t rgb) {
  fill(OutRect{r.x, r.y, r.width, thickness}, rgb);
  fill(OutRect{r.x, r.bottom() - thickness + 1, r.width, thickness}, rgb);
  fill(OutRect{r.x, r.y, thickness, r.height}, rgb);
  fill(OutRect{r.right() - thickness + 1, r.y, thickness, r.height}, rgb);
}

void ClippedPainter::line(const OutPoint& a, const OutPoint& b, uint32_t rgb) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
  if (steps == 0) {
    pixel(int(std::lround(a.x)), int(std::lround(a.y)), rgb);
    return;
  }
  for (int i = 0; i <= steps; ++i) {
    const double s = double(i) / steps;
    pixel(int(std::lround(a.x + dx * s)), int(std::lround(a.y + dy * s)), rgb);
  }
}

void ClippedPainter::circle(const OutPoint& centre, int radius, int thickness, uint32_t rgb) {
  const double outer = radius + 0.5, inner = radius + 0.5 - thickness;
  const int x0 = int(std::floor(centre.x - outer)), x1 = int(std::ceil(centre.x + outer));
  const int y0 = int(std::floor(centre.y - outer)), y1 = int(std::ceil(centre.y + outer));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double d = std::hypot(x - centre.x, y - centre.y);
      if (d <= outer && d > inner) pixel(x, y, rgb);
    }
}

void ClippedPainter::triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c,
                              uint32_t rgb) {
  const int x0 = int(std::floor(std::min({a.x, b.x, c.x})));
  const int x1 = int(std::ceil(std::max({a.x, b.x, c.x})));
  const int y0 = int(std::floor(std::min({a.y, b.y, c.y})));
  const int y1 = int(std::ceil(std::max({a.y, b.y, c.y})));
  auto side = [](const OutPoint& p, const OutPoint& q, double x, double y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double s1 = side(a, b, x, y), s2 = side(b, c, x, y), s3 = side(c, a, x, y);
      const bool negative = s1 < 0 || s2 < 0 || s3 < 0;
      const bool positive = s1 > 0 || s2 > 0 || s3 > 0;
      if (!(negative && positive)) pixel(x, y, rgb);
    }
}

namespace {

// Floor and ceiling of a / b for b > 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

}  // namespace

// Each glyph pixel (font pixel gx, gy of character i, at x = text.x +
// (8 i + gx) s, y = text.y + gy s) is an s x s block of the text's colour;
// with the halo, first a black block from (x - s - 1, y - s - 1) to
// (x + 2s, y + 2s) under every one of them. Drawn a row at a time: in row y
// a column is the text's colour where a glyph pixel's block covers it, else
// black where a halo block does, as the blocks drawn one by one would leave
// it.
void ClippedPainter::text(const OverlayText& text) {
  const int s = text.scale;
  const int n = int(text.text.size());
  if (s < 1 || n == 0) return;
  const OutRect box =
      text.halo ? OutRect{text.x - s - 1, text.y - s - 1, 8 * n * s + 2 * s + 2, 18 * s + 2}
                : OutRect{text.x, text.y, 8 * n * s, 16 * s};
  const uint8_t ink[2][4] = {
      {0, 0, 0, 255}, {uint8_t(text.rgb >> 16), uint8_t(text.rgb >> 8), uint8_t(text.rgb), 255}};
  thread_local std::vector<uint8_t> row;  // per column of the part: 0 nothing, 1 halo, 2 glyph
  for (const OutRect& c : clip_) {
    const int x0 = std::max({box.x, c.x, 0}), x1 = std::min({box.right(), c.right(), width_ - 1});
    const int y0 = std::max({box.y, c.y, 0}),
              y1 = std::min({box.bottom(), c.bottom(), height_ - 1});
    if (x0 > x1 || y0 > y1) continue;
    // The characters whose blocks can reach columns x0..x1.
    const int first = std::max(0, floorDiv(x0 - text.x - 9 * s, 8 * s));
    const int last = std::min(n - 1, floorDiv(x1 - text.x + s + 1, 8 * s));
    row.resize(size_t(x1 - x0 + 1));
    // Columns from..to of the text (from text.x) set to value, inside x0..x1.
    auto mark = [&](int from, int to, uint8_t value) {
      from = std::max(from + text.x, x0);
      to = std::min(to + text.x, x1);
      if (from <= to) std::memset(row.data() + (from - x0), value, size_t(to - from + 1));
    };
    for (int y = y0; y <= y1; ++y) {
      std::fill(row.begin(), row.end(), uint8_t(0));
      const int dy = y - text.y;
      if (text.halo) {
        // The glyph rows whose halo blocks cover row y.
        const int g0 = std::max(0, ceilDiv(dy - 2 * s, s));
        const int g1 = std::min(15, floorDiv(dy + s + 1, s));
        for (int i = first; i <= last && g0 <= g1; ++i) {
          const auto ch = static_cast<unsigned char>(text.text[size_t(i)]);
          unsigned bits = 0;
          for (int gy = g0; gy <= g1; ++gy) bits |= kFont8x16[ch][gy];
          for (int gx = 0; gx < 8; ++gx)
            if (bits & (0x80u >> gx)) {
              const int column = (8 * i + gx) * s;
              mark(column - s - 1, column + 2 * s, 1);
            }
        }
      }
      if (dy >= 0 && dy < 16 * s) {
        const int gy = dy / s;
        for (int i = first; i <= last; ++i) {
          const unsigned bits = kFont8x16[static_cast<unsigned char>(text.text[size_t(i)])][gy];
          for (int gx = 0; gx < 8; ++gx)
            if (bits & (0x80u >> gx)) {
              const int column = (8 * i + gx) * s;
              mark(column, column + s - 1, 2);
            }
        }
      }
      uint8_t* p = rgba_ + (size_t(y) * size_t(width_) + size_t(x0)) * 4;
      for (const uint8_t value : row) {
        if (value != 0) std::memcpy(p, ink[value - 1], 4);
        p += 4;
      }
    }
  }
}

}  // namespace saturnchart
