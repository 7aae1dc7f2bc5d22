// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "display/font8x16.h"

namespace saturnchart {

namespace {

// Googletest builds a new fixture object for each test, so every TEST_F starts with its own Screen
// that SetUp has put through setScreenMode. No pixels, text or cursor position carry over between
// tests.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { setScreenMode(screen); }

 private:
  std::unique_ptr<Screen> storage = std::make_unique<Screen>();  // too big for the stack

 protected:
  // Bound to the object that storage owns. Members are initialised in declaration order, so
  // storage must stay declared above this reference, or it would dereference a pointer not yet
  // constructed.
  Screen& screen = *storage;
};

// Reads the row-major pixel array directly, without readPixel, and has no range check, so callers
// must pass on-screen coordinates. With 640 pixels to a row, (320, 200) is index 200 * 640 + 320 =
// 128320.
int colourAt(const Screen& s, int x, int y) {
  return s.pixels[size_t(y) * kScreenWidth + size_t(x)];
}

// The 8x16 cell of text row/column holds exactly glyph c in colour 15 on black.
::testing::AssertionResult cellShows(const Screen& s, int row, int column, char c) {
  // The cast matters for characters above 0x7F: where char is signed, '\xF6' is -10 and would
  // index before the table instead of at 246.
  const uint8_t* glyph = kFont8x16[static_cast<unsigned char>(c)];
  for (int gy = 0; gy < kCellHeight; ++gy) {
    for (int gx = 0; gx < kCellWidth; ++gx) {
      // Bit 7 of a glyph byte is the leftmost pixel, so the mask moves right as gx grows. Unlit
      // bits must be colour 0, which means the background is checked as well as the strokes.
      const int want = (glyph[gy] & (0x80 >> gx)) ? kDefaultTextColour : 0;
      // Rows and columns count from 1 while pixels count from 0: row 3, column 5 starts at x = 32,
      // y = 32.
      const int got = colourAt(s, (column - 1) * kCellWidth + gx, (row - 1) * kCellHeight + gy);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "cell " << row << "," << column << " pixel " << gx << "," << gy << " is " << got
               << ", glyph wants " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ScreenDefaults, FreshScreenIsBlankWithCursorHome) {
  auto s = std::make_unique<Screen>();
  for (int row = 1; row <= kTextRows; ++row) EXPECT_EQ(textRow(*s, row), "");
  EXPECT_EQ(s->text[0], ' ');
  EXPECT_EQ(s->cursorRow, 1);
  EXPECT_EQ(s->cursorColumn, 1);
}

TEST_F(ScreenTest, ModeAndClearBlankEverythingAndHomeTheCursor) {
  // Both functions share one signature, so the same body runs for each. The screen is made dirty
  // again on every pass, so the second function can't pass on what the first one cleared.
  for (auto clear : {setScreenMode, clearScreen}) {
    placeCursor(screen, 12, 40);
    writeText(screen, "XYZ");
    setPixel(screen, 639, 479, 9);
    clear(screen);
    EXPECT_EQ(textRow(screen, 12), "");
    EXPECT_EQ(readPixel(screen, 639, 479), 0);
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) ASSERT_EQ(screen.pixels[size_t(i)], 0);
    EXPECT_EQ(screen.cursorRow, 1);
    EXPECT_EQ(screen.cursorColumn, 1);
  }
}

TEST_F(ScreenTest, PixelsOnAndOffScreen) {
  setPixel(screen, 0, 0, 4);
  setPixel(screen, 639, 479, 14);
  setPixel(screen, 320, 200, 9);
  EXPECT_EQ(readPixel(screen, 0, 0), 4);
  EXPECT_EQ(readPixel(screen, 639, 479), 14);
  EXPECT_EQ(colourAt(screen, 320, 200), 9);
  const uint64_t before = screen.revision;
  // The first element fixes the type as std::pair<int, int> for the bare braces after it. The
  // first four points lie one pixel beyond each edge, and the INT_MIN/INT_MAX pair would overflow
  // an int index computed before the range check.
  for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {INT_MIN, INT_MAX}}) {
    setPixel(screen, x, y, 15);
    EXPECT_EQ(readPixel(screen, x, y), 0);
  }
  EXPECT_EQ(screen.revision, before);  // nothing changed
  setPixel(screen, 1, 1, 3);
  EXPECT_GT(screen.revision, before);
}

