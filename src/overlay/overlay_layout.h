// SPDX-License-Identifier: GPL-3.0-or-later
// Where the overlay's pieces go, worked out from a scene for a whole zoom,
// in output pixels (the emulated screen scaled by the zoom: emulated pixel
// (x, y) covers output pixels zoom*x .. zoom*x + zoom - 1, the same for y).
// Pure: nothing is drawn here.
//
// The overlay keeps to the field box (emulated pixels 191..639 x 80..400)
// and to two empty strips of text rows below it: row 26 under the box's
// bottom line and row 29 under the key help, both from x 191 on. It never
// covers the status line, the legend, the key list or the key help.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "overlay/overlay_scene.h"

namespace saturnchart {

// A rectangle of output pixels: x .. x + width - 1, y .. y + height - 1.
struct OutRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width - 1; }
  int bottom() const { return y + height - 1; }
  bool empty() const { return width <= 0 || height <= 0; }
};

bool overlaps(const OutRect& a, const OutRect& b);
bool contains(const OutRect& outer, const OutRect& inner);

struct OutPoint {
  double x = 0, y = 0;  // output pixels
};

// Text drawn with the 8x16 font from the top-left corner (x, y), each font
// pixel a scale x scale block of output pixels; a black halo of scale pixels
// around the glyphs keeps it readable over the rings.
struct OverlayText {
  std::string text;
  int x = 0, y = 0;
  uint32_t rgb = 0;
  int scale = 1;
  bool halo = true;
  int width() const { return int(text.size()) * 8 * scale; }
  int height() const { return 16 * scale; }
};

// A thin ring around a marker, so that a one-pixel dot can be found.
struct MarkerRing {
  OutPoint centre;
  int radius = 0;  // output pixels
  uint32_t rgb = 0;
};

enum class LabelKind { Moon, Shadow, Edge };

struct MoonLabel {
  int moon = 0;  // index into the scene's moons
  LabelKind kind = LabelKind::Moon;
  OverlayText text;
  OutRect box;  // the text with its halo; no two labels' boxes overlap
  // Drawn when the label stands away from its marker (stacked where moons
  // crowd): a one-pixel line from the ring to the label's box.
  bool leader = false;
  OutPoint leaderFrom, leaderTo;
};

// A filled triangle at the field box's edge pointing toward a moon outside
// the box.
struct EdgeArrow {
  int moon = 0;
  OutPoint tip, baseLeft, baseRight;
  double directionX = 0, directionY = 0;  // unit vector from Saturn toward the moon
  uint32_t rgb = 0;
};

// North and east on the sky: two arrows from one origin.
struct Compass {
  OutPoint origin;
  OutPoint northTip, eastTip;  // arrow tips
  OverlayText north, east;     // "N" and "E" beyond the tips
  OutRect box;                 // all of it
  uint32_t rgb = 0;
};

struct HelpCardLayout {
  OutRect box;  // the card's opaque background, bordered
  std::vector<OverlayText> lines;
};

struct OverlayLayout {
  int zoom = 2;
  int textScale = 1;             // font pixel size, output pixels
  std::vector<OutRect> allowed;  // the overlay draws only inside these
  OutRect labelArea;             // labels stay inside: the box inside its edge lines
  std::vector<MarkerRing> rings;
  std::vector<EdgeArrow> arrows;
  std::vector<MoonLabel> labels;
  bool compassShown = false;
  Compass compass;
  std::vector<OverlayText> texts;  // hidden list, state, pace, message, hint
  bool cardShown = false;
  HelpCardLayout card;
};

// Colours of the overlay's own pieces (not moon colours, nor colours of the
// emulated screen's palette).
constexpr uint32_t kOverlayAmber = 0xFFB030;  // compass, pause, real time, messages
constexpr uint32_t kOverlayGrey = 0xC8C8C8;   // pace and hints
constexpr uint32_t kCardBackground = 0x101C30;
constexpr uint32_t kCardText = 0xF0F0F0;

// Font pixel size for a zoom: 1 up to zoom 3, then zoom / 2, so that the
// labels keep their size against the chart at every whole zoom.
int overlayTextScale(int zoom);

// zoom 1 to 16.
OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom);

}  // namespace saturnchart
