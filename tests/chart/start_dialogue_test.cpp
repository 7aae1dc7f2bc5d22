// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "chart/script_frontend.h"
#include "chart/settings_dir.h"
#include "chart/start_dialogue.h"

namespace saturnchart {

namespace {

using StartDialogue = InSettingsDir;

// The keys stop short of the last question, so the run ends waiting for a key and leaves the
// finished dialogue on the screen to be read row by row.
TEST_F(StartDialogue, CalendarPathRowsAndWaitForOrientation) {
  ProgramRun run;
  run.type("D3,15,2024\r13.45\r3600\r");
  run.run();
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.row(1), "             ENTER START DATE");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "CHOOSE:");
  EXPECT_EQ(run.row(4), "MO/DAY/YR OR JD (D/J/Quit)");
  EXPECT_EQ(run.row(5), "MO,DY,YR(4DIGIT): ? 3,15,2024");
  EXPECT_EQ(run.row(6), "UT (HR.MISEHU)? 13.45");
  EXPECT_EQ(run.row(7), "JD:  2460385.0729166665");
  // The typed 13.45 is 13 h 45 min, not 13.45 hours: 13.75 / 24 = 0.572917 of a day after
  // 2460384.5, the midnight that begins the date.
  EXPECT_EQ(run.row(8), "");
  EXPECT_EQ(run.row(9), "TIME INCREMENT IN SECONDS: ? 3600");
  EXPECT_EQ(run.row(10), "");
  EXPECT_EQ(run.row(11), "WANT SOUTH POLE UP?");
  EXPECT_EQ(run.platform.screen.cursorRow, 11);
  // The question fills columns 1 to 19; one blank follows, so the answer would start in column 21.
  EXPECT_EQ(run.platform.screen.cursorColumn, 21);
  // The clock's step is in Julian centuries: 36525 days of 86400 s are 3155760000 s.
  EXPECT_DOUBLE_EQ(run.state.clock.step, 3600 / 3155760000.0);
}

