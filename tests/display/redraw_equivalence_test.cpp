// SPDX-License-Identifier: GPL-3.0-or-later
// The full frame as drawFullFrame draws it, passing over lines off the
// screen, against a reference that draws every globe line and ring chord
// with the screen's drawLine: whole screens compared pixel for pixel over
// scales, dates, orientations and the eyepiece scales. And the bulk repeated
// addition against the additions themselves.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "calendar/calendar.h"
#include "display/frame.h"
#include "display/globe_rings.h"
#include "display/line_union.h"
#include "display/repeated_sum.h"
#include "display_fixture.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"

namespace saturnchart {

namespace {

// ---- reference: every line of the globe and the rings, drawn unclipped ----

bool referenceAdvance(double& value, double step) {
  const double next = value + step;
  if (next == value) return false;
  value = next;
  return true;
}

bool notPassed(double x, double limit, double step) { return step > 0 ? x <= limit : x >= limit; }

void referenceLine(ChartRecords& state, double x0, double y0, double x1, double y1, int colour) {
  const SkyOffset p = projectRingPoint(state, x0, y0), q = projectRingPoint(state, x1, y1);
  const ChartPixel a = toPixel(state.view, p.u, p.v), b = toPixel(state.view, q.u, q.v);
  drawLine(state.screen, a.x, a.y, b.x, b.y, colour);
}

void referenceBand(ChartRecords& state, double r1, double r2, double step, int colour) {
  for (double x = 0; notPassed(x, r1, step);) {
    const double hi = std::sqrt(r1 * r1 - x * x);
    const double ho = std::sqrt(r2 * r2 - x * x);
    referenceLine(state, x, hi, x, ho, colour);
    referenceLine(state, x, -ho, x, -hi, colour);
    if (!referenceAdvance(x, step)) break;
  }
  for (double x = r1; notPassed(x, r2, step);) {
    const double ho = std::sqrt(r2 * r2 - x * x);
    referenceLine(state, x, -ho, x, ho, colour);
    if (!referenceAdvance(x, step)) break;
  }
}

void referenceHalf(ChartRecords& state, int side) {
  for (int band = 0; band < 3; ++band)
    referenceBand(state, side * kRingBandInner[band], side * kRingBandOuter[band],
                  side * state.ringChordStep, kRingBandColour[band]);
}

void referenceGlobe(ChartRecords& state) {
  const double R = kSaturnEquatorialSemiDiameter, k = kGlobeAxisRatio, s = state.view.scale;
  const double ymax = R / (double(1.01f) * k);
  const double dy = double(0.6f) / s;
  for (double y = -ymax; y <= ymax;) {
    const double w = std::sqrt(R * R - y * y * k * k);
    const long x1 = toPixel(state.view, -w, y).x;  // centreX - w*s
    const long x2 = toPixel(state.view, w, y).x;   // w*s + centreX
    const long row = toPixel(state.view, 0, y).y;
    drawLine(state.screen, x1, row, x2, row, 7);
    if (!referenceAdvance(y, dy)) break;
  }
}

// The mirrored chart is the unmirrored one with the pole angle negated, as
// drawFullFrame draws it.
void referenceFullFrame(ChartRecords& state) {
  const ViewSettings view = state.view;
  const double pole = state.saturn.poleAngle;
  if (view.mirror) {
    state.view.mirror = false;
    state.saturn.poleAngle = -pole;
  }
  clearScreen(state.screen);
  prepareRings(state);
  referenceHalf(state, -1);
  referenceGlobe(state);
  referenceHalf(state, +1);
  state.view = view;
  state.saturn.poleAngle = pole;
  drawBoxAndTicks(state);
}

// ---- the comparison ----

class RedrawEquivalenceTest : public DisplayTest {
 protected:
  void atDate(double month, double day, double year) {
    const double t = dateToJulianDay(month, day, year, 0).t;
    state.planets = computePlanetPositions(t);
    state.saturn = computeSaturnState(state.planets);
  }

