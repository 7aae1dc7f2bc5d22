// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a laid-out overlay into an output-pixel picture: the shapes of its
// pieces in the layout's order.
#pragma once
#include "overlay/overlay_layout.h"
#include "overlay/rgba_image.h"

namespace saturnchart {

// rgba: width x height pixels of 4 bytes (R, G, B, A), row major, normally
// 640*zoom x 480*zoom. Writes opaque pixels, only inside layout.allowed and
// only in the spans that markOverlaySpans (overlay_spans.h) gives.
void drawOverlayLayout(const OverlayLayout& layout, uint8_t* rgba, int width, int height);
void drawOverlayLayout(const OverlayLayout& layout, RgbaImage& image);

}  // namespace saturnchart
