// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner's --overlay-png: the screen at zoom 2 with the overlay,
// RGB 1280x960, and the emulated screen's --png unchanged by it.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/png_file.h"
#include "frontends/headless/headless_frontend.h"
#include "overlay/chart_scene.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_picture.h"
#include "overlay/scene_fixture.h"

namespace saturnchart {
namespace {

// The running test's name is part of the path, so tests that share the temporary folder keep their
// files apart; `what` tells apart the files of one test. It may be called only while a test runs,
// since current_test_info() is null outside one.
std::string outputPath(const std::string& what) {
  return ::testing::TempDir() + "saturnchart_overlay_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + what;
}

// The chart of tonight (2026-12-24 19:00 UT), run headless in-process.
struct HeadlessChart {
  std::unique_ptr<Platform> platform = std::make_unique<Platform>();
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  // Members are initialised in the order declared, so `state` must stand above `core`, which takes
  // a reference to it. They go in reverse order: core, state, then platform.
  ChartCore core{*state};
  HeadlessChart() { initProgramState(*state, *platform); }
  // Gives back the runner's exit code. The state and the screen stay as the run left them, and the
  // tests build the picture they expect from these, so they must read them after this call.
  int run(const HeadlessOptions& options, bool dialogue = false) {
    if (dialogue) {
      core.startWithDialogue();
    } else {
      core.startAt(calendarStartInstant(12, 24, 2026, 19.0), 60, false);
    }
    return runHeadless(core, options);
  }
};

// The picture is the screen scaled by two with exactly the overlay of the
// chart's scene over it.
void expectScreenWithOverlay(const PngFile& png, const Screen& screen, const OverlayScene& scene) {
  // The size is asserted because the loop below reads fixed coordinates up to 1279,959. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(png.width, 1280u);
  ASSERT_EQ(png.height, 960u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(png.bitDepth, 8);
  const RgbaImage expected = screenWithOverlay(screen, scene, 2);
  // Differences are counted and expected once, so a wrong picture gives one failure instead of up
  // to 1280 * 960 = 1228800 messages.
  int differ = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) differ += png.rgbAt(x, y) != expected.rgbAt(x, y);
  EXPECT_EQ(differ, 0);
}

TEST(OverlayPng, IsTheScreenAtZoomTwoWithTheOverlayInRgb) {
  HeadlessChart chart;
  HeadlessOptions options;
  options.stopAtStep = 3;
  options.overlayPngPath = outputPath(".png");
  EXPECT_EQ(chart.run(options), 0);
  const PngFile png = readPngFile(options.overlayPngPath);
  // The scene is built again from the state the run ended in. The comparison is exact to the
  // pixel, so the step rate must be set as well, or a differing scene could draw other pixels.
  OverlayScene scene = chartScene(*chart.state, true);
  scene.stepsPerSecond = -1;
  expectScreenWithOverlay(png, chart.platform->screen, scene);
  // Where the overlay draws nothing, the emulated screen shows through
  // block for block; it does draw (Titan's arrow at the left edge).
  const RgbaImage over = overlayOnly(scene, 2);
  int drawn = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) {
      // Any alpha above 0 counts as drawn, half transparent edges too; only pixels with alpha 0
      // must be exactly the screen's colour.
      if (over.alphaAt(x, y)) {
        ++drawn;
        continue;
      }
      // Halving both coordinates finds the screen pixel of a 2x2 block: 1279,959 gives 479 * 640 +
      // 639 = 307199, the last of 640x480.
      ASSERT_EQ(png.rgbAt(x, y),
                kPalette[chart.platform->screen.pixels[size_t(y / 2) * 640 + x / 2]]);
    }
  // Without this floor an overlay that draws nothing would pass the loop above.
  EXPECT_GT(drawn, 2000);
  std::remove(options.overlayPngPath.c_str());
}

TEST(OverlayPng, OffOrInTheDialogueItIsThePlainScaledScreen) {
  struct Case {
    // First a running chart with the overlay switched off, then the dialogue with it left on:
    // either alone must keep the overlay away.
    bool overlay, dialogue;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    HeadlessChart chart;
    HeadlessOptions options;
    options.stopAtStep = 3;
    options.overlay = c.overlay;
    if (c.dialogue) options.typedKeys = {'D'};
    options.overlayPngPath = outputPath(".png");
    EXPECT_EQ(chart.run(options, c.dialogue), 0);
    const PngFile png = readPngFile(options.overlayPngPath);
    ASSERT_EQ(png.width, 1280u);
    const RgbaImage plain = scaledScreen(chart.platform->screen, 2);
    int differ = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 1280; ++x) differ += png.rgbAt(x, y) != plain.rgbAt(x, y);
    // The two flags print as digits, so a failure ends in 00 or 11 and names its case.
    EXPECT_EQ(differ, 0) << c.overlay << c.dialogue;
    std::remove(options.overlayPngPath.c_str());
  }
}

