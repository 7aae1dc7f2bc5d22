// SPDX-License-Identifier: GPL-3.0-or-later
// Extreme values at the level of the whole program: starts outside the years
// the chart covers, time running into their ends, keys pressed past the
// range of doubles, pixels beyond 16 bits, and settings files that cannot be
// used, each either working or stopping with a message that names the
// problem, never crashing and never showing "nan" or "inf".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "base/number_text.h"
#include "calendar/calendar.h"
#include "chart/host.h"
#include "chart/key_commands.h"
#include "chart/script_frontend.h"
#include "chart/settings_dir.h"
#include "chart/step_loop.h"
#include "common/fresh_folder.h"
#include "display/frame.h"

namespace saturnchart {

namespace {

using Robustness = InSettingsDir;

constexpr const char* kOutOfRange = "OUT OF RANGE: THE CHART COVERS THE YEARS -50000 TO 50000";
constexpr const char* kHeld = "TIME STOPS: THE CHART COVERS THE YEARS -50000 TO 50000";

// Every text row, for messages.
std::string screenText(const ProgramRun& run) {
  std::string text;
  for (int r = 1; r <= kTextRows; ++r) text += run.row(r) + "\n";
  return text;
}

bool showsNanOrInf(const ProgramRun& run) {
  std::string text = screenText(run);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// Rows holding this text.
int rowsWith(const ProgramRun& run, const std::string& text) {
  int n = 0;
  for (int r = 1; r <= kTextRows; ++r) n += run.row(r).find(text) != std::string::npos;
  return n;
}

TEST_F(Robustness, StartsOutsideTheCoveredYearsAreRefusedAndAskedAgain) {
  struct Case {
    const char* answers;  // the refused start, then a good one
    const char* prompt;   // the question asked again
  } cases[] = {
      {"D1,1,100000\r0\r1,1,2000\r12\r", "MO,DY,YR(4DIGIT): ? 1,1,2000"},
      {"D1,1,-100000\r0\r1,1,2000\r12\r", "MO,DY,YR(4DIGIT): ? 1,1,2000"},
      {"D1,1,50001\r0\r1,1,2000\r12\r", "MO,DY,YR(4DIGIT): ? 1,1,2000"},
      {"D1e308,1,2000\r0\r1,1,2000\r12\r", "MO,DY,YR(4DIGIT): ? 1,1,2000"},  // Julian day infinite
      {"D1,1,2000\r1e300\r1,1,2000\r12\r", "MO,DY,YR(4DIGIT): ? 1,1,2000"},  // UT of 1e300 hours
      {"J1e300\r2451545\r", "JD: ? 2451545"},
      {"J-1e300\r2451545\r", "JD: ? 2451545"},
      {"J-20000000\r2451545\r", "JD: ? 2451545"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.type(std::string(c.answers) + "3600\rN");
    run.frontend.stopAfterStep = 1;
    run.run();
    EXPECT_FALSE(showsNanOrInf(run)) << c.answers << "\n" << screenText(run);
    EXPECT_EQ(run.state.clock.t, 0) << c.answers;  // 1/1/2000 12h or JD 2451545
    EXPECT_EQ(run.state.clock.stepCount, 1) << c.answers;
  }
  // The message and the question again, on the dialogue screen.
  ProgramRun run;
  run.type("D1,1,100000\r0\r");
  run.run();  // waits at the date question asked again
  EXPECT_EQ(run.row(7), kOutOfRange);
  EXPECT_EQ(run.row(8), "MO,DY,YR(4DIGIT): ?");
  EXPECT_EQ(run.state.clock.stepCount, 0);
}

TEST_F(Robustness, TheEndsOfTheCoveredYearsAndJulianDayZeroAreTaken) {
  struct Case {
    const char* answers;
    const char* date;  // start of the status line
  } cases[] = {
      {"J0\r", " 1 / 1 /-4712   UT: 12.00"},
      {"D1,1,-50000\r0\r", " 1 / 1 /-50000   UT:  0.00"},
      {"D12,31,50000\r23.59\r", " 12 / 31 / 50000   UT: 23.59"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.type(std::string(c.answers) + "0\rN");
    run.frontend.stopAfterStep = 3;
    run.run();
    EXPECT_EQ(run.row(2).substr(0, std::string(c.date).size()), c.date) << c.answers;
    EXPECT_EQ(rowsWith(run, kHeld), 0) << c.answers;  // a step of 0 stays inside
    EXPECT_FALSE(showsNanOrInf(run)) << screenText(run);
  }
}

TEST_F(Robustness, TimeStopsAtTheEndOfTheCoveredYearsUntilTheStepTurns) {
  // One day a step from the last day of year 50000: the second step would
  // reach 50001. The date stands, the notice says why, B turns back.
  ProgramRun run;
  run.type("D12,31,50000\r0\r86400\rN");
  std::vector<std::string> statusLines;
  run.frontend.onStatusLine = [&](double) { statusLines.push_back(run.row(2)); };
  run.frontend.keysAfterStatusLine = {{5, "B"}};
  run.frontend.stopAfterStep = 8;
  run.run();
  ASSERT_EQ(statusLines.size(), 8u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(statusLines[i].substr(0, 17), " 12 / 31 / 50000 ") << i;
  EXPECT_EQ(statusLines[5].substr(0, 17), " 12 / 30 / 50000 ");
  EXPECT_EQ(statusLines[7].substr(0, 17), " 12 / 28 / 50000 ");
  EXPECT_EQ(run.state.clock.step, -86400 / kSecondsPerCentury);  // the step itself was kept
  EXPECT_EQ(run.row(30), "");  // the notice is gone once time moves again

  // Held: the notice on row 30 from column 24, the step kept.
  ProgramRun held;
  held.type("D12,31,50000\r0\r86400\rN");
  held.frontend.stopAfterStep = 4;
  held.run();
  EXPECT_EQ(held.row(30), std::string(23, ' ') + kHeld);
  EXPECT_EQ(held.state.clock.step, 86400 / kSecondsPerCentury);
  EXPECT_TRUE(chartCoversTime(held.state.clock.t));
}

TEST_F(Robustness, HugeStepsStopAtTheEndsAndNeverShowNanOrInf) {
  struct Case {
    const char* answers;
    std::string keys;  // typed at step 2
  } cases[] = {
      {"J2451545\r1e12\rN", ""},  // 31,700 years a step
      {"J2451545\r-1e12\rN", ""},
      {"J2451545\r1e300\rN", ""},                     // held from the first step on
      {"J2451545\r3600\rN", std::string(1100, 'F')},  // F until doubling would overflow
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.type(c.answers);
    run.frontend.keysAfterStatusLine = {{2, c.keys}};
    run.frontend.stopAfterStep = 1200;
    run.run();
    EXPECT_EQ(run.state.clock.stepCount, 1200) << c.answers;
    EXPECT_TRUE(chartCoversTime(run.state.clock.t)) << c.answers;
    EXPECT_TRUE(std::isfinite(run.state.clock.step)) << c.answers;
    EXPECT_EQ(rowsWith(run, kHeld), 1) << c.answers << "\n" << screenText(run);
    EXPECT_FALSE(showsNanOrInf(run)) << c.answers << "\n" << screenText(run);
  }
}

// The key commands themselves, on a state of their own, at the ends of the
// range of doubles: a halving or doubling that would leave it is not taken
// (and then nothing is redrawn).
class KeysAtTheLimits : public ::testing::Test {
 protected:
  KeysAtTheLimits() {
    initProgramState(state, platform);
    state.saturn.distance = 9;
  }
  void press(int key) { handleKey(state, key); }
  Platform platform;
  ProgramState state;
};

TEST_F(KeysAtTheLimits, ZoomAndStepKeysStayInTheRangeOfDoubles) {
  setPixel(platform.screen, 5, 5, 3);  // a redraw would clear it
  state.view.scale = DBL_MAX / 1.5;
  press('Z');
  EXPECT_EQ(state.view.scale, DBL_MAX / 1.5);
  state.view.scale = DBL_MIN * 1.5;  // half of it is subnormal
  press('m');
  EXPECT_EQ(state.view.scale, DBL_MIN * 1.5);
  EXPECT_EQ(readPixel(platform.screen, 5, 5), 3);

  state.view.scale = DBL_MIN * 2;
  press('M');
  EXPECT_EQ(state.view.scale, DBL_MIN);
  EXPECT_EQ(readPixel(platform.screen, 5, 5), 0);  // redrawn
  // The grid size of so small a scale does not fit any picture.
  EXPECT_NE(std::string(textRow(platform.screen, 2)).find("GRID SIZE: %***** ARC SEC"),
            std::string::npos)
      << textRow(platform.screen, 2);

  state.clock.step = -DBL_MAX / 1.5;
  press('F');
  EXPECT_EQ(state.clock.step, -DBL_MAX / 1.5);
  press('S');
  EXPECT_EQ(state.clock.step, -DBL_MAX / 3);
  // S stops where M does: half of it would be subnormal, and F could not
  // lead back from 0.
  state.clock.step = DBL_MIN * 1.5;
  press('S');
  EXPECT_EQ(state.clock.step, DBL_MIN * 1.5);
  state.clock.step = -DBL_MIN * 2;
  press('s');
  EXPECT_EQ(state.clock.step, -DBL_MIN);
  state.clock.step = DBL_TRUE_MIN;  // a typed step this small stays as it is
  press('S');
  EXPECT_EQ(state.clock.step, DBL_TRUE_MIN);
}

// Typed keys wait in a buffer of 15, as a PC keyboard's: while it is full a
// new key is dropped. Keys put in the queue by a script are never dropped.
TEST(TypedKeys, WaitInABufferOfFifteen) {
  Keyboard keyboard;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(typeKey(keyboard, 'A' + i), i < 15) << i;
  ASSERT_EQ(keyboard.queue.size(), kTypedKeysHeld);
  EXPECT_EQ(keyboard.queue.front(), 'A');
  EXPECT_EQ(keyboard.queue.back(), 'A' + 14);
  keyboard.queue.pop_front();
  EXPECT_TRUE(typeKey(keyboard, 'Z'));  // room again
  EXPECT_EQ(keyboard.queue.back(), 'Z');
  Platform platform;
  platform.keyboard.queue.assign(2000, 'T');  // a script
  EXPECT_EQ(platform.keyboard.queue.size(), 2000u);
}

// The last guard: a number that is not finite, should one ever reach the
// screen, has no digits to show.
TEST(NumberForms, ValuesThatAreNotFiniteShowAsStars) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  EXPECT_EQ(plainNumberText(nan), " * ");
  EXPECT_EQ(plainNumberText(-inf), "-* ");
  EXPECT_EQ(pictureNumberText(inf, "###.#"), "%*****");
  EXPECT_EQ(pictureNumberText(nan, "####"), "%****");
  EXPECT_EQ(hoursToPackedTime(nan).text, " *");
  EXPECT_EQ(julianDayToDate(inf).utText, " *");
}

TEST_F(Robustness, ZoomingOutAThousandTimesKeepsAPositiveScale) {
  ProgramRun run;
  run.type("D3,15,2024\r13.45\r3600\rN");
  run.frontend.keysAfterStatusLine = {{1, std::string(1100, 'M')}};
  double smallest = 1;
  run.frontend.onStatusLine = [&](double) { smallest = std::min(smallest, run.state.view.scale); };
  run.frontend.stopAfterStep = 1101;
  run.run();
  EXPECT_GT(smallest, 0);
  EXPECT_TRUE(std::isnormal(smallest));
  EXPECT_LT(smallest, 1e-300);
  EXPECT_FALSE(showsNanOrInf(run)) << screenText(run);
}

// Settings files written into a fresh folder of their own.
class WithSettings : public InFreshFolder {
 protected:
  // Runs the program in the folder; its exit status (-1 for a signal) and
  // what it wrote to stderr.
  struct Outcome {
    int status = -1;
    std::string errors;
  };
  Outcome runBinary(const std::string& arguments) {
    const std::string command =
        "'" + std::string(SATURNCHART_BINARY) + "' " + arguments + " 2>&1 >/dev/null";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) outcome.errors.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
  }
};

TEST_F(WithSettings, FilesThatCannotBeUsedStopTheProgramWithAMessage) {
  std::string garbage;
  for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  struct Case {
    const char* what;
    std::string eyepieces, focalLength;
    const char* message;  // the start of standard error, "" for none
    int status = 1;       // 0: the program runs, saying only message
  } cases[] = {
      {"empty eyepiece list", "", "80\n",
       "saturnchart: Input past end of file: EYEPIECE.TXT: entry 1 (number of eyepieces) is "
       "missing\n"},
      {"binary garbage", garbage, "80\n",
       "saturnchart: EYEPIECE.TXT: entry 1 (number of eyepieces) is not a number: "},
      {"count 1000, three given", "1000\nA,50,25\nB,60,10\nC,40,6\n", "80\n",
       "saturnchart: Input past end of file: EYEPIECE.TXT: entry 11 (label of eyepiece 4) is "
       "missing\n"},
      {"a field in words", "1\nA,wide,25\n", "80\n",
       "saturnchart: EYEPIECE.TXT: entry 3 (apparent field of eyepiece 1) is not a number: "
       "\"wide\"\n"},
      {"empty focal length", "0\n", "",
       "saturnchart: Input past end of file: OBJFL.TXT: entry 1 (telescope focal length) is "
       "missing\n"},
      {"count -3", "-3\n", "80\n", "", 0},
      {"focal length -5", "1\r\n\"Plossl, 25\",50,25\r\n", "-5\r\n",
       "saturnchart: OBJFL.TXT: a telescope focal length of -5 inches is not above 0; 2032 mm (80 "
       "inches) is used instead\n",
       0},
      {"focal length 500", "1\nA,50,25\n", "500",
       "saturnchart: OBJFL.TXT: a telescope focal length of 500 inches (12700 mm) is above 10000 "
       "mm; 10000 mm is used instead\n",
       0},
  };
  for (const Case& c : cases) {
    write("EYEPIECE.TXT", c.eyepieces);
    write("OBJFL.TXT", c.focalLength);
    const Outcome outcome = runBinary("--headless --type 'J2451545\\r60\\rN' --steps 2");
    if (c.status != 0) {
      EXPECT_EQ(outcome.status, 1) << c.what;
      EXPECT_EQ(outcome.errors.substr(0, std::string(c.message).size()), c.message) << c.what;
    } else {
      EXPECT_EQ(outcome.status, 0) << c.what << ": " << outcome.errors;
      EXPECT_EQ(outcome.errors, c.message) << c.what;
    }
  }
}

TEST_F(WithSettings, StartsOutsideTheCoveredYearsOnTheCommandLineStopWithAMessage) {
  write("EYEPIECE.TXT", "0\n");
  write("OBJFL.TXT", "80\n");
  struct Case {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--headless --jd 1e300 --steps 2",
       "saturnchart: the start instant lies outside the years -50000 to 50000 that the chart "
       "covers\n"},
      {"--headless --utc 100000-01-01T00:00 --steps 2",
       "saturnchart: the start instant lies outside the years -50000 to 50000 that the chart "
       "covers\n"},
      {"--ephemeris --jd -1e300",
       "saturnchart: the instants of the table must lie within the years -50000 to 50000\n"},
      {"--ephemeris --jd 2451545 --count 3 --step 1e12",
       "saturnchart: the instants of the table must lie within the years -50000 to 50000\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = runBinary(c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.arguments;
    EXPECT_EQ(outcome.errors, c.message) << c.arguments;
  }
}

TEST_F(WithSettings, AVeryHighPowerEyepieceParksMarkersBeyondSixteenBits) {
  // 0.01 mm on 80 inches: power 203200, a true field under one arc second,
  // a scale near 37 pixels per unit that puts Phoebe (thousands of units
  // out) far beyond 16-bit pixel coordinates.
  write("EYEPIECE.TXT", "1\nPinhole,50,0.01\n");
  write("OBJFL.TXT", "80\n");
  ProgramRun run;
  run.type("D3,15,2024\r13.45\r3600\rN");
  run.frontend.keysAfterStatusLine = {{1, "EA"}};
  run.frontend.stopAfterStep = 3;
  run.run();
  EXPECT_EQ(run.row(19), "Pinhole");
  EXPECT_EQ(run.row(20), "Power: %203200");
  EXPECT_EQ(run.row(21), "FOV:    1 Arc Sec");
  const MoonState& phoebe = run.state.moons[8];
  const ChartPixel p = toPixel(run.state.view, phoebe.moonU, phoebe.moonV);
  EXPECT_FALSE(p.inRange);
  EXPECT_EQ(run.state.markers.moon[8].moonCur.x, 0);
  EXPECT_EQ(run.state.markers.moon[8].moonCur.y, 0);
  EXPECT_FALSE(showsNanOrInf(run)) << screenText(run);
}

}  // namespace

}  // namespace saturnchart
