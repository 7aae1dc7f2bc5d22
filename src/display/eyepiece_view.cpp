// The eyepiece menu: choosing an eyepiece sets the scale so that its true
// field spans 300 pixels, redraws the chart and shows power, field and the
// field circle.
#include "display/eyepiece_view.h"

#include <cmath>
#include <optional>
#include <string>

#include "display/frame.h"
#include "display/markers.h"
#include "display/status_lines.h"
#include "platform/screen.h"

namespace {

constexpr double kFieldSpan = 300;                // pixels across the true field
constexpr double kCircleRadius = double(150.0f);  // pixels
constexpr int kCircleColour = 9;                  // light blue
constexpr int kMenuTop = 7;                       // first text row of the menu
constexpr int kLastRow = kTextRows;

std::string letterOf(int i) { return std::string(1, static_cast<char>('A' + i)); }

void writeMenuHeader(Screen& screen) {
  writeLine(screen, "Press key in < > to");
  writeLine(screen, "select eyepiece. Press");
  writeLine(screen, "<ESC> to skip.");
}

void writeMenuEntries(Screen& screen, const EyepieceList& list) {
  for (int i = 0; i < list.count; ++i) writeLine(screen, "<" + letterOf(i) + "> " + list.label[i]);
}

// The menu from row 7: three header lines, then one line per eyepiece.
void writeMenu(Screen& screen, const EyepieceList& list) {
  placeCursor(screen, kMenuTop, 1);
  writeMenuHeader(screen);
  writeMenuEntries(screen, list);
}

// After an eyepiece that cannot be used was chosen: the side column blanked,
// a three-line message from row 7, then the menu below it. The header is left
// out when the menu would otherwise run past the last row, so the screen
// never scrolls; the entries always fit.
void writeRefusal(ProgramState& state, int i) {
  Screen& screen = state.platform->screen;
  const EyepieceList& list = state.eyepieces;
  clearSideColumn(state);
  placeCursor(screen, kMenuTop, 1);
  writeLine(screen, "Eyepiece " + letterOf(i) + " cannot be");
  writeLine(screen, "used: its focal length");
  const bool zero = list.focalLength[i] == 0 || list.apparentField[i] == 0;
  writeLine(screen, zero ? "or field is 0." : "or field is invalid.");
  const int rowsLeft = kLastRow - (kMenuTop + 3) + 1;
  if (3 + list.count <= rowsLeft) writeMenuHeader(screen);
  writeMenuEntries(screen, list);
}

// Upper case of an ASCII letter; other codes unchanged.
int upperCase(int key) { return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key; }

}  // namespace

void eyepieceView(ProgramState& state) {
  Screen& screen = state.platform->screen;
  const EyepieceList& list = state.eyepieces;
  // The eyepiece last refused, while its message stands in the side column.
  std::optional<int> refused;
  for (;;) {
    if (refused) {
      writeRefusal(state, *refused);
    } else {
      writeMenu(screen, list);  // over itself when shown again
    }
    const int key = waitKey(*state.platform);
    if (key == kKeyEscape) {
      clearSideColumn(state);
      printStatusLine(state);
      printLegend(state);
      printKeyList(state);
      return;
    }
    const int i = upperCase(key) - 65;
    if (i < 0 || i >= list.count) continue;

    const double fieldArcsec = list.apparentField[i] * 3600;  // apparent field, arc seconds
    const double power = state.eyepieces.telescopeFocalLength / list.focalLength[i];
    const double trueField = fieldArcsec / power;  // arc seconds on the sky
    const double scale = kFieldSpan / (trueField * state.saturn.distance);
    // An eyepiece with focal length or field 0 (or values giving no usable
    // scale) leaves scale, grid and picture as they are: a message in the
    // side column, and the menu again.
    if (list.focalLength[i] == 0 || list.apparentField[i] == 0 || !std::isfinite(scale) ||
        !(scale > 0)) {
      refused = i;
      continue;
    }

    state.view.grid = 0;
    state.view.scale = scale;
    drawFullFrame(state);
    resetMarkers(state);
    printStatusLine(state);
    printLegend(state);
    printKeyList(state);  // cursor now at row 19, column 1
    writeLine(screen, list.label[i]);
    writeText(screen, "Power: ");
    writePictureNumber(screen, power, "####");
    writeLine(screen);
    writeText(screen, "FOV: ");
    writePictureNumber(screen, trueField, "####");
    writeLine(screen, " Arc Sec");
    drawCircle(screen, static_cast<int>(std::nearbyint(state.view.centreX)),
               static_cast<int>(std::nearbyint(state.view.centreY)), kCircleRadius, kCircleColour);
    return;
  }
}
