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
  // pixels of 4 bytes, R, G, B, A, row major. clip is read while drawing:
  // it must outlast the painter.
  ClippedPainter(uint8_t* rgba, int width, int height, const std::vector<OutRect>& clip);
  // The same, in a buffer that holds only the rectangle area of the
  // picture (area.width x area.height pixels, its corner at area.x,
  // area.y): draws only inside clip and area.
  ClippedPainter(uint8_t* rgba, const OutRect& area, const std::vector<OutRect>& clip);
  // (A clip that ends with the call would be read after it.)
  ClippedPainter(uint8_t*, int, int, std::vector<OutRect>&&) = delete;
  ClippedPainter(uint8_t*, const OutRect&, std::vector<OutRect>&&) = delete;

  void pixel(int x, int y, uint32_t rgb);
  // The shapes as ShapeSink (overlay_pieces.h) says.
  void fill(const OutRect& r, uint32_t rgb) override;
  void frame(const OutRect& r, int thickness, uint32_t rgb) override;
  void line(const OutPoint& a, const OutPoint& b, uint32_t rgb) override;
  void circle(const OutPoint& centre, int radius, int thickness, uint32_t rgb) override;
  void triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c, uint32_t rgb) override;
  void text(const OverlayText& text) override;

 private:
  uint8_t* rgba_;       // the pixel at (left_, top_)
  int left_, top_;      // picture pixels of the buffer's corner
  int width_;           // pixels from row to row of the buffer
  int right_, bottom_;  // the last picture column and row in the buffer
  const std::vector<OutRect>& clip_;

  uint8_t* at(int x, int y) const {
    return rgba_ + (size_t(y - top_) * size_t(width_) + size_t(x - left_)) * 4;
  }
};

}  // namespace saturnchart
