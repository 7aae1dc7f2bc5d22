// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/window/window_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/host.h"
#include "display/night_colours.h"
#include "display/screen.h"
#include "frontends/window/sdl_window.h"
#include "frontends/window/window_overlay.h"
#include "overlay/chart_run.h"
#include "overlay/overlay_picture.h"

namespace saturnchart {

namespace {

// A target of 32-bit pixels with a pitch wider than its rows.
struct Target {
  int width, height, pitchPixels;
  std::vector<uint32_t> pixels;
  Target(int w, int h) : width(w), height(h), pitchPixels(w + 3), pixels(size_t(h) * (w + 3), 0) {}
  CanvasTarget view() { return CanvasTarget{pixels.data(), pitchPixels * 4, width, height}; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * pitchPixels + x]; }
};

// Pixels as 0xAARRGGBB with an opaque alpha.
constexpr CanvasFormat kFormat{16, 8, 0, 0xFF000000u};

std::array<uint32_t, 16> testColours() {
  std::array<uint32_t, 16> c;
  for (int i = 0; i < 16; ++i) c[i] = 0xFF000000u | kPalette[i];
  return c;
}

// Every target pixel of the laid-out screen is its screen pixel's colour,
// every other pixel untouched.
void expectShows(const Target& t, const Screen& screen, int zoom, int left, int top) {
  const std::array<uint32_t, 16> c = testColours();
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const int sx = (x - left) / zoom, sy = (y - top) / zoom;
      const bool inside = x >= left && y >= top && sx < kScreenWidth && sy < kScreenHeight;
      const uint32_t want = inside ? c[screen.pixels[size_t(sy) * kScreenWidth + sx]] : 0;
      ASSERT_EQ(t.at(x, y), want) << x << "," << y;
    }
}

// A canvas laid out at zoom 2 in a target of its size, over a screen
// patterned with colour i * step % 16 at pixel i, and a layer for it.
struct PatternedCanvas {
  static constexpr int zoom = 2;
  Target t = Target(kScreenWidth * 2, kScreenHeight * 2);  // zoom
  Screen screen;
  WindowCanvas canvas;
  std::vector<uint8_t> rgba = std::vector<uint8_t>(size_t(t.width) * t.height * 4, 0);
  CanvasLayer layer{rgba.data(), t.width, t.height};
  explicit PatternedCanvas(int step) {
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
      screen.pixels[i] = uint8_t(i * step % 16);
    canvas.setFormat(kFormat);
    canvas.layOut(zoom, 0, 0);
  }
  void put(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = &rgba[(size_t(y) * t.width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
  }
  // The screen's colour under a target pixel.
  uint32_t screenAt(int x, int y) const {
    return testColours()[screen.pixels[size_t(y / zoom) * kScreenWidth + size_t(x / zoom)]];
  }
  // The layer's changes as its owner says them: columns first..last of a
  // row changed (say), then the changes of all said since the last changes().
  std::vector<RowSpan> spans = std::vector<RowSpan>(size_t(t.height));
  RowSpan rows;
  void say(int row, int first, int last) {
    spans[size_t(row)].add(first, last);
    rows.add(row, row);
  }
  LayerChanges changes() {
    said = spans;
    const LayerChanges c{said.data(), rows};
    spans.assign(size_t(t.height), RowSpan{});
    rows = RowSpan{};
    return c;
  }
  std::vector<RowSpan> said;  // the spans of the last changes()
};

TEST(WindowCanvas, WritesEveryRowFirstThenOnlyChangedOnes) {
  for (int zoom : {1, 2, 3}) {
    const int left = 5, top = 7;
    Target t(kScreenWidth * zoom + 2 * left, kScreenHeight * zoom + 2 * top);
    Screen screen;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) screen.pixels[i] = uint8_t(i * 7 % 16);
    WindowCanvas canvas;
    canvas.setFormat(kFormat);
    canvas.layOut(zoom, left, top);
    std::vector<CanvasBand> bands = canvas.update(screen, t.view());
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].first, top);
    EXPECT_EQ(bands[0].last, top + kScreenHeight * zoom);
    expectShows(t, screen, zoom, left, top);

    // Same revision: nothing looked at.
    EXPECT_TRUE(canvas.update(screen, t.view()).empty());
    // A new revision with the same pixels: nothing written.
    ++screen.revision;
    EXPECT_TRUE(canvas.update(screen, t.view()).empty());