TEST_F(ScreenTest, WritesAtTheCursorAndLeavesItAfterTheText) {
  writeText(screen, "HELLO");
  EXPECT_EQ(textRow(screen, 1), "HELLO");
  EXPECT_EQ(screen.cursorColumn, 6);
  writeLine(screen, " WORLD");
  EXPECT_EQ(textRow(screen, 1), "HELLO WORLD");
  EXPECT_EQ(screen.cursorRow, 2);
  EXPECT_EQ(screen.cursorColumn, 1);
  writeLine(screen);
  EXPECT_EQ(screen.cursorRow, 3);
  placeCursor(screen, 10, 30);
  writeText(screen, "AB");
  // textRow drops the blanks after the last character but keeps those before it, so text placed at
  // column 30 comes back behind 29 spaces.
  EXPECT_EQ(textRow(screen, 10), std::string(29, ' ') + "AB");
  writeText(screen, "");
  EXPECT_EQ(screen.cursorColumn, 32);
}

TEST_F(ScreenTest, TextThatDoesNotFitTheRestOfTheRowStartsTheNextRow) {
  placeCursor(screen, 4, 78);
  // Columns 78 to 80 leave three cells for four characters, so the whole text moves down and row 4
  // stays blank, rather than being split as "ABC" and "D".
  writeText(screen, "ABCD");
  EXPECT_EQ(textRow(screen, 4), "");
  EXPECT_EQ(textRow(screen, 5), "ABCD");
  EXPECT_EQ(screen.cursorRow, 5);
  EXPECT_EQ(screen.cursorColumn, 5);

  // Exactly filling the row: stays, and only the next text moves on.
  placeCursor(screen, 7, 77);
  writeText(screen, "WXYZ");
  // Column 77 is index 76 of the string. The text ends at column 77 + 4 - 1 = 80, so it just fits
  // and the cursor row doesn't change.
  EXPECT_EQ(textRow(screen, 7).substr(76), "WXYZ");
  EXPECT_EQ(screen.cursorRow, 7);
  writeText(screen, "N");
  EXPECT_EQ(textRow(screen, 8), "N");

  // A full row ended with a line end gives no empty row.
  placeCursor(screen, 10, 1);
  writeLine(screen, std::string(80, '='));
  EXPECT_EQ(screen.cursorRow, 11);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST_F(ScreenTest, TextLongerThanARowWrapsCharacterByCharacter) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += char('0' + i % 10);
  placeCursor(screen, 3, 71);
  // Text longer than 80 characters could not fit on any row, so it starts at the cursor instead of
  // moving down first. Here 10 characters fill columns 71 to 80, 80 fill row 4 and 10 go to row 5,
  // which leaves the cursor at column 11.
  writeText(screen, text);
  EXPECT_EQ(textRow(screen, 3), std::string(70, ' ') + text.substr(0, 10));
  EXPECT_EQ(textRow(screen, 4), text.substr(10, 80));
  EXPECT_EQ(textRow(screen, 5), text.substr(90));
  EXPECT_EQ(screen.cursorRow, 5);
  EXPECT_EQ(screen.cursorColumn, 11);
}

