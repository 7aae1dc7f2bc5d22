// SPDX-License-Identifier: GPL-3.0-or-later
// The mirror view against the unmirrored chart of the same instant.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/script_frontend.h"
#include "chart/settings_dir.h"
#include "chart/start_dialogue.h"

namespace saturnchart {

namespace {

using MirrorView = InSettingsDir;

void runAt(ProgramRun& run, bool southUp, bool mirror, double steps) {
  run.state.view.mirror = mirror;
  run.frontend.stopAfterStep = steps;
  // 2032 October 10, rings wide open
  run.runFrom(julianDayStartInstant(2464611.5), 1800, southUp);
}

TEST_F(MirrorView, MoonsAndShadowsAreMirroredAboutSaturnsCentre) {
  struct Case {
    bool southUp;
    bool flipX, flipY;  // against the plain north-up chart
    const char* label;
  } cases[] = {{false, true, false, "NORTH UP, MIRRORED"},
               {true, false, true, "SOUTH UP, MIRRORED"}};
  ProgramRun plain;
  runAt(plain, false, false, 3);
  for (const Case& c : cases) {
    ProgramRun mirrored;
    runAt(mirrored, c.southUp, true, 3);
    EXPECT_NE(mirrored.row(2).find(c.label), std::string::npos) << mirrored.row(2);
    EXPECT_LE(mirrored.row(2).size(), 80u);
    int compared = 0;
    for (int k = 0; k < kMoonCount; ++k) {
      const PixelPosition p = plain.state.markers.moon[k].moonCur;
      const PixelPosition m = mirrored.state.markers.moon[k].moonCur;
      if (p.x == 0 && p.y == 0) continue;               // parked
      if ((c.flipX ? 832 - p.x : p.x) > 639) continue;  // mirrored out of the box
      EXPECT_EQ(m.x, c.flipX ? 832 - p.x : p.x) << k;
      EXPECT_EQ(m.y, c.flipY ? 480 - p.y : p.y) << k;
      ++compared;
    }
    EXPECT_GE(compared, 4);
  }
}

TEST_F(MirrorView, RingsAreTheMirrorImage) {
  ProgramRun plain, mirrored;
  runAt(plain, false, false, 1);
  runAt(mirrored, false, true, 1);
  // Ring and globe pixels around Saturn, against the plain chart flipped
  // about x = 416: the same up to the lines' own rounding.
  int differ = 0, ringPixels = 0;
  for (int y = 190; y <= 290; ++y)
    for (int x = 360; x <= 472; ++x) {
      const int p = plain.pixel(832 - x, y), m = mirrored.pixel(x, y);
      ringPixels += p == 15 || p == 8;
      differ +=
          (p == 15 || p == 8 || p == 7) != (m == 15 || m == 8 || m == 7) || (p == 7) != (m == 7);
    }
  EXPECT_GT(ringPixels, 500);
  EXPECT_LT(differ, ringPixels / 50) << differ << " of " << ringPixels;
}

}  // namespace

}  // namespace saturnchart
