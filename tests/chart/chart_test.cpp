// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program headless, from the dialogue to the chart: what a user
// sees after a few keys, checked on text rows and named pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "base/number_text.h"
#include "chart/script_frontend.h"
#include "chart/settings_dir.h"
#include "display/frame.h"

namespace saturnchart {

namespace {

using Chart = InSettingsDir;

constexpr const char* kMarch2024 = "D3,15,2024\r13.45\r3600\r";

// Runs from the dialogue answers, with keys typed at given steps.
void runChart(ProgramRun& run, const std::string& answers, double steps,
              std::map<double, std::string> keys = {}) {
  run.type(answers);
  run.frontend.keysAfterStatusLine = std::move(keys);
  run.frontend.stopAfterStep = steps;
  run.run();
}

std::string gridSizeText(const ProgramRun& run) {
  return pictureNumberText(50 / (run.state.view.scale * run.state.saturn.distance), "###.#");
}

TEST_F(Chart, FirstFrameNorthUp) {
  ProgramRun run;
  runChart(run, std::string(kMarch2024) + "N", 1);
  // Status line, legend, key list, key help.
  EXPECT_EQ(run.row(2), " 3 / 15 / 2024   UT: 13.45  NORTH IS UP   GRID SIZE: " +
                            gridSizeText(run) + " ARC SEC");
  EXPECT_EQ(gridSizeText(run), " 26.0");
  EXPECT_EQ(run.row(3).substr(0, 25), "Mimas    ( ) MAG= 13.39  ");
  EXPECT_EQ(run.row(4).substr(50), "Titan    ( ) MAG=  8.81");
  EXPECT_EQ(run.row(5).substr(50), "Phoebe   ( ) MAG= 16.98");
  EXPECT_EQ(run.row(7), "<ESC> New Date");
  EXPECT_EQ(run.row(18), "Any other key stops");
  EXPECT_EQ(run.row(27),
            "<ESC> New Date <B> Backs up <F> Faster <S> Slower <Z> Zoom in <M> Zoom out");
  EXPECT_EQ(run.row(28), "<T> Moon trails <R> Resets Scale--Any other key stops");
  // Globe light grey above the ring line, box and ticks dark grey.
  EXPECT_EQ(run.pixel(416, 232), 7);
  EXPECT_EQ(run.pixel(191, 80), 8);
  EXPECT_EQ(run.pixel(639, 400), 8);
  EXPECT_EQ(run.pixel(216, 81), 8);
  EXPECT_EQ(run.pixel(638, 390), 8);
  // Each moon where toPixel puts it, in its colour, or parked at (0, 0).
  // Flags are not evaluated in the first step, so none is hidden.
  int parked = 0;
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& moon = run.state.moons[k];
    const ChartPixel p = toPixel(run.state.view, moon.moonU, moon.moonV);
    const PixelPosition& drawn = run.state.markers.moon[k].moonCur;
    const bool inside = p.x >= 191 && p.x <= 639 && p.y >= 80 && p.y <= 400;
    if (inside) {
      EXPECT_EQ(drawn.x, p.x) << k;
      EXPECT_EQ(drawn.y, p.y) << k;
      bool overdrawn = false;  // a later marker on the same pixel wins
      for (int j = k + 1; j < kMoonCount; ++j)
        overdrawn |= run.state.markers.moon[j].moonCur.x == p.x &&
                     run.state.markers.moon[j].moonCur.y == p.y;
      if (!overdrawn) {
        EXPECT_EQ(run.pixel(p.x, p.y), run.state.moonTable.colour[k]) << k;
      }
    } else {
      EXPECT_EQ(drawn.x, 0) << k;
      EXPECT_EQ(drawn.y, 0) << k;
      ++parked;
    }
  }
  EXPECT_GE(parked, 1);  // Phoebe is far outside the box at this scale
}

TEST_F(Chart, SouthUpMirrorsTheMoonsThroughTheCentre) {
  ProgramRun north, south;
  runChart(north, std::string(kMarch2024) + "N", 1);
  runChart(south, std::string(kMarch2024) + "Y", 1);
  EXPECT_NE(south.row(2).find("SOUTH IS UP"), std::string::npos);
  EXPECT_EQ(south.row(3), north.row(3));
  for (int k = 0; k < 5; ++k) {
    // kPi is 3.6e-9 short of pi: the half turn is off by that much.
    EXPECT_NEAR(south.state.moons[k].moonU, -north.state.moons[k].moonU, 1e-5) << k;
    EXPECT_NEAR(south.state.moons[k].moonV, -north.state.moons[k].moonV, 1e-5) << k;
    const PixelPosition n = north.state.markers.moon[k].moonCur;
    const PixelPosition s = south.state.markers.moon[k].moonCur;
    if (n.x != 0) {
      EXPECT_NEAR(s.x, 832 - n.x, 1) << k;
      EXPECT_NEAR(s.y, 480 - n.y, 1) << k;
    }
  }
}

TEST_F(Chart, ZoomKeysChangeTheGridSizeInTheStatusLine) {
  struct Case {
    const char* keys;
    double factor;
  } cases[] = {{"Z", 2}, {"ZZ", 4}, {"M", 0.5}, {"ZZR", 1}};
  for (const Case& c : cases) {
    ProgramRun run;
    runChart(run, std::string(kMarch2024) + "N", 6, {{1, c.keys}});
    EXPECT_EQ(run.state.view.scale, kInitialScale * c.factor) << c.keys;
    EXPECT_EQ(run.row(2).substr(53, 5), gridSizeText(run)) << c.keys;
  }
}

TEST_F(Chart, GridOnAndOff) {
  ProgramRun on, off;
  runChart(on, std::string(kMarch2024) + "N", 3, {{1, "G"}});
  runChart(off, std::string(kMarch2024) + "N", 3, {{1, "G"}, {2, "G"}});
  EXPECT_EQ(on.pixel(216, 150), 8);
  EXPECT_EQ(on.pixel(300, 390), 8);
  EXPECT_EQ(off.pixel(216, 150), 0);
  EXPECT_EQ(off.pixel(300, 390), 0);
  EXPECT_EQ(off.row(7), "<ESC> New Date");
}

// Pixels of moon k's colour inside the field box.
int markerPixels(const ProgramRun& run, int colour) {
  int n = 0;
  for (int y = 81; y < 400; ++y)
    for (int x = 192; x < 639; ++x) n += run.pixel(x, y) == colour;
  return n;
}

TEST_F(Chart, TrailsLeaveTracks) {
  ProgramRun plain, trails;
  runChart(plain, std::string(kMarch2024) + "N", 30);
  runChart(trails, std::string(kMarch2024) + "N", 30, {{1, "T"}});
  const int mimasRed = 4;
  EXPECT_LE(markerPixels(plain, mimasRed), 1);
  EXPECT_GE(markerPixels(trails, mimasRed), 20);
}

TEST_F(Chart, BackwardsTimeShowsEarlierDates) {
  ProgramRun run;
  runChart(run, "D3,15,2024\r13.45\r86400\rN", 5, {{1, "B"}});
  EXPECT_EQ(run.row(2).substr(0, 16), " 3 / 11 / 2024  ");
}

TEST_F(Chart, EyepieceViewOfTheWorkedExample) {
  ProgramRun run;
  runChart(run, std::string(kMarch2024) + "N", 4, {{1, "GEA"}});
  // The fixture telescope is 80 inches; eyepiece A is 25 mm with 50 degrees.
  EXPECT_EQ(run.row(19), "Plossl 25, 50 deg");
  EXPECT_EQ(run.row(20), "Power:   81");
  EXPECT_EQ(run.row(21), "FOV: 2215 Arc Sec");
  EXPECT_EQ(run.state.view.grid, 0);
  EXPECT_NEAR(run.state.view.scale, 300 / (2214.6 * run.state.saturn.distance), 1e-6);
  for (auto [x, y] : {std::pair{566, 240}, {266, 240}, {416, 90}, {416, 390}})
    EXPECT_EQ(run.pixel(x, y), 9) << x << "," << y;
}

TEST_F(Chart, EyepieceWithZeroFocalLengthIsRefusedAndTheChartGoesOn) {
  ProgramRun run;
  runChart(run, std::string(kMarch2024) + "N", 4, {{1, "EC\x1b"}});
  EXPECT_EQ(run.state.view.scale, kInitialScale);
  EXPECT_EQ(run.state.clock.stepCount, 4);
  EXPECT_EQ(run.row(7), "<ESC> New Date");
}

}  // namespace

}  // namespace saturnchart
