// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay's pieces, in output pixels (the emulated screen scaled by the
// zoom), and the shapes each is drawn with.
//
// A piece is one struct here, one alternative of OverlayPiece and one
// shapesOf case (overlay_pieces.cpp) that gives its shapes in the order they
// are drawn. Drawing (overlay_drawing.h), the layout key (layout_key.h) and
// the bounds that a front end clears and refreshes (overlay_spans.h) all take
// the pieces' shapes through pieceShapes, so a new piece is drawn, keyed and
// bounded alike: add the struct and the alternative, its shapesOf and
// recolour cases, and place it in layOutOverlay (overlay_layout.cpp). Nothing
// outside the overlay layer changes; a missing case does not compile.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace saturnchart {

// A rectangle of output pixels: x .. x + width - 1, y .. y + height - 1.
struct OutRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width - 1; }
  int bottom() const { return y + height - 1; }
  bool empty() const { return width <= 0 || height <= 0; }
};

inline bool overlaps(const OutRect& a, const OutRect& b) {
  if (a.empty() || b.empty()) return false;
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}
inline bool contains(const OutRect& outer, const OutRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

struct OutPoint {
  double x = 0, y = 0;  // output pixels
};

// Colours of the overlay's own pieces (not moon colours, nor colours of the
// emulated screen's palette), 0xRRGGBB.
constexpr uint32_t kOverlayAmber = 0xFFB030;  // compass, pause, real time, messages
constexpr uint32_t kOverlayGrey = 0xC8C8C8;   // pace and hints
constexpr uint32_t kStarGrey = 0xA0A0A0;      // field stars and their labels
constexpr uint32_t kCardBackground = 0x101C30;
constexpr uint32_t kCardText = 0xF0F0F0;

// Text drawn with the 8x16 font from the top-left corner (x, y), each font
// pixel a scale x scale block of output pixels; a black halo of scale pixels
// around the glyphs keeps it readable over the rings. A piece of its own
// (the hidden list, the state texts, messages) and a part of others.
struct OverlayText {
  std::string text;
  int x = 0, y = 0;
  uint32_t rgb = 0;
  int scale = 1;
  bool halo = true;
  int width() const { return int(text.size()) * 8 * scale; }
  int height() const { return 16 * scale; }
};

// A thin ring around a marker, so that a one-pixel dot can be found; as
// thick as the font pixel.
struct MarkerRing {
  OutPoint centre;
  int radius = 0;  // output pixels
  uint32_t rgb = 0;
};

// An arrow at the field box's edge pointing toward a moon outside the box:
// a long, narrow head and a shaft behind it, as thick as the font pixel.
struct EdgeArrow {
  int moon = 0;
  OutPoint tip, baseLeft, baseRight;      // the head, filled
  OutPoint tail;                          // the shaft runs from the head's base to here
  double directionX = 0, directionY = 0;  // unit vector from Saturn toward the moon
  uint32_t rgb = 0;
};

// A one-pixel line from a marker's ring to its label standing away from it.
// Every leader is drawn before every label, so that no leader crosses a
// label's text.
struct LeaderLine {
  OutPoint from, to;
  uint32_t rgb = 0;
};

// A field star: a small cross of two bars, its arms longer for a brighter
// star; grey and without a ring, so that no one takes it for a moon.
struct StarMark {
  int x = 0, y = 0;  // its centre, output pixels
  int arm = 1;       // output pixels from the centre to each bar's end
  int width = 1;     // of each bar, output pixels
  uint32_t rgb = kStarGrey;
};

enum class LabelKind { Moon, Shadow, Edge, Star };

// A moon's, a shadow's, an edge arrow's or a field star's label: its text.
struct MoonLabel {
  int moon = 0;  // index into the scene's moons (for a star's label: into its stars)
  LabelKind kind = LabelKind::Moon;
  OverlayText text;
  OutRect box;  // the text with its halo; no two labels' boxes overlap
  // Where the label stands away from its marker (stacked where moons
  // crowd): the line from the ring to the label's box, drawn as a
  // LeaderLine piece.
  bool leader = false;
  OutPoint leaderFrom, leaderTo;
};

// North and east on the sky: two arrows from one origin, their lines and
// heads as thick as the font pixel.
struct Compass {
  OutPoint origin;
  OutPoint northTip, eastTip;  // arrow tips
  OverlayText north, east;     // "N" and "E" beyond the tips
  OutRect box;                 // all of it
  uint32_t rgb = 0;
};

// Where the zenith lies seen from Saturn, for an alt-az mount: an arrow
// from one origin, as thick as the font pixel, and "Zenith" under it.
struct ZenithArrow {
  OutPoint origin, tip;
  OverlayText label;  // "Zenith"
  OutRect box;        // all of it
  uint32_t rgb = 0;
};

// The help card: an opaque, bordered box of lines.
struct HelpCardLayout {
  OutRect box;  // the card's background; the border, a font pixel wide, inside it
  std::vector<OverlayText> lines;
  uint32_t background = kCardBackground, border = kOverlayAmber;
};

// Exactly the same numbers, texts and colours (and so the same pixels).
bool operator==(const OutRect& a, const OutRect& b);
bool operator==(const OutPoint& a, const OutPoint& b);
bool operator==(const OverlayText& a, const OverlayText& b);
bool operator==(const StarMark& a, const StarMark& b);
bool operator==(const MarkerRing& a, const MarkerRing& b);
bool operator==(const EdgeArrow& a, const EdgeArrow& b);
bool operator==(const LeaderLine& a, const LeaderLine& b);
bool operator==(const MoonLabel& a, const MoonLabel& b);
bool operator==(const Compass& a, const Compass& b);
bool operator==(const ZenithArrow& a, const ZenithArrow& b);
bool operator==(const HelpCardLayout& a, const HelpCardLayout& b);

using OverlayPiece = std::variant<StarMark, MarkerRing, EdgeArrow, LeaderLine, MoonLabel, Compass,
                                  ZenithArrow, OverlayText, HelpCardLayout>;

// What pieces are drawn with, in output pixels. The painter draws them
// (ClippedPainter, rgba_image.h), the layout key writes them down, the
// bounds mark the pixels each can touch.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void fill(const OutRect& r, uint32_t rgb) = 0;
  // The outline of r, thickness pixels wide, inside r.
  virtual void frame(const OutRect& r, int thickness, uint32_t rgb) = 0;
  // A one-pixel line between two points (centres of output pixels).
  virtual void line(const OutPoint& a, const OutPoint& b, uint32_t rgb) = 0;
  // A circle of the given radius around a point, thickness pixels wide.
  virtual void circle(const OutPoint& centre, int radius, int thickness, uint32_t rgb) = 0;
  // A filled triangle.
  virtual void triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c, uint32_t rgb) = 0;
  // Text in the 8x16 font with its halo (when asked for).
  virtual void text(const OverlayText& text) = 0;
};