// A Julian day begins at noon, so 2451545 is 12 h UT and 2451544.5 is 0 h of the same date. The
// echo takes two rows after the question, and the last question still lands on row 11 as on the
// calendar path.
TEST_F(StartDialogue, JulianDayPathEchoesDateAndUt) {
  struct Case {
    const char* keys;
    const char* dateRow;
    const char* utRow;
  } cases[] = {
      {"J2451545\r60\r", "DATE:  1 / 1 / 2000", "UT:  12"},
      {"j2451544.5\r60\r", "DATE:  1 / 1 / 2000", "UT: 0"},
      {"J0\r60\r", "DATE:  1 / 1 /-4712", "UT:  12"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.type(c.keys);
    run.run();
    EXPECT_EQ(run.row(6), c.dateRow) << c.keys;
    EXPECT_EQ(run.row(7), c.utRow) << c.keys;
    EXPECT_EQ(run.row(11), "WANT SOUTH POLE UP?") << c.keys;
  }
}

// The clock's zero is JD 2451545. With a step of 0 time stays at the start, so both paths must
// give exactly 0 after the first step.
TEST_F(StartDialogue, BothPathsStartAtTheSameTime) {
  ProgramRun calendar, julian;
  calendar.type("D1,1,2000\r12\r0\rN");
  calendar.frontend.stopAfterStep = 1;
  calendar.run();
  julian.type("J2451545\r0\rN");
  julian.frontend.stopAfterStep = 1;
  julian.run();
  EXPECT_EQ(calendar.state.clock.t, 0.0);
  EXPECT_EQ(julian.state.clock.t, 0.0);
}

// The choice is taken from a single key without Enter: X is refused, and D then opens the date
// question below the repeated choice.
TEST_F(StartDialogue, WrongKeyGivesReenterAndAsksAgain) {
  ProgramRun run;
  run.type("XD");
  run.run();
  EXPECT_EQ(run.row(4), "MO/DAY/YR OR JD (D/J/Quit)");
  EXPECT_EQ(run.row(5), "REENTER");
  EXPECT_EQ(run.row(6), "");
  EXPECT_EQ(run.row(7), "CHOOSE:");
  EXPECT_EQ(run.row(8), "MO/DAY/YR OR JD (D/J/Quit)");
  EXPECT_EQ(run.row(9), "MO,DY,YR(4DIGIT): ?");
}

// Two numbers where three are wanted reject the whole line; the wrong line stays on the screen and
// the question is put again beneath it.
TEST_F(StartDialogue, MalformedNumbersAreAskedAgain) {
  ProgramRun run;
  run.type("D3,15\r");
  run.run();
  EXPECT_EQ(run.row(5), "MO,DY,YR(4DIGIT): ? 3,15");
  EXPECT_EQ(run.row(6), "Redo from start");
  EXPECT_EQ(run.row(7), "MO,DY,YR(4DIGIT): ?");
}

// The third case leaves two refused choices on the screen first, so there is more to clear.
TEST_F(StartDialogue, QuitClearsTheScreenAndEnds) {
  for (const char* keys : {"Q", "q", "XXq"}) {
    ProgramRun run;
    run.type(keys);
    run.run();
    EXPECT_TRUE(run.ended) << keys;
    EXPECT_EQ(run.status, 0);
    for (int r = 1; r <= 30; ++r) EXPECT_EQ(run.row(r), "") << keys << " row " << r;
  }
}

TEST_F(StartDialogue, SouthUpOnlyForY) {
  struct Case {
    char key;
    int southUp;
  } cases[] = {{'Y', 1}, {'y', 1}, {'N', 0}, {'\r', 0}, {'x', 0}};
  for (const Case& c : cases) {
    ProgramRun run;
    run.type(std::string("J2451545\r60\r") + c.key);
    // A running chart takes steps without waiting for keys, so the script has to end the run
    // itself.
    run.frontend.stopAfterStep = 1;
    run.run();
    EXPECT_EQ(run.state.view.southUp, c.southUp) << c.key;
  }
}

// What a front end asks the user for (a date picker, a number field, yes or
// no) follows the question on the screen, also after a wrong line.
TEST_F(StartDialogue, TellsWhichQuestionWaits) {
  using Stage = saturnchart::StartDialogue::Stage;
  struct Case {
    const char* keys;
    // The alias above names its class with the namespace because the fixture alias of this file
    // hides the plain name.
    Stage stage;
    const char* lastRow;  // the question's row as the screen shows it
  } cases[] = {
      {"", Stage::Choice, "MO/DAY/YR OR JD (D/J/Quit)"},
      {"D", Stage::Date, "MO,DY,YR(4DIGIT): ?"},
      {"D3,15\r", Stage::Date, "MO,DY,YR(4DIGIT): ?"},
      {"D3,15,2024\r", Stage::Time, "UT (HR.MISEHU)?"},
      {"D3,15,2024\r13.45\r", Stage::Step, "TIME INCREMENT IN SECONDS: ?"},
      {"J", Stage::JulianDay, "JD: ?"},
      {"J2451545\r60\r", Stage::SouthUp, "WANT SOUTH POLE UP?"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.type(c.keys);
    run.run();
    ASSERT_FALSE(run.ended) << c.keys;
    EXPECT_FALSE(run.core.chartShown()) << c.keys;
    EXPECT_EQ(run.core.dialogue().stage(), c.stage) << c.keys;
    // Searches upward from the bottom row for the last one with text, which is the waiting
    // question wherever earlier wrong lines have pushed it.
    int last = 30;
    while (last > 1 && run.row(last).empty()) --last;
    EXPECT_EQ(run.row(last), c.lastRow) << c.keys;
  }
}

// The pause and the eyepiece menu wait for keys with the chart shown.
TEST_F(StartDialogue, ThePauseAndTheEyepieceMenuAreTold) {
  // The key after N reaches the running chart: a space pauses it, E opens the menu. Either then
  // waits for a key, which ends the run without a stop step.
  ProgramRun paused, menu;
  paused.type("J2451545\r60\rN ");
  menu.type("J2451545\r60\rNE");
  paused.run();
  menu.run();
  EXPECT_TRUE(paused.core.chartShown());
  EXPECT_TRUE(paused.core.paused());
  EXPECT_FALSE(paused.core.inEyepieceMenu());
  EXPECT_TRUE(menu.core.inEyepieceMenu());
  EXPECT_FALSE(menu.core.paused());
}

// This test does not use the fixture, because it needs the folder above the settings, where the
// file is not found.
TEST(StartDialogueSettings, MissingEyepieceFileStopsBeforeTheDialogue) {
  char buffer[4096];
  const std::string previous = getcwd(buffer, sizeof buffer);
  ASSERT_EQ(0, chdir((std::string(SATURNCHART_SOURCE_DIR) + "/tests/fixtures").c_str()));
  ProgramRun run;
  run.type("Q");
  try {
    run.run();
    ADD_FAILURE() << "no error for a missing EYEPIECE.TXT";
  } catch (const FatalError& e) {
    EXPECT_NE(e.message.find("File not found"), std::string::npos) << e.message;
    EXPECT_NE(e.message.find("EYEPIECE.TXT"), std::string::npos) << e.message;
  }
  // Settings are loaded before the dialogue starts, so its heading was never drawn.
  EXPECT_EQ(run.row(1), "");
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  ASSERT_EQ(0, chdir(previous.c_str()));
}

}  // namespace

namespace {

using DirectStart = InSettingsDir;

TEST_F(DirectStart, StartsTheChartAsTheDialogueWouldAndEscStillLeadsToIt) {
  ProgramRun dialogue, direct;
  dialogue.type("D3,15,2024\r13.45\r3600\rY");
  dialogue.frontend.stopAfterStep = 3;
  dialogue.run();

  const StartInstant start = calendarStartInstant(3, 15, 2024, 13.45);
  direct.frontend.stopAfterStep = 3;
  direct.runFrom(start, 3600, true);
  EXPECT_EQ(direct.state.clock.t, dialogue.state.clock.t);
  EXPECT_EQ(direct.state.clock.step, dialogue.state.clock.step);
  EXPECT_EQ(direct.state.view.southUp, 1);
  // Comparing every pixel also shows that the dialogue leaves nothing behind on the chart.
  EXPECT_EQ(direct.platform.screen.pixels, dialogue.platform.screen.pixels);

  ProgramRun quit;
  // Queued at the status line of step 2: ESC leaves the chart for the dialogue, where Q quits, so
  // the step count stays at 2.
  quit.frontend.keysAfterStatusLine[2] = "\x1bQ";
  quit.runFrom(start, 60, false);
  EXPECT_TRUE(quit.ended);
  EXPECT_EQ(quit.status, 0);
  EXPECT_EQ(quit.state.clock.stepCount, 2);
}

}  // namespace

}  // namespace saturnchart
