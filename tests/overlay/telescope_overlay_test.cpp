// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay at the telescope: right from the first step, the model and
// the local time, the zenith, close pairs, pointed edge arrows, readable
// labels, the label size and the night mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "display/night_colours.h"
#include "display/screen.h"
#include "overlay/chart_run.h"
#include "overlay/chart_scene.h"
#include "overlay/local_clock.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_picture.h"
#include "overlay/pace_text.h"
#include "overlay/scene_fixture.h"
#include "overlay/text_colours.h"

namespace saturnchart {
namespace {

using testing::ChartStart;
using testing::emptyChart;
using testing::LaidOut;
using testing::runChartTo;
using testing::show;

bool listed(const LaidOut& layout, const std::string& text) {
  for (const OverlayText& t : layout.texts)
    if (t.text == text) return true;
  return false;
}

// Moons hidden at the chart's instant, on its first step as on its third:
// 2026-12-25 18:30 UT Mimas is behind the globe; 2025-11-22 21:00 Rhea.
TEST(OverlayFromTheFirstStep, HiddenMoonsAreToldAndNotRinged) {
  struct Case {
    double julianDay;
    int moon;
    const char* listedAs;
  } cases[] = {
      {2461400.2708333335, 0, "Mimas behind Saturn"},
      {2461002.375, 4, "Rhea behind Saturn"},
  };
  for (const Case& c : cases) {
    for (double steps : {1.0, 2.0, 3.0}) {
      ChartStart start;
      start.julianDay = c.julianDay;
      start.model = ModelChoice::Tass;
      start.steps = steps;
      const auto run = runChartTo(start);
      ASSERT_NE(run, nullptr);
      const OverlayScene scene = chartScene(run->state, true);
      EXPECT_EQ(scene.moons[size_t(c.moon)].place, MoonPlace::Behind) << c.listedAs << steps;
      const LaidOut layout(layOutOverlay(scene, 2));
      EXPECT_TRUE(listed(layout, c.listedAs)) << steps;
      for (const MoonLabel& l : layout.labels) EXPECT_NE(l.moon, c.moon) << steps;
    }
  }
}

TEST(OverlayTexts, NameTheModelAndTheLocalTime) {
  ChartStart start;
  start.julianDay = 2461399.9375;  // 2026-12-25 10:30 UT
  for (ModelChoice model : {ModelChoice::Spec, ModelChoice::Tass}) {
    start.model = model;
    const auto run = runChartTo(start);
    ASSERT_NE(run, nullptr);
    run->state.zoneGiven = true;
    run->state.zone.name = "Australia/Sydney";
    const LaidOut layout(layOutOverlay(chartScene(run->state, true), 2));
    EXPECT_TRUE(listed(layout, model == ModelChoice::Tass ? "TASS 1.7" : "built-in model"));
    EXPECT_TRUE(listed(layout, "Fri 25 Dec 21:32 AEDT"));  // three minutes' steps on
  }
  struct Case {
    double julianDay;
    const char* zone;
    const char* text;
  } cases[] = {
      {2461400.2916666665, "Europe/Lisbon", "Fri 25 Dec 19:00 WET"},
      {2461601.2916666665, "Europe/Lisbon", "Wed 14 Jul 20:00 WEST"},
      {2461400.2916666665, "America/New_York", "Fri 25 Dec 14:00 EST"},
      {2461400.4999884260, "Asia/Kolkata", "Sat 26 Dec 05:29 IST"},  // 23:59:59 UT
  };
  for (const Case& c : cases)
    EXPECT_EQ(localClockText(c.julianDay, TimeZone{c.zone}), c.text) << c.zone;
}

TEST(OverlayTexts, SayWhenSaturnIsDownOrTheSunUp) {
  struct Case {
    double saturn, sun;
    const char* text;
  } cases[] = {
      {35.25, -20.1, "Saturn alt 35.2 deg, Sun alt -20.1 deg"},
      {-3.0, -20.1, "Saturn below the horizon, Sun alt -20.1 deg"},
      {35.25, 4.0, "Saturn alt 35.2 deg, Sun up"},
      {-3.0, 4.0, "Saturn below the horizon, Sun up"},
  };
  for (const Case& c : cases) {
    OverlayScene scene = emptyChart();
    scene.altitudesShown = true;
    scene.saturnAltitudeDeg = c.saturn;
    scene.sunAltitudeDeg = c.sun;
    EXPECT_TRUE(listed(LaidOut(layOutOverlay(scene, 2)), c.text)) << c.text;
  }
}

// The strip below the box holds only whole texts: at zoom 1 the pace and
// the model are longer than the box is wide, and the model was cut to "bu".
TEST(OverlayTexts, BelowTheBoxOnlyTextsThatFitWhole) {
  for (int zoom : {1, 2}) {
    for (bool backwards : {false, true}) {
      OverlayScene scene = emptyChart();
      scene.stepSeconds = backwards ? -60 : 60;
      scene.stepsPerSecond = 60;
      scene.modelName = "built-in model";
      const LaidOut layout(layOutOverlay(scene, zoom));
      const int right = (scene.field.right + 1) * zoom;
      bool paceShown = false;
      for (const OverlayText& t : layout.texts) {
        EXPECT_LE(t.x + t.width(), right) << t.text << " zoom " << zoom;
        paceShown = paceShown || t.text.rfind("1 step = 60 s", 0) == 0;
      }
      EXPECT_TRUE(paceShown) << zoom;
      EXPECT_EQ(listed(layout, "built-in model"), zoom == 2) << zoom;
    }
  }
}

// The zenith arrow's direction on the chart: position angle q from north
// through east, under each orientation (north up: east left).
TEST(OverlayZenith, PointsToTheZenithInEveryOrientation) {
  struct Case {
    double q;
    bool southUp, mirrored;
    double dx, dy;  // unit direction in output pixels, y down
  } cases[] = {
      {0, false, false, 0, -1},
      {90, false, false, -1, 0},
      {90, false, true, 1, 0},
      {0, true, false, 0, 1},
      {90, true, false, 1, 0},
      {90, true, true, -1, 0},
      {-45, false, false, 0.7071, -0.7071},
  };
  for (const Case& c : cases) {
    OverlayScene scene = emptyChart();
    scene.altitudesShown = true;
    scene.zenithAngleDeg = c.q;
    scene.southUp = c.southUp;
    scene.mirrored = c.mirrored;
    const OverlayLayout layout = layOutOverlay(scene, 2);
    const std::vector<ZenithArrow> arrows = layout.piecesOf<ZenithArrow>();
    ASSERT_EQ(arrows.size(), 1u);
    const ZenithArrow& z = arrows[0];
    const double dx = z.tip.x - z.origin.x, dy = z.tip.y - z.origin.y;
    const double length = std::hypot(dx, dy);
    EXPECT_NEAR(dx / length, c.dx, 1e-4) << c.q << c.southUp << c.mirrored;
    EXPECT_NEAR(dy / length, c.dy, 1e-4) << c.q << c.southUp << c.mirrored;
    EXPECT_EQ(z.label.text, "Zenith");
    const Compass compass = layout.piecesOf<Compass>().at(0);
    EXPECT_FALSE(overlaps(z.box, compass.box));
    EXPECT_TRUE(contains(layout.labelArea, z.box));
  }
  EXPECT_TRUE(layOutOverlay(emptyChart(), 2).piecesOf<ZenithArrow>().empty());  // no site
}

TEST(OverlayPairs, CloseMoonsShareOneLabelWithTheirSeparation) {
  for (int zoom : {1, 2, 4}) {
    OverlayScene scene = emptyChart();
    show(scene, 1, 300, 200);
    show(scene, 2, 301, 200);
    scene.moons[1].westArcsec = 20.0;
    scene.moons[2].westArcsec = 21.0;
    scene.moons[2].northArcsec = 0.8;
    show(scene, 4, 300, 260);  // far enough: a label of its own
    const LaidOut layout(layOutOverlay(scene, zoom));
    ASSERT_EQ(layout.labels.size(), 2u + 9 - 3) << zoom;  // the pair, Rhea, six edge labels
    int pairs = 0;
    for (const MoonLabel& l : layout.labels) {
      if (l.text.text == "Enceladus-Tethys 1.3\"") ++pairs;
      EXPECT_NE(l.text.text, "Tethys");
    }
    EXPECT_EQ(pairs, 1) << zoom;
    EXPECT_EQ(layout.rings.size(), 3u);  // each marker keeps its ring
  }
}

TEST(OverlayArrows, EdgeArrowsArePointedAlongTheDirection) {
  OverlayScene scene = emptyChart();  // every moon far to the left
  scene.moons[8].x = 416 + 300;       // Phoebe down to the south-west of the chart
  scene.moons[8].y = 240 + 300;
  const LaidOut layout(layOutOverlay(scene, 2));
  for (const EdgeArrow& a : layout.arrows) {
    const OutPoint base{(a.baseLeft.x + a.baseRight.x) / 2, (a.baseLeft.y + a.baseRight.y) / 2};
    const double along = std::hypot(a.tip.x - base.x, a.tip.y - base.y);
    const double across = std::hypot(a.baseLeft.x - a.baseRight.x, a.baseLeft.y - a.baseRight.y);
    EXPECT_GE(along, 1.5 * across) << a.moon;  // a head longer than it is wide
    // Head and shaft on the line toward the moon.
    const double cross = (a.tip.x - a.tail.x) * a.directionY - (a.tip.y - a.tail.y) * a.directionX;
    EXPECT_LE(std::fabs(cross) / std::hypot(a.tip.x - a.tail.x, a.tip.y - a.tail.y), 0.05)
        << a.moon;
    EXPECT_GT((a.tip.x - a.tail.x) * a.directionX + (a.tip.y - a.tail.y) * a.directionY, 0);
  }
}

TEST(OverlayColours, LabelTextsReadOnBlackInTheMoonsColours) {
  for (uint32_t rgb : testing::kRgb) {
    const uint32_t text = readableOnBlack(rgb);
    EXPECT_GE(contrastOnBlack(text), 4.5) << std::hex << rgb;
    if (contrastOnBlack(rgb) >= 4.5) {
      EXPECT_EQ(text, rgb);
    }
    // Still that colour: its strongest channel stays strongest.
    const int r = int(text >> 16 & 255), g = int(text >> 8 & 255), b = int(text & 255);
    const int r0 = int(rgb >> 16 & 255), g0 = int(rgb >> 8 & 255), b0 = int(rgb & 255);
    if (r0 > g0 && r0 > b0) {
      EXPECT_GT(r, std::max(g, b));
    }
    if (b0 > r0 && b0 > g0) {
      EXPECT_GT(b, std::max(r, g));
    }
  }
  EXPECT_NEAR(contrastOnBlack(0xAA0000), 2.7, 0.05);  // Mimas's red as the screen has it
}

TEST(OverlayLabelSize, ScalesTheLabelsOnly) {
  OverlayScene scene = emptyChart();
  show(scene, 5, 300, 200);
  for (int size : {1, 2, 3}) {
    scene.labelSize = size;
    const LaidOut layout(layOutOverlay(scene, 2));
    const MoonLabel* titan = nullptr;
    for (const MoonLabel& l : layout.labels)
      if (l.moon == 5) titan = &l;
    ASSERT_NE(titan, nullptr) << size;
    EXPECT_EQ(titan->text.scale, size);
    EXPECT_EQ(layout.textScale, 1);  // rings, arrows and lines keep theirs
  }
}

OutRect cellOf(const OverlayText& text) {
  return OutRect{text.x, text.y, text.width(), text.height()};
}

// The strips' texts with larger labels: none left out, each drawn whole in
// its row and clear of the others, as large as the labels where they fit
// whole, the altitudes and the local time before the pace. (Row 26 is 15
// emulated pixels high, row 29 16; at zoom 2 a row holds 55 characters of
// twice the size, and the window's and the page's pace alone has 52.)
TEST(OverlayLabelSize, StripTextsAreAsLargeAsFitWholeAndNoneIsLeftOut) {
  const char* const kWet = "Thu 24 Dec 19:04 WET";
  struct Case {
    int zoom, size;
    double stepSeconds, stepsPerSecond;  // -1: no pace rate said (headless)
    bool keyHint;                        // the window's "F1 help"
    const char* local;                   // the local time shown
    int altitudes, localTime, pace;      // their font pixels
  } cases[] = {
      {2, 2, 60, -1, true, kWet, 2, 2, 2},    // the model's name moves below the key help
      {2, 3, 60, -1, true, kWet, 2, 2, 2},    // three times is higher than the rows
      {2, 2, 60, 60, true, kWet, 2, 2, 1},    // the long pace below the key help, as before
      {2, 2, -600, 60, true, kWet, 2, 1, 1},  // and "time runs backwards": the altitudes first
      // The page's, its zone named as the browser does: the pace without the warning.
      {2, 2, -600, 0, false, "Thu 24 Dec 19:04 GMT+0", 2, 2, 1},
      {3, 3, 60, -1, true, kWet, 3, 3, 3},
      {4, 2, 60, 60, true, kWet, 4, 4, 2},
      {1, 3, 60, 60, true, kWet, 1, 1, 1},  // no room at all: as at label size 1
  };
  for (const Case& c : cases) {
    OverlayScene scene = emptyChart();
    scene.altitudesShown = true;
    scene.saturnAltitudeDeg = 52.2;
    scene.sunAltitudeDeg = -19.6;
    scene.localTime = c.local;
    scene.modelName = "built-in model";
    scene.keyHint = c.keyHint ? "F1 help" : "";
    scene.stepSeconds = c.stepSeconds;
    scene.stepsPerSecond = c.stepsPerSecond;
    const std::string pace = paceText(c.stepSeconds, c.stepsPerSecond);
    const LaidOut small(layOutOverlay(scene, c.zoom));
    scene.labelSize = c.size;
    const LaidOut large(layOutOverlay(scene, c.zoom));
    const RgbaImage image = overlayOnly(scene, c.zoom);
    const std::string where = "zoom " + std::to_string(c.zoom) + " size " + std::to_string(c.size) +
                              " step " + std::to_string(c.stepSeconds);
    ASSERT_GE(large.texts.size(), small.texts.size()) << where;
    for (const OverlayText& was : small.texts) EXPECT_TRUE(listed(large, was.text)) << was.text;
    for (size_t i = 0; i < large.texts.size(); ++i) {
      const OverlayText& text = large.texts[i];
      EXPECT_TRUE(testing::textIsDrawn(image, text)) << where;
      int want = 0;
      if (text.text == "Saturn alt 52.2 deg, Sun alt -19.6 deg") want = c.altitudes;
      if (text.text == scene.localTime) want = c.localTime;
      if (text.text == pace) want = c.pace;
      if (want != 0) {
        EXPECT_EQ(text.scale, want) << text.text << ", " << where;
      }
      for (size_t j = i + 1; j < large.texts.size(); ++j)
        EXPECT_FALSE(overlaps(cellOf(text), cellOf(large.texts[j])))
            << text.text << " and " << large.texts[j].text << ", " << where;
    }
  }
}

// The compass's letters and "Zenith" take the labels' font pixel, inside
// boxes grown with them that the labels keep clear of.
TEST(OverlayLabelSize, TheCompassAndZenithWordsGrowInTheirBoxes) {
  for (int zoom : {2, 4}) {
    for (int size : {1, 2, 3}) {
      for (bool southUp : {false, true}) {
        OverlayScene scene = emptyChart();
        scene.altitudesShown = true;
        scene.zenithAngleDeg = 30;
        scene.southUp = southUp;
        scene.labelSize = size;
        show(scene, 1, 560, 90);  // moons beside the compass's corner
        show(scene, 2, 600, 130);
        show(scene, 3, 630, 100);
        const LaidOut layout(layOutOverlay(scene, zoom));
        const RgbaImage image = overlayOnly(scene, zoom);
        const int lt = overlayTextScale(zoom) * size;
        const ZenithArrow zenith = layout.piecesOf<ZenithArrow>().at(0);
        const Compass& compass = layout.compass;
        for (const OverlayText* text : {&compass.north, &compass.east}) {
          EXPECT_EQ(text->scale, lt) << text->text;
          EXPECT_TRUE(contains(compass.box, cellOf(*text))) << text->text << zoom << size;
          EXPECT_TRUE(testing::textIsDrawn(image, *text));
        }
        EXPECT_EQ(zenith.label.scale, lt);
        EXPECT_TRUE(contains(zenith.box, cellOf(zenith.label))) << zoom << size;
        EXPECT_TRUE(testing::textIsDrawn(image, zenith.label));
        EXPECT_FALSE(overlaps(zenith.box, compass.box));
        EXPECT_TRUE(contains(layout.labelArea, zenith.box));
        EXPECT_TRUE(contains(layout.labelArea, compass.box));
        int moonLabels = 0;
        for (const MoonLabel& label : layout.labels) {
          moonLabels += label.kind == LabelKind::Moon;
          EXPECT_FALSE(overlaps(label.box, compass.box)) << label.text.text << zoom << size;
          EXPECT_FALSE(overlaps(label.box, zenith.box)) << label.text.text << zoom << size;
        }
        EXPECT_EQ(moonLabels, 3) << zoom << size;
      }
    }
  }
}

TEST(OverlayNight, TheWholePictureIsRedOnly) {
  ChartStart start;
  start.julianDay = 2461395.0833333335;  // shadows on the globe
  const auto run = runChartTo(start);
  ASSERT_NE(run, nullptr);
  OverlayScene scene = chartScene(run->state, true);
  scene.altitudesShown = true;
  scene.helpCard = {"Keys of the chart", "ESC  a new date"};
  scene.night = true;
  const RgbaImage picture = screenWithOverlay(run->platform.screen, scene, 2);
  long lit = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t rgb = picture.rgbAt(x, y);
      ASSERT_EQ(rgb & 0x00FFFF, 0u) << x << "," << y;
      lit += rgb != 0;
    }
  EXPECT_GT(lit, 10000);
  // The same pieces as by day: the rings in nightRgb of their colours, the
  // labels in it too unless that is dimmer than the screen's text at night.
  scene.night = false;
  const LaidOut day(layOutOverlay(scene, 2));
  scene.night = true;
  const LaidOut night(layOutOverlay(scene, 2));
  ASSERT_EQ(day.pieces.size(), night.pieces.size());
  ASSERT_EQ(day.labels.size(), night.labels.size());
  ASSERT_EQ(day.rings.size(), night.rings.size());
  const uint32_t screenText = shownPalette(true)[kDefaultTextColour];
  for (size_t i = 0; i < day.labels.size(); ++i)
    EXPECT_EQ(night.labels[i].text.rgb, std::max(nightRgb(day.labels[i].text.rgb), screenText))
        << night.labels[i].text.text;
  for (size_t i = 0; i < day.rings.size(); ++i)
    EXPECT_EQ(night.rings[i].rgb, nightRgb(day.rings[i].rgb));
}

// Every shape of a layout in drawing order: its colour, and for a text its
// text and where it stands.
struct ShapeColours : ShapeSink {
  struct Shape {
    bool isText;
    uint32_t rgb;
    OverlayText text;
  };
  std::vector<Shape> shapes;
  void fill(const OutRect&, uint32_t rgb) override { shapes.push_back({false, rgb, {}}); }
  void frame(const OutRect&, int, uint32_t rgb) override { shapes.push_back({false, rgb, {}}); }
  void line(const OutPoint&, const OutPoint&, uint32_t rgb) override {
    shapes.push_back({false, rgb, {}});
  }
  void circle(const OutPoint&, int, int, uint32_t rgb) override {
    shapes.push_back({false, rgb, {}});
  }
  void triangle(const OutPoint&, const OutPoint&, const OutPoint&, uint32_t rgb) override {
    shapes.push_back({false, rgb, {}});
  }
  void text(const OverlayText& t) override { shapes.push_back({true, t.rgb, t}); }
};

ShapeColours shapesOfLayout(const OverlayLayout& layout) {
  ShapeColours out;
  for (const OverlayPiece& piece : layout.pieces) pieceShapes(piece, layout.textScale, out);
  return out;
}

// A crowded night chart with every kind of text the overlay writes (moon,
// pair, shadow, edge and star labels, the compass's and the zenith's
// letters, the hidden list, both strips, the help card): each at least as
// bright as the screen's own text at night, as drawn; the lines, rings,
// arrows and fills stay nightRgb of their day colours, and a text already
// brighter keeps its level.
TEST(OverlayNight, NoTextIsDimmerThanTheScreensText) {
  const double dates[] = {
      2461393.1041666665,  // 2026-12-18 14:30 UT: four moons within 35 pixels of Saturn
      2461395.0833333335,  // 2026-12-20 14:00 UT: shadows on the globe
      2461400.2708333335,  // 2026-12-25 18:30 UT: Mimas behind Saturn
  };
  const uint32_t screenText = shownPalette(true)[kDefaultTextColour];
  int texts = 0, dimByDay = 0;
  for (double julianDay : dates) {
    ChartStart start;
    start.julianDay = julianDay;
    const auto run = runChartTo(start);
    ASSERT_NE(run, nullptr);
    OverlayScene scene = chartScene(run->state, true);
    scene.altitudesShown = true;
    scene.localTime = "Fri 25 Dec 19:00 WET";
    scene.keyHint = "F1 help";
    scene.message = "Saved saturnchart-1.png";
    scene.stars = {{450, 120, 9.4}, {250, 350, 12.0}};
    for (int zoom : {2, 4}) {
      for (bool card : {false, true}) {
        scene.helpCard.clear();
        if (card) scene.helpCard = {"Keys of the chart", "ESC  a new date"};
        scene.night = false;
        const ShapeColours day = shapesOfLayout(layOutOverlay(scene, zoom));
        scene.night = true;
        const ShapeColours night = shapesOfLayout(layOutOverlay(scene, zoom));
        const RgbaImage picture = screenWithOverlay(run->platform.screen, scene, zoom);
        ASSERT_EQ(day.shapes.size(), night.shapes.size());
        for (size_t i = 0; i < night.shapes.size(); ++i) {
          const ShapeColours::Shape &d = day.shapes[i], &n = night.shapes[i];
          ASSERT_EQ(d.isText, n.isText);
          if (!n.isText) {
            EXPECT_EQ(n.rgb, nightRgb(d.rgb)) << i;
            continue;
          }
          ++texts;
          dimByDay += nightRgb(d.rgb) < screenText;
          EXPECT_GE(n.rgb, screenText) << n.text.text;
          EXPECT_EQ(n.rgb & 0x00FFFF, 0u) << n.text.text;
          EXPECT_EQ(n.rgb, std::max(nightRgb(d.rgb), screenText)) << n.text.text;
          // Drawn so, unless the help card (drawn last) lies over it.
          if (!card || i + scene.helpCard.size() >= night.shapes.size()) {
            EXPECT_TRUE(testing::textIsDrawn(picture, n.text)) << zoom;
          }
        }
      }
    }
  }
  EXPECT_GE(texts, 100);
  EXPECT_GE(dimByDay, 30);  // the fault: the moons' labels came out dimmer
}

}  // namespace
}  // namespace saturnchart
