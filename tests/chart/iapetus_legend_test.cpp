// SPDX-License-Identifier: GPL-3.0-or-later
// Iapetus in the legend: in the accurate model its magnitude follows its two
// faces round its orbit; the built-in model keeps the table's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/number_text.h"
#include "chart/script_frontend.h"
#include "chart/settings_dir.h"
#include "moons/accurate_model.h"

namespace saturnchart {

namespace {

using IapetusLegend = InSettingsDir;

constexpr int kIapetus = 7;

// The Julian days (UT, whole days) of Iapetus's greatest western and eastern
// offsets in the 80 days from jd0: one orbit (79.3 days).
struct Elongations {
  double western = 0, eastern = 0;
};
Elongations elongationsFrom(double jd0) {
  Elongations e;
  double most = -1e300, least = 1e300;
  EphemerisCache cache;
  for (int day = 0; day < 80; ++day) {
    SaturnState saturn;
    MoonState moons[kMoonCount];
    computeAccurateModel(jd0 + day, false, false, false, saturn, moons, &cache);
    const double west = moons[kIapetus].moonU / saturn.distance;
    if (west > most) {
      most = west;
      e.western = jd0 + day;
    }
    if (west < least) {
      least = west;
      e.eastern = jd0 + day;
    }
  }
  return e;
}

// The magnitude the legend shows for Iapetus after the chart's first step
// at jd with the model.
double legendMagnitude(ModelChoice model, double jd) {
  ProgramRun run;
  run.state.model = model;
  char answers[64];
  std::snprintf(answers, sizeof answers, "J%.1f\r60\rN", jd);
  run.type(answers);
  run.frontend.stopAfterStep = 1;
  run.run();
  const std::string row = run.row(5);  // Hyperion, Iapetus, Phoebe
  const std::string entry = row.substr(25, 25);
  EXPECT_EQ(entry.substr(0, 18), "Iapetus  ( ) MAG= ") << row;
  return std::stod(entry.substr(18, 5));
}

TEST_F(IapetusLegend, AccurateModelShowsTheBrightFaceAtWesternElongation) {
  // Three orbits, years apart, with the rings seen at different tilts.
  for (double jd0 : {2461300.5, 2463100.5, 2465500.5}) {
    const Elongations e = elongationsFrom(jd0);
    const double western = legendMagnitude(ModelChoice::Tass, e.western);
    const double eastern = legendMagnitude(ModelChoice::Tass, e.eastern);
    // 1.7 magnitudes between the faces, give or take what the distance
    // term moves in the 40 days between the two (under 0.2) and the phase
    // terms (at most 0.028 x 6.4 = 0.18 on the bright face, 0.062 x 6.4 =
    // 0.40 on the dark one).
    EXPECT_LT(western + 1.3, eastern) << jd0;
    EXPECT_GT(western + 2.3, eastern) << jd0;
  }
}

TEST_F(IapetusLegend, BuiltInModelKeepsTheTableMagnitude) {
  const Elongations e = elongationsFrom(2461300.5);
  for (double jd : {e.western, e.eastern}) {
    ProgramRun run;
    char answers[64];
    std::snprintf(answers, sizeof answers, "J%.1f\r60\rN", jd);
    run.type(answers);
    run.frontend.stopAfterStep = 1;
    run.run();
    EXPECT_EQ(run.state.moonTable.magnitude[kIapetus], 1.5);
    EXPECT_EQ(run.row(5).substr(43, 5),
              pictureNumberText(1.5 + run.state.saturn.magnitudeOffset, "##.##"));
  }
}

}  // namespace

}  // namespace saturnchart
