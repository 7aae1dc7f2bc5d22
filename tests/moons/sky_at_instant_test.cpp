// SPDX-License-Identifier: GPL-3.0-or-later
// The one instant call under the chart and the tables: its settings act in
// both models, the accurate model's Iapetus magnitude is the standalone
// one, and the years covered end where they are said to.
#include "moons/sky_at_instant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/julian_day.h"
#include "calendar/calendar.h"
#include "moons/accurate_model.h"
#include "moons/moon_index.h"

namespace saturnchart {

namespace {

constexpr double kT = 0.2461;  // 2024 August, Julian centuries from J2000.0

SkySettings settingsFor(ModelChoice model) {
  SkySettings settings;
  settings.model = model;
  settings.ringPlane = initRingPlaneOfDate(kT);
  return settings;
}

class SkyInBothModels : public testing::TestWithParam<ModelChoice> {};

// South up turns every chart offset by half a turn (to 1e-7 of the offset:
// the built-in model turns through its own angle arithmetic) and leaves Saturn's geometry and the
// view-frame numbers alone.
TEST_P(SkyInBothModels, SouthUpNegatesTheChartOffsetsOnly) {
  SkySettings settings = settingsFor(GetParam());
  SkyAtInstant north, south;
  EphemerisCache cache;
  computeSkyAtInstant(settings, kT, north, &cache);
  settings.southUp = true;
  computeSkyAtInstant(settings, kT, south, &cache);
  EXPECT_EQ(std::memcmp(&north.saturn, &south.saturn, sizeof north.saturn), 0);
  for (int k = 0; k < kMoonCount; ++k) {
    SCOPED_TRACE(moonName(k));
    const MoonState& n = north.moons[k];
    const double within = 1e-7 * std::hypot(n.moonU, n.moonV) + 1e-9;
    EXPECT_NEAR(south.moons[k].moonU, -n.moonU, within);
    EXPECT_NEAR(south.moons[k].moonV, -n.moonV, within);
    EXPECT_NEAR(south.moons[k].shadowU, -n.shadowU, within);
    EXPECT_EQ(south.moons[k].depth, north.moons[k].depth);
    EXPECT_EQ(south.moons[k].occulted, north.moons[k].occulted);
  }
}

// Without the flags the three keep what they held (the chart's first two
// steps); with them they are those of the instant.
TEST_P(SkyInBothModels, FlagsOnlyWhenAsked) {
  SkySettings settings = settingsFor(GetParam());
  SkyAtInstant withFlags, without;
  for (MoonState& m : without.moons) m.occulted = m.eclipsed = m.shadowOnGlobe = 7;
  computeSkyAtInstant(settings, kT, withFlags, nullptr);
  settings.eventFlags = false;
  computeSkyAtInstant(settings, kT, without, nullptr);
  for (int k = 0; k < kMoonCount; ++k) {
    SCOPED_TRACE(moonName(k));
    EXPECT_EQ(without.moons[k].occulted, 7);
    EXPECT_EQ(without.moons[k].eclipsed, 7);
    EXPECT_EQ(without.moons[k].shadowOnGlobe, 7);
    EXPECT_EQ(without.moons[k].moonU, withFlags.moons[k].moonU);
    EXPECT_LE(withFlags.moons[k].occulted, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, SkyInBothModels,
                         testing::Values(ModelChoice::Spec, ModelChoice::Tass));

// The magnitude the chart's full step takes from the one evaluation is the
// standalone accurateIapetusMagnitude of the instant, bit for bit, on both
// time scales.
TEST(SkyAtInstant, IapetusMagnitudeIsTheStandaloneOne) {
  for (bool tt : {false, true}) {
    SkySettings settings = settingsFor(ModelChoice::Tass);
    settings.timeIsTT = tt;
    settings.iapetusMagnitude = true;
    for (double t : {kT, kT + 0.00004, -1.2}) {
      SkyAtInstant sky;
      computeSkyAtInstant(settings, t, sky, nullptr);
      EXPECT_EQ(sky.iapetusMagnitude, accurateIapetusMagnitude(julianDayOfT(t), tt, nullptr))
          << "t " << t << (tt ? " TT" : " UT");
    }
  }
}

// The first instant covered is -50000 January 1, 0 h UT; the first not
// covered 50001 January 1, 0 h.
TEST(SkyAtInstant, YearsCovered) {
  const double first = dateToJulianDay(1, 1, -50000, 0).t;
  const double end = dateToJulianDay(1, 1, 50001, 0).t;
  EXPECT_TRUE(chartCoversTime(first));
  EXPECT_FALSE(chartCoversTime(std::nextafter(first, -1e9)));
  EXPECT_TRUE(chartCoversTime(std::nextafter(end, -1e9)));
  EXPECT_FALSE(chartCoversTime(end));
  EXPECT_FALSE(chartCoversTime(std::nan("")));
  EXPECT_EQ(kChartYearsText, std::string("THE CHART COVERS THE YEARS ") + "-50000 TO 50000");
}

}  // namespace

}  // namespace saturnchart