    // Rows 10, 11 and 300 change: two bands, and the picture follows.
    setPixel(screen, 3, 10, 15);
    setPixel(screen, 639, 11, 14);
    setPixel(screen, 0, 300, 13);
    bands = canvas.update(screen, t.view());
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].first, top + 10 * zoom);
    EXPECT_EQ(bands[0].last, top + 12 * zoom);
    EXPECT_EQ(bands[1].first, top + 300 * zoom);
    EXPECT_EQ(bands[1].last, top + 301 * zoom);
    expectShows(t, screen, zoom, left, top);

    // forget: all rows again.
    canvas.forget();
    bands = canvas.update(screen, t.view());
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].last - bands[0].first, kScreenHeight * zoom);
  }
}

// In a changed row only the columns from its first changed pixel to its
// last are written: the pixels beyond them keep what the target holds.
TEST(WindowCanvas, WritesOnlyTheChangedColumnsOfARow) {
  PatternedCanvas patterned(5);
  const int zoom = patterned.zoom;
  Target& t = patterned.t;
  Screen& screen = patterned.screen;
  WindowCanvas& canvas = patterned.canvas;
  canvas.update(screen, t.view());
  for (uint32_t& p : t.pixels) p = 0x01020304u;  // what was shown, as a mark
  setPixel(screen, 100, 50, uint8_t((screen.pixels[50 * kScreenWidth + 100] + 1) % 16));
  setPixel(screen, 140, 50, uint8_t((screen.pixels[50 * kScreenWidth + 140] + 1) % 16));
  const std::vector<CanvasBand> bands = canvas.update(screen, t.view());
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].left, 100 * zoom);
  EXPECT_EQ(bands[0].right, 141 * zoom);
  const std::array<uint32_t, 16> c = testColours();
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const bool written = y / zoom == 50 && x / zoom >= 100 && x / zoom <= 140;
      const uint32_t want =
          written ? c[screen.pixels[size_t(y / zoom) * kScreenWidth + x / zoom]] : 0x01020304u;
      ASSERT_EQ(t.at(x, y), want) << x << "," << y;
    }
}

// Rows the screen's functions wrote are known by their stamps; a pixel
// written directly (the revision raised alone) has none, and is shown all
// the same, with the stamped rows of the same update.
TEST(WindowCanvas, ShowsStampedRowsAndDirectWrites) {
  PatternedCanvas patterned(3);
  Target& t = patterned.t;
  Screen& screen = patterned.screen;
  WindowCanvas& canvas = patterned.canvas;
  canvas.update(screen, t.view());
  setPixel(screen, 10, 20, 15);
  ASSERT_EQ(canvas.update(screen, t.view()).size(), 1u);
  expectShows(t, screen, patterned.zoom, 0, 0);
  drawLine(screen, 0, 100, 639, 130, 14);
  screen.pixels[300 * kScreenWidth + 7] ^= 1;
  ++screen.revision;
  writeText(screen, "ROW STAMPS");
  setPixel(screen, 600, 470, 1);
  canvas.update(screen, t.view());
  expectShows(t, screen, patterned.zoom, 0, 0);
  // Stamped again: the direct write stays shown, the new rows follow.
  drawCircle(screen, 320, 240, 50, 2);
  const std::vector<CanvasBand> bands = canvas.update(screen, t.view());
  ASSERT_FALSE(bands.empty());
  EXPECT_EQ(bands.front().first, (240 - 50) * patterned.zoom);
  EXPECT_EQ(bands.back().last, (240 + 51) * patterned.zoom);
  expectShows(t, screen, patterned.zoom, 0, 0);
}

TEST(WindowCanvas, TargetSmallerThanTheScreenIsClipped) {
  Target t(300, 200);
  Screen screen;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) screen.pixels[i] = uint8_t(i % 16);
  WindowCanvas canvas;
  canvas.setFormat(kFormat);
  canvas.layOut(1, -20, -30);  // centred in a window smaller than the screen
  const std::vector<CanvasBand> bands = canvas.update(screen, t.view());
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].first, 0);
  EXPECT_EQ(bands[0].last, 200);
  EXPECT_EQ(bands[0].left, 0);
  EXPECT_EQ(bands[0].right, 300);
  const std::array<uint32_t, 16> c = testColours();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      ASSERT_EQ(t.at(x, y), c[screen.pixels[size_t(y + 30) * kScreenWidth + x + 20]]);
  // The pitch's slack stays untouched.
  for (int y = 0; y < 200; ++y) EXPECT_EQ(t.pixels[size_t(y) * t.pitchPixels + 300], 0u);
}

