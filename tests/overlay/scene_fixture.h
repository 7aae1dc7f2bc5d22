// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-made scenes and picture checks for the overlay's tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/font8x16.h"
#include "overlay/overlay_layout.h"
#include "overlay/rgba_image.h"

namespace saturnchart::testing {

inline const char* const kNames[kSceneMoons] = {"Mimas", "Enceladus", "Tethys",  "Dione", "Rhea",
                                                "Titan", "Hyperion",  "Iapetus", "Phoebe"};
inline const uint32_t kRgb[kSceneMoons] = {0xAA0000, 0x5555FF, 0xFF55FF, 0xFF5555, 0xAA00AA,
                                           0xFFFFFF, 0x55FF55, 0x55FFFF, 0xFFFF55};

// A chart scene with every moon outside the box far to the left; tests put
// the moons where they need them.
inline OverlayScene emptyChart() {
  OverlayScene scene;
  scene.chartShown = true;
  scene.saturnFigure = ScreenRect{382, 230, 450, 250};
  for (int m = 0; m < kSceneMoons; ++m) {
    SceneMoon& moon = scene.moons[size_t(m)];
    moon.name = kNames[m];
    moon.rgb = kRgb[m];
    moon.place = MoonPlace::Outside;
    moon.x = -1000;
    moon.y = 240;
    moon.distanceArcsec = 200 + m;
  }
  return scene;
}

// A layout with its pieces sorted by kind, as the tests look at them.
struct LaidOut : OverlayLayout {
  std::vector<MarkerRing> rings;
  std::vector<EdgeArrow> arrows;
  std::vector<MoonLabel> labels;
  bool compassShown = false;
  Compass compass;
  std::vector<OverlayText> texts;  // the texts that are pieces of their own
  bool cardShown = false;
  HelpCardLayout card;

  explicit LaidOut(OverlayLayout layout)
      : OverlayLayout(std::move(layout)),
        rings(piecesOf<MarkerRing>()),
        arrows(piecesOf<EdgeArrow>()),
        labels(piecesOf<MoonLabel>()),
        texts(piecesOf<OverlayText>()) {
    const std::vector<Compass> compasses = piecesOf<Compass>();
    compassShown = !compasses.empty();
    if (compassShown) compass = compasses.front();
    const std::vector<HelpCardLayout> cards = piecesOf<HelpCardLayout>();
    cardShown = !cards.empty();
    if (cardShown) card = cards.front();
  }
};

inline void show(OverlayScene& scene, int m, int x, int y) {
  SceneMoon& moon = scene.moons[size_t(m)];
  moon.place = MoonPlace::Shown;
  moon.markerX = x;
  moon.markerY = y;
  moon.x = x;
  moon.y = y;
}

// Whether every pixel of the text's glyphs has the text's colour in the
// picture: the label is there, whole, not drawn over.
inline ::testing::AssertionResult textIsDrawn(const RgbaImage& image, const OverlayText& text) {
  const int s = text.scale;
  for (size_t i = 0; i < text.text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text.text[i]);
    for (int gy = 0; gy < 16; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        if (!(kFont8x16[c][gy] & (0x80 >> gx))) continue;
        const int x = text.x + (int(i) * 8 + gx) * s, y = text.y + gy * s;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
          return ::testing::AssertionFailure() << "'" << text.text << "' off the picture";
        if (image.rgbAt(x, y) != text.rgb)
          return ::testing::AssertionFailure()
                 << "'" << text.text << "' at (" << x << ", " << y << ") is " << std::hex
                 << image.rgbAt(x, y) << ", not " << text.rgb;
      }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace saturnchart::testing
