// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay's layout and drawing on hand-made scenes: labels, edge arrows,
// compass, hidden list, state texts, help card, and where it may draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "overlay/help_card.h"
#include "overlay/label_placer.h"
#include "overlay/layout_key.h"
#include "overlay/overlay_drawing.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_picture.h"
#include "overlay/scene_fixture.h"
#include "overlay/text_colours.h"

namespace saturnchart {
namespace {

using testing::emptyChart;
using testing::kRgb;
using testing::show;
using testing::textIsDrawn;

const MoonLabel* labelOf(const testing::LaidOut& layout, int moon, LabelKind kind) {
  for (const MoonLabel& l : layout.labels)
    if (l.moon == moon && l.kind == kind) return &l;
  return nullptr;
}

double gapBetween(const OutRect& r, const OutPoint& p) {
  const double dx = std::max({double(r.x) - p.x, 0.0, p.x - r.right()});
  const double dy = std::max({double(r.y) - p.y, 0.0, p.y - r.bottom()});
  return std::hypot(dx, dy);
}

// Labels of one layout: inside the box, clear of each other and of the
// compass, each drawn whole in its colour.
void expectLabelsApart(const testing::LaidOut& layout, const RgbaImage& image) {
  for (size_t i = 0; i < layout.labels.size(); ++i) {
    const MoonLabel& a = layout.labels[i];
    EXPECT_TRUE(contains(layout.labelArea, a.box)) << a.text.text;
    EXPECT_FALSE(overlaps(a.box, layout.compass.box)) << a.text.text;
    EXPECT_TRUE(textIsDrawn(image, a.text));
    for (size_t j = i + 1; j < layout.labels.size(); ++j)
      EXPECT_FALSE(overlaps(a.box, layout.labels[j].box))
          << a.text.text << " and " << layout.labels[j].text.text;
  }
}

TEST(OverlayLabels, ALoneMoonIsLabelledBesideItsMarkerInItsColour) {
  for (int zoom : {1, 2, 3, 4, 6}) {
    OverlayScene scene = emptyChart();
    for (SceneMoon& moon : scene.moons) moon.place = MoonPlace::Behind;
    show(scene, 5, 300, 200);
    const testing::LaidOut layout(layOutOverlay(scene, zoom));
    const MoonLabel* label = labelOf(layout, 5, LabelKind::Moon);
    ASSERT_NE(label, nullptr) << zoom;
    EXPECT_EQ(label->text.text, "Titan");
    EXPECT_EQ(label->text.rgb, 0xFFFFFFu);  // white reads on black as it is
    EXPECT_FALSE(label->leader);
    const OutPoint marker{300.0 * zoom + (zoom - 1) / 2.0, 200.0 * zoom + (zoom - 1) / 2.0};
    ASSERT_EQ(layout.rings.size(), 1u);
    EXPECT_LE(gapBetween(label->box, marker), layout.rings[0].radius + 3 * layout.textScale)
        << zoom;
    const RgbaImage image = overlayOnly(scene, zoom);
    EXPECT_TRUE(textIsDrawn(image, label->text)) << zoom;
    // The ring: a few output pixels out from the marker, in the moon's colour;
    // the marker itself is left uncovered.
    const int r = layout.rings[0].radius;
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 4 + zoom + 2 * layout.textScale);
    const int cx = int(std::lround(marker.x)), cy = int(std::lround(marker.y));
    EXPECT_EQ(image.rgbAt(cx, cy - r), 0xFFFFFFu);
    EXPECT_EQ(image.rgbAt(cx - r, cy), 0xFFFFFFu);
    EXPECT_EQ(image.alphaAt(300 * zoom, 200 * zoom), 0);
  }
}

TEST(OverlayLabels, CrowdedMoonsGetStackedLabelsThatNeverOverlap) {
  struct Case {
    const char* what;
    int x0, y0;  // the crowd's first marker; the others follow close by
  } cases[] = {{"around Saturn", 400, 238},
               {"in the top-left corner", 192, 81},
               {"in the bottom-right corner", 619, 380},
               {"along the right edge", 619, 200}};
  for (const Case& c : cases) {
    for (int zoom : {1, 2, 4}) {
      OverlayScene scene = emptyChart();
      // Ten pixels apart: each ring apart at every zoom, every label too wide
      // to stand beside its marker.
      for (int m = 0; m < kSceneMoons; ++m)
        show(scene, m, std::min(639, c.x0 + (m % 3) * 10), std::min(400, c.y0 + (m / 3) * 10));
      scene.moons[4].shadowShown = true;
      scene.moons[4].shadowX = 416;
      scene.moons[4].shadowY = 240;
      const testing::LaidOut layout(layOutOverlay(scene, zoom));
      ASSERT_EQ(layout.labels.size(), size_t(kSceneMoons) + 1) << c.what << " zoom " << zoom;
      for (int m = 0; m < kSceneMoons; ++m)
        EXPECT_NE(labelOf(layout, m, LabelKind::Moon), nullptr) << m;
      const MoonLabel* shadow = labelOf(layout, 4, LabelKind::Shadow);
      ASSERT_NE(shadow, nullptr);
      EXPECT_EQ(shadow->text.text, "Rhea's shadow");
      int leaders = 0;
      for (const MoonLabel& l : layout.labels) leaders += l.leader;
      EXPECT_GE(leaders, 3) << c.what;
      const RgbaImage image = overlayOnly(scene, zoom);
      SCOPED_TRACE(std::string(c.what) + ", zoom " + std::to_string(zoom));
      expectLabelsApart(layout, image);
      // Each leader runs from its marker's ring to its label's box, and
      // reaches the box in the moon's colour (so tight a crowd may make
      // leaders cross on their way).
      for (const MoonLabel& l : layout.labels) {
        if (!l.leader) continue;
        EXPECT_LE(gapBetween(l.box, l.leaderTo), 1.0) << l.text.text;
        const SceneMoon& moon = scene.moons[size_t(l.moon)];
        const int mx = l.kind == LabelKind::Shadow ? moon.shadowX : moon.markerX;
        const int my = l.kind == LabelKind::Shadow ? moon.shadowY : moon.markerY;
        const double fromMarker = std::hypot(l.leaderFrom.x - (mx * zoom + (zoom - 1) / 2.0),
                                             l.leaderFrom.y - (my * zoom + (zoom - 1) / 2.0));
        EXPECT_NEAR(fromMarker, layout.rings[0].radius + 1, 0.01) << l.text.text;
        // The line's last pixel outside the label's halo.
        const double dx = l.leaderTo.x - l.leaderFrom.x, dy = l.leaderTo.y - l.leaderFrom.y;
        const int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
        for (int i = steps; i >= 0; --i) {
          const int x = int(std::lround(l.leaderFrom.x + dx * i / steps));
          const int y = int(std::lround(l.leaderFrom.y + dy * i / steps));
          if (overlaps(l.box, OutRect{x, y, 1, 1})) continue;
          EXPECT_EQ(image.rgbAt(x, y), l.text.rgb) << l.text.text;
          break;
        }
      }
    }
  }
}

// A placer kept from frame to frame (as the front ends keep it) places
// every frame's labels exactly as a fresh one: crowds that drift a pixel at
// a time around Saturn, into a corner and out of the box, with shadows and
// field stars coming and going.
TEST(OverlayLabels, AKeptPlacerPlacesEveryFrameAsAFreshOne) {
  std::mt19937 random(26);
  for (int zoom : {1, 4}) {
    for (const OutPoint start : {OutPoint{400, 236}, OutPoint{200, 90}, OutPoint{600, 300}}) {
      OverlayScene scene = emptyChart();
      for (int m = 0; m < kSceneMoons; ++m)
        show(scene, m, int(start.x) + 6 * (m % 3), int(start.y) + 5 * (m / 3));
      LabelPlacer kept;
      for (int frame = 0; frame < 60; ++frame) {
        for (int m = 0; m < kSceneMoons; ++m) {
          SceneMoon& moon = scene.moons[size_t(m)];
          if (random() % 3 != 0) continue;  // most frames move a moon not at all
          const int x = moon.markerX + int(random() % 3) - 1;
          const int y = moon.markerY + int(random() % 3) - 1;
          if (x < 192 || x > 638 || y < 81 || y > 399) {
            moon.place = MoonPlace::Outside;  // an edge arrow
            moon.x = x < 192 ? -300.0 - m : 900.0 + m;
            moon.distanceArcsec += 1;
          } else {
            show(scene, m, x, y);
          }
        }
        scene.moons[size_t(frame / 10 % kSceneMoons)].shadowShown = frame % 7 < 4;
        scene.moons[size_t(frame / 10 % kSceneMoons)].shadowX = 410 + frame % 5;
        scene.moons[size_t(frame / 10 % kSceneMoons)].shadowY = 238;
        scene.stars.clear();
        if (frame % 20 < 12)
          scene.stars.push_back(SceneStar{start.x + 8 + frame % 6, start.y + 4, 6.5});
        ASSERT_EQ(layoutKey(layOutOverlay(scene, zoom, kept)),
                  layoutKey(layOutOverlay(scene, zoom)))
            << "zoom " << zoom << " from " << start.x << "," << start.y << ", frame " << frame;
      }
    }
  }
}

// A layouter kept from frame to frame writes each frame's pieces over the
// last one's: every frame its layout is, piece for piece, a fresh one's, and
// it says it is unchanged only when it draws what the frame before drew.
// Texts grow and shrink (hidden moons, edge distances, pairs, the pace,
// messages, the help card), crowds form and part, night and sizes change.
TEST(OverlayLabels, AKeptLayouterLaysOutEveryFrameAsAFreshOne) {
  std::mt19937 random(2026);
  for (int zoom : {1, 2, 4}) {
    OverlayScene scene = emptyChart();
    for (int m = 0; m < kSceneMoons; ++m) show(scene, m, 400 + 7 * (m % 3), 230 + 6 * (m / 3));
    OverlayLayouter kept;
    std::string last;
    int unchanged = 0;
    for (int frame = 0; frame < 200; ++frame) {
      for (int m = 0; m < kSceneMoons; ++m) {
        SceneMoon& moon = scene.moons[size_t(m)];
        moon.westArcsec += 0.05 * m;
        if (random() % 4 != 0) continue;
        const int pick = int(random() % 12);
        if (pick == 0) {
          moon.place = random() % 2 ? MoonPlace::Behind : MoonPlace::InShadow;
        } else if (pick == 1) {
          moon.place = MoonPlace::Outside;
          moon.x = random() % 2 ? -400.0 - m : 1000.0 + m;
          moon.distanceArcsec = random() % 2 ? 95.4 : 12345.6;
        } else {
          show(scene, m, std::clamp(moon.markerX + int(random() % 5) - 2, 192, 638),
               std::clamp(moon.markerY + int(random() % 5) - 2, 81, 399));
        }
      }
      scene.moons[size_t(frame / 9 % kSceneMoons)].shadowShown = frame % 5 < 3;
      scene.moons[size_t(frame / 9 % kSceneMoons)].shadowX = 405 + frame % 9;
      scene.moons[size_t(frame / 9 % kSceneMoons)].shadowY = 240;
      scene.stars.clear();
      if (frame % 30 < 18) scene.stars.push_back(SceneStar{404.0 + frame % 4, 236, 6.5});
      scene.paused = frame % 40 > 30;
      scene.stepSeconds = frame % 50 < 25 ? 60 : -3600;
      scene.message = frame % 60 < 20   ? ""
                      : frame % 60 < 40 ? "Saved a rather long file name.png"
                                        : "ok";
      scene.helpCard = frame % 70 > 60 ? windowHelpCard() : std::vector<std::string>{};
      scene.night = frame % 45 > 35;
      scene.labelSize = 1 + frame / 67;
      // Frames that change nothing, for the unchanged layout.
      const int repeats = frame % 3 == 0 ? 2 : 1;
      for (int r = 0; r < repeats; ++r) {
        const OverlayLayout fresh = layOutOverlay(scene, zoom);
        const OverlayLayout& layout = kept.layOut(scene, zoom);
        SCOPED_TRACE("zoom " + std::to_string(zoom) + ", frame " + std::to_string(frame));
        ASSERT_TRUE(layout.pieces == fresh.pieces);
        const std::string key = layoutKey(layout);
        ASSERT_EQ(key, layoutKey(fresh));
        if (kept.unchanged()) {
          ASSERT_EQ(key, last);
          ++unchanged;
        } else if (r == 1) {
          ADD_FAILURE() << "a frame the same as the one before is not unchanged";
        }
        last = key;
      }
    }
    EXPECT_GT(unchanged, 60) << zoom;
  }
}

// A pair's separation kept by a layouter reads as the fresh layout writes
// it, through ties and near ties of the last digit (0.15, 0.25, ... and
// their neighbours), growing and shrinking.
TEST(OverlayLabels, AKeptPairSeparationReadsAsAFreshOne) {
  OverlayScene scene = emptyChart();
  show(scene, 1, 300, 200);
  show(scene, 2, 302, 201);
  OverlayLayouter kept;
  for (int i = 0; i < 200; ++i) {
    const int k = i < 100 ? i : 200 - i;
    scene.moons[1].westArcsec = k * 0.05 + (i % 3 == 0 ? 1e-9 : i % 3 == 1 ? -1e-12 : 0);
    const std::string fresh = layoutKey(layOutOverlay(scene, 2));
    ASSERT_EQ(layoutKey(kept.layOut(scene, 2)), fresh) << i;
  }
  const testing::LaidOut layout(layOutOverlay(scene, 2));
  EXPECT_TRUE(labelOf(layout, 1, LabelKind::Moon)->text.text.find("Enceladus-Tethys") == 0);
}

// The altitudes' and a star label's kept texts read as the fresh layout
// writes them when a number turns from 0 to -0 (%.1f writes "-0.0"), and
// back.
TEST(OverlayLabels, KeptTextsReadAsFreshOnesThroughASignedZero) {
  OverlayScene scene = emptyChart();
  show(scene, 5, 300, 200);
  scene.stars.push_back(SceneStar{302, 200, 0.0});
  scene.altitudesShown = true;
  OverlayLayouter kept;
  for (double zero : {0.0, -0.0, 0.0, -0.0}) {
    scene.saturnAltitudeDeg = zero;
    scene.sunAltitudeDeg = -zero;
    scene.stars[0].v = zero;
    const OverlayLayout fresh = layOutOverlay(scene, 2);
    ASSERT_TRUE(kept.layOut(scene, 2).pieces == fresh.pieces) << std::signbit(zero);
  }
  const std::string key = layoutKey(layOutOverlay(scene, 2));
  EXPECT_NE(key.find("Saturn alt -0.0 deg, Sun alt 0.0 deg"), std::string::npos);
  EXPECT_NE(key.find("star -0.0"), std::string::npos);
}

TEST(OverlayArrows, TheEdgeArrowOfAMoonOutsideTheBoxPointsToIt) {
  struct Case {
    double x, y;  // the moon, emulated pixels
    const char* edge;
  } cases[] = {{169.4, 236.8, "left"}, {-3000, 250, "left"}, {1226, 452, "bottom"},
               {900, 240, "right"},    {416, -500, "top"},   {-400, -400, "top-left"},
               {700, 420, "bottom"},   {2000, 1000, "right"}};
  for (const Case& c : cases) {
    OverlayScene scene = emptyChart();
    for (int m = 0; m < kSceneMoons; ++m)
      if (m != 5) scene.moons[size_t(m)].place = MoonPlace::Behind;
    scene.moons[5].x = c.x;
    scene.moons[5].y = c.y;
    scene.moons[5].distanceArcsec = 185.4;
    const int zoom = 2;
    const testing::LaidOut layout(layOutOverlay(scene, zoom));
    ASSERT_EQ(layout.arrows.size(), 1u) << c.edge;
    const EdgeArrow& a = layout.arrows[0];
    // Along the line from Saturn's centre to the moon.
    const double dx = c.x - 416, dy = c.y - 240, d = std::hypot(dx, dy);
    EXPECT_NEAR(a.directionX, dx / d, 1e-12) << c.edge;
    EXPECT_NEAR(a.directionY, dy / d, 1e-12) << c.edge;
    // The tip is the corner furthest toward the moon, at the box's edge.
    const OutPoint base{(a.baseLeft.x + a.baseRight.x) / 2, (a.baseLeft.y + a.baseRight.y) / 2};
    const double along = (a.tip.x - base.x) * dx / d + (a.tip.y - base.y) * dy / d;
    EXPECT_GT(along, 8) << c.edge;
    const OutRect& area = layout.labelArea;
    const double edgeGap = std::min(
        {a.tip.x - area.x, area.right() - a.tip.x, a.tip.y - area.y, area.bottom() - a.tip.y});
    EXPECT_GE(edgeGap, 0) << c.edge;
    EXPECT_LE(edgeGap, 4) << c.edge;
    // Drawn in the moon's colour, its label beside it.
    const RgbaImage image = overlayOnly(scene, zoom);
    const int tx = int(std::lround(a.tip.x * 0.8 + base.x * 0.2));
    const int ty = int(std::lround(a.tip.y * 0.8 + base.y * 0.2));
    EXPECT_EQ(image.rgbAt(tx, ty), 0xFFFFFFu) << c.edge;
    const MoonLabel* label = labelOf(layout, 5, LabelKind::Edge);
    ASSERT_NE(label, nullptr) << c.edge;
    EXPECT_EQ(label->text.text, "Titan 185\"");
    EXPECT_TRUE(textIsDrawn(image, label->text)) << c.edge;
    EXPECT_LE(gapBetween(label->box, a.tip), 40) << c.edge;
  }
}

// Where one character is drawn in one colour at font pixel size 1: the
// top-left corners at which all its glyph pixels have that colour.
std::vector<OutPoint> findGlyph(const RgbaImage& image, unsigned char c, uint32_t rgb) {
  std::vector<std::pair<int, int>> on;
  for (int gy = 0; gy < 16; ++gy)
    for (int gx = 0; gx < 8; ++gx)
      if (kFont8x16[c][gy] & (0x80 >> gx)) on.emplace_back(gx, gy);
  std::vector<OutPoint> found;
  for (int y = 0; y + 16 <= image.height; ++y)
    for (int x = 0; x + 8 <= image.width; ++x) {
      bool all = true;
      for (const auto& [gx, gy] : on)
        if (image.rgbAt(x + gx, y + gy) != rgb) {
          all = false;
          break;
        }
      if (all) found.push_back(OutPoint{double(x), double(y)});
    }
  return found;
}

TEST(OverlayCompass, NorthAndEastAreTrueForNorthUpSouthUpAndMirrored) {
  struct Case {
    bool southUp, mirrored;
    bool northAbove, eastLeft;  // against the compass's middle
  } cases[] = {{false, false, true, true},
               {true, false, false, false},
               {false, true, true, false},
               {true, true, false, true}};
  for (const Case& c : cases) {
    OverlayScene scene = emptyChart();
    for (SceneMoon& moon : scene.moons) moon.place = MoonPlace::Behind;
    scene.southUp = c.southUp;
    scene.mirrored = c.mirrored;
    const RgbaImage image = overlayOnly(scene, 2);
    const std::vector<OutPoint> n = findGlyph(image, 'N', kOverlayAmber);
    const std::vector<OutPoint> e = findGlyph(image, 'E', kOverlayAmber);
    ASSERT_EQ(n.size(), 1u);
    ASSERT_EQ(e.size(), 1u);
    // The arrows meet where N's column crosses E's row.
    const double middleX = n[0].x, middleY = e[0].y;
    EXPECT_EQ(n[0].y < middleY, c.northAbove) << c.southUp << c.mirrored;
    EXPECT_EQ(e[0].x < middleX, c.eastLeft) << c.southUp << c.mirrored;
    // The arrows run from the middle toward the letters, in amber.
    const int mx = int(middleX) + 4, my = int(middleY) + 8;
    const int ny = c.northAbove ? my - 10 : my + 10;
    const int ex = c.eastLeft ? mx - 10 : mx + 10;
    EXPECT_EQ(image.rgbAt(mx, ny), kOverlayAmber);
    EXPECT_EQ(image.rgbAt(ex, my), kOverlayAmber);
    // In the top-right corner of the box.
    EXPECT_GT(middleX, 1100);
    EXPECT_LT(middleY, 260);
  }
}

TEST(OverlayHidden, HiddenMoonsAreListedAlongTheBoxsBottomEdge) {
  OverlayScene scene = emptyChart();
  scene.moons[0].place = MoonPlace::Behind;
  scene.moons[3].place = MoonPlace::InShadow;
  for (int zoom : {1, 2, 4}) {
    const testing::LaidOut layout(layOutOverlay(scene, zoom));
    const RgbaImage image = overlayOnly(scene, zoom);
    int found = 0;
    for (const OverlayText& t : layout.texts) {
      if (t.text != "Mimas behind Saturn" && t.text != "Dione in Saturn's shadow") continue;
      ++found;
      EXPECT_EQ(t.rgb, readableOnBlack(t.text[0] == 'M' ? kRgb[0] : kRgb[3]));
      EXPECT_TRUE(textIsDrawn(image, t));
      EXPECT_GE(t.y, layout.labelArea.bottom() - 24 * layout.textScale) << zoom;
      EXPECT_LE(t.y + t.height(), layout.labelArea.bottom()) << zoom;
    }
    EXPECT_EQ(found, 2) << zoom;
  }
}

TEST(OverlayState, PauseBackwardsRealTimeAndPaceAreSaid) {
  struct Case {
    bool paused, realTime;
    double step, rate;
    std::vector<std::string> texts;
  } cases[] = {
      {false, false, 60, 60, {"1 step = 60 s, 60 steps/s: 1 hour of sky per second"}},
      {true, false, 60, 60, {"PAUSED - any key goes on"}},
      {false,
       false,
       -120,
       60,
       {"time runs backwards", "1 step = 2 min, 60 steps/s: 2 hours of sky per second"}},
      {false, true, 1.0 / 60, 60, {"REAL TIME", "the chart follows the system clock"}},
  };
  for (const Case& c : cases) {
    OverlayScene scene = emptyChart();
    scene.paused = c.paused;
    scene.realTime = c.realTime;
    scene.stepSeconds = c.step;
    scene.stepsPerSecond = c.rate;
    const testing::LaidOut layout(layOutOverlay(scene, 2));
    const RgbaImage image = overlayOnly(scene, 2);
    for (const std::string& want : c.texts) {
      const OverlayText* text = nullptr;
      for (const OverlayText& t : layout.texts)
        if (t.text == want) text = &t;
      ASSERT_NE(text, nullptr) << want;
      EXPECT_TRUE(textIsDrawn(image, *text));
    }
    bool backwards = false;
    for (const OverlayText& t : layout.texts) backwards |= t.text == "time runs backwards";
    EXPECT_EQ(backwards, c.step < 0 && !c.realTime);
  }
}

TEST(OverlayBounds, DrawsOnlyInsideTheFieldBoxAndTheEmptyRowsBelowIt) {
  OverlayScene scene = emptyChart();
  for (int m = 0; m < 5; ++m) show(scene, m, 195 + m * 100, 85 + m * 70);
  scene.moons[5].x = 169;
  scene.moons[6].place = MoonPlace::Behind;
  scene.moons[7].x = 2000;
  scene.moons[7].y = 900;
  scene.moons[8].place = MoonPlace::InShadow;
  scene.paused = true;
  scene.realTime = true;
  scene.message = "Saved saturnchart-20261224-190000.png";
  scene.keyHint = "F1 help";
  scene.helpCard = {"Keys", "a line of the card that is rather long for it"};
  for (int zoom = 1; zoom <= 5; ++zoom) {
    const testing::LaidOut layout(layOutOverlay(scene, zoom));
    // Box 191..639 x 80..400, text row 26 below its bottom line and row 29
    // below the key help, from x 191: emulated pixels times the zoom.
    ASSERT_EQ(layout.allowed.size(), 3u);
    const int expected[3][4] = {{191, 80, 639, 400}, {191, 401, 639, 415}, {191, 448, 639, 463}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(layout.allowed[size_t(i)].x, expected[i][0] * zoom);
      EXPECT_EQ(layout.allowed[size_t(i)].y, expected[i][1] * zoom);
      EXPECT_EQ(layout.allowed[size_t(i)].right(), (expected[i][2] + 1) * zoom - 1);
      EXPECT_EQ(layout.allowed[size_t(i)].bottom(), (expected[i][3] + 1) * zoom - 1);
    }
    const RgbaImage image = overlayOnly(scene, zoom);
    int drawn = 0, stray = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        if (image.alphaAt(x, y) == 0) continue;
        ++drawn;
        const int ex = x / zoom, ey = y / zoom;
        const bool inBox = ex >= 191 && ey >= 80 && ey <= 400;
        const bool inRow26 = ex >= 191 && ey >= 401 && ey <= 415;
        const bool inRow29 = ex >= 191 && ey >= 448 && ey <= 463;
        stray += !(inBox || inRow26 || inRow29);
      }
    EXPECT_GT(drawn, 1000) << zoom;
    EXPECT_EQ(stray, 0) << zoom;
  }
}

