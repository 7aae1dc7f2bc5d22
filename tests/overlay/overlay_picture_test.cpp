// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay over real charts: tonight's moons all named, a crowded date,
// the compass of each orientation, and the screen under the overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "chart/step_altitudes.h"
#include "ephemeris/site_altitudes.h"
#include "overlay/chart_run.h"
#include "overlay/chart_scene.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_picture.h"
#include "overlay/scene_fixture.h"
#include "overlay/text_colours.h"

namespace saturnchart {
namespace {

using testing::ChartStart;
using testing::runChartTo;
using testing::textIsDrawn;

TEST(OverlayChart, TonightEveryMoonIsNamedOnTheChartAtTheEdgeOrInTheHiddenList) {
  const auto run = runChartTo(ChartStart{});
  ASSERT_NE(run, nullptr);
  const OverlayScene scene = chartScene(run->state, true);
  // 2026-12-24 19:02 UT: Mimas behind Saturn, Titan just left of the box.
  EXPECT_EQ(scene.moons[0].place, MoonPlace::Behind);
  EXPECT_EQ(scene.moons[5].place, MoonPlace::Outside);
  EXPECT_LT(scene.moons[5].x, 191);
  EXPECT_GT(scene.moons[5].x, 150);
  const int zoom = 2;
  const testing::LaidOut layout(layOutOverlay(scene, zoom));
  const RgbaImage picture = screenWithOverlay(run->platform.screen, scene, zoom);
  std::set<int> named;
  for (int m = 0; m < kSceneMoons; ++m) {
    const SceneMoon& moon = scene.moons[size_t(m)];
    const PixelPosition marker = run->state.markers.moon[m].moonCur;
    if (moon.place == MoonPlace::Shown) {
      // Its marker is on the screen in its colour, ringed, with its name.
      EXPECT_EQ(kPalette[readPixel(run->platform.screen, marker.x, marker.y)], moon.rgb) << m;
      for (const MoonLabel& l : layout.labels) {
        if (l.moon != m || l.kind != LabelKind::Moon) continue;
        named.insert(m);
        EXPECT_EQ(l.text.text, moon.name);
        EXPECT_TRUE(textIsDrawn(picture, l.text));
        const OutPoint centre{marker.x * 2 + 0.5, marker.y * 2 + 0.5};
        const OutPoint near =
            l.leader ? l.leaderFrom
                     : OutPoint{std::clamp(centre.x, double(l.box.x), double(l.box.right())),
                                std::clamp(centre.y, double(l.box.y), double(l.box.bottom()))};
        EXPECT_LE(std::hypot(near.x - centre.x, near.y - centre.y), 12) << moon.name;
      }
    } else if (moon.place == MoonPlace::Outside) {
      for (const MoonLabel& l : layout.labels)
        if (l.moon == m && l.kind == LabelKind::Edge) {
          named.insert(m);
          EXPECT_EQ(l.text.text.rfind(moon.name + " ", 0), 0u) << l.text.text;
          EXPECT_TRUE(textIsDrawn(picture, l.text));
        }
    } else {
      for (const OverlayText& t : layout.texts)
        if (t.text.rfind(moon.name + (moon.place == MoonPlace::Behind ? " behind" : " in"), 0) ==
            0) {
          named.insert(m);
          EXPECT_TRUE(textIsDrawn(picture, t));
        }
    }
  }
  EXPECT_EQ(named.size(), size_t(kSceneMoons));
  // Titan's arrow at the left edge, level with Titan.
  bool titanArrow = false;
  for (const EdgeArrow& a : layout.arrows)
    if (a.moon == 5) {
      titanArrow = true;
      EXPECT_LT(a.tip.x, 191 * 2 + 8);
      EXPECT_NEAR(a.tip.y / 2,
                  240 + (scene.moons[5].y - 240) * (191 - 416.0) / (scene.moons[5].x - 416), 3);
    }
  EXPECT_TRUE(titanArrow);
}

TEST(OverlayChart, OnACrowdedDateNoTwoLabelBoxesOverlap) {
  // 2026-12-18 14:30 UT: Mimas, Enceladus, Dione and Rhea within 35 pixels
  // left of Saturn's centre, Tethys 18 pixels right of it.
  ChartStart start;
  start.julianDay = 2461393.1041666665;
  start.steps = 3;
  const auto run = runChartTo(start);
  ASSERT_NE(run, nullptr);
  const OverlayScene scene = chartScene(run->state, true);
  int nearGlobe = 0;
  for (const SceneMoon& moon : scene.moons)
    nearGlobe += moon.place == MoonPlace::Shown && std::fabs(moon.markerX - 416) < 40;
  EXPECT_GE(nearGlobe, 4);
  for (int zoom : {1, 2, 3, 4}) {
    const testing::LaidOut layout(layOutOverlay(scene, zoom));
    const RgbaImage picture = screenWithOverlay(run->platform.screen, scene, zoom);
    int moonLabels = 0;
    for (size_t i = 0; i < layout.labels.size(); ++i) {
      const MoonLabel& a = layout.labels[i];
      moonLabels += a.kind == LabelKind::Moon;
      EXPECT_TRUE(contains(layout.labelArea, a.box)) << a.text.text;
      EXPECT_TRUE(textIsDrawn(picture, a.text)) << zoom;
      for (size_t j = i + 1; j < layout.labels.size(); ++j)
        EXPECT_FALSE(overlaps(a.box, layout.labels[j].box))
            << a.text.text << " and " << layout.labels[j].text.text << " at zoom " << zoom;
    }
    int shown = 0;
    for (const SceneMoon& moon : scene.moons) shown += moon.place == MoonPlace::Shown;
    EXPECT_EQ(moonLabels, shown) << zoom;
    // Where moons crowd as they do on a real date, the leaders run clear of
    // the other labels, drawn in their moon's colour all along.
    int leaders = 0;
    for (const MoonLabel& l : layout.labels) {
      if (!l.leader) continue;
      ++leaders;
      // The line's pixels: one per step along its longer extent.
      const double dx = l.leaderTo.x - l.leaderFrom.x, dy = l.leaderTo.y - l.leaderFrom.y;
      const int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
      for (int i = 0; i <= steps; ++i) {
        const double s = double(i) / steps;
        const int x = int(std::lround(l.leaderFrom.x + (l.leaderTo.x - l.leaderFrom.x) * s));
        const int y = int(std::lround(l.leaderFrom.y + (l.leaderTo.y - l.leaderFrom.y) * s));
        if (overlaps(l.box, OutRect{x, y, 1, 1})) continue;  // its end, under its own halo
        for (const MoonLabel& other : layout.labels)
          EXPECT_FALSE(&other != &l && overlaps(other.box, OutRect{x, y, 1, 1}))
              << l.text.text << " runs under " << other.text.text;
        EXPECT_EQ(picture.rgbAt(x, y), l.text.rgb) << l.text.text << " at zoom " << zoom;
      }
    }
    EXPECT_GE(leaders, 1) << zoom;
  }
}

TEST(OverlayChart, ShadowsOnTheGlobeAreLabelled) {
  // 2026-12-20 14:00 UT: Mimas and Enceladus in transit, their shadows on
  // the globe.
  ChartStart start;
  start.julianDay = 2461395.0833333335;
  const auto run = runChartTo(start);
  ASSERT_NE(run, nullptr);
  const OverlayScene scene = chartScene(run->state, true);
  const testing::LaidOut layout(layOutOverlay(scene, 2));
  const RgbaImage picture = screenWithOverlay(run->platform.screen, scene, 2);
  for (int m : {0, 1}) {
    const SceneMoon& moon = scene.moons[size_t(m)];
    ASSERT_TRUE(moon.shadowShown) << moon.name;
    // The shadow's marker is black on the globe, ringed in the moon's colour.
    const PixelPosition p = run->state.markers.moon[m].shadowCur;
    EXPECT_EQ(readPixel(run->platform.screen, p.x, p.y), 0);
    EXPECT_EQ(moon.shadowX, p.x);
    bool labelled = false;
    for (const MoonLabel& l : layout.labels) {
      if (l.moon != m || l.kind != LabelKind::Shadow) continue;
      labelled = true;
      EXPECT_EQ(l.text.text, moon.name + "'s shadow");
      EXPECT_EQ(l.text.rgb, readableOnBlack(moon.rgb));
      EXPECT_TRUE(textIsDrawn(picture, l.text));
    }
    EXPECT_TRUE(labelled) << moon.name;
  }
}

TEST(OverlayChart, TheCompassFollowsNorthUpSouthUpAndTheMirror) {
  struct Case {
    bool southUp, mirror;
    double northSign, eastSign;  // output y of north, x of east, from the compass's middle
  } cases[] = {
      {false, false, -1, -1}, {true, false, 1, 1}, {false, true, -1, 1}, {true, true, 1, -1}};
  for (const Case& c : cases) {
    ChartStart start;
    start.southUp = c.southUp;
    start.mirror = c.mirror;
    const auto run = runChartTo(start);
    ASSERT_NE(run, nullptr);
    const OverlayScene scene = chartScene(run->state, true);
    const testing::LaidOut layout(layOutOverlay(scene, 2));
    ASSERT_TRUE(layout.compassShown);
    const Compass& k = layout.compass;
    EXPECT_EQ((k.northTip.y - k.origin.y) * c.northSign > 0, true);
    EXPECT_EQ(k.northTip.x, k.origin.x);
    EXPECT_EQ((k.eastTip.x - k.origin.x) * c.eastSign > 0, true);
    EXPECT_EQ(k.eastTip.y, k.origin.y);
    // The chart agrees: the moons' offsets west (u) and north (v) land on
    // the side of the screen the compass names.
    const PixelPosition p = run->state.markers.moon[2].moonCur;  // Tethys, in the box
    ASSERT_FALSE(p.x == 0 && p.y == 0);
    const double west = run->state.moons[2].moonU * (c.southUp ? -1 : 1);
    EXPECT_EQ((p.x - 416) * c.eastSign<0, west> 0) << "west is away from east";
    const RgbaImage picture = screenWithOverlay(run->platform.screen, scene, 2);
    EXPECT_TRUE(textIsDrawn(picture, k.north));
    EXPECT_TRUE(textIsDrawn(picture, k.east));
  }
}

TEST(OverlayChart, TheScreenUnderTheOverlayIsUnchanged) {
  const auto run = runChartTo(ChartStart{});
  ASSERT_NE(run, nullptr);
  const Screen before = run->platform.screen;
  OverlayScene scene = chartScene(run->state, true);
  scene.paused = true;
  scene.message = "Saved saturnchart-20261224-190000.png";
  for (int zoom : {1, 2, 3}) {
    const RgbaImage plain = scaledScreen(run->platform.screen, zoom);
    const RgbaImage over = overlayOnly(scene, zoom);
    const RgbaImage both = screenWithOverlay(run->platform.screen, scene, zoom);
    ASSERT_EQ(plain.width, 640 * zoom);
    ASSERT_EQ(plain.height, 480 * zoom);
    int covered = 0;
    for (int y = 0; y < plain.height; ++y)
      for (int x = 0; x < plain.width; ++x) {
        // The scaled screen: each emulated pixel a zoom x zoom block.
        const uint32_t screenRgb =
            kPalette[run->platform.screen.pixels[size_t(y / zoom) * 640 + size_t(x / zoom)]];
        ASSERT_EQ(plain.rgbAt(x, y), screenRgb);
        if (over.alphaAt(x, y) == 0) {
          ASSERT_EQ(both.rgbAt(x, y), screenRgb) << x << "," << y;
        } else {
          ++covered;
          ASSERT_EQ(both.rgbAt(x, y), over.rgbAt(x, y));
        }
      }
    EXPECT_GT(covered, 0);
  }
  EXPECT_EQ(before.pixels, run->platform.screen.pixels);
  EXPECT_EQ(before.text, run->platform.screen.text);
}

// The altitudes come with every step, at its instant, through the state's
// ephemeris cache, within the years the ephemeris holds for them.
TEST(OverlayChart, TheStepKeepsTheSitesAltitudes) {
  const ObserverSite lisbon{38.72, -9.14, 0};
  struct Case {
    const char* what;
    double julianDay;
    bool siteGiven;
    bool known;
    bool wanted = true;
  };
  const Case cases[] = {
      {"tonight", 2461399.2916666665, true, true},
      {"no site", 2461399.2916666665, false, false},
      {"no overlay wants them", 2461399.2916666665, true, false, false},
      {"the first day of the span", kSiteAltitudesFirstJulianDay, true, true},
      {"before the span", kSiteAltitudesFirstJulianDay - 1, true, false},
      {"after the span", kSiteAltitudesLastJulianDay + 1, true, false},
  };
  for (const Case& c : cases) {
    ChartStart start;
    start.julianDay = c.julianDay;
    start.siteGiven = c.siteGiven;
    start.altitudesWanted = c.wanted;
    start.site = lisbon;
    start.steps = 30;
    const auto run = runChartTo(start);
    ASSERT_NE(run, nullptr) << c.what;
    const ProgramState& state = run->state;
    EXPECT_EQ(state.altitudesKnown, c.known) << c.what;
    const OverlayScene scene = chartScene(state, true);
    EXPECT_EQ(scene.altitudesShown, c.known) << c.what;
    EXPECT_FALSE(chartScene(state, false).altitudesShown) << c.what << ", the dialogue";
    if (!c.known) continue;
    const SiteAltitudes direct = siteAltitudes(state.julianDay, lisbon, nullptr);
    EXPECT_NEAR(scene.saturnAltitudeDeg, direct.saturn, 1e-6) << c.what;
    EXPECT_NEAR(scene.sunAltitudeDeg, direct.sun, 1e-6) << c.what;
  }
}

// With an observer's site the overlay says how high Saturn and the Sun stand
// there at the chart's instant; without one it says nothing of them.
TEST(OverlayChart, WithASiteSaturnsAndTheSunsAltitudesAreShown) {
  const auto run = runChartTo(ChartStart{});
  ASSERT_NE(run, nullptr);
  const auto altitudeText = [](const testing::LaidOut& layout) -> const OverlayText* {
    for (const OverlayText& t : layout.texts)
      if (t.text.rfind("Saturn ", 0) == 0) return &t;
    return nullptr;
  };
  EXPECT_EQ(altitudeText(testing::LaidOut(layOutOverlay(chartScene(run->state, true), 2))),
            nullptr);

  run->state.siteGiven = true;
  run->state.site = ObserverSite{38.72, -9.14, 0};  // Lisbon
  computeStepAltitudes(run->state);                 // as every step does
  const OverlayScene scene = chartScene(run->state, true);
  ASSERT_TRUE(scene.altitudesShown);
  const SiteAltitudes expected = siteAltitudes(run->state.julianDay, run->state.site, nullptr);
  EXPECT_NEAR(scene.saturnAltitudeDeg, expected.saturn, 1e-6);
  EXPECT_NEAR(scene.sunAltitudeDeg, expected.sun, 1e-6);
  // 19:02 UT on 2026 December 24 in Lisbon: Saturn in the south-west, the Sun set.
  EXPECT_GT(scene.saturnAltitudeDeg, 20);
  EXPECT_LT(scene.sunAltitudeDeg, -18);
  const testing::LaidOut layout(layOutOverlay(scene, 2));
  const OverlayText* text = altitudeText(layout);
  ASSERT_NE(text, nullptr);
  char want[64];
  std::snprintf(want, sizeof want, "Saturn alt %.1f deg, Sun alt %.1f deg", scene.saturnAltitudeDeg,
                scene.sunAltitudeDeg);
  EXPECT_EQ(text->text, want);
  EXPECT_TRUE(textIsDrawn(overlayOnly(scene, 2), *text));
  // Inside the field box's width, right of the pace.
  EXPECT_LE(text->x + text->width(), (scene.field.right + 1) * 2);
}

}  // namespace
}  // namespace saturnchart