// A layer 640 zoom x 480 zoom: opaque pixels replace the screen's, half
// transparent ones mix, transparent ones leave it; only the rows where the
// layer changed are written again, and taking it away shows the screen.
TEST(WindowCanvas, LayerOverTheScreen) {
  PatternedCanvas patterned(1);
  Target& t = patterned.t;
  Screen& screen = patterned.screen;
  WindowCanvas& canvas = patterned.canvas;
  const CanvasLayer& layer = patterned.layer;
  auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    patterned.put(x, y, r, g, b, a);
    patterned.say(y, x, x);
  };
  auto screenAt = [&](int x, int y) { return patterned.screenAt(x, y); };
  put(10, 20, 0x12, 0x34, 0x56, 255);
  put(11, 20, 255, 255, 255, 128);
  std::vector<CanvasBand> bands = canvas.update(screen, t.view(), &layer, patterned.changes());
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].last, t.height);
  EXPECT_EQ(t.at(10, 20), 0xFF123456u);
  const uint32_t under = screenAt(11, 20);
  auto mix = [](uint32_t below) { return (255 * 128 + below * 127 + 127) / 255; };
  const uint32_t mixed =
      0xFF000000u | mix(under >> 16 & 255) << 16 | mix(under >> 8 & 255) << 8 | mix(under & 255);
  EXPECT_EQ(t.at(11, 20), mixed);
  EXPECT_EQ(t.at(12, 20), screenAt(12, 20));
  EXPECT_EQ(t.at(10, 21), screenAt(10, 21));

  // Nothing said to have changed: nothing written.
  EXPECT_TRUE(canvas.update(screen, t.view(), &layer).empty());
  // A pixel moves to output row 100: rows 20 and 100 are written again.
  put(10, 20, 0, 0, 0, 0);
  put(30, 100, 1, 2, 3, 255);
  bands = canvas.update(screen, t.view(), &layer, patterned.changes());
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].first, 20);
  EXPECT_EQ(bands[0].last, 21);
  EXPECT_EQ(bands[1].first, 100);
  EXPECT_EQ(bands[1].last, 101);
  EXPECT_EQ(t.at(10, 20), screenAt(10, 20));
  EXPECT_EQ(t.at(11, 20), mixed);  // kept, its column not said to have changed
  EXPECT_EQ(t.at(30, 100), 0xFF010203u);
  // A screen change under the layer keeps the layer on top.
  setPixel(screen, 15, 50, 3);
  bands = canvas.update(screen, t.view(), &layer);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].first, 100);
  EXPECT_EQ(t.at(30, 100), 0xFF010203u);
  EXPECT_EQ(t.at(31, 101), screenAt(31, 101));
  // No layer: its rows show the screen again.
  patterned.say(20, 11, 11);
  patterned.say(100, 30, 30);
  bands = canvas.update(screen, t.view(), nullptr, patterned.changes());
  ASSERT_EQ(bands.size(), 2u);
  expectShows(t, screen, patterned.zoom, 0, 0);
}

// In a row where the layer changed, only the columns said to have changed
// are written; a pixel taken away shows the screen again.
TEST(WindowCanvas, WritesOnlyTheChangedColumnsOfALayerRow) {
  PatternedCanvas patterned(3);
  Target& t = patterned.t;
  auto put = [&](int x, int y, uint8_t a) {
    patterned.put(x, y, 0x11, 0x22, 0x33, a);
    patterned.say(y, x, x);
  };
  auto update = [&] {
    return patterned.canvas.update(patterned.screen, t.view(), &patterned.layer,
                                   patterned.changes());
  };
  put(10, 40, 255);
  put(900, 40, 255);
  update();
  constexpr uint32_t kMark = 0x01020304u;  // what was shown
  struct Case {
    int x;
    uint8_t alpha;
    uint32_t (*want)(uint32_t under);
  } cases[] = {{300, 255, [](uint32_t) { return 0xFF112233u; }},
               {10, 0, [](uint32_t under) { return under; }}};
  for (const Case& k : cases) {
    for (uint32_t& p : t.pixels) p = kMark;
    put(k.x, 40, k.alpha);
    put(k.x + 7, 40, k.alpha);
    const std::vector<CanvasBand> bands = update();
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].first, 40);
    EXPECT_EQ(bands[0].last, 41);
    for (int x = 0; x < t.width; ++x) {
      const uint32_t under = patterned.screenAt(x, 40);
      const uint32_t want = x == k.x || x == k.x + 7 ? k.want(under)
                            : x > k.x && x < k.x + 7 ? under
                                                     : kMark;
      ASSERT_EQ(t.at(x, 40), want) << "x " << x << " after the change at " << k.x;
    }
  }
}

