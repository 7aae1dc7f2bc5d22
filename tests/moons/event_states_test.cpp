// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "moons/projection.h"

namespace saturnchart {

// The ellipse has semi-axes 82.73 in x and 73.82 in y, and its boundary counts as outside: (82.73,
// 0) and (0, 73.82) are false, while 82.72 and 73.81 are true.
TEST(InsideGlobeEllipse, EdgesOfTheFixedEllipse) {
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {
      {0, 0, true},         {0, 73.81, true},      {0, 73.82, false},  {0, -73.81, true},
      {0, -73.82, false},   {82.73, 0, false},     {-82.73, 0, false}, {82.72, 0, true},
      {82.74, 0, false},    {-82.7, 0, true},      {58.5, 52.1, true}, {58.5, 52.3, false},
      {-58.5, -52.1, true}, {-58.5, -52.3, false}, {100, 0, false},    {0, 1e9, false},
  };
  // sqrt(1 - (58.5/82.73)^2) * 73.82 = 52.198...
  for (const Case& c : cases)
    EXPECT_EQ(insideGlobeEllipse(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

namespace {
// Sets only the geometry, in the order viewer depth, offsets, Sun depth, Sun offsets; the three
// event flags are left for updateEventStates.
MoonState at(double depth, double eq, double pole, double sunDepth, double sunX, double sunY) {
  MoonState m;
  m.depth = depth;
  m.equatorOffset = eq;
  m.poleOffset = pole;
  m.sunDepth = sunDepth;
  m.sunX = sunX;
  m.sunY = sunY;
  return m;
}
}  // namespace

// Negative depth lies behind the globe. Zero is treated differently on the two axes: depth 0 is
// not occulted, but sunDepth 0 is eclipsed.
TEST(UpdateEventStates, FlagsFromDepthsAndOffsets) {
  struct Case {
    const char* what;
    MoonState m;
    // The sign of sunDepth picks between the last two, so no row expects both; with sunY = 80,
    // beyond 73.82, neither is set.
    int occulted, eclipsed, shadowOnGlobe;
  } cases[] = {
      {"behind globe, lit", at(-500, 10, 10, 300, 200, 0), 1, 0, 0},
      {"in front of globe", at(500, 10, 10, 300, 200, 0), 0, 0, 0},
      {"depth exactly 0", at(0, 10, 10, 300, 200, 0), 0, 0, 0},
      {"behind, just inside pole", at(-1, 0, 73.81, 300, 200, 0), 1, 0, 0},
      {"behind, on pole edge", at(-1, 0, 73.82, 300, 200, 0), 0, 0, 0},
      {"behind, on equator edge", at(-1, 82.73, 0, 300, 200, 0), 0, 0, 0},
      {"in Saturn's shadow", at(500, 300, 0, -400, 10, -20), 0, 1, 0},
      {"sunDepth exactly 0", at(500, 300, 0, 0, 10, -20), 0, 1, 0},
      {"shadow on globe", at(500, 300, 0, 400, 10, -20), 0, 0, 1},
      {"shadow misses globe", at(500, 300, 0, 400, 10, 80), 0, 0, 0},
      {"hidden and eclipsed", at(-500, 5, 5, -300, 5, 5), 1, 1, 0},
      {"in front, shadow on globe", at(500, 5, 5, 300, 5, 5), 0, 0, 1},
  };
  for (const Case& c : cases) {
    // updateEventStates writes into its argument and the table row is const, hence the copy.
    MoonState m = c.m;
    updateEventStates(m);
    EXPECT_EQ(m.occulted, c.occulted) << c.what;
    EXPECT_EQ(m.eclipsed, c.eclipsed) << c.what;
    EXPECT_EQ(m.shadowOnGlobe, c.shadowOnGlobe) << c.what;
  }
}

// Both x offsets are 300, far outside 82.73, so every flag must drop from 1 to 0.
TEST(UpdateEventStates, OldFlagsAreOverwrittenAndOffsetsKept) {
  MoonState m = at(500, 300, 0, 400, 300, 0);
  m.occulted = m.eclipsed = m.shadowOnGlobe = 1;
  const MoonState before = m;
  updateEventStates(m);
  EXPECT_EQ(m.occulted, 0);
  EXPECT_EQ(m.eclipsed, 0);
  EXPECT_EQ(m.shadowOnGlobe, 0);
  // Exact equality holds because the inputs must come through untouched, not recomputed.
  EXPECT_EQ(m.depth, before.depth);
  EXPECT_EQ(m.sunX, before.sunX);
}

}  // namespace saturnchart
