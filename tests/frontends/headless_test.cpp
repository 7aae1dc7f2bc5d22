// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/headless_frontend.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "command_line/key_script.h"
#include "common/png_file.h"
#include "display/png_writer.h"

namespace saturnchart {

namespace {

// A script is turned into key codes byte by byte: a plain character stands for itself, a backslash
// starts an escape. \x takes two hex digits, in either case.
TEST(KeyScript, CharactersAndEscapes) {
  struct Case {
    const char* script;
    std::vector<int> keys;
  };
  // The C++ literals double each backslash, so "\\r" reaches the parser as \r and gives 13, while
  // "\\\\r" gives a backslash and then the letter r. The last case keeps a byte above 127 at 0xe9
  // (233); a signed char passed on unchanged would come out negative.
  const Case cases[] = {
      {"", {}},
      {"J2451545\\r", {'J', '2', '4', '5', '1', '5', '4', '5', 13}},
      {"\\e\\b\\t\\k\\\\", {27, 8, 9, kKeyNoCharacter, '\\'}},
      {"\\x41\\xff\\x00\\x7F", {'A', 255, 0, 127}},
      {"a b,\\\\r", {'a', ' ', 'b', ',', '\\', 'r'}},
      {"\xe9", {0xe9}},
  };
  for (const Case& c : cases) {
    const KeyScript parsed = parseKeyScript(c.script);
    EXPECT_TRUE(parsed.ok()) << c.script << ": " << parsed.error;
    EXPECT_EQ(parsed.keys, c.keys) << c.script;
  }
  // Refused: a lone backslash at the end, an unknown escape letter (R is not r), and \x without
  // two hex digits after it.
  for (const char* bad : {"\\", "abc\\", "\\q", "\\x4", "\\x", "\\xg0", "\\n", "\\R"}) {
    EXPECT_FALSE(parseKeyScript(bad).ok()) << bad;
  }
}

// The first colon ends the step number and later ones are keys: "12:Z\\r:" gives step 12 and the
// keys Z, 13 and ':'. The parser itself takes step 0 and an empty key list.
TEST(KeyScript, StepKeysForAt) {
  const StepKeysParse parsed = parseStepKeys("12:Z\\r:");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.stepKeys.step, 12);
  EXPECT_EQ(parsed.stepKeys.keys, (std::vector<int>{'Z', 13, ':'}));
  EXPECT_TRUE(parseStepKeys("0:").ok());
  // The step must be bare digits, without sign, fraction or leading blank, and a bad escape in the
  // keys fails the whole text.
  for (const char* bad : {"Z", ":Z", "x:Z", "-1:Z", "1.5:Z", " 3:Z", "3:\\q"}) {
    EXPECT_FALSE(parseStepKeys(bad).ok()) << bad;
  }
}

// Members are built in the order declared, so each reference must follow the storage it binds to,
// and core must follow state. The constructor body then fills state, and SetUp sets the screen
// mode before the test body runs.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { setScreenMode(platform.screen); }
  // A test may write one file, both or neither; removing a missing file just returns an error,
  // which is ignored here.
  void TearDown() override {
    std::remove(textPath.c_str());
    std::remove(pngPath.c_str());
  }
  HeadlessTest() { initProgramState(state, platform); }
  std::unique_ptr<Platform> storage = std::make_unique<Platform>();
  Platform& platform = *storage;
  std::unique_ptr<ProgramState> stateStorage = std::make_unique<ProgramState>();
  ProgramState& state = *stateStorage;
  ChartCore core{state};
  // Per test: CTest runs the tests of this fixture in parallel processes.
  static std::string outputPath(const char* extension) {
    return ::testing::TempDir() + "saturnchart_headless_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + extension;
  }
  const std::string textPath = outputPath(".txt");
  const std::string pngPath = outputPath(".png");
};

