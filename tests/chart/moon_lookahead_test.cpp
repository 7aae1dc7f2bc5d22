// SPDX-License-Identifier: GPL-3.0-or-later
// The moons computed ahead on the second thread against the moons computed
// in place: bit for bit, at every step, whatever the keys do to the clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "chart/moon_lookahead.h"
#include "chart/script_frontend.h"
#include "chart/settings_dir.h"
#include "chart/start_dialogue.h"
#include "common/moon_bits.h"

namespace saturnchart {

namespace {

struct StepMoons {
  double step = 0;
  MoonTimeArgs timeArgs;
  MoonState moons[kMoonCount];
};

bool sameMoons(const MoonState* a, const MoonState* b) {
  for (int k = 0; k < kMoonCount; ++k)
    if (!sameMoonBits(a[k], b[k])) return false;
  return true;
}

// MoonTimeArgs is doubles only.
bool sameArgs(const MoonTimeArgs& a, const MoonTimeArgs& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameBits(const StepMoons& a, const StepMoons& b) {
  return a.step == b.step && sameArgs(a.timeArgs, b.timeArgs) && sameMoons(a.moons, b.moons);
}

// The chart from 2032 October 10 at 30-minute steps with trails on, time
// faster, backwards, slower, and a new start by the dialogue (south up, 10
// minute steps); the moons after every step are kept.
std::vector<StepMoons> runChart(ProgramRun& run, MoonLookahead* lookahead) {
  std::vector<StepMoons> steps;
  run.state.lookahead = lookahead;
  run.frontend.stopAfterStep = 2600;
  run.frontend.keysAfterStatusLine = {{3, "T"},
                                      {200, "F"},
                                      {450, "B"},
                                      {900, "S"},
                                      {905, "S"},
                                      {1300,
                                       "\x1b"
                                       "D3,15,2024\r13.45\r600\rS"},
                                      {2000, "B"}};
  run.frontend.onStatusLine = [&](double stepCount) {
    StepMoons s;
    s.step = stepCount;
    s.timeArgs = run.state.timeArgs;
    std::memcpy(static_cast<void*>(s.moons), run.state.moons, sizeof s.moons);
    steps.push_back(s);
  };
  run.runFrom(julianDayStartInstant(2464611.5), 1800, false);
  return steps;
}

using MoonLookaheadRun = InSettingsDir;

TEST_F(MoonLookaheadRun, EveryStepAndTheScreenAreThoseOfTheRunOnOneThread) {
  auto lookahead = startMoonLookahead();
  if (!lookahead) GTEST_SKIP() << "one processor";
  ProgramRun plain, ahead;
  const std::vector<StepMoons> expected = runChart(plain, nullptr);
  const std::vector<StepMoons> actual = runChart(ahead, lookahead.get());
  ASSERT_EQ(expected.size(), actual.size());
  ASSERT_GT(expected.size(), 2500u);
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_TRUE(sameBits(expected[i], actual[i])) << "step " << expected[i].step;
  EXPECT_TRUE(plain.platform.screen.pixels == ahead.platform.screen.pixels);
  EXPECT_TRUE(plain.platform.screen.text == ahead.platform.screen.text);
  const LookaheadCounts counts = lookaheadCounts(*lookahead);
  EXPECT_GT(counts.taken + counts.computedHere, 2500);
}

// Direct calls: contexts that change (step, orientation, a full step's
// geometry) and instants that jump, against computeMoonsAt. Pauses between
// the first calls let the worker run ahead, so its results are used. With a
// worker made late at times, the loop also gives steps up, computes them
// and works ahead while the late step is still being stored.
void lateAtTimes() {
  static std::atomic<int> calls{0};
  if (++calls % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(150));
}

void checkAgainstComputeMoonsAt(MoonLookahead& lookahead) {
  Platform platform;
  ProgramState state;
  initProgramState(state, platform);
  state.clock.t = 0.3278;  // 2032 October
  state.clock.step = 1800.0 / 86400 / 36525;
  state.clock.stepCount = 5;
  state.ringPlane = initRingPlaneOfDate(state.clock.t);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; i < 6000 || (lookaheadCounts(lookahead).taken == 0 &&
                               std::chrono::steady_clock::now() < until);
       ++i) {
    if (i % 400 == 0) {  // a full step: Saturn's geometry anew
      state.planets = computePlanetPositions(state.clock.t);
      state.saturn = computeSaturnState(state.planets);
    }
    if (i % 997 == 500) state.clock.step = -state.clock.step * 0.5;
    if (i % 1301 == 700) state.view.southUp = state.view.southUp ? 0 : 1;
    if (i % 2203 == 1000) state.clock.t += 0.01;  // a new start instant
    const MoonStepContext context = moonStepContext(state);
    MoonTimeArgs args, expectedArgs;
    MoonState moons[kMoonCount], expectedMoons[kMoonCount];
    if (i < 40) std::this_thread::sleep_for(std::chrono::microseconds(300));
    takeLookaheadMoons(lookahead, context, state.clock.t, args, moons);
    computeMoonsAt(context, state.clock.t, expectedArgs, expectedMoons);
    ASSERT_TRUE(sameArgs(args, expectedArgs)) << i;
    ASSERT_TRUE(sameMoons(moons, expectedMoons)) << i;
    state.clock.t = state.clock.t + state.clock.step;
  }
  EXPECT_GT(lookaheadCounts(lookahead).taken, 0);
}

TEST(MoonLookahead, GivesComputeMoonsAtForEveryContextAndInstant) {
  auto lookahead = startMoonLookahead();
  if (!lookahead) GTEST_SKIP() << "one processor";
  checkAgainstComputeMoonsAt(*lookahead);
}

TEST(MoonLookahead, ALateWorkerCostsOnlyTime) {
  auto lookahead = startMoonLookahead(lateAtTimes);
  if (!lookahead) GTEST_SKIP() << "one processor";
  checkAgainstComputeMoonsAt(*lookahead);
  EXPECT_GT(lookaheadCounts(*lookahead).computedHere, 0);
}

}  // namespace

}  // namespace saturnchart
