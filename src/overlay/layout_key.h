// SPDX-License-Identifier: GPL-3.0-or-later
// A text that two layouts share exactly when they draw the same: the zoom,
// the clip and every shape of every piece (overlay_pieces.h) with its exact
// numbers, in drawing order. For a front end that redraws its overlay
// picture only when it changed (overlay_cache.h).
#pragma once
#include <string>

#include "overlay/overlay_layout.h"

namespace saturnchart {

std::string layoutKey(const OverlayLayout& layout);

// The same for one piece at a font scale: two pieces with one key draw the
// very same pixels.
std::string pieceKey(const OverlayPiece& piece, int textScale);
// pieceKey into key (its room kept).
void writePieceKey(const OverlayPiece& piece, int textScale, std::string& key);

}  // namespace saturnchart
