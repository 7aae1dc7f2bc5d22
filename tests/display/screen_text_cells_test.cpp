// SPDX-License-Identifier: GPL-3.0-or-later
// Text written again over itself: a cell whose glyph is still intact is
// left as it is, and every way of drawing into a cell makes the next write
// draw its glyph afresh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "display/font8x16.h"
#include "display/screen.h"

namespace saturnchart {

namespace {

// The 8x16 cell of text row/column holds exactly glyph c in colour 15 on black.
::testing::AssertionResult cellShows(const Screen& s, int row, int column, char c) {
  const uint8_t* glyph = kFont8x16[static_cast<unsigned char>(c)];
  for (int gy = 0; gy < kCellHeight; ++gy) {
    for (int gx = 0; gx < kCellWidth; ++gx) {
      const int want = (glyph[gy] & (0x80 >> gx)) ? kDefaultTextColour : 0;
      const int got = readPixel(s, (column - 1) * kCellWidth + gx, (row - 1) * kCellHeight + gy);
      if (got != want)
        return ::testing::AssertionFailure()
               << "cell " << row << "," << column << " pixel " << gx << "," << gy << " is " << got;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult rowShows(const Screen& s, int row, int column, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto shows = cellShows(s, row, column + static_cast<int>(i), text[i]);
    if (!shows) return shows;
  }
  return ::testing::AssertionSuccess();
}

class TextCells : public ::testing::Test {
 protected:
  void SetUp() override { setScreenMode(screen); }
  void write(int row, int column, const std::string& text) {
    placeCursor(screen, row, column);
    writeText(screen, text);
  }

 private:
  std::unique_ptr<Screen> storage = std::make_unique<Screen>();

 protected:
  Screen& screen = *storage;
};

// "M" (a glyph with pixels on both edges of its cell) at row 2, column 5:
// pixels x 32..39, y 16..31.
TEST_F(TextCells, DrawingIntoACellIsRepaintedByTheSameText) {
  struct Damage {
    const char* what;
    std::function<void(Screen&)> draw;
  };
  const Damage damages[] = {
      {"pixel", [](Screen& s) { setPixel(s, 35, 20, 4); }},
      {"pixel at the cell corner", [](Screen& s) { setPixel(s, 39, 31, 4); }},
      {"line through", [](Screen& s) { drawLine(s, 0, 16, 639, 56, 4); }},
      {"line from far away", [](Screen& s) { drawLine(s, -100000, 24, 100000, 24, 4); }},
      {"vertical line", [](Screen& s) { drawLine(s, 33, 479, 33, 0, 4); }},
      {"single-pixel line", [](Screen& s) { drawLine(s, 36, 17, 36, 17, 4); }},
      {"circle edge", [](Screen& s) { drawCircle(s, 36, 100, 76, 4); }},
      {"circle of radius 0", [](Screen& s) { drawCircle(s, 38, 30, 0, 4); }},
      {"direct write with the revision raised",
       [](Screen& s) {
         s.pixels[size_t(18) * kScreenWidth + 34] ^= 7;
         ++s.revision;
       }},
  };
  for (const Damage& d : damages) {
    write(2, 1, "1 / M / 2024");
    ASSERT_TRUE(rowShows(screen, 2, 1, "1 / M / 2024")) << d.what;
    d.draw(screen);
    ASSERT_FALSE(cellShows(screen, 2, 5, 'M')) << d.what << " did not reach the cell";
    write(2, 1, "1 / M / 2024");
    EXPECT_TRUE(rowShows(screen, 2, 1, "1 / M / 2024")) << d.what;
  }
}

TEST_F(TextCells, WritingTheSameTextKeepsPixelsAndTextAndRaisesTheRevision) {
  write(2, 1, "3 / 15 / 2024   UT: 13.45");
  setPixel(screen, 600, 300, 9);  // elsewhere
  const auto before = std::make_unique<Screen>(screen);
  write(2, 1, "3 / 15 / 2024   UT: 13.45");
  EXPECT_TRUE(screen.pixels == before->pixels);
  EXPECT_EQ(textRow(screen, 2), "3 / 15 / 2024   UT: 13.45");
  EXPECT_GT(screen.revision, before->revision);
  // One changed character is drawn, its neighbours stand.
  write(2, 21, "13.46");
  EXPECT_TRUE(rowShows(screen, 2, 1, "3 / 15 / 2024   UT: 13.46"));
}

TEST_F(TextCells, ClearAndScrollLeaveNoCellTakenAsDrawn) {
  write(5, 1, "AB");
  clearScreen(screen);
  write(5, 1, "AB");
  EXPECT_TRUE(rowShows(screen, 5, 1, "AB"));

  // Row 30 scrolls up into row 29 together with its marks: a cell damaged
  // before the scroll is repainted where it went.
  write(29, 1, "XY");
  write(30, 1, "XY");
  setPixel(screen, 9, 29 * kCellHeight + 3, 4);  // row 30, column 2
  placeCursor(screen, 30, 3);
  writeLine(screen);  // ends the last row: the screen scrolls
  EXPECT_EQ(textRow(screen, 29), "XY");
  EXPECT_EQ(textRow(screen, 30), "");
  EXPECT_FALSE(cellShows(screen, 29, 2, 'Y'));
  write(29, 1, "XY");
  EXPECT_TRUE(rowShows(screen, 29, 1, "XY"));

  // Pixels written straight into the array, with the revision raised
  // afterwards as the screen asks, are painted over too.
  const std::string blanks(80, ' ');
  write(30, 1, blanks);
  for (int x = 0; x < kScreenWidth; ++x) screen.pixels[size_t(470) * kScreenWidth + size_t(x)] = 2;
  ++screen.revision;
  write(30, 1, blanks);
  EXPECT_TRUE(rowShows(screen, 30, 1, blanks));
}

TEST_F(TextCells, TextRunningOverSeveralRows) {
  // A text longer than a row runs on from the cursor, character by character.
  const std::string long_text(100, 'W');
  write(10, 70, long_text);
  EXPECT_TRUE(rowShows(screen, 10, 70, std::string(11, 'W')));
  EXPECT_TRUE(rowShows(screen, 11, 1, std::string(80, 'W')));
  EXPECT_TRUE(rowShows(screen, 12, 1, std::string(9, 'W')));
  EXPECT_EQ(screen.cursorRow, 12);
  EXPECT_EQ(screen.cursorColumn, 10);
  drawLine(screen, 0, 11 * kCellHeight - 8, 639, 11 * kCellHeight - 8, 1);  // across row 11
  write(10, 70, long_text);
  EXPECT_TRUE(rowShows(screen, 11, 1, std::string(80, 'W')));
}

}  // namespace

}  // namespace saturnchart
