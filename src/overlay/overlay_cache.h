// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay's picture as a front end keeps it between frames (the window,
// the browser page): laid out from each frame's scene (the labels placed
// again only when their requests changed), drawn again only when a piece
// changed, and then only where pieces changed: the pieces that stay (that
// draw the same pixels), in the same order, keep their pixels; inside the
// bounds of those that went and came every piece is drawn again, into a
// small picture of its own, and only the pixels that differ from the kept
// ones are written (and said, row by row). The picture always holds
// exactly what overlayOnly (overlay_picture.h) draws for the last scene.
#pragma once
#include <vector>

#include "overlay/overlay_layout.h"
#include "overlay/overlay_scene.h"
#include "overlay/overlay_spans.h"
#include "overlay/rgba_image.h"

namespace saturnchart {

class OverlayPictureCache {
 public:
  // Brings the picture to the scene at a whole zoom: 640*zoom x 480*zoom
  // pixels, the layout at the zoom held to 1..16. True when a pixel of the
  // picture changed (always after a change of zoom).
  bool update(const OverlayScene& scene, int zoom);

  // Transparent where the overlay does not draw; empty before the first
  // update.
  const RgbaImage& picture() const { return picture_; }
  // Whether the picture holds no piece at all.
  bool empty() const { return empty_; }
  // After an update that gave true: per output row, the columns from the
  // first pixel it changed to the last (none where it changed nothing);
  // after a change of zoom, those of the pixels drawn on the new,
  // transparent picture. (An update that finds the very layout drawn
  // last time leaves them as they were.)
  const std::vector<RowSpan>& changedSpans() const { return changedSpans_; }
  // The rows of changedSpans that are not empty lie in these (none when
  // first > last).
  RowSpan changedRows() const { return changedRows_; }

 private:
  int zoom_ = 0;  // of picture_, 0 before the first update
  RgbaImage picture_;
  std::vector<RowSpan> changedSpans_;  // per output row, of the last change
  RowSpan changedRows_;                // the rows of changedSpans_ not empty
  bool drawn_ = false;                 // the picture holds the layout of shownPieces_
  bool empty_ = true;
  OverlayLayouter layouter_;  // its layout kept, and whether it changed
  // The pieces drawn, their bounds (pieceBounds), the layout's clip and font
  // scale.
  std::vector<OverlayPiece> shownPieces_;
  std::vector<OutRect> shownBounds_;
  std::vector<OutRect> shownAllowed_;
  int shownTextScale_ = 0;
  // Working lists, their room kept: the new layout's bounds, the bounds of
  // the pieces that went and came (those in the picture, joined where they
  // overlap), the clip inside one of them, and its pixels drawn afresh.
  std::vector<OutRect> bounds_;
  std::vector<OutRect> changed_, clip_;
  std::vector<uint8_t> fresh_;

  // Draws again only inside the bounds of the pieces that changed; with
  // everyChanged, inside those of every piece before and after (after a
  // change of the clip).
  void redrawChanged(const OverlayLayout& layout, bool everyChanged);
  // Draws every piece that reaches area afresh and writes the pixels that
  // differ from the picture's, adding them to the changed spans.
  void redrawArea(const OverlayLayout& layout, const OutRect& area);
};

}  // namespace saturnchart
