// SPDX-License-Identifier: GPL-3.0-or-later
// An RGBA picture in output pixels and the few ways the overlay draws on
// it: opaque pixels only (alpha 255), each clipped to a set of rectangles.
#pragma once
#include <cstdint>
#include <vector>

#include "overlay/overlay_pieces.h"

namespace saturnchart {

// Row major, 4 bytes per pixel in the order R, G, B, A.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  RgbaImage() = default;
  // All pixels transparent black.
  RgbaImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  uint32_t rgbAt(int x, int y) const;  // 0xRRGGBB
  uint8_t alphaAt(int x, int y) const;
};

// The shapes of the overlay's pieces, drawn.
class ClippedPainter : public ShapeSink {
 public:
  // Draws only inside clip (and the picture): rgba holds width x height
  // pixels of 4 bytes, R, G, B, A, row major.
  ClippedPainter(uint8_t* rgba, int width, int height, std::vector<OutRect> clip);

  void pixel(int x, int y, uint32_t rgb);
  // The shapes as ShapeSink (overlay_pieces.h) says.
  void fill(const OutRect& r, uint32_t rgb) override;
  void frame(const OutRect& r, int thickness, uint32_t rgb) override;
  void line(const OutPoint& a, const OutPoint& b, uint32_t rgb) override;
  void circle(const OutPoint& centre, int radius, int thickness, uint32_t rgb) override;
  void triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c, uint32_t rgb) override;
  void text(const OverlayText& text) override;

 private:
  uint8_t* rgba_;
  int width_, height_;
  std::vector<OutRect> clip_;
};

}  // namespace saturnchart
