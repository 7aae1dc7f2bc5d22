// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_pieces.h"

namespace saturnchart {

bool overlaps(const OutRect& a, const OutRect& b) {
  if (a.empty() || b.empty()) return false;
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

bool contains(const OutRect& outer, const OutRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

void shapesOf(const MarkerRing& ring, int textScale, ShapeSink& shapes) {
  shapes.circle(ring.centre, ring.radius, textScale, ring.rgb);
}

void shapesOf(const EdgeArrow& arrow, int, ShapeSink& shapes) {
  shapes.triangle(arrow.tip, arrow.baseLeft, arrow.baseRight, arrow.rgb);
}

void shapesOf(const LeaderLine& leader, int, ShapeSink& shapes) {
  shapes.line(leader.from, leader.to, leader.rgb);
}

void shapesOf(const MoonLabel& label, int, ShapeSink& shapes) { shapes.text(label.text); }

// Each arrow a line textScale pixels wide from the origin and a head at the
// tip; then the letters.
void shapesOf(const Compass& c, int textScale, ShapeSink& shapes) {
  const int t = textScale;
  auto arrow = [&](const OutPoint& tip) {
    const double dx = tip.x - c.origin.x, dy = tip.y - c.origin.y;
    const double length = dx != 0 ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const double ux = dx / length, uy = dy / length;
    const double head = 4.0 * t;
    for (int k = 0; k < t; ++k) {
      const double ox = -uy * (k - (t - 1) / 2.0), oy = ux * (k - (t - 1) / 2.0);
      shapes.line(OutPoint{c.origin.x + ox, c.origin.y + oy}, OutPoint{tip.x + ox, tip.y + oy},
                  c.rgb);
    }
    shapes.triangle(OutPoint{tip.x + ux * t, tip.y + uy * t},
                    OutPoint{tip.x - ux * head - uy * head, tip.y - uy * head + ux * head},
                    OutPoint{tip.x - ux * head + uy * head, tip.y - uy * head - ux * head}, c.rgb);
  };
  arrow(c.northTip);
  arrow(c.eastTip);
  shapes.text(c.north);
  shapes.text(c.east);
}

void shapesOf(const OverlayText& text, int, ShapeSink& shapes) { shapes.text(text); }

void shapesOf(const HelpCardLayout& card, int textScale, ShapeSink& shapes) {
  shapes.fill(card.box, kCardBackground);
  shapes.frame(card.box, textScale, kOverlayAmber);
  for (const OverlayText& line : card.lines) shapes.text(line);
}

void pieceShapes(const OverlayPiece& piece, int textScale, ShapeSink& shapes) {
  std::visit([&](const auto& p) { shapesOf(p, textScale, shapes); }, piece);
}

}  // namespace saturnchart