// The shapes of one piece, in drawing order. textScale: the font pixel,
// output pixels, which also gives the rings', arrows' and border's widths.
void shapesOf(const StarMark& star, int textScale, ShapeSink& shapes);
void shapesOf(const MarkerRing& ring, int textScale, ShapeSink& shapes);
void shapesOf(const EdgeArrow& arrow, int textScale, ShapeSink& shapes);
void shapesOf(const LeaderLine& leader, int textScale, ShapeSink& shapes);
void shapesOf(const MoonLabel& label, int textScale, ShapeSink& shapes);
void shapesOf(const Compass& compass, int textScale, ShapeSink& shapes);
void shapesOf(const ZenithArrow& zenith, int textScale, ShapeSink& shapes);
void shapesOf(const OverlayText& text, int textScale, ShapeSink& shapes);
void shapesOf(const HelpCardLayout& card, int textScale, ShapeSink& shapes);

// The visitor: the shapes of whichever piece it is.
void pieceShapes(const OverlayPiece& piece, int textScale, ShapeSink& shapes);

// Every colour of the piece through colour, its texts' through textColour
// (night mode: nightRgb and nightTextRgb); the halos stay black.
void recolour(OverlayPiece& piece, uint32_t (*colour)(uint32_t), uint32_t (*textColour)(uint32_t));

}  // namespace saturnchart
