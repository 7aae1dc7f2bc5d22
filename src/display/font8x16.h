// SPDX-License-Identifier: GPL-3.0-or-later
// 8x16 glyphs of the console font built into the program; one byte per
// glyph row, bit 7 the leftmost pixel.
#pragma once
#include <cstdint>

namespace saturnchart {

constexpr int kGlyphWidth = 8;    // pixels, as the screen's text cells
constexpr int kGlyphHeight = 16;  // pixels

extern const uint8_t kFont8x16[256][kGlyphHeight];

}  // namespace saturnchart
