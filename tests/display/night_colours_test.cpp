// SPDX-License-Identifier: GPL-3.0-or-later
// Night mode's colours: red only, brighter stays brighter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "display/night_colours.h"
#include "display/screen.h"

namespace saturnchart {
namespace {

TEST(NightColours, AreRedOnlyAndKeepTheOrderOfBrightness) {
  struct Case {
    uint32_t rgb, night;
  } cases[] = {
      {0x000000, 0x000000}, {0xFFFFFF, 0xFF0000}, {0xAAAAAA, 0xAA0000},
      {0x555555, 0x550000}, {0xFFFF55, 0xF70000},  // yellow: nearly white
      {0x0000AA, 0x300000},                        // dark blue: dim but not black
  };
  for (const Case& c : cases) EXPECT_EQ(nightRgb(c.rgb), c.night) << std::hex << c.rgb;

  const uint32_t* night = shownPalette(true);
  EXPECT_EQ(shownPalette(false), kPalette);
  // Relative luminance (Rec. 709 weights on linear sRGB light).
  auto luminance = [](uint32_t rgb) {
    auto linear = [](uint32_t byte) {
      const double c = byte / 255.0;
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16 & 255) + 0.7152 * linear(rgb >> 8 & 255) +
           0.0722 * linear(rgb & 255);
  };
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(night[i] & 0x00FFFF, 0u) << i;
    for (int j = 0; j < 16; ++j) {
      if (luminance(kPalette[i]) < luminance(kPalette[j])) {
        EXPECT_LE(night[i], night[j]) << i << " " << j;
      }
    }
  }
}

}  // namespace
}  // namespace saturnchart