TEST(OverlayPng, APausedChartSaysSo) {
  HeadlessChart chart;
  HeadlessOptions options;
  // No stopAtStep is set here: the pause from this key is what ends the run.
  options.stepKeys = {{3, {'P'}}};  // any other key pauses
  options.overlayPngPath = outputPath(".png");
  EXPECT_EQ(chart.run(options), 0);  // ends waiting for the key of the pause
  ASSERT_TRUE(chart.core.paused());
  OverlayScene scene = chartScene(*chart.state, true);
  // chartScene() is given only the program state, while the pause is asked of the core, so the
  // flag is set by hand.
  scene.paused = true;
  scene.stepsPerSecond = -1;
  const PngFile png = readPngFile(options.overlayPngPath);
  expectScreenWithOverlay(png, chart.platform->screen, scene);
  // Equal pictures alone would not show that the words are there, so the same scene is laid out at
  // the same zoom and its texts searched.
  const testing::LaidOut layout(layOutOverlay(scene, 2));
  bool said = false;
  for (const OverlayText& t : layout.texts) said |= t.text == "PAUSED - any key goes on";
  EXPECT_TRUE(said);
  std::remove(options.overlayPngPath.c_str());
}

// The program itself: --png gives the same file with and without
// --overlay-png, and --overlay-png a 1280x960 RGB picture.
TEST(OverlayPng, TheProgramsPngIsTheSameWithAndWithoutIt) {
  const std::string plain = outputPath("-plain.png"), with = outputPath("-with.png"),
                    over = outputPath("-overlay.png");
  // The command ends after --png so that each run can append its own quoted path. With && a failed
  // cd fails the whole command, and the program does not start.
  const std::string run = std::string("cd \"") + SATURNCHART_SOURCE_DIR +
                          "/tests/fixtures/settings\" && \"" + SATURNCHART_BINARY +
                          "\" --headless --utc 2026-12-24T19:00 --steps 5 --at 2:Z --png ";
  ASSERT_EQ(std::system((run + "\"" + plain + "\"").c_str()), 0);
  ASSERT_EQ(std::system((run + "\"" + with + "\" --overlay-png \"" + over + "\"").c_str()), 0);
  const std::string a = readFile(plain), b = readFile(with);
  // Two empty strings would be equal too, so the size is checked first.
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, b);
  const PngFile png = readPngFile(over);
  EXPECT_EQ(png.width, 1280u);
  EXPECT_EQ(png.height, 960u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
  for (const std::string& path : {plain, with, over}) std::remove(path.c_str());
}

// --night: both pictures of the program in shades of red only, the screen's
// pixels the same colour indices as by day.
TEST(OverlayPng, NightModeLeavesNoGreenOrBlueInEitherPicture) {
  const std::string day = outputPath("-day.png"), screen = outputPath("-night.png"),
                    over = outputPath("-night-overlay.png");
  const std::string run = std::string("cd \"") + SATURNCHART_SOURCE_DIR +
                          "/tests/fixtures/settings\" && \"" + SATURNCHART_BINARY +
                          "\" --headless --model tass --utc 2026-12-25T18:30 --steps 1 "
                          "--site 38.72,-9.14 --tz Europe/Lisbon --png ";
  ASSERT_EQ(std::system((run + "\"" + day + "\"").c_str()), 0);
  ASSERT_EQ(
      std::system((run + "\"" + screen + "\" --night --overlay-png \"" + over + "\"").c_str()), 0);
  const PngFile byDay = readPngFile(day), atNight = readPngFile(screen);
  ASSERT_EQ(atNight.palette.size(), 16u);
  // The samples are indices into the palette: night may change the 16 colours but not which index
  // a pixel has.
  EXPECT_EQ(atNight.samples, byDay.samples);
  for (const png_color& c : atNight.palette) {
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(c.blue, 0);
  }
  const PngFile picture = readPngFile(over);
  ASSERT_EQ(picture.width, 1280u);
  long lit = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) {
      const uint32_t rgb = picture.rgbAt(x, y);
      // The mask keeps green and blue of 0xRRGGBB: 0x7F0000 gives 0, 0x7F0100 gives 0x0100 and
      // fails. This picture is RGB, so each pixel is checked instead of a palette.
      ASSERT_EQ(rgb & 0x00FFFF, 0u) << x << "," << y;
      lit += rgb != 0;
    }
  // An all black picture would pass the mask check; at least some 1.6 % of the pixels must be lit.
  EXPECT_GT(lit, 20000);
  for (const std::string& path : {day, screen, over}) std::remove(path.c_str());
}

}  // namespace
}  // namespace saturnchart
