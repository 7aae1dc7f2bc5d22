// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/night_colours.h"

#include <array>
#include <cmath>

#include "display/screen.h"

namespace saturnchart {

namespace {

// sRGB byte -> linear light, 0..1.
double linearOf(uint32_t byte) {
  const double c = double(byte) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear light 0..1 -> sRGB byte.
uint32_t byteOf(double linear) {
  const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  const long v = std::lround(c * 255.0);
  // Clamped while still signed: converted first, a negative would wrap to a huge value, and
  // anything above 255 would spill out of the red byte in nightRgb.
  return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

std::array<uint32_t, 16> makeNightPalette() {
  std::array<uint32_t, 16> out{};
  for (int i = 0; i < 16; ++i) out[size_t(i)] = nightRgb(kPalette[i]);
  return out;
}

}  // namespace

double relativeLuminance(uint32_t rgb) {
  return 0.2126 * linearOf(rgb >> 16 & 255) + 0.7152 * linearOf(rgb >> 8 & 255) +
         0.0722 * linearOf(rgb & 255);
}

// Pure blue 0x0000FF has luminance 0.0722, which byteOf turns into 76, so it shows as 0x4C0000.
uint32_t nightRgb(uint32_t rgb) { return byteOf(relativeLuminance(rgb)) << 16; }

const uint32_t* shownPalette(bool night) {
  // Built once, on the first call by day or night; being static, the returned pointer stays valid.
  static const std::array<uint32_t, 16> kNight = makeNightPalette();
  return night ? kNight.data() : kPalette;
}

}  // namespace saturnchart