TEST(OverlayCard, TheHelpCardShowsItsLinesOverTheBox) {
  OverlayScene scene = emptyChart();
  scene.helpCard = {"Keys of the chart", "ESC  a new date", "", "F1   this card on and off"};
  const testing::LaidOut layout(layOutOverlay(scene, 2));
  ASSERT_TRUE(layout.cardShown);
  EXPECT_TRUE(contains(layout.labelArea, layout.card.box));
  const RgbaImage image = overlayOnly(scene, 2);
  ASSERT_EQ(layout.card.lines.size(), 4u);
  for (const OverlayText& line : layout.card.lines) EXPECT_TRUE(textIsDrawn(image, line));
  EXPECT_EQ(
      image.rgbAt(layout.card.box.x + layout.card.box.width / 2, layout.card.box.bottom() - 3),
      kCardBackground);
}

TEST(OverlayCard, TheWindowsHelpCardShowsEveryLineAtEveryZoom) {
  // At zoom 1 the box has room for 16 of its lines: the card then covers the
  // screen; from zoom 2 it stays over the box.
  OverlayScene scene = emptyChart();
  scene.helpCard = windowHelpCard();
  for (int zoom = 1; zoom <= 5; ++zoom) {
    const testing::LaidOut layout(layOutOverlay(scene, zoom));
    ASSERT_TRUE(layout.cardShown) << zoom;
    EXPECT_EQ(layout.card.lines.size(), scene.helpCard.size()) << zoom;
    const OutRect screen{0, 0, 640 * zoom, 480 * zoom};
    EXPECT_TRUE(contains(zoom == 1 ? screen : layout.labelArea, layout.card.box)) << zoom;
    const RgbaImage image = overlayOnly(scene, zoom);
    EXPECT_TRUE(textIsDrawn(image, layout.card.lines.back())) << zoom;
  }
}

