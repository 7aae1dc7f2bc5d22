// SPDX-License-Identifier: GPL-3.0-or-later
// Saturn's globe and rings: sizes at the initial scale, edge-on rings, the
// far half behind the globe and the near half over it, south up.
#include "display/globe_rings.h"

#include <cmath>

#include "display/frame.h"
#include "display_fixture.h"

namespace saturnchart {

namespace {

class GlobeRingsTest : public DisplayTest {
 protected:
  void drawRingsOnly() {
    prepareRings(state);
    drawRingHalf(state, -1);
    drawRingHalf(state, +1);
  }
  // First and last x of the pixels of this row that are not black.
  std::pair<int, int> extent(int y) {
    int first = -1, last = -1;
    for (int x = 0; x < kScreenWidth; ++x)
      if (pixel(x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
};

TEST_F(GlobeRingsTest, GlobeIsLightGreyAndAboutThirtyPixelsWide) {
  drawGlobe(state);
  EXPECT_EQ(pixel(416, 240), 7);
  // 82.73 * 0.18 = 14.89 pixels each side of the centre.
  EXPECT_EQ(extent(240), std::make_pair(401, 431));
  EXPECT_EQ(count(7, 0, 240, 639, 240), 31);
  // Rows reach 73.1 * 0.18 = 13.2 pixels up and down, not the full 73.9.
  EXPECT_EQ(pixel(416, 227), 7);
  EXPECT_EQ(pixel(416, 253), 7);
  EXPECT_EQ(count(7, 0, 0, 639, 226) + count(7, 0, 254, 639, 479), 0);
  // The end rows are narrower than the middle but not points: the first line
  // is about 2 * 11.6 * 0.18 pixels wide, the next one on the same row wider.
  const auto [first, last] = extent(253);
  EXPECT_GE(last - first + 1, 5);
  EXPECT_LE(last - first + 1, 13);
  // The globe is never turned.
  state.saturn.poleAngle = 1.0;
  state.view.southUp = 1;
  const auto before = screen().pixels;
  clearScreen(screen());
  drawGlobe(state);
  EXPECT_TRUE(before == screen().pixels);
}

TEST_F(GlobeRingsTest, ChordStepFromTiltAndScale) {
  state.saturn.earthLatitude = 0;
  prepareRings(state);
  EXPECT_DOUBLE_EQ(state.ringChordStep * kInitialScale, 2.75);
  state.saturn.earthLatitude = -0.47;
  prepareRings(state);
  EXPECT_DOUBLE_EQ(state.ringChordStep, (5.5 - 10 * 0.47) / (2 * kInitialScale));
  // Beyond any tilt seen from the Earth the step stays at 0.05 pixel.
  state.saturn.earthLatitude = 0.6;
  prepareRings(state);
  EXPECT_DOUBLE_EQ(state.ringChordStep, 0.05 / kInitialScale);
}

TEST_F(GlobeRingsTest, EdgeOnRingsCollapseToOneLineThroughTheCentre) {
  state.saturn.earthLatitude = 0;
  drawRingsOnly();
  // Half-length 188.5903611 * 0.18 = 33.9 pixels along the row of the centre.
  EXPECT_EQ(extent(240), std::make_pair(382, 450));
  EXPECT_EQ(count(0, 382, 240, 450, 240), 0);
  EXPECT_EQ(count(0), kScreenWidth * kScreenHeight - 69);

  // Turned by the pole angle: a quarter turn stands the line upright.
  clearScreen(screen());
  state.saturn.poleAngle = kPi / 2;
  drawRingsOnly();
  EXPECT_EQ(count(0, 416, 206, 416, 274), 0);
  EXPECT_EQ(count(0), kScreenWidth * kScreenHeight - 69);
}

TEST_F(GlobeRingsTest, RingPointsProjectWithTheTilt) {
  state.saturn.earthLatitude = 0.3;
  const SkyOffset near = projectRingPoint(state, 100, 0);
  // Turned through kPi, not the full-precision pi: a few 1e-7 off the axes.
  EXPECT_NEAR(near.u, 0, 1e-6);
  EXPECT_NEAR(near.v, -100 * std::sin(0.3), 1e-12);  // near side below the centre
  const SkyOffset side = projectRingPoint(state, 0, 150);
  EXPECT_NEAR(side.u, 150, 1e-12);
  EXPECT_NEAR(side.v, 0, 1e-6);
}

TEST_F(GlobeRingsTest, FarHalfBehindTheGlobeNearHalfOverIt) {
  // With B = 0.3 the C ring crosses the line through the centre about 6 pixels
  // from it: below for the near half, above for the far half.
  prepareRings(state);
  drawRingHalf(state, -1);
  EXPECT_EQ(pixel(416, 234), 8);  // far half, drawn alone
  EXPECT_EQ(pixel(416, 246), 0);

  drawFullFrame(state);
  EXPECT_EQ(pixel(416, 234), 7);   // far half covered by the globe
  EXPECT_EQ(pixel(416, 246), 8);   // near half over the globe
  EXPECT_EQ(pixel(416, 240), 7);   // the hole of the rings
  EXPECT_EQ(pixel(441, 240), 15);  // B ring on the ansa, 25 pixels right
  EXPECT_EQ(pixel(391, 240), 15);
}

TEST_F(GlobeRingsTest, SouthUpTurnsTheRingsHalfATurn) {
  state.view.southUp = 1;
  drawFullFrame(state);
  EXPECT_EQ(pixel(416, 234), 8);  // the near half now lies above the centre
  EXPECT_EQ(pixel(416, 246), 7);
  EXPECT_EQ(pixel(416, 240), 7);
}

TEST_F(GlobeRingsTest, LargeScalesAreClippedAtTheScreenEdges) {
  // About 200 times the initial scale: globe and rings run far off screen.
  state.view.scale = 36;
  drawFullFrame(state);
  EXPECT_EQ(pixel(416, 240), 7);  // inside the globe (radius about 2978 pixels)
  EXPECT_EQ(pixel(0, 0), 7);
  EXPECT_EQ(pixel(639, 479), 7);
  EXPECT_EQ(pixel(191, 80), 8);  // box over it
}

// Forty and more zoom-ins: the offsets before the screen are passed over in
// a few jumps, not one line at a time (which took minutes from 2^38 on).
TEST_F(GlobeRingsTest, DeepZoomDrawsTheGlobeFillingTheScreen) {
  for (int k : {38, 40, 44}) {
    state.view.scale = kInitialScale * std::ldexp(1.0, k);
    drawFullFrame(state);
    EXPECT_EQ(pixel(416, 240), 7) << k;
    EXPECT_EQ(pixel(0, 479), 7) << k;
    EXPECT_EQ(pixel(191, 80), 8) << k;
  }
}

}  // namespace

}  // namespace saturnchart
