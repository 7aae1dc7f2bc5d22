// SPDX-License-Identifier: GPL-3.0-or-later
// Where the overlay's pieces go, worked out from a scene for a whole zoom,
// in output pixels (the emulated screen scaled by the zoom: emulated pixel
// (x, y) covers output pixels zoom*x .. zoom*x + zoom - 1, the same for y).
// Pure: nothing is drawn here; the pieces are in overlay_pieces.h.
//
// The overlay keeps to the field box (emulated pixels 191..639 x 80..400)
// and to two empty strips of text rows below it: row 26 under the box's
// bottom line and row 29 under the key help, both from x 191 on. It never
// covers the status line, the legend, the key list or the key help.
#pragma once
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "overlay/label_placer.h"
#include "overlay/overlay_pieces.h"
#include "overlay/overlay_scene.h"

namespace saturnchart {

// Where the overlay's pieces go, drawn in the order of the list.
struct OverlayLayout {
  int zoom = 2;
  int textScale = 1;             // font pixel size, output pixels
  std::vector<OutRect> allowed;  // the overlay draws only inside these
  OutRect labelArea;             // labels stay inside: the box inside its edge lines
  // Field stars, rings, edge arrows, leaders, labels, the compass, texts (hidden list,
  // state, pace, message, hint), the help card: each later piece drawn over
  // the ones before.
  std::vector<OverlayPiece> pieces;

  // The pieces of one kind, in drawing order.
  template <class Piece>
  std::vector<Piece> piecesOf() const {
    std::vector<Piece> out;
    for (const OverlayPiece& piece : pieces)
      if (const Piece* p = std::get_if<Piece>(&piece)) out.push_back(*p);
    return out;
  }
};

// Font pixel size for a zoom: 1 up to zoom 3, then zoom / 2, so that the
// labels keep their size against the chart at every whole zoom.
int overlayTextScale(int zoom);

// A field star's label: "star 9.4" (V to a tenth).
std::string starLabelText(double v);

// zoom 1 to 16.
OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom);
// The same, the labels through a placer kept from frame to frame.
OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom, LabelPlacer& placer);

// layOutOverlay for a front end that lays out frame after frame: the labels
// through its own kept placer, and every list, text and piece written over
// the last frame's in place (a piece compared first and copied only when it
// differs), so that a frame allocates nothing once the lists have grown;
// it tells whether the layout came out exactly as the last one.
class OverlayLayouter {
 public:
  // The layout of the scene at the zoom (held to 1..16): the same object,
  // brought up to date, every call.
  const OverlayLayout& layOut(const OverlayScene& scene, int zoom);
  const OverlayLayout& layout() const { return layout_; }
  // Whether the last layOut draws exactly what the one before it drew: the
  // zoom, the clip and every piece the same (an edge arrow's direction
  // aside, which only its corners show); false after the first.
  bool unchanged() const { return unchanged_; }

  // What a layout is made from, kept between frames with its room.
  struct Lists {
    LabelSurroundings around;
    std::vector<LabelRequest> requests;  // the first requestCount
    size_t requestCount = 0;
    std::vector<StarMark> stars;
    std::vector<MarkerRing> rings;
    std::vector<EdgeArrow> arrows;
    std::vector<OverlayText> texts;  // the pause and the hidden list: the first textCount
    size_t textCount = 0;
    std::vector<OverlayText> strip;  // both strips' texts, each from the left then from the right
    HelpCardLayout card;
    std::array<OverlayPiece, std::variant_size_v<OverlayPiece>>
        night;  // one recoloured piece of each kind
    // A text made from two numbers, kept with them.
    struct NumbersText {
      bool made = false;
      double a = 0, b = 0;
      std::string text;
    };
    NumbersText pace, altitudes;  // the last ones made
    // The texts of the last few pairs' separations (" 17.6\"") and stars'
    // labels ("star 10.4"), with what each was made from (a pair's moons and
    // its separation in tenths of an arc second; a star's V).
    struct KeptText {
      int a = -1, b = -1;
      long tenths = 0;
      double v = 0;
      std::string text;
    };
    std::array<KeptText, 4> separations;
    std::array<KeptText, 8> starTexts;
    size_t nextSeparation = 0;
  };

 private:
  LabelPlacer placer_;
  Lists lists_;
  OverlayLayout layout_;
  bool laidOut_ = false;
  bool unchanged_ = false;
  friend OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom, LabelPlacer& placer);
  void layOutWith(const OverlayScene& scene, int zoom, LabelPlacer& placer);
};

}  // namespace saturnchart