TEST(OverlayBounds, WithoutAChartOnlyTheMessageAndCardAreDrawn) {
  OverlayScene scene = emptyChart();
  scene.chartShown = false;
  scene.paused = true;
  scene.keyHint = "F1 help";
  scene.message = "Saved x.png";
  const testing::LaidOut layout(layOutOverlay(scene, 2));
  EXPECT_TRUE(layout.labels.empty());
  EXPECT_TRUE(layout.rings.empty());
  EXPECT_TRUE(layout.arrows.empty());
  EXPECT_FALSE(layout.compassShown);
  ASSERT_EQ(layout.texts.size(), 1u);
  EXPECT_EQ(layout.texts[0].text, "Saved x.png");
}

TEST(OverlayBounds, LabelsOffLeaveTheMessageOnly) {
  OverlayScene scene = emptyChart();
  show(scene, 2, 300, 300);
  scene.labels = false;
  scene.paused = true;
  scene.keyHint = "F1 help";
  scene.message = "Saved x.png";
  const testing::LaidOut layout(layOutOverlay(scene, 2));
  EXPECT_TRUE(layout.labels.empty());
  EXPECT_TRUE(layout.rings.empty());
  EXPECT_FALSE(layout.compassShown);
  ASSERT_EQ(layout.texts.size(), 1u);
}

}  // namespace
}  // namespace saturnchart

