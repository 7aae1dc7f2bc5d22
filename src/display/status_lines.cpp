// SPDX-License-Identifier: GPL-3.0-or-later
// The text around the chart: status line, legend with colour swatches, key
// list, two-line key help, the blanking of the side column, and the moon
// table of names, magnitudes and colours.
#include "display/status_lines.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "display/screen.h"
#include "display/text_room.h"

namespace saturnchart {

namespace {

constexpr int kTickSpacing = 50;  // pixels between ticks

// Swatch pixel of each legend entry: x by place in the row, y by row.
constexpr int kSwatchX[3] = {83, 284, 482};
constexpr int kSwatchY[3] = {39, 55, 71};

constexpr const char* kKeyList[12] = {
    "<ESC> New Date",   "<B> Backs up",    "<F> Faster",        "<S> Slower",
    "<Z> Zoom in",      "<M> Zoom out",    "<T> Moon trails",   "<P> Print",
    "<R> Resets Scale", "<G> Grid Toggle", "<E> Eyepiece View", "Any other key stops",
};

constexpr int kSideColumnTop = 7;

// The text of one number of the status line, kept with the value it was
// made from: most steps show the same month, day, year and grid size as the
// step before, and the same value, bit for bit, has the same text.
struct NumberText {
  double value = 0;
  bool made = false;
  std::string text;
};

bool sameValue(const NumberText& kept, double x) {
  return kept.made && std::memcmp(&x, &kept.value, sizeof x) == 0;
}

const std::string& plainText(NumberText& kept, double x) {
  if (!sameValue(kept, x)) {
    kept.text = plainNumberText(x);
    kept.value = x;
    kept.made = true;
  }
  return kept.text;
}

const std::string& pictureText(NumberText& kept, double x, std::string_view picture) {
  if (!sameValue(kept, x)) {
    kept.text = pictureNumberText(x, picture);
    kept.value = x;
    kept.made = true;
  }
  return kept.text;
}

}  // namespace

// The numbers are written as writePlainNumber and writePictureNumber write
// them, from texts kept between steps.
void printStatusLine(Screen& screen, const CivilDate& date, const ViewSettings& view,
                     const SaturnState& saturn) {
  thread_local NumberText month, day, year, ut, grid;
  placeCursor(screen, 2, 1);
  writeText(screen, plainText(month, date.month));
  writeText(screen, "/");
  writeText(screen, plainText(day, date.day));
  writeText(screen, "/");
  writeText(screen, plainText(year, date.year));
  writeText(screen, "  UT: ");
  writeText(screen, pictureText(ut, date.utPacked, "##.##"));
  writeText(screen, "  ");
  if (view.mirror) {
    writeText(screen, view.southUp != 0 ? kSouthUpMirroredLabel : kNorthUpMirroredLabel);
  } else {
    writeText(screen, view.southUp != 0 ? kSouthUpLabel : kNorthUpLabel);
  }
  writeText(screen, "   ");
  writeText(screen, "GRID SIZE: ");
  // arc seconds between two ticks, in the room the row leaves it
  constexpr std::string_view kUnit = " ARC SEC  ";
  const int room = kTextColumns - screen.cursorColumn + 1 - int(kUnit.size());
  writeText(screen,
            numberInRoom(pictureText(grid, kTickSpacing / (view.scale * saturn.distance), "###.#"),
                         size_t(std::max(room, 0))));
  writeLine(screen, kUnit);
}

void printLegend(Screen& screen, const MoonTable& moonTable, const SaturnState& saturn) {
  placeCursor(screen, 3, 1);
  for (int m = 0; m < kMoonCount; ++m) {
    writeText(screen, moonTable.name[m]);
    writeText(screen, "( ");
    drawSwatch(screen, kSwatchX[m % 3], kSwatchY[m / 3], moonTable.colour[m]);
    writeText(screen, ")");
    writeText(screen, " MAG= ");
    writePictureNumber(screen, moonTable.magnitude[m] + saturn.magnitudeOffset, "##.##");
    if (m == 8) {
      // The number ends the last row; its two blanks go to row 6.
      writeLine(screen);
      writeLine(screen, "  ");
    } else if (m == 5) {
      writeLine(screen, "  ");
    } else {
      // After Tethys the next name does not fit in the row and starts row 4.
      writeText(screen, "  ");
    }
  }
  placeCursor(screen, 27, 1);
  writeLine(screen, "<ESC> New Date <B> Backs up <F> Faster <S> Slower <Z> Zoom in <M> Zoom out");
  writeLine(screen, "<T> Moon trails <R> Resets Scale--Any other key stops");
}

void drawSwatch(Screen& screen, int x, int y, int colour) {
  setPixel(screen, x, y, colour);
  setPixel(screen, x + 1, y, colour);
  setPixel(screen, x, y - 1, colour);
  setPixel(screen, x + 1, y - 1, colour);
}

// Leaves the cursor at row 19, column 1.
void printKeyList(Screen& screen) {
  placeCursor(screen, 7, 1);
  for (const char* line : kKeyList) writeLine(screen, line);
}

// Rows 7 to 30, columns 1 to 22, written without line ends so that the
// screen never scrolls; the cursor ends at row 7, column 1.
void clearSideColumn(Screen& screen) {
  const std::string blanks(kSideColumnWidth, ' ');
  for (int row = kSideColumnTop; row <= kTextRows; ++row) {
    placeCursor(screen, row, 1);
    writeText(screen, blanks);
  }
  placeCursor(screen, kSideColumnTop, 1);
}

}  // namespace saturnchart
