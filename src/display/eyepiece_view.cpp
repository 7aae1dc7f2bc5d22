// The eyepiece menu, its refusal of an eyepiece that cannot be used, the
// scale of a choice (its true field spans 300 pixels) and the readout of
// power, field and the field circle.
#include "display/eyepiece_view.h"

#include <cmath>
#include <string>

#include "display/screen.h"
#include "display/status_lines.h"

namespace saturnchart {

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

}  // namespace

// After an eyepiece that cannot be used was chosen: the side column blanked,
// a three-line message from row 7, then the menu below it. The header is left
// out when the menu would otherwise run past the last row, so the screen
// never scrolls; the entries always fit.
void writeEyepieceRefusal(Screen& screen, const EyepieceList& list, int i) {
  clearSideColumn(screen);
  placeCursor(screen, kMenuTop, 1);
  writeLine(screen, "Eyepiece " + letterOf(i) + " cannot be");
  writeLine(screen, "used: its focal length");
  const bool zero = list.focalLength[i] == 0 || list.apparentField[i] == 0;
  writeLine(screen, zero ? "or field is 0." : "or field is invalid.");
  const int rowsLeft = kLastRow - (kMenuTop + 3) + 1;
  if (3 + list.count <= rowsLeft) writeMenuHeader(screen);
  writeMenuEntries(screen, list);
}

// The menu from row 7: three header lines, then one line per eyepiece.
void writeEyepieceMenu(Screen& screen, const EyepieceList& list) {
  placeCursor(screen, kMenuTop, 1);
  writeMenuHeader(screen);
  writeMenuEntries(screen, list);
}

int eyepieceIndexOfKey(int key) {
  const int upper = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
  return upper - 65;
}

EyepieceChoice eyepieceChoice(const EyepieceList& list, int i, double saturnDistance) {
  EyepieceChoice choice;
  const double fieldArcsec = list.apparentField[i] * 3600;  // apparent field, arc seconds
  choice.power = list.telescopeFocalLength / list.focalLength[i];
  choice.trueField = fieldArcsec / choice.power;  // arc seconds on the sky
  choice.scale = kFieldSpan / (choice.trueField * saturnDistance);
  // An eyepiece with focal length or field 0 (or values giving no usable
  // scale) is refused.
  choice.usable = !(list.focalLength[i] == 0 || list.apparentField[i] == 0 ||
                    !std::isfinite(choice.scale) || !(choice.scale > 0));
  return choice;
}

// Leaves the cursor after the readout; expects it at row 19, column 1, where
// the key list leaves it.
void writeEyepieceReadout(Screen& screen, const EyepieceList& list, int i,
                          const EyepieceChoice& choice, const ViewSettings& view) {
  writeLine(screen, list.label[i]);
  writeText(screen, "Power: ");
  writePictureNumber(screen, choice.power, "####");
  writeLine(screen);
  writeText(screen, "FOV: ");
  writePictureNumber(screen, choice.trueField, "####");
  writeLine(screen, " Arc Sec");
  drawCircle(screen, static_cast<int>(std::nearbyint(view.centreX)),
             static_cast<int>(std::nearbyint(view.centreY)), kCircleRadius, kCircleColour);
}

}  // namespace saturnchart
