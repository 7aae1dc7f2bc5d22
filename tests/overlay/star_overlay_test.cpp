// SPDX-License-Identifier: GPL-3.0-or-later
// The field stars on the overlay: their marks, which of them are labelled,
// the one layout with the moons' labels, the switches, and their places on
// a real chart (the field box and the eyepiece view's true field).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/julian_day.h"
#include "ephemeris/delta_t.h"
#include "overlay/chart_run.h"
#include "overlay/chart_scene.h"
#include "overlay/layout_key.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_picture.h"
#include "overlay/scene_fixture.h"
#include "stars/star_field.h"

namespace saturnchart {
namespace {

using testing::emptyChart;
using testing::show;

std::vector<MoonLabel> starLabels(const OverlayLayout& layout) {
  std::vector<MoonLabel> out;
  for (const MoonLabel& l : layout.piecesOf<MoonLabel>())
    if (l.kind == LabelKind::Star) out.push_back(l);
  return out;
}

// Titan (V 8.4) and Iapetus (V 11.2) shown; stars of V 9.4 far from both,
// 12.0 far from both and 12.5 right beside Titan.
OverlayScene sceneWithStars() {
  OverlayScene scene = emptyChart();
  show(scene, 5, 300, 200);
  scene.moons[5].magnitude = 8.4;
  show(scene, 7, 520, 330);
  scene.moons[7].magnitude = 11.2;
  scene.stars = {{450, 120, 9.4}, {250, 350, 12.0}, {303, 203, 12.5}};
  return scene;
}

TEST(OverlayStars, MarksAreGreyCrossesSizedByMagnitude) {
  for (int zoom : {1, 2, 4}) {
    const OverlayScene scene = sceneWithStars();
    const OverlayLayout layout = layOutOverlay(scene, zoom);
    const std::vector<StarMark> marks = layout.piecesOf<StarMark>();
    ASSERT_EQ(marks.size(), 3u) << zoom;
    EXPECT_GT(marks[0].arm, marks[1].arm) << "the brighter star has the larger cross";
    const RgbaImage image = overlayOnly(scene, zoom);
    for (const StarMark& m : marks) EXPECT_EQ(m.rgb, kStarGrey);
    for (size_t i = 0; i < 2; ++i) {  // the third lies under Titan's ring, drawn over it
      const StarMark& m = marks[i];
      // The cross: its centre and the ends of its arms, not its corners.
      EXPECT_EQ(image.rgbAt(m.x, m.y), kStarGrey);
      EXPECT_EQ(image.rgbAt(m.x + m.arm, m.y), kStarGrey);
      EXPECT_EQ(image.rgbAt(m.x, m.y - m.arm), kStarGrey);
      EXPECT_EQ(image.alphaAt(m.x + m.arm, m.y + m.arm), 0);
    }
  }
}

// Labelled: the star brighter than the faintest moon shown, and the star
// beside a moon; the faint lone star is not.
TEST(OverlayStars, StarsThatCouldBeTakenForMoonsAreLabelled) {
  const OverlayLayout layout = layOutOverlay(sceneWithStars(), 2);
  const std::vector<MoonLabel> labels = starLabels(layout);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text.text, "star 9.4");
  EXPECT_EQ(labels[1].text.text, "star 12.5");
  EXPECT_EQ(labels[0].text.rgb, kStarGrey);
  EXPECT_EQ(starLabelText(10.475), "star 10.5");
  // One layout: no star's label over a moon's label or another star's.
  const std::vector<MoonLabel> all = layout.piecesOf<MoonLabel>();
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(overlaps(all[i].box, all[j].box))
          << all[i].text.text << " / " << all[j].text.text;
}

// Off (--no-stars, F4, the page's box): exactly the overlay without stars.
// A limit keeps only the brighter ones.
TEST(OverlayStars, OffDrawsWhatTheOverlayDrewWithoutThemAndALimitCuts) {
  OverlayScene none = sceneWithStars();
  none.stars.clear();
  OverlayScene off = sceneWithStars();
  off.starsShown = false;
  for (int zoom : {1, 2, 3}) {
    EXPECT_EQ(layoutKey(layOutOverlay(off, zoom)), layoutKey(layOutOverlay(none, zoom)));
    EXPECT_EQ(overlayOnly(off, zoom).rgba, overlayOnly(none, zoom).rgba);
  }
  OverlayScene limited = sceneWithStars();
  limited.starLimit = 10;
  EXPECT_EQ(layOutOverlay(limited, 2).piecesOf<StarMark>().size(), 1u);
  EXPECT_NE(layoutKey(layOutOverlay(limited, 2)), layoutKey(layOutOverlay(sceneWithStars(), 2)));
}

// 2026 December 25, 19:00 UT, zoomed out 16 times: every star within 30' of
// Saturn is on the chart where its offsets put it; in the eyepiece view only
// those within its true field.
TEST(OverlayStars, OnTheChartWhereTheirOffsetsPutThem) {
  testing::ChartStart start;
  start.julianDay = 2461400.2916666667;
  const std::unique_ptr<testing::ChartRun> run = testing::runChartTo(start);
  ASSERT_NE(run, nullptr);
  ProgramState& state = run->state;
  state.view.scale /= 16;
  const double jd = julianDayOfT(state.clock.lastFullT);
  const std::vector<FieldStar> field = fieldStars(utToTT(jd), 1800, kNoMagnitudeLimit, nullptr);
  ASSERT_EQ(field.size(), 6u);
  const double perArcsec = state.view.scale * state.saturn.distance;
  auto findOn = [](const OverlayScene& scene, double x, double y) {
    for (const SceneStar& s : scene.stars)
      if (std::hypot(s.x - x, s.y - y) < 0.01) return true;
    return false;
  };
  const OverlayScene scene = chartScene(state, true);
  for (const FieldStar& f : field) {
    const double x = state.view.centreX + f.west * perArcsec;
    const double y = state.view.centreY - f.north * perArcsec * state.view.verticalFactor;
    EXPECT_TRUE(findOn(scene, x, y)) << f.separation;
  }
  for (size_t i = 1; i < scene.stars.size(); ++i) EXPECT_LE(scene.stars[i - 1].v, scene.stars[i].v);

  // The eyepiece view of a 2215" field: the three stars within 1107".
  state.eyepieceFieldArcsec = 2215;
  state.eyepieceScale = state.view.scale;
  const OverlayScene eyepiece = chartScene(state, true);
  EXPECT_EQ(eyepiece.stars.size(), 3u);
  for (const FieldStar& f : field) {
    const double x = state.view.centreX + f.west * perArcsec;
    const double y = state.view.centreY - f.north * perArcsec * state.view.verticalFactor;
    EXPECT_EQ(findOn(eyepiece, x, y), f.separation <= 2215 / 2.0) << f.separation;
  }
  // A change of scale leaves the eyepiece view: the whole box again.
  state.view.scale *= 0.999;
  EXPECT_GT(chartScene(state, true).stars.size(), 3u);
}

}  // namespace
}  // namespace saturnchart