// --type keys first, --at keys right after their status line in the order
// given, one key taken per step, and --steps ends the run after the key
// handling of its step.
TEST_F(HeadlessTest, AtKeysArriveAfterTheirStatusLineAndStepsEndsTheRun) {
  HeadlessOptions options;
  options.typedKeys = {'T'};
  // Step 3 queues B, F, F and one key is taken per step, so the T queued at step 5 waits behind
  // the second F until step 6.
  options.stepKeys = {{3, {'B'}}, {5, {'T'}}, {3, {'F', 'F'}}, {99, {'G'}}};
  options.stopAtStep = 6;
  options.screenTextPath = textPath;
  core.startAt(julianDayStartInstant(2451545), 60, false);
  EXPECT_EQ(runHeadless(core, options), 0);
  // T at step 1, B at 3, F at 4 and 5, T at 6; G never came.
  EXPECT_EQ(state.clock.stepCount, 6);
  EXPECT_FALSE(state.view.trails);
  EXPECT_FALSE(state.view.grid);
  // Steps are held in centuries: 60 s becomes -240 s, B giving the sign and the two F the factor
  // 4.
  EXPECT_EQ(state.clock.step, -4 * 60 / kSecondsPerCentury);
  EXPECT_TRUE(platform.keyboard.queue.empty());

  std::string expected;
  for (int row = 1; row <= kTextRows; ++row)
    expected += std::string(textRow(platform.screen, row)) + "\n";
  EXPECT_EQ(readFile(textPath), expected);
}

// D is taken, the dialogue then asks for a date, and with no key left the run ends with status 0
// while the core still waits.
TEST_F(HeadlessTest, WaitingWithNoKeysLeftWritesTheOutputsAndExits) {
  HeadlessOptions options;
  options.typedKeys = {'D'};
  options.pngPath = pngPath;
  options.screenTextPath = textPath;
  core.startWithDialogue();
  EXPECT_EQ(runHeadless(core, options), 0);
  EXPECT_TRUE(core.waitingForKey());
  const std::string dialogue =
      "             ENTER START DATE\n\nCHOOSE:\nMO/DAY/YR OR JD (D/J/Quit)\n"
      "MO,DY,YR(4DIGIT): ?\n\n";
  EXPECT_EQ(readFile(textPath).substr(0, dialogue.size()), dialogue);

  const PngFile image = readPngFile(pngPath);
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  EXPECT_EQ(image.bitDepth, 8);
  EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_PALETTE);
  // The size is asserted, not just expected, because the loop below indexes 16 entries.
  ASSERT_EQ(image.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = (uint32_t(image.palette[i].red) << 16) |
                         (uint32_t(image.palette[i].green) << 8) | image.palette[i].blue;
    EXPECT_EQ(rgb, kPalette[i]) << i;
  }
  EXPECT_EQ(kPalette[6], 0xAA5500u);  // brown, not dark yellow
  // std::equal takes its length from the first range alone, so the sizes must agree before it
  // runs. The samples are palette indices, compared directly with the screen's pixels.
  ASSERT_EQ(image.samples.size(), platform.screen.pixels.size());
  EXPECT_TRUE(
      std::equal(image.samples.begin(), image.samples.end(), platform.screen.pixels.begin()));
}

TEST_F(HeadlessTest, OutputsThatCannotBeWrittenAreReported) {
  HeadlessOptions options;
  options.pngPath = "/nonexistent-dir/x.png";
  EXPECT_FALSE(writeHeadlessOutputs(platform.screen, options));
  EXPECT_FALSE(writeScreenPng(platform.screen, "/nonexistent-dir/y.png"));
  // With no keys the dialogue ends the run at once, so the status 1 comes from the failed output.
  core.startWithDialogue();
  EXPECT_EQ(runHeadless(core, options), 1);
}

TEST(ScreenText, ThirtyRowsWithoutTrailingBlanks) {
  auto screen = std::make_unique<Screen>();
  placeCursor(*screen, 30, 75);
  writeText(*screen, "END  ");
  placeCursor(*screen, 1, 1);
  writeText(*screen, "  TOP");
  std::ostringstream out;
  writeScreenText(*screen, out);
  // END starts in column 75, so its 74 leading blanks stay and the two after it go. The 28 bare
  // newlines are rows 2 to 29.
  EXPECT_EQ(out.str(), "  TOP\n" + std::string(28, '\n') + std::string(74, ' ') + "END\n");
}

}  // namespace

}  // namespace saturnchart
