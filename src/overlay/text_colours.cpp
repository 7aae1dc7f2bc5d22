// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/text_colours.h"

#include "display/night_colours.h"

namespace saturnchart {

namespace {

constexpr double kReadableContrast = 4.5;

}  // namespace

double contrastOnBlack(uint32_t rgb) { return (relativeLuminance(rgb) + 0.05) / 0.05; }

uint32_t readableOnBlack(uint32_t rgb) {
  if (contrastOnBlack(rgb) >= kReadableContrast) return rgb;
  for (int k = 1; k <= 32; ++k) {
    uint32_t mixed = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
      const uint32_t c = rgb >> shift & 255;
      mixed |= (c + ((255 - c) * uint32_t(k) + 16) / 32) << shift;
    }
    if (contrastOnBlack(mixed) >= kReadableContrast) return mixed;
  }
  return 0xFFFFFF;
}

}  // namespace saturnchart
