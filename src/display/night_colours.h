// SPDX-License-Identifier: GPL-3.0-or-later
// Night mode: every colour shown as a shade of red only, for eyes kept
// dark-adapted at the telescope. The red level of a colour is the grey
// level of the same luminance (sRGB), so brighter stays brighter.
#pragma once
#include <cstdint>

namespace saturnchart {

// The relative luminance of a colour (0xRRGGBB), 0 to 1: Rec. 709 weights
// on linear sRGB light.
double relativeLuminance(uint32_t rgb);

// 0xRRGGBB -> 0xRR0000: red = the sRGB grey of the colour's relative
// luminance (Rec. 709 weights on linear light); green and blue 0.
uint32_t nightRgb(uint32_t rgb);

// The screen's 16 colours as shown: kPalette by day, nightRgb of each at
// night.
const uint32_t* shownPalette(bool night);

}  // namespace saturnchart
