// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/text_colours.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "display/night_colours.h"
#include "display/screen.h"

namespace saturnchart {

namespace {

constexpr double kReadableContrast = 4.5;

}  // namespace

double contrastOnBlack(uint32_t rgb) { return (relativeLuminance(rgb) + 0.05) / 0.05; }

namespace {

uint32_t lighterUntilReadable(uint32_t rgb) {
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

}  // namespace

// Every frame asks again for the same few colours (the moons', the stars'):
// the last ones are kept.
uint32_t readableOnBlack(uint32_t rgb) {
  constexpr size_t kKept = 16;
  thread_local std::array<uint32_t, kKept> asked{}, given{};
  thread_local size_t count = 0, next = 0;
  for (size_t i = 0; i < count; ++i)
    if (asked[i] == rgb) return given[i];
  const uint32_t result = lighterUntilReadable(rgb);
  asked[next] = rgb;
  given[next] = result;
  next = (next + 1) % kKept;
  count = std::max(count, next == 0 ? kKept : next);
  return result;
}

uint32_t nightTextRgb(uint32_t rgb) {
  // Both red only (0xRR0000): the brighter is the larger number.
  return std::max(nightRgb(rgb), shownPalette(true)[kDefaultTextColour]);
}

}  // namespace saturnchart
