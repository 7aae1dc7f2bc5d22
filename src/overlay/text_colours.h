// SPDX-License-Identifier: GPL-3.0-or-later
// Text colours that read on the black field: each moon's colour lightened
// toward white just enough for a contrast of 4.5:1 on black (WCAG 2's ratio
// for text), so that it stays recognisably that moon's colour.
#pragma once
#include <cstdint>

namespace saturnchart {

// The contrast ratio of a colour (0xRRGGBB) on black: (L + 0.05) / 0.05, L
// its relative luminance (sRGB, Rec. 709 weights), 1 to 21.
double contrastOnBlack(uint32_t rgb);

// rgb when its contrast on black is at least 4.5, else rgb mixed toward
// white by the least 1/32 step that gives at least 4.5.
uint32_t readableOnBlack(uint32_t rgb);

// A text's colour in night mode: nightRgb of rgb, lifted to the red level
// of the screen's own text at night when it is dimmer, so that no label
// reads worse than the screen beside it (brighter texts keep their level).
uint32_t nightTextRgb(uint32_t rgb);

}  // namespace saturnchart
