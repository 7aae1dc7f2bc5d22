// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/script_frontend.h"
#include "chart/settings_dir.h"

namespace saturnchart {

namespace {

using StepLoop = InSettingsDir;

struct StepRecord {
  double stepCount, t, lastFullT;
};

// Hooks the status line before the run starts, so each record holds the clock as it stood at that
// moment. In runs that count from 1, records[i] belongs to step i + 1.
std::vector<StepRecord> recordSteps(ProgramRun& run) {
  std::vector<StepRecord> records;
  run.frontend.onStatusLine = [&](double n) {
    records.push_back({n, run.state.clock.t, run.state.clock.lastFullT});
  };
  run.run();
  return records;
}

// Steps whose status line follows a full step: lastFullT was set anew.
std::vector<double> fullSteps(const std::vector<StepRecord>& records) {
  std::vector<double> full;
  // A full step shows only as a change of lastFullT. The first record has none before it and
  // counts as full.
  for (size_t i = 0; i < records.size(); ++i)
    if (i == 0 || records[i].lastFullT != records[i - 1].lastFullT)
      full.push_back(records[i].stepCount);
  return full;
}

TEST_F(StepLoop, OneHourStepsGiveFullStepsEvery440Steps) {
  ProgramRun run;
  run.type("J2451545\r3600\rN");
  run.frontend.stopAfterStep = 900;
  const auto records = recordSteps(run);
  ASSERT_EQ(records.size(), 900u);
  // Step 440 lies 439 steps from the start: 439 * 3600 / 3155760000 = 0.000500799. Step 439, at
  // 0.000499658, was still within the limit, so step 441 is the next full one.
  EXPECT_EQ(fullSteps(records), (std::vector<double>{1, 441, 881}));
  // The first step is drawn at the start instant, the second one step later.
  EXPECT_EQ(records[0].t, 0.0);
  // Time counts in centuries of 36525 days: 36525 * 86400 = 3155760000 seconds.
  EXPECT_DOUBLE_EQ(records[1].t, 3600 / 3155760000.0);
  // A full step repeats the instant of the light step before it.
  EXPECT_NEAR(records[440].t, records[439].t, 1e-18);
  EXPECT_NEAR(std::fabs(records[439].t - records[0].lastFullT), 0.000500799, 5e-10);
}

TEST_F(StepLoop, ZeroStepRepeatsTheStartInstant) {
  ProgramRun run;
  run.type("J2451545\r0\rN");
  run.frontend.stopAfterStep = 50;
  const auto records = recordSteps(run);
  for (const StepRecord& r : records) EXPECT_EQ(r.t, 0.0);
  EXPECT_EQ(fullSteps(records), (std::vector<double>{1}));
}

TEST_F(StepLoop, LargeStepsAlternateFullAndLight) {
  ProgramRun run;
  run.type("J2451545\r2000000\rN");
  run.frontend.stopAfterStep = 7;
  const auto records = recordSteps(run);
  // One step is 2000000 / 3155760000 = 0.000634, already past the limit that hourly steps reach
  // after 439, so a full step follows each light one.
  EXPECT_EQ(fullSteps(records), (std::vector<double>{1, 3, 5, 7}));
  // The exact comparison needs this order, one step back and one forward: it repeats the rounding
  // of the full step.
  EXPECT_EQ(records[2].t, records[1].t - run.state.clock.step + run.state.clock.step);
}

TEST_F(StepLoop, NegativeStepRunsBackwardsFromTheSecondStep) {
  ProgramRun run;
  run.type("J2451545\r-3600\rN");
  run.frontend.stopAfterStep = 3;
  const auto records = recordSteps(run);
  EXPECT_EQ(records[0].t, 0.0);
  EXPECT_LT(records[1].t, 0.0);
  EXPECT_LT(records[2].t, records[1].t);
}

TEST_F(StepLoop, StepCounterCarriesOverANewStartDate) {
  ProgramRun run;
  run.type("J2451545\r3600\rN");
  run.frontend.keysAfterStatusLine[5] = "\x1bJ2451600\r60\rN";
  run.frontend.stopAfterStep = 8;
  const auto records = recordSteps(run);
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[5].stepCount, 6);
  // 2451600 - 2451545 = 55 days. The new start date is shown before any 60 s step is added to it.
  EXPECT_DOUBLE_EQ(records[5].t, 55 / 36525.0);
}

TEST_F(StepLoop, RunsManyStepsWithoutGrowingTheStack) {
  ProgramRun run;
  run.type("J2451545\r1\rN");
  run.frontend.stopAfterStep = 200000;
  run.run();
  EXPECT_EQ(run.state.clock.stepCount, 200000);
}

}  // namespace

}  // namespace saturnchart
