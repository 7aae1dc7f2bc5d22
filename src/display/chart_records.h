// SPDX-License-Identifier: GPL-3.0-or-later
// The records the chart is drawn from and remembers: view settings, the field
// box, the marker memory and the moon table. The app layer owns one of each in
// its program state; the drawing functions take the ones they read or write.
#pragma once
#include <cstdint>

#include "base/constants.h"

namespace saturnchart {

struct ViewSettings {
  double scale = kInitialScale;  // pixels per arc second at unit distance
  double centreX = 416;          // pixel x of Saturn's centre
  double centreY = 240;          // pixel y of Saturn's centre
  double verticalFactor = 1;     // factor on every vertical offset
  int16_t southUp = 0;           // 1: south is up (the turn of every position angle by pi)
  bool trails = false;           // old moon markers stay on the screen
  bool grid = false;             // grid lines drawn
  // The chart as a star diagonal shows it, every offset mirrored left-right
  // about Saturn's centre (after the south-up turn). Set from the command line.
  bool mirror = false;
};

struct FieldBox {
  int16_t left = 191, right = 639, top = 80, bottom = 400;  // inclusive pixel edges
  int16_t tickX[9] = {216, 266, 316, 366, 416, 466, 516, 566, 616};
  int16_t tickY[7] = {90, 140, 190, 240, 290, 340, 390};
};

struct PixelPosition {
  int16_t x = 0, y = 0;
};

// Marker memory of one moon: pixels drawn and the colours saved under them.
struct MoonMarkers {
  PixelPosition moonPrev, moonCur, shadowPrev, shadowCur;
  int16_t underMoon = 0;
  int16_t underShadow = 0;
  int16_t shadowColour = 0;
};

struct MarkerState {
  MoonMarkers moon[kMoonCount];
};

struct MoonTable {
  const char* name[kMoonCount];  // 9 characters, blank padded
  double magnitude[kMoonCount];  // at 1 AU from Sun and Earth
  int16_t colour[kMoonCount];    // palette index
};

// The built-in moon table: names, magnitudes and colours.
extern const MoonTable kMoonTable;

}  // namespace saturnchart
