// SPDX-License-Identifier: GPL-3.0-or-later
// The bounds of a laid-out overlay, row by row: per output row the columns
// that drawOverlayLayout may write, taken from the same shapes it draws
// (overlay_pieces.h), so that a front end that clears and refreshes only
// these keeps no stale pixel.
#pragma once
#include <vector>

#include "overlay/overlay_layout.h"

namespace saturnchart {

// Columns first..last of one row (none when first > last).
struct RowSpan {
  int first = 1, last = 0;
  bool empty() const { return first > last; }
  void add(int from, int to) {
    if (empty()) {
      first = from;
      last = to;
    } else {
      if (from < first) first = from;
      if (to > last) last = to;
    }
  }
};

// Adds to spans, one per output row of the picture (rows beyond them are
// left out), the columns every shape of the layout can touch, with a pixel
// more; columns may lie outside the picture.
void markOverlaySpans(const OverlayLayout& layout, std::vector<RowSpan>& spans);

// The rectangle of output pixels one piece can touch (the same marks, with
// the pixel more); it may reach outside the picture. Empty for a piece that
// draws nothing.
OutRect pieceBounds(const OverlayPiece& piece, int textScale);

}  // namespace saturnchart
