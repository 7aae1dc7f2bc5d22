// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_drawing.h"

namespace saturnchart {

// Paints a layout's pieces into a pixel buffer through a painter clipped to the allowed
// rectangles; where pieces overlap, the later one covers the earlier.
void drawOverlayLayout(const OverlayLayout& layout, RgbaImage& image) {
  drawOverlayLayout(layout, image.rgba.data(), image.width, image.height);
}

void drawOverlayLayout(const OverlayLayout& layout, uint8_t* rgba, int width, int height) {
  ClippedPainter paint(rgba, width, height, layout.allowed);
  for (const OverlayPiece& piece : layout.pieces) pieceShapes(piece, layout.textScale, paint);
}

}  // namespace saturnchart
