// SPDX-License-Identifier: GPL-3.0-or-later
// Moon and shadow markers: parking, give-back, trails, the shadow diagonal,
// the box edges and the reset after a redraw.
#include "display/markers.h"

#include "display/frame.h"

#include "display_fixture.h"

namespace saturnchart {

namespace {

class MarkersTest : public DisplayTest {
 protected:
  MarkersTest() {
    state.view.scale = 1;  // one pixel per unit: offsets are pixel steps
    // Every moon far outside the box unless a test places it.
    for (MoonState& moon : state.moons) {
      moon.moonU = -1000;
      moon.shadowU = -1000;
    }
  }
  // Moon m at pixel (x, y), its shadow at (sx, sy) and on the globe.
  void place(int m, int x, int y) {
    state.moons[m].moonU = x - 416;
    state.moons[m].moonV = 240 - y;
  }
  void placeShadow(int m, int x, int y) {
    state.moons[m].shadowU = x - 416;
    state.moons[m].shadowV = 240 - y;
    state.moons[m].shadowOnGlobe = 1;
  }
  void step() {
    plotMarkers(state);
    advanceMarkers(state);
  }
  void fill(int colour, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) setPixel(screen(), x, y, colour);
  }
  const MoonMarkers& marker(int m) { return state.markers.moon[m]; }
};

TEST_F(MarkersTest, HiddenOrOutsideMarkersAreParkedAtTheCorner) {
  struct Case {
    const char* what;
    double u, v;
    int16_t occulted, eclipsed;
  } cases[] = {
      {"left of the box", 190 - 416, 0, 0, 0},
      {"right of the box", 640 - 416, 0, 0, 0},
      {"above the box", 0, 240 - 79, 0, 0},
      {"below the box", 0, 240 - 401, 0, 0},
      {"beyond 16 bits", 1e6, 0, 0, 0},
      {"occulted", 10, 10, 1, 0},
      {"eclipsed", 10, 10, 0, 1},
  };
  for (const Case& c : cases) {
    clearScreen(screen());
    state.moons[0].moonU = c.u;
    state.moons[0].moonV = c.v;
    state.moons[0].occulted = c.occulted;
    state.moons[0].eclipsed = c.eclipsed;
    drawMoonMarker(state, 0);
    EXPECT_EQ(marker(0).moonCur.x, 0) << c.what;
    EXPECT_EQ(marker(0).moonCur.y, 0) << c.what;
    EXPECT_EQ(pixel(0, 0), 4) << c.what;  // Mimas red
    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight - 1) << c.what;
  }
}

TEST_F(MarkersTest, OldPixelGetsItsColourBack) {
  fill(7, 400, 230, 440, 250);
  place(0, 420, 240);
  step();
  EXPECT_EQ(pixel(420, 240), 4);
  EXPECT_EQ(marker(0).underMoon, 7);
  place(0, 426, 240);
  step();
  EXPECT_EQ(pixel(420, 240), 7);
  EXPECT_EQ(pixel(426, 240), 4);
  EXPECT_EQ(count(4), 1);
}

TEST_F(MarkersTest, TrailsLeaveThePixelsStanding) {
  state.view.trails = 1;
  for (int x = 300; x < 310; ++x) {
    place(5, x, 200);
    step();
  }
  EXPECT_EQ(count(15, 300, 200, 309, 200), 10);  // Titan white, every dot kept
  state.view.trails = 0;
  place(5, 320, 200);
  step();
  EXPECT_EQ(pixel(309, 200), 0);  // only the dot of the step before is given back
  EXPECT_EQ(pixel(308, 200), 15);
  EXPECT_EQ(pixel(320, 200), 15);
}

TEST_F(MarkersTest, ShadowOnTheRisingDiagonalIsHidden) {
  struct Case {
    int dx, dy;
    bool drawn;
  } cases[] = {{+1, -1, false}, {-2, +2, false}, {0, 0, false}, {+1, +1, true}, {-1, 0, true}};
  for (const Case& c : cases) {
    clearScreen(screen());
    fill(7, 400, 230, 440, 250);
    state.markers = MarkerState{};
    place(3, 420, 240);
    placeShadow(3, 420 + c.dx, 240 + c.dy);
    plotMarkers(state);
    EXPECT_EQ(pixel(420, 240), 12) << c.dx << "," << c.dy;  // Dione light red
    EXPECT_EQ(pixel(420 + c.dx, 240 + c.dy) == 0, c.drawn) << c.dx << "," << c.dy;
    // The colour saved is that of the unparked pixel, the drawn one or not.
    EXPECT_EQ(marker(3).underShadow, c.dx == 0 && c.dy == 0 ? 12 : 7) << c.dx << "," << c.dy;
    EXPECT_EQ(marker(3).shadowCur.x == 0, !c.drawn) << c.dx << "," << c.dy;
  }
}

TEST_F(MarkersTest, MoonOnTheBoxEdgeIsDrawnOverTheLineAndRestored) {
  drawBoxAndTicks(state);
  for (auto [x, y] : {std::pair{191, 200}, {639, 200}, {300, 80}, {300, 400}}) {
    place(1, x, y);
    step();
    EXPECT_EQ(pixel(x, y), 9) << x << "," << y;  // Enceladus light blue over the line
    place(1, 416, 240);
    step();
    EXPECT_EQ(pixel(x, y), 8) << x << "," << y;
  }
}

TEST_F(MarkersTest, ParkedMoonAndShadowShareTheCorner) {
  // Outside the box with its shadow parked: the moon in its colour, then the
  // shadow black on the same pixel right after it.
  plotMarkers(state);
  EXPECT_EQ(pixel(0, 0), 0);
  drawMoonMarker(state, 8);
  EXPECT_EQ(pixel(0, 0), 14);
  drawShadowMarker(state, 8);
  EXPECT_EQ(pixel(0, 0), 0);
}

TEST_F(MarkersTest, ResetForgetsMoonAndShadowPixelsOfTheOldPicture) {
  fill(7, 400, 230, 440, 250);
  place(2, 420, 240);
  placeShadow(2, 425, 241);
  step();
  EXPECT_EQ(pixel(425, 241), 0);
  // A fresh picture, then the markers move on.
  clearScreen(screen());
  fill(3, 400, 230, 440, 250);
  resetMarkers(state);
  for (const MoonMarkers& m : state.markers.moon) {
    EXPECT_EQ(m.moonPrev.x + m.moonPrev.y + m.shadowPrev.x + m.shadowPrev.y, 0);
    EXPECT_EQ(m.underMoon + m.underShadow, 0);
  }
  place(2, 300, 300);
  state.moons[2].shadowOnGlobe = 0;
  plotMarkers(state);
  EXPECT_EQ(count(3, 400, 230, 440, 250), 41 * 21);  // nothing given back on the new picture
  EXPECT_EQ(pixel(300, 300), 13);
}

}  // namespace

}  // namespace saturnchart
