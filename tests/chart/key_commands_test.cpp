// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/key_commands.h"
#include "chart/real_time.h"
#include "chart/script_frontend.h"
#include "chart/settings_dir.h"

namespace saturnchart {

namespace {

using KeyCommands = InSettingsDir;

// Starts at J2000 with one-hour steps, north up, then gives `keys` one per
// step from the key poll of step 2 on and stops after `steps` steps.
ProgramRun& runWithKeys(ProgramRun& run, const std::string& keys, double steps) {
  run.type("J2451545\r3600\rN");
  run.frontend.keysAfterStatusLine[2] = keys;
  run.frontend.stopAfterStep = steps;
  run.run();
  return run;
}

// One table for the key handling, real time and the help card: each key is
// found in both cases, every other key (P, D, Enter, space, a key with no
// character, Tab) pauses, and exactly B, F, S and ESC leave real time.
TEST(KeyTable, KeysInBothCasesAndWhatLeavesRealTime) {
  const std::string letters = "BFSZMRTGE";
  for (char c : letters) {
    const ChartKey* upper = findChartKey(c);
    ASSERT_NE(upper, nullptr) << c;
    EXPECT_EQ(findChartKey(c - 'A' + 'a'), upper) << c;
    EXPECT_EQ(leavesRealTime(c), c == 'B' || c == 'F' || c == 'S') << c;
  }
  ASSERT_NE(findChartKey(kKeyEscape), nullptr);
  EXPECT_TRUE(leavesRealTime(kKeyEscape));
  EXPECT_EQ(chartKeys().size(), letters.size() + 1);
  for (int other : {int('P'), int('p'), int('D'), kKeyEnter, int(' '), kKeyNoCharacter, 9, 0, -1,
                    int('[' + 32)}) {
    EXPECT_EQ(findChartKey(other), nullptr) << other;
    EXPECT_FALSE(leavesRealTime(other)) << other;
  }
  int lines = 0;
  for (const ChartKey& key : chartKeys()) lines += key.helpLine != nullptr;
  EXPECT_EQ(lines, 9);  // M shares Z's line
}

TEST_F(KeyCommands, ZoomKeysAndReset) {
  ProgramRun zoom;
  runWithKeys(zoom, "ZZZ", 10);
  EXPECT_EQ(zoom.state.view.scale, 1.440000057220459);
  ProgramRun reset;
  runWithKeys(reset, "ZZzmR", 10);
  EXPECT_EQ(reset.state.view.scale, kInitialScale);
  ProgramRun out;
  runWithKeys(out, "zM", 10);
  EXPECT_EQ(out.state.view.scale, kInitialScale);
}

TEST_F(KeyCommands, StepKeys) {
  const double hour = 3600 / 3155760000.0;
  struct Case {
    const char* keys;
    double step;
  } cases[] = {{"B", -hour}, {"bB", hour}, {"F", 2 * hour}, {"fS", hour}, {"SSs", hour / 8}};
  for (const Case& c : cases) {
    ProgramRun run;
    runWithKeys(run, c.keys, 10);
    EXPECT_EQ(run.state.clock.step, c.step) << c.keys;
  }
}

// S stops at the smallest normal step, as M does for the scale: a halving
// to a subnormal or 0 would leave a step from which F could not come back.
TEST_F(KeyCommands, SlowerStopsWhereFasterCanLeadBack) {
  const double hour = 3600 / 3155760000.0;
  ProgramRun slow;
  runWithKeys(slow, std::string(1100, 'S'), 1105);
  const double smallest = slow.state.clock.step;
  EXPECT_TRUE(std::isnormal(smallest));
  EXPECT_FALSE(std::isnormal(smallest / 2));
  const int halvings = std::ilogb(hour) - std::ilogb(smallest);
  EXPECT_EQ(std::ldexp(smallest, halvings), hour);
  ProgramRun back;
  runWithKeys(back, std::string(1100, 'S') + std::string(size_t(halvings), 'F'), 2200);
  EXPECT_EQ(back.state.clock.step, hour);
}

TEST_F(KeyCommands, TrailsToggleOnePressPerStep) {
  ProgramRun once, twice;
  runWithKeys(once, "T", 10);
  runWithKeys(twice, "tT", 10);
  EXPECT_EQ(once.state.view.trails, 1);
  EXPECT_EQ(twice.state.view.trails, 0);
}

TEST_F(KeyCommands, PauseSwallowsTheKeyThatEndsIt) {
  struct Case {
    const char* keys;
    double scale;
    int stepsDone;
  } cases[] = {
      {"PM", kInitialScale, 10},     // M only ends the pause
      {"P\x1b", kInitialScale, 10},  // so does ESC: the chart goes on
      {" Z", kInitialScale, 10},
      {"PMZ", kInitialScale * 2, 10},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    runWithKeys(run, c.keys, 10);
    EXPECT_EQ(run.state.view.scale, c.scale) << c.keys;
    EXPECT_EQ(run.state.clock.stepCount, c.stepsDone) << c.keys;
  }
}

TEST_F(KeyCommands, PauseWaitsForAKey) {
  ProgramRun run;
  runWithKeys(run, "P", 10);
  EXPECT_EQ(run.frontend.waitsForKey, 1);
  EXPECT_EQ(run.state.clock.stepCount, 2);
}

TEST_F(KeyCommands, NewDateKeepsScaleAndGridAndResetsTrails) {
  ProgramRun run;
  run.type("J2451545\r3600\rN");
  // Z, G, T in steps 2 to 4, ESC in step 5; the dialogue then reads its
  // answers from the keys still queued.
  run.frontend.keysAfterStatusLine[2] = "ZGT\x1bJ2460000\r60\rY";
  run.frontend.stopAfterStep = 8;
  run.run();
  EXPECT_EQ(run.state.view.scale, 2 * kInitialScale);
  EXPECT_EQ(run.state.view.grid, 1);
  EXPECT_EQ(run.state.view.trails, 0);
  EXPECT_EQ(run.state.view.southUp, 1);
  EXPECT_EQ(run.state.clock.step, 60 / 3155760000.0);
}

TEST_F(KeyCommands, QuitFromTheDialogueAfterEscEndsTheProgram) {
  ProgramRun run;
  runWithKeys(run, "\x1bq", 100);
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.state.clock.stepCount, 2);
}

}  // namespace

}  // namespace saturnchart
