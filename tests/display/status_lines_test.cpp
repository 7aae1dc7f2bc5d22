// SPDX-License-Identifier: GPL-3.0-or-later
// Status line, legend with swatches, key list and key help, side column.
#include "display/status_lines.h"

#include "display_fixture.h"

namespace saturnchart {

namespace {

// Gives the tests one shared starting state: 15 March 2024, UT 13.45 and the initial scale. A test
// overwrites only the fields it varies before it calls a print function, then reads the result
// back from the screen.
class StatusLinesTest : public DisplayTest {
 protected:
  StatusLinesTest() {
    state.date.month = 3;
    state.date.day = 15;
    state.date.year = 2024;
    state.date.utPacked = 13.45;
    state.view.scale = kInitialScale;
  }
};

TEST_F(StatusLinesTest, StatusLineOfTheWorkedExample) {
  // Filling row 2 with X first shows where the status line stops: whatever it leaves unwritten
  // still reads X.
  placeCursor(screen(), 2, 1);
  writeText(screen(), std::string(kTextColumns, 'X'));
  printStatusLine(state);
  // Exactly 68 characters written, the two trailing blanks included.
  EXPECT_EQ(std::string(screen().text.data() + kTextColumns, 70),
            " 3 / 15 / 2024   UT: 13.45  NORTH IS UP   GRID SIZE:  30.9 ARC SEC  XX");
  EXPECT_EQ(screen().cursorRow, 3);
  EXPECT_EQ(screen().cursorColumn, 1);
}

TEST_F(StatusLinesTest, StatusLineVariants) {
  struct Case {
    double month, ut, scale;
    int16_t southUp;
    const char* text;
  } cases[] = {
      {12, 13.45, kInitialScale, 0,
       " 12 / 15 / 2024   UT: 13.45  NORTH IS UP   GRID SIZE:  30.9 ARC SEC"},
      // One character shorter: the trailing blanks wipe the longer line.
      {3, 13.45, kInitialScale, 0,
       " 3 / 15 / 2024   UT: 13.45  NORTH IS UP   GRID SIZE:  30.9 ARC SEC"},
      {3, 0.05, kInitialScale, 1,
       " 3 / 15 / 2024   UT:  0.05  SOUTH IS UP   GRID SIZE:  30.9 ARC SEC"},
      // 50 / (scale * 9) = 1000 does not fit "###.#".
      {3, 13.45, 50.0 / 9000, 0,
       " 3 / 15 / 2024   UT: 13.45  NORTH IS UP   GRID SIZE: %1000.0 ARC SEC"},
      {3, 13.45, 50.0 / (9 * 999.9), 0,
       " 3 / 15 / 2024   UT: 13.45  NORTH IS UP   GRID SIZE: 999.9 ARC SEC"},
  };
  // The screen is not cleared between cases, so their order matters. The %1000.0 line is 68
  // characters long, and the 66 characters of the 999.9 line plus two blanks just cover it.
  for (const Case& c : cases) {
    state.date.month = c.month;
    state.date.utPacked = c.ut;
    state.view.scale = c.scale;
    state.view.southUp = c.southUp;
    printStatusLine(state);
    EXPECT_EQ(row(2), c.text);
  }
}

TEST_F(StatusLinesTest, LegendRowsAndSwatches) {
  // Each printed magnitude is the moon's table value plus this offset: Titan's -1.28 gives 8.38.
  state.saturn.magnitudeOffset = 9.66;  // Mimas at 12.96
  printLegend(state);
  EXPECT_EQ(row(3), "Mimas    ( ) MAG= 12.96  Enceladus( ) MAG= 11.76  Tethys   ( ) MAG= 10.26");
  EXPECT_EQ(row(4), "Dione    ( ) MAG= 10.46  Rhea     ( ) MAG=  9.76  Titan    ( ) MAG=  8.38");
  EXPECT_EQ(row(5), "Hyperion ( ) MAG= 14.29  Iapetus  ( ) MAG= 11.16  Phoebe   ( ) MAG= 16.55");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(27), "<ESC> New Date <B> Backs up <F> Faster <S> Slower <Z> Zoom in <M> Zoom out");
  EXPECT_EQ(row(28), "<T> Moon trails <R> Resets Scale--Any other key stops");
  EXPECT_EQ(screen().cursorRow, 29);