namespace saturnchart {
namespace {

// The window redraws its overlay only when the layout's key changes.
TEST(OverlayKey, ChangesExactlyWhenWhatIsDrawnChanges) {
  OverlayScene scene = testing::emptyChart();
  testing::show(scene, 2, 300, 200);
  scene.moons[5].x = 169.25;
  scene.moons[5].y = 236.5;
  const std::string key = layoutKey(layOutOverlay(scene, 2));
  EXPECT_EQ(layoutKey(layOutOverlay(scene, 2)), key);
  OverlayScene nudged = scene;  // Titan outside, a hundredth of a pixel further
  nudged.moons[5].x += 0.01;
  EXPECT_EQ(layoutKey(layOutOverlay(nudged, 2)), key);
  struct Change {
    const char* what;
    void (*apply)(OverlayScene&);
  } changes[] = {
      {"a marker a pixel on", [](OverlayScene& s) { s.moons[2].markerX += 1; }},
      {"an edge distance", [](OverlayScene& s) { s.moons[5].distanceArcsec += 1; }},
      {"paused", [](OverlayScene& s) { s.paused = true; }},
      {"a message", [](OverlayScene& s) { s.message = "Saved x.png"; }},
      {"the labels off", [](OverlayScene& s) { s.labels = false; }},
      {"south up", [](OverlayScene& s) { s.southUp = true; }},
  };
  for (const Change& c : changes) {
    OverlayScene changed = scene;
    c.apply(changed);
    EXPECT_NE(layoutKey(layOutOverlay(changed, 2)), key) << c.what;
  }
  EXPECT_NE(layoutKey(layOutOverlay(scene, 3)), key) << "another zoom";
}

}  // namespace
}  // namespace saturnchart
