// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_pieces.h"

#include <cmath>

namespace saturnchart {

// Gives the overlay's pieces their three operations: exact comparison, breaking down into shapes,
// and recolouring. pieceShapes and recolour each visit the variant and let overload resolution
// pick the case for the piece it holds. The shapes go to the caller's ShapeSink in drawing order,
// so within a piece a later shape lies over an earlier one. Nothing is kept between calls.
bool operator==(const OutRect& a, const OutRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool operator==(const OutPoint& a, const OutPoint& b) { return a.x == b.x && a.y == b.y; }
// The numbers are compared first, so the strings are read only when all the rest agrees.
bool operator==(const OverlayText& a, const OverlayText& b) {
  return a.x == b.x && a.y == b.y && a.rgb == b.rgb && a.scale == b.scale && a.halo == b.halo &&
         a.text == b.text;
}
bool operator==(const StarMark& a, const StarMark& b) {
  return a.x == b.x && a.y == b.y && a.arm == b.arm && a.width == b.width && a.rgb == b.rgb;
}
bool operator==(const MarkerRing& a, const MarkerRing& b) {
  return a.centre == b.centre && a.radius == b.radius && a.rgb == b.rgb;
}
// The direction counts here although no shape uses it: two arrows with the same corners and
// different directions are unequal.
bool operator==(const EdgeArrow& a, const EdgeArrow& b) {
  return a.moon == b.moon && a.tip == b.tip && a.baseLeft == b.baseLeft &&
         a.baseRight == b.baseRight && a.tail == b.tail && a.directionX == b.directionX &&
         a.directionY == b.directionY && a.rgb == b.rgb;
}
bool operator==(const LeaderLine& a, const LeaderLine& b) {
  return a.from == b.from && a.to == b.to && a.rgb == b.rgb;
}
bool operator==(const MoonLabel& a, const MoonLabel& b) {
  return a.moon == b.moon && a.kind == b.kind && a.box == b.box && a.leader == b.leader &&
         a.leaderFrom == b.leaderFrom && a.leaderTo == b.leaderTo && a.text == b.text;
}
bool operator==(const Compass& a, const Compass& b) {
  return a.origin == b.origin && a.northTip == b.northTip && a.eastTip == b.eastTip &&
         a.box == b.box && a.rgb == b.rgb && a.north == b.north && a.east == b.east;
}
bool operator==(const ZenithArrow& a, const ZenithArrow& b) {
  return a.origin == b.origin && a.tip == b.tip && a.box == b.box && a.rgb == b.rgb &&
         a.label == b.label;
}
bool operator==(const HelpCardLayout& a, const HelpCardLayout& b) {
  return a.box == b.box && a.background == b.background && a.border == b.border &&
         a.lines == b.lines;
}

// The two bars, across and up, centred on the star's pixel.
void shapesOf(const StarMark& star, int, ShapeSink& shapes) {
  // Half the width, rounded down, centres the bar: width 3 covers x - 1 to x + 1, while width 2
  // covers x - 1 and x. With arm 4 a bar is 9 pixels long.
  const int lo = star.width / 2;
  shapes.fill(OutRect{star.x - star.arm, star.y - lo, 2 * star.arm + 1, star.width}, star.rgb);
  shapes.fill(OutRect{star.x - lo, star.y - star.arm, star.width, 2 * star.arm + 1}, star.rgb);
}

void shapesOf(const MarkerRing& ring, int textScale, ShapeSink& shapes) {
  shapes.circle(ring.centre, ring.radius, textScale, ring.rgb);
}

namespace {

// A line textScale pixels wide between two points.
void thickLine(const OutPoint& a, const OutPoint& b, int t, uint32_t rgb, ShapeSink& shapes) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  // Two equal points have no direction; returning here avoids dividing by zero, and nothing is
  // drawn.
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  for (int k = 0; k < t; ++k) {
    // Shifts each one-pixel line sideways along the unit normal (-uy, ux), spread evenly about the
    // true line: t = 3 gives shifts of -1, 0 and 1, t = 2 gives -0.5 and 0.5.
    const double ox = -uy * (k - (t - 1) / 2.0), oy = ux * (k - (t - 1) / 2.0);
    shapes.line(OutPoint{a.x + ox, a.y + oy}, OutPoint{b.x + ox, b.y + oy}, rgb);
  }
}

}  // namespace

void shapesOf(const EdgeArrow& arrow, int textScale, ShapeSink& shapes) {
  // The middle of the head's base, so that the shaft meets the head centrally whichever way the
  // arrow points.
  const OutPoint base{(arrow.baseLeft.x + arrow.baseRight.x) / 2,
                      (arrow.baseLeft.y + arrow.baseRight.y) / 2};
  thickLine(arrow.tail, base, textScale, arrow.rgb, shapes);
  shapes.triangle(arrow.tip, arrow.baseLeft, arrow.baseRight, arrow.rgb);
}

void shapesOf(const LeaderLine& leader, int, ShapeSink& shapes) {
  shapes.line(leader.from, leader.to, leader.rgb);
}

// Only the text is drawn; the leader fields are left to a separate piece, since a line drawn here
// could cross labels already drawn.
void shapesOf(const MoonLabel& label, int, ShapeSink& shapes) { shapes.text(label.text); }

// Each arrow a line textScale pixels wide from the origin and a head at the
// tip; then the letters.
void shapesOf(const Compass& c, int textScale, ShapeSink& shapes) {
  const int t = textScale;
  auto arrow = [&](const OutPoint& tip) {
    const double dx = tip.x - c.origin.x, dy = tip.y - c.origin.y;
    // Takes the length from one axis, which holds only for an arrow lying along x or y: dx = 0, dy
    // = -20 gives 20 and the direction (0, -1). The tip must differ from the origin, or the next
    // line divides by zero.
    const double length = dx != 0 ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const double ux = dx / length, uy = dy / length;
    const double head = 4.0 * t;
    for (int k = 0; k < t; ++k) {
      const double ox = -uy * (k - (t - 1) / 2.0), oy = ux * (k - (t - 1) / 2.0);
      shapes.line(OutPoint{c.origin.x + ox, c.origin.y + oy}, OutPoint{tip.x + ox, tip.y + oy},
                  c.rgb);
    }
    // The point reaches t beyond the tip and the two back corners lie 4t behind it and 4t to
    // either side. Pointing right at t = 2: the point is at tip.x + 2, the corners at tip.x - 8,
    // tip.y - 8 and + 8.
    shapes.triangle(OutPoint{tip.x + ux * t, tip.y + uy * t},
                    OutPoint{tip.x - ux * head - uy * head, tip.y - uy * head + ux * head},
                    OutPoint{tip.x - ux * head + uy * head, tip.y - uy * head - ux * head}, c.rgb);
  };
  arrow(c.northTip);
  arrow(c.eastTip);
  shapes.text(c.north);
  shapes.text(c.east);
}

// The line from the origin and a head at the tip, as the compass draws
// them; then the word.
void shapesOf(const ZenithArrow& z, int textScale, ShapeSink& shapes) {
  const int t = textScale;
  const double dx = z.tip.x - z.origin.x, dy = z.tip.y - z.origin.y;
  const double length = std::hypot(dx, dy);
  // With origin and tip equal the arrow is left out, but the word below is still drawn.
  if (length > 0) {
    const double ux = dx / length, uy = dy / length;
    const double head = 4.0 * t;
    thickLine(z.origin, z.tip, t, z.rgb, shapes);
    // The head turns with the arrow to any angle: for direction (0.6, 0.8) at t = 1 the back
    // corners lie at (-5.6, -0.8) and (0.8, -5.6) from the tip.
    shapes.triangle(OutPoint{z.tip.x + ux * t, z.tip.y + uy * t},
                    OutPoint{z.tip.x - ux * head - uy * head, z.tip.y - uy * head + ux * head},
                    OutPoint{z.tip.x - ux * head + uy * head, z.tip.y - uy * head - ux * head},
                    z.rgb);
  }
  shapes.text(z.label);
}

void shapesOf(const OverlayText& text, int, ShapeSink& shapes) { shapes.text(text); }

void shapesOf(const HelpCardLayout& card, int textScale, ShapeSink& shapes) {
  // The background must come first, as it fills the whole box and would cover the border and the
  // lines.
  shapes.fill(card.box, card.background);
  shapes.frame(card.box, textScale, card.border);
  for (const OverlayText& line : card.lines) shapes.text(line);
}

void pieceShapes(const OverlayPiece& piece, int textScale, ShapeSink& shapes) {
  std::visit([&](const auto& p) { shapesOf(p, textScale, shapes); }, piece);
}

namespace {

using Colour = uint32_t (*)(uint32_t);

// The colours a piece is recoloured with: c for its lines, rings, arrows and
// fills, text for its texts.
struct Colours {
  // Plain function pointers, so a lambda with captures cannot be passed.
  Colour c, text;
};

void recolourText(OverlayText& text, Colours colours) { text.rgb = colours.text(text.rgb); }

void recolourPiece(StarMark& p, Colours k) { p.rgb = k.c(p.rgb); }
void recolourPiece(MarkerRing& p, Colours k) { p.rgb = k.c(p.rgb); }
void recolourPiece(EdgeArrow& p, Colours k) { p.rgb = k.c(p.rgb); }
void recolourPiece(LeaderLine& p, Colours k) { p.rgb = k.c(p.rgb); }
void recolourPiece(MoonLabel& p, Colours k) { recolourText(p.text, k); }
void recolourPiece(Compass& p, Colours k) {
  p.rgb = k.c(p.rgb);
  recolourText(p.north, k);
  recolourText(p.east, k);
}
void recolourPiece(ZenithArrow& p, Colours k) {
  p.rgb = k.c(p.rgb);
  recolourText(p.label, k);
}
void recolourPiece(OverlayText& p, Colours k) { recolourText(p, k); }
// Each line is mapped from its own colour, so lines of different colours are not forced to one.
void recolourPiece(HelpCardLayout& p, Colours k) {
  p.background = k.c(p.background);
  p.border = k.c(p.border);
  for (OverlayText& line : p.lines) recolourText(line, k);
}

}  // namespace

// Changes the piece in place, so a second call maps colours already mapped; keep the original if
// its first colours are needed again.
void recolour(OverlayPiece& piece, Colour colour, Colour textColour) {
  std::visit([&](auto& p) { recolourPiece(p, Colours{colour, textColour}); }, piece);
}

}  // namespace saturnchart