  // Text cells are 8 pixels wide, so the blank between the first parentheses, text column 11,
  // spans x = 80 to 87 and holds the swatch at 83 and 84.
  const int swatchX[3] = {83, 284, 482};
  const int swatchY[3] = {39, 55, 71};
  // Moons fill the legend row by row, three to a row: Titan, m = 5, has column 2 and row 1. The
  // swatch is a 2 by 2 block with (x, y) at its lower left, and the four zero checks catch one
  // drawn too large.
  for (int m = 0; m < kMoonCount; ++m) {
    const int x = swatchX[m % 3], y = swatchY[m / 3];
    const int colour = kMoonTable.colour[m];
    EXPECT_EQ(pixel(x, y), colour) << m;
    EXPECT_EQ(pixel(x + 1, y), colour) << m;
    EXPECT_EQ(pixel(x, y - 1), colour) << m;
    EXPECT_EQ(pixel(x + 1, y - 1), colour) << m;
    EXPECT_EQ(pixel(x - 1, y), 0) << m;
    EXPECT_EQ(pixel(x + 2, y), 0) << m;
    EXPECT_EQ(pixel(x, y + 1), 0) << m;
    EXPECT_EQ(pixel(x, y - 2), 0) << m;
  }
  EXPECT_EQ(count(4, 0, 32, 639, 79), 4);  // only Mimas is red
}

TEST_F(StatusLinesTest, MoonTable) {
  EXPECT_STREQ(kMoonTable.name[1], "Enceladus");
  EXPECT_STREQ(kMoonTable.name[8], "Phoebe   ");
  EXPECT_EQ(kMoonTable.magnitude[5], -1.28);
  const int16_t colours[kMoonCount] = {4, 9, 13, 12, 5, 15, 10, 11, 14};
  for (int m = 0; m < kMoonCount; ++m) {
    EXPECT_EQ(kMoonTable.colour[m], colours[m]) << m;
    // The legend relies on names padded to nine characters, since otherwise the parentheses would
    // not line up with the fixed swatch positions.
    EXPECT_EQ(std::string(kMoonTable.name[m]).size(), 9u) << m;
  }
}

TEST_F(StatusLinesTest, KeyListOnRowsSevenToEighteen) {
  printKeyList(state);
  const char* expected[12] = {"<ESC> New Date",  "<B> Backs up",      "<F> Faster",
                              "<S> Slower",      "<Z> Zoom in",       "<M> Zoom out",
                              "<T> Moon trails", "<P> Print",         "<R> Resets Scale",
                              "<G> Grid Toggle", "<E> Eyepiece View", "Any other key stops"};
  // The sum binds tighter than the stream operator, so a failure prints the screen row.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(row(7 + i), expected[i]) << 7 + i;
  EXPECT_EQ(screen().cursorRow, 19);
  EXPECT_EQ(screen().cursorColumn, 1);
}

TEST_F(StatusLinesTest, SideColumnBlanksColumnsOneToTwentyTwo) {
  placeCursor(screen(), 1, 1);
  writeText(screen(), "TOP");
  const std::string filler(40, 'X');
  // The filler is wider than the side column, so 18 X's per row must survive the clearing.
  for (int r = 7; r <= 30; ++r) {
    placeCursor(screen(), r, 1);
    writeText(screen(), filler);
  }
  // The 22 columns of 8 pixels end at x = 175, so the pixel at 176 must survive. Height 470 lies
  // in row 30, the last one cleared.
  setPixel(screen(), 175, 470, 5);
  setPixel(screen(), 176, 470, 5);
  clearSideColumn(state);
  for (int r = 7; r <= 30; ++r) EXPECT_EQ(row(r), std::string(22, ' ') + std::string(18, 'X')) << r;
  EXPECT_EQ(row(1), "TOP");  // nothing scrolled
  EXPECT_EQ(pixel(175, 470), 0);
  EXPECT_EQ(pixel(176, 470), 5);
  EXPECT_EQ(screen().cursorRow, 7);
  EXPECT_EQ(screen().cursorColumn, 1);
}

}  // namespace

}  // namespace saturnchart