  // Number of pixels that differ (0 when the screens match), after both
  // drawings at the present state.
  int differences(std::string& where) {
    referenceFullFrame(state);
    const auto reference = screen().pixels;
    const auto referenceText = screen().text;
    drawFullFrame(state);
    EXPECT_TRUE(referenceText == screen().text);
    int count = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
      if (reference[i] == screen().pixels[i]) continue;
      if (count++ == 0)
        where = "first at (" + std::to_string(i % kScreenWidth) + ", " +
                std::to_string(i / kScreenWidth) + "): reference " + std::to_string(reference[i]) +
                ", drawn " + std::to_string(screen().pixels[i]);
    }
    return count;
  }

  void expectSameAtZooms(int kLast, const char* label) {
    for (int south = 0; south <= 1; ++south) {
      state.view.southUp = static_cast<int16_t>(south);
      for (int k = 0; k <= kLast; ++k) {
        state.view.scale = kInitialScale * std::ldexp(1.0, k);
        std::string where;
        EXPECT_EQ(differences(where), 0) << label << " k=" << k << " southUp=" << south
                                         << " B=" << state.saturn.earthLatitude << " " << where;
      }
    }
  }
};

// Real dates: rings open to the south (B -25.7 deg) and nearly edge-on
// (B +0.5 deg) up to 2^12 times the initial scale; open to the north
// (B +26.9 deg) and a few degrees open (B about +4.5 and -2.9 deg) up to 2^10.
TEST_F(RedrawEquivalenceTest, SamePixelsAtEveryZoomOnRealDates) {
  struct Date {
    double month, day, year;
    int kLast;
  } dates[] = {{10, 15, 2032, 12},
               {3, 15, 2025, 12},
               {10, 15, 2017, 10},
               {6, 1, 2010, 10},
               {12, 1, 2024, 10}};
  for (const Date& d : dates) {
    atDate(d.month, d.day, d.year);
    expectSameAtZooms(d.kLast,
                      (std::to_string(int(d.year)) + "-" + std::to_string(int(d.month))).c_str());
  }
}

// Where the band's chords cross the whole screen and are painted as unions:
// near edge-on (B from +0.5 to +6 deg and -3 deg), and open at the scales
// where the chords first span the screen; scales between the powers of two,
// both orientations, and the mirrored chart.
TEST_F(RedrawEquivalenceTest, SamePixelsWhereChordsAreDrawnAsUnions) {
  struct Date {
    double month, day, year;
  } dates[] = {{3, 15, 2025}, {11, 1, 2025}, {8, 1, 2026}, {12, 1, 2024}, {10, 15, 2032}};
  for (const Date& d : dates) {
    atDate(d.month, d.day, d.year);
    for (int mirror = 0; mirror <= 1; ++mirror) {
      state.view.mirror = mirror != 0;
      for (int south = 0; south <= 1; ++south) {
        state.view.southUp = static_cast<int16_t>(south);
        for (double k : {4.5, 6.0, 7.5, 9.0, 10.0, 10.5}) {
          state.view.scale = kInitialScale * std::exp2(k);
          std::string where;
          EXPECT_EQ(differences(where), 0)
              << d.year << "-" << d.month << " k=" << k << " southUp=" << south
              << " mirror=" << mirror << " " << where;
        }
      }
    }
  }
  state.view.mirror = false;
}

// Tilts and pole angles the Earth never gives: steep chords (drawn a row at a
// time), the rings at a quarter and three-quarter turn, exactly edge-on, and
// the tilt at which the chord step reaches its floor.
TEST_F(RedrawEquivalenceTest, SamePixelsForAnyTiltAndPoleAngle) {
  struct Geometry {
    double tilt, pole;  // rad
  } cases[] = {{0.3, 1.2}, {-0.45, kPi / 2}, {0.1, 4.0}, {0, 0.4}, {0.02, 5.5}, {0.6, 2.2}};
  for (const Geometry& g : cases) {
    state.saturn.earthLatitude = g.tilt;
    state.saturn.poleAngle = g.pole;
    expectSameAtZooms(9, ("B=" + std::to_string(g.tilt) + " P=" + std::to_string(g.pole)).c_str());
  }
}

// The eyepiece view's scales (300 pixels across the true field of each
// eyepiece of the example settings on an 80 inch telescope), scales between
// the powers of two, and a view whose centre and vertical factor are not the
// start dialogue's.
TEST_F(RedrawEquivalenceTest, SamePixelsAtEyepieceAndOddScales) {
  atDate(10, 15, 2032);
  const double telescope = 80 * double(25.4f);
  struct Eyepiece {
    double field, focalLength;
  } eyepieces[] = {{50, 25}, {82, 9}, {42, 6}};
  std::string where;
  for (int south = 0; south <= 1; ++south) {
    state.view.southUp = static_cast<int16_t>(south);
    for (const Eyepiece& e : eyepieces) {
      const double trueFieldArcsec = e.field * 3600 / (telescope / e.focalLength);
      state.view.scale = 300 / (trueFieldArcsec * state.saturn.distance);
      EXPECT_EQ(differences(where), 0) << "eyepiece " << e.focalLength << " mm " << where;
    }
    for (double scale : {0.3, 1.7, 5.1, 23.3, 97.0, 411.0}) {
      state.view.scale = scale;
      EXPECT_EQ(differences(where), 0) << "scale " << scale << " " << where;
    }
  }
  state.view.southUp = 0;
  state.view.centreX = 300.5;
  state.view.centreY = 100.25;
  state.view.verticalFactor = 1.5;
  for (int k = 0; k <= 10; k += 2) {
    state.view.scale = kInitialScale * std::ldexp(1.0, k);
    EXPECT_EQ(differences(where), 0) << "odd view k=" << k << " " << where;
  }
}

// The pieces drawn on their own, as the globe and ring tests call them.
TEST_F(RedrawEquivalenceTest, GlobeAndRingHalvesAloneMatchTheReference) {
  atDate(3, 15, 2025);
  for (int k : {0, 5, 9}) {
    state.view.scale = kInitialScale * std::ldexp(1.0, k);
    prepareRings(state);
    clearScreen(screen());
    referenceGlobe(state);
    referenceHalf(state, +1);
    const auto reference = screen().pixels;
    clearScreen(screen());
    drawGlobe(state);
    drawRingHalf(state, +1);
    EXPECT_TRUE(reference == screen().pixels) << "k=" << k;
  }
}

// ---- unions of lines ----

// Runs of nearly parallel lines across the screen, end points far off it and
// jittered, in all eight directions: painted as LineUnion's runs (a run
// painted and a new one started whenever a line cannot join), against every
// line drawn with drawLine.
TEST(LineUnion, PaintsThePixelsOfItsLines) {
  std::mt19937_64 random(2025);
  int manyLineRuns = 0;  // runs painted as a union
  for (int trial = 0; trial < 400; ++trial) {
    const bool xMajor = trial % 2 == 0;
    const int64_t reach = int64_t{1} << (10 + trial % 17);  // distance of the ends
    const double slope = std::uniform_real_distribution<double>(-0.9, 0.9)(random);
    const int64_t lines = 10 + int64_t(random() % 300);
    const int64_t jitter = 1 + int64_t(random() % 3);
    const bool reverse = random() % 2 == 0;
    Screen reference, unions;
    LineUnion run;
    for (int64_t i = 0; i < lines; ++i) {
      // Minor offset of the line at the screen's centre, growing by about
      // 1/40 pixel a line.
      const double offset = (xMajor ? 200.0 : 280.0) + 0.025 * double(i);
      const auto end = [&](int64_t a) {
        const int64_t b = std::llround(offset + slope * double(a - (xMajor ? 320 : 240))) +
                          int64_t(random() % (2 * jitter + 1)) - jitter;
        return xMajor ? std::pair<int64_t, int64_t>{a, b} : std::pair<int64_t, int64_t>{b, a};
      };
      auto p = end(-reach + int64_t(random() % 7)), q = end(reach + int64_t(random() % 7));
      if (reverse) std::swap(p, q);
      drawLine(reference, p.first, p.second, q.first, q.second, 5);
      DigitalLine line;
      ASSERT_TRUE(digitalLine(p.first, p.second, q.first, q.second, line));
      if (run.join(line)) continue;
      if (run.count() >= LineUnion::kFewLines) ++manyLineRuns;
      run.paint(unions, 5);
      run.start(line);
    }
    run.paint(unions, 5);
    ASSERT_TRUE(reference.pixels == unions.pixels)
        << "trial " << trial << " xMajor " << xMajor << " reach " << reach << " slope " << slope;
  }
  EXPECT_GT(manyLineRuns, 400);
}

// ---- bulk repeated addition ----

RepeatedSum byAddition(double value, double step, long count) {
  RepeatedSum sum;
  sum.value = value;
  for (; sum.added < count; ++sum.added) {
    const double next = sum.value + step;
    if (next == sum.value) {
      sum.stuck = true;
      break;
    }
    sum.value = next;
  }
  return sum;
}

TEST(AddRepeatedly, GivesTheValuesOfTheAdditionsThemselves) {
  struct Case {
    double start, step;
    long count;
  } cases[] = {
      {0, 2.75 / 737.28, 200000},               // ring chords from the centre
      {-0.0, -0.2525 / 737.28, 600000},         // far half
      {102.5817, 0.2525 / 737.28, 300000},      // from an inner radius
      {-73.1, double(0.6f) / 737.28, 180000},   // globe lines, through zero
      {-1e-3, 3e-7, 10000},                     // across zero from a small value
      {1.0, 1.5 * std::ldexp(1.0, -52), 5000},  // every sum half-way: ties to even
      {1.0, 2.5 * std::ldexp(1.0, -52), 5000},
      {1.0 + 3 * std::ldexp(1.0, -52), 1.5 * std::ldexp(1.0, -52), 5000},  // odd start: +1, then +2
      {-1.0, 3.5 * std::ldexp(1.0, -52), 5000},  // shrinking magnitude, into the binade below
      {2.0, -1.5 * std::ldexp(1.0, -52), 5000},  // down into the binade below
      {1e16, 1.0, 100},                          // step under half a spacing: stuck at once
      {1e16, 3.0, 1000},                         // step 1.5 spacings
  };
  for (const Case& c : cases) {
    for (long count : {0L, 1L, 2L, 3L, 17L, c.count / 3, c.count}) {
      const RepeatedSum fast = addRepeatedly(c.start, c.step, count);
      const RepeatedSum slow = byAddition(c.start, c.step, count);
      EXPECT_EQ(fast.value, slow.value) << c.start << " + " << c.step << " x " << count;
      EXPECT_EQ(fast.added, slow.added) << c.start << " + " << c.step << " x " << count;
      EXPECT_EQ(fast.stuck, slow.stuck) << c.start << " + " << c.step << " x " << count;
    }
  }
  // Random starts and steps of both signs over many binades.
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int trial = 0; trial < 300; ++trial) {
    const double start = unit(random) * std::ldexp(1.0, int(random() % 20) - 8);
    const double step = unit(random) * std::ldexp(1.0, -int(random() % 24));
    const long count = long(random() % 50000);
    const RepeatedSum fast = addRepeatedly(start, step, count);
    const RepeatedSum slow = byAddition(start, step, count);
    ASSERT_EQ(fast.value, slow.value) << start << " + " << step << " x " << count;
    ASSERT_EQ(fast.added, slow.added);
  }
}

}  // namespace

}  // namespace saturnchart
