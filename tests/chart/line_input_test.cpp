// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/line_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "chart/host.h"
#include "command_line/key_script.h"

namespace saturnchart {

namespace {

// The prompt fed with the queued keys: its numbers, or nothing when the
// keys ran out first.
std::optional<std::vector<double>> readNumbers(Platform& platform, std::string_view prompt,
                                               int count) {
  NumberPrompt numberPrompt;
  numberPrompt.begin(platform.screen, prompt, count);
  // An empty queue ends the loop, while a finished line returns before the next poll, so keys
  // typed after its Enter stay queued.
  while (const std::optional<int> key = pollKey(platform)) {
    if (auto numbers = numberPrompt.feed(platform.screen, *key)) return numbers;
  }
  return std::nullopt;
}

class LineInputTest : public ::testing::Test {
 protected:
  void SetUp() override { setScreenMode(platform.screen); }
  // Appends to the queue, so calls add up. The escapes are for parseKeyScript, hence the doubled
  // backslashes in the tests. A failed ASSERT leaves only this helper, not the calling test.
  void type(const std::string& script) {
    const KeyScript parsed = parseKeyScript(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    platform.keyboard.queue.insert(platform.keyboard.queue.end(), parsed.keys.begin(),
                                   parsed.keys.end());
  }
  std::string row(int r) const { return std::string(textRow(platform.screen, r)); }

 private:
  // Must be declared before the reference below: members are initialised in declaration order, and
  // platform binds to what this pointer owns.
  std::unique_ptr<Platform> storage = std::make_unique<Platform>();

 protected:
  Platform& platform = *storage;
};

TEST_F(LineInputTest, EchoesTheLineAndReadsCommaSeparatedNumbers) {
  type("3, 15 ,2024\\r");
  // Dereferencing the optional is valid only if the prompt finished, so the script has to end in
  // an accepted line.
  const std::vector<double> numbers = *readNumbers(platform, "MO,DY,YR(4DIGIT): ", 3);
  EXPECT_EQ(numbers, (std::vector<double>{3, 15, 2024}));
  EXPECT_EQ(row(1), "MO,DY,YR(4DIGIT): ? 3, 15 ,2024");
  EXPECT_EQ(platform.screen.cursorRow, 2);
  EXPECT_EQ(platform.screen.cursorColumn, 1);
  EXPECT_TRUE(platform.keyboard.queue.empty());
}

TEST_F(LineInputTest, BackspaceTakesTheLastCharacterOffLineAndScreen) {
  // The first backspace meets an empty line and does nothing. 24x loses two characters to leave 2,
  // the 5 makes 25, and four backspaces empty it with two to spare, never eating into the prompt.
  type("\\b24x\\b\\b5\\b\\b\\b\\b7.5\\r");
  EXPECT_EQ(readNumbers(platform, "JD: ", 1), std::vector<double>{7.5});
  EXPECT_EQ(row(1), "JD: ? 7.5");
  // The rubbed-out cells are blank again, pixels included.
  for (int x = 9 * kCellWidth; x < 12 * kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y) ASSERT_EQ(readPixel(platform.screen, x, y), 0);
}

TEST_F(LineInputTest, ControlKeysAreIgnored) {
  // Only 1 and 2 reach the line. Code 0x7f does not act as a backspace, or the 2 would be gone.
  type("\\x01\\t1\\e2\\k\\x7f\\r");
  EXPECT_EQ(readNumbers(platform, "UT (HR.MISEHU)", 1), std::vector<double>{12});
  EXPECT_EQ(row(1), "UT (HR.MISEHU)? 12");
}

TEST_F(LineInputTest, AnyOtherLineIsAnsweredWithRedoFromStartAndThePromptAgain) {
  // Some lines have the wrong number of fields; others, such as 1.2.3,4,5 or 1d3,1,1, have the
  // right three and fail on one field alone. A trailing comma counts as opening another, empty
  // field.
  const char* wrong[] = {"1,2",    "1,2,3,4",   "abc",       "",       " ",
                         "1,,2,3", "1 2,3,4",   "+",         "1e",     ".",
                         "--1",    "0x10",      "inf",       "nan",    "1,2,3,",
                         "1;2;3",  "1.2.3,4,5", "1e5.5,1,1", "e3,1,1", "1d3,1,1"};
  for (const char* line : wrong) {
    setScreenMode(platform.screen);
    type(std::string(line) + "\\r1,2,3\\r");
    EXPECT_EQ(readNumbers(platform, "N: ", 3), (std::vector<double>{1, 2, 3})) << line;
    std::string echoed = std::string("N: ? ") + line;
    // For the empty and the blank line this trims the expected row to "N: ?", since the row is
    // compared without trailing spaces.
    echoed.erase(echoed.find_last_not_of(' ') + 1);  // the row as read back
    EXPECT_EQ(row(1), echoed) << line;
    EXPECT_EQ(row(2), "Redo from start") << line;
    EXPECT_EQ(row(3), "N: ? 1,2,3") << line;
    EXPECT_EQ(platform.screen.cursorRow, 4) << line;
  }
  // Asking again and again, without limit.
  setScreenMode(platform.screen);
  // Three refused lines take two rows each, the echo and the message, so the accepted prompt lands
  // on row 7.
  type("x\\ry\\r\\r5\\r");
  EXPECT_EQ(readNumbers(platform, "TIME INCREMENT IN SECONDS: ", 1), std::vector<double>{5});
  EXPECT_EQ(row(7), "TIME INCREMENT IN SECONDS: ? 5");
  EXPECT_EQ(row(6), "Redo from start");
}

TEST(ParseNumberLine, DecimalNumbersWithSignPointAndExponent) {
  struct Case {
    const char* line;
    int count;
    std::vector<double> numbers;
  };
  // Compared exactly, so each result must be the very double of the literal. An exponent too small
  // gives 0 and is accepted, unlike one too large.
  const Case cases[] = {
      {"2451545", 1, {2451545}},
      {"  -1.5E+3 ", 1, {-1500}},
      {"+.5,5.,-0.25", 3, {0.5, 5, -0.25}},
      {"12.3045", 1, {12.3045}},
      {"1e-3,2E2", 2, {0.001, 200}},
      {"1e-400", 1, {0}},
      {"0.1", 1, {0.1}},
  };
  for (const Case& c : cases) {
    const auto numbers = parseNumberLine(c.line, c.count);
    ASSERT_TRUE(numbers) << c.line;
    EXPECT_EQ(*numbers, c.numbers) << c.line;
  }
  EXPECT_FALSE(parseNumberLine("1e999", 1));  // too large for a double
  EXPECT_FALSE(parseNumberLine("1", 0));
  // -0 compares equal to 0, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit((*parseNumberLine("-0", 1))[0]));
}

TEST_F(LineInputTest, TheTypedLineNeverRunsPastTheRow) {
  // The line stops at 70 characters although the row has room for more; the surplus nines are
  // dropped and Enter still ends the line.
  type(std::string(100, '9') + "\\r");
  const std::vector<double> numbers = *readNumbers(platform, "P", 1);
  EXPECT_EQ(row(1), "P? " + std::string(70, '9'));
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(numbers[0], 1e70);  // seventy nines round to the same double

  // A long prompt leaves only the rest of its row.
  setScreenMode(platform.screen);
  // 75 dots and "? " fill 77 of 80 columns, which leaves room for 123 and drops 456.
  const std::string prompt(75, '.');
  type("123456\\r");
  EXPECT_EQ(readNumbers(platform, prompt, 1), std::vector<double>{123});
  EXPECT_EQ(row(1), prompt + "? 123");
  EXPECT_EQ(row(2), "");
}

TEST_F(LineInputTest, ALineGoesOnWhereTheKeysRanOut) {
  type("12");
  // Without Enter there is no result, yet the echo already stands, because it is written key by
  // key.
  EXPECT_FALSE(readNumbers(platform, "JD: ", 1));
  EXPECT_EQ(row(1), "JD: ? 12");

  // The prompt keeps its line between keys that come one at a time.
  setScreenMode(platform.screen);
  NumberPrompt prompt;
  prompt.begin(platform.screen, "JD: ", 1);
  for (int key : {int('1'), int('2'), kKeyBackspace})
    EXPECT_FALSE(prompt.feed(platform.screen, key));
  EXPECT_EQ(row(1), "JD: ? 1");
  EXPECT_FALSE(prompt.feed(platform.screen, '3'));
  EXPECT_EQ(prompt.feed(platform.screen, kKeyEnter), std::vector<double>{13});
  EXPECT_EQ(row(1), "JD: ? 13");
}

}  // namespace

}  // namespace saturnchart