TEST_F(ScreenTest, PastRowThirtyPixelsAndTextScrollUpOneRow) {
  for (int row = 1; row <= kTextRows; ++row) {
    placeCursor(screen, row, 1);
    writeText(screen, "ROW " + std::to_string(row));
  }
  setPixel(screen, 600, 20, 12);   // in text row 2
  setPixel(screen, 600, 479, 11);  // bottom pixel row
  placeCursor(screen, 30, 1);
  // The line end on row 30 has no row below to go to, so everything moves up by one cell height of
  // 16 pixels. The marker at y = 20 goes to 4, the one at 479 goes to 463, and the cursor stays on
  // row 30.
  writeLine(screen, "LAST ROW");
  EXPECT_EQ(textRow(screen, 29), "LAST ROW");
  EXPECT_EQ(textRow(screen, 1), "ROW 2");
  EXPECT_EQ(textRow(screen, 28), "ROW 29");
  EXPECT_EQ(textRow(screen, 30), "");
  EXPECT_EQ(screen.cursorRow, 30);
  EXPECT_EQ(screen.cursorColumn, 1);
  EXPECT_EQ(readPixel(screen, 600, 4), 12);
  EXPECT_EQ(readPixel(screen, 600, 20), 0);
  EXPECT_EQ(readPixel(screen, 600, 463), 11);
  // The scroll uncovers the bottom 16 pixel rows, 464 to 479, which must be black rather than keep
  // a copy of the old row.
  for (int y = 464; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(colourAt(screen, x, y), 0) << x << "," << y;
  EXPECT_TRUE(cellShows(screen, 1, 1, 'R'));
  EXPECT_TRUE(cellShows(screen, 29, 4, 'T'));

  // Text running past the last column of row 30 scrolls too.
  placeCursor(screen, 30, 79);
  // Two characters fit in columns 79 and 80, then one scroll makes room for the other 80. They
  // fill row 30 exactly, and a full row alone doesn't cause a second scroll, so "LAST ROW" moves
  // only from row 29 to 28.
  writeText(screen, std::string(82, 'x'));
  EXPECT_EQ(textRow(screen, 28), "LAST ROW");
  EXPECT_EQ(textRow(screen, 29), std::string(78, ' ') + "xx");
  EXPECT_EQ(textRow(screen, 30), std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow, 30);
  // Blanks written up to the last cell of row 30 do not scroll.
  placeCursor(screen, 30, 59);
  writeText(screen, std::string(22, ' '));
  EXPECT_EQ(textRow(screen, 28), "LAST ROW");
}

TEST_F(ScreenTest, EachCharacterReplacesItsWholeCellWithTheFontGlyph) {
  // A non-black background shows whether writing paints the unlit pixels of a cell too. On a black
  // screen, drawing only the strokes would look the same.
  screen.pixels.fill(4);
  int lit = 0;
  // Counts the lit bits over the glyph's 16 rows. With an all-blank font, cellShows would accept
  // an empty cell, and the checks below would prove nothing.
  for (int row = 0; row < kCellHeight; ++row) lit += __builtin_popcount(kFont8x16['A'][row]);
  ASSERT_GT(lit, 10);  // the font really has a glyph for A

  // The three characters cover x 32 to 55 and y 32 to 47, so the probes below at x 31 and 56 and
  // at y 31 and 48 lie just outside them.
  placeCursor(screen, 3, 5);
  writeText(screen, "A ~");
  EXPECT_TRUE(cellShows(screen, 3, 5, 'A'));
  EXPECT_TRUE(cellShows(screen, 3, 6, ' '));
  EXPECT_TRUE(cellShows(screen, 3, 7, '~'));
  // The neighbours keep their pixels.
  EXPECT_EQ(colourAt(screen, 31, 40), 4);
  EXPECT_EQ(colourAt(screen, 56, 40), 4);
  EXPECT_EQ(colourAt(screen, 40, 31), 4);
  EXPECT_EQ(colourAt(screen, 40, 48), 4);
  // Overwriting replaces the old glyph.
  placeCursor(screen, 3, 5);
  writeText(screen, "g");
  EXPECT_TRUE(cellShows(screen, 3, 5, 'g'));
  EXPECT_EQ(textRow(screen, 3), "    g ~");
}

TEST_F(ScreenTest, TextOfTheScreenIsUtf8OfItsLatin1Cells) {
  placeCursor(screen, 1, 1);
  // A hex escape takes in every hex digit that follows it. "\xF6ssl" works because 's' is not one;
  // a letter from a to f there would need a split string literal.
  writeText(screen, "Pl\xF6ssl 82\xB0");
  EXPECT_TRUE(cellShows(screen, 1, 3, '\xF6'));
  EXPECT_EQ(textRow(screen, 1), "Pl\xF6ssl 82\xB0");
  // Latin-1 0xF6 becomes the UTF-8 bytes C3 B6, and 0xB0 becomes C2 B0. Each of the 30 rows ends
  // in a newline without trailing blanks, hence one after the text and 29 for the empty rows.
  EXPECT_EQ(screenText(screen), "Pl\xC3\xB6ssl 82\xC2\xB0\n" + std::string(29, '\n'));
}

TEST_F(ScreenTest, CursorPlacementIsKeptOnTheGrid) {
  placeCursor(screen, 0, 0);
  EXPECT_EQ(screen.cursorRow, 1);
  EXPECT_EQ(screen.cursorColumn, 1);
  placeCursor(screen, 31, 81);
  EXPECT_EQ(screen.cursorRow, 30);
  EXPECT_EQ(screen.cursorColumn, 80);
}

TEST_F(ScreenTest, NumbersAreWrittenInTheirTextForms) {
  writePlainNumber(screen, 3);
  writeText(screen, "/");
  writePlainNumber(screen, -0.5);
  writePictureNumber(screen, 13.45, "##.##");
  // A plain number is followed by a space, and a non-negative one also has a space in the sign's
  // place: " 3 ", "/", "-.5 ", then "13.45", which fills its five-character picture without
  // padding.
  EXPECT_EQ(textRow(screen, 1), " 3 /-.5 13.45");
}

TEST_F(ScreenTest, RevisionGrowsWithEveryChange) {
  uint64_t last = screen.revision;
  // Moves last forward on each call, so each expectation covers only the operation just before it.
  auto grew = [&] {
    const bool g = screen.revision > last;
    last = screen.revision;
    return g;
  };
  writeText(screen, "A");
  EXPECT_TRUE(grew());
  writeLine(screen);
  EXPECT_TRUE(grew());
  drawLine(screen, 0, 0, 10, 10, 3);
  EXPECT_TRUE(grew());
  drawCircle(screen, 100, 100, 5, 3);
  EXPECT_TRUE(grew());
  clearScreen(screen);
  EXPECT_TRUE(grew());
}

// ---------------------------------------------------------------------------
// Lines

// The classic integer Bresenham loop, stepping every point of the line.
void referenceLine(Screen& s, long x0, long y0, long x1, long y1, int colour) {
  const long dx = std::labs(x1 - x0), dy = std::labs(y1 - y0);
  const long sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  // Clips each point only after the loop has worked it out, so the error term runs as if the
  // screen had no edges. That makes the result a fair measure for a drawLine that skips the hidden
  // part.
  auto put = [&](long x, long y) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
      s.pixels[size_t(y) * kScreenWidth + size_t(x)] = uint8_t(colour);
  };
  if (dx >= dy) {
    long err = 2 * dy - dx, y = y0;
    for (long i = 0; i <= dx; ++i) {
      put(x0 + sx * i, y);
      // The strict comparison leaves a tie on the old row. From (0,0) to (2,1) err starts at 0, so
      // the middle point is (1,0); drawn from (2,1) back to (0,0) it is (1,1). Direction therefore
      // matters, and drawLine must keep the order of the endpoints.
      if (err > 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    long err = 2 * dx - dy, x = x0;
    for (long i = 0; i <= dy; ++i) {
      put(x, y0 + sy * i);
      if (err > 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
}

// Draws the same line with drawLine and with referenceLine on two screens. Both are blanked before
// each draw, so same() compares one line only, over every pixel, and also catches stray ones.
struct LinePair {
  std::unique_ptr<Screen> clipped = std::make_unique<Screen>();
  std::unique_ptr<Screen> reference = std::make_unique<Screen>();
  void draw(long x0, long y0, long x1, long y1) {
    clipped->pixels.fill(0);
    reference->pixels.fill(0);
    drawLine(*clipped, x0, y0, x1, y1, 7);
    referenceLine(*reference, x0, y0, x1, y1, 7);
  }
  bool same() const { return clipped->pixels == reference->pixels; }
};

TEST(DrawLine, ClippedLinesGiveTheUnclippedPixels) {
  LinePair pair;
  // The fixed seed repeats the same lines on each run with a given standard library, so a reported
  // failure can be reproduced.
  std::mt19937_64 random(20240315);
  struct Range {
    long lo, hi;
    int count;
  };
  // Mostly on screen, then crossing the edges from a few screens away, then
  // from far away (the reference still steps every point).
  for (const Range& r :
       {Range{-20, 660, 3000}, Range{-3000, 3600, 3000}, Range{-300000, 300000, 40}}) {
    std::uniform_int_distribution<long> coordinate(r.lo, r.hi);
    for (int n = 0; n < r.count; ++n) {
      // Separate declarators are evaluated in order. Calling coordinate(random) inside the
      // argument list of draw would leave the order of the four values to the compiler.
      const long x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random),
                 y1 = coordinate(random);
      pair.draw(x0, y0, x1, y1);
      ASSERT_TRUE(pair.same()) << "line " << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
  }
  // Edge cases: points, axis-parallel, diagonals, halfway ties, both directions.
  const long cases[][4] = {{5, 5, 5, 5},          {-1, 5, -1, 5},     {0, 0, 639, 0},
                           {639, 479, 0, 479},    {3, -50, 3, 900},   {0, 0, 479, 479},
                           {639, 0, 160, 479},    {0, 0, 2, 1},       {2, 1, 0, 0},
                           {-7, -3, 700, 350},    {700, 350, -7, -3}, {10, 10, 14, 12},
                           {-100, 479, 740, 478}, {640, -1, -1, 480}};
  for (const auto& c : cases) {
    pair.draw(c[0], c[1], c[2], c[3]);
    EXPECT_TRUE(pair.same()) << "line " << c[0] << "," << c[1] << " to " << c[2] << "," << c[3];
  }
}

TEST(DrawLine, HugeEndpointsDrawOnlyTheVisiblePart) {
  auto s = std::make_unique<Screen>();
  auto countLit = [&] {
    int n = 0;
    for (uint8_t p : s->pixels) n += p != 0;
    return n;
  };
  // A row across the whole screen from a million million pixels away.
  drawLine(*s, -1000000000000L, 240, 1000000000000L, 240, 5);
  EXPECT_EQ(countLit(), kScreenWidth);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(readPixel(*s, x, 240), 5);

  // The diagonal y = x: exactly one pixel per row.
  s->pixels.fill(0);
  drawLine(*s, -4000000000000000L, -4000000000000000L, 4000000000000000L, 4000000000000000L, 2);
  EXPECT_EQ(countLit(), kScreenHeight);
  for (int k = 0; k < kScreenHeight; ++k) ASSERT_EQ(readPixel(*s, k, k), 2);

  // A slope of 1/1000 from far left: i steps from the first endpoint rise by
  // i/1000 to the nearest whole pixel, halves down.
  s->pixels.fill(0);
  drawLine(*s, -1000000000L, -999900L, 1000000000L, 1000100L, 9);
  EXPECT_EQ(countLit(), kScreenWidth);
  for (int x = 0; x < kScreenWidth; ++x) {
    const long i = x + 1000000000L;
    // Adding 499 before the division rounds halves down. At x = 0, i / 1000 is exactly 1000000 and
    // y is 100; x = 500 is a tie and stays at 100, and x = 501 is the first pixel at 101.
    const int y = int(-999900L + (i + 499) / 1000);
    ASSERT_EQ(readPixel(*s, x, y), 9) << x;
  }

  // Lines that pass the screen by, and the extremes of the coordinate type.
  s->pixels.fill(0);
  drawLine(*s, -5000000000L, -10, 5000000000L, -1, 1);
  drawLine(*s, LONG_MIN, LONG_MIN, LONG_MIN, LONG_MAX, 1);
  EXPECT_EQ(countLit(), 0);
  // The distance between these ends is greater than LONG_MAX, so a plain long subtraction would
  // overflow.
  drawLine(*s, LONG_MIN, 100, LONG_MAX, 100, 6);
  EXPECT_EQ(countLit(), kScreenWidth);
  drawLine(*s, 320, LONG_MIN, 320, LONG_MAX, 6);
  // The horizontal line is still on the screen, so the counts add up, less the pixel at (320, 100)
  // that both lines share.
  EXPECT_EQ(countLit(), kScreenWidth + kScreenHeight - 1);
}

// ---------------------------------------------------------------------------
// Circles

// The classic midpoint circle, every point of it.
void referenceCircle(Screen& s, long cx, long cy, long r, int colour) {
  auto put = [&](long x, long y) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
      s.pixels[size_t(y) * kScreenWidth + size_t(x)] = uint8_t(colour);
  };
  long x = r, y = 0, d = 1 - r;
  // Walks one octant, from (r, 0) until y passes x, and mirrors each point eight ways. The sign of
  // d decides whether x steps in: for r = 3 the points are (3,0), (3,1) and (2,2). Radius 0 gives
  // just the centre.
  while (x >= y) {
    put(cx + x, cy + y), put(cx - x, cy + y), put(cx + x, cy - y), put(cx - x, cy - y);
    put(cx + y, cy + x), put(cx - y, cy + x), put(cx + y, cy - x), put(cx - y, cy - x);
    ++y;
    if (d < 0) {
      d += 2 * y + 1;
    } else {
      --x;
      d += 2 * (y - x) + 1;
    }
  }
}

TEST(DrawCircle, MatchesTheMidpointCircleAlsoWhenClipped) {
  auto drawn = std::make_unique<Screen>();
  auto reference = std::make_unique<Screen>();
  struct Case {
    int cx, cy;
    long r;
  };
  std::vector<Case> cases;
  // Around (416, 240) the circle passes the right edge from r = 224, the bottom from 240 and the
  // top from 241, so this range covers both whole and clipped circles.
  for (long r = 0; r <= 260; ++r) cases.push_back({416, 240, r});
  // These have mostly hidden arcs or centres off the screen. The one with radius 7000 encloses the
  // whole screen, so both pictures must stay blank.
  for (const Case& c : {Case{-300, 200, 500}, Case{900, -40, 400}, Case{320, 240, 7000},
                        Case{-20000, 240, 20300}, Case{0, 0, 1}, Case{639, 479, 3}}) {
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    drawn->pixels.fill(0);
    reference->pixels.fill(0);
    drawCircle(*drawn, c.cx, c.cy, double(c.r), 11);
    referenceCircle(*reference, c.cx, c.cy, c.r, 11);
    ASSERT_TRUE(drawn->pixels == reference->pixels)
        << "circle " << c.cx << "," << c.cy << " r " << c.r;
  }
}

TEST(DrawCircle, EyepieceCircleIsSymmetric) {
  auto s = std::make_unique<Screen>();
  const int cx = 416, cy = 240;
  drawCircle(*s, cx, cy, double(150.0f), 9);
  EXPECT_EQ(readPixel(*s, cx + 150, cy), 9);
  EXPECT_EQ(readPixel(*s, cx - 150, cy), 9);
  EXPECT_EQ(readPixel(*s, cx, cy - 150), 9);
  EXPECT_EQ(readPixel(*s, cx, cy + 150), 9);
  EXPECT_EQ(readPixel(*s, cx + 151, cy), 0);
  EXPECT_EQ(readPixel(*s, cx + 149, cy), 0);
  int lit = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (readPixel(*s, x, y) == 0) continue;
      ++lit;
      const int dx = x - cx, dy = y - cy;
      // Keeps the squared distance between 22200 and 22800, so every lit pixel lies within about
      // one pixel of radius 150.
      ASSERT_LT(std::abs(dx * dx + dy * dy - 150 * 150), 2 * 150) << x << "," << y;
      for (auto [mx, my] : {std::pair{-dx, dy}, {dx, -dy}, {dy, dx}, {-dy, -dx}}) {
        if (cx + mx < kScreenWidth) {
          ASSERT_EQ(readPixel(*s, cx + mx, cy + my), 9) << x << "," << y;
        }
      }
    }
  }
  // An octant has about 150 / sqrt(2) = 106 steps, so eight give nearly 850 pixels. The checks
  // above look only at lit pixels, and this bound notices if large parts are left out.
  EXPECT_GT(lit, 800);
  // Radii round to the nearest whole pixel, halves to even.
  for (auto [radius, edge] : {std::pair{2.5, 2}, {3.5, 4}, {149.6, 150}}) {
    s->pixels.fill(0);
    drawCircle(*s, cx, cy, radius, 1);
    EXPECT_EQ(readPixel(*s, cx + edge, cy), 1) << radius;
  }
  // Nothing for a negative, NaN or enormous radius.
  s->pixels.fill(0);
  drawCircle(*s, cx, cy, -3, 1);
  // NaN compares false with everything, so a test for radius < 0 alone would let it through.
  drawCircle(*s, cx, cy, std::nan(""), 1);
  drawCircle(*s, cx, cy, 1e30, 1);
  for (uint8_t p : s->pixels) ASSERT_EQ(p, 0);
}

}  // namespace

}  // namespace saturnchart
