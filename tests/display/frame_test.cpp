// SPDX-License-Identifier: GPL-3.0-or-later
// Offsets to pixels, box and ticks, grid lines and the full frame.
#include "display/frame.h"

#include "display_fixture.h"

namespace saturnchart {

namespace {

using FrameTest = DisplayTest;

// Checks how sky offsets become screen pixels, then what the box, grid and full-frame drawing
// calls leave on an emulated screen. The fixture puts the centre at (416, 240) with a vertical
// factor of 1, and v counts upwards, so a positive v lowers the row number. The conversion tests
// set the scale themselves, because every expected pixel depends on it. The drawing tests read
// single pixels back and count colours to catch stray ones.
TEST_F(FrameTest, ToPixelRoundsHalfToEven) {
  state.view.scale = 1;
  struct Case {
    double u, v;
    long x, y;
  } cases[] = {
      {0.5, 0, 416, 240},    // 416.5 -> 416
      {1.5, 0, 418, 240},    // 417.5 -> 418
      {0, 0.5, 416, 240},    // 239.5 -> 240
      {0, -0.5, 416, 240},   // 240.5 -> 240
      {0, 1.5, 416, 238},    // 238.5 -> 238
      {-0.51, 0, 415, 240},  // 415.49 -> 415
  };
  for (const Case& c : cases) {
    const ChartPixel p = toPixel(state.view, c.u, c.v);
    EXPECT_EQ(p.x, c.x) << c.u << "," << c.v;
    EXPECT_EQ(p.y, c.y) << c.u << "," << c.v;
    EXPECT_TRUE(p.inRange);
  }
}

TEST_F(FrameTest, ToPixelFormsScaleAndVerticalFactor) {
  state.view.scale = kInitialScale;
  // The vertical factor stretches rows only: 100 units give 18 columns, but 18 * 2 = 36 rows.
  state.view.verticalFactor = 2;
  const ChartPixel p = toPixel(state.view, 100, 100);
  EXPECT_EQ(p.x, 434);  // 416 + 18.0000007
  EXPECT_EQ(p.y, 204);  // 240 - 36.0000014
}

TEST_F(FrameTest, ToPixelFlagsCoordinatesBeyondSixteenBits) {
  state.view.scale = 1;
  EXPECT_TRUE(toPixel(state.view, 32767 - 416, 0).inRange);
  // Both coordinates land on the lowest 16-bit value: x = 416 - 32768 - 416 and y = 240 - (240 +
  // 32768), each -32768, which still counts as in range.
  EXPECT_TRUE(toPixel(state.view, -32768 - 416, 240 + 32768).inRange);
  const ChartPixel right = toPixel(state.view, 32768 - 416, 0);
  EXPECT_FALSE(right.inRange);
  EXPECT_EQ(right.x, 32768);  // kept whole, never wrapped
  const ChartPixel below = toPixel(state.view, 0, -1e6);
  EXPECT_FALSE(below.inRange);
  EXPECT_EQ(below.y, 1000240);
}

TEST_F(FrameTest, BoxAndTicksInDarkGrey) {
  drawBoxAndTicks(state);
  // Corners and edges.
  for (auto [x, y] : {std::pair{191, 80},
                      {639, 80},
                      {639, 400},
                      {191, 400},
                      {300, 80},
                      {300, 400},
                      {191, 250},
                      {639, 250}})
    EXPECT_EQ(pixel(x, y), 8) << x << "," << y;
  // Ticks one pixel inside the box on all four sides.
  for (int x : {216, 416, 616}) {
    EXPECT_EQ(pixel(x, 81), 8) << x;
    EXPECT_EQ(pixel(x, 399), 8) << x;
    EXPECT_EQ(pixel(x, 82), 0) << x;
  }
  for (int y : {90, 240, 390}) {
    EXPECT_EQ(pixel(192, y), 8) << y;
    EXPECT_EQ(pixel(638, y), 8) << y;
    EXPECT_EQ(pixel(193, y), 0) << y;
  }
  EXPECT_EQ(pixel(217, 81), 0);
  // Nothing else: the outline (2*449 + 2*321 - 4) and 2*9 + 2*7 ticks.
  EXPECT_EQ(count(8), 1536 + 32);
  // Strips above, below and left of the box must hold no grey. There is none on the right, since
  // the box edge at 639 is the last screen column.
  EXPECT_EQ(count(8, 0, 0, 639, 79) + count(8, 0, 401, 639, 479) + count(8, 0, 0, 190, 479), 0);
}

TEST_F(FrameTest, GridLinesGoOverThePicture) {
  setPixel(screen(), 10, 10, 5);
  // One mark lies outside the box and this one inside but between grid lines, so both survive only
  // if drawing the grid clears nothing.
  setPixel(screen(), 300, 300, 5);
  drawGridLines(state);
  EXPECT_EQ(pixel(10, 10), 5);  // not cleared
  EXPECT_EQ(pixel(300, 300), 5);
  for (auto [x, y] :
       {std::pair{216, 80}, {216, 400}, {616, 200}, {191, 90}, {639, 390}, {300, 240}, {416, 240}})
    EXPECT_EQ(pixel(x, y), 8) << x << "," << y;
  // One pixel beyond the top and left edges, where a grid line running past the box would show.
  EXPECT_EQ(pixel(216, 79), 0);
  EXPECT_EQ(pixel(190, 90), 0);
  EXPECT_EQ(pixel(300, 241), 0);
  EXPECT_EQ(state.view.grid, 0);  // the flag is not the drawing's business
}

TEST_F(FrameTest, FullFrameClearsAndNeverDrawsTheGrid) {
  setPixel(screen(), 5, 5, 3);
  // Set on purpose, so that the black pixel at (216, 200) proves the full frame ignores the flag.
  state.view.grid = 1;
  drawFullFrame(state);
  EXPECT_EQ(pixel(5, 5), 0);
  EXPECT_EQ(pixel(216, 200), 0);  // grid line place, far from Saturn
  EXPECT_EQ(pixel(216, 81), 8);   // tick
  EXPECT_EQ(pixel(191, 80), 8);   // box
  EXPECT_EQ(pixel(416, 240), 7);  // globe behind the hole of the rings
  EXPECT_EQ(state.view.grid, 1);
}

}  // namespace

}  // namespace saturnchart
