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

bool glyphPixel(unsigned char c, int gx, int gy) { return (kFont8x16[c][gy] & (0x80 >> gx)) != 0; }

}  // namespace

void ClippedPainter::text(const OverlayText& text) {
  const int s = text.scale;
  auto eachGlyphPixel = [&](auto&& paint) {
    for (size_t i = 0; i < text.text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text.text[i]);
      const int left = text.x + int(i) * 8 * s;
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          if (glyphPixel(c, gx, gy)) paint(left + gx * s, text.y + gy * s);
    }
  };
  if (text.halo)
    eachGlyphPixel([&](int x, int y) {
      fill(OutRect{x - s - 1, y - s - 1, 3 * s + 2, 3 * s + 2}, 0x000000);
    });
  eachGlyphPixel([&](int x, int y) { fill(OutRect{x, y, s, s}, text.rgb); });
}

}  // namespace saturnchart
