// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_drawing.h"

namespace saturnchart {

namespace {

void drawCompass(const Compass& c, int t, ClippedPainter& paint) {
  auto arrow = [&](const OutPoint& tip) {
    const double dx = tip.x - c.origin.x, dy = tip.y - c.origin.y;
    const double length = dx != 0 ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const double ux = dx / length, uy = dy / length;
    const double head = 4.0 * t;
    for (int k = 0; k < t; ++k) {
      const double ox = -uy * (k - (t - 1) / 2.0), oy = ux * (k - (t - 1) / 2.0);
      paint.line(OutPoint{c.origin.x + ox, c.origin.y + oy}, OutPoint{tip.x + ox, tip.y + oy},
                 c.rgb);
    }
    paint.triangle(OutPoint{tip.x + ux * t, tip.y + uy * t},
                   OutPoint{tip.x - ux * head - uy * head, tip.y - uy * head + ux * head},
                   OutPoint{tip.x - ux * head + uy * head, tip.y - uy * head - ux * head}, c.rgb);
  };
  arrow(c.northTip);
  arrow(c.eastTip);
  paint.text(c.north);
  paint.text(c.east);
}

}  // namespace

void drawOverlayLayout(const OverlayLayout& layout, RgbaImage& image) {
  drawOverlayLayout(layout, image.rgba.data(), image.width, image.height);
}

void drawOverlayLayout(const OverlayLayout& layout, uint8_t* rgba, int width, int height) {
  ClippedPainter paint(rgba, width, height, layout.allowed);
  const int t = layout.textScale;
  for (const MarkerRing& ring : layout.rings) paint.circle(ring.centre, ring.radius, t, ring.rgb);
  for (const EdgeArrow& arrow : layout.arrows)
    paint.triangle(arrow.tip, arrow.baseLeft, arrow.baseRight, arrow.rgb);
  for (const MoonLabel& label : layout.labels)
    if (label.leader) paint.line(label.leaderFrom, label.leaderTo, label.text.rgb);
  for (const MoonLabel& label : layout.labels) paint.text(label.text);
  if (layout.compassShown) drawCompass(layout.compass, t, paint);
  for (const OverlayText& text : layout.texts) paint.text(text);
  if (layout.cardShown) {
    paint.fill(layout.card.box, kCardBackground);
    paint.frame(layout.card.box, t, kOverlayAmber);
    for (const OverlayText& line : layout.card.lines) paint.text(line);
  }
}

}  // namespace saturnchart
