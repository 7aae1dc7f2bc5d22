// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: pixels of one colour on the emulated screen.
#pragma once
#include "display/screen.h"

namespace saturnchart {

// Number of pixels of this colour in the rectangle, edges included.
inline int countPixels(const Screen& screen, int colour, int x0 = 0, int y0 = 0,
                       int x1 = kScreenWidth - 1, int y1 = kScreenHeight - 1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += readPixel(screen, x, y) == colour;
  return n;
}

}  // namespace saturnchart