// The window's way: step after step of the chart, the overlay's picture
// brought up to date and only its pixels that changed (as it says) and the
// screen's rows that changed written: the target always shows the screen
// with the overlay drawn afresh, through moons moving, the help card, the
// overlay off and on, larger labels, night and the chart's zoom.
TEST(WindowCanvas, ChangedPixelsOfTheOverlayKeepTheWindowAsDrawnAfresh) {
  for (int zoom : {1, 2, 4}) {
    testing::ChartStart start;
    start.stepSeconds = 900;  // the moons move a pixel or more at most steps
    std::unique_ptr<testing::ChartRun> run = testing::runChartTo(start);
    ASSERT_TRUE(run);
    WindowOverlay overlay(true, 60);
    overlay.setOutputZoom(zoom);
    WindowCanvas canvas;
    canvas.setFormat(kFormat);
    canvas.setPalette(shownPalette(false));
    canvas.layOut(zoom, 0, 0);
    Target t(kScreenWidth * zoom, kScreenHeight * zoom);
    for (int frame = 0; frame < 44; ++frame) {
      Keyboard& keys = run->platform.keyboard;
      switch (frame) {
        case 8:
        case 12:
          overlay.take(WindowKey::Help);
          break;
        case 16:
        case 20:
          overlay.take(WindowKey::Overlay);
          break;
        case 24:
          overlay.take(WindowKey::LabelSize);
          break;
        case 28:
          overlay.take(WindowKey::Night);
          canvas.setPalette(shownPalette(true));
          break;
        case 32:
          typeKey(keys, 'Z');
          break;
        case 38:
          typeKey(keys, 'M');
          break;
      }
      RunLimits limits;
      limits.maxSteps = 1;
      run->core.run(limits);
      const bool changed = overlay.update(run->core, 0);
      const RgbaImage* picture = overlay.picture();
      const CanvasLayer layer{picture ? picture->rgba.data() : nullptr,
                              picture ? picture->width : 0, picture ? picture->height : 0};
      LayerChanges changes;
      if (changed) {
        changes.spans = overlay.changedSpans().data();
        changes.rows = overlay.changedRows();
      }
      const Screen& screen = run->platform.screen;
      canvas.update(screen, t.view(), picture ? &layer : nullptr, changes);
      const RgbaImage fresh = screenWithOverlay(screen, overlay.scene(run->core, 0), zoom);
      for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
          ASSERT_EQ(t.at(x, y), 0xFF000000u | fresh.rgbAt(x, y))
              << "zoom " << zoom << " frame " << frame << " at " << x << "," << y;
    }
  }
}

// A zoom asked for that makes the window larger than the display is said
// (at --zoom 16 the window was 10240x7680, nearly all of it off the display).
TEST(WindowZoom, TheLargestThatFitsAndANoteWhenAskedForMore) {
  EXPECT_EQ(zoomThatFits(1400, 1100), 2);
  EXPECT_EQ(zoomThatFits(1920, 1080), 2);  // 960 + 32 of 1080 high
  EXPECT_EQ(zoomThatFits(3840, 2160), 4);
  EXPECT_EQ(zoomThatFits(320, 200), 1);  // at least 1
  EXPECT_EQ(zoomNote(2, 1400, 1100), "");
  EXPECT_EQ(zoomNote(1, 320, 200), "");
  EXPECT_EQ(zoomNote(16, 1400, 1100),
            "--zoom 16 makes a window of 10240x7680, larger than the display's 1400x1100: "
            "--zoom 2 fits");
}

}  // namespace

}  // namespace saturnchart
