// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated 640x480, 16-colour screen with its 80x30 text grid of 8x16
// cells. Pixel x 0..639 left to right, y 0..479 top to bottom; text rows
// 1..30 and columns 1..80. Colour indices 0..15 (VGA palette).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace saturnchart {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTextRows = 30;
constexpr int kTextColumns = 80;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kDefaultTextColour = 15;

// VGA palette as 0xRRGGBB.
extern const uint32_t kPalette[16];

// An all-blank text grid.
constexpr std::array<char, kTextRows * kTextColumns> blankTextGrid() {
  std::array<char, kTextRows * kTextColumns> grid{};
  for (char& c : grid) c = ' ';
  return grid;
}

// Code outside the functions below may read `pixels` freely. Code that writes
// it directly must raise `revision` once it has written (as the window needs
// anyway to present the change): the screen then knows that any text cell may
// have been drawn over.
struct Screen {
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};  // colour index per pixel, row major
  std::array<char, kTextRows* kTextColumns> text =
      blankTextGrid();  // character copy of the grid, ' ' when blank
  int cursorRow = 1;    // 1..30
  int cursorColumn =
      1;  // 1..80; 81 once a row is written full: the next character starts the next row
  uint64_t revision = 0;  // grows with every change; front ends present on change

  // Per text cell: 1 while its pixels are still exactly the glyph of its
  // character as writeText drew it. Writing the same character into such a
  // cell again leaves the pixels as they are; every pixel drawn into a cell,
  // a clear and a scroll take the mark off.
  std::array<uint8_t, kTextRows * kTextColumns> glyphIntact{};
  // Raised together with `revision` by the functions below only. When the
  // two differ, pixels were written directly since writeText last looked,
  // and no cell is taken as intact.
  uint64_t glyphRevision = 0;

  // Per pixel row, the revision of the last change the functions below
  // made in it; they raise stampedRevision together with `revision`, direct
  // writes `revision` alone (see rowsStampedSince).
  std::array<uint64_t, kScreenHeight> rowRevision{};
  uint64_t stampedRevision = 0;
};

// Whether every change since a front end saw the screen at revision
// `revision` and stampedRevision `stamped` came from the functions below:
// then only the pixel rows whose rowRevision is above `revision` can
// differ from what it saw. False once pixels were written directly.
inline bool rowsStampedSince(const Screen& screen, uint64_t revision, uint64_t stamped) {
  return screen.revision >= revision &&
         screen.revision - revision == screen.stampedRevision - stamped;
}

// Switches to the graphics mode: clears pixels and text, cursor to 1,1.
void setScreenMode(Screen& screen);
// Clears pixels and text; cursor to row 1, column 1.
void clearScreen(Screen& screen);

// Off-screen coordinates are ignored (set) or read as 0 (read).
void setPixel(Screen& screen, int x, int y, int colour);
int readPixel(const Screen& screen, int x, int y);

// Solid line between two pixels, clipped at the screen edges. Endpoints may
// lie far outside the screen.
void drawLine(Screen& screen, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int colour);

// Circle of radius (pixels) around (cx, cy), clipped.
void drawCircle(Screen& screen, int cx, int cy, double radius, int colour);

// Text cursor to row 1..30, column 1..80.
void placeCursor(Screen& screen, int row, int column);
// Writes text at the cursor and leaves the cursor after it. A text that does
// not fit in the rest of the row starts on the next row; past row 30 the
// screen scrolls up one text row. A control character (codes 0 to 31, 127
// to 159) shows as "?": no cell holds one.
void writeText(Screen& screen, std::string_view text);
// writeText, then ends the line (cursor to column 1 of the next row).
void writeLine(Screen& screen, std::string_view text = {});
// Number forms of number_text.h, written as text.
void writePlainNumber(Screen& screen, double x);
void writePictureNumber(Screen& screen, double x, std::string_view picture);

// The 80 characters of text row 1..30 as last written, trailing blanks removed.
std::string_view textRow(const Screen& screen, int row);
// The 30 rows as textRow gives them, each ended by a line feed, in UTF-8
// (a cell holds a Latin-1 code, the font's).
std::string screenText(const Screen& screen);

}  // namespace saturnchart
