// SPDX-License-Identifier: GPL-3.0-or-later
// Real time: the chart's instant held to a system clock (here a made-up one,
// moved on by the test), through stalls, the pause and the keys that leave it.
#include "chart/real_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/constants.h"
#include "chart/program_state.h"

namespace saturnchart {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kStartJulianDay = 2461399.2916666665;  // 2026-12-24 19:00 UT

struct RealTimeRun {
  Platform platform;
  ProgramState state;
  ChartCore core{state};
  RealTimeClock clock;
  double now = kStartJulianDay + 0.3 / kSecondsPerDay;  // the system clock, Julian day

  explicit RealTimeRun(double startJulianDay = kStartJulianDay) {
    initProgramState(state, platform);
    core.startAt(julianDayStartInstant(startJulianDay), 60, false);
    clock.begin(core, now, 0.5);
  }
  // The front end's loop: real time, then a run of one step and its keys.
  void step(double seconds) {
    now += seconds / kSecondsPerDay;
    clock.beforeRun(core, now);
    RunLimits limits;
    limits.maxSteps = 1;
    core.run(limits);
  }
  // The chart's instant minus the clock's, seconds.
  double lagSeconds(double offsetSeconds = 0) const {
    const double chart = state.clock.t * 36525 + 2451545.0;
    return (now - chart) * kSecondsPerDay + offsetSeconds;
  }
};

TEST(RealTime, FollowsTheClockWithinASecondForAnHourThroughStalls) {
  RealTimeRun run;
  // Two steps a second for an hour, unevenly; the window covered for 40 s
  // once and the machine busy for 5 s once.
  double worst = 0, afterStalls = 0;
  int stalls = 0;
  for (int i = 0; i < 7200; ++i) {
    double seconds = 0.5 + 0.2 * std::sin(i * 0.7);
    if (i == 1000) seconds = 40;
    if (i == 5000) seconds = 5;
    const bool stalled = seconds > 1;
    run.step(seconds);
    // A full step shows the instant of the step before it again: the lag is
    // at most the last interval, caught up at the next step.
    if (stalled) {
      ++stalls;
      continue;
    }
    worst = std::max(worst, std::fabs(run.lagSeconds()));
    if (stalls == 2) afterStalls = std::max(afterStalls, std::fabs(run.lagSeconds()));
  }
  EXPECT_TRUE(run.clock.on());
  EXPECT_LT(worst, 1.0);
  EXPECT_LT(afterStalls, 1.0);
  // Over an hour and 45 s the chart kept with the clock.
  EXPECT_NEAR((run.now - kStartJulianDay) * kSecondsPerDay, 3600 + 45, 20);
  EXPECT_LT(std::fabs(run.lagSeconds()), 1.0);
}

TEST(RealTime, KeepsTheOffsetOfAStartGivenAwayFromNow) {
  // Started a day before the clock: real time runs a day behind it.
  RealTimeRun run(kStartJulianDay - 1);
  for (int i = 0; i < 600; ++i) run.step(0.5);
  EXPECT_NEAR(run.lagSeconds(), kSecondsPerDay + 0.3, 1.0);
}

TEST(RealTime, FSAndBLeaveRealTimeWithTheStepTheyMake) {
  struct Case {
    int key;
    double stepSeconds;  // after the key: from the real-time step of 0.5 s
  } cases[] = {{'F', 1.0}, {'f', 1.0}, {'S', 0.25}, {'s', 0.25}, {'B', -0.5}, {'b', -0.5}};
  for (const Case& c : cases) {
    RealTimeRun run;
    for (int i = 0; i < 10; ++i) run.step(0.5);
    run.platform.keyboard.queue.push_back(c.key);
    run.step(0.5);
    EXPECT_FALSE(run.clock.on()) << char(c.key);
    EXPECT_NEAR(run.state.clock.step * kSecondsPerCentury, c.stepSeconds, 1e-9) << char(c.key);
    const double t = run.state.clock.t;
    run.step(10);  // no longer held to the clock
    EXPECT_NEAR((run.state.clock.t - t) * kSecondsPerCentury, c.stepSeconds, 1e-6);
  }
}

TEST(RealTime, OtherKeysKeepItAndThePauseCatchesUp) {
  RealTimeRun run;
  for (int i = 0; i < 10; ++i) run.step(0.5);
  run.platform.keyboard.queue.push_back('Z');
  run.step(0.5);
  EXPECT_TRUE(run.clock.on());
  run.platform.keyboard.queue.push_back('p');  // pauses
  run.step(0.5);
  EXPECT_TRUE(run.core.paused());
  run.step(30);  // 30 s of pause: time stands
  EXPECT_GT(run.lagSeconds(), 29);
  run.platform.keyboard.queue.push_back('F');  // ends the pause, not carried out
  run.step(0.5);
  run.step(0.5);
  EXPECT_TRUE(run.clock.on());
  EXPECT_LT(std::fabs(run.lagSeconds()), 1.0);
  // ESC: a new date; real time ends.
  run.platform.keyboard.queue.push_back(kKeyEscape);
  run.step(0.5);
  run.step(0.5);
  EXPECT_FALSE(run.clock.on());
}

}  // namespace
}  // namespace saturnchart
