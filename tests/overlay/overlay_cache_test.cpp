// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay's bounds and the picture a front end keeps: the spans hold
// every pixel the pieces draw, and the kept picture, cleared and drawn only
// in them, is always the overlay drawn afresh.
#include "overlay/overlay_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/screen.h"
#include "overlay/help_card.h"
#include "overlay/overlay_drawing.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_picture.h"
#include "overlay/overlay_spans.h"
#include "overlay/scene_fixture.h"

namespace saturnchart {
namespace {

// Scenes with every kind of piece: rings and shadows, crowded labels with
// leaders, edge arrows with the state texts and a message, the help card
// over a turned chart.
std::vector<OverlayScene> sceneSet() {
  std::vector<OverlayScene> scenes;
  OverlayScene spread = testing::emptyChart();
  for (int m = 0; m < 5; ++m) testing::show(spread, m, 250 + 70 * m, 120 + 50 * m);
  spread.moons[2].shadowShown = true;
  spread.moons[2].shadowX = 420;
  spread.moons[2].shadowY = 238;
  scenes.push_back(spread);
  OverlayScene crowded = testing::emptyChart();
  for (int m = 0; m < 9; ++m) testing::show(crowded, m, 400 + 2 * m, 200 + m);
  scenes.push_back(crowded);
  OverlayScene edges = testing::emptyChart();  // every moon outside: arrows
  for (int m = 0; m < 9; ++m) {
    edges.moons[size_t(m)].x = m % 2 ? -500.0 - 40 * m : 1300.0 + 40 * m;
    edges.moons[size_t(m)].y = 60.0 * m - 100;
  }
  edges.paused = true;
  edges.realTime = true;
  edges.stepsPerSecond = 60;
  edges.message = "Saved saturnchart-20261224-190000.png";
  edges.keyHint = "F1 help";
  scenes.push_back(edges);
  OverlayScene card = spread;
  card.helpCard = windowHelpCard();
  card.southUp = true;
  card.mirrored = true;
  scenes.push_back(card);
  return scenes;
}

TEST(MarkOverlaySpans, HoldEveryPixelDrawn) {
  const std::vector<OverlayScene> scenes = sceneSet();
  for (int zoom : {1, 2, 3, 4, 7})
    for (size_t i = 0; i < scenes.size(); ++i) {
      const OverlayLayout layout = layOutOverlay(scenes[i], zoom);
      RgbaImage picture(kScreenWidth * zoom, kScreenHeight * zoom);
      drawOverlayLayout(layout, picture);
      std::vector<RowSpan> spans(size_t(picture.height));
      markOverlaySpans(layout, spans);
      int drawn = 0;
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
          if (picture.alphaAt(x, y) == 0) continue;
          ++drawn;
          const RowSpan& s = spans[size_t(y)];
          ASSERT_TRUE(x >= s.first && x <= s.last)
              << "scene " << i << " zoom " << zoom << " at " << x << "," << y;
        }
      EXPECT_GT(drawn, 0) << "scene " << i << " zoom " << zoom;
    }
}

// From scene to scene (and back to nothing drawn, and to another zoom) the
// kept picture equals the overlay drawn afresh byte for byte, the changed
// spans run from a changed pixel to a changed pixel and hold every one,
// and the same scene again changes nothing.
TEST(OverlayPictureCache, KeepsThePictureDrawnAfresh) {
  std::vector<OverlayScene> scenes = sceneSet();
  OverlayScene dialogue;  // the start dialogue: nothing drawn
  scenes.insert(scenes.begin() + 2, dialogue);
  OverlayPictureCache cache;
  for (int zoom : {2, 3}) {
    RgbaImage before;
    for (size_t i = 0; i < scenes.size(); ++i) {
      const bool first = i == 0;
      ASSERT_TRUE(cache.update(scenes[i], zoom)) << "scene " << i << " zoom " << zoom;
      const RgbaImage fresh = overlayOnly(scenes[i], zoom);
      ASSERT_EQ(cache.picture().width, fresh.width);
      ASSERT_EQ(cache.picture().height, fresh.height);
      EXPECT_TRUE(cache.picture().rgba == fresh.rgba) << "scene " << i << " zoom " << zoom;
      EXPECT_EQ(cache.empty(), !scenes[i].chartShown) << "scene " << i;
      if (!first) {
        const std::vector<RowSpan>& changed = cache.changedSpans();
        ASSERT_EQ(changed.size(), size_t(fresh.height));
        for (int y = 0; y < fresh.height; ++y)
          for (int x = 0; x < fresh.width; ++x) {
            const size_t at = (size_t(y) * size_t(fresh.width) + size_t(x)) * 4;
            if (std::equal(&fresh.rgba[at], &fresh.rgba[at] + 4, &before.rgba[at])) continue;
            const RowSpan& s = changed[size_t(y)];
            ASSERT_TRUE(x >= s.first && x <= s.last)
                << "scene " << i << " zoom " << zoom << " at " << x << "," << y;
          }
        // Each span from a pixel that changed to a pixel that changed, in
        // the rows said.
        const RowSpan rows = cache.changedRows();
        for (int y = 0; y < fresh.height; ++y) {
          const RowSpan& s = changed[size_t(y)];
          if (s.empty()) continue;
          ASSERT_TRUE(y >= rows.first && y <= rows.last) << "scene " << i << " row " << y;
          for (int x : {s.first, s.last}) {
            const size_t at = (size_t(y) * size_t(fresh.width) + size_t(x)) * 4;
            EXPECT_FALSE(std::equal(&fresh.rgba[at], &fresh.rgba[at] + 4, &before.rgba[at]))
                << "scene " << i << " zoom " << zoom << " at " << x << "," << y;
          }
        }
      }
      EXPECT_FALSE(cache.update(scenes[i], zoom)) << "the same scene again, " << i;
      before = fresh;
    }
  }
}

// Frame after frame of moons moving a pixel at a time, into a crowd and
// out of the box, most pieces staying where they were: only the changed
// pieces are drawn again, and the picture is still the overlay drawn afresh.
TEST(OverlayPictureCache, FramesOfMovingMoonsStayTheOverlayDrawnAfresh) {
  for (int zoom : {1, 2, 4}) {
    OverlayPictureCache cache;
    for (int frame = 0; frame < 48; ++frame) {
      OverlayScene scene = testing::emptyChart();
      for (int m = 0; m < 9; ++m) testing::show(scene, m, 230 + 45 * m, 150 + 20 * m);
      testing::show(scene, 0, 300 + 3 * frame, 200 + frame / 2);  // through the others
      testing::show(scene, 1, 560 + 2 * frame, 300);              // out of the box
      if (560 + 2 * frame > 639) {
        scene.moons[1].place = MoonPlace::Outside;
        scene.moons[1].x = 560.0 + 2 * frame;
        scene.moons[1].y = 300;
      }
      scene.moons[4].shadowShown = frame % 10 < 5;
      scene.moons[4].shadowX = 410;
      scene.moons[4].shadowY = 236;
      cache.update(scene, zoom);
      EXPECT_TRUE(cache.picture().rgba == overlayOnly(scene, zoom).rgba)
          << "frame " << frame << " zoom " << zoom;
    }
  }
}

}  // namespace
}  // namespace saturnchart
